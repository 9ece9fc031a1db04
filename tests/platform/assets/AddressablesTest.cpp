/*
 * Checks keyed asynchronous loading, name-based resource loading and the JSON parsing beneath
 * them. The fixture points the static content folder at the test data, registers a behaviour the
 * door asset needs, and clears the static loader and scene state around its tests. A handle starts
 * unfinished and is completed by Update for all pending loads or by WaitForCompletion for one;
 * releasing it gives up its share of the asset. The ContentContext and ContentJson tests call the
 * parser directly and use no fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

using namespace Platform::Engine;

namespace {

struct Hinge : Behaviour {
    float angle = 0;
    std::unique_ptr<Behaviour> Clone() const override {
        auto copy = std::make_unique<Hinge>();
        // A new Hinge starts at 0, so without this line the instantiated door would not show the
        // 90 that its test expects.
        copy->angle = angle;
        return copy;
    }
};

class AddressablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) + "/content");
        ContentTypes::RegisterBehaviour("Hinge", {"angle"},
                                        [](const nlohmann::json& v, const ContentContext& at) {
                                            auto hinge = std::make_unique<Hinge>();
                                            hinge->angle = at.Float(v, "angle");
                                            return hinge;
                                        });
        // The load count of 1 checked below holds only if nothing is carried over from an earlier
        // test.
        Addressables::Reset();
    }
    void TearDown() override {
        Addressables::Reset();
        Resources::UnloadAll();
        SceneManager::Reset();
        ContentFolder::Override({});
    }
};

}  // namespace

TEST_F(AddressablesTest, LoadsCompleteOnTheNextUpdateAndShareOneRead) {
    auto first = Addressables::LoadAssetAsync("cash-icon");
    // The reference form and the plain key name the same asset, so both handles join one load.
    auto second = Addressables::LoadAssetAsync(AssetReference{"cash-icon", ""});
    bool called = false;
    first.OnCompleted([&](AsyncOperationHandle h) { called = h.Result<Sprite>() != nullptr; });
    // Nothing completes inside the load call itself, which is why a callback added after it cannot
    // miss the result.
    EXPECT_FALSE(first.IsDone());
    Addressables::Update();
    ASSERT_TRUE(called);
    ASSERT_NE(second.Result<Sprite>(), nullptr);
    // Equal pointers show that the handles share one asset rather than two equal ones.
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(second.Result<Sprite>()->width, 64);
    EXPECT_EQ(Addressables::LoadsOf("cash-icon"), 1);
    // Each handle counts as one user: the first release leaves the sprite loaded for the second
    // handle, and the second release unloads it.
    Addressables::Release(first);
    EXPECT_TRUE(Addressables::IsLoaded("cash-icon"));
    Addressables::Release(second);
    EXPECT_FALSE(Addressables::IsLoaded("cash-icon"));
    EXPECT_FALSE(second.IsValid());
}

TEST_F(AddressablesTest, AtlasSpritesAreCountedApartAndWaitCompletesAtOnce) {
    auto gem = Addressables::LoadAssetAsync(AssetReference{"icons", "gem"});
    auto data = Addressables::LoadAssetAsync(AssetReference{"icons", "data"});
    // The sprite name becomes part of the key, so gem and data are counted separately although
    // both come from icons.
    EXPECT_EQ(gem.Key(), "icons[gem]");
    auto* sprite = dynamic_cast<Sprite*>(gem.WaitForCompletion());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "gem");
    // Waiting on gem finishes gem alone; data stays pending until the Update below.
    EXPECT_FALSE(data.IsDone());
    Addressables::Release(gem);
    EXPECT_FALSE(Addressables::IsLoaded("icons[gem]"));
    Addressables::Update();
    EXPECT_TRUE(Addressables::IsLoaded("icons[data]"));
}

TEST_F(AddressablesTest, InstantiateCopiesTheTemplateAndReleaseDestroysTheCopy) {
    auto& scene = SceneManager::CreateScene("Center1");
    auto& room = scene.CreateObject("Room");
    auto handle = Addressables::InstantiateAsync("door", &room);
    auto* door = dynamic_cast<SceneObject*>(handle.WaitForCompletion());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Name(), "Door");
    EXPECT_EQ(door->Parent(), &room);
    EXPECT_TRUE(door->ActiveInHierarchy());
    ASSERT_NE(door->GetBehaviour<Hinge>(), nullptr);
    EXPECT_EQ(door->GetBehaviour<Hinge>()->angle, 90);
    ASSERT_NE(door->Find("Handle"), nullptr);
    // The Handle child is inactive in the copy while the door is active, so Find must reach
    // inactive children too.
    EXPECT_FALSE(door->Find("Handle")->ActiveSelf());
    // Release destroys the instance and leaves the raw door pointer dangling, so a Ref, which
    // turns false, is what can still be tested afterwards.
    Ref<SceneObject> ref(door);
    Addressables::Release(handle);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Addressables::IsLoaded("door"));
}

TEST_F(AddressablesTest, FailuresAreReportedWithFileAndField) {
    Testing::LogCapture log;
    struct Case {
        const char* key;
        const char* expected;
    };
    // The cases fail at successive stages: no catalogue entry, a field of the wrong type, an entry
    // whose file is absent, and an atlas that lacks the named sprite.
    for (auto c : {Case{"unknown", "no entry for the key unknown"},
                   Case{"broken", "sprites/broken.json: /width: expected a number"},
                   Case{"missing-file", "sprites/nowhere.json: /: file not found"},
                   Case{"icons[ruby]", "/sprites/ruby: no such sprite"}}) {
        // Without clearing, a message logged for an earlier key could satisfy the check for this
        // one.
        log.Clear();
        auto handle = Addressables::LoadAssetAsync(c.key);
        // A failed load answers null and sets the status instead of throwing to the caller.
        EXPECT_EQ(handle.WaitForCompletion(), nullptr) << c.key;
        EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed) << c.key;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, c.expected)) << c.key;
        Addressables::Release(handle);
    }
}

TEST_F(AddressablesTest, ResourcesLoadOnceAndStay) {
    auto* text = Resources::Load<TextAsset>("LocalizationSettings");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello");
    EXPECT_EQ(text->Name(), "LocalizationSettings");
    // The same pointer comes back, so the second call does not build a new asset.
    EXPECT_EQ(Resources::Load<TextAsset>("LocalizationSettings"), text);
    // Capture starts after the successful loads, so the one error counted belongs to the missing
    // name.
    Testing::LogCapture log;
    EXPECT_EQ(Resources::Load("Nothing"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(AddressablesTest, ResourcesAnswerNullForAFileWithAWrongKindOfType) {
    const auto folder = std::filesystem::temp_directory_path() / "pv-resources-type-test";
    std::filesystem::create_directories(folder / "resources");
    // All three texts are valid JSON; what is wrong is the shape: a number or an array as the
    // type, and a root that is no object.
    for (const char* text : {R"({"type": 5})", R"({"type": ["SceneObject"]})", "[1, 2]"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(folder / "resources" / "Broken.json") << text;
        ContentFolder::Override(folder);
        Testing::LogCapture log;
        EXPECT_EQ(Resources::Load("Broken"), nullptr) << text;
        // The capture is new in each round, so every failed load has to report again, even for a
        // name that failed before.
        EXPECT_EQ(log.Errors().size(), 1u) << text;
    }
    std::filesystem::remove_all(folder);
}

TEST(ContentContext, ThirtyTwoBitFieldsRefuseWiderNumbers) {
    ContentContext at{"x.json", ""};
    // 4294967296 is 2^32 and would wrap to 0 if cut to 32 bits; 18446744073709551615 is 2^64 - 1
    // and would turn into -1.
    const auto v = nlohmann::json::parse(
        R"({"ok": -5, "big": 4294967296, "huge": 18446744073709551615, "half": 1.5})");
    EXPECT_EQ(at.Int32(v, "ok"), -5);
    EXPECT_EQ(at.Int32(v, "absent", 7), 7);
    // The absent key throws here because no default is passed; with the default 7 above it is
    // accepted.
    for (const char* key : {"big", "huge", "half", "absent"})
        EXPECT_THROW(at.Int32(v, key), ContentError) << key;
}

TEST(ContentJson, NestingBeyondTheLimitIsRefusedBeforeItIsParsed) {
    // For example, nested(2) gives [[1]].
    const auto nested = [](int levels, const std::string& inner = "1") {
        return std::string(levels, '[') + inner + std::string(levels, ']');
    };
    struct Case {
        std::string text;
        bool accepted;
    };
    // An object counts as a level like an array, so MaxJsonDepth - 1 arrays inside one just fit.
    // In the case with the escaped backslash the string ends at the next quote, so the brackets
    // after it are real and, with the outer one, go a level too deep.
    const Case cases[] = {
        {nested(MaxJsonDepth), true},
        {nested(MaxJsonDepth + 1), false},
        {"{\"a\": " + nested(MaxJsonDepth - 1) + "}", true},
        {"{\"a\": " + nested(MaxJsonDepth) + "}", false},
        // Brackets inside strings, escaped quotes included, are text.
        {"[\"" + std::string(200, '[') + "\"]", true},
        {"[\"\\\"" + std::string(200, '{') + "\"]", true},
        {"[\"\\\\\"" + nested(MaxJsonDepth) + "]", false},
        // Thousands of levels: refused before anything copies the value.
        {nested(300000), false},
    };
    for (const Case& c : cases) {
        // The text is cut to 80 characters because the longest case has 600001.
        EXPECT_EQ(JsonDepthWithin(c.text), c.accepted) << c.text.substr(0, 80);
        if (c.accepted) {
            EXPECT_NO_THROW(ParseContentJson(c.text, "deep.json")) << c.text.substr(0, 80);
            continue;
        }
        try {
            ParseContentJson(c.text, "deep.json");
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const ContentError& error) {
            EXPECT_EQ(error.File(), "deep.json");
            EXPECT_NE(std::string(error.what()).find("nested deeper than 64 levels"),
                      std::string::npos);
        }
    }
    // Shallow but malformed text ends in the same exception type as text nested too deep.
    EXPECT_THROW(ParseContentJson("{", "broken.json"), ContentError);
}

TEST_F(AddressablesTest, AReferenceTakingOverAnotherGivesItsOwnLoadBack) {
    AssetReference icon{"cash-icon"};
    // The returned handle is a temporary; the reference itself keeps the load alive.
    icon.LoadAssetAsync().WaitForCompletion();
    ASSERT_TRUE(Addressables::IsLoaded("cash-icon"));
    // Assignment has to release the load held by the old value, or cash-icon would stay loaded
    // with nobody left to release it. The new value has not loaded anything, so its handle is
    // invalid.
    icon = AssetReference{"door"};
    EXPECT_FALSE(Addressables::IsLoaded("cash-icon"));
    EXPECT_FALSE(icon.OperationHandle().IsValid());
    EXPECT_EQ(icon.guid, "door");
}
