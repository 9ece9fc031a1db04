/*
 * Answers questions about classes and fields from four constant tables: asset labels, alias bits,
 * categories and descriptions. Each public function hands its own table and a fallback to one
 * shared search, so an unlisted key is a normal answer and raises no error. The tables are
 * constants over string literals, so no set-up call is needed and the returned views stay valid
 * for the whole run. Keys are plain text, so renaming a class or field needs the same change here,
 * or its lookup quietly gives the fallback.
 */
#include "framework/assets/EditorAttributes.h"

#include <utility>

namespace Core {

namespace {

// V is deduced from both the table and the fallback, and the two must agree, which is why callers
// pass std::string_view() rather than a bare literal. N comes from the array, so a new row needs
// no count changed.
template <typename V, std::size_t N>
V Lookup(const std::pair<std::string_view, V> (&table)[N], std::string_view key, V fallback) {
    // Rows are tried from the top and the whole key is compared, case included. If two rows had
    // the same key, the second would never be reached.
    for (const auto& [name, value] : table)
        if (name == key) return value;
    return fallback;
}

// Keys join class and field with a dot, because the field name alone does not decide the label:
// BlockInfo.config gives EntityBuilder, while ModuleInfo.config gives Module.
constexpr std::pair<std::string_view, std::string_view> AssetLabels[] = {
    {"EntityBuilder.ancestor", AssetLabelNames::EntityBuilder},
    {"EntityCreationInfo.config", AssetLabelNames::EntityBuilder},
    {"BlockInfo.config", AssetLabelNames::EntityBuilder},
    {"EventSettingsComponent.centerConfig", AssetLabelNames::EntityBuilder},
    {"FocusCamera.config", AssetLabelNames::EntityBuilder},
    {"EntityPick.specific", AssetLabelNames::EntityBuilder},
    {"ModuleInfo.config", AssetLabelNames::Module},
    {"UnlockModuleBlockReward.config", AssetLabelNames::Module},
    {"NumerousModuleSettings.moduleConfig", AssetLabelNames::Module},
    {"ResearchSettings.configs", AssetLabelNames::ResearchInfo},
    {"ResearchEffectInfo.requiredResearch", AssetLabelNames::ResearchInfo},
    {"HaveResearchQuest.research", AssetLabelNames::ResearchInfo},
    {"WaitForResearchStarted.research", AssetLabelNames::ResearchInfo},
    {"ScenariosComponent.scenarios", AssetLabelNames::Scenario},
    {"EventSettingsComponent.welcomeTutorial", AssetLabelNames::Scenario},
    {"EventSettingsComponent.oneShotTutorials", AssetLabelNames::Scenario},
    {"EventSettingsComponent.repeatedTutorials", AssetLabelNames::Scenario},
    {"CenterGuildsSettings.engineersGuild", AssetLabelNames::Guild},
    {"CenterGuildsSettings.scientistsGuild", AssetLabelNames::Guild},
    {"CenterGuildsSettings.mysticsGuild", AssetLabelNames::Guild},
    {"CenterGuildsSettings.monstersGuild", AssetLabelNames::Guild},
    {"AgentConfigSettings.configs", AssetLabelNames::Agent},
    {"MysticCardConfig.config", AssetLabelNames::Agent},
    {"ConfigInfo.config", AssetLabelNames::Agent},
    {"MoveByWaypointsEffect.effect", AssetLabelNames::VisualEffect},
    {"SceneObjectSource.asset", AssetLabelNames::PooledAsset},
    {"ComponentSource.asset", AssetLabelNames::PooledAsset},
    {"ObjectSource.pooledAsset", AssetLabelNames::PooledAsset},
    {"AgentManipulator.item", AssetLabelNames::PooledAsset},
};

// Values are bits stored as plain integers, so that 0 can stand for an unlisted field although the
// enum has no such member. The rows give 1, 2 and 8; a field open to entity types and controllers
// would hold 1 | 2 = 3.
constexpr std::pair<std::string_view, std::int32_t> AliasRestrictions[] = {
    {"TypeComponent.alias", static_cast<std::int32_t>(AliasRestriction::EntityTypes)},
    {"InitializedComponent.initializedControllers",
     static_cast<std::int32_t>(AliasRestriction::Controllers)},
    {"TypeAlias.TestMainController", static_cast<std::int32_t>(AliasRestriction::SceneObjectLink)},
};

// Keys here are bare class names, with no field part. Whole names are compared, so OfflineSettings
// gives App while CenterOfflineSettings gives Centers. Row order does not affect the answers,
// since no class is listed twice.
constexpr std::pair<std::string_view, std::string_view> Categories[] = {
    {"OfflineSettings", "App"},
    {"VideoSettings", "App"},
    {"BreachSettings", "Centers"},
    {"CenterAreaSettings", "Centers"},
    {"CenterModulesSettings", "Centers"},
    {"CenterOfflineSettings", "Centers"},
    {"CenterRulesSettings", "Centers"},
    {"CenterSettings", "Centers"},
    {"CenterTypeComponent", "Centers"},
    {"GrowthSettings", "Centers"},
    {"NotificationSettings", "Centers"},
    {"CenterStatusComponent", "General"},
    {"ConstructionController", "General"},
    {"SceneObjectSourceComponent", "General"},
    {"GlobalCurrencyStatusComponent", "General"},
    {"InitializedComponent", "General"},
    {"IntradayTimeSettings", "General"},
    {"LocalCurrencyStatusComponent", "General"},
    {"PictureComponent", "General"},
    {"SpeedComponent", "General"},
    {"TypeComponent", "General"},
    {"AgentConfigSettings", "Guilds"},
    {"CenterGuildsSettings", "Guilds"},
    {"AdsOffersSettings", "Mechanics"},
    {"CardCollectionSettings", "Mechanics"},
    {"ChestsSettings", "Mechanics"},
    {"ConstructionControllerSettings", "Mechanics"},
    {"ContractsSettingsComponent", "Mechanics"},
    {"EventSettingsComponent", "Mechanics"},
    {"FinancialManagersSettings", "Mechanics"},
    {"IncomeManagersSettings", "Mechanics"},
    {"LimitedOffersSettings", "Mechanics"},
    {"PartialSkippingSettings", "Mechanics"},
    {"ResearchSettings", "Mechanics"},
    {"VipCampaignSettings", "Mechanics"},
    {"BasicModuleSettings", "Modules"},
    {"BlockSettings", "Modules"},
    {"ConstructionSettings", "Modules"},
    {"ContainmentRoomSettings", "Modules"},
    {"FacilitiesSettings", "Modules"},
    {"FacilitiesStatus", "Modules"},
    {"MonsterDatabaseComponent", "Modules"},
    {"MonsterVisibilitySettings", "Modules"},
    {"ObeliskSettings", "Modules"},
    {"ResearchSessionSettings", "Modules"},
    {"ScenarioStepsComponent", "Scenarios"},
    {"ScenariosComponent", "Scenarios"},
    {"ArchetypeProtectionSettings", "Staff"},
    {"BasicGuildSettings", "Staff"},
    {"EngineersSettings", "Staff"},
    {"FightingSettings", "Staff"},
    {"MonsterSettings", "Staff"},
    {"MysticsSettings", "Staff"},
    {"MysticsStatus", "Staff"},
    {"PatrolSettings", "Staff"},
    {"RegularStaffSettings", "Staff"},
    {"ScientistsSettings", "Staff"},
    {"StaffSettings", "Staff"},
    {"TestComponent", "Test"},
    {"DateTimeComponent", "Time"},
};

// Adjacent literals are joined into one text, so a piece that is continued must keep its trailing
// space or two words run together.
constexpr std::pair<std::string_view, std::string_view> Descriptions[] = {
    {"InGameTrigger",
     "Срабатывает, когда игрок попадает в окно игры – при старте новой игры или после экрана 'С "
     "возвращением'"},
    {"InstantTrigger", "Срабатывает моментально"},
    {"NeverTrigger", "Срабатывает никогда"},
    {"OnGameViewScreenTrigger", "Срабатывает, когда игрок находится в главном экране игры"},
    {"WaitTrigger", "Срабатывает через время"},
    {"ToggleRealtime", "включение/остановка реального времени для всех расчетов игры"},
    {"WaitForBlockCleared", "Ожидание зачистки блока с указанным индексом"},
    {"WaitForChestOpened", "Ожидание открытия сундука"},
    {"WaitForNoScreensOpened", "Ожидание закрытия всех экранов"},
    {"WaitForResearchStarted", "Ожидание начала исследования"},
    {"WaitForScreen", "Ожидание открытия/закрытияu экрана"},
    {"WaitInRealTimeScenarioStep", "Ожидание realSeconds реального времени"},
    {"FacilityTierCondition",
     "Выполняется, когда в модуле есть хотя бы одно оборудование нужного типа, имеющее уровень "
     "тира в нужном диапазоне"},
    {"ScenarioCompletedCondition", "Выполняется, когда завершены все перечисленные туториалы"},
};

}  // namespace

// The empty fallback has a null data(), so test the result with empty() and do not hand its data()
// to code that expects a C string.
std::string_view EditorAttributes::AssetLabelOf(std::string_view field) {
    return Lookup(AssetLabels, field, std::string_view());
}

// 0 shares no bit with a restriction, so HasFlag on the value cast back to AliasRestriction is
// false for each flag. TypeAlias.TestMainController gives 8, for which only SceneObjectLink tests
// true.
std::int32_t EditorAttributes::AliasRestrictionOf(std::string_view field) {
    return Lookup(AliasRestrictions, field, std::int32_t{0});
}

std::string_view EditorAttributes::CategoryOf(std::string_view componentClass) {
    return Lookup(Categories, componentClass, std::string_view());
}

// Triggers, steps and conditions share this one table, so a class name has to be unique across all
// three kinds.
std::string_view EditorAttributes::DescriptionOf(std::string_view scenarioClass) {
    return Lookup(Descriptions, scenarioClass, std::string_view());
}

}  // namespace Core
