#pragma once

#include <memory>

#include "lifecycle/time/IProgress.h"
#include "platform/rx/Subscription.h"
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
    Target<Platform::Ui::Image> progressPicture;
    void SetValue(float value) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A bar with rounded ends: below the width of a circle the front is drawn through a semicircle
// mask, from it on as a stretched circle.
class RoundedProgressBar : public ProgressBar {
public:
    Target<Platform::Ui::RectTransform> back;
    Target<Platform::Ui::RectTransform> frontCircle;
    Target<Platform::Ui::RectTransform> frontSemicircleMask;
    float circleDiameter = 64;
    void SetValue(float value) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Sets a box's width or height keeping its anchors (the part the anchors span stays).
void SetWidth(Platform::Ui::RectTransform& rect, float width);
void SetHeight(Platform::Ui::RectTransform& rect, float height);

}  // namespace Core::UI
