/*
 * Sells a center a timed boost to its cash income in exchange for watched ads, and counts those
 * ads toward a daily chest. An applied offer calls AddDuration, which starts or extends the timer
 * held in the saved status; RecalculateTotalCenterFactor then publishes the global factor plus the
 * boost, and the timer's callback takes the boost away again. Owning an income manager replaces
 * the campaign: it is stopped and the counter is filled. Bind must run before the other calls,
 * since they reach the settings and status through raw pointers. Activate and Deactivate bracket a
 * visit, cancelling the timer at its end and restarting it at the next start.
 */
#include "economy/offers/VipCampaignController.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/cards/ChestMechanicController.h"
#include "economy/core/ads/AdsController.h"
#include "economy/store/MasterOfCoins.h"
#include "framework/entities/Entity.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/audio/AudioController.h"

namespace Project {

// --- offers ---

void AdsOffer::ApplyEffect() {
    Effect();
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::AdsOfferEffectAppliedMessage(this));
    // Set last, so whoever watches Used finds the effect in place and the message already
    // published.
    Used.SetValue(true);
}

void MoneyPassiveIncomeOffer::Effect() {
    vipCampaign.AddDuration(duration);
    if (auto* audio = Core::Audio::AudioController::Instance())
        audio->Play(Core::Audio::AudioClipType::ButtonClickReward);
    // Read after AddDuration on purpose: with an income manager that call has already filled the
    // counter, so nothing is added here. Otherwise, with a maximum of 8, a count of 7 becomes 8
    // and a count of 8 stays.
    auto& counter = vipCampaign.CurrentAdsValue();
    if (counter.Value() != vipCampaign.MaxAdsValue()) counter.SetValue(counter.Value() + 1);
}

// --- settings and status ---

nlohmann::json VipCampaignSettings::ToJson() const {
    return {{"factor", factor},
            {"minutesForAds", minutesForAds},
            {"hoursCap", hoursCap},
            {"maxAdsValue", maxAdsValue}};
}

void VipCampaignSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("VipCampaignSettings is not an object");
    // Values go into a fresh object first, so a throw leaves this one untouched. A field left out
    // takes its default rather than its present value: {"hoursCap": 4} gives factor 0.5, 15
    // minutes, a cap of 4 and a maximum of 8.
    VipCampaignSettings read;
    for (const auto& [key, value] : json.items()) {
        if (key == "factor") {
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 100)
                throw std::invalid_argument("VipCampaignSettings: factor must be 0 to 100");
            read.factor = value.get<float>();
            continue;
        }
        std::int32_t* field = key == "minutesForAds" ? &read.minutesForAds
                              : key == "hoursCap"    ? &read.hoursCap
                              : key == "maxAdsValue" ? &read.maxAdsValue
                                                     : nullptr;
        if (field == nullptr)
            throw std::invalid_argument("VipCampaignSettings: unknown field " + key);
        // The range is checked at 64 bits, before narrowing to int32 could change the number. A
        // value written as 15.0 is a float in JSON and is refused.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
            value.get<std::int64_t>() > 10000)
            throw std::invalid_argument("VipCampaignSettings: " + key + " must be 0 to 10000");
        *field = value.get<std::int32_t>();
    }
    *this = read;
}

VipCampaignStatus::~VipCampaignStatus() {
    // The timer may outlive the status in the time system's list.
    if (campaignTimer) campaignTimer->Cancel();
}

void VipCampaignStatus::SaveBinary(Core::BinaryWriter& writer,
                                   const Core::SerializationContext* context) const {
    // The order of these writes is the save format; LoadBinary has to read in the same order.
    writer.WriteBool(isActive.Value());
    Core::BinarySerializationExtensions::WriteObjectIfExists(writer, campaignTimer.get(), context);
    writer.WriteInt32(CurrentAdsValue.Value());
    writer.WriteBool(AdsRewardBlocked.Value());
}

