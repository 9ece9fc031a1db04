#pragma once

#include <memory>
#include <vector>

#include "lifecycle/contracts/ICenterController.h"

namespace Testing {

// A block whose availability the rules set; it counts the calls.
class FakeBlock : public Project::IBlockController {
public:
    explicit FakeBlock(int requiredLevel) : requiredLevel(requiredLevel) {}
    int RequiredObeliskLevel() const override { return requiredLevel; }
    void SetAvailable(bool value) override {
        available = value;
        ++calls;
    }
    int requiredLevel;
    bool available = false;
    int calls = 0;
};

class FakeObelisk : public Project::IObeliskController {
public:
    int Level() const override { return level; }
    int level = 1;
};

// The one stand-in of a center's main controller for every test: each answer is a field the
// test sets. An active Center1, loaded before, with an obelisk at level 1 and nothing else.
class FakeCenter : public Project::ICenterController {
public:
    Project::CenterType CenterType() const override { return type; }
    Project::CenterStatus CurrentStatus() const override { return status; }
    void SetCurrentStatus(Project::CenterStatus value) override { status = value; }
    bool EverLoaded() const override { return everLoaded; }
    Project::IBlockController* GetBlock(int index) override {
        if (index < 0 || index >= static_cast<int>(blocks.size())) return nullptr;
        return blocks[static_cast<std::size_t>(index)].get();
    }
    Project::IObeliskController* Obelisk() override { return &obelisk; }
    Project::IntradayTimeController* CenterTimeController() override { return clock; }
    Project::IOfflineController* OfflineController() override { return offlineProgress; }
    Core::Component* LocalCurrency() override { return wallet; }

    Project::CenterType type = Project::CenterType::Center1;
    Project::CenterStatus status = Project::CenterStatus::Active;
    bool everLoaded = true;
    std::vector<std::unique_ptr<FakeBlock>> blocks;
    FakeObelisk obelisk;
    Project::IntradayTimeController* clock = nullptr;
    Project::IOfflineController* offlineProgress = nullptr;
    Core::Component* wallet = nullptr;
};

}  // namespace Testing
