/*
 * Records what happens in the centers and saves it together with the progress of the contract
 * chain. Each collection turns broker messages into records through its UpdateSub. ModulesBuilt
 * and FacilitiesBuilt also have an Init that scans the loaded center for rooms and facilities that
 * have no record yet. ModulesBuilt, BreachesClosed and the two monster collections append one
 * record per event, while FacilitiesBuilt and CashSpent keep one record per key and overwrite it.
 * ContractsStatusComponent writes the collections after its own claim and baseline data, in a
 * fixed binary order that loading must repeat exactly.
 */
#include "economy/contracts/ContractsStatusComponent.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "economy/core/wallet/BigNumberObject.h"
#include "facility/centers/CenterController.h"
#include "facility/centers/CenterExtensions.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/IModule.h"
#include "facility/modules/ModuleComponents.h"
#include "facility/modules/ModuleController.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/messages/AgentMessages.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/messages/FacilityMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/game/Game.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

namespace {

// With no center loaded the result is None, and the handlers that use it still store their record,
// filed under None.
CenterType CurrentCenterType() {
    ICenterController* center = Game::CurrentCenter();
    return center != nullptr ? center->CenterType() : CenterType::None;
}

// Null both when no center is loaded and when the current one is not a CenterController, so a
// single null check in the Init methods covers both cases.
CenterController* CurrentCenterController() {
    return dynamic_cast<CenterController*>(Game::CurrentCenter());
}

// Without a broker the result is an empty subscription and no message arrives, so the caller has
// to run UpdateSub again once a broker exists. The handlers passed in capture the collection's
// this pointer, so the subscription must be ended before the collection is destroyed.
template <typename M, typename F>
Platform::Rx::Subscription Listen(F onMessage) {
    Platform::Rx::MessageBroker* broker = Game::MessageBroker();
    if (broker == nullptr) return {};
    return broker->Receive<M>().Subscribe(std::move(onMessage));
}

// A center stored as one byte; saved as int32 and read back as its low byte.
CenterType ReadCenter(Core::BinaryReader& reader) {
    return static_cast<CenterType>(static_cast<std::uint8_t>(reader.ReadInt32()));
}

// --- record bodies ---

void Write(Core::BinaryWriter& w, const CenterTypeInfo& r, const Core::SerializationContext*) {
    w.WriteInt32(static_cast<std::int32_t>(r.CenterType));
}
// Each Read must take the fields in the order and width its Write puts them: there are no tags in
// the stream, so one swapped or missing field shifts everything after it.
void Read(Core::BinaryReader& rd, CenterTypeInfo& r, const Core::SerializationContext*) {
    r.CenterType = ReadCenter(rd);
}
void Write(Core::BinaryWriter& w, const ModuleBuiltInfo& r, const Core::SerializationContext*) {
    w.WriteInt32(static_cast<std::int32_t>(r.CenterType));
    w.WriteInt32(static_cast<std::int32_t>(r.ModuleType));
}
void Read(Core::BinaryReader& rd, ModuleBuiltInfo& r, const Core::SerializationContext*) {
    r.CenterType = ReadCenter(rd);
    r.ModuleType = static_cast<ModuleType>(rd.ReadInt32());
}
// Kind, tier and index before the room index: the body's order, not the fields'.
void Write(Core::BinaryWriter& w, const FacilityBuiltInfo& r, const Core::SerializationContext*) {
    w.WriteInt32(static_cast<std::int32_t>(r.CenterType));
    w.WriteInt32(static_cast<std::int32_t>(r.FacilityType));
    w.WriteInt32(r.Tier);
    w.WriteInt32(r.Index);
    w.WriteInt32(r.ModuleIndex);
}
// The room index is read last, although it comes before the tier in the record's own field order.
// Tier, index and room index are all plain int32 values, so a swap here would compile and load
// wrong numbers.
void Read(Core::BinaryReader& rd, FacilityBuiltInfo& r, const Core::SerializationContext*) {
    r.CenterType = ReadCenter(rd);
    r.FacilityType = static_cast<FacilityType>(rd.ReadInt32());
    r.Tier = rd.ReadInt32();
    r.Index = rd.ReadInt32();
    r.ModuleIndex = rd.ReadInt32();
}
void Write(Core::BinaryWriter& w, const MonsterInfo& r, const Core::SerializationContext*) {
    w.WriteInt32(static_cast<std::int32_t>(r.CenterType));
    w.WriteInt32(static_cast<std::int32_t>(r.Type));
    w.WriteInt32(static_cast<std::int32_t>(r.Rarity));
    w.WriteInt32(r.Level);
}
void Read(Core::BinaryReader& rd, MonsterInfo& r, const Core::SerializationContext*) {
    r.CenterType = ReadCenter(rd);
    r.Type = static_cast<AgentType>(rd.ReadInt32());
    r.Rarity = static_cast<Rarity>(rd.ReadInt32());
    r.Level = rd.ReadInt32();
}
// The amount goes through BigNumberObject, with the serialization context handed on to it; the
// other record bodies ignore the context.
void Write(Core::BinaryWriter& w, const CashSpentInfo& r, const Core::SerializationContext* c) {
    w.WriteInt32(static_cast<std::int32_t>(r.CenterType));
    w.WriteInt32(static_cast<std::int32_t>(r.ModuleType));
    BigNumberObject::Write(w, r.Amount, c);
}
void Read(Core::BinaryReader& rd, CashSpentInfo& r, const Core::SerializationContext* c) {
    r.CenterType = ReadCenter(rd);
    r.ModuleType = static_cast<ModuleType>(rd.ReadInt32());
    r.Amount = BigNumberObject::Read(rd, c);
}

// The bytes one record takes in the stream, four per int32: a FacilityBuiltInfo has five of them,
// hence 20. The last return serves CashSpentInfo, two int32 values and a big number. A new record
// type would fall through to that return, so it needs its own line, and a changed Write needs a
// changed size.
template <typename T>
constexpr std::size_t MinRecordSize() {
    if constexpr (std::is_same_v<T, CenterTypeInfo>) return 4;
    if constexpr (std::is_same_v<T, ModuleBuiltInfo>) return 8;
    if constexpr (std::is_same_v<T, FacilityBuiltInfo>) return 20;
    if constexpr (std::is_same_v<T, MonsterInfo>) return 16;
    return 8 + BigNumberObject::Size;
}

// The room index of a record: numbered rooms (recovery chambers, corridors) apart, the rest 0.
std::int32_t RoomIndex(IModule* module) {
    // The cast also gives null for a null module, which therefore counts as room 0.
    auto* numbered = dynamic_cast<INumerousModule*>(module);
    return numbered != nullptr ? numbered->RoomIndex() : 0;
}

// ModulesBuilt::Init walks this list, so a module type left out of it is never topped up from the
// loaded center.
constexpr std::array AllModuleTypes = {
    ModuleType::None,
    ModuleType::TechnicalRoom,
    ModuleType::OBSOLETE_3,
    ModuleType::Canteen,
    ModuleType::Laboratory,
    ModuleType::Obelisk,
    ModuleType::OBSOLETE_1,
    ModuleType::OBSOLETE_2,
    ModuleType::ContainmentRoom,
    ModuleType::RecoveryChamber,
    ModuleType::Reception,
    ModuleType::IncubatorRoom,
    ModuleType::Corridor,
    ModuleType::Generic,
};

}  // namespace

