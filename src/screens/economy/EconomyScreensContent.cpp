/*
 * Binds the names of content fields to members of the research and offer screen types, each with a
 * reader that fits the member: a link to another object, a colour, a flag, an enum, an array or a
 * nested object. Every Fields() builds its table on the first call, keeps it in a local static and
 * hands out a reference to that one table. The research tile types share PanelFields, which a
 * selectable tile extends with entries of its own. RegisterEconomyScreensContent then registers
 * the behaviour types under their class names. The offer types also clone themselves through these
 * tables.
 */
#include "platform/assets/FieldTable.h"
#include "presentation/ui/looks/LooksJson.h"
#include "screens/economy/OfferScreens.h"
#include "screens/economy/ResearchScreen.h"
#include "screens/hud/GameViewScreen.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Platform::Engine::FieldTable;
using Platform::Engine::SceneObject;
using Platform::Ui::Button;
using Platform::Ui::Image;
using Platform::Ui::Text;

namespace {

// The fields every research tile has, for the tile kinds' own tables.
template <typename T>
FieldTable<T> PanelFields() {
    // T must have a member for every name below, or the instantiation fails to compile. The table
    // is typed by the concrete tile and returned by value, so a caller can go on chaining entries
    // for T's own members. A field added here reaches every tile kind that calls this function;
    // one that a single kind has belongs in that kind's Fields().
    return FieldTable<T>()
        .Field("panelFrame", &T::panelFrame, F::LinkTo<Image>())
        .Field("icon", &T::icon, F::LinkTo<Image>())
        .Field("levelPanel", &T::levelPanel, F::LinkTo<Image>())
        .Field("level", &T::level, F::LinkTo<Text>())
        .Field("progressLvl", &T::progressLvl, F::LinkTo<Text>())
        .Field("title", &T::title, F::LinkTo<Text>())
        .Field("levelArrow", &T::levelArrow, F::LinkTo<SceneObject>())
        .Field("plusText", &T::plusText, F::LinkTo<SceneObject>())
        .Field("finalTierText", &T::finalTierText, F::LinkTo<SceneObject>())
        .Field("progressBackground", &T::progressBackground, F::LinkTo<SceneObject>())
        .Field("normalBackground", &T::normalBackground, F::Colour())
        .Field("normalIcon", &T::normalIcon, F::Colour())
        .Field("finalBackground", &T::finalBackground, F::Colour())
        .Field("finalIcon", &T::finalIcon, F::Colour())
        .Field("notResearchedBackground", &T::notResearchedBackground, F::Colour())
        .Field("notResearchedIcon", &T::notResearchedIcon, F::Colour())
        .Field("finalTierColor", &T::finalTierColor, F::Colour())
        .Field("progressColor", &T::progressColor, F::Colour())
        .Field("upgradeAvailableColor", &T::upgradeAvailableColor, F::Colour())
        .Field("upgradeUnavailableColor", &T::upgradeUnavailableColor, F::Colour())
        .Field("previewMode", &T::previewMode, F::Bool());
}

}  // namespace

const FieldTable<ResearchPanel>& ResearchPanel::Fields() {
    // A plain tile adds nothing to the shared set. The local static is initialised once, on the
    // first call, and C++ makes concurrent first calls wait for it, so the reference returned
    // stays the same for all callers.
    static const auto table = PanelFields<ResearchPanel>();
    return table;
}

const FieldTable<SelectableResearchPanel>& SelectableResearchPanel::Fields() {
    using T = SelectableResearchPanel;
    // The shared entries come first, then the three that only a selectable tile has: its progress
    // image, the object for its selected look and the button that takes the tap.
    static const auto table =
        PanelFields<T>()
            .Field("progress", &T::progress, F::LinkTo<Image>())
            .Field("selectedPanel", &T::selectedPanel, F::LinkTo<SceneObject>())
            .Field("button", &T::button, F::LinkTo<Button>());
    return table;
}

const FieldTable<ResearchFullPanel>& ResearchFullPanel::Fields() {
    using T = ResearchFullPanel;
    // Built from an empty table instead of PanelFields, since this panel has a different set of
    // members. The names title and progress occur in the tile tables too, but each table resolves
    // them against its own T, so they don't clash.
    static const auto table =
        FieldTable<T>()
            .Field("title", &T::title, F::LinkTo<Text>())
            .Field("description", &T::description, F::LinkTo<Text>())
            .Field("effect", &T::effect, F::LinkTo<Text>())
            .Field("durationInfo", &T::durationInfo, F::LinkTo<SceneObject>())
            .Field("duration", &T::duration, F::LinkTo<Text>())
            .Field("maxLevelPanel", &T::maxLevelPanel, F::LinkTo<SceneObject>())
            .Field("progressingPanel", &T::progressingPanel, F::LinkTo<SceneObject>())
            .Field("priceButton", &T::priceButton, F::LinkTo<Core::UI::PriceButton>())
            .Field("speedUpButton", &T::speedUpButton, F::LinkTo<Core::UI::PriceButton>())
            .Field("progress", &T::progress, F::LinkTo<Image>())
            .Field("progressValue", &T::progressValue, F::LinkTo<Text>())
            .Field("requirements", &T::requirements, F::LinkTo<SceneObject>())
            .Field("trackLevelRequirement", &T::trackLevelRequirement, F::LinkTo<SceneObject>())
            .Field("trackLevelValue", &T::trackLevelValue, F::LinkTo<Text>())
            .Field("researchRequirement", &T::researchRequirement, F::LinkTo<SceneObject>())
            .Field("researchRequirementTitle", &T::researchRequirementTitle, F::LinkTo<Text>())
            .Field("researchRequirementLevelValue", &T::researchRequirementLevelValue,
                   F::LinkTo<Text>())
            .Field("researchRequirementButton", &T::researchRequirementButton, F::LinkTo<Button>());
    return table;
}

