/*
 * Turns the scenario components into and out of their stored forms. The authored ones read JSON
 * and hand their trigger, condition and step lists to ScenarioData; the status ones are written
 * and read as binary. Readers that take in several values gather them in a local and put it in
 * place at the end, so a read that throws partway leaves the old content.
 */
#include "scenarios/engine/ScenarioComponents.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/assets/AssetIds.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"

namespace Project {

namespace {

// The starting place for faults in both JSON readers below; At() leads from it to the field
// concerned.
const Platform::Engine::ContentContext Root{"", ""};

}  // namespace

void ScenarioStepsComponent::FromJson(const nlohmann::json& json) {
    const auto& at = Root;
    if (!json.is_object()) at.Fail("expected an object");
    at.Fields(json, {"priority", "info", "triggers", "conditions", "steps", "finishedSteps"});
    ScenarioStepsComponent read;
    read.priority = at.Int32(json, "priority", 0);
    // Without an info object the scenario keeps the defaults of ScenarioInfo.
    if (const auto info = json.find("info"); info != json.end()) {
        const auto here = at.At("info");
        if (!info->is_object()) here.Fail("expected an object");
        here.Fields(*info, {"type", "oneShot"});
        if (const auto type = info->find("type"); type != info->end())
            read.info.type = ScenarioData::ReadTutorialType(*type, here.At("type"));
        read.info.oneShot = here.Bool(*info, "oneShot", false);
    }
    read.triggers = ScenarioData::ReadTriggers(json, "triggers", at);
    read.conditions = ScenarioData::ReadConditions(json, "conditions", at);
    read.steps = ScenarioData::ReadSteps(json, "steps", at);
    read.finishedSteps = ScenarioData::ReadSteps(json, "finishedSteps", at);
    // ToJson gives this back as it came, so nothing has to be rebuilt from the step objects.
    read.authored = json;
    *this = std::move(read);
}

ScenarioStatus ScenarioStatusComponent::Loaded(std::int32_t saved) {
    // Only the three listed numbers are cast to the enum, so a stray number in a save never
    // becomes a status.
    switch (saved) {
        case static_cast<std::int32_t>(ScenarioStatus::Finished):
        case static_cast<std::int32_t>(ScenarioStatus::Canceled):
        case static_cast<std::int32_t>(ScenarioStatus::Destroyed):
            return static_cast<ScenarioStatus>(saved);
        default:
            // Triggered or running when saved: it waits for its triggers again. A value that
            // names no status (a damaged or newer save) is treated the same way.
            return ScenarioStatus::WaitForTrigger;
    }
}

void ScenarioStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                         const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(status));
}

void ScenarioStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                         const Core::SerializationContext*) {
    status = Loaded(reader.ReadInt32());
}

nlohmann::json ScenariosComponent::ToJson() const {
    // Names are not kept: an entry that was read as a name is written as the id made from it.
    return {{"scenarios", scenarios}};
}

void ScenariosComponent::FromJson(const nlohmann::json& json) {
    const auto& at = Root;
    if (!json.is_object()) at.Fail("expected an object");
    at.Fields(json, {"scenarios"});
    std::vector<std::int32_t> read;
    if (const auto list = json.find("scenarios"); list != json.end()) {
        const auto here = at.At("scenarios");
        if (!list->is_array()) here.Fail("expected an array");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& id = (*list)[i];
            if (id.is_string()) {
                read.push_back(Core::AssetIds::FromName(id.get<std::string>()));
            } else if (id.is_number_integer() && id.get<std::int64_t>() >= INT32_MIN &&
                       id.get<std::int64_t>() <= INT32_MAX && id.get<std::int64_t>() != 0) {
                read.push_back(id.get<std::int32_t>());
            } else {
                here.At(i).Fail("expected a blueprint name or a 32-bit blueprint id");
            }
        }
    }
    scenarios = std::move(read);
}

bool TutorialStatusComponent::IsCompleted(AuxiliaryTutorialType type) const {
    return std::find(completed.begin(), completed.end(), type) != completed.end();
}

void TutorialStatusComponent::OnCompleted(const ScenarioInfo& info) {
    if (info.oneShot && !IsCompleted(info.type)) completed.push_back(info.type);
}

void TutorialStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                         const Core::SerializationContext*) const {
    // The count comes first, so three completed kinds take 4 + 3 = 7 bytes.
    writer.WriteInt32(static_cast<std::int32_t>(completed.size()));
    for (const AuxiliaryTutorialType type : completed)
        writer.WriteByte(static_cast<std::uint8_t>(type));
}

void TutorialStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                         const Core::SerializationContext*) {
    const std::int32_t count = reader.ReadInt32();
    // Has to come before the reserve, or a damaged count could ask for a huge block of memory.
    reader.RequireItems(count, 1);
    std::vector<AuxiliaryTutorialType> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const auto type = static_cast<AuxiliaryTutorialType>(reader.ReadByte());
        // A repeated kind keeps only its first place: the bytes 1, 2, 1 load as 1, 2.
        if (std::find(read.begin(), read.end(), type) == read.end()) read.push_back(type);
    }
    completed = std::move(read);
}

}  // namespace Project
