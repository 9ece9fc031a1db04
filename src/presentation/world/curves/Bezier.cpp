/*
 * Evaluates chains of cubic Bezier curves and walks objects along them at a controlled speed.
 * Neighbouring curves share an anchor: anchors sit at every third index, with the handles that
 * shape the curve between them, and each anchor has a mode that ties its two handles together.
 * Points are stored in the spline object's local space, while lengths are measured in world space.
 * Edits end in RecalculateLengths, because the lookup by distance relies on its tables. The agent
 * advances a distance each frame and asks the spline for the point and velocity there.
 */
#include "presentation/world/curves/Bezier.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/math/Rotation.h"

namespace Project {

using Platform::Vector3;

// --- Bezier ----------------------------------------------------------------------------------

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    // The weights add up to 1 for any t; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vector3 Bezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    // This is the change per unit of t, not per unit of length, so its size depends on the spacing
    // of the points. For evenly spaced points 0, 1, 2, 3 on a line it is 3 at any t.
    return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

// --- CurveInfo -------------------------------------------------------------------------------

float CurveInfo::FindT(float targetLength) const {
    if (!(targetLength > 0)) return 0;
    if (targetLength >= CurveLength()) return 1;
    // The last sample not above the target.
    int low = 0, high = Samples - 1;
    while (low < high) {
        // The middle is rounded up because `low = middle` must make progress: rounded down, two
        // remaining candidates would loop forever.
        const int middle = (low + high + 1) / 2;
        if (arcLengths[static_cast<std::size_t>(middle)] <= targetLength)
            low = middle;
        else
            high = middle - 1;
    }
    const int i = low;
    // The last sample has no successor to interpolate towards, and reading i + 1 would run past
    // the table.
    if (i > Samples - 2) return 1;
    const float from = arcLengths[static_cast<std::size_t>(i)];
    const float to = arcLengths[static_cast<std::size_t>(i + 1)];
    // The next sample lies above the target, so the step is never 0.
    return (static_cast<float>(i) + (targetLength - from) / (to - from)) /
           static_cast<float>(Samples - 1);
}

// --- world transform -------------------------------------------------------------------------

Vector3 TransformPoint(const Platform::Engine::SceneObject& object, Vector3 local) {
    Vector3 p = local;
    for (const Platform::Engine::SceneObject* o = &object; o; o = o->Parent()) {
        // Scale, then rotation, then position, from the object itself up to the root: each step
        // turns coordinates local to one object into those of its parent, so neither order can be
        // swapped.
        p = {p.x * o->localScale.x, p.y * o->localScale.y, p.z * o->localScale.z};
        p = Platform::Rotation::Rotate(o->localRotation, p) + o->localPosition;
    }
    return p;
}

Vector3 TransformVector(const Platform::Engine::SceneObject& object, Vector3 local) {
    // Subtracting the transformed origin cancels the translation and leaves rotation and scale.
    // For an object at (10, 0, 0) with scale 2, the vector (1, 0, 0) becomes (12, 0, 0) - (10, 0,
    // 0) = (2, 0, 0).
    return TransformPoint(object, local) - TransformPoint(object, {});
}

// --- BezierSplineV2 --------------------------------------------------------------------------

void BezierSplineV2::CheckPoint(int index) const {
    if (index < 0 || index >= ControlPointCount()) throw std::out_of_range("index");
}

Vector3 BezierSplineV2::World(Vector3 local) const {
    return TransformPoint(GetSceneObject(), local);
}

Vector3 BezierSplineV2::GetControlPoint(int index) const {
    CheckPoint(index);
    return points[static_cast<std::size_t>(index)];
}

void BezierSplineV2::SetControlPoint(int index, Vector3 point) {
    CheckPoint(index);
    const int count = ControlPointCount();
    auto at = [this](int i) -> Vector3& { return points[static_cast<std::size_t>(i)]; };
    if (index % 3 == 0) {
        // An anchor takes its handles along, so the curve keeps its shape around it. The delta has
        // to be read before the anchor is overwritten below.
        const Vector3 delta = point - at(index);
        if (loop) {
            // In a loop the first and last points are the same place, so moving one moves the
            // other, and the handles involved are 1 and count - 2. With 7 points, moving point 0
            // shifts 1 and 5 and sets 6.
            if (index == 0) {
                at(1) = at(1) + delta;
                at(count - 2) = at(count - 2) + delta;
                at(count - 1) = point;
            } else if (index == count - 1) {
                at(0) = point;
                at(1) = at(1) + delta;
                at(index - 1) = at(index - 1) + delta;
            } else {
                at(index - 1) = at(index - 1) + delta;
                at(index + 1) = at(index + 1) + delta;
            }
        } else {
            if (index > 0) at(index - 1) = at(index - 1) + delta;
            if (index + 1 < count) at(index + 1) = at(index + 1) + delta;
        }
    }
    at(index) = point;
    // Moving a handle may break the rule of its anchor's mode, so the opposite handle is corrected
    // before the lengths are measured.
    EnforceMode(index);
    RecalculateLengths();
}

BezierControlPointMode BezierSplineV2::GetControlPointMode(int index) const {
    CheckPoint(index);
    // An anchor and the handles on both sides share one mode: points 2, 3 and 4 map to mode 1,
    // points 0 and 1 to mode 0.
    const std::size_t mode = static_cast<std::size_t>((index + 1) / 3);
    if (mode >= modes.size()) throw std::out_of_range("index");
    return modes[mode];
}

void BezierSplineV2::SetControlPointMode(int index, BezierControlPointMode mode) {
    CheckPoint(index);
    const std::size_t modeIndex = static_cast<std::size_t>((index + 1) / 3);
    if (modeIndex >= modes.size()) throw std::out_of_range("index");
    modes[modeIndex] = mode;
    // The two ends of a loop are one joint, so their modes must stay equal.
    if (loop) {
        if (modeIndex == 0)
            modes.back() = mode;
        else if (modeIndex == modes.size() - 1)
            modes.front() = mode;
    }
    EnforceMode(index);
    RecalculateLengths();
}

// Rewrites the handle opposite the given point so that both handles lie on one line through their
// anchor. The side being edited is kept. With anchor 3 at x = 3 and handle 4 moved to x = 5,
// handle 2 goes to x = 1, or in Aligned mode, if it was 1 unit away, to x = 2.
void BezierSplineV2::EnforceMode(int index) {
    CheckPoint(index);
    const int count = ControlPointCount();
    const int modeIndex = (index + 1) / 3;
    if (modeIndex >= static_cast<int>(modes.size())) return;
    const BezierControlPointMode mode = modes[static_cast<std::size_t>(modeIndex)];
    if (mode == BezierControlPointMode::Free ||
        (!loop && (modeIndex == 0 || modeIndex == static_cast<int>(modes.size()) - 1)))
        return;
    const int middle = modeIndex * 3;
    int fixed = 0, enforced = 0;
    if (index <= middle) {
        // At the seam of a loop the missing neighbour is taken from the other end, skipping the
        // duplicate anchor: before point 0 comes count - 2, and after the last point comes 1.
        fixed = middle - 1 < 0 ? count - 2 : middle - 1;
        enforced = middle + 1 >= count ? 1 : middle + 1;
    } else {
        fixed = middle + 1 >= count ? 1 : middle + 1;
        enforced = middle - 1 < 0 ? count - 2 : middle - 1;
    }
    auto at = [this](int i) -> Vector3& { return points[static_cast<std::size_t>(i)]; };
    Vector3 tangent = at(middle) - at(fixed);
    if (mode == BezierControlPointMode::Aligned) {
        const float size = tangent.Length();
        const Vector3 direction = size > 0.00001f ? tangent * (1.0f / size) : Vector3{};
        // Aligned copies only the direction and keeps the enforced handle's own distance from the
        // anchor; otherwise the tangent is mirrored with its length.
        tangent = direction * Vector3::Distance(at(middle), at(enforced));
    }
    at(enforced) = at(middle) + tangent;
}

void BezierSplineV2::SetLoop(bool value) {
    loop = value;
    if (value && !modes.empty() && !points.empty()) {
        modes.back() = modes.front();
        // Setting the first point to its own value changes nothing there, but the loop branch of
        // SetControlPoint copies it onto the last point, which closes the spline, and then lines
        // up the handles and measures the lengths again.
        SetControlPoint(0, points.front());
    }
}

std::pair<int, float> BezierSplineV2::Segment(float t) const {
    // The end belongs to the last curve at local t = 1; scaling it would give an index one past
    // the last curve. Otherwise, with 3 curves, t = 0.5 scales to 1.5: curve 1, local 0.5.
    if (t >= 1) return {CurveCount() - 1, 1.0f};
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(CurveCount());
    const int segment = std::min(static_cast<int>(t), CurveCount() - 1);
    return {segment, t - static_cast<float>(segment)};
}

Vector3 BezierSplineV2::GetPointOnCurve(int segment, float t) const {
    if (segment < 0 || segment >= CurveCount()) throw std::out_of_range("segment");
    const std::size_t i = static_cast<std::size_t>(segment) * 3;
    return Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], t);
}

