/*
 * Keeps the player's consent in memory and in the preferences, read once on construction and
 * written when the player accepts.
 */
#include "lifecycle/consent/ConsentController.h"

#include "platform/storage/PlayerPrefs.h"
#include "studio_library/features/advertising/AppLovinManager.h"

namespace Project {

ConsentController::ConsentController()
    : consentedAlready(Platform::PlayerPrefs::GetInt(PreferenceKey, -1) == 1) {}

void ConsentController::OnConsent() {
    Platform::PlayerPrefs::SetInt(PreferenceKey, 1);
    consentedAlready = true;
    Larkspire::Utilities::Features::Advertising::AppLovin::AppLovinManager::SetHasUserConsent(true);
}

ConsentStatus ConsentController::GetConsentStatus() const {
    return consentedAlready ? ConsentStatus::ConsentedAlready : ConsentStatus::Required;
}

}  // namespace Project
