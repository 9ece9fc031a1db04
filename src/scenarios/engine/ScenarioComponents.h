#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "scenarios/engine/ScenarioData.h"
#include "scenarios/engine/ScenarioTypes.h"

namespace Project {

// A scenario's authored lists (20004, read-only, shared by every entity of its blueprint):
//   {"priority": 10, "info": {"type": "Introduction", "oneShot": true},
//    "triggers": [trigger], "conditions": [condition], "steps": [step], "finishedSteps": [step]}
class ScenarioStepsComponent final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    ScenarioStepsComponent() = default;
    explicit ScenarioStepsComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::ScenarioStepsComponent;
    }

    // The higher runs first.
    std::int32_t priority = 0;
    ScenarioInfo info;
    ScenarioTriggers triggers;
    ScenarioConditions conditions;
    ScenarioSteps steps;
    ScenarioSteps finishedSteps;

    nlohmann::json ToJson() const override { return authored; }
    // Reads everything first: a fault leaves the component as it was.
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<ScenarioStepsComponent>(*this);
    }

private:
    nlohmann::json authored = nlohmann::json::object();
};

// A scenario's saved status (20005). Body: the status as a little-endian int32. A status that
// was not final when saved (None, WaitForTrigger, Triggered, InProgress), or that names no
// status at all, loads as WaitForTrigger; Finished, Canceled and Destroyed load as they were.
class ScenarioStatusComponent final : public Core::BinaryComponent {
public:
    ScenarioStatusComponent() = default;
    explicit ScenarioStatusComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::ScenarioStatusComponent;
    }
    ScenarioStatus status = ScenarioStatus::None;

    static ScenarioStatus Loaded(std::int32_t saved);

    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<ScenarioStatusComponent>(*this);
    }
};

// The scenarios of a center (20006, read-only, on center blueprints): blueprint ids, or names
// (the id made from the name): {"scenarios": ["TutorialIntro", -12345]}.
class ScenariosComponent final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    ScenariosComponent() = default;
    explicit ScenariosComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ScenariosComponent; }
    std::vector<std::int32_t> scenarios;

    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<ScenariosComponent>(*this);
    }
};

// The kinds of the completed oneShot scenarios (5024, saved with the runner's entity), each at
// most once, in the order of completion. Body: int32 count, then one byte per kind.
class TutorialStatusComponent final : public Core::BinaryComponent {
public:
    TutorialStatusComponent() = default;
    explicit TutorialStatusComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::TutorialStatusComponent;
    }
    std::vector<AuxiliaryTutorialType> completed;

    bool IsCompleted(AuxiliaryTutorialType type) const;
    // Records a oneShot kind once; other kinds are never recorded.
    void OnCompleted(const ScenarioInfo& info);

    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // A count beyond the bytes left is a damaged save (nothing is changed).
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<TutorialStatusComponent>(*this);
    }
};

class ScenarioStepsComponentBuilder : public Core::ComponentBuilderOf<ScenarioStepsComponent> {};
class ScenariosComponentBuilder : public Core::ComponentBuilderOf<ScenariosComponent> {};

}  // namespace Project
