#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "facility/blocks/BreachController.h"
#include "facility/modules/ModuleBehaviours.h"
#include "framework/controllers/EntityBehaviour.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/camera/Camera.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/scene/ParticleSystem.h"
#include "presentation/ui/utilities/UiExtension.h"
#include "presentation/world/effects/CanvasEffectInstance.h"
#include "presentation/world/input/ClickDispatch.h"
#include "presentation/world/movement/NavMeshHelpers.h"

namespace Project {

class BlockController;

// The scene side of a block (25063): its breaches, spawn points, rooms, the objects and effects
// shown by its visual state, its neighbours with their entrances. Taps below it open the block's
// screen.
class BlockBehaviour : public Core::EntityBehaviour,
                       public Core::UI::IChildClickHandler<IClickDispatcher> {
public:
    // Exactly one of them at a time; `visibleStates` combine several.
    enum State : int {
        Unreachable = 1,
        Unavailable = 2,
        Occupied = 4,
        Clear = 8,
    };

    struct NeighbourSettings {
        // The neighbour block's object (carrying its BlockBehaviour). Empty: the side opens onto
        // no block and is always unlocked.
        Platform::Engine::Link<Platform::Engine::SceneObject> behaviour;
        Platform::Engine::Link<RectAreas> entranceFrom;
        Platform::Engine::Link<RectAreas> entranceTo;
        static const Platform::Engine::FieldTable<NeighbourSettings>& Fields();
    };
    struct SceneObjectSettings {
        Platform::Engine::Link<Platform::Engine::SceneObject> target;
        int visibleStates = 0;
        static const Platform::Engine::FieldTable<SceneObjectSettings>& Fields();
    };
    struct ParticleSystemSettings {
        Platform::Engine::Link<Platform::Engine::ParticleSystem> target;
        int visibleStates = 0;
        static const Platform::Engine::FieldTable<ParticleSystemSettings>& Fields();
    };

    std::vector<Platform::Engine::Link<BreachBehaviour>> breaches;
    // The object whose children are the points the block's saved monsters come back at.
    Platform::Engine::Link<Platform::Engine::SceneObject> spawnPoints;
    std::vector<Platform::Engine::Link<ModuleInputHandler>> modules;
    std::vector<SceneObjectSettings> objectsByState;
    std::vector<ParticleSystemSettings> effectsByState;
    std::vector<NeighbourSettings> neighbours;

    static const Platform::Engine::FieldTable<BlockBehaviour>& Fields();
    Core::TypeAlias GetTypeAlias() const override;

    // Takes the entity's block controller and makes one entrance marker per neighbour.
    Platform::Tasks::Task<bool> Initialize() override;
    void Disable() override;

    BlockController* Controller() const { return controller; }
    State GetState() const;
    // A unit whenever the state may have changed: the block's occupancy (its current value first),
    // its availability and each neighbour's occupancy (their later changes).
    Platform::Rx::Observable<Platform::Rx::Unit> StateObservable() const;
    // (Re)subscribes the visual state.
    void Setup();
    void ToggleEntranceUI(bool show);
    // An unlocked neighbour's entrance, from a random start; false when none is unlocked.
    bool TryGetEntranceAreas(RectAreas*& from, RectAreas*& to);
    bool IsUnlocked(const NeighbourSettings& neighbour) const;
    // The neighbour's block behaviour, or null for an open side.
    BlockBehaviour* Neighbour(const NeighbourSettings& neighbour) const;
    Platform::Vector3 EntrancePosition(const NeighbourSettings& neighbour) const;
    std::vector<BreachBehaviour*> Breaches() const;
    std::vector<Platform::Vector3> SpawnInfos() const;
    // The entrance markers, one per neighbour (for tests and the world view).
    const std::vector<CanvasEffectInstance>& EntranceMarkers() const { return entranceUI; }

    void OnChildClick(IClickDispatcher& child) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
    void OnDestroy() override;

private:
    void Apply(State state);

    BlockController* controller = nullptr;
    std::vector<CanvasEffectInstance> entranceUI;
    Platform::Rx::Subscription sub;
};

// On the world camera: draws the combat layer while a block fight runs, else the normal one.
class CameraCombatBehaviour : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Link<Platform::Engine::Camera> camera;
    std::int32_t nonCombatLayer = -1;
    std::int32_t combatLayer = -1;

    static const Platform::Engine::FieldTable<CameraCombatBehaviour>& Fields();

protected:
    void Awake() override;
    void OnDestroy() override { sub.Dispose(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription sub;
};

}  // namespace Project