const FieldTable<ResearchTabInfo>& ResearchTabInfo::Fields() {
    using T = ResearchTabInfo;
    // Both entries use Required, where the other tables here use Field. The type is written in
    // content as a name and mapped to the enum: "Staff" becomes ResearchType::Staff. A new
    // ResearchType needs its own pair in this list before a tab can name it.
    static const auto table =
        FieldTable<T>()
            .Required("type", &T::type,
                      F::Enum<ResearchType>({{"Obelisk", ResearchType::Obelisk},
                                             {"Staff", ResearchType::Staff},
                                             {"Facility", ResearchType::Facility}}))
            .Required("title", &T::title, Core::UI::Json::ReadLocalizableTextValue);
    return table;
}

const FieldTable<ResearchScreen>& ResearchScreen::Fields() {
    using T = ResearchScreen;
    // Tabs are nested objects read in place with ResearchTabInfo's own table, while resources and
    // tiles are arrays of links to objects that exist elsewhere. Tiles link to
    // SelectableResearchPanel, so a plain ResearchPanel doesn't fit that array.
    static const auto table =
        FieldTable<T>()
            .Field("tabs", &T::tabs, F::ArrayOf(F::Object<ResearchTabInfo>()))
            .Field("resources", &T::resources, F::ArrayOf(F::LinkTo<CurrencyPanel>()))
            .Field("gems", &T::gems, F::LinkTo<CurrencyPanel>())
            .Field("tabName", &T::tabName, F::LinkTo<Text>())
            .Field("tabButtons", &T::tabButtons, F::LinkTo<Core::UI::RadioButtonsGroup>())
            .Field("researchFullPanel", &T::researchFullPanel, F::LinkTo<ResearchFullPanel>())
            .Field("tiles", &T::tiles, F::ArrayOf(F::LinkTo<SelectableResearchPanel>()));
    return table;
}

const FieldTable<VipCampaignScreen>& VipCampaignScreen::Fields() {
    using T = VipCampaignScreen;
    // Only the linked targets are listed. The screen's offer, subscriptions and listening flag are
    // state of a running screen and have no entry. VipCampaignScreen::Clone copies through this
    // same table, so a new target needs a line here both to be read from content and to be carried
    // over by the table's copy.
    static const auto table =
        FieldTable<T>()
            .Field("timeLeftText", &T::timeLeftText, F::LinkTo<Text>())
            .Field("timerIcon", &T::timerIcon, F::LinkTo<SceneObject>())
            .Field("incomeFactorText", &T::incomeFactorText, F::LinkTo<Text>())
            .Field("durationText", &T::durationText, F::LinkTo<Text>())
            .Field("progressBar", &T::progressBar, F::LinkTo<Image>())
            .Field("effect", &T::effect, F::LinkTo<SceneObject>())
            .Field("durationPanel", &T::durationPanel, F::LinkTo<SceneObject>())
            .Field("tarrowbyIcon", &T::tarrowbyIcon, F::LinkTo<SceneObject>())
            .Field("doranIcon", &T::doranIcon, F::LinkTo<SceneObject>())
            .Field("adsButton", &T::adsButton, F::LinkTo<Core::UI::AdsButton>())
            .Field("managerPurchasedText", &T::managerPurchasedText, F::LinkTo<SceneObject>())
            .Field("closeButton", &T::closeButton, F::LinkTo<Button>());
    return table;
}

const FieldTable<InstantIncomeOfferPanel>& InstantIncomeOfferPanel::Fields() {
    using T = InstantIncomeOfferPanel;
    // The offer the panel holds while shown is left out, as it arrives through OnShow and not from
    // content.
    static const auto table =
        FieldTable<T>()
            .Field("adsButton", &T::adsButton, F::LinkTo<Core::UI::AdsButton>())
            .Field("money", &T::money, F::LinkTo<Text>());
    return table;
}

const FieldTable<AdsOfferScreen>& AdsOfferScreen::Fields() {
    using T = AdsOfferScreen;
    // The panel is linked as an InstantIncomeOfferPanel and not as a bare scene object, because
    // the screen calls Show and Hide on it with the offer.
    static const auto table =
        FieldTable<T>()
            .Field("instantIncome", &T::instantIncome, F::LinkTo<InstantIncomeOfferPanel>())
            .Field("closeButton", &T::closeButton, F::LinkTo<Button>());
    return table;
}

// Each string is the name a type is registered under, so renaming one here has to go together with
// the content that uses it. ResearchTabInfo isn't registered: it is no behaviour of its own but a
// nested value that ResearchScreen's table reads.
void RegisterEconomyScreensContent() {
    Platform::Engine::RegisterBehaviourFields<VipCampaignScreen>("VipCampaignScreen");
    Platform::Engine::RegisterBehaviourFields<InstantIncomeOfferPanel>("InstantIncomeOfferPanel");
    Platform::Engine::RegisterBehaviourFields<AdsOfferScreen>("AdsOfferScreen");
    Platform::Engine::RegisterBehaviourFields<ResearchPanel>("ResearchPanel");
    Platform::Engine::RegisterBehaviourFields<SelectableResearchPanel>("SelectableResearchPanel");
    Platform::Engine::RegisterBehaviourFields<ResearchFullPanel>("ResearchFullPanel");
    Platform::Engine::RegisterBehaviourFields<ResearchScreen>("ResearchScreen");
}

}  // namespace Project
