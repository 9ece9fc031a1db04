/*
 * Plays one layer of animation states: a request finds a state by the hash of its name, Advance
 * moves its time on and fires the clip events it passes, and entering or leaving a state calls the
 * state's behaviours, then the listeners on the object. During a cross-fade two playbacks run side
 * by side until the blend time is up and next becomes current. Both hold raw pointers into
 * controller->states, so that vector must not change while they play. Callbacks may call back into
 * the animator or destroy it, hence the checks after them.
 */
#include "platform/anim/Animator.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace Platform::Anim {
namespace {

// One entry for each byte value, built at compile time by eight shift steps of the bit-reversed
// CRC-32 polynomial, so that hashing costs one lookup per character.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto CrcTable = MakeCrcTable();

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

int StringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : name)
        crc = CrcTable[(crc ^ c) & 0xFF] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// Hashes the state names anew on each call and returns the first match, so of two states with the
// same name the later one is never found.
const AnimatorStateDefinition* AnimatorController::FindState(int hash) const {
    for (const auto& state : states)
        if (StringToHash(state.name) == hash) return &state;
    return nullptr;
}

// -1, the default layer of the requests, stands for the single layer 0 here.
bool Animator::CheckLayer(int layer, const char* operation) const {
    if (layer == 0 || layer == -1) return true;
    Log::Error(fmt::format("Animator.{}: layer {} does not exist on {}", operation, layer,
                           GetSceneObject().Name()));
    return false;
}

const AnimatorStateDefinition* Animator::Resolve(int hash, const char* operation) const {
    const AnimatorStateDefinition* state = controller ? controller->FindState(hash) : nullptr;
    if (!state)
        Log::Warning(fmt::format("Animator.{}: {} has no state with hash {}", operation,
                                 GetSceneObject().Name(), hash));
    return state;
}

void Animator::OnEnable() {
    EnsureStarted();
}

void Animator::EnsureStarted() {
    // Without a controller or states nothing is marked as started, so a later call tries again.
    // Once started, the parameters and the first state are not set up a second time.
    if (started || !controller || controller->states.empty()) return;
    // Set before Enter below, because a callback there may call Play, which comes back into this
    // method.
    started = true;
    values.clear();
    for (const auto& [name, type] : controller->parameters)
        values[name] = Parameter{type, 0};
    const AnimatorStateDefinition* first = &controller->states.front();
    // A default name that matches no state falls back to the first state without a message.
    if (!controller->defaultState.empty())
        if (auto* named = controller->FindState(StringToHash(controller->defaultState)))
            first = named;
    Start(current, first, 0);
    Enter(current);
}

void Animator::Start(Playing& playing, const AnimatorStateDefinition* state, float time) {
    playing.state = state;
    playing.time = time;
    // Events at the very start time fire on the first update.
    playing.eventCursor = time - 1e-6f;
}

AnimatorStateInfo Animator::Info(const Playing& playing) const {
    AnimatorStateInfo info;
    if (!playing.state) return info;
    info.shortNameHash = StringToHash(playing.state->name);
    info.length = playing.state->length;
    info.loop = playing.state->loop;
    info.normalizedTime = info.length > 0 ? playing.time / info.length : 0;
    return info;
}

void Animator::Enter(const Playing& playing) {
    if (!playing.state) return;
    const AnimatorStateInfo info = Info(playing);
    // A callback may destroy this animator; the reference then turns false and the remaining
    // behaviours and listeners are skipped.
    Engine::Ref<Animator> self(this);
    for (const auto& behaviour : playing.state->behaviours)
        if (behaviour && self) behaviour->OnStateEnter(*this, info, 0);
    if (!self) return;
    for (auto* listener : GetSceneObject().GetBehaviours<IAnimatorStateListener>())
        listener->OnStateEnter(*this, info, 0);
}

void Animator::Exit(const Playing& playing) {
    if (!playing.state) return;
    const AnimatorStateInfo info = Info(playing);
    Engine::Ref<Animator> self(this);
    for (const auto& behaviour : playing.state->behaviours)
        if (behaviour && self) behaviour->OnStateExit(*this, info, 0);
    if (!self) return;
    for (auto* listener : GetSceneObject().GetBehaviours<IAnimatorStateListener>())
        listener->OnStateExit(*this, info, 0);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    // Counted before the checks, so a request with a wrong layer or an unknown state counts too.
    ++requestCount;
    if (!CheckLayer(layer, "Play")) return;
    EnsureStarted();
    const AnimatorStateDefinition* state = Resolve(stateHash, "Play");
    if (!state) return;
    // A blend is cut short even when the request then changes nothing else. The state that was
    // blending in is left first, the current one further down.
    if (transitioning) {
        transitioning = false;
        Exit(next);
        next = {};
    }
    const bool same = current.state == state;
    float time = 0;
    // A normalized time is a share of the clip: 0.25 of a 2 second clip starts at 0.5 seconds.
    // KeepTime is minus infinity, so it cannot be mistaken for a real position.
    if (normalizedTime != KeepTime)
        time = normalizedTime * state->length;
    else if (same)
        time = current.time;
    // Asking for the state that already plays neither restarts it nor reports an exit and enter;
    // with an explicit time it does all of that.
    if (same && normalizedTime == KeepTime) return;
    // The copy lets Exit report the old state with its last time, while a callback that queries
    // the animator already sees the new one.
    Playing previous = current;
    Start(current, state, time);
    Exit(previous);
    Enter(current);
}

