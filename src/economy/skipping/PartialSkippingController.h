#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/core/ads/IAdAction.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/time/SimpleTimer.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"

namespace Project {

// The kind of job an ad shortens.
enum class EntityInfoType : std::int32_t { Module = 0, Mystic = 1, Research = 2 };

// The thresholds, cooldowns and cuts of partial skipping and the daily budget of ads per kind
// (40016, read-only, on the session blueprint). Times are in minutes.
class PartialSkippingSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    struct EntityInfo {
        float minThreshold = 0.0f;
        bool setMaxThreshold = false;
        float maxThreshold = 0.0f;
        float cooldown = 0.0f;
        float skipTime = 0.0f;
        // t in seconds: t >= min and, with a maximum, t < max.
        bool InThreshold(float seconds) const;
    };

    std::vector<EntityInfo> entityInfos;
    std::int32_t adsAmount = 0;

    PartialSkippingSettings() = default;
    explicit PartialSkippingSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::PartialSkippingSettings;
    }

    // Seconds, of the first row that matches t; 0 when none does.
    float GetCooldownTime(float seconds) const;
    float GetReduceTime(float seconds) const;
    std::int32_t AdsAmount() const { return adsAmount; }

    // {"adsAmount": n >= 0, "entityInfos": [{"minThreshold", "setMaxThreshold", "maxThreshold",
    //  "cooldown", "skipTime"}]}, minutes not below zero.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<PartialSkippingSettings>(*this);
    }
};

class PartialSkippingSettingsBuilder : public Core::ComponentBuilderOf<PartialSkippingSettings> {};

// The saved state of one kind: its running cooldown and the ads left today.
class EntityInfo {
public:
    explicit EntityInfo(EntityInfoType type) : Type(type) {}
    ~EntityInfo();

    EntityInfoType Type;
    std::shared_ptr<SimpleTimer> Timer;
    Platform::Rx::ReactiveProperty<std::int32_t> AdsAmount{0};

    // The cooldown ended: PartialSkippingCooldownComplete(Type) on the game's broker.
    void OnTimer(ITimer* timer);
    // A cooldown that ended while the game was closed ends at once; a running one goes on.
    void RestartTimer();
    // A new cooldown of that many seconds in the game's time system.
    void StartCooldown(float seconds);
    bool CooldownRunning() const { return Timer != nullptr; }

private:
    TimerCallback Callback();
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

// 40018: n, per entry Type (int32), the timer as an optional object and the ads left (int32),
// then Initialized.
class PartialSkippingStatusComponent final : public Core::BinaryComponent {
public:
    std::vector<std::unique_ptr<EntityInfo>> EntityInfos;
    bool Initialized = false;

    PartialSkippingStatusComponent() = default;
    explicit PartialSkippingStatusComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::PartialSkippingStatusComponent;
    }

    // The entry of the kind, appended (no ads, no cooldown) when there is none.
    EntityInfo& GetEntityInfo(EntityInfoType type);

    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // All or nothing.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// Partial skipping of construction and research by ads (40017, on the session entity).
class PartialSkippingController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::PartialSkippingController;
    }
    static PartialSkippingController* Current();

    void SetEntity(Core::Entity* entity) override;
    void Bind(const PartialSkippingSettings* settings, PartialSkippingStatusComponent* status);
    // The first initialisation of a game fills the budgets; every one restarts the cooldowns
    // and refills the budgets at each day step.
    Platform::Tasks::Task<bool> Initialize() override;
    void Disable() override;

    // Module, Research, then Mystic get the daily budget; running cooldowns go on.
    void ResetAdsAmount();
    EntityInfo& GetEntityInfo(EntityInfoType type) { return status->GetEntityInfo(type); }
    float GetCooldownTime(float seconds) const { return settings->GetCooldownTime(seconds); }
    float GetReduceTime(float seconds) const { return settings->GetReduceTime(seconds); }
    std::int32_t MaxAdsAmount() const { return settings->AdsAmount(); }
    // One ad of the kind spent on a job of that full duration: the cooldown by the full
    // duration, one ad less. Refused (false) without ads left or while a cooldown runs.
    bool SpendAd(EntityInfoType type, float totalTime);
    bool CanSkip(EntityInfoType type);

private:
    const PartialSkippingSettings* settings = nullptr;
    PartialSkippingStatusComponent* status = nullptr;
    Platform::Rx::Subscription daySub;
};

// The rewarded-ad action that cuts a running job's timer.
class SkipTimeAction final : public IAdAction {
public:
    // `onFail` shows the button again (the button's part); may be empty.
    SkipTimeAction(Project::AdSource source, EntityInfoType type, float totalTime,
                   std::shared_ptr<SimpleTimer> timer, std::function<void()> onFail = nullptr)
        : source(source),
          type(type),
          totalTime(totalTime),
          timer(std::move(timer)),
          onFail(std::move(onFail)) {}

    Project::AdSource AdSource() const override { return source; }
    EntityInfoType Type() const { return type; }
    float TotalTime() const { return totalTime; }
    const std::shared_ptr<SimpleTimer>& Timer() const { return timer; }
    // Spends the ad, then moves the job's finish earlier by the cut its time left chooses.
    void OnFinish() override;
    void OnFail() override {
        if (onFail) onFail();
    }
    void SetOnFail(std::function<void()> callback) { onFail = std::move(callback); }

private:
    Project::AdSource source;
    EntityInfoType type;
    float totalTime;
    std::shared_ptr<SimpleTimer> timer;
    std::function<void()> onFail;
};

}  // namespace Project
