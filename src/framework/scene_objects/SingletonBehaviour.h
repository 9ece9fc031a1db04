#pragma once

#include "platform/scene/Scene.h"

namespace Core::Quillmoth {

// The base of every single-instance manager. `Instance` finds the first active object of the
// loaded scenes carrying a T; a second instance destroys its own component (not its object).
template <typename T>
class SingletonBehaviour : public Platform::Engine::Behaviour {
public:
    static T* Instance() {
        if (!Cached())
            Cached() =
                Platform::Engine::Ref<T>(Platform::Engine::SceneManager::FindObjectOfType<T>());
        return Cached().Get();
    }

protected:
    // The creation step; subclasses that extend it call it first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (Cached() && Cached().Get() != self) {
            Platform::Engine::SceneManager::Destroy(*this);
            return;
        }
        Cached() = Platform::Engine::Ref<T>(self);
    }

private:
    static Platform::Engine::Ref<T>& Cached() {
        static Platform::Engine::Ref<T> instance;
        return instance;
    }
};

}  // namespace Core::Quillmoth
