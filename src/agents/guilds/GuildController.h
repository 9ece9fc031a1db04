#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "agents/brain/BrainController.h"
#include "agents/guilds/GuildComponents.h"
#include "agents/guilds/SpawnPoints.h"
#include "agents/guilds/StaffAgents.h"
#include "agents/model/AgentComponents.h"
#include "agents/model/BaseAgentController.h"
#include "agents/model/StatController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/MainController.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/Entity.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/WhenAll.h"

namespace Project {

// What the center flows and screens use of a guild.
class IGuild {
public:
    virtual ~IGuild() = default;
    virtual void StartAgentBrains() = 0;
    virtual void Deactivate() = 0;
    virtual const BasicGuildSettings* Settings() const = 0;
};

// The guild of one agent kind of a center: it makes, spawns, starts and stops its agents.
class GuildController : public Core::MainController, public IGuild {
public:
    // InnerActivate, then the creation of the agents.
    Platform::Tasks::Task<> Activate();
    void StartAgentBrains() override;
    void Deactivate() override { InnerDeactivate(); }
    const BasicGuildSettings* Settings() const override { return basicSettings; }
    virtual Core::TypeAlias AgentControllerTypeAlias() const = 0;
    virtual std::vector<BaseAgentController*> AllAgents() const = 0;
    virtual void InnerActivate() {}
    virtual Platform::Tasks::Task<> CreateAgents() { co_return; }
    virtual void InnerDeactivate() = 0;

    void SetEntity(Core::Entity* entity) override;

protected:
    const BasicGuildSettings* basicSettings = nullptr;
};

// A guild over agents of the main controller type T.
template <typename T>
class TypedGuildController : public GuildController {
public:
    Platform::Rx::ReactiveCollection<T*> allAgents;

    std::vector<BaseAgentController*> AllAgents() const override {
        return {allAgents.begin(), allAgents.end()};
    }

    // From the last agent to the first: out of the list, then disabled.
    void InnerDeactivate() override {
        while (allAgents.Count() > 0) {
            T* agent = allAgents[allAgents.Count() - 1];
            allAgents.RemoveAt(allAgents.Count() - 1);
            if (agent) agent->Disable();
        }
    }

    // For agents made after the center started: the spawn, then the brain.
    Platform::Tasks::Task<bool> SpawnAgent(T* agent, const IPointInfo& point) {
        if (!agent) co_return false;
        std::weak_ptr<Core::IEntityController> alive = agent->weak_from_this();
        const PointInfo at(point.Position());
        const bool spawned = co_await agent->Spawn(at);
        // The agent may have gone while it spawned (an unload, a purge).
        if (!spawned || alive.expired()) co_return false;
        if (BrainController* brain = agent->TheBrain()) brain->StartBrain();
        co_return true;
    }

    // Where the agent appears.
    virtual std::vector<PointInfo> InstantiationPoints(T* agent, bool justHired) = 0;

    // The guild's live agents (an agent adds itself when its spawn completes).
    void AddAgent(T* agent) {
        if (agent && !allAgents.Contains(agent)) allAgents.Add(agent);
    }
    void RemoveAgent(T* agent) { allAgents.Remove(agent); }

