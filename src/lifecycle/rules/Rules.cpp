#include "lifecycle/contracts/GameRootView.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/contracts/IContractsController.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "lifecycle/rules/Condition.h"
#include "lifecycle/rules/Rule.h"
#include "lifecycle/rules/RuleConfig.h"
#include "platform/log/Log.h"

namespace Project {

Platform::Rx::Observable<bool> ContractCompletedCondition::ActiveObservable() const {
    IGameRootView* game = GameRootView::Current();
    IContractsController* contracts = game != nullptr ? game->ContractsController() : nullptr;
    if (contracts == nullptr) {
        Platform::Log::Error("ContractCompletedCondition: no contracts controller");
        return Platform::Rx::Observable<bool>::Never();
    }
    const int completedIndex = index;
    return contracts->ActiveContractIndex().Select(
        [completedIndex](const int& active) { return Holds(completedIndex, active); });
}

void ToggleBlockAvailability::Apply(bool active) {
    ICenterController* center = GameRootView::CurrentCenter();
    if (center == nullptr) return;
    IBlockController* block = center->GetBlock(index);
    if (block == nullptr) return;  // no such block in this center: the rule does nothing
    const IObeliskController* obelisk = center->Obelisk();
    const int level = obelisk != nullptr ? obelisk->Level() : 0;
    block->SetAvailable(active && level >= block->RequiredObeliskLevel());
}

void ToggleBlockAvailability::OnToggle(bool active) {
    Apply(active);
}

void ToggleBlockAvailability::OnDeactivate() {
    Apply(true);
}

namespace {

ITutorialObjects* TutorialObjects() {
    IGameRootView* game = GameRootView::Current();
    return game != nullptr ? game->TutorialObjects() : nullptr;
}

}  // namespace

void ToggleTutorialObject::OnToggle(bool active) {
    ITutorialObjects* objects = TutorialObjects();
    if (objects == nullptr) return;
    if (active) {
        objects->AddTutorialObject(tag);
    } else {
        objects->RemoveTutorialObject(tag);
    }
}

void ToggleTutorialObject::OnDeactivate() {
    if (ITutorialObjects* objects = TutorialObjects()) objects->RemoveTutorialObject(tag);
}

Platform::Rx::Observable<bool> RuleConfig::ActiveObservable() const {
    if (!condition) return Platform::Rx::Observable<bool>::Never();
    return condition->ActiveObservable();
}

void RuleConfig::Toggle(bool active) {
    for (const auto& rule : rules) {
        if (rule) rule->Toggle(active);
    }
}

void RuleConfig::Deactivate() {
    for (const auto& rule : rules) {
        if (rule) rule->Deactivate();
    }
}

}  // namespace Project
