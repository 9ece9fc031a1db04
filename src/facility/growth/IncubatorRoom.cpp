/*
 * Runs the egg cycle of the incubator room: an egg leaves a storage for a free incubator, a timer
 * hatches it, and taking the reward adds trophies and frees the incubator. The status component
 * owns and saves the incubator and storage records, but not their facility pointers, which
 * AddNewFacilities binds again by index. Activate therefore needs PrepareModule to have run; it
 * resumes the timers, feeds the free incubators and subscribes to the messages that call for
 * another feed. Deactivate undoes the subscriptions and stops the records.
 */
#include "facility/growth/IncubatorRoom.h"

#include <algorithm>
#include <stdexcept>

#include "economy/core/wallet/Currency.h"
#include "economy/core/wallet/CurrencyData.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/Rarity.h"
#include "economy/core/wallet/Wallet.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityTier.h"
#include "facility/facilities/IFacility.h"
#include "facility/modules/IdleSpots.h"
#include "framework/entities/Entity.h"
#include "framework/messages/FacilityMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/SimpleTimer.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/world/effects/EffectsManager.h"

namespace Project {

namespace {

using Extensions = Core::BinarySerializationExtensions;

void Publish(const auto& message) {
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker()) broker->Publish(message);
}

// A null facility and one that is not a FacilityBehaviour both give null.
Platform::Engine::SceneObject* EffectTarget(IFacility* facility) {
    auto* behaviour = dynamic_cast<FacilityBehaviour*>(facility);
    return behaviour != nullptr ? &behaviour->GetSceneObject() : nullptr;
}

bool IsIncubator(FacilityType type) {
    return type == FacilityType::IncubatorRoom_IncubatorMinor ||
           type == FacilityType::IncubatorRoom_IncubatorMedium ||
           type == FacilityType::IncubatorRoom_IncubatorLarge;
}

}  // namespace

// Incubators.

Currency IncubatorInfo::RewardCurrency() const {
    // A record with no facility bound counts as None and throws, so AddIncubator has to come
    // before any call that needs the reward.
    switch (incubator != nullptr ? incubator->FacilityType() : FacilityType::None) {
        case FacilityType::IncubatorRoom_IncubatorMinor:
            return Currency::Trophey_Rare;
        case FacilityType::IncubatorRoom_IncubatorMedium:
            return Currency::Trophey_Epic;
        case FacilityType::IncubatorRoom_IncubatorLarge:
            return Currency::Trophey_Legendary;
        default:
            throw std::out_of_range("facilityType");
    }
}

// The egg count is not checked here: the room passes the result of GetEggStorageWithEgg, which is
// null or holds at least one egg.
void IncubatorInfo::TryTakeEgg(EggStorageInfo* storage) {
    if (storage == nullptr || !availableIncubator.Value()) return;
    storage->currentEggNumber.SetValue(storage->currentEggNumber.Value() - 1);
    // Marked busy before the message goes out, because the room answers that message by feeding
    // incubators that are still free. Published first, it could put a second egg into this one.
    availableIncubator.SetValue(false);
    Publish(Messages::EggStorageReplenishmentMessage(storage));
    Start();
}

void IncubatorInfo::Listen() {
    // The callback holds a raw this and a weak copy of the token. Once Stop replaces the token or
    // the record is destroyed, the weak copy has expired and the callback returns without touching
    // the record.
    std::weak_ptr<bool> live = alive;
    if (timer)
        timer->Restart([this, live](ITimer&) {
            if (!live.expired()) OnTimer();
        });
}

