/*
 * Keeps hold of one marker through repeated shows and hides. Show, Hide and Replay first ask
 * Instance whether the held marker is still in the play this handle started. If it is not, Show
 * asks the description for another at the stored target, while Hide and Replay do nothing to it.
 */
#include "presentation/world/effects/CanvasEffectInstance.h"

namespace Project {

CanvasEffect* CanvasEffectInstance::Instance() const {
    CanvasEffect* marker = instance.Get();
    // Play raises a marker's count and Replay leaves it alone. If 3 was saved here and the marker
    // was since played for another owner, its count is 4 and this handle no longer claims it.
    if (!marker || !marker->isActive || marker->PlayCount() != instancePlay) return nullptr;
    return marker;
}

void CanvasEffectInstance::SetTarget(Platform::Engine::SceneObject* value) {
    target = Platform::Engine::Ref<Platform::Engine::SceneObject>(value);
    isTransformTarget = value != nullptr;
    if (isTransformTarget) targetPosition = {};
}

void CanvasEffectInstance::SetTarget(Platform::Vector3 value) {
    targetPosition = value;
    target.Reset();
    isTransformTarget = false;
}

void CanvasEffectInstance::Show(const std::any& context) {
    if (CanvasEffect* marker = Instance()) {
        marker->Replay(context);
        return;
    }
    instance.Reset();
    if (!source) return;
    CanvasEffect* shown = nullptr;
    // A followed object that was destroyed does not fall back to the point: the description gets
    // no target and shows nothing.
    if (isTransformTarget)
        shown = source->Show(target.Get(), context);
    else
        shown = source->Show(targetPosition, context);
    if (!shown) return;
    instance = Platform::Engine::Ref<CanvasEffect>(shown);
    instancePlay = shown->PlayCount();
}

void CanvasEffectInstance::Hide() {
    // Looked up before the reset, because Instance reads the reference being cleared.
    CanvasEffect* marker = Instance();
    instance.Reset();
    if (marker) marker->Dispose();
}

void CanvasEffectInstance::Toggle(bool show, const std::any& context) {
    if (show)
        Show(context);
    else
        Hide();
}

void CanvasEffectInstance::Replay(const std::any& context) {
    if (CanvasEffect* marker = Instance()) marker->Replay(context);
}

void CanvasEffectInstance::Dispose() {
    Hide();
    source.reset();
    target.Reset();
}

CanvasEffectBuilder CanvasEffectBuilder::FromInfo(std::shared_ptr<CanvasEffectInfo> info) {
    CanvasEffectBuilder builder;
    builder.instance.source = std::move(info);
    return builder;
}

CanvasEffectBuilder& CanvasEffectBuilder::SetTarget(Platform::Engine::SceneObject* target) {
    instance.SetTarget(target);
    return *this;
}

CanvasEffectBuilder& CanvasEffectBuilder::SetTarget(Platform::Vector3 target) {
    instance.SetTarget(target);
    return *this;
}

CanvasEffectInstance CanvasEffectBuilder::Build() {
    // The description moves out with the handle, so a builder is good for one Build.
    return std::move(instance);
}

}  // namespace Project
