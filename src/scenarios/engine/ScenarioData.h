#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lifecycle/contracts/ScenarioStep.h"
#include "platform/assets/ContentLoader.h"
#include "scenarios/engine/ScenarioTrigger.h"
#include "scenarios/engine/ScenarioTypes.h"

namespace Project {

using ScenarioSteps = std::vector<std::shared_ptr<const ScenarioStep>>;
using ScenarioTriggers = std::vector<std::shared_ptr<const ScenarioTrigger>>;
using ScenarioConditions = std::vector<std::shared_ptr<const ScenarioCondition>>;

// The authored form of triggers, conditions and steps: objects tagged with their class under
// "$type" (several classes have a field "type" of their own), read by the reader registered for
// the class, nested lists included:
//   {"$type": "WaitForChestOpened", "type": 70}
//   {"$type": "CompositeStep", "steps": [{"$type": "InstantTrigger"}, ...]}
// An unknown type, a key the type does not read or a bad value is a ContentError naming the
// field (a JSON pointer from the list being read).
class ScenarioData {
public:
    using Context = Platform::Engine::ContentContext;
    static constexpr const char* TypeKey = "$type";
    using StepReader =
        std::function<std::shared_ptr<ScenarioStep>(const nlohmann::json&, const Context&)>;
    using ConditionReader =
        std::function<std::shared_ptr<ScenarioCondition>(const nlohmann::json&, const Context&)>;

    // `fields` are the keys the reader takes besides "$type"; a trigger is registered as a step.
    static void RegisterStep(std::string type, std::vector<std::string> fields, StepReader reader);
    static void RegisterCondition(std::string type, std::vector<std::string> fields,
                                  ConditionReader reader);
    static bool HasStep(const std::string& type);

    static std::shared_ptr<ScenarioStep> ReadStep(const nlohmann::json& value, const Context& at);
    // A step whose type is a trigger.
    static std::shared_ptr<ScenarioTrigger> ReadTrigger(const nlohmann::json& value,
                                                        const Context& at);
    static std::shared_ptr<ScenarioCondition> ReadCondition(const nlohmann::json& value,
                                                            const Context& at);
    // The list under `key` of the object (absent: empty).
    static ScenarioSteps ReadSteps(const nlohmann::json& object, const std::string& key,
                                   const Context& at);
    static ScenarioTriggers ReadTriggers(const nlohmann::json& object, const std::string& key,
                                         const Context& at);
    static ScenarioConditions ReadConditions(const nlohmann::json& object, const std::string& key,
                                             const Context& at);

    // A kind by its name ("Introduction") or number.
    static AuxiliaryTutorialType ReadTutorialType(const nlohmann::json& value, const Context& at);
    static std::vector<AuxiliaryTutorialType> ReadTutorialTypes(const nlohmann::json& object,
                                                                const std::string& key,
                                                                const Context& at);
};

// Clones of the steps in order, for one run.
Core::StackStates CloneSteps(const ScenarioSteps& steps);

}  // namespace Project