void IncubatorInfo::Start() {
    TimeSystem* time = Game::TimeSystem();
    // The tier gives minutes: an incubatorTimer of 1.5 runs for 90 seconds. Without a facility the
    // time is 0.
    const float seconds =
        incubator != nullptr ? incubator->CurrentTierInfo().incubatorTimer * 60 : 0;
    hatched = false;
    if (time != nullptr) {
        std::weak_ptr<bool> live = alive;
        timer = time->AddTimer(seconds, [this, live](ITimer&) {
            if (!live.expired()) OnTimer();
        });
    }
    if (EffectsManager* effects = EffectsManager::Instance()) {
        interactionEffect.Dispose();
        interactionEffect = effects->AdvancedInteractionProgressBar(EffectTarget(incubator));
        interactionEffect.Show(std::pair<float, float>(seconds, 0.0f));
    }
    // Sent last, so a receiver finds the hatched flag, the timer and the progress bar already set.
    Publish(Messages::IncubatorStartedMessage(this));
}

// Meant for a busy incubator. No timer, or an expired one, means that its egg is done, so OnTimer
// runs at once and brings back the hatched flag and the ready effect. A timer that is still
// running only gets a new callback.
void IncubatorInfo::RestartTimer() {
    if (!timer || timer->IsExpired()) {
        OnTimer();
        return;
    }
    Listen();
}

void IncubatorInfo::OnTimer() {
    if (timer) timer->Cancel();
    // A busy incubator with no timer is how a save records a hatched egg that waits for
    // collection, since the hatched flag itself is not written.
    timer.reset();
    hatched = true;
    interactionEffect.Hide();
    if (EffectsManager* effects = EffectsManager::Instance()) {
        eggReadyEffect.Dispose();
        eggReadyEffect = effects->DebugIncubatorReward(EffectTarget(incubator));
        eggReadyEffect.Show(RewardCurrency());
    }
}

void IncubatorInfo::TakeRewardFromEgg() {
    // Makes a second call for the same egg pay nothing.
    if (!hatched) return;
    hatched = false;
    const int trophies = incubator != nullptr ? incubator->CurrentTierInfo().maxTrophyNumber : 0;
    if (GlobalCurrencyStatusComponent* wallet = Wallet::GlobalCurrency()) {
        const Currency currency = RewardCurrency();
        // The last branch can only mean Legendary, because RewardCurrency throws for anything but
        // the three incubator types.
        const Rarity rarity = currency == Currency::Trophey_Rare   ? Rarity::Rare
                              : currency == Currency::Trophey_Epic ? Rarity::Epic
                                                                   : Rarity::Legendary;
        if (CurrencyData* data = wallet->GetTropheyData(rarity))
            data->Add(Core::BigNumber(trophies));
    }
    // Freed before the finished message, because the room reacts to it by feeding incubators whose
    // flag is true. In the other order this one could be passed over.
    availableIncubator.SetValue(true);
    eggReadyEffect.Hide();
    Publish(Messages::IncubatorFinishedMessage(this));
}

void IncubatorInfo::Stop() {
    alive = std::make_shared<bool>(true);  // earlier callbacks see theirs expire
    // The timer is cancelled but the pointer stays set, since a null timer on a busy incubator
    // would read as a finished egg.
    if (timer && !timer->IsExpired()) timer->Cancel();
    interactionEffect.Dispose();
    eggReadyEffect.Dispose();
}

// Null when no facility is bound yet or when the bound one offers no interactions.
Core::StackStatePtr EggStorageInfo::GetInteraction(IAgent* agent) {
    auto* facility = dynamic_cast<BaseInteractionFacilityBehaviour*>(eggStorage);
    return facility != nullptr ? facility->Interact(agent, -1) : nullptr;
}

// Does not test the capacity; GetFreeEggStore hands out only storages with room left. The same
// message is sent when an egg is taken, so it means that the count changed, not that it rose.
void EggStorageInfo::AddEgg() {
    currentEggNumber.SetValue(currentEggNumber.Value() + 1);
    Publish(Messages::EggStorageReplenishmentMessage(this));
}

// With a capacity of 3, counts 0 to 2 accept another egg and 3 does not. The capacity is read from
// the current tier each time, so an upgrade takes effect at once.
bool EggStorageInfo::AvailableEggStorage() const {
    return eggStorage != nullptr &&
           currentEggNumber.Value() < eggStorage->CurrentTierInfo().maxEggNumberFit;
}

