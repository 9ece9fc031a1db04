/*
 * Turns manager purchases into an income factor and extra offline hours, and runs the timers of
 * two limited offers. The settings are read-only configuration parsed from JSON, while the
 * statuses hold what was bought or is running and are saved in binary. MasterOfCoins joins the
 * two: SetEntity binds them, then Initialize subscribes to the manager flags and picks up loaded
 * timers, so statuses must be bound and loaded before Initialize runs. A purchase sets a flag in a
 * status, and the effects are computed by looking up the active kinds in the settings. Offer
 * timers report back through callbacks into LimitedOffersStatus, which publishes progress as
 * reactive properties.
 */
#include "economy/store/MasterOfCoins.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "economy/store/InAppPurchaseConfig.h"
#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Project {

namespace {

// The returned reference points into the caller's json or at a static, so the json must outlive
// its use. The owner name goes into the error texts only.
const nlohmann::json& ManagersArray(const nlohmann::json& json, const char* owner) {
    if (!json.is_object()) throw std::invalid_argument(std::string(owner) + " is not an object");
    // Unknown keys are refused, so a misspelled "managers" raises an error instead of passing as
    // an empty list.
    for (const auto& [key, value] : json.items())
        if (key != "managers")
            throw std::invalid_argument(std::string(owner) + ": unknown field " + key);
    // A missing key counts as no managers. The array is static because the function returns a
    // reference, and a local one would be gone on return.
    static const nlohmann::json empty = nlohmann::json::array();
    const auto it = json.find("managers");
    if (it == json.end()) return empty;
    if (!it->is_array()) throw std::invalid_argument(std::string(owner) + ": managers is no array");
    return *it;
}

// Reads an entry's kind and accepts 0 to last inclusive. With last = 1, a type of 1 passes and a
// type of 2 throws.
std::int32_t KindOf(const nlohmann::json& entry, std::int32_t last, const char* owner) {
    // The tests run left to right: operator[] on a const json needs an existing key, so contains
    // must come first.
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_number_integer())
        throw std::invalid_argument(std::string(owner) + ": a manager needs an integer type");
    // Read as 64 bits so the range test sees the value before narrowing; 4294967296 cut to 32 bits
    // would pass as kind 0.
    const auto value = entry["type"].get<std::int64_t>();
    if (value < 0 || value > last)
        throw std::invalid_argument(std::string(owner) + ": manager type out of range");
    return static_cast<std::int32_t>(value);
}

}  // namespace

// --- status ---

ManagerInfo& ManagersStatus::SetActive(std::int32_t type, bool active) {
    // Changing the entry in place keeps its reactive property, so those already subscribed to it
    // see the new flag.
    for (auto& entry : managers) {
        if (entry->type == type) {
            entry->active.SetValue(active);
            return *entry;
        }
    }
    // Entries live on the heap, so references handed out by SetActive and Status stay valid when
    // the vector grows and moves its pointers.
    auto entry = std::make_unique<ManagerInfo>();
    entry->type = type;
    entry->active.SetValue(active);
    managers.push_back(std::move(entry));
    return *managers.back();
}

// Callers can subscribe to a kind before it is bought: a later SetActive finds the same entry and
// flips the flag they hold. The lookup can therefore add to the list, and such inactive entries
// are saved too.
Platform::Rx::ReactiveProperty<bool>& ManagersStatus::Status(std::int32_t type) {
    for (auto& entry : managers)
        if (entry->type == type) return entry->active;
    return SetActive(type, false).active;
}

std::vector<std::int32_t> ManagersStatus::ActiveManagers() const {
    std::vector<std::int32_t> active;
    for (const auto& entry : managers)
        if (entry->active.Value()) active.push_back(entry->type);
    return active;
}

// Unlike Status, this leaves the list alone: a kind without an entry is simply inactive.
bool ManagersStatus::IsActive(std::int32_t type) const {
    for (const auto& entry : managers)
        if (entry->type == type) return entry->active.Value();
    return false;
}

// Inactive entries are written as well, so the count is the full list size and not the number of
// active kinds.
void ManagersStatus::SaveBinary(Core::BinaryWriter& writer,
                                const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(managers.size()));
    for (const auto& entry : managers) {
        writer.WriteInt32(entry->type);
        writer.WriteBool(entry->active.Value());
    }
}

