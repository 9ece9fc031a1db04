/*
 * Shows tutorial messages: a text box, a title, a dimmed backdrop, optional custom content and a
 * speaking figure that is loaded on first use. A TutorialMessage enters through ShowSelf, which
 * picks the speaker's entry by ID and hands it a pose; the entry loads its figure asynchronously
 * and passes the latest pose on to the controller found in it. Two kinds of controller carry poses
 * out, one by queuing named animations and one by swapping sprites. At most one speaker is
 * current, and it is hidden before another takes its place. Callbacks and the loading coroutine
 * hold weak references and look their object up again, since it can be destroyed while they wait.
 * The field tables at the end bind all of this to authored content.
 */
#include "scenarios/ui/TutorialScreen.h"

#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/assets/Resources.h"
#include "platform/rx/FrameObservables.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Scene.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/world/input/InputController.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Core::UI::TransitionMode;
using Platform::Engine::FieldTable;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

// The type must be exactly float, because OnShow unpacks it with any_cast<float>, which throws on
// anything else. An int or a double does not count.
bool BackgroundElement::CanShow(const std::any& obj) {
    return obj.type() == typeid(float);
}

// The running fade is killed before a new one starts, so that two tweens never drive the same
// image. The new fade starts from whatever alpha the image has now, so a change from one message
// to the next glides between their two values.
void BackgroundElement::OnShow(const std::any& obj, TransitionMode) {
    Platform::Ui::Image* image = picture.Get(*this);
    if (image == nullptr) return;
    image->SetEnabled(true);
    fade.Kill();
    fade = Platform::Tweening::DOFade(*image, std::any_cast<float>(obj), FadeDuration)
               .SetEase(Platform::Tweening::Ease::OutSine)
               .SetUpdate(true);
}

// Hiding is a cut, not a fade. The tween is killed even when the picture link is empty.
void BackgroundElement::OnHide(TransitionMode) {
    fade.Kill();
    if (Platform::Ui::Image* image = picture.Get(*this)) image->SetEnabled(false);
}

// Makes the figure heightRate times as tall as the frame, whatever its authored size. With a frame
// 1000 high, a rate of 0.9 and a figure 1500 high, the scale is 1000 * 0.9 / 1500 = 0.6. Width
// follows by the same factor, so proportions hold.
void TutorialCharacterController::SetScale(Platform::Ui::RectTransform& frame) {
    const auto* own = Platform::Ui::RectTransform::Of(GetSceneObject());
    const float ownHeight = own != nullptr ? own->sizeDelta.y : 0.0f;
    // A figure without a rect or with no height keeps its authored scale; this also keeps the
    // division below from having a zero divisor.
    if (ownHeight <= 0.0f) return;
    const float scale = frame.LocalRect().height * heightRate / ownHeight;
    GetSceneObject().localScale = {scale, scale, 1.0f};
}

// The first entry for the pose wins; a pose that is not listed gives an empty name.
std::string MessageCharacterController::GetPose(CharacterPose pose) const {
    for (const PoseInfo& info : poses)
        if (info.pose == pose) return info.animation;
    return {};
}

// Transitions have a direction: an entry from one pose to another does not serve the way back. The
// start is read from currentPose, so this must be called before currentPose is changed.
std::string MessageCharacterController::GetTransition(CharacterPose pose) const {
    for (const TransitionInfo& info : transitions)
        if (info.from == currentPose && info.to == pose) return info.animation;
    return {};
}

void MessageCharacterController::EnableGraphic(bool enabled) {
    if (SceneObject* drawn = graphic.Get(*this)) drawn->SetActive(enabled);
}

void MessageCharacterController::SetPose(CharacterPose pose) {
    // A hide still waiting on its timer is called off first; otherwise it would switch the graphic
    // off under the new pose.
    hideSub.Dispose();
    EnableGraphic(true);
    if (pose == currentPose) return;
    const std::string old = GetPose(currentPose);
    const std::string next = GetPose(pose);
    currentPose = pose;
    // Two poses may share one animation. The one already playing then simply goes on instead of
    // starting over, though currentPose has moved to the new pose.
    if (!old.empty() && old == next) return;
    plays.push_back({next, true, false});
}

// Moves to a pose through a transition animation if one is listed for this pair, else directly
// through SetPose. The fade does not depend on the pose: it runs even when the pose stays the
// same.
void MessageCharacterController::TransitToPose(CharacterPose pose, bool fadeIn) {
    hideSub.Dispose();
    if (fadeIn) {
        if (Platform::Ui::CanvasGroup* group = canvasGroup.Get(*this)) {
            fadeTween.Kill();
            // Alpha drops to zero before the graphic is switched on below, so the figure does not
            // flash at full strength first.
            group->alpha = 0.0f;
            fadeTween = Platform::Tweening::DOFade(*group, 1.0f, fadeDuration);
        }
    }
    EnableGraphic(true);
    if (pose == currentPose) return;
    const std::string transition = GetTransition(pose);
    // From None, the state after Hide, there is nothing to move away from, so the figure goes
    // straight to its pose even if a transition from None is listed.
    if (currentPose != CharacterPose::None && !transition.empty()) {
        currentPose = pose;
        // The order matters: the transition is queued first and the animation of the target pose
        // behind it. For Vesna_Neutral to Vesna_Shocked, the entry for that pair comes first, then
        // the Vesna_Shocked animation.
        plays.push_back({transition, false, false});
        plays.push_back({GetPose(pose), true, true});
        return;
    }
    SetPose(pose);
}

void MessageCharacterController::Hide() {
    // The pose is forgotten at once, while the graphic stays on for HideDelay. Whichever real pose
    // comes next therefore differs from currentPose and is queued again, even if it is the one
    // shown before.
    currentPose = CharacterPose::None;
    const Ref<MessageCharacterController> self(this);
    // SetPose and TransitToPose dispose this timer, so a speaker called back within the delay
    // stays visible. The weak reference covers a controller destroyed before the timer fires.
    hideSub = Platform::Rx::Timer(HideDelay).Subscribe([self](std::int64_t) {
        if (MessageCharacterController* me = self.Get()) me->EnableGraphic(false);
    });
}

// Swaps the sprite at once; the fade flag is ignored. A pose that is not listed, or is listed with
// a null image, leaves the picture disabled rather than showing the old sprite.
void SimpleCharacterController::TransitToPose(CharacterPose pose, bool) {
    Platform::Ui::Image* shown = image.Get(*this);
    if (shown == nullptr) return;
    shown->sprite = nullptr;
    for (const PoseInfo& info : poses)
        if (info.pose == pose) {
            shown->sprite = info.image;
            break;
        }
    shown->SetEnabled(shown->sprite != nullptr);
}

void SimpleCharacterController::Hide() {
    if (Platform::Ui::Image* shown = image.Get(*this)) {
        shown->sprite = nullptr;
        shown->SetEnabled(false);
    }
}

// Only notes the asset. Nothing is loaded until the first TransitToPose.
void TutorialCharacter::Init(const MessageCharacter& character) {
    characterAsset = character.asset;
}

void TutorialCharacter::TransitToPose(CharacterPose pose, bool fadeIn) {
    // The request is stored before the loading check, so calls made during a load only overwrite
    // it and the last one wins. If Doran_Smiling and then Doran_Thinking are asked for while the
    // figure loads, it appears in Doran_Thinking.
    fade = fadeIn;
    poseCache = pose;
    if (isLoading) return;
    if (TutorialCharacterController* loadedController = controller.Get()) {
        loadedController->TransitToPose(poseCache, fade);
        return;
    }
    Load(Ref<TutorialCharacter>(this)).Forget();
}

