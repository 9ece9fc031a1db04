/*
 * Describes to the content loader which JSON fields each widget reads, where they are stored and
 * which values are accepted, and registers the widgets by type name. Each Fields() builds its
 * table on the first call and returns the same one afterwards. The widgets' Clone methods go
 * through these tables too, so a table serves both loading and copying. Shared builders at the top
 * supply the fields that price buttons and looping tweens have in common.
 */
#include "presentation/ui/widgets/WidgetsContent.h"

#include <nlohmann/json.hpp>

#include "platform/assets/FieldTable.h"
#include "platform/ui/ControlsContent.h"
#include "presentation/audio/AudioContent.h"
#include "presentation/ui/content/UiJson.h"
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

namespace Core::UI {

namespace {

namespace F = Platform::Engine::Readers;
using nlohmann::json;
using Platform::Vector3;
using Platform::Engine::ContentContext;
using Platform::Engine::FieldTable;
using Platform::Engine::SceneObject;
using Platform::Engine::ValueReader;
using Platform::Ui::Button;
using Platform::Ui::Image;
using Platform::Ui::RectTransform;
using Platform::Ui::Text;
using Transitions::TransitionHandler;

// The one reader for screen ids, so the tables that hold one all accept the same names.
ValueReader<UiElementType> ScreenId() {
    return Json::ElementTypeValue;
}
ValueReader<Platform::Tweening::Ease> EaseName() {
    return Json::EaseValue;
}

// Reads a JSON array whose elements are links to objects of type U, not objects written in place;
// compare the tabs of VerticalTabScroll.
template <typename U>
auto Links() {
    return F::ArrayOf(F::LinkTo<U>());
}

// A float any finite value.
ValueReader<float> AnyFloat() {
    // Called without bounds, unlike the 0 to 1 reader of the tab lock's alphas, so negative values
    // pass too.
    return F::Number<float>();
}

// The fields every price button reads; `blocked` is the button's own block.
template <typename T>
FieldTable<T> PriceButtonTable(bool PriceButton::*blocked) {
    // The caller passes the member pointer, so access to isBlocked is checked in the button's own
    // Fields() and not in this free function. Its type demands a member that belongs to
    // PriceButton or a base of it: a pointer to one declared in a derived class doesn't convert.
    // The table is returned by value, so a button can add fields to its own without touching
    // another's.
    return FieldTable<T>()
        .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
        .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
        .Field("freeLabel", &T::freeLabel, F::LinkTo<SceneObject>())
        .Field("notFreeLabel", &T::notFreeLabel, F::LinkTo<SceneObject>())
        .Field("currencies", &T::currencies, Links<CurrencyGroup>())
        .Field("isBlocked", blocked, F::Bool());
}

// The fields every looping tween element reads.
template <typename T>
FieldTable<T> TweenTable() {
    // A new looping tween should start from this table, or its startOnStart can't be set from
    // content. The members come from the base classes but are named through T, which gives each
    // tween class a table of its own type.
    return FieldTable<T>()
        .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
        .Field("startOnStart", &T::startOnStart, F::Bool());
}

}  // namespace

const FieldTable<CurrencyGroup>& CurrencyGroup::Fields() {
    using T = CurrencyGroup;
    // A function-local static: it is built when first asked for, whatever order the statics of
    // other source files are initialised in, and C++ guarantees one initialisation even with
    // several threads. The returned reference stays valid after the call. The tables below follow
    // the same pattern.
    static const auto table = FieldTable<T>()
                                  .Field("icon", &T::icon, F::LinkTo<Image>())
                                  .Field("amountText", &T::amountText, F::LinkTo<Text>());
    return table;
}

const FieldTable<TabLockedState>& TabLockedState::Fields() {
    using T = TabLockedState;
    // Both alphas must lie within 0 to 1. The two are independent: no check asks the locked one to
    // be the lower. The icon is linked as a Graphic, a different type from the Image that
    // CurrencyGroup asks for.
    static const auto table = FieldTable<T>()
                                  .Field("icon", &T::icon, F::LinkTo<Platform::Ui::Graphic>())
                                  .Field("unlockedAlpha", &T::unlockedAlpha, F::Number<float>(0, 1))
                                  .Field("lockedAlpha", &T::lockedAlpha, F::Number<float>(0, 1));
    return table;
}
// The table makes the copy, so a member added to the class needs an entry above to take part in
// it.
std::unique_ptr<Platform::Engine::Behaviour> TabLockedState::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<TransitionButton>& TransitionButton::Fields() {
    using T = TransitionButton;
    // The handlers are links, so the transitions are objects of their own elsewhere in the
    // content, in the order the array gives.
    static const auto table =
        FieldTable<T>()
            .Field("interactable", &T::interactable, F::Bool())
            .Field("transitionHandlers", &T::transitionHandlers, Links<TransitionHandler>());
    return table;
}

namespace {
// This and the setter below adapt the button's methods to the plain function pointers that
// Property takes.
bool OnOffSelected(const OnOffButton& b) {
    return b.IsSelected();
}
// Goes through SetInitialSelected, so the button itself decides how a starting state is applied,
// instead of the table writing a member behind its back.
void SetOnOffSelected(OnOffButton& b, bool value) {
    b.SetInitialSelected(value);
}
}  // namespace

const FieldTable<OnOffButton>& OnOffButton::Fields() {
    using T = OnOffButton;
    // "selected" is a Property, not a Field: it is read and written through the two functions
    // above. RadioButton differs, as its selection has no name in content.
    static const auto table =
        FieldTable<T>()
            .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
            .Property("selected", F::Bool(), &OnOffSelected, &SetOnOffSelected)
            .Field("transitionHandlers", &T::transitionHandlers, Links<TransitionHandler>());
    return table;
}

const FieldTable<PriceButton>& PriceButton::Fields() {
    // Nothing is added to the shared price fields here, so a field meant for all price buttons
    // belongs in PriceButtonTable.
    static const auto table = PriceButtonTable<PriceButton>(&PriceButton::isBlocked);
    return table;
}

const FieldTable<RegularPriceButton>& RegularPriceButton::Fields() {
    // The same fields as PriceButton, but a separate table, since a FieldTable is typed on the
    // class it describes.
    static const auto table = PriceButtonTable<RegularPriceButton>(&RegularPriceButton::isBlocked);
    return table;
}

namespace {
// Has the shape of a value reader (JSON value and context in, result out), so the table below can
// take it directly as the reader of "info".
Project::ConfirmationScreenInfo ReadConfirmationInfo(const json& v, const ContentContext& at) {
    // Checked before the keys are touched, as they make sense just on an object; an array or a
    // plain string is reported with the expected shape.
    if (!v.is_object()) at.Fail("expected {\"message\", \"confirmText\", \"cancelText\"}");
    // These names, the three reads below and the failure text above list the same keys. A text
    // added to the struct has to be added in all three places.
    at.Fields(v, {"message", "confirmText", "cancelText"});
    Project::ConfirmationScreenInfo info;
    info.message = Json::ReadLocalizableText(v, "message", at);
    info.confirmText = Json::ReadLocalizableText(v, "confirmText", at);
    info.cancelText = Json::ReadLocalizableText(v, "cancelText", at);
    return info;
}
}  // namespace

const FieldTable<GemPriceButton>& GemPriceButton::Fields() {
    using T = GemPriceButton;
    // Extends its own copy of the shared price table, so the confirmation texts and the success
    // sound stay out of the other price buttons' fields. The sound is read by the audio content's
    // clip reader, which keeps clip names in one place.
    static const auto table = PriceButtonTable<T>(&T::isBlocked)
                                  .Field("info", &T::info, ReadConfirmationInfo)
                                  .Field("soundOnSuccess", &T::soundOnSuccess, F::Bool())
                                  .Field("sound", &T::sound, Core::Audio::ClipTypeValue);
    return table;
}

const FieldTable<AdsButton>& AdsButton::Fields() {
    using T = AdsButton;
    // Built from scratch, not from PriceButtonTable, as this table has no currencies and no
    // "isBlocked" field. The two texts are linked as scene objects, not as Text, so the link names
    // a whole object and not its label component.
    static const auto table = FieldTable<T>()
                                  .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
                                  .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
                                  .Field("viewAdsText", &T::viewAdsText, F::LinkTo<SceneObject>())
                                  .Field("claimText", &T::claimText, F::LinkTo<SceneObject>());
    return table;
}

const FieldTable<PurchaseButton>& PurchaseButton::Fields() {
    using T = PurchaseButton;
    // Here the price is a Text to write to, where the other price buttons list currency groups.
    // isBlocked is given through Copied, with no field name or reader: content can't set it,
    // unlike the "isBlocked" of the price buttons, but it remains part of the table for copies.
    static const auto table = FieldTable<T>()
                                  .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
                                  .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
                                  .Field("price", &T::price, F::LinkTo<Text>())
                                  .Field("effect", &T::effect, F::LinkTo<SceneObject>())
                                  .Copied(&T::isBlocked);
    return table;
}

const FieldTable<ChildButton>& ChildButton::Fields() {
    using T = ChildButton;
    // The context is any 32-bit integer; no range is given, so 0 and negative numbers are
    // accepted.
    static const auto table = FieldTable<T>()
                                  .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
                                  .Field("context", &T::context, F::Number<std::int32_t>());
    return table;
}

const FieldTable<HideAndShowButton>& HideAndShowButton::Fields() {
    using T = HideAndShowButton;
    // Two screen ids, each with its own field, go through the same reader; nothing here asks them
    // to differ. There is a single context number for the button.
    static const auto table = FieldTable<T>()
                                  .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
                                  .Field("hideElement", &T::hideElement, ScreenId())
                                  .Field("showElement", &T::showElement, ScreenId())
                                  .Field("context", &T::context, F::Number<std::int32_t>());
    return table;
}

const FieldTable<HideInvoker>& HideInvoker::Fields() {
    using T = HideInvoker;
    static const auto table =
        FieldTable<T>().Field("hideButton", &T::hideButton, F::LinkTo<Platform::Ui::Button>());
    return table;
}

const FieldTable<ShowElementsButton>& ShowElementsButton::Fields() {
    using T = ShowElementsButton;
    // IsTutorialMode goes through Copied and so has no field name: it is state for code to set,
    // carried by the table but absent from content.
    static const auto table = FieldTable<T>()
                                  .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
                                  .Field("elementType", &T::elementType, ScreenId())
                                  .Field("context", &T::context, F::Number<std::int32_t>())
                                  .Copied(&T::IsTutorialMode);
    return table;
}

const FieldTable<RadioButton>& RadioButton::Fields() {
    using T = RadioButton;
    // The selection is copied but can't be written in content, since Copied takes no name.
    static const auto table =
        FieldTable<T>()
            .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
            .Field("transitionHandlers", &T::transitionHandlers, Links<TransitionHandler>())
            .Copied(&T::selected);
    return table;
}

const FieldTable<RadioButtonsGroup>& RadioButtonsGroup::Fields() {
    using T = RadioButtonsGroup;
    // The group links to radio buttons that exist as objects of their own; it doesn't describe
    // them in place.
    static const auto table =
        FieldTable<T>().Field("radioButtons", &T::radioButtons, Links<RadioButton>());
    return table;
}

const FieldTable<VerticalBoundsDetector>& VerticalBoundsDetector::Fields() {
    using T = VerticalBoundsDetector;
    // Both bounds are plain rect links, and nothing here checks that the upper one lies above the
    // bottom one.
    static const auto table =
        FieldTable<T>()
            .Field("upperBound", &T::upperBound, F::LinkTo<RectTransform>())
            .Field("bottomBound", &T::bottomBound, F::LinkTo<RectTransform>());
    return table;
}

const FieldTable<TabInfo>& TabInfo::Fields() {
    using T = TabInfo;
    // TabInfo has a table but no entry in RegisterWidgetsContent: it is read in place, as an
    // element of the "tabs" array below, and not by type name. Its bounds link asks for a
    // TabBoundsDetector, not for the vertical detector in particular.
    static const auto table =
        FieldTable<T>()
            .Field("title", &T::title, F::LinkTo<RectTransform>())
            .Field("bounds", &T::bounds, F::LinkTo<TabBoundsDetector>())
            .Field("radioButton", &T::radioButton, F::LinkTo<RadioButton>())
            .Field("lockedState", &T::lockedState, F::LinkTo<TabLockedState>());
    return table;
}

const FieldTable<VerticalTabScroll>& VerticalTabScroll::Fields() {
    using T = VerticalTabScroll;
    // The lower limit of the speed is numeric_limits<float>::min(), which for a float is the
    // smallest positive normal number and not the most negative one. So 0 and -5 are out of range
    // while 0.001 is accepted. The title offset has no such limit and may be negative.
    static const auto table =
        FieldTable<T>()
            .Field("scrollRect", &T::scrollRect, F::LinkTo<Platform::Ui::ScrollRect>())
            .Field("longread", &T::longread, F::LinkTo<RectTransform>())
            .Field("tabs", &T::tabs, F::ArrayOf(F::Object<TabInfo>()))
            .Field("focusTitleOffset", &T::focusTitleOffset, AnyFloat())
            .Field("scrollFocusSpeed", &T::scrollFocusSpeed,
                   F::Number<float>(std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::max(), "expected a speed above 0"))
            .Field("minAutoScrollTime", &T::minAutoScrollTime, F::Seconds())
            .Field("maxAutoScrollTime", &T::maxAutoScrollTime, F::Seconds())
            .Field("ease", &T::ease, EaseName())
            .Check([](T& s, const json&, const ContentContext& at) {
                // A rule between two fields, which a range on either one can't express. Equal
                // times pass: 0.5 and 0.5 are accepted, while a minimum of 1 with a maximum of 0.5
                // is reported at maxAutoScrollTime.
                if (s.maxAutoScrollTime < s.minAutoScrollTime)
                    at.At("maxAutoScrollTime").Fail("expected at least minAutoScrollTime");
            });
    return table;
}

const FieldTable<FillImageProgressBar>& FillImageProgressBar::Fields() {
    using T = FillImageProgressBar;
    static const auto table =
        FieldTable<T>().Field("progressPicture", &T::progressPicture, F::LinkTo<Image>());
    return table;
}

const FieldTable<RoundedProgressBar>& RoundedProgressBar::Fields() {
    using T = RoundedProgressBar;
    // The diameter is a plain number with no lower limit here, and it isn't compared with the size
    // of the linked circle.
    static const auto table =
        FieldTable<T>()
            .Field("back", &T::back, F::LinkTo<RectTransform>())
            .Field("frontCircle", &T::frontCircle, F::LinkTo<RectTransform>())
            .Field("frontSemicircleMask", &T::frontSemicircleMask, F::LinkTo<RectTransform>())
            .Field("circleDiameter", &T::circleDiameter, AnyFloat());
    return table;
}

const FieldTable<StretchAnimatedProgressBar>& StretchAnimatedProgressBar::Fields() {
    using T = StretchAnimatedProgressBar;
    // Links both the picture and a rect, and has no "animated" switch, which StretchProgressBar
    // below does have.
    static const auto table =
        FieldTable<T>()
            .Field("progressPicture", &T::progressPicture, F::LinkTo<Image>())
            .Field("rectTransform", &T::rectTransform, F::LinkTo<RectTransform>())
            .Field("transitionDuration", &T::transitionDuration, F::Seconds());
    return table;
}

const FieldTable<StretchProgressBar>& StretchProgressBar::Fields() {
    using T = StretchProgressBar;
    // The duration is read whether or not "animated" is true; no check ties the two together.
    static const auto table =
        FieldTable<T>()
            .Field("progressRectTransform", &T::progressRectTransform, F::LinkTo<RectTransform>())
            .Field("animated", &T::animated, F::Bool())
            .Field("transitionDuration", &T::transitionDuration, F::Seconds());
    return table;
}

const FieldTable<TimerText>& TimerText::Fields() {
    using T = TimerText;
    // The label is all that content can set. The timer, its subscription and the chosen interval
    // are run-time state that begins with SetTimer, and the two interval lengths are constants of
    // the class.
    static const auto table = FieldTable<T>().Field("text", &T::text, F::LinkTo<Text>());
    return table;
}

const FieldTable<GradientTween>& GradientTween::Fields() {
    using T = GradientTween;
    // One duration serves both colours, because CreateTween gives duration1 to each of its two
    // tweens. The colours are the ones the effect moves towards.
    static const auto table =
        TweenTable<T>()
            .Field("gradient", &T::gradient, F::LinkTo<Platform::Ui::UIGradient>())
            .Field("color1", &T::color1, F::Colour())
            .Field("color2", &T::color2, F::Colour())
            .Field("duration1", &T::duration1, F::Seconds());
    return table;
}

const FieldTable<RotationPingPong>& RotationPingPong::Fields() {
    using T = RotationPingPong;
    // The rotation is three numbers, an offset in degrees about x, y and z: [0, 0, 720] means two
    // full turns about z. This is the one looping tween here with an "ease" field; the others set
    // a linear ease in code.
    static const auto table =
        TweenTable<T>()
            .Field("targetRotation", &T::targetRotation, F::VectorOf<Vector3, 3>())
            .Field("duration", &T::duration, F::Seconds())
            .Field("ease", &T::ease, EaseName());
    return table;
}

const FieldTable<RotationTween>& RotationTween::Fields() {
    using T = RotationTween;
    // No "ease" field: CreateTween sets a linear one, and an entry here would have no effect
    // without a change there.
    static const auto table =
        TweenTable<T>()
            .Field("targetRotation", &T::targetRotation, F::VectorOf<Vector3, 3>())
            .Field("duration", &T::duration, F::Seconds());
    return table;
}

const FieldTable<ScaleTween>& ScaleTween::Fields() {
    using T = ScaleTween;
    // Unlike the rotations, the three numbers are the scale to reach and not an offset: [1.2, 1.2,
    // 1.2], the default, ends at 1.2 on each axis.
    static const auto table = TweenTable<T>()
                                  .Field("targetScale", &T::targetScale, F::VectorOf<Vector3, 3>())
                                  .Field("duration", &T::duration, F::Seconds());
    return table;
}

const FieldTable<GenericElementsContainer>& GenericElementsContainer::Fields() {
    using T = GenericElementsContainer;
    // "type" is what UiElementType() returns for this object, so the same class can stand for
    // different screens; the member starts as Unknown. The children are links to elements, held in
    // the list that the root shows and hides.
    static const auto table = FieldTable<T>()
                                  .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
                                  .Field("type", &T::type, ScreenId())
                                  .Field("uiElements", &T::uiElements, Links<UIElement>());
    return table;
}

const FieldTable<SimpleElementsContainer>& SimpleElementsContainer::Fields() {
    using T = SimpleElementsContainer;
    // With OnShow empty, whether the element handlers are used is the one setting it takes from
    // content.
    static const auto table =
        FieldTable<T>().Field("useElementHandlers", &T::useElementHandlers, F::Bool());
    return table;
}

const FieldTable<DraftFpsCounter>& DraftFpsCounter::Fields() {
    using T = DraftFpsCounter;
    // At least one frame: 1 rewrites the label on every frame with time elapsed, while the default
    // 80 averages over a longer stretch. The running time and frame count are left out, as
    // OnEnable resets them.
    static const auto table =
        FieldTable<T>()
            .Field("text", &T::text, F::LinkTo<Text>())
            .Field("framesBuffer", &T::framesBuffer,
                   F::Number<std::int32_t>(1, std::numeric_limits<std::int32_t>::max(),
                                           "expected at least one frame"));
    return table;
}

const FieldTable<TechButton>& TechButton::Fields() {
    using T = TechButton;
    // The hosted behaviour can't come from content: it is a unique_ptr handed over in code by
    // SetBehaviour, and so has no entry here.
    static const auto table = FieldTable<T>()
                                  .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
                                  .Field("text", &T::text, F::LinkTo<Text>());
    return table;
}

// Ties each type name used in content to the class whose table reads it. The strings stand apart
// from the C++ names: renaming a class leaves content working, while changing a string breaks
// content that uses the old one. A new widget needs both its Fields() and a line here.
void RegisterWidgetsContent() {
    using Platform::Engine::RegisterBehaviourFields;
    RegisterBehaviourFields<CurrencyGroup>("CurrencyGroup");
    RegisterBehaviourFields<TabLockedState>("TabLockedState");
    RegisterBehaviourFields<TransitionButton>("TransitionButton");
    RegisterBehaviourFields<OnOffButton>("OnOffButton");
    // The three price buttons are registered one by one, as each has its own table, even where the
    // fields are the same.
    RegisterBehaviourFields<PriceButton>("PriceButton");
    RegisterBehaviourFields<RegularPriceButton>("RegularPriceButton");
    RegisterBehaviourFields<GemPriceButton>("GemPriceButton");
    RegisterBehaviourFields<AdsButton>("AdsButton");
    RegisterBehaviourFields<PurchaseButton>("PurchaseButton");
    RegisterBehaviourFields<ChildButton>("ChildButton");
    RegisterBehaviourFields<HideAndShowButton>("HideAndShowButton");
    RegisterBehaviourFields<HideInvoker>("HideInvoker");
    RegisterBehaviourFields<ShowElementsButton>("ShowElementsButton");
    RegisterBehaviourFields<RadioButton>("RadioButton");
    RegisterBehaviourFields<RadioButtonsGroup>("RadioButtonsGroup");
    RegisterBehaviourFields<VerticalBoundsDetector>("VerticalBoundsDetector");
    // Its tabs need no entry of their own, since this widget's table reads them in place.
    RegisterBehaviourFields<VerticalTabScroll>("VerticalTabScroll");
    RegisterBehaviourFields<FillImageProgressBar>("FillImageProgressBar");
    RegisterBehaviourFields<RoundedProgressBar>("RoundedProgressBar");
    RegisterBehaviourFields<StretchAnimatedProgressBar>("StretchAnimatedProgressBar");
    RegisterBehaviourFields<StretchProgressBar>("StretchProgressBar");
    RegisterBehaviourFields<TimerText>("TimerText");
    RegisterBehaviourFields<GradientTween>("GradientTween");
    RegisterBehaviourFields<RotationPingPong>("RotationPingPong");
    RegisterBehaviourFields<RotationTween>("RotationTween");
    RegisterBehaviourFields<ScaleTween>("ScaleTween");
    RegisterBehaviourFields<GenericElementsContainer>("GenericElementsContainer");
    RegisterBehaviourFields<SimpleElementsContainer>("SimpleElementsContainer");
    RegisterBehaviourFields<DraftFpsCounter>("DraftFpsCounter");
    RegisterBehaviourFields<TechButton>("TechButton");
    // TechUi declares no Fields() and its Clone simply makes a new object, so it is registered by
    // another call, with an empty list and a null in place of a table.
    Json::RegisterFilled<TechUi>("TechUi", {}, nullptr);
}

}  // namespace Core::UI
