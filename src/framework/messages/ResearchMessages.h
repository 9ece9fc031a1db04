/*
 * Gives the protected ResearchMessage constructor two public record types, so only the type tells
 * a start from a finish.
 */
#pragma once

#include "framework/messages/IMessage.h"

namespace Project::Messages {

struct ResearchStartedMessage : ResearchMessage {
    explicit ResearchStartedMessage(ResearchData* research) : ResearchMessage(research) {}
};

struct ResearchFinishedMessage : ResearchMessage {
    explicit ResearchFinishedMessage(ResearchData* research) : ResearchMessage(research) {}
};

}  // namespace Project::Messages