Vector3 BezierSplineV2::GetVelocityOnCurve(int segment, float t) const {
    if (segment < 0 || segment >= CurveCount()) throw std::out_of_range("segment");
    const std::size_t i = static_cast<std::size_t>(segment) * 3;
    return Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], t);
}

Vector3 BezierSplineV2::GetPoint(float t) const {
    if (CurveCount() < 1) return points.empty() ? World({}) : World(points.front());
    const auto [segment, local] = Segment(t);
    return World(GetPointOnCurve(segment, local));
}

Vector3 BezierSplineV2::GetVelocity(float t) const {
    if (CurveCount() < 1) return {};
    const auto [segment, local] = Segment(t);
    // A velocity is a direction, so the object's position must not enter it; the subtraction
    // removes it.
    return World(GetVelocityOnCurve(segment, local)) - World({});
}

Vector3 BezierSplineV2::GetDirection(float t) const {
    const Vector3 velocity = GetVelocity(t);
    const float size = velocity.Length();
    return size > 0.00001f ? velocity * (1.0f / size) : Vector3{};
}

std::pair<int, float> BezierSplineV2::SegmentAt(float distance) const {
    float sum = 0;
    const int curves = std::min(CurveCount(), static_cast<int>(curveInfos.size()));
    for (int i = 0; i < curves; ++i) {
        const CurveInfo& info = curveInfos[static_cast<std::size_t>(i)];
        sum += info.CurveLength();
        // The sum now includes this curve, so the part of the distance inside it is its length
        // minus the overshoot. With curves of 4 and 6, a distance of 7 stops at a sum of 10 and
        // looks up 6 - 3 = 3 in the second curve.
        if (sum > distance) return {i, info.FindT(info.CurveLength() - (sum - distance))};
    }
    // Reached when no running sum exceeds the distance; the answer is then the end of the last
    // measured curve.
    return {curves - 1, 1.0f};
}

