/*
 * Carries out the scenario steps that steer what the player can touch and see: input restriction,
 * interactions, camera, UI elements and narrator messages. Many steps do not wait themselves but
 * replace themselves on the state machine with a state or an ordered sequence of states that does
 * the work. Input restrictions made for a scenario are noted in ScenarioSafety, so the note and
 * the input controller's mode have to change together. The second half reads the authored form of
 * the steps and the narrator data, and registers both.
 */
#include "scenarios/steps/InputSteps.h"

#include <stdexcept>

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/components/BlueprintComponent.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/assets/Resources.h"
#include "platform/math/Rotation.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/formatting/RichText.h"
#include "presentation/ui/looks/LooksJson.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/manager/UiStates.h"
#include "presentation/world/camera/CameraContracts.h"
#include "presentation/world/camera/CameraController.h"
#include "presentation/world/camera/CameraTarget.h"
#include "presentation/world/input/InputController.h"
#include "presentation/world/input/InputObject.h"
#include "scenarios/engine/ScenarioSafety.h"
#include "scenarios/engine/Tutorial.h"
#include "scenarios/steps/InputStates.h"
#include "scenarios/steps/StepFields.h"
#include "scenarios/steps/TutorialWorld.h"
#include "scenarios/ui/TutorialHighlights.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Core::StackStates;
using Core::UI::UiElementType;
using Platform::Engine::FieldTable;
using Platform::Engine::SceneObject;

namespace {

// Null when there is no tutorial or it is of another class; the callers then skip their work and
// complete.
Tutorial* Runner() {
    return dynamic_cast<Tutorial*>(Game::Tutorial());
}

// Restricts input for the scenario (noted so that its end gives regular input back).
class RestrictInputForScenario final : public Core::InstantState {
public:
    void Enter(Core::IStackStateMachine& stateMachine) override {
        // Noted before the switch, so the note is already there when the next state changes the
        // input mode. DisableInputState alone would restrict input without it.
        ScenarioSafety::InputRestricted(true);
        stateMachine.ReplaceState(std::make_shared<DisableInputState>());
    }
};

// Adds one object to the input controller's allowed list or takes it off again. In a sequence the
// two uses form a pair around the interaction.
class AllowSceneObjectState final : public Core::InstantState {
public:
    AllowSceneObjectState(SceneObject* object, bool allow) : object(object), allow(allow) {}
    void Enter(Core::IStackStateMachine& stateMachine) override {
        InputController* input = InputController::Instance();
        // The object may be destroyed while earlier states of the sequence run, so it is held
        // through a Ref and asked for again here. A vanished object is skipped and the sequence
        // goes on.
        if (input != nullptr && object.Get() != nullptr) {
            if (allow)
                input->AddAllowed(object.Get());
            else
                input->RemoveAllowed(object.Get());
        }
        stateMachine.StateCompleted(this);
    }

private:
    Platform::Engine::Ref<SceneObject> object;
    bool allow;
};

// Takes or releases a message's input lock when its turn in the sequence comes. Both ends share
// one lock object, so the release knows whether the take really happened.
class MessageLockState final : public Core::InstantState {
public:
    MessageLockState(std::shared_ptr<MessageInputLock> lock, bool take)
        : lock(std::move(lock)), take(take) {}
    void Enter(Core::IStackStateMachine& stateMachine) override {
        if (take)
            lock->Take();
        else
            lock->Release();
        stateMachine.StateCompleted(this);
    }

private:
    std::shared_ptr<MessageInputLock> lock;
    bool take;
};

Core::UI::UiManager* Ui() {
    return Core::UI::UiManager::Instance();
}

}  // namespace

void DisableInput::Enter(Core::IStackStateMachine& stateMachine) {
    stateMachine.ReplaceState(std::make_shared<RestrictInputForScenario>());
}

void EnableInput::Enter(Core::IStackStateMachine& stateMachine) {
    // Clears the scenario's note first; the state that follows gives regular input back.
    ScenarioSafety::InputRestricted(false);
    stateMachine.ReplaceState(std::make_shared<EnableInputState>());
}

void AddInteractableObject::Enter(Core::IStackStateMachine& stateMachine) {
    // The tags are handed to the runner, which outlives this step, so the objects stay
    // interactable until RemoveInteractableObject names the same tags.
    if (Tutorial* tutorial = Runner()) tutorial->AddInteractableObjects(inputObjectTags);
    stateMachine.StateCompleted(this);
}

