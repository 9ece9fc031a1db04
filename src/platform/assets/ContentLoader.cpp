/*
 * Turns JSON from the content folder into assets and scene-object templates, refusing malformed
 * data with an error that names the file and the field. ReadContentJson finds and parses a file;
 * MakeAsset and MakeTemplate then look up asset and behaviour types in two static tables, check
 * the field names and call the registered factories. Types must therefore be registered before
 * content that uses them is read. ContentContext carries the position in the file down through
 * nested reads, so a failure deep inside still tells where it happened. Some helpers serve JSON
 * without a content file and throw std::invalid_argument instead.
 */
#include "platform/assets/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/math/Rotation.h"
#include "platform/scene/Layers.h"
#include "platform/storage/DataFolder.h"

#ifndef PARAVAULT_DEFAULT_CONTENT_DIR
// The last resort of ContentFolder::Path; a build may define its own.
#define PARAVAULT_DEFAULT_CONTENT_DIR "data"
#endif

namespace Platform::Engine {
namespace {

// An empty path means that no override is set.
std::filesystem::path& OverridePath() {
    static std::filesystem::path path;
    return path;
}

// Declared ahead because the table of built-in types below names these factories before their
// definitions.
std::unique_ptr<Asset> MakeSprite(const nlohmann::json& value, const ContentContext& at);
std::unique_ptr<Asset> MakeText(const nlohmann::json& value, const ContentContext& at);
std::unique_ptr<Asset> MakeMesh(const nlohmann::json& value, const ContentContext& at);
std::unique_ptr<Asset> MakeMaterial(const nlohmann::json& value, const ContentContext& at);
std::unique_ptr<Asset> MakeVideoClip(const nlohmann::json& value, const ContentContext& at);
std::unique_ptr<Asset> MakeScene(const nlohmann::json& value, const ContentContext& at);

struct AssetEntry {
    // The field names the type accepts besides "type" and "name"; MakeAsset refuses others.
    std::vector<std::string> fields;
    ContentTypes::AssetFactory factory;
};
struct BehaviourEntry {
    std::vector<std::string> fields;
    ContentTypes::BehaviourFactory factory;
    // Empty unless RegisterObjectCheck set one; FillTemplate tests it before calling.
    ContentTypes::ObjectCheck objectCheck;
};

// The engine's own asset types come built in; subsystems add theirs.
std::map<std::string, AssetEntry, std::less<>>& AssetFactories() {
    // Built on the first call, so a registration made during static initialisation finds the table
    // ready, whatever order the source files are initialised in.
    static std::map<std::string, AssetEntry, std::less<>> factories{
        {"Sprite", {{"width", "height", "color", "image", "border"}, MakeSprite}},
        {"TextAsset", {{"text"}, MakeText}},
        {"Mesh", {{"vertexCount"}, MakeMesh}},
        {"Material", {{"shader", "color", "floats", "colors"}, MakeMaterial}},
        {"VideoClip", {{"file", "length"}, MakeVideoClip}},
        {"Scene", {{"objects"}, MakeScene}}};
    return factories;
}

std::map<std::string, BehaviourEntry, std::less<>>& BehaviourFactories() {
    static std::map<std::string, BehaviourEntry, std::less<>> factories;
    return factories;
}

Vector3 ReadVector(const nlohmann::json& object, std::string_view key, Vector3 fallback,
                   const ContentContext& at) {
    auto it = object.find(key);
    // An absent vector gives the fallback, while one that is present but malformed is an error and
    // never falls back.
    if (it == object.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number())
        at.At(key).Fail("expected an array of three numbers");
    // The range check is made per component, so its error points at the component and not just at
    // the vector.
    const auto vat = at.At(key);
    return {vat.At(0).AsFloat((*it)[0]), vat.At(1).AsFloat((*it)[1]), vat.At(2).AsFloat((*it)[2])};
}

std::unique_ptr<Asset> MakeSprite(const nlohmann::json& value, const ContentContext& at) {
    auto sprite = std::make_unique<Sprite>();
    sprite->width = at.Float(value, "width", 0.0f);
    sprite->height = at.Float(value, "height", 0.0f);
    // A size left out is 0 and passes; a negative one is refused.
    if (sprite->width < 0 || sprite->height < 0) at.Fail("a sprite's size cannot be negative");
    sprite->color = ReadColor(value, "color", {}, at);
    sprite->image = at.String(value, "image", "");
    if (auto it = value.find("border"); it != value.end()) {
        if (!it->is_array() || it->size() != 4)
            at.At("border").Fail("expected [left, bottom, right, top]");
        // The elements go into the border in file order: left, bottom, right, top.
        for (std::size_t i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number()) at.At("border").At(i).Fail("expected a number");
            const float edge = at.At("border").At(i).AsFloat((*it)[i]);
            if (edge < 0) at.At("border").At(i).Fail("a border cannot be negative");
            sprite->border[i] = edge;
        }
    }
    return sprite;
}

std::unique_ptr<Asset> MakeMesh(const nlohmann::json& value, const ContentContext& at) {
    auto mesh = std::make_unique<Mesh>();
    // Read as 64 bits and then narrowed, so the range test sees the real number. A value too large
    // for a signed 64-bit integer, such as 18446744073709551615, arrives as -1 and is refused as
    // negative.
    const auto count = at.Integer(value, "vertexCount", 0);
    if (count < 0 || count > std::numeric_limits<int>::max())
        at.At("vertexCount").Fail("out of range");
    mesh->vertexCount = static_cast<int>(count);
    return mesh;
}

std::unique_ptr<Asset> MakeMaterial(const nlohmann::json& value, const ContentContext& at) {
    auto material = std::make_unique<Material>();
    material->shader = at.String(value, "shader", "Standard");
    material->color = ReadColor(value, "color", {}, at);
    // The shader's parameters: {"floats": {"_Saturation": 1}, "colors": {"_TintColor": [1, 1, 1]}}.
    if (auto floats = value.find("floats"); floats != value.end()) {
        if (!floats->is_object()) at.At("floats").Fail("expected an object of numbers");
        // Declares the parameters the material will have. Reading each through the "floats"
        // context makes an error name the parameter.
        for (const auto& [key, number] : floats->items())
            material->AddFloat(key, at.At("floats").Float(*floats, key));
    }
    if (auto colors = value.find("colors"); colors != value.end()) {
        if (!colors->is_object()) at.At("colors").Fail("expected an object of colours");
        for (const auto& [key, colour] : colors->items())
            material->AddColor(key, ReadColor(*colors, key, {}, at.At("colors")));
    }
    return material;
}

std::unique_ptr<Asset> MakeScene(const nlohmann::json& value, const ContentContext& at) {
    auto scene = std::make_unique<SceneAsset>();
    // The list is required but may be empty, which gives a scene without objects.
    const auto& objects = at.Require(value, "objects");
    if (!objects.is_array()) at.At("objects").Fail("expected an array of objects");
    // One bad object throws out of the loop and the whole scene is dropped, so a scene is never
    // built in part.
    for (std::size_t i = 0; i < objects.size(); ++i)
        scene->objects.push_back(ContentTypes::MakeTemplate(objects[i], at.At("objects").At(i)));
    return scene;
}

std::unique_ptr<Asset> MakeVideoClip(const nlohmann::json& value, const ContentContext& at) {
    auto clip = std::make_unique<VideoClip>();
    clip->file = at.String(value, "file", "");
    clip->length = at.Number(value, "length", 0);
    // A clip without a length gets 0, which passes.
    if (clip->length < 0) at.At("length").Fail("a clip's length cannot be negative");
    return clip;
}

std::unique_ptr<Asset> MakeText(const nlohmann::json& value, const ContentContext& at) {
    auto text = std::make_unique<TextAsset>();
    text->text = at.String(value, "text");
    return text;
}

}  // namespace

