#pragma once

#include <string>
#include <vector>

#include "framework/controllers/MainController.h"
#include "lifecycle/contracts/ITutorialObjects.h"

namespace Project {

// The tutorial runner (10004), the main controller of its entity in the general dimension. It
// announces itself with Initialized<ITutorial> on the game broker. The scenarios themselves
// come with the scenario engine's own task: here none is ever active.
class Tutorial final : public Core::MainController, public ITutorial {
public:
    Core::TypeAlias GetTypeAlias() const override;

    bool IsAnyScenarioActive() const override { return false; }
    // The tags of the tutorial objects, for every runner (a static collection).
    void AddTutorialObject(const std::string& tag) override;
    void RemoveTutorialObject(const std::string& tag) override;
    static const std::vector<std::string>& TutorialObjectTags() { return Tags(); }

protected:
    void FinishInitialization() override;

private:
    static std::vector<std::string>& Tags();
};

}  // namespace Project
