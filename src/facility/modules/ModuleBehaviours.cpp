/*
 * Ties a room's scene objects to its entity: which object stands for the room, how the room looks
 * in each state and what a tap on it opens. An object below a room climbs its parents to the
 * nearest ModuleBehaviour and is handed that room's entity. ConstructionBehaviour has its state
 * pushed in by Initialize and ChangeState, while ModuleInputHandler asks the controller for it at
 * the click. The Clone methods carry over configured fields and links but no runtime binding, so a
 * copy has to be bound again.
 */
#include "facility/modules/ModuleBehaviours.h"

#include <stdexcept>

#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/ModuleController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/effects/EffectsManager.h"

namespace Project {

using Core::UI::UiElementType;

void ModuleBehaviour::HandleRequest(Core::IEntityRequester& requester) {
    requester.SetEntity(Entity());
}

ModuleBehaviour* ModuleBehaviour::Above(const Platform::Engine::SceneObject& object) {
    // Starts at the object itself, so a caller that wants to skip its own object passes the
    // parent, as AvailableModuleIndicator::Start does.
    for (const Platform::Engine::SceneObject* at = &object; at != nullptr; at = at->Parent())
        if (auto* found = at->GetBehaviour<ModuleBehaviour>()) return found;
    return nullptr;
}

std::unique_ptr<Platform::Engine::Behaviour> ModuleBehaviour::Clone() const {
    return std::make_unique<ModuleBehaviour>();
}

std::vector<FacilityBehaviour*> FacilitiesModuleBehaviour::Facilities() const {
    std::vector<FacilityBehaviour*> list;
    list.reserve(facilities.size());
    // One entry per link, whatever Get gives, so index i in the result is still slot i in
    // `facilities`.
    for (const auto& link : facilities)
        list.push_back(link.Get(*this));
    return list;
}

// Appends, so `copy` must come in with an empty list, as the fresh objects in the Clone methods
// do; otherwise the slot order would shift.
void FacilitiesModuleBehaviour::CopyTo(FacilitiesModuleBehaviour& copy) const {
    for (const auto& link : facilities)
        copy.facilities.push_back(link.CloneFor(*this));
}

std::unique_ptr<Platform::Engine::Behaviour> FacilitiesModuleBehaviour::Clone() const {
    auto copy = std::make_unique<FacilitiesModuleBehaviour>();
    CopyTo(*copy);
    return copy;
}

std::unique_ptr<Platform::Engine::Behaviour> GenericModuleBehaviour::Clone() const {
    auto copy = std::make_unique<GenericModuleBehaviour>();
    CopyTo(*copy);
    return copy;
}

void ConstructionBehaviour::Initialize(ModuleController& room) {
    controller = &room;
    // hasMarker keeps a second Initialize from asking for another marker. Without an
    // EffectsManager the room goes on with its look alone.
    if (!room.IsBuilt() && !hasMarker) {
        if (auto* effects = EffectsManager::Instance()) {
            constructionUI = effects->ConstructionUI(GetSceneObject().Position());
            hasMarker = true;
        }
    }
    shown = ModuleState::None;
    // LoadState rather than ChangeState: for a room in None, ChangeState would see no difference
    // from `shown` and leave the children as the scene had them.
    LoadState(room.CurrentState());
}

void ConstructionBehaviour::ChangeState(ModuleState state) {
    if (state == shown) return;
    LoadState(state);
}

void ConstructionBehaviour::Disable() {
    EntityBehaviour::Disable();
    if (hasMarker) constructionUI.Dispose();
    // Cleared so that a later Initialize can ask for a new marker and LoadState doesn't touch the
    // disposed one.
    hasMarker = false;
    controller = nullptr;
}

void ConstructionBehaviour::LoadState(ModuleState state) {
    // Checked before anything changes, so a rejected value leaves `shown`, the marker and the
    // children as they were.
    if (state != ModuleState::None && state != ModuleState::NotAvailable &&
        state != ModuleState::Available && state != ModuleState::Constructing &&
        state != ModuleState::Built)
        throw std::out_of_range("state");
    shown = state;
    if (hasMarker) {
        if (state == ModuleState::Constructing)
            constructionUI.Show(std::any(controller));
        else
            constructionUI.Hide();
    }
    // Stays null for None, which turns all four children off. For Built, the child "Built" is
    // switched on and the other three off; a child the object lacks is skipped.
    const char* name = nullptr;
    switch (state) {
        case ModuleState::NotAvailable:
            name = "NotAvailable";
            break;
        case ModuleState::Available:
            name = "Available";
            break;
        case ModuleState::Constructing:
            name = "Constructing";
            break;
        case ModuleState::Built:
            name = "Built";
            break;
        default:
            break;
    }
    for (const char* look : {"NotAvailable", "Available", "Constructing", "Built"})
        if (Platform::Engine::SceneObject* child = GetSceneObject().Find(look))
            child->SetActive(name != nullptr && std::string_view(look) == name);
}

void ModuleInputHandler::SetEntity(Core::Entity* entity) {
    EntityBehaviour::SetEntity(entity);
    moduleController = entity != nullptr
                           ? dynamic_cast<ModuleController*>(
                                 Core::EntityBindingsUtility::ExistingMainController(*entity))
                           : nullptr;
}

void ModuleInputHandler::Disable() {
    EntityBehaviour::Disable();
    moduleController = nullptr;
}

UiElementType ModuleInputHandler::GetElementType(ModuleState state) const {
    switch (state) {
        case ModuleState::None:
        case ModuleState::NotAvailable:
            return UiElementType::Unknown;
        case ModuleState::Available:
        case ModuleState::Constructing:
            return available;
        case ModuleState::Built:
            return built;
    }
    throw std::out_of_range("state");
}

void ModuleInputHandler::OnChildClick(IClickDispatcher&) {
    if (IsBlocked) return;
    // The main controller may have been linked after this behaviour was bound.
    if (moduleController == nullptr && Entity() != nullptr)
        moduleController = dynamic_cast<ModuleController*>(
            Core::EntityBindingsUtility::ExistingMainController(*Entity()));
    // No controller counts as None, which maps to Unknown and returns below, so moduleController
    // is never null where it is handed to the screen.
    const ModuleState state =
        moduleController != nullptr ? moduleController->CurrentState() : ModuleState::None;
    const UiElementType screen = GetElementType(state);
    if (screen == UiElementType::Unknown) return;
    if (auto* manager = Core::UI::UiManager::Instance())
        manager
            ->ShowUiElement(screen, std::any(moduleController),
                            Core::UI::TransitionMode::OpenOrClose)
            .Forget();
}

std::unique_ptr<Platform::Engine::Behaviour> ModuleInputHandler::Clone() const {
    auto copy = std::make_unique<ModuleInputHandler>();
    copy->available = available;
    copy->built = built;
    copy->IsBlocked = IsBlocked;
    return copy;
}

void AvailableModuleIndicator::Start() {
    Platform::Engine::SceneObject* parent = GetSceneObject().Parent();
    if (parent == nullptr) return;
    if (ModuleBehaviour* room = ModuleBehaviour::Above(*parent)) room->HandleRequest(*this);
}

// The entity isn't looked at: being called at all means a room was found above, and that is enough
// to hide the text.
void AvailableModuleIndicator::SetEntity(Core::Entity*) {
    if (Platform::Engine::SceneObject* text = moduleName.Get(*this)) text->SetActive(false);
}

std::unique_ptr<Platform::Engine::Behaviour> AvailableModuleIndicator::Clone() const {
    auto copy = std::make_unique<AvailableModuleIndicator>();
    copy->moduleName = moduleName.CloneFor(*this);
    return copy;
}

}  // namespace Project
