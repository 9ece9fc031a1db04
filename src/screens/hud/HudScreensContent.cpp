/*
 * Teaches the content loader to fill the HUD's elements from JSON. For each element type,
 * RegisterHudScreensContent supplies a type name, the accepted field names and a function that
 * copies the values into a new element's public fields. Most of them are links, stored as targets
 * that the elements resolve later, when they are shown or updated. Nested offer templates are
 * parsed on the spot and report their errors at the place in the content where they occur.
 */
#include "screens/hud/HudScreensContent.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/looks/LooksJson.h"
#include "screens/hud/GameViewScreen.h"

namespace Project {

namespace {

using namespace Core::UI::Json;
using nlohmann::json;
using Platform::Engine::ContentContext;
using Platform::Engine::SceneObject;
using Platform::Ui::Text;

// Called first by every filler below, because this field comes from the common element base; it is
// false when the content leaves it out.
void ReadElementFields(Core::UI::UIElement& e, const json& v, const ContentContext& at) {
    e.useElementHandlers = at.Bool(v, "useElementHandlers", false);
}

}  // namespace

// In each registration the list of names matches the keys its function reads, so a new field has
// to be added in both places.
void RegisterHudScreensContent() {
    RegisterFilled<CurrencyPanel>("CurrencyPanel", {"icon", "amountText", "useElementHandlers"},
                                  [](auto& p, const json& v, const auto& at) {
                                      ReadElementFields(p, v, at);
                                      p.icon = ReadLink<Platform::Ui::Image>(v, "icon", at);
                                      p.amountText = ReadLink<Text>(v, "amountText", at);
                                  });
    RegisterFilled<CenterTimePanel>("CenterTimePanel",
                                    {"hoursText", "minutesText", "useElementHandlers"},
                                    [](auto& p, const json& v, const auto& at) {
                                        ReadElementFields(p, v, at);
                                        p.hoursText = ReadLink<Text>(v, "hoursText", at);
                                        p.minutesText = ReadLink<Text>(v, "minutesText", at);
                                    });
    RegisterFilled<VipCampaignInfoPanel>(
        "VipCampaignInfoPanel", {"timePanel", "timeLeft", "softBonus", "useElementHandlers"},
        [](auto& p, const json& v, const auto& at) {
            ReadElementFields(p, v, at);
            // A plain scene object, since the panel only switches it on and off; the game view's
            // field of the same name links a CenterTimePanel.
            p.timePanel = ReadLink<SceneObject>(v, "timePanel", at);
            p.timeLeft = ReadLink<Text>(v, "timeLeft", at);
            p.softBonus = ReadLink<Text>(v, "softBonus", at);
        });
    RegisterFilled<AdsOfferMiniPanel>(
        "AdsOfferMiniPanel", {"button", "amountText", "useElementHandlers"},
        [](auto& p, const json& v, const auto& at) {
            ReadElementFields(p, v, at);
            p.button = ReadLink<Platform::Ui::Button>(v, "button", at);
            p.amountText = ReadLink<Text>(v, "amountText", at);
        });
    RegisterFilled<AdsOffersPanel>(
        "AdsOffersPanel", {"elementsContainer", "offerSettings", "useElementHandlers"},
        [](auto& p, const json& v, const auto& at) {
            ReadElementFields(p, v, at);
            p.elementsContainer = ReadLink<Platform::Ui::RectTransform>(v, "elementsContainer", at);
            // Order matters: AdsOffersPanel::ShowOffer takes the first entry with the offer's
            // type, so a later duplicate goes unused.
            p.offerSettings = ReadArray<AdsOffersPanel::OfferTemplateSettings>(
                v, "offerSettings", at, [](const json& e, const ContentContext& c) {
                    c.Fields(e, {"type", "template"});
                    AdsOffersPanel::OfferTemplateSettings settings;
                    // Compared with the numeric value of the offer's type, so renumbering those
                    // types would also require changing the content. Left out, it is 0.
                    settings.type = c.Int32(e, "type", 0);
                    try {
                        settings.source =
                            Core::SceneObjectSource::FromJson(c.Require(e, "template"));
                    } catch (const std::invalid_argument& error) {
                        c.At("template").Fail(error.what());
                    }
                    return settings;
                });
        });
    RegisterFilled<GameViewScreen>(
        "GameViewScreen",
        {"timePanel", "softCurrency", "softCurrencies", "data", "gems", "paraenergy",
         "vipCampaignInfo", "offers", "adsButtonLock", "canvasPanels", "contractsWidget",
         "cashTarget", "dataTarget", "paraenergyTarget", "gemsTarget", "storeTarget", "uiElements",
         "useElementHandlers"},
        [](auto& s, const json& v, const auto& at) {
            ReadElementFields(s, v, at);
            // This list belongs to the UiElementsRoot base; the links after it are
            // GameViewScreen's own.
            s.uiElements = ReadLinks<Core::UI::UIElement>(v, "uiElements", at);
            s.timePanel = ReadLink<CenterTimePanel>(v, "timePanel", at);
            s.softCurrency = ReadLink<CurrencyPanel>(v, "softCurrency", at);
            // The number of links caps how many currencies a price preview can show, and their
            // order is the order in which they are filled.
            s.softCurrencies = ReadLinks<CurrencyPanel>(v, "softCurrencies", at);
            s.data = ReadLink<CurrencyPanel>(v, "data", at);
            s.gems = ReadLink<CurrencyPanel>(v, "gems", at);
            s.paraenergy = ReadLink<CurrencyPanel>(v, "paraenergy", at);
            s.vipCampaignInfo = ReadLink<VipCampaignInfoPanel>(v, "vipCampaignInfo", at);
            s.offers = ReadLink<AdsOffersPanel>(v, "offers", at);
            s.adsButtonLock = ReadLink<SceneObject>(v, "adsButtonLock", at);
            // The canvases whose sorting override is switched while the welcome-back element is
            // up.
            s.canvasPanels = ReadLinks<Platform::Ui::Canvas>(v, "canvasPanels", at);
            s.contractsWidget = ReadLink<SceneObject>(v, "contractsWidget", at);
            s.cashTarget = ReadLink<MagnetParticlesTarget>(v, "cashTarget", at);
            s.dataTarget = ReadLink<MagnetParticlesTarget>(v, "dataTarget", at);
            s.paraenergyTarget = ReadLink<MagnetParticlesTarget>(v, "paraenergyTarget", at);
            s.gemsTarget = ReadLink<MagnetParticlesTarget>(v, "gemsTarget", at);
            // Also the fallback destination for currencies that have no counter target of their
            // own.
            s.storeTarget = ReadLink<MagnetParticlesTarget>(v, "storeTarget", at);
        });
}

}  // namespace Project
