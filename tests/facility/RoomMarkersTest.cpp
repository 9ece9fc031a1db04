#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "FacilityFixture.h"
#include "facility/modules/ModuleBehaviours.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/NumberedRooms.h"
#include "facility/rooms/ObeliskController.h"
#include "framework/assets/AssetPool.h"
#include "framework/assets/AssetSystem.h"
#include "platform/assets/ContentLoader.h"
#include "presentation/PresentationContent.h"
#include "presentation/world/effects/EffectsManager.h"

namespace {

using Project::ModuleState;

// What each shown marker was played with: a room, a level, or nothing.
std::vector<std::string>& Played() {
    static std::vector<std::string> played;
    return played;
}

class ContextRecorder : public Project::VisualEffectHandler {
public:
    void OnPlay(const std::any& context) override {
        if (const auto* level = std::any_cast<int>(&context))
            Played().push_back("level " + std::to_string(*level));
        else if (std::any_cast<Project::ModuleController*>(&context) != nullptr)
            Played().push_back("room");
        else
            Played().push_back("?");
    }
    void OnDispose() override { Played().push_back("gone"); }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<ContextRecorder>();
    }
};

// The fixture center with the effects manager of tests/fixtures/facility/templates: its room
// markers are pooled copies that record what they are played with.
class RoomMarkersTest : public Testing::FacilityFixture {
protected:
    void SetUp() override {
        FacilityFixture::SetUp();
        Project::RegisterPresentationContent();
        Platform::Engine::ContentTypes::RegisterBehaviour(
            "ContextRecorder", {},
            [](const nlohmann::json&, const Platform::Engine::ContentContext&) {
                return std::make_unique<ContextRecorder>();
            });
        Played().clear();
        Platform::Engine::Scene& project = Platform::Engine::SceneManager::CreateScene("Project");
        project.CreateObject("AssetSystem").AddBehaviour<Core::AssetSystem>();
        project.CreateObject("AssetPool").AddBehaviour<Core::AssetPool>();
        Core::AssetSystem::Instance()->Initialize();
        // The rooms still come from the fixture's blueprints.
        Core::BlueprintSource::Set(&library);
        Platform::Engine::SceneObject* authored = Core::AssetSystem::SceneObjectReference(9102);
        ASSERT_NE(authored, nullptr);
        effects = Platform::Engine::SceneManager::Instantiate(*authored)
                      .GetBehaviour<Project::EffectsManager>();
        ASSERT_NE(effects, nullptr);
        effects->Initialize();
    }
    Project::EffectsManager* effects = nullptr;
};

// A room under construction shows the construction marker with itself as the context; it goes
// when the room is built, and with the room's disabling.
TEST_F(RoomMarkersTest, TheConstructionMarkerShowsWhileTheRoomIsConstructing) {
    Load();
    Played().clear();
    Project::ConstructionBehaviour& look = *Lab(1).Construction();
    EXPECT_EQ(look.ConstructionUI().Instance(), nullptr) << "available: no marker";
    look.ChangeState(ModuleState::Constructing);  // as a started construction does
    ASSERT_NE(look.ConstructionUI().Instance(), nullptr);
    Lab(1).OnBuilt();
    EXPECT_EQ(look.ConstructionUI().Instance(), nullptr);
    EXPECT_EQ(Played(), (std::vector<std::string>{"room", "gone"}));

    Played().clear();
    Chamber(1).Construction()->ChangeState(ModuleState::Constructing);
    ASSERT_EQ(Played(), (std::vector<std::string>{"room"}));
    Played().clear();
    Unload();
    // The unload disposes the chamber's construction marker and the obelisk's level marker.
    EXPECT_EQ(Played(), (std::vector<std::string>{"gone", "gone"}));
}

// The built obelisk shows its level marker, again at each level, and lets it go when disabled.
TEST_F(RoomMarkersTest, TheObeliskMarkerFollowsTheLevel) {
    Load();
    ASSERT_NE(Center().obelisk->Marker().Instance(), nullptr);
    Center().obelisk->IncreaseLevel();
    ASSERT_NE(Center().obelisk->Marker().Instance(), nullptr);
    std::vector<std::string> levels;
    for (const std::string& line : Played())
        if (line.rfind("level", 0) == 0) levels.push_back(line);
    EXPECT_EQ(levels, (std::vector<std::string>{"level 0", "level 1"}));
    Played().clear();
    Unload();
    EXPECT_EQ(Played(), (std::vector<std::string>{"gone"}));
}

}  // namespace