void RemoveInteractableObject::Enter(Core::IStackStateMachine& stateMachine) {
    if (Tutorial* tutorial = Runner()) tutorial->RemoveInteractableObjects(inputObjectTags);
    stateMachine.StateCompleted(this);
}

InteractWithObjectState::InteractWithObjectState(InputObject& target,
                                                 bool restrictOtherInteractions)
    : target(&target), restrictOtherInteractions(restrictOtherInteractions) {}

// Hands over to the object's own waiting state, with or without a fence around it. Input is not
// given back at the end of the fenced form: only the object's permission is withdrawn, and a later
// EnableInput lifts the restriction.
void InteractWithObjectState::Enter(Core::IStackStateMachine& stateMachine) {
    InputObject* object = target.Get();
    if (object == nullptr) {
        // Gone during the frames before: nothing to wait for.
        stateMachine.StateFailed(this);
        return;
    }
    // Without the restriction the input mode stays as it was, and other objects can still react
    // while this one is awaited.
    if (!restrictOtherInteractions) {
        stateMachine.ReplaceState(object->AsState());
        return;
    }
    // The order matters: input is restricted, the object is allowed, and only then is the
    // interaction awaited. The permission stays for one more frame after it, so the object is not
    // blocked in the frame in which it was used.
    SceneObject* sceneObject = &object->GetSceneObject();
    stateMachine.ReplaceState(
        StackStates{std::make_shared<RestrictInputForScenario>(),
                    std::make_shared<AllowSceneObjectState>(sceneObject, true), object->AsState(),
                    std::make_shared<WaitForFramesState>(1),
                    std::make_shared<AllowSceneObjectState>(sceneObject, false)});
}

// Looks the object up at once, so a wrong tag shows up here, then waits two frames before the
// interaction begins. The object may go during those frames, which is why InteractWithObjectState
// checks it again.
void InteractWithObject::Enter(Core::IStackStateMachine& stateMachine) {
    InputController* input = InputController::Instance();
    InputObject* object = input != nullptr ? input->GetInputObject(inputObjectTag) : nullptr;
    if (object == nullptr) {
        // Whether an absent object completes the step or fails it is the subclass's choice; the
        // failure names the tag that was not found.
        if (SkipWithoutObject()) {
            stateMachine.StateCompleted(this);
            return;
        }
        stateMachine.StateFailed(
            this,
            ProjectError::Message(inputObjectTag + " – нет такого объекта для взаимодействия"));
        return;
    }
    stateMachine.ReplaceState(
        StackStates{std::make_shared<WaitForFramesState>(2),
                    std::make_shared<InteractWithObjectState>(*object, restrictOtherInteractions)});
}

// Finds the object to focus in one of two ways: by camera target tag, or by the blueprint hash in
// config. With findByTarget set, an unknown tag gives null and the blueprint search is not tried.
SceneObject* FocusCamera::FindTarget() const {
    if (findByTarget) {
        CameraController* camera = CameraController::Current();
        CameraTarget* target = camera != nullptr ? camera->GetCameraTarget(targetTag) : nullptr;
        return target != nullptr ? &target->GetSceneObject() : nullptr;
    }
    // The order is the priority: a match in the current dimension wins over one in General, and
    // that over GameTemp. If the current dimension is one of the other two it is merely searched
    // twice, with the same result.
    Core::Dimension* searched[] = {
        Core::Dimension::Current(),
        Core::DimensionsUtility::TryGetDimension(Core::DimensionName::General),
        Core::DimensionsUtility::TryGetDimension(Core::DimensionName::GameTemp)};
    for (Core::Dimension* dimension : searched) {
        if (dimension == nullptr) continue;
        for (Core::Entity* entity : dimension->GetAllEntities()) {
            const Core::BlueprintComponent* blueprint =
                entity != nullptr ? entity->GetBlueprintComponent() : nullptr;
            if (blueprint == nullptr || blueprint->blueprintHash != config) continue;
            // The first entity with the hash ends the search, so with several of the same
            // blueprint the order of GetAllEntities() decides.
            return Core::EntityBindingsUtility::SceneObject(*entity);
        }
    }
    return nullptr;
}

void FocusCamera::Enter(Core::IStackStateMachine& stateMachine) {
    SceneObject* target = FindTarget();
    if (target == nullptr) {
        // With nothing to look at the step fails, unlike the other camera steps here, which
        // complete without a camera.
        stateMachine.StateFailed(this);
        return;
    }
    stateMachine.ReplaceState(std::make_shared<CameraController::FocusCameraOnSceneObjectState>(
        target, offset, instantFocus, focusSpeed, focusEase, changeZoom, instantZoom, zoom,
        zoomSpeed, zoomEase));
}

