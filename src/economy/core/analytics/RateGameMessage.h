#pragma once

#include "framework/messages/IMessage.h"

namespace Project::Messages {

// Published by the rate-the-game scenario step; nothing in the game receives it.
struct RateGameMessage : IMessage {};

}  // namespace Project::Messages
