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
        Slot<T>() = service;
    }
    template <Service T>
    static T* Get() {
        return Slot<T>();
    }
    // Empties T's slot whatever object is passed.
    template <Service T>
    static void Unregister(T* = nullptr) {
        Slot<T>() = nullptr;
    }

private:
    template <Service T>
    static T*& Slot() {
        static T* instance = nullptr;
        return instance;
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
