#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "facility/centers/CenterController.h"
#include "framework/controllers/MainController.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/ICenterController.h"
#include "lifecycle/time/ServerClock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "support/ContentFixture.h"

namespace Project {
class LaboratoryController;
class ContainmentRoomController;
class RecoveryChamberController;
}  // namespace Project

namespace Testing {

// What the fixture's stand-in controllers saw, in order.
std::vector<std::string>& FacilityJournal();

// The small center of tests/fixtures/facility: 2 laboratories (one built), 1 containment room
// with 2 cells, the obelisk, a successive chamber series of 4 with 1 built, 3 blocks. SetUp
// makes the game root with an empty game state, the center entity from its blueprint and
// initialises it; Load() plays the scene side of a first visit and initialises the rooms.
class FacilityFixture : public ContentFixture {
protected:
    FacilityFixture() : ContentFixture("facility") {}
    void SetUp() override;
    void TearDown() override;
    // The classes of the VIP campaign and the ad offers the center makes: by default stand-ins
    // that record their making; the economy's tests register the real ones, the agents' tests
    // their own controllers too (the center then makes the real ones).
    virtual void RegisterCenterMechanics();

    // Loads the fixture scene, links it to the center (`loading`: restore the rooms from the
    // center's references) and initialises the rooms as the preparation does.
    void Load(bool loading = false);
    // The unload's part for the rooms: the unload signal, the rooms' controllers disabled, the
    // center's unload and its scene gone.
    void Unload();
    // Runs frames of the headless loop.
    void Frames(int count);

    Project::CenterController& Center() { return *center; }
    Project::LaboratoryController& Lab(int index);
    Project::ContainmentRoomController& Containment();
    Project::RecoveryChamberController& Chamber(int index);
    Platform::Engine::Scene* scene = nullptr;

    // The game's server time: a fixed instant that a test may move on.
    class StillClock final : public Project::IServerClock {
    public:
        Core::DateTime ApproximateServerTime() const override { return now; }
        Core::DateTime now{2024, 3, 5, 14, 30, 0};
    };
    StillClock clock;
    Project::IServerClock* previousClock = nullptr;
    Core::ScopedTypeRegistry registry;
    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine;
    Core::BlueprintLibrary library;
    Core::IBlueprintSource* previousSource = nullptr;
    Core::Dimension::BindingsFactory previousFactory;
    Project::CenterController* center = nullptr;
};

}  // namespace Testing