// The weak reference is taken by value so that it lives in the coroutine's own frame across the
// wait.
Platform::Tasks::Task<void> TutorialCharacter::Load(Ref<TutorialCharacter> self) {
    TutorialCharacter* character = self.Get();
    if (character == nullptr || !character->characterAsset) co_return;
    // A shared copy of the source outlives the character, so the figure can be handed back even if
    // the character is destroyed during the load.
    std::shared_ptr<Core::SceneObjectSource> source = character->characterAsset;
    // Set before the wait, so that a TransitToPose arriving meanwhile does not start a second
    // load.
    character->isLoading = true;
    Ref<SceneObject> figure = co_await source->GetSceneObjectAsync(&character->GetSceneObject());
    // The pointer from before the wait may dangle by now and must be looked up again.
    character = self.Get();
    if (character == nullptr) {
        // The screen went while the figure loaded: it goes back.
        if (figure.Get() != nullptr) source->Release(figure.Get());
        co_return;
    }
    // Cleared before the result is checked, so that after a load that gave nothing the next
    // TransitToPose can try again.
    character->isLoading = false;
    if (figure.Get() == nullptr) co_return;
    auto* loadedController = figure.Get()->GetBehaviourInChildren<TutorialCharacterController>();
    character->loaded = figure;
    // The source that made the figure is kept apart from characterAsset, which Init can replace;
    // Purge has to release to this one. Both are stored before the controller check, so a figure
    // without a controller can still be purged.
    character->loadedFrom = source;
    if (loadedController == nullptr) co_return;
    character->controller = Ref<TutorialCharacterController>(loadedController);
    // The figure is sized first, then given the pose and fade most recently asked for, which may
    // differ from those that started the load.
    if (Platform::Ui::RectTransform* area = character->frame.Get(*character))
        loadedController->SetScale(*area);
    loadedController->TransitToPose(character->poseCache, character->fade);
}

void TutorialCharacter::Hide() {
    if (TutorialCharacterController* loadedController = controller.Get()) loadedController->Hide();
}

// Gives the figure back to its source and forgets the asset too. Load does nothing without an
// asset, so Init must come before the next TransitToPose.
void TutorialCharacter::Purge() {
    if (SceneObject* figure = loaded.Get(); figure != nullptr && loadedFrom)
        loadedFrom->Release(figure);
    loaded = {};
    loadedFrom.reset();
    controller = {};
    characterAsset.reset();
}

void TutorialCharacter::OnDestroy() {
    loaded = {};
    loadedFrom.reset();
    controller = {};
}

void TutorialScreen::Awake() {
    if (Platform::Ui::Button* button = skipButton.Get(*this)) {
        const Ref<TutorialScreen> self(this);
        // The button keeps this handler in its own list, so the screen is held weakly and a click
        // after its destruction does nothing.
        button->onClick.push_back([self] {
            if (TutorialScreen* screen = self.Get()) screen->Skip();
        });
    }
}

// Only announces the skip; the screen does not hide itself here. Without a broker the click has no
// effect.
void TutorialScreen::Skip() {
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(MessageSkipMessage{});
}

// ShowSelf casts the value to TutorialMessage by reference, which throws for any other type.
bool TutorialScreen::CanShow(const std::any& obj) {
    return obj.type() == typeid(TutorialMessage);
}

// Finds the entry for the speaker and readies it with the message's asset; the first entry with a
// matching ID is used. Null means that there is no speaker or no entry for it, and ShowSelf treats
// both as a message without a figure.
TutorialCharacter* TutorialScreen::GetCharacter(const MessageCharacter* character) {
    if (character == nullptr) return nullptr;
    for (const auto& link : characters) {
        TutorialCharacter* entry = link.Get(*this);
        if (entry == nullptr || entry->characterID != character->ID) continue;
        // A figure of another asset loaded before is given back first.
        if (entry->characterAsset != character->asset && entry->IsLoaded()) entry->Purge();
        // This has to follow Purge, which clears characterAsset and would wipe the new asset.
        entry->Init(*character);
        return entry;
    }
    return nullptr;
}

// Clearing current makes the next speaker count as a new one, even if it is the same character.
// The figure stays loaded, so it can return without another load.
void TutorialScreen::HideSpeaker() {
    if (TutorialCharacter* speaker = current.Get()) speaker->Hide();
    current = {};
}

void TutorialScreen::DropCustomContent() {
    if (SceneObject* shown = customContent.Get()) {
        if (customContentSource)
            customContentSource->Release(shown);
        else
            Platform::Engine::SceneManager::Destroy(*shown);
    }
    customContent = {};
    customContentSource.reset();
}

