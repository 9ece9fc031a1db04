/*
 * Checks how dimension names and entities resolve to dimensions and message brokers through two
 * separately installed sources, one for the application and one for the game. The fixture installs
 * both before each test with lambdas that hand out addresses of its own members, so the tests
 * compare addresses rather than contents. The tests go from plain lookup to names that do not
 * resolve, and then to a sequence step that resolves a name and makes the result the current
 * dimension.
 */
#include "framework/entities/DimensionsUtility.h"

#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "framework/entities/SetCurrentDimension.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/state_machines/SequenceSSM.h"
#include "platform/rx/MessageBroker.h"

namespace {

using Core::DimensionName;
using Core::DimensionsUtility;

class DimensionsUtilityTest : public Testing::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        // Both lambdas capture this fixture and both sources get pointers to its brokers, so what
        // they hand out lives as long as the running test. This lambda answers appTemp for
        // whatever is not Application and so cannot report an unknown name; the null answer comes
        // from the game lambda.
        DimensionsUtility::SetApplicationSource(
            [this](DimensionName name) {
                return name == DimensionName::Application ? &application : &appTemp;
            },
            &appBroker);
        DimensionsUtility::SetGameSource(
            [this](DimensionName name) -> Core::Dimension* {
                if (name == DimensionName::General) return &general;
                if (name == DimensionName::Realm1) return &realm;
                return nullptr;
            },
            &gameBroker);
    }

    Core::Dimension application{DimensionName::Application};
    Core::Dimension appTemp{DimensionName::AppTemp};
    Core::Dimension general{DimensionName::General};
    Core::Dimension realm{DimensionName::Realm1};
    Platform::Rx::MessageBroker appBroker;
    Platform::Rx::MessageBroker gameBroker;
};

TEST_F(DimensionsUtilityTest, NamesResolveToTheirHoldersAndBrokers) {
    EXPECT_EQ(&DimensionsUtility::GetDimension(DimensionName::Application), &application);
    EXPECT_EQ(&DimensionsUtility::GetDimension(DimensionName::AppTemp), &appTemp);
    EXPECT_EQ(&DimensionsUtility::GetDimension(DimensionName::General), &general);
    // The entity takes its dimension from the one it is added to, and the lookups by entity start
    // from there: Realm1 leads to the game broker, AppTemp below to the application broker.
    Core::Entity& entity = realm.AddEntity(Typed(Core::TypeAlias::BlockController));
    EXPECT_EQ(&DimensionsUtility::DimensionOf(entity), &realm);
    EXPECT_EQ(&DimensionsUtility::GetDimensionBroker(entity), &gameBroker);
    Core::Entity& app = appTemp.AddEntity(Typed(Core::TypeAlias::GameCycleController));
    EXPECT_EQ(&DimensionsUtility::GetDimensionBroker(app), &appBroker);
}

TEST_F(DimensionsUtilityTest, UnresolvableNamesThrow) {
    for (DimensionName name :
         {DimensionName::None, DimensionName::Event2, static_cast<DimensionName>(77)}) {
        // The two lookups fail with different exception types, so a caller that handles one does
        // not thereby handle the other.
        EXPECT_THROW(DimensionsUtility::GetDimension(name), std::invalid_argument);
        EXPECT_THROW(DimensionsUtility::GetDimensionBroker(name), std::out_of_range);
    }
    try {
        DimensionsUtility::GetDimension(DimensionName::Event2);
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Нет Dimension для – Event2");
    }
    // Without a game loaded, game dimensions do not resolve.
    DimensionsUtility::ClearGameSource();
    EXPECT_THROW(DimensionsUtility::GetDimension(DimensionName::General), std::invalid_argument);
    EXPECT_EQ(DimensionsUtility::TryGetDimension(DimensionName::General), nullptr);
    // The application source is held apart from the game source, so clearing the latter leaves it
    // working.
    EXPECT_EQ(&DimensionsUtility::GetDimension(DimensionName::Application), &application);
}

TEST_F(DimensionsUtilityTest, SetCurrentDimensionStepSetsTheCurrentDimension) {
    // Starts as true so that a completion callback that does not run fails the test. It is read
    // right after CreateAndRun, which means the sequence must finish within that call.
    bool failed = true;
    auto machine = Core::SequenceSSM::CreateAndRun(
        [&](Core::SequenceSSM& ssm) { failed = ssm.IsFailed(); },
        {std::make_shared<Core::SetCurrentDimension>(DimensionName::Realm1)});
    EXPECT_FALSE(failed);
    EXPECT_EQ(Core::Dimension::Current(), &realm);

    // An unresolvable name raises the resolver's error and leaves the current dimension.
    EXPECT_THROW(Core::SequenceSSM::CreateAndRun(
                     {std::make_shared<Core::SetCurrentDimension>(DimensionName::Event2)}),
                 std::invalid_argument);
    EXPECT_EQ(Core::Dimension::Current(), &realm);

    {
        // The dimension dies at the end of this block while it is still current. Current must then
        // become null, neither dangling nor returning to realm.
        Core::Dimension temporary(DimensionName::GameTemp);
        Core::Dimension::SetCurrent(&temporary);
    }
    EXPECT_EQ(Core::Dimension::Current(), nullptr);
}

}  // namespace
