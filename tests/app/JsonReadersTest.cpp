// Every class the game reads from JSON (save bodies and blueprint templates), with the whole
// game's types registered: a misspelt key is an error, never a field silently left blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameTestSupport.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"

namespace {

std::vector<Core::TypeAlias> DefinedAliases() {
    return {
#define PARAVAULT_TYPE_ALIAS(name, value) Core::TypeAlias::name,
#include "framework/serialization/TypeAliasTable.inc"
#undef PARAVAULT_TYPE_ALIAS
    };
}

// A fresh object of the alias's class as its JSON side, or null for a class read otherwise.
std::unique_ptr<Core::ITypeAlias> Make(Core::TypeAlias alias) {
    std::unique_ptr<Core::ITypeAlias> made = Core::TypeUtilities::GetTypeAliasInstance(alias);
    if (!made) made = Core::TypeUtilities::GetUninitializedObject(alias);
    if (!made || !dynamic_cast<Core::IJsonSerializable*>(made.get())) return nullptr;
    return made;
}

Core::IJsonSerializable& Json(const std::unique_ptr<Core::ITypeAlias>& object) {
    return *dynamic_cast<Core::IJsonSerializable*>(object.get());
}

TEST(JsonReadersTest, EveryRegisteredReaderRefusesAnUnknownKey) {
    Testing::RegisterWholeGame();
    int readers = 0;
    for (const Core::TypeAlias alias : DefinedAliases()) {
        auto object = Make(alias);
        if (!object) continue;
        ++readers;
        const std::string name(Core::TypeAliasName(alias));
        SCOPED_TRACE(name);
        // What the class writes it reads back.
        nlohmann::json written = Json(object).ToJson();
        // A blank center module template names no center that can load.
        if (alias == Core::TypeAlias::CenterModulesSettings) written["centerType"] = 40;
        try {
            Json(Make(alias)).FromJson(written);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "refuses what it writes: " << error.what();
            continue;
        }
        // Every object it writes, at any depth, takes one misspelt key in turn.
        std::vector<nlohmann::json::json_pointer> places;
        const nlohmann::json flat = written.flatten();
        places.push_back(nlohmann::json::json_pointer());
        for (const auto& [path, value] : flat.items()) {
            nlohmann::json::json_pointer pointer(path);
            while (!pointer.empty()) {
                pointer = pointer.parent_pointer();
                if (written.at(pointer).is_object() &&
                    std::find(places.begin(), places.end(), pointer) == places.end())
                    places.push_back(pointer);
            }
        }
        for (const auto& place : places) {
            if (!written.at(place).is_object()) continue;
            nlohmann::json misspelt = written;
            misspelt[place]["misspeltKey"] = 1;
            EXPECT_ANY_THROW(Json(Make(alias)).FromJson(misspelt))
                << "accepted an unknown key at \"" << place.to_string() << "\"";
        }
    }
    EXPECT_GT(readers, 0);
}

}  // namespace
