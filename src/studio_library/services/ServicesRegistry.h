#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace Larkspire::Utilities::Services {

// Marks a type that may go into the registry.
class IService {
public:
    virtual ~IService() = default;
};

// A service that is a config asset: it registers itself when loaded before the first scene.
class IAssetService : public IService {
public:
    virtual void Register() = 0;
};

template <typename T>
concept Service = std::derived_from<T, IService>;

// One slot per service type. The slot is chosen by the type argument, not by the object's
// class: an object registered under an interface is found only under that interface. The
// registry does not own what it holds; owners outlive their registration or unregister.
class ServicesRegistry {
public:
    template <Service T>
    static void Register(T* service) {
        auto* object = dynamic_cast<Platform::Engine::Object*>(service);
        Slot<T>() = {service, object ? object->Life() : nullptr};
    }
    // Null when nothing is registered, or when the registered asset has been freed since.
    template <Service T>
    static T* Get() {
        auto& slot = Slot<T>();
        if (slot.life && !slot.life->alive) slot = {};
        return slot.service;
    }
    // Empties T's slot whatever object is passed.
    template <Service T>
    static void Unregister(T* = nullptr) {
        Slot<T>() = {};
    }

private:
    template <Service T>
    struct Entry {
        T* service = nullptr;
        std::shared_ptr<Platform::Engine::ObjectLife> life;  // set for assets and scene behaviours
    };
    template <Service T>
    static Entry<T>& Slot() {
        static Entry<T> entry;
        return entry;
    }
};

// The asset registers itself under T (its own class for the service assets).
template <typename T>
class IAssetServiceOf : public IAssetService {
public:
    void Register() override {
        auto* self = dynamic_cast<T*>(this);
        if (!self) throw std::bad_cast();
        ServicesRegistry::Register<T>(self);
    }
};

enum class ServiceLoadingMode : std::int32_t { Resources = 0, Addressable = 1 };

struct ServiceAttribute {
    ServiceLoadingMode mode = ServiceLoadingMode::Resources;
    std::string loadPath;
    // The service asset at loadPath, or null when it is missing or no service asset.
    IAssetService* Load() const;
};

// Loads and registers every declared service asset before the first scene. There is no run-time
// reflection: each subsystem declares its service asset types, in order, at start-up.
class ServiceInitializer {
public:
    static void Declare(std::string typeName, ServiceAttribute attribute);
    static void OnBeforeSceneLoad();
    static const std::vector<std::pair<std::string, ServiceAttribute>>& Declared();
    static void ClearDeclarations();
};

}  // namespace Larkspire::Utilities::Services
