// Feeds arbitrary text to the readers of authored content, with every content type of the game
// registered. The first byte picks the reader: a resource file loaded as the game loads it
// (which must answer null for a broken file, never throw), the asset and template factories
// themselves, or the blueprint reader and the asset database's readers; with the top bit of
// that byte set, every field of the input is also tried as a value of each other kind. From the
// factories and the blueprint reader only the content errors may come out; any other exception, a
// crash or a sanitizer report is a finding.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzFolder.h"
#include "framework/assets/AssetFiles.h"
#include "framework/assets/GameAssetsDatabaseConfigAsset.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/serialization/SerializationError.h"
#include "lifecycle/LifecycleContent.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "screens/ScreensContent.h"

namespace {

using Platform::Engine::ContentTypes;

// A private content folder (and data folder) for the whole run, with the types registered.
const std::filesystem::path& Setup() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path& path = Fuzzing::RunFolder("content");
        std::filesystem::create_directories(path / "resources");
        Platform::DataFolder::Override(path / "persistent");
        Platform::Engine::ContentFolder::Override(path);
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        Project::RegisterScreensContent();
        return path;
    }();
    return folder;
}

void LoadResource(const std::filesystem::path& folder, const std::string& text) {
    Platform::DataFolder::WriteAtomic(folder / "resources" / "fuzz.json", text);
    Platform::Engine::Resources::Load("fuzz");
    Platform::Engine::Resources::UnloadAll();
}

void MakeObject(const nlohmann::json& value) {
    const Platform::Engine::ContentContext at{"fuzz.json", ""};
    const auto type = value.is_object() ? value.find("type") : value.end();
    if (type != value.end() && *type == "SceneObject") {
        ContentTypes::MakeTemplate(value, at);
    } else {
        ContentTypes::MakeAsset(value, at);
    }
}

void Pointers(const nlohmann::json& value, const nlohmann::json::json_pointer& at,
              std::vector<nlohmann::json::json_pointer>& out) {
    if (out.size() >= 64) return;
    out.push_back(at);
    if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            Pointers(item, at / key, out);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            Pointers(value[i], at / i, out);
    }
}

// As the asset database reads the file of an entry whose type the file names.
void MakeDatabaseAsset(const nlohmann::json& value) {
    const auto type = value.is_object() ? value.find("type") : value.end();
    Core::AssetInfo entry;
    entry.assetName = "Fuzz";
    entry.hash = 4242;
    entry.type = "Fuzz." + (type != value.end() && type->is_string() ? type->get<std::string>()
                                                                     : std::string("Unknown"));
    Core::AssetFiles::Make(value, {"fuzz.json", ""}, entry, nullptr);
}

// Readers most often trip over a field of another kind than they expect: try every field of
// the input (but "type", which picks the reader) as each other kind in turn.
template <typename Read>
void EachFieldOfAnotherKind(const nlohmann::json& value, Read read) {
    static const nlohmann::json kinds[] = {nullptr,
                                           true,
                                           -1,
                                           2147483648.5,
                                           "text",
                                           nlohmann::json::array({1, "a"}),
                                           nlohmann::json::object({{"a", 1}})};
    std::vector<nlohmann::json::json_pointer> pointers;
    Pointers(value, nlohmann::json::json_pointer(), pointers);
    for (const auto& pointer : pointers) {
        if (!pointer.empty() && pointer.back() == "type" && pointer.parent_pointer().empty())
            continue;
        for (const nlohmann::json& kind : kinds) {
            nlohmann::json changed = value;
            changed[pointer] = kind;
            read(changed);
        }
    }
}

// Only the content errors may come out of a reader.
template <typename Read>
void Expecting(Read read) {
    try {
        read();
    } catch (const Platform::Engine::ContentError&) {
    } catch (const Core::BlueprintValidationError&) {
    } catch (const Core::SerializationError&) {
        // Broken content, reported as such: the expected outcome.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = Setup();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 3 == 0) {
        LoadResource(folder, text);
        return 0;
    }
    // Read as the game reads a content file: too deep or broken text is refused first.
    nlohmann::json value;
    try {
        value = Platform::Engine::ParseContentJson(text, "fuzz.json");
    } catch (const Platform::Engine::ContentError&) {
        return 0;
    }
    const auto read = [&](const nlohmann::json& json) {
        if (data[0] % 3 == 1) {
            Expecting([&] { MakeObject(json); });
        } else {
            Expecting([&] { Core::BlueprintLibrary::ReadBlueprint(json); });
            Expecting([&] { MakeDatabaseAsset(json); });
            Expecting([&] {
                Core::GameAssetsDatabaseConfigAsset::FromJson(json, {"assets.json", ""});
            });
        }
    };
    read(value);
    if (data[0] & 0x80) EachFieldOfAnotherKind(value, read);
    // Databases load the resources they name; each input starts with none loaded.
    Platform::Engine::Resources::UnloadAll();
    return 0;
}