void StopFocusCamera::Enter(Core::IStackStateMachine& stateMachine) {
    // Ends the following that ToggleLockCamera starts; that following runs on after its own step
    // has completed.
    if (CameraController* camera = CameraController::Current()) camera->StopFocusEveryFrame();
    stateMachine.StateCompleted(this);
}

void SetCameraZoom::Enter(Core::IStackStateMachine& stateMachine) {
    if (CameraController* camera = CameraController::Current()) {
        // The override lifts the move bounds and lets the zoom range from 0 to maxZoom. Both
        // settings outlast the step, until another SetCameraZoom with overrideZoom off puts the
        // usual bounds back.
        if (overrideZoom) {
            camera->SetMoveBounds(nullptr, nullptr);
            camera->SetZoomBounds(0.0f, maxZoom);
        } else {
            // The move bounds come from the current center. Without one they stay as they are,
            // while the zoom bounds are reset in either case.
            ICameraGame* game = CameraGame::Current();
            if (ICameraCenter* center = game ? game->CurrentCenterBehaviour() : nullptr)
                camera->SetMoveBounds(center->CameraLeftBottomBound(),
                                      center->CameraRightTopBound());
            camera->ResetZoomBounds();
        }
    }
    stateMachine.StateCompleted(this);
}

// Makes the camera follow a target each frame, chosen by tag or by agent type. The target is
// expressed as a function that returns its node, or null while there is none, so the code below is
// the same for both.
void ToggleLockCamera::ToggleOn() {
    CameraController* camera = CameraController::Current();
    if (camera == nullptr) return;
    std::function<SceneObject*()> followed;
    if (useTag) {
        // Copied so that the callback does not refer back to this step, which may be gone while
        // the camera still follows.
        const std::string tag = targetTag;
        // The tag is resolved again on each call, so a target that appears later, or is replaced
        // by another under the same tag, is picked up.
        followed = [tag]() -> SceneObject* {
            CameraController* current = CameraController::Current();
            CameraTarget* target = current ? current->GetCameraTarget(tag) : nullptr;
            return target != nullptr ? &target->GetSceneObject() : nullptr;
        };
    } else if (ITutorialWorld* world = ITutorialWorld::Current()) {
        // The agent is chosen once, here. Its handle is kept by the callback, and Node() is asked
        // each frame, so a vanished agent reads as null.
        if (std::shared_ptr<ITutorialAgent> agent = world->FirstAgent(agentType))
            followed = [agent]() { return agent->Node(); };
    }
    // With no agent of the type there is nothing to follow, but the zoom below is still applied.
    if (followed) {
        const bool carryMark = useMark;
        const std::string mark = markTag;
        // A target that goes meanwhile leaves the camera where it was.
        auto last = std::make_shared<Platform::Vector3>(camera->CameraPosition());
        // The shared position lets the callback remember its last answer between frames. It starts
        // as the camera's own place: if the target is absent in the first frame the camera stays
        // put, and if it was last seen at x = 5 the answer remains 5 after it goes.
        camera->FocusEveryFrame([followed, carryMark, mark, last]() {
            if (SceneObject* node = followed()) *last = node->Position();
            // The mark is moved to the same point the camera gets, so the two stay together even
            // after the target has gone. The highlight is looked up each frame and may come and
            // go.
            if (carryMark) {
                auto* highlights = Core::UI::Highlights::TutorialManager::Instance();
                if (auto* highlight = highlights ? highlights->First(mark) : nullptr)
                    Platform::Rotation::SetWorldPosition(highlight->GetSceneObject(), *last);
            }
            return *last;
        });
    }
    // A zoom change is made whether or not a target was found, at a fixed speed of 20.
    if (changeZoom) camera->SetZoomSpeedBased(targetZoom, 20.0f);
}

void ToggleLockCamera::ToggleOff() {
    CameraController* camera = CameraController::Current();
    if (camera == nullptr) return;
    camera->StopFocusEveryFrame();
    // The zoom goes to this step's own targetZoom, not to the value from before the lock. To
    // return to an earlier zoom, the step that switches off must carry that value.
    if (changeZoom) camera->SetZoomSpeedBased(targetZoom, 20.0f);
}

