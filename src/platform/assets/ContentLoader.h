#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/JsonFields.h"

namespace Platform::Engine {

// The authored content folder (data/): $PARAVAULT_CONTENT_DIR, else the source tree's data/.
class ContentFolder {
public:
    static std::filesystem::path Path();
    // An empty path ends the override. Returns the override it replaces (empty for none).
    static std::filesystem::path Override(std::filesystem::path path);
};

// Errors found while reading authored content name the file and the field (a JSON pointer).
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& field, const std::string& message);
    const std::string& File() const { return file; }
    const std::string& Field() const { return field; }

private:
    std::string file, field;
};

// Where a JSON value being read sits, for error messages.
struct ContentContext {
    std::string file;
    std::string pointer;  // "/behaviours/0/delay"
    ContentContext At(std::string_view key) const {
        return {file, pointer + "/" + std::string(key)};
    }
    ContentContext At(std::size_t index) const { return At(std::to_string(index)); }
    [[noreturn]] void Fail(const std::string& message) const {
        throw ContentError(file, pointer, message);
    }

    // Typed field reads that fail with the field's place.
    const nlohmann::json& Require(const nlohmann::json& object, std::string_view key) const;
    std::string String(const nlohmann::json& object, std::string_view key,
                       std::optional<std::string> fallback = std::nullopt) const;
    double Number(const nlohmann::json& object, std::string_view key,
                  std::optional<double> fallback = std::nullopt) const;
    std::int64_t Integer(const nlohmann::json& object, std::string_view key,
                         std::optional<std::int64_t> fallback = std::nullopt) const;
    bool Bool(const nlohmann::json& object, std::string_view key,
              std::optional<bool> fallback = std::nullopt) const;
    // A whole number that fits 32 bits (ids, hashes, enum values).
    std::int32_t Int32(const nlohmann::json& object, std::string_view key,
                       std::optional<std::int32_t> fallback = std::nullopt) const;
    // A number that a float holds (finite, within the float range).
    float Float(const nlohmann::json& object, std::string_view key,
                std::optional<float> fallback = std::nullopt) const;
    // A number value (an array element) as a float, failing here when a float cannot hold it.
    float AsFloat(const nlohmann::json& number) const;

    // Fails at the first key of the object that is not among the known ones: a misspelt key
    // would otherwise be dropped without a word. Nothing for a value that is no object.
    void Fields(const nlohmann::json& object, std::initializer_list<std::string_view> known) const;
    void Fields(const nlohmann::json& object, const std::vector<std::string>& known,
                std::initializer_list<std::string_view> alsoKnown = {}) const;
};

// Makes objects of the game's types from their JSON form. Asset types (config assets,
// sprites) and behaviour types (components of scene-object templates) are registered by name
// by the subsystems that own them.
class ContentTypes {
public:
    using AssetFactory =
        std::function<std::unique_ptr<Asset>(const nlohmann::json&, const ContentContext&)>;
    using BehaviourFactory =
        std::function<std::unique_ptr<Behaviour>(const nlohmann::json&, const ContentContext&)>;

    // `fields` are the keys the factory reads; any other key of the object (but "type" and
    // "name" of an asset, "type" and "enabled" of a behaviour) is refused before it runs.
    static void RegisterAsset(std::string typeName, std::vector<std::string> fields,
                              AssetFactory factory);
    static void RegisterBehaviour(std::string typeName, std::vector<std::string> fields,
                                  BehaviourFactory factory);
    // A check of the object that carries a behaviour of a registered type, run once the object's
    // own fields and behaviours are read (its children not yet): `value` and `at` are the
    // object's JSON and place, so a fault can name the object's field.
    using ObjectCheck = std::function<void(const SceneObject& object, const nlohmann::json& value,
                                           const ContentContext& at)>;
    static void RegisterObjectCheck(std::string_view typeName, ObjectCheck check);
    static bool HasAsset(std::string_view typeName);
    static bool HasBehaviour(std::string_view typeName);

    // An asset from its JSON object ({"type": ..., fields}); "Sprite", "TextAsset", "Mesh",
    // "Material", "VideoClip" and "Scene" ({"objects": [templates]}) are built in.
    static std::unique_ptr<Asset> MakeAsset(const nlohmann::json& value, const ContentContext& at);
    // A free-standing, inactive scene-object template:
    // {"name", "active", "position", "scale", "behaviours": [{"type", ...}], "children": [...]}
    static std::unique_ptr<SceneObject> MakeTemplate(const nlohmann::json& value,
                                                     const ContentContext& at);
};

// A colour field: [r, g, b] or [r, g, b, a], each from 0 to 1; the fallback when absent.
Color ReadColor(const nlohmann::json& object, std::string_view key, Color fallback,
                const ContentContext& at);

// Parses the authored JSON text of `file`: text nested deeper than MaxJsonDepth, or that is
// not JSON, is a ContentError naming the file.
nlohmann::json ParseContentJson(std::string_view text, const std::string& file);

// Reads and parses one JSON file of the content folder; a missing, malformed or too deeply
// nested file is a ContentError naming it.
nlohmann::json ReadContentJson(const std::filesystem::path& relative);

}  // namespace Platform::Engine
