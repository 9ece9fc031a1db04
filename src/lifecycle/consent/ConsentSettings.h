#pragma once

#include "lifecycle/consent/ConsentController.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "platform/assets/Asset.h"

namespace Project {

// Where the consent dialog comes from, found through the asset system as the unique asset of
// its type. Authored as
// {"type": "ConsentSettings", "consentDialog": {"source": "<addressable key>",
//  "scalerType": "ExpandedSafe"}, "editorConsentStatus": "ConsentedAlready"}.
class ConsentSettings : public Platform::Engine::ScriptableObject {
public:
    ScreenInfo consentDialog;
    // What the editor pretends; the game never reads it.
    ConsentStatus editorConsentStatus = ConsentStatus::ConsentedAlready;

    static void RegisterContentType();
};

}  // namespace Project
