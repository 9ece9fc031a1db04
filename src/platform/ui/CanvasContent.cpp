/*
 * Lets content files create canvas helpers, UI effects and particle systems from JSON. Each
 * registration ties a type name and its field names to a lambda that makes a new object, fills it
 * and gives it up through a unique_ptr. The small readers above the registrations supply a
 * fallback for an absent field and report a bad value on a context for that key, so that the error
 * points at the field. Checks are made while loading, and the fields themselves stay open to later
 * changes from code.
 */
#include "platform/ui/CanvasContent.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/ContentLoader.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/SafeAreaPadding.h"
#include "platform/ui/UiEffects.h"

namespace Platform::Ui {
namespace {

using Engine::ContentContext;
using Engine::ContentTypes;

// An absent key gives the fallback, but a key that is present must hold exactly two numbers;
// [1080] or [1080, "1920"] fails rather than being filled up from the fallback.
Vector2 ReadPair(const nlohmann::json& v, std::string_view key, Vector2 fallback,
                 const ContentContext& at) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        at.At(key).Fail("expected an array of two numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Matches by exact, case-sensitive name. Unlike ReadEnumField it has no branch that compares
// numbers with the enum values. The list of names also makes up the error text, so a new member
// must be added there to be both accepted and reported. The function ends in Fail without a
// return, so Fail must not come back.
template <typename E>
E ReadChoice(const nlohmann::json& v, std::string_view key, E fallback,
             std::initializer_list<std::pair<const char*, E>> names, const ContentContext& at) {
    if (!v.contains(key)) return fallback;
    const std::string name = at.String(v, key);
    for (const auto& [n, value] : names)
        if (name == n) return value;
    std::string known;
    for (const auto& [n, value] : names)
        known += (known.empty() ? "" : ", ") + std::string(n);
    at.At(key).Fail("expected one of " + known);
}

float ReadUnit(const nlohmann::json& v, std::string_view key, float fallback,
               const ContentContext& at) {
    const double value = at.Number(v, key, fallback);
    // The range is tested as a negated "inside" condition, because a NaN makes both comparisons
    // false and is then rejected; "value < 0 || value > 1" would let it through. The ends 0 and 1
    // are allowed.
    if (!(value >= 0 && value <= 1)) at.At(key).Fail("out of range 0 to 1");
    return static_cast<float>(value);
}

}  // namespace

void RegisterCanvasContentTypes() {
    ContentTypes::RegisterBehaviour(
        "CanvasGroup", {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto group = std::make_unique<CanvasGroup>();
            // The fallbacks match the member defaults of CanvasGroup, so an empty JSON object
            // gives a group that changes nothing: it multiplies alpha by 1, allows interaction,
            // blocks hits and lets parent groups count.
            group->alpha = ReadUnit(v, "alpha", 1, at);
            group->interactable = at.Bool(v, "interactable", true);
            group->blocksRaycasts = at.Bool(v, "blocksRaycasts", true);
            group->ignoreParentGroups = at.Bool(v, "ignoreParentGroups", false);
            return group;
        });
    ContentTypes::RegisterBehaviour(
        "CanvasScaler",
        {"uiScaleMode", "scaleFactor", "referenceResolution", "screenMatchMode",
         "matchWidthOrHeight"},
        [](const nlohmann::json& v, const ContentContext& at) {
            using Mode = CanvasScaler::ScaleMode;
            using Match = CanvasScaler::ScreenMatchMode;
            auto scaler = std::make_unique<CanvasScaler>();
            scaler->uiScaleMode = ReadChoice(v, "uiScaleMode", Mode::ConstantPixelSize,
                                             {{"ConstantPixelSize", Mode::ConstantPixelSize},
                                              {"ScaleWithScreenSize", Mode::ScaleWithScreenSize}},
                                             at);
            const double factor = at.Number(v, "scaleFactor", 1);
            // Accepts numbers above 0 and below 1000. The check runs in either scale mode,
            // although CanvasScaler::ScaleFor uses this field just for ConstantPixelSize.
            if (!(factor > 0 && factor < 1000))
                at.At("scaleFactor").Fail("expected a number above 0");
            scaler->scaleFactor = static_cast<float>(factor);
            scaler->referenceResolution =
                ReadPair(v, "referenceResolution", scaler->referenceResolution, at);
            // ScaleFor divides the screen size by these two numbers, so neither may be zero; the
            // upper bound keeps the scale from becoming vanishingly small. When the key is absent,
            // the constructed 1080 by 1920 is tested and passes.
            if (!(scaler->referenceResolution.x >= 1 && scaler->referenceResolution.y >= 1 &&
                  scaler->referenceResolution.x < 1e6f && scaler->referenceResolution.y < 1e6f))
                at.At("referenceResolution").Fail("expected a size of at least 1 × 1");
            scaler->screenMatchMode = ReadChoice(v, "screenMatchMode", Match::MatchWidthOrHeight,
                                                 {{"MatchWidthOrHeight", Match::MatchWidthOrHeight},
                                                  {"Expand", Match::Expand},
                                                  {"Shrink", Match::Shrink}},
                                                 at);
            // 0 matches the width alone, the same as the member default. The value takes effect
            // just in the MatchWidthOrHeight mode, but it is checked in the other modes too.
            scaler->matchWidthOrHeight = ReadUnit(v, "matchWidthOrHeight", 0, at);
            return scaler;
        });
    ContentTypes::RegisterBehaviour("GraphicRaycaster", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::make_unique<GraphicRaycaster>();
                                    });
    ContentTypes::RegisterBehaviour("SafeAreaPadding", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::make_unique<SafeAreaPadding>();
                                    });
    ContentTypes::RegisterBehaviour(
        "UIGradient", {"color1", "color2", "angle"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto gradient = std::make_unique<UIGradient>();
            // The new gradient's own colours serve as fallbacks, so a file may give one colour and
            // leave the other as constructed.
            gradient->color1 = Engine::ReadColor(v, "color1", gradient->color1, at);
            gradient->color2 = Engine::ReadColor(v, "color2", gradient->color2, at);
            gradient->angle = at.Float(v, "angle", 0.0f);
            return gradient;
        });
    ContentTypes::RegisterBehaviour("UIParticle", {},
                                    [](const nlohmann::json&, const ContentContext&) {
                                        return std::make_unique<UIParticle>();
                                    });
    ContentTypes::RegisterBehaviour(
        "ParticleSystem", {"burstCount", "startSpeed", "startLifetime"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto particles = std::make_unique<Engine::ParticleSystem>();
            particles->burstCount = at.Int32(v, "burstCount", 0);
            // Both ends count: 0, the fallback, is accepted and so is 10000, while 10001 fails.
            if (particles->burstCount < 0 || particles->burstCount > 10000)
                at.At("burstCount").Fail("expected 0 to 10000 particles");
            particles->startSpeed = at.Float(v, "startSpeed", particles->startSpeed);
            particles->startLifetime = at.Float(v, "startLifetime", particles->startLifetime);
            // Zero is refused as well as negative values, and the negated test also catches a NaN.
            // An absent key tests the constructed default.
            if (!(particles->startLifetime > 0)) at.At("startLifetime").Fail("must be positive");
            return particles;
        });
}

}  // namespace Platform::Ui
