#pragma once

#include <memory>

#include "agents/model/BaseAgentController.h"
#include "agents/model/StatController.h"
#include "agents/monsters/MonsterController.h"
#include "agents/mystics/MysticCard.h"
#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "platform/rx/Observable.h"

namespace Project {

// A mystic's stat, kept on its card: the current value is the card's, its maximum the card's at
// its level. A level-up of the same card announces the maximum, then the current value.
class MysticStatController final : public StatController {
public:
    // The card outlives the controller (the collection keeps it for the session).
    MysticStatController(IMysticCard& card, Project::Stat stat);
    ~MysticStatController() override { Dispose(); }
    Project::Stat StatType() const override { return stat; }
    float Current() const override { return card->Current(stat); }
    void SetCurrentRaw(float value) override { card->SetCurrent(stat, value); }
    float Max() const override { return card->Max(stat); }

private:
    IMysticCard* card;
    Project::Stat stat;
};

// The saved card id of a mystic agent (25007): one int32.
class MysticsStatus final : public Core::BinaryComponent {
public:
    MysticsStatus() = default;
    explicit MysticsStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    CardId cardID = CardId::None;
};

// The mystics' read-only settings (20032): no fields.
class MysticsSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    MysticsSettings() = default;
    explicit MysticsSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    nlohmann::json ToJson() const override;
    // An empty object; any field is refused.
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<MysticsSettings>(*this);
    }
};

class MysticsSettingsBuilder final : public Core::ComponentBuilderOf<MysticsSettings> {};

// A mystic agent (10025): its health and damage from its card, the damage buff of the room it
// stands in, healing on the center's hourly tick while out of a fight.
class MysticController final : public StaffAgentController, public IFactionAgent {
public:
    Core::TypeAlias GetTypeAlias() const override;
    Project::AgentType AgentType() const override { return Project::AgentType::Mystic; }
    int Level() const override { return card ? card->CardLevel() : 0; }
    IMysticCard* Card() const { return card; }
    // After the disabling (a death takes the entity and its status) the last id stays.
    CardId CardID() const { return status ? status->cardID : lastCardID; }
    MysticsStatus* Status() const { return status; }
    float DamageBuff() const { return damageBuff; }
    bool DamageBonusShown() const { return damageBonusShown; }
    AgentFactionType Faction() const override {
        return card ? card->Faction() : AgentFactionType::Brood;
    }
    void SetCard(IMysticCard* value);

    // Body, the card's damage raised by the room's buff, fatal.
    StatDamage HitDamage(IAgent* target) override;
    // Monsters that are valid targets.
    bool IsAggressiveTo(IAgent* target) override;
    // Valid at once, then Valid or Dead with every later change of the valid-target flag.
    Platform::Rx::Observable<AgentState> AgentCombatState();

    void OnAreaEnter(IAgentArea* area) override;
    void OnAreaExit(IAgentArea* area) override;
    // The card of the saved id, the base spawn, then the guild and its sources.
    Platform::Tasks::Task<bool> Spawn(const IPointInfo& spawnInfo) override;
    void Die() override;
    void Disable() override;
    void SetEntity(Core::Entity* entity) override;

protected:
    std::unique_ptr<StatController> CreateStatController(Project::Stat stat) override;
    void FinishInitialization() override;

private:
    void UpdateDamageBuff();
    void OnCenterTick();

    IMysticCard* card = nullptr;
    MysticsStatus* status = nullptr;
    CanvasEffectInstance damageBonusEffect;
    float damageBuff = 0;
    bool damageBonusShown = false;
    CardId lastCardID = CardId::None;
};

}  // namespace Project
