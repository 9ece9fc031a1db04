#pragma once

#include <string>
#include <typeinfo>

#include "platform/scene/SceneObject.h"

namespace Core {

// The full name of a type as the asset database writes it: namespaces joined by dots
// ("Platform.Engine.Sprite").
std::string DottedTypeName(const std::type_info& type);

// How a type is found among loaded assets: its database type name and the view of a loaded
// object as that type. A class names itself with `static constexpr const char* FullTypeName`
// when its C++ name differs from the authored one; a type that is not itself a loaded object
// (a blueprint) specialises this.
template <typename T>
struct AssetType {
    static std::string Name() {
        if constexpr (requires { T::FullTypeName; }) {
            return std::string(T::FullTypeName);
        } else {
            return DottedTypeName(typeid(T));
        }
    }
    static T* From(Platform::Engine::Object* object) { return dynamic_cast<T*>(object); }
};

// An asset type as an untyped value, for the loaders' overridable operations.
struct AssetTypeQuery {
    std::string name;
    bool (*accepts)(Platform::Engine::Object*) = nullptr;

    bool Accepts(Platform::Engine::Object* object) const {
        return object && (!accepts || accepts(object));
    }

    template <typename T>
    static AssetTypeQuery Of() {
        return {AssetType<T>::Name(), [](Platform::Engine::Object* object) {
                    return AssetType<T>::From(object) != nullptr;
                }};
    }
};

}  // namespace Core
