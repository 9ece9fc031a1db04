/*
 * Checks that authored blueprints and the type registry produce working economy entities. The
 * first two tests read a blueprint from the data folder, make an entity from it and look at the
 * components it carries; the session test also runs the ads and timer controllers on that entity.
 * The last test goes through the registry by alias, with no blueprint involved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "economy/core/EconomyFakes.h"
#include "economy/core/ads/AdsController.h"
#include "economy/core/store/OffersUpdateTimerController.h"
#include "framework/entities/Entity.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/time/TimeTestSupport.h"

namespace {

using Core::BigNumber;

// An authored blueprint of the data folder, with the name and id the asset database gives it.
std::unique_ptr<Core::EntityBuilder> ReadAuthored(const char* file, const char* name) {
    // The path starts from the source folder, so the working directory does not matter. If the
    // file cannot be opened, the parse throws and the test fails.
    std::ifstream stream(std::string(PARAVAULT_SOURCE_DIR) + "/data/blueprints/" + file);
    nlohmann::json json = nlohmann::json::parse(stream);
    json["name"] = name;
    json["id"] = 1;
    return Core::BlueprintLibrary::ReadBlueprint(json);
}

// The session entity made from the authored economy blueprint: its controllers find their
// components on it, and its starting wallet is the authored one.
TEST(EntityWiringTest, TheSessionEntityOfTheAuthoredBlueprintRunsTheEconomy) {
    Testing::FakeEconomyGame game;
    Testing::TimeSystemFixture time;
    // From here the game's timers follow the time fixture, which stands at noon, and not the game
    // fixture's clock at 14:30.
    game.UseTimeSystem(&time.system);
    const auto blueprint = ReadAuthored("GameInstanceEconomy.json", "GameInstanceEconomy");
    const std::unique_ptr<Core::Entity> session = blueprint->CreateEntity();
    // The entity gets a plain pointer, so the blueprint is declared first and outlives it. The
    // timer settings are reached through this link, as the entity holds no copy of its own.
    session->SetBlueprint(blueprint.get());

    auto* wallet = session->GetComponent<Project::GlobalCurrencyStatusComponent>(
        Core::TypeAlias::GlobalCurrencyStatusComponent);
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->gems->Value(), BigNumber(25));
    // An ASSERT, because the next line indexes the third center.
    ASSERT_EQ(wallet->centers.size(), 3u);
    EXPECT_EQ(wallet->centers[2].paraenergy->type, Project::Currency::Paraenergy_C3);

    int days = 0;
    // Subscribed before the controllers initialise, since the day completes during initialisation
    // and a later subscriber would count 0.
    auto sub = game.broker.Receive<Project::Messages::DayTimerCompleted>().Subscribe(
        [&](const auto&) { ++days; });
    // Ads come before the timers, whose initialisation completes the day, so the ads controller is
    // already in place and ends at day step 1.
    Project::AdsController ads;
    ads.SetEntity(session.get());
    (void)ads.Initialize();
    Project::OffersUpdateTimerController timers;
    timers.SetEntity(session.get());
    (void)timers.Initialize();
    EXPECT_EQ(days, 1);
    EXPECT_EQ(ads.LastDayStep(), 1);
    EXPECT_NE(session->GetInstanceComponent(Core::TypeAlias::OffersUpdateTimerStatus), nullptr);
    EXPECT_NE(session->GetInstanceComponent(Core::TypeAlias::AdsStatusComponent), nullptr);
    EXPECT_EQ(session->GetInstanceComponent(Core::TypeAlias::OffersUpdateTimerSettings), nullptr)
        << "the settings stay in the blueprint";
    // From noon to midnight is 12 * 3600 = 43200 seconds; a clock at 14:30 would leave 34200.
    EXPECT_EQ(timers.DayTimeLeft(), 12 * 3600) << "the clock stands at noon";
    ads.Disable();
}

TEST(EntityWiringTest, TheAuthoredCenterBlueprintCarriesItsCash) {
    // No game fixture is made here to register the types, so the test does it before the blueprint
    // is read.
    Project::RegisterEconomyCoreContent();
    const auto blueprint = ReadAuthored("CenterEconomy.json", "CenterEconomy");
    const std::unique_ptr<Core::Entity> center = blueprint->CreateEntity();
    auto* local = center->GetComponent<Project::LocalCurrencyStatusComponent>(
        Core::TypeAlias::LocalCurrencyStatusComponent);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->money->Value(), BigNumber(500));
}

}  // namespace

namespace {

// The session controller makes the economy's controllers, and a load its components, by alias.
TEST(EntityWiringTest, TheRegistryMakesEveryEconomyClassByItsAlias) {
    Project::RegisterEconomyCoreContent();
    using Core::TypeAlias;
    for (TypeAlias alias :
         {TypeAlias::AdsController, TypeAlias::OffersUpdateTimerController,
          TypeAlias::RateAppController, TypeAlias::GlobalCurrencyStatusComponent,
          TypeAlias::LocalCurrencyStatusComponent, TypeAlias::AdsStatusComponent,
          TypeAlias::OffersUpdateTimerStatus, TypeAlias::OffersUpdateTimerSettings}) {
        // Adds the alias to any failure in this round of the loop, as the checks below do not name
        // it.
        SCOPED_TRACE(Core::TypeAliasName(alias));
        const auto made = Core::TypeUtilities::GetTypeAliasInstance(alias);
        ASSERT_NE(made, nullptr);
        // An alias tied to the wrong class would still make an object, so the object is asked for
        // its own alias.
        EXPECT_EQ(made->GetTypeAlias(), alias);
    }
    // What a save holds is read into blank instances.
    for (TypeAlias alias :
         {TypeAlias::GlobalCurrencyStatusComponent, TypeAlias::LocalCurrencyStatusComponent,
          TypeAlias::AdsStatusComponent, TypeAlias::OffersUpdateTimerStatus})
        EXPECT_NE(Core::TypeUtilities::GetUninitializedObject(alias), nullptr)
            << Core::TypeAliasName(alias);
}

}  // namespace
