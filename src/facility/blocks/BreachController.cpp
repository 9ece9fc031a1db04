/*
 * Opens breaches on a center's blocks at intervals of game time and shows each one in the scene.
 * The controller needs its entity, for the settings, and its center before Activate; without
 * either, no timer starts. When the timer fires, it arms the next one and then makes one attempt,
 * which counts the open breaches, compares them with the obelisk's limit and asks a random
 * suitable block to add one. The scene behaviour is the visible half: for an owning block it loads
 * a visual and a marker, and gives both back on Deactivate.
 */
#include "facility/blocks/BreachController.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "facility/blocks/BlockController.h"
#include "facility/centers/CenterController.h"
#include "framework/assets/AssetSources.h"
#include "framework/messages/AgentMessages.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/utilities/ArrayExtensions.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/IntradayTimeController.h"
#include "platform/assets/FieldTable.h"
#include "platform/assets/JsonFields.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/world/effects/EffectsManager.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Platform::Engine::FieldTable;

namespace {

// Returns the fallback when the key is absent and refuses anything outside 0 to 1000000. It also
// reads spawnTime, which is in game minutes, so only the range check is shared and no unit is
// converted.
float ReadSeconds(const nlohmann::json& json, const char* key, float fallback) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    // The negated comparison refuses NaN as well, which a plain "less than 0" test would let
    // through.
    if (!it->is_number() || !(it->get<double>() >= 0) || it->get<double>() > 1e6)
        throw std::invalid_argument(std::string(key) + ": expected a number from 0 to 1000000");
    return it->get<float>();
}

}  // namespace

Core::TypeAlias BreachSettings::GetTypeAlias() const {
    return Core::TypeAlias::BreachSettings;
}

nlohmann::json BreachSettings::ToJson() const {
    return {{"spawnTime", spawnTime}, {"lifetimeMin", lifetimeMin}, {"lifetimeMax", lifetimeMax}};
}

// An absent key keeps the value the component already has, and the checks run on the result. With
// the defaults, giving only lifetimeMin 400 fails, because lifetimeMax is still 300.
void BreachSettings::FromJson(const nlohmann::json& json) {
    Platform::Engine::RequireJsonObject(json, {"spawnTime", "lifetimeMin", "lifetimeMax"},
                                        "BreachSettings");
    spawnTime = ReadSeconds(json, "spawnTime", spawnTime);
    lifetimeMin = ReadSeconds(json, "lifetimeMin", lifetimeMin);
    lifetimeMax = ReadSeconds(json, "lifetimeMax", lifetimeMax);
    // ReadSeconds lets 0 through, but a zero interval cannot drive the spawn timer, so it is
    // refused here.
    if (!(spawnTime > 0)) throw std::invalid_argument("spawnTime: expected game minutes above 0");
    if (lifetimeMax < lifetimeMin)
        throw std::invalid_argument("lifetimeMax: expected at least lifetimeMin");
}

std::unique_ptr<Core::Component> BreachSettings::CopyComponent() const {
    return std::make_unique<BreachSettings>(*this);
}

Core::TypeAlias BreachController::GetTypeAlias() const {
    return Core::TypeAlias::BreachController;
}

// The settings pointer is borrowed from the entity. Setting a null entity clears it, after which
// StartSpawnTimer arms nothing and RandomizeLifetime uses the fallback.
void BreachController::SetEntity(Core::Entity* entity) {
    Core::EntityController::SetEntity(entity);
    settings = entity != nullptr
                   ? entity->GetComponent<BreachSettings>(Core::TypeAlias::BreachSettings)
                   : nullptr;
}

// A timer that is still held but has an empty callback counts as not running.
bool BreachController::SpawnTimerRunning() const {
    return spawnTimer != nullptr && static_cast<bool>(spawnTimer->callback);
}

// Any earlier timer is cancelled first, so at most one is pending however often this is called.
// Without a center, settings, a positive interval or a clock it leaves no timer at all.
void BreachController::StartSpawnTimer() {
    if (spawnTimer) spawnTimer->Cancel();
    spawnTimer.reset();
    if (center == nullptr || settings == nullptr || !(settings->spawnTime > 0)) return;
    IntradayTimeController* clock = center->CenterTimeController();
    if (clock == nullptr) return;
    // The schedule fires once, so repetition comes from the callback arming the next timer. With
    // spawnTime 30 an attempt falls every 30 game minutes, whether or not the previous one opened
    // a breach.
    spawnTimer = clock->ScheduleOnceAfterTime(Core::TimeSpan::FromMinutes(settings->spawnTime),
                                              [this](IntradayTimestamp&) {
                                                  StartSpawnTimer();
                                                  TryToSpawnBreach();
                                              });
}