Color ReadColor(const nlohmann::json& object, std::string_view key, Color fallback,
                const ContentContext& at) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_array() || (it->size() != 3 && it->size() != 4))
        at.At(key).Fail("expected an array of 3 or 4 numbers from 0 to 1");
    // Starts at 1 so that a colour of three numbers is opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) at.At(key).At(i).Fail("expected a number");
        const double d = (*it)[i].get<double>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(d >= 0 && d <= 1)) at.At(key).At(i).Fail("out of range 0 to 1");
        c[i] = static_cast<float>(d);
    }
    return {c[0], c[1], c[2], c[3]};
}

// The override wins over the environment variable, and that over the built-in default; a variable
// set to an empty string counts as unset. The choice is made again on each call, so a new override
// applies from the next read on.
std::filesystem::path ContentFolder::Path() {
    if (!OverridePath().empty()) return OverridePath();
    if (const char* dir = std::getenv("PARAVAULT_CONTENT_DIR"); dir && *dir) return dir;
    return PARAVAULT_DEFAULT_CONTENT_DIR;
}

// Returns the previous override so that a caller can put it back later. Passing an empty path
// removes the override.
std::filesystem::path ContentFolder::Override(std::filesystem::path path) {
    return std::exchange(OverridePath(), std::move(path));
}

