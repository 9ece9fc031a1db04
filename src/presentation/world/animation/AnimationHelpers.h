#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetSources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ObservableStateMachineTrigger.h"
#include "platform/assets/Asset.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Subscription.h"

namespace Project {

class EquipmentController;

// Turns the clips' animation events into a stream of their context strings.
class AnimationsCallbackReceiver : public Platform::Engine::Behaviour,
                                   public Platform::Anim::IAnimationEventReceiver {
public:
    Platform::Rx::Observable<std::string> OnCallback();
    void AnimationEvent(std::string_view context) override;

protected:
    void OnDisable() override;

private:
    std::unique_ptr<Platform::Rx::Subject<std::string>> callback;
};

// Runs its callback for every animation event whose context equals its own.
class AnimationEventReactor : public Platform::Engine::Behaviour {
public:
    std::string context;
    Platform::Engine::Ref<AnimationsCallbackReceiver> callbackReceiver;
    std::function<void()> callback;

protected:
    void Start() override;
    void OnDestroy() override { subscription.Dispose(); }

private:
    Platform::Rx::Subscription subscription;
};

// Runs its callbacks when its animator enters or leaves one of the listed states.
class AnimationStateReactor : public Platform::Engine::Behaviour {
public:
    std::vector<int> states;
    Platform::Engine::Ref<Platform::Anim::Animator> animator;
    bool handleEnter = false;
    std::function<void()> onEnter;
    bool handleExit = false;
    std::function<void()> onExit;

    // Takes the animator on its own object.
    void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Listed(int hash) const;
    Platform::Rx::Subscription enterSubscription;
    Platform::Rx::Subscription exitSubscription;
};

// The names of the animation states authors choose from, with their hashes.
class AnimationStatesConfig : public Platform::Engine::ScriptableObject {
public:
    static constexpr const char* FullTypeName = "Project.AnimationStatesConfig";

    std::vector<std::string> statesNames;

    const std::vector<int>& StatesHashes();
    void CalculateHashes();
    // The empty string for a hash of no listed name.
    std::string GetStateNameByHash(int hash);
    void Order();

private:
    std::vector<int> s;
};

// State behaviours that draw the blend trees' random numbers when their state is entered.
class RandomizerZeroOneInclusive : public Platform::Anim::StateMachineBehaviour {
public:
    static int Rnd();
    void OnStateEnter(Platform::Anim::Animator& animator, const Platform::Anim::AnimatorStateInfo&,
                      int) override;
};
class RandomizerZeroTwoInclusive : public Platform::Anim::StateMachineBehaviour {
public:
    static int Rnd();
    void OnStateEnter(Platform::Anim::Animator& animator, const Platform::Anim::AnimatorStateInfo&,
                      int) override;
};

// Loops random states of its list on its animator.
class SimpleRandomAgentAnimation : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Ref<Platform::Anim::Animator> animator;
    std::vector<int> states;

    void Pause();
    void Resume();

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    void PlayRandom();
};

// Poses a figure placed by hand in a scene: its state and the item it holds.
class AgentManipulator : public Platform::Engine::Behaviour {
public:
    Platform::Engine::Ref<Platform::Anim::Animator> animator;
    Platform::Engine::Ref<EquipmentController> equipmentController;
    int state = 0;
    std::int32_t item = 0;  // an asset id; 0 = none

    void Pause();
    void Resume();
    void DisarmAll();
    void Equip();
    void Reset();

protected:
    void Start() override;
};

}  // namespace Project
