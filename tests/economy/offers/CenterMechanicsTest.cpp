/*
 * Runs the VIP campaign and the ad offers inside a loaded fixture center rather than on their own.
 * RegisterCenterMechanics puts the real types behind the aliases, so the center holds controllers
 * that Vip and Offers can cast to. The tests then go through Load, a finished VIP ad and Unload,
 * and read the campaign's effect from the cash a laboratory scanner pays. The campaign can be
 * found by OfCenter, and raises the income, only between Load and Unload.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/offers/AdsOffersController.h"
#include "economy/offers/VipCampaignController.h"
#include "facility/FacilityFixture.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityContracts.h"
#include "facility/rooms/LaboratoryController.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/time/SimpleTimer.h"
#include "platform/engine/Random.h"

namespace {

using Core::BigNumber;
using Project::AdsOffer;
using Project::VipCampaignController;

// The fixture center with the economy's own VIP campaign and ad offers.
class CenterMechanicsTest : public Testing::FacilityFixture {
protected:
    void RegisterCenterMechanics() override {
        using A = Core::TypeAlias;
        Core::TypeUtilities::Register<VipCampaignController>(A::VipCampaignController);
        Core::TypeUtilities::Register<Project::VipCampaignStatus>(A::VipCampaignStatus);
        Core::TypeUtilities::Register<Project::AdsOffersController>(A::AdsOffersController);
    }
    VipCampaignController* Vip() {
        return dynamic_cast<VipCampaignController*>(Center().VipCampaign);
    }
    Project::AdsOffersController* Offers() {
        return dynamic_cast<Project::AdsOffersController*>(Center().AdsOffers);
    }
    // The center the campaign answers OfCenter for.
    Project::CenterType VipCenter() {
        return static_cast<Project::CenterType>(Center().Entity()->GetDimensionName());
    }
    // The cash in the laboratory's bubble after one completed interaction of its scanner.
    BigNumber ScannerPayout() {
        auto* scanner =
            dynamic_cast<Project::BaseInteractionFacilityBehaviour*>(Lab(0).Facilities().at(0));
        EXPECT_NE(scanner, nullptr);
        Project::FacilityCurrencyInfo* bubble = Lab(0).CurrencyInfo();
        EXPECT_NE(bubble, nullptr);
        // EXPECT_NE lets the function run on, and ASSERT_NE cannot be used where a value is
        // returned, so this return keeps a null pointer from being dereferenced after the failure
        // is recorded.
        if (scanner == nullptr || bubble == nullptr) return BigNumber::Zero;
        // The bubble may already hold cash, so the payout is a difference: 100 before and 250
        // after count as 150.
        const BigNumber before = bubble->currencies.Get(Project::Currency::Cash);
        scanner->OnCompleted(nullptr, scanner->InteractionInfos()[0].get());
        return bubble->currencies.Get(Project::Currency::Cash) - before;
    }
};

TEST_F(CenterMechanicsTest, TheCampaignAndTheOffersRunWithTheCenterAndTheCampaignRaisesThePayout) {
    VipCampaignController* vip = Vip();
    ASSERT_NE(vip, nullptr);
    ASSERT_NE(Offers(), nullptr);
    EXPECT_EQ(Center().IncomeFactor(), vip);
    EXPECT_EQ(VipCampaignController::OfCenter(VipCenter()), nullptr) << "not loaded yet";

    Load();
    EXPECT_EQ(VipCampaignController::OfCenter(VipCenter()), vip);
    EXPECT_EQ(ScannerPayout(), BigNumber(100.0)) << "no campaign: the tier's income";
    vip->CreateOffer()->ApplyEffect();
    ASSERT_TRUE(vip->IsActive().Value());
    EXPECT_FLOAT_EQ(Project::CenterIncomeFactor::Current(), 1.5f);
    EXPECT_EQ(ScannerPayout(), BigNumber(150.0)) << "the campaign's factor";

    // The money offer is worth the laboratories' income, not the floor of a center without it.
    Platform::Engine::Random::InitState(7);
    Offers()->GenerateTargetOffer(AdsOffer::OfferType::Money);
    // The shared pointer keeps the offer alive after Unload has cleared the controller's value, so
    // its Used flag can still be read.
    const std::shared_ptr<AdsOffer> shown = Offers()->offer.Value();
    auto* money = dynamic_cast<Project::MoneyInstantIncomeOffer*>(shown.get());
    ASSERT_NE(money, nullptr);
    const Project::AdsOffersSettings settings;
    const BigNumber income =
        Center().GetIncomePerHourFromLab(Lab(0)) + Center().GetIncomePerHourFromLab(Lab(1));
    // The seed is set again before GenerateMoney so that it draws the same random numbers as the
    // controller's offer did; without that the two amounts could differ although the income is
    // equal.
    Platform::Engine::Random::InitState(7);
    const BigNumber expected = settings.GenerateMoney(income);
    Platform::Engine::Random::InitState(7);
    // If zero income gave the same amount, the comparison below could not tell whether the
    // laboratories' income was used at all.
    ASSERT_NE(expected, settings.GenerateMoney(BigNumber::Zero)) << "the fixture earns enough";
    EXPECT_EQ(money->Money(), expected);

    Unload();
    EXPECT_EQ(VipCampaignController::OfCenter(VipCenter()), nullptr);
    EXPECT_EQ(Offers()->offer.Value(), nullptr) << "the offer goes with the center";
    EXPECT_TRUE(shown->Used.Value());
    ASSERT_NE(vip->CampaignTimer(), nullptr);
    EXPECT_EQ(vip->CampaignTimer()->State(), Project::SimpleTimerState::Canceled);
    EXPECT_FLOAT_EQ(Project::CenterIncomeFactor::Current(), 1.0f) << "no current center";
}

TEST_F(CenterMechanicsTest, ACampaignLeftByTheLastVisitRunsAgainAtTheNextOne) {
    Load();
    Vip()->CreateOffer()->ApplyEffect();
    Unload();
    // Unload cancelled the timer but left it with the campaign; the new visit has to find it and
    // set it running, or the remaining 15 minutes would be lost.
    Load(true);
    ASSERT_NE(Vip()->CampaignTimer(), nullptr);
    EXPECT_EQ(Vip()->CampaignTimer()->State(), Project::SimpleTimerState::Active);
    EXPECT_TRUE(Vip()->IsActive().Value());
    EXPECT_EQ(Vip()->TimeLeft(), 15 * 60) << "the fixture's server time stands still";
    EXPECT_EQ(ScannerPayout(), BigNumber(150.0));
}

}  // namespace