// An empty field stands for the whole file and is shown as "/", as in "addressables.json: /: file
// not found".
ContentError::ContentError(const std::string& file, const std::string& field,
                           const std::string& message)
    : std::runtime_error(fmt::format("{}: {}: {}", file, field.empty() ? "/" : field, message)),
      file(file),
      field(field) {}

// The result refers into the object passed in, so it must not be kept longer than that object. The
// code after a Fail relies on it throwing: here the end iterator would be dereferenced otherwise.
const nlohmann::json& ContentContext::Require(const nlohmann::json& object,
                                              std::string_view key) const {
    if (!object.is_object()) Fail("expected an object");
    auto it = object.find(key);
    if (it == object.end()) At(key).Fail("required field is missing");
    return *it;
}

namespace {

// One typed field read: the fallback when the field is absent (if there is one), else the
// value, which must pass the check.
template <typename T>
T ReadField(const ContentContext& at, const nlohmann::json& object, std::string_view key,
            const std::optional<T>& fallback, bool (nlohmann::json::*check)() const noexcept,
            const char* expected) {
    // The fallback covers absence, including a value that is no object at all. A field that is
    // present with the wrong type, null included, goes on to the check and fails.
    if (fallback && (!object.is_object() || !object.contains(key))) return *fallback;
    const auto& v = at.Require(object, key);
    if (!(v.*check)()) at.At(key).Fail(expected);
    return v.get<T>();
}

}  // namespace

std::string ContentContext::String(const nlohmann::json& object, std::string_view key,
                                   std::optional<std::string> fallback) const {
    return ReadField(*this, object, key, fallback, &nlohmann::json::is_string, "expected a string");
}

double ContentContext::Number(const nlohmann::json& object, std::string_view key,
                              std::optional<double> fallback) const {
    // Whole numbers pass as well and are converted to double.
    return ReadField(*this, object, key, fallback, &nlohmann::json::is_number, "expected a number");
}

std::int64_t ContentContext::Integer(const nlohmann::json& object, std::string_view key,
                                     std::optional<std::int64_t> fallback) const {
    // The test is on how the number is written: 5 passes, while 5.0 is parsed as a floating-point
    // number and is refused.
    return ReadField(*this, object, key, fallback, &nlohmann::json::is_number_integer,
                     "expected a whole number");
}

bool ContentContext::Bool(const nlohmann::json& object, std::string_view key,
                          std::optional<bool> fallback) const {
    return ReadField(*this, object, key, fallback, &nlohmann::json::is_boolean,
                     "expected true or false");
}

std::int32_t ContentContext::Int32(const nlohmann::json& object, std::string_view key,
                                   std::optional<std::int32_t> fallback) const {
    if (fallback && (!object.is_object() || !object.contains(key))) return *fallback;
    const auto& v = Require(object, key);
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // integer would be -1 and would seem to fit. Negative numbers take the signed branch and are
    // tested at both ends.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT32_MAX
                      : v.is_number_integer()
                          ? v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX
                          : false;
    // Must come before the range test, because fits is also false for a value that is no integer
    // and the error would then speak of the range.
    if (!v.is_number_integer()) At(key).Fail("expected a whole number");
    if (!fits) At(key).Fail("out of the 32-bit range");
    return static_cast<std::int32_t>(v.get<std::int64_t>());
}

