/*
 * Renders the four consent flags as text, one line per flag with a trailing newline; a user with
 * only isGdprUser set gives "isGdprUser: True" followed by three lines ending in False.
 */
#include "studio_library/features/analytics/ConsentData.h"

namespace Larkspire::Utilities::Features::Analytics {

namespace {
const char* Bool(bool value) {
    return value ? "True" : "False";
}
}  // namespace

std::string ConsentData::ToString() const {
    std::string text;
    text += std::string("isGdprUser: ") + Bool(isGdprUser) + "\n";
    text += std::string("forDataUsage: ") + Bool(forDataUsage) + "\n";
    text += std::string("forAdsPersonalization: ") + Bool(forAdsPersonalization) + "\n";
    text += std::string("forAppTracking: ") + Bool(forAppTracking) + "\n";
    return text;
}

}  // namespace Larkspire::Utilities::Features::Analytics
