/*
 * Runs the asset system and its pool against fixture content, from the first copy of a template to
 * its return and reuse. The fixture places both behaviours in the scene Project, and a test calls
 * Start before it uses the static AssetSystem calls. Most checks follow one object by its address:
 * taken from the system, released under the pool's object, then handed out again. Failed lookups
 * are judged by the exact text they log. The bundle key test stands apart: it drives a bundle
 * manager directly on a temporary content folder.
 */
#include <gtest/gtest.h>

#include "framework/assets/AssetLoader.h"
#include "framework/assets/AssetSources.h"
#include "framework/assets/AssetSystem.h"
#include "framework/assets/AutoReleaseToDatabase.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Graphics.h"
#include "support/ContentFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using Core::AssetPool;
using Core::AssetSystem;
using Platform::Engine::Ref;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;
using Platform::Engine::TextAsset;
using Platform::Ui::Image;

// These ids have to agree with the fixture database. Several expected messages spell them out as
// text (11, 12 and 20), so renumbering an entry means changing those strings too.
constexpr std::int32_t Coin = 11, Plain = 12, Settings = 20, Child = 31, Greeting = 40, Lost = 41,
                       Bundled = 50, Unbundled = 51;

// Leaves the system uninitialized after SetUp, so that a test decides the editor mode first. The
// system and the pool sit on sibling objects, which lets the tests tell by the parent which of the
// two made or holds an object.
class AssetSystemTest : public Testing::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        auto& scene = SceneManager::CreateScene("Project");
        system = &scene.CreateObject("AssetSystem").AddBehaviour<AssetSystem>();
        pool = &scene.CreateObject("AssetPool").AddBehaviour<AssetPool>();
    }
    // Separate from SetUp because the bundle test calls it a second time, on a replacement system
    // in the other mode. The flag is written before Initialize, so the mode is already settled
    // when the system sets itself up.
    void Start(bool editorMode = true) {
        system->editorMode = editorMode;
        system->Initialize();
    }

    // Borrowed from the scene objects that carry the behaviours. Once a test destroys the system's
    // object this pointer must be replaced or left alone.
    AssetSystem* system = nullptr;
    AssetPool* pool = nullptr;
};

TEST_F(AssetSystemTest, CopiesComeInactiveAndReturnedOnesAreReusedFirst) {
    Start();
    SceneObject* first = AssetSystem::GetAsset(Coin);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Coin");
    // No Coin has been released yet, so there is no queue to serve from and the copy hangs under
    // the system's own object.
    EXPECT_EQ(first->Parent(), &system->GetSceneObject());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_NE(first->Find("Shine"), nullptr);
    EXPECT_EQ(first->localPosition, (Platform::Vector3{1, 2, 3}));
    // The template itself is left active.
    EXPECT_TRUE(AssetSystem::SceneObjectReference(Coin)->ActiveSelf());

    // No id is passed here, so the queue is found through the object's name: Coin leads to 11.
    AssetSystem::Release(first);
    EXPECT_EQ(first->Parent(), &pool->GetSceneObject());
    // The copy arrived with the template's local position of 1, 2, 3. Release clears it, so a
    // reused object does not bring its authored placement back.
    EXPECT_EQ(first->localPosition, (Platform::Vector3{}));
    EXPECT_EQ(AssetSystem::GetAsset(Coin), first);
    // The queue is empty now: a new copy, made by the pool under its own object.
    SceneObject* second = AssetSystem::GetAsset(Coin);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Parent(), &pool->GetSceneObject());
    EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(AssetSystemTest, PoseFormActivatesOnlyReusedObjects) {
    Start();
    auto& parent = SceneManager::GetScene("Project")->CreateObject("Room");
    parent.localPosition = {10, 0, 0};
    // The pose is in world space. With the parent at x = 10, a request for x = 12 has to read back
    // as 12 from Position, not as 22, which is what treating it as a local offset would give.
    SceneObject* copy = AssetSystem::GetAsset(Coin, {12, 1, 0}, {}, &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), &parent);
    EXPECT_EQ(copy->Position(), (Platform::Vector3{12, 1, 0}));

    // This form names the queue by id, so it does not depend on what the object is called at that
    // moment.
    AssetSystem::Release(copy, Coin);
    SceneObject* reused = AssetSystem::GetAsset(Coin, {5, 5, 5}, {}, &parent);
    EXPECT_EQ(reused, copy);
    // A fresh copy stayed inactive above, while the same call on a queued object switches it on.
    // Callers that need a definite state have to set it themselves.
    EXPECT_TRUE(reused->ActiveSelf());
    EXPECT_EQ(reused->Position(), (Platform::Vector3{5, 5, 5}));

    // The parent form zeroes the local placement and leaves the object inactive.
    AssetSystem::Release(reused, Coin);
    EXPECT_EQ(AssetSystem::GetAsset(Coin, &parent), copy);
    EXPECT_EQ(copy->localPosition, (Platform::Vector3{}));
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(AssetSystemTest, DestroyedPooledObjectsAreSkippedAndUnknownNamesPoolUnderZero) {
    Start();
    SceneObject* a = AssetSystem::GetAsset(Coin);
    SceneObject* b = AssetSystem::GetAsset(Coin);
    AssetSystem::Release(a);
    AssetSystem::Release(b);
    // The destroyed object is at the head of the queue, with b behind it. Nothing is flushed
    // before the next request, so the pool must recognise a destroyed entry without waiting for
    // FlushDestroyed.
    SceneManager::Destroy(*a);
    EXPECT_EQ(AssetSystem::GetAsset(Coin), b);

    // A second return of a waiting object would hand it out twice.
    AssetSystem::Release(b);
    {
        Testing::LogCapture log;
        // b is still waiting from the line before the capture. The second return is refused with
        // an error, and the queue keeps a single entry.
        AssetSystem::Release(b);
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"Объект Coin уже возвращён в пул ассета 11"});
    }
    EXPECT_EQ(AssetSystem::GetAsset(Coin), b);
    // The request before this one emptied the queue, so getting b again here would mean that the
    // refused return had been queued after all.
    EXPECT_NE(AssetSystem::GetAsset(Coin), b);

    // Release without an id looks the name up, and a name the database does not know gives 0. The
    // object therefore lands in queue 0 instead of 11, and only a request for 0 brings it back.
    b->SetName("Renamed");
    AssetSystem::Release(b);
    EXPECT_TRUE(pool->HasPoolOfAssets(0));
    EXPECT_EQ(pool->QueuedCount(0), 1u);
    EXPECT_EQ(AssetSystem::GetAsset(0), b);
}

