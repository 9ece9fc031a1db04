/*
 * Hands out the integer hashes of animator names, so that callers share one spelling of each name
 * and do not hash strings on each use.
 */
#include "lifecycle/analytics/AnimHashes.h"

#include "platform/anim/Animator.h"

namespace Project {

// The function-local static puts the hashing off until the first call instead of program start,
// and its initialisation is thread-safe.
int AnimHashes::IdleState() {
    static const int hash = Platform::Anim::StringToHash("Idle");
    return hash;
}
int AnimHashes::WalkState() {
    static const int hash = Platform::Anim::StringToHash("Walk");
    return hash;
}
int AnimHashes::ActionState() {
    static const int hash = Platform::Anim::StringToHash("Action");
    return hash;
}
int AnimHashes::RunState() {
    static const int hash = Platform::Anim::StringToHash("Run");
    return hash;
}
// The literal is what gets hashed, so it has to match the name used in the animator data; renaming
// the function changes nothing.
int AnimHashes::Speed() {
    static const int hash = Platform::Anim::StringToHash("Speed");
    return hash;
}
int AnimHashes::Fall() {
    static const int hash = Platform::Anim::StringToHash("Fall");
    return hash;
}
int AnimHashes::Spawn() {
    static const int hash = Platform::Anim::StringToHash("Spawn");
    return hash;
}

}  // namespace Project
