/*
 * Gathers the JSON of a scene object's behaviours into one array text, and hands the entries of
 * such a text back to the behaviours with the same ids. Entries are applied one by one, so an
 * exception partway leaves the earlier ones in effect.
 */
#include "framework/entities/json/JsonSerializableBehaviour.h"

#include <nlohmann/json.hpp>

#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"

namespace Core {

std::string JsonSerializableBehaviour::ToJson() const {
    nlohmann::json array = nlohmann::json::array();
    for (IJsonEngineComponent* component : GetSceneObject().GetBehaviours<IJsonEngineComponent>())
        array.push_back({{"engineComponent", component->Id()}, {"data", component->ToJson()}});
    return array.dump();
}

void JsonSerializableBehaviour::FromJson(const std::string& json) {
    const nlohmann::json parsed = Platform::Engine::ParseJsonText(json);
    // Throws a type error for anything but an array. A plain loop over the parsed value would
    // accept an object too and walk through its values.
    const auto& entries = parsed.get_ref<const nlohmann::json::array_t&>();
    const auto components = GetSceneObject().GetBehaviours<IJsonEngineComponent>();
    for (const auto& entry : entries) {
        const std::string id = entry.at("engineComponent").get<std::string>();
        IJsonEngineComponent* target = nullptr;
        for (IJsonEngineComponent* component : components)
            if (component->Id() == id) {
                target = component;
                break;
            }
        if (!target) {
            Platform::Log::Error(GetSceneObject().Name() + " – отсутствует компонент " + id);
            continue;
        }
        const auto data = entry.find("data");
        // An entry without "data" still reaches its behaviour, as an empty object.
        target->FromJson(data != entry.end() ? *data : nlohmann::json::object());
    }
}

void JsonSerializableBehaviour::PrintInConsole() const {
    Platform::Log::Info(ToJson());
}

}  // namespace Core
