/*
 * Compares the text keys of a data set's language sources with each other and with the keys named
 * by the rest of the content. CheckKeys first gathers each source's keys into Languages, then
 * reports keys that one language has and another lacks, and last sends the other files through
 * Walk. Walk recurses through the JSON and builds the pointer that Require puts in its error.
 */
#include "studio_library/localization/LocalizationDataChecks.h"

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/assets/DataValidator.h"

namespace Larkspire::Utilities::Localization {
namespace {

using nlohmann::json;

bool IsSource(const json& content) {
    return content.is_object() && content.value("type", "") == "LocalizationSourceConfig";
}

// "{hud.store}": a key written in braces.
bool IsBracedKey(const std::string& text) {
    // The shortest key has three characters, as in "{a}". "{}" fails here, so text[1] below is a
    // character inside the braces.
    if (text.size() < 3 || text.front() != '{' || text.back() != '}') return false;
    // The letter rule keeps a numbered placeholder such as "{0}" from being taken for a key.
    if (!(text[1] >= 'a' && text[1] <= 'z')) return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
            return false;
    }
    return true;
}

// A localizable text's authored form: {"key"} or {"key", "text"} (the text a fallback).
bool IsLocalizableText(const json& node) {
    if (!node.is_object()) return false;
    const auto key = node.find("key");
    if (key == node.end() || !key->is_string()) return false;
    // One further property makes the object ordinary data, so Walk descends into it instead of
    // checking its "key".
    for (const auto& [name, value] : node.items())
        if (name != "key" && name != "text") return false;
    return true;
}

struct Languages {
    // Each language's file and keys.
    std::map<std::string, std::pair<std::string, std::set<std::string>>> keys;

    void Require(const Core::DataSetView& set, const std::string& key, const std::string& file,
                 const std::string& pointer) const {
        std::string lacking;
        // The map runs in name order, so a key absent from "de" and "fr" gives one error ending in
        // "de, fr", whatever the file order.
        for (const auto& [language, source] : keys)
            if (!source.second.contains(key)) lacking += (lacking.empty() ? "" : ", ") + language;
        if (!lacking.empty())
            set.Error(file, pointer, "the text key " + key + " is not in " + lacking);
    }
};

void Walk(const Core::DataSetView& set, const Languages& languages, const json& node,
          const std::string& file, const std::string& pointer) {
    // Tested before the general object case: the return keeps the fallback "text" from being
    // walked as if it could name a key.
    if (IsLocalizableText(node)) {
        languages.Require(set, node["key"].get<std::string>(), file, pointer + "/key");
        return;
    }
    if (node.is_object()) {
        for (const auto& [name, value] : node.items())
            Walk(set, languages, value, file, pointer + "/" + name);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            Walk(set, languages, node[i], file, pointer + "/" + std::to_string(i));
    } else if (node.is_string() && IsBracedKey(node.get<std::string>())) {
        // The braces stay on for the lookup, so a source's entry must hold "{hud.store}" with
        // them.
        languages.Require(set, node.get<std::string>(), file, pointer);
    }
}

void CheckKeys(const Core::DataSetView& set) {
    Languages languages;
    for (const auto& [file, content] : set.Files()) {
        if (!IsSource(content)) continue;
        // A source without a name is listed under its file. Sources that share a name pool their
        // keys, and errors then point at the one visited last.
        auto& [sourceFile, keys] = languages.keys[content.value("name", file)];
        sourceFile = file;
        if (const auto entries = content.find("entries");
            entries != content.end() && entries->is_array())
            for (const json& entry : *entries)
                if (entry.is_object() && entry.contains("key") && entry["key"].is_string())
                    keys.insert(entry["key"].get<std::string>());
    }
    // With fewer than two languages the walk over the other files is skipped as well.
    if (languages.keys.size() < 2) return;
    // Every language holds every other's keys.
    for (const auto& [language, source] : languages.keys)
        for (const auto& [other, otherSource] : languages.keys)
            if (other != language)
                for (const std::string& key : source.second)
                    if (!otherSource.second.contains(key))
                        set.Error(otherSource.first, "/entries",
                                  "the text key " + key + " of " + language + " is missing");
    for (const auto& [file, content] : set.Files())
        if (!IsSource(content)) Walk(set, languages, content, file, "");
}

}  // namespace

void RegisterLocalizationDataChecks() {
    Core::DataValidator::AddSetCheck("the text keys", CheckKeys);
}

}  // namespace Larkspire::Utilities::Localization
