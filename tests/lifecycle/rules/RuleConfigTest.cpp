/*
 * Checks rule configs, which pair a condition with rules that switch blocks and tutorial tags on
 * and off. The condition sends a bool whenever the contract index is sent, and the fixture passes
 * each one to the config's Toggle, which hands it on to the rules. Rules and conditions act on the
 * fixture's fake game without being given it, so a test changes the index or the obelisk level
 * there and reads the blocks and tags back. The last two tests build configs from JSON, one valid
 * and the others faulty.
 */
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/rules/RuleConfig.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "lifecycle/GameRootFakes.h"
#include "lifecycle/rules/Condition.h"
#include "lifecycle/rules/Rule.h"
#include "platform/assets/ContentLoader.h"
#include "platform/rx/Subscription.h"

namespace {

using Project::ContractCompletedCondition;
using Project::RuleConfig;
using Project::ToggleBlockAvailability;
using Project::ToggleTutorialObject;

// Google Test makes a new fixture for each test, so block availability, call counts, tags and the
// contract index do not leak from one test into the next.
class RuleConfigTest : public ::testing::Test {
protected:
    // The number is the obelisk level the block needs: block 0 opens at level 1 and block 1 at
    // level 3. At level 2 the two therefore differ, which the deactivation test relies on.
    RuleConfigTest() {
        game.center.blocks.push_back(std::make_unique<Testing::FakeBlock>(1));
        game.center.blocks.push_back(std::make_unique<Testing::FakeBlock>(3));
    }

    // What the center's rules controller does while the mechanics run.
    Platform::Rx::Subscription Run(RuleConfig& config) {
        // The lambda holds the config by reference, so the config must outlive the returned
        // subscription. The tests declare the subscription after the config, and it is therefore
        // destroyed first.
        return config.ActiveObservable().Subscribe(
            [&config](bool active) { config.Toggle(active); });
    }
    static std::unique_ptr<RuleConfig> Config(int contractIndex) {
        auto config = std::make_unique<RuleConfig>();
        config->condition = std::make_unique<ContractCompletedCondition>(contractIndex);
        return config;
    }
    Testing::FakeBlock& Block(int index) { return *game.center.blocks[index]; }

