#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <memory>
#include <vector>

#include "platform/rx/Subscription.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/ui/contracts/Store.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/utilities/UiExtension.h"
#include "presentation/ui/widgets/PlainButtons.h"

namespace Core::UI {

// How much of a tab the scroll window shows.
struct VisibilityInfo {
    bool isFullyVisible = false;
    float pixelsVisible = 0;
    static VisibilityInfo NotVisibleAtAll() { return {false, 0}; }
    static VisibilityInfo FullyVisible(float size) { return {true, size}; }
    static VisibilityInfo PartiallyVisible(float size) { return {false, size}; }
    friend bool operator==(const VisibilityInfo&, const VisibilityInfo&) = default;
};

// Tells how much of its tab lies in a window of the scrolled content.
class TabBoundsDetector : public Platform::Engine::Behaviour {
public:
    // The window from top to bottom, in the content's local space (y grows upward).
    virtual VisibilityInfo BoundsInfo(float topWindowPosition, float bottomWindowPosition) = 0;
};

// A tab that spans from the top edge of one rectangle to the bottom edge of another (children
// of the scrolled content).
class VerticalBoundsDetector : public TabBoundsDetector {
public:
    static const Platform::Engine::FieldTable<VerticalBoundsDetector>& Fields();
    Target<Platform::Ui::RectTransform> upperBound;
    Target<Platform::Ui::RectTransform> bottomBound;

    VisibilityInfo BoundsInfo(float top, float bottom) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

struct TabInfo {
    static const Platform::Engine::FieldTable<TabInfo>& Fields();
    Target<Platform::Ui::RectTransform> title;
    Target<TabBoundsDetector> bounds;
    Target<RadioButton> radioButton;
    Target<TabLockedState> lockedState;

    // Selects or deselects the tab's button; it is clickable, and its lock display open, exactly
    // while the title is shown.
    void ActiveButton(const Platform::Engine::Behaviour& owner, bool value) const;
};

// A long vertical list with tab buttons that follow the scroll position: scrolling selects the
// tab in view, a tab button scrolls to its tab.
class VerticalTabScroll : public Platform::Engine::Behaviour,
                          public IChildClickHandler<RadioButton> {
public:
    static const Platform::Engine::FieldTable<VerticalTabScroll>& Fields();
    Target<Platform::Ui::ScrollRect> scrollRect;
    Target<Platform::Ui::RectTransform> longread;
    std::vector<TabInfo> tabs;
    float focusTitleOffset = 0;
    float scrollFocusSpeed = 2000;
    float minAutoScrollTime = 0.2f;
    float maxAutoScrollTime = 0.4f;
    Platform::Tweening::Ease ease = Platform::Tweening::Ease::OutCubic;
    int ActivatedTabIndex = 0;
    std::vector<VisibilityInfo> infos;

    // Selects the tab (the first tab with a shown title instead of one whose title is hidden);
    // an index outside the tabs is logged and ignored.
    void SetActiveButton(int index);
    // One frame later jumps to the tab.
    void SetTab(int index);
    void SetTab(StoreTab storeTab) { SetTab(static_cast<int>(storeTab)); }
    // Scrolls to the tab (at the focus speed, within the auto-scroll times) with the scroll view
    // off meanwhile.
    void FocusOnTab(int index);
    void EnableScroll();
    void DisableScroll();
    // The radio buttons and tab detectors below it, paired in order (when their counts match).
    void FindAll();
    // The content's y that puts the tab's title at the focus offset, inside the scroll range.
    float TargetY(int index) const;
    // Picks the tab for the content's current position.
    void OnScroll();
    void OnChildClick(RadioButton& child) override;

protected:
    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(tabs.size()); }
    bool TitleActive(int index) const;
    Platform::Tweening::Tween tween;
    Platform::Rx::Subscription scrollSub;
};

}  // namespace Core::UI
