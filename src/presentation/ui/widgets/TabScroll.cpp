/*
 * Keeps a row of tab buttons and a long scrolled list in step, in both directions. When the list
 * scrolls, OnScroll turns the content position into a window, asks each tab's detector how much of
 * it shows and selects the best tab. When a tab button is clicked, the tab is selected at once and
 * the content is tweened to it. Scroll events are unsubscribed for the length of the tween, so the
 * two directions do not work against each other.
 */
#include "presentation/ui/widgets/TabScroll.h"

#include "platform/assets/FieldTable.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/log/Log.h"

namespace Core::UI {

namespace Tw = Platform::Tweening;
using Platform::Engine::Ref;
using Platform::Ui::RectTransform;

VisibilityInfo VerticalBoundsDetector::BoundsInfo(float top, float bottom) {
    if (!GetSceneObject().ActiveSelf()) return VisibilityInfo::NotVisibleAtAll();
    const RectTransform* up = Get(*this, upperBound);
    const RectTransform* down = Get(*this, bottomBound);
    if (!up || !down) return VisibilityInfo::NotVisibleAtAll();
    // The pivot share of the height turns a position into an edge. With y -100, height 40 and
    // pivot 0.5, the upper edge is -80 and the lower edge would be -120.
    const float upper = up->LocalPosition().y + (1 - up->pivot.y) * up->LocalRect().height;
    const float lower = down->LocalPosition().y - down->pivot.y * down->LocalRect().height;
    if (top > upper && bottom < lower) return VisibilityInfo::FullyVisible(upper - lower);
    // The tab's upper edge is inside the window and its end is below it. For a tab from -500 to
    // -900 and a window from -300 to -700, 200 pixels show.
    if (bottom < upper && top > upper) return VisibilityInfo::PartiallyVisible(upper - bottom);
    if (top > lower && bottom < lower) return VisibilityInfo::PartiallyVisible(top - lower);
    // A tab taller than the window that fills it counts as fully visible too, with the window's
    // height as its size: the same tab in a window from -600 to -800 gives 200.
    if (top < upper && bottom > lower) return VisibilityInfo::FullyVisible(top - bottom);
    return VisibilityInfo::NotVisibleAtAll();
}

std::unique_ptr<Platform::Engine::Behaviour> VerticalBoundsDetector::Clone() const {
    return Fields().Clone(*this);
}

void TabInfo::ActiveButton(const Platform::Engine::Behaviour& owner, bool value) const {
    const RectTransform* titleRect = Get(owner, title);
    const bool shown = titleRect && titleRect->GetSceneObject().ActiveSelf();
    if (auto* radio = Get(owner, radioButton)) {
        radio->SetSelected(value);
        if (auto* b = radio->Button()) b->SetInteractable(shown);
    }
    if (auto* locked = Get(owner, lockedState)) locked->SetState(shown);
}

bool VerticalTabScroll::TitleActive(int index) const {
    const RectTransform* titleRect = Get(*this, tabs[static_cast<std::size_t>(index)].title);
    return titleRect && titleRect->GetSceneObject().ActiveSelf();
}

void VerticalTabScroll::Start() {
    // Authored data that lists no tabs pairs the buttons and detectors below, as the editor would.
    if (tabs.empty()) FindAll();
    // This changes the field itself, so running it twice would shift the titles twice. TargetY
    // calls made before Start still use the authored offset.
    focusTitleOffset -= static_cast<float>(SafeAreaUtility::TopOffset());
}

void VerticalTabScroll::FindAll() {
    std::vector<RadioButton*> radios;
    std::vector<TabBoundsDetector*> detectors;
    // The walk is depth first, with an object's own behaviours taken before those of its children;
    // a destroyed child is skipped with everything below it. It is a std::function because it has
    // to call itself by name.
    std::function<void(const Platform::Engine::SceneObject&)> visit =
        [&](const Platform::Engine::SceneObject& object) {
            for (const auto& child : object.Children()) {
                if (child->IsDestroyed()) continue;
                for (auto* radio : child->GetBehaviours<RadioButton>())
                    radios.push_back(radio);
                for (auto* detector : child->GetBehaviours<TabBoundsDetector>())
                    detectors.push_back(detector);
                visit(*child);
            }
        };
    visit(GetSceneObject());
    // Pairing goes by order alone, so with unequal counts there is no telling which belong
    // together, and the tabs stay as they were.
    if (radios.size() != detectors.size()) return;
    tabs.clear();
    for (std::size_t i = 0; i < radios.size(); ++i) {
        TabInfo tab;
        tab.title = detectors[i]->GetSceneObject().GetBehaviour<RectTransform>();
        tab.bounds = detectors[i];
        tab.radioButton = radios[i];
        tabs.push_back(std::move(tab));
    }
}

float VerticalTabScroll::TargetY(int index) const {
    if (!ValidIndex(index)) return 0;
    const RectTransform* titleRect = Get(*this, tabs[static_cast<std::size_t>(index)].title);
    const RectTransform* content = Get(*this, longread);
    const auto* scroll = Get(*this, scrollRect);
    const RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!titleRect || !content || !viewport) return 0;
    // The lower limit of zero matters when the content is shorter than the viewport: std::clamp
    // below is undefined if its upper bound is less than its lower one.
    const float range = std::max(0.0f, content->LocalRect().height - viewport->LocalRect().height);
    // With offset -100 and a title at -1500 the target is 1400. In a range of 2200, a title at
    // -2800 would need 2700 and stops at 2200, so the last tabs may rest below the focus offset.
    return std::clamp(focusTitleOffset - titleRect->LocalPosition().y, 0.0f, range);
}