float ContentContext::Float(const nlohmann::json& object, std::string_view key,
                            std::optional<float> fallback) const {
    if (fallback && (!object.is_object() || !object.contains(key))) return *fallback;
    Number(object, key);  // present and a number, else its error
    // The call above has thrown if the field is missing, so the iterator is valid here.
    return At(key).AsFloat(object.find(key).value());
}

// Reads a bare value, such as an array element, where Float reads a named field. 1e39 is a valid
// double but lies above the largest float, about 3.4e38, and is refused.
float ContentContext::AsFloat(const nlohmann::json& number) const {
    if (!number.is_number()) Fail("expected a number");
    const double value = number.get<double>();
    // A double beyond the float range has no float value: the conversion is undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        Fail("out of the float range");
    return static_cast<float>(value);
}

namespace {

// A template so that one check serves both the fixed lists in the code and the registered vectors.
template <typename Known>
void CheckFields(const ContentContext& at, const nlohmann::json& object, const Known& known,
                 std::initializer_list<std::string_view> alsoKnown) {
    // A value that is no object passes; reporting it is left to the reads of its fields.
    if (!object.is_object()) return;
    for (const auto& [key, value] : object.items()) {
        const bool listed = std::find(known.begin(), known.end(), key) != known.end() ||
                            std::find(alsoKnown.begin(), alsoKnown.end(), key) != alsoKnown.end();
        // Makes a misspelt optional field an error; otherwise its fallback would be used without a
        // word.
        if (!listed) at.At(key).Fail("unknown field " + key);
    }
}

}  // namespace

void ContentContext::Fields(const nlohmann::json& object,
                            std::initializer_list<std::string_view> known) const {
    CheckFields(*this, object, known, {});
}

// Joins a type's registered fields with the ones common to its kind, so registrations need not
// repeat "type" and "name".
void ContentContext::Fields(const nlohmann::json& object, const std::vector<std::string>& known,
                            std::initializer_list<std::string_view> alsoKnown) const {
    CheckFields(*this, object, known, alsoKnown);
}

// Gives the first unlisted key in the object's own order, or nothing. A value that is no object
// also gives nothing, so a caller that needs an object must test for it separately.
std::optional<std::string> UnknownJsonField(const nlohmann::json& object,
                                            std::initializer_list<std::string_view> known) {
    if (!object.is_object()) return std::nullopt;
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) return key;
    return std::nullopt;
}

void RefuseUnknownJsonFields(const nlohmann::json& object,
                             std::initializer_list<std::string_view> known,
                             std::string_view owner) {
    // std::invalid_argument is not a ContentError, so a handler for content errors does not catch
    // it.
    if (auto unknown = UnknownJsonField(object, known))
        throw std::invalid_argument(fmt::format("{}: unknown field {}", owner, *unknown));
}

void RequireJsonObject(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                       std::string_view owner) {
    // Tested first because the field check lets a value that is no object through.
    if (!object.is_object()) throw std::invalid_argument(fmt::format("{} is not an object", owner));
    RefuseUnknownJsonFields(object, known, owner);
}

// The counterpart of ContentContext::Int32 for JSON without a file: 2147483647 passes, 2147483648
// throws, and an absent key gives the fallback.
std::int32_t JsonInt32(const nlohmann::json& object, std::string_view key, std::int32_t fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number_integer())
        throw std::invalid_argument(fmt::format("{}: expected a whole number", key));
    // Split by sign for the same reason as in Int32: a huge unsigned value would wrap to a
    // negative one if read as signed.
    if (it->is_number_unsigned()
            ? it->get<std::uint64_t>() > INT32_MAX
            : (it->get<std::int64_t>() < INT32_MIN || it->get<std::int64_t>() > INT32_MAX))
        throw std::invalid_argument(fmt::format("{}: out of range", key));
    return static_cast<std::int32_t>(it->get<std::int64_t>());
}

