/*
 * Implements rule configs from authored JSON to their effect in the running game. FromJson builds
 * one condition and a list of rules, choosing each class by its "type" text. The condition's
 * stream supplies the values to pass to Toggle, which hands them to every rule, and Deactivate
 * undoes the effect. Conditions and rules store no controllers: they look up the current game or
 * center when used, and do nothing if it is absent.
 */
#include <nlohmann/json.hpp>

#include <climits>
#include <string>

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
    // The index is copied so that the stream does not depend on this condition staying alive. With
    // index 2, an active index of 2 gives false and 3 gives true.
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
    // A center without an obelisk counts as level 0, so there only blocks that require level 0 or
    // less can open.
    const int level = obelisk != nullptr ? obelisk->Level() : 0;
    // With a required level of 3, an active rule opens the block at level 3 but not at 2; an
    // inactive rule closes it at any level.
    block->SetAvailable(active && level >= block->RequiredObeliskLevel());
}

void ToggleBlockAvailability::OnToggle(bool active) {
    Apply(active);
}

void ToggleBlockAvailability::OnDeactivate() {
    // Passing true leaves the level as the sole criterion. The rule's inverse flag plays no part,
    // since Deactivate does not go through Toggle.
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

// The object is removed whatever value was applied last, inverse or not.
void ToggleTutorialObject::OnDeactivate() {
    if (ITutorialObjects* objects = TutorialObjects()) objects->RemoveTutorialObject(tag);
}

Platform::Rx::Observable<bool> RuleConfig::ActiveObservable() const {
    if (!condition) return Platform::Rx::Observable<bool>::Never();
    return condition->ActiveObservable();
}

void RuleConfig::Toggle(bool active) {
    for (const auto& rule : rules) {
        // Empty entries are skipped. Each rule applies its own inverse, so one call with true can
        // switch one rule on and another off.
        if (rule) rule->Toggle(active);
    }
}

void RuleConfig::Deactivate() {
    for (const auto& rule : rules) {
        if (rule) rule->Deactivate();
    }
}

namespace {

using Platform::Engine::ContentContext;

int ReadIndex(const nlohmann::json& value, const ContentContext& at) {
    // The value is read as 64 bits so that the range check sees it whole; narrowing first would
    // turn 4294967297 into 1 and let it pass.
    const std::int64_t index = at.Integer(value, "index");
    if (index < INT_MIN || index > INT_MAX) at.At("index").Fail("is out of range");
    return static_cast<int>(index);
}

std::unique_ptr<Condition> ReadCondition(const nlohmann::json& value, const ContentContext& at) {
    if (!value.is_object()) at.Fail("expected a condition object");
    const std::string type = at.String(value, "type");
    if (type == "ContractCompletedCondition") {
        // The list of keys depends on the type, so it is given only once the type is known. A new
        // condition needs its own branch with its own list.
        at.Fields(value, {"type", "index"});
        return std::make_unique<ContractCompletedCondition>(ReadIndex(value, at));
    }
    at.At("type").Fail("unknown condition type " + type);
}

std::unique_ptr<Rule> ReadRule(const nlohmann::json& value, const ContentContext& at) {
    if (!value.is_object()) at.Fail("expected a rule object");
    const std::string type = at.String(value, "type");
    // This is common to all rule types, hence read before the choice of class; without the key the
    // rule is not inverted.
    const bool inverse = at.Bool(value, "inverse", false);
    if (type == "ToggleBlockAvailability") {
        at.Fields(value, {"type", "inverse", "index"});
        return std::make_unique<ToggleBlockAvailability>(ReadIndex(value, at), inverse);
    }
    if (type == "ToggleTutorialObject") {
        at.Fields(value, {"type", "inverse", "tag"});
        return std::make_unique<ToggleTutorialObject>(at.String(value, "tag"), inverse);
    }
    at.At("type").Fail("unknown rule type " + type);
}

}  // namespace

std::unique_ptr<RuleConfig> RuleConfig::FromJson(const nlohmann::json& value,
                                                 const ContentContext& at) {
    if (!value.is_object()) at.Fail("expected a rule config object");
    at.Fields(value, {"type", "name", "condition", "rules"});
    auto config = std::make_unique<RuleConfig>();
    config->condition = ReadCondition(at.Require(value, "condition"), at.At("condition"));
    // The condition is required but the rules are not: without the key the config has an empty
    // list, and toggling it does nothing.
    if (const auto rules = value.find("rules"); rules != value.end()) {
        if (!rules->is_array()) at.At("rules").Fail("expected an array");
        for (std::size_t i = 0; i < rules->size(); ++i) {
            config->rules.push_back(ReadRule((*rules)[i], at.At("rules").At(i)));
        }
    }
    return config;
}

void RegisterRuleContentTypes() {
    Platform::Engine::ContentTypes::RegisterAsset(
        "RuleConfig", {"condition", "rules"},
        [](const nlohmann::json& value, const ContentContext& at) {
            // The pointer is converted to the base asset type, which is what the loader's callback
            // returns.
            return std::unique_ptr<Platform::Engine::Asset>(RuleConfig::FromJson(value, at));
        });
}

}  // namespace Project
