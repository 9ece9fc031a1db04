/*
 * Exercises cubic and quadratic curve maths, the table that turns distance into a curve parameter,
 * editing of multi-segment splines, an agent that walks a spline, and the loading of splines from
 * JSON. The tests build on each other: points and slopes come first, then the arc-length lookup,
 * then splines that are walked by distance. Spline tests share a fixture that supplies a headless
 * loop and a scene, so time passes only when a test runs the loop. Expected values are worked out
 * by hand from small control polygons, mostly in the xy plane.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/assets/ContentLoader.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/math/Rotation.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "presentation/PresentationContent.h"
#include "presentation/world/curves/Bezier.h"

namespace {

using Platform::Vector3;
using Platform::Engine::SceneManager;
using Project::Bezier;
using Project::BezierControlPointMode;
using Project::BezierSplineV2;

// Compares component by component, so a failure shows which axis is off; the tolerance applies to
// each axis, not to the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(BezierTest, PointsAndSlopesClampTheirParameter) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 1.5f), p3);
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, -1), p0);
    // The cubic weights at one half are 1, 3, 3, 1 over 8: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (6
    // + 6) / 8 = 1.5.
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 0.5f), {2, 1.5f, 0});
    ExpectNear(Bezier::GetPoint(p0, p1, p3, 2), p3);
    // The three-point overload weights by 1, 2, 1 over 4: x = (2 + 4) / 4 = 1.5 and y = 4 / 4 = 1.
    ExpectNear(Bezier::GetPoint(p0, p1, p3, 0.5f), {1.5f, 1, 0});
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0), {3, 6, 0});
    // The parameter 7 is clamped to 1, where the slope is 3 × (p3 − p2) = (3, −6, 0).
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 7), {3, -6, 0});
}

// Twenty samples span nineteen equal steps of t, so sample k stands for t = k / 19. A length
// between samples is interpolated: 30.5 lies between 25 (k = 5) and 36 (k = 6), 5.5 of 11 along,
// giving t = 5.5 / 19. Lengths outside 0 to 361 clamp to the ends.
TEST(CurveInfoTest, FindTReadsTheArcLengthTable) {
    Project::CurveInfo info;
    for (int k = 0; k < 20; ++k)
        info.arcLengths[static_cast<std::size_t>(k)] = static_cast<float>(k * k);  // uneven steps
    struct Case {
        float length, t;
    };
    for (const Case& c : std::vector<Case>{{-1, 0},
                                           {0, 0},
                                           {25, 5.0f / 19},  // exactly a sample
                                           {30.5f, (5 + 5.5f / 11) / 19},
                                           {361, 1},
                                           {400, 1}}) {
        SCOPED_TRACE(c.length);
        EXPECT_FLOAT_EQ(info.FindT(c.length), c.t);
    }
}

class SplineTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the scene's objects go while the loop
    // and the engine registration still exist.
    void TearDown() override { SceneManager::Reset(); }
    // The returned reference belongs to the scene object and dangles once that object is destroyed
    // or the scene is reset.
    BezierSplineV2& Spline(Vector3 at = {}) {
        auto& object = scene.CreateObject("Spline");
        object.localPosition = at;
        return object.AddBehaviour<BezierSplineV2>();
    }

    // Members are built in declaration order and destroyed in reverse: the loop is there before
    // the engine updates attach and outlives their registration.
    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine = Platform::Engine::AttachEngineUpdates();
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Center1");
};

TEST_F(SplineTest, AResetSplineIsAStraightSegmentMeasuredByDistance) {
    BezierSplineV2& spline = Spline();
    spline.Reset();
    EXPECT_NEAR(spline.Length(), 3, 1e-4);
    // The segment runs from x = 1 to x = 4, so distance 1.5 lands at 1 + 1.5; distances below zero
    // or beyond 3 stop at the end points.
    ExpectNear(spline.GetPointAtDistance(1.5f), {2.5f, 0, 0});
    ExpectNear(spline.GetPointAtDistance(-1), {1, 0, 0});
    ExpectNear(spline.GetPointAtDistance(9), {4, 0, 0});
    ExpectNear(spline.GetPoint(1), {4, 0, 0});
    ExpectNear(spline.GetDirection(0.3f), {1, 0, 0});

    // Moved and scaled, points are in world space and so is the length.
    spline.GetSceneObject().localPosition = {0, 0, 10};
    spline.GetSceneObject().localScale = {2, 2, 2};
    // The measured length depends on the object's scale, so it is recalculated after the change: 3
    // × 2 = 6. Distance 3 is then halfway, local x 2.5, which becomes 5 in the world.
    spline.RecalculateLengths();
    EXPECT_NEAR(spline.Length(), 6, 1e-4);
    ExpectNear(spline.GetPointAtDistance(3), {5, 0, 10});
    const auto [point, velocity] = spline.GetPointAndVelocityAtDistance(3);
    ExpectNear(velocity, {3, 0, 0});  // local: the derivative of the unscaled segment
    EXPECT_THROW(spline.GetControlPoint(4), std::out_of_range);
}

TEST_F(SplineTest, MovingAMirroredAnchorCarriesBothHandlesAndMirrorsTheEnforcedOne) {
    BezierSplineV2& spline = Spline();
    spline.AddCurve();  // points 0..6, joint at 3
    spline.SetControlPoint(2, {3, 1, 0});
    spline.SetControlPointMode(3, BezierControlPointMode::Mirrored);
    // The handle after the joint mirrors the one before it through the anchor.
    ExpectNear(spline.GetControlPoint(4), {5, -1, 0});
    // An anchor takes its handles along by the same offset: (3, 1) becomes (3, 3) and (5, −1)
    // becomes (5, 1), so the mirror still holds.
    spline.SetControlPoint(3, {4, 2, 0});  // the anchor moves by (0, 2, 0)
    ExpectNear(spline.GetControlPoint(2), {3, 3, 0});
    ExpectNear(spline.GetControlPoint(4), {5, 1, 0});
    // Moving the fixed handle re-enforces the other one.
    spline.SetControlPoint(2, {2, 2, 0});
    ExpectNear(spline.GetControlPoint(4), {6, 2, 0});
    // Aligned keeps the enforced handle's own distance.
    spline.SetControlPointMode(3, BezierControlPointMode::Aligned);
    // The anchor is at (4, 2) and the far handle was 2 units from it. The direction from (4, 0)
    // through the anchor is straight up, so the far handle lands at (4, 2 + 2).
    spline.SetControlPoint(2, {4, 0, 0});
    ExpectNear(spline.GetControlPoint(4), {4, 4, 0});
    // A mode belongs to an anchor and is shared by its handles, so asking for handle 4 answers
    // with the mode set through point 3.
    EXPECT_EQ(spline.GetControlPointMode(4), BezierControlPointMode::Aligned);
}

TEST_F(SplineTest, ALoopJoinsTheLastAnchorToTheFirst) {
    BezierSplineV2& spline = Spline();
    spline.AddCurve();
    spline.SetControlPointMode(0, BezierControlPointMode::Mirrored);
    // Closing the loop makes the last anchor take both the position and the mode of the first,
    // which is why the mode is set beforehand.
    spline.SetLoop(true);
    ExpectNear(spline.GetControlPoint(6), spline.GetControlPoint(0));
    EXPECT_EQ(spline.GetControlPointMode(6), BezierControlPointMode::Mirrored);
    spline.SetControlPoint(0, {0, 5, 0});
    ExpectNear(spline.GetControlPoint(6), {0, 5, 0});
    // The handles round the joined anchor mirror each other.
    const Vector3 before = spline.GetControlPoint(5) - spline.GetControlPoint(0);
    const Vector3 after = spline.GetControlPoint(1) - spline.GetControlPoint(0);
    ExpectNear(before, after * -1);
}

TEST_F(SplineTest, AnAgentWalksTheLengthAtItsSpeedAndReportsTheEndOnce) {
    BezierSplineV2& spline = Spline();
    // Evenly spaced collinear points make distance proportional to t, so the walker's x equals the
    // distance it has covered. They are written straight to the field, hence the explicit
    // recalculation that follows.
    spline.points = {{0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0}};
    spline.RecalculateLengths();
    ASSERT_NEAR(spline.Length(), 10, 1e-3);
    auto& walker = scene.CreateObject("Walker").AddBehaviour<Project::SplineAgent>();
    std::vector<bool> reports;
    auto sub = walker.MovementFinished.Subscribe([&](bool done) { reports.push_back(done); });
    walker.Move(spline);
    // At 2 units a second the 10 units take 5 seconds: x is about 5 after 2.5 s, the walk is still
    // on at 4.9 s and over at 5.1 s. The tolerance of 0.15 leaves room for one 0.05 s step, which
    // is 0.1 units.
    loop.RunFor(2.5, 0.05);
    EXPECT_NEAR(walker.GetSceneObject().Position().x, 5, 0.15);
    EXPECT_NEAR(Platform::Rotation::Forward(walker.GetSceneObject().localRotation).x, 1, 1e-4);
    loop.RunFor(2.4, 0.05);
    EXPECT_TRUE(walker.isMoving);
    loop.RunFor(0.2, 0.05);
    EXPECT_FALSE(walker.isMoving);
    EXPECT_FLOAT_EQ(walker.distancePassed, spline.Length());
    loop.RunFor(1.0);
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));

    // A timed walk starts from the beginning at the speed that takes that long.
    walker.MoveForDuration(spline, 2);
    // 10 units in 2 seconds is a speed of 5, so one second later the walker is halfway again.
    EXPECT_FLOAT_EQ(walker.baseSpeed, spline.Length() / 2);
    loop.RunFor(1.0, 0.05);
    EXPECT_NEAR(walker.GetSceneObject().Position().x, 5, 0.3);
    // The spline destroyed under the walker: it stops where it is, without an end.
    SceneManager::Destroy(spline.GetSceneObject());
    loop.RunFor(2.0);
    EXPECT_FALSE(walker.isMoving);
    EXPECT_EQ(reports, (std::vector<bool>{false, true, false}));
}

TEST(SplineDataTest, ASplineNeedsWholeSegmentsAndAModePerAnchor) {
    Project::RegisterPresentationContent();
    struct Case {
        const char* behaviour;
        const char* field;
    };
    // Three points don't make a whole segment, which takes 3n + 1. A lone mode is too few for the
    // two anchors of the default segment. An unknown mode name is reported at its own index, and
    // an empty speed curve is refused.
    for (const Case& c : std::vector<Case>{
             {R"({"type": "BezierSplineV2", "points": [[0,0,0],[1,0,0],[2,0,0]]})",
              "/behaviours/0/points"},
             {R"({"type": "BezierSplineV2", "modes": ["Free"]})", "/behaviours/0/modes"},
             {R"({"type": "BezierSplineV2", "modes": ["Free", "Bent"]})", "/behaviours/0/modes/1"},
             {R"({"type": "BezierSplineV2", "speedFactorCurve": []})",
              "/behaviours/0/speedFactorCurve"}}) {
        SCOPED_TRACE(c.behaviour);
        // Each fragment becomes the only entry of the behaviours array, which is why the expected
        // error paths start with index 0.
        const auto json = nlohmann::json::parse(std::string(R"({"name": "Path", "behaviours": [)") +
                                                c.behaviour + "]}");
        try {
            Platform::Engine::ContentTypes::MakeTemplate(json, {"spline.json", ""});
            ADD_FAILURE() << "accepted";
        } catch (const Platform::Engine::ContentError& e) {
            EXPECT_EQ(e.Field(), c.field);
        }
    }
    auto object = Platform::Engine::ContentTypes::MakeTemplate(
        nlohmann::json::parse(R"({"name": "Path", "behaviours": [{"type": "BezierSplineV2",
            "points": [[0,0,0],[1,1,0],[2,1,0],[3,0,0],[4,-1,0],[5,-1,0],[6,0,0]],
            "modes": ["Free", "Mirrored", "Free"], "loop": true,
            "speedFactorCurve": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]}]})"),
        {"spline.json", ""});
    auto* spline = object->GetBehaviour<BezierSplineV2>();
    ASSERT_NE(spline, nullptr);
    EXPECT_TRUE(spline->Loop());
    // Seven points give two segments and three anchors, matching the three modes. Because the loop
    // is on, the last point, given as (6, 0, 0), is moved onto the first.
    ExpectNear(spline->points.back(), {0, 0, 0});
    EXPECT_FLOAT_EQ(spline->speedFactorCurve.Evaluate(1), 2);
}

}  // namespace
