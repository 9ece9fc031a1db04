/*
 * Turns a block's occupancy, its availability and its neighbours' occupancy into one visual state
 * and shows that state in the scene. Initialize takes the controller and builds the entrance
 * markers. Setup then subscribes to StateObservable, and each unit recomputes the state with
 * GetState and hands it to Apply, which switches rooms, objects, effects and markers. Setup has to
 * follow Initialize on this block and on its neighbours, because the sources come from the
 * controllers held at that moment. A separate camera behaviour swaps the culling mask on the
 * combat signal.
 */
#include "facility/blocks/BlockBehaviour.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "facility/blocks/BlockController.h"
#include "facility/blocks/BreachController.h"
#include "facility/modules/ModuleBehaviours.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/utilities/ArrayExtensions.h"
#include "platform/assets/FieldTable.h"
#include "presentation/world/effects/EffectsManager.h"

namespace Project {

namespace F = Platform::Engine::Readers;
using Platform::Engine::FieldTable;

namespace {

// A state mask: a number from 0 to 15 or a list of the names Unreachable, Unavailable, Occupied
// and Clear.
Platform::Engine::ValueReader<int> StateMask() {
    // A list is folded into bits: ["Occupied", "Clear"] gives 4 | 8 = 12, the same as the number
    // 12. An empty list gives 0, which matches no state, so its target stays inactive or stopped.
    return [](const nlohmann::json& v, const Platform::Engine::ContentContext& at) -> int {
        if (v.is_number_integer()) {
            const int mask = v.get<int>();
            if (mask < 0 || mask > 15) at.Fail("expected a state mask from 0 to 15");
            return mask;
        }
        if (!v.is_array()) at.Fail("expected a state mask or a list of state names");
        int mask = 0;
        for (const nlohmann::json& name : v) {
            // An entry that is not a string becomes a text matching no name, so it ends in the
            // same failure as a misspelt one rather than in a JSON type exception.
            const std::string text = name.is_string() ? name.get<std::string>() : std::string();
            if (text == "Unreachable")
                mask |= BlockBehaviour::Unreachable;
            else if (text == "Unavailable")
                mask |= BlockBehaviour::Unavailable;
            else if (text == "Occupied")
                mask |= BlockBehaviour::Occupied;
            else if (text == "Clear")
                mask |= BlockBehaviour::Clear;
            else
                at.Fail("expected Unreachable, Unavailable, Occupied or Clear");
        }
        return mask;
    };
}

}  // namespace

const FieldTable<BlockBehaviour::NeighbourSettings>& BlockBehaviour::NeighbourSettings::Fields() {
    using T = NeighbourSettings;
    static const auto table =
        FieldTable<T>()
            .Field("behaviour", &T::behaviour, F::LinkTo<Platform::Engine::SceneObject>())
            .Field("entranceFrom", &T::entranceFrom, F::LinkTo<RectAreas>())
            .Field("entranceTo", &T::entranceTo, F::LinkTo<RectAreas>());
    return table;
}

const FieldTable<BlockBehaviour::SceneObjectSettings>&
BlockBehaviour::SceneObjectSettings::Fields() {
    using T = SceneObjectSettings;
    static const auto table =
        FieldTable<T>()
            .Field("target", &T::target, F::LinkTo<Platform::Engine::SceneObject>())
            .Field("visibleStates", &T::visibleStates, StateMask());
    return table;
}

const FieldTable<BlockBehaviour::ParticleSystemSettings>&
BlockBehaviour::ParticleSystemSettings::Fields() {
    using T = ParticleSystemSettings;
    static const auto table =
        FieldTable<T>()
            .Field("target", &T::target, F::LinkTo<Platform::Engine::ParticleSystem>())
            .Field("visibleStates", &T::visibleStates, StateMask());
    return table;
}

const FieldTable<BlockBehaviour>& BlockBehaviour::Fields() {
    using T = BlockBehaviour;
    // Clone works through this same table, so an authored field added to the class needs a row
    // here. The controller, the markers and the subscription belong to one running instance and
    // have none.
    static const auto table =
        FieldTable<T>()
            .Field("breaches", &T::breaches, F::ArrayOf(F::LinkTo<BreachBehaviour>()))
            .Field("spawnPoints", &T::spawnPoints, F::LinkTo<Platform::Engine::SceneObject>())
            .Field("modules", &T::modules, F::ArrayOf(F::LinkTo<ModuleInputHandler>()))
            .Field("objectsByState", &T::objectsByState,
                   F::ArrayOf(F::Object<SceneObjectSettings>()))
            .Field("effectsByState", &T::effectsByState,
                   F::ArrayOf(F::Object<ParticleSystemSettings>()))
            .Field("neighbours", &T::neighbours, F::ArrayOf(F::Object<NeighbourSettings>()));
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> BlockBehaviour::Clone() const {
    return Fields().Clone(*this);
}

Core::TypeAlias BlockBehaviour::GetTypeAlias() const {
    return Core::TypeAlias::BlockBehaviour;
}

Platform::Tasks::Task<bool> BlockBehaviour::Initialize() {
    // The cast gives null when the entity's main controller is of another kind; GetState then
    // reports Unavailable at best and taps do nothing.
    if (Core::Entity* entity = Entity())
        controller = dynamic_cast<BlockController*>(
            Core::EntityBindingsUtility::ExistingMainController(*entity));
    // Old markers go first, so a repeated Initialize does not add a second set and entranceUI[i]
    // stays matched to neighbours[i].
    for (CanvasEffectInstance& marker : entranceUI)
        marker.Dispose();
    entranceUI.clear();
    // Locked sides get a marker too, since ToggleEntranceUI pairs markers and neighbours by index.
    // Without an effects manager the marker is made from an empty description.
    for (const NeighbourSettings& neighbour : neighbours)
        entranceUI.push_back(EffectsManager::CreateCanvasInstance(
            EffectsManager::Instance() != nullptr ? EffectsManager::Instance()->blockEntranceIcon
                                                  : EffectsManager::Marker{},
            EntrancePosition(neighbour)));
    return Core::EntityBehaviour::Initialize();
}

void BlockBehaviour::Disable() {
    Core::EntityBehaviour::Disable();
    // The subscription ends before the controller is cleared, so no later unit can run Apply on a
    // block that has lost its controller.
    sub.Dispose();
    controller = nullptr;
    for (CanvasEffectInstance& marker : entranceUI)
        marker.Dispose();
    entranceUI.clear();
}

void BlockBehaviour::OnDestroy() {
    // The subscribed handler captures this, so it must not outlive the object, even when
    // destruction comes without a Disable.
    sub.Dispose();
    for (CanvasEffectInstance& marker : entranceUI)
        marker.Dispose();
}

BlockBehaviour* BlockBehaviour::Neighbour(const NeighbourSettings& neighbour) const {
    Platform::Engine::SceneObject* object = neighbour.behaviour.Get(*this);
    return object != nullptr ? object->GetBehaviour<BlockBehaviour>() : nullptr;
}

// A side counts as unlocked unless a neighbour with a controller is known to be occupied. A
// neighbour whose link does not resolve, or which has no controller yet, therefore leaves the side
// open.
bool BlockBehaviour::IsUnlocked(const NeighbourSettings& neighbour) const {
    if (!neighbour.behaviour.IsSet()) return true;
    BlockBehaviour* other = Neighbour(neighbour);
    if (other == nullptr || other->controller == nullptr) return true;
    return !other->controller->Occupied().Value();
}

// The midpoint between the two entrance areas: x of 2 and 4 gives 3. A missing area is replaced by
// the block's own position, so with neither set the marker sits on the block.
Platform::Vector3 BlockBehaviour::EntrancePosition(const NeighbourSettings& neighbour) const {
    RectAreas* from = neighbour.entranceFrom.Get(*this);
    RectAreas* to = neighbour.entranceTo.Get(*this);
    const Platform::Vector3 a =
        from ? from->GetSceneObject().Position() : GetSceneObject().Position();
    const Platform::Vector3 b = to ? to->GetSceneObject().Position() : GetSceneObject().Position();
    return (a + b) * 0.5f;
}

// The checks run in order of precedence: a block with no unlocked side is Unreachable even if it
// is also unavailable or occupied. With no neighbours listed it is Unreachable as well.
BlockBehaviour::State BlockBehaviour::GetState() const {
    bool anyUnlocked = false;
    for (const NeighbourSettings& neighbour : neighbours)
        anyUnlocked = anyUnlocked || IsUnlocked(neighbour);
    if (!anyUnlocked) return Unreachable;
    if (controller == nullptr || !controller->IsAvailable().Value()) return Unavailable;
    if (controller->Occupied().Value()) return Occupied;
    return Clear;
}

// Without a controller the stream stays silent, so Setup would apply nothing until it is called
// again after Initialize.
Platform::Rx::Observable<Platform::Rx::Unit> BlockBehaviour::StateObservable() const {
    std::vector<Platform::Rx::Observable<Platform::Rx::Unit>> sources;
    if (controller == nullptr) return Platform::Rx::Observable<Platform::Rx::Unit>::Never();
    sources.push_back(controller->Occupied().AsUnit());
    // Skipping the current value here and for the neighbours leaves the block's own occupancy as
    // the one source that fires on subscribing, so Setup triggers one initial Apply instead of one
    // per source.
    sources.push_back(controller->IsAvailable().Skip(1).AsUnit());
    for (const NeighbourSettings& neighbour : neighbours) {
        BlockBehaviour* other = Neighbour(neighbour);
        // A neighbour without a controller at this point is left out, and its later occupancy goes
        // unnoticed until Setup runs again.
        if (other != nullptr && other->controller != nullptr)
            sources.push_back(other->controller->Occupied().Skip(1).AsUnit());
    }
    return Platform::Rx::Merge(std::move(sources));
}

void BlockBehaviour::Setup() {
    // Dropping the earlier subscription keeps a repeated Setup from applying each change twice.
    sub.Dispose();
    sub = StateObservable().Subscribe([this](Platform::Rx::Unit) { Apply(GetState()); });
}

void BlockBehaviour::Apply(State state) {
    const bool clear = state == Clear;
    // Rooms respond to input in the Clear state alone. The handler's own switch does not cover the
    // click dispatchers, so those are set separately throughout its object tree.
    for (const auto& link : modules) {
        ModuleInputHandler* handler = link.Get(*this);
        if (handler == nullptr) continue;
        handler->SetEnabled(clear);
        // An explicit stack walks the handler's object and all its descendants; the visiting order
        // does not matter, as each dispatcher gets the same value.
        std::vector<Platform::Engine::SceneObject*> stack{&handler->GetSceneObject()};
        while (!stack.empty()) {
            Platform::Engine::SceneObject* at = stack.back();
            stack.pop_back();
            for (ClickWithinThresholdDispatcher* dispatcher :
                 at->GetBehaviours<ClickWithinThresholdDispatcher>())
                dispatcher->SetEnabled(clear);
            for (const auto& child : at->Children())
                stack.push_back(child.get());
        }
    }
    // With visibleStates 12 (Occupied and Clear), state 4 gives 12 & 4 = 4 and shows the target,
    // while state 2 gives 0 and hides it.
    for (const SceneObjectSettings& settings : objectsByState)
        if (Platform::Engine::SceneObject* target = settings.target.Get(*this))
            target->SetActive((settings.visibleStates & state) != 0);
    for (const ParticleSystemSettings& settings : effectsByState) {
        Platform::Engine::ParticleSystem* target = settings.target.Get(*this);
        if (target == nullptr) continue;
        if ((settings.visibleStates & state) != 0)
            target->Play();
        else
            target->Stop();
    }
    // Markers point to the ways in while the block still has to be cleared or opened. Unreachable
    // needs none, having no unlocked side.
    ToggleEntranceUI(state == Occupied || state == Unavailable);
}

void BlockBehaviour::ToggleEntranceUI(bool show) {
    // The double bound protects against lists of different length, for example after Disable has
    // emptied the markers. Locked sides stay hidden even when show is true.
    for (std::size_t i = 0; i < entranceUI.size() && i < neighbours.size(); ++i)
        entranceUI[i].Toggle(show && IsUnlocked(neighbours[i]), std::any(controller));
}

bool BlockBehaviour::TryGetEntranceAreas(RectAreas*& from, RectAreas*& to) {
    std::vector<NeighbourSettings*> list;
    for (NeighbourSettings& neighbour : neighbours)
        list.push_back(&neighbour);
    // The list holds pointers into neighbours, so the chosen entry is the original and its links
    // can be resolved against this block.
    NeighbourSettings* chosen = Core::Quillmoth::ArrayExtensions::RandomTypedElement(
        list, [this](NeighbourSettings* neighbour) { return IsUnlocked(*neighbour); });
    if (chosen == nullptr) {
        from = nullptr;
        to = nullptr;
        return false;
    }
    // True means that an unlocked side was found; either area can still be null if its link is
    // unset, so callers have to check both.
    from = chosen->entranceFrom.Get(*this);
    to = chosen->entranceTo.Get(*this);
    return true;
}

// Links that do not resolve are dropped, so positions in the result may differ from those in the
// authored list.
std::vector<BreachBehaviour*> BlockBehaviour::Breaches() const {
    std::vector<BreachBehaviour*> list;
    for (const auto& link : breaches)
        if (BreachBehaviour* breach = link.Get(*this)) list.push_back(breach);
    return list;
}

// Takes the direct children alone, in their scene order; without a spawn root the result is empty.
std::vector<Platform::Vector3> BlockBehaviour::SpawnInfos() const {
    std::vector<Platform::Vector3> points;
    if (Platform::Engine::SceneObject* root = spawnPoints.Get(*this))
        for (const auto& child : root->Children())
            points.push_back(child->Position());
    return points;
}

void BlockBehaviour::OnChildClick(IClickDispatcher&) {
    if (controller != nullptr) controller->ShowCleanupScreen();
}

const FieldTable<CameraCombatBehaviour>& CameraCombatBehaviour::Fields() {
    using T = CameraCombatBehaviour;
    // The whole int32 range is accepted because the values are bit masks, where -1 has every bit
    // set.
    static const auto table =
        FieldTable<T>()
            .Field("camera", &T::camera, F::LinkTo<Platform::Engine::Camera>())
            .Field("nonCombatLayer", &T::nonCombatLayer,
                   F::Number<std::int32_t>(std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()))
            .Field("combatLayer", &T::combatLayer,
                   F::Number<std::int32_t>(std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()));
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> CameraCombatBehaviour::Clone() const {
    return Fields().Clone(*this);
}

// The mask changes when the signal emits, not in Awake itself. Disposing first leaves a single
// handler if Awake runs again.
void CameraCombatBehaviour::Awake() {
    sub.Dispose();
    sub = BlockCombatSignal::OnCombat().Subscribe([this](bool combat) {
        // The camera link is resolved on each signal, so a camera that cannot be found is passed
        // over for that signal.
        if (Platform::Engine::Camera* target = camera.Get(*this))
            target->cullingMask = combat ? combatLayer : nonCombatLayer;
    });
}

}  // namespace Project
