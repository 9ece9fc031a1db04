#pragma once

#include <vector>

#include "framework/scene_objects/SingletonBehaviour.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/analytics/AnimHashes.h"
#include "platform/anim/Animator.h"

namespace Project {

// Collects the frame's animation requests and applies them once per frame, one per animator,
// the last request winning.
class AnimationCommandBuffer : public Core::Quillmoth::SingletonBehaviour<AnimationCommandBuffer> {
public:
    struct AnimInfo {
        Platform::Engine::Ref<Platform::Anim::Animator> animator;
        int stateHash = 0;
        bool randomizeNormalizedTime = false;
        float fadeTime = -1;  // negative: play at once
    };

    // A null animator is ignored; a second request for an animator replaces the first in place.
    void PlayState(Platform::Anim::Animator* animator, int stateHash, bool randomizeAnimationTime,
                   float fadeTime);
    // Applies and empties the requests (the frame update calls it).
    void Flush();
    const std::vector<AnimInfo>& Infos() const { return infos; }

    // The buffer of the loaded scenes; logs an error when there is none.
    static AnimationCommandBuffer* Require();

protected:
    void Update(float deltaTime) override { Flush(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<AnimationCommandBuffer>();
    }

private:
    std::vector<AnimInfo> infos;
    std::vector<AnimInfo> flushing;
};

// Queues one animation request when entered, then completes.
class SetAnimationsState : public Core::InstantState {
public:
    SetAnimationsState(Platform::Anim::Animator* animator, int state, bool randomizeTime,
                       float fadeTime)
        : animator(animator), state(state), randomizeTime(randomizeTime), fadeTime(fadeTime) {}
    void Enter(Core::IStackStateMachine& machine) override;

private:
    Platform::Engine::Ref<Platform::Anim::Animator> animator;
    int state;
    bool randomizeTime;
    float fadeTime;
};

// Starts two animators in the same flush (an agent and the object it works at).
class StartSyncedAnimations : public Core::InstantState {
public:
    StartSyncedAnimations(Platform::Anim::Animator* first, int firstState, bool rndFirst,
                          Platform::Anim::Animator* second, int secondState, bool rndSecond)
        : first(first),
          firstState(firstState),
          rndFirst(rndFirst),
          second(second),
          secondState(secondState),
          rndSecond(rndSecond) {}
    void Enter(Core::IStackStateMachine& machine) override;

private:
    Platform::Engine::Ref<Platform::Anim::Animator> first;
    int firstState;
    bool rndFirst;
    Platform::Engine::Ref<Platform::Anim::Animator> second;
    int secondState;
    bool rndSecond;
};

}  // namespace Project
