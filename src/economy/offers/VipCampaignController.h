#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/ads/AdSource.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/CenterType.h"
#include "lifecycle/contracts/ICenterMechanic.h"
#include "lifecycle/time/SimpleTimer.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"

namespace Project {

class MasterOfCoins;
class VipCampaignController;

// A rewarded-ad offer: its effect is applied once, then it is used.
class AdsOffer {
public:
    enum class OfferType : std::int32_t { Money = 0 };

    virtual ~AdsOffer() = default;
    Platform::Rx::ReactiveProperty<bool> Used{false};

    virtual Project::AdSource AdSource() const = 0;
    virtual OfferType Type() const = 0;
    virtual void Effect() = 0;
    virtual void Dispose() { Used.SetValue(true); }
    // The effect, AdsOfferEffectAppliedMessage on the game's broker, then used.
    void ApplyEffect();
};

// The VIP campaign's authored values (25029, read-only, on the center blueprint).
class VipCampaignSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    float factor = 0.5f;
    std::int32_t minutesForAds = 15;
    std::int32_t hoursCap = 2;
    std::int32_t maxAdsValue = 8;

    VipCampaignSettings() = default;
    explicit VipCampaignSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::VipCampaignSettings; }
    float Factor() const { return factor; }
    std::int32_t MinutesForAds() const { return minutesForAds; }
    std::int32_t HoursCap() const { return hoursCap; }
    std::int32_t MaxAdsValue() const { return maxAdsValue; }

    // {"factor", "minutesForAds", "hoursCap", "maxAdsValue"}; each may be left out.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<VipCampaignSettings>(*this);
    }
};

// The campaign's saved state (25030): isActive as a byte, the timer as an optional object, the
// ad counter as int32, the chest block as a byte.
class VipCampaignStatus final : public Core::BinaryComponent {
public:
    Platform::Rx::ReactiveProperty<bool> isActive{false};
    std::shared_ptr<SimpleTimer> campaignTimer;
    Platform::Rx::ReactiveProperty<std::int32_t> CurrentAdsValue{0};
    Platform::Rx::ReactiveProperty<bool> AdsRewardBlocked{false};

    VipCampaignStatus() = default;
    explicit VipCampaignStatus(Core::BlankTag) {}
    ~VipCampaignStatus() override;
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::VipCampaignStatus; }

    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

// The VIP screen's offer: one finished ad buys the campaign minutes.
class MoneyPassiveIncomeOffer final : public AdsOffer {
public:
    MoneyPassiveIncomeOffer(VipCampaignController& vipCampaign, std::int32_t duration)
        : vipCampaign(vipCampaign), duration(duration) {}
    Project::AdSource AdSource() const override { return AdSource::VipCampaign; }
    OfferType Type() const override { return OfferType::Money; }
    // The campaign's minutes, the reward sound, and one more ad on the day's counter.
    void Effect() override;
    Core::TimeSpan Duration() const { return Core::TimeSpan::FromMinutes(duration); }

private:
    VipCampaignController& vipCampaign;
    std::int32_t duration;
};

// A center's VIP campaign (25028): a timed boost of its cash income bought with ads, the day's
// ad counter and the day's ad-reward chest.
class VipCampaignController final : public Core::EntityController,
                                    public ICenterMechanic,
                                    public ICenterIncomeFactor {
public:
    struct OfflineFactorInfo {
        OfflineFactorInfo(float campaignHours, float vipCampaignFactor, float globalFactor)
            : campaignHours(campaignHours),
              vipCampaignFactor(vipCampaignFactor),
              globalFactor(globalFactor) {}
        float campaignHours;
        float vipCampaignFactor;
        float globalFactor;
        // globalFactor + clamp(campaignHours / offlineHours, 0, 1) x vipCampaignFactor; no
        // campaign share for an absence of 0 hours or less.
        float GetFactor(float offlineHours) const;
    };

    VipCampaignController() = default;
    ~VipCampaignController() override;
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::VipCampaignController; }

    // Takes the settings (a center without them is an authoring fault: logged, defaults used),
    // the status and the master of coins, and follows its global factor.
    void SetEntity(Core::Entity* entity) override;
    void Bind(const VipCampaignSettings* settings, VipCampaignStatus* status,
              MasterOfCoins* masterOfCoins, CenterType center);
    // The day's reset when a day step came that this center has not applied yet, then the
    // reset at every further day step.
    Platform::Tasks::Task<bool> Initialize() override;
    void Disable() override;
    // Follows the opened chests while the center's mechanics run, answers OfCenter, and runs a
    // campaign left by the last visit or a save again from the offline estimate.
    void Activate() override;
    // Cancels the campaign timer (kept in the status for the save), stops following chests and
    // forgets the visit's offline estimate.
    void Deactivate() override;

    float CurrentCenterFactor() const override { return TotalCenterFactor.Value(); }
    float OfflineCenterFactor(float offlineHours) override {
        return EstimateOfflineTotalCenterFactor().GetFactor(offlineHours);
    }

    Platform::Rx::ReactiveProperty<bool>& IsActive() { return status->isActive; }
    const std::shared_ptr<SimpleTimer>& CampaignTimer() const { return status->campaignTimer; }
    Platform::Rx::ReactiveProperty<std::int32_t>& CurrentAdsValue() {
        return status->CurrentAdsValue;
    }
    Platform::Rx::ReactiveProperty<bool>& AdsRewardBlocked() { return status->AdsRewardBlocked; }
    // Today's ad-reward chest may be opened: every ad of the day counted, the chest not taken.
    bool AdsRewardAvailable() const;
    // The campaign of the center whose mechanics run, or null.
    static VipCampaignController* OfCenter(CenterType center);
    std::int32_t MaxAdsValue() const { return settings->maxAdsValue; }
    float IncomeFactor() const;
    Core::TimeSpan CampaignCap() const { return Core::TimeSpan::FromHours(settings->hoursCap); }
    float Progress() const;
    std::int32_t TimeLeft() const;

    void ResetAdsStatus();
    void RecalculateTotalCenterFactor();
    void ForceStopCampaign();
    void AddDuration(std::int32_t minutes);
    const OfflineFactorInfo& EstimateOfflineTotalCenterFactor();
    void OnCampaignTimer(ITimer& timer);
    std::unique_ptr<AdsOffer> CreateOffer();

    Platform::Rx::ReactiveProperty<float> TotalCenterFactor{1.0f};
    Platform::Rx::ReactiveProperty<bool> IsWorkingPassively{false};

private:
    TimerCallback CampaignCallback();
    bool OwnsIncomeManager() const;
    float GlobalFactor() const;

    const VipCampaignSettings* settings = nullptr;
    VipCampaignStatus* status = nullptr;
    MasterOfCoins* masterOfCoins = nullptr;
    CenterType center = CenterType::None;
    Platform::Rx::Subscription factorSub;
    Platform::Rx::Subscription timerSub;
    Platform::Rx::Subscription chestSub;
    std::optional<OfflineFactorInfo> offlineFactorInfo;
    // The campaign timer is listed in the time system by this controller (it is not after a
    // load or after Deactivate).
    bool timerArmed = false;
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

class VipCampaignSettingsBuilder : public Core::ComponentBuilderOf<VipCampaignSettings> {};

}  // namespace Project
