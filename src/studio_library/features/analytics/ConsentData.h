#pragma once

#include <string>

namespace Larkspire::Utilities::Features::Analytics {

// The user's consent as the ad-mediation service reports it; immutable once built.
class ConsentData {
public:
    ConsentData(bool isGdprUser, bool forDataUsage, bool forAdsPersonalization, bool forAppTracking)
        : isGdprUser(isGdprUser),
          forDataUsage(forDataUsage),
          forAdsPersonalization(forAdsPersonalization),
          forAppTracking(forAppTracking) {}

    const bool isGdprUser;
    const bool forDataUsage;
    const bool forAdsPersonalization;
    const bool forAppTracking;

    std::string ToString() const;
};

}  // namespace Larkspire::Utilities::Features::Analytics
