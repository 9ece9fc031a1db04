/*
 * Drives a complaints controller against a staff member built from a brain agent and a single Body
 * stat. The tests set the stat, the walking flag, the cooldown and the permission to complain, and
 * read the outcome from the complaint that the controller shows. Activate has to come first,
 * because the tests reach the cooldown through the controller's own complaint list. Disable ends
 * each run while the staff and settings objects handed over by address still exist.
 */
#include <gtest/gtest.h>

#include "AgentsFixture.h"
#include "agents/complaints/ComplaintsController.h"
#include "platform/engine/Time.h"
#include "presentation/world/movement/MovementSystem.h"

using namespace AgentsTesting;
using Project::ComplaintType;

namespace {

// A stat with a maximum of 10.
class BodyStat final : public Project::StatController {
public:
    Project::Stat StatType() const override { return Project::Stat::Body; }
    float Current() const override { return value; }
    // Only stores the number. A test that assigns `value` directly does the same, whereas `Set` is
    // used where the controller should notice the change.
    void SetCurrentRaw(float v) override { value = v; }
    float Max() const override { return 10; }
    float value = 10;
};

class Staff final : public Project::IComplainingAgent {
public:
    explicit Staff(BrainAgent& figure) : figure(&figure) {}
    Project::IAgent* AsAgent() override { return figure; }
    std::vector<Project::StatController*> Stats() const override {
        // In a const method `body` is const too, but the list holds mutable pointers, hence the
        // cast. The pointer leads into this object, so it must not be used after the Staff is
        // gone.
        return {const_cast<BodyStat*>(&body)};
    }
    BrainAgent* figure;
    BodyStat body;
};

class ComplaintsTest : public AgentsTest {
protected:
    Platform::Rx::ReactiveProperty<bool>& Walking(BrainAgent& figure) {
        return figure.MovementBehaviour()->PerformingMovement;
    }
    // Takes the first complaint unchecked: the list must already be filled by Activate, and its
    // first entry must be a stat complaint.
    Project::StatComplaint& BodyComplaint(Project::ComplaintsController& controller) {
        return static_cast<Project::StatComplaint&>(*controller.Complaints().front());
    }
};

}  // namespace

// Whether a walking staff member with a low Body complains: the Body fraction must be strictly
// below the threshold, the cooldown over and complaints allowed (not interacting).
TEST_F(ComplaintsTest, ComplaintTable) {
    struct Case {
        const char* name;
        bool walking;
        float body;  // of 10
        float cooldown;
        bool allowed;
        bool complains;
    };
    const Case cases[] = {
        {"walking with a low Body", true, 4, 0, true, true},
        {"standing still", false, 4, 0, true, false},
        {"exactly at the threshold", true, 5, 0, true, false},
        {"during the cooldown", true, 4, 3, true, false},
        {"while interacting", true, 4, 0, false, false},
        {"a healthy Body", true, 9, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrainAgent& figure = SpawnBrainAgent(c.name, {5, 0, 5});
        Staff staff(figure);
        // Starts a quarter above the value of the case, so that the later `Set` is a real change:
        // 4.25 becomes 4, and 5.25 becomes 5, which is exactly half of the maximum.
        staff.body.value = c.body + 0.25f;
        Project::ComplaintsController controller;
        Project::ComplaintsSettings settings;
        controller.Activate(&staff, &settings);
        BodyComplaint(controller).Cooldown.SetValue(c.cooldown);
        controller.ToggleComplaints(c.allowed);
        Walking(figure).SetValue(c.walking);
        staff.body.Set(c.body);  // a change of the stat is a reason to look again
        EXPECT_EQ(controller.Shown() == ComplaintType::Body, c.complains);
        if (c.complains) {
            const float cooldown = BodyComplaint(controller).Cooldown.Value();
            // The settings are left at their defaults here, and showing the complaint has replaced
            // the cooldown of 0 with one between 30 and 60.
            EXPECT_GE(cooldown, 30);
            EXPECT_LE(cooldown, 60);
        }
        controller.Disable();
    }
}

// The cooldown counts scaled frame time: it stands still at time scale 0, and once it has run
// out a walking agent complains again.
TEST_F(ComplaintsTest, CooldownRunsInScaledTime) {
    BrainAgent& figure = SpawnBrainAgent("Engineer", {5, 0, 5});
    Staff staff(figure);
    staff.body.value = 2;
    Project::ComplaintsController controller;
    Project::ComplaintsSettings settings;
    // Equal limits leave a single possible cooldown, so the test can compare it with exactly 1.
    settings.minCooldown = 1;
    settings.maxCooldown = 1;
    controller.Activate(&staff, &settings);
    Walking(figure).SetValue(true);
    ASSERT_EQ(controller.Shown(), ComplaintType::Body);
    // Forbidding complaints hides the one on show. Allowing them again does not bring it back,
    // since its cooldown is still running.
    controller.ToggleComplaints(false);
    EXPECT_EQ(controller.Shown(), ComplaintType::Unknown);
    controller.ToggleComplaints(true);

    // The time scale is global, so it has to return to 1 before the test ends. The checks in
    // between are EXPECTs, which do not leave the test early.
    Platform::Engine::Time::SetTimeScale(0);
    loop.RunFor(3);
    EXPECT_FLOAT_EQ(BodyComplaint(controller).Cooldown.Value(), 1);
    EXPECT_EQ(controller.Shown(), ComplaintType::Unknown);
    Platform::Engine::Time::SetTimeScale(1);
    // 1.2 s outlasts the cooldown of 1 by about 0.2 s. The new complaint starts the next cooldown,
    // of which about 0.8 is left, hence the check against 0.5.
    loop.RunFor(1.2);
    EXPECT_EQ(controller.Shown(), ComplaintType::Body);
    EXPECT_GT(BodyComplaint(controller).Cooldown.Value(), 0.5f);
    controller.Disable();
}