// The target is worked out at the call, from the layout as it is then. An index outside the tabs
// gives 0, the start of the list.
void VerticalTabScroll::SetTab(int index) {
    if (auto* content = Get(*this, longread))
        UiExtension::ResetLocalPositionY(*content, TargetY(index));
}

void VerticalTabScroll::FocusOnTab(int index) {
    RectTransform* content = Get(*this, longread);
    if (!content || !ValidIndex(index)) return;
    // Without this, the moving content would raise scroll events and OnScroll would select each
    // tab passed on the way. The tween's completion turns scrolling back on.
    DisableScroll();
    tween.Kill();
    const float target = TargetY(index);
    const float current = content->LocalPosition().y;
    // At the default speed of 2000, a distance of 600 takes 0.3 s, 100 is raised from 0.05 to 0.2
    // s, and 2000 is cut from 1 to 0.4 s.
    const float duration = std::clamp(std::fabs(current - target) / scrollFocusSpeed,
                                      minAutoScrollTime, maxAutoScrollTime);
    const Ref<RectTransform> rect(content);
    const Ref<VerticalTabScroll> self(this);
    tween = Tw::Tweens::To<float>([rect] { return rect ? rect->LocalPosition().y : 0.0f; },
                                  [rect](const float& y) {
                                      if (rect)
                                          rect->SetLocalPosition({rect->LocalPosition().x, y});
                                  },
                                  target, duration)
                .SetEase(ease)
                .SetLink(*content)
                .OnComplete([self] {
                    if (VerticalTabScroll* owner = self.Get()) owner->EnableScroll();
                });
}

void VerticalTabScroll::DisableScroll() {
    scrollSub.Dispose();
    if (auto* scroll = Get(*this, scrollRect)) scroll->SetEnabled(false);
}

void VerticalTabScroll::EnableScroll() {
    auto* scroll = Get(*this, scrollRect);
    if (!scroll) return;
    scroll->SetEnabled(true);
    if (infos.size() != tabs.size()) infos.assign(tabs.size(), VisibilityInfo::NotVisibleAtAll());
    // A repeated call keeps the running subscription, so OnScroll is not called twice for one
    // change.
    if (scrollSub.IsActive()) return;
    const Ref<VerticalTabScroll> self(this);
    scrollSub = scroll->OnValueChanged().Subscribe([self](Platform::Vector2) {
        if (VerticalTabScroll* owner = self.Get()) owner->OnScroll();
    });
}

void VerticalTabScroll::OnScroll() {
    const RectTransform* content = Get(*this, longread);
    const auto* scroll = Get(*this, scrollRect);
    const RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!content || !viewport || tabs.empty()) return;
    if (infos.size() != tabs.size()) infos.assign(tabs.size(), VisibilityInfo::NotVisibleAtAll());
    // The content moves up as the list scrolls down, so the window's position in content space is
    // the negated y. At y 1400 with a viewport 800 high, the window runs from -1400 to -2200.
    const float top = -content->LocalPosition().y;
    const float bottom = top - viewport->LocalRect().height;
    int best = -1;
    float bestPixels = 0;
    for (int i = static_cast<int>(tabs.size()) - 1; i >= 0; --i) {
        auto* detector = Get(*this, tabs[static_cast<std::size_t>(i)].bounds);
        const VisibilityInfo info =
            detector ? detector->BoundsInfo(top, bottom) : VisibilityInfo::NotVisibleAtAll();
        infos[static_cast<std::size_t>(i)] = info;
        // The first fully visible tab from the end wins at once, whatever the pixel counts of the
        // others. Entries of infos for earlier tabs then keep their values from an older pass.
        if (info.isFullyVisible) {
            SetActiveButton(i);
            return;
        }
        // Walking from the last tab, a tie keeps the later one.
        if (info.pixelsVisible > bestPixels) {
            bestPixels = info.pixelsVisible;
            best = i;
        }
    }
    SetActiveButton(best >= 0 ? best : 0);
}

void VerticalTabScroll::SetActiveButton(int index) {
    if (!ValidIndex(index)) {
        Platform::Log::Error("VerticalTabScroll " + GetSceneObject().Name() + ": нет вкладки " +
                             std::to_string(index));
        return;
    }
    // If no title is shown at all, the index stays as given, and the check in the loop below
    // leaves every button deselected.
    if (!TitleActive(index))
        for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
            if (TitleActive(i)) {
                index = i;
                break;
            }
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
        tabs[static_cast<std::size_t>(i)].ActiveButton(*this, i == index && TitleActive(i));
    // This is the index after any replacement, so it can differ from the one asked for.
    ActivatedTabIndex = index;
}

void VerticalTabScroll::OnChildClick(RadioButton& child) {
    int index = -1;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
        if (Get(*this, tabs[static_cast<std::size_t>(i)].radioButton) == &child) index = i;
    if (index < 0) {
        Platform::Log::Error(child.GetSceneObject().Name() + " не входит в " +
                             GetSceneObject().Name());
        return;
    }
    // Selection comes first because OnScroll is silent during the tween and would not mark the
    // clicked tab until scrolling is on again.
    SetActiveButton(index);
    FocusOnTab(index);
}

void VerticalTabScroll::OnDestroy() {
    tween.Kill();
    scrollSub.Dispose();
}

std::unique_ptr<Platform::Engine::Behaviour> VerticalTabScroll::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI
