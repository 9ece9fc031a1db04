/*
 * Attaches props to the bones of a figure's rig and hands them back to where they came from. Bind
 * fills the slots from the rig and must run before Equip, which gets an object from its source,
 * matches the item's slot type to a slot and records the item. Disarming detaches an item, and
 * releasing returns its object to the source it remembers. The equipped list holds references that
 * can turn null when an item is destroyed, so its readers test them first.
 */
#include "presentation/world/EquipmentController.h"

#include "framework/scene_objects/SceneObjectExtensions.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"

namespace Project {

using Platform::Engine::Ref;
using EngineObject = Platform::Engine::SceneObject;

void Item::SetSlot(const Slot& slot, std::shared_ptr<Core::SceneObjectSource> from) {
    source = std::move(from);
    EngineObject& object = GetSceneObject();
    // The parent is set before the pose because offset and rotation are local to the bone. With a
    // null bone the item keeps its current parent and the pose applies relative to that.
    if (EngineObject* bone = slot.bone.Get()) object.SetParent(bone);
    object.localPosition = offset;
    object.localRotation = rotation;
    object.SetActive(true);
}

void Item::OnDisarm() {
    EngineObject& object = GetSceneObject();
    if (!object.Parent()) return;
    // The world pose is read while the parent still counts. Once detached, local and world pose
    // are the same, so writing it back leaves the item where it was seen.
    const Platform::Vector3 position = object.Position();
    const Platform::Quaternion worldRotation = Platform::Rotation::WorldRotation(object);
    object.SetParent(nullptr);
    object.localPosition = position;
    object.localRotation = worldRotation;
}

void Item::Release() {
    // OnRelease is virtual and may destroy this item, so the reference is tested before any member
    // is read again.
    Ref<Item> self(this);
    OnRelease();
    if (!self || !source) return;
    // The source may pool or destroy the object; keep it alive for this call.
    std::shared_ptr<Core::SceneObjectSource> from = source;
    from->Release(&GetSceneObject());
}

void Item::BakeOffsetAndRotation() {
    offset = GetSceneObject().localPosition;
    rotation = GetSceneObject().localRotation;
}

void Item::Preview() {
    GetSceneObject().localPosition = offset;
    GetSceneObject().localRotation = rotation;
}

// The source is not copied: a clone did not come from it, and its Release stops after OnRelease
// until SetSlot gives it a source.
std::unique_ptr<Platform::Engine::Behaviour> Item::Clone() const {
    auto copy = std::make_unique<Item>();
    copy->offset = offset;
    copy->rotation = rotation;
    copy->slotType = slotType;
    return copy;
}

Platform::Tasks::Task<bool> EquipmentController::Initialize() {
    equippedItems.clear();
    co_return true;
}

void EquipmentController::Disable() {
    Core::EntityBehaviour::Disable();
    DisarmAndReleaseAll();
}

void EquipmentController::OnDestroy() {
    // Items on the figure's bones go with it; the list must not outlive them.
    equippedItems.clear();
}

void EquipmentController::HandleRequest(Core::IEntityRequester& requester) {
    requester.SetEntity(Entity());
}

void EquipmentController::Bind() {
    Bind(nullptr);
}

void EquipmentController::Bind(EngineObject* armature) {
    EngineObject& root = armature ? *armature : GetSceneObject();
    auto bone = [&](const char* name) {
        return Ref<EngineObject>(
            Core::Quillmoth::SceneObjectExtensions::FindGrandChild(root, name));
    };
    slots = {
        {SlotType::RightHand, bone(RightHand)},
        {SlotType::LeftHand, bone(LeftHand)},
        {SlotType::LowerChest, bone(LowerChest)},
        {SlotType::Pivot, Ref<EngineObject>(&GetSceneObject())},
        {SlotType::Hips, bone(Hips)},
        {SlotType::UpperChest, bone(UpperChest)},
    };
}

void EquipmentController::Equip(const std::shared_ptr<Core::SceneObjectSource>& source) {
    if (!source) return;
    EngineObject& self = GetSceneObject();
    EngineObject* object =
        source->GetSceneObjectSync(self.Position(), Platform::Rotation::WorldRotation(self), &self);
    if (!object) return;
    Item* item = object->GetBehaviour<Item>();
    if (!item) {
        Platform::Log::Error("Equip: " + object->Name() + " has no Item");
        return;
    }
    const Slot* slot = GetSlot(item->SlotType());
    if (!slot) return;
    item->SetSlot(*slot, source);
    equippedItems.emplace_back(item);
}

void EquipmentController::Equip(
    const std::vector<std::shared_ptr<Core::SceneObjectSource>>& sources) {
    for (const auto& source : sources)
        Equip(source);
}

const Slot* EquipmentController::GetSlot(Project::SlotType slotType) const {
    for (const Slot& slot : slots)
        if (slot.slotType == slotType) return &slot;
    return nullptr;
}

Item* EquipmentController::Disarm(Project::SlotType slotType) {
    for (auto it = equippedItems.rbegin(); it != equippedItems.rend(); ++it) {
        Item* item = it->Get();
        if (!item || item->SlotType() != slotType) continue;
        // Turns the reverse iterator into a forward one for the same element. With three items and
        // a match on the newest, it.base() is the end, and std::next(it).base() is index 2.
        equippedItems.erase(std::next(it).base());
        item->OnDisarm();
        return item;
    }
    return nullptr;
}

void EquipmentController::DisarmAndReleaseAll() {
    // The list is emptied before the loop, so code reached from OnRelease sees no equipped items
    // and cannot disturb the iteration.
    std::vector<Ref<Item>> items;
    items.swap(equippedItems);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (Item* item = it->Get()) {
            item->OnDisarm();
            // The reference is read again in case detaching destroyed the item.
            if (item = it->Get(); item) item->Release();
        }
    }
}

std::vector<Item*> EquipmentController::EquippedItems() const {
    std::vector<Item*> result;
    for (const auto& item : equippedItems)
        if (item) result.push_back(item.Get());
    return result;
}

}  // namespace Project

// The keys of the saved and registered classes declared in EquipmentController.h.
Core::TypeAlias Project::EquipmentController::GetTypeAlias() const {
    return Core::TypeAlias::EquipmentController;
}
