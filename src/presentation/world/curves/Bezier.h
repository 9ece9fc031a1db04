#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"

namespace Project {

// Bezier point formulas; t is clamped to 0..1 first.
struct Bezier {
    static Platform::Vector3 GetPoint(Platform::Vector3 p0, Platform::Vector3 p1,
                                      Platform::Vector3 p2, float t);
    static Platform::Vector3 GetPoint(Platform::Vector3 p0, Platform::Vector3 p1,
                                      Platform::Vector3 p2, Platform::Vector3 p3, float t);
    static Platform::Vector3 GetFirstDerivative(Platform::Vector3 p0, Platform::Vector3 p1,
                                                Platform::Vector3 p2, Platform::Vector3 p3,
                                                float t);
};

enum class BezierControlPointMode : std::int32_t { Free = 0, Aligned = 1, Mirrored = 2 };

// One cubic segment's arc-length table: the length travelled at t = k / 19, k = 0 … 19.
struct CurveInfo {
    static constexpr int Samples = 20;
    int arcsCount = 0;  // not used
    std::array<float, Samples> arcLengths{};

    float CurveLength() const { return arcLengths[Samples - 1]; }
    // The segment's t at a length along it, by the table.
    float FindT(float targetLength) const;
};

// The world transform of a scene object: scale, rotation and position of it and its parents.
Platform::Vector3 TransformPoint(const Platform::Engine::SceneObject& object,
                                 Platform::Vector3 local);
Platform::Vector3 TransformVector(const Platform::Engine::SceneObject& object,
                                  Platform::Vector3 local);

// A spline of cubic Bezier segments in its object's local space (anchor, handle, handle, anchor,
// …), each joint keeping its two handles free, aligned or mirrored, with an arc-length table so
// that objects can move along it by distance.
class BezierSplineV2 : public Platform::Engine::Behaviour {
public:
    std::vector<Platform::Vector3> points{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    std::vector<BezierControlPointMode> modes{BezierControlPointMode::Free,
                                              BezierControlPointMode::Free};
    std::vector<CurveInfo> curveInfos;
    // The factor of a mover's speed over the share of the way travelled.
    Platform::AnimationCurve speedFactorCurve = Platform::AnimationCurve::Constant(0, 1, 1);
    // The last anchor is joined to the first (set through SetLoop, which keeps them joined).
    bool loop = false;

    int ControlPointCount() const { return static_cast<int>(points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    bool Loop() const { return loop; }
    // On: the last joint takes the first one's mode and is put on the first anchor.
    void SetLoop(bool value);
    // The world length; computed by RecalculateLengths (the object's creation runs it).
    float Length() const { return length; }

    // An index outside the points (or modes) is a std::out_of_range("index").
    Platform::Vector3 GetControlPoint(int index) const;
    void SetControlPoint(int index, Platform::Vector3 point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void EnforceMode(int index);

    Platform::Vector3 GetPoint(float t) const;
    Platform::Vector3 GetVelocity(float t) const;
    Platform::Vector3 GetDirection(float t) const;
    Platform::Vector3 GetPointOnCurve(int segment, float t) const;
    Platform::Vector3 GetVelocityOnCurve(int segment, float t) const;
    // The world point at a world distance along the spline.
    Platform::Vector3 GetPointAtDistance(float distance) const;
    // The world point and the local derivative there.
    std::pair<Platform::Vector3, Platform::Vector3> GetPointAndVelocityAtDistance(
        float distance) const;

    void AddCurve();
    void Reset();
    void RecalculateLengths();

protected:
    void Awake() override { RecalculateLengths(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void CheckPoint(int index) const;
    Platform::Vector3 World(Platform::Vector3 local) const;
    // The segment and its local t for a spline parameter.
    std::pair<int, float> Segment(float t) const;
    // The segment and its t at a distance (distance strictly inside the length).
    std::pair<int, float> SegmentAt(float distance) const;

    float length = 0;
};

// Walks its object along a spline at a speed (shaped by the spline's speed factor curve),
// turning it to face the way, and reports the end once per walk.
class SplineAgent : public Platform::Engine::Behaviour {
public:
    float baseSpeed = 2;
    bool isMoving = false;
    float distancePassed = 0;
    Platform::Engine::Ref<BezierSplineV2> spline;
    Platform::Rx::ReactiveProperty<bool> MovementFinished{false};

    // From the start of the spline.
    void Move(BezierSplineV2& path);
    // From the start of the spline, at the speed that takes `duration` seconds (not positive:
    // logged, nothing happens).
    void MoveForDuration(BezierSplineV2& path, float duration);
    void Stop();

protected:
    void Start() override { MovementFinished.SetValue(false); }
    void Update(float deltaTime) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Feeds a walking figure's two blend parameters every frame.
class SplineHorse : public Platform::Engine::Behaviour {
public:
    static constexpr const char* Horizontal = "Horizontal";
    static constexpr const char* Vertical = "Vertical";

    float horizontal = 0;
    float vertical = 0;
    Platform::Engine::Link<Platform::Anim::Animator> anim;

protected:
    void Update(float deltaTime) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
