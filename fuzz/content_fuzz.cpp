// Feeds arbitrary text to the readers of authored content, with every content type of the game
// registered. The first byte picks the reader: a resource file loaded as the game loads it
// (which must answer null for a broken file, never throw), the asset and template factories
// themselves, or the blueprint reader. From the factories and the blueprint reader only the
// content errors may come out; any other exception, a crash or a sanitizer report is a finding.
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetFiles.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/serialization/SerializationError.h"
#include "lifecycle/rules/RuleConfig.h"
#include "lifecycle/time/TimeOfDayHandler.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Graphics.h"
#include "studio_library/StudioLibrary.h"

namespace {

using Platform::Engine::ContentTypes;

// A private content folder (and data folder) for the whole run, with the types registered.
const std::filesystem::path& Setup() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("pv-content-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "resources");
        Platform::DataFolder::Override(path / "persistent");
        Platform::Engine::ContentFolder::Override(path);
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        Core::RegisterAssetContentTypes();
        Platform::Ui::RegisterUiContentTypes();
        Larkspire::Utilities::RegisterStudioLibraryContent();
        Project::RegisterRuleContentTypes();
        Project::TimeOfDayHandler::RegisterContentType();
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = Setup();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 3 == 0) {
        LoadResource(folder, text);
        return 0;
    }
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return 0;
    try {
        if (data[0] % 3 == 1) {
            MakeObject(value);
        } else {
            Core::BlueprintLibrary::ReadBlueprint(value);
        }
    } catch (const Platform::Engine::ContentError&) {
    } catch (const Core::BlueprintValidationError&) {
    } catch (const Core::SerializationError&) {
        // Broken content, reported as such: the expected outcome.
    }
    return 0;
}
