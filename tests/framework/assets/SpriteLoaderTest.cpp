/*
 * Checks how sprite loaders take, share and give back holds on addressable sprites, and what the
 * image shows meanwhile. LoadImmediate takes a hold and leaves the image transparent,
 * Addressables::Update finishes the pending loads, and Purge gives the hold back. The shared
 * bookkeeping is read through AddressablesHelper, whose count per key shows how many holds are
 * open. The last test covers sources read from JSON and the exact messages for bad ones.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/assets/AssetJson.h"
#include "framework/assets/SpriteLoader.h"
#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "support/ContentFixture.h"
#include "support/LogCapture.h"

namespace {

using Core::AddressablesHelper;
using Core::SpriteSource;
using Platform::Engine::Addressables;
using Platform::Engine::AssetReference;
using Platform::Engine::Color;
using Platform::Engine::SceneManager;
using Platform::Engine::Sprite;
using Platform::Ui::Image;

constexpr Color Clear{0, 0, 0, 0};

SpriteSource Referenced(const char* guid) {
    SpriteSource source;
    source.sourceType = SpriteSource::SourceType::Reference;
    source.spriteRef = AssetReference(guid);
    return source;
}

// The hold is counted under the atlas and sprite together, so Atlased("cash") appears under the
// key "icons[cash]".
SpriteSource Atlased(const char* sprite) {
    SpriteSource source;
    source.sourceType = SpriteSource::SourceType::AtlasedReference;
    source.atlasedSpriteRef = AssetReference("icons", sprite);
    return source;
}

class SpriteLoaderTest : public Testing::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        auto& scene = SceneManager::CreateScene("Ui");
        image = &scene.CreateObject("Icon").AddBehaviour<Image>();
        other = &scene.CreateObject("Other").AddBehaviour<Image>();
        loader.image = image;
        loader.loadedColor = {1, 0.5f, 1, 1};
    }
    // The loader is a member and outlives this call, so its hold is given back here, while the
    // content fixture is still set up.
    void TearDown() override {
        loader.Purge();
        ContentFixture::TearDown();
    }
    // An absent entry and an entry with no holds both read as 0; a test that must tell them apart
    // calls Find itself.
    static int Count(const std::string& key) {
        const auto* data = AddressablesHelper::Find(key);
        return data ? data->count : 0;
    }

    Image* image = nullptr;
    Image* other = nullptr;
    Core::SpriteLoader loader;
};

TEST_F(SpriteLoaderTest, ShowingAnotherSpriteGivesTheFirstHoldBackFirst) {
    loader.LoadImmediate(Referenced("gem"), /*setNativeSize=*/true);
    EXPECT_EQ(image->color, Clear);
    Addressables::Update();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->width, 32);
    EXPECT_EQ(image->color, loader.loadedColor);
    EXPECT_EQ(Count("gem"), 1);

    // The change happens inside this call, before any Update: gem goes from 1 hold to 0 and is
    // unloaded, and the image turns transparent until cash arrives.
    loader.LoadImmediate(Atlased("cash"), false);
    EXPECT_EQ(Count("gem"), 0);
    EXPECT_FALSE(Addressables::IsLoaded("gem"));
    EXPECT_EQ(image->color, Clear);
    Addressables::Update();
    EXPECT_EQ(image->sprite->Name(), "cash");

    loader.Purge();
    EXPECT_EQ(image->color, Clear);
    EXPECT_EQ(Count("icons[cash]"), 0);
    loader.Purge();  // idle: only transparent
    EXPECT_EQ(image->color, Clear);
}

// A source with a direct sprite needs no load, so it is shown at once, and the gem hold stays at 1
// because this path does not purge.
TEST_F(SpriteLoaderTest, ADirectSpriteKeepsTheEarlierHoldUntilTheNextPurge) {
    loader.LoadImmediate(Referenced("gem"), false);
    Addressables::Update();
    Sprite direct;
    SpriteSource source;
    source.sprite = &direct;
    loader.LoadImmediate(source, false);
    EXPECT_EQ(image->sprite, &direct);
    EXPECT_EQ(Count("gem"), 1);
    loader.Purge();
    EXPECT_EQ(Count("gem"), 0);
}

TEST_F(SpriteLoaderTest, TwoLoadersShareOneLoad) {
    Core::SpriteLoader second;
    second.image = other;
    loader.LoadImmediate(Referenced("gem"), false);
    second.LoadImmediate(Referenced("gem"), false);
    Addressables::Update();
    EXPECT_EQ(Count("gem"), 2);
    EXPECT_EQ(Addressables::LoadsOf("gem"), 1);
    // Of the two holds one remains, so the sprite stays loaded and the other image is untouched.
    loader.Purge();
    EXPECT_TRUE(Addressables::IsLoaded("gem"));
    EXPECT_NE(other->sprite, nullptr);
    EXPECT_EQ(other->color, second.loadedColor);
}

