#include "presentation/ui/widgets/ProgressBars.h"

#include <algorithm>
#include <cmath>

#include "platform/rx/FrameObservables.h"

namespace Core::UI {

namespace {
float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

void SetWidth(Platform::Ui::RectTransform& rect, float width) {
    rect.sizeDelta.x = width - (rect.LocalRect().width - rect.sizeDelta.x);
}

void SetHeight(Platform::Ui::RectTransform& rect, float height) {
    rect.sizeDelta.y = height - (rect.LocalRect().height - rect.sizeDelta.y);
}

void ProgressBar::SetProgressSource(const std::shared_ptr<Project::IProgress>& newSource,
                                    bool reversed) {
    source = newSource;
    reverse = reversed;
    if (newSource) SetValue(reverse ? 1 - newSource->Progress() : newSource->Progress());
    Platform::Engine::Ref<ProgressBar> self(this);
    sub = Platform::Rx::EveryUpdate().Subscribe([self](std::int64_t) {
        if (ProgressBar* bar = self.Get()) bar->OnUpdate();
    });
}

void ProgressBar::OnUpdate() {
    const std::shared_ptr<Project::IProgress> followed = source.lock();
    if (!followed) {
        sub.Dispose();
        return;
    }
    SetValue(reverse ? 1 - followed->Progress() : followed->Progress());
}

void ProgressBar::RemoveProgress() {
    sub.Dispose();
    source.reset();
}

void FillImageProgressBar::SetValue(float value) {
    progress = value;
    if (auto* image = Get(*this, progressPicture)) image->SetFillAmount(value);
}

std::unique_ptr<Platform::Engine::Behaviour> FillImageProgressBar::Clone() const {
    auto copy = std::make_unique<FillImageProgressBar>();
    copy->progressPicture = CloneTarget(*this, progressPicture);
    return copy;
}

void RoundedProgressBar::SetValue(float value) {
    progress = value;
    auto* backRect = Get(*this, back);
    auto* circle = Get(*this, frontCircle);
    auto* mask = Get(*this, frontSemicircleMask);
    if (!backRect || !circle || !mask) return;
    const float full = backRect->LocalRect().width;
    if (full <= 0) return;
    const float width = Clamp01(value) * full;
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
    auto copy = std::make_unique<RoundedProgressBar>();
    copy->back = CloneTarget(*this, back);
    copy->frontCircle = CloneTarget(*this, frontCircle);
    copy->frontSemicircleMask = CloneTarget(*this, frontSemicircleMask);
    copy->circleDiameter = circleDiameter;
    return copy;
}

}  // namespace Core::UI
