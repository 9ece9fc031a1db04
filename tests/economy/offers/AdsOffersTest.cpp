/*
 * Runs the ad offers of a center frame by frame and checks when they appear, change and disappear.
 * Offers need the fifth contract and, when a tutorial runner is present, its ad features switched
 * on. After a rest one is shown, and it is replaced by another until it is used or the center is
 * left. Messages on the broker are counted to see which of these steps are announced. Two further
 * tests check the size of the money offer and its payment into the center's wallet.
 */
#include "economy/offers/AdsOffersController.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/store/StoreFixture.h"
#include "framework/reactive/ReactiveMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/contracts/IContractsController.h"
#include "lifecycle/contracts/ITutorialObjects.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Random.h"
#include "support/LogCapture.h"

namespace {

using Project::AdsOffer;

// The contract chain as far as the ad offers read it.
class Contracts final : public Core::EntityController, public Project::IContractsController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ContractsController; }
    Platform::Rx::Observable<int> ActiveContractIndex() const override { return index; }
    Platform::Rx::ReactiveProperty<int> index{0};
};

// A center whose laboratories earn what the test says.
class Center final : public Testing::FakeCenter, public Project::ILaboratoryIncome {
public:
    // The center answers with the wallet the game points at.
    explicit Center(Core::Component** current) : current(current) {}
    Core::Component* LocalCurrency() override { return *current; }
    Core::Component** current;
    Core::BigNumber LaboratoriesIncomePerHour() const override { return income; }
    Core::BigNumber income = Core::BigNumber::Zero;
};

// The tutorial runner as far as the ad offers read it.
class Tutorial final : public Project::ITutorial {
public:
    void AddTutorialObject(const std::string&) override {}
    void RemoveTutorialObject(const std::string&) override {}
    bool IsAnyScenarioActive() const override { return false; }
    Platform::Rx::Observable<bool> AdsFeaturesActive() const override { return active; }
    Platform::Rx::ReactiveProperty<bool> active{false};
};

class AdsOffersTest : public ::testing::Test {
protected:
    AdsOffersTest() {
        // The frame loop and the random state are shared by the whole process. Resetting one and
        // seeding the other makes every test start alike.
        Platform::Engine::FrameLoop::Reset();
        Platform::Engine::Random::InitState(41);
        world.game.SetController(Core::TypeAlias::ContractsController, &contracts);
        Project::Game::SetCurrentCenter(&center);
        settings.offerRotation = {AdsOffer::OfferType::Money};
        offers.Bind(&settings, Project::CenterType::Center1);
        // Both subscriptions are made before Activate, so that no message sent during activation
        // is missed.
        subs.push_back(world.game.broker.Receive<Project::Messages::OfferActivated>().Subscribe(
            [this](const auto&) { ++activated; }));
        subs.push_back(world.game.broker.Receive<Project::Messages::OfferDeactivated>().Subscribe(
            [this](const auto&) { ++deactivated; }));
        offers.Activate();
    }
    // Deactivates while the settings, the contracts and the game are still there, then clears the
    // frame loop for the next test.
    ~AdsOffersTest() override {
        offers.Deactivate();
        Platform::Engine::FrameLoop::Reset();
    }
    // Frames of a quarter of a second of scaled time.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole number of frames: 79.75 seconds give 319 frames
        // and 0.25 seconds give one.
        for (int i = 0; i < static_cast<int>(seconds * 4.0f + 0.5f); ++i)
            Platform::Engine::FrameLoop::RunFrame(0.25f);
    }

    Testing::StoreGame world;
    Contracts contracts;
    Center center{&world.game.currentCenter};
    Project::AdsOffersSettings settings;
    Project::AdsOffersController offers;
    std::vector<Platform::Rx::Subscription> subs;
    int activated = 0;
    int deactivated = 0;
};

TEST_F(AdsOffersTest, OffersComeAfterTheRestAndRotateUntilOneIsOpened) {
    contracts.index.SetValue(4);
    Run(200);
    EXPECT_EQ(offers.offer.Value(), nullptr) << "not before the fifth contract";
    EXPECT_EQ(activated, 0);

    contracts.index.SetValue(5);
    // Sets a known rest, so the next two runs can stop one frame before its end and then exactly
    // on it.
    offers.SetCooldown(80.0f);
    Run(79.75f);
    EXPECT_EQ(offers.offer.Value(), nullptr);
    Run(0.25f);
    const std::shared_ptr<AdsOffer> first = offers.offer.Value();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(activated, 1);
    // After 20 seconds the offer has been replaced. The old one is marked as used, so a view still
    // holding it cannot go on offering it.
    Run(20);
    ASSERT_NE(offers.offer.Value(), nullptr);
    EXPECT_NE(offers.offer.Value(), first);
    EXPECT_TRUE(first->Used.Value()) << "the replaced offer is thrown away";
    EXPECT_EQ(activated, 2);

    // Declined: the rest starts again.
    const std::shared_ptr<AdsOffer> declined = offers.offer.Value();
    offers.OnOfferUsed(declined.get());
    // The count is 1 and not 2: declining announces a deactivation, while the replacement before
    // it announced only the new offer.
    EXPECT_EQ(deactivated, 1);
    EXPECT_TRUE(declined->Used.Value());
    EXPECT_EQ(offers.offer.Value(), nullptr);
    // The 100 seconds that follow are longer than the rest, so an offer would appear if the pause
    // did not stop the countdown.
    offers.Pause();
    Run(100);
    EXPECT_FLOAT_EQ(offers.Cooldown(), 80.0f) << "paused time does not count";
    offers.Resume();
    Run(80);
    EXPECT_NE(offers.offer.Value(), nullptr);
}