// Replaces the entries wholesale, which destroys the old ones. References taken from Status
// earlier end here, so subscriptions have to be made after loading.
void ManagersStatus::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    const std::int32_t count = reader.ReadInt32();
    // Five bytes is the size of one entry: four for the kind and one for the flag. The count goes
    // through this before reserve, where a negative number cast to size_t would become enormous.
    reader.RequireItems(count, 5);
    // Entries are collected in a local list, so an exception midway leaves the current managers
    // unchanged.
    std::vector<std::unique_ptr<ManagerInfo>> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<ManagerInfo>();
        entry->type = reader.ReadInt32();
        entry->active.SetValue(reader.ReadBool());
        read.push_back(std::move(entry));
    }
    managers = std::move(read);
}

// --- settings ---

std::vector<IncomeManagerKind> IncomeManagersSettings::Managers() const {
    std::vector<IncomeManagerKind> kinds;
    for (const Manager& manager : managers)
        kinds.push_back(manager.type);
    return kinds;
}

// An unconfigured kind yields 0, which adds nothing when the global factor is summed.
float IncomeManagersSettings::Factor(IncomeManagerKind type) const {
    for (const Manager& manager : managers)
        if (manager.type == type) return manager.factor;
    return 0.0f;
}

// Kinds are written as their enum numbers, the form KindOf reads back, so renumbering the enum
// would change the meaning of existing configs.
nlohmann::json IncomeManagersSettings::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Manager& manager : managers)
        list.push_back({{"type", static_cast<int>(manager.type)}, {"factor", manager.factor}});
    return {{"managers", list}};
}

void IncomeManagersSettings::FromJson(const nlohmann::json& json) {
    // Parsed into a local list first: if a later entry throws, the settings keep their former
    // managers.
    std::vector<Manager> read;
    for (const nlohmann::json& entry : ManagersArray(json, "IncomeManagersSettings")) {
        Manager manager;
        // The 1 is the highest IncomeManagerKind; a new kind needs this bound raised or its
        // entries are rejected.
        manager.type = static_cast<IncomeManagerKind>(KindOf(entry, 1, "IncomeManagersSettings"));
        if (!entry.contains("factor") || !entry["factor"].is_number())
            throw std::invalid_argument("IncomeManagersSettings: a manager needs a factor");
        manager.factor = entry["factor"].get<float>();
        read.push_back(manager);
    }
    managers = std::move(read);
}

std::vector<FinancialManagerKind> FinancialManagersSettings::Managers() const {
    std::vector<FinancialManagerKind> kinds;
    for (const Manager& manager : managers)
        kinds.push_back(manager.type);
    return kinds;
}

// The first entry of a kind wins, and an unconfigured kind gives 0 hours.
std::int32_t FinancialManagersSettings::LimitOfflineHoursLimit(FinancialManagerKind type) const {
    for (const Manager& manager : managers)
        if (manager.type == type) return manager.limitOfflineHoursLimit;
    return 0;
}

nlohmann::json FinancialManagersSettings::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Manager& manager : managers)
        list.push_back({{"type", static_cast<int>(manager.type)},
                        {"limitOfflineHoursLimit", manager.limitOfflineHoursLimit}});
    return {{"managers", list}};
}

void FinancialManagersSettings::FromJson(const nlohmann::json& json) {
    std::vector<Manager> read;
    for (const nlohmann::json& entry : ManagersArray(json, "FinancialManagersSettings")) {
        Manager manager;
        // The 2 is the highest FinancialManagerKind and has to follow the enum when kinds are
        // added.
        manager.type =
            static_cast<FinancialManagerKind>(KindOf(entry, 2, "FinancialManagersSettings"));
        const auto hours = entry.find("limitOfflineHoursLimit");
        // The order matters: presence, then integer type, then range, since the value can be read
        // only after the first two hold. The range is tested in 64 bits before narrowing; 8760 (24
        // * 365) passes and 8761 throws.
        if (hours == entry.end() || !hours->is_number_integer() || hours->get<std::int64_t>() < 0 ||
            hours->get<std::int64_t>() > 24 * 365)
            throw std::invalid_argument(
                "FinancialManagersSettings: limitOfflineHoursLimit must be 0 to 8760 hours");
        manager.limitOfflineHoursLimit = hours->get<std::int32_t>();
        read.push_back(manager);
    }
    managers = std::move(read);
}

