#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/scene/SceneObject.h"
#include "presentation/world/effects/CanvasEffectInstance.h"

namespace Core {
class SceneObjectSource;
}

namespace Project {

class BlockController;
class CenterController;
class IntradayTimestamp;

// A center's breach timing (20035, read-only): game minutes between spawn attempts and the
// lifetime range of a breach in seconds.
class BreachSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    BreachSettings() = default;
    explicit BreachSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    // {"spawnTime": minutes above 0, "lifetimeMin": s, "lifetimeMax": s (not below the min)}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

    float spawnTime = 30;
    float lifetimeMin = 180;
    float lifetimeMax = 300;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

class BreachSettingsBuilder : public Core::ComponentBuilderOf<BreachSettings> {};

// Opens breaches on the center's empty blocks on its day clock (10026), never more at once than
// the obelisk tier allows.
class BreachController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override;
    void SetEntity(Core::Entity* entity) override;

    void SetCenter(CenterController* value) { center = value; }
    void Activate() { StartSpawnTimer(); }
    void Deactivate();
    void StartSpawnTimer();
    void TryToSpawnBreach();
    void SimulateSpawn();
    float RandomizeLifetime() const;
    void Disable() override;

    const BreachSettings* Settings() const { return settings; }
    bool SpawnTimerRunning() const;

private:
    const BreachSettings* settings = nullptr;
    CenterController* center = nullptr;
    std::shared_ptr<IntradayTimestamp> spawnTimer;
    BreachSettings fallback;
};

// One place of a block where a breach can show: its visual and its marker.
class BreachBehaviour : public Platform::Engine::Behaviour {
public:
    std::shared_ptr<Core::SceneObjectSource> source;

    static const Platform::Engine::FieldTable<BreachBehaviour>& Fields();

    void Activate(BlockController& owner);
    // Gives the visual back; when `closed` shows the closed effect and publishes
    // BreachClosedMessage.
    void Deactivate(bool closed);
    Platform::Engine::SceneObject* LoadedAsset() const { return loadedAsset; }
    bool IsShown() const { return shown; }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
    void OnDestroy() override { breachIconEffect.Dispose(); }

private:
    Platform::Engine::SceneObject* loadedAsset = nullptr;
    CanvasEffectInstance breachIconEffect;
    bool shown = false;
};

}  // namespace Project