// The saved lists.

Core::TypeAlias IncubatorRoomStatusComponent::GetTypeAlias() const {
    return Core::TypeAlias::IncubatorRoomStatusComponent;
}

// LoadBinary has to mirror this order. Incubators write their index first, whereas storages write
// the egg count before the index.
void IncubatorRoomStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                              const Core::SerializationContext* context) const {
    writer.WriteInt32(static_cast<std::int32_t>(_incubators.size()));
    for (const auto& incubator : _incubators) {
        writer.WriteInt32(incubator->incubatorIndex);
        Extensions::WriteObjectIfExists(writer, incubator->timer.get(), context);
        writer.WriteBool(incubator->availableIncubator.Value());
    }
    writer.WriteInt32(static_cast<std::int32_t>(_eggStorages.size()));
    for (const auto& storage : _eggStorages) {
        writer.WriteInt32(storage->currentEggNumber.Value());
        writer.WriteInt32(storage->eggStorageIndex);
    }
}

void IncubatorRoomStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                              const Core::SerializationContext* context) {
    // Both lists are filled as locals and moved into the members at the end, so an exception
    // halfway leaves the existing records untouched.
    std::vector<std::unique_ptr<IncubatorInfo>> incubators;
    const std::int32_t count = reader.ReadInt32();
    // An incubator takes at least 6 bytes: a count beyond what is left is a broken file.
    if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / 6)
        throw Core::SerializationError("IncubatorRoomStatus: bad incubator count");
    for (std::int32_t i = 0; i < count; ++i) {
        auto incubator = std::make_unique<IncubatorInfo>();
        incubator->incubatorIndex = reader.ReadInt32();
        std::unique_ptr<SimpleTimer> timer =
            Extensions::ReadObjectIfExists<SimpleTimer>(reader, context);
        incubator->timer = timer ? std::shared_ptr<SimpleTimer>(std::move(timer)) : nullptr;
        incubator->availableIncubator.SetValue(reader.ReadBool());
        incubators.push_back(std::move(incubator));
    }
    std::vector<std::unique_ptr<EggStorageInfo>> storages;
    const std::int32_t storageCount = reader.ReadInt32();
    // A storage takes 8 bytes, two int32 values: with 20 bytes left, a count of 2 passes and 3 is
    // refused. Dividing what is left avoids an overflow from multiplying the count.
    if (storageCount < 0 || static_cast<std::size_t>(storageCount) > reader.Remaining() / 8)
        throw Core::SerializationError("IncubatorRoomStatus: bad egg storage count");
    for (std::int32_t i = 0; i < storageCount; ++i) {
        auto storage = std::make_unique<EggStorageInfo>();
        storage->currentEggNumber.SetValue(reader.ReadInt32());
        storage->eggStorageIndex = reader.ReadInt32();
        storages.push_back(std::move(storage));
    }
    _incubators = std::move(incubators);
    _eggStorages = std::move(storages);
}

// A record loaded from a save is found by its index and only gets its facility pointer, so its
// timer and flag survive. The index is the position in the room's facility list, so reordering
// that list would pair saved records with other facilities. The returned reference stays valid
// when the list grows, because each record has its own allocation.
IncubatorInfo& IncubatorRoomStatusComponent::AddIncubator(IFacility* facility, int index) {
    for (const auto& incubator : _incubators)
        if (incubator->incubatorIndex == index) {
            incubator->incubator = facility;
            return *incubator;
        }
    auto made = std::make_unique<IncubatorInfo>();
    made->incubatorIndex = index;
    made->incubator = facility;
    _incubators.push_back(std::move(made));
    return *_incubators.back();
}