Vector3 BezierSplineV2::GetPointAtDistance(float distance) const {
    if (CurveCount() < 1 || curveInfos.empty()) return GetPoint(0);
    if (!(distance > 0)) return World(points.front());
    if (distance >= length) return World(points.back());
    const auto [segment, t] = SegmentAt(distance);
    return World(GetPointOnCurve(segment, t));
}

// The point is returned in world space but the velocity in the spline's local space, so a caller
// that needs a world direction has to transform it, as SplineAgent::Update does.
std::pair<Vector3, Vector3> BezierSplineV2::GetPointAndVelocityAtDistance(float distance) const {
    if (CurveCount() < 1 || curveInfos.empty()) return {GetPoint(0), {}};
    if (!(distance > 0)) return {World(points.front()), GetVelocityOnCurve(0, 0)};
    if (distance >= length) return {World(points.back()), GetVelocityOnCurve(CurveCount() - 1, 1)};
    const auto [segment, t] = SegmentAt(distance);
    return {World(GetPointOnCurve(segment, t)), GetVelocityOnCurve(segment, t)};
}

void BezierSplineV2::AddCurve() {
    if (points.empty()) points.push_back({});
    if (modes.empty()) modes.push_back(BezierControlPointMode::Free);
    const Vector3 last = points.back();
    for (int k = 1; k <= 3; ++k)
        points.push_back({last.x + static_cast<float>(k), last.y, last.z});
    modes.push_back(modes.back());
    // The old last point has become a joint with handles on both sides, so its mode now applies.
    // Going from 4 to 7 points, 7 - 4 = 3 is that point.
    EnforceMode(ControlPointCount() - 4);
    if (loop) {
        points.back() = points.front();
        modes.back() = modes.front();
        EnforceMode(0);
    }
    RecalculateLengths();
}

void BezierSplineV2::Reset() {
    points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    RecalculateLengths();
}

