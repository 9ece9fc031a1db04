/*
 * Exercises scene objects and their behaviours through activation, destruction, copying, delayed
 * calls, lookup, unloading and reparenting. Probe records its lifecycle hooks in one list for the
 * whole file, and tests compare that list with the expected sequence. Scenes live in the global
 * SceneManager, so the fixture empties the list before each test and resets the manager after it.
 * Time passes only when a test calls SceneManager::Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

using namespace Platform::Engine;

namespace {

// Lives longer than the probes, so hooks that run while TearDown resets the manager still have a
// list to write to.
std::vector<std::string> hookEvents;

class Probe : public Behaviour {
public:
    explicit Probe(std::string tag = "p") : tag(std::move(tag)) {}
    std::string tag;
    int updates = 0;

protected:
    void Awake() override { hookEvents.push_back(tag + ".Awake"); }
    void OnEnable() override { hookEvents.push_back(tag + ".OnEnable"); }
    void Start() override { hookEvents.push_back(tag + ".Start"); }
    // Counted rather than recorded, so that frames do not add entries to the hook sequences.
    void Update(float) override { ++updates; }
    void OnDisable() override { hookEvents.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { hookEvents.push_back(tag + ".OnDestroy"); }
    // The added apostrophe tells the hooks of a copy from those of its original; the counter of
    // the copy starts at 0 again.
    std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<Probe>(tag + "'"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { hookEvents.clear(); }
    void TearDown() override { SceneManager::Reset(); }
    // Created while the fixture is constructed, before SetUp. SceneManager owns the scene, so this
    // reference must not be used once the scene is unloaded.
    Scene& scene = SceneManager::CreateScene("Center1");
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(SceneTest, HooksFollowActivationAndEnabling) {
    auto& root = scene.CreateObject("root");
    root.SetActive(false);
    auto& probe = root.AddBehaviour<Probe>("a");
    EXPECT_TRUE(hookEvents.empty());  // no Awake on an inactive object
    root.SetActive(true);
    EXPECT_EQ(hookEvents, (Events{"a.Awake", "a.OnEnable"}));
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    // Start waits for the first update, which is why it follows the disable and enable pair, and
    // the second update does not repeat it.
    SceneManager::Update(0.1f);
    SceneManager::Update(0.1f);
    EXPECT_EQ(hookEvents,
              (Events{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start"}));
    EXPECT_EQ(probe.updates, 2);
}

TEST_F(SceneTest, ParentDeactivationReachesChildrenButNotAlreadyInactiveOnes) {
    auto& root = scene.CreateObject("root");
    auto& on = root.AddChild("on");
    auto& off = root.AddChild("off");
    // Switched off before its probe is added, so that probe is never enabled and has no OnDisable
    // to report when root goes inactive.
    off.SetActive(false);
    on.AddBehaviour<Probe>("on");
    off.AddBehaviour<Probe>("off");
    hookEvents.clear();
    root.SetActive(false);
    EXPECT_EQ(hookEvents, (Events{"on.OnDisable"}));
    EXPECT_FALSE(on.ActiveInHierarchy());
    // The object's own flag is untouched by its parent; only ActiveInHierarchy takes the parents
    // into account.
    EXPECT_TRUE(on.ActiveSelf());
}

TEST_F(SceneTest, DestroyedObjectsAndBehavioursCountAsNull) {
    auto& root = scene.CreateObject("root");
    auto& child = root.AddChild("child");
    Ref<SceneObject> childRef(&child);
    Ref<Probe> probeRef(&child.AddBehaviour<Probe>("c"));
    hookEvents.clear();
    // Takes the child and its probe along. Both references count as null and both hooks have run
    // by the time this returns, ahead of FlushDestroyed.
    SceneManager::Destroy(root);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(hookEvents, (Events{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(scene.Roots().empty());
    SceneManager::FlushDestroyed();
    EXPECT_EQ(childRef.Get(), nullptr);
}

TEST_F(SceneTest, BehaviourMayDestroyItsOwnObjectDuringUpdate) {
    struct SelfDestroyer : Behaviour {
        // Runs while the update is still going through this object's behaviours, so the object's
        // memory must last beyond this call.
        void Update(float) override { SceneManager::Destroy(GetSceneObject()); }
    };
    auto& object = scene.CreateObject("doomed");
    object.AddBehaviour<SelfDestroyer>();
    // Placed after the destroyer on the same object, so the update has one more behaviour to deal
    // with once the object is destroyed.
    object.AddBehaviour<Probe>("after");
    SceneManager::Update(0.1f);  // must not touch freed memory (ASan)
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(SceneTest, InstantiateCopiesKeepingNamesFlagsAndClones) {
    auto& original = scene.CreateObject("Monster");
    original.SetActive(false);
    original.localPosition = {1, 2, 3};
    original.AddBehaviour<Probe>("m");
    auto& eye = original.AddChild("Eye");
    eye.AddBehaviour<Probe>("e");
    hookEvents.clear();
    // The original is inactive and so is its copy, which is why no hook runs here. The hooks come
    // with SetActive(true) below, the parent's before the child's.
    auto& copy = SceneManager::Instantiate(original);
    EXPECT_EQ(copy.Name(), "Monster");
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.localPosition, (Platform::Vector3{1, 2, 3}));
    ASSERT_NE(copy.Find("Eye"), nullptr);
    ASSERT_NE(copy.Find("Eye")->GetBehaviour<Probe>(), nullptr);
    EXPECT_EQ(copy.Find("Eye")->GetBehaviour<Probe>()->tag, "e'");
    EXPECT_TRUE(hookEvents.empty());
    copy.SetActive(true);
    EXPECT_EQ(hookEvents, (Events{"m'.Awake", "m'.OnEnable", "e'.Awake", "e'.OnEnable"}));
    // The copy joins the scene as a second root next to the original.
    EXPECT_EQ(scene.Roots().size(), 2u);
}

TEST_F(SceneTest, TemplatesOutsideScenesNeverRunAndCopiesOfThemDo) {
    // Built directly and owned by the test. Belonging to no scene, it does not count as active in
    // a hierarchy, so its probe gets no hooks.
    SceneObject prefab("Effect");  // held by a loader, in no scene
    prefab.AddBehaviour<Probe>("t");
    EXPECT_FALSE(prefab.ActiveInHierarchy());
    EXPECT_TRUE(hookEvents.empty());
    auto& copy = SceneManager::Instantiate(prefab);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    // The template has no scene to pass on, so the copy goes into the one scene this test has.
    EXPECT_EQ(copy.GetScene(), &scene);
    EXPECT_EQ(hookEvents, (Events{"t'.Awake", "t'.OnEnable"}));
}

TEST_F(SceneTest, InvokeAfterTimeRunsOnceOrStopsWithItsObject) {
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b");
    int ranA = 0, ranB = 0;
    a.AddBehaviour<Probe>().InvokeAfterTime([&] { ++ranA; }, 0.25f);
    b.AddBehaviour<Probe>().InvokeAfterTime([&] { ++ranB; }, 0.25f);
    // At 0.2 s both calls, due at 0.25 s, are still pending when b is switched off and on again.
    // The next update reaches 0.4 s and runs the call of a; the remaining four show that it does
    // not repeat.
    SceneManager::Update(0.2f);
    b.SetActive(false);
    b.SetActive(true);
    for (int i = 0; i < 5; ++i)
        SceneManager::Update(0.2f);
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(ranB, 0);  // switched off first: the routine is gone for good
}

TEST_F(SceneTest, FindAndSearchOfLoadedScenes) {
    auto& root = scene.CreateObject("UI");
    auto& panel = root.AddChild("Panel");
    panel.AddChild("Button");
    // Paths are split at slashes and start below the object searched, so root does not find itself
    // by name. The scene's own Find starts with the roots and does take "UI".
    EXPECT_EQ(root.Find("Panel/Button"), panel.Find("Button"));
    EXPECT_EQ(root.Find("UI"), nullptr);
    EXPECT_EQ(scene.Find("UI/Panel"), &panel);
    EXPECT_EQ(SceneManager::FindObjectOfType<Probe>(), nullptr);
    auto& probe = panel.AddBehaviour<Probe>();
    EXPECT_EQ(SceneManager::FindObjectOfType<Probe>(), &probe);
    // An inactive object hides its probe from the search, though the probe still exists.
    panel.SetActive(false);
    EXPECT_EQ(SceneManager::FindObjectOfType<Probe>(), nullptr);
}

TEST_F(SceneTest, UnloadKeepsPersistentObjects) {
    auto& keeper = scene.CreateObject("Audio");
    // Ties the object to the persistent scene, so that unloading Center1 takes only the other
    // root.
    SceneManager::MarkPersistent(keeper);
    Ref<SceneObject> kept(&keeper);
    Ref<SceneObject> gone(&scene.CreateObject("Level"));
    EXPECT_TRUE(SceneManager::UnloadScene("Center1"));
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_EQ(SceneManager::GetScene("Center1"), nullptr);
    EXPECT_EQ(kept->GetScene(), &SceneManager::PersistentScene());
}

TEST_F(SceneTest, ReparentingUnderOwnDescendantIsRefused) {
    Testing::LogCapture log;
    auto& root = scene.CreateObject("root");
    auto& child = root.AddChild("child");
    // Would close a loop, with root below child and child below root. The call changes nothing and
    // logs one error.
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    // A null parent detaches the child from root but keeps it in the same scene.
    child.SetParent(nullptr);
    EXPECT_EQ(child.GetScene(), &scene);
    EXPECT_TRUE(root.Children().empty());
}

TEST_F(SceneTest, ABehaviourInChildrenIsTheOwnOneElseTheFirstDepthFirstAmongLiveChildren) {
    auto& root = scene.CreateObject("root");
    auto& a = root.AddChild("a");
    // Puts the first probe one level deeper than the one on b: a search by levels would find b
    // first, a depth-first one finds a1.
    auto& a1 = a.AddChild("a1");
    a1.AddBehaviour<Probe>("a1");
    root.AddChild("b").AddBehaviour<Probe>("b");
    EXPECT_EQ(root.GetBehaviourInChildren<Probe>()->tag, "a1") << "depth first, in child order";
    // No flush follows, so the search itself has to pass over a child that is destroyed but
    // perhaps not yet removed.
    SceneManager::Destroy(a1);
    EXPECT_EQ(root.GetBehaviourInChildren<Probe>()->tag, "b") << "a destroyed child is skipped";
    root.AddBehaviour<Probe>("root");
    EXPECT_EQ(root.GetBehaviourInChildren<Probe>()->tag, "root") << "its own comes first";
    // The only child of a is destroyed, and the search does not go upwards to the probe that root
    // now has.
    EXPECT_EQ(a.GetBehaviourInChildren<Probe>(), nullptr);
}