std::int32_t LimitedOffersSettings::OfferTime(LimitedOfferType type) const {
    // There is no default case; a value outside the enum, such as one cast from an integer, falls
    // through to 0 days.
    switch (type) {
        case LimitedOfferType::Starter:
            return starterTimeInDays;
        case LimitedOfferType::Neat:
            return neatTimeInDays;
    }
    return 0;
}

// Looks the product up in the current catalogue on each call and caches nothing. The result is
// null without a catalogue, and also when the id belongs to a product that is not a ComboOffer,
// because the cast then fails.
ComboOffer* LimitedOffersSettings::Offer(LimitedOfferType type) const {
    const InAppsList* catalogue = InAppsList::Current();
    if (catalogue == nullptr) return nullptr;
    switch (type) {
        case LimitedOfferType::Starter:
            return dynamic_cast<ComboOffer*>(catalogue->Find(starter));
        case LimitedOfferType::Neat:
            return dynamic_cast<ComboOffer*>(catalogue->Find(neat));
    }
    return nullptr;
}

nlohmann::json LimitedOffersSettings::ToJson() const {
    nlohmann::json json = {{"starterTimeInDays", starterTimeInDays},
                           {"neatTimeInDays", neatTimeInDays}};
    // Unset product ids are left out; FromJson accepts their absence and keeps the default, so the
    // settings survive a round trip.
    if (!starter.empty()) json["starter"] = starter;
    if (!neat.empty()) json["neat"] = neat;
    return json;
}

void LimitedOffersSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("LimitedOffersSettings is not an object");
    // Starts from the defaults, not from the current values: a json without the day fields gives 3
    // days for starter and 5 for neat, whatever was set before. An exception leaves this object as
    // it was.
    LimitedOffersSettings read;
    for (const auto& [key, value] : json.items()) {
        if (key == "starterTimeInDays" || key == "neatTimeInDays") {
            // The type test precedes the reads, and the limits are inclusive: 0 and 365 pass, 366
            // throws.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > 365)
                throw std::invalid_argument("LimitedOffersSettings: " + key +
                                            " must be 0 to 365 days");
            (key == "starterTimeInDays" ? read.starterTimeInDays : read.neatTimeInDays) =
                value.get<std::int32_t>();
        } else if (key == "starter" || key == "neat") {
            if (!value.is_string())
                throw std::invalid_argument("LimitedOffersSettings: " + key + " is no product id");
            (key == "starter" ? read.starter : read.neat) = value.get<std::string>();
        } else {
            throw std::invalid_argument("LimitedOffersSettings: unknown field " + key);
        }
    }
    *this = read;
}

// --- limited offers ---

LimitedOffersStatus::~LimitedOffersStatus() {
    // Timers outlive the status in the time system's list; their callbacks must not reach it.
    for (auto* timer : {&starter, &neat})
        if (timer->Value()) timer->Value()->Cancel();
}

// Timer, Started and Finished share the same cases, so a type with a timer also has both flags.
// The methods below test Timer for null and then use the flags without a further test.
Platform::Rx::ReactiveProperty<std::shared_ptr<SimpleTimer>>* LimitedOffersStatus::Timer(
    LimitedOfferType type) {
    switch (type) {
        case LimitedOfferType::Starter:
            return &starter;
        case LimitedOfferType::Neat:
            return &neat;
    }
    return nullptr;
}

Platform::Rx::ReactiveProperty<bool>* LimitedOffersStatus::Started(LimitedOfferType type) {
    switch (type) {
        case LimitedOfferType::Starter:
            return &starterStarted;
        case LimitedOfferType::Neat:
            return &neatStarted;
    }
    return nullptr;
}

Platform::Rx::ReactiveProperty<bool>* LimitedOffersStatus::Finished(LimitedOfferType type) {
    switch (type) {
        case LimitedOfferType::Starter:
            return &starterFinished;
        case LimitedOfferType::Neat:
            return &neatFinished;
    }
    return nullptr;
}

