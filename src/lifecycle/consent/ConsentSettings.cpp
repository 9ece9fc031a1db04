/*
 * Turns the JSON of the consent settings into an asset, checking it while reading. The registered
 * factory reads the nested dialog entry first and then the editor status, with two helpers that
 * map names to values. The dialog and its source are required, while the scaler type and the
 * status have defaults.
 */
#include "lifecycle/consent/ConsentSettings.h"

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"

namespace Project {
namespace {

using Platform::Engine::ContentContext;

// A missing field gives ExpandedSafe. An unknown name and a value that is no string both drop to
// the Fail call at the end; nothing is returned after it, so the function relies on Fail not
// coming back. Names match exactly: "expandedSafe" is rejected.
std::int32_t ReadScalerType(const nlohmann::json& v, const ContentContext& at) {
    const auto it = v.find("scalerType");
    if (it == v.end()) return UiScreens::ExpandedSafe;
    if (it->is_string()) {
        const std::string name = it->get<std::string>();
        if (name == "ExpandedSafe") return UiScreens::ExpandedSafe;
        if (name == "ExpandedRaw") return UiScreens::ExpandedRaw;
        if (name == "ScaledByHeight") return UiScreens::ScaledByHeight;
    }
    at.At("scalerType").Fail("expected ExpandedSafe, ExpandedRaw or ScaledByHeight");
}

// Works like ReadScalerType, but a missing field gives ConsentedAlready.
ConsentStatus ReadStatus(const nlohmann::json& v, const ContentContext& at) {
    const auto it = v.find("editorConsentStatus");
    if (it == v.end()) return ConsentStatus::ConsentedAlready;
    if (it->is_string()) {
        const std::string name = it->get<std::string>();
        if (name == "None") return ConsentStatus::None;
        if (name == "NetworkTimeout") return ConsentStatus::NetworkTimeout;
        if (name == "ConsentedAlready") return ConsentStatus::ConsentedAlready;
        if (name == "GrantedOrNotRequired") return ConsentStatus::GrantedOrNotRequired;
        if (name == "Required") return ConsentStatus::Required;
    }
    at.At("editorConsentStatus").Fail("expected a consent status name");
}

}  // namespace

void ConsentSettings::RegisterContentType() {
    Platform::Engine::ContentTypes::RegisterAsset(
        "ConsentSettings", {"consentDialog", "editorConsentStatus"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto settings = std::make_unique<ConsentSettings>();
            const auto dialog = v.find("consentDialog");
            if (dialog == v.end() || !dialog->is_object())
                at.At("consentDialog").Fail("expected the dialog's screen entry");
            // Errors below are reported against the nested entry, so a bad source is placed under
            // consentDialog and not at the top of the asset.
            const ContentContext field = at.At("consentDialog");
            field.Fields(*dialog, {"source", "scalerType"});
            settings->consentDialog.source = field.String(*dialog, "source");
            // An empty key is refused while the content loads, before ConsentState would try to
            // show a dialog with it.
            if (settings->consentDialog.source.empty())
                field.At("source").Fail("expected the addressable key of the dialog's template");
            settings->consentDialog.scalerType = ReadScalerType(*dialog, field);
            settings->editorConsentStatus = ReadStatus(v, at);
            return settings;
        });
}

}  // namespace Project