    Testing::FakeGame game;
};

TEST_F(RuleConfigTest, ContractCompletedConditionHoldsOnceTheContractIsDone) {
    ContractCompletedCondition condition(2);
    std::vector<bool> values;
    auto sub = condition.ActiveObservable().Subscribe([&](bool v) { values.push_back(v); });
    // The forced notification sends the second 4 although the value is unchanged, and the
    // condition passes it on as another true: it does not filter repeats. Contract 2 counts as
    // done once the index has moved past it, so 2 still gives false and 3 the first true.
    for (int index : {1, 2, 3, 4, 4})
        game.contracts.index.SetValueAndForceNotify(index);
    EXPECT_EQ(values, (std::vector<bool>{false, false, false, true, true, true}))
        << "current value first, then one value per index sent";
    for (int active = 0; active < 6; ++active) {
        EXPECT_EQ(ContractCompletedCondition::Holds(2, active), active >= 3) << active;
    }
}

TEST_F(RuleConfigTest, BlockAvailabilityFollowsTheConditionAndTheObeliskLevel) {
    struct Case {
        // With inverse the rule wants the condition not to hold, but the obelisk level is needed
        // either way: in the last case index 0 satisfies the inverted rule, and level 0 still
        // keeps the block closed.
        bool inverse;
        int obeliskLevel;
        int contractIndex;
        bool expected;
    };
    // Block 0 needs obelisk level 1; the condition holds from contract index 1 on.
    const Case cases[] = {
        {false, 1, 0, false}, {false, 1, 1, true}, {false, 0, 1, false},
        {true, 1, 0, true},   {true, 1, 1, false}, {true, 0, 0, false},
    };
    for (const Case& c : cases) {
        game.center.obelisk.level = c.obeliskLevel;
        game.contracts.index.SetValue(c.contractIndex);
        auto config = Config(0);
        // Level and index are set before the config runs, so the first value sent on subscribing
        // already decides the result.
        config->rules.push_back(std::make_unique<ToggleBlockAvailability>(0, c.inverse));
        auto sub = Run(*config);
        EXPECT_EQ(Block(0).available, c.expected) << "inverse " << c.inverse << " level "
                                                  << c.obeliskLevel << " index " << c.contractIndex;
    }
}

TEST_F(RuleConfigTest, DeactivateRestoresTheObeliskAvailabilityAndRemovesTags) {
    auto config = Config(0);
    config->rules.push_back(std::make_unique<ToggleBlockAvailability>(0, false));
    config->rules.push_back(std::make_unique<ToggleBlockAvailability>(1, false));
    config->rules.push_back(std::make_unique<ToggleTutorialObject>("hint", true));
    // High enough for block 0, which needs 1, and too low for block 1, which needs 3. The hint
    // rule is inverted, so its tag is present while the condition does not hold.
    game.center.obelisk.level = 2;
    {
        auto sub = Run(*config);
        EXPECT_FALSE(Block(0).available);
        EXPECT_EQ(game.tutorial.tags, std::vector<std::string>{"hint"});
        game.contracts.index.SetValue(1);
        EXPECT_TRUE(Block(0).available);
        EXPECT_FALSE(Block(1).available) << "the obelisk is too low for block 1";
        EXPECT_TRUE(game.tutorial.tags.empty());
        game.contracts.index.SetValue(0);
        EXPECT_EQ(game.tutorial.tags, std::vector<std::string>{"hint"});
    }
    // The index is back at 0, so the condition does not hold, yet block 0 opens: after Deactivate
    // the obelisk level alone decides. The subscription has ended before this, so no later value
    // can apply the rules again.
    config->Deactivate();
    EXPECT_TRUE(Block(0).available);
    EXPECT_FALSE(Block(1).available);
    EXPECT_TRUE(game.tutorial.tags.empty());

    const int calls = Block(0).calls;
    game.contracts.index.SetValue(1);
    EXPECT_EQ(Block(0).calls, calls) << "the ended subscription toggles nothing";
}

TEST_F(RuleConfigTest, RulesWithoutTheirTargetDoNothing) {
    ToggleBlockAvailability missing(7, false);
    missing.Toggle(true);
    missing.Deactivate();
    ToggleBlockAvailability negative(-1, false);
    negative.Toggle(true);
    // The fakes count their calls, so this also rules out a call that would have left the
    // availability unchanged.
    EXPECT_EQ(Block(0).calls + Block(1).calls, 0);

    game.hasCenter = false;
    ToggleBlockAvailability noCenter(0, false);
    noCenter.Toggle(true);
    EXPECT_EQ(Block(0).calls, 0);

    // Without a condition there is no first value either, not even false, so such a config would
    // never have its rules toggled.
    RuleConfig empty;
    bool emitted = false;
    auto sub = empty.ActiveObservable().Subscribe([&](bool) { emitted = true; });
    EXPECT_FALSE(emitted);
}

TEST_F(RuleConfigTest, AuthoredConfigsAreReadAsContentAssets) {
    // Must come before MakeAsset, which finds the class to build by the "type" in the JSON.
    Project::RegisterLifecycleContent();
    const Platform::Engine::ContentContext at{"configs/rules/Block2Gate.json", ""};
    auto asset = Platform::Engine::ContentTypes::MakeAsset(nlohmann::json::parse(R"({
        "type": "RuleConfig",
        "condition": {"type": "ContractCompletedCondition", "index": 0},
        "rules": [{"type": "ToggleBlockAvailability", "index": 1},
                  {"type": "ToggleTutorialObject", "tag": "block2_lock", "inverse": true}]
    })"),
                                                           at);
    auto* config = dynamic_cast<RuleConfig*>(asset.get());
    ASSERT_NE(config, nullptr);
    // The name is the file's name from the context, without folder and extension; the JSON holds
    // none.
    EXPECT_EQ(config->Name(), "Block2Gate");
    ASSERT_EQ(config->rules.size(), 2u);
    // Level 5 is above the 3 that block 1 needs, so the condition alone decides. The block rule
    // leaves out "inverse" and follows the condition directly.
    game.center.obelisk.level = 5;
    auto sub = Run(*config);
    EXPECT_FALSE(Block(1).available);
    EXPECT_EQ(game.tutorial.tags, std::vector<std::string>{"block2_lock"});
    game.contracts.index.SetValue(1);
    EXPECT_TRUE(Block(1).available);
    EXPECT_TRUE(game.tutorial.tags.empty());
}

TEST(RuleConfigContentTest, FaultsNameTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The field is a path from the root with positions counted from 0. In the case with "Explode"
    // the first rule is valid, so the fault is in the second and is named /rules/1/type.
    const Case cases[] = {
        {R"({"rules": []})", "/condition"},
        {R"({"condition": {"type": "Weather"}})", "/condition/type"},
        {R"({"condition": {"type": "ContractCompletedCondition"}})", "/condition/index"},
        {R"({"condition": {"type": "ContractCompletedCondition", "index": 1}, "rules": {}})",
         "/rules"},
        {R"({"condition": {"type": "ContractCompletedCondition", "index": 1},
             "rules": [{"type": "ToggleTutorialObject", "tag": "a"}, {"type": "Explode"}]})",
         "/rules/1/type"},
        {R"({"condition": {"type": "ContractCompletedCondition", "index": 1},
             "rules": [{"type": "ToggleTutorialObject"}]})",
         "/rules/0/tag"},
    };
    for (const Case& c : cases) {
        try {
            RuleConfig::FromJson(nlohmann::json::parse(c.json), {"rules.json", ""});
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const Platform::Engine::ContentError& error) {
            EXPECT_EQ(error.File(), "rules.json");
            EXPECT_EQ(error.Field(), c.field) << c.json << ": " << error.what();
        }
    }
}

}  // namespace
