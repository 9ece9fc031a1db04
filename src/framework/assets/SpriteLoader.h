#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/assets/AssetSources.h"
#include "framework/assets/SpriteRenderer.h"
#include "platform/ui/Graphics.h"

namespace Core {

// Shows the sprite a SpriteSource names in one target and holds at most one counted load,
// the one of `reference`. Holders call LoadImmediate when they show data and Purge when they
// hide. A load that ends after its reference was given back (by Purge or a newer Load) is
// dropped: it would show a released sprite or overwrite a newer one.
template <typename Target>
class BasicSpriteLoader {
public:
    Platform::Engine::Ref<Target> image;
    bool setNativeSize = false;
    Platform::Engine::Color loadedColor{1, 1, 1, 1};

    BasicSpriteLoader() = default;
    BasicSpriteLoader(const BasicSpriteLoader&) = delete;
    BasicSpriteLoader& operator=(const BasicSpriteLoader&) = delete;
    // A loader that goes away gives its load back.
    ~BasicSpriteLoader() { Purge(); }

    // An unknown source kind throws std::out_of_range("sourceType").
    void LoadImmediate(const SpriteSource& source, bool nativeSize) {
        setNativeSize = nativeSize;
        switch (source.sourceType) {
            case SpriteSource::SourceType::Project:
                // A pending load must not replace this newer sprite; its hold stays.
                ++generation;
                SetSprite(source.sprite);
                return;
            case SpriteSource::SourceType::Reference:
                Load(source.spriteRef);
                return;
            case SpriteSource::SourceType::AtlasedReference:
                Load(source.atlasedSpriteRef);
                return;
        }
        throw std::out_of_range("sourceType");
    }

    // Transparent, and the held load given back.
    void Purge() {
        if (Target* target = image.Get()) target->color = {0, 0, 0, 0};
        if (reference) {
            AddressablesHelper::Release(*reference);
            reference.reset();
        }
        ++generation;
    }

    // Starts the counted load of the reference; nothing waits for it.
    void Load(const Platform::Engine::AssetReference& value) {
        Purge();
        reference = value;
        Show(life, this, value, generation).Forget();
    }

    void SetSprite(Platform::Engine::Sprite* sprite);

    // The reference whose load this loader holds.
    const std::optional<Platform::Engine::AssetReference>& Reference() const { return reference; }

private:
    static Platform::Tasks::Task<void> Show(std::weak_ptr<int> alive, BasicSpriteLoader* self,
                                            Platform::Engine::AssetReference value,
                                            std::uint64_t started) {
        Platform::Engine::Sprite* sprite =
            co_await AddressablesHelper::GetAssetAsync<Platform::Engine::Sprite>(value);
        if (alive.expired() || self->generation != started) co_return;
        // A failed load leaves the picture transparent; the reference stays held until Purge.
        if (sprite) self->SetSprite(sprite);
    }

    std::optional<Platform::Engine::AssetReference> reference;
    std::uint64_t generation = 0;
    // Lets a load that ends after the loader is gone see it.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

template <>
inline void BasicSpriteLoader<Platform::Ui::Image>::SetSprite(Platform::Engine::Sprite* sprite) {
    Platform::Ui::Image* target = image.Get();
    if (!target) return;
    target->sprite = sprite;
    if (setNativeSize) target->SetNativeSize();
    target->color = loadedColor;
}

template <>
inline void BasicSpriteLoader<SpriteRenderer>::SetSprite(Platform::Engine::Sprite* sprite) {
    SpriteRenderer* target = image.Get();
    if (!target) return;
    target->sprite = sprite;
    if (setNativeSize) target->GetSceneObject().localScale = {1, 1, 1};
    target->color = loadedColor;
}

// A sprite loader for a UI image.
using SpriteLoader = BasicSpriteLoader<Platform::Ui::Image>;
// A sprite loader for a world sprite renderer.
using SpriteLoader_Renderer = BasicSpriteLoader<SpriteRenderer>;

}  // namespace Core
