/*
 * Builds the battle pass's live state from its blueprint, and saves and loads the part that
 * changes. OnCreate finds the settings, gets or adds the status, and turns each settings step into
 * an entry whose reward item is generated at once. The status writes just the points and claimed
 * indices, since the progression can be rebuilt from the settings.
 */
#include "studio_library/mechanics/BattlePass.h"

#include <stdexcept>

namespace Larkspire::Utilities::Mechanics::Inventory {

ItemInstanceData::ItemInstanceData(const Entities::Blueprint& blueprintReference,
                                   AmountData amountData)
    : amount(amountData), blueprint(blueprintReference) {
    // Without a config, entity and item both stay null and the record holds just the blueprint and
    // amount.
    if (auto* config = blueprint.Config()) {
        auto [generated, controller] = config->Generate<IItem>();
        entity = std::move(generated);
        item = controller;
    }
}

}  // namespace Larkspire::Utilities::Mechanics::Inventory

namespace Larkspire::Utilities::Mechanics::BattlePass {

BattlePassRewardEntry::BattlePassRewardEntry(const BattlePassRewardSettings& settings)
    : points(settings.points), reward(settings.reward.item, settings.reward.amount) {}

void BattlePassStatus::Save(Serialization::BinaryWriter& writer,
                            Serialization::ISerializationContext*) const {
    // The order of points, count and indices is the saved format; Load must read the same
    // sequence.
    writer.WriteInt32(points.Value());
    Serialization::SerializerExtensions::WriteCollection(
        writer, claimedIndices,
        [](Serialization::BinaryWriter& w, std::int32_t index) { w.WriteInt32(index); });
}

void BattlePassStatus::Load(Serialization::BinaryReader& reader,
                            Serialization::ISerializationContext*) {
    points.SetValue(reader.ReadInt32());
    // The 4 is the size in bytes of one int32 index. Indices are added to those present, so Load
    // expects a new status, as Deserialize creates.
    Serialization::SerializerExtensions::ReadCollection(
        reader, [this](Serialization::BinaryReader& r) { claimedIndices.Add(r.ReadInt32()); }, 4);
}

void BattlePassController::OnCreate() {
    settings = entity->GetBlueprintComponent<BattlePassSettings>();
    status = &entity->GetOrAddComponent<BattlePassStatus>();
    itemSourceSettings = entity->GetBlueprintComponent<ItemSourceSettings>();
    // The loop below needs the settings, so their absence stops creation; itemSourceSettings is
    // not checked and may be null.
    if (!settings)
        throw std::runtime_error("BattlePassController: the blueprint has no BattlePassSettings");
    // Keeps a repeated call from doubling the entries. It also destroys the item entities the old
    // entries own.
    progression.clear();
    for (const auto& step : settings->progression)
        progression.emplace_back(step);
}

}  // namespace Larkspire::Utilities::Mechanics::BattlePass

namespace Larkspire::Utilities {

void RegisterLibraryClasses() {
    using Required::ClassID;
    using Serialization::Serializer;
    Serializer::RegisterClass<Serialization::SerializationContext>(ClassID::SerializationContext,
                                                                   "SerializationContext");
    Serializer::RegisterClass<Entities::Entity>(ClassID::Entity, "Entity");
    Serializer::RegisterClass<Mechanics::BattlePass::BattlePassController>(
        ClassID::BattlePassController, "BattlePassController");
    Serializer::RegisterClass<Mechanics::BattlePass::BattlePassStatus>(ClassID::BattlePassStatus,
                                                                       "BattlePassStatus");
}

}  // namespace Larkspire::Utilities
