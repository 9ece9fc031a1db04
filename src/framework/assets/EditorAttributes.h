#pragma once

#include <cstdint>
#include <string_view>

namespace Core {

// Marks that classes and fields carry for the authoring tools, held as tables next to the
// classes they describe. The validator reads the asset labels of id fields; the read-only
// mark of components is read by the entity model itself (Component::IsReadOnly).

// Which aliases an alias field may hold.
enum class AliasRestriction : std::int32_t {
    EntityTypes = 1,
    Controllers = 2,
    RefContexts = 4,
    SceneObjectLink = 8,
};
constexpr AliasRestriction operator|(AliasRestriction a, AliasRestriction b) {
    return static_cast<AliasRestriction>(static_cast<std::int32_t>(a) |
                                         static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(AliasRestriction value, AliasRestriction flag) {
    return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) != 0;
}

// How an asset-id field is picked in the editor.
enum class FillingType : std::int32_t { Popup = 1, AutoComplete = 2 };

// The asset-system labels that id fields name.
struct AssetLabelNames {
    static constexpr const char* All = "all";
    static constexpr const char* Unique = "Unique";
    static constexpr const char* EntityBuilder = "EntityBuilder";
    static constexpr const char* Module = "Module";
    static constexpr const char* ResearchInfo = "ResearchInfo";
    static constexpr const char* Scenario = "Scenario";
    static constexpr const char* Guild = "Guild";
    static constexpr const char* Agent = "Agent";
    static constexpr const char* VisualEffect = "VisualEffect";
    static constexpr const char* PooledAsset = "PooledAsset";
};

struct EditorAttributes {
    // The label whose entries an asset-id field ("Class.field") may hold; empty when the field
    // holds no asset id.
    static std::string_view AssetLabelOf(std::string_view field);
    // Which aliases an alias field ("Class.field") offers; nothing (0) for other fields.
    static std::int32_t AliasRestrictionOf(std::string_view field);
    // The blueprint editor's category of a component class; empty for an unlisted class.
    static std::string_view CategoryOf(std::string_view componentClass);
    // The editor's explanation of a scenario trigger, step or condition; empty when none.
    static std::string_view DescriptionOf(std::string_view scenarioClass);
    // The unique assets whose strings tag pickers offer.
    static constexpr std::string_view TagSources[] = {"TutorialObjectsTags", "InputObjectsTags",
                                                      "CameraTargetsTags"};
    // The view config whose entries the picture of a contract is picked from.
    static constexpr std::string_view ContractsViewConfig = "contracts_view_config";
};

}  // namespace Core
