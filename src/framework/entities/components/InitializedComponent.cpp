/*
 * Copies, saves and loads two flags, a mode and a list of controller aliases, in binary and in
 * JSON. SaveBinary and LoadBinary must agree on order and widths: the two flags, a mode byte, a
 * count byte, then 16 bits for each alias. JSON is written with alias names and a numeric mode,
 * and both may be read as a name or a number.
 */
#include "framework/entities/components/InitializedComponent.h"

#include "framework/serialization/TypeAlias.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/entities/detail/AliasNames.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "platform/assets/JsonFields.h"

namespace Core {

namespace {
// The count is saved in one byte, so 255 is the largest that fits; 256 would be narrowed to 0.
void CheckControllerCount(std::size_t count) {
    if (count > 255)
        throw SerializationError("InitializedComponent: more than 255 controllers cannot be saved");
}
}  // namespace

// Holds a copy to the same limit as a save, so a template with too long a list already fails when
// it is cloned.
std::unique_ptr<Component> InitializedComponent::CopyComponent() const {
    CheckControllerCount(initializedControllers.size());
    return std::make_unique<InitializedComponent>(*this);
}

void InitializedComponent::SaveBinary(BinaryWriter& writer, const SerializationContext*) const {
    // Checked before the first write, so a refused component leaves no part of its body in the
    // output.
    CheckControllerCount(initializedControllers.size());
    writer.WriteBool(firstTimeInitialization);
    writer.WriteBool(involveSceneObject);
    writer.WriteByte(static_cast<std::uint8_t>(mode));
    writer.WriteByte(static_cast<std::uint8_t>(initializedControllers.size()));
    for (TypeAlias alias : initializedControllers)
        writer.WriteUInt16(static_cast<std::uint16_t>(alias));
}

void InitializedComponent::LoadBinary(BinaryReader& reader, const SerializationContext*) {
    firstTimeInitialization = reader.ReadBool();
    involveSceneObject = reader.ReadBool();
    mode = static_cast<SceneObjectInitializationMode>(reader.ReadByte());
    const std::uint8_t count = reader.ReadByte();
    // Two is the byte width of one alias, so a count of 3 stands for six bytes. The check comes
    // before the old list is cleared.
    reader.RequireItems(count, 2);
    initializedControllers.clear();
    initializedControllers.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i)
        initializedControllers.push_back(static_cast<TypeAlias>(reader.ReadUInt16()));
}

}  // namespace Core

namespace Core {

namespace {
TypeAlias ControllerAlias(const nlohmann::json& value) {
    if (value.is_string()) {
        if (const auto alias = Detail::ParseTypeAlias(value.get<std::string>())) return *alias;
        throw std::invalid_argument("initializedControllers: unknown alias " +
                                    value.get<std::string>());
    }
    // The range is tested in 64 bits before narrowing: 65536 is refused and does not turn into
    // alias 0.
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
        value.get<std::int64_t>() <= 65535)
        return static_cast<TypeAlias>(value.get<std::uint16_t>());
    throw std::invalid_argument("initializedControllers: not an alias name or 16-bit number");
}

SceneObjectInitializationMode ModeOf(const nlohmann::json& value) {
    if (value == "SceneObjectSource") return SceneObjectInitializationMode::SceneObjectSource;
    if (value == "Injected") return SceneObjectInitializationMode::Injected;
    // Takes back the number that ToJson writes; the upper bound matches the single byte SaveBinary
    // gives the mode.
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
        value.get<std::int64_t>() <= 255)
        return static_cast<SceneObjectInitializationMode>(value.get<std::uint8_t>());
    throw std::invalid_argument("mode: not a scene object initialisation mode");
}
}  // namespace

nlohmann::json InitializedComponent::ToJson() const {
    nlohmann::json controllers = nlohmann::json::array();
    for (TypeAlias alias : initializedControllers)
        controllers.push_back(AliasText(alias));
    return {{"firstTimeInitialization", firstTimeInitialization},
            {"initializedControllers", controllers},
            {"involveSceneObject", involveSceneObject},
            {"mode", static_cast<int>(mode)}};
}

// A field that is absent keeps its current value, so a partial object changes just what it names.
// An unknown field is refused before anything is changed.
void InitializedComponent::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("InitializedComponent: not an object");
    Platform::Engine::RefuseUnknownJsonFields(
        json, {"firstTimeInitialization", "involveSceneObject", "mode", "initializedControllers"},
        "InitializedComponent");
    firstTimeInitialization = json.value("firstTimeInitialization", firstTimeInitialization);
    involveSceneObject = json.value("involveSceneObject", involveSceneObject);
    if (const auto it = json.find("mode"); it != json.end()) mode = ModeOf(*it);
    if (const auto it = json.find("initializedControllers"); it != json.end()) {
        if (!it->is_array()) throw std::invalid_argument("initializedControllers: not an array");
        // Collected aside so that a bad element leaves the current list as it was. The new list
        // replaces the old one and is not added to it; an empty array clears it.
        std::vector<TypeAlias> aliases;
        for (const auto& value : *it)
            aliases.push_back(ControllerAlias(value));
        initializedControllers = std::move(aliases);
    }
}

}  // namespace Core

// The keys of the saved and registered classes declared in InitializedComponent.h.
Core::TypeAlias Core::InitializedComponent::GetTypeAlias() const {
    return Core::TypeAlias::InitializedComponent;
}
