#include "presentation/ui/widgets/WidgetsContent.h"

#include "platform/ui/ControlsContent.h"
#include "presentation/audio/AudioContent.h"
#include "presentation/ui/contracts/CurrencyGroup.h"
#include "presentation/ui/contracts/Store.h"
#include "presentation/ui/looks/LooksJson.h"
#include "presentation/ui/widgets/PlainButtons.h"
#include "presentation/ui/widgets/PriceButtons.h"
#include "presentation/ui/widgets/ProgressBars.h"
#include "presentation/ui/widgets/StateButtons.h"
#include "presentation/ui/widgets/StoreButtons.h"
#include "presentation/ui/widgets/TabScroll.h"
#include "presentation/ui/widgets/TechUi.h"
#include "presentation/ui/widgets/TimerText.h"
#include "presentation/ui/widgets/TweenElements.h"

#include <nlohmann/json.hpp>

namespace Core::UI {

namespace {

using namespace Json;
using nlohmann::json;
using Platform::Engine::Color;
using Platform::Engine::ContentContext;
using Platform::Engine::SceneObject;
using Platform::Ui::Button;
using Platform::Ui::Image;
using Platform::Ui::RectTransform;
using Platform::Ui::Text;
using Transitions::TransitionHandler;

void ReadElementFields(UIElement& e, const json& v, const ContentContext& at) {
    e.useElementHandlers = at.Bool(v, "useElementHandlers", false);
}

std::int32_t ReadContext(const json& v, const ContentContext& at, std::int32_t fallback) {
    return at.Int32(v, "context", fallback);
}

void ReadPriceButton(PriceButton& b, const json& v, const ContentContext& at) {
    ReadElementFields(b, v, at);
    b.button = ReadLink<Button>(v, "button", at);
    b.freeLabel = ReadLink<SceneObject>(v, "freeLabel", at);
    b.notFreeLabel = ReadLink<SceneObject>(v, "notFreeLabel", at);
    b.currencies = ReadLinks<CurrencyGroup>(v, "currencies", at);
    b.SetInitialBlocked(at.Bool(v, "isBlocked", false));
}

const std::vector<std::string> PriceButtonFields = {
    "useElementHandlers", "button", "freeLabel", "notFreeLabel", "currencies", "isBlocked"};

std::vector<std::string> With(std::vector<std::string> fields, std::vector<std::string> more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

template <typename T>
void ReadTweenElement(T& e, const json& v, const ContentContext& at) {
    ReadElementFields(e, v, at);
    e.startOnStart = at.Bool(v, "startOnStart", true);
}

const std::vector<std::string> TweenElementFields = {"useElementHandlers", "startOnStart"};

void RegisterButtons() {
    RegisterFilled<CurrencyGroup>("CurrencyGroup", {"icon", "amountText"},
                                  [](auto& g, const json& v, const auto& at) {
                                      g.icon = ReadLink<Image>(v, "icon", at);
                                      g.amountText = ReadLink<Text>(v, "amountText", at);
                                  });
    RegisterFilled<TabLockedState>(
        "TabLockedState", {"icon", "unlockedAlpha", "lockedAlpha"},
        [](auto& s, const json& v, const auto& at) {
            s.icon = ReadLink<Platform::Ui::Graphic>(v, "icon", at);
            s.unlockedAlpha = ReadFloatIn(v, "unlockedAlpha", 1, 0, 1, at);
            s.lockedAlpha = ReadFloatIn(v, "lockedAlpha", 0.5f, 0, 1, at);
        });
    RegisterFilled<TransitionButton>("TransitionButton", {"interactable", "transitionHandlers"},
                                     [](auto& b, const json& v, const auto& at) {
                                         b.interactable = at.Bool(v, "interactable", true);
                                         b.transitionHandlers = ReadLinks<TransitionHandler>(
                                             v, "transitionHandlers", at);
                                     });
    RegisterFilled<OnOffButton>("OnOffButton", {"button", "selected", "transitionHandlers"},
                                [](auto& b, const json& v, const auto& at) {
                                    b.button = ReadLink<Button>(v, "button", at);
                                    b.SetInitialSelected(at.Bool(v, "selected", false));
                                    b.transitionHandlers =
                                        ReadLinks<TransitionHandler>(v, "transitionHandlers", at);
                                });
    RegisterFilled<PriceButton>("PriceButton", PriceButtonFields, ReadPriceButton);
    RegisterFilled<RegularPriceButton>(
        "RegularPriceButton", PriceButtonFields,
        [](auto& b, const json& v, const auto& at) { ReadPriceButton(b, v, at); });
    RegisterFilled<GemPriceButton>(
        "GemPriceButton", With(PriceButtonFields, {"info", "soundOnSuccess", "sound"}),
        [](auto& b, const json& v, const auto& at) {
            ReadPriceButton(b, v, at);
            if (auto it = v.find("info"); it != v.end()) {
                const ContentContext place = at.At("info");
                if (!it->is_object())
                    place.Fail("expected {\"message\", \"confirmText\", \"cancelText\"}");
                place.Fields(*it, {"message", "confirmText", "cancelText"});
                b.info.message = ReadLocalizableText(*it, "message", place);
                b.info.confirmText = ReadLocalizableText(*it, "confirmText", place);
                b.info.cancelText = ReadLocalizableText(*it, "cancelText", place);
            }
            b.soundOnSuccess = at.Bool(v, "soundOnSuccess", false);
            b.sound = Core::Audio::ReadClipType(v, "sound", b.sound, at);
        });
    RegisterFilled<AdsButton>("AdsButton",
                              {"useElementHandlers", "button", "viewAdsText", "claimText"},
                              [](auto& b, const json& v, const auto& at) {
                                  ReadElementFields(b, v, at);
                                  b.button = ReadLink<Button>(v, "button", at);
                                  b.viewAdsText = ReadLink<SceneObject>(v, "viewAdsText", at);
                                  b.claimText = ReadLink<SceneObject>(v, "claimText", at);
                              });
    RegisterFilled<PurchaseButton>("PurchaseButton",
                                   {"useElementHandlers", "button", "price", "effect"},
                                   [](auto& b, const json& v, const auto& at) {
                                       ReadElementFields(b, v, at);
                                       b.button = ReadLink<Button>(v, "button", at);
                                       b.price = ReadLink<Text>(v, "price", at);
                                       b.effect = ReadLink<SceneObject>(v, "effect", at);
                                   });
    RegisterFilled<ChildButton>("ChildButton", {"button", "context"},
                                [](auto& b, const json& v, const auto& at) {
                                    b.button = ReadLink<Button>(v, "button", at);
                                    b.context = ReadContext(v, at, -1);
                                });
    RegisterFilled<HideAndShowButton>(
        "HideAndShowButton", {"button", "hideElement", "showElement", "context"},
        [](auto& b, const json& v, const auto& at) {
            b.button = ReadLink<Button>(v, "button", at);
            b.hideElement = ReadElementType(v, "hideElement", b.hideElement, at);
            b.showElement = ReadElementType(v, "showElement", b.showElement, at);
            b.context = ReadContext(v, at, 0);
        });
    RegisterFilled<HideInvoker>("HideInvoker", {"hideButton"},
                                [](auto& b, const json& v, const auto& at) {
                                    b.hideButton = ReadLink<Button>(v, "hideButton", at);
                                });
    RegisterFilled<ShowElementsButton>("ShowElementsButton", {"button", "elementType", "context"},
                                       [](auto& b, const json& v, const auto& at) {
                                           b.button = ReadLink<Button>(v, "button", at);
                                           b.elementType =
                                               ReadElementType(v, "elementType", b.elementType, at);
                                           b.context = ReadContext(v, at, 0);
                                       });
    RegisterFilled<RadioButton>("RadioButton", {"button", "transitionHandlers"},
                                [](auto& b, const json& v, const auto& at) {
                                    b.button = ReadLink<Button>(v, "button", at);
                                    b.transitionHandlers =
                                        ReadLinks<TransitionHandler>(v, "transitionHandlers", at);
                                });
    RegisterFilled<RadioButtonsGroup>(
        "RadioButtonsGroup", {"radioButtons"}, [](auto& g, const json& v, const auto& at) {
            g.radioButtons = ReadLinks<RadioButton>(v, "radioButtons", at);
        });
}

void RegisterScrollAndBars() {
    RegisterFilled<VerticalBoundsDetector>(
        "VerticalBoundsDetector", {"upperBound", "bottomBound"},
        [](auto& d, const json& v, const auto& at) {
            d.upperBound = ReadLink<RectTransform>(v, "upperBound", at);
            d.bottomBound = ReadLink<RectTransform>(v, "bottomBound", at);
        });
    RegisterFilled<VerticalTabScroll>(
        "VerticalTabScroll",
        {"scrollRect", "longread", "tabs", "focusTitleOffset", "scrollFocusSpeed",
         "minAutoScrollTime", "maxAutoScrollTime", "ease"},
        [](auto& s, const json& v, const auto& at) {
            s.scrollRect = ReadLink<Platform::Ui::ScrollRect>(v, "scrollRect", at);
            s.longread = ReadLink<RectTransform>(v, "longread", at);
            s.tabs = ReadArray<TabInfo>(v, "tabs", at, [](const json& e, const auto& place) {
                if (!e.is_object()) place.Fail("expected a tab object");
                place.Fields(e, {"title", "bounds", "radioButton", "lockedState"});
                TabInfo tab;
                tab.title = ReadLink<RectTransform>(e, "title", place);
                tab.bounds = ReadLink<TabBoundsDetector>(e, "bounds", place);
                tab.radioButton = ReadLink<RadioButton>(e, "radioButton", place);
                tab.lockedState = ReadLink<TabLockedState>(e, "lockedState", place);
                return tab;
            });
            s.focusTitleOffset = ReadFloat(v, "focusTitleOffset", 0, at);
            s.scrollFocusSpeed = ReadFloat(v, "scrollFocusSpeed", 2000, at);
            if (!(s.scrollFocusSpeed > 0))
                at.At("scrollFocusSpeed").Fail("expected a speed above 0");
            s.minAutoScrollTime = ReadSeconds(v, "minAutoScrollTime", 0.2f, at);
            s.maxAutoScrollTime = ReadSeconds(v, "maxAutoScrollTime", 0.4f, at);
            if (s.maxAutoScrollTime < s.minAutoScrollTime)
                at.At("maxAutoScrollTime").Fail("expected at least minAutoScrollTime");
            s.ease = ReadEase(v, "ease", s.ease, at);
        });
    RegisterFilled<FillImageProgressBar>(
        "FillImageProgressBar", {"progressPicture"}, [](auto& b, const json& v, const auto& at) {
            b.progressPicture = ReadLink<Image>(v, "progressPicture", at);
        });
    RegisterFilled<RoundedProgressBar>(
        "RoundedProgressBar", {"back", "frontCircle", "frontSemicircleMask", "circleDiameter"},
        [](auto& b, const json& v, const auto& at) {
            b.back = ReadLink<RectTransform>(v, "back", at);
            b.frontCircle = ReadLink<RectTransform>(v, "frontCircle", at);
            b.frontSemicircleMask = ReadLink<RectTransform>(v, "frontSemicircleMask", at);
            b.circleDiameter = ReadFloat(v, "circleDiameter", 64, at);
        });
    RegisterFilled<StretchAnimatedProgressBar>(
        "StretchAnimatedProgressBar", {"progressPicture", "rectTransform", "transitionDuration"},
        [](auto& b, const json& v, const auto& at) {
            b.progressPicture = ReadLink<Image>(v, "progressPicture", at);
            b.rectTransform = ReadLink<RectTransform>(v, "rectTransform", at);
            b.transitionDuration = ReadSeconds(v, "transitionDuration", 0.1f, at);
        });
    RegisterFilled<StretchProgressBar>(
        "StretchProgressBar", {"progressRectTransform", "animated", "transitionDuration"},
        [](auto& b, const json& v, const auto& at) {
            b.progressRectTransform = ReadLink<RectTransform>(v, "progressRectTransform", at);
            b.animated = at.Bool(v, "animated", true);
            b.transitionDuration = ReadSeconds(v, "transitionDuration", 0.1f, at);
        });
    RegisterFilled<TimerText>("TimerText", {"text"}, [](auto& t, const json& v, const auto& at) {
        t.text = ReadLink<Text>(v, "text", at);
    });
}

void RegisterTweensAndContainers() {
    RegisterFilled<GradientTween>(
        "GradientTween", With(TweenElementFields, {"gradient", "color1", "color2", "duration1"}),
        [](auto& e, const json& v, const auto& at) {
            ReadTweenElement(e, v, at);
            e.gradient = ReadLink<Platform::Ui::UIGradient>(v, "gradient", at);
            e.color1 = Platform::Engine::ReadColor(v, "color1", e.color1, at);
            e.color2 = Platform::Engine::ReadColor(v, "color2", e.color2, at);
            e.duration1 = ReadSeconds(v, "duration1", 1, at);
        });
    RegisterFilled<RotationPingPong>(
        "RotationPingPong", With(TweenElementFields, {"targetRotation", "duration", "ease"}),
        [](auto& e, const json& v, const auto& at) {
            ReadTweenElement(e, v, at);
            e.targetRotation = ReadVector3(v, "targetRotation", {}, at);
            e.duration = ReadSeconds(v, "duration", 1, at);
            e.ease = ReadEase(v, "ease", e.ease, at);
        });
    RegisterFilled<RotationTween>("RotationTween",
                                  With(TweenElementFields, {"targetRotation", "duration"}),
                                  [](auto& e, const json& v, const auto& at) {
                                      ReadTweenElement(e, v, at);
                                      e.targetRotation = ReadVector3(v, "targetRotation", {}, at);
                                      e.duration = ReadSeconds(v, "duration", 3, at);
                                  });
    RegisterFilled<ScaleTween>("ScaleTween", With(TweenElementFields, {"targetScale", "duration"}),
                               [](auto& e, const json& v, const auto& at) {
                                   ReadTweenElement(e, v, at);
                                   e.targetScale = ReadVector3(v, "targetScale", e.targetScale, at);
                                   e.duration = ReadSeconds(v, "duration", 3, at);
                               });
    RegisterFilled<GenericElementsContainer>(
        "GenericElementsContainer", {"useElementHandlers", "type", "uiElements"},
        [](auto& e, const json& v, const auto& at) {
            ReadElementFields(e, v, at);
            e.type = ReadElementType(v, "type", e.type, at);
            e.uiElements = ReadLinks<UIElement>(v, "uiElements", at);
        });
    RegisterFilled<SimpleElementsContainer>(
        "SimpleElementsContainer", {"useElementHandlers"},
        [](auto& e, const json& v, const auto& at) { ReadElementFields(e, v, at); });
    RegisterFilled<DraftFpsCounter>(
        "DraftFpsCounter", {"text", "framesBuffer"}, [](auto& c, const json& v, const auto& at) {
            c.text = ReadLink<Text>(v, "text", at);
            c.framesBuffer = at.Int32(v, "framesBuffer", 80);
            if (c.framesBuffer <= 0) at.At("framesBuffer").Fail("expected at least one frame");
        });
    RegisterFilled<TechButton>("TechButton", {"button", "text"},
                               [](auto& b, const json& v, const auto& at) {
                                   b.button = ReadLink<Button>(v, "button", at);
                                   b.text = ReadLink<Text>(v, "text", at);
                               });
    RegisterFilled<TechUi>("TechUi", {}, nullptr);
}

}  // namespace

void RegisterWidgetsContent() {
    RegisterButtons();
    RegisterScrollAndBars();
    RegisterTweensAndContainers();
}

}  // namespace Core::UI
