/*
 * Builds the UI's elements, show and hide handlers, tween components and utilities from JSON.
 * RegisterUiContent runs the group functions, which store a reader for each behaviour name; the
 * loader calls that reader later with the authored object and its place, which errors name. Small
 * readers for transitions, anchors, tweens and sequences are shared between behaviours. The
 * simpler handlers have no reader lambda: their Fields tables at the end serve both the JSON form
 * and Clone. A new authored key must go both into the code that reads it and, outside those
 * tables, into the key list beside it.
 */
#include "presentation/ui/content/UiContent.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/ContentLoader.h"
#include "platform/assets/FieldTable.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/elements/GenericUIElement.h"
#include "presentation/ui/elements/PanelsLayoutElement.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/handlers/AnchorAndGroupHandlers.h"
#include "presentation/ui/handlers/BackButtonHandlers.h"
#include "presentation/ui/handlers/CameraHandlers.h"
#include "presentation/ui/handlers/OverlapShowHideHandler.h"
#include "presentation/ui/handlers/ReleaseHideHandler.h"
#include "presentation/ui/handlers/SimpleHandlers.h"
#include "presentation/ui/handlers/TransitionHandlers.h"
#include "presentation/ui/looks/LooksJson.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/tweens/TweenConstructor.h"
#include "presentation/ui/utilities/UiExtension.h"
#include "presentation/world/camera/CameraContent.h"

