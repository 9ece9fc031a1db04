#pragma once

#include "platform/math/Vector.h"

namespace Project {

// What markers, world effects and camera-facing decor need of the world camera: whether it
// draws, its projection and its pose. The camera controller implements it (beside the UI's
// IWorldCamera, whose two shared members it answers once) and installs itself with
// WorldProjection::Set when it starts (and removes itself when it goes).
class IWorldProjection {
public:
    virtual ~IWorldProjection() = default;
    virtual bool IsCameraEnabled() const = 0;
    virtual bool IsOrthographic() const = 0;
    virtual float OrthographicSize() const = 0;
    // (0, 0) is the bottom-left corner of the view, (1, 1) the top-right one; z is the distance
    // in front of the camera.
    virtual Platform::Vector3 WorldToViewportPoint(Platform::Vector3 world) const = 0;
    virtual Platform::Vector3 CameraPosition() const = 0;
    virtual Platform::Quaternion CameraRotation() const = 0;
    // Whether the point's viewport x and y both lie from 0 to 1, borders included.
    virtual bool PositionIsVisible(Platform::Vector3 world) const {
        const Platform::Vector3 v = WorldToViewportPoint(world);
        return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    }
};

// Where effects find the world camera; none until the camera controller installs itself.
class WorldProjection {
public:
    static IWorldProjection* Current();
    // Null removes it. Returns the one it replaces.
    static IWorldProjection* Set(IWorldProjection* camera);
};

}  // namespace Project
