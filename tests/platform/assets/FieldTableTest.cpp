/*
 * Reads behaviours from JSON through field tables, then checks the values, the fault texts and the
 * copies. Make wraps one behaviour's JSON in a Panel object with two lamp children, Bulb and
 * Spare, which serve as link targets. A single static table per type drives both reading and
 * cloning. The behaviour types are registered once, before the first test, and scenes are reset
 * after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/assets/FieldTable.h"
#include "platform/scene/Scene.h"

using namespace Platform::Engine;
using nlohmann::json;

namespace {

class Lamp : public Behaviour {};

enum class Mode { Off = 0, Slow = 1, Fast = 2 };

// A plain struct rather than a behaviour, read as a nested object through its own table. Its link
// has no owner of its own, so it is resolved against the behaviour that holds the struct.
struct Switch {
    Link<Lamp> lamp;
    bool on = false;
    static const FieldTable<Switch>& Fields() {
        // Built on the first call and shared from then on, so handing out a reference is sound.
        static const auto table = FieldTable<Switch>()
                                      .Field("lamp", &Switch::lamp, Readers::LinkTo<Lamp>())
                                      .Field("on", &Switch::on, Readers::Bool());
        return table;
    }
};

// A behaviour of every kind of field: links, a list of links, nested objects holding links, an
// enum, bounded numbers, a required key, a default and a member that only code sets.
class Blinker : public Behaviour {
public:
    std::string key;
    Link<Lamp> lamp;
    std::vector<Link<Lamp>> spares;
    std::vector<Switch> switches;
    Mode mode = Mode::Slow;
    float period = 0.5f;
    float brightness = 1;
    std::int32_t count = 3;
    std::vector<Color> colours;
    // This value does not survive a load without the key: the table gives its own default, so the
    // member becomes "fallback". Members without a table default, such as count, keep what is
    // written here.
    std::string label = "initial";
    int setByCode = 0;

    static const FieldTable<Blinker>& Fields() {
        using T = Blinker;
        // The table lists setByCode through Copied alone, which gives it no JSON key but carries
        // it into copies. A new member needs an entry here to be read or cloned.
        static const auto table =
            FieldTable<T>()
                .Required("key", &T::key, Readers::String())
                .Field("lamp", &T::lamp, Readers::LinkTo<Lamp>())
                .Field("spares", &T::spares, Readers::ArrayOf(Readers::LinkTo<Lamp>()))
                .Field("switches", &T::switches, Readers::ArrayOf(Readers::Object<Switch>()))
                .Field("mode", &T::mode,
                       Readers::Enum<Mode>(
                           {{"Off", Mode::Off}, {"Slow", Mode::Slow}, {"Fast", Mode::Fast}}))
                .Field("period", &T::period, Readers::Seconds())
                .Field("brightness", &T::brightness, Readers::Number<float>(0, 1))
                .Field("count", &T::count, Readers::Number<std::int32_t>(0, 10))
                .Field("colours", &T::colours, Readers::ArrayOf(Readers::Colour()))
                .Field("label", &T::label, Readers::String(), std::string("fallback"))
                .Copied(&T::setByCode);
        return table;
    }

protected:
    // Cloning uses the same table as reading, so the two cannot drift apart over which members
    // exist.
    std::unique_ptr<Behaviour> Clone() const override { return Fields().Clone(*this); }
};

// A behaviour type whose copies would lose it.
class Uncopied : public Behaviour {};

class FieldTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterBehaviourFields<Blinker>("Blinker");
        // Lamp does not override Clone, and a behaviour that cannot be copied is refused at load.
        // The factory therefore returns a derived type that can be cloned, which
        // GetBehaviour<Lamp> still finds.
        ContentTypes::RegisterBehaviour("Lamp", {}, [](const json&, const ContentContext&) {
            struct CopiedLamp : Lamp {
                std::unique_ptr<Behaviour> Clone() const override {
                    return std::make_unique<CopiedLamp>();
                }
            };
            return std::make_unique<CopiedLamp>();
        });
        // Registered without a Clone override on purpose, to provoke the refusal checked in the
        // last test.
        ContentTypes::RegisterBehaviour("Uncopied", {}, [](const json&, const ContentContext&) {
            return std::make_unique<Uncopied>();
        });
    }
    void TearDown() override { SceneManager::Reset(); }

    // The behaviour under test is the only one on Panel, so its index is 0 and fault paths start
    // with /behaviours/0. Throws ContentError when the JSON is refused.
    static std::unique_ptr<SceneObject> Make(const json& blinker) {
        json object = {
            {"name", "Panel"},
            {"behaviours", json::array({blinker})},
            {"children", json::array({{{"name", "Bulb"}, {"behaviours", {{{"type", "Lamp"}}}}},
                                      {{"name", "Spare"}, {"behaviours", {{{"type", "Lamp"}}}}}})}};
        return ContentTypes::MakeTemplate(object, {"t.json", ""});
    }
    // Returns the fault text, or an empty string if the JSON was accepted, so a case that wrongly
    // loads fails the comparison. Exceptions of other types are not caught here and fail the test
    // themselves.
    static std::string ErrorOf(const json& blinker) {
        try {
            Make(blinker);
        } catch (const ContentError& error) {
            return error.what();
        }
        return {};
    }
};

TEST_F(FieldTableTest, ReadsEveryFieldAndKeepsOrFillsTheAbsentOnes) {
    // The spares use both spellings of a link, a bare path and an object with a path. Brightness,
    // count and label are left out to exercise the absent case.
    auto panel = Make({{"type", "Blinker"},
                       {"key", "k"},
                       {"lamp", "Bulb"},
                       {"spares", {"Spare", {{"path", "Bulb"}}}},
                       {"switches", {{{"lamp", "Spare"}, {"on", true}}}},
                       {"mode", "Fast"},
                       {"period", 2},
                       {"colours", {{1, 0, 0}}}});
    const auto* b = panel->GetBehaviour<Blinker>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->key, "k");
    // A link is resolved relative to the behaviour passed to Get; here the path Bulb leads from
    // Panel to its child.
    EXPECT_EQ(b->lamp.Get(*b), panel->Find("Bulb")->GetBehaviour<Lamp>());
    ASSERT_EQ(b->spares.size(), 2u);
    EXPECT_EQ(b->spares[0].Get(*b), panel->Find("Spare")->GetBehaviour<Lamp>());
    ASSERT_EQ(b->switches.size(), 1u);
    EXPECT_TRUE(b->switches[0].on);
    EXPECT_EQ(b->mode, Mode::Fast);
    EXPECT_EQ(b->period, 2.0f);
    ASSERT_EQ(b->colours.size(), 1u);
    // The colour was given as three numbers, so alpha is filled in as 1.
    EXPECT_EQ(b->colours[0].a, 1.0f);
    // Absent: the member's own value, or the table's default where it gives one.
    EXPECT_EQ(b->brightness, 1.0f);
    EXPECT_EQ(b->count, 3);
    EXPECT_EQ(b->label, "fallback");
}

TEST_F(FieldTableTest, EveryFaultNamesItsFieldWithOneText) {
    struct Case {
        json fields;
        const char* error;
    };
    // Paths go down to the faulty element: colours/0/1 is the second component of the first
    // colour, where 2 exceeds 1. The period 1e300 fits a double but not a float, and that fault is
    // reported ahead of the limit of a million seconds. The count 18446744073709551615 would
    // become -1 as a signed number, so it must be compared with the range before it is narrowed.
    const Case cases[] = {
        {{}, "t.json: /behaviours/0/key: required field is missing"},
        {{{"key", "k"}, {"colour", {1, 1, 1}}},
         "t.json: /behaviours/0/colour: unknown field colour"},
        {{{"key", 3}}, "t.json: /behaviours/0/key: expected a string"},
        {{{"key", "k"}, {"lamp", 4}},
         "t.json: /behaviours/0/lamp: expected a path or {\"path\", \"component\"}"},
        {{{"key", "k"}, {"spares", "Bulb"}}, "t.json: /behaviours/0/spares: expected an array"},
        {{{"key", "k"}, {"spares", {"Bulb", 1}}},
         "t.json: /behaviours/0/spares/1: expected a path or {\"path\", \"component\"}"},
        {{{"key", "k"}, {"switches", {true}}},
         "t.json: /behaviours/0/switches/0: expected {\"lamp\", \"on\"}"},
        {{{"key", "k"}, {"switches", {{{"lamp", "Bulb"}, {"of", true}}}}},
         "t.json: /behaviours/0/switches/0/of: unknown field of"},
        {{{"key", "k"}, {"mode", "Blink"}},
         "t.json: /behaviours/0/mode: expected one of Off, Slow, Fast"},
        {{{"key", "k"}, {"mode", 7}},
         "t.json: /behaviours/0/mode: expected one of Off, Slow, Fast"},
        {{{"key", "k"}, {"period", -1}}, "t.json: /behaviours/0/period: a time cannot be negative"},
        {{{"key", "k"}, {"period", 2e6}},
         "t.json: /behaviours/0/period: more than a million seconds"},
        {{{"key", "k"}, {"period", 1e300}}, "t.json: /behaviours/0/period: out of the float range"},
        {{{"key", "k"}, {"brightness", 1.5}},
         "t.json: /behaviours/0/brightness: expected a number from 0 to 1"},
        {{{"key", "k"}, {"brightness", "1"}},
         "t.json: /behaviours/0/brightness: expected a number"},
        {{{"key", "k"}, {"count", 2.5}}, "t.json: /behaviours/0/count: expected a whole number"},
        {{{"key", "k"}, {"count", 11}},
         "t.json: /behaviours/0/count: expected a whole number from 0 to 10"},
        {{{"key", "k"}, {"count", -1}},
         "t.json: /behaviours/0/count: expected a whole number from 0 to 10"},
        {{{"key", "k"}, {"count", 18446744073709551615ull}},
         "t.json: /behaviours/0/count: expected a whole number from 0 to 10"},
        {{{"key", "k"}, {"colours", {{1, 2, 0}}}},
         "t.json: /behaviours/0/colours/0/1: out of range 0 to 1"},
    };
    for (const Case& c : cases) {
        json blinker = c.fields;
        // The first case holds a null value, which this assignment turns into an object with just
        // a type; that leaves the required key as the fault found.
        blinker["type"] = "Blinker";
        SCOPED_TRACE(blinker.dump());
        // The whole text is compared, so file, path and wording are all fixed by the cases.
        EXPECT_EQ(ErrorOf(blinker), c.error);
    }
}

TEST_F(FieldTableTest, ACopyKeepsEveryFieldAndItsLinksPointIntoTheCopy) {
    // The values differ from the members' initial ones, so a field that the copy drops shows up as
    // its default instead of passing by chance.
    auto panel = Make({{"type", "Blinker"},
                       {"key", "k"},
                       {"switches", {{{"lamp", "Spare"}, {"on", true}}}},
                       {"mode", "Off"},
                       {"brightness", 0.25},
                       {"count", 9},
                       {"colours", {{0, 1, 0, 0.5}}},
                       {"label", "shown"}});
    auto* original = panel->GetBehaviour<Blinker>();
    // Set by code on the template: direct links become paths into the copy.
    original->lamp = panel->Find("Bulb")->GetBehaviour<Lamp>();
    original->spares = {panel->Find("Spare")->GetBehaviour<Lamp>()};
    // JSON cannot set this member, so 42 can reach the copy only through the table's Copied entry.
    original->setByCode = 42;

    Scene& scene = SceneManager::CreateScene("Center1");
    // The template itself stays outside the scene; the copy made from it is owned by the scene and
    // goes away in TearDown.
    SceneObject& copy = SceneManager::Instantiate(*panel, scene);
    const auto* b = copy.GetBehaviour<Blinker>();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, original);
    EXPECT_EQ(b->key, "k");
    EXPECT_EQ(b->mode, Mode::Off);
    EXPECT_EQ(b->brightness, 0.25f);
    EXPECT_EQ(b->count, 9);
    ASSERT_EQ(b->colours.size(), 1u);
    EXPECT_EQ(b->colours[0].a, 0.5f);
    EXPECT_EQ(b->label, "shown");
    EXPECT_EQ(b->setByCode, 42);
    // Compared with the copy's own Bulb: had the direct pointer been taken over as it was, it
    // would still lead to the template's lamp.
    EXPECT_EQ(b->lamp.Get(*b), copy.Find("Bulb")->GetBehaviour<Lamp>());
    ASSERT_EQ(b->spares.size(), 1u);
    EXPECT_EQ(b->spares[0].Get(*b), copy.Find("Spare")->GetBehaviour<Lamp>());
    ASSERT_EQ(b->switches.size(), 1u);
    EXPECT_TRUE(b->switches[0].on);
    // This link sits in a struct inside a vector, so copying has to keep links working at that
    // depth as well.
    EXPECT_EQ(b->switches[0].lamp.Get(*b), copy.Find("Spare")->GetBehaviour<Lamp>());
}

TEST_F(FieldTableTest, ABehaviourThatCopiesWouldLoseIsRefusedAtLoad) {
    // The refusal comes while the template is made, before anything tries to instantiate it, and
    // points at the type since no field is at fault.
    EXPECT_EQ(ErrorOf({{"type", "Uncopied"}}),
              "t.json: /behaviours/0/type: a Uncopied cannot be copied, so copies would lose it");
}

}  // namespace