void ShowUiStep::Enter(Core::IStackStateMachine& stateMachine) {
    // While the manager is still preparing elements, the wait is pushed on top and this step stays
    // beneath it, neither completed nor replaced. The element is shown when Enter runs again and
    // finds the manager idle.
    if (Core::UI::UiManager* ui = Ui(); ui != nullptr && ui->PreparingElements() > 0) {
        stateMachine.PushState(std::make_shared<Core::UI::WaitForUiManagerReady>());
        return;
    }
    // Without addContext the element gets an empty std::any, which differs from a context of 0:
    // the latter holds an int with the value zero.
    std::any data = addContext ? std::any(context) : std::any();
    stateMachine.ReplaceState(
        std::make_shared<Core::UI::ShowUiElements>(uiElementType, std::move(data)));
}

namespace {

// Asks the UI manager for a new instance of the described element, then waits until ready.
class ShowUiElementInfo final : public Core::InstantState {
public:
    ShowUiElementInfo(Core::UI::UiElementInfo info, std::any data)
        : info(std::move(info)), data(std::move(data)) {}
    void Enter(Core::IStackStateMachine& stateMachine) override {
        // The returned operation is not awaited here. The state that follows waits for the manager
        // instead, so the scenario does not run ahead of the opening element.
        if (Core::UI::UiManager* ui = Ui())
            ui->ShowUiElement(info, data, Core::UI::TransitionMode::OpenOrClose).Forget();
        stateMachine.ReplaceState(std::make_shared<Core::UI::WaitForUiManagerReady>());
    }

private:
    Core::UI::UiElementInfo info;
    std::any data;
};

}  // namespace

void ShowUiElementInfoStep::Enter(Core::IStackStateMachine& stateMachine) {
    // Same wait as in ShowUiStep: the request is put off until no element is being prepared.
    if (Core::UI::UiManager* ui = Ui(); ui != nullptr && ui->PreparingElements() > 0) {
        stateMachine.PushState(std::make_shared<Core::UI::WaitForUiManagerReady>());
        return;
    }
    std::any data = addContext ? std::any(context) : std::any();
    stateMachine.ReplaceState(std::make_shared<ShowUiElementInfo>(uiElementInfo, std::move(data)));
}

void HideUiStep::Enter(Core::IStackStateMachine& stateMachine) {
    stateMachine.ReplaceState(std::make_shared<Core::UI::HideUiState>(uiElementType));
}

// Collects one hide state per active element other than the game view and runs them as a sequence.
// With the game view and two windows open, that makes two hides. The list is finished before the
// first hide starts, so hiding does not disturb the loop over the active elements.
void HideUIExceptGameView::Enter(Core::IStackStateMachine& stateMachine) {
    StackStates hides;
    if (Core::UI::UiManager* ui = Ui())
        for (Core::UI::UIElement* element : ui->ActiveElements())
            if (element != nullptr && element->UiElementType() != UiElementType::GameView)
                hides.push_back(std::make_shared<Core::UI::HideUiState>(element->UiElementType()));
    // Nothing to hide: the machine goes on with the next step.
    if (hides.empty()) {
        stateMachine.StateCompleted(this);
        return;
    }
    stateMachine.ReplaceState(std::move(hides));
}

// Restricts input for one message and remembers having done so. A second call while held changes
// nothing.
void MessageInputLock::Take() {
    if (held) return;
    InputController* input = InputController::Instance();
    // Without an input controller nothing is restricted and held stays false, so the later Release
    // does nothing either.
    if (input == nullptr) return;
    input->SwitchToRestricted();
    held = true;
    ScenarioSafety::InputRestricted(true);
}

// Gives back only what this lock took. It can be called twice, as held is cleared before anything
// else happens.
void MessageInputLock::Release() {
    if (!held) return;
    held = false;
    // Given back already when the scenario ended meanwhile.
    if (!ScenarioSafety::HoldsInput()) return;
    // The note goes before the mode changes back, so the scenario's end will not try to give back
    // input that this lock has already returned.
    ScenarioSafety::InputRestricted(false);
    if (InputController* input = InputController::Instance()) input->SwitchToRegular();
}