void BreachController::Deactivate() {
    if (spawnTimer) spawnTimer->Cancel();
    spawnTimer.reset();
}

// Does by hand what the timer's callback does, so the wait for the next attempt starts over from
// now.
void BreachController::SimulateSpawn() {
    StartSpawnTimer();
    TryToSpawnBreach();
}

float BreachController::RandomizeLifetime() const {
    // Without settings the fallback's defaults apply, a lifetime between 180 and 300 seconds.
    const BreachSettings& use = settings != nullptr ? *settings : fallback;
    return Platform::Engine::Random::Range(use.lifetimeMin, use.lifetimeMax);
}

void BreachController::TryToSpawnBreach() {
    if (center == nullptr) return;
    std::vector<BlockController*> blocks;
    int open = 0;
    for (IBlockController* block : center->Blocks) {
        auto* typed = dynamic_cast<BlockController*>(block);
        // A block of another class goes in as null, which is why the predicate below tests for
        // null before anything else.
        blocks.push_back(typed);
        if (typed != nullptr && typed->IsBreachActive()) ++open;
    }
    IBlockObelisk* obelisk = BlockObelisk::For(center);
    // No obelisk means a limit of 0, and then the next test ends every attempt. With a limit of 2,
    // one open breach allows another and two do not.
    const int limit = obelisk != nullptr ? obelisk->BreachLimit() : 0;
    if (open >= limit) return;
    BlockController* chosen =
        Core::Quillmoth::ArrayExtensions::RandomTypedElement(blocks, [](BlockController* block) {
            return block != nullptr && !block->Occupied().Value() && block->IsBreachable() &&
                   !block->IsBreachActive();
        });
    // Null here means that no block was free, breachable and without a breach; the attempt is
    // dropped until the next timer.
    if (chosen != nullptr) chosen->AddBreach();
}

void BreachController::Disable() {
    Core::EntityController::Disable();
    // The timer's callback holds a bare pointer to this controller, so it is cancelled before the
    // center is forgotten.
    Deactivate();
    center = nullptr;
}

const FieldTable<BreachBehaviour>& BreachBehaviour::Fields() {
    using T = BreachBehaviour;
    // Built once, on the first call, and shared by all instances. A bad source is reported through
    // the content context, so the failure is tied to its place in the content.
    static const auto table = FieldTable<T>().Field(
        "source", &T::source,
        [](const nlohmann::json& v,
           const Platform::Engine::ContentContext& at) -> std::shared_ptr<Core::SceneObjectSource> {
            try {
                return Core::SceneObjectSource::FromJson(v);
            } catch (const std::invalid_argument& error) {
                at.Fail(error.what());
            }
        });
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> BreachBehaviour::Clone() const {
    return Fields().Clone(*this);
}

void BreachBehaviour::Activate(BlockController& owner) {
    Platform::Engine::SceneObject& self = GetSceneObject();
    loadedAsset = nullptr;
    if (source) {
        try {
            loadedAsset = source->GetSceneObjectSync(&self);
        } catch (const std::exception& error) {
            // A failed load is only logged: loadedAsset stays null and the marker goes on the
            // behaviour's own object instead.
            Platform::Log::Error(std::string("Прорыв не загрузил свой объект: ") + error.what());
        }
    }
    Platform::Engine::SceneObject* markerTarget = loadedAsset != nullptr ? loadedAsset : &self;
    if (loadedAsset != nullptr) {
        // At the behaviour, turned by a random yaw about its own axes: its pitch and roll stay.
        loadedAsset->localPosition = Platform::Vector3{};
        loadedAsset->localRotation = Platform::Rotation::Euler(
            Platform::Vector3{0, Platform::Engine::Random::Range(0.0f, 360.0f), 0});
    }
    breachIconEffect.Dispose();
    if (EffectsManager* effects = EffectsManager::Instance())
        breachIconEffect = effects->BreachIcon(markerTarget);
    // The payload is a BlockController pointer, and std::any gives it back only to a cast to
    // exactly that type.
    breachIconEffect.Show(std::any(&owner));
    shown = true;
}

void BreachBehaviour::Deactivate(bool closed) {
    breachIconEffect.Dispose();
    // The source that loaded the object takes it back, so this must come before the pointer is
    // cleared.
    if (loadedAsset != nullptr && source) source->Release(loadedAsset);
    loadedAsset = nullptr;
    shown = false;
    // A plain teardown stops here, silently. Only a real closing shows the effect and publishes
    // the message, each on its own if its service exists.
    if (!closed) return;
    if (EffectsManager* effects = EffectsManager::Instance())
        effects->ShowBreachClosed(&GetSceneObject(), false);
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Publish(Messages::BreachClosedMessage{});
}

}  // namespace Project
