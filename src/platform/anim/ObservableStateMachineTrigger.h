/*
 * Turns the state callbacks of an animator into two streams. The animator looks up its listeners
 * on its own object at each enter and exit, so this behaviour needs no registration but has to sit
 * on that object.
 */
#pragma once

#include "platform/anim/Animator.h"
#include "platform/rx/Subject.h"

namespace Platform::Anim {

// Streams of the states its animator enters and leaves (on the animator's object).
class ObservableStateMachineTrigger : public Engine::Behaviour, public IAnimatorStateListener {
public:
    struct StateEvent {
        // A bare pointer, unlike the copied state info: a subscriber that stores the event must
        // not use it after the animator is gone.
        Animator* animator = nullptr;
        AnimatorStateInfo stateInfo;
        int layerIndex = 0;
    };

    Rx::Observable<StateEvent> OnStateEnterAsObservable() { return enter; }
    Rx::Observable<StateEvent> OnStateExitAsObservable() { return exit; }

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) override {
        enter.OnNext({&animator, info, layer});
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layer) override {
        exit.OnNext({&animator, info, layer});
    }

private:
    Rx::Subject<StateEvent> enter;
    Rx::Subject<StateEvent> exit;
};

}  // namespace Platform::Anim
