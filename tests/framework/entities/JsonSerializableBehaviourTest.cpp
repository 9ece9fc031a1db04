/*
 * Checks that JsonSerializableBehaviour writes the participating behaviours of a scene object as a
 * JSON array and applies such an array back by id. Ids need not be unique: writing keeps every
 * behaviour, while reading resolves an id to the first match.
 */
#include "framework/entities/json/JsonSerializableBehaviour.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/LogCapture.h"

namespace {

// A behaviour with one field that takes part by id.
class Counter : public Platform::Engine::Behaviour, public Core::IJsonEngineComponent {
public:
    explicit Counter(std::string id) : id(std::move(id)) {}
    std::string Id() const override { return id; }
    nlohmann::json ToJson() const override { return {{"value", value}}; }
    // A missing "value" key leaves the current number unchanged.
    void FromJson(const nlohmann::json& json) override { value = json.value("value", value); }

    std::string id;
    int value = 0;
};

TEST(JsonSerializableBehaviourTest, WritesAndReadsBehavioursById) {
    Platform::Engine::SceneObject object("Panel");
    auto& json = object.AddBehaviour<Core::JsonSerializableBehaviour>();
    // The serializing behaviour doesn't list itself. Counters added later still appear, so
    // behaviours are looked up at each call.
    EXPECT_EQ(json.ToJson(), "[]");

    auto& first = object.AddBehaviour<Counter>("Counter");
    auto& twin = object.AddBehaviour<Counter>("Counter");
    auto& other = object.AddBehaviour<Counter>("Other");
    first.value = 1;
    twin.value = 2;
    other.value = 3;
    // Both sides are parsed so that spacing and key order don't matter, while the array order
    // still does.
    EXPECT_EQ(nlohmann::json::parse(json.ToJson()), nlohmann::json::parse(R"([
        {"engineComponent": "Counter", "data": {"value": 1}},
        {"engineComponent": "Counter", "data": {"value": 2}},
        {"engineComponent": "Other", "data": {"value": 3}}])"));

    Testing::LogCapture log;
    // The unknown id comes first to show that loading logs it and carries on with the rest.
    json.FromJson(R"([
        {"engineComponent": "Missing", "data": {"value": 9}},
        {"engineComponent": "Counter", "data": {"value": 5}},
        {"engineComponent": "Counter", "data": {"value": 6}}])");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Panel – отсутствует компонент Missing"));
    EXPECT_EQ(first.value, 6);  // both entries go to the first of the id
    EXPECT_EQ(twin.value, 2);
    EXPECT_EQ(other.value, 3);
    EXPECT_ANY_THROW(json.FromJson(R"({"engineComponent": "Counter"})"));
}

}  // namespace
