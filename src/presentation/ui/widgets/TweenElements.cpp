/*
 * Makes the looping tweens of decorative elements and the quaternion arithmetic behind the
 * rotating ones. A subclass supplies CreateTween; the base calls it once, on the first Tween(),
 * then plays or pauses the kept result from Start, OnShow and OnHide. Field values are read at
 * that first call, so later changes to them don't reach the tween.
 */
#include "presentation/ui/widgets/TweenElements.h"

#include "platform/assets/FieldTable.h"

#include <cmath>

#include "platform/tween/UiTweens.h"

namespace Core::UI {

namespace Tw = Platform::Tweening;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

Platform::Quaternion QuaternionFromEuler(Platform::Vector3 degrees) {
    // Degrees to radians (pi / 180), halved because a quaternion holds half angles: 90 degrees
    // about y gives {0, 0.7071, 0, 0.7071}.
    constexpr float half = 0.017453292f * 0.5f;
    const float cx = std::cos(degrees.x * half), sx = std::sin(degrees.x * half);
    const float cy = std::cos(degrees.y * half), sy = std::sin(degrees.y * half);
    const float cz = std::cos(degrees.z * half), sz = std::sin(degrees.z * half);
    const Platform::Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
    // The rightmost factor acts first on a vector, so this order is what puts z before x before y.
    return qy * qx * qz;
}

// Hamilton product: a * b turns by b, then by a. The operands can't be swapped freely.
Platform::Quaternion operator*(const Platform::Quaternion& a, const Platform::Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

namespace {

// The object's rotation at its start times the offset turned t of the way: relative, so a full
// turn or more is as easy as a small one.
Tw::Tween RelativeRotation(SceneObject& object, Platform::Vector3 offset, float duration) {
    const Ref<SceneObject> ref(&object);
    // Taken once, when the tween is made, and the base of every later step.
    const Platform::Quaternion start = object.localRotation;
    return Tw::Tweens::Float(0, 1, duration,
                             [ref, start, offset](float t) {
                                 // The angles are scaled before they become a quaternion: an
                                 // offset of 720 about z is 180 degrees at t = 0.25, whereas a
                                 // quaternion made from 720 itself would be no turn at all. With
                                 // start on the left, the offset turns about the object's own
                                 // axes.
                                 if (ref)
                                     ref->localRotation = start * QuaternionFromEuler(offset * t);
                             })
        .SetLink(object);
}

}  // namespace

Tw::Tween& TweenElement::Tween() {
    if (!created) {
        // A flag, because the tween itself may be empty: GradientTween returns {} without an
        // effect, and that result is kept, not retried.
        created = true;
        tween = CreateTween();
    }
    return tween;
}

void TweenElement::Start() {
    if (startOnStart) Tween().Play();
}

void TweenElement::OnShow(const std::any&, TransitionMode) {
    Tween().Play();
}

void TweenElement::OnHide(TransitionMode) {
    Tween().Pause();
}

void TweenElement::OnDestroy() {
    tween.Kill();
    UIElement::OnDestroy();
}

Tw::Tween GradientTween::CreateTween() {
    Platform::Ui::UIGradient* effect = Get(*this, gradient);
    if (!effect) return {};
    const Ref<Platform::Ui::UIGradient> ref(effect);
    auto first = Tw::Tweens::To<Platform::Engine::Color>(
        [ref] { return ref ? ref->color1 : Platform::Engine::Color{}; },
        [ref](const Platform::Engine::Color& c) {
            if (ref) ref->color1 = c;
        },
        color1, duration1);
    auto second = Tw::Tweens::To<Platform::Engine::Color>(
        [ref] { return ref ? ref->color2 : Platform::Engine::Color{}; },
        [ref](const Platform::Engine::Color& c) {
            if (ref) ref->color2 = c;
        },
        color2, duration1);
    first.SetEase(Tw::Ease::Linear);
    second.SetEase(Tw::Ease::Linear);
    Tw::Sequence sequence = Tw::Tweens::CreateSequence();
    // Joined, so both colours move together over duration1, and the endless yoyo is set once, on
    // the sequence.
    sequence.Append(first).Join(second);
    sequence.SetLoops(-1, Tw::LoopType::Yoyo).SetLink(*effect);
    // Left paused until Start or OnShow plays it.
    sequence.Pause();
    return sequence;
}

std::unique_ptr<Platform::Engine::Behaviour> GradientTween::Clone() const {
    return Fields().Clone(*this);
}

Tw::Tween RotationPingPong::CreateTween() {
    Tw::Tween made = RelativeRotation(GetSceneObject(), targetRotation, duration);
    made.SetEase(ease).SetLoops(-1, Tw::LoopType::Yoyo);
    return made;
}

std::unique_ptr<Platform::Engine::Behaviour> RotationPingPong::Clone() const {
    return Fields().Clone(*this);
}

Tw::Tween RotationTween::CreateTween() {
    Tw::Tween made = RelativeRotation(GetSceneObject(), targetRotation, duration);
    // At constant speed an offset of whole turns, such as 360, ends where it began and restarts
    // without a visible jump; 90 would snap back.
    made.SetEase(Tw::Ease::Linear).SetLoops(-1, Tw::LoopType::Restart);
    return made;
}

std::unique_ptr<Platform::Engine::Behaviour> RotationTween::Clone() const {
    return Fields().Clone(*this);
}

Tw::Tween ScaleTween::CreateTween() {
    Tw::Tween made = Tw::DOScale(GetSceneObject(), targetScale, duration);
    made.SetEase(Tw::Ease::Linear).SetLoops(-1, Tw::LoopType::Yoyo);
    made.Pause();
    return made;
}

std::unique_ptr<Platform::Engine::Behaviour> ScaleTween::Clone() const {
    return Fields().Clone(*this);
}

std::unique_ptr<Platform::Engine::Behaviour> GenericElementsContainer::Clone() const {
    return Fields().Clone(*this);
}

std::unique_ptr<Platform::Engine::Behaviour> SimpleElementsContainer::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI
