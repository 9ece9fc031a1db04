#pragma once

#include <memory>
#include <string>
#include <vector>

#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/ModuleTypes.h"
#include "framework/controllers/EntityBehaviour.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Link.h"
#include "presentation/ui/core/UiElementType.h"
#include "presentation/ui/utilities/UiExtension.h"
#include "presentation/world/effects/CanvasEffectInstance.h"
#include "presentation/world/input/ClickDispatch.h"

namespace Platform::Ui {
class Text;
}

namespace Project {

class ModuleController;

// A room's scene object: answers the entity requests of objects below it with its entity.
class ModuleBehaviour : public Core::EntityBehaviour, public Core::IEntityRequestHandler {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::None; }
    void HandleRequest(Core::IEntityRequester& requester) override;
    // The nearest ModuleBehaviour on the object or above it; null without one.
    static ModuleBehaviour* Above(const Platform::Engine::SceneObject& object);

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A room's scene object with facilities, in slot order.
class FacilitiesModuleBehaviour : public ModuleBehaviour {
public:
    std::vector<Platform::Engine::Link<FacilityBehaviour>> facilities;
    std::vector<FacilityBehaviour*> Facilities() const;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
    void CopyTo(FacilitiesModuleBehaviour& copy) const;
};

// The scene object of a generic room (20021).
class GenericModuleBehaviour : public FacilitiesModuleBehaviour {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::GenericModuleBehaviour;
    }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The look of a room by its state (20017): the child objects named after the states, only the
// current one active.
// While the room is Constructing, the construction progress marker shows with the room as its
// context.
class ConstructionBehaviour : public Core::EntityBehaviour {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ConstructionBehaviour; }
    // The room's look for its current state; a room not Built gets its progress marker.
    void Initialize(ModuleController& room);
    // The state already shown keeps its look.
    void ChangeState(ModuleState state);
    ModuleState Shown() const { return shown; }
    // The marker is disposed.
    void Disable() override;
    const CanvasEffectInstance& ConstructionUI() const { return constructionUI; }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<ConstructionBehaviour>();
    }

private:
    void LoadState(ModuleState state);

    ModuleState shown = ModuleState::None;
    ModuleController* controller = nullptr;
    CanvasEffectInstance constructionUI;
    bool hasMarker = false;
};

// A tap on a room opens the room's screen by its state (20022).
class ModuleInputHandler : public Core::EntityBehaviour,
                           public Core::UI::IChildClickHandler<IClickDispatcher> {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ModuleInputHandler; }
    Core::UI::UiElementType available = Core::UI::UiElementType::ModuleScreen_Available;
    Core::UI::UiElementType built = Core::UI::UiElementType::ModuleScreen_Built;
    // Set by tutorials: taps are ignored.
    bool IsBlocked = false;

    void SetEntity(Core::Entity* entity) override;
    void Disable() override;
    ModuleController* Module() const { return moduleController; }
    // None and NotAvailable give no screen (Unknown), Available and Constructing `available`,
    // Built `built`; another value is a std::out_of_range("state").
    Core::UI::UiElementType GetElementType(ModuleState state) const;
    void OnChildClick(IClickDispatcher& child) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    ModuleController* moduleController = nullptr;
};

// The name plate of a room waiting to be built: hides its text once a room answers its
// request.
class AvailableModuleIndicator : public Platform::Engine::Behaviour, public Core::IEntityRequester {
public:
    Platform::Engine::Link<Platform::Engine::SceneObject> moduleName;
    void SetEntity(Core::Entity* entity) override;

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
