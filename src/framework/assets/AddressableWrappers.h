#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/assets/Addressables.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"

namespace Core {

// The mark of every wrapper.
class IAddressableWrapper {
public:
    virtual ~IAddressableWrapper() = default;
};

// Fills one visual from an addressable asset when its object comes alive and gives the asset
// back when it goes away. Talks to the loader directly (no shared counts). `isLoaded` guards
// against a second load; only Release clears it.
class AddressableWrapper : public Platform::Engine::Behaviour, public IAddressableWrapper {
public:
    bool loadOnEnable = false;
    bool releaseOnDisable = false;
    float delay = 0;  // seconds of scaled time before the load starts
    bool isLoaded = false;

    // Starts loading when nothing is loaded yet and the object is active in the hierarchy.
    virtual void Load();
    virtual void Release() { isLoaded = false; }

protected:
    // Sets isLoaded and starts the load, after `delay` when it is above the smallest float.
    virtual void Loading() = 0;
    void OnEnable() override;
    void OnDisable() override;
    bool HasDelay() const { return delay > std::numeric_limits<float>::denorm_min(); }
    // Runs the step after `delay` (at once without one), as a routine of this behaviour.
    void AfterDelay(std::function<void()> step);
    void CopyWrapperFields(AddressableWrapper& copy) const;
};

// A wrapper whose asset is a T.
template <typename T>
class AddressableWrapperOf : public AddressableWrapper {
public:
    Platform::Engine::AsyncOperationHandle handle;

    void Release() override {
        if (handle.IsValid()) Platform::Engine::Addressables::Release(handle);
        handle = {};
        isLoaded = false;
    }

protected:
    virtual Platform::Engine::AssetReference& Asset() = 0;
    virtual void SetResult(T* result) = 0;

    void Loading() override {
        isLoaded = true;
        AfterDelay([this] { StartLoad(); });
    }

private:
    void StartLoad() {
        Platform::Engine::AssetReference& reference = Asset();
        const auto& own = reference.OperationHandle();
        if (own.IsValid() && own.IsDone()) {
            // Loaded through the reference itself: one more count on that load.
            handle = own;
            Platform::Engine::Addressables::Acquire(handle);
            SetResult(handle.template Result<T>());
            return;
        }
        handle = Platform::Engine::Addressables::LoadAssetAsync(reference);
        StartRoutine([this, started = handle](float) {
            if (started.IsValid() && !started.IsDone()) return true;
            // A load released (or replaced) meanwhile belongs to nobody: its result is dropped.
            if (handle == started && started.IsValid()) SetResult(started.template Result<T>());
            return false;
        });
    }
};

// A sprite in a UI image. `image` defaults to the image on the wrapper's own object.
class SpriteWrapper : public AddressableWrapperOf<Platform::Engine::Sprite> {
public:
    Platform::Engine::Ref<Platform::Ui::Image> image;
    Platform::Engine::AssetReference asset;
    bool customLoadingColor = false;
    Platform::Engine::Color loadingColor{1, 1, 1, 1};
    Platform::Engine::Color loadedColor{1, 1, 1, 1};

    void Load() override;
    // What the editor does when the behaviour is added: take the object's image and its colour.
    void Reset();
    Platform::Ui::Image* TargetImage() const;

protected:
    Platform::Engine::AssetReference& Asset() override { return asset; }
    void SetResult(Platform::Engine::Sprite* result) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A sprite of an atlas in a UI image.
class AtlasedSpriteWrapper : public AddressableWrapperOf<Platform::Engine::Sprite> {
public:
    Platform::Engine::Ref<Platform::Ui::Image> image;
    Platform::Engine::AssetReference asset;  // the atlas GUID and the sprite's name
    bool customLoadedColor = false;
    Platform::Engine::Color loadedColor{1, 1, 1, 1};

    void Load() override;
    Platform::Ui::Image* TargetImage() const;

protected:
    Platform::Engine::AssetReference& Asset() override { return asset; }
    void SetResult(Platform::Engine::Sprite* result) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A template instantiated under the wrapper's own object; Release destroys the instance.
class TemplateWrapper : public AddressableWrapper {
public:
    Platform::Engine::AssetReference reference;
    Platform::Engine::AsyncOperationHandle handle;

    void Release() override;

protected:
    void Loading() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Ties a screen's wrappers to its show and hide: every wrapper loads at show; at hide they
// are released, after `releaseDelay` seconds of game time when it is positive, unless the
// screen was shown again meanwhile.
class AddressableSpritesHandler : public Platform::Engine::Behaviour {
public:
    std::vector<Platform::Engine::Ref<AddressableWrapper>> wrappers;
    float releaseDelay = 0;
    bool isShowing = false;

    bool CanHandleShow(int mode) const { return true; }
    bool CanHandleHide(int mode) const { return true; }
    void OnShow(Platform::Engine::Behaviour* element, int mode);
    void OnHide(Platform::Engine::Behaviour* element, int mode);
    void Hide();
    // Every active wrapper on this object and below it.
    void FindWrappers();

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core
