#pragma once

#include "platform/scene/Link.h"

namespace Core::UI {

// A behaviour's reference to another part of its screen (a graphic, a rectangle, an object): set
// by code, or authored as a path from the behaviour's object.
template <typename T>
using Target = Platform::Engine::Link<T>;

// The target of `owner`'s reference, or null when it is not set, gone or the path leads nowhere.
template <typename T>
T* Get(const Platform::Engine::Behaviour& owner, const Target<T>& target) {
    return target.Get(owner);
}

// Whether the reference names something (it may be gone since).
template <typename T>
bool IsSet(const Target<T>& target) {
    return target.IsSet();
}

// The target when the reference is set, else the first T on the owner's own object.
template <typename T>
T* GetOrOwn(const Platform::Engine::Behaviour& owner, const Target<T>& target) {
    if (IsSet(target)) return Get(owner, target);
    if constexpr (std::is_same_v<T, Platform::Engine::SceneObject>)
        return &owner.GetSceneObject();
    else
        return owner.GetSceneObject().template GetBehaviour<T>();
}

// The reference as the copy of `owner` made by Instantiate holds it.
template <typename T>
Target<T> CloneTarget(const Platform::Engine::Behaviour& owner, const Target<T>& target) {
    return target.CloneFor(owner);
}

}  // namespace Core::UI
