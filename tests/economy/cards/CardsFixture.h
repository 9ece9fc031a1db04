#pragma once

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/EconomyContent.h"
#include "economy/cards/CardCollectionController.h"
#include "economy/cards/ChestMechanicController.h"
#include "economy/store/StoreFixture.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/engine/Random.h"

namespace Testing {

// The JSON value of a component in a shipped blueprint.
inline nlohmann::json ShippedComponent(const char* blueprint, const char* component) {
    std::ifstream stream(std::string(PARAVAULT_SOURCE_DIR) + "/data/blueprints/" + blueprint);
    const nlohmann::json json = nlohmann::json::parse(stream);
    for (const nlohmann::json& entry : json.at("components"))
        if (entry.at("component") == component) return entry.at("value");
    throw std::logic_error(std::string("no ") + component + " in " + blueprint);
}

// A card of the rarity and faction with full Body 100.
inline std::shared_ptr<Project::MysticCardConfig> MakeCard(Project::CardId id,
                                                           Project::Rarity rarity,
                                                           Project::AgentFactionType faction) {
    auto card = std::make_shared<Project::MysticCardConfig>();
    card->cardID = id;
    card->rarity = rarity;
    card->faction = faction;
    card->values.body = {100.0f, 1.2f};
    return card;
}

// A loaded game with a card collection and the chest mechanic over settings the test fills,
// a seeded shared generator and an application whose autosaves are recorded.
class CardsGame {
public:
    CardsGame() {
        Project::RegisterEconomyContent();
        Platform::Engine::Random::InitState(20261229);
        Project::App::SetGameCycleController(&cycle);
        game.UseTimeSystem(&time.system);
    }
    ~CardsGame() {
        chests.Disable();
        game.ClearControllers();
        Project::App::SetGameCycleController(nullptr);
    }
    CardsGame(const CardsGame&) = delete;
    CardsGame& operator=(const CardsGame&) = delete;

    // The controllers made as a load makes them, over the same saved records.
    void Load() {
        chests.Disable();
        cards = std::make_unique<Project::CardCollectionController>();
        cards->Bind(&cardSettings, &collection);
        (void)cards->Initialize();
        chests.Bind(&chestSettings, &chestStatus);
        chests.SetCards(cards.get());
        (void)chests.Initialize();
        game.SetController(Core::TypeAlias::CardCollectionController, cards.get());
        game.SetController(Core::TypeAlias::ChestMechanicController, &chests);
    }

    FakeEconomyGame game;
    TimeSystemFixture time;
    StoreCycle cycle;
    Project::CardCollectionSettings cardSettings;
    Project::MysticCollectionStatus collection;
    Project::ChestsSettings chestSettings;
    Project::ChestsStatus chestStatus;
    std::unique_ptr<Project::CardCollectionController> cards;
    Project::ChestMechanicController chests;
};

}  // namespace Testing
