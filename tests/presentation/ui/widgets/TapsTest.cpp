// Widgets driven through the event system by posted taps, as the player uses them.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/PresentationFakes.h"
#include "presentation/ui/widgets/PriceButtons.h"
#include "presentation/ui/widgets/StateButtons.h"
#include "support/InputWorld.h"

namespace {

using namespace Core::UI;
using Platform::Input::InputEvents;

// The tint on the panel's image shows the button's state, so each step is read as a colour:
// disabled while the price is out of reach, normal once it is covered, pressed between touch down
// and touch up. Clicks are counted on the price widget, so the test covers the whole way from
// touch to price.
TEST(TapsTest, ATapPressesAPriceButtonThroughItsStatesAndReportsTheClick) {
    // Declared first: a control draws its state once more when the world tears it down.
    std::vector<Platform::Ui::SelectionState> states;
    Testing::InputWorld world;
    Testing::WalletGame game;
    auto& object = world.Panel("Buy", {100, 100}, {300, 120});
    auto& button = object.AddBehaviour<TransitionButton>();
    auto& tint = object.AddBehaviour<Transitions::TintTransition>();
    tint.normal = {1, 1, 1, 1};
    tint.pressed = {0.8f, 0.8f, 0.8f, 1};
    tint.disabled = {0.4f, 0.4f, 0.4f, 1};
    button.transitionHandlers = {&tint};
    auto& price = object.AddBehaviour<PriceButton>();
    button.onStateTransition.push_back(
        [&](Platform::Ui::SelectionState s, bool) { states.push_back(s); });
    int clicks = 0;
    auto sub = price.OnClick().Subscribe([&] { ++clicks; });
    world.Frames(1);

    game.SetBalance(Project::Currency::Cash, 10);
    Project::CurrencyCost cost;
    cost.Add(Project::Currency::Cash, Core::BigNumber(50.0f));
    price.SetPrice(cost, false, false);
    auto& image = *object.GetBehaviour<Platform::Ui::Image>();
    EXPECT_EQ(image.color, tint.disabled);

    // Too little cash: a tap does nothing.
    InputEvents::PostTouchDown(0, {200, 150});
    // Down and up are both queued before the one drain, so the whole tap is handled while the
    // button is disabled.
    InputEvents::PostTouchUp(0, {200, 150});
    world.Drain();
    EXPECT_EQ(clicks, 0);

    // Exactly the price: 50 against 50 is enough, and the colour follows the balance with no frame
    // run here.
    game.SetBalance(Project::Currency::Cash, 50);
    EXPECT_EQ(image.color, tint.normal);
    // Drops the states drawn for the balance changes, so a Pressed found below can only come from
    // the tap.
    states.clear();
    InputEvents::PostTouchDown(0, {200, 150});
    // Drained between down and up, or the pressed colour would be gone before it could be read.
    world.Drain();
    EXPECT_EQ(image.color, tint.pressed);
    InputEvents::PostTouchUp(0, {200, 150});
    world.Drain();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.color, tint.normal);
    ASSERT_FALSE(states.empty());
    EXPECT_NE(std::find(states.begin(), states.end(), Platform::Ui::SelectionState::Pressed),
              states.end());
    EXPECT_EQ(Platform::Ui::Selectable::CurrentSelected(), &button);
}

}  // namespace