// --- one collection ---

template <typename T>
Platform::Rx::Observable<Platform::Rx::Unit> GameEventInfo<T>::Changed(bool replacements) const {
    // The collection is looked up when the stream is subscribed: a load replaces it.
    const GameEventInfo<T>* self = this;
    // The lambda runs once per subscription and holds a plain pointer, so this object must still
    // be alive when somebody subscribes. With replacements off, only appended records are
    // signalled; with it on, records overwritten through data->Set count too, such as a facility's
    // new tier or a larger cash sum.
    return Platform::Rx::Observable<Platform::Rx::Unit>::Create(
        [self, replacements](Platform::Rx::Ref<Platform::Rx::IObserver<Platform::Rx::Unit>> down) {
            auto added = self->data->ObserveAdd().AsUnit();
            if (!replacements) return added.Subscribe(down);
            return added.Merge(self->data->ObserveReplace().AsUnit()).Subscribe(down);
        });
}

template <typename T>
void GameEventInfo<T>::SaveBinary(Core::BinaryWriter& writer,
                                  const Core::SerializationContext* context) const {
    writer.WriteInt32(data->Count());
    for (const T& record : *data)
        Write(writer, record, context);
}

// Returns the records without touching the collection, so that the status can read its whole body
// before it changes anything. The count passes RequireItems before it sizes the vector, because it
// comes straight from the stream.
template <typename T>
std::vector<T> GameEventInfo<T>::ReadRecords(Core::BinaryReader& reader,
                                             const Core::SerializationContext* context) {
    const std::int32_t count = reader.ReadInt32();
    reader.RequireItems(count, MinRecordSize<T>());
    std::vector<T> records(static_cast<std::size_t>(count));
    for (T& record : records)
        Read(reader, record, context);
    return records;
}