void ContentTypes::RegisterAsset(std::string typeName, std::vector<std::string> fields,
                                 AssetFactory factory) {
    // Registering a name again replaces its entry, the built-in types included.
    AssetFactories()[std::move(typeName)] = {std::move(fields), std::move(factory)};
}

void ContentTypes::RegisterBehaviour(std::string typeName, std::vector<std::string> fields,
                                     BehaviourFactory factory) {
    // Assigned member by member, so registering a type again replaces its fields and factory but
    // keeps an object check set earlier.
    BehaviourEntry& entry = BehaviourFactories()[std::move(typeName)];
    entry.fields = std::move(fields);
    entry.factory = std::move(factory);
}

// Works only after RegisterBehaviour for the same type; an unknown name throws. A type holds one
// check, and a later one replaces it.
void ContentTypes::RegisterObjectCheck(std::string_view typeName, ObjectCheck check) {
    auto it = BehaviourFactories().find(typeName);
    if (it == BehaviourFactories().end())
        throw std::logic_error("no behaviour type " + std::string(typeName) + " to check");
    it->second.objectCheck = std::move(check);
}

bool ContentTypes::HasAsset(std::string_view typeName) {
    return AssetFactories().contains(typeName);
}

bool ContentTypes::HasBehaviour(std::string_view typeName) {
    return BehaviourFactories().contains(typeName);
}

std::unique_ptr<Asset> ContentTypes::MakeAsset(const nlohmann::json& value,
                                               const ContentContext& at) {
    const std::string type = at.String(value, "type");
    auto it = AssetFactories().find(type);
    if (it == AssetFactories().end()) at.At("type").Fail("unknown asset type " + type);
    // The field names are checked before the factory runs, so factories need not look for unknown
    // fields themselves.
    at.Fields(value, it->second.fields, {"type", "name"});
    std::unique_ptr<Asset> asset = it->second.factory(value, at);
    if (!asset) at.Fail("the asset could not be made");
    // Without a name the asset takes that of its file without folder and extension:
    // "sprites/cash.json" gives "cash". It is set after the factory, so a name given there would
    // be overwritten.
    asset->name = at.String(value, "name", std::filesystem::path(at.file).stem().string());
    return asset;
}

