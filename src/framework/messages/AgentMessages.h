#pragma once

#include <cstdint>

#include "framework/messages/IMessage.h"

namespace Project::Messages {

// Published after AgentRemovedMessage when the agent dies.
struct AgentDiedMessage : AgentMessage<BaseAgentController*> {
    using AgentMessage::AgentMessage;
};

struct AgentRemovedMessage : AgentMessage<BaseAgentController*> {
    using AgentMessage::AgentMessage;
};

// The agent's status changed after its initialisation.
struct AgentStatusChangedMessage : AgentMessage<BaseAgentController*> {
    using AgentMessage::AgentMessage;
};

// Once per stunned monster at the end of a fight.
struct MonsterCatchedMessage : AgentMessage<MonsterController*> {
    using AgentMessage::AgentMessage;
};

struct MonsterArrivedToCellMessage : AgentMessage<MonsterController*> {
    using AgentMessage::AgentMessage;
};

struct StaffRestoredMessage : AgentMessage<StaffAgentController*> {
    using AgentMessage::AgentMessage;
};

struct EggBagFilledMessage : ObjectMessage<EngineerController*> {
    using ObjectMessage::ObjectMessage;

    EngineerController* Engineer() const { return obj; }
};

struct BreachClosedMessage : IMessage {};

// A monster's kind, rarity and level at the moment it was caught or died: what the contract
// statistics record of it.
struct MonsterSnapshot {
    AgentType type;
    Rarity rarity;
    std::int32_t level;
};

// Published with MonsterCatchedMessage, once per caught monster.
struct MonsterCatchRecordMessage : IMessage {
    MonsterSnapshot monster;
    explicit MonsterCatchRecordMessage(MonsterSnapshot monster) : monster(monster) {}
};

// Published with AgentDiedMessage when the agent is a monster.
struct MonsterDeathRecordMessage : IMessage {
    MonsterSnapshot monster;
    explicit MonsterDeathRecordMessage(MonsterSnapshot monster) : monster(monster) {}
};

// A monster yields trophies. `source` is the monster that yields them (null when unknown): a
// block fight counts only the trophies of its own monsters.
struct ReceiveCurrenciesMessage : IMessage {
    Currency currency;
    std::int32_t number;
    BaseAgentController* source = nullptr;

    ReceiveCurrenciesMessage(Currency currency, std::int32_t number,
                             BaseAgentController* source = nullptr)
        : currency(currency), number(number), source(source) {}
};

}  // namespace Project::Messages
