#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <vector>

#include "economy/core/EconomyCoreContent.h"
#include "economy/core/wallet/CurrencyCost.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "framework/controllers/IEntityController.h"
#include "lifecycle/contracts/Game.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/IGameInstanceController.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "platform/rx/MessageBroker.h"

namespace Testing {

// The current center as the widgets see it: only its type.
class FakeCenter : public Project::ICenterController {
public:
    Project::IBlockController* GetBlock(int) override { return nullptr; }
    Project::IObeliskController* Obelisk() override { return nullptr; }
    Project::IntradayTimeController* CenterTimeController() override { return nullptr; }
    Project::CenterType Type() const override { return type; }
    Project::CenterType type = Project::CenterType::Center1;
};

// The session controller: answers the controllers the test put in by alias.
class FakeGameInstance : public Project::IGameInstanceController {
public:
    Core::Entity* Entity() const override { return nullptr; }
    Core::IEntityController* GetController(Core::TypeAlias alias) const override {
        const auto found = controllers.find(alias);
        return found != controllers.end() ? found->second : nullptr;
    }
    Core::TimeSpan TotalTimePlayed() const override { return {}; }
    std::map<Core::TypeAlias, Core::IEntityController*> controllers;
};

// A loaded game with a wallet: the global entries of three centers and Center1's cash, all zero.
// Installed as the current game while it lives.
class WalletGame : public Project::IGame {
public:
    WalletGame() {
        Project::RegisterEconomyCoreContent();
        for (int i = 0; i < 3; ++i)
            global.centers.emplace_back(Project::CenterExtensions::ToCenterType(i));
        Project::Game::SetCurrent(this);
    }
    ~WalletGame() override { Project::Game::SetCurrent(nullptr); }
    WalletGame(const WalletGame&) = delete;
    WalletGame& operator=(const WalletGame&) = delete;

    Project::ICenterController* CurrentCenter() override { return &center; }
    Project::IContractsController* ContractsController() override { return nullptr; }
    Project::ITutorialObjects* TutorialObjects() override { return nullptr; }
    Platform::Rx::MessageBroker* MessageBroker() override { return &broker; }
    Project::TimeSystem* TimeSystem() override { return nullptr; }
    Project::IGameInstanceController* GameInstanceController() override { return &instance; }
    Core::Component* GlobalCurrency() override { return &global; }
    Core::Component* LocalCurrency() override { return &local; }

    void SetBalance(Project::Currency type, float amount) {
        Project::CurrencyCost::GetCurrency(type)->amount.SetValue(Core::BigNumber(amount));
    }
    Core::BigNumber Balance(Project::Currency type) {
        return Project::CurrencyCost::GetCurrency(type)->Value();
    }

    Platform::Rx::MessageBroker broker;
    Project::GlobalCurrencyStatusComponent global;
    Project::LocalCurrencyStatusComponent local;
    FakeCenter center;
    FakeGameInstance instance;
};

// The lifecycle's view of the UI manager: records what it is asked.
class RecordingUiManagerView : public Project::IUiManagerView {
public:
    struct Request {
        std::int32_t elementType;
        std::any data;
        std::int32_t mode;
    };
    RecordingUiManagerView() { Project::UiManagerView::SetCurrent(this); }
    ~RecordingUiManagerView() override { Project::UiManagerView::SetCurrent(nullptr); }
    RecordingUiManagerView(const RecordingUiManagerView&) = delete;
    RecordingUiManagerView& operator=(const RecordingUiManagerView&) = delete;

    void ShowUiElement(std::int32_t elementType, std::any data, std::int32_t mode) override {
        shown.push_back({elementType, std::move(data), mode});
    }
    void HideUiElement(std::int32_t elementType, std::int32_t mode) override {
        hidden.push_back({elementType, {}, mode});
    }
    std::vector<Request> shown;
    std::vector<Request> hidden;
};

}  // namespace Testing