// A load that ends after its hold was given back must neither show a released sprite nor
// replace a newer one.
TEST_F(SpriteLoaderTest, LateLoadsAreDropped) {
    // Without this second hold, purging would unload gem, and the late load would have no live
    // sprite that could wrongly be shown.
    Core::SpriteLoader keeper;
    keeper.image = other;
    keeper.LoadImmediate(Referenced("gem"), false);  // keeps the gem loaded for everyone

    loader.LoadImmediate(Referenced("gem"), false);
    loader.Purge();
    Addressables::Update();
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(image->color, Clear);

    // Gem goes to 2 holds, falls back to 1 when data is requested, and data then keeps its own
    // hold because a direct sprite does not purge. Both loads are overtaken before Update, so
    // neither may replace the direct sprite.
    loader.LoadImmediate(Referenced("gem"), false);
    loader.LoadImmediate(Atlased("data"), false);
    Sprite direct;
    SpriteSource newest;
    newest.sprite = &direct;
    loader.LoadImmediate(newest, false);
    Addressables::Update();
    EXPECT_EQ(image->sprite, &direct);
    EXPECT_EQ(Count("gem"), 1);  // only the keeper's
    EXPECT_EQ(Count("icons[data]"), 1);
    keeper.Purge();
}

TEST_F(SpriteLoaderTest, FailedLoadsStayTransparentAndHeldUntilPurge) {
    Testing::LogCapture log;
    loader.LoadImmediate(Referenced("nowhere"), false);
    Addressables::Update();
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(image->color, Clear);
    // A failed load still counts as a hold, so it needs a Purge like any other; only then does the
    // entry disappear.
    EXPECT_EQ(Count("nowhere"), 1);
    loader.Purge();
    EXPECT_EQ(AddressablesHelper::Find("nowhere"), nullptr);

    SpriteSource bad;
    // The value 3 is outside the source types the loader handles, and it answers with an exception
    // instead of a transparent image.
    bad.sourceType = static_cast<SpriteSource::SourceType>(3);
    EXPECT_THROW(loader.LoadImmediate(bad, false), std::out_of_range);
}

// A renderer has no rect to resize, so native size here means a scale of 1: the object starts at 2
// on each axis and ends at 1 once the sprite is in.
TEST_F(SpriteLoaderTest, RendererLoaderResetsTheScaleForNativeSize) {
    auto& object = SceneManager::GetScene("Ui")->CreateObject("Chest");
    object.localScale = {2, 2, 2};
    Core::SpriteLoader_Renderer renderer;
    renderer.image = &object.AddBehaviour<Core::SpriteRenderer>();
    renderer.LoadImmediate(Referenced("gem"), true);
    Addressables::Update();
    EXPECT_NE(renderer.image->sprite, nullptr);
    EXPECT_EQ(object.localScale, (Platform::Vector3{1, 1, 1}));
    EXPECT_EQ(renderer.image->color, (Color{1, 1, 1, 1}));
}

// A reference may be written as an object with guid and subObjectName or as a bare key string;
// both forms are read here.
TEST_F(SpriteLoaderTest, AuthoredSourcesAreShown) {
    const auto config = nlohmann::json::parse(R"({
        "icon": {"sourceType": "AtlasedReference",
                 "atlasedSpriteRef": {"guid": "icons", "subObjectName": "data"}},
        "portrait": {"sourceType": "Reference", "spriteRef": "gem"}})");
    const Platform::Engine::ContentContext at{"configs/Offer.json", ""};
    loader.LoadImmediate(Core::AssetJson::Sprite(config, "icon", at), false);
    Addressables::Update();
    EXPECT_EQ(image->sprite->Name(), "data");
    EXPECT_EQ(Core::AssetJson::Sprite(config, "portrait", at).spriteRef.guid, "gem");

    struct Case {
        const char* value;
        const char* expected;
    };
    // In order: a source type that authored content may not use, an empty key, and an atlas key
    // that lacks the sprite's name. Each message gives the file, then the JSON path, then the
    // reason.
    for (const auto& c : {
             Case{R"({"sourceType": "Project"})",
                  "configs/Offer.json: /s/sourceType: expected Reference or AtlasedReference"},
             Case{R"({"sourceType": "Reference", "spriteRef": ""})",
                  "configs/Offer.json: /s/spriteRef: the key cannot be empty"},
             Case{R"({"sourceType": "AtlasedReference", "atlasedSpriteRef": "icons"})",
                  "configs/Offer.json: /s/atlasedSpriteRef: names no sprite of the atlas"},
         }) {
        // Wrapping the value under "s" is what makes the expected paths begin with /s.
        const auto value = nlohmann::json::parse(std::string(R"({"s": )") + c.value + "}");
        try {
            Core::AssetJson::Sprite(value, "s", at);
            // Reached only when the bad value was accepted without an exception.
            ADD_FAILURE() << c.value;
        } catch (const Platform::Engine::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

}  // namespace
