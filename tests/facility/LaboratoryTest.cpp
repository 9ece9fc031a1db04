#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FacilityFixture.h"
#include "facility/contracts/AgentWorkContracts.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/rooms/LaboratoryController.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/entities/Entity.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/saves/GameState.h"

namespace {

using Platform::Vector3;
using Project::LaboratoryController;

// The agents' side of hiring: each hire is an entity of the game's temporary dimension,
// recorded with where it appears.
class RecordingStaffing final : public Project::ILaboratoryStaffing {
public:
    struct Hire {
        Project::ILaboratoryWork* laboratory;
        Vector3 at;
        Core::EntityId entity;
    };
    std::vector<Vector3> StaffSpawnPoints() override { return {StaffPoint}; }
    Core::Entity* HireScientist(Project::ILaboratoryWork& laboratory, Vector3 at) override {
        Core::Entity& made =
            Project::Game::GameState()->Temp().AddEntity(std::make_unique<Core::Entity>());
        hires.push_back({&laboratory, at, made.EntityId()});
        return &made;
    }
    static constexpr Vector3 StaffPoint{100, 0, 0};
    std::vector<Hire> hires;
};

class LaboratoryTest : public Testing::FacilityFixture {
protected:
    void SetUp() override {
        FacilityFixture::SetUp();
        Project::ILaboratoryStaffing::SetCurrent(&staffing);
    }
    void TearDown() override {
        Project::ILaboratoryStaffing::SetCurrent(nullptr);
        FacilityFixture::TearDown();
    }
    Project::BaseInteractionFacilityBehaviour& Instrument(LaboratoryController& lab, int slot) {
        return dynamic_cast<Project::BaseInteractionFacilityBehaviour&>(
            *lab.Facilities().at(static_cast<std::size_t>(slot)));
    }
    bool Upgrade(Project::FacilityBehaviour& facility) {
        auto task = facility.Upgrade(true);
        Frames(2);
        return task.IsCompleted() && task.Result();
    }
    std::vector<Vector3> HirePoints() const {
        std::vector<Vector3> points;
        for (const auto& hire : staffing.hires)
            points.push_back(hire.at);
        return points;
    }
    RecordingStaffing staffing;
};

// The built laboratory lists its built income instruments (the area-effect storage is none) and
// hires one scientist each at its own spawn point; the unbuilt one hires nobody. The unload lets
// them go, and a later load hires them again.
TEST_F(LaboratoryTest, ABuiltLaboratoryHiresOneScientistPerIncomeInstrument) {
    Load();
    ASSERT_EQ(Lab(0).InteractableFacilities().size(), 2u);
    EXPECT_EQ(Lab(0).InteractableFacilities()[0], Lab(0).Facilities()[0]);
    EXPECT_EQ(Lab(0).InteractableFacilities()[1], Lab(0).Facilities()[1]);
    EXPECT_TRUE(Lab(1).InteractableFacilities().empty());
    ASSERT_EQ(Lab(0).Staff().size(), 2u);
    EXPECT_TRUE(Lab(1).Staff().empty());
    const Vector3 own = Lab(0).SceneObject()->Find("ScientistSpawn")->Position();
    EXPECT_EQ(HirePoints(), (std::vector<Vector3>{own, own}));
    EXPECT_EQ(staffing.hires[0].laboratory, static_cast<Project::ILaboratoryWork*>(&Lab(0)));
    EXPECT_NE(Lab(0).HangAroundBehaviour(), nullptr);

    const std::vector<RecordingStaffing::Hire> first = staffing.hires;
    Unload();
    for (const auto& hire : first)
        EXPECT_EQ(Core::EntityBindingsUtility::Entity(hire.entity), nullptr) << "not let go";
    staffing.hires.clear();
    Load(true);
    EXPECT_EQ(Lab(0).Staff().size(), 2u);
    EXPECT_EQ(staffing.hires.size(), 2u);
}

// A facility built later (tier 0 to 1) that earns brings a new hire from the center's staff
// spawn points; a higher tier hires nobody.
TEST_F(LaboratoryTest, ANewlyBuiltInstrumentHiresAtTheStaffSpawnPoint) {
    Load();
    Unload();
    // Saved before the biomass scanner was built.
    Core::Entity* lab =
        Core::EntityReferenceUtility::GetRef(*Center().Entity(), Core::RefContext::Laboratory);
    lab->GetComponent<Project::FacilitiesStatus>(Core::TypeAlias::FacilitiesStatus)
        ->facilities[1]
        ->tier = 0;
    staffing.hires.clear();
    Load(true);
    ASSERT_EQ(Lab(0).InteractableFacilities().size(), 1u);
    ASSERT_EQ(staffing.hires.size(), 1u);
    // Only listed instruments earn per hour: the scanner's 100 per second of use.
    EXPECT_EQ(Center().GetIncomePerHourFromLab(Lab(0)).ToString(),
              Core::BigNumber(3000.0).ToString());

    ASSERT_TRUE(Upgrade(*Lab(0).Facilities()[1]));
    EXPECT_EQ(Lab(0).InteractableFacilities().size(), 2u);
    ASSERT_EQ(staffing.hires.size(), 2u);
    EXPECT_EQ(staffing.hires[1].at, RecordingStaffing::StaffPoint);
    ASSERT_TRUE(Upgrade(*Lab(0).Facilities()[1]));
    EXPECT_EQ(staffing.hires.size(), 2u) << "a second tier hires nobody";
    EXPECT_EQ(Lab(0).InteractableFacilities().size(), 2u);
}

// Research goes to an instrument with a free point; none while every point is taken.
TEST_F(LaboratoryTest, ResearchFindsAFreeInstrumentOrNone) {
    Load();
    for (auto& point : Instrument(Lab(0), 0).InteractionInfos())
        point->IsOccupied = true;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Lab(0).GetFacilityForAgent(nullptr),
                  static_cast<Project::IWorkFacility*>(&Instrument(Lab(0), 1)));
    for (auto& point : Instrument(Lab(0), 1).InteractionInfos())
        point->IsOccupied = true;
    EXPECT_EQ(Lab(0).Interact(nullptr), nullptr);
}

// Without the agents' staffing a laboratory hires nobody and says so; a scientist whose entity
// went before the laboratory is skipped when it lets its staff go.
TEST_F(LaboratoryTest, StaffThatCannotBeHiredOrWentIsNoFault) {
    Project::ILaboratoryStaffing::SetCurrent(nullptr);
    Load();
    EXPECT_TRUE(Lab(0).Staff().empty());
    Unload();
    Project::ILaboratoryStaffing::SetCurrent(&staffing);
    Load(true);
    ASSERT_EQ(Lab(0).Staff().size(), 2u);
    Project::Game::GameState()->Temp().Purge();
    Unload();
    EXPECT_TRUE(Center().Laboratories.empty());
}

}  // namespace
