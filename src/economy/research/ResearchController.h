#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "economy/research/ResearchInfo.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/time/IProgress.h"
#include "lifecycle/time/SimpleTimer.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"

namespace Project {

class IFacility;
class ICenterController;

// The research configs and the gem rate of finishing at once (40010, read-only, on the
// session blueprint).
class ResearchSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    float speedUpPerMinuteCost = 0.0f;
    // Asset ids; their order is the order of every scan.
    std::vector<std::int32_t> configs;

    ResearchSettings() = default;
    explicit ResearchSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ResearchSettings; }

    // {"speedUpPerMinuteCost": gems >= 0, "configs": [asset ids, unique]}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<ResearchSettings>(*this);
    }
};

class ResearchSettingsBuilder : public Core::ComponentBuilderOf<ResearchSettings> {};

// The saved state of one research: the levels reached and the timer of the running level.
class ResearchInfoStatus {
public:
    ResearchInfoStatus() = default;
    explicit ResearchInfoStatus(std::int32_t config) : config(config) {}
    std::int32_t Config() const { return config; }

    Platform::Rx::ReactiveProperty<std::int32_t> level{0};
    // Set exactly while a level runs.
    std::shared_ptr<SimpleTimer> timer;

private:
    friend class ResearchStatus;
    std::int32_t config = 0;
};

// Every research's saved state (40011), entries in the order they were first seen; entries of
// ids no longer configured stay and are saved again unchanged.
class ResearchStatus final : public Core::BinaryComponent {
public:
    std::vector<std::unique_ptr<ResearchInfoStatus>> researches;

    ResearchStatus() = default;
    explicit ResearchStatus(Core::BlankTag) {}
    ~ResearchStatus() override;
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ResearchStatus; }

    // The entry of the id, appended at level 0 when there is none.
    ResearchInfoStatus& GetStatus(std::int32_t config);

    // n, then per entry Config, level (int32) and the timer as an optional object.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // All or nothing: a damaged body leaves the status as it was.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// One configured research at run time.
class ResearchData : public IProgress {
public:
    ResearchData(std::int32_t config, const IResearch* research, ResearchInfoStatus* status)
        : config(config), research(research), status(status) {}

    std::int32_t config;
    const IResearch* research;
    ResearchInfoStatus* status;

    std::int32_t Level() const { return status->level.Value(); }
    // Null at level 0; a level above the config's count reads as the last level.
    const IResearchEffect* CurrentLevelEffect() const;
    // The last level's effect again at (or above) the last level.
    const IResearchEffect* NextLevelEffect() const;
    // At least the config's level count, so a config shortened after saving cannot be bought
    // past its end.
    bool IsMaxLevel() const;
    bool Researched() const { return Level() > 0; }
    // Judged by the obelisk of the center the player is in: the track level is its level - 1.
    bool HasRequiredTrackLevel() const;
    bool HasRequiredResearch() const;
    bool IsRunning() const { return status->timer != nullptr; }
    float TimeLeft() const;
    float Progress() const override;
};

// The research of the game (40009) on the session entity.
class ResearchController final : public Core::EntityController {
public:
    // The config asset of an id; the asset system unless a test gives its own.
    using ConfigSource = std::function<const IResearch*(std::int32_t)>;

    ResearchController() = default;
    ~ResearchController() override;
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ResearchController; }

    void SetEntity(Core::Entity* entity) override;
    void Bind(const ResearchSettings* settings, ResearchStatus* status,
              ConfigSource source = nullptr);
    // Builds the researches; levels whose timer ended while the game was closed complete here.
    Platform::Tasks::Task<bool> Initialize() override;
    void Disable() override;

    ResearchData* GetResearch(std::int32_t config);
    ResearchData* GetResearch(ResearchType type);
    // Whether a new level may be started now: no level running, not at the last level, the
    // requirements met. The price is judged by StartResearch.
    bool CanStart(const ResearchData& research) const;
    // Pays the next level and starts its timer; refused (false, nothing paid) while a level runs,
    // at the last level, when a requirement fails or when the wallet cannot pay.
    bool StartResearch(ResearchData& research);
    CurrencyCost SpeedUpCost(const ResearchData& research) const;
    // Pays the gems and finishes the running level now; nothing without a running level or when
    // the wallet cannot pay.
    bool ForceFinishResearch(ResearchData& research);
    void OnResearchFinished(ResearchData& research);
    bool CanSpend() const;
    bool CanUpgrade(const IFacility& facility);
    Platform::Rx::ReactiveProperty<std::int32_t>* GetLevel(AgentType agent);
    std::vector<ResearchData*>& FinishedResearches() { return finishedResearches; }
    // A research's panel refreshes on each signal: started and finished researches, the current
    // center's obelisk level and the balances of the next level's price.
    Platform::Rx::Observable<Platform::Rx::Unit> ResearchUpdated(const ResearchData& research);

    ResearchData* FindResearch(const IFacility& facility);
    ResearchData* FindStatResearch(AgentFactionType faction);
    ResearchData* FindDamageResearch(AgentFactionType faction);
    ResearchData* FindTropheyResearch(Project::Rarity rarity);
    ResearchData* FindParaenergyResearch(CenterType center);
    ResearchData* FindLocationResearch(CenterType center);

    const std::vector<std::unique_ptr<ResearchData>>& Researches() const { return researches; }
    Platform::Rx::ReactiveCollection<ResearchData*>& Active() { return active; }
    Platform::Rx::ReactiveProperty<std::int32_t> engineerLevel{0};
    Platform::Rx::ReactiveProperty<std::int32_t> scientistLevel{0};

    // The center's status Locked becomes NotActive; any other stays.
    static void UnlockCenter(ICenterController& center);

private:
    template <typename Kind, typename Match>
    ResearchData* FindKind(Match match);
    void InitializeStaffInfo();
    TimerCallback FinishCallback(ResearchData& research);

    const ResearchSettings* settings = nullptr;
    ResearchStatus* status = nullptr;
    ConfigSource configSource;
    std::vector<std::unique_ptr<ResearchData>> researches;
    Platform::Rx::ReactiveCollection<ResearchData*> active;
    std::vector<ResearchData*> finishedResearches;
    std::vector<Platform::Rx::Subscription> centerLoadSubs;
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

}  // namespace Project
