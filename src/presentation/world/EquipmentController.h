#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/assets/AssetSources.h"
#include "framework/controllers/EntityBehaviour.h"
#include "framework/controllers/IEntityController.h"
#include "platform/math/Vector.h"

namespace Project {

enum class SlotType : std::int32_t {
    None = 0,
    RightHand = 1,
    LeftHand = 2,
    LowerChest = 10,
    UpperChest = 11,
    Pivot = 20,
    Hips = 30,
};

struct Slot {
    Project::SlotType slotType = SlotType::None;
    Platform::Engine::Ref<Platform::Engine::SceneObject> bone;  // null: the bone was not found
};

// A prop a figure holds: where it sits on its slot's bone and where it came from.
class Item : public Platform::Engine::Behaviour {
public:
    Platform::Vector3 offset;
    Platform::Quaternion rotation;
    Project::SlotType slotType = SlotType::None;
    std::shared_ptr<Core::SceneObjectSource> source;

    Project::SlotType SlotType() const { return slotType; }
    void SetSlot(const Slot& slot, std::shared_ptr<Core::SceneObjectSource> from);
    // Detaches the item from its bone, keeping its world pose.
    void OnDisarm();
    // OnRelease, then the object goes back to its source.
    void Release();
    void BakeOffsetAndRotation();
    void Preview();

protected:
    virtual void OnRelease() {}
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Attaches items to named bones of a figure's rig and takes them off again.
class EquipmentController : public Core::EntityBehaviour, public Core::IEntityRequestHandler {
public:
    static constexpr const char* RightHand = "hand.R";
    static constexpr const char* LeftHand = "hand.L";
    static constexpr const char* LowerChest = "lower_chest";
    static constexpr const char* UpperChest = "upper_chest";
    static constexpr const char* Hips = "hips";

    Core::TypeAlias GetTypeAlias() const override;
    Platform::Tasks::Task<bool> Initialize() override;
    void Disable() override;
    void HandleRequest(Core::IEntityRequester& requester) override;

    void Bind();
    // A null armature binds to the controller's own object.
    void Bind(Platform::Engine::SceneObject* armature);
    void Equip(const std::shared_ptr<Core::SceneObjectSource>& source);
    void Equip(const std::vector<std::shared_ptr<Core::SceneObjectSource>>& sources);
    const Slot* GetSlot(Project::SlotType slotType) const;
    // The newest item of the slot type, detached but not released; null when there is none.
    Item* Disarm(Project::SlotType slotType);
    void DisarmAndReleaseAll();

    const std::vector<Slot>& Slots() const { return slots; }
    std::vector<Item*> EquippedItems() const;

protected:
    void OnDestroy() override;

private:
    std::vector<Slot> slots;
    std::vector<Platform::Engine::Ref<Item>> equippedItems;
};

}  // namespace Project