TEST_F(AdsOffersTest, ATakenMoneyOfferPaysTheCenterOnce) {
    contracts.index.SetValue(6);
    offers.GenerateTargetOffer(AdsOffer::OfferType::Money);
    auto* money = dynamic_cast<Project::MoneyInstantIncomeOffer*>(offers.offer.Value().get());
    ASSERT_NE(money, nullptr);
    // sqrt(20) x 150 x [0.5, 1.5] with no laboratory income.
    EXPECT_GE(money->Money(), Core::BigNumber(335.0f));
    EXPECT_LE(money->Money(), Core::BigNumber(1007.0f));
    const Core::BigNumber before = world.game.center1.money->Value();
    money->ApplyEffect();
    EXPECT_TRUE(money->Used.Value());
    EXPECT_EQ(world.game.center1.money->Value(), before + money->Money());
}

TEST_F(AdsOffersTest, TheMoneyFollowsTheSquareRootOfLargeIncomes) {
    // Equal factors take the random spread out, so each amount can be compared with one expected
    // value.
    settings.minFactor = settings.maxFactor = 1.0f;
    // An income of zero is treated as 20, which keeps the offer above nothing. For 10000 the root
    // is 100, and 100 x 150 gives 15000. The last row has the odd grade 7, which cannot simply be
    // halved: a factor of sqrt(1000) has to go into the base, or the result would be about 32
    // times too small.
    const struct {
        Core::BigNumber income;
        Core::BigNumber money;
    } cases[] = {
        {Core::BigNumber::Zero, Core::BigNumber(std::sqrt(20.0f) * 150.0f)},
        {Core::BigNumber(10000.0f), Core::BigNumber(15000.0f)},
        {Core::BigNumber(4.0f, 4), Core::BigNumber(300.0f, 2)},   // 4e12 -> 2e6 x 150
        {Core::BigNumber(9.0f, 7), Core::BigNumber(14.230f, 4)},  // 9e21 -> ~9.487e10 x 150
    };
    for (const auto& c : cases) {
        const Core::BigNumber money = settings.GenerateMoney(c.income);
        EXPECT_EQ(money.GradeValue(), c.money.GradeValue()) << c.income.Base();
        // The grade must match exactly, while the base may differ by one percent, since the root
        // is taken in floating point.
        EXPECT_NEAR(money.Base(), c.money.Base(), 0.01f * c.money.Base()) << c.income.Base();
    }
}

TEST_F(AdsOffersTest, AForcedOfferOfAKindWithoutOffersPublishesNothing) {
    const auto unknown = static_cast<AdsOffer::OfferType>(3);
    offers.GenerateTargetOffer(unknown);
    EXPECT_EQ(offers.offer.Value(), nullptr);
    EXPECT_EQ(activated, 0);
    // The cooldown is set to the rotation time even though no offer came out, so the next attempt
    // waits like any other.
    EXPECT_FLOAT_EQ(offers.Cooldown(), settings.rotation);

    offers.GenerateTargetOffer(AdsOffer::OfferType::Money);
    EXPECT_NE(offers.offer.Value(), nullptr) << "a forced money offer needs no contract";
    EXPECT_EQ(activated, 1);
}

TEST_F(AdsOffersTest, AnEmptyRotationNeverOffersAndLeavingTheCenterDropsTheOffer) {
    contracts.index.SetValue(9);
    offers.GenerateTargetOffer(AdsOffer::OfferType::Money);
    const std::shared_ptr<AdsOffer> shown = offers.offer.Value();
    // Leaving the center drops the offer and marks it as used, so whoever still holds it can tell
    // that it is over.
    offers.Deactivate();
    EXPECT_EQ(offers.offer.Value(), nullptr);
    EXPECT_TRUE(shown->Used.Value());

    settings.offerRotation.clear();
    offers.Activate();
    Run(300);
    EXPECT_EQ(offers.offer.Value(), nullptr);
    // The single activation is the forced offer from the start of the test. With an empty
    // rotation, 300 seconds add none.
    EXPECT_EQ(activated, 1);
}

TEST_F(AdsOffersTest, TheTutorialsHoldTheOffersBackUntilAdFeaturesAreOn) {
    // The fixture has already activated the offers without a tutorial runner. They are stopped
    // here and started again once the runner is announced, so that the new activation finds it.
    offers.Deactivate();
    Tutorial tutorial;
    world.game.broker.Publish(Core::Initialized<Project::ITutorial>{&tutorial});
    contracts.index.SetValue(5);
    offers.Activate();
    Run(200);
    EXPECT_EQ(offers.offer.Value(), nullptr);
    // The rest is still at its full length after 200 seconds, so it is held back and not merely
    // hidden. It starts counting when the ad features come on, which is why a further 80 seconds
    // are needed.
    EXPECT_FLOAT_EQ(offers.Cooldown(), settings.relaxation);
    tutorial.active.SetValue(true);
    Run(80);
    EXPECT_NE(offers.offer.Value(), nullptr);
    offers.Deactivate();
    tutorial.active.SetValue(false);  // nothing follows the runner after the center left
    // Had the controller still followed the runner, switching the features off would have paused
    // it.
    EXPECT_FALSE(offers.paused);
}

}  // namespace
