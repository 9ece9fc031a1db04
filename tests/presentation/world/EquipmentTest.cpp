/*
 * Checks how EquipmentController hangs copies of item templates on the bones of a small figure and
 * takes them off again. The fixture builds the figure, binds the controller to its armature and
 * keeps inactive templates in a second scene. The tests equip through sources that point at those
 * templates, then read back parents, world positions and the equipped list. They also check what
 * becomes of an item after a disarm, a rebind, a release and a disable.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/assets/AssetSources.h"
#include "platform/math/Rotation.h"
#include "platform/scene/Scene.h"
#include "presentation/world/EquipmentController.h"

using namespace Project;
using Platform::Engine::Ref;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

namespace {

class EquipmentTest : public ::testing::Test {
protected:
    // The bones are in place before Bind runs. The local positions add up from the figure down, so
    // hand.R lies at (5.4, 1.2, 5) in the world.
    EquipmentTest() {
        figure.localPosition = {5, 0, 5};
        auto& armature = figure.AddChild("Armature");
        auto& chest = armature.AddChild("lower_chest");
        chest.localPosition = {0, 1, 0};
        auto& hand = chest.AddChild("hand.R");
        hand.localPosition = {0.4f, 0.2f, 0};
        controller.Bind(&armature);
    }
    // SceneManager is static, so scenes left by one test would still be there for the next.
    ~EquipmentTest() override { SceneManager::Reset(); }

    // Makes an inactive template and a project source that refers to it. The item is lifted by 0.1
    // in y, which the tests use to tell the offset from the bone's own position.
    std::shared_ptr<Core::SceneObjectSource> Source(const char* name, SlotType slot) {
        auto& t = templates.CreateObject(name);
        t.SetActive(false);
        auto& item = t.AddBehaviour<Item>();
        item.slotType = slot;
        item.offset = {0, 0.1f, 0};
        auto source = std::make_shared<Core::SceneObjectSource>();
        source->sourceType = Core::SourceType::Project;
        source->sceneObject = Ref<SceneObject>(&t);
        return source;
    }

    // The order of these members matters: each initialiser uses the ones above it, so the scene
    // must come before the figure and the figure before its controller.
    Platform::Engine::Scene& scene = SceneManager::CreateScene("Center1");
    Platform::Engine::Scene& templates = SceneManager::CreateScene("Templates");
    SceneObject& figure = scene.CreateObject("Engineer");
    EquipmentController& controller = figure.AddBehaviour<EquipmentController>();
};

}  // namespace

TEST_F(EquipmentTest, BindsSixSlotsInOrderAndLeavesMissingBonesEmpty) {
    const auto& slots = controller.Slots();
    ASSERT_EQ(slots.size(), 6u);
    const SlotType order[] = {SlotType::RightHand, SlotType::LeftHand, SlotType::LowerChest,
                              SlotType::Pivot,     SlotType::Hips,     SlotType::UpperChest};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(slots[i].slotType, order[i]);
    EXPECT_EQ(slots[0].bone->Name(), "hand.R");
    // The rig has no left hand. The slot keeps its place in the list with an empty bone, so the
    // indices of the later slots do not shift.
    EXPECT_FALSE(slots[1].bone);
    // The pivot slot is the object that carries the controller, not the armature handed to Bind.
    EXPECT_EQ(slots[3].bone.Get(), &figure);
}

TEST_F(EquipmentTest, EquipsOnTheBoneAndDisarmsTheNewestOfASlotFirst) {
    controller.Equip(
        std::vector{Source("Wrench", SlotType::RightHand), Source("Torch", SlotType::RightHand)});
    auto items = controller.EquippedItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetSceneObject().Parent()->Name(), "hand.R");
    EXPECT_TRUE(items[0]->GetSceneObject().ActiveSelf());
    // Height is 1 from the chest, 0.2 from the hand and 0.1 from the item offset, 1.3 in all. It
    // is read before the disarm so that the two poses can be compared.
    const Platform::Vector3 world = items[1]->GetSceneObject().Position();
    EXPECT_NEAR(world.y, 1.3f, 1e-5);

    // Both items sit in the right hand; Torch was second in the list, so it comes off first and
    // Wrench stays.
    Item* newest = controller.Disarm(SlotType::RightHand);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->GetSceneObject().Name(), "Torch");
    EXPECT_EQ(newest->GetSceneObject().Parent(), nullptr);
    EXPECT_EQ(newest->GetSceneObject().Position(), world);  // its world pose stays
    EXPECT_FALSE(newest->IsDestroyed());                    // and it is not released
    EXPECT_EQ(controller.Disarm(SlotType::Hips), nullptr);
    EXPECT_EQ(controller.EquippedItems().size(), 1u);
}

TEST_F(EquipmentTest, APivotItemFollowsTheFigureItself) {
    controller.Equip(Source("Crate", SlotType::Pivot));
    Item* item = controller.EquippedItems().at(0);
    EXPECT_EQ(item->GetSceneObject().Parent(), &figure);
    figure.localPosition = {7, 0, 5};
    EXPECT_NEAR(item->GetSceneObject().Position().x, 7, 1e-5);
}

TEST_F(EquipmentTest, AnItemOfASlotTypeWithNoSlotStaysUnderTheFigureUnlisted) {
    // The rig has no upper_chest: the slot exists without a bone, so the item stays on the figure.
    controller.Equip(Source("Hat", SlotType::UpperChest));
    EXPECT_EQ(controller.EquippedItems().at(0)->GetSceneObject().Parent(), &figure);
    controller.Bind(nullptr);  // rebinding keeps what is equipped
    EXPECT_EQ(controller.EquippedItems().size(), 1u);
    // None matches none of the six slots. The copy is still made and left under the figure, but
    // the list does not grow.
    controller.Equip(Source("Nothing", SlotType::None));
    EXPECT_EQ(controller.EquippedItems().size(), 1u);
    EXPECT_NE(figure.Find("Nothing"), nullptr);
}

TEST_F(EquipmentTest, ReleasingAllGivesEveryItemBackAndDisableDoesToo) {
    controller.DisarmAndReleaseAll();  // empty: nothing happens
    controller.Equip(
        std::vector{Source("Wrench", SlotType::RightHand), Source("Box", SlotType::LowerChest)});
    auto items = controller.EquippedItems();
    // A Ref turns false when its object is destroyed, while the raw pointers in items could no
    // longer be asked anything after the release.
    Ref<Item> first(items[0]), second(items[1]);
    controller.DisarmAndReleaseAll();
    EXPECT_FALSE(first);  // a template copy is destroyed on release
    EXPECT_FALSE(second);
    EXPECT_TRUE(controller.EquippedItems().empty());

    controller.Equip(Source("Torch", SlotType::RightHand));
    Ref<Item> torch(controller.EquippedItems()[0]);
    // Disable releases what is still equipped by itself, without an earlier call to
    // DisarmAndReleaseAll.
    controller.Disable();
    EXPECT_FALSE(torch);
    EXPECT_EQ(controller.Entity(), nullptr);
}
