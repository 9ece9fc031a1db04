/*
 * Holds animation requests until the frame update flushes them to their animators, so several
 * requests for one animator in a frame cost one state change. The two states below feed the buffer
 * on entry and complete at once, without waiting for the animation.
 */
#include "presentation/world/animation/AnimationCommandBuffer.h"

#include "platform/engine/Random.h"
#include "platform/log/Log.h"

namespace Project {

void AnimationCommandBuffer::PlayState(Platform::Anim::Animator* animator, int stateHash,
                                       bool randomizeAnimationTime, float fadeTime) {
    if (animator == nullptr || animator->IsDestroyed()) return;
    // A linear search keeps one entry per animator, at the position of its first request.
    for (AnimInfo& info : infos)
        if (info.animator.Get() == animator) {
            info.stateHash = stateHash;
            info.randomizeNormalizedTime = randomizeAnimationTime;
            info.fadeTime = fadeTime;
            return;
        }
    infos.push_back({Platform::Engine::Ref<Platform::Anim::Animator>(animator), stateHash,
                     randomizeAnimationTime, fadeTime});
}

void AnimationCommandBuffer::Flush() {
    // Requests made while applying (state callbacks) wait for the next frame.
    flushing.swap(infos);
    // PlayState may append to infos meanwhile; iterating the swapped-out list keeps this loop's
    // references valid.
    for (const AnimInfo& info : flushing) {
        Platform::Anim::Animator* animator = info.animator.Get();
        // The animator may have been destroyed since the request was queued.
        if (!animator) continue;
        const float r = info.randomizeNormalizedTime ? Platform::Engine::Random::Value() : 0.0f;
        if (info.fadeTime < 0)
            animator->Play(info.stateHash, 0, r);
        else
            animator->CrossFadeInFixedTime(info.stateHash, info.fadeTime, 0, r);
    }
    flushing.clear();
}

AnimationCommandBuffer* AnimationCommandBuffer::Require() {
    AnimationCommandBuffer* buffer = Instance();
    if (!buffer) Platform::Log::Error("No AnimationCommandBuffer in the loaded scenes");
    return buffer;
}

void SetAnimationsState::Enter(Core::IStackStateMachine& machine) {
    if (animator)
        if (AnimationCommandBuffer* buffer = AnimationCommandBuffer::Require())
            buffer->PlayState(animator.Get(), state, randomizeTime, fadeTime);
    // Completes even without an animator or buffer, so the state machine never stalls here.
    machine.StateCompleted(this);
}

void StartSyncedAnimations::Enter(Core::IStackStateMachine& machine) {
    if (first || second)
        if (AnimationCommandBuffer* buffer = AnimationCommandBuffer::Require()) {
            // PlayState skips a null animator, so either one may be missing.
            buffer->PlayState(first.Get(), firstState, rndFirst, 0.2f);
            buffer->PlayState(second.Get(), secondState, rndSecond, 0.2f);
        }
    machine.StateCompleted(this);
}

}  // namespace Project
