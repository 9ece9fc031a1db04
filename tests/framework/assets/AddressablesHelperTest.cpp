/*
 * Checks that requests for one asset key share a single load and that the asset stays loaded until
 * the last holder gives it back. The tests request assets, let Addressables::Update finish what is
 * pending, and compare the helper's count for a key with what the loader reports through IsLoaded
 * and LoadsOf. A first asynchronous request stays pending until that update, while a synchronous
 * one finishes inside the call. The last test covers the reference routines, whose load belongs to
 * the AssetReference and leaves no entry in the helper.
 */
#include <gtest/gtest.h>

#include "framework/assets/AddressablesHelper.h"
#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "support/ContentFixture.h"
#include "support/LogCapture.h"

namespace {

using Core::AddressablesHelper;
using Platform::Engine::Addressables;
using Platform::Engine::AssetReference;
using Platform::Engine::SceneObject;
using Platform::Engine::Sprite;

class AddressablesHelperTest : public Testing::ContentFixture {
protected:
    // Answers -1 for a key without an entry, because 0 is a real state: a preloaded asset that
    // nobody holds yet.
    static int Count(const std::string& key) {
        const auto* data = AddressablesHelper::Find(key);
        return data ? data->count : -1;
    }
    const AssetReference gem{"gem", ""};
};

TEST_F(AddressablesHelperTest, OverlappingRequestsShareOneLoadUntilTheLastRelease) {
    auto first = AddressablesHelper::GetAssetAsync<Sprite>(gem);
    auto second = AddressablesHelper::GetAssetAsync<Sprite>(gem);
    EXPECT_FALSE(first.IsCompleted());
    // The count rises with each request, not when the load ends, so two waiting callers already
    // make 2.
    EXPECT_EQ(Count("gem"), 2);
    Addressables::Update();
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(first.Result()->width, 32);
    EXPECT_EQ(Addressables::LoadsOf("gem"), 1);

    // A third holder gets the finished result at once.
    auto third = AddressablesHelper::GetAssetAsync<Sprite>(gem);
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_EQ(Count("gem"), 3);

    for (int i = 0; i < 2; ++i)
        AddressablesHelper::Release(gem);
    // Three requests less two releases leave one holder, which is enough to keep the asset loaded.
    EXPECT_TRUE(Addressables::IsLoaded("gem"));
    AddressablesHelper::Release(gem);
    EXPECT_FALSE(Addressables::IsLoaded("gem"));
    EXPECT_EQ(AddressablesHelper::Find("gem"), nullptr);
    AddressablesHelper::Release(gem);  // a release too many does nothing
    EXPECT_EQ(AddressablesHelper::Find("gem"), nullptr);

    // A later request loads again.
    EXPECT_NE(AddressablesHelper::GetAssetSync<Sprite>(gem), nullptr);
    // LoadsOf is a running total that releases do not lower: the shared load above and this reload
    // make 2.
    EXPECT_EQ(Addressables::LoadsOf("gem"), 2);
}

// The sub-object name is part of the key, so two sprites of one atlas have separate counts, and
// dropping the last count of one leaves the other loaded.
TEST_F(AddressablesHelperTest, SpritesOfOneAtlasAreCountedApart) {
    const AssetReference cash{"icons", "cash"}, data{"icons", "data"};
    EXPECT_EQ(AddressablesHelper::GetGUID(cash), "icons[cash]");
    EXPECT_EQ(AddressablesHelper::GetGUID(gem), "gem");
    Sprite* cashSprite = AddressablesHelper::GetAssetSync<Sprite>(cash);
    Sprite* dataSprite = AddressablesHelper::GetAssetSync<Sprite>(data);
    ASSERT_NE(cashSprite, nullptr);
    ASSERT_NE(dataSprite, nullptr);
    EXPECT_EQ(dataSprite->height, 4);
    EXPECT_EQ(Count("icons[cash]"), 1);
    AddressablesHelper::Release(cash);
    EXPECT_EQ(Count("icons[data]"), 1);
    EXPECT_TRUE(Addressables::IsLoaded("icons[data]"));
    EXPECT_FALSE(Addressables::IsLoaded("icons[cash]"));
}

TEST_F(AddressablesHelperTest, PreloadsNobodyTookAreUnloaded) {
    AddressablesHelper::PreloadAsset<Sprite>(gem);
    EXPECT_EQ(Count("gem"), 0);
    Addressables::Update();
    EXPECT_TRUE(Addressables::IsLoaded("gem"));
    AddressablesHelper::UnloadUnusedAssets();
    EXPECT_EQ(AddressablesHelper::Find("gem"), nullptr);
    EXPECT_FALSE(Addressables::IsLoaded("gem"));

    AddressablesHelper::PreloadAsset<Sprite>(gem);
    // Joins the preload still under way and raises its count from 0 to 1, which protects it from
    // the unload below.
    auto held = AddressablesHelper::GetAssetAsync<Sprite>(gem);
    AddressablesHelper::PreloadAsset<Sprite>(gem);  // a held key is left alone
    EXPECT_EQ(Count("gem"), 1);
    AddressablesHelper::UnloadUnusedAssets();
    Addressables::Update();
    EXPECT_NE(held.Result(), nullptr);
    EXPECT_EQ(Count("gem"), 1);
    // One load for each of the two rounds: the request and the repeated preload of the held key
    // started none of their own.
    EXPECT_EQ(Addressables::LoadsOf("gem"), 2);
}

// Giving back the last count cancels the interest in the load, but the waiting task must still
// complete, with null, or its caller would wait forever.
TEST_F(AddressablesHelperTest, ReleasedBeforeItsLoadEndsTheWaiterResumesWithNothing) {
    auto pending = AddressablesHelper::GetAssetAsync<Sprite>(gem);
    AddressablesHelper::Release(gem);
    Addressables::Update();
    ASSERT_TRUE(pending.IsCompleted());
    EXPECT_EQ(pending.Result(), nullptr);
    EXPECT_EQ(Addressables::LoadsOf("gem"), 0);

    // A failed load gives null, and the count stays for the holder to give back.
    const AssetReference missing{"nowhere", ""};
    Testing::LogCapture log;
    EXPECT_EQ(AddressablesHelper::GetAssetSync<Sprite>(missing), nullptr);
    EXPECT_EQ(Count("nowhere"), 1);
    AddressablesHelper::Release(missing);
    EXPECT_EQ(AddressablesHelper::Find("nowhere"), nullptr);
}

}  // namespace

