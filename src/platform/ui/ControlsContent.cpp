/*
 * Lets content files create buttons, toggles, scroll areas and UI effects, and reads the two image
 * enums for the Image type registered by RegisterUiContentTypes. Enum fields go through
 * ReadEnumField, which takes a member's name or its number and otherwise fails with the list of
 * known names. The lambdas build a new control, fill it from JSON and return ownership. Listeners
 * are not part of the JSON, so code attaches them after loading.
 */
#include "platform/ui/ControlsContent.h"

#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIEffect.h"

#include <nlohmann/json.hpp>

namespace Platform::Ui {

// The field name comes from the caller, which passes "imageType" here, and the error is reported
// under that name. The table has to name each member a file may use, since a number is also
// accepted just when a listed member has that value.
Image::Type ReadImageType(const nlohmann::json& v, std::string_view key, Image::Type fallback,
                          const Engine::ContentContext& at) {
    return ReadEnumField(v, key, fallback,
                         {{"Simple", Image::Type::Simple},
                          {"Sliced", Image::Type::Sliced},
                          {"Tiled", Image::Type::Tiled},
                          {"Filled", Image::Type::Filled}},
                         at);
}

// Returns the fallback for an absent key, so the caller decides the default; the Image reader
// passes the value of a newly made image.
Image::FillMethod ReadFillMethod(const nlohmann::json& v, std::string_view key,
                                 Image::FillMethod fallback, const Engine::ContentContext& at) {
    return ReadEnumField(v, key, fallback,
                         {{"Horizontal", Image::FillMethod::Horizontal},
                          {"Vertical", Image::FillMethod::Vertical},
                          {"Radial90", Image::FillMethod::Radial90},
                          {"Radial180", Image::FillMethod::Radial180},
                          {"Radial360", Image::FillMethod::Radial360}},
                         at);
}

void RegisterControlContentTypes() {
    using Engine::ContentContext;
    using Engine::ContentTypes;
    ContentTypes::RegisterBehaviour("Button", {"interactable"},
                                    [](const nlohmann::json& v, const ContentContext& at) {
                                        auto button = std::make_unique<Button>();
                                        button->interactable = at.Bool(v, "interactable", true);
                                        return button;
                                    });
    ContentTypes::RegisterBehaviour("Toggle", {"interactable", "isOn"},
                                    [](const nlohmann::json& v, const ContentContext& at) {
                                        auto toggle = std::make_unique<Toggle>();
                                        toggle->interactable = at.Bool(v, "interactable", true);
                                        // Goes through the setter when the file asks for true; for
                                        // false or an absent key the toggle stays as it was
                                        // constructed.
                                        if (at.Bool(v, "isOn", false)) toggle->SetIsOn(true);
                                        return toggle;
                                    });
    ContentTypes::RegisterBehaviour(
        "ScrollRect", {"horizontal", "vertical", "scrollSensitivity"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto scroll = std::make_unique<ScrollRect>();
            // By default the area scrolls vertically and not horizontally, so a horizontal list
            // has to set both flags.
            scroll->horizontal = at.Bool(v, "horizontal", false);
            scroll->vertical = at.Bool(v, "vertical", true);
            const double sensitivity = at.Number(v, "scrollSensitivity", 40);
            // Checked as a double before it is narrowed to float. Zero is allowed, as is 10000,
            // and a NaN fails because the condition is negated. An absent key gives 40.
            if (!(sensitivity >= 0 && sensitivity <= 10000))
                at.At("scrollSensitivity").Fail("expected 0 to 10000 canvas units a notch");
            scroll->scrollSensitivity = static_cast<float>(sensitivity);
            return scroll;
        });
    ContentTypes::RegisterBehaviour("UIEffect", {"effectMode", "effectFactor"},
                                    [](const nlohmann::json& v, const ContentContext& at) {
                                        using Mode = UIEffect::EffectMode;
                                        auto effect = std::make_unique<UIEffect>();
                                        effect->effectMode =
                                            ReadEnumField(v, "effectMode", Mode::None,
                                                          {{"None", Mode::None},
                                                           {"Grayscale", Mode::Grayscale},
                                                           {"Sepia", Mode::Sepia},
                                                           {"Nega", Mode::Nega},
                                                           {"Pixel", Mode::Pixel}},
                                                          at);
                                        const float factor = at.Float(v, "effectFactor", 1.0f);
                                        // Both ends are allowed. The factor is checked whatever
                                        // the mode is, so a bad number is reported even for None.
                                        if (!(factor >= 0 && factor <= 1))
                                            at.At("effectFactor").Fail("expected 0 to 1");
                                        effect->effectFactor = factor;
                                        return effect;
                                    });
}

}  // namespace Platform::Ui
