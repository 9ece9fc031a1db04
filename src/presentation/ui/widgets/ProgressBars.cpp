/*
 * Draws a progress value as an image fill or as the width of a rectangle, set at once or by a
 * tween. ProgressBar polls its source every frame and passes the value to SetValue, where each
 * kind of bar does its own drawing. The bars store the value before looking up their parts, so it
 * is kept even when nothing can be drawn. The tweened bars keep one tween each and kill it before
 * starting another or being destroyed.
 */
#include "presentation/ui/widgets/ProgressBars.h"

#include "platform/assets/FieldTable.h"

#include <algorithm>
#include <cmath>

#include "platform/rx/FrameObservables.h"

namespace Core::UI {

namespace {
float Clamp01(float value) {
    // NaN needs its own check: std::clamp compares, every comparison with NaN is false, and it
    // would come back unchanged.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

void SetWidth(Platform::Ui::RectTransform& rect, float width) {
    rect.SetSizeWithCurrentAnchors(Platform::Ui::RectTransform::Axis::Horizontal, width);
}

void SetHeight(Platform::Ui::RectTransform& rect, float height) {
    rect.SetSizeWithCurrentAnchors(Platform::Ui::RectTransform::Axis::Vertical, height);
}

Platform::Vector2 SizeOf(const Platform::Ui::RectTransform& rect) {
    const Platform::Ui::Rect box = rect.LocalRect();
    return {box.width, box.height};
}

void SetSize(Platform::Ui::RectTransform& rect, Platform::Vector2 size) {
    SetWidth(rect, size.x);
    SetHeight(rect, size.y);
}

void ProgressBar::SetProgressSource(const std::shared_ptr<Project::IProgress>& newSource,
                                    bool reversed) {
    source = newSource;
    reverse = reversed;
    // Drawn at once instead of on the next frame. Reversed, a progress of 0.25 is shown as 0.75. A
    // null source leaves the old value, and the first update then ends the subscription.
    if (newSource) SetValue(reverse ? 1 - newSource->Progress() : newSource->Progress());
    Platform::Engine::Ref<ProgressBar> self(this);
    sub = Platform::Rx::EveryUpdate().Subscribe([self](std::int64_t) {
        if (ProgressBar* bar = self.Get()) bar->OnUpdate();
    });
}

void ProgressBar::OnUpdate() {
    // The bar holds its source weakly and does not keep it alive; the lock does so only for this
    // call. Once the source is gone, polling stops and the last value stays on screen.
    const std::shared_ptr<Project::IProgress> followed = source.lock();
    if (!followed) {
        sub.Dispose();
        return;
    }
    SetValue(reverse ? 1 - followed->Progress() : followed->Progress());
}

void ProgressBar::RemoveProgress() {
    // Stops following but does not redraw, so the last value remains visible.
    sub.Dispose();
    source.reset();
}

void FillImageProgressBar::SetValue(float value) {
    progress = value;
    if (auto* image = Get(*this, progressPicture)) image->SetFillAmount(value);
}

std::unique_ptr<Platform::Engine::Behaviour> FillImageProgressBar::Clone() const {
    return Fields().Clone(*this);
}

void RoundedProgressBar::SetValue(float value) {
    progress = value;
    auto* backRect = Get(*this, back);
    auto* circle = Get(*this, frontCircle);
    auto* mask = Get(*this, frontSemicircleMask);
    if (!backRect || !circle || !mask) return;
    const float full = backRect->LocalRect().width;
    // Without a width there is nothing to scale, so both fronts keep their state.
    if (full <= 0) return;
    const float width = Clamp01(value) * full;
    // Two shapes share the range. With a back 200 wide and a diameter of 40, 0.5 gives 100 and
    // shows the circle, while 0.1 gives 20 and shows the mask; exactly 40 still uses the circle.
    // The unused shape is switched off first, so the two are never active together.
    if (width >= circleDiameter) {
        mask->GetSceneObject().SetActive(false);
        SetWidth(*circle, width);
        circle->GetSceneObject().SetActive(true);
    } else {
        circle->GetSceneObject().SetActive(false);
        SetWidth(*mask, width);
        mask->GetSceneObject().SetActive(true);
    }
}

std::unique_ptr<Platform::Engine::Behaviour> RoundedProgressBar::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI

namespace Core::UI {

namespace Tw = Platform::Tweening;
using Platform::Engine::Ref;
using Platform::Ui::RectTransform;

namespace {

// A tween of the box's size to `end` (keeping its anchors), linked to the box.
Tw::Tween SizeTween(RectTransform& rect, Platform::Vector2 end, float duration) {
    // The tween may still run after the box is gone, so both its getter and its setter check the
    // Ref.
    const Ref<RectTransform> ref(&rect);
    return Tw::Tweens::To<Platform::Vector2>(
               [ref] { return ref ? SizeOf(*ref) : Platform::Vector2{}; },
               [ref](const Platform::Vector2& size) {
                   if (ref) SetSize(*ref, size);
               },
               end, duration)
        .SetLink(rect);
}

}  // namespace

void StretchAnimatedProgressBar::SetValue(float value) {
    progress = value;
    Platform::Ui::Image* picture = Get(*this, progressPicture);
    RectTransform* bar = GetOrOwn(*this, rectTransform);
    if (!picture || !bar) return;
    auto* pictureRect = picture->GetSceneObject().GetBehaviour<RectTransform>();
    if (!pictureRect) return;
    const Platform::Vector2 full = SizeOf(*bar);
    // Must come before the zero case too, or a running tween would go on resizing the hidden
    // picture.
    tween.Kill();
    if (std::fabs(value) < 1e-6f) {
        picture->GetSceneObject().SetActive(false);
        // The width is reset as well as hidden, so the next positive value grows from 0 and not
        // from the old width.
        SetSize(*pictureRect, {0, full.y});
        return;
    }
    picture->GetSceneObject().SetActive(true);
    const float spriteWidth = picture->sprite ? picture->sprite->width : 0;
    // The picture is never narrower than its sprite, unless the bar itself is. On a bar 200 wide
    // with a sprite of 30, 0.1 gives 20 and is raised to 30, and 1.5 is cut to 200. The inner min
    // keeps the lower bound from passing the upper one, which std::clamp requires.
    const float width = std::clamp(full.x * value, std::min(spriteWidth, full.x), full.x);
    tween = SizeTween(*pictureRect, {width, full.y}, transitionDuration)
                .SetUpdate(true)
                .SetEase(Tw::Ease::OutQuad);
    // Without a duration the final size is applied before SetValue returns.
    if (transitionDuration <= 0) tween.Complete();
}

void StretchAnimatedProgressBar::SetValueInstant(float value) {
    const float configured = transitionDuration;
    // SetValue reads the duration from the field, so it is set to zero for this one call and then
    // put back.
    transitionDuration = 0;
    SetValue(value);
    transitionDuration = configured;
}

void StretchAnimatedProgressBar::OnDestroy() {
    tween.Kill();
    ProgressBar::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> StretchAnimatedProgressBar::Clone() const {
    return Fields().Clone(*this);
}

void StretchProgressBar::Awake() {
    // SetValue relies on this reference; called before Awake, it only stores the value.
    rectTransform = Ref<RectTransform>(GetSceneObject().GetBehaviour<RectTransform>());
}

void StretchProgressBar::SetValue(float value) {
    progress = value;
    RectTransform* own = rectTransform.Get();
    RectTransform* front = Get(*this, progressRectTransform);
    if (!own || !front) return;
    const float full = SizeOf(*own).x;
    // The upper bound is held at 0 or more, so it cannot fall below the lower one. With a full
    // width of 100, 1.2 gives 100 and -0.5 gives 0.
    const float width = std::clamp(full * value, 0.0f, std::max(full, 0.0f));
    // Also needed without animation, since a tween left from an animated call would overwrite the
    // width set below.
    tween.Kill();
    if (!animated) {
        SetWidth(*front, width);
        return;
    }
    // Starts from the front's present width, so a change in mid-animation continues from there;
    // the height keeps its current value.
    tween =
        SizeTween(*front, {width, SizeOf(*front).y}, transitionDuration).SetEase(Tw::Ease::OutQuad);
}

void StretchProgressBar::OnDestroy() {
    tween.Kill();
    ProgressBar::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> StretchProgressBar::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI
