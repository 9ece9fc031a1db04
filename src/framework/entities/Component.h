#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "framework/entities/detail/SmallObjectPool.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Core {

class Entity;

// How the text form of a JSON component's template is written and read.
enum class JsonSerializer : std::int32_t {
    EngineJson = 0,   // the fields by their names; reading overwrites the existing template
    LibraryJson = 1,  // the JSON library's object form; reading replaces the template
    Custom = 2,       // the component's own IJsonSerializable operations
};

// A plain state object of an entity, at most one per alias in an entity. Instance components
// are owned by their entity and saved with it; read-only components stay in their blueprint
// and are only lent to the entities it made.
//
// Component declares GetTypeAlias itself rather than deriving ITypeAlias, so that a concrete
// class can add IBinarySerializable (which carries ITypeAlias) without a second ITypeAlias
// base: derive BinaryComponent for saved components and PlainComponent for the others.
class Component {
public:
    virtual ~Component() = default;
    virtual TypeAlias GetTypeAlias() const = 0;

    // Components are made and dropped in bulk (every entity of a load or a new game): their
    // memory comes from the shared small-object pool.
    static void* operator new(std::size_t size) { return Detail::PooledNew(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Detail::PooledDelete(block, size);
    }

    // A deep copy: the class's own CopyComponent when it has one, else through the binary
    // serializer for an IBinarySerializable class; a class with neither is a std::logic_error.
    // Never null.
    std::unique_ptr<Component> Clone() const {
        if (std::unique_ptr<Component> copy = CopyComponent()) return copy;
        return CloneBySerializer();
    }

    // The binary form of the component, or null for a component without one.
    virtual const IBinarySerializable* AsBinarySerializable() const {
        return dynamic_cast<const IBinarySerializable*>(this);
    }

    bool IsReadOnly() const { return IsReadOnly(GetTypeAlias()); }
    static bool IsReadOnly(TypeAlias alias);
    static bool IsJsonComponent(TypeAlias alias);
    // The writer of a JSON component's template text; nothing for any other alias.
    static std::optional<JsonSerializer> JsonSerializerOf(TypeAlias alias);

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
    // A copy made by the class itself, or null (the base) for a class copied through the binary
    // serializer. A saved class that copies itself must give exactly what saving and loading
    // would (fields SaveBinary skips come back blank, values stored narrowed come back narrowed,
    // a value SaveBinary refuses is refused here too): entities made from blueprints rely on it.
    virtual std::unique_ptr<Component> CopyComponent() const { return nullptr; }

private:
    std::unique_ptr<Component> CloneBySerializer() const;
};

// Base of every saved component.
class BinaryComponent : public Component, public IBinarySerializable {
public:
    using Component::GetTypeAlias;
    // Without a cast: clones and saves of components are on hot paths.
    const IBinarySerializable* AsBinarySerializable() const final { return this; }
};

// Base of components that are never saved (read-only templates).
class PlainComponent : public Component, public ITypeAlias {
public:
    using Component::GetTypeAlias;
    const IBinarySerializable* AsBinarySerializable() const final { return nullptr; }
};

// Clone of a component, typed; a clone of another class is a std::bad_cast.
template <typename T>
std::unique_ptr<T> Copy(const T& component) {
    std::unique_ptr<Component> clone = component.Clone();
    T* typed = dynamic_cast<T*>(clone.get());
    if (!typed) throw std::bad_cast();
    clone.release();
    return std::unique_ptr<T>(typed);
}

// Optional callbacks of a component class, called by the entity's main controller.
class IOnAfterCreatedCallbackReceiver {
public:
    virtual ~IOnAfterCreatedCallbackReceiver() = default;
    virtual void OnAfterCreated(Entity& entity) = 0;
};
class IOnAfterLoadedCallbackReceiver {
public:
    virtual ~IOnAfterLoadedCallbackReceiver() = default;
    virtual void OnAfterLoaded(Entity& entity) = 0;
};

// The text of an alias for messages: its name, or its number when the value is undefined.
std::string AliasText(TypeAlias alias);

}  // namespace Core
