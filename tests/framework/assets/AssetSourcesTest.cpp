/*
 * Checks how asset sources hand out objects, components and plain assets, and take them back, for
 * each kind of source. Addressable requests go through the counts of AddressablesHelper,
 * AssetDatabase objects come from the pool, Project copies a given object, and ExistingObject
 * lends the object itself. Release acts on the source type set at that moment, so an object has to
 * go back while the source still has the kind that produced it. Asynchronous Addressable requests
 * finish in Addressables::Update; the other kinds are ready at once.
 */
#include <gtest/gtest.h>

#include "framework/assets/AssetSources.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "support/ContentFixture.h"
#include "support/LogCapture.h"

namespace {

using Core::AddressablesHelper;
using Core::SourceType;
using Platform::Engine::Addressables;
using Platform::Engine::AssetReference;
using Platform::Engine::Ref;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Platform::Ui::Image;

// The id under which the AssetDatabase kind finds the coin; the Addressable kind uses the key
// "coin" instead.
constexpr std::int32_t Coin = 11;

// Gives each test an initialized asset system, a pool, and a room that serves as the parent of
// what is handed out.
class AssetSourcesTest : public Testing::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        scene = &SceneManager::CreateScene("Center1");
        scene->CreateObject("AssetSystem").AddBehaviour<Core::AssetSystem>();
        scene->CreateObject("AssetPool").AddBehaviour<Core::AssetPool>();
        // The system is reached through its instance, so its behaviour has to be in the scene
        // before this call.
        Core::AssetSystem::Instance()->Initialize();
        room = &scene->CreateObject("Room");
    }
    // A missing entry also reads as 0 here, so tests that must prove the entry is gone ask Find
    // for null.
    static int Count(const std::string& key) {
        const auto* data = AddressablesHelper::Find(key);
        return data ? data->count : 0;
    }

    Platform::Engine::Scene* scene = nullptr;
    SceneObject* room = nullptr;
};

TEST_F(AssetSourcesTest, ExistingObjectIsHandedOutItselfAndSwitchedOffOnRelease) {
    auto& door = scene->CreateObject("Door");
    door.SetActive(false);
    Core::SceneObjectSource source;
    source.sourceType = SourceType::ExistingObject;
    source.sceneObject = &door;
    EXPECT_EQ(source.GetSceneObjectSync(room), &door);
    // The overload with a position lends the same door too, and makes no copy. Getting it has
    // switched the inactive door on.
    EXPECT_EQ(source.GetSceneObjectSync({1, 1, 1}, {}, room), &door);
    EXPECT_TRUE(door.ActiveSelf());
    auto& other = scene->CreateObject("Other");
    // Release switches off the source's own object whatever it is passed: handing in another
    // object turns the door off and leaves that other one active.
    source.Release(&other);
    EXPECT_FALSE(door.ActiveSelf());
    EXPECT_TRUE(other.ActiveSelf());
}

TEST_F(AssetSourcesTest, AddressableCopiesAreCountedAndGiveTheHandleBackAtTheLastRelease) {
    Core::SceneObjectSource source;
    source.sourceType = SourceType::Addressable;
    source.assetRef = AssetReference{"coin", ""};
    // Both requests wait for one load, yet each makes its own copy and holds its own count.
    auto first = source.GetSceneObjectAsync(room);
    auto second = source.GetSceneObjectAsync({4, 0, 0}, {}, room);
    EXPECT_FALSE(first.IsCompleted());
    Addressables::Update();
    SceneObject* a = first.Result().Get();
    SceneObject* b = second.Result().Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Parent(), room);
    EXPECT_TRUE(a->ActiveSelf());  // active as the template is
    EXPECT_EQ(b->Position(), (Platform::Vector3{4, 0, 0}));
    EXPECT_EQ(Count("coin"), 2);
    EXPECT_EQ(Addressables::LoadsOf("coin"), 1);

    // Without a copy to give back the count must not move, or the remaining copies would lose
    // their asset too early.
    source.Release(nullptr);
    EXPECT_EQ(Count("coin"), 2);
    // A Ref turns empty when its object is destroyed, so it can still be tested after the release,
    // when the raw pointers no longer may be used.
    Ref<SceneObject> aRef(a), bRef(b);
    // Destroys this copy and takes the count from 2 to 1, so the asset stays loaded for the other;
    // the second release reaches 0 and unloads it.
    source.Release(a);
    EXPECT_FALSE(aRef);
    EXPECT_TRUE(Addressables::IsLoaded("coin"));
    source.Release(b);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(Addressables::IsLoaded("coin"));

    // The synchronous form copies at once.
    SceneObject* c = source.GetSceneObjectSync(room);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Count("coin"), 1);
    source.Release(c);
    EXPECT_EQ(AddressablesHelper::Find("coin"), nullptr);
}