template <typename T>
void GameEventInfo<T>::LoadBinary(Core::BinaryReader& reader,
                                  const Core::SerializationContext* context) {
    Replace(ReadRecords(reader, context));
}

// The template bodies are in this source file, so other translation units can link only against
// the record types instantiated here.
template class GameEventInfo<CenterTypeInfo>;
template class GameEventInfo<ModuleBuiltInfo>;
template class GameEventInfo<FacilityBuiltInfo>;
template class GameEventInfo<MonsterInfo>;
template class GameEventInfo<CashSpentInfo>;

// --- the six collections ---

Platform::Rx::Subscription ModulesBuilt::UpdateSub() {
    // The center comes from the dimension named in the message, not from the current center, so a
    // room is filed where it was built.
    return Listen<Messages::ModuleConstructionFinishedMessage>(
        [this](const Messages::ModuleConstructionFinishedMessage& message) {
            // Left unset on purpose of the try block: the handler returns when the name is no
            // center, so the value is never read before it is assigned.
            CenterType center;
            try {
                center = CenterExtensions::AsCenterType(message.entityId.dimensionName);
            } catch (const std::out_of_range&) {
                Platform::Log::Error("ModulesBuilt: комната вне центров " +
                                     message.entityId.ToString());
                return;
            }
            Core::Dimension* dimension =
                Core::DimensionsUtility::TryGetDimension(message.entityId.dimensionName);
            Core::Entity* entity =
                dimension != nullptr ? dimension->GetEntityById(message.entityId.guid) : nullptr;
            // Any missing link, whether dimension, entity or settings component, ends as null
            // settings, so the one check below handles them all and no record is added.
            const auto* settings =
                entity != nullptr
                    ? dynamic_cast<const BasicModuleSettings*>(
                          entity->GetStaticComponent(Core::TypeAlias::BasicModuleSettings))
                    : nullptr;
            if (settings == nullptr) {
                Platform::Log::Error("ModulesBuilt: нет настроек комнаты " +
                                     message.entityId.ToString());
                return;
            }
            Add({center, settings->moduleType});
        });
}

// There is one record per built room, so the number of matching records is the number of rooms of
// that type ever recorded for the center.
std::int32_t ModulesBuilt::Count(CenterType center, ModuleType type) const {
    return static_cast<std::int32_t>(std::count_if(
        data->begin(), data->end(),
        [&](const ModuleBuiltInfo& r) { return r.CenterType == center && r.ModuleType == type; }));
}

// Tops the records up to the rooms now standing, type by type. With two canteens built and one
// recorded, r runs from 1 to 2 and one record is added. With three recorded and two standing, the
// loop does not run, and nothing is removed.
void ModulesBuilt::Init() {
    CenterController* center = CurrentCenterController();
    if (center == nullptr) return;
    const std::vector<IModule*> built = center->BuiltModules();
    for (const ModuleType type : AllModuleTypes) {
        const auto n = static_cast<std::int32_t>(std::count_if(
            built.begin(), built.end(), [type](IModule* m) { return m->ModuleType() == type; }));
        for (std::int32_t r = Count(center->CenterType(), type); r < n; ++r)
            Add({center->CenterType(), type});
    }
}

