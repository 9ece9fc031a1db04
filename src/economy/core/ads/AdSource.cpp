/*
 * Maps an ad placement to its fixed text name through one switch, and throws for a value that
 * matches no member.
 */
#include "economy/core/ads/AdSource.h"

#include <stdexcept>

namespace Project {

const char* AdSourceName(AdSource source) {
    // Without a default label, a compiler that warns about unhandled enum values can point out a
    // new member that has no name here.
    switch (source) {
        case AdSource::None:
            return "None";
        case AdSource::Debug:
            return "Debug";
        case AdSource::WelcomeBoost:
            return "WelcomeBoost";
        case AdSource::FreeChest:
            return "FreeChest";
        case AdSource::VipCampaign:
            return "VipCampaign";
        case AdSource::MoneyOffer:
            return "MoneyOffer";
        case AdSource::SamplesOffer:
            return "SamplesOffer";
        case AdSource::MonsterOffer:
            return "MonsterOffer";
        case AdSource::OperativeOffer:
            return "OperativeOffer";
        case AdSource::SessionOperative:
            return "SessionOperative";
        case AdSource::PartialSkippingModule:
            return "PartialSkippingModule";
        case AdSource::PartialSkippingResearch:
            return "PartialSkippingResearch";
        case AdSource::PartialSkippingMystic:
            return "PartialSkippingMystic";
    }
    // Reached when a number without a member was cast to AdSource, for example 5, which lies in
    // the gap between Debug (1) and WelcomeBoost (10).
    throw std::out_of_range("source");
}

}  // namespace Project