// Builds the list of states that show a message and, if wanted, wait for the player's click. With
// locking and hiding on there are eight: manager ready, show, take lock, minimum time, skip, hide,
// two frames, release lock. With input already restricted the two lock states drop out and six
// remain.
StackStates ShowMessage::BuildSequence() const {
    // Only the two character layouts can be shown by this screen; another value throws before any
    // state is built.
    if (info.windowType != TutorialInfo::CharacterPositionType::CharacterLeft &&
        info.windowType != TutorialInfo::CharacterPositionType::CharacterRight)
        throw std::out_of_range("windowType");
    const UiElementType screen = UiElementType::Tutorial_Character;
    StackStates states{std::make_shared<Core::UI::WaitForUiManagerReady>(),
                       std::make_shared<Core::UI::ShowUiElements>(
                           screen, std::any(TutorialMessage{info, completeWithAnyClick}))};
    // A message that does not wait for a click ends with the showing. It stays on screen while the
    // scenario goes on, and a HideUiStep for the same element takes it away.
    if (!completeWithAnyClick) return states;
    const InputController* input = InputController::Instance();
    // If input is restricted already, this message must not take the lock, because its release
    // would switch input to regular under the step that restricted it. The check is made when the
    // sequence is built, before the message is shown.
    const bool restricted = input != nullptr && input->Restricted();
    auto lock = std::make_shared<MessageInputLock>();
    const bool locking = !restricted && lockInput;
    if (locking) states.push_back(std::make_shared<MessageLockState>(lock, true));
    // The minimum time runs before the skip state starts to listen, so a click made too early is
    // not remembered. With a minimum of 2 seconds, a click after 1 second has no effect on the
    // message.
    states.push_back(std::make_shared<WaitState>(minShowTime, true));
    states.push_back(std::make_shared<WaitForMessageSkipState>());
    if (hideAfterClick) states.push_back(std::make_shared<Core::UI::HideUiState>(screen));
    // Input stays locked for two more frames after the skip, so the click that closed the message
    // does not also reach the world behind it.
    states.push_back(std::make_shared<WaitForFramesState>(2));
    if (locking) states.push_back(std::make_shared<MessageLockState>(lock, false));
    return states;
}

void ShowMessage::Enter(Core::IStackStateMachine& stateMachine) {
    stateMachine.ReplaceState(BuildSequence());
}

// Waits for whichever comes first, the skip message or the back button. Both call the same lambda,
// which completes the state once.
void WaitForMessageSkipState::PerformState(Core::IStackStateMachine& stateMachine) {
    Core::IStackStateMachine* entered = &stateMachine;
    auto skipped = [this, entered](auto&&...) {
        // The skip subscription doubles as the sign that the wait is still open. If both events
        // come in one frame, the second finds it disposed and returns, so StateCompleted is not
        // called twice.
        if (!sub.IsActive()) return;
        // Both subscriptions go before the machine is told, because completing may release this
        // state while their callbacks still point to it.
        sub.Dispose();
        back.Dispose();
        entered->StateCompleted(this);
    };
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        sub = broker->Receive<MessageSkipMessage>().Subscribe(
            [skipped](const MessageSkipMessage&) { skipped(); });
    if (InputController* input = InputController::Instance())
        back = input->OnBackButton().Subscribe([skipped](Platform::Rx::Unit) { skipped(); });
}

// Interrupted to completion: the wait counts as skipped. Cancel differs only in reporting failure.
void WaitForMessageSkipState::InterruptAndComplete(Core::IStackStateMachine& stateMachine) {
    sub.Dispose();
    back.Dispose();
    stateMachine.StateCompleted(this);
}

void WaitForMessageSkipState::Cancel(Core::IStackStateMachine& stateMachine) {
    sub.Dispose();
    back.Dispose();
    stateMachine.StateFailed(this);
}

// Completes without subscribing, so there is nothing to dispose.
void WaitForMessageSkipState::CompleteOnStart(Core::IStackStateMachine& stateMachine) {
    stateMachine.StateCompleted(this);
}

// The tags are added through static calls, so this works without a running tutorial. They stay
// until a step with the toggle off names them again.
void ToggleTutorialObjects::ToggleOn() {
    for (const std::string& tag : tutorialObjectTags)
        Tutorial::AddTag(tag);
}

void ToggleTutorialObjects::ToggleOff() {
    for (const std::string& tag : tutorialObjectTags)
        Tutorial::RemoveTag(tag);
}

// The authored forms.

namespace {

// A JSON null is valid and means no narrator, in which case TutorialInfo::Title() falls back to an
// empty string. Another value must be the path of a narrator that loads, or reading fails.
const MessageCharacter* LoadCharacter(const nlohmann::json& v, const ScenarioData::Context& at) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) at.Fail("expected the path of a narrator");
    const auto* found = Platform::Engine::Resources::Load<MessageCharacter>(v.get<std::string>());
    if (found == nullptr) at.Fail("no narrator " + v.get<std::string>());
    return found;
}