namespace {

// Fills an existing object from its JSON and calls itself for the children. An error throws out
// with the object half filled; MakeTemplate owns the root, so the partial tree is destroyed with
// it.
void FillTemplate(SceneObject& object, const nlohmann::json& value, const ContentContext& at) {
    if (!value.is_object()) at.Fail("expected a scene object");
    // "type" is accepted here but not read, so a child or a scene's object may leave it out.
    at.Fields(value, {"type", "name", "active", "position", "rotation", "scale", "layer",
                      "behaviours", "children"});
    object.SetName(at.String(value, "name"));
    object.SetActive(at.Bool(value, "active", true));
    object.localPosition = ReadVector(value, "position", {}, at);
    // Euler angles in degrees.
    if (value.contains("rotation"))
        object.localRotation = Rotation::Euler(ReadVector(value, "rotation", {}, at));
    object.localScale = ReadVector(value, "scale", {1, 1, 1}, at);
    if (auto it = value.find("layer"); it != value.end()) {
        // A value that is neither a string nor a whole number becomes -1, so the range test below
        // refuses it with the same message. A number beyond 32 bits fails earlier, in Int32.
        const int layer = it->is_string()           ? LayerMask::NameToLayer(it->get<std::string>())
                          : it->is_number_integer() ? at.Int32(value, "layer")
                                                    : -1;
        if (layer < 0 || layer > 31) at.At("layer").Fail("a layer is a layer name or 0 to 31");
        object.layer = layer;
    }
    if (auto it = value.find("behaviours"); it != value.end()) {
        if (!it->is_array()) at.At("behaviours").Fail("expected an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            auto bat = at.At("behaviours").At(i);
            const auto& entry = (*it)[i];
            const std::string type = bat.String(entry, "type");
            auto factory = BehaviourFactories().find(type);
            if (factory == BehaviourFactories().end())
                bat.At("type").Fail("unknown behaviour type " + type);
            // The registered fields are those of the behaviour alone; "enabled" is common to all
            // behaviours and handled below.
            bat.Fields(entry, factory->second.fields, {"type", "enabled"});
            auto behaviour = factory->second.factory(entry, bat);
            if (!behaviour) bat.Fail("the behaviour could not be made");
            behaviour->SetEnabled(bat.Bool(entry, "enabled", true));
            // Taken before the move, since the pointer is empty once the object owns the
            // behaviour.
            const Behaviour& added = *behaviour;
            object.Attach(std::move(behaviour));
            // Every screen and template is used through copies: a behaviour without a copy
            // would vanish from each of them.
            if (!added.CanBeCopied())
                bat.At("type").Fail("a " + type + " cannot be copied, so copies would lose it");
        }
        // A second pass, so that a check sees the object with all its behaviours attached,
        // whatever their order in the file. Children are not added yet at this point. A type
        // listed twice has its check run twice.
        for (std::size_t i = 0; i < it->size(); ++i) {
            // Needs no test for a missing type or factory: the first pass would have thrown.
            auto factory = BehaviourFactories().find((*it)[i]["type"].get<std::string>());
            if (factory->second.objectCheck) factory->second.objectCheck(object, value, at);
        }
    }
    if (auto it = value.find("children"); it != value.end()) {
        if (!it->is_array()) at.At("children").Fail("expected an array");
        // A child is added without a name and gets it from its own JSON, where the name is
        // required.
        for (std::size_t i = 0; i < it->size(); ++i)
            FillTemplate(object.AddChild(""), (*it)[i], at.At("children").At(i));
    }
}

}  // namespace

std::unique_ptr<SceneObject> ContentTypes::MakeTemplate(const nlohmann::json& value,
                                                        const ContentContext& at) {
    // Outside every scene, so nothing in the template wakes up.
    auto object = std::make_unique<SceneObject>();
    // The template is returned only when the whole tree was filled; an exception on the way frees
    // what was built.
    FillTemplate(*object, value, at);
    return object;
}

// A scan of brackets outside strings, not a validation: it does not match kinds or notice unclosed
// ones, which the parser reports later. With a limit of 1, "[1]" passes and "[[1]]" stops at the
// second bracket, where the depth becomes 2.
bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            // From here to the closing quote brackets are text, so "[[[" inside a string adds no
            // depth.
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

nlohmann::json ParseJsonText(std::string_view text) {
    // The depth is tested on the text, so input nested too deeply is refused before any value is
    // built from it.
    if (!JsonDepthWithin(text))
        throw std::invalid_argument(
            fmt::format("nested deeper than {} levels of arrays and objects", MaxJsonDepth));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("not valid JSON: ") + e.what());
    }
}

// Reports both failures, too deep and malformed, through the returned value instead of an
// exception. The caller must test is_discarded() before using it.
nlohmann::json ParseJsonTextOrDiscarded(std::string_view text) {
    if (!JsonDepthWithin(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

// The same steps as ParseJsonText, but failures become a ContentError on the file as a whole,
// which the loaders catch and log.
nlohmann::json ParseContentJson(std::string_view text, const std::string& file) {
    if (!JsonDepthWithin(text))
        throw ContentError(
            file, "",
            fmt::format("nested deeper than {} levels of arrays and objects", MaxJsonDepth));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

nlohmann::json ReadContentJson(const std::filesystem::path& relative) {
    // The folder is asked for on each read, so nothing here has to be reset when it changes.
    const auto file = ContentFolder::Path() / relative;
    auto text = DataFolder::ReadText(file);
    // Errors carry the path relative to the content folder, so messages do not depend on where
    // that folder lies.
    if (!text) throw ContentError(relative.string(), "", "file not found");
    return ParseContentJson(*text, relative.string());
}

}  // namespace Platform::Engine