void Animator::CrossFadeInFixedTime(int stateHash, float duration, int layer, float timeOffset) {
    ++requestCount;
    if (!CheckLayer(layer, "CrossFadeInFixedTime")) return;
    EnsureStarted();
    const AnimatorStateDefinition* state = Resolve(stateHash, "CrossFadeInFixedTime");
    if (!state) return;
    // With A blending to B, a request for C leaves A, makes B current at the time it has reached,
    // and blends from B to C.
    if (transitioning) {
        // A new blend starts from the state that was blending in.
        Playing blendedIn = next;
        Playing previous = current;
        current = blendedIn;
        Exit(previous);
    }
    // The target is not compared with the current state, so a state can blend into itself and is
    // then entered again. Its Enter is reported now, at the start of the blend, not at the end.
    Start(next, state, std::max(0.0f, timeOffset));
    transitioning = true;
    transitionDuration = std::max(0.0f, duration);
    transitionElapsed = 0;
    Enter(next);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
    return Info(current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer, "GetNextAnimatorStateInfo") || !transitioning) return {};
    return Info(next);
}

bool Animator::IsInTransition(int layer) const {
    return CheckLayer(layer, "IsInTransition") && transitioning;
}

bool Animator::HasState(int layer, int stateHash) const {
    return (layer == 0 || layer == -1) && controller && controller->FindState(stateHash);
}

float Animator::ClipLength(int stateHash) const {
    const AnimatorStateDefinition* state = controller ? controller->FindState(stateHash) : nullptr;
    return state ? state->length : 0;
}

void Animator::AdvanceOne(Playing& playing, float seconds) {
    if (!playing.state) return;
    const AnimatorStateDefinition* state = playing.state;
    const float before = playing.eventCursor;
    playing.time += seconds;
    const float after = playing.time;
    // Moved before the callbacks, so an event is not fired again if a receiver advances the
    // animator. It also follows time backwards, so events fire again after a rewind by negative
    // speed.
    playing.eventCursor = after;
    if (state->events.empty() || state->length <= 0 || after <= before) return;
    // Looping clips fire their events once per loop; others once, within the clip.
    const float lastLoop = state->loop ? std::floor(after / state->length) : 0;
    const float firstLoop = state->loop ? std::floor(std::max(0.0f, before) / state->length) : 0;
    Engine::Ref<Animator> self(this);
    for (float loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const auto& event : state->events) {
            const float at = loop * state->length + event.time;
            if (at <= before || at > after) continue;
            for (auto* receiver : GetSceneObject().GetBehaviours<IAnimationEventReceiver>()) {
                receiver->AnimationEvent(event.context);
                // A receiver may have destroyed the animator or switched this playback to another
                // state; the old clip's remaining events are then dropped.
                if (!self || playing.state != state) return;
            }
        }
    }
}

void Animator::Advance(float deltaTime) {
    EnsureStarted();
    if (!started) return;
    const float seconds = deltaTime * speed;
    Engine::Ref<Animator> self(this);
    AdvanceOne(current, seconds * (current.state ? current.state->speed : 1));
    // The flag is read after the current state has advanced, since a receiver may have ended the
    // blend through Play.
    if (!self || !transitioning) return;
    AdvanceOne(next, seconds * (next.state ? next.state->speed : 1));
    if (!self) return;
    // Blend time follows the animator's speed but not the speeds of the states: at speed 2 a blend
    // of 0.5 seconds takes 0.25 seconds of frame time.
    transitionElapsed += seconds;
    if (transitionElapsed >= transitionDuration) {
        transitioning = false;
        Playing previous = current;
        current = next;
        next = {};
        Exit(previous);
    }
}

void Animator::Update(float deltaTime) {
    Advance(deltaTime);
}

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                             const char* operation) {
    // Starting clears the values, so it has to happen before the first write or that write would
    // be lost.
    EnsureStarted();
    auto it = values.find(std::string(name));
    if (it == values.end()) {
        Log::Warning(fmt::format("Animator.{}: parameter '{}' does not exist on {}", operation,
                                 name, GetSceneObject().Name()));
        return nullptr;
    }
    if (it->second.type != type) {
        Log::Warning(fmt::format("Animator.{}: parameter '{}' is a {}", operation, name,
                                 TypeName(it->second.type)));
        return nullptr;
    }
    return &it->second;
}

// Unlike the lookup for writing, this one neither starts the animator nor checks the type nor
// logs; the getters turn a missing parameter into 0 or false.
const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    auto it = values.find(std::string(name));
    return it == values.end() ? nullptr : &it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Float, "SetFloat")) p->number = value;
}
// Integers share the float storage, which is exact up to 16777216 in either direction.
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Int, "SetInteger"))
        p->number = static_cast<float>(value);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Bool, "SetBool"))
        p->number = value ? 1.0f : 0.0f;
}
// The trigger stays set until ResetTrigger; advancing the animator does not use it up.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, "SetTrigger")) p->number = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, "ResetTrigger"))
        p->number = 0;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p ? p->number : 0;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p ? static_cast<int>(p->number) : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p && p->number != 0;
}

// Copies the setup but no playback: the clone shares the controller and starts in the default
// state with its own parameters at 0.
std::unique_ptr<Engine::Behaviour> Animator::Clone() const {
    auto copy = std::make_unique<Animator>();
    copy->controller = controller;
    copy->speed = speed;
    return copy;
}

}  // namespace Platform::Anim
