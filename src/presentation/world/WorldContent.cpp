/*
 * Turns authored JSON into the world's navigation, animation and item objects, and registers the
 * readers that do so by type name. One registration call hands the content system a name, a field
 * list and a lambda for each type; the lambda builds the object, fills it through the small
 * checking readers above it and returns ownership. Each reader gets a context that follows the
 * path into the JSON, so a fault names the exact field or array index. A fault ends the reading
 * there, and the half-built object is freed by its unique_ptr.
 */
#include "presentation/world/WorldContent.h"
#include "economy/core/EconomyCoreContent.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/assets/FieldTable.h"
#include "platform/math/Rotation.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshSurface.h"
#include "presentation/world/EquipmentController.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/animation/AnimationHelpers.h"
#include "presentation/world/movement/MovementSystem.h"
#include "presentation/world/movement/SpeedComponent.h"
#include "presentation/world/rendering/WorldPresenter.h"
#include "presentation/world/rendering/WorldVisual.h"

namespace Project {

using Platform::Engine::ContentContext;
using Platform::Engine::ContentTypes;

namespace {

// Authored sizes and places stay far inside the float range.
constexpr double MaxMagnitude = 1e6;

float NonNegative(const nlohmann::json& value, const ContentContext& at) {
    // Written as a negated >= so that NaN, which fails every comparison, is rejected too. Both
    // bounds are accepted: 0 and 1000000 pass, -0.5 does not.
    if (!value.is_number() || !(value.get<double>() >= 0) || value.get<double>() > MaxMagnitude)
        at.Fail("must be a number from 0 to 1000000");
    // The range is checked on the double, before narrowing, so the cast cannot overflow.
    return static_cast<float>(value.get<double>());
}

float Finite(const nlohmann::json& value, const ContentContext& at) {
    // The negated <= turns NaN away along with magnitudes that are too large; the sign is free, so
    // -1000000 still passes.
    if (!value.is_number() || !(std::abs(value.get<double>()) <= MaxMagnitude))
        at.Fail("must be a number from -1000000 to 1000000");
    return static_cast<float>(value.get<double>());
}

// The fallback is returned unchecked; only an authored value goes through the range test.
float OptionalNonNegative(const nlohmann::json& object, const char* key, float fallback,
                          const ContentContext& at) {
    auto it = object.find(key);
    return it == object.end() ? fallback : NonNegative(*it, at.At(key));
}

Platform::Vector3 OptionalVector(const nlohmann::json& object, const char* key,
                                 Platform::Vector3 fallback, const ContentContext& at) {
    // Only a missing key gives the fallback. A key that is present with null still goes to
    // ReadVector3.
    if (!object.contains(key)) return fallback;
    return Platform::Nav::ReadVector3(object, key, at);
}

NavMeshArea ReadNavMeshArea(const nlohmann::json& object, const ContentContext& at) {
    auto it = object.find("area");
    // Geometry that names no area counts as walkable.
    if (it == object.end()) return NavMeshArea::Walkable;
    if (it->is_string()) {
        // Names must match exactly, including case. Numbers must be JSON integers: 8 gives
        // InsideBuilding, while 8.0 and the string "8" fall through to the failure below.
        if (*it == "Walkable") return NavMeshArea::Walkable;
        if (*it == "InsideBuilding") return NavMeshArea::InsideBuilding;
    } else if (it->is_number_integer()) {
        if (*it == 0) return NavMeshArea::Walkable;
        if (*it == 8) return NavMeshArea::InsideBuilding;
    }
    // No return follows, because Fail does not come back; the same holds at the end of
    // ReadSlotType.
    at.At("area").Fail("an area is Walkable (0) or InsideBuilding (8)");
}

SlotType ReadSlotType(const nlohmann::json& object, const ContentContext& at) {
    const std::int32_t value = at.Int32(object, "slotType", 0);
    // The cast alone would accept any integer, so the switch lets through only the listed
    // enumerators. A new slot type must be added to these cases before content can use it.
    switch (static_cast<SlotType>(value)) {
        case SlotType::None:
        case SlotType::RightHand:
        case SlotType::LeftHand:
        case SlotType::LowerChest:
        case SlotType::UpperChest:
        case SlotType::Pivot:
        case SlotType::Hips:
            return static_cast<SlotType>(value);
    }
    at.At("slotType").Fail("no slot type has the value " + std::to_string(value));
}

}  // namespace

std::unique_ptr<RectAreas> ReadRectAreas(const nlohmann::json& value, const ContentContext& at) {
    auto areas = std::make_unique<RectAreas>();
    const nlohmann::json& rects = at.Require(value, "rects");
    const ContentContext rectsAt = at.At("rects");
    if (!rects.is_array()) rectsAt.Fail("must be an array");
    // Random destinations come from the rectangles: without one there is nowhere to go.
    if (rects.empty()) rectsAt.Fail("rect areas need at least one rectangle");
    // Rectangles are kept in authored order, and the first bad one stops the reading with its
    // index in the fault.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const ContentContext here = rectsAt.At(i);
        const nlohmann::json& entry = rects[i];
        if (!entry.is_object()) here.Fail("must be an object");
        here.Fields(entry, {"rect", "height"});
        const nlohmann::json& rect = here.Require(entry, "rect");
        const ContentContext rectAt = here.At("rect");
        if (!rect.is_array() || rect.size() != 4)
            rectAt.Fail("a rectangle is four numbers: x, z, width, depth");
        // The rectangle lies on the ground plane, so its y holds world z and its height holds
        // depth, while item.height is the world height. For example, {"rect": [-5, 10, 20, 8],
        // "height": 1.5} gives rect.x -5, rect.y 10, rect.width 20, rect.height 8 and item.height
        // 1.5.
        HeightRect item;
        item.rect.x = Finite(rect[0], rectAt.At(0));
        item.rect.y = Finite(rect[1], rectAt.At(1));
        // Width and depth may be 0 but not negative, whereas the position before them may have
        // either sign.
        item.rect.width = NonNegative(rect[2], rectAt.At(2));
        item.rect.height = NonNegative(rect[3], rectAt.At(3));
        item.height = entry.contains("height") ? Finite(entry["height"], here.At("height")) : 0.0f;
        areas->rects.push_back(item);
    }
    return areas;
}

