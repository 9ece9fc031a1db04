#pragma once

#include <cstdint>

namespace Project {

// What the walking and interaction code needs of the agents and centers subsystems. Those
// subsystems implement these interfaces; nothing here depends on them.

// The kind of a figure (saved as a signed 32-bit number): staff, then the monsters of each
// center, each range consecutive. The agents subsystem holds the helpers over it.
enum class AgentType : std::int32_t {
    None = 0,
    Engineer = 10,
    Scientist = 20,
    Mystic = 30,
    C1_Monster1 = 50,
    C1_Monster2 = 51,
    C1_Monster3 = 52,
    C1_Monster4 = 53,
    C1_Monster5 = 54,
    C1_Monster6 = 55,
    C2_Monster1 = 100,
    C2_Monster2 = 101,
    C2_Monster3 = 102,
    C2_Monster4 = 103,
    C2_Monster5 = 104,
    C2_Monster6 = 105,
    C3_Monster1 = 150,
    C3_Monster2 = 151,
    C3_Monster3 = 152,
    C3_Monster4 = 153,
    C3_Monster5 = 154,
    C3_Monster6 = 155,
    E1_Monster1 = 200,
    E1_Monster2 = 201,
    E1_Monster3 = 202,
    E1_Monster4 = 203,
};

// One blow: the stat it hits, its size and whether reaching zero kills.
struct StatDamage {
    std::int32_t stat = 0;
    float value = 0;
    bool fatal = false;

    static StatDamage Create(std::int32_t stat, float value, bool fatal) {
        return {stat, value, fatal};
    }
};

// The task runner of a figure.
class IBrainController {
public:
    virtual ~IBrainController() = default;
};

// Something a figure uses (a facility, decor).
class IInteractable {
public:
    virtual ~IInteractable() = default;
};

// An area of a center that figures stand in.
class IAgentArea {
public:
    virtual ~IAgentArea() = default;
};

// The patrol walker of a figure.
class IPatrolController {
public:
    virtual ~IPatrolController() = default;
};

}  // namespace Project