namespace Core::UI {

namespace {

using namespace Json;
using namespace EventHandlers;
using nlohmann::json;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;
using Platform::Engine::Link;
using Platform::Engine::SceneObject;

// Registers a behaviour type whose fields `fill` reads.
// `fields` are the keys `fill` reads; any other key is refused.
template <typename T>
void Register(const char* name, std::vector<std::string> fields,
              std::function<void(T&, const json&, const ContentContext&)> fill) {
    // T has to be named at the call, because it can't be deduced from a lambda. The generic
    // lambdas passed below are turned into this std::function here. The stored reader keeps its
    // own copy of fill, since it runs long after Register has returned.
    ContentTypes::RegisterBehaviour(name, std::move(fields),
                                    [fill](const json& v, const ContentContext& at) {
                                        // Checked before fill runs, so the fill functions can look
                                        // up keys in v without asking again.
                                        if (!v.is_object()) at.Fail("expected a behaviour object");
                                        auto behaviour = std::make_unique<T>();
                                        // Empty when registered through RegisterPlain; calling an
                                        // empty std::function would throw.
                                        if (fill) fill(*behaviour, v, at);
                                        return behaviour;
                                    });
}

template <typename T>
void RegisterPlain(const char* name) {
    // With no keys and no fill, the object takes no fields of its own and comes out as its
    // constructor leaves it.
    Register<T>(name, {}, nullptr);
}

// The elements' common field.
void ReadElement(UIElement& e, const json& v, const ContentContext& at) {
    // The key must also be in the key list of an element type that calls this, or authoring it
    // would be refused.
    e.useElementHandlers = at.Bool(v, "useElementHandlers", false);
}

// An array of records read one by one.
template <typename R>
std::vector<R> ReadList(const json& v, std::string_view key, const ContentContext& at,
                        const std::function<R(const json&, const ContentContext&)>& read) {
    // A missing key and an empty array both give an empty list; a present value of another kind,
    // null included, is an error. The list is built whole before it is returned, so a bad record
    // leaves the caller's field as it was.
    std::vector<R> out;
    auto it = v.find(key);
    if (it == v.end()) return out;
    if (!it->is_array()) at.At(key).Fail("expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto field = at.At(key).At(i);
        // The record readers rely on this check: they go straight to their keys. The index in the
        // place tells records apart, so the second record of a list is reported under index 1.
        if (!(*it)[i].is_object()) field.Fail("expected an object");
        out.push_back(read((*it)[i], field));
    }
    return out;
}

// Reads the timing that the list-based transitions share. It doesn't check for unknown keys,
// because each record has further keys of its own: the caller lists these four together with its
// own before calling.
TransitionInfo ReadTransitionInfo(const json& v, const ContentContext& at) {
    TransitionInfo info;
    info.ease = ReadEase(v, "ease", info.ease, at);
    info.duration = ReadSeconds(v, "duration", info.duration, at);
    info.delay = ReadSeconds(v, "delay", info.delay, at);
    info.mode = ReadMode(v, "mode", info.mode, at);
    return info;
}

// The single-object form of a transition, used where a handler has exactly one for show and one
// for hide. The list-based handlers use ReadTransitionInfo, which has no enable switch.
Transition ReadTransition(const json& v, std::string_view key, const ContentContext& at) {
    Transition t;
    auto it = v.find(key);
    // Leaving the key out gives a default Transition, which is not the same as an empty object:
    // the object goes through the readers below, where enable is set to false when absent.
    if (it == v.end()) return t;
    const auto field = at.At(key);
    if (!it->is_object()) field.Fail("expected a transition object");
    field.Fields(*it, {"enable", "ease", "duration", "delay", "mode"});
    // The fallback is a plain false and not the struct's value, so a transition has to be switched
    // on. An object with only a duration of 0.3 keeps that duration but is read as not enabled.
    t.enable = field.Bool(*it, "enable", false);
    t.ease = ReadEase(*it, "ease", t.ease, field);
    t.duration = ReadSeconds(*it, "duration", t.duration, field);
    t.delay = ReadSeconds(*it, "delay", t.delay, field);
    t.mode = ReadMode(*it, "mode", t.mode, field);
    return t;
}

// Reads one pair of anchor corners. The corners are optional one by one: giving only anchorMax
// leaves anchorMin at an empty vector, not at the value of some other anchor set.
AnchorsInfo ReadAnchors(const json& v, std::string_view key, const ContentContext& at) {
    AnchorsInfo a;
    auto it = v.find(key);
    if (it == v.end()) return a;
    const auto field = at.At(key);
    if (!it->is_object()) field.Fail("expected {\"anchorMin\", \"anchorMax\"}");
    field.Fields(*it, {"anchorMin", "anchorMax"});
    a.anchorMin = ReadVector2(*it, "anchorMin", {}, field);
    a.anchorMax = ReadVector2(*it, "anchorMax", {}, field);
    return a;
}

// Starts a list record: makes the transition and fills its common timing, leaving the target and
// values to the caller. T needs an info member that takes a TransitionInfo.
template <typename T>
T ReadTweenTransition(const json& v, const ContentContext& at) {
    T t;
    // This replaces the whole info, so members special to a record must be set after the call, as
    // the callers do.
    t.info = ReadTransitionInfo(v, at);
    return t;
}

// Describes one tween of a sequence step. A step of another kind usually has no such key and gets
// a default TweenInfo, which its step type then leaves unused.
TweenInfo ReadTweenInfo(const json& v, std::string_view key, const ContentContext& at) {
    TweenInfo info;
    auto it = v.find(key);
    if (it == v.end()) return info;
    const auto field = at.At(key);
    if (!it->is_object()) field.Fail("expected a tween object");
    field.Fields(*it,
                 {"type", "canvasGroup", "transform", "floatValue", "duration", "delay", "ease"});
    // Missing means CanvasGroup; a misspelt name is an error and doesn't fall back to it. The
    // comparison is exact, so canvasGroup with a small c is refused.
    const std::string type = field.String(*it, "type", "CanvasGroup");
    if (type == "CanvasGroup")
        info.type = TweenType::CanvasGroup;
    else if (type == "Scale")
        info.type = TweenType::Scale;
    else
        field.At("type").Fail("expected CanvasGroup or Scale");
    // Both targets are read whatever the type is, so a broken link is found even in the one the
    // tween doesn't use. Nothing here checks that the target matching the type is given.
    info.canvasGroup = ReadLink<Platform::Ui::CanvasGroup>(*it, "canvasGroup", field);
    info.transform = ReadLink<SceneObject>(*it, "transform", field);
    // One number serves both types, as the type decides what it is applied to. Left out, it is 0.
    info.floatValue = ReadFloat(*it, "floatValue", 0, field);
    info.duration = ReadSeconds(*it, "duration", info.duration, field);
    info.delay = ReadSeconds(*it, "delay", info.delay, field, true);
    info.ease = ReadEase(*it, "ease", info.ease, field);
    return info;
}

// Reads one step of a tween sequence. Which of the fields matter depends on stepType, but they are
// read for every step, so a malformed tweenInfo fails the load even on an Interval step.
SequenceStep ReadStep(const json& v, const ContentContext& at) {
    at.Fields(v, {"stepType", "interval", "mode", "tweenInfo", "callback", "tweenComponent",
                  "otherSequence", "index"});
    SequenceStep step;
    // An empty object is a valid step: an Interval of 0 seconds, appended, with index -1.
    const std::string type = at.String(v, "stepType", "Interval");
    if (type == "Tween")
        step.stepType = StepType::Tween;
    else if (type == "Interval")
        step.stepType = StepType::Interval;
    else if (type == "Callback")
        step.stepType = StepType::Callback;
    else if (type == "OtherSequence")
        step.stepType = StepType::OtherSequence;
    else if (type == "Component")
        step.stepType = StepType::Component;
    else
        at.At("stepType").Fail("expected Tween, Interval, Callback, OtherSequence or Component");
    step.interval = ReadSeconds(v, "interval", 0, at);
    // Append and Join are the only placements; the default puts the step after those before it.
    const std::string mode = at.String(v, "mode", "Append");
    if (mode == "Append")
        step.mode = TweenMode::Append;
    else if (mode == "Join")
        step.mode = TweenMode::Join;
    else
        at.At("mode").Fail("expected Append or Join");
    // These four are optional here, and a Tween step without its tweenInfo is not refused at this
    // point.
    step.tweenInfo = ReadTweenInfo(v, "tweenInfo", at);
    step.callback = ReadEvent(v, "callback", at);
    step.tweenComponent = ReadLink<TweenComponent>(v, "tweenComponent", at);
    // Linked as a plain Behaviour, so this reader accepts a link to any behaviour type; index goes
    // along with it as a separate field.
    step.otherSequence = ReadLink<Platform::Engine::Behaviour>(v, "otherSequence", at);
    step.index = at.Int32(v, "index", -1);
    return step;
}

// Reads a whole sequence: its loop settings, its steps and its rewind event. The owner is not part
// of the JSON; a caller that needs one sets it on the result.
TweenConstructor ReadConstructor(const json& v, std::string_view key, const ContentContext& at) {
    TweenConstructor c;
    auto it = v.find(key);
    if (it == v.end()) return c;
    const auto field = at.At(key);
    if (!it->is_object()) field.Fail("expected a tween constructor object");
    field.Fields(*it, {"tweenName", "loop", "loopCycles", "loopMode", "steps", "onRewind"});
    c.tweenName = field.String(*it, "tweenName", "");
    c.loop = field.Bool(*it, "loop", false);
    // Applies with loop on. The fallback -1 means that setting loop to true and nothing else
    // repeats without end.
    c.loopCycles = field.Int32(*it, "loopCycles", -1);
    // -1, 0 and 3 pass, -2 is refused: the only negative count with a meaning is -1.
    if (c.loopCycles < -1) field.At("loopCycles").Fail("expected -1 (endless) or more");
    const std::string loopMode = field.String(*it, "loopMode", "Restart");
    if (loopMode == "Restart")
        c.loopMode = Platform::Tweening::LoopType::Restart;
    else if (loopMode == "Yoyo")
        c.loopMode = Platform::Tweening::LoopType::Yoyo;
    else if (loopMode == "Incremental")
        c.loopMode = Platform::Tweening::LoopType::Incremental;
    else
        field.At("loopMode").Fail("expected Restart, Yoyo or Incremental");
    // ReadStep runs under the constructor's place, so an error in a step names the constructor,
    // steps and the step's index.
    c.steps = ReadList<SequenceStep>(*it, "steps", field, ReadStep);
    c.onRewind = ReadEvent(*it, "onRewind", field);
    return c;
}

// Reads the timing the tween components share, into the component itself, so each type keeps its
// own defaults for what is left out. The three keys must be in each caller's key list.
void ReadTweenComponent(TweenComponent& c, const json& v, const ContentContext& at) {
    c.duration = ReadSeconds(v, "duration", c.duration, at);
    c.delay = ReadSeconds(v, "delay", c.delay, at, true);
    c.ease = ReadEase(v, "ease", c.ease, at);
}

// Registers the elements, their source and the UI manager. The lambdas take their arguments as
// auto because Register's explicit type already fixes what they are called with.
void RegisterElements() {
    Register<GenericUIElement>("GenericUIElement", {"elementType", "useElementHandlers"},
                               [](auto& e, const json& v, const auto& at) {
                                   ReadElement(e, v, at);
                                   // The element type falls back to the one a new GenericUIElement
                                   // has.
                                   e.elementType =
                                       ReadElementType(v, "elementType", e.elementType, at);
                               });
    // The name in the content differs from the class: authored UiElementsRoot objects become
    // SimpleUiElementsRoot. Content depends on the string, so renaming the class must not change
    // it.
    Register<SimpleUiElementsRoot>("UiElementsRoot", {"uiElements", "useElementHandlers"},
                                   [](auto& e, const json& v, const auto& at) {
                                       ReadElement(e, v, at);
                                       e.uiElements = ReadLinks<UIElement>(v, "uiElements", at);
                                   });
    Register<ParticlesElement>("ParticlesElement", {"particles", "useElementHandlers"},
                               [](auto& e, const json& v, const auto& at) {
                                   ReadElement(e, v, at);
                                   e.particles = ReadLink<Platform::Engine::ParticleSystem>(
                                       v, "particles", at);
                               });
    // The empty angle brackets take the template's default arguments; only that form can be made
    // from content here.
    Register<PanelsLayoutElement<>>(
        "PanelsLayoutElement",
        {"indexOffset", "panels", "panelsRoot", "template", "useElementHandlers"},
        [](auto& e, const json& v, const auto& at) {
            ReadElement(e, v, at);
            // The key is template, which C++ reserves, so the member has another name.
            e.panelTemplate = ReadLink<UIElement>(v, "template", at);
            e.panelsRoot = ReadLink<Platform::Ui::RectTransform>(v, "panelsRoot", at);
            e.panels = ReadLinks<UIElement>(v, "panels", at);
            e.indexOffset = at.Int32(v, "indexOffset", 0);
            // Refused at load time, so an offset read from content is 0 or more when the element
            // uses it.
            if (e.indexOffset < 0) at.At("indexOffset").Fail("expected 0 or more");
        });
    Register<UiElementSource>("UiElementSource", {"info"},
                              [](auto& e, const json& v, const auto& at) {
                                  // The one mandatory field in this group: a source without an
                                  // info is refused, as it would have nothing to offer.
                                  e.info = ReadElementInfo(at.Require(v, "info"), at.At("info"));
                              });
    Register<UiManager>(
        "UiManager",
        {"elementInfos", "expandedRaw", "expandedSafe", "mainSafePadding", "scaledRaw"},
        [](auto& m, const json& v, const auto& at) {
            // The same reader as for UiElementSource, so an element info is written alike in the
            // manager's list and in a separate source.
            m.elementInfos = ReadList<UiElementInfo>(v, "elementInfos", at, ReadElementInfo);
            m.expandedSafe = ReadLink<SceneObject>(v, "expandedSafe", at);
            m.expandedRaw = ReadLink<SceneObject>(v, "expandedRaw", at);
            m.scaledRaw = ReadLink<SceneObject>(v, "scaledRaw", at);
            m.mainSafePadding = ReadLink<Platform::Ui::SafeAreaPadding>(v, "mainSafePadding", at);
        });
}

// Registers the handlers that run transitions when a screen shows or hides. Most take lists, whose
// records each name a target, a mode and a timing, so one handler can move several things or treat
// modes differently. The last three registrations take single values in place of such lists.
void RegisterTransitionSets() {
    // Both keys hold arrays, though hideTransition is singular. In
    // AnchorsTransitionShowHideHandler and CanvasGroupShowHideHandler the same key holds one
    // object, so records can't be moved between them unchanged.
    Register<AlphaShowHideHandler>(
        "AlphaShowHideHandler", {"hideTransition", "showTransitions"},
        [](auto& h, const json& v, const auto& at) {
            h.showTransitions = ReadList<AlphaShowTransition>(
                v, "showTransitions", at, [](const json& t, const ContentContext& tat) {
                    // The four timing keys plus the record's own. ReadTransitionInfo checks none
                    // of them, so a misspelt key is caught here.
                    tat.Fields(t, {"ease", "duration", "delay", "mode", "picture"});
                    auto r = ReadTweenTransition<AlphaShowTransition>(t, tat);
                    r.picture = ReadLink<Platform::Ui::Graphic>(t, "picture", tat);
                    return r;
                });
            h.hideTransition = ReadList<AlphaHideTransition>(
                v, "hideTransition", at, [](const json& t, const ContentContext& tat) {
                    tat.Fields(t, {"ease", "duration", "delay", "mode", "picture"});
                    auto r = ReadTweenTransition<AlphaHideTransition>(t, tat);
                    r.picture = ReadLink<Platform::Ui::Graphic>(t, "picture", tat);
                    return r;
                });
        });
    // One reader for show and hide, since the two lists have records of the same form. It captures
    // nothing, so the copies kept by the stored reader depend on nothing in this function.
    auto readPosition = [](const json& t, const ContentContext& tat) {
        tat.Fields(t, {"ease", "duration", "delay", "mode", "from", "to", "transform"});
        auto r = ReadTweenTransition<AnchoredPositionTransition>(t, tat);
        // Both ends default to an empty vector, so a record normally gives at least the one that
        // differs from it.
        r.from = ReadVector2(t, "from", {}, tat);
        r.to = ReadVector2(t, "to", {}, tat);
        r.transform = ReadLink<Platform::Ui::RectTransform>(t, "transform", tat);
        return r;
    };
    // Captured by copy: the reader runs after this function has returned, when a reference to the
    // local lambda would dangle.
    Register<AnchoredPositionShowHideHandler>(
        "AnchoredPositionShowHideHandler", {"hide", "show"},
        [readPosition](auto& h, const json& v, const auto& at) {
            h.show = ReadList<AnchoredPositionTransition>(v, "show", at, readPosition);
            h.hide = ReadList<AnchoredPositionTransition>(v, "hide", at, readPosition);
        });
    // Like readPosition, but from and to are single numbers and the target is a scene object, not
    // a RectTransform.
    auto readScale = [](const json& t, const ContentContext& tat) {
        tat.Fields(t, {"ease", "duration", "delay", "mode", "from", "to", "transform"});
        auto r = ReadTweenTransition<ScaleTransition>(t, tat);
        // The fallback is 1, the unscaled size. A show from 0 to full size needs only from set to
        // 0; a record with neither end goes from 1 to 1.
        r.from = ReadFloat(t, "from", 1, tat);
        r.to = ReadFloat(t, "to", 1, tat);
        r.transform = ReadLink<SceneObject>(t, "transform", tat);
        return r;
    };
    Register<ScaleShowHideHandler>("ScaleShowHideHandler", {"hide", "show"},
                                   [readScale](auto& h, const json& v, const auto& at) {
                                       h.show = ReadList<ScaleTransition>(v, "show", at, readScale);
                                       h.hide = ReadList<ScaleTransition>(v, "hide", at, readScale);
                                   });
    // Here each record names its own canvas group, so one handler can fade several groups.
    // CanvasGroupShowHideHandler below has one group for both directions.
    Register<CanvasGroupShowHideHandlerV2>(
        "CanvasGroupShowHideHandlerV2", {"hideTransitions", "showTransitions"},
        [](auto& h, const json& v, const auto& at) {
            h.showTransitions = ReadList<CanvasGroupShowTransition>(
                v, "showTransitions", at, [](const json& t, const ContentContext& tat) {
                    tat.Fields(t, {"ease", "duration", "delay", "mode", "canvasGroup"});
                    auto r = ReadTweenTransition<CanvasGroupShowTransition>(t, tat);
                    r.canvasGroup = ReadLink<Platform::Ui::CanvasGroup>(t, "canvasGroup", tat);
                    return r;
                });
            h.hideTransitions = ReadList<CanvasGroupHideTransition>(
                v, "hideTransitions", at, [](const json& t, const ContentContext& tat) {
                    tat.Fields(t, {"ease", "duration", "delay", "mode", "canvasGroup"});
                    auto r = ReadTweenTransition<CanvasGroupHideTransition>(t, tat);
                    r.canvasGroup = ReadLink<Platform::Ui::CanvasGroup>(t, "canvasGroup", tat);
                    return r;
                });
        });
    Register<SceneObjectsShowHideHandlerV2>(
        "SceneObjectsShowHideHandlerV2", {"hideTransitions", "showTransitions", "targets"},
        [](auto& h, const json& v, const auto& at) {
            // The targets belong to the handler, not to the records: a record carries only when
            // and how to toggle.
            h.targets = ReadLinks<SceneObject>(v, "targets", at);
            // Has no ease or duration because a toggle is a switch and not a tween. For that
            // reason it reads its fields itself and doesn't go through ReadTweenTransition.
            auto readToggle = [](const json& t, const ContentContext& tat) {
                tat.Fields(t, {"mode", "enable", "delay"});
                SceneObjectsToggleTransition r;
                r.mode = ReadMode(t, "mode", r.mode, tat);
                // A record without this key is read as false, in the show list as well as in the
                // hide list, so showing objects takes an explicit true.
                r.enable = tat.Bool(t, "enable", false);
                r.delay = ReadSeconds(t, "delay", 0, tat, true);
                return r;
            };
            // The loop keeps the temporary list alive until it ends, so the references into it
            // stay valid. What is stored are the results of Copy, not the list's own records.
            for (auto& t :
                 ReadList<SceneObjectsToggleTransition>(v, "showTransitions", at, readToggle))
                h.showTransitions.push_back(t.Copy());
            for (auto& t :
                 ReadList<SceneObjectsToggleTransition>(v, "hideTransitions", at, readToggle))
                h.hideTransitions.push_back(t.Copy());
        });
    // The timing is inside the constructor's steps, so next to the mode there is only the
    // constructor itself.
    auto readConstructorTransition = [](const json& t, const ContentContext& tat) {
        tat.Fields(t, {"mode", "tweenConstructor"});
        TweenConstructorTransition r;
        r.mode = ReadMode(t, "mode", r.mode, tat);
        // Without the key the record has a default constructor with the steps that gives it, and
        // is still added to the list.
        r.tweenConstructor = ReadConstructor(t, "tweenConstructor", tat);
        return r;
    };
    Register<TweenConstructorShowHideHandler>(
        "TweenConstructorShowHideHandler", {"hideTransitions", "showTransitions"},
        [readConstructorTransition](auto& h, const json& v, const auto& at) {
            h.showTransitions = ReadList<TweenConstructorTransition>(v, "showTransitions", at,
                                                                     readConstructorTransition);
            h.hideTransitions = ReadList<TweenConstructorTransition>(v, "hideTransitions", at,
                                                                     readConstructorTransition);
        });
    // Works on one rectangle with three anchor sets. They are read independently, so a set left
    // out gets the defaults and is not derived from the others.
    Register<AnchorsTransitionShowHideHandler>(
        "AnchorsTransitionShowHideHandler",
        {"hideAnchors", "hideTransition", "rectTransform", "showAnchors", "showToHide",
         "showTransition"},
        [](auto& h, const json& v, const auto& at) {
            h.rectTransform = ReadLink<Platform::Ui::RectTransform>(v, "rectTransform", at);
            h.hideAnchors = ReadAnchors(v, "hideAnchors", at);
            h.showAnchors = ReadAnchors(v, "showAnchors", at);
            h.showToHide = ReadAnchors(v, "showToHide", at);
            // Single objects, not arrays. Each needs enable set to true to be read as enabled.
            h.showTransition = ReadTransition(v, "showTransition", at);
            h.hideTransition = ReadTransition(v, "hideTransition", at);
        });
    Register<CanvasGroupShowHideHandler>(
        "CanvasGroupShowHideHandler", {"canvasGroup", "hideTransition", "showTransition"},
        [](auto& h, const json& v, const auto& at) {
            h.canvasGroup = ReadLink<Platform::Ui::CanvasGroup>(v, "canvasGroup", at);
            h.showTransition = ReadTransition(v, "showTransition", at);
            h.hideTransition = ReadTransition(v, "hideTransition", at);
        });
    Register<CanvasGroupScreenHandler>("CanvasGroupScreenHandler", {"groups", "screens"},
                                       [](auto& h, const json& v, const auto& at) {
                                           h.groups = ReadLinks<Platform::Ui::CanvasGroup>(
                                               v, "groups", at);
                                           // A list of element types and not of links: it names
                                           // screens by type, so they need not be in the same
                                           // content.
                                           h.screens = ReadElementTypes(v, "screens", at);
                                       });
}

// Registers the smaller handlers in two ways. Those given to RegisterBehaviourFields take their
// keys from their Fields tables at the end, so no key list is repeated here. The others read their
// fields in a lambda, because they need a reader or a default that is worked out on the spot.
void RegisterSimpleHandlers() {
    using Platform::Engine::RegisterBehaviourFields;
    RegisterBehaviourFields<CanvasShowHandler>("CanvasShowHandler");
    RegisterBehaviourFields<CanvasHideHandler>("CanvasHideHandler");
    RegisterBehaviourFields<CanvasShowHideHandler>("CanvasShowHideHandler");
    RegisterBehaviourFields<SceneObjectShowHandler>("SceneObjectShowHandler");
    RegisterBehaviourFields<SceneObjectHideHandler>("SceneObjectHideHandler");
    RegisterBehaviourFields<SceneObjectsShowHideHandler>("SceneObjectsShowHideHandler");
    RegisterBehaviourFields<SimpleShowHandler>("SimpleShowHandler");
    RegisterBehaviourFields<SimpleHideHandler>("SimpleHideHandler");
    RegisterBehaviourFields<BehavioursEnablerShowHandler>("BehavioursEnablerShowHandler");
    RegisterBehaviourFields<BehavioursDisablerHideHandler>("BehavioursDisablerHideHandler");
    RegisterBehaviourFields<DestroyHideHandler>("DestroyHideHandler");
    RegisterBehaviourFields<TweenShowHandler>("TweenShowHandler");
    RegisterBehaviourFields<TweenHideHandler>("TweenHideHandler");
    RegisterBehaviourFields<UiGradientShowHandler>("UiGradientShowHandler");
    RegisterBehaviourFields<UiParticlesShowHideHandler>("UiParticlesShowHideHandler");
    // Falls back to the handler's own delay, so the default is kept in one place, its class.
    Register<ReleaseHideHandler>("ReleaseHideHandler", {"delay"},
                                 [](auto& h, const json& v, const auto& at) {
                                     h.delay = ReadSeconds(v, "delay", h.delay, at, true);
                                 });
    Register<CameraToggleShowHideHandler>("CameraToggleShowHideHandler", {"turnOffDelay"},
                                          [](auto& h, const json& v, const auto& at) {
                                              // The fallback is again the member's own value,
                                              // which stays untouched when the key is absent.
                                              h.turnOffDelay = ReadSeconds(v, "turnOffDelay",
                                                                           h.turnOffDelay, at);
                                          });
    Register<ZoomShowHideHandler>(
        "ZoomShowHideHandler", {"hideZoomSpeed", "showZoomSpeed", "targetZoom"},
        [](auto& h, const json& v, const auto& at) {
            // Camera speeds go through the camera content's reader, so they are written here just
            // as they are in camera content. The target zoom is a plain number with no limits
            // checked here.
            h.showZoomSpeed = Project::ReadCameraSpeed(v, "showZoomSpeed", h.showZoomSpeed, at);
            h.targetZoom = ReadFloat(v, "targetZoom", h.targetZoom, at);
            h.hideZoomSpeed = Project::ReadCameraSpeed(v, "hideZoomSpeed", h.hideZoomSpeed, at);
        });
    Register<RestoreZoomHideHandler>(
        "RestoreZoomHideHandler", {"zoomSpeed"}, [](auto& h, const json& v, const auto& at) {
            // Only the speed is authored; there is no zoom key, unlike in ZoomShowHideHandler.
            h.zoomSpeed = Project::ReadCameraSpeed(v, "zoomSpeed", h.zoomSpeed, at);
        });
    Register<UiElementTypeShowHideHandler>(
        "UiElementTypeShowHideHandler", {"hideMode", "uiElementType"},
        [](auto& h, const json& v, const auto& at) {
            // Names another element by its type. hideMode is the only mode this handler takes from
            // content; a showMode key would be refused.
            h.uiElementType = ReadElementType(v, "uiElementType", h.uiElementType, at);
            h.hideMode = ReadMode(v, "hideMode", h.hideMode, at);
        });
    Register<OverlapShowHideHandler>(
        "OverlapShowHideHandler", {"frame", "targets"}, [](auto& h, const json& v, const auto& at) {
            h.frame = ReadLink<Platform::Ui::RectTransform>(v, "frame", at);
            // Links to OverlapTarget behaviours, registered next, and not to plain objects: each
            // of those brings its own trigger and its own objects.
            h.targets = ReadLinks<OverlapTarget>(v, "targets", at);
        });
    Register<OverlapTarget>(
        "OverlapTarget", {"targets", "trigger"}, [](auto& h, const json& v, const auto& at) {
            // Asks for the key first, so that an absent trigger gets this path link and not
            // whatever ReadLink gives for a missing key. The same form is used for the back button
            // and the tween components below.
            h.trigger = v.contains("trigger")
                            ? ReadLink<Platform::Ui::RectTransform>(v, "trigger", at)
                            : Link<Platform::Ui::RectTransform>::Path("");
            h.targets = ReadLinks<SceneObject>(v, "targets", at);
        });
    RegisterPlain<HideOnBackButton>("HideOnBackButton");
    RegisterPlain<BlockBackButton>("BlockBackButton");
    Register<QuitOnBackButton>("QuitOnBackButton", {"message", "confirmText", "cancelText"},
                               [](auto& h, const json& v, const auto& at) {
                                   // Each text defaults to the shared quit question's key.
                                   const auto text = [&](const char* field, const char* key) {
                                       // Presence decides, field by field. With only message
                                       // authored, the two button texts still use the shared keys,
                                       // while a text that is present but malformed is left to
                                       // ReadLocalizableText.
                                       if (v.contains(field))
                                           return ReadLocalizableText(v, field, at);
                                       // Only the key is set; the other members of the text keep
                                       // their defaults.
                                       Larkspire::Utilities::Localization::LocalizableText fallback;
                                       fallback.localizationKey = key;
                                       return fallback;
                                   };
                                   h.question.message = text("message", "{confirm.quit.message}");
                                   h.question.confirmText =
                                       text("confirmText", "{confirm.quit.confirm}");
                                   // The cancel key is not under confirm.quit like the other two,
                                   // so a change to its text may also show in other questions.
                                   h.question.cancelText = text("cancelText", "{confirm.cancel}");
                               });
    Register<BackButton>("BackButton", {"button"}, [](auto& h, const json& v, const auto& at) {
        // As with the overlap trigger, a missing button gets a path link and is not an error.
        h.button = v.contains("button") ? ReadLink<Platform::Ui::Button>(v, "button", at)
                                        : Link<Platform::Ui::Button>::Path("");
    });
    RegisterPlain<UiManagerShowHideNotifier>("UiManagerShowHideNotifier");
}

// Registers the tween behaviours: one that holds a whole sequence, and three that each tween one
// property of one target and share their timing through ReadTweenComponent.
void RegisterTweenComponents() {
    Register<TweenConstructorBehaviour>("TweenConstructorBehaviour", {"tweenConstructor"},
                                        [](auto& b, const json& v, const auto& at) {
                                            b.tweenConstructor =
                                                ReadConstructor(v, "tweenConstructor", at);
                                            // Must come after the assignment, which replaces the
                                            // whole constructor and its owner with it. The address
                                            // stays good because Register made the behaviour on
                                            // the heap and only its owning pointer is handed on.
                                            b.tweenConstructor.owner = &b;
                                        });
    Register<AnchorsTweenComponent>(
        "AnchorsTweenComponent",
        {"delay", "duration", "ease", "rectTransform", "setAnchorsToStart", "startAnchors",
         "targetAnchors"},
        [](auto& c, const json& v, const auto& at) {
            // The shared timing keys delay, duration and ease are in this type's key list for this
            // call.
            ReadTweenComponent(c, v, at);
            c.rectTransform = v.contains("rectTransform")
                                  ? ReadLink<Platform::Ui::RectTransform>(v, "rectTransform", at)
                                  : Link<Platform::Ui::RectTransform>::Path("");
            // Start anchors are read even when this is false, so content can switch the flag
            // without losing them.
            c.setAnchorsToStart = at.Bool(v, "setAnchorsToStart", false);
            c.startAnchors = ReadAnchors(v, "startAnchors", at);
            c.targetAnchors = ReadAnchors(v, "targetAnchors", at);
        });
    Register<CanvasGroupTweenComponent>(
        "CanvasGroupTweenComponent",
        {"canvasGroup", "delay", "duration", "ease", "setStartAlpha", "startAlpha", "targetAlpha"},
        [](auto& c, const json& v, const auto& at) {
            ReadTweenComponent(c, v, at);
            c.canvasGroup = v.contains("canvasGroup")
                                ? ReadLink<Platform::Ui::CanvasGroup>(v, "canvasGroup", at)
                                : Link<Platform::Ui::CanvasGroup>::Path("");
            c.setStartAlpha = at.Bool(v, "setStartAlpha", false);
            // With both alphas left out the component describes a fade from 0 to 1. The start
            // counts only with setStartAlpha, which is false unless authored.
            c.startAlpha = ReadFloat(v, "startAlpha", 0, at);
            c.targetAlpha = ReadFloat(v, "targetAlpha", 1, at);
        });
    Register<ScaleTweenComponent>(
        "ScaleTweenComponent",
        {"delay", "duration", "ease", "setStartScale", "startScale", "target", "targetScale"},
        [](auto& c, const json& v, const auto& at) {
            ReadTweenComponent(c, v, at);
            c.target = v.contains("target") ? ReadLink<SceneObject>(v, "target", at)
                                            : Link<SceneObject>::Path("");
            c.setStartScale = at.Bool(v, "setStartScale", false);
            // Unlike the alphas, both scales fall back to the component's own values, so their
            // defaults are changed in the class and not here.
            c.startScale = ReadVector3(v, "startScale", c.startScale, at);
            c.targetScale = ReadVector3(v, "targetScale", c.targetScale, at);
        });
}

// Registers the two helpers that belong to no element, handler or tween.
void RegisterUtilities() {
    RegisterPlain<DragBlocker>("DragBlocker");
    Register<OnePixelLine>("OnePixelLine", {"pixels"}, [](auto& l, const json& v, const auto& at) {
        l.pixels = at.Int32(v, "pixels", 1);
        // Both ends are allowed: 0 and 1000 pass, -1 and 1001 are refused. Without the key the
        // line is 1 pixel.
        if (l.pixels < 0 || l.pixels > 1000) at.At("pixels").Fail("expected 0 to 1000");
    });
}

}  // namespace

// The only function here that other code can call. It adds the platform's UI types first, then
// this layer's own groups, which have no type name in common. A new group needs its call here, or
// its types stay unknown to the loader.
void RegisterUiContent() {
    Platform::Ui::RegisterUiContentTypes();
    RegisterElements();
    RegisterTransitionSets();
    RegisterSimpleHandlers();
    RegisterTweenComponents();
    RegisterUtilities();
}

}  // namespace Core::UI

