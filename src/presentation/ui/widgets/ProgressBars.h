#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <memory>

#include "lifecycle/time/IProgress.h"
#include "platform/rx/Subscription.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/looks/Targets.h"

namespace Core::UI {

// A bar that follows a progress source every frame (reversed: 1 - progress). It holds the
// source weakly: a source that is gone ends the following, as RemoveProgress does, and so does
// destroying the bar.
class ProgressBar : public Platform::Engine::Behaviour {
public:
    float Progress() const { return progress; }

    // Shows the source's value at once and follows it from the next frame.
    void SetProgressSource(const std::shared_ptr<Project::IProgress>& source, bool reverse);
    void RemoveProgress();
    virtual void SetValue(float value) = 0;
    bool IsFollowing() const { return sub.IsActive(); }

protected:
    void OnDestroy() override { RemoveProgress(); }
    void OnUpdate();
    float progress = 0;

private:
    std::weak_ptr<Project::IProgress> source;
    bool reverse = false;
    Platform::Rx::Subscription sub;
};

class FillImageProgressBar : public ProgressBar {
public:
    static const Platform::Engine::FieldTable<FillImageProgressBar>& Fields();
    Target<Platform::Ui::Image> progressPicture;
    void SetValue(float value) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A bar with rounded ends: below the width of a circle the front is drawn through a semicircle
// mask, from it on as a stretched circle.
class RoundedProgressBar : public ProgressBar {
public:
    static const Platform::Engine::FieldTable<RoundedProgressBar>& Fields();
    Target<Platform::Ui::RectTransform> back;
    Target<Platform::Ui::RectTransform> frontCircle;
    Target<Platform::Ui::RectTransform> frontSemicircleMask;
    float circleDiameter = 64;
    void SetValue(float value) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A bar whose picture stretches to the value with a short tween in unscaled time; never narrower
// than its sprite unless the value is about zero, when the picture is hidden.
class StretchAnimatedProgressBar : public ProgressBar {
public:
    static const Platform::Engine::FieldTable<StretchAnimatedProgressBar>& Fields();
    Target<Platform::Ui::Image> progressPicture;
    // The full bar; its own rectangle when not set.
    Target<Platform::Ui::RectTransform> rectTransform;
    float transitionDuration = 0.1f;

    void SetValue(float value) override;
    // At once, without the tween.
    void SetValueInstant(float value);

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Tweening::Tween tween;
};

// A bar whose front rectangle is stretched to the value of its own width, at once or with a
// short tween.
class StretchProgressBar : public ProgressBar {
public:
    static const Platform::Engine::FieldTable<StretchProgressBar>& Fields();
    Target<Platform::Ui::RectTransform> progressRectTransform;
    bool animated = true;
    float transitionDuration = 0.1f;

    void SetValue(float value) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Engine::Ref<Platform::Ui::RectTransform> rectTransform;
    Platform::Tweening::Tween tween;
};

// Sets a box's width or height keeping its anchors (the part the anchors span stays).
void SetWidth(Platform::Ui::RectTransform& rect, float width);
void SetHeight(Platform::Ui::RectTransform& rect, float height);
Platform::Vector2 SizeOf(const Platform::Ui::RectTransform& rect);
void SetSize(Platform::Ui::RectTransform& rect, Platform::Vector2 size);

}  // namespace Core::UI
