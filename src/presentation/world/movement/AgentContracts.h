#pragma once

#include <cstdint>

namespace Project {

// What the walking and interaction code needs of the agents and centers subsystems. Those
// subsystems implement these interfaces; nothing here depends on them.

// The kind of a figure (saved as a signed 32-bit number). The agents subsystem owns the full
// list; the presentation names only the kinds it mentions.
enum class AgentType : std::int32_t {
    None = 0,
    Engineer = 10,
    Scientist = 20,
    Mystic = 30,
};

// One blow: the stat it hits, its size and whether reaching zero kills.
struct StatDamage {
    std::int32_t stat = 0;
    float value = 0;
    bool fatal = false;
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