// The authored fields of the show and hide handlers: each table reads the JSON form and makes
// the copy.
namespace Core::UI::EventHandlers {

namespace {

namespace F = Platform::Engine::Readers;
using Platform::Engine::Behaviour;
using Platform::Engine::FieldTable;

// Hands over the reader for a mode value itself. The readers above use ReadMode instead, which
// looks the value up by key; in a table the key is given to Field.
Platform::Engine::ValueReader<TransitionMode> Mode() {
    return Json::ReadModeValue;
}
// A list of links to scene objects, written in content as an array.
auto Objects() {
    return F::ArrayOf(F::LinkTo<Platform::Engine::SceneObject>());
}
// Links to the base Behaviour, so the list can mix behaviour types.
auto Behaviours() {
    return F::ArrayOf(F::LinkTo<Behaviour>());
}

// The canvas pair of the canvas handlers, with a one-shot delay.
template <typename T>
FieldTable<T> CanvasFields(float T::*delay, const char* delayName) {
    // The delay comes as a member pointer with its key, because the handlers name it differently:
    // delay in two of them, hideDelay in the third. T must have canvas and raycaster members of
    // matching link types; a type without them doesn't compile.
    return FieldTable<T>()
        .Field("canvas", &T::canvas, F::LinkTo<Platform::Ui::Canvas>())
        .Field(delayName, delay, F::Seconds(true))
        .Field("raycaster", &T::raycaster, F::LinkTo<Platform::Ui::GraphicRaycaster>());
}

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// JSON reading and Clone both go through this one table, and the functions below follow the same
// pattern.
const FieldTable<CanvasShowHandler>& CanvasShowHandler::Fields() {
    // Declared with auto and not as a reference: the chain starts from a temporary table, so the
    // static must hold its own.
    static const auto table = CanvasFields<CanvasShowHandler>(&CanvasShowHandler::delay, "delay")
                                  .Field("mode", &CanvasShowHandler::mode, Mode());
    return table;
}
// The same keys as the show handler, but a table of its own, since member pointers are tied to
// their class.
const FieldTable<CanvasHideHandler>& CanvasHideHandler::Fields() {
    static const auto table = CanvasFields<CanvasHideHandler>(&CanvasHideHandler::delay, "delay")
                                  .Field("mode", &CanvasHideHandler::mode, Mode());
    return table;
}
const FieldTable<CanvasShowHideHandler>& CanvasShowHideHandler::Fields() {
    // Adds no mode, so content that gives this handler one is refused. Its only delay is for
    // hiding.
    static const auto table =
        CanvasFields<CanvasShowHideHandler>(&CanvasShowHideHandler::hideDelay, "hideDelay");
    return table;
}
const FieldTable<SceneObjectShowHandler>& SceneObjectShowHandler::Fields() {
    using T = SceneObjectShowHandler;
    // Two fields only and no target: the object to act on can't be authored here, unlike in
    // SceneObjectsShowHideHandler.
    static const auto table =
        FieldTable<T>().Field("delay", &T::delay, F::Seconds(true)).Field("mode", &T::mode, Mode());
    return table;
}
const FieldTable<SceneObjectHideHandler>& SceneObjectHideHandler::Fields() {
    using T = SceneObjectHideHandler;
    static const auto table =
        FieldTable<T>().Field("delay", &T::delay, F::Seconds(true)).Field("mode", &T::mode, Mode());
    return table;
}
const FieldTable<SceneObjectsShowHideHandler>& SceneObjectsShowHideHandler::Fields() {
    // The opposite case: a list of objects with neither delay nor mode, so timing can't be set in
    // content.
    static const auto table = FieldTable<SceneObjectsShowHideHandler>().Field(
        "sceneObjects", &SceneObjectsShowHideHandler::sceneObjects, Objects());
    return table;
}
const FieldTable<SimpleShowHandler>& SimpleShowHandler::Fields() {
    // The mode is all that can be authored for this handler.
    static const auto table =
        FieldTable<SimpleShowHandler>().Field("mode", &SimpleShowHandler::mode, Mode());
    return table;
}
const FieldTable<SimpleHideHandler>& SimpleHideHandler::Fields() {
    static const auto table =
        FieldTable<SimpleHideHandler>().Field("mode", &SimpleHideHandler::mode, Mode());
    return table;
}
const FieldTable<BehavioursEnablerShowHandler>& BehavioursEnablerShowHandler::Fields() {
    using T = BehavioursEnablerShowHandler;
    // The list is authored under components, though its entries are links to behaviours.
    static const auto table = FieldTable<T>()
                                  .Field("components", &T::components, Behaviours())
                                  .Field("mode", &T::mode, Mode());
    return table;
}
const FieldTable<BehavioursDisablerHideHandler>& BehavioursDisablerHideHandler::Fields() {
    using T = BehavioursDisablerHideHandler;
    // Kept alike with the enabler's table: the same two keys, so a list can be copied from one
    // handler to the other.
    static const auto table = FieldTable<T>()
                                  .Field("components", &T::components, Behaviours())
                                  .Field("mode", &T::mode, Mode());
    return table;
}
const FieldTable<DestroyHideHandler>& DestroyHideHandler::Fields() {
    using T = DestroyHideHandler;
    // The same two keys as the scene object handlers, with nothing that names a target.
    static const auto table =
        FieldTable<T>().Field("delay", &T::delay, F::Seconds(true)).Field("mode", &T::mode, Mode());
    return table;
}
const FieldTable<TweenShowHandler>& TweenShowHandler::Fields() {
    // The tween itself is not authored in this table, which holds only the mode.
    static const auto table =
        FieldTable<TweenShowHandler>().Field("mode", &TweenShowHandler::mode, Mode());
    return table;
}
const FieldTable<TweenHideHandler>& TweenHideHandler::Fields() {
    static const auto table =
        FieldTable<TweenHideHandler>().Field("mode", &TweenHideHandler::mode, Mode());
    return table;
}
const FieldTable<UiGradientShowHandler>& UiGradientShowHandler::Fields() {
    using T = UiGradientShowHandler;
    // The colours and the gradient they are meant for are separate keys, and the table doesn't
    // make any of them depend on another.
    static const auto table =
        FieldTable<T>()
            .Field("color1", &T::color1, F::Colour())
            .Field("color2", &T::color2, F::Colour())
            .Field("gradient", &T::gradient, F::LinkTo<Platform::Ui::UIGradient>())
            .Field("mode", &T::mode, Mode());
    return table;
}
const FieldTable<UiParticlesShowHideHandler>& UiParticlesShowHideHandler::Fields() {
    // The entries are links to scene objects and not to particle systems, so a ParticlesElement's
    // particles link has a different type.
    static const auto table = FieldTable<UiParticlesShowHideHandler>().Field(
        "uiParticles", &UiParticlesShowHideHandler::uiParticles, Objects());
    return table;
}

// clang-format off
std::unique_ptr<Behaviour> CanvasShowHandler::Clone() const { return Fields().Clone(*this); }
// The clones in this block go through the same tables as the JSON form. A new authored member
// therefore belongs in its table first; these one-line functions don't change. State that a
// handler holds only while running has no place in a table.
std::unique_ptr<Behaviour> CanvasHideHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> CanvasShowHideHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> SceneObjectShowHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> SceneObjectHideHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> SceneObjectsShowHideHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> SimpleShowHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> SimpleHideHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> BehavioursEnablerShowHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> BehavioursDisablerHideHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> DestroyHideHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> TweenShowHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> TweenHideHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> UiGradientShowHandler::Clone() const { return Fields().Clone(*this); }
std::unique_ptr<Behaviour> UiParticlesShowHideHandler::Clone() const { return Fields().Clone(*this); }
// clang-format on

}  // namespace Core::UI::EventHandlers
