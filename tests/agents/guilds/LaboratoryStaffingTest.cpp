/*
 * Checks that running InitAgentsState staffs a built laboratory from the scientists guild, and
 * that running it again adds nobody. Set-up registers the scientist and guild blueprints, links a
 * guild entity to the center and installs the guild-backed staffing as the current one. The test
 * then runs the state, steps some frames and compares two views of the result: the laboratory's
 * own staff and the guild's agents.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../CenterAgentsFixture.h"
#include "agents/brain/BrainController.h"
#include "agents/guilds/AgentsStates.h"
#include "agents/guilds/CellStaffing.h"
#include "agents/guilds/GuildComponents.h"
#include "agents/guilds/GuildController.h"
#include "agents/guilds/StaffAgents.h"
#include "agents/guilds/StaffController.h"
#include "agents/sources/TaskSources.h"
#include "facility/rooms/LaboratoryController.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/entities/references/RefContext.h"
#include "framework/state_machines/SequenceSSM.h"

using namespace AgentsTesting;

namespace {

constexpr std::int32_t ScientistBlueprint = 7040;
constexpr std::int32_t ScientistsGuildBlueprint = 7041;

// The fixture center with a scientists guild linked to it, as a later visit finds it.
class LaboratoryStaffingTest : public CenterAgentsTest {
protected:
    void SetUp() override {
        CenterAgentsTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so without this
        // check the code below would go on with a half-made center.
        if (HasFatalFailure()) return;
        auto& scientist = library.Create("Scientist", ScientistBlueprint);
        scientist.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::ScientistController));
        AddFigure(scientist, figure);
        scientist.Add(std::make_unique<Project::StaffSettings>());
        auto& guild = library.Create("ScientistsGuild", ScientistsGuildBlueprint);
        guild.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::ScientistsGuild));
        auto configs = std::make_unique<Project::AgentConfigSettings>();
        // Ties the guild to the scientist blueprint by its number, so this must match the id
        // registered above.
        configs->configs = {ScientistBlueprint};
        guild.Add(std::move(configs));
        auto staff = std::make_unique<Project::RegularStaffSettings>();
        staff->allStats = {{10}, {20}};
        // With no starting amount, the 2 scientists expected later match the laboratory's two
        // instruments.
        staff->startAmount = 0;
        guild.Add(std::move(staff));
        ASSERT_NE(Core::EntityReferenceUtility::CreateAndLink<Core::IMainController>(
                      *Center().Entity(), *Core::Dimension::Current(), ScientistsGuildBlueprint,
                      Core::RefContext::ScientistsGuild),
                  nullptr);
        Center().MarkLoaded();
        // The current staffing is shared beyond this fixture, so the former one is kept for
        // tear-down to put back.
        previous = Project::ILaboratoryStaffing::Current();
        Project::ILaboratoryStaffing::SetCurrent(&Project::GuildLaboratoryStaffing::Instance());
    }
    void TearDown() override {
        Project::ILaboratoryStaffing::SetCurrent(previous);
        CenterAgentsTest::TearDown();
    }

    static void StartAgents() {
        // Starts as true so that a sequence which has not ended by the check below counts as a
        // failure, just like one that ends failed.
        bool failed = true;
        auto machine = Core::SequenceSSM::CreateAndRun(
            [&](Core::SequenceSSM& end) { failed = end.IsFailed(); },
            {std::make_shared<Project::InitAgentsState>()});
        EXPECT_FALSE(failed);
    }

    Project::ILaboratoryStaffing* previous = nullptr;
};

// A built laboratory prepared before the center's guilds exist hires nobody then (and logs no
// fault); the agents' start hires one scientist per instrument from the scientists guild, each
// taking the laboratory's idling and research offers; a second start hires nobody more.
TEST_F(LaboratoryStaffingTest, TheAgentsStartStaffsTheBuiltLaboratories) {
    ASSERT_EQ(Lab(0).InteractableFacilities().size(), 2u);
    EXPECT_TRUE(Lab(0).Staff().empty());

    StartAgents();
    Frames(2);
    Project::StaffController* staff = Project::StaffController::Current();
    ASSERT_NE(staff, nullptr);
    ASSERT_NE(staff->ScientistsGuild, nullptr);
    ASSERT_EQ(Lab(0).Staff().size(), 2u);
    EXPECT_TRUE(Lab(1).Staff().empty()) << "an unbuilt laboratory has no instruments";
    // Fatal on a mismatch, because the loop below indexes agents 0 and 1.
    ASSERT_EQ(staff->ScientistsGuild->allAgents.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        Project::ScientistController* scientist = staff->ScientistsGuild->allAgents[i];
        ASSERT_NE(scientist->TheBrain(), nullptr);
        EXPECT_TRUE(scientist->TheBrain()->BrainStarted());
        int research = 0;
        int idling = 0;
        for (const auto& source : scientist->TheBrain()->Sources()) {
            // Each match adds 1, so the exact check below catches a doubled offer (2) as well as a
            // missing one (0).
            research += std::dynamic_pointer_cast<Project::ResearchTaskSource>(source) != nullptr;
            idling += std::dynamic_pointer_cast<Project::HangAroundTaskSource>(source) != nullptr;
        }
        EXPECT_EQ(research, 1);
        EXPECT_EQ(idling, 1);
    }

    StartAgents();
    Frames(2);
    // Hiring per instrument again would give 4 here instead of 2.
    EXPECT_EQ(Lab(0).Staff().size(), 2u);
    EXPECT_EQ(staff->ScientistsGuild->allAgents.Count(), 2);
}

}  // namespace