// The callback holds a raw this plus a weak reference to the lifetime token. The token dies with
// the status, so a callback that runs later sees it expired and does nothing. A strong reference
// here would defeat that test.
TimerCallback LimitedOffersStatus::FinishCallback(LimitedOfferType type) {
    std::weak_ptr<char> alive = lifetime;
    return [this, alive, type](ITimer&) {
        if (!alive.expired()) FinishTimer(type);
    };
}

void LimitedOffersStatus::StartTimer(LimitedOfferType type, std::int32_t days) {
    auto* timer = Timer(type);
    if (timer == nullptr) return;
    // The time system is checked before the old timer is touched, so a start that cannot happen
    // leaves the running offer and its flags as they were.
    TimeSystem* system = Game::TimeSystem();
    if (system == nullptr) {
        Platform::Log::Error("LimitedOffersStatus: no time system to start an offer in");
        return;
    }
    if (timer->Value()) timer->Value()->Cancel();
    // The timer is published before the started flag, so an observer of the flag already finds the
    // new timer.
    timer->SetValue(system->AddTimer(Core::TimeSpan::FromDays(days), FinishCallback(type)));
    Started(type)->SetValue(true);
}

// Reached from the timer's callback, or from RestartTimer for an offer that ran out between
// sessions. The timer is cleared before the flag is raised, so observers of the finished flag find
// no timer left.
void LimitedOffersStatus::FinishTimer(LimitedOfferType type) {
    auto* timer = Timer(type);
    if (timer == nullptr) return;
    timer->SetValue(nullptr);
    Finished(type)->SetValue(true);
}

// Leaves the finished flag alone, which tells a bought offer from one that ran out. Repeating it
// does no harm, since an empty timer is just set to null again.
void LimitedOffersStatus::AbortTimer(LimitedOfferType type) {
    auto* timer = Timer(type);
    if (timer == nullptr) return;
    if (timer->Value()) timer->Value()->Cancel();
    timer->SetValue(nullptr);
}

void LimitedOffersStatus::RestartTimer(LimitedOfferType type) {
    auto* timer = Timer(type);
    if (timer == nullptr) return;
    // A copy of the shared pointer, not a reference into the property, so the timer stays alive
    // here even when FinishTimer clears the property.
    const std::shared_ptr<SimpleTimer> saved = timer->Value();
    if (!saved) return;
    if (saved->IsExpired()) {
        FinishTimer(type);
        return;
    }
    // The callback is made anew because it captures this object's address, which means nothing
    // outside the current run.
    saved->Restart(FinishCallback(type));
}

// Must follow LoadBinary, which only restores the timers; this gives them callbacks and settles
// those already expired.
void LimitedOffersStatus::Initialize() {
    RestartTimer(LimitedOfferType::Starter);
    RestartTimer(LimitedOfferType::Neat);
}

void LimitedOffersStatus::SaveBinary(Core::BinaryWriter& writer,
                                     const Core::SerializationContext* context) const {
    // Starter comes first, then neat. Nothing in the data names the offer, so LoadBinary depends
    // on this order.
    Core::BinarySerializationExtensions::WriteObjectIfExists(writer, starter.Value().get(),
                                                             context);
    Core::BinarySerializationExtensions::WriteObjectIfExists(writer, neat.Value().get(), context);
}

void LimitedOffersStatus::LoadBinary(Core::BinaryReader& reader,
                                     const Core::SerializationContext* context) {
    // Both timers are read before either property is set: observers are not notified between the
    // reads, and a failed second read leaves both properties unchanged.
    std::shared_ptr<SimpleTimer> readStarter =
        Core::BinarySerializationExtensions::ReadObjectIfExists<SimpleTimer>(reader, context);
    std::shared_ptr<SimpleTimer> readNeat =
        Core::BinarySerializationExtensions::ReadObjectIfExists<SimpleTimer>(reader, context);
    starter.SetValue(std::move(readStarter));
    neat.SetValue(std::move(readNeat));
}

// --- master ---

MasterOfCoins::~MasterOfCoins() = default;

// Null when there is no master, and also when the game's object is of another type, since the cast
// then fails.
MasterOfCoins* MasterOfCoins::Current() {
    return dynamic_cast<MasterOfCoins*>(Game::MasterOfCoins());
}