// Reads a token by its path. Unlike a narrator, a token cannot be null in the data: the entry has
// to be a string that loads.
Platform::Engine::ValueReader<const TokenSO*> TokenAt() {
    return [](const nlohmann::json& v, const ScenarioData::Context& at) -> const TokenSO* {
        if (!v.is_string()) at.Fail("expected the path of a token");
        const auto* found = Platform::Engine::Resources::Load<TokenSO>(v.get<std::string>());
        if (found == nullptr) at.Fail("no token " + v.get<std::string>());
        return found;
    };
}

Platform::Engine::ValueReader<std::shared_ptr<Core::SceneObjectSource>> Source() {
    return [](const nlohmann::json& v, const ScenarioData::Context& at) {
        // FromJson reports bad data with an exception; it is turned into a failure at the reader's
        // own context, so the message names the place in the authored data.
        try {
            return Core::SceneObjectSource::FromJson(v);
        } catch (const std::invalid_argument& error) {
            at.Fail(error.what());
        }
    };
}

// The reader for localizable text, shared by names, titles and messages.
auto Text() {
    return Core::UI::Json::ReadLocalizableTextValue;
}

// Field table for steps without authored values. Each T has its own static table, so Fields() can
// return a reference that stays valid.
template <typename T>
const FieldTable<T>& Empty() {
    static const auto table = FieldTable<T>();
    return table;
}

}  // namespace

const FieldTable<MessageCharacter>& MessageCharacter::Fields() {
    using T = MessageCharacter;
    // Only the ID must be given; a narrator without name or asset keeps the defaults of its class.
    // The enum names are the spellings data has to use.
    static const auto table =
        FieldTable<T>()
            .Required("ID", &T::ID,
                      F::Enum<Type>(
                          {{"Vesna", Type::Vesna}, {"Doran", Type::Doran}, {"Doruv", Type::Doruv}}))
            .Field("name", &T::name, Text())
            .Field("asset", &T::asset, Source());
    return table;
}

const FieldTable<TutorialInfo>& TutorialInfo::Fields() {
    using T = TutorialInfo;
    using P = CharacterPose;
    // No field is required here, so whatever the data leaves out keeps its class default. Names
    // outside the listed window types and poses are refused on reading, and alpha has to lie
    // between 0 and 1.
    static const auto table =
        FieldTable<T>()
            .Field("character", &T::character,
                   Platform::Engine::ValueReader<const MessageCharacter*>(LoadCharacter))
            .Field("windowType", &T::windowType,
                   F::Enum<CharacterPositionType>(
                       {{"CharacterLeft", CharacterPositionType::CharacterLeft},
                        {"CharacterRight", CharacterPositionType::CharacterRight}}))
            .Field("pose", &T::pose,
                   F::Enum<P>({{"None", P::None},
                               {"Doruv_Neutral", P::Doruv_Neutral},
                               {"Vesna_Neutral", P::Vesna_Neutral},
                               {"Vesna_Demanding", P::Vesna_Demanding},
                               {"Vesna_Arrogant", P::Vesna_Arrogant},
                               {"Vesna_Shocked", P::Vesna_Shocked},
                               {"Doran_Smiling", P::Doran_Smiling},
                               {"Doran_Thinking", P::Doran_Thinking}}))
            .Field("useCustomTitle", &T::useCustomTitle, F::Bool())
            .Field("customTitle", &T::customTitle, Text())
            .Field("messageAnchor", &T::messageAnchor, F::VectorOf<Platform::Vector2, 2>())
            .Field("messageOffset", &T::messageOffset, F::VectorOf<Platform::Vector2, 2>())
            .Field("message", &T::message, Text())
            .Field("insertTokens", &T::insertTokens, F::Bool())
            .Field("tokens", &T::tokens, F::ArrayOf(TokenAt()))
            .Field("showBackground", &T::showBackground, F::Bool())
            .Field("alpha", &T::alpha, F::Number<float>(0.0f, 1.0f))
            .Field("useCustomContent", &T::useCustomContent, F::Bool())
            .Field("customContent", &T::customContent, Source());
    return table;
}

// A custom title wins even if a narrator is set. With neither, the title is empty.
std::string TutorialInfo::Title() const {
    if (useCustomTitle) return customTitle.Localize();
    if (character != nullptr) return character->name.Localize();
    return {};
}

// Localizes the message, handing over the tokens only if insertTokens is set; tokens listed in the
// data without that flag have no effect.
std::string TutorialInfo::Message() const {
    if (!insertTokens) return message.Localize();
    std::vector<const Larkspire::Utilities::Localization::IToken*> list;
    // Null entries are left out, so those after one move up: of A, null, B the localizer gets A
    // and B.
    for (const TokenSO* token : tokens)
        if (token != nullptr) list.push_back(token);
    return message.Localize(list);
}

