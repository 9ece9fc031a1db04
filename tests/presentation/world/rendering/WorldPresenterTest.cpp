/*
 * Places looks in the rig's scene, collects a draw list through the shared presenter and checks
 * the items against the camera's own projection. Each test follows one path: create looks, change
 * the scene or camera, take a picture, then find a look's item by its owner address. The draw list
 * is a fixture member refilled by each picture, so an item must be looked up again after every new
 * one. Together the tests cover screen bounds, visibility, draw order, figure poses and the case
 * of no camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../camera/CameraRig.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Screen.h"
#include "platform/frontend/WorldDrawList.h"
#include "presentation/world/rendering/WorldPresenter.h"
#include "presentation/world/rendering/WorldVisual.h"

namespace {

using Platform::Vector3;
using Platform::WorldDrawItem;
using Platform::WorldDrawLayer;
using Platform::WorldPose;
using Platform::Engine::SceneObject;
using Project::WorldVisual;

// The game's rig over a few looks, the picture taken as the window takes it.
class WorldPresenterTest : public CameraTesting::CameraRig {
protected:
    // The scene object owns the look, so the returned reference is valid only until that object is
    // destroyed. The look's center keeps its default unless the test sets it.
    WorldVisual& Look(const char* name, Vector3 at, Vector3 size,
                      WorldDrawLayer layer = WorldDrawLayer::Object) {
        SceneObject& object = world.scene->CreateObject(name);
        object.localPosition = at;
        auto& look = object.AddBehaviour<WorldVisual>();
        look.size = size;
        look.layer = layer;
        return look;
    }
    // Sets the source on each call and collects into the same list, so pointers into the previous
    // picture must not be kept.
    const Platform::WorldDrawList& Picture() {
        Platform::WorldPicture::SetSource(&Project::WorldPresenter::Shared());
        Platform::WorldPicture::Collect(list, Platform::Engine::Screen::Width(),
                                        Platform::Engine::Screen::Height());
        return list;
    }
    // Matches by address, and null means the look was not drawn.
    const WorldDrawItem* ItemOf(const WorldVisual& look) const {
        for (const auto& item : list.items)
            if (item.owner == &look) return &item;
        return nullptr;
    }
    // The source is global, so it is cleared here to keep it from reaching into later tests.
    ~WorldPresenterTest() override { Platform::WorldPicture::SetSource(nullptr); }

    Platform::WorldDrawList list;
};

TEST_F(WorldPresenterTest, ABoxCoversItsCornersOnScreenAndShrinksAsTheCameraZoomsOut) {
    WorldVisual& box = Look("Box", {1, 0, 2}, {2, 1, 3});
    box.center = {0, 0.5f, 0};
    Picture();
    const WorldDrawItem* item = ItemOf(box);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(list.hasCamera);
    // Every corner of the box is inside the item, and two of them on its edges.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    // The object stands at (1, 0, 2) and the center lifts the box by 0.5, so a size of (2, 1, 3)
    // spans x 0 to 2, y 0 to 1 and z 0.5 to 3.5.
    for (float x : {0.0f, 2.0f})
        for (float y : {0.0f, 1.0f})
            for (float z : {0.5f, 3.5f}) {
                const Vector3 s = camera->WorldToScreenPoint({x, y, z});
                left = std::min(left, s.x);
                right = std::max(right, s.x);
                bottom = std::min(bottom, s.y);
                top = std::max(top, s.y);
            }
    EXPECT_NEAR(item->x, left, 0.01f);
    EXPECT_NEAR(item->x + item->width, right, 0.01f);
    EXPECT_NEAR(item->y, bottom, 0.01f);
    EXPECT_NEAR(item->y + item->height, top, 0.01f);
    // Copied out because the next picture refills the list that item points into.
    const float width = item->width;
    EXPECT_GT(item->depth, 0);

    // The orthographic size is half the visible height in world units, so doubling it halves the
    // pixels per unit and with them the width.
    camera->orthographicSize *= 2;
    Picture();
    ASSERT_NE(ItemOf(box), nullptr);
    EXPECT_NEAR(ItemOf(box)->width, width / 2, 0.01f);
}

TEST_F(WorldPresenterTest, OnlyLooksOnScreenOnActiveObjectsAreDrawnAndAGoneOneIsForgotten) {
    WorldVisual& seen = Look("Seen", {0, 0, 0}, {1, 1, 1});
    WorldVisual& far = Look("Far", {500, 0, 0}, {1, 1, 1});
    WorldVisual& hidden = Look("Hidden", {0, 0, 0}, {1, 1, 1});
    hidden.GetSceneObject().SetActive(false);
    WorldVisual& off = Look("Off", {0, 0, 0}, {1, 1, 1});
    off.SetEnabled(false);
    WorldVisual& gone = Look("Gone", {0, 0, 0}, {1, 1, 1});
    Picture();
    EXPECT_NE(ItemOf(seen), nullptr);
    EXPECT_NE(ItemOf(gone), nullptr);
    EXPECT_EQ(ItemOf(far), nullptr);
    EXPECT_EQ(ItemOf(hidden), nullptr);
    EXPECT_EQ(ItemOf(off), nullptr);
    // Kept only to compare addresses; it must not be dereferenced once the object is destroyed.
    const WorldVisual* goneAddress = &gone;
    Platform::Engine::SceneManager::Destroy(gone.GetSceneObject());
    world.Frames();
    Picture();
    // Only Seen is left: Far is out of view, Hidden sits on an inactive object, Off is disabled
    // and Gone is destroyed.
    EXPECT_EQ(list.items.size(), 1u);
    for (const auto& item : list.items)
        EXPECT_NE(item.owner, goneAddress);
    hidden.GetSceneObject().SetActive(true);
    Picture();
    EXPECT_NE(ItemOf(hidden), nullptr);
}

TEST_F(WorldPresenterTest, LayersDrawInOrderFloorsByHeightTheRestFarToNear) {
    WorldVisual& nearBox = Look("Near", {0, 0, -3}, {1, 1, 1});
    WorldVisual& farBox = Look("Far", {0, 0, 3}, {1, 1, 1});
    WorldVisual& figure = Look("Figure", {0, 0, 5}, {0.6f, 1.8f, 0.6f}, WorldDrawLayer::Figure);
    // A wide ground whose centre is nearer than the room floor that lies on it.
    WorldVisual& ground = Look("Ground", {0, -0.1f, -4}, {40, 0.05f, 40}, WorldDrawLayer::Floor);
    WorldVisual& floor = Look("Floor", {0, 0, 4}, {6, 0.1f, 6}, WorldDrawLayer::Floor);
    WorldVisual& wall = Look("Wall", {0, 0, 6}, {6, 3, 0.3f}, WorldDrawLayer::Wall);
    Picture();
    std::vector<const void*> order;
    for (const auto& item : list.items)
        order.push_back(item.owner);
    // Layers come first: the figure at z 5 is drawn last although it is farther than both boxes.
    // Sorted by distance, the ground would follow the floor and cover it; by height, -0.1 comes
    // before 0.
    EXPECT_EQ(order,
              (std::vector<const void*>{&ground, &floor, &wall, &farBox, &nearBox, &figure}));
}

TEST_F(WorldPresenterTest, FiguresStandUprightAndShowWhatTheirAnimatorPlays) {
    WorldVisual& look = Look("Figure", {2, 0, 1}, {0.5f, 2, 0.5f}, WorldDrawLayer::Figure);
    look.center = {0, 1, 0};  // standing on its object's point
    auto& animator = look.GetSceneObject().AddBehaviour<Platform::Anim::Animator>();
    auto controller = std::make_shared<Platform::Anim::AnimatorController>();
    for (const char* name : {"Idle", "Walk", "Fall", "Attack", "Dissolve", "Wave"}) {
        Platform::Anim::AnimatorStateDefinition state;
        state.name = name;
        state.loop = std::string(name) != "Dissolve";
        controller->states.push_back(state);
    }
    animator.controller = controller;
    world.Frames();
    struct Case {
        const char* state;
        WorldPose pose;
    };
    // Wave matches no pose of its own and falls back to Idle, while Fall shows as Stunned.
    for (const Case& c : {Case{"Idle", WorldPose::Idle}, Case{"Walk", WorldPose::Walk},
                          Case{"Fall", WorldPose::Stunned}, Case{"Attack", WorldPose::Attack},
                          Case{"Dissolve", WorldPose::Dissolve}, Case{"Wave", WorldPose::Idle}}) {
        SCOPED_TRACE(c.state);
        // Play restarts the state at time 0, so advancing by 0.25 gives the same pose time in each
        // round.
        animator.Play(Platform::Anim::StringToHash(c.state), 0, 0);
        animator.Advance(0.25f);
        Picture();
        const WorldDrawItem* item = ItemOf(look);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->pose, c.pose);
        EXPECT_NEAR(item->poseTime, 0.25f, 1e-3f);
        // Upright on its foot point, as tall as it is at the camera's scale.
        const Vector3 foot = camera->WorldToScreenPoint({2, 0, 1});
        const float pixelsPerUnit =
            static_cast<float>(Platform::Engine::Screen::Height()) / (2 * camera->orthographicSize);
        EXPECT_NEAR(item->y, foot.y, 0.01f);
        EXPECT_NEAR(item->x + item->width / 2, foot.x, 0.01f);
        // The height is the full 2 units at the camera's scale, not the projection of a tilted
        // box. With a screen 1000 high and an orthographic size of 5, that is 100 pixels per unit
        // and a figure 200 by 50.
        EXPECT_NEAR(item->height, 2 * pixelsPerUnit, 0.01f);
        EXPECT_NEAR(item->width, 0.5f * pixelsPerUnit, 0.01f);
    }
}

TEST_F(WorldPresenterTest, WithoutAMainCameraNothingIsDrawn) {
    Look("Box", {0, 0, 0}, {1, 1, 1});
    // The look at the origin would otherwise be on screen, so the empty list comes from the
    // disabled camera alone.
    camera->SetEnabled(false);
    Picture();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_TRUE(list.items.empty());
}

}  // namespace