void TutorialScreen::ShowSelf(const std::any& obj, TransitionMode) {
    const auto& shown = std::any_cast<const TutorialMessage&>(obj);
    const TutorialInfo& info = shown.info;
    // Exactly one of the two marks is active: the first when any click completes the message, the
    // second when the tutorial waits for something else.
    if (SceneObject* mark = nextMessageIndicator.Get(*this))
        mark->SetActive(shown.completeWithAnyClick);
    if (SceneObject* mark = waitingIndicator.Get(*this))
        mark->SetActive(!shown.completeWithAnyClick);
    if (Platform::Ui::Button* button = skipButton.Get(*this)) {
        button->interactable = shown.completeWithAnyClick;
        // The button is put among the allowed objects on each show, even when it is not
        // interactable for this message.
        if (InputController* input = InputController::Instance())
            input->AddAllowed(&button->GetSceneObject());
    }
    if (Platform::Ui::RectTransform* box = messageBox.Get(*this)) {
        // Both anchors sit on one point, so the box keeps its own size and the offset is measured
        // from that point.
        box->anchorMin = info.MessageAnchor();
        box->anchorMax = info.MessageAnchor();
        box->anchoredPosition = info.MessageOffset();
    }
    // The previous message's content goes first: the fields hold a single object and its source,
    // and overwriting them would lose the pair needed for the release.
    DropCustomContent();
    if (info.useCustomContent && info.customContent) {
        customContentSource = info.customContent;
        customContent =
            Ref<SceneObject>(customContentSource->GetSceneObjectSync(customContentRoot.Get(*this)));
    }
    // Raised for a moment so that the screen draws over one opened in the same frames.
    const Ref<TutorialScreen> self(this);
    // With sortingOrder 100 the canvas goes to 101 after two frames and back to 100 two frames
    // later. The second timer takes over sortingSub, so one Dispose in HideSelf cancels whichever
    // step is pending.
    sortingSub = Platform::Rx::TimerFrame(2).Subscribe([self](std::int64_t) {
        TutorialScreen* screen = self.Get();
        Platform::Ui::Canvas* own = screen ? screen->canvas.Get(*screen) : nullptr;
        if (own == nullptr) return;
        own->sortingOrder = screen->sortingOrder + 1;
        screen->sortingSub = Platform::Rx::TimerFrame(2).Subscribe([self](std::int64_t) {
            TutorialScreen* again = self.Get();
            if (Platform::Ui::Canvas* c = again ? again->canvas.Get(*again) : nullptr)
                c->sortingOrder = again->sortingOrder;
        });
    });

    Core::UI::UIElement* box = message.Get(*this);
    TutorialCharacter* speaker = GetCharacter(info.character);
    if (speaker != nullptr) {
        if (Platform::Ui::RectTransform* rect = characterRect.Get(*this)) {
            const bool left = info.windowType == TutorialInfo::CharacterPositionType::CharacterLeft;
            // Anchors and pivot share the bottom corner, (0, 0) on the left and (1, 0) on the
            // right, so a zero position puts the figure's area flush into it.
            const Platform::Vector2 corner{left ? 0.0f : 1.0f, 0.0f};
            rect->anchorMin = corner;
            rect->anchorMax = corner;
            rect->pivot = corner;
            rect->anchoredPosition = {0.0f, 0.0f};
        }
        // Read before Show, which would change the answer. It tells whether this message follows
        // another in an open box.
        const bool wasShowing = box != nullptr && box->IsShowing();
        if (box != nullptr) box->Show(obj, TransitionMode::OpenOrClose);
        bool fade = false;
        // Only a new speaker stepping into an open box fades in. Vesna followed by Doran fades
        // Doran in; Vesna followed by Vesna just changes pose, and the first message after opening
        // has no fade.
        if (speaker != current.Get()) {
            // Must run before current is set, because it hides whoever current points to.
            HideSpeaker();
            current = Ref<TutorialCharacter>(speaker);
            fade = wasShowing;
        }
        speaker->TransitToPose(info.pose, fade);
    } else {
        HideSpeaker();
        if (box != nullptr) box->Show(obj, TransitionMode::OpenOrClose);
    }
    if (Platform::Ui::Text* title = titleText.Get(*this)) title->text = info.Title();
    if (BackgroundElement* dim = background.Get(*this)) {
        // The alpha must be packed as a float, the one type BackgroundElement::CanShow accepts.
        if (info.showBackground)
            dim->Show(std::any(info.alpha), TransitionMode::OpenOrClose);
        else
            dim->Hide(TransitionMode::OpenOrClose);
    }
    if (Platform::Ui::Text* text = messageText.Get(*this)) text->text = info.Message();
}

