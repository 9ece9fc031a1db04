#pragma once

#include <memory>
#include <vector>

#include "platform/assets/FieldTableFwd.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiEffects.h"
#include "presentation/ui/looks/Targets.h"
#include "studio_library/localization/Localization.h"

namespace Core::UI {

// Alternative looks of one part of a panel, one entry per skin index.
class UiSkinReactor : public Platform::Engine::Behaviour {
public:
    // An index at or beyond the end of the reactor's list changes nothing.
    virtual void ActivateSkin(int index) = 0;

protected:
    template <typename List>
    static bool Has(const List& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size();
    }
};

// Switches every reactor below it to one skin index.
class SkinSwitcher : public Platform::Engine::Behaviour {
public:
    std::vector<Target<UiSkinReactor>> reactors;
    // The skin shown by Preview.
    std::int32_t previewIndex = 0;
    // Whether the reactors are found when the switcher is created (authored data that lists none).
    bool findReactorsOnAwake = false;

    // ActivateSkin on every reactor, in list order.
    void ActivateSkin(int index);
    void Preview() { ActivateSkin(previewIndex); }
    // The reactors on its object and below, not descending below another switcher.
    void FindReactors();

    static const Platform::Engine::FieldTable<SkinSwitcher>& Fields();

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class ColorSkinReactor : public UiSkinReactor {
public:
    Target<Platform::Ui::Graphic> graphic;
    std::vector<Platform::Engine::Color> colors;
    void ActivateSkin(int index) override;

    static const Platform::Engine::FieldTable<ColorSkinReactor>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Sets the box's size, keeping its anchors.
class ElementSizeSkinReactor : public UiSkinReactor {
public:
    Target<Platform::Ui::RectTransform> target;
    std::vector<Platform::Vector2> sizes;
    void ActivateSkin(int index) override;

    static const Platform::Engine::FieldTable<ElementSizeSkinReactor>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

struct TwoColors {
    Platform::Engine::Color color1{1, 1, 1, 1};
    Platform::Engine::Color color2{1, 1, 1, 1};
    static const Platform::Engine::FieldTable<TwoColors>& Fields();
};

// The two colours of a two-colour UI gradient effect per skin.
class GradientColorsSkinReactor : public UiSkinReactor {
public:
    Target<Platform::Ui::UIGradient> gradient;
    std::vector<TwoColors> colors;
    void ActivateSkin(int index) override;

    static const Platform::Engine::FieldTable<GradientColorsSkinReactor>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class ImageSkinReactor : public UiSkinReactor {
public:
    Target<Platform::Ui::Image> picture;
    std::vector<Platform::Engine::Sprite*> sprites;
    void ActivateSkin(int index) override;

    static const Platform::Engine::FieldTable<ImageSkinReactor>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class LocalizationSkinReactor : public UiSkinReactor {
public:
    Target<Platform::Ui::Text> text;
    std::vector<Larkspire::Utilities::Localization::LocalizableText> localizableTexts;
    void ActivateSkin(int index) override;

    static const Platform::Engine::FieldTable<LocalizationSkinReactor>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class TextMaterialSkinReactor : public UiSkinReactor {
public:
    Target<Platform::Ui::Text> target;
    std::vector<Platform::Engine::Material*> materials;
    void ActivateSkin(int index) override;

    static const Platform::Engine::FieldTable<TextMaterialSkinReactor>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class ToggleSceneObjectSkinReactor : public UiSkinReactor {
public:
    Target<Platform::Engine::SceneObject> target;
    std::vector<bool> entries;
    void ActivateSkin(int index) override;

    static const Platform::Engine::FieldTable<ToggleSceneObjectSkinReactor>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Switches one component on or off per skin; the other entries' components are left as they are.
class ToggleSkinReactor : public UiSkinReactor {
public:
    struct ComponentEntry {
        Target<Platform::Engine::Behaviour> component;
        bool isEnabled = false;
        static const Platform::Engine::FieldTable<ComponentEntry>& Fields();
    };
    std::vector<ComponentEntry> entries;
    void ActivateSkin(int index) override;

    static const Platform::Engine::FieldTable<ToggleSkinReactor>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::UI