// The tier is not part of the key, so a facility keeps its single record through upgrades.
int FacilitiesBuilt::FindInfo(CenterType centerType, std::int32_t moduleIndex,
                              FacilityType facilityType, std::int32_t facilityIndex) const {
    for (int i = 0; i < data->Count(); ++i) {
        const FacilityBuiltInfo& r = (*data)[i];
        if (r.CenterType == centerType && r.ModuleIndex == moduleIndex &&
            r.FacilityType == facilityType && r.Index == facilityIndex)
            return i;
    }
    return -1;
}

// Called for a ModuleBuiltMessage and, through Init, for each room already standing. Facilities
// that have a record are skipped, so repeating the call adds no duplicates and leaves the recorded
// tier as it is.
void FacilitiesBuilt::OnModuleBuilt(IModule* module) {
    auto* room = dynamic_cast<FacilitiesModuleController*>(module);
    if (room == nullptr) return;
    const CenterType center = CurrentCenterType();
    const std::int32_t roomIndex = RoomIndex(module);
    const std::vector<FacilityBehaviour*> facilities = room->Facilities();
    // The index is the position in the room's full list, counting empty and unbuilt slots. If
    // slots 0 and 2 are built and slot 1 is null, the records get indices 0 and 2.
    for (std::size_t i = 0; i < facilities.size(); ++i) {
        const IFacility* facility = facilities[i];
        if (facility == nullptr || !facility->IsBuilt()) continue;
        const auto index = static_cast<std::int32_t>(i);
        if (FindInfo(center, roomIndex, facility->FacilityType(), index) >= 0) continue;
        // The initializer follows the field order, room index before tier and index, which differs
        // from the order in the stream.
        Add({center, facility->FacilityType(), roomIndex, facility->CurrentTier(), index});
    }
}

// The index must be the same list position that OnModuleBuilt uses, otherwise the lookup misses
// and the facility gets a second record. A miss adds a record at the new tier, so an upgrade is
// kept even when the building of the facility was not recorded.
void FacilitiesBuilt::OnFacilityUpgraded(IModule* module, FacilityType type, std::int32_t tier,
                                         std::int32_t index) {
    const CenterType center = CurrentCenterType();
    const std::int32_t roomIndex = RoomIndex(module);
    const int found = FindInfo(center, roomIndex, type, index);
    if (found < 0) {
        Add({center, type, roomIndex, tier, index});
        return;
    }
    // Edits a copy and stores it with Set, so that the change goes through the collection, where
    // Changed can observe it as a replacement.
    FacilityBuiltInfo record = (*data)[found];
    record.Tier = tier;
    data->Set(found, record);
}

Platform::Rx::Subscription FacilitiesBuilt::UpdateSub() {
    auto built = Listen<Messages::ModuleBuiltMessage>(
        [this](const Messages::ModuleBuiltMessage& message) { OnModuleBuilt(message.Module()); });
    auto upgraded = Listen<Messages::FacilityUpgradeMessage>(
        [this](const Messages::FacilityUpgradeMessage& message) {
            const IFacility* facility = message.Facility();
            if (facility == nullptr) return;
            OnFacilityUpgraded(message.module, facility->FacilityType(), facility->CurrentTier(),
                               message.index);
        });
    // The two subscriptions share one owner held by the returned handle, so disposing that handle
    // ends both listeners.
    auto pair = std::make_shared<std::pair<Platform::Rx::Subscription, Platform::Rx::Subscription>>(
        std::move(built), std::move(upgraded));
    return Platform::Rx::Subscription::Create([pair] {
        pair->first.Dispose();
        pair->second.Dispose();
    });
}

// The rooms come from the current center, and OnModuleBuilt files them under the current center's
// type, so this has to run while that center is the loaded one.
void FacilitiesBuilt::Init() {
    CenterController* center = CurrentCenterController();
    if (center == nullptr) return;
    for (IModule* module : center->BuiltModules())
        OnModuleBuilt(module);
}

// A breach leaves nothing but its center, so the number of records for a center is its count of
// closed breaches.
Platform::Rx::Subscription BreachesClosed::UpdateSub() {
    return Listen<Messages::BreachClosedMessage>(
        [this](const Messages::BreachClosedMessage&) { Add({CurrentCenterType()}); });
}