// Settings are only looked up and may come back null, which means no configuration. Statuses are
// created when missing, because purchases and timers need somewhere to be recorded.
void MasterOfCoins::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    if (entity == nullptr) return;
    Bind(dynamic_cast<const FinancialManagersSettings*>(
             entity->GetStaticComponent(Core::TypeAlias::FinancialManagersSettings)),
         &entity->GetOrAddComponent<FinancialManagersStatus>(
             Core::TypeAlias::FinancialManagersStatus),
         dynamic_cast<const IncomeManagersSettings*>(
             entity->GetStaticComponent(Core::TypeAlias::IncomeManagersSettings)),
         &entity->GetOrAddComponent<IncomeManagersStatus>(Core::TypeAlias::IncomeManagersStatus),
         dynamic_cast<const LimitedOffersSettings*>(
             entity->GetStaticComponent(Core::TypeAlias::LimitedOffersSettings)),
         &entity->GetOrAddComponent<LimitedOffersStatus>(Core::TypeAlias::LimitedOffersStatus));
}

// Stores plain pointers without taking ownership, so the components must outlive their use here.
void MasterOfCoins::Bind(const FinancialManagersSettings* financialSettings,
                         FinancialManagersStatus* financialStatus,
                         const IncomeManagersSettings* income, IncomeManagersStatus* incomeState,
                         const LimitedOffersSettings* offers, LimitedOffersStatus* offersState) {
    settings = financialSettings;
    status = financialStatus;
    incomeSettings = income;
    incomeStatus = incomeState;
    offersSettings = offers;
    offersStatus = offersState;
}

Platform::Tasks::Task<bool> MasterOfCoins::Initialize() {
    // The code below dereferences the income and offers statuses without further tests, so a
    // missing Bind is reported as a false result here.
    if (status == nullptr || incomeStatus == nullptr || offersStatus == nullptr) {
        Platform::Log::Error("MasterOfCoins: initialised without its statuses");
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    // IncomeManagerStatus creates an inactive entry for each configured kind not yet listed, so
    // there is a flag to follow even before the first purchase.
    if (incomeSettings != nullptr) {
        for (IncomeManagerKind kind : incomeSettings->Managers())
            subs.push_back(
                IncomeManagerStatus(kind).Subscribe([this](bool) { RecalculateGlobalFactor(); }));
    }
    // Sets the factor from the loaded flags directly, which also covers the case without settings,
    // where nothing was subscribed.
    RecalculateGlobalFactor();
    offersStatus->Initialize();
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker()) {
        // A purchase announced on the broker stops the offer's countdown. Without a broker this is
        // skipped, and OnLimitedOfferPurchased remains as the direct way.
        subs.push_back(broker->Receive<Messages::LimitedOfferPurchasedMessage>().Subscribe(
            [this](const Messages::LimitedOfferPurchasedMessage& message) {
                offersStatus->AbortTimer(message.obj);
            }));
    }
    return EntityController::Initialize();
}

// The callbacks capture this, so their subscriptions are held by this object and released here.
void MasterOfCoins::Disable() {
    subs.clear();
}

// Bonuses add up on a base of 1 and do not multiply: active factors of 0.5 and 0.25 give 1.75, not
// 1.5 * 1.25 = 1.875. With no active manager the factor is 1.
void MasterOfCoins::RecalculateGlobalFactor() {
    float factor = 1.0f;
    if (incomeSettings != nullptr && incomeStatus != nullptr)
        for (std::int32_t kind : incomeStatus->ActiveManagers())
            factor += incomeSettings->Factor(static_cast<IncomeManagerKind>(kind));
    globalFactor.SetValue(factor);
}

void MasterOfCoins::PurchaseIncomeManager(IncomeManagerKind type) {
    // The flag has to be set before the recalculation, which reads the active kinds from the
    // status.
    if (incomeStatus != nullptr) incomeStatus->SetActive(static_cast<std::int32_t>(type), true);
    // A kind without a config is not followed by the factor's subscription.
    RecalculateGlobalFactor();
}

// Needs a bound status, as a reference cannot stand for a missing one.
Platform::Rx::ReactiveProperty<bool>& MasterOfCoins::IncomeManagerStatus(IncomeManagerKind type) {
    return incomeStatus->Status(static_cast<std::int32_t>(type));
}

