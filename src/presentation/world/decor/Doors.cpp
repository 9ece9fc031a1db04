/*
 * Opens and closes doors by running one tween sequence forwards and backwards. Boxes entering the
 * trigger are kept in a list: the first one in opens the door and the last one out closes it. Each
 * kind of door adds its own leaf or panel movements in BuildOpenTween, which OpenSequence calls
 * when a sequence is first needed. While the list is not empty, a routine also drops boxes that
 * were destroyed or disabled, so that the door can close without an exit contact.
 */
#include "presentation/world/decor/Doors.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Rotation.h"

namespace Project {

using Platform::Engine::BoxCollider;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;
namespace Tw = Platform::Tweening;

namespace {

// A local turn from the pose the leaf has when the tween first plays to (0, angle, 0).
Tw::Tween TurnTo(SceneObject& leaf, float angle, float duration, Tw::Ease ease) {
    struct Pose {
        bool taken = false;
        Platform::Quaternion closed;
    };
    // Shared, because the setter may be copied and the copies must agree on one pose. It is taken
    // at the first step and kept, so playing backwards returns to the same closed pose however
    // often the door is used.
    auto pose = std::make_shared<Pose>();
    SceneObject* target = &leaf;
    // An absolute local rotation, not a turn added to the pose: a leaf resting at 30 degrees with
    // an angle of 122 turns by 92.
    const Platform::Quaternion opened = Platform::Rotation::Euler({0, angle, 0});
    return Tw::Tweens::To<float>(
               [] { return 0.0f; },
               [target, pose, opened](const float& share) {
                   if (!pose->taken) {
                       pose->taken = true;
                       pose->closed = target->localRotation;
                   }
                   const Platform::Quaternion a = pose->closed;
                   // Normalised linear blend on the shorter way round: the leaves turn less than
                   // half a turn.
                   Platform::Quaternion b = opened;
                   // A quaternion and its negative are the same rotation, and a negative dot
                   // product means the blend would take the long way. From 0 to 200 degrees the
                   // product is about -0.17, so the leaf turns 160 the other way.
                   if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0)
                       b = {-b.x, -b.y, -b.z, -b.w};
                   Platform::Quaternion q{a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share,
                                          a.z + (b.z - a.z) * share, a.w + (b.w - a.w) * share};
                   // Blending linearly shortens the quaternion: halfway from 0 to 122 degrees its
                   // length is about 0.86. Scaling back to 1 keeps it a pure rotation.
                   const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                   if (length > 0) q = {q.x / length, q.y / length, q.z / length, q.w / length};
                   target->localRotation = q;
               },
               1.0f, duration)
        .SetEase(ease)
        .SetLink(leaf);
}

}  // namespace

// --- Door ------------------------------------------------------------------------------------

Tw::Sequence& Door::OpenSequence() {
    // Built on first use, and again if the sequence is no longer active.
    if (!openTween.IsActive()) {
        openTween = Tw::Tweens::CreateSequence();
        BuildOpenTween(openTween);
        // The pause lies behind the movement. A door that has been open for a while runs back
        // through it before its leaves move, while one caught halfway through opening turns back
        // at once.
        openTween.AppendInterval(ClosePause);
        // Without this the finished sequence would be killed and could not be played backwards.
        // The Pause that follows leaves the direction to the caller.
        openTween.SetAutoKill(false);
        openTween.Pause();
    }
    return openTween;
}

void Door::Open() {
    OpenSequence().PlayForward();
}

void Door::Close() {
    OpenSequence().PlayBackwards();
}

void Door::OnTriggerEnter(BoxCollider& other) {
    // A box already listed is ignored, so a repeated entry cannot raise the count.
    for (const auto& ref : inside)
        if (ref.Get() == &other) return;
    inside.emplace_back(&other);
    agentsInDoorway = static_cast<int>(inside.size());
    // Only the step from none to one opens; a second box finds the door already opening.
    if (agentsInDoorway == 1) Open();
    Watch();
}

void Door::OnTriggerExit(BoxCollider& other) {
    const auto it = std::find_if(inside.begin(), inside.end(),
                                 [&](const Ref<BoxCollider>& ref) { return ref.Get() == &other; });
    if (it == inside.end()) return;  // no entry was counted for it
    // Boxes dropped by Prune or OnDisable never get this far, so a late exit cannot close the door
    // a second time.
    inside.erase(it);
    agentsInDoorway = static_cast<int>(inside.size());
    if (agentsInDoorway == 0) Close();
}

void Door::Prune() {
    if (inside.empty()) return;
    const std::size_t before = inside.size();
    // The empty reference is tested first, since the second test goes through it.
    std::erase_if(inside,
                  [](const Ref<BoxCollider>& ref) { return !ref || !ref->IsActiveAndEnabled(); });
    agentsInDoorway = static_cast<int>(inside.size());
    // Closes only if this call removed the last box. With two inside and one destroyed, the door
    // stays open.
    if (before != inside.size() && inside.empty()) Close();
}

