// The authored forms of the looks, widgets and audio: a template of many of them, read and
// instantiated, works through its links; broken forms are refused naming the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioBackend.h"
#include "platform/ui/UiEffects.h"
#include "presentation/audio/AudioController.h"
#include "presentation/ui/UiTestWorld.h"
#include "presentation/ui/looks/Skins.h"
#include "presentation/ui/widgets/PlainButtons.h"
#include "presentation/ui/widgets/StateButtons.h"

namespace {

using namespace Core::UI;
using nlohmann::json;
using Platform::Engine::ContentContext;
using Platform::Engine::ContentError;
using Platform::Engine::ContentTypes;

TEST(WidgetsContentTest, AnAuthoredPanelWorksThroughItsLinks) {
    // Set before the world exists, so that music started in the first frame already goes to the
    // recorder.
    Platform::Audio::AudioSystem::SetBackend(nullptr);
    Testing::UiTestWorld world(std::string(PARAVAULT_FIXTURES_DIR) + "/widgets");
    auto& panel = world.Instantiate("templates/Widgets.json");
    world.Frames(1);

    // The controller started the authored music on its own music source.
    const auto& played = Platform::Audio::AudioSystem::Recorder()->Entries();
    // The list is held by reference and grows as sounds play; the same name is read again after
    // the click further down. Asserted, because back() on an empty list is undefined.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, "Theme");
    EXPECT_EQ(played.back().source, "Music");
    EXPECT_TRUE(played.back().loop);

    // The switcher found its reactors below it.
    panel.GetBehaviour<SkinSwitcher>()->ActivateSkin(1);
    // One switch to skin 1 reaches three different reactors: the image's colour, the gradient's
    // first colour and the active state of the child.
    auto* badge = panel.Find("Badge");
    EXPECT_EQ(badge->GetBehaviour<Platform::Ui::Image>()->color,
              (Platform::Engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(badge->GetBehaviour<Platform::Ui::UIGradient>()->color1,
              (Platform::Engine::Color{0, 0, 1, 1}));
    EXPECT_TRUE(panel.Find("Badge/Lock")->ActiveSelf());

    // A click on the sound switch turns it off, hides its icon and plays the click.
    auto* sound = panel.Find("Sound");
    auto* onOff = sound->GetBehaviour<OnOffButton>();
    EXPECT_TRUE(onOff->IsSelected());
    sound->GetBehaviour<Platform::Ui::Button>()->Click();
    EXPECT_FALSE(onOff->IsSelected());
    // The icon's image component is switched off, which is not the same as its object being
    // inactive.
    EXPECT_FALSE(panel.Find("Sound/Icon")->GetBehaviour<Platform::Ui::Image>()->Enabled());
    EXPECT_EQ(played.back().clip, "Click");

    panel.Find("Tabs/B")->GetBehaviour<Platform::Ui::Button>()->Click();
    // The value is the button's place in the group: B is 1, A is 0.
    EXPECT_EQ(panel.Find("Tabs")->GetBehaviour<RadioButtonsGroup>()->CurrentSelected().Value(), 1);

    // A copy refers to its own parts.
    auto& copy = Platform::Engine::SceneManager::Instantiate(panel);
    // Gives the copy's behaviours a frame to start before they are clicked.
    world.Frames(1);
    copy.Find("Tabs/A")->GetBehaviour<Platform::Ui::Button>()->Click();
    EXPECT_EQ(copy.Find("Tabs")->GetBehaviour<RadioButtonsGroup>()->CurrentSelected().Value(), 0);
    EXPECT_TRUE(copy.Find("Tabs/A")->GetBehaviour<RadioButton>()->Selected());
    // B was selected in the original before copying. If the copy's links still led there, the
    // click on the copied A would have selected this one.
    EXPECT_FALSE(panel.Find("Tabs/A")->GetBehaviour<RadioButton>()->Selected());
    // The copy's switch starts as the original stood, and turns over on its own.
    auto* copiedOnOff = copy.Find("Sound")->GetBehaviour<OnOffButton>();
    EXPECT_FALSE(copiedOnOff->IsSelected());
    copy.Find("Sound")->GetBehaviour<Platform::Ui::Button>()->Click();
    EXPECT_TRUE(copiedOnOff->IsSelected());
    // Both switches stood off when the copy was made; only the clicked one is on now, so the two
    // share no state.
    EXPECT_FALSE(onOff->IsSelected());
}

// Each case is a form with one mistake, paired with the path the error must name: a misspelt key,
// an unknown name, a missing or unknown clip, a number out of range, a colour with too few parts.
// The paths count from the template's root, so authors can find the spot in their file.
TEST(WidgetsContentTest, BrokenFormsAreRefusedNamingTheField) {
    Testing::UiTestWorld world(std::string(PARAVAULT_FIXTURES_DIR) + "/widgets");
    struct Case {
        json behaviour;
        const char* field;
    };
    // In these braces a list made up only of pairs that begin with a string becomes a JSON object,
    // and other lists become arrays. The extra level around a clip or a colour is what makes it an
    // array of one, hence the 0 in its path.
    const Case cases[] = {
        {{{"type", "PriceButton"}, {"buton", "Button"}}, "/behaviours/0/buton"},
        {{{"type", "GemPriceButton"}, {"sound", "Explosion"}}, "/behaviours/0/sound"},
        {{{"type", "AudioController"},
          {"clips", {{{"audioType", "SFX"}, {"clipType", "DoorOpen"}}}}},
         "/behaviours/0/clips/0/clip"},
        {{{"type", "AudioController"},
          {"clips", {{{"audioType", "SFX"}, {"clipType", "DoorOpen"}, {"clip", "Audio/Nothing"}}}}},
         "/behaviours/0/clips/0/clip"},
        {{{"type", "VerticalTabScroll"}, {"scrollFocusSpeed", 0}},
         "/behaviours/0/scrollFocusSpeed"},
        {{{"type", "AlphaTransition"}, {"normalAlpha", 2}}, "/behaviours/0/normalAlpha"},
        {{{"type", "ColorSkinReactor"}, {"colors", {{1, 0}}}}, "/behaviours/0/colors/0"},
        {{{"type", "ToggleSkinReactor"}, {"entries", {{{"component", ""}, {"enabled", true}}}}},
         "/behaviours/0/entries/0/enabled"},
        {{{"type", "DraftFpsCounter"}, {"framesBuffer", 0}}, "/behaviours/0/framesBuffer"},
        {{{"type", "AudioShowHideHandler"}, {"onShowHandler", {{"transitionMode", "Sideways"}}}},
         "/behaviours/0/onShowHandler/transitionMode"},
    };
    for (const auto& c : cases) {
        // The behaviour is wrapped in an array of one inside an otherwise plain object, which is
        // why the expected paths begin with /behaviours/0.
        const json object = {
            {"type", "SceneObject"}, {"name", "Broken"}, {"behaviours", {c.behaviour}}};
        try {
            ContentTypes::MakeTemplate(object, ContentContext{"templates/Broken.json", ""});
            // Reached only if nothing was thrown. It marks the test as failed without stopping it,
            // so the remaining cases still run.
            ADD_FAILURE() << "read: " << c.behaviour.dump();
        } catch (const ContentError& error) {
            EXPECT_EQ(error.Field(), c.field) << c.behaviour.dump() << ": " << error.what();
        }
    }
}

}  // namespace