namespace {

TEST_F(AddressablesHelperTest, ReferenceRoutinesLoadAndInstantiateWithoutCounting) {
    auto& scene = Platform::Engine::SceneManager::CreateScene("Center1");
    auto& host = scene.CreateObject("Host").AddBehaviour<Platform::Ui::Image>();
    AssetReference coin("coin");
    SceneObject* loaded = nullptr;
    SceneObject* placed = nullptr;
    Core::AssetReferenceExtensions::LoadSceneObject(host, coin,
                                                    [&](SceneObject* result) { loaded = result; });
    Core::AssetReferenceExtensions::InstantiateSceneObject(
        host, coin, {3, 0, 0}, {}, [&](SceneObject* result) { placed = result; });
    EXPECT_TRUE(coin.OperationHandle().IsValid());  // the reference keeps its own load
    // Both updates are needed, in this order: the first completes the load, the second lets the
    // routines on the host go on and call back with their results.
    Addressables::Update();
    Platform::Engine::SceneManager::Update(0.1f);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name(), "Coin");
    ASSERT_NE(placed, nullptr);
    // Loading hands out the loaded object itself, while instantiating makes a copy at the given
    // position.
    EXPECT_NE(placed, loaded);
    EXPECT_EQ(placed->Position(), (Platform::Vector3{3, 0, 0}));
    EXPECT_EQ(AddressablesHelper::Find("coin"), nullptr);
    coin.ReleaseAsset();
    EXPECT_FALSE(coin.OperationHandle().IsValid());
}

}  // namespace
