/*
 * Connects animators to game code in both directions. Some behaviours listen: they pass clip
 * events and state changes on to callbacks through subscriptions. Others drive: they draw random
 * parameters, loop random states or pose a placed figure. State names and their hashes are kept
 * side by side in a config asset, and states are matched and played by hash.
 */
#include "presentation/world/animation/AnimationHelpers.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "presentation/world/EquipmentController.h"

namespace Project {

// --- AnimationsCallbackReceiver --------------------------------------------------------------

Platform::Rx::Observable<std::string> AnimationsCallbackReceiver::OnCallback() {
    // The subject is created on first demand; until then AnimationEvent drops its events. After a
    // disable this makes a new subject, so earlier listeners must subscribe again.
    if (!callback) callback = std::make_unique<Platform::Rx::Subject<std::string>>();
    return *callback;
}

void AnimationsCallbackReceiver::AnimationEvent(std::string_view context) {
    if (callback) callback->OnNext(std::string(context));
}

void AnimationsCallbackReceiver::OnDisable() {
    // Destroying the subject ends every subscription to it.
    callback.reset();
}

// --- AnimationEventReactor -------------------------------------------------------------------

void AnimationEventReactor::Start() {
    // The receiver must be set before Start, as this is the one place that subscribes.
    if (!callbackReceiver) return;
    subscription = callbackReceiver->OnCallback().Subscribe([this](const std::string& value) {
        // Both fields are read at each event, so they may be changed after Start.
        if (value == context && callback) callback();
    });
}

// --- AnimationStateReactor -------------------------------------------------------------------

void AnimationStateReactor::Reset() {
    animator = Platform::Engine::Ref<Platform::Anim::Animator>(
        GetSceneObject().GetBehaviour<Platform::Anim::Animator>());
}

bool AnimationStateReactor::Listed(int hash) const {
    return std::find(states.begin(), states.end(), hash) != states.end();
}

void AnimationStateReactor::OnEnable() {
    if (!animator) return;
    auto* trigger =
        animator->GetSceneObject().GetBehaviour<Platform::Anim::ObservableStateMachineTrigger>();
    if (!trigger) return;
    using Event = Platform::Anim::ObservableStateMachineTrigger::StateEvent;
    // The two flags are read only here, so changing one takes effect at the next enable. The state
    // list and callbacks are read at each event.
    if (handleEnter)
        enterSubscription = trigger->OnStateEnterAsObservable().Subscribe([this](const Event& e) {
            // The short hash covers the state's bare name, without its layer, so states must hold
            // hashes of bare names.
            if (Listed(e.stateInfo.shortNameHash) && onEnter) onEnter();
        });
    if (handleExit)
        exitSubscription = trigger->OnStateExitAsObservable().Subscribe([this](const Event& e) {
            if (Listed(e.stateInfo.shortNameHash) && onExit) onExit();
        });
}

void AnimationStateReactor::OnDisable() {
    enterSubscription.Dispose();
    exitSubscription.Dispose();
}

// --- AnimationStatesConfig -------------------------------------------------------------------

const std::vector<int>& AnimationStatesConfig::StatesHashes() {
    // Only a change in the number of names is noticed here. After renaming an entry in place, call
    // CalculateHashes.
    if (s.size() != statesNames.size()) CalculateHashes();
    return s;
}

void AnimationStatesConfig::CalculateHashes() {
    s.clear();
    for (const std::string& name : statesNames)
        s.push_back(Platform::Anim::StringToHash(name));
}

std::string AnimationStatesConfig::GetStateNameByHash(int hash) {
    // This call brings both lists to the same length, so index i is valid in each. If two names
    // share a hash, the first is returned.
    const std::vector<int>& hashes = StatesHashes();
    for (std::size_t i = 0; i < hashes.size(); ++i)
        if (hashes[i] == hash) return statesNames[i];
    return {};
}

void AnimationStatesConfig::Order() {
    std::sort(statesNames.begin(), statesNames.end());
    // Sorting moves names but keeps their number, which StatesHashes would not notice, so the
    // hashes are rebuilt explicitly.
    CalculateHashes();
}

// --- Randomizers -----------------------------------------------------------------------------

int RandomizerZeroOneInclusive::Rnd() {
    // Hashed once, on the first call. The text must stay equal to the parameter name set in
    // OnStateEnter.
    static const int hash = Platform::Anim::StringToHash("rnd_zero_one_inclusive");
    return hash;
}

void RandomizerZeroOneInclusive::OnStateEnter(Platform::Anim::Animator& animator,
                                              const Platform::Anim::AnimatorStateInfo&, int) {
    // The upper bound is exclusive: Range(0, 2) gives 0 or 1.
    animator.SetInteger("rnd_zero_one_inclusive", Platform::Engine::Random::Range(0, 2));
}

int RandomizerZeroTwoInclusive::Rnd() {
    static const int hash = Platform::Anim::StringToHash("rnd_zero_two_inclusive");
    return hash;
}

void RandomizerZeroTwoInclusive::OnStateEnter(Platform::Anim::Animator& animator,
                                              const Platform::Anim::AnimatorStateInfo&, int) {
    animator.SetInteger("rnd_zero_two_inclusive", Platform::Engine::Random::Range(0, 3));
}

// --- SimpleRandomAgentAnimation --------------------------------------------------------------

void SimpleRandomAgentAnimation::PlayRandom() {
    if (!animator || states.empty()) return;
    // With three states the index is 0, 1 or 2. The same state can come up twice in a row, and the
    // start time of 0 then plays it from the beginning.
    const int index = Platform::Engine::Random::Range(0, static_cast<int>(states.size()));
    animator->Play(states[static_cast<std::size_t>(index)], 0, 0);
}

void SimpleRandomAgentAnimation::Start() {
    PlayRandom();
}

void SimpleRandomAgentAnimation::Update(float) {
    if (!animator) return;
    // A normalized time above 1 means one full pass is over: at 0.98 the state plays on, at 1.02 a
    // new one is drawn unless layer 0 is in transition.
    if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1 && !animator->IsInTransition(0))
        PlayRandom();
}