TEST_F(AssetSystemTest, ComponentFormsLogWhatIsMissing) {
    Start();
    Testing::LogCapture log;
    Image* image = AssetSystem::GetAsset<Image>("Coin");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSceneObject().Name(), "Coin");
    // Nothing of Plain is pooled, so the component is missed on the template and the message
    // speaks of the prefab. The pooled case further down words it as the asset instead.
    EXPECT_EQ(AssetSystem::GetAsset<Image>(Plain), nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Нет компонента Platform.Ui.Image на префабе 12"});
    EXPECT_EQ(AssetSystem::ComponentReference<Image>(Plain), nullptr);

    // A pooled object without the component goes back to the end of its queue.
    log.Clear();
    SceneObject* plain = AssetSystem::GetAsset(Plain);
    AssetSystem::Release(plain);
    // One object is waiting, so this request takes it out, finds no Image and puts it back. The
    // count of 1 and the same address afterwards show that the failed request did not lose it.
    EXPECT_EQ(AssetSystem::GetAsset<Image>(Plain), nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Нет компонента Platform.Ui.Image на ассете 12"});
    EXPECT_EQ(pool->QueuedCount(Plain), 1u);
    EXPECT_EQ(AssetSystem::GetAsset(Plain), plain);
}

TEST_F(AssetSystemTest, ObjectsAreCachedByIdAndTypeCheckedOnEveryRead) {
    Start();
    // Without an id the asset is looked up by type, through the entry labelled Unique. It is the
    // same object that the id Settings gives, so both routes share one cached instance.
    auto* settings = AssetSystem::GetObject<TextAsset>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->text, "settings");
    EXPECT_EQ(AssetSystem::GetObject<TextAsset>(Settings), settings);
    EXPECT_EQ(AssetSystem::GetObject<TextAsset>(Greeting)->text, "hello");

    Testing::LogCapture log;
    // Settings is cached as a TextAsset by now. The cache is keyed by id alone, so the type has to
    // be compared on a hit as well; otherwise the caller would get a pointer of the wrong type.
    EXPECT_EQ(AssetSystem::GetObject<Platform::Engine::Sprite>(Settings), nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Ассет 20 не является типом Platform.Engine.Sprite"});

    log.Clear();
    // No Sprite is labelled Unique, so the type lookup gives 0 and the request carries on with
    // that id. The three messages are the trail of it: no unique asset, no information for 0, no
    // asset 0.
    EXPECT_EQ(AssetSystem::GetObject<Platform::Engine::Sprite>(), nullptr);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "Нет уникального ассета в базе для типа Platform.Engine.Sprite Нужно пометить "
                  "ассет этого типа Ассет Лейблом Unique и пересобрать базу ассетов",
                  "Нет информации об ассете в базе 0", "Нет ассета 0 в базе ассетов"}));

    log.Clear();
    // The entry exists but its resource file does not, so the failure comes from loading and not
    // from the database lookup.
    EXPECT_EQ(AssetSystem::GetObject<TextAsset>(Lost), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                             "Не загружается ассет из папки ресурсы Lost Nowhere или ассет не "
                             "является типом Platform.Engine.TextAsset"));
    // Hash answers with the id written in the database, 31, and HashToName goes back from it.
    EXPECT_EQ(AssetSystem::Hash("Child"), Child);
    EXPECT_EQ(*AssetSystem::HashToName(Child), "Child");
    EXPECT_EQ(AssetSystem::GetAssetIdsByLabel("EntityBuilder"),
              (std::vector<std::int32_t>{30, 31}));
}

