#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/core/EconomyCoreContent.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "framework/controllers/IEntityController.h"
#include "lifecycle/contracts/App.h"
#include "lifecycle/contracts/Game.h"
#include "lifecycle/contracts/IAllSavesController.h"
#include "lifecycle/contracts/IAppConfig.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/contracts/IGameInstanceController.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "platform/rx/MessageBroker.h"

namespace Testing {

// The session controller: answers the controllers the test put in by alias.
class FakeGameInstance : public Project::IGameInstanceController {
public:
    Core::Entity* Entity() const override { return entity; }
    Core::IEntityController* GetController(Core::TypeAlias alias) const override {
        const auto found = controllers.find(alias);
        return found != controllers.end() ? found->second : nullptr;
    }
    Core::TimeSpan TotalTimePlayed() const override { return {}; }
    Core::Entity* entity = nullptr;
    std::map<Core::TypeAlias, Core::IEntityController*> controllers;
};

// A loaded game with the global wallet (three centers) and the wallets of two centers, the
// current one being Center1; installed as the current game for the fixture's lifetime.
class FakeEconomyGame : public Project::IGame {
public:
    FakeEconomyGame() {
        Project::RegisterEconomyCoreContent();
        for (int i = 0; i < 3; ++i)
            global.centers.emplace_back(Project::CenterExtensions::ToCenterType(i));
        Project::Game::SetCurrent(this);
    }
    ~FakeEconomyGame() override { Project::Game::SetCurrent(nullptr); }
    FakeEconomyGame(const FakeEconomyGame&) = delete;
    FakeEconomyGame& operator=(const FakeEconomyGame&) = delete;

    Project::ICenterController* CurrentCenter() override { return nullptr; }
    Project::IContractsController* ContractsController() override { return nullptr; }
    Project::ITutorialObjects* TutorialObjects() override { return nullptr; }
    Platform::Rx::MessageBroker* MessageBroker() override { return &broker; }
    Project::TimeSystem* TimeSystem() override { return timeSystem; }
    Project::IGameInstanceController* GameInstanceController() override { return &instance; }
    Core::Component* GlobalCurrency() override {
        return replacedGlobal != nullptr ? replacedGlobal : &global;
    }
    Core::Component* LocalCurrency() override { return currentCenter; }

    // Sets a balance of the wallet (the entry must exist).
    void SetBalance(Project::Currency type, Core::BigNumber amount);
    Core::BigNumber Balance(Project::Currency type) const;

    Platform::Rx::MessageBroker broker;
    Project::GlobalCurrencyStatusComponent global;
    Project::LocalCurrencyStatusComponent center1;
    Project::LocalCurrencyStatusComponent center2;
    Project::LocalCurrencyStatusComponent* currentCenter = &center1;
    // Answered instead of `global` when set.
    Core::Component* replacedGlobal = nullptr;
    FakeGameInstance instance;
    Project::TimeSystem* timeSystem = nullptr;
};

class FakeGameCycle : public Project::IGameCycleController {
public:
    void ForbidSave(const void*) override {}
    void AllowSave(const void*) override {}
    void TryCreateAutoSave(bool) override {}
    Core::StackStatePtr CreatingNewGameStateState() override { return nullptr; }
    void DontLoadOnFocus() override { ++dontLoadOnFocus; }
    int dontLoadOnFocus = 0;
};

class FakeSaveMeta : public Project::ISaveMeta {
public:
    Core::TimeSpan TotalTimePlayed() const override { return played; }
    Core::TimeSpan played;
};

class FakeAllSaves : public Project::IAllSavesController {
public:
    const Project::ISaveMeta* PreferredAutoSave() const override {
        return hasAutoSave ? &autosave : nullptr;
    }
    FakeSaveMeta autosave;
    bool hasAutoSave = true;
};

class FakeAppConfig : public Project::IAppConfig {
public:
    std::string ReviewURL() const override { return reviewURL; }
    std::string reviewURL = "https://play.example/store/apps/details?id=paravault";
};

// The application root, installed for the fixture's lifetime.
class FakeApp : public Project::IApp {
public:
    FakeApp() { Project::App::SetCurrent(this); }
    ~FakeApp() override { Project::App::SetCurrent(nullptr); }
    FakeApp(const FakeApp&) = delete;
    FakeApp& operator=(const FakeApp&) = delete;

    Project::IGameCycleController* GameCycleController() override { return &cycle; }
    Project::IAllSavesController* AllSavesController() override { return &saves; }
    const Project::IAppConfig* AppConfig() override { return &config; }

    FakeGameCycle cycle;
    FakeAllSaves saves;
    FakeAppConfig config;
};

// The UI manager: records what it was asked, installed for the fixture's lifetime.
class RecordingUiManager : public Project::IUiManagerView {
public:
    struct Shown {
        std::int32_t elementType;
        std::any data;
        std::int32_t mode;
    };
    RecordingUiManager() { Project::UiManagerView::SetCurrent(this); }
    ~RecordingUiManager() override { Project::UiManagerView::SetCurrent(nullptr); }
    RecordingUiManager(const RecordingUiManager&) = delete;
    RecordingUiManager& operator=(const RecordingUiManager&) = delete;

    void ShowUiElement(std::int32_t elementType, std::any data, std::int32_t mode) override {
        shown.push_back({elementType, std::move(data), mode});
    }
    void HideUiElement(std::int32_t elementType, std::int32_t mode) override {
        hidden.push_back({elementType, {}, mode});
    }
    std::vector<Shown> shown;
    std::vector<Shown> hidden;
};

}  // namespace Testing