void VipCampaignStatus::LoadBinary(Core::BinaryReader& reader,
                                   const Core::SerializationContext* context) {
    // Everything is read into locals before the status is touched, so a read that throws leaves
    // the old state whole.
    const bool active = reader.ReadBool();
    std::shared_ptr<SimpleTimer> timer =
        Core::BinarySerializationExtensions::ReadObjectIfExists<SimpleTimer>(reader, context);
    const std::int32_t ads = reader.ReadInt32();
    const bool blocked = reader.ReadBool();
    isActive.SetValue(active);
    campaignTimer = std::move(timer);
    CurrentAdsValue.SetValue(ads);
    AdsRewardBlocked.SetValue(blocked);
}

// --- controller ---

namespace {

// The campaigns of the centers whose mechanics run.
std::vector<std::pair<CenterType, VipCampaignController*>>& Running() {
    // The pointers are not owned. Deactivate, Disable and the destructor each remove the entry, so
    // OfCenter never follows a pointer to a destroyed controller.
    static std::vector<std::pair<CenterType, VipCampaignController*>> running;
    return running;
}

void StopRunning(const VipCampaignController* campaign) {
    auto& running = Running();
    std::erase_if(running, [campaign](const auto& entry) { return entry.second == campaign; });
}

}  // namespace

VipCampaignController* VipCampaignController::OfCenter(CenterType center) {
    for (const auto& [type, campaign] : Running())
        if (type == center) return campaign;
    return nullptr;
}

bool VipCampaignController::AdsRewardAvailable() const {
    return status->CurrentAdsValue.Value() == settings->maxAdsValue &&
           !status->AdsRewardBlocked.Value();
}

float VipCampaignController::OfflineFactorInfo::GetFactor(float offlineHours) const {
    // The boost is spread over the whole absence. With 2 campaign hours, a boost of 0.5 and a
    // global factor of 1, 8 hours away give 1 + 0.25 x 0.5 = 1.125, while 1 hour away clamps the
    // share to 1 and gives 1.5.
    const float share =
        offlineHours <= 0.0f ? 0.0f : std::clamp(campaignHours / offlineHours, 0.0f, 1.0f);
    return globalFactor + share * vipCampaignFactor;
}

VipCampaignController::~VipCampaignController() {
    StopRunning(this);
}

void VipCampaignController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    if (entity == nullptr) return;
    const auto* authored = dynamic_cast<const VipCampaignSettings*>(
        entity->GetStaticComponent(Core::TypeAlias::VipCampaignSettings));
    if (authored == nullptr)
        Platform::Log::Error("VipCampaignController: the center has no VipCampaignSettings");
    Bind(authored,
         &entity->GetOrAddComponent<VipCampaignStatus>(Core::TypeAlias::VipCampaignStatus),
         dynamic_cast<MasterOfCoins*>(Game::MasterOfCoins()),
         static_cast<CenterType>(entity->GetDimensionName()));
}

void VipCampaignController::Bind(const VipCampaignSettings* vipSettings,
                                 VipCampaignStatus* vipStatus, MasterOfCoins* master,
                                 CenterType centerType) {
    // Static because settings keeps a pointer to it after Bind returns.
    static const VipCampaignSettings defaults;
    settings = vipSettings != nullptr ? vipSettings : &defaults;
    status = vipStatus;
    masterOfCoins = master;
    center = centerType;
    offlineFactorInfo.reset();
    factorSub.Dispose();
    if (masterOfCoins != nullptr) {
        factorSub = masterOfCoins->GlobalFactor().Subscribe(
            [this](float) { RecalculateTotalCenterFactor(); });
    } else {
        // With no master there is nothing to follow, so the factor is worked out once here, with a
        // global factor of 1.
        RecalculateTotalCenterFactor();
    }
}

