/*
 * Pairs the authored side of a battle pass with its live side. Settings components list points and
 * reward items, and the controller turns them into entries that own generated item entities.
 * BattlePassStatus holds the values that change and are saved, in reactive containers.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveProperty.h"
#include "studio_library/entities/LibraryEntities.h"

namespace Larkspire::Utilities::Mechanics::Inventory {

class IItem {
public:
    virtual ~IItem() = default;
};

struct AmountData {};

struct ItemData {
    Entities::Blueprint item;
    AmountData amount;
};

// A generated item: the item entity lives with the record.
struct ItemInstanceData {
    ItemInstanceData(const Entities::Blueprint& blueprint, AmountData amount);

    // As a unique_ptr it makes this record, and a reward entry that holds one, movable but not
    // copyable.
    std::unique_ptr<Entities::Entity> entity;
    // Not owned: it belongs with entity and must not be used once that is destroyed.
    IItem* item = nullptr;  // the entity's main controller, when it is an item
    AmountData amount;
    Entities::Blueprint blueprint;
};

}  // namespace Larkspire::Utilities::Mechanics::Inventory

namespace Larkspire::Utilities::Mechanics::BattlePass {

struct BattlePassRewardSettings {
    std::int32_t points = 0;
    Inventory::ItemData reward;
};

class BattlePassSettings : public Component {
public:
    // OnCreate makes one entry per step in this order, so an index here matches the same index in
    // Progression().
    std::vector<BattlePassRewardSettings> progression;
};

class ItemSourceSettings : public Component {};

using ConfigAssetBattlePassSettings =
    ConfigAssetComponents::ConfigAssetComponentOf<BattlePassSettings>;
using ConfigAssetItemSourceSettings =
    ConfigAssetComponents::ConfigAssetComponentOf<ItemSourceSettings>;

struct BattlePassRewardEntry {
    // Constructing an entry generates its reward item, so it creates an entity whenever the
    // blueprint has a config.
    explicit BattlePassRewardEntry(const BattlePassRewardSettings& settings);
    std::int32_t points = 0;
    Inventory::ItemInstanceData reward;
};

class BattlePassStatus : public Entities::EntityComponent {
public:
    Platform::Rx::ReactiveProperty<std::int32_t> points{0};
    Platform::Rx::ReactiveCollection<std::int32_t> claimedIndices;

    void Save(Serialization::BinaryWriter& writer,
              Serialization::ISerializationContext* context) const override;
    void Load(Serialization::BinaryReader& reader,
              Serialization::ISerializationContext* context) override;
};

// The three pointers are null until OnCreate has run, and the controller does not own what they
// point to.
class BattlePassController : public Entities::EntityController {
public:
    BattlePassSettings* settings = nullptr;
    BattlePassStatus* status = nullptr;
    ItemSourceSettings* itemSourceSettings = nullptr;

    void OnCreate() override;
    // Empty before OnCreate. The entries are replaced if that runs again, so don't keep pointers
    // to them across it.
    const std::vector<BattlePassRewardEntry>& Progression() const { return progression; }

private:
    std::vector<BattlePassRewardEntry> progression;
};

}  // namespace Larkspire::Utilities::Mechanics::BattlePass

namespace Larkspire::Utilities {

// Declares the library's tagged classes to its serializer: the context, the entity and the
// battle pass controller and status.
void RegisterLibraryClasses();

}  // namespace Larkspire::Utilities
