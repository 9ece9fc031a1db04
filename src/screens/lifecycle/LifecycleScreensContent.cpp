/*
 * Teaches the content loader to read the lifecycle screens from JSON. Each type is registered
 * under a name, with a list of field names and a reader that copies the values into the object.
 * The readers are layered: ReadElementFields takes the flag that UI elements share, ReadRoot adds
 * the child elements, and the screens and panels add their own links, texts and colours.
 * RegisterLifecycleScreensContent runs the four groups and also installs the function that builds
 * the quit question, so the back key's confirmation depends on this call as well.
 */
#include "screens/lifecycle/LifecycleScreensContent.h"

#include "platform/assets/ContentLoader.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/handlers/BackButtonHandlers.h"
#include "presentation/ui/looks/LooksJson.h"
#include "screens/lifecycle/LoadingScreen.h"
#include "screens/lifecycle/MessageScreens.h"
#include "screens/lifecycle/SettingsScreen.h"
#include "screens/lifecycle/WelcomeBackScreen.h"

#include <nlohmann/json.hpp>

namespace Project {

namespace {

using namespace Core::UI::Json;
using Core::UI::Json::ReadLocalizableText;
using Core::UI::Json::RegisterFilled;
using nlohmann::json;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;
using Platform::Engine::ReadColor;
using Platform::Ui::Button;
using Platform::Ui::Image;
using Platform::Ui::Text;

// An absent flag reads as false, so an element has to opt in. The parameter is the base class,
// which lets the generic lambdas below pass any element type and lets AndroidSettingsPanel use
// this function as its whole reader.
void ReadElementFields(Core::UI::UIElement& e, const json& v, const ContentContext& at) {
    e.useElementHandlers = at.Bool(v, "useElementHandlers", false);
}

// Reads the element part and then the children. The children are linked as plain UIElement, so
// panels of different types can share one list. LoadingScreen has no fields of its own and is
// registered with this function directly; the other root screens call it first and then read what
// they add.
void ReadRoot(Core::UI::UiElementsRoot& e, const json& v, const ContentContext& at) {
    ReadElementFields(e, v, at);
    e.uiElements = ReadLinks<Core::UI::UIElement>(v, "uiElements", at);
}

void RegisterLoading() {
    // Unlike the RegisterFilled readers, which fill an object passed in by reference, an asset
    // reader creates its object and hands over ownership through the returned unique_ptr.
    ContentTypes::RegisterAsset(
        "LoadingTips", {"tips"}, [](const json& v, const ContentContext& at) {
            auto tips = std::make_unique<LoadingTips>();
            const json& list = at.Require(v, "tips");
            // Both tests are needed: nlohmann's empty() is true for [] but false for a plain
            // string, so a lone "tip" without brackets is caught only by is_array().
            if (!list.is_array() || list.empty()) at.At("tips").Fail("expected at least one tip");
            // The authored order is kept, and each entry is read under its own index, so a problem
            // in the third tip is reported at tips, index 2.
            for (std::size_t i = 0; i < list.size(); ++i)
                tips->tips.push_back(
                    Core::UI::Json::ReadLocalizableTextValue(list[i], at.At("tips").At(i)));
            return tips;
        });
    RegisterFilled<LoadingScreen>("LoadingScreen", {"uiElements", "useElementHandlers"}, ReadRoot);
    RegisterFilled<LoadingPanel>(
        "LoadingPanel",
        {"background", "tips", "text", "progressBar", "loadingLabel", "loadingText",
         "useElementHandlers"},
        [](auto& p, const json& v, const auto& at) {
            ReadElementFields(p, v, at);
            p.background = ReadLinks<Image>(v, "background", at);
            // The panel keeps a plain pointer to the tips asset and does not own it; a cloned
            // panel points to the same asset.
            p.tips = Core::UI::Json::ReadResource<LoadingTips>(v, "tips", at);
            // The tips are mandatory here, whereas the text, bar and label links are not checked:
            // the panel looks those up on use and skips the ones it cannot find.
            if (p.tips == nullptr) at.At("tips").Fail("expected the loading tips");
            p.text = ReadLink<Text>(v, "text", at);
            p.progressBar = ReadLink<Core::UI::ProgressBar>(v, "progressBar", at);
            p.loadingLabel = ReadLink<Text>(v, "loadingLabel", at);
            p.loadingText = ReadLocalizableText(v, "loadingText", at);
        });
}

void RegisterMessages() {
    // The three text links are the places on the screen, and the localizable texts are what may be
    // put there. Each of the five modes has its own title and description, ten texts in all, while
    // four button captions serve the five modes because two of them share updateButtonTitle. A
    // field added here also needs a line in TechMessageScreen::Clone, or a cloned screen will lack
    // it, and a case in OnShow if it belongs to a new mode.
    RegisterFilled<TechMessageScreen>(
        "TechMessageScreen",
        {"retryButton", "headerTitle", "descriptionTitle", "buttonTitle", "noInternetTitle",
         "noInternetDescription", "incompatibleSaveTitle", "incompatibleSaveDescription",
         "obsoleteVersionTitle", "obsoleteVersionDescription", "loadingFailedTitle",
         "loadingFailedDescription", "startupFailedTitle", "startupFailedDescription",
         "noInternetButtonTitle", "updateButtonTitle", "retryButtonTitle", "quitButtonTitle",
         "useElementHandlers"},
        [](auto& s, const json& v, const auto& at) {
            ReadElementFields(s, v, at);
            s.retryButton = ReadLink<Button>(v, "retryButton", at);
            s.headerTitle = ReadLink<Text>(v, "headerTitle", at);
            s.descriptionTitle = ReadLink<Text>(v, "descriptionTitle", at);
            s.buttonTitle = ReadLink<Text>(v, "buttonTitle", at);
            s.noInternetTitle = ReadLocalizableText(v, "noInternetTitle", at);
            s.noInternetDescription = ReadLocalizableText(v, "noInternetDescription", at);
            s.incompatibleSaveTitle = ReadLocalizableText(v, "incompatibleSaveTitle", at);
            s.incompatibleSaveDescription =
                ReadLocalizableText(v, "incompatibleSaveDescription", at);
            s.obsoleteVersionTitle = ReadLocalizableText(v, "obsoleteVersionTitle", at);
            s.obsoleteVersionDescription = ReadLocalizableText(v, "obsoleteVersionDescription", at);
            s.loadingFailedTitle = ReadLocalizableText(v, "loadingFailedTitle", at);
            s.loadingFailedDescription = ReadLocalizableText(v, "loadingFailedDescription", at);
            s.startupFailedTitle = ReadLocalizableText(v, "startupFailedTitle", at);
            s.startupFailedDescription = ReadLocalizableText(v, "startupFailedDescription", at);
            s.noInternetButtonTitle = ReadLocalizableText(v, "noInternetButtonTitle", at);
            s.updateButtonTitle = ReadLocalizableText(v, "updateButtonTitle", at);
            s.retryButtonTitle = ReadLocalizableText(v, "retryButtonTitle", at);
            s.quitButtonTitle = ReadLocalizableText(v, "quitButtonTitle", at);
        });
    // The links only name where the message and captions go. The wording and the action come with
    // the ConfirmationScreenInfo of each show, so one authored screen serves many questions.
    RegisterFilled<ConfirmationScreen>("ConfirmationScreen",
                                       {"messageText", "confirmText", "cancelText", "confirmButton",
                                        "cancelButton", "uiElements", "useElementHandlers"},
                                       [](auto& s, const json& v, const auto& at) {
                                           ReadRoot(s, v, at);
                                           s.messageText = ReadLink<Text>(v, "messageText", at);
                                           s.confirmText = ReadLink<Text>(v, "confirmText", at);
                                           s.cancelText = ReadLink<Text>(v, "cancelText", at);
                                           s.confirmButton =
                                               ReadLink<Button>(v, "confirmButton", at);
                                           s.cancelButton = ReadLink<Button>(v, "cancelButton", at);
                                       });
}

void RegisterSettings() {
    RegisterFilled<AndroidSettingsPanel>("AndroidSettingsPanel", {"useElementHandlers"},
                                         ReadElementFields);
    RegisterFilled<IOSSettingsPanel>(
        "IOSSettingsPanel",
        {"description", "signInButton", "signedIn", "signInToGameCenter", "turnOnGameCenter",
         "useElementHandlers"},
        [](auto& p, const json& v, const auto& at) { ReadElementFields(p, v, at); });
    RegisterFilled<SettingsScreen>(
        "SettingsScreen",
        {"androidSettings", "iOSSettings", "panel", "maxHeight", "minHeight", "musticToggle",
         "sfxToggle", "uiElements", "useElementHandlers"},
        [](auto& s, const json& v, const auto& at) {
            ReadRoot(s, v, at);
            // Both platform panels are linked as plain UIElement, so this reader does not depend
            // on the concrete panel types registered above.
            s.androidSettings = ReadLink<Core::UI::UIElement>(v, "androidSettings", at);
            s.iOSSettings = ReadLink<Core::UI::UIElement>(v, "iOSSettings", at);
            s.panel = ReadLink<Platform::Ui::RectTransform>(v, "panel", at);
            s.maxHeight = at.Int32(v, "maxHeight", 0);
            s.minHeight = at.Int32(v, "minHeight", 0);
            // Absent heights read as 0, which passes; -1 fails, and the error is placed at the
            // field's own name.
            if (s.maxHeight < 0) at.At("maxHeight").Fail("expected 0 or more");
            if (s.minHeight < 0) at.At("minHeight").Fail("expected 0 or more");
            // The key is spelled musticToggle both in the field list and here. Content must use
            // the same spelling, and a rename has to change the list, this read and the content
            // together.
            s.musticToggle = ReadLink<Platform::Ui::Toggle>(v, "musticToggle", at);
            s.sfxToggle = ReadLink<Platform::Ui::Toggle>(v, "sfxToggle", at);
        });
    // This type has no useElementHandlers entry and its reader does not call ReadElementFields;
    // BubbleCurrencyGroup below is read the same way.
    RegisterFilled<PointToggle>(
        "PointToggle",
        {"toggle", "pointTransform", "offset", "transitionDuration", "backgroundImage",
         "pointImage", "backgroundColorOff", "backgroundColorOn", "pointColorOff", "pointColorOn"},
        [](auto& t, const json& v, const auto& at) {
            t.toggle = ReadLink<Platform::Ui::Toggle>(v, "toggle", at);
            t.pointTransform = ReadLink<Platform::Ui::RectTransform>(v, "pointTransform", at);
            t.offset = ReadFloat(v, "offset", 0, at);
            // Without an authored value the transition takes a tenth of a second.
            t.transitionDuration = ReadSeconds(v, "transitionDuration", 0.1f, at);
            t.backgroundImage = ReadLink<Image>(v, "backgroundImage", at);
            t.pointImage = ReadLink<Image>(v, "pointImage", at);
            // The four colours fall back to opaque white. If content sets none of them, the on and
            // off states have equal colours and differ only by the position of the point, so a
            // visible tint needs at least one authored colour.
            t.backgroundColorOff = ReadColor(v, "backgroundColorOff", {1, 1, 1, 1}, at);
            t.backgroundColorOn = ReadColor(v, "backgroundColorOn", {1, 1, 1, 1}, at);
            t.pointColorOff = ReadColor(v, "pointColorOff", {1, 1, 1, 1}, at);
            t.pointColorOn = ReadColor(v, "pointColorOn", {1, 1, 1, 1}, at);
        });
}

void RegisterWelcomeBack() {
    RegisterFilled<OfflineTimePanel>(
        "OfflineTimePanel",
        {"awayText", "limitText", "positiveColor", "negativeColor", "useElementHandlers"},
        [](auto& p, const json& v, const auto& at) {
            ReadElementFields(p, v, at);
            p.awayText = ReadLink<Text>(v, "awayText", at);
            p.limitText = ReadLink<Text>(v, "limitText", at);
            // The fallback is the value the member already holds, so an absent key keeps the
            // default set by the class. Changing that default therefore changes each panel whose
            // content omits the colour. The bubble types below use the same scheme.
            p.positiveColor = ReadColor(v, "positiveColor", p.positiveColor, at);
            p.negativeColor = ReadColor(v, "negativeColor", p.negativeColor, at);
        });
    RegisterFilled<BubbleCurrencyGroup>(
        "BubbleCurrencyGroup", {"icon", "amountText", "availableColor", "unavailableColor"},
        [](auto& g, const json& v, const auto& at) {
            g.icon = ReadLink<Image>(v, "icon", at);
            g.amountText = ReadLink<Text>(v, "amountText", at);
            g.availableColor = ReadColor(v, "availableColor", g.availableColor, at);
            g.unavailableColor = ReadColor(v, "unavailableColor", g.unavailableColor, at);
        });
    RegisterFilled<BubblePanel>(
        "BubblePanel",
        {"currencies", "title", "availableColor", "unavailableColor", "useElementHandlers"},
        [](auto& p, const json& v, const auto& at) {
            ReadElementFields(p, v, at);
            // Each currency group is a separate object with its own pair of colours. The panel's
            // availableColor and unavailableColor are read independently and are not passed down
            // to the groups here.
            p.currencies = ReadLinks<BubbleCurrencyGroup>(v, "currencies", at);
            p.title = ReadLink<Text>(v, "title", at);
            p.availableColor = ReadColor(v, "availableColor", p.availableColor, at);
            p.unavailableColor = ReadColor(v, "unavailableColor", p.unavailableColor, at);
        });
    RegisterFilled<WelcomeBackScreen>(
        "WelcomeBackScreen",
        {"offlinePanel", "paraenergy", "adsButton", "gemsButton", "centerHeader", "centerNameText",
         "storeButton", "bubblePanel", "uiElements", "useElementHandlers"},
        [](auto& s, const json& v, const auto& at) {
            ReadRoot(s, v, at);
            // The panels are linked by their concrete types, OfflineTimePanel here and BubblePanel
            // below, and each is filled by its own registration. This reader stores the links and
            // does not reach into the panels' fields.
            s.offlinePanel = ReadLink<OfflineTimePanel>(v, "offlinePanel", at);
            s.paraenergy = ReadLink<Core::UI::CurrencyGroup>(v, "paraenergy", at);
            s.adsButton = ReadLink<Core::UI::AdsButton>(v, "adsButton", at);
            s.gemsButton = ReadLink<Core::UI::PriceButton>(v, "gemsButton", at);
            s.centerHeader = ReadLink<Image>(v, "centerHeader", at);
            s.centerNameText = ReadLink<Text>(v, "centerNameText", at);
            s.storeButton = ReadLink<Button>(v, "storeButton", at);
            s.bubblePanel = ReadLink<BubblePanel>(v, "bubblePanel", at);
        });
    RegisterFilled<ModulePanel>("ModulePanel", {"title", "useElementHandlers"},
                                [](auto& p, const json& v, const auto& at) {
                                    ReadElementFields(p, v, at);
                                    p.title = ReadLink<Text>(v, "title", at);
                                });
    RegisterFilled<ConstructedModulesPanel>(
        "ConstructedModulesPanel", {"itemTemplate", "content", "useElementHandlers"},
        [](auto& p, const json& v, const auto& at) {
            ReadElementFields(p, v, at);
            p.itemTemplate = ReadLink<Platform::Engine::SceneObject>(v, "itemTemplate", at);
            p.content = ReadLink<Platform::Engine::SceneObject>(v, "content", at);
            // A link can come back unset, and this panel cannot do without either of its two.
            // Checking here reports the gap while the content is read, at the name of the missing
            // field, instead of later when the list is to be filled.
            if (!p.itemTemplate.IsSet()) at.At("itemTemplate").Fail("a list needs its item");
            if (!p.content.IsSet()) at.At("content").Fail("a list needs its content");
        });
    // The registered name is the key content refers to, so its spelling, OfflineComplectedScreen,
    // has to stay the same on both sides.
    RegisterFilled<OfflineComplectedScreen>(
        "OfflineComplectedScreen", {"constructedModulesPanel", "uiElements", "useElementHandlers"},
        [](auto& s, const json& v, const auto& at) {
            ReadRoot(s, v, at);
            s.constructedModulesPanel =
                ReadLink<ConstructedModulesPanel>(v, "constructedModulesPanel", at);
        });
}

}  // namespace

void RegisterLifecycleScreensContent() {
    RegisterLoading();
    RegisterMessages();
    // The back key of the main view asks through the confirmation screen.
    using Core::UI::EventHandlers::QuitOnBackButton;
    // The accessor yields a slot that is assigned, not a list that is appended to, so a repeated
    // call replaces the maker and leaves a single one installed.
    QuitOnBackButton::InstalledConfirmationMaker() =
        [](const Core::UI::EventHandlers::QuitQuestion& question) {
            // Each question gets a new object with its own copies of the three texts, so nothing
            // carries over from an earlier one. No confirm action is set here; the action arrives
            // later, as the argument of QuitConfirmation::Show.
            auto confirmation = std::make_shared<QuitConfirmation>();
            confirmation->info.message = question.message;
            confirmation->info.confirmText = question.confirmText;
            confirmation->info.cancelText = question.cancelText;
            return std::shared_ptr<Core::UI::IConfirmationScreenInfo>(std::move(confirmation));
        };
    RegisterSettings();
    RegisterWelcomeBack();
}

}  // namespace Project
