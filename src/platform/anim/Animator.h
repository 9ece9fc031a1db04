#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform::Anim {

class Animator;

// The animation system's name hash: CRC-32 of the UTF-8 name, as a signed number.
int StringToHash(std::string_view name);

struct AnimatorStateInfo {
    int shortNameHash = 0;
    // Seconds played over the clip length; its whole part counts the loops played.
    float normalizedTime = 0;
    float length = 0;  // seconds
    bool loop = false;
    bool IsName(int hash) const { return shortNameHash == hash; }
};

// Code that runs when a state is entered or left (blend-tree randomizers and the like).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layer) {}
};

// Behaviours on the animator's object that take the clips' timed events.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void AnimationEvent(std::string_view context) = 0;
};

// Behaviours on the animator's object told about every state entered and left.
class IAnimatorStateListener {
public:
    virtual ~IAnimatorStateListener() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) = 0;
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layer) = 0;
};

struct AnimationEventInfo {
    float time = 0;  // seconds into the clip
    std::string context;
};

struct AnimatorStateDefinition {
    std::string name;
    float length = 1;  // the clip's length in seconds
    bool loop = true;
    float speed = 1;
    std::vector<AnimationEventInfo> events;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// States and parameters, shared by every animator that plays them.
class AnimatorController {
public:
    std::vector<AnimatorStateDefinition> states;
    std::vector<std::pair<std::string, AnimatorParameterType>> parameters;
    std::string defaultState;  // empty: the first state

    const AnimatorStateDefinition* FindState(int hash) const;
};

// One layer of state playback with cross-fades in fixed time, parameters, state info and timed
// events. Requests are counted, so a caller can prove how many reached it.
class Animator : public Engine::Behaviour {
public:
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    // Switches to the state at once; `normalizedTime` KeepTime restarts a different state at 0
    // and keeps the time of the current one. Layers other than 0 (and -1) are refused.
    void Play(int stateHash, int layer = -1, float normalizedTime = KeepTime);
    // Blends to the state over `duration` seconds, the new state starting `timeOffset` seconds
    // into its clip; a duration of 0 completes on the next update.
    void CrossFadeInFixedTime(int stateHash, float duration, int layer = -1, float timeOffset = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;
    // The clip length of a state, 0 for an unknown state.
    float ClipLength(int stateHash) const;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    int RequestCount() const { return requestCount; }
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void Update(float deltaTime) override;
    std::unique_ptr<Engine::Behaviour> Clone() const override;

private:
    struct Playing {
        const AnimatorStateDefinition* state = nullptr;
        float time = 0;         // seconds
        float eventCursor = 0;  // events up to this time have fired
    };
    struct Parameter {
        AnimatorParameterType type;
        float number = 0;
    };

    bool CheckLayer(int layer, const char* operation) const;
    const AnimatorStateDefinition* Resolve(int hash, const char* operation) const;
    Parameter* FindParameter(std::string_view name, AnimatorParameterType type,
                             const char* operation);
    const Parameter* FindParameter(std::string_view name) const;
    AnimatorStateInfo Info(const Playing& playing) const;
    void Start(Playing& playing, const AnimatorStateDefinition* state, float time);
    void Enter(const Playing& playing);
    void Exit(const Playing& playing);
    void AdvanceOne(Playing& playing, float seconds);
    void EnsureStarted();

    Playing current;
    Playing next;
    bool transitioning = false;
    float transitionDuration = 0;
    float transitionElapsed = 0;
    bool started = false;
    int requestCount = 0;
    std::unordered_map<std::string, Parameter> values;
};

}  // namespace Platform::Anim
