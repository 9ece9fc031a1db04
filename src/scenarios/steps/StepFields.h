#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/FieldTable.h"
#include "platform/tween/Ease.h"
#include "presentation/ui/core/UiElementType.h"
#include "scenarios/engine/ScenarioData.h"

// Reading steps through their field table: the table names the keys the step takes (any other
// key but "$type" is refused), reads them and keeps the members' own defaults when absent. The
// copy of a run is the step's copy constructor (runtime state is Fresh).
namespace Project::StepFields {

template <typename T>
void Register(std::string type) {
    ScenarioData::RegisterStep(std::move(type), T::Fields().Names(),
                               [](const nlohmann::json& value, const ScenarioData::Context& at) {
                                   auto step = std::make_shared<T>();
                                   T::Fields().Read(*step, value, at, {ScenarioData::TypeKey});
                                   return step;
                               });
}

// A screen id by its name ("GameView") or number, a known one.
inline Platform::Engine::ValueReader<Core::UI::UiElementType> ElementType() {
    return [](const nlohmann::json& v, const ScenarioData::Context& at) {
        std::optional<Core::UI::UiElementType> parsed;
        if (v.is_string()) {
            parsed = Core::UI::ParseUiElementType(v.get<std::string>());
        } else if (v.is_number_integer()) {
            parsed = static_cast<Core::UI::UiElementType>(v.get<std::int32_t>());
            if (!Core::UI::IsKnown(*parsed)) parsed.reset();
        }
        if (!parsed) at.Fail("names no screen type");
        return *parsed;
    };
}

// An ease by its name ("OutQuart").
inline Platform::Engine::ValueReader<Platform::Tweening::Ease> EaseName() {
    return [](const nlohmann::json& v, const ScenarioData::Context& at) {
        std::optional<Platform::Tweening::Ease> parsed;
        if (v.is_string()) parsed = Platform::Tweening::ParseEase(v.get<std::string>());
        if (!parsed) at.Fail("names no ease");
        return *parsed;
    };
}

}  // namespace Project::StepFields