    // Every entity of the agent alias in the current dimension is spawned at a random point;
    // the spawns run together and the step ends when all have.
    Platform::Tasks::Task<> CreateAgents() override {
        Core::Dimension* dimension = Core::Dimension::Current();
        if (!dimension) {
            Platform::Log::Error("GuildController: no current dimension to take agents from");
            co_return;
        }
        const std::vector<Core::Entity*> entities =
            dimension->GetEntitiesByType(AgentControllerTypeAlias());
        std::vector<Platform::Tasks::Task<bool>> spawns;
        for (Core::Entity* entity : entities) {
            if (!entity) continue;
            T* agent = Core::EntityBindingsUtility::MainController<T>(*entity);
            if (!agent) continue;
            const std::vector<PointInfo> points = InstantiationPoints(agent, false);
            if (points.empty()) {
                Platform::Log::Error("GuildController: no spawn point for an agent");
                continue;
            }
            const int pick = Platform::Engine::Random::Range(0, static_cast<int>(points.size()));
            spawns.push_back(agent->Spawn(points[static_cast<std::size_t>(pick)]));
        }
        co_await Platform::Tasks::WhenAll(std::move(spawns));
    }
};

// Staff appear at the current center's staff spawn points.
template <typename T>
class StaffGuildController : public TypedGuildController<T> {
public:
    std::vector<PointInfo> InstantiationPoints(T*, bool) override {
        return SpawnPoints::CurrentCenterStaffPoints();
    }
};

// The level source of regular staff: the research of the staff kind. Without one (a research
// that is not there yet, tests) each guild keeps its own level 1.
class StaffLevels {
public:
    using Source = std::function<Platform::Rx::ReactiveProperty<int>*(AgentType)>;
    static void SetSource(Source source);
    static Platform::Rx::ReactiveProperty<int>* Find(AgentType type);
};

// Engineers and scientists: a starting staff made once, on the guild's first activation.
template <typename T>
class RegularStaffGuildController : public StaffGuildController<T>, public IRegularStaffGuild {
public:
    virtual Project::AgentType AgentType() const = 0;
    const RegularStaffSettings* StaffSettings() const override { return regularStaffSettings; }
    Platform::Rx::ReactiveProperty<int>& Level() override {
        if (auto* research = StaffLevels::Find(AgentType())) return *research;
        return ownLevel;
    }
    GuildStatusComponent* Status() const { return status; }

    void SetEntity(Core::Entity* entity) override {
        StaffGuildController<T>::SetEntity(entity);
        if (!entity) return;
        agentSettings =
            entity->GetComponent<AgentConfigSettings>(Core::TypeAlias::AgentConfigSettings);
        regularStaffSettings =
            entity->GetComponent<RegularStaffSettings>(Core::TypeAlias::RegularStaffSettings);
        status =
            &entity->GetOrAddComponent<GuildStatusComponent>(Core::TypeAlias::GuildStatusComponent);
    }

    // An agent of a blueprint picked at random from the guild's list; null (logged) without one.
    T* GenerateAgent(Core::Dimension& dimension) {
        if (!agentSettings) {
            Platform::Log::Error("RegularStaffGuildController: no agent blueprints");
            return nullptr;
        }
        const std::optional<std::int32_t> config = agentSettings->RandomConfig();
        if (!config) return nullptr;
        Core::Entity* made = dimension.CreateEntity(*config);
        return made ? Core::EntityBindingsUtility::MainController<T>(*made) : nullptr;
    }

    Platform::Tasks::Task<> CreateAgents() override {
        if (status && !status->everActivated.Value()) {
            status->everActivated.SetValue(true);
            if (Core::Dimension* dimension = Core::Dimension::Current()) {
                const int amount = regularStaffSettings ? regularStaffSettings->startAmount : 0;
                for (int i = 0; i < amount; ++i)
                    GenerateAgent(*dimension);
            }
        }
        co_await StaffGuildController<T>::CreateAgents();
    }

protected:
    const AgentConfigSettings* agentSettings = nullptr;
    const RegularStaffSettings* regularStaffSettings = nullptr;
    GuildStatusComponent* status = nullptr;
    Platform::Rx::ReactiveProperty<int> ownLevel{1};
};

class EngineerController;
class ScientistController;

class EngineersGuild final : public RegularStaffGuildController<EngineerController> {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::EngineersGuild; }
    Core::TypeAlias AgentControllerTypeAlias() const override {
        return Core::TypeAlias::EngineerController;
    }
    Project::AgentType AgentType() const override { return Project::AgentType::Engineer; }
    std::int32_t MaxEggsNumber() const { return settings ? settings->maxEggsNumber : 0; }

    void SetEntity(Core::Entity* entity) override;

private:
    const EngineersSettings* settings = nullptr;
};

class ScientistsGuild final : public RegularStaffGuildController<ScientistController> {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ScientistsGuild; }
    Core::TypeAlias AgentControllerTypeAlias() const override {
        return Core::TypeAlias::ScientistController;
    }
    Project::AgentType AgentType() const override { return Project::AgentType::Scientist; }

    void SetEntity(Core::Entity* entity) override;

private:
    const ScientistsSettings* settings = nullptr;
};

}  // namespace Project
