/*
 * Loads addressable assets into UI images, or as instances under an object, and gives them back.
 * Load and OnEnable check isLoaded and pass to Loading, which sets the flag and starts the request
 * through AfterDelay. For sprites a routine then hands the result to SetResult; Release returns
 * the handle and clears the flag. AddressableSpritesHandler drives a group of wrappers from a
 * screen's OnShow and OnHide.
 */
#include "framework/assets/AddressableWrappers.h"

#include <functional>

namespace Core {

using Platform::Engine::Addressables;
using Platform::Engine::Behaviour;
using Platform::Engine::SceneObject;
using Platform::Engine::Sprite;
using Platform::Ui::Image;

void AddressableWrapper::Load() {
    if (!isLoaded && GetSceneObject().ActiveInHierarchy()) Loading();
}

// Goes straight to Loading, so the colour change that the sprite wrappers make in Load doesn't
// happen on this path.
void AddressableWrapper::OnEnable() {
    if (loadOnEnable && !isLoaded) Loading();
}

void AddressableWrapper::OnDisable() {
    if (releaseOnDisable) Release();
}

void AddressableWrapper::AfterDelay(std::function<void()> step) {
    if (!HasDelay()) {
        step();
        return;
    }
    // The routine counts down its own copy of the delay, so changing the field doesn't alter a
    // wait under way. With a delay of 0.5 and frames of 0.2, remaining goes 0.3, 0.1, -0.1 and the
    // step runs on the third call.
    StartRoutine([step = std::move(step), remaining = delay](float dt) mutable {
        remaining -= dt;
        if (remaining > 0) return true;
        step();
        return false;
    });
}

// Neither isLoaded nor a handle is carried over here or in the Clone methods, so a copy starts
// unloaded and doesn't release what its source holds.
void AddressableWrapper::CopyWrapperFields(AddressableWrapper& copy) const {
    copy.loadOnEnable = loadOnEnable;
    copy.releaseOnDisable = releaseOnDisable;
    copy.delay = delay;
}

// Resolved at each call and not stored, so a clone, whose image is unset, finds the one on its own
// object. Null when there is neither, which callers must check.
Image* SpriteWrapper::TargetImage() const {
    if (Image* set = image.Get()) return set;
    return GetSceneObject().GetBehaviour<Image>();
}

void SpriteWrapper::Load() {
    // Must come before the colour change: with a load already done, no SetResult would follow to
    // bring the loaded colour back.
    if (isLoaded || !GetSceneObject().ActiveInHierarchy()) return;
    // By default alpha 0 keeps the image invisible until SetResult applies loadedColor.
    if (Image* target = TargetImage())
        target->color = customLoadingColor ? loadingColor : Platform::Engine::Color{1, 1, 1, 0};
    Loading();
}

void SpriteWrapper::Reset() {
    image = GetSceneObject().GetBehaviour<Image>();
    if (Image* target = image.Get()) loadedColor = target->color;
}

void SpriteWrapper::SetResult(Sprite* result) {
    Image* target = TargetImage();
    if (!target) return;
    target->sprite = result;
    target->color = loadedColor;
}

std::unique_ptr<Behaviour> SpriteWrapper::Clone() const {
    auto copy = std::make_unique<SpriteWrapper>();
    CopyWrapperFields(*copy);
    copy->asset = asset;
    copy->customLoadingColor = customLoadingColor;
    copy->loadingColor = loadingColor;
    copy->loadedColor = loadedColor;
    return copy;  // the copy's image is the one on its own object
}

Image* AtlasedSpriteWrapper::TargetImage() const {
    if (Image* set = image.Get()) return set;
    return GetSceneObject().GetBehaviour<Image>();
}

void AtlasedSpriteWrapper::Load() {
    if (isLoaded || !GetSceneObject().ActiveInHierarchy()) return;
    if (Image* target = TargetImage()) target->color = {1, 1, 1, 0};
    Loading();
}

void AtlasedSpriteWrapper::SetResult(Sprite* result) {
    Image* target = TargetImage();
    if (!target) return;
    // Either branch replaces the alpha 0 set by Load; without a custom colour the image becomes
    // opaque white.
    target->color = customLoadedColor ? loadedColor : Platform::Engine::Color{1, 1, 1, 1};
    target->sprite = result;
}

std::unique_ptr<Behaviour> AtlasedSpriteWrapper::Clone() const {
    auto copy = std::make_unique<AtlasedSpriteWrapper>();
    CopyWrapperFields(*copy);
    copy->asset = asset;
    copy->customLoadedColor = customLoadedColor;
    copy->loadedColor = loadedColor;
    return copy;
}

void TemplateWrapper::Loading() {
    // Set before the delay starts, so a second Load during the wait is turned away.
    isLoaded = true;
    AfterDelay([this] {
        handle = Addressables::InstantiateAsync(reference.RuntimeKey(), &GetSceneObject());
        // The instance completes on the loader's next update; nothing else waits for it.
    });
}

void TemplateWrapper::Release() {
    if (handle.IsValid()) Addressables::Release(handle);
    // An empty handle makes a repeated Release harmless, since the validity check then skips the
    // loader.
    handle = {};
    isLoaded = false;
}

std::unique_ptr<Behaviour> TemplateWrapper::Clone() const {
    auto copy = std::make_unique<TemplateWrapper>();
    CopyWrapperFields(*copy);
    copy->reference = reference;
    return copy;
}

void AddressableSpritesHandler::Awake() {
    // Authored templates and copies carry no list: the handler takes the wrappers it finds.
    if (wrappers.empty()) FindWrappers();
}

void AddressableSpritesHandler::OnShow(Behaviour*, int) {
    isShowing = true;
    for (auto& wrapper : wrappers)
        if (AddressableWrapper* live = wrapper.Get()) live->Load();
}

void AddressableSpritesHandler::OnHide(Behaviour*, int) {
    // Cleared before Hide can run, because Hide does nothing while the flag is set.
    isShowing = false;
    if (releaseDelay > 0) {
        InvokeAfterTime([this] { Hide(); }, releaseDelay);
    } else {
        Hide();
    }
}

void AddressableSpritesHandler::Hide() {
    if (isShowing) return;  // shown again during the delay
    for (auto& wrapper : wrappers)
        if (AddressableWrapper* live = wrapper.Get()) live->Release();
}

void AddressableSpritesHandler::FindWrappers() {
    wrappers.clear();
    std::function<void(SceneObject&)> gather = [&](SceneObject& object) {
        // An inactive object ends the walk for its whole subtree; wrappers below it join the list
        // only if FindWrappers runs again once they are active.
        if (!object.ActiveInHierarchy()) return;
        for (auto* wrapper : object.GetBehaviours<AddressableWrapper>())
            wrappers.emplace_back(wrapper);
        for (const auto& child : object.Children())
            gather(*child);
    };
    gather(GetSceneObject());
}

std::unique_ptr<Behaviour> AddressableSpritesHandler::Clone() const {
    auto copy = std::make_unique<AddressableSpritesHandler>();
    copy->releaseDelay = releaseDelay;
    return copy;  // the copy finds its own wrappers
}

}  // namespace Core
