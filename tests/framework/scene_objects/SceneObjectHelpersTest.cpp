/*
 * Exercises singleton lookup, hierarchy searches, object requests and scene persistence against a
 * live scene. The fixture creates one scene named Project and resets the static SceneManager
 * afterwards, which matters because the singleton lookup is static too. Tests build small object
 * trees, then check which object or component the helpers answer with.
 */
#include <gtest/gtest.h>

#include "framework/scene_objects/SceneObjectExtensions.h"
#include "framework/scene_objects/SingletonBehaviour.h"

using namespace Core::Quillmoth;
using namespace Platform::Engine;

namespace {

struct UiManager : SingletonBehaviour<UiManager> {};
struct Marker : Behaviour {};
struct Blocker : Behaviour {};

// Keeps the address of the object it is answered with, so a test can tell whether an answer came
// and from which handler.
struct Requester : SceneObjectRequester {
    SceneObject* answered = nullptr;
    void SetSceneObject(SceneObject& o) override { answered = &o; }
};

class SceneHelpers : public ::testing::Test {
protected:
    void TearDown() override { SceneManager::Reset(); }
    Scene& scene = SceneManager::CreateScene("Project");
};

}  // namespace

TEST_F(SceneHelpers, SingletonIsFoundOnceLoadedAndASecondOneLosesItsComponent) {
    EXPECT_EQ(UiManager::Instance(), nullptr);
    auto& first = scene.CreateObject("UI");
    auto& manager = first.AddBehaviour<UiManager>();
    EXPECT_EQ(UiManager::Instance(), &manager);
    auto& second = scene.CreateObject("UI (2)");
    second.AddBehaviour<UiManager>();
    // Only the surplus component goes; the object that carried it stays alive, and the first
    // manager remains the instance.
    EXPECT_EQ(second.GetBehaviour<UiManager>(), nullptr);
    EXPECT_FALSE(second.IsDestroyed());
    EXPECT_EQ(UiManager::Instance(), &manager);
    SceneManager::Destroy(first);
    EXPECT_EQ(UiManager::Instance(), nullptr);  // a destroyed instance is looked for again
}

TEST_F(SceneHelpers, SingletonFoundBeforeItsCreationStepStaysTheInstance) {
    auto& object = scene.CreateObject("Input");
    object.SetActive(false);
    auto& manager = object.AddBehaviour<UiManager>();
    object.SetActive(true);  // its creation step runs now, after nothing had cached another
    EXPECT_EQ(UiManager::Instance(), &manager);
    SceneManager::Destroy(object);
}

TEST_F(SceneHelpers, FindGrandChildAndHierarchyGathering) {
    auto& root = scene.CreateObject("Root");
    root.AddBehaviour<Marker>();
    root.AddBehaviour<Blocker>();  // the root is never tested against the blocking type
    // The finished tree is Root > A > B > Root and Root > Blocked > Deep. The inner Root shares
    // the name of the search's starting object, which must not be returned.
    auto& a = root.AddChild("A");
    auto& blocked = root.AddChild("Blocked");
    blocked.AddBehaviour<Blocker>();
    blocked.AddChild("Deep").AddBehaviour<Marker>();
    auto& b = a.AddChild("B");
    b.AddBehaviour<Marker>();
    b.AddChild("Root");
    EXPECT_EQ(SceneObjectExtensions::FindGrandChild(root, "B"), &b);
    EXPECT_EQ(SceneObjectExtensions::FindGrandChild(root, "A/B"), &b);
    EXPECT_EQ(SceneObjectExtensions::FindGrandChild(root, "Root"), b.Find("Root"));
    EXPECT_EQ(SceneObjectExtensions::FindGrandChild(a, "Deep"), nullptr);
    auto markers = SceneObjectExtensions::GetComponentsInHierarchyBelow<Marker>(
        root, SceneObjectExtensions::Carries<Blocker>());
    EXPECT_EQ(markers.size(), 2u);  // the root's and B's; Deep sits below a blocker
    // A has no Marker yet, so the first call adds one and the second returns it. Done before the
    // gathering above, this would raise the count to 3.
    auto& once = SceneObjectExtensions::GetOrAddComponent<Marker>(a);
    EXPECT_EQ(&SceneObjectExtensions::GetOrAddComponent<Marker>(a), &once);
}

TEST_F(SceneHelpers, RequesterAsksTheNearestEnabledHandlerOnItsFirstFrame) {
    auto& screen = scene.CreateObject("Screen");
    screen.AddBehaviour<SceneObjectRequestHandler>();
    auto& panel = screen.AddChild("Panel");
    // The panel's handler is nearer to the button but disabled, so the request passes it by and
    // reaches the one on Screen.
    panel.AddBehaviour<SceneObjectRequestHandler>().SetEnabled(false);
    auto& requester = panel.AddChild("Button").AddBehaviour<Requester>();
    EXPECT_EQ(requester.answered, nullptr);
    SceneManager::Update(0.016f);
    EXPECT_EQ(requester.answered, &screen);
}

TEST_F(SceneHelpers, PersistAcrossScenesSurvivesAnUnload) {
    auto& keeper = scene.CreateObject("Audio");
    keeper.AddBehaviour<PersistAcrossScenes>();
    Ref<SceneObject> ref(&keeper);
    SceneManager::UnloadScene("Project");
    EXPECT_TRUE(ref);
}
