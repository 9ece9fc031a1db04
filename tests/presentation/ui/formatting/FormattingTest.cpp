/*
 * Checks the strings shown for store prices, rich-text entries and token help. The price helper
 * keeps its mode in static state: the first price formatted after a Reset picks either the store's
 * own text or a currency code with a number, and later prices follow that pick. Rich-text entries
 * put prefix, text and suffix inside their tags, and both labels and tokens get their markup
 * through such entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Scene.h"
#include "platform/ui/TextMarkup.h"
#include "presentation/ui/formatting/CurrencyHelper.h"
#include "presentation/ui/formatting/GameTokens.h"
#include "presentation/ui/formatting/RichText.h"

namespace {

using Core::UI::CurrencyHelper;
using Core::UI::RichTextEntry;
using Mode = CurrencyHelper::CurrencyMode;
using Larkspire::Utilities::Features::Purchasing::ProductData;

class CurrencyHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mode outlives a test because it is static, so it is cleared on both sides of each
        // one.
        CurrencyHelper::Reset();
        latin.ranges = {{32, 126}, {0xA0, 0xFF}, {0x20AC, 0x20AC}};  // with € and the Latin-1 block
    }
    void TearDown() override { CurrencyHelper::Reset(); }
    Platform::Ui::Font latin;
};

TEST_F(CurrencyHelperTest, TheModeComesFromTheFirstPriceAndTheFont) {
    struct Case {
        const char* priceString;
        const char* currency;
        double price;
        Mode mode;
        const char* text;
    };
    // A bare dollar sign with MXN switches to the code although the font has every character,
    // while "CA$1.50" keeps the store text. An empty price string stays in store-text mode and
    // gives an empty result.
    const Case cases[] = {
        {"1,99 €", "EUR", 1.99, Mode::ProductLocalizedString, "1,99 €"},
        {"$4.99", "USD", 4.99, Mode::ProductLocalizedString, "$4.99"},
        {"$99.00", "MXN", 99, Mode::CurrencyCode, "MXN 99"},
        {"CA$1.50", "CAD", 1.5, Mode::ProductLocalizedString, "CA$1.50"},
        // A script the font lacks (here Thai) is written as code and price, at most two decimals.
        {"฿35.00", "THB", 1.5, Mode::CurrencyCode, "THB 1.5"},
        {"", "EUR", 2, Mode::ProductLocalizedString, ""},
    };
    for (const auto& c : cases) {
        // Without this the first case would fix the mode for all the others.
        CurrencyHelper::Reset();
        const ProductData data("gems_1", std::nullopt, c.price, c.currency, c.priceString);
        EXPECT_EQ(CurrencyHelper::GetLocalizedString(&latin, data), c.text) << c.priceString;
        EXPECT_EQ(CurrencyHelper::Mode(), c.mode) << c.priceString;
    }
}

TEST_F(CurrencyHelperTest, TheFirstChoiceHoldsForTheWholeRun) {
    CurrencyHelper::GetLocalizedString(&latin, ProductData("a", {}, 3.456, "MXN", "$3.46"));
    ASSERT_EQ(CurrencyHelper::Mode(), Mode::CurrencyCode);
    // On its own "2 €" would keep the store text; the MXN price before it has already settled on
    // the code.
    EXPECT_EQ(CurrencyHelper::GetLocalizedString(&latin, ProductData("b", {}, 2, "EUR", "2 €")),
              "EUR 2");
    // 0.999 rounds to 1.00 at two decimals, and the trailing zeros are dropped.
    EXPECT_EQ(CurrencyHelper::GetLocalizedString(&latin, ProductData("c", {}, 0.999, "USD", "$1")),
              "USD 1");
}

TEST_F(CurrencyHelperTest, StorePriceMarkupIsEscapedBeforeItReachesRichText) {
    // A store text that carries markup shows as the store wrote it and opens no tag.
    const ProductData data("gems_1", {}, 1, "EUR", "<color=#f00><size=200>1 €</noparse>");
    const std::string text = CurrencyHelper::GetLocalizedString(&latin, data);
    // Equality with the raw price shows that escaping loses nothing. The stray closing noparse tag
    // matters because it would end a plain noparse wrapper early.
    EXPECT_EQ(Platform::Ui::RichText::VisibleText(text), data.priceString);
    EXPECT_EQ(text.find("<color"), std::string::npos);
}

TEST(RichTextEntryTest, BuildStringOpensAndClosesTheTagsInTheirOrder) {
    RichTextEntry plain;
    plain.prefix = "+";
    plain.suffix = "!";
    EXPECT_EQ(plain.BuildString("5"), "+5!");

    RichTextEntry all = plain;
    all.bold = all.customColor = all.customSize = all.font = true;
    // A half channel is 127.5 of 255 and rounds to 128, hex 80; the alpha does not appear in the
    // tag.
    all.color = {1, 0, 0.5f, 1};
    all.size = 40;
    all.fontInfo = {"Title", ""};
    EXPECT_EQ(all.BuildString("5"),
              "<font=\"Title\"><b><color=#FF0080><size=40>+5!</size></b></color></font>");

    RichTextEntry boldColour;
    boldColour.bold = boldColour.customColor = true;
    // The colour was never set, so the tag shows the default white.
    EXPECT_EQ(boldColour.BuildString("x"), "<b><color=#FFFFFF>x</b></color>");

    // Without a localization system a key with a default text shows the default.
    RichTextEntry localized;
    localized.localizableText = {true, "ui.more", "More"};
    localized.customSize = true;
    // Only the switch for a custom size is set, so 33 is the entry's default size.
    EXPECT_EQ(localized.Localize(), "<size=33>More</size>");
}

TEST(RichTextEntryTest, RichLabelsAndTokensUseTheirEntries) {
    auto& scene = Platform::Engine::SceneManager::CreateScene("Rich");
    auto& object = scene.CreateObject("Label");
    auto& label = object.AddBehaviour<Platform::Ui::Text>();
    Core::UI::RichTextToken token;
    token.tokenKey = "[gems]";
    token.entry.localizableText = {true, "k", "gems"};
    token.entry.bold = true;
    auto rich = std::make_unique<Core::UI::RichLocalizableText>();
    // Entries are joined without a separator; the space in the result is the second entry's
    // prefix, inside its bold tag.
    rich->entries = {token.entry, token.entry};
    rich->entries[1].prefix = " ";
    // The entries must be filled in before this call, since attaching already writes the label.
    object.Attach(std::move(rich));  // written when created
    EXPECT_EQ(label.text, "<b>gems</b><b> gems</b>");
    EXPECT_EQ(token.Key(), "[gems]");
    EXPECT_EQ(token.Localize({}), "<b>gems</b>");
    // There is no fixture here to drop the scene.
    Platform::Engine::SceneManager::Reset();
}

TEST(GameTokensTest, HelperTextListsEveryTokenOnItsOwnLine) {
    const Core::UI::TokenKeyHelper helper({Core::UI::Tokens::Amount, Core::UI::Tokens::Tier});
    // Each token adds a line break, its key and its description, in the order passed, with no
    // break at the end.
    EXPECT_EQ(helper.HelperString,
              "В заголовке и описании можно использовать следующие токены: \n[amount]: "
              "количество чего-то\n[tier]: уровень чего-то");
}

TEST(GameTokensTest, ToIntradayTimeDropsWholeDays) {
    // The arguments are days, hours, minutes and seconds: 26 h 5 min in all, of which 2:05
    // remains.
    const auto time = Core::UI::DateTimeExtensions::ToIntradayTime(Core::TimeSpan(1, 2, 5, 0));
    EXPECT_EQ(time, Project::IntradayTime(2, 5));
}

}  // namespace
