#pragma once

#include <cstdint>

namespace Project {

// The placement of a rewarded ad; its name goes to analytics. Stored as 32 bits.
enum class AdSource : std::int32_t {
    None = 0,
    Debug = 1,
    WelcomeBoost = 10,
    FreeChest = 11,
    VipCampaign = 12,
    MoneyOffer = 13,
    SamplesOffer = 14,
    MonsterOffer = 15,
    OperativeOffer = 16,
    SessionOperative = 17,
    PartialSkippingModule = 18,
    PartialSkippingResearch = 19,
    PartialSkippingMystic = 20,
};

// The member's name ("PartialSkippingModule"); a value outside the enum is a
// std::out_of_range("source").
const char* AdSourceName(AdSource source);

}  // namespace Project