Platform::Tasks::Task<bool> VipCampaignController::Initialize() {
    if (status == nullptr) {
        Platform::Log::Error("VipCampaignController: initialised without its status");
        return Platform::Tasks::Task<bool>::FromResult(false);
    }
    // The day step is counted once per center for the whole game, however often the center
    // is loaded again after it.
    const auto owner = static_cast<std::int32_t>(center);
    if (AdsController* ads = AdsController::Current(); ads != nullptr && ads->ApplyDayStep(owner))
        ResetAdsStatus();
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker()) {
        timerSub = broker->Receive<Messages::DayTimerCompleted>().Subscribe(
            [this, owner](const Messages::DayTimerCompleted&) {
                AdsController* ads = AdsController::Current();
                // Without an ads controller to tell whether this center has applied the step, the
                // day timer resets the status each time; the check above does not reset in that
                // case.
                if (ads == nullptr || ads->ApplyDayStep(owner)) ResetAdsStatus();
            });
    }
    return EntityController::Initialize();
}

// Unlike Deactivate, this also ends the day-step and global-factor subscriptions, which stay live
// between visits.
void VipCampaignController::Disable() {
    EntityController::Disable();
    timerSub.Dispose();
    factorSub.Dispose();
    chestSub.Dispose();
    StopRunning(this);
}

void VipCampaignController::Activate() {
    // Removing first keeps a single entry for this controller if Activate runs twice.
    StopRunning(this);
    Running().emplace_back(center, this);
    // A campaign left by the last visit (its timer cancelled) or read from a save (its timer
    // not listed) runs again from this visit's offline estimate, which re-arms the timer.
    if (status != nullptr && status->campaignTimer && !timerArmed) {
        offlineFactorInfo.reset();
        (void)EstimateOfflineTotalCenterFactor();
    }
    Platform::Rx::MessageBroker* broker = Game::MessageBroker();
    if (broker == nullptr) return;
    chestSub = broker->Receive<Messages::ChestOpenedMessage>().Subscribe(
        [this](const Messages::ChestOpenedMessage& message) {
            if (message.chestReallyOpened == ChestType::Ads_Reward_Epic &&
                status->CurrentAdsValue.Value() == settings->maxAdsValue)
                status->AdsRewardBlocked.SetValue(true);
        });
}

void VipCampaignController::Deactivate() {
    if (status != nullptr && status->campaignTimer) status->campaignTimer->Cancel();
    timerArmed = false;
    // The next visit measures its own absence.
    offlineFactorInfo.reset();
    chestSub.Dispose();
    StopRunning(this);
}

bool VipCampaignController::OwnsIncomeManager() const {
    return masterOfCoins != nullptr && masterOfCoins->HasAnyIncomeManager();
}

float VipCampaignController::GlobalFactor() const {
    return masterOfCoins != nullptr ? masterOfCoins->GlobalFactor().Value() : 1.0f;
}

float VipCampaignController::IncomeFactor() const {
    // The total is a multiplier, so its part above 1 is the boost: a total of 1.5 reads as 0.5.
    return IsWorkingPassively.Value() ? TotalCenterFactor.Value() - 1.0f : settings->factor;
}

float VipCampaignController::Progress() const {
    if (IsWorkingPassively.Value()) return 1.0f;
    if (!status->isActive.Value() || !status->campaignTimer) return 0.0f;
    // Measured against the cap, not the bought time: 30 minutes left under a 2-hour cap is 0.25.
    return static_cast<float>(status->campaignTimer->TimeLeft().TotalSeconds() /
                              CampaignCap().TotalSeconds());
}

std::int32_t VipCampaignController::TimeLeft() const {
    if (!status->isActive.Value() || !status->campaignTimer) return 0;
    return static_cast<std::int32_t>(status->campaignTimer->TimeLeft().TotalSeconds());
}

void VipCampaignController::ResetAdsStatus() {
    status->AdsRewardBlocked.SetValue(false);
    // An income manager starts the day with the counter full, which together with the cleared
    // block makes the chest available without an ad.
    status->CurrentAdsValue.SetValue(OwnsIncomeManager() ? settings->maxAdsValue : 0);
}

