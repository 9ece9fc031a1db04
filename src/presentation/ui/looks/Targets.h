#pragma once

#include "platform/scene/SceneObject.h"

namespace Core::UI {

// A behaviour's reference to another part of its screen (a graphic, a rectangle, an object).
template <typename T>
using Target = Platform::Engine::Ref<T>;

// The target of `owner`'s reference, or null when it is not set or gone.
template <typename T>
T* Get(const Platform::Engine::Behaviour& owner, const Target<T>& target) {
    (void)owner;
    return target.Get();
}

// Whether the reference names something (it may be gone since).
template <typename T>
bool IsSet(const Target<T>& target) {
    return static_cast<bool>(target);
}

// The target when the reference is set, else the first T on the owner's own object.
template <typename T>
T* GetOrOwn(const Platform::Engine::Behaviour& owner, const Target<T>& target) {
    return IsSet(target) ? Get(owner, target) : owner.GetSceneObject().GetBehaviour<T>();
}

// The reference as the copy of `owner` made by Instantiate holds it.
template <typename T>
Target<T> CloneTarget(const Platform::Engine::Behaviour& owner, const Target<T>& target) {
    (void)owner;
    return target;
}

}  // namespace Core::UI
