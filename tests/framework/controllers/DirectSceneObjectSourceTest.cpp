/*
 * Exercises a scene object source as a template copier, as the holder of one existing object, with
 * no object, and with a kind it does not know. A test asks for an object synchronously or through
 * a task, then hands it back with Release and looks at what became of it. Copies are destroyed on
 * release, while an existing object is just switched off.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/controllers/DirectSceneObjectSource.h"
#include "platform/engine/HeadlessLoop.h"

using namespace Core;
using Platform::Engine::Ref;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

namespace {

class DirectSceneObjectSourceTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the scenes are reset while loop still exists.
    void TearDown() override { SceneManager::Reset(); }
    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Center");
};

TEST_F(DirectSceneObjectSourceTest, ProjectCopiesTheTemplateAndDestroysOnRelease) {
    SceneObject prefab("Chest");
    prefab.SetActive(false);
    SceneObject& parent = scene.CreateObject("Room");
    parent.localPosition = {10, 0, 0};
    DirectSceneObjectSource source(DirectSceneObjectSource::Kind::Project, &prefab);

    // The position is in world space: under a parent at x = 10 the copy must report x = 12, not
    // 22.
    SceneObject* placed = source.GetSceneObjectSync({12, 1, 0}, {}, &parent);
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed, &prefab);
    EXPECT_EQ(placed->Name(), "Chest");
    EXPECT_FALSE(placed->ActiveSelf());  // active as the template is
    EXPECT_EQ(placed->Parent(), &parent);
    EXPECT_EQ(placed->Position(), (Platform::Vector3{12, 1, 0}));

    auto task = source.GetSceneObjectAsync(&parent);
    ASSERT_TRUE(task.IsCompleted());
    Ref<SceneObject> second = task.Result();
    ASSERT_TRUE(second);
    EXPECT_NE(second.Get(), placed);

    // The Ref is taken before the release because it turns false once its object is destroyed; the
    // raw pointer could not show that.
    Ref<SceneObject> first(placed);
    source.Release(placed);
    source.Release(nullptr);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST_F(DirectSceneObjectSourceTest, ExistingObjectIsHandedOutItselfAndSwitchedOffOnRelease) {
    SceneObject& reception = scene.CreateObject("Reception");
    reception.SetActive(false);
    DirectSceneObjectSource source(DirectSceneObjectSource::Kind::ExistingObject, &reception);
    EXPECT_EQ(source.GetSceneObjectSync(nullptr), &reception);
    EXPECT_EQ(source.GetSceneObjectSync(nullptr), &reception);
    EXPECT_TRUE(reception.ActiveSelf());
    SceneObject& unrelated = scene.CreateObject("Other");
    source.Release(&unrelated);  // any object given back switches the configured one off
    // One release is enough after two handouts, so handouts are not counted.
    EXPECT_FALSE(reception.ActiveSelf());
    EXPECT_TRUE(unrelated.ActiveSelf());
}

TEST_F(DirectSceneObjectSourceTest, NoObjectAndUnknownKinds) {
    DirectSceneObjectSource none;
    EXPECT_EQ(none.GetSceneObjectSync(nullptr), nullptr);
    SceneObject& object = scene.CreateObject("Kept");
    none.Release(&object);
    EXPECT_FALSE(object.IsDestroyed());

    // Construction accepts the unknown kind; the error comes when the source is used.
    DirectSceneObjectSource unknown(static_cast<DirectSceneObjectSource::Kind>(1), &object);
    EXPECT_THROW(unknown.GetSceneObjectSync(nullptr), std::out_of_range);
    EXPECT_THROW(unknown.Release(&object), std::out_of_range);
    unknown.Release(nullptr);  // null is ignored before the kind is looked at
    auto task = unknown.GetSceneObjectAsync({}, {}, nullptr);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), std::out_of_range);  // carried by the task
}

}  // namespace
