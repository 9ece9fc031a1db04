#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lifecycle/contracts/GameRootView.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/IContractsController.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/FakeCenter.h"

namespace Testing {

class FakeContracts : public Project::IContractsController {
public:
    Platform::Rx::Observable<int> ActiveContractIndex() const override { return index; }
    Platform::Rx::ReactiveProperty<int> index{0};
};

// A tag set with the runner's semantics: added once, removal of a missing tag does nothing.
// Records what the rules ask for and forgives nothing: a tag added twice shows twice.
class FakeTutorialObjects : public Project::ITutorialObjects {
public:
    void AddTutorialObject(const std::string& tag) override { tags.push_back(tag); }
    void RemoveTutorialObject(const std::string& tag) override {
        if (auto it = std::find(tags.begin(), tags.end(), tag); it != tags.end()) tags.erase(it);
    }
    std::vector<std::string> tags;
};

// A loaded game with one center, installed as the current game for the fixture's lifetime.
class FakeGame : public Project::IGameRootView {
public:
    FakeGame() { Project::GameRootView::SetCurrent(this); }
    ~FakeGame() override { Project::GameRootView::SetCurrent(nullptr); }
    FakeGame(const FakeGame&) = delete;
    FakeGame& operator=(const FakeGame&) = delete;

    Project::ICenterController* CurrentCenter() override { return hasCenter ? &center : nullptr; }
    Project::IContractsController* ContractsController() override { return &contracts; }
    Project::ITutorialObjects* TutorialObjects() override { return &tutorial; }

    FakeCenter center;
    FakeContracts contracts;
    FakeTutorialObjects tutorial;
    bool hasCenter = true;
};

}  // namespace Testing