// Measures each curve by adding up the straight steps between evenly spaced samples of t. The
// samples are taken in world space, so the tables hold for the transform the object and its
// parents have at this moment; a later change of scale needs another call.
void BezierSplineV2::RecalculateLengths() {
    const int curves = std::max(CurveCount(), 0);
    curveInfos.assign(static_cast<std::size_t>(curves), CurveInfo{});
    length = 0;
    for (int i = 0; i < curves; ++i) {
        CurveInfo& info = curveInfos[static_cast<std::size_t>(i)];
        Vector3 previous = World(GetPointOnCurve(i, 0));
        info.arcLengths[0] = 0;
        for (int k = 1; k < CurveInfo::Samples; ++k) {
            const Vector3 point = World(GetPointOnCurve(
                i, static_cast<float>(k) / static_cast<float>(CurveInfo::Samples - 1)));
            info.arcLengths[static_cast<std::size_t>(k)] =
                info.arcLengths[static_cast<std::size_t>(k - 1)] +
                Vector3::Distance(previous, point);
            previous = point;
        }
        length += info.CurveLength();
    }
}

// The length tables are derived data and are not copied.
std::unique_ptr<Platform::Engine::Behaviour> BezierSplineV2::Clone() const {
    auto copy = std::make_unique<BezierSplineV2>();
    copy->points = points;
    copy->modes = modes;
    copy->speedFactorCurve = speedFactorCurve;
    copy->loop = loop;
    return copy;
}

// --- SplineAgent -----------------------------------------------------------------------------

void SplineAgent::Move(BezierSplineV2& path) {
    spline = Platform::Engine::Ref<BezierSplineV2>(&path);
    distancePassed = 0;
    isMoving = true;
    // A new walk reports its own end.
    MovementFinished.SetValue(false);
}

void SplineAgent::MoveForDuration(BezierSplineV2& path, float duration) {
    if (!(duration > 0)) {
        Platform::Log::Error("SplineAgent: длительность движения должна быть больше нуля");
        return;
    }
    Move(path);
    // A path of 30 units in 6 seconds gives a speed of 5. Update multiplies this by the spline's
    // speed factor, so the walk lasts the given duration when that factor is 1 throughout. The
    // speed stays in force for later calls of Move.
    baseSpeed = path.Length() / duration;
}

void SplineAgent::Stop() {
    isMoving = false;
    distancePassed = 0;
    spline.Reset();
    // A walk that was broken off does not count as finished; the object stays where it is.
    MovementFinished.SetValue(false);
}

void SplineAgent::Update(float deltaTime) {
    if (!isMoving) return;
    BezierSplineV2* path = spline.Get();
    if (!path) {
        // The spline went away under the walker: it stops where it is, without an end.
        isMoving = false;
        return;
    }
    const float total = path->Length();
    // The speed factor is read at the share of the way covered before this step. With 5 of 20
    // units passed the share is 0.25; a factor of 2, a base speed of 3 and 0.1 seconds then add
    // 0.6. A path without length counts as fully walked, which avoids dividing by zero.
    const float share = total > 0 ? distancePassed / total : 1.0f;
    distancePassed += path->speedFactorCurve.Evaluate(share) * baseSpeed * deltaTime;
    const auto [point, velocity] =
        path->GetPointAndVelocityAtDistance(std::clamp(distancePassed, 0.0f, total));
    Platform::Engine::SceneObject& object = GetSceneObject();
    Platform::Rotation::SetWorldPosition(object, point);
    // Turned by the world direction of the way, so rotated or scaled splines face right too.
    const Vector3 heading = TransformVector(path->GetSceneObject(), velocity);
    // Without a usable direction, as where handles coincide with their anchor, the object keeps
    // its last rotation.
    if (heading.Length() > 0.00001f)
        Platform::Rotation::SetWorldRotation(object, Platform::Rotation::LookRotation(heading));
    if (distancePassed >= total) {
        distancePassed = total;
        isMoving = false;
        // Reported last: a subscriber may start a new walk from this notice, and clearing isMoving
        // afterwards would stop it again.
        MovementFinished.SetValue(true);
    }
}

std::unique_ptr<Platform::Engine::Behaviour> SplineAgent::Clone() const {
    auto copy = std::make_unique<SplineAgent>();
    // Only the speed is copied, not the walk in progress.
    copy->baseSpeed = baseSpeed;
    return copy;
}

// --- SplineHorse -----------------------------------------------------------------------------

void SplineHorse::Update(float) {
    // Both values are passed on at every update, so changing the fields is enough to steer the
    // animation; without an animator nothing happens.
    if (auto* animator = anim.Get(*this)) {
        animator->SetFloat(Horizontal, horizontal);
        animator->SetFloat(Vertical, vertical);
    }
}

std::unique_ptr<Platform::Engine::Behaviour> SplineHorse::Clone() const {
    auto copy = std::make_unique<SplineHorse>();
    copy->horizontal = horizontal;
    copy->vertical = vertical;
    copy->anim = anim.CloneFor(*this);
    return copy;
}

}  // namespace Project
