/*
 * Verifies that the rooms listed by a center refer to real blueprints of the data set. The data
 * validator runs CheckCenters, which picks the CenterModulesSettings components out of the
 * EntityBuilder files. CheckModules then walks the room lists and single rooms inside, and
 * CheckConfig resolves the reference of one entry. A fault is reported with its file and a JSON
 * pointer to the exact value.
 */
#include "facility/FacilityDataChecks.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetIds.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/DataValidator.h"

namespace Project {
namespace {

using nlohmann::json;

// The blueprint a module entry's "config" names (a name or an id): an entry of the database
// labelled EntityBuilder.
void CheckConfig(const Core::DataSetView& set, const json& entry, const std::string& file,
                 const std::string& pointer, const char* key = "config") {
    // Entries of another shape and entries without the key are passed over, as this check judges
    // only references that are present.
    if (!entry.is_object()) return;
    const auto it = entry.find(key);
    if (it == entry.end()) return;
    std::int32_t id = 0;
    std::string shown;
    if (it->is_string()) {
        shown = it->get<std::string>();
        // A name becomes an id, so both spellings end in the same lookup; shown keeps a readable
        // form for the message.
        id = Core::AssetIds::FromName(shown);
    } else if (it->is_number_integer()) {
        id = it->get<std::int32_t>();
        shown = std::to_string(id);
    } else {
        return;  // the reader refuses it
    }
    const Core::AssetInfo* asset = set.AssetWithId(id);
    const bool blueprint = asset != nullptr && asset->assetLabels &&
                           std::find(asset->assetLabels->begin(), asset->assetLabels->end(),
                                     "EntityBuilder") != asset->assetLabels->end();
    if (!blueprint)
        set.Error(file, pointer + "/" + key,
                  "names no blueprint of the asset database: " + shown +
                      (asset == nullptr ? "" : " is not labelled EntityBuilder"));
}

void CheckModules(const Core::DataSetView& set, const json& modules, const std::string& file,
                  const std::string& pointer) {
    // The pointer grows at each level: a bad first laboratory in the third component is reported
    // at /components/2/value/laboratories/0/config.
    for (const char* list : {"blocks", "laboratories", "containmentRooms"}) {
        const auto it = modules.find(list);
        if (it == modules.end() || !it->is_array()) continue;
        for (std::size_t k = 0; k < it->size(); ++k)
            CheckConfig(set, (*it)[k], file, pointer + "/" + list + "/" + std::to_string(k));
    }
    if (const auto it = modules.find("obelisk"); it != modules.end())
        CheckConfig(set, *it, file, pointer + "/obelisk");
    // Recovery chambers are read as one object, not as a list, and their blueprint is under
    // "moduleConfig" instead of the default key.
    if (const auto it = modules.find("recoveryChambers"); it != modules.end())
        CheckConfig(set, *it, file, pointer + "/recoveryChambers", "moduleConfig");
}

void CheckCenters(const Core::DataSetView& set) {
    for (const auto& [file, content] : set.Files()) {
        if (!content.is_object() || content.value("type", "") != "EntityBuilder") continue;
        const auto components = content.find("components");
        if (components == content.end() || !components->is_array()) continue;
        for (std::size_t k = 0; k < components->size(); ++k) {
            const json& component = (*components)[k];
            if (!component.is_object() ||
                component.value("component", "") != "CenterModulesSettings")
                continue;
            const auto value = component.find("value");
            if (value != component.end() && value->is_object())
                CheckModules(set, *value, file, "/components/" + std::to_string(k) + "/value");
        }
    }
}

}  // namespace

void RegisterFacilityDataChecks() {
    Core::DataValidator::AddSetCheck("the centers' rooms", CheckCenters);
}

}  // namespace Project
