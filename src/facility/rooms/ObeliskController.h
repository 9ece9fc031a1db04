#pragma once

#include <cstdint>
#include <vector>

#include "facility/centers/OfflineController.h"
#include "facility/modules/GenericModuleController.h"
#include "facility/modules/IdleSpots.h"
#include "facility/modules/ModuleBehaviours.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/numbers/BigNumber.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/ICenterController.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/engine/FrameLoop.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "presentation/world/effects/CanvasEffectInstance.h"
#include "presentation/world/movement/AgentContracts.h"

namespace Project {

class ObeliskController;
enum class Stat : std::int32_t;

// One set of monsters the endless block spawns together (repeats allowed).
struct MonsterLayoutInfo {
    std::vector<AgentType> monsters;
    static const Platform::Engine::FieldTable<MonsterLayoutInfo>& Fields();
};

// The layouts of one danger level, in order.
struct MonsterDangerLevelInfo {
    std::vector<MonsterLayoutInfo> layouts;
    static const Platform::Engine::FieldTable<MonsterDangerLevelInfo>& Fields();
};

// One row of the obelisk's tiers: what the center's level rules.
struct ObeliskTierInfo {
    std::int32_t monsterLevel = 0;
    std::int32_t maxMonsterTier = 0;
    std::int32_t dangerLevel = 0;
    std::int32_t rareShards = 1;
    std::int32_t epicShards = 1;
    std::int32_t legendaryShards = 1;
    std::int32_t breaches = 0;
    std::int32_t facilityLevelCap = 0;
    std::vector<std::int32_t> monsterWeights;

    // Rare 0, Epic 1, Legendary 2; any other rarity 1.
    std::int32_t Shards(int rarity) const;
    // One monster kind of the center, drawn by the weight of its ordinal (0 past the list);
    // None when any weight is negative or all are 0.
    AgentType GetRandomMonster(CenterType center) const;
    static const Platform::Engine::FieldTable<ObeliskTierInfo>& Fields();
};

// The monster kinds of a center (its six, or the event's four) and a kind's place among them
// (0 to 5; -1 for a figure that is no monster).
namespace ObeliskMonsters {
std::vector<AgentType> CenterMonsters(CenterType center);
int OrdinalNumber(AgentType type);
}  // namespace ObeliskMonsters

// The obelisk's settings (10032, read-only): its tier rows by level and the monster layouts by
// danger level.
class ObeliskSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    ObeliskSettings() = default;
    explicit ObeliskSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ObeliskSettings; }
    nlohmann::json ToJson() const override;
    // {"tiers": [rows], "monstersByDangerLevel": [{"layouts": [{"monsters": [kinds]}]}]}.
    void FromJson(const nlohmann::json& json) override;

    // The row of the index clamped to the list (a default row for an empty list).
    const ObeliskTierInfo& GetTierInfo(int index) const;

    std::vector<ObeliskTierInfo> tiers;
    std::vector<MonsterDangerLevelInfo> monstersByDangerLevel;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The obelisk's saved state (10033): the center's level and the indices, within the current
// danger level's layouts, of those drawn from the sack. Body: int32 level, int32 n, n int32.
class ObeliskStatus final : public Core::BinaryComponent, public Core::IJsonSerializable {
public:
    ObeliskStatus() = default;
    explicit ObeliskStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ObeliskStatus; }
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // A count that does not fit the bytes left, or a negative one, is a SerializationError.
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
    // The template form: {"level": n, "layoutsUsed": [indices]}, the level not negative.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    Platform::Rx::ReactiveProperty<std::int32_t> level{0};
    std::vector<std::int32_t> layoutsUsed;
};

class ObeliskSettingsBuilder : public Core::ComponentBuilderOf<ObeliskSettings> {};
class ObeliskStatusBuilder : public Core::ComponentBuilderOf<ObeliskStatus> {};

// A monster for a block to spawn.
struct MonsterSettings {
    AgentType type = AgentType::None;
    std::int32_t level = 1;
};

// The shuffled supply of monster layouts the endless block respawns from: the layouts of the
// current danger level whose kinds the current tier allows, each drawn once before the supply
// refills.
class MonsterSackController {
public:
    // After the current tier is known: the sack of the tier's danger level, without the layouts
    // the status says were drawn (indices past the list are ignored).
    void Setup(ObeliskController* controller, const ObeliskSettings* settings,
               ObeliskStatus* status);
    // After a level change: a new danger level replaces the sack; the same one gains the
    // layouts with a kind the new tier allows and the old did not.
    void Recalculate();
    // Draws a layout, marks it used and refills an emptied sack; the monsters at the tier's
    // monster level. Empty from an empty sack.
    std::vector<MonsterSettings> GetRandomLayout();
    // Every eligible layout back in, none marked used.
    void Reset();