void TutorialScreen::HideSelf(TransitionMode) {
    HideSpeaker();
    // Stops the timers from changing the sorting order of a screen that is already hidden.
    sortingSub.Dispose();
    if (Core::UI::UIElement* box = message.Get(*this)) box->Hide(TransitionMode::OpenOrClose);
    if (BackgroundElement* dim = background.Get(*this)) dim->Hide(TransitionMode::OpenOrClose);
    if (Platform::Ui::Text* text = messageText.Get(*this)) text->text.clear();
}

// The tables, copies and registration.

namespace {

// The pose names that content may use, shared by the tables of both controllers. A new pose needs
// an entry here as well as in the enum before content can name it.
Platform::Engine::ValueReader<CharacterPose> Pose() {
    using P = CharacterPose;
    return F::Enum<P>({{"None", P::None},
                       {"Doruv_Neutral", P::Doruv_Neutral},
                       {"Vesna_Neutral", P::Vesna_Neutral},
                       {"Vesna_Demanding", P::Vesna_Demanding},
                       {"Vesna_Arrogant", P::Vesna_Arrogant},
                       {"Vesna_Shocked", P::Vesna_Shocked},
                       {"Doran_Smiling", P::Doran_Smiling},
                       {"Doran_Thinking", P::Doran_Thinking}});
}

// Resolves the path while the content is read, so a wrong path is reported at its place in the
// content rather than when the pose is first shown. The lines after each Fail count on it not
// returning.
Platform::Engine::ValueReader<Platform::Engine::Sprite*> SpriteAt() {
    return [](const nlohmann::json& v, const Platform::Engine::ContentContext& at) {
        if (!v.is_string()) at.Fail("expected a sprite path");
        auto* sprite =
            Platform::Engine::Resources::Load<Platform::Engine::Sprite>(v.get<std::string>());
        if (sprite == nullptr) at.Fail("no sprite " + v.get<std::string>());
        return sprite;
    };
}

// Turns the parser's invalid_argument into a content error that carries the place; other
// exceptions pass through unchanged.
Platform::Engine::ValueReader<std::shared_ptr<Core::SceneObjectSource>> Source() {
    return [](const nlohmann::json& v, const Platform::Engine::ContentContext& at) {
        try {
            return Core::SceneObjectSource::FromJson(v);
        } catch (const std::invalid_argument& error) {
            at.Fail(error.what());
        }
    };
}

}  // namespace