TEST_F(AssetSystemTest, PreparedPoolsAndCachedAssets) {
    Start();
    // Fills the queue ahead of use: two inactive copies wait before anyone has asked for a Coin.
    system->InstantiateToPool(Coin, 2);
    EXPECT_EQ(pool->QueuedCount(Coin), 2u);
    Testing::LogCapture log;
    // The unknown id is looked up twice on the way, and each miss logs its own line, hence two
    // equal messages. No empty queue may be left behind for 99.
    system->InstantiateToPool(99, 1);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Нет информации об ассете в базе 99",
                                                      "Нет информации об ассете в базе 99"}));
    EXPECT_FALSE(pool->HasPoolOfAssets(99));

    // One call serves both kinds of asset and files the result by kind: Plain is a scene object
    // and goes to the templates, Settings goes to the objects. The last check makes sure that a
    // template is not filed in both.
    system->CashAsset(Plain);
    system->CashAsset(Settings);
    EXPECT_TRUE(system->References()->HasTemplateReference(Plain));
    EXPECT_TRUE(system->References()->HasObjectReference(Settings));
    EXPECT_FALSE(system->References()->HasObjectReference(Plain));
}

TEST_F(AssetSystemTest, BundleEntriesByLoaderKind) {
    // In editor mode the entry is read from its own file, whose text is "direct", and no bundle is
    // opened. The runtime half below loads the same id and gets "bundled", so the text tells which
    // route was taken.
    Start(/*editorMode=*/true);
    EXPECT_EQ(AssetSystem::GetObject<TextAsset>(Bundled)->text, "direct");
    EXPECT_EQ(AssetSystem::Loader()->BundlesManager().OpenCount(), 0);

    auto& runtime = SceneManager::CreateScene("Runtime");
    // The static calls reach whichever system is current, so the old one is destroyed and flushed
    // before its replacement is created. The pool stays behind in the scene Project.
    SceneManager::Destroy(system->GetSceneObject());
    SceneManager::FlushDestroyed();
    system = &runtime.CreateObject("AssetSystem").AddBehaviour<AssetSystem>();
    Start(/*editorMode=*/false);
    auto* bundled = AssetSystem::GetObject<TextAsset>(Bundled);
    ASSERT_NE(bundled, nullptr);
    EXPECT_EQ(bundled->text, "bundled");
    auto& bundles = AssetSystem::Loader()->BundlesManager();
    EXPECT_EQ(bundles.OpenCount(), 1);
    // The bundle was opened for this load only; its asset stays.
    EXPECT_FALSE(bundles.BundleLoaded("pack"));
    EXPECT_EQ(bundled->text, "bundled");

    Testing::LogCapture log;
    EXPECT_EQ(AssetSystem::GetObject<TextAsset>(Unbundled), nullptr);
    // Stops the test unless there is exactly one error, since the next lines index it. The path in
    // the message depends on the machine, so only its fixed beginning and end are searched for.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Не удается загрузить ассет бандл на пути "), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("/AssetBundles/missing"), std::string::npos);
}