TEST_F(AssetSourcesTest, AParentDestroyedDuringTheLoadGetsNothingAndTheCountIsGivenBack) {
    Core::SceneObjectSource source;
    source.sourceType = SourceType::Addressable;
    source.assetRef = AssetReference{"coin", ""};
    auto pending = source.GetSceneObjectAsync(room);
    // The count was taken at the request. With the parent gone no copy is made, and the source
    // gives the count back itself, since the caller receives nothing it could release.
    SceneManager::Destroy(*room);
    Addressables::Update();
    ASSERT_TRUE(pending.IsCompleted());
    EXPECT_FALSE(pending.Result());
    EXPECT_EQ(AddressablesHelper::Find("coin"), nullptr);
    EXPECT_FALSE(Addressables::IsLoaded("coin"));
}

TEST_F(AssetSourcesTest, AssetDatabaseKindUsesThePools) {
    Core::SceneObjectSource source;
    source.sourceType = SourceType::AssetDatabase;
    source.asset = Coin;
    auto copied = source.GetSceneObjectAsync({1, 0, 0}, {}, room);
    ASSERT_TRUE(copied.IsCompleted());  // nothing to wait for
    SceneObject* coin = copied.Result().Get();
    ASSERT_NE(coin, nullptr);
    // A fresh pooled copy arrives inactive, whereas the reused one below arrives active, so the
    // state depends on where the object came from.
    EXPECT_FALSE(coin->ActiveSelf());
    source.Release(coin);
    // The release moves the object under the pool instead of destroying it, which is why the plain
    // pointer stays usable and the next request returns the same object.
    EXPECT_EQ(coin->Parent(), &Core::AssetPool::Instance()->GetSceneObject());
    auto reused = source.GetSceneObjectAsync({2, 0, 0}, {}, room);
    EXPECT_EQ(reused.Result().Get(), coin);
    EXPECT_TRUE(coin->ActiveSelf());
}

TEST_F(AssetSourcesTest, ProjectAndNoObjectKinds) {
    auto& templ = scene->CreateObject("Lamp");
    Core::SceneObjectSource source;
    source.sourceType = SourceType::Project;
    source.sceneObject = &templ;
    SceneObject* copy = source.GetSceneObjectSync(room);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &templ);
    EXPECT_EQ(copy->Name(), "Lamp");
    Ref<SceneObject> ref(copy);
    // A Project copy belongs to no pool and has no count, so releasing it destroys it and leaves
    // the template alone.
    source.Release(copy);
    EXPECT_FALSE(ref);

    source.sourceType = SourceType::NoSceneObject;
    EXPECT_EQ(source.GetSceneObjectSync(room), nullptr);
    // With no object kind set, Release ignores its argument, so the lamp stays active.
    source.Release(&templ);
    EXPECT_TRUE(templ.ActiveSelf());
}

TEST_F(AssetSourcesTest, UnknownKindsAreProgrammingErrors) {
    Core::SceneObjectSource source;
    source.sourceType = static_cast<SourceType>(1);
    EXPECT_THROW(source.GetSceneObjectSync(room), std::out_of_range);
    EXPECT_THROW(source.Release(room), std::out_of_range);
    // The asynchronous form does not throw at the call: the error is kept in the task and comes
    // out when Result is read.
    auto task = source.GetSceneObjectAsync(room);
    EXPECT_EQ(task.Status(), Platform::Tasks::TaskStatus::Faulted);
    EXPECT_THROW(task.Result(), std::out_of_range);
    source.Preload();  // ignores every kind but Addressable

    Core::ObjectSource<Platform::Engine::Sprite> sprite;
    sprite.sourceType = static_cast<SourceType>(1);
    EXPECT_THROW(sprite.GetSync(), std::out_of_range);
    Core::ComponentSource<Image> image;
    image.sourceType = static_cast<SourceType>(1);
    auto component = image.GetComponentAsync(room);
    EXPECT_THROW(component.Result(), std::out_of_range);
}

