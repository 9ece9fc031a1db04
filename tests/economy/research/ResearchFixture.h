/*
 * Supplies the game around a research controller: two centers, a fake wallet and clock, an
 * analytics recorder and configs built by the test. The order is AddConfig for the researches,
 * then Load, which makes a controller over the status and initialises it; RegisterCenters may come
 * before or after, as the test needs. The controller finds configs by id through a callback, and
 * the tests read results from the status, the balances, the centers and the recorded events.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyContent.h"
#include "economy/core/EconomyFakes.h"
#include "economy/research/ResearchController.h"
#include "framework/reactive/ReactiveMessages.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/time/TimeTestSupport.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace Testing {

// A center with an obelisk whose level the test sets; its wallet is the fake game's Center1
// wallet.
class ResearchCenter : public Project::ICenterController, public Project::IObeliskController {
public:
    ResearchCenter(Project::CenterType type, Project::CenterStatus status,
                   Project::LocalCurrencyStatusComponent* wallet)
        : type(type), status(status), wallet(wallet) {}
    Project::CenterType CenterType() const override { return type; }
    Project::CenterStatus CurrentStatus() const override { return status; }
    void SetCurrentStatus(Project::CenterStatus value) override { status = value; }
    bool EverLoaded() const override { return true; }
    // The null getters mark parts this center does not have; code under test that starts to need
    // one must get a real object here first.
    Project::IBlockController* GetBlock(int) override { return nullptr; }
    Project::IObeliskController* Obelisk() override { return this; }
    Project::IntradayTimeController* CenterTimeController() override { return nullptr; }
    Core::Component* LocalCurrency() override { return wallet; }
    int Level() const override { return obeliskLevel; }

    Project::CenterType type;
    Project::CenterStatus status;
    Project::LocalCurrencyStatusComponent* wallet;
    int obeliskLevel = 1;
};

// The default-mask analytics events, by id.
class DefaultEvents : public Larkspire::Utilities::Features::Analytics::IAnalyticsEventHandler {
public:
    Larkspire::Utilities::Features::Analytics::AnalyticsMask EventMask() const override {
        return Larkspire::Utilities::Features::Analytics::AnalyticsMask::DevToDev;
    }
    void HandleEvent(
        const Larkspire::Utilities::Features::Analytics::IAnalyticsEvent& ev) override {
        ids.push_back(ev.ID());
    }
    std::vector<std::string> ids;
};

// A loaded game in Center1 (obelisk level 1) with Center2 registered and locked, a running time
// system on a fake server clock, and the research controller over the test's configs. Load()
// is a reload: the status goes through its saved bytes and a new controller initialises.
class ResearchGame {
public:
    ResearchGame() {
        Project::RegisterEconomyContent();
        // The analytics are static and shared by the tests of a process, so handlers are cleared
        // before this one registers and again in the destructor; the registered pointer would
        // otherwise outlive events.
        Larkspire::Utilities::Features::Analytics::LarkAnalytics::Reset();
        Larkspire::Utilities::Features::Analytics::LarkAnalytics::Register(&events);
        game.UseTimeSystem(&time.system);
        Project::Game::SetCurrentCenter(&center1);
        settings.speedUpPerMinuteCost = 2.0f;
    }
    ~ResearchGame() {
        // Disabled while the game, the status and the clock it works with still exist.
        if (controller) controller->Disable();
        game.ClearControllers();
        Larkspire::Utilities::Features::Analytics::LarkAnalytics::Reset();
    }
    // Copying is ruled out because other objects hold addresses of members, such as &center1 as
    // the current center.
    ResearchGame(const ResearchGame&) = delete;
    ResearchGame& operator=(const ResearchGame&) = delete;

    void RegisterCenters() {
        game.broker.Publish(Core::Initialized<Project::ICenterController>{&center1});
        game.broker.Publish(Core::Initialized<Project::ICenterController>{&center2});
    }

    template <typename Kind>
    Kind& AddConfig(std::int32_t id, std::vector<typename Kind::RecordType> levels) {
        // Configs must be added before Load, which hands the list of ids to the controller. Adding
        // an id twice would destroy the first config and list the id twice.
        auto config = std::make_unique<Kind>();
        config->name = "research" + std::to_string(id);
        config->effectsByLevel = std::move(levels);
        Kind& added = *config;
        configs[id] = std::move(config);
        settings.configs.push_back(id);
        return added;
    }

    // A fresh controller on the status; `reload` first writes the status and reads it back.
    void Load(bool reload = true) {
        if (controller) controller->Disable();
        game.ClearControllers();
        // With no status yet there is nothing to write, so reload has no effect on the first call.
        if (reload && status) {
            const Core::SerializationContext context;
            Core::BinaryWriter writer;
            status->SaveBinary(writer, &context);
            const std::vector<std::uint8_t> bytes = writer.Bytes();
            // The old status is destroyed here, so references taken from Research before a Load
            // are no longer valid and must be fetched again.
            status.reset();
            status = std::make_unique<Project::ResearchStatus>();
            Core::BinaryReader reader(bytes);
            status->LoadBinary(reader, &context);
        }
        if (!status) status = std::make_unique<Project::ResearchStatus>();
        controller = std::make_unique<Project::ResearchController>();
        controller->Bind(&settings, status.get(), [this](std::int32_t id) {
            const auto found = configs.find(id);
            return found == configs.end() ? nullptr : found->second.get();
        });
        // Set before Initialize, where levels that ended while closed complete, so code that asks
        // the game for the controller then finds this one.
        game.SetController(Core::TypeAlias::ResearchController, controller.get());
        (void)controller->Initialize();
    }

    // Needs a loaded controller and a configured id, because the null that GetResearch gives for
    // an unknown one would be dereferenced.
    Project::ResearchData& Research(std::int32_t id) { return *controller->GetResearch(id); }
    Core::BigNumber Gems() const { return game.Balance(Project::Currency::Gems); }
    Core::BigNumber Cash() const { return game.Balance(Project::Currency::Cash); }
    long Events(const std::string& id) const {
        return static_cast<long>(std::count(events.ids.begin(), events.ids.end(), id));
    }

    FakeEconomyGame game;
    TimeSystemFixture time;
    DefaultEvents events;
    // Must follow game, whose Center1 wallet it points to.
    ResearchCenter center1{Project::CenterType::Center1, Project::CenterStatus::Active,
                           &game.center1};
    ResearchCenter center2{Project::CenterType::Center2, Project::CenterStatus::Locked,
                           &game.center2};
    Project::ResearchSettings settings;
    std::map<std::int32_t, std::unique_ptr<Project::IResearch>> configs;
    std::unique_ptr<Project::ResearchStatus> status;
    std::unique_ptr<Project::ResearchController> controller;
};

// A level record of a kind with a Cash price and a duration in seconds.
template <typename Record>
Record Level(std::int32_t cash, std::int32_t seconds, std::int32_t trackLevel = 0) {
    Record record;
    record.cost.currencies = {{Project::Currency::Cash, cash}};
    record.duration = seconds;
    // Track level 0 is already met at obelisk level 1, so the default sets no bar.
    record.requiredTrackLevel = trackLevel;
    return record;
}

}  // namespace Testing