void VipCampaignController::RecalculateTotalCenterFactor() {
    if (status == nullptr) return;
    float factor = GlobalFactor();
    // The flag and the status are settled before the total is published, so its subscribers read a
    // matching state. The boost adds to the global factor: 2 with an active campaign of 0.5 gives
    // 2.5.
    IsWorkingPassively.SetValue(OwnsIncomeManager());
    if (IsWorkingPassively.Value())
        ForceStopCampaign();
    else if (status->isActive.Value())
        factor += settings->factor;
    TotalCenterFactor.SetValue(factor);
}

void VipCampaignController::ForceStopCampaign() {
    // The timer is only forgotten: should it fire later it ends an inactive campaign again.
    status->campaignTimer = nullptr;
    status->isActive.SetValue(false);
    status->CurrentAdsValue.SetValue(settings->maxAdsValue);
}

TimerCallback VipCampaignController::CampaignCallback() {
    // The timer is shared with the status and can outlive this controller. The weak pointer
    // expires with the lifetime member, and the callback then does nothing instead of using a
    // dangling this.
    std::weak_ptr<char> alive = lifetime;
    return [this, alive](ITimer& timer) {
        if (!alive.expired()) OnCampaignTimer(timer);
    };
}

void VipCampaignController::AddDuration(std::int32_t minutes) {
    const Core::TimeSpan extension = Core::TimeSpan::FromMinutes(minutes);
    const std::shared_ptr<SimpleTimer>& timer = status->campaignTimer;
    TimeSystem* system = Game::TimeSystem();
    if (timer && timer->State() == SimpleTimerState::Active) {
        // A running campaign is topped up only as far as the cap: with 110 of 120 minutes left, 15
        // more minutes add 10, and at a full cap nothing is added.
        const Core::TimeSpan room = CampaignCap() - timer->TimeLeft();
        const Core::TimeSpan step = room < extension ? room : extension;
        if (step > Core::TimeSpan()) {
            timer->ForceAdjust(step, false);
            if (system != nullptr) system->UpdateTimer(*timer);
        }
    } else if (system != nullptr) {
        status->campaignTimer = system->AddTimer(extension, CampaignCallback());
        timerArmed = true;
    } else {
        // Returning here leaves isActive as it was, so no boost is switched on without a timer to
        // end it.
        Platform::Log::Error("VipCampaignController: no time system to run the campaign in");
        return;
    }
    status->isActive.SetValue(true);
    RecalculateTotalCenterFactor();
}

void VipCampaignController::OnCampaignTimer(ITimer&) {
    status->campaignTimer = nullptr;
    status->isActive.SetValue(false);
    RecalculateTotalCenterFactor();
}

const VipCampaignController::OfflineFactorInfo&
VipCampaignController::EstimateOfflineTotalCenterFactor() {
    // The estimate is kept because making it restarts the timer; asking again during the same
    // visit must not restart it a second time.
    if (offlineFactorInfo) return *offlineFactorInfo;
    if (!IsWorkingPassively.Value() && status->campaignTimer) {
        const std::shared_ptr<SimpleTimer> timer = status->campaignTimer;
        // The campaign's full span from start to finish, read before Restart sets the timer going
        // again.
        const float hours =
            static_cast<float>((timer->FinishTime() - timer->StartTime()).TotalHours());
        timer->Restart(CampaignCallback());
        timerArmed = true;
        offlineFactorInfo.emplace(std::max(hours, 0.0f), settings->factor, GlobalFactor());
    } else {
        // Zero campaign hours make the share 0, so GetFactor returns the current total for an
        // absence of any length.
        offlineFactorInfo.emplace(0.0f, settings->factor, TotalCenterFactor.Value());
    }
    return *offlineFactorInfo;
}

std::unique_ptr<AdsOffer> VipCampaignController::CreateOffer() {
    // The offer keeps a reference to this controller and must not be applied after the controller
    // is gone.
    return std::make_unique<MoneyPassiveIncomeOffer>(*this, settings->minutesForAds);
}

}  // namespace Project