// Pairs storages by index in the same way, keeping the saved egg count.
EggStorageInfo& IncubatorRoomStatusComponent::AddEggStorage(IFacility* facility, int index) {
    for (const auto& storage : _eggStorages)
        if (storage->eggStorageIndex == index) {
            storage->eggStorage = facility;
            return *storage;
        }
    auto made = std::make_unique<EggStorageInfo>();
    made->eggStorageIndex = index;
    made->eggStorage = facility;
    _eggStorages.push_back(std::move(made));
    return *_eggStorages.back();
}

std::vector<IncubatorInfo*> IncubatorRoomStatusComponent::GetIncubators() const {
    std::vector<IncubatorInfo*> list;
    for (const auto& incubator : _incubators)
        if (incubator->incubator != nullptr) list.push_back(incubator.get());
    // The type outweighs the tier: a large incubator at tier 1 ranks 170501, ahead of a minor one
    // at tier 5 with 170305. This holds while tiers stay below 100.
    const auto rank = [](const IncubatorInfo* info) {
        return static_cast<int>(info->incubator->FacilityType()) * 100 +
               info->incubator->CurrentTier();
    };
    // Highest rank first, so the larger incubators are offered eggs first; equal ranks keep their
    // order in the saved list.
    std::stable_sort(list.begin(), list.end(), [&](const IncubatorInfo* a, const IncubatorInfo* b) {
        return rank(a) > rank(b);
    });
    return list;
}

std::vector<EggStorageInfo*> IncubatorRoomStatusComponent::GetAvailableEggStorages() const {
    std::vector<EggStorageInfo*> list;
    for (const auto& storage : _eggStorages)
        if (storage->AvailableEggStorage()) list.push_back(storage.get());
    return list;
}

// Takes the first match in list order, so earlier storages are emptied first. Saved storages not
// yet bound to a facility are passed over.
EggStorageInfo* IncubatorRoomStatusComponent::GetEggStorageWithEgg() const {
    for (const auto& storage : _eggStorages)
        if (storage->eggStorage != nullptr && storage->currentEggNumber.Value() > 0)
            return storage.get();
    return nullptr;
}

// The room.

Core::TypeAlias IncubatorRoomController::GetTypeAlias() const {
    return Core::TypeAlias::IncubatorRoomController;
}

void IncubatorRoomController::PrimeInitialization() {
    ResourceModuleController::PrimeInitialization();
    status = &e->GetOrAddComponent<IncubatorRoomStatusComponent>(
        Core::TypeAlias::IncubatorRoomStatusComponent);
}

// Compares pointers, and gives -1 for a facility that is not in the list.
int IncubatorRoomController::IndexOf(IFacility* facility) const {
    const std::vector<FacilityBehaviour*> list = Facilities();
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k] == facility) return static_cast<int>(k);
    return -1;
}

void IncubatorRoomController::PrepareModule() {
    ResourceModuleController::PrepareModule();
    // An incubator listed ahead of the storages finds no bound storage with an egg yet and stays
    // free; the feed in Activate catches it up.
    for (FacilityBehaviour* facility : Facilities())
        if (facility != nullptr && facility->IsBuilt()) AddNewFacilities(facility);
}

void IncubatorRoomController::InnerOnFacilityUpgrade(IFacility* facility, const FacilityTier&,
                                                     const FacilityTier&) {
    // Tier 1 is the first build. Later upgrades need no new record, because the tier's numbers are
    // read from the facility when they are used.
    if (facility != nullptr && facility->CurrentTier() == 1) AddNewFacilities(facility);
}

void IncubatorRoomController::AddNewFacilities(IFacility* facility) {
    if (facility == nullptr || status == nullptr) return;
    const FacilityType type = facility->FacilityType();
    const int index = IndexOf(facility);
    if (IsIncubator(type)) {
        status->AddIncubator(facility, index).TryTakeEgg(status->GetEggStorageWithEgg());
    } else if (type == FacilityType::IncubatorRoom_EggStorage) {
        // A storage or shredder that offers no interactions throws before it is recorded.
        if (dynamic_cast<BaseInteractionFacilityBehaviour*>(facility) == nullptr)
            throw std::bad_cast();
        status->AddEggStorage(facility, index);
    } else if (type == FacilityType::IncubatorRoom_BiowasteShredder) {
        if (dynamic_cast<BaseInteractionFacilityBehaviour*>(facility) == nullptr)
            throw std::bad_cast();
        biowasteShredder = facility;
    }
}

