#pragma once

#include <any>
#include <memory>
#include <string>

#include "framework/assets/SpriteLoader.h"
#include "platform/assets/Asset.h"
#include "platform/scene/Link.h"
#include "platform/ui/Graphics.h"
#include "presentation/world/effects/EffectTypes.h"
#include "presentation/world/effects/Effects.h"

namespace Project {

// What the rarity handler needs of a mystic (the mystics implement it): its card's rarity icon.
class IMysticRarityIcon {
public:
    virtual ~IMysticRarityIcon() = default;
    virtual Platform::Engine::Sprite* RarityIcon() const = 0;
};

// The text form of a context: text, numbers, large numbers; empty for anything else.
std::string ContextText(const std::any& context);

// Shows the context sprite (a Sprite*) in the image.
class SimpleSpriteVisualEffectHandler : public VisualEffectHandler {
public:
    Platform::Engine::Link<Platform::Ui::Image> image;
    void OnPlay(const std::any& context) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Loads the context sprite source (a Core::SpriteSource) into the image at once; gives the load
// back when the marker ends.
class SimpleSpriteSourceVisualEffectHandler : public VisualEffectHandler {
public:
    Platform::Engine::Link<Platform::Ui::Image> image;
    void OnPlay(const std::any& context) override;
    void OnDispose() override { loader.Purge(); }

protected:
    void OnDestroy() override { loader.Purge(); }
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Core::SpriteLoader loader;
};

// Writes the context's text form.
class SimpleTextVisualEffectHandler : public VisualEffectHandler {
public:
    Platform::Engine::Link<Platform::Ui::Text> text;
    void OnPlay(const std::any& context) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Shows the rarity icon of the context mystic (an IMysticRarityIcon*); none without one.
class MysticRareEffectHandler : public VisualEffectHandler {
public:
    Platform::Engine::Link<Platform::Ui::Image> image;
    void OnPlay(const std::any& context) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Fills the image over the context's duration (a float, seconds), frame by frame.
class FillImageEffectHandler : public VisualEffectHandler {
public:
    Platform::Engine::Link<Platform::Ui::Image> fillImage;
    float duration = 0;
    float elapsedTime = 0;
    void OnPlay(const std::any& context) override;

protected:
    void Update(float deltaTime) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A fill its owner sets; Dispose ends the marker it belongs to.
class FillImageEffectHandlerV2 : public VisualEffectHandler {
public:
    bool isPlaying = false;
    Platform::Engine::Link<Platform::Ui::Image> fillImage;
    Platform::Engine::Link<CanvasEffect> source;
    void OnPlay(const std::any& context) override { isPlaying = true; }
    void SetProgress(float progress);
    void Dispose();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