// Tests the active kinds rather than the list itself, because Initialize fills the list with
// entries for managers not yet bought.
bool MasterOfCoins::HasAnyIncomeManager() const {
    return incomeStatus != nullptr && !incomeStatus->ActiveManagers().empty();
}

bool MasterOfCoins::HasIncomeManager(IncomeManagerKind type) const {
    return incomeStatus != nullptr && incomeStatus->IsActive(static_cast<std::int32_t>(type));
}

// Reports the configured effect whether or not the manager was bought. With the default rounding
// mode, 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38.
std::int32_t MasterOfCoins::IncomeManagerEffect(IncomeManagerKind type) const {
    const float factor = incomeSettings != nullptr ? incomeSettings->Factor(type) : 0.0f;
    return static_cast<std::int32_t>(std::nearbyint(factor * 100.0f));
}

void MasterOfCoins::PurchaseOfflineManager(FinancialManagerKind type) {
    if (status != nullptr) status->SetActive(static_cast<std::int32_t>(type), true);
}

// Like IncomeManagerStatus, this needs a bound status and may add an inactive entry;
// HasOfflineManager does neither.
Platform::Rx::ReactiveProperty<bool>& MasterOfCoins::OfflineManagerStatus(
    FinancialManagerKind type) {
    return status->Status(static_cast<std::int32_t>(type));
}

bool MasterOfCoins::HasOfflineManager(FinancialManagerKind type) const {
    return status != nullptr && status->IsActive(static_cast<std::int32_t>(type));
}

std::vector<FinancialManagerKind> MasterOfCoins::OfflineManagers() const {
    return settings != nullptr ? settings->Managers() : std::vector<FinancialManagerKind>{};
}

std::int32_t MasterOfCoins::OfflineManagerEffect(FinancialManagerKind type) const {
    return settings != nullptr ? settings->LimitOfflineHoursLimit(type) : 0;
}

// Summed from the flags on each call, so a purchase counts at once with no cached value to
// refresh. Active managers configured with 1 and 8 hours give 9.
std::int32_t MasterOfCoins::GetLimitOfflineHoursLimit() const {
    if (status == nullptr || settings == nullptr) return 0;
    std::int32_t hours = 0;
    for (std::int32_t kind : status->ActiveManagers())
        hours += settings->LimitOfflineHoursLimit(static_cast<FinancialManagerKind>(kind));
    return hours;
}

void MasterOfCoins::StartLimitedOffer(LimitedOfferType type) {
    if (offersStatus == nullptr) return;
    // Without settings, a default-constructed LimitedOffersSettings supplies the duration: 3 days
    // for starter, 5 for neat.
    offersStatus->StartTimer(type, offersSettings != nullptr
                                       ? offersSettings->OfferTime(type)
                                       : LimitedOffersSettings().OfferTime(type));
}

ComboOffer* MasterOfCoins::LimitedOffer(LimitedOfferType type) const {
    return offersSettings != nullptr ? offersSettings->Offer(type) : nullptr;
}

// The pointer leads into the bound offers status and must not be kept beyond it. Null means no
// status or an unknown type; an offer without a timer gives a property holding null.
Platform::Rx::ReactiveProperty<std::shared_ptr<SimpleTimer>>* MasterOfCoins::LimitedOfferTimer(
    LimitedOfferType type) {
    return offersStatus != nullptr ? offersStatus->Timer(type) : nullptr;
}

Platform::Rx::ReactiveProperty<bool>* MasterOfCoins::LimitedOfferStarted(LimitedOfferType type) {
    return offersStatus != nullptr ? offersStatus->Started(type) : nullptr;
}

Platform::Rx::ReactiveProperty<bool>* MasterOfCoins::LimitedOfferFinished(LimitedOfferType type) {
    return offersStatus != nullptr ? offersStatus->Finished(type) : nullptr;
}

// Does the same as the broker subscription in Initialize; if both happen for one purchase, the
// second finds no timer to cancel.
void MasterOfCoins::OnLimitedOfferPurchased(LimitedOfferType type) {
    if (offersStatus != nullptr) offersStatus->AbortTimer(type);
}

}  // namespace Project