const FieldTable<DisableInput>& DisableInput::Fields() {
    return Empty<DisableInput>();
}
const FieldTable<EnableInput>& EnableInput::Fields() {
    return Empty<EnableInput>();
}
const FieldTable<StopFocusCamera>& StopFocusCamera::Fields() {
    return Empty<StopFocusCamera>();
}
const FieldTable<HideUIExceptGameView>& HideUIExceptGameView::Fields() {
    return Empty<HideUIExceptGameView>();
}

const FieldTable<AddInteractableObject>& AddInteractableObject::Fields() {
    using T = AddInteractableObject;
    // Required, because a step without tags would have nothing to do. The removing step below has
    // the same form, so one list of tags can be used for both.
    static const auto table =
        FieldTable<T>().Required("inputObjectTags", &T::inputObjectTags, F::ArrayOf(F::String()));
    return table;
}

const FieldTable<RemoveInteractableObject>& RemoveInteractableObject::Fields() {
    using T = RemoveInteractableObject;
    static const auto table =
        FieldTable<T>().Required("inputObjectTags", &T::inputObjectTags, F::ArrayOf(F::String()));
    return table;
}

namespace {
// The fields shared by the two interaction steps. It is a template so that each gets a table of
// its own type; they differ in code, not in data.
template <typename T>
FieldTable<T> InteractFields() {
    return FieldTable<T>()
        .Required("inputObjectTag", &T::inputObjectTag, F::String())
        .Field("restrictOtherInteractions", &T::restrictOtherInteractions, F::Bool());
}
}  // namespace

const FieldTable<InteractWithObject>& InteractWithObject::Fields() {
    static const auto table = InteractFields<InteractWithObject>();
    return table;
}
const FieldTable<InteractWithObjectIfAny>& InteractWithObjectIfAny::Fields() {
    static const auto table = InteractFields<InteractWithObjectIfAny>();
    return table;
}

const FieldTable<FocusCamera>& FocusCamera::Fields() {
    using T = FocusCamera;
    // No field is required, although FindTarget needs targetTag with findByTarget set and config
    // without it; the data has to give the one that fits. Speeds and zoom start at 0.001, so zero
    // cannot be authored.
    static const auto table =
        FieldTable<T>()
            .Field("findByTarget", &T::findByTarget, F::Bool())
            .Field("config", &T::config, F::Number<std::int32_t>(INT32_MIN, INT32_MAX))
            .Field("targetTag", &T::targetTag, F::String())
            .Field("offset", &T::offset, F::VectorOf<Platform::Vector2, 2>())
            .Field("instantFocus", &T::instantFocus, F::Bool())
            .Field("focusSpeed", &T::focusSpeed, F::Number<float>(0.001f, 1e6f))
            .Field("focusEase", &T::focusEase, StepFields::EaseName())
            .Field("changeZoom", &T::changeZoom, F::Bool())
            .Field("instantZoom", &T::instantZoom, F::Bool())
            .Field("zoom", &T::zoom, F::Number<float>(0.001f, 1e6f))
            .Field("zoomSpeed", &T::zoomSpeed, F::Number<float>(0.001f, 1e6f))
            .Field("zoomEase", &T::zoomEase, StepFields::EaseName());
    return table;
}

const FieldTable<SetCameraZoom>& SetCameraZoom::Fields() {
    using T = SetCameraZoom;
    // Here maxZoom may be 0, and it is read only with overrideZoom on.
    static const auto table = FieldTable<T>()
                                  .Field("overrideZoom", &T::overrideZoom, F::Bool())
                                  .Field("maxZoom", &T::maxZoom, F::Number<float>(0.0f, 1e6f));
    return table;
}

const FieldTable<ToggleLockCamera>& ToggleLockCamera::Fields() {
    using T = ToggleLockCamera;
    // With useTag on, targetTag picks the target and agentType is ignored; with it off, the
    // reverse holds. The mark tag counts only together with useMark.
    static const auto table =
        FieldTable<T>()
            .Field("toggle", &T::toggle, F::Bool())
            .Field("useTag", &T::useTag, F::Bool())
            .Field("targetTag", &T::targetTag, F::String())
            .Field("agentType", &T::agentType,
                   Platform::Engine::ValueReader<AgentType>(
                       [](const nlohmann::json& v, const ScenarioData::Context& at) {
                           // Only the range is checked, not whether the number names an agent
                           // type. One that is neither monster nor staff passes here, and
                           // CenterTutorialWorld::FirstAgent answers null for it, so the camera
                           // follows nobody.
                           return static_cast<AgentType>(F::Number<std::int32_t>(0, 100000)(v, at));
                       }))
            .Field("changeZoom", &T::changeZoom, F::Bool())
            .Field("targetZoom", &T::targetZoom, F::Number<float>(0.001f, 1e6f))
            .Field("useMark", &T::useMark, F::Bool())
            .Field("markTag", &T::markTag, F::String());
    return table;
}

