/*
 * Builds the paging links between the rooms of a group and finds a room's controller through them.
 * Awake resolves the authored links and fills elements, the list that Step in the header walks to
 * page. An element keeps references to its group and room but no controller, so Controller follows
 * room, entity and controller afresh on every call.
 */
#include "facility/modules/ModuleGroup.h"

#include "facility/modules/ModuleBehaviours.h"
#include "framework/entities/Entity.h"
#include "platform/assets/FieldTable.h"

namespace Project {

namespace F = Platform::Engine::Readers;

const Platform::Engine::FieldTable<ModuleGroup>& ModuleGroup::Fields() {
    using T = ModuleGroup;
    static const auto table = Platform::Engine::FieldTable<T>().Required(
        "modules", &T::modules, F::ArrayOf(F::LinkTo<ModuleBehaviour>()));
    return table;
}

void ModuleGroup::Awake() {
    elements.clear();
    for (const auto& link : modules) {
        ModuleBehaviour* room = link.Get(*this);
        if (room == nullptr) {
            // An unresolved link still takes a slot, so elements keeps the same indices as
            // modules; Step skips the empty ones.
            elements.emplace_back();
            continue;
        }
        auto& element = room->GetSceneObject().AddBehaviour<ModuleGroupElement>();
        element.Setup(this, room);
        elements.emplace_back(&element);
    }
}

// The field table holds modules but not elements, which Awake rebuilds from the links.
std::unique_ptr<Platform::Engine::Behaviour> ModuleGroup::Clone() const {
    return Fields().Clone(*this);
}

void ModuleGroupElement::Setup(ModuleGroup* owner, ModuleBehaviour* room) {
    group = Platform::Engine::Ref<ModuleGroup>(owner);
    behaviour = Platform::Engine::Ref<ModuleBehaviour>(room);
}

Core::IMainController* ModuleGroupElement::Controller() const {
    ModuleBehaviour* room = behaviour.Get();
    Core::Entity* entity = room != nullptr ? room->Entity() : nullptr;
    return entity != nullptr ? Core::EntityBindingsUtility::ExistingMainController(*entity)
                             : nullptr;
}

std::unique_ptr<Platform::Engine::Behaviour> ModuleGroupElement::Clone() const {
    // A copy of a room object is no member of the group until a group wakes over it.
    return std::make_unique<ModuleGroupElement>();
}

}  // namespace Project