TEST_F(AssetSourcesTest, ComponentSourcesAnswerTheCopysComponent) {
    Core::ComponentSource<Image> source;
    source.sourceType = SourceType::Addressable;
    source.assetRef = AssetReference{"coin", ""};
    auto task = source.GetComponentAsync(room);
    Addressables::Update();
    Image* image = task.Result();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSceneObject().Parent(), room);
    EXPECT_EQ(Count("coin"), 1);
    // Release takes the scene object that carries the component, because the whole copy was handed
    // out and not just the image.
    source.Release(&image->GetSceneObject());
    EXPECT_EQ(AddressablesHelper::Find("coin"), nullptr);

    source.sourceType = SourceType::AssetDatabase;
    source.asset = Coin;
    auto pooled = source.GetComponentAsync(room);
    ASSERT_NE(pooled.Result(), nullptr);
    EXPECT_FALSE(pooled.Result()->GetSceneObject().ActiveSelf());

    auto& existing = scene->CreateObject("Badge").AddBehaviour<Image>();
    existing.GetSceneObject().SetActive(false);
    source.sourceType = SourceType::ExistingObject;
    // For components the existing kind reads this field, and lending or releasing switches the
    // object that owns the component.
    source.component = &existing;
    auto same = source.GetComponentAsync(room);
    EXPECT_EQ(same.Result(), &existing);
    EXPECT_TRUE(existing.GetSceneObject().ActiveSelf());
    source.Release(&existing.GetSceneObject());
    EXPECT_FALSE(existing.GetSceneObject().ActiveSelf());
}

TEST_F(AssetSourcesTest, ObjectSourcesCountOnlyAddressables) {
    Core::ObjectSource<Platform::Engine::Sprite> source;
    source.sourceType = SourceType::Addressable;
    source.assetRef = AssetReference{"gem", ""};
    auto task = source.GetAsync();
    Addressables::Update();
    ASSERT_NE(task.Result(), nullptr);
    EXPECT_EQ(source.GetSync(), task.Result());
    // The synchronous call shares the loaded sprite but still counts as a holder, so two releases
    // are needed before it unloads.
    EXPECT_EQ(Count("gem"), 2);
    source.Release();
    source.Release();
    EXPECT_FALSE(Addressables::IsLoaded("gem"));

    Platform::Engine::Sprite direct;
    source.sourceType = SourceType::Project;
    source.asset = &direct;
    EXPECT_EQ(source.GetAsync().Result(), &direct);
    source.Release();  // nothing held, nothing given back
    EXPECT_EQ(AddressablesHelper::Find("gem"), nullptr);

    Core::ObjectSource<Platform::Engine::TextAsset> settings;
    settings.sourceType = SourceType::AssetDatabase;
    // Database assets are named by id in their own field, since asset holds a direct pointer for
    // the Project kind.
    settings.pooledAsset = 20;
    ASSERT_NE(settings.GetSync(), nullptr);
    EXPECT_EQ(settings.GetSync()->text, "settings");
}

}  // namespace

// The synchronous request finishes the load within the call, so no update is needed, and its
// single count goes back with one release.
TEST_F(AssetSourcesTest, VideoSourcesLoadClipsThroughTheCountedHandles) {
    Core::VideoSource intro;
    intro.sourceType = SourceType::Addressable;
    intro.assetRef = AssetReference{"intro-video", ""};
    auto* clip = intro.GetSync();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->file, "videos/intro.mp4");
    EXPECT_DOUBLE_EQ(clip->length, 12.5);
    EXPECT_EQ(Count("intro-video"), 1);
    intro.Release();
    EXPECT_EQ(Count("intro-video"), 0);
}
