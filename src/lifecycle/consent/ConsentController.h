#pragma once

#include <cstdint>

namespace Project {

enum class ConsentStatus : std::int32_t {
    None = 0,
    NetworkTimeout = 10,
    ConsentedAlready = 20,
    GrantedOrNotRequired = 30,
    Required = 40,
};

// Whether the player accepted the consent dialog, remembered in the preferences ("cnsnt" = 1)
// so the dialog is shown only until it has been accepted once. One per process.
class ConsentController {
public:
    static constexpr const char* PreferenceKey = "cnsnt";

    // Reads the preference: any value but 1 is no consent.
    ConsentController();

    // The player accepted: remembered for every later start, and told to the ad service at
    // once. Start-up told it the consent of the preference, which was none, and it would hold
    // that until the next start.
    void OnConsent();
    ConsentStatus GetConsentStatus() const;

    bool consentedAlready = false;
};

}  // namespace Project
