#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Core {

enum class AssetLoadType : std::int32_t { AssetBundle = 0, Resources = 1, Project = 2 };

// One entry of the game assets database.
struct AssetInfo {
    // The name of the field that holds the direct reference.
    static constexpr const char* Asset = "asset";

    std::string assetName;
    std::string guid;  // the authoring tool's identifier; not read at run time
    std::int32_t hash = 0;
    AssetLoadType assetLoadType = AssetLoadType::Project;
    // Bundle name for AssetBundle entries, path under resources/ for Resources entries.
    std::string location;
    // The asset held directly (Project entries, and bundle entries in editor mode). Set by
    // whoever owns the object, or read on first use from `assetPath` (a file of the content
    // folder) and then owned by the entry.
    Platform::Engine::Object* asset = nullptr;
    std::string assetPath;
    std::optional<std::vector<std::string>> assetLabels;
    std::string type;  // full type name, "Project.Required.ApplicationNamespace.AppConfig"

    std::unique_ptr<Platform::Engine::Object> ownedAsset;
    bool assetRead = false;  // the file of assetPath was read (successfully or not)
};

}  // namespace Core