const FieldTable<ShowUiStep>& ShowUiStep::Fields() {
    using T = ShowUiStep;
    // The context is passed on only with addContext set; a number given without the flag is read
    // and then ignored.
    static const auto table =
        FieldTable<T>()
            .Required("uiElementType", &T::uiElementType, StepFields::ElementType())
            .Field("addContext", &T::addContext, F::Bool())
            .Field("context", &T::context, F::Number<std::int32_t>(INT32_MIN, INT32_MAX));
    return table;
}

const FieldTable<ShowUiElementInfoStep>& ShowUiElementInfoStep::Fields() {
    using T = ShowUiElementInfoStep;
    // The element is described in full instead of being named by type, so the data can open one
    // with settings of its own.
    static const auto table =
        FieldTable<T>()
            .Required("uiElementInfo", &T::uiElementInfo,
                      Platform::Engine::ValueReader<Core::UI::UiElementInfo>(
                          Core::UI::Json::ReadElementInfo))
            .Field("addContext", &T::addContext, F::Bool())
            .Field("context", &T::context, F::Number<std::int32_t>(INT32_MIN, INT32_MAX));
    return table;
}

const FieldTable<HideUiStep>& HideUiStep::Fields() {
    using T = HideUiStep;
    static const auto table =
        FieldTable<T>().Required("uiElementType", &T::uiElementType, StepFields::ElementType());
    return table;
}

const FieldTable<ShowMessage>& ShowMessage::Fields() {
    using T = ShowMessage;
    // The message info is required and is read through TutorialInfo's own table. The time, lock
    // and hide settings matter only with completeWithAnyClick, since BuildSequence returns before
    // using them otherwise.
    static const auto table =
        FieldTable<T>()
            .Required("info", &T::info, F::Object<TutorialInfo>())
            .Field("completeWithAnyClick", &T::completeWithAnyClick, F::Bool())
            .Field("minShowTime", &T::minShowTime, F::Seconds())
            .Field("lockInput", &T::lockInput, F::Bool())
            .Field("hideAfterClick", &T::hideAfterClick, F::Bool());
    return table;
}

const FieldTable<ToggleTutorialObjects>& ToggleTutorialObjects::Fields() {
    using T = ToggleTutorialObjects;
    static const auto table =
        FieldTable<T>()
            .Field("toggle", &T::toggle, F::Bool())
            .Required("tutorialObjectTags", &T::tutorialObjectTags, F::ArrayOf(F::String()));
    return table;
}

// Registers the narrators as an asset type, since LoadCharacter fetches them by path, and the rest
// as steps. The strings are the names the data uses, so they must stay as they are when a class is
// renamed. A new step needs both a Fields() table and a line here.
void RegisterInputStepTypes() {
    Platform::Engine::RegisterAssetFields<MessageCharacter>("MessageCharacter");
    StepFields::Register<DisableInput>("DisableInput");
    StepFields::Register<EnableInput>("EnableInput");
    StepFields::Register<AddInteractableObject>("AddInteractableObject");
    StepFields::Register<RemoveInteractableObject>("RemoveInteractableObject");
    StepFields::Register<InteractWithObject>("InteractWithObject");
    StepFields::Register<InteractWithObjectIfAny>("InteractWithObjectIfAny");
    StepFields::Register<FocusCamera>("FocusCamera");
    StepFields::Register<StopFocusCamera>("StopFocusCamera");
    StepFields::Register<SetCameraZoom>("SetCameraZoom");
    StepFields::Register<ToggleLockCamera>("ToggleLockCamera");
    StepFields::Register<ShowUiStep>("ShowUiStep");
    StepFields::Register<ShowUiElementInfoStep>("ShowUiElementInfoStep");
    StepFields::Register<HideUiStep>("HideUiStep");
    StepFields::Register<HideUIExceptGameView>("HideUIExceptGameView");
    StepFields::Register<ShowMessage>("ShowMessage");
    StepFields::Register<ToggleTutorialObjects>("ToggleTutorialObjects");
}

}  // namespace Project
