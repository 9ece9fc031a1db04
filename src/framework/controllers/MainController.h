#pragma once

#include <memory>
#include <string>

#include "framework/controllers/EntityController.h"
#include "platform/math/Vector.h"

namespace Core {

class InitializedComponent;
class ISceneObjectSource;

// Where a main controller's scene object is placed.
struct InstantiationInfo {
    InstantiationInfo() = default;
    InstantiationInfo(Platform::Vector3 position, Platform::Quaternion rotation,
                      Platform::Engine::SceneObject* root)
        : position(position), rotation(rotation), root(root) {}

    Platform::Vector3 position;
    Platform::Quaternion rotation;
    Platform::Engine::SceneObject* root = nullptr;
};

// The one controller of an entity that makes the others, fetches or receives the scene object,
// binds the entity behaviours on it and runs the initialisation of all of them; the entity's
// InitializedComponent says whether this is the first initialisation or one after a load.
class MainController : public EntityController, public IMainController {
public:
    // Also takes the entity's InitializedComponent, added when absent.
    void SetEntity(Core::Entity* entity) override;
    bool FirstTimeInitialization() const;
    // The cached scene object, else the one linked to the entity (then cached).
    Platform::Engine::SceneObject* SceneObject() override;
    // A scene object made elsewhere, handed in before Initialize: marked Injected and linked.
    void InjectSceneObject(Platform::Engine::SceneObject* obj);

    // Creates the listed controllers, obtains and binds the scene object, initialises the other
    // controllers, then runs the created or loaded hooks. False when the controller was disabled
    // or its entity freed (a purge) meanwhile: the fetched object is then given back and no
    // hook runs.
    Platform::Tasks::Task<bool> Initialize() override;
    // Once: announces the coming disabling, disables the other controllers by priority, gives
    // the scene object back and unlinks this controller, which the bindings then keep only to
    // the end of the frame: callers drop their pointers to it.
    void Disable() override;
    bool IsDisabling() const { return isDisabling; }

    void DisableSceneObject(Platform::Engine::SceneObject* obj);
    void ProceedSceneObjectDisabling(Platform::Engine::SceneObject* obj);

    std::string ToString() const;

protected:
    virtual Core::InstantiationInfo InstantiationInfo();
    // After the scene object is bound, before the other controllers initialise.
    virtual void PrimeInitialization() {}
    // Last step of the initialisation.
    virtual void FinishInitialization() {}
    virtual void OnBeforeCreated() {}
    virtual void OnBeforeLoaded() {}

private:
    std::shared_ptr<ISceneObjectSource> BlueprintSource() const;

    bool isDisabling = false;
    InitializedComponent* initializedComponent = nullptr;
};

}  // namespace Core