TEST(AssetBundlesTest, ABundleWithAMisspeltKeyIsDamaged) {
    Testing::TempDataFolder folder;
    // The content folder is a process-wide setting. The previous one is kept and put back on the
    // last line, or later tests would read from the temporary folder.
    const auto previous = Platform::Engine::ContentFolder::Override(folder.Path());
    std::filesystem::create_directories(folder.Path() / "AssetBundles");
    Platform::DataFolder::WriteAtomic(
        folder.Path() / "AssetBundles" / "good.json",
        std::string_view(R"({"assets": {"R": {"type": "TextAsset", "text": "x"}}})"));
    // Same content as the good bundle plus one unknown key, so that key alone can be the reason
    // for the refusal.
    Platform::DataFolder::WriteAtomic(
        folder.Path() / "AssetBundles" / "bad.json",
        std::string_view(R"({"assets": {"R": {"type": "TextAsset", "text": "x"}}, "asets": {}})"));
    Core::AssetBundlesManager bundles("/AssetBundles/");
    EXPECT_NE(bundles.LoadBundle("good"), nullptr);
    Testing::LogCapture log;
    EXPECT_EQ(bundles.LoadBundle("bad"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    Platform::Engine::ContentFolder::Override(previous);
}

TEST_F(AssetSystemTest, BlueprintsAreLentToTheEntityFramework) {
    Start();
    const Core::EntityBuilder* child = Core::BlueprintSource::Find(Child);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->AssetName(), "Child");
    // Both routes give the same address: the entity framework borrows the blueprint from the asset
    // cache and gets no copy of its own.
    EXPECT_EQ(AssetSystem::GetObject<Core::EntityBuilder>(Child), child);
    auto entity = child->CreateEntity();
    EXPECT_EQ(entity->Type(), Core::TypeAlias::EngineerController);
    // The ancestor's read-only components answer through the child; its authored scene-object
    // source fetches from the pools.
    EXPECT_NE(child->GetComponent(Core::TypeAlias::PictureComponent), nullptr);
    auto* source = child->GetComponent<Core::SceneObjectSourceComponent>();
    ASSERT_NE(source, nullptr);
    auto* fromPools = dynamic_cast<Core::SceneObjectSource*>(source->sceneObjectSource.get());
    ASSERT_NE(fromPools, nullptr);
    EXPECT_EQ(fromPools->sourceType, Core::SourceType::AssetDatabase);
    EXPECT_EQ(fromPools->GetSceneObjectSync(nullptr)->Name(), "Coin");
    // Destroying the system also withdraws it as the source of blueprints. Without that the entity
    // framework would keep a pointer to a dead object.
    SceneManager::Destroy(system->GetSceneObject());
    SceneManager::FlushDestroyed();
    EXPECT_EQ(Core::BlueprintSource::Get(), nullptr);
}

TEST_F(AssetSystemTest, AutoReleaseReturnsTheObjectAfterItsDelayOnEveryEnable) {
    Platform::Engine::HeadlessLoop loop;
    Start();
    SceneObject* coin =
        AssetSystem::GetAsset(Coin, &SceneManager::GetScene("Project")->CreateObject("Hud"));
    // The parent form returned the coin inactive, so the behaviour can be added and its delay set
    // before the first enable starts the timer.
    auto& release = coin->AddBehaviour<Core::AutoReleaseToDatabase>();
    release.delay = 0.5f;
    coin->SetActive(true);
    loop.RunFor(0.4);

    EXPECT_EQ(pool->QueuedCount(Coin), 0u);
    coin->SetActive(false);  // switching off does not stop the timer
    // 0.4 and 0.2 add up to 0.6 seconds, past the delay of 0.5, although the object was switched
    // off in between.
    loop.RunFor(0.2);
    EXPECT_EQ(pool->QueuedCount(Coin), 1u);
    EXPECT_EQ(coin->Parent(), &pool->GetSceneObject());
    EXPECT_FALSE(coin->ActiveSelf());

    // Taken again and enabled, it starts a fresh timer.
    EXPECT_EQ(AssetSystem::GetAsset(Coin, {}, {}, nullptr), coin);
    EXPECT_TRUE(coin->ActiveSelf());
    // The pose form has already activated the reused coin, which started the timer. 0.6 seconds
    // again exceed the delay, so the coin is back in its queue without a further SetActive.
    loop.RunFor(0.6);
    EXPECT_EQ(pool->QueuedCount(Coin), 1u);
}

}  // namespace