const FieldTable<BackgroundElement>& BackgroundElement::Fields() {
    using T = BackgroundElement;
    // Built on the first call and shared from then on; the other tables here work the same way.
    static const auto table = FieldTable<T>()
                                  .Field("picture", &T::picture, F::LinkTo<Platform::Ui::Image>())
                                  .Field("useElementHandlers", &T::useElementHandlers, F::Bool());
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> BackgroundElement::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<MessageCharacterController::PoseInfo>&
MessageCharacterController::PoseInfo::Fields() {
    using T = PoseInfo;
    static const auto table = FieldTable<T>()
                                  .Required("pose", &T::pose, Pose())
                                  .Required("animation", &T::animation, F::String());
    return table;
}

const FieldTable<MessageCharacterController::TransitionInfo>&
MessageCharacterController::TransitionInfo::Fields() {
    using T = TransitionInfo;
    // All three are required: GetTransition matches on both ends, and an empty animation would
    // read as no transition at all.
    static const auto table = FieldTable<T>()
                                  .Required("from", &T::from, Pose())
                                  .Required("to", &T::to, Pose())
                                  .Required("animation", &T::animation, F::String());
    return table;
}

const FieldTable<MessageCharacterController>& MessageCharacterController::Fields() {
    using T = MessageCharacterController;
    static const auto table =
        FieldTable<T>()
            .Field("poses", &T::poses, F::ArrayOf(F::Object<PoseInfo>()))
            .Field("transitions", &T::transitions, F::ArrayOf(F::Object<TransitionInfo>()))
            .Field("graphic", &T::graphic, F::LinkTo<SceneObject>())
            .Field("canvasGroup", &T::canvasGroup, F::LinkTo<Platform::Ui::CanvasGroup>())
            .Field("fadeDuration", &T::fadeDuration, F::Seconds())
            .Field("heightRate", &T::heightRate, F::Number<float>(0.0f, 10.0f));
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> MessageCharacterController::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<SimpleCharacterController::PoseInfo>&
SimpleCharacterController::PoseInfo::Fields() {
    using T = PoseInfo;
    static const auto table =
        FieldTable<T>().Required("pose", &T::pose, Pose()).Field("image", &T::image, SpriteAt());
    return table;
}

const FieldTable<SimpleCharacterController>& SimpleCharacterController::Fields() {
    using T = SimpleCharacterController;
    static const auto table =
        FieldTable<T>()
            .Field("image", &T::image, F::LinkTo<Platform::Ui::Image>())
            .Field("poses", &T::poses, F::ArrayOf(F::Object<PoseInfo>()))
            .Field("heightRate", &T::heightRate, F::Number<float>(0.0f, 10.0f));
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> SimpleCharacterController::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<TutorialCharacter>& TutorialCharacter::Fields() {
    using T = TutorialCharacter;
    using Type = MessageCharacter::Type;
    // The ID is required because GetCharacter finds the entry by it. The asset may be left out,
    // since Init supplies it from the message.
    static const auto table =
        FieldTable<T>()
            .Required("characterID", &T::characterID,
                      F::Enum<Type>(
                          {{"Vesna", Type::Vesna}, {"Doran", Type::Doran}, {"Doruv", Type::Doruv}}))
            .Field("characterAsset", &T::characterAsset, Source())
            .Field("frame", &T::frame, F::LinkTo<Platform::Ui::RectTransform>());
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> TutorialCharacter::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<TutorialScreen>& TutorialScreen::Fields() {
    using T = TutorialScreen;
    using Platform::Ui::RectTransform;
    static const auto table =
        FieldTable<T>()
            .Field("uiElementType", &T::uiElementType,
                   Platform::Engine::ValueReader<Core::UI::UiElementType>(
                       [](const nlohmann::json& v, const Platform::Engine::ContentContext& at) {
                           // A value that is not a string and a name that is not known both leave
                           // this empty, so one check reports both.
                           std::optional<Core::UI::UiElementType> parsed;
                           if (v.is_string())
                               parsed = Core::UI::ParseUiElementType(v.get<std::string>());
                           if (!parsed) at.Fail("names no screen type");
                           return *parsed;
                       }))
            .Field("characterRect", &T::characterRect, F::LinkTo<RectTransform>())
            .Field("messageBox", &T::messageBox, F::LinkTo<RectTransform>())
            .Field("titleText", &T::titleText, F::LinkTo<Platform::Ui::Text>())
            .Field("messageText", &T::messageText, F::LinkTo<Platform::Ui::Text>())
            .Field("canvas", &T::canvas, F::LinkTo<Platform::Ui::Canvas>())
            .Field("customContentRoot", &T::customContentRoot, F::LinkTo<SceneObject>())
            .Field("message", &T::message, F::LinkTo<Core::UI::UIElement>())
            .Field("nextMessageIndicator", &T::nextMessageIndicator, F::LinkTo<SceneObject>())
            .Field("waitingIndicator", &T::waitingIndicator, F::LinkTo<SceneObject>())
            .Field("background", &T::background, F::LinkTo<BackgroundElement>())
            .Field("characters", &T::characters, F::ArrayOf(F::LinkTo<TutorialCharacter>()))
            .Field("skipButton", &T::skipButton, F::LinkTo<Platform::Ui::Button>())
            .Field("sortingOrder", &T::sortingOrder, F::Number<std::int32_t>(-32768, 32767))
            .Field("uiElements", &T::uiElements, F::ArrayOf(F::LinkTo<Core::UI::UIElement>()))
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool());
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> TutorialScreen::Clone() const {
    return Fields().Clone(*this);
}

// Ties each behaviour's type name to its field table. The pose and transition records need no
// entry, as their owners' tables read them in place through F::Object.
void RegisterTutorialScreenTypes() {
    using Platform::Engine::RegisterBehaviourFields;
    RegisterBehaviourFields<BackgroundElement>("BackgroundElement");
    RegisterBehaviourFields<MessageCharacterController>("MessageCharacterController");
    RegisterBehaviourFields<SimpleCharacterController>("SimpleCharacterController");
    RegisterBehaviourFields<TutorialCharacter>("TutorialCharacter");
    RegisterBehaviourFields<TutorialScreen>("TutorialScreen");
}

}  // namespace Project
