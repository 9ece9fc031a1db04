#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/assets/AddressableWrappers.h"
#include "framework/assets/AssetFiles.h"
#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "support/ContentFixture.h"

namespace {

using Core::AddressableSpritesHandler;
using Core::SpriteWrapper;
using Platform::Engine::Addressables;
using Platform::Engine::AssetReference;
using Platform::Engine::Color;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Platform::Ui::Image;

constexpr Color Transparent{1, 1, 1, 0};

class AddressableWrappersTest : public Testing::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        screen = &SceneManager::CreateScene("Ui").CreateObject("Screen");
    }
    // One frame of the engine: the loader's completions, then behaviours and routines.
    static void Frame(float delta = 0.125f) {
        Addressables::Update();
        SceneManager::Update(delta);
    }
    SpriteWrapper& AddSprite(SceneObject& object, float delay = 0) {
        auto& image = object.AddBehaviour<Image>();
        image.color = {0.5f, 0.5f, 0.5f, 1};
        auto& wrapper = object.AddBehaviour<SpriteWrapper>();
        wrapper.Reset();  // takes the image and its colour as the loaded colour
        wrapper.asset = AssetReference("gem");
        wrapper.delay = delay;
        return wrapper;
    }

    SceneObject* screen = nullptr;
};

TEST_F(AddressableWrappersTest, DelayedLoadsStartAfterTheirDelayWithIsLoadedAlreadySet) {
    auto& now = AddSprite(screen->AddChild("Now"));
    auto& later = AddSprite(screen->AddChild("Later"), 0.5f);
    now.Load();
    later.Load();
    EXPECT_TRUE(now.isLoaded && later.isLoaded);
    EXPECT_TRUE(now.handle.IsValid());  // no delay: the load started in the same step
    EXPECT_FALSE(later.handle.IsValid());
    EXPECT_EQ(now.TargetImage()->color, Transparent);
    Frame();
    ASSERT_NE(now.TargetImage()->sprite, nullptr);
    EXPECT_EQ(now.TargetImage()->sprite->width, 32);
    EXPECT_EQ(now.TargetImage()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    for (int i = 0; i < 2; ++i)
        Frame();
    EXPECT_FALSE(later.handle.IsValid());
    Frame();  // the fourth frame of 0.125 s: the delay has passed
    EXPECT_TRUE(later.handle.IsValid());
    EXPECT_EQ(later.TargetImage()->sprite, nullptr);
    Frame();
    EXPECT_NE(later.TargetImage()->sprite, nullptr);
    // Both share the asset through the loader; each release gives one count back.
    now.Release();
    EXPECT_FALSE(now.isLoaded);
    EXPECT_TRUE(Addressables::IsLoaded("gem"));
    later.Release();
    EXPECT_FALSE(Addressables::IsLoaded("gem"));
    later.Release();  // idle: only clears isLoaded
    EXPECT_FALSE(later.isLoaded);
}

TEST_F(AddressableWrappersTest, SwitchedOffWhileLoadingKeepsIsLoadedUntilReleased) {
    auto& keeps = AddSprite(screen->AddChild("Keeps"), 0.5f);
    auto& lets = AddSprite(screen->AddChild("Lets"));
    lets.releaseOnDisable = true;
    keeps.Load();
    lets.Load();
    screen->SetActive(false);
    EXPECT_TRUE(keeps.isLoaded);
    EXPECT_FALSE(lets.isLoaded);  // released at its own switch-off
    keeps.Load();                 // inactive in the hierarchy: nothing
    screen->SetActive(true);
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_FALSE(keeps.handle.IsValid());  // its routine stopped with the object
    keeps.Load();
    EXPECT_FALSE(keeps.handle.IsValid());  // still counted as loaded
    // The released load was never read.
    EXPECT_EQ(Addressables::LoadsOf("gem"), 0);
    EXPECT_EQ(lets.TargetImage()->sprite, nullptr);
}

TEST_F(AddressableWrappersTest, ALoadStartedThroughTheReferenceIsUsedWithOneMoreCount) {
    auto& wrapper = AddSprite(*screen);
    auto own = wrapper.asset.LoadAssetAsync();
    own.WaitForCompletion();
    wrapper.Load();
    EXPECT_NE(wrapper.TargetImage()->sprite, nullptr);  // at once
    wrapper.Release();
    EXPECT_TRUE(own.IsValid());
    EXPECT_TRUE(Addressables::IsLoaded("gem"));
    wrapper.asset.ReleaseAsset();
    EXPECT_FALSE(Addressables::IsLoaded("gem"));
}

TEST_F(AddressableWrappersTest, HandlerKeepsSpritesOfAScreenShownAgainWithinTheDelay) {
    auto& wrapper = AddSprite(screen->AddChild("Icon"));
    auto& handler = screen->AddBehaviour<AddressableSpritesHandler>();
    handler.releaseDelay = 1;
    ASSERT_EQ(handler.wrappers.size(), 1u);  // found when it woke up
    handler.OnShow(nullptr, 2);
    Frame();
    EXPECT_EQ(Addressables::LoadsOf("gem"), 1);
    handler.OnHide(nullptr, 2);
    Frame(0.5f);
    handler.OnShow(nullptr, 2);
    Frame(0.6f);  // the first hide's delay ends while shown again: nothing is released
    EXPECT_TRUE(wrapper.isLoaded);
    EXPECT_EQ(Addressables::LoadsOf("gem"), 1);

    handler.OnHide(nullptr, 2);
    Frame(1.1f);
    EXPECT_FALSE(wrapper.isLoaded);
    EXPECT_FALSE(Addressables::IsLoaded("gem"));

    // Switched off before the delay passes, the handler never releases.
    handler.OnShow(nullptr, 2);
    Frame();
    handler.OnHide(nullptr, 2);
    screen->SetActive(false);
    screen->SetActive(true);
    Frame(2);
    EXPECT_TRUE(wrapper.isLoaded);
}

TEST_F(AddressableWrappersTest, AuthoredTemplatesCarryWrappersThatLoadOnEnable) {
    const auto value = nlohmann::json::parse(R"({"name": "Card", "active": false, "behaviours": [
        {"type": "Image"},
        {"type": "AtlasedSpriteWrapper", "loadOnEnable": true, "releaseOnDisable": true,
         "asset": {"guid": "icons", "subObjectName": "cash"}}],
        "children": [{"name": "Frame", "behaviours": [
            {"type": "TemplateWrapper", "loadOnEnable": true, "reference": "coin"}]}]})");
    auto templ = Platform::Engine::ContentTypes::MakeTemplate(
        value, Platform::Engine::ContentContext{"t", ""});
    auto& card = SceneManager::Instantiate(*templ, screen);
    auto* image = card.GetBehaviour<Image>();
    card.SetActive(true);
    Frame();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->Name(), "cash");
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
    SceneObject* frame = card.Find("Frame");
    ASSERT_EQ(frame->Children().size(), 1u);
    EXPECT_EQ(frame->Children()[0]->Name(), "Coin");

    card.SetActive(false);
    EXPECT_FALSE(Addressables::IsLoaded("icons[cash]"));
    EXPECT_TRUE(
        Addressables::IsLoaded("coin"));  // the template wrapper does not release on disable

    const auto bad = nlohmann::json::parse(
        R"({"name": "Bad", "behaviours": [{"type": "SpriteWrapper", "asset": ""}]})");
    EXPECT_THROW(Platform::Engine::ContentTypes::MakeTemplate(bad, {"t", ""}),
                 Platform::Engine::ContentError);
}

}  // namespace
