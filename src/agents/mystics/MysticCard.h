#pragma once

#include <cstdint>
#include <vector>

#include "agents/model/AgentModel.h"
#include "agents/monsters/MonsterComponents.h"
#include "facility/facilities/FacilityTypes.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

// The 28 mystic cards. Stored as 32 bits.
enum class CardId : std::int32_t {
    None = 0,
    TomasVellin = 1,
    OdaKrenn = 2,
    RiuSakamor = 3,
    BrotherAlcazo = 4,
    CorporalMunt = 5,
    PiersOdell = 6,
    KarimZahedi = 7,
    GretaFallow = 8,
    Selka = 9,
    Vosque = 10,
    Quilla = 11,
    LucaFerrand = 12,
    OrvikTheUndying = 13,
    MarisaColetti = 14,
    Doruv = 15,
    Thessa = 16,
    Quorel = 17,
    Vask = 18,
    OttoBrandl = 19,
    ClaraVedras = 20,
    Zevko = 21,
    Tansy = 22,
    Dacre = 23,
    Serath = 24,
    Brontal = 25,
    FaithMorrow = 26,
    Lumo = 27,
    Brisk = 28,
};

// A mystic card's authored values: the agent's blueprint and its Body, damage and damage per
// second by level.
struct MysticCardValues {
    std::int32_t config = 0;
    UpgradableValue body;
    UpgradableValue damage;
    UpgradableValue dps;
};

// A mystic's card as the agents see it. The card collection makes the cards; the stat rules
// live here so that every card follows them.
class IMysticCard {
public:
    virtual ~IMysticCard() = default;
    virtual CardId MysticCardID() const = 0;
    virtual AgentFactionType Faction() const = 0;
    virtual const MysticCardValues& Values() const = 0;
    virtual Platform::Rx::ReactiveProperty<std::int32_t>& Level() = 0;
    virtual bool IsUnlocked() const = 0;
    // The saved current Body.
    virtual float Body() const = 0;
    virtual void SetBody(float value) = 0;

    // The blueprint of the card's agent.
    std::int32_t ConfigID() const { return Values().config; }
    std::int32_t CardLevel() const;
    // Body: statMultiplier × body at the level; Damage and DamagePerSecond: damageMultiplier ×
    // damage or dps at the level; a level below 1 counts as 1; any other stat 0.
    float Max(Project::Stat stat, int level) const;
    float Max(Project::Stat stat) const { return Max(stat, CardLevel()); }
    float MaxNextLevel(Project::Stat stat) const { return Max(stat, CardLevel() + 1); }
    // Body: the saved body; Damage and DamagePerSecond: their maximum; others 0.
    float Current(Project::Stat stat) const;
    // Body only; other stats are ignored.
    void SetCurrent(Project::Stat stat, float value);
    // Body only: the current Body moved by delta, kept within 0..Max(Body).
    void UpdateCurrent(Project::Stat stat, float delta);

    float StatMultiplier() const { return statMultiplier; }
    float DamageMultiplier() const { return damageMultiplier; }
    // A new stat research level: the current Body moves by the change of the maximum.
    void SetStatMultiplier(float value);
    void SetDamageMultiplier(float value) { damageMultiplier = value; }
    // (percent + 100) / 100 of a research effect; 1 without one.
    static float ResearchMultiplier(const std::int32_t* percent);

protected:
    float statMultiplier = 1;
    float damageMultiplier = 1;
};

// The card collection as the mystics guild reads it (the economy's collection implements it).
class IMysticCards {
public:
    virtual ~IMysticCards() = default;
    // Every mystic card, in the collection's order.
    virtual std::vector<IMysticCard*> MysticCards() const = 0;
    virtual IMysticCard* GetMysticCard(CardId id) const = 0;
    // The game's collection, or null.
    static IMysticCards* Current();
};

// Published on the game's broker when a mystic card rises a level.
struct MysticLevelUp {
    IMysticCard* Mystic = nullptr;
};

}  // namespace Project