void SimpleRandomAgentAnimation::Pause() {
    if (animator) animator->speed = 0;
}

void SimpleRandomAgentAnimation::Resume() {
    // Sets speed to 1 rather than the speed before Pause, so a custom speed is not restored.
    if (animator) animator->speed = 1;
}

// --- AgentManipulator ------------------------------------------------------------------------

void AgentManipulator::Reset() {
    animator = Platform::Engine::Ref<Platform::Anim::Animator>(
        GetSceneObject().GetBehaviour<Platform::Anim::Animator>());
    equipmentController = Platform::Engine::Ref<EquipmentController>(
        GetSceneObject().GetBehaviour<EquipmentController>());
}

void AgentManipulator::Start() {
    if (auto* agent = GetSceneObject().GetBehaviour<Platform::Nav::NavMeshAgent>())
        agent->SetEnabled(false);
    // References that are already set are kept; only empty ones are looked up on this object.
    if (!animator)
        animator = Platform::Engine::Ref<Platform::Anim::Animator>(
            GetSceneObject().GetBehaviour<Platform::Anim::Animator>());
    if (!equipmentController)
        equipmentController = Platform::Engine::Ref<EquipmentController>(
            GetSceneObject().GetBehaviour<EquipmentController>());
    // State and item are read when the timer fires, one second after Start, so values set within
    // that second are the ones used.
    InvokeAfterTime(
        [this] {
            if (animator) animator->Play(state, 0, Platform::Anim::Animator::KeepTime);
            Equip();
        },
        1.0f);
}

void AgentManipulator::Equip() {
    // With item 0 this returns before disarming, so whatever is held stays; DisarmAll is the way
    // to empty the hands.
    if (item == 0 || !equipmentController) return;
    // Held items are released first, so the new one replaces them instead of joining them.
    equipmentController->DisarmAndReleaseAll();
    auto source = std::make_shared<Core::SceneObjectSource>();
    source->sourceType = Core::SourceType::AssetDatabase;
    source->asset = item;
    equipmentController->Equip(source);
}

void AgentManipulator::DisarmAll() {
    if (equipmentController) equipmentController->DisarmAndReleaseAll();
}

void AgentManipulator::Pause() {
    if (animator) animator->speed = 0;
}

void AgentManipulator::Resume() {
    if (animator) animator->speed = 1;
}

}  // namespace Project
