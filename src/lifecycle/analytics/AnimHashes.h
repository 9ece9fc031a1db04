#pragma once

namespace Project {

// The hashes of the animation states and parameters every figure has, made with the animator's
// name hash the first time each is asked for.
class AnimHashes {
public:
    static int IdleState();
    static int WalkState();
    static int ActionState();
    static int RunState();
    static int Speed();
    static int Fall();
    static int Spawn();
};

// Animator parameters named by the figures' controllers.
struct AnimParams {
    static constexpr const char* Panic = "Panic";
    static constexpr const char* Stun = "Stun";
};

}  // namespace Project
