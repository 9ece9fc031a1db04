#include <nlohmann/json.hpp>

#include "framework/assets/AssetFiles.h"
#include "framework/assets/AssetSources.h"
#include "framework/assets/AutoReleaseToDatabase.h"
#include "framework/entities/RegisterEntityTypes.h"

namespace Core {

using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

namespace {

float ReadSeconds(const nlohmann::json& value, std::string_view key, const ContentContext& at) {
    const double seconds = at.Number(value, key, 0);
    if (seconds < 0) at.At(key).Fail("cannot be negative");
    return static_cast<float>(seconds);
}

}  // namespace

void RegisterAssetContentTypes() {
    RegisterEntityTypes();
    SceneObjectSourceComponent::SetSourceReader(
        [](const nlohmann::json& value) -> std::shared_ptr<ISceneObjectSource> {
            return SceneObjectSource::FromJson(value);
        });
    ContentTypes::RegisterBehaviour("AutoReleaseToDatabase",
                                    [](const nlohmann::json& value, const ContentContext& at) {
                                        auto behaviour = std::make_unique<AutoReleaseToDatabase>();
                                        behaviour->delay = ReadSeconds(value, "delay", at);
                                        return behaviour;
                                    });
}

}  // namespace Core