void IncubatorRoomController::FeedFreeIncubators() {
    if (status == nullptr) return;
    for (IncubatorInfo* incubator : status->GetIncubators())
        if (incubator->availableIncubator.Value())
            incubator->TryTakeEgg(status->GetEggStorageWithEgg());
}

void IncubatorRoomController::Activate() {
    if (status == nullptr) return;
    // Timers resume before the feed. After it, incubators that had just been filled would count as
    // busy and be restarted as well.
    for (IncubatorInfo* incubator : status->GetIncubators())
        if (!incubator->availableIncubator.Value()) incubator->RestartTimer();
    FeedFreeIncubators();
    // Clearing first keeps a repeated Activate from subscribing twice.
    subs.Clear();
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker()) {
        subs.Add(broker->Receive<Messages::IncubatorFinishedMessage>().Subscribe(
            [this](const auto&) { FeedFreeIncubators(); }));
        subs.Add(broker->Receive<Messages::EggStorageReplenishmentMessage>().Subscribe(
            [this](const auto&) { FeedFreeIncubators(); }));
    }
}

void IncubatorRoomController::Deactivate() {
    // Unsubscribing comes first, so no message can start a new egg while the incubators are being
    // stopped.
    subs.Clear();
    if (status == nullptr) return;
    for (IncubatorInfo* incubator : status->GetIncubators())
        incubator->Stop();
}

// A storage needs both room for an egg and an interaction open to this agent; the first one in
// list order wins.
EggStorageInfo* IncubatorRoomController::GetFreeEggStore(IAgent* agent) {
    if (status == nullptr) return nullptr;
    for (EggStorageInfo* storage : status->GetAvailableEggStorages()) {
        auto* facility = dynamic_cast<BaseInteractionFacilityBehaviour*>(storage->eggStorage);
        if (facility != nullptr && facility->IsInteractionAvailable(agent, -1)) return storage;
    }
    return nullptr;
}

// Returns a storage with an egg to take, not one with space; GetFreeEggStore finds the latter.
EggStorageInfo* IncubatorRoomController::GetAvailableEggStorage() const {
    return status != nullptr ? status->GetEggStorageWithEgg() : nullptr;
}

Platform::Vector3 IncubatorRoomController::EntrancePoint() const {
    Platform::Engine::SceneObject* object =
        const_cast<IncubatorRoomController*>(this)->SceneObject();
    return object != nullptr ? object->Position() : Platform::Vector3{};
}

Core::StackStatePtr IncubatorRoomController::ShredderInteraction(IAgent* agent) {
    // The cast gives null as long as no shredder has been built.
    auto* shredder = dynamic_cast<BaseInteractionFacilityBehaviour*>(biowasteShredder);
    if (shredder == nullptr || !shredder->IsInteractionAvailable(agent, -1)) return nullptr;
    return shredder->Interact(agent, -1);
}

Core::StackStatePtr IncubatorRoomController::FallbackActivity(IAgent* agent) {
    Platform::Engine::SceneObject* object = SceneObject();
    HangAroundBehaviour* spot =
        object != nullptr ? object->GetBehaviour<HangAroundBehaviour>() : nullptr;
    return spot != nullptr ? spot->FindSomethingToDo(agent, MoveMode::Walk) : nullptr;
}

// The room's own subscriptions and timers are stopped before the base class is disabled.
void IncubatorRoomController::Disable() {
    Deactivate();
    ResourceModuleController::Disable();
}

}  // namespace Project
