#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/TriggerContacts.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "presentation/audio/AudioController.h"

namespace Project {

// A door that opens while something stands in its trigger volume. It keeps the boxes inside,
// so one that is destroyed, pooled or switched off in the doorway (its exit never comes) is
// dropped on the next frame, and an exit without an entry is ignored: the count never goes
// below zero nor stays up for a figure that is gone. Its open tween is made on first use and
// kept; closing plays it backwards, so the trailing 0.5 s becomes a pause before the door
// closes and the closed pose is the one it had when it first opened.
class Door : public Platform::Engine::Behaviour, public Platform::Engine::ITriggerListener {
public:
    static constexpr float ClosePause = 0.5f;

    float closeDelay = 0;  // not read
    int agentsInDoorway = 0;

    virtual void Open();
    virtual void Close();

    void OnTriggerEnter(Platform::Engine::BoxCollider& other) override;
    void OnTriggerExit(Platform::Engine::BoxCollider& other) override;

    // The open tween (invalid until first used).
    const Platform::Tweening::Sequence& OpenTween() const { return openTween; }

protected:
    // The open moves of the door, joined at time 0 of a sequence.
    virtual void BuildOpenTween(Platform::Tweening::Sequence& sequence) = 0;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::Tweening::Sequence& OpenSequence();
    // Drops the boxes that went away without an exit; closes when none is left.
    void Prune();
    void Watch();

    Platform::Tweening::Sequence openTween;
    std::vector<Platform::Engine::Ref<Platform::Engine::BoxCollider>> inside;
    bool watching = false;
};

// A door on hinges: turns its leaf about y to the opened angle.
class HingedDoor : public Door {
public:
    Platform::Engine::Link<Platform::Engine::SceneObject> doorObject;
    float openedAngle = 122;
    float closedAngle = 0;  // not read
    float transitionTime = 0.5f;
    Platform::Tweening::Ease openEase = Platform::Tweening::Ease::OutQuad;
    Platform::Tweening::Ease closeEase = Platform::Tweening::Ease::OutQuad;  // not read

protected:
    void BuildOpenTween(Platform::Tweening::Sequence& sequence) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Two leaves turning at once.
class Gates : public Door {
public:
    Platform::Engine::Link<Platform::Engine::SceneObject> leftDoor;
    float leftOpenedAngle = 122;
    float leftClosedAngle = 0;  // not read
    Platform::Engine::Link<Platform::Engine::SceneObject> rightDoor;
    float rightOpenedAngle = 122;
    float rightClosedAngle = 0;  // not read
    float transitionTime = 0.5f;
    Platform::Tweening::Ease openEase = Platform::Tweening::Ease::OutQuad;
    Platform::Tweening::Ease closeEase = Platform::Tweening::Ease::OutQuad;  // not read

protected:
    void BuildOpenTween(Platform::Tweening::Sequence& sequence) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Panels sliding along their axes. Opening and closing play the audio controller's door-open and
// door-close clips once on the door's own audio source (on the controller's effects source when
// the door has none).
class SlidingDoor : public Door {
public:
    enum class TransitionType : std::int32_t { X = 0, Y = 1, Z = 2 };
    struct DoorTransitionInfo {
        Platform::Engine::Link<Platform::Engine::SceneObject> doorObject;
        float openedPosition = 0;  // local coordinate on the axis
        float transitionTime = 0.5f;
        TransitionType transitionType = TransitionType::X;
        Platform::Tweening::Ease openEase = Platform::Tweening::Ease::OutQuad;
    };

    std::vector<DoorTransitionInfo> objects;
    // The object whose audio source plays the sounds.
    Platform::Engine::Link<Platform::Engine::SceneObject> audioSource;

    void Open() override;
    void Close() override;

protected:
    void BuildOpenTween(Platform::Tweening::Sequence& sequence) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Play(Core::Audio::AudioClipType sound);
};

}  // namespace Project