Platform::Rx::Subscription MonstersKilled::UpdateSub() {
    return Listen<Messages::MonsterDeathRecordMessage>(
        [this](const Messages::MonsterDeathRecordMessage& message) {
            Add({CurrentCenterType(), message.monster.type, message.monster.rarity,
                 message.monster.level});
        });
}

Platform::Rx::Subscription MonstersCatched::UpdateSub() {
    return Listen<Messages::MonsterCatchRecordMessage>(
        [this](const Messages::MonsterCatchRecordMessage& message) {
            Add({CurrentCenterType(), message.monster.type, message.monster.rarity,
                 message.monster.level});
        });
}

int CashSpent::FindInfo(CenterType centerType, ModuleType module) const {
    for (int i = 0; i < data->Count(); ++i)
        if ((*data)[i].CenterType == centerType && (*data)[i].ModuleType == module) return i;
    return -1;
}

// Keeps a running total per center and module. Spending 100 and then 50 on the same module leaves
// one record of 150, so the collection grows with the number of distinct pairs, not with the
// number of purchases.
void CashSpent::OnCashSpent(ModuleType module, Core::BigNumber amount) {
    const CenterType center = CurrentCenterType();
    const int found = FindInfo(center, module);
    if (found < 0) {
        Add({center, module, amount});
        return;
    }
    CashSpentInfo record = (*data)[found];
    record.Amount = record.Amount + amount;
    data->Set(found, record);
}

Platform::Rx::Subscription CashSpent::UpdateSub() {
    return Listen<Messages::CashSpentMessage>([this](const Messages::CashSpentMessage& message) {
        OnCashSpent(message.module, message.amount);
    });
}

// --- the status ---

Core::TypeAlias ContractsStatusComponent::GetTypeAlias() const {
    return Core::TypeAlias::ContractsStatusComponent;
}

// When there is no baseline for the id the result is false and value is left untouched, so the
// caller must check the result before using it.
bool ContractsStatusComponent::GetValueToCountFrom(std::int32_t id, std::int32_t& value) const {
    for (const auto& [key, baseline] : questValueToCountFrom)
        if (key == id) {
            value = baseline;
            return true;
        }
    return false;
}

// Overwrites an existing baseline instead of appending, which keeps one pair per id. Lookup and
// update both stop at the first match.
void ContractsStatusComponent::SetValueToCountFrom(std::int32_t id, std::int32_t value) {
    for (auto& [key, baseline] : questValueToCountFrom)
        if (key == id) {
            baseline = value;
            return;
        }
    questValueToCountFrom.emplace_back(id, value);
}

// Drops only what belongs to the active contract. The chain index, the cash per hour and the event
// collections stay.
void ContractsStatusComponent::ClearActiveContractData() {
    claimedIndices.clear();
    questValueToCountFrom.clear();
}

// The pointer refers to an object owned by the list. LoadBinary replaces the whole list, so a
// pointer obtained earlier must not be used after a load.
ParaenergyInfo* ContractsStatusComponent::FindParaenergyInfo(CenterType center) const {
    for (const auto& info : ParaenergyEverCollectedInfos)
        if (info->centerType == center) return info.get();
    return nullptr;
}

// This order is the order of the collections in the save. LoadBinary does not use the list but
// reads the six by name, so a change here must be made there as well.
std::vector<IEventCollection*> ContractsStatusComponent::Events() {
    return {&ModulesBuilt,   &FacilitiesBuilt, &BreachesClosed,
            &MonstersKilled, &MonstersCatched, &CashSpent};
}

void ContractsStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                          const Core::SerializationContext* context) const {
    writer.WriteInt32(activeContractIndex.Value());
    writer.WriteInt32(static_cast<std::int32_t>(claimedIndices.size()));
    for (const std::int32_t index : claimedIndices)
        writer.WriteInt32(index);
    // Marks that the baseline list follows. LoadBinary also accepts false, which means no list and
    // leaves the baselines empty.
    writer.WriteBool(true);
    writer.WriteInt32(static_cast<std::int32_t>(questValueToCountFrom.size()));
    for (const auto& [key, value] : questValueToCountFrom) {
        writer.WriteInt32(key);
        writer.WriteInt32(value);
    }
    writer.WriteInt32(cashPerHourFromAllFinishedQuests.Value());
    // Events is not const because it hands out mutable pointers; the cast is used only to call
    // each collection's SaveBinary.
    auto* self = const_cast<ContractsStatusComponent*>(this);
    for (IEventCollection* collection : self->Events())
        collection->SaveBinary(writer, context);
    // One byte of count: at most two regular centers have an entry.
    writer.WriteByte(static_cast<std::uint8_t>(ParaenergyEverCollectedInfos.size()));
    // Cut to the same low byte as the count just written, so the number of entries always matches
    // what the loader will expect.
    const std::size_t written = ParaenergyEverCollectedInfos.size() & 0xFF;
    for (std::size_t i = 0; i < written; ++i) {
        // The center takes one byte here, while the records of the event collections store it as
        // an int32; the loader reads it with ReadByte to match.
        writer.WriteByte(static_cast<std::uint8_t>(ParaenergyEverCollectedInfos[i]->centerType));
        BigNumberObject::Write(writer, ParaenergyEverCollectedInfos[i]->everCollected.Value(),
                               context);
    }
}

// Everything is read into locals first and assigned only after the last read, so an exception
// thrown while reading leaves the present status unchanged.
void ContractsStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                          const Core::SerializationContext* context) {
    const std::int32_t index = reader.ReadInt32();
    const std::int32_t claimedCount = reader.ReadInt32();
    reader.RequireItems(claimedCount, 4);
    std::vector<std::int32_t> claimed(static_cast<std::size_t>(claimedCount));
    for (std::int32_t& claim : claimed)
        claim = reader.ReadInt32();
    std::vector<std::pair<std::int32_t, std::int32_t>> baselines;
    if (reader.ReadBool()) {
        const std::int32_t count = reader.ReadInt32();
        reader.RequireItems(count, 8);
        for (std::int32_t i = 0; i < count; ++i) {
            // Read in its own statement because the evaluation order of function arguments is
            // unspecified: two reads inside one call could swap key and value.
            const std::int32_t key = reader.ReadInt32();
            baselines.emplace_back(key, reader.ReadInt32());
        }
    }
    const std::int32_t cashPerHour = reader.ReadInt32();
    // The Project qualifier is needed because the members have the same names as their types and
    // would hide them inside this class.
    auto modules = Project::ModulesBuilt::ReadRecords(reader, context);
    auto facilities = Project::FacilitiesBuilt::ReadRecords(reader, context);
    auto breaches = Project::BreachesClosed::ReadRecords(reader, context);
    auto killed = Project::MonstersKilled::ReadRecords(reader, context);
    auto caught = Project::MonstersCatched::ReadRecords(reader, context);
    auto cash = Project::CashSpent::ReadRecords(reader, context);
    const std::uint8_t paraCount = reader.ReadByte();
    reader.RequireItems(paraCount, 1 + BigNumberObject::Size);
    std::vector<std::unique_ptr<ParaenergyInfo>> paraenergy;
    for (std::uint8_t i = 0; i < paraCount; ++i) {
        const auto center = static_cast<CenterType>(reader.ReadByte());
        // The center is already in a local, so the big number is the only read in this call and
        // the stream order stays fixed.
        paraenergy.push_back(
            std::make_unique<ParaenergyInfo>(center, BigNumberObject::Read(reader, context)));
    }

    // From here on the stream is no longer used. Setting the reactive values and replacing the
    // collections is what makes the loaded state visible to others.
    activeContractIndex.SetValue(index);
    claimedIndices = std::move(claimed);
    questValueToCountFrom = std::move(baselines);
    cashPerHourFromAllFinishedQuests.SetValue(cashPerHour);
    ModulesBuilt.Replace(std::move(modules));
    FacilitiesBuilt.Replace(std::move(facilities));
    BreachesClosed.Replace(std::move(breaches));
    MonstersKilled.Replace(std::move(killed));
    MonstersCatched.Replace(std::move(caught));
    CashSpent.Replace(std::move(cash));
    ParaenergyEverCollectedInfos = std::move(paraenergy);
}

}  // namespace Project