    int EffectiveDangerLevel() const { return effectiveDangerLevel; }
    int EffectiveMonsterTier() const { return effectiveMonsterTier; }
    // The indices of the layouts still to be drawn, in the current danger level's list.
    const std::vector<int>& Sack() const { return sack; }

private:
    const std::vector<MonsterLayoutInfo>* Layouts() const;
    int DangerLevelOf(const ObeliskTierInfo& tier) const;
    static bool Eligible(const MonsterLayoutInfo& layout, int tier);

    ObeliskController* controller = nullptr;
    const ObeliskSettings* settings = nullptr;
    ObeliskStatus* status = nullptr;
    int effectiveDangerLevel = 1;
    int effectiveMonsterTier = 0;
    std::vector<int> sack;
};

// The obelisk's scene object (20043): its facilities, the idle spot panicking staff run to and
// the anchor of the level marker.
class ObeliskBehaviour : public GenericModuleBehaviour {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ObeliskBehaviour; }
    Platform::Engine::Link<HangAroundBehaviour> hangAroundArea;
    Platform::Engine::Link<Platform::Engine::SceneObject> indicatorRoot;
    static const Platform::Engine::FieldTable<ObeliskBehaviour>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The obelisk room (10031): its saved level is the center's level and picks the tier row; its
// facilities make Data and Cash every real minute into the room's bubble up to their caps.
//
// The minute runs on the frames' unscaled time: the game's time system being paused and the
// time scale change nothing, and no frame-less time counts. It runs from the room's
// initialisation to its disabling, so it stops for the unload and the load, and the offline
// progress pays the minutes away.
class ObeliskController final : public ResourceModuleController,
                                public IObeliskController,
                                public IOfflineObelisk {
public:
    static constexpr float ProductionInterval = 60.0f;

    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ObeliskController; }
    Project::ModuleType ModuleType() const override { return Project::ModuleType::Obelisk; }
    // Takes the settings (none: a single default row) and gets or adds the status.
    void SetEntity(Core::Entity* entity) override;

    int Level() const override;
    const Platform::Rx::ReactiveProperty<std::int32_t>* LevelProperty() const;
    // The saved level at once, then every change; the level once while the room has no status.
    Platform::Rx::Observable<int> LevelChanged() override;
    int TierShards(int rarity) const override { return CurrentTier().Shards(rarity); }
    const ObeliskTierInfo& CurrentTier() const;
    void IncreaseLevel();
    // The sum over the room's facilities of their current tier's value of the stat.
    Core::BigNumber GetCurrent(Stat stat) const;
    // Adds the production of the minutes to the bubble's Data and Cash, each up to its cap (the
    // offline progress pays the time away through it).
    void CollectData(float minutes) override;
    std::vector<MonsterSettings> GetRandomMonstersLayout() { return monsterSack.GetRandomLayout(); }
    MonsterSackController& MonsterSack() { return monsterSack; }
    const ObeliskSettings& Settings() const;
    ObeliskStatus* Status() const { return status; }
    ObeliskBehaviour* Behaviour() const { return obeliskBehaviour; }
    // The level marker while shown.
    const CanvasEffectInstance& Marker() const { return effect; }

    // The marker goes, the minute and the level subscription stop, then the room.
    void Disable() override;

protected:
    void PrimeInitialization() override;
    void FinishInitialization() override;
    // The level marker.
    void PrepareModule() override;
    void InnerOnFacilityUpgrade(IFacility* facility, const FacilityTier& previousTier,
                                const FacilityTier& currentTier) override;

private:
    void UpdateCurrentTier(int level);
    void ShowMarker();
    void OnFrame();

    const ObeliskSettings* settings = nullptr;
    ObeliskStatus* status = nullptr;
    ObeliskBehaviour* obeliskBehaviour = nullptr;
    const ObeliskTierInfo* currentTier = nullptr;
    MonsterSackController monsterSack;
    CanvasEffectInstance effect;
    bool markerShown = false;
    Platform::Rx::Subscription levelSub;
    Platform::Engine::FrameRegistration minute;
    float sinceProduction = 0.0f;
};

}  // namespace Project
