/*
 * Checks how the time of day becomes a tint and how that tint, the fog and the cell colours reach
 * materials. A config finds the two presets around a time, the blend turns them into a share, and
 * the controller writes the result to its materials at intervals of the day clock. The material
 * tests advance a headless loop by hand, so the moments before and after a step can be compared.
 * Scenes are held statically and are reset after each of these tests. The last test covers the
 * JSON forms of the same assets, accepted and refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lifecycle/time/IntradayTimeController.h"
#include "lifecycle/time/IntradayTimeSettings.h"
#include "lifecycle/time/IntradayTimeStatus.h"
#include "platform/assets/ContentLoader.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "presentation/PresentationContent.h"
#include "presentation/world/lighting/DayNightMaterialsController.h"

namespace {

using Core::DateTime;
using Core::TimeSpan;
using Platform::Engine::Color;
using Platform::Engine::Material;
using Platform::Engine::SceneManager;
using Project::DayNightMaterialsController;
using Project::DayNightPresetsConfig;
using Project::IntradayTime;

// The fixtures add properties by name and the tests read them by id; both address the same
// property.
const int Tint = Material::PropertyToID("_TintColor");
const int Saturation = Material::PropertyToID("_Saturation");
const int FogStart = Material::PropertyToID("_FogYStartPos");
const int FogHeight = Material::PropertyToID("_FogHeight");
const int Brightness = Material::PropertyToID("_Brightness");

const Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

// Saturation climbs by 0.5 from preset to preset, starting at 0, so a blend of it can be checked
// without spelling it out in each case. The order given is the order kept.
std::shared_ptr<DayNightPresetsConfig> Presets(std::vector<std::pair<IntradayTime, Color>> starts) {
    auto config = std::make_shared<DayNightPresetsConfig>();
    float saturation = 0;
    for (auto& [start, tint] : starts) {
        config->presets.push_back({start, tint, saturation});
        saturation += 0.5f;
    }
    return config;
}

std::shared_ptr<DayNightPresetsConfig> DayOfThree() {
    // Gives red with saturation 0, green with 0.5 and blue with 1. The last span, from 20:00 to
    // 06:00, crosses midnight and is 10 hours long.
    return Presets(
        {{IntradayTime(6, 0), Red}, {IntradayTime(12, 0), Green}, {IntradayTime(20, 0), Blue}});
}

struct TintCase {
    const char* name;
    std::shared_ptr<DayNightPresetsConfig> config;
    // Time since midnight.
    TimeSpan time;
    int previous, next;  // hours of the two presets
    // 0 is the look of the previous preset, 1 that of the next.
    float share;
};

// The share is the time since the previous preset over the span between the two. At 22:00, 2 of
// the 10 hours from 20:00 to 06:00 have passed, which is 0.2; at 02:00 it is 6 of 10. One second
// before midnight 14399 of 36000 seconds have passed and one second after it 14401, so there is no
// jump.
TEST(DayTintTest, TheShareBetweenTheTwoPresetsAroundATimeOfDay) {
    const std::vector<TintCase> cases = {
        {"morning", DayOfThree(), TimeSpan(9, 0, 0), 6, 12, 0.5f},
        {"late evening", DayOfThree(), TimeSpan(22, 0, 0), 20, 6, 0.2f},
        {"exactly at a preset", DayOfThree(), TimeSpan(12, 0, 0), 12, 20, 0.0f},
        // After midnight the time since the evening preset wraps as the span does: the blend
        // goes on where it was at midnight instead of jumping to the morning preset.
        {"after midnight", DayOfThree(), TimeSpan(2, 0, 0), 20, 6, 0.6f},
        {"just before midnight", DayOfThree(), TimeSpan(23, 59, 59), 20, 6, 14399.0f / 36000},
        {"just after midnight", DayOfThree(), TimeSpan(0, 0, 1), 20, 6, 14401.0f / 36000},
        // One preset is both ends: a span of 0 gives its own look, not a division by zero.
        {"one preset", Presets({{IntradayTime(8, 0), Green}}), TimeSpan(15, 0, 0), 8, 8, 0.0f},
        {"two at one minute", Presets({{IntradayTime(6, 0), Red}, {IntradayTime(6, 0), Green}}),
         TimeSpan(3, 0, 0), 6, 6, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [previous, next] = c.config->GetPresets(c.time);
        // Stops the test on a null, since both pointers are followed in the next lines.
        ASSERT_TRUE(previous && next);
        EXPECT_EQ(previous->start.hours, c.previous);
        EXPECT_EQ(next->start.hours, c.next);
        const Project::DayTint blend = Project::BlendDayTint(*c.config, c.time);
        EXPECT_FLOAT_EQ(blend.share, c.share);
        // With one preset at 08:00, the 7 hours up to 15:00 over a span of 0 would be infinite,
        // and infinity times the zero difference in tint is NaN.
        EXPECT_FALSE(std::isnan(blend.tint.r) || std::isnan(blend.saturation));
        EXPECT_FLOAT_EQ(blend.tint.r,
                        previous->tint.r + (next->tint.r - previous->tint.r) * c.share);
        EXPECT_FLOAT_EQ(blend.saturation,
                        previous->saturation + (next->saturation - previous->saturation) * c.share);
    }
    // A config without presets has nothing to blend and answers with a null instead of an element.
    EXPECT_EQ(DayNightPresetsConfig().GetPresets(TimeSpan(1, 0, 0)).first, nullptr);
}

// A center scene with a controller over two shared materials and one shadow material, on a day
// clock bound to its own settings and status.
class DayNightTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (Material* m : {&wall, &floor}) {
            // The properties must exist before the controller starts. These start values are also
            // the ones the end of the first test expects back.
            m->AddColor("_TintColor", {1, 1, 1, 1});
            m->AddFloat("_Saturation", 1);
            m->AddFloat("_FogYStartPos", -90);
            m->AddFloat("_FogHeight", -20);
        }
        shadow.AddFloat("_Brightness", 0);
        // The clock reads the time from the status bound here, so setting centerTime below puts
        // the day at 09:00.
        clock.Bind(&settings, &status);
        status.centerTime = DateTime(2026, 5, 10, 9, 0, 0);
        auto& object = scene.CreateObject("Center");
        object.SetActive(false);  // created when first switched on
        controller = &object.AddBehaviour<DayNightMaterialsController>();
        controller->config = config.get();
        controller->fogConfig = &fog;
        // The wall is listed twice on purpose: the first test expects two materials, not three.
        controller->startMaterials = {&wall, &floor, &wall};
        controller->shadowMaterials = {&shadow};
        // Switched on last, when the controller has its configs and material lists.
        object.SetActive(true);
    }
    // Resets the scenes while the materials and the config are still alive; the controller holds
    // plain pointers to them, and the members are destroyed after this.
    void TearDown() override { SceneManager::Reset(); }

    Platform::Engine::HeadlessLoop loop{0.0, 3u};
    // Members go in reverse order, so this registration is released before the loop declared above
    // it.
    Platform::Engine::FrameRegistration engine = Platform::Engine::AttachEngineUpdates();
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Center1");
    // The fixture keeps the ownership; the controller gets the bare pointer.
    std::shared_ptr<DayNightPresetsConfig> config = DayOfThree();
    Project::FogPresetConfig fog;
    Material wall, floor, shadow;
    Project::IntradayTimeSettings settings;
    Project::IntradayTimeStatus status;
    Project::IntradayTimeController clock;
    DayNightMaterialsController* controller = nullptr;
};

TEST_F(DayNightTest, TheTintFollowsTheClockWhileActiveAndTheMaterialsGoBackToNeutralAtTheEnd) {
    EXPECT_EQ(controller->Materials().size(), 2u);
    controller->Activate(clock);  // 09:00: half way from red to green, at once
    // 09:00 is 3 of the 6 hours from red at 06:00 to green at 12:00, so both channels are 0.5, and
    // saturation is half of the way from 0 to 0.5.
    EXPECT_EQ(wall.GetColor(Tint), (Color{0.5f, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(floor.GetFloat(Saturation), 0.25f);

    // Every 2.17 s of the clock running (120 game seconds per second).
    clock.Activate();
    clock.RunTime();
    // 2.1 s is still short of the 2.17 s interval, so the colour must not have moved yet; the next
    // 0.1 s goes past it.
    loop.RunFor(2.1);
    EXPECT_EQ(wall.GetColor(Tint), (Color{0.5f, 0.5f, 0, 1}));
    loop.RunFor(0.1);
    // 2.2 s at 120 game seconds each are 264 of the 21600 seconds between the presets, about 0.012
    // more than a half. Green runs from 0 to 1 over this span, so the channel equals the share.
    const float share = 0.5f + 2.2f * 120 / (6 * 3600);
    // The step falls a little before the 2.2 s used for the share, and the tolerance covers that
    // difference.
    EXPECT_NEAR(wall.GetColor(Tint).g, share, 0.002);

    // An outdoors copy is made once, tinted at once, and tinted with the others after.
    Material* outdoors = controller->OutdoorsMaterial(&wall);
    ASSERT_NE(outdoors, nullptr);
    EXPECT_NE(outdoors, &wall);
    EXPECT_EQ(controller->OutdoorsMaterial(&wall), outdoors);
    EXPECT_EQ(outdoors->GetColor(Tint), wall.GetColor(Tint));

    controller->Deactivate();
    // Counts writes instead of comparing colours, so a write of the same colour would be noticed
    // too. Five seconds hold more than two intervals.
    const int writes = wall.Writes();
    loop.RunFor(5);
    EXPECT_EQ(wall.Writes(), writes);

    controller->Activate(clock);
    // One second is inside the interval, so a step is still pending at the destruction; the 3 s
    // after it run past the moment it was due.
    loop.RunFor(1);
    SceneManager::Destroy(controller->GetSceneObject());  // while the interval runs
    loop.RunFor(3);
    EXPECT_EQ(wall.GetColor(Tint), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(floor.GetFloat(Saturation), 1);
    EXPECT_FLOAT_EQ(wall.GetFloat(FogStart), -90);
    EXPECT_FLOAT_EQ(shadow.GetFloat(Brightness), 0);
}

// The transition lasts 5 s. One elapsed value serves both directions: it grows while the fog rises
// and shrinks while it falls, so turning round continues from the present height.
TEST_F(DayNightTest, TheFogRisesOverItsTimeAndFallsBackFromWhereItIs) {
    controller->Activate(clock);
    controller->EnableFog();
    loop.RunFor(2.5);
    const float halfway = controller->ElapsedFogTransition();
    // The tolerance leaves room for the transition advancing in whole frames.
    EXPECT_NEAR(halfway, 2.5, 0.08);
    // Enabling again restarts the steps without moving the fog back.
    controller->EnableFog();
    loop.RunFrame();
    EXPECT_GE(controller->ElapsedFogTransition(), halfway);
    // 2.5 s, one frame and 2.6 s add up to more than 5 s, so the rise has ended and the exact
    // target values can be compared.
    loop.RunFor(2.6);
    EXPECT_FALSE(controller->IsFogTransitionRunning());
    EXPECT_FLOAT_EQ(wall.GetFloat(FogStart), fog.targetHeight);
    EXPECT_FLOAT_EQ(floor.GetFloat(FogHeight), fog.targetFalloff);
    EXPECT_FLOAT_EQ(shadow.GetFloat(Brightness), fog.targetBrightness);

    // Falling from the top takes the whole time; from halfway, half of it.
    controller->DisableFog();
    loop.RunFor(2.5);
    EXPECT_NEAR(controller->ElapsedFogTransition(), 2.5, 0.08);
    // Half the time gives half the height, so the fog moves evenly between its two heights.
    EXPECT_NEAR(wall.GetFloat(FogStart), (fog.startHeight + fog.targetHeight) / 2, 1.0);
    controller->EnableFog();
    loop.RunFor(1.0);
    controller->DisableFog();
    // The fog was at about 2.5 s and rose for 1 s more, so it has about 3.5 s to fall. After 3.4 s
    // it is still on its way, and 0.2 s later it is down.
    loop.RunFor(3.4);
    EXPECT_TRUE(controller->IsFogTransitionRunning());
    loop.RunFor(0.2);
    EXPECT_FALSE(controller->IsFogTransitionRunning());
    EXPECT_FLOAT_EQ(wall.GetFloat(FogStart), fog.startHeight);

    // Deactivated mid-transition: the steps stop.
    controller->EnableFog();
    loop.RunFor(1.0);
    controller->Deactivate();
    const float stopped = controller->ElapsedFogTransition();
    loop.RunFor(1.0);
    // An exact comparison is right here: with the steps stopped, nothing may change the value.
    EXPECT_EQ(controller->ElapsedFogTransition(), stopped);
}

// --- MaterialColorChanger --------------------------------------------------------------------

class ColorChangerTest : public ::testing::Test {
protected:
    // One material has a tint and a saturation, the other has nothing but a base colour, which
    // makes the changer fall back to that property.
    void SetUp() override {
        source.AddColor("_TintColor", {1, 1, 1, 1});
        source.AddFloat("_Saturation", 1);
        plain.AddColor("_BaseColor", {1, 1, 1, 1});
    }
    void TearDown() override { SceneManager::Reset(); }

    // Builds a cell whose changer works on the given material, either directly or on a copy. Each
    // call makes a new body and points the renderer member at it, so a test must finish with one
    // cell's renderer before asking for the next.
    Project::MaterialColorChanger& Cell(Material& material, bool shared) {
        // The renderer outlives the cell's object, as a room's body does.
        renderer = &scene.CreateObject("Body").AddBehaviour<Platform::Engine::MeshRenderer>();
        auto& object = scene.CreateObject("Cell");
        object.SetActive(false);
        // The material sits in slot 1 and the renderer entry below names that slot; slot 0 shows
        // that the neighbours are left alone.
        renderer->sharedMaterials = {&other, &material};
        auto& changer = object.AddBehaviour<Project::MaterialColorChanger>();
        changer.source = &material;
        changer.modifySharedMaterial = shared;
        // Active is red with saturation 0, passive is blue with saturation 1, so every animated
        // value covers the full range from 0 to 1.
        changer.activeColor = {{1, 0, 0, 1}, 0};
        changer.passiveColor = {{0, 0, 1, 1}, 1};
        changer.transitionDuration = 0.1f;
        changer.renderers.push_back({renderer, 1});
        // Switched on after the fields are set, so the changer starts with its source, mode and
        // renderers known.
        object.SetActive(true);
        return changer;
    }

    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine = Platform::Engine::AttachEngineUpdates();
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Center1");
    Material source, plain, other;
    Platform::Engine::MeshRenderer* renderer = nullptr;
};

TEST_F(ColorChangerTest, ACopyTakesTheRenderersSlotAndAnimatesBetweenTheColours) {
    auto& changer = Cell(source, false);
    Material* copy = changer.Instance();
    ASSERT_NE(copy, &source);
    EXPECT_EQ(renderer->sharedMaterials, (std::vector<Material*>{&other, copy}));
    changer.SetActiveColor();
    // The animation to the active colour starts from the passive one, so blue is written before a
    // frame has run, although the source was white.
    EXPECT_EQ(copy->GetColor(Tint), (Color{0, 0, 1, 1}));  // the first step at once
    // Two frames of 0.025 s are half of the 0.1 s transition: red has risen to 0.5 and saturation
    // has fallen from 1 to 0.5.
    loop.RunFor(0.05, 0.025);
    EXPECT_NEAR(copy->GetColor(Tint).r, 0.5, 0.01);
    EXPECT_NEAR(copy->GetFloat(Saturation), 0.5, 0.01);
    loop.RunFor(0.1, 0.025);
    EXPECT_EQ(copy->GetColor(Tint), (Color{1, 0, 0, 1}));
    EXPECT_EQ(source.GetColor(Tint), (Color{1, 1, 1, 1}));  // the shared one untouched

    // Destroyed mid-way: the routine stops and the renderer draws with the source again.
    changer.SetPassiveColor();
    // One frame of 0.025 s leaves three quarters of the transition open when the cell is
    // destroyed.
    loop.RunFrame(0.025);
    SceneManager::Destroy(changer.GetSceneObject());
    // Longer than the rest of the transition, so a routine still alive would have written to the
    // copy in this time.
    loop.RunFor(0.2, 0.025);
    EXPECT_EQ(renderer->sharedMaterials[1], &source);
}

TEST_F(ColorChangerTest, ASharedMaterialIsRestoredAndAMaterialWithoutTintTakesTheBaseColour) {
    auto& changer = Cell(source, true);
    // In shared mode there is no copy, so the changes below show on the source and have to be
    // undone at the end.
    EXPECT_EQ(changer.Instance(), &source);
    changer.SetActiveColor();
    loop.RunFor(0.2);
    EXPECT_EQ(source.GetColor(Tint), (Color{1, 0, 0, 1}));
    SceneManager::Destroy(changer.GetSceneObject());
    // No frame runs in between: the values are put back during the destruction.
    EXPECT_EQ(source.GetColor(Tint), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(source.GetFloat(Saturation), 1);

    auto& base = Cell(plain, false);
    base.SetPassiveColor();
    loop.RunFor(0.2);
    EXPECT_EQ(base.Instance()->GetColor(Material::PropertyToID("_BaseColor")), (Color{0, 0, 1, 1}));
    // A property the material lacks is skipped, not added.
    EXPECT_FALSE(base.Instance()->HasProperty(Saturation));

    // Switched off, it does nothing.
    base.GetSceneObject().SetActive(false);
    base.SetActiveColor();
    EXPECT_EQ(base.Instance()->GetColor(Material::PropertyToID("_BaseColor")), (Color{0, 0, 1, 1}));
}

// --- authored forms --------------------------------------------------------------------------

struct BadAsset {
    const char* json;
    // Path of the offending value inside the JSON, with array positions counted from 0.
    const char* field;
    // A part of the error text, not the whole of it.
    const char* message;
};

TEST(LightingDataTest, TheReadersRefuseDaysAndFogsTheBlendCannotUse) {
    // Must come before the first MakeAsset, which finds the reader by the name in "type".
    Project::RegisterPresentationContent();
    // A preset out of order is reported at the later one, /presets/1. The hour needs two digits,
    // so "6:00" is refused, hour 24 is out of range, and a misspelt key is an error instead of
    // being ignored.
    const std::vector<BadAsset> cases = {
        {R"({"type": "DayNightPresetsConfig", "presets": []})", "/presets",
         "the day needs at least one preset"},
        {R"({"type": "DayNightPresetsConfig", "presets": [{"start": "12:00"}, {"start": "06:00"}]})",
         "/presets/1", "presets must be in order of their start times"},
        {R"({"type": "DayNightPresetsConfig", "presets": [{"start": "6:00"}]})", "/presets/0/start",
         "expected a time of day \"HH:MM\""},
        {R"({"type": "DayNightPresetsConfig", "presets": [{"start": {"hours": 24}}]})",
         "/presets/0/start", "a time of day is from 00:00 to 23:59"},
        {R"({"type": "DayNightPresetsConfig", "presets": [{"start": "06:00", "tnit": [1, 1, 1]}]})",
         "/presets/0/tnit", "unknown field"},
        {R"({"type": "FogPresetConfig", "transitionTime": 0})", "/transitionTime",
         "expected a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Platform::Engine::ContentTypes::MakeAsset(nlohmann::json::parse(c.json),
                                                      {"day.json", ""});
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const Platform::Engine::ContentError& e) {
            EXPECT_EQ(e.Field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The start may be written as a string or as an object with hours and minutes. Tint and
    // saturation may be left out, as the second preset shows.
    auto asset = Platform::Engine::ContentTypes::MakeAsset(
        nlohmann::json::parse(R"({"type": "DayNightPresetsConfig",
            "presets": [{"start": "06:30", "tint": [1, 0.5, 0], "saturation": 0.4},
                        {"start": {"hours": 21, "minutes": 5}}]})"),
        {"day.json", ""});
    auto* day = dynamic_cast<DayNightPresetsConfig*>(asset.get());
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->presets.size(), 2u);
    EXPECT_EQ(day->presets[0].start, IntradayTime(6, 30));
    // Three numbers are enough for a colour; alpha then becomes 1.
    EXPECT_EQ(day->presets[0].tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(day->presets[1].start, IntradayTime(21, 5));

    auto material = Platform::Engine::ContentTypes::MakeAsset(
        nlohmann::json::parse(R"({"type": "Material", "floats": {"_Saturation": 0.5},
                                  "colors": {"_TintColor": [1, 0, 0]}})"),
        {"wall.json", ""});
    auto* wall = dynamic_cast<Material*>(material.get());
    ASSERT_NE(wall, nullptr);
    EXPECT_FLOAT_EQ(wall->GetFloat(Saturation), 0.5f);
    EXPECT_EQ(wall->GetColor(Tint), (Color{1, 0, 0, 1}));
    // The asset has just the properties its JSON lists, so code that writes fog values must be
    // ready for a material without them.
    EXPECT_FALSE(wall->HasProperty(FogStart));
}

}  // namespace