void RegisterPresentationWorldContent() {
    // The world's picture: the looks of its objects, drawn by the window when it has one.
    Platform::Engine::RegisterBehaviourFields<WorldVisual>("WorldVisual");
    // Only the address of the shared presenter is handed over, so the presenter must stay alive as
    // long as the picture can be drawn.
    Platform::WorldPicture::SetSource(&WorldPresenter::Shared());
    RegisterEconomyCoreContent();
    // The type and its blueprint builder are registered under the same alias; change the two lines
    // together.
    Core::TypeUtilities::Register<SpeedComponent>(Core::TypeAlias::SpeedComponent);
    Core::ComponentBuilderFactory::Register<SpeedComponentBuilder>(Core::TypeAlias::SpeedComponent);

    ContentTypes::RegisterAsset("NavMeshGeometry", {"boxes", "polygons", "obstacles", "settings"},
                                [](const nlohmann::json& value, const ContentContext& at) {
                                    // The result is converted to the base pointer explicitly,
                                    // since a lambda returns exactly the type of its return
                                    // expression.
                                    return std::unique_ptr<Platform::Engine::Asset>(
                                        Platform::Nav::NavMeshGeometry::FromJson(value, at));
                                });
    ContentTypes::RegisterAsset(
        "AnimationStatesConfig", {"statesNames"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto config = std::make_unique<AnimationStatesConfig>();
            // The list is optional: without it the config is still created, with no names.
            if (auto it = value.find("statesNames"); it != value.end()) {
                if (!it->is_array()) at.At("statesNames").Fail("must be an array");
                for (std::size_t i = 0; i < it->size(); ++i) {
                    // The index is added to the context, so a number at position 2 is reported at
                    // statesNames, entry 2.
                    if (!(*it)[i].is_string()) at.At("statesNames").At(i).Fail("must be a string");
                    config->statesNames.push_back((*it)[i].get<std::string>());
                }
            }
            // Hashes come last, once every name is in, so that hash i belongs to name i from the
            // first lookup.
            config->CalculateHashes();
            return std::unique_ptr<Platform::Engine::Asset>(std::move(config));
        });

    ContentTypes::RegisterBehaviour(
        "RectAreas", {"rects"}, [](const nlohmann::json& value, const ContentContext& at) {
            // Uses the same public reader that other code can call directly, so both routes apply
            // the same checks.
            return std::unique_ptr<Platform::Engine::Behaviour>(ReadRectAreas(value, at));
        });
    ContentTypes::RegisterBehaviour("NavMeshSource", {"area"},
                                    [](const nlohmann::json& value, const ContentContext& at) {
                                        auto source = std::make_unique<NavMeshSource>();
                                        source->area = ReadNavMeshArea(value, at);
                                        return source;
                                    });
    ContentTypes::RegisterBehaviour(
        "NavMeshObstacle", {"center", "size"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto obstacle = std::make_unique<Platform::Nav::NavMeshObstacle>();
            obstacle->center = OptionalVector(value, "center", {}, at);
            // The default is a unit cube around the default center, so an obstacle with neither
            // field is valid.
            obstacle->size = OptionalVector(value, "size", {1, 1, 1}, at);
            // Tested after the vector is complete, so one flat axis is enough to fail: [2, 0, 1]
            // is refused because y is 0.
            if (obstacle->size.x <= 0 || obstacle->size.y <= 0 || obstacle->size.z <= 0)
                at.At("size").Fail("must be positive on every axis");
            return obstacle;
        });
    ContentTypes::RegisterBehaviour("NavMeshSimpleObstacleController", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        // With no fields to read, the object keeps its constructed
                                        // state; MovementSystem and AnimationCommandBuffer below
                                        // do the same.
                                        return std::make_unique<NavMeshSimpleObstacleController>();
                                    });
    ContentTypes::RegisterBehaviour(
        "NavMeshAgent",
        {"speed", "stoppingDistance", "radius", "height", "angularSpeed", "areaMask"},
        [](const nlohmann::json& value, const ContentContext& at) {
            auto agent = std::make_unique<Platform::Nav::NavMeshAgent>();
            // The fallback for each field is the value the new agent was constructed with.
            // Defaults therefore live in NavMeshAgent alone, and changing them there changes every
            // authored agent that omits the field.
            agent->speed = OptionalNonNegative(value, "speed", agent->speed, at);
            agent->stoppingDistance =
                OptionalNonNegative(value, "stoppingDistance", agent->stoppingDistance, at);
            agent->radius = OptionalNonNegative(value, "radius", agent->radius, at);
            agent->height = OptionalNonNegative(value, "height", agent->height, at);
            agent->angularSpeed =
                OptionalNonNegative(value, "angularSpeed", agent->angularSpeed, at);
            agent->areaMask = at.Int32(value, "areaMask", agent->areaMask);
            return agent;
        });
    ContentTypes::RegisterBehaviour("MovementSystem", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::make_unique<MovementSystem>();
                                    });
    ContentTypes::RegisterBehaviour("AnimationCommandBuffer", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::make_unique<AnimationCommandBuffer>();
                                    });
    ContentTypes::RegisterBehaviour("Item", {"offset", "rotation", "slotType"},
                                    [](const nlohmann::json& value, const ContentContext& at) {
                                        auto item = std::make_unique<Item>();
                                        item->offset = OptionalVector(value, "offset", {}, at);
                                        // Without the key, the rotation that Item was constructed
                                        // with stays; Euler is not called with zeros instead.
                                        if (value.contains("rotation")) {
                                            // Authored as Euler angles in degrees.
                                            item->rotation = Platform::Rotation::Euler(
                                                Platform::Nav::ReadVector3(value, "rotation", at));
                                        }
                                        item->slotType = ReadSlotType(value, at);
                                        return item;
                                    });
}

}  // namespace Project
