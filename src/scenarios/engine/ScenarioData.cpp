/*
 * Reads scenario content from JSON through two registries, one for steps and one for conditions,
 * each keyed by type name. Registration fills them; reading an object looks up its type, checks
 * its fields and calls the registered reader, which may come back here for nested lists. Triggers
 * have no registry of their own: they are steps that also pass as ScenarioTrigger. The lists come
 * out as shared pointers to const objects, and CloneSteps makes the copies that a run works on.
 */
#include "scenarios/engine/ScenarioData.h"

#include <map>
#include <utility>

#include <nlohmann/json.hpp>

namespace Project {

namespace {

constexpr const char* TypeKey = ScenarioData::TypeKey;

template <typename Reader>
struct Entry {
    // The fields an object of this type is checked against, besides the type key itself.
    std::vector<std::string> fields;
    Reader reader;
};

// Held inside the function so that the map exists by the first registration, whenever that comes.
std::map<std::string, Entry<ScenarioData::StepReader>, std::less<>>& Steps() {
    static std::map<std::string, Entry<ScenarioData::StepReader>, std::less<>> steps;
    return steps;
}

std::map<std::string, Entry<ScenarioData::ConditionReader>, std::less<>>& Conditions() {
    static std::map<std::string, Entry<ScenarioData::ConditionReader>, std::less<>> conditions;
    return conditions;
}

// Common to steps and conditions; the word in what only goes into the messages.
template <typename Map>
auto Read(Map& map, const char* what, const nlohmann::json& value,
          const ScenarioData::Context& at) {
    if (!value.is_object()) at.Fail(std::string("expected a ") + what + " object");
    const std::string type = at.String(value, TypeKey);
    const auto it = map.find(type);
    // Fail must not return, because the next line dereferences the iterator.
    if (it == map.end()) at.At(TypeKey).Fail(std::string("unknown ") + what + " type " + type);
    at.Fields(value, it->second.fields, {TypeKey});
    auto made = it->second.reader(value, at);
    if (!made) at.Fail(std::string("the ") + what + " " + type + " could not be made");
    return made;
}

template <typename T, typename ReadOne>
std::vector<std::shared_ptr<const T>> ReadList(const nlohmann::json& object, const std::string& key,
                                               const ScenarioData::Context& at, ReadOne readOne) {
    std::vector<std::shared_ptr<const T>> list;
    // A missing key, or a value that is not an object, gives an empty list; a key that is there
    // but holds no array is a fault.
    if (!object.is_object()) return list;
    const auto it = object.find(key);
    if (it == object.end()) return list;
    const ScenarioData::Context here = at.At(key);
    if (!it->is_array()) here.Fail("expected an array");
    // Each element is read with its own place, so a fault in the second step of a list is reported
    // under the key and index 1.
    for (std::size_t i = 0; i < it->size(); ++i)
        list.push_back(readOne((*it)[i], here.At(i)));
    return list;
}

}  // namespace

void ScenarioData::RegisterStep(std::string type, std::vector<std::string> fields,
                                StepReader reader) {
    // Registering a type again replaces its fields and reader, so a repeated registration still
    // leaves one entry.
    Steps()[std::move(type)] = {std::move(fields), std::move(reader)};
}

void ScenarioData::RegisterCondition(std::string type, std::vector<std::string> fields,
                                     ConditionReader reader) {
    Conditions()[std::move(type)] = {std::move(fields), std::move(reader)};
}

bool ScenarioData::HasStep(const std::string& type) {
    return Steps().contains(type);
}

std::shared_ptr<ScenarioStep> ScenarioData::ReadStep(const nlohmann::json& value,
                                                     const Context& at) {
    return Read(Steps(), "step", value, at);
}

std::shared_ptr<ScenarioTrigger> ScenarioData::ReadTrigger(const nlohmann::json& value,
                                                           const Context& at) {
    std::shared_ptr<ScenarioStep> step = ReadStep(value, at);
    // The object is first built as a step; one that is not a trigger as well is refused at its
    // type key.
    auto trigger = std::dynamic_pointer_cast<ScenarioTrigger>(step);
    if (!trigger) at.At(TypeKey).Fail("is a step, not a trigger");
    return trigger;
}

std::shared_ptr<ScenarioCondition> ScenarioData::ReadCondition(const nlohmann::json& value,
                                                               const Context& at) {
    return Read(Conditions(), "condition", value, at);
}

ScenarioSteps ScenarioData::ReadSteps(const nlohmann::json& object, const std::string& key,
                                      const Context& at) {
    return ReadList<ScenarioStep>(object, key, at, ReadStep);
}

ScenarioTriggers ScenarioData::ReadTriggers(const nlohmann::json& object, const std::string& key,
                                            const Context& at) {
    return ReadList<ScenarioTrigger>(object, key, at, ReadTrigger);
}

ScenarioConditions ScenarioData::ReadConditions(const nlohmann::json& object,
                                                const std::string& key, const Context& at) {
    return ReadList<ScenarioCondition>(object, key, at, ReadCondition);
}

AuxiliaryTutorialType ScenarioData::ReadTutorialType(const nlohmann::json& value,
                                                     const Context& at) {
    static const std::pair<const char*, AuxiliaryTutorialType> names[] = {
        {"None", AuxiliaryTutorialType::None},
        {"Introduction", AuxiliaryTutorialType::Introduction},
        {"Contract2", AuxiliaryTutorialType::Contract2},
        {"Contract3", AuxiliaryTutorialType::Contract3},
        {"Contract3CatchingMonster", AuxiliaryTutorialType::Contract3CatchingMonster},
    };
    // Both forms are matched against the table: an exact name, case included, or the whole number
    // of a listed kind. The name introduction in small letters fails, and so does any number
    // written with a fraction, such as 2.0.
    if (value.is_string()) {
        for (const auto& [name, type] : names)
            if (value.get<std::string>() == name) return type;
    } else if (value.is_number_integer()) {
        for (const auto& [name, type] : names)
            if (value.get<std::int64_t>() == static_cast<std::int64_t>(type)) return type;
    }
    at.Fail(
        "expected a tutorial kind (None, Introduction, Contract2, Contract3, "
        "Contract3CatchingMonster)");
}

std::vector<AuxiliaryTutorialType> ScenarioData::ReadTutorialTypes(const nlohmann::json& object,
                                                                   const std::string& key,
                                                                   const Context& at) {
    std::vector<AuxiliaryTutorialType> types;
    // On a JSON value that is not an object find gives end(), so that case also reads as an empty
    // list.
    const auto it = object.find(key);
    if (it == object.end()) return types;
    if (!it->is_array()) at.At(key).Fail("expected an array");
    for (std::size_t i = 0; i < it->size(); ++i)
        types.push_back(ReadTutorialType((*it)[i], at.At(key).At(i)));
    return types;
}

// Gives each run its own step objects, so what a step changes in itself while running does not
// reach the authored one. Order is kept and null entries are left out, so the result can be
// shorter than the list.
Core::StackStates CloneSteps(const ScenarioSteps& steps) {
    Core::StackStates clones;
    clones.reserve(steps.size());
    for (const auto& step : steps)
        if (step) clones.push_back(step->Clone());
    return clones;
}

}  // namespace Project
