/*
 * Turns a component template into JSON text and back, on a path chosen by the serializer mode that
 * JsonSerializerOf gives for its alias. An alias without a mode is logged and answered with
 * nothing. Reading either overwrites the given template in place or hands back a fresh instance,
 * which ComponentBuilderOf::FromJson then puts in the old template's place.
 */
#include "framework/entities/builders/ComponentBuilder.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"

namespace Core::Detail {

namespace {
void LogNotJson(TypeAlias alias) {
    Platform::Log::Error(
        fmt::format("Компонент {} не является json-сериализуемым", AliasText(alias)));
}
// The alias can have a mode while the class does not implement IJsonSerializable; that mismatch
// ends in std::bad_cast.
const IJsonSerializable& JsonOf(const Core::Component& component) {
    const auto* json = dynamic_cast<const IJsonSerializable*>(&component);
    if (!json) throw std::bad_cast();
    return *json;
}
}  // namespace

std::optional<std::string> TemplateToJson(const Core::Component& component) {
    const TypeAlias alias = component.GetTypeAlias();
    const std::optional<JsonSerializer> mode = Core::Component::JsonSerializerOf(alias);
    if (!mode) {
        LogNotJson(alias);
        return std::nullopt;
    }
    switch (*mode) {
        case JsonSerializer::EngineJson:
            // Indented by four spaces, so {"a":1} takes three lines here and one line in the other
            // modes.
            return JsonOf(component).ToJson().dump(4);
        case JsonSerializer::LibraryJson:
        case JsonSerializer::Custom:
            return JsonOf(component).ToJson().dump();
    }
    throw std::out_of_range("jsonSerializer");
}

std::unique_ptr<Core::Component> TemplateFromJson(Core::Component& component,
                                                  const std::string& text) {
    const TypeAlias alias = component.GetTypeAlias();
    const std::optional<JsonSerializer> mode = Core::Component::JsonSerializerOf(alias);
    if (!mode) {
        LogNotJson(alias);
        return nullptr;
    }
    const nlohmann::json json = Platform::Engine::ParseJsonText(text);
    switch (*mode) {
        case JsonSerializer::EngineJson:
        case JsonSerializer::Custom: {
            auto* target = dynamic_cast<IJsonSerializable*>(&component);
            if (!target) throw std::bad_cast();
            target->FromJson(json);
            return nullptr;
        }
        case JsonSerializer::LibraryJson: {
            auto made = TypeUtilities::GetTypeAliasInstance(alias);
            auto* fresh = dynamic_cast<Core::Component*>(made.get());
            auto* target = dynamic_cast<IJsonSerializable*>(made.get());
            if (!fresh || !target) throw std::bad_cast();
            target->FromJson(json);
            // Ownership moves only after FromJson has returned: a throw from the cast check or the
            // reader frees the new instance and leaves the old template untouched.
            made.release();
            return std::unique_ptr<Core::Component>(fresh);
        }
    }
    throw std::out_of_range("jsonSerializer");
}

}  // namespace Core::Detail
