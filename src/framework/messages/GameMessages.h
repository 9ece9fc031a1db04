#pragma once

// Every common message record of the game.
#include "framework/messages/AgentMessages.h"
#include "framework/messages/EconomyMessages.h"
#include "framework/messages/FacilityMessages.h"
#include "framework/messages/IMessage.h"
#include "framework/messages/ResearchMessages.h"
