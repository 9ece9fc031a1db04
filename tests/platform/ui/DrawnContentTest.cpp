/*
 * Builds texts, fonts and sprites from JSON and checks the fields that decide how they are drawn,
 * including the defaults of omitted ones. Scene objects go through MakeTemplate and can be
 * instantiated, while assets go through MakeAsset. Content that is refused must name the path of
 * the field at fault.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"

using namespace Platform;
using namespace Platform::Ui;
using Platform::Engine::ContentError;
using Platform::Engine::ContentTypes;

namespace {

// What the renderer reads of authored texts, fonts and sprites.
class DrawnContentTest : public ::testing::Test {
protected:
    // Runs for each test, so the registration has to tolerate being repeated in one process.
    DrawnContentTest() { RegisterUiContentTypes(); }
    ~DrawnContentTest() override { Engine::SceneManager::Reset(); }

    // Returns the field path and the message, or an empty string when the content is accepted.
    // Exceptions other than ContentError, such as a JSON syntax error, pass through to the test.
    static std::string FailureOf(const char* json) {
        try {
            if (nlohmann::json::parse(json).value("type", "") == "SceneObject")
                ContentTypes::MakeTemplate(nlohmann::json::parse(json), {"T.json", ""});
            else
                ContentTypes::MakeAsset(nlohmann::json::parse(json), {"A.json", ""});
        } catch (const ContentError& e) {
            return e.Field() + ": " + e.what();
        }
        return "";
    }
};

TEST_F(DrawnContentTest, TextsTakeTheirAlignmentAndWrapAndCopiesKeepThem) {
    auto made =
        ContentTypes::MakeTemplate(nlohmann::json::parse(R"({"type": "SceneObject", "name": "T",
        "behaviours": [{"type": "Text", "text": "Hi", "alignment": "LowerRight",
                        "wordWrap": false}]})"),
                                   {"T.json", ""});
    // Reading the fields from an instance rather than the template covers the copying step as well
    // as the parsing.
    auto& copy = Engine::SceneManager::Instantiate(*made);
    const Text* text = copy.GetBehaviour<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->alignment, TextAnchor::LowerRight);
    EXPECT_FALSE(text->wordWrap);
    auto bare = ContentTypes::MakeTemplate(
        nlohmann::json::parse(
            R"({"type": "SceneObject", "name": "T", "behaviours": [{"type": "Text"}]})"),
        {"T.json", ""});
    const Text* plain = bare->GetBehaviour<Text>();
    EXPECT_EQ(plain->alignment, TextAnchor::UpperLeft);
    EXPECT_TRUE(plain->wordWrap);
}

TEST_F(DrawnContentTest, FontFacesAndSpriteBordersAreReadAndBadOnesNamed) {
    auto font = ContentTypes::MakeAsset(
        nlohmann::json::parse(R"({"type": "Font", "ranges": [[32, 126]], "face": "A.ttf"})"),
        {"A.json", ""});
    EXPECT_EQ(dynamic_cast<Font&>(*font).face, "A.ttf");
    auto sprite = ContentTypes::MakeAsset(
        nlohmann::json::parse(R"({"type": "Sprite", "border": [1, 2, 3.5, 4]})"), {"A.json", ""});
    EXPECT_EQ(dynamic_cast<Engine::Sprite&>(*sprite).border, (std::array<float, 4>{1, 2, 3.5f, 4}));

    struct Case {
        const char* json;
        const char* failure;
    } cases[] = {
        {R"({"type": "SceneObject", "name": "T", "behaviours": [{"type": "Text", "alignment": "Centre"}]})",
         "/behaviours/0/alignment"},
        {R"({"type": "Sprite", "border": [1, 2, 3]})", "/border"},
        {R"({"type": "Sprite", "border": [1, -2, 3, 4]})", "/border/1"},
        {R"({"type": "Sprite", "border": [1, "2", 3, 4]})", "/border/1"},
    };
    // `rfind(prefix, 0) == 0` means "starts with", so the path is pinned but not the wording after
    // it. A border of the wrong length is reported on the array; a bad element adds its index from
    // 0, so -2 in second place gives `/border/1`.
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf(c.json).rfind(c.failure, 0), 0u)
            << c.json << " -> " << FailureOf(c.json);
}

}  // namespace
