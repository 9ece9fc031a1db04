/*
 * Checks particles that drift freely for a delay and then fly along a curve to a counter, which
 * pulses when they arrive. A magnet reads the counter's position in the first frame after Launch,
 * sets the particles off and tells each arrival through a stream that completes when the flight is
 * over. The state of each particle's flight is kept in the two custom data streams of the particle
 * system, where the tests read it. The last tests go the same way through the effects manager,
 * with a pooled effect and a currency icon.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "economy/core/wallet/Currency.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/curves/Bezier.h"
#include "presentation/world/effects/EffectsFixture.h"
#include "presentation/world/magnets/MagnetParticles.h"

namespace {

using Platform::Vector3;
using Platform::Vector4;
using Platform::Engine::Particle;
using Platform::Engine::ParticleSystem;
using Platform::Engine::ParticleSystemCustomData;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Project::MagnetParticles;
using Project::MagnetParticlesTarget;

// Frames of an eighth of a second: the sums of frame times stay exact.
constexpr double Frame = 0.125;

class MagnetTest : public ::testing::Test {
protected:
    void TearDown() override { SceneManager::Reset(); }

    // Puts a particle system and a magnet on one object. The system member is replaced by each
    // call, so the particle helpers below look at the latest magnet.
    MagnetParticles& Magnet(float delay, float maxDelay) {
        SceneObject& object = scene.CreateObject("Coins");
        system = &object.AddBehaviour<ParticleSystem>();
        auto& magnet = object.AddBehaviour<MagnetParticles>();
        magnet.delay = delay;
        magnet.maxDelay = maxDelay;
        // With a factor of 1 the middle point of the curve lies one second of the particle's own
        // motion ahead of its start.
        magnet.p1Factor = 1;
        return magnet;
    }
    SceneObject& Counter(Vector3 at) {
        SceneObject& counter = scene.CreateObject("Counter");
        counter.localPosition = at;
        return counter;
    }
    // Works on a fresh copy of the particles; at() throws for a particle that has already arrived
    // instead of reading past the end.
    Particle ParticleAt(std::size_t index) {
        std::vector<Particle> all;
        system->GetParticles(all);
        return all.at(index);
    }
    Vector4 Stream(std::size_t index, ParticleSystemCustomData stream) {
        std::vector<Vector4> data;
        system->GetCustomParticleData(data, stream);
        return data.at(index);
    }

    Platform::Engine::HeadlessLoop loop{0.0, 11u};
    Platform::Engine::FrameRegistration engine = Platform::Engine::AttachEngineUpdates();
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Project");
    ParticleSystem* system = nullptr;
};

TEST_F(MagnetTest, AParticleLeavesItsOwnWayForACurveThatSpeedsUpToTheCounter) {
    MagnetParticles& magnet = Magnet(0.5f, 0.5f);
    SceneObject& counter = Counter({0, 100, 0});
    system->Emit({{0, 0, 0}, {10, 0, 0}, 30, 30});
    int arrivals = 0;
    bool completed = false;
    // Subscribed before the launch, so that neither an arrival nor the completion can be missed.
    auto sub = magnet.OnParticlesFlew().Subscribe([&](Platform::Rx::Unit) { ++arrivals; },
                                                  [&] { completed = true; });
    magnet.Launch(&counter);
    EXPECT_TRUE(system->IsPlaying());
    // One frame to read the counter, then the 0.5 s delay; the particle flies its own way.
    loop.RunFrames(5, Frame);
    // One frame and four of 0.125 s for the delay: at speed 10 the particle has drifted 6.25 to
    // the side.
    const float x = 10 * 5 * Frame;
    // Start and middle point of the curve: 6.25, and 16.25 after adding the speed of 10 once.
    EXPECT_EQ(Stream(0, ParticleSystemCustomData::Custom1), (Vector4{x, 0, x + 10, 0}));
    const float distance = std::sqrt(x * x + 100 * 100);
    const Vector4 set = Stream(0, ParticleSystemCustomData::Custom2);
    EXPECT_EQ(set.x, -1);
    EXPECT_FLOAT_EQ(set.y, 10);  // its launch speed
    // The straight distance from where the particle was set off to the counter, about 100.2, not
    // the length of the curve.
    EXPECT_FLOAT_EQ(set.z, distance);
    EXPECT_EQ(set.w, 0);

    // Then along the curve: t seconds in, t × (10 + 290 × min(t, 1)) of the way.
    loop.RunFrame(Frame);
    // One frame after being set off, t already stands at 0.25 s, two frames' worth. The way done
    // is 0.25 × 82.5 = 20.6, about a fifth of the distance, and that share is the place on the
    // curve.
    const float travelled = 0.25f * (10 + 290 * 0.25f);
    const Vector3 expected =
        Project::Bezier::GetPoint({x, 0, 0}, {x + 10, 0, 0}, {0, 100, 0}, travelled / distance);
    EXPECT_NEAR(ParticleAt(0).position.x, expected.x, 1e-3);
    EXPECT_NEAR(ParticleAt(0).position.y, expected.y, 1e-3);
    // 0.5 s in it has done 77.5 of its 100.2; at 0.625 s, 119.5: there.
    loop.RunFrames(2, Frame);
    EXPECT_EQ(arrivals, 0);
    loop.RunFrame(Frame);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(system->ParticleCount(), 0);
    // The stream outlasts the last arrival by one frame; the completion and the stop of the system
    // come with the next frame.
    EXPECT_FALSE(completed);
    loop.RunFrame(Frame);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(magnet.IsFlying());
}

TEST_F(MagnetTest, EachParticleStartsAtItsOwnRandomDelayUnlessTheDelaysAreEqual) {
    MagnetParticles& magnet = Magnet(0.5f, 2.5f);
    SceneObject& counter = Counter({0, 500, 0});
    for (int i = 0; i < 4; ++i)
        system->Emit({{static_cast<float>(i), 0, 0}, {0, 5, 0}, 30, 30});
    magnet.Launch(&counter);
    loop.RunFrames(5, Frame);
    // Released: each waits 0 to 2 s more, and keeps its own motion meanwhile.
    float latest = 0;
    std::size_t late = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The w component holds the wait that is left after the common 0.5 s; the range is 2.5 -
        // 0.5 = 2.
        const float extra = Stream(i, ParticleSystemCustomData::Custom2).w;
        EXPECT_GE(extra, 0);
        EXPECT_LE(extra, 2);
        if (extra > latest) latest = extra, late = i;
    }
    // The three frames below take 0.375 s, so a particle with more than 0.5 s left is certain to
    // be still waiting after them.
    ASSERT_GT(latest, 0.5f);
    const float before = ParticleAt(late).position.y;
    loop.RunFrames(3, Frame);
    // It keeps its own speed of 5: three frames of 0.125 s add 1.875.
    EXPECT_FLOAT_EQ(ParticleAt(late).position.y, before + 5 * 3 * Frame);
    // -1 in y means not set off yet; afterwards the launch speed stands there, as the equal-delay
    // part below shows.
    EXPECT_EQ(Stream(late, ParticleSystemCustomData::Custom2).y, -1);

    // Equal delays: every particle is set off in the same frame.
    SceneManager::Destroy(magnet.GetSceneObject());
    MagnetParticles& together = Magnet(0.5f, 0.5f);
    for (int i = 0; i < 4; ++i)
        system->Emit({{static_cast<float>(i), 0, 0}, {0, 5, 0}, 30, 30});
    together.Launch(&counter);
    loop.RunFrames(5, Frame);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(Stream(i, ParticleSystemCustomData::Custom2).y, 5) << i;
}

TEST_F(MagnetTest, ThePulseIsNotRestartedWhilePlayingAndTheCounterTellsOncePerPulse) {
    MagnetParticles& magnet = Magnet(0, 0);
    SceneObject& hud = Counter({0, 0, 0});
    SceneObject& icon = hud.AddChild("Icon");
    auto& counter = hud.AddBehaviour<MagnetParticlesTarget>();
    counter.icon = &icon;
    int pulses = 0;
    auto sub = counter.OnParticlesFlew().Subscribe([&](Platform::Rx::Unit) { ++pulses; });
    // Standing still at 1, 2 and 200 from the counter: the first two arrive together, the
    // third 0.6 s later.
    for (float y : {1.0f, 2.0f, 200.0f})
        system->Emit({{0, y, 0}, {}, 30, 30});
    magnet.Launch(&hud);
    // Connects the counter to the stream of this magnet. It happens after the launch but before
    // the first frame, so no arrival is lost.
    counter.OnParticlesFlying({&magnet});
    loop.RunFrames(4, Frame);
    EXPECT_EQ(system->ParticleCount(), 1);
    // Two particles have arrived but there is one pulse: the second found the tween playing and
    // did not start it again.
    EXPECT_EQ(pulses, 1);
    EXPECT_TRUE(counter.IconTween().IsPlaying());
    // 0.25 s is longer than the whole pulse, so the icon is back at its size before the third
    // particle lands.
    loop.RunFrames(2, Frame);
    EXPECT_NEAR(icon.localScale.x, 1, 1e-5);  // 0.1 s out and back
    loop.RunFrames(4, Frame);
    EXPECT_EQ(system->ParticleCount(), 0);
    // The third arrival comes when the icon is at rest, so it starts a pulse of its own.
    EXPECT_EQ(pulses, 2);
    loop.RunFor(1);
    // Back at 1 again: repeated pulses do not let the icon grow or shrink bit by bit.
    EXPECT_NEAR(icon.localScale.x, 1, 1e-5);
}

TEST_F(MagnetTest, ACounterThatGoesAwayEndsOrKeepsTheFlightAsFarAsItWasRead) {
    // Gone before the first frame: nothing to fly to, the stream ends at once.
    MagnetParticles& early = Magnet(0.5f, 0.5f);
    system->Emit({{0, 0, 0}, {}, 30, 30});
    bool ended = false;
    auto sub = early.OnParticlesFlew().Subscribe([](Platform::Rx::Unit) {}, [&] { ended = true; });
    SceneObject& gone = Counter({0, 10, 0});
    early.Launch(&gone);
    // Launched but not yet read: the position is taken in the first frame, and by then there is no
    // counter.
    SceneManager::Destroy(gone);
    loop.RunFrame(Frame);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(system->IsPlaying());
    SceneManager::Destroy(early.GetSceneObject());

    // Gone during the delay: the particles still reach the point it was at.
    MagnetParticles& late = Magnet(0.5f, 0.5f);
    system->Emit({{0, 0, 0}, {}, 30, 30});
    SceneObject& hud = Counter({0, 10, 0});
    auto& counter = hud.AddBehaviour<MagnetParticlesTarget>();
    counter.OnParticlesFlying({&late});
    int arrivals = 0;
    auto flew = late.OnParticlesFlew().Subscribe([&](Platform::Rx::Unit) { ++arrivals; });
    late.Launch(&hud);
    // The first frame reads the position and the second is inside the 0.5 s delay, so the counter
    // goes after its place is known and before a particle has set off.
    loop.RunFrames(2, Frame);
    SceneManager::Destroy(hud);
    // Two seconds cover the rest of the delay and the short flight of 10. The destroyed counter
    // was also listening to the stream, and its going must not stop the other subscriber.
    loop.RunFor(2, Frame);
    EXPECT_EQ(arrivals, 1);

    // The magnet destroyed mid-flight: its routine and stream go with it.
    MagnetParticles& cut = Magnet(0, 0);
    system->Emit({{0, 0, 0}, {}, 30, 30});
    // 1000 away, so the particle is still on its way after three frames.
    SceneObject& other = Counter({0, 1000, 0});
    auto& listener = other.AddBehaviour<MagnetParticlesTarget>();
    listener.OnParticlesFlying({&cut});
    cut.Launch(&other);
    loop.RunFrames(3, Frame);
    // The counter stays alive and had subscribed to the magnet that is destroyed here, the reverse
    // of the case above.
    SceneManager::Destroy(cut.GetSceneObject());
    loop.RunFor(1, Frame);
    // Getting here is the check: the frames after the destruction ran without a crash.
    SUCCEED();
}

// --- the effect, through the effects manager -------------------------------------------------

class Icons : public Project::ICurrencyIcons {
public:
    Platform::Engine::Sprite gems;
    // Knows the gems and answers null for other currencies, so a sprite found on the particles
    // must have come from this source.
    const Platform::Engine::Sprite* CurrencyIcon(Project::Currency type) const override {
        return type == Project::Currency::Gems ? &gems : nullptr;
    }
};

class MagnetEffectTest : public EffectsTesting::EffectsTest {
protected:
    void SetUp() override {
        // The base comes first because it provides the scene used below.
        EffectsTest::SetUp();
        // The icon source is static. The earlier one is kept and put back in TearDown, so it does
        // not go on pointing at a member of a finished fixture.
        previousIcons = Project::CurrencyExtensions::SetIconSource(&icons);
        SceneObject& ui = scene->CreateObject("Ui");
        safe = &ui.AddChild("Safe");
        ui.AddBehaviour<Core::UI::UiManager>().expandedSafe = safe;
    }
    void TearDown() override {
        Project::CurrencyExtensions::SetIconSource(previousIcons);
        EffectsTest::TearDown();
    }
    Icons icons;
    Project::ICurrencyIcons* previousIcons = nullptr;
    SceneObject* safe = nullptr;
};

TEST_F(MagnetEffectTest, CollectedCurrencyFliesFromTheRootToItsCounterWhichPulses) {
    SceneObject& hud = Target("GemsCounter", {0, 0, 300});
    auto& counter = hud.AddBehaviour<MagnetParticlesTarget>();
    counter.icon = &hud.AddChild("Icon");
    int pulses = 0;
    auto sub = counter.OnParticlesFlew().Subscribe([&](Platform::Rx::Unit) { ++pulses; });
    SceneObject& bubble = Target("Bubble", {5, 0, 0});

    Project::WorldEffect* effect =
        manager->ShowCurrenciesMagnetEffect(&bubble, {&counter, Project::Currency::Gems});
    ASSERT_NE(effect, nullptr);
    SceneObject& object = effect->GetSceneObject();
    // The effect moves under the safe area of the UI manager but keeps its world position, so the
    // coins start at the bubble.
    EXPECT_EQ(object.Parent(), safe);  // drawn over the UI, where it was
    EXPECT_EQ(object.Position(), (Vector3{5, 0, 0}));
    auto* coins = object.Find("Coins")->GetBehaviour<ParticleSystem>();
    EXPECT_EQ(coins->textureSheetSprites.front(), &icons.gems);
    EXPECT_EQ(coins->ParticleCount(), 4);
    loop.RunFor(3);
    EXPECT_EQ(coins->ParticleCount(), 0);
    // At least one and not four, because arrivals during a running pulse do not add another.
    EXPECT_GE(pulses, 1);
    EXPECT_FALSE(coins->IsPlaying());
    effect->Dispose();
    // Disposing gives the effect back to its pool instead of destroying it.
    EXPECT_EQ(Pooled(EffectsTesting::CoinsMagnet), 1u);
}

TEST_F(MagnetEffectTest, AMagnetEffectWithoutACounterLaunchesNothing) {
    SceneObject& bubble = Target("Bubble", {});
    // Empty target data has no counter. The effect is still created and returned, but its
    // particles do not play.
    Project::WorldEffect* effect = manager->ShowCurrenciesMagnetEffect(&bubble, {});
    ASSERT_NE(effect, nullptr);
    auto* coins = effect->GetSceneObject().Find("Coins");
    EXPECT_FALSE(coins->GetBehaviour<ParticleSystem>()->IsPlaying());
    EXPECT_FALSE(coins->GetBehaviour<MagnetParticles>()->IsFlying());
    // Without a counter it is not moved under the UI and stays a child of the effects manager.
    EXPECT_EQ(effect->GetSceneObject().Parent(), &manager->GetSceneObject());
}

}  // namespace