void Door::Watch() {
    // The flag keeps it to one routine, however many boxes enter.
    if (watching || !GetSceneObject().ActiveInHierarchy()) return;
    watching = true;
    StartRoutine([this](float) {
        Prune();
        // The routine ends at the first step that finds nobody inside, and the next entry starts
        // another. A box that enters before that step is taken over by the routine still running.
        watching = !inside.empty();
        return watching;
    });
}

void Door::OnDisable() {
    // Its contacts end without exits; those still inside enter again when it comes back.
    inside.clear();
    agentsInDoorway = 0;
    // Left set, this would keep Watch from starting a routine after the door is enabled again.
    watching = false;
}

void Door::OnDestroy() {
    // With auto-kill off the sequence does not end by itself, so the door has to end it.
    openTween.Kill();
}

// --- the three doors -------------------------------------------------------------------------

void HingedDoor::BuildOpenTween(Tw::Sequence& sequence) {
    if (SceneObject* leaf = doorObject.Get(*this))
        sequence.Append(TurnTo(*leaf, openedAngle, transitionTime, openEase));
}

// Copies the settings only. The list of boxes and the sequence stay behind, so the copy builds its
// own sequence for its own leaf.
std::unique_ptr<Platform::Engine::Behaviour> HingedDoor::Clone() const {
    auto copy = std::make_unique<HingedDoor>();
    copy->closeDelay = closeDelay;
    copy->doorObject = doorObject.CloneFor(*this);
    copy->openedAngle = openedAngle;
    copy->closedAngle = closedAngle;
    copy->transitionTime = transitionTime;
    copy->openEase = openEase;
    copy->closeEase = closeEase;
    return copy;
}

void Gates::BuildOpenTween(Tw::Sequence& sequence) {
    // Both turns are inserted at 0 and run together; appending would make the right leaf wait for
    // the left. A leaf whose link finds nothing is left out.
    if (SceneObject* left = leftDoor.Get(*this))
        sequence.Insert(0, TurnTo(*left, leftOpenedAngle, transitionTime, openEase));
    if (SceneObject* right = rightDoor.Get(*this))
        sequence.Insert(0, TurnTo(*right, rightOpenedAngle, transitionTime, openEase));
}

std::unique_ptr<Platform::Engine::Behaviour> Gates::Clone() const {
    auto copy = std::make_unique<Gates>();
    copy->closeDelay = closeDelay;
    copy->leftDoor = leftDoor.CloneFor(*this);
    copy->leftOpenedAngle = leftOpenedAngle;
    copy->leftClosedAngle = leftClosedAngle;
    copy->rightDoor = rightDoor.CloneFor(*this);
    copy->rightOpenedAngle = rightOpenedAngle;
    copy->rightClosedAngle = rightClosedAngle;
    copy->transitionTime = transitionTime;
    copy->openEase = openEase;
    copy->closeEase = closeEase;
    return copy;
}

void SlidingDoor::BuildOpenTween(Tw::Sequence& sequence) {
    for (const auto& info : objects) {
        SceneObject* panel = info.doorObject.Get(*this);
        if (!panel) continue;
        const TransitionType axis = info.transitionType;
        // Returns a reference so that getter and setter work on the same coordinate. Panel and
        // axis are captured by value because the tween outlives this pass of the loop.
        auto coordinate = [panel, axis]() -> float& {
            switch (axis) {
                case TransitionType::Y:
                    return panel->localPosition.y;
                case TransitionType::Z:
                    return panel->localPosition.z;
                case TransitionType::X:
                    break;
            }
            return panel->localPosition.x;
        };
        sequence.Insert(0, Tw::Tweens::To<float>([coordinate] { return coordinate(); },
                                                 [coordinate](const float& v) { coordinate() = v; },
                                                 info.openedPosition, info.transitionTime)
                               .SetEase(info.openEase)
                               .SetLink(*panel));
    }
}

void SlidingDoor::Play(Core::Audio::AudioClipType sound) {
    auto* audio = Core::Audio::AudioController::Instance();
    if (!audio) return;
    SceneObject* holder = audioSource.Get(*this);
    // Prefers the audio source on the linked object; without one, the controller plays the sound
    // itself.
    auto* source = holder ? holder->GetBehaviour<Platform::Audio::AudioSource>() : nullptr;
    if (!source) {
        audio->Play(sound);
        return;
    }
    if (Platform::Audio::AudioClip* clip = audio->GetClip(sound)) source->PlayOneShot(*clip);
}

void SlidingDoor::Open() {
    // The motion is started before the sound, and Close keeps the same order.
    Door::Open();
    Play(Core::Audio::AudioClipType::DoorOpen);
}

void SlidingDoor::Close() {
    Door::Close();
    Play(Core::Audio::AudioClipType::DoorClose);
}

std::unique_ptr<Platform::Engine::Behaviour> SlidingDoor::Clone() const {
    auto copy = std::make_unique<SlidingDoor>();
    copy->closeDelay = closeDelay;
    for (const auto& info : objects) {
        // The whole entry is copied and then only its link replaced, so plain fields added to the
        // entry later are carried along.
        DoorTransitionInfo made = info;
        made.doorObject = info.doorObject.CloneFor(*this);
        copy->objects.push_back(std::move(made));
    }
    copy->audioSource = audioSource.CloneFor(*this);
    return copy;
}

}  // namespace Project
