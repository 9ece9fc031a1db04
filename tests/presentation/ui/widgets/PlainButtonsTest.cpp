/*
 * Clicks simple buttons in a test world and checks which screens open, close or get told. The
 * first part sends a child button's context to a handler on its parent; the rest is one chain in
 * which Settings is opened, swapped for the store, and the store then closed from a button on
 * itself, so the order of the clicks matters.
 */
#include <gtest/gtest.h>

#include "presentation/ui/widgets/PlainButtons.h"
#include "presentation/ui/widgets/WidgetWorld.h"

namespace {

using namespace Core::UI;

// Takes the clicks of child buttons below it.
class ChildClicks : public Platform::Engine::Behaviour, public IChildClickHandler<ChildButton> {
public:
    void OnChildClick(ChildButton& child) override { contexts.push_back(child.context); }
    std::vector<int> contexts;
};

TEST(PlainButtonsTest, ButtonsThatOpenHideAndReportScreens) {
    Testing::WidgetWorld world;
    auto& scene = world.GetScene();
    auto& panel = scene.CreateObject("Panel");
    auto& clicks = panel.AddBehaviour<ChildClicks>();
    auto& childObject = panel.AddChild("Child");
    auto& childButton = childObject.AddBehaviour<Platform::Ui::Button>();
    childObject.AddBehaviour<ChildButton>().context = 7;

    auto& openObject = scene.CreateObject("Open");
    auto& openButton = openObject.AddBehaviour<Platform::Ui::Button>();
    auto& open = openObject.AddBehaviour<ShowElementsButton>();
    open.elementType = UiElementType::Settings;
    open.context = 3;

    auto& swapObject = scene.CreateObject("Swap");
    auto& swapButton = swapObject.AddBehaviour<Platform::Ui::Button>();
    auto& swap = swapObject.AddBehaviour<HideAndShowButton>();
    swap.hideElement = UiElementType::Settings;
    swap.showElement = UiElementType::Store;
    swap.context = 4;
    world.Ui().Frames(1);

    childButton.Click();
    EXPECT_EQ(clicks.contexts, (std::vector<int>{7}));

    open.IsTutorialMode = true;  // the tutorial uses the button itself
    openButton.Click();
    // The wait is as long as for the real opening below, so a screen that opened late would still
    // be noticed.
    world.Ui().Frames(3);
    EXPECT_FALSE(world.Manager().IsShowing(UiElementType::Settings));
    open.IsTutorialMode = false;
    openButton.Click();
    world.Ui().Frames(3);
    // Kept from before the swap, because the test later asks this very element whether it was
    // hidden.
    UIElement* popup = world.Manager().GetActiveUiElement(UiElementType::Settings);
    ASSERT_NE(popup, nullptr);

    swapButton.Click();
    world.Ui().Frames(3);
    EXPECT_FALSE(popup->IsShowing());
    // The cast gives null both when no store is active and when it has another type, so the check
    // below covers both.
    auto* store = dynamic_cast<Testing::RecordingStoreScreen*>(
        world.Manager().GetActiveUiElement(UiElementType::Store));
    ASSERT_NE(store, nullptr);

    // A hide invoker on the store's own object closes it.
    auto& invokerButton = store->GetSceneObject().AddBehaviour<Platform::Ui::Button>();
    store->GetSceneObject().AddBehaviour<HideInvoker>();
    invokerButton.Click();
    // No frame runs after the click: the store must count as hidden at once.
    EXPECT_FALSE(store->IsShowing());
}

}  // namespace
