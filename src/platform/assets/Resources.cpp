#include "platform/assets/Resources.h"

#include <map>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"

namespace Platform::Engine {
namespace {

std::map<std::string, std::unique_ptr<Object>, std::less<>>& Loaded() {
    static std::map<std::string, std::unique_ptr<Object>, std::less<>> loaded;
    return loaded;
}

}  // namespace

Object* Resources::Load(std::string_view path) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(path); it != loaded.end()) return it->second.get();
    const std::string relative = fmt::format("resources/{}.json", path);
    try {
        auto value = ReadContentJson(relative);
        ContentContext at{relative, ""};
        std::unique_ptr<Object> object;
        // Compared, not read as text: a "type" of another kind is the factory's error to report.
        const auto type = value.is_object() ? value.find("type") : value.end();
        if (type != value.end() && *type == "SceneObject") {
            object = ContentTypes::MakeTemplate(value, at);
        } else {
            object = ContentTypes::MakeAsset(value, at);
        }
        return loaded.emplace(std::string(path), std::move(object)).first->second.get();
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

void Resources::UnloadAll() {
    Loaded().clear();
}

}  // namespace Platform::Engine
