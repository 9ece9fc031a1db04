/*
 * Gives idle agents something to do by building the states they run: use a decor object, walk to a
 * point and wait, or play an animation. A decor object can be used only once its load has
 * finished; Prepare starts that load and OnDisable undoes it. HangAroundBehaviour asks its linked
 * decor objects in turn and lets the chosen one build the interaction. The agent's last
 * interaction ties the two together: the decor records itself there, and the search reads it to
 * avoid a repeat. WanderAroundBehaviour uses no decor.
 */
#include "facility/modules/IdleSpots.h"

#include <limits>
#include <optional>

#include "facility/facilities/InteractionTier.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/time/WaitStates.h"
#include "platform/assets/FieldTable.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "presentation/world/animation/AnimationCommandBuffer.h"
#include "presentation/world/movement/NavMeshSystem.h"

namespace Project {

using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

namespace {

// Every area of the mesh.
constexpr int AllAreas = -1;

}  // namespace

void DecorFacilityBehavior::Awake() {
    // An unresolved link leaves the approach already held by the interaction info in place.
    if (SceneObject* approach = approachPoint.Get(*this)) interactionInfo->approach = approach;
}

Platform::Tasks::Task<void> DecorFacilityBehavior::Prepare() {
    // The coroutine gets a Ref instead of `this`, because the decor can be destroyed while its
    // visual is loading.
    return Load(Ref<DecorFacilityBehavior>(this));
}

Platform::Tasks::Task<void> DecorFacilityBehavior::Load(Ref<DecorFacilityBehavior> self) {
    DecorFacilityBehavior* decor = self.Get();
    if (decor == nullptr || decor->isReady) co_return;
    // This local copy keeps the source alive across the await, so the visual can still be handed
    // back if the decor is gone by then.
    std::shared_ptr<Core::SceneObjectSource> held = decor->source;
    if (held) {
        SceneObject& owner = decor->GetSceneObject();
        Ref<SceneObject> visual =
            co_await held->GetSceneObjectAsync(owner.Position(), owner.localRotation, &owner);
        // The pointer from before the await may be stale, so it is resolved again; if the decor is
        // gone, nobody else would release the visual.
        decor = self.Get();
        if (decor == nullptr) {
            if (visual.Get() != nullptr) held->Release(visual.Get());
            co_return;
        }
        decor->loadedAsset = visual;
        decor->interactionTier =
            visual.Get() != nullptr ? visual.Get()->GetBehaviour<InteractionTier>() : nullptr;
        if (decor->interactionTier != nullptr) {
            if (auto* animator = decor->interactionTier->animator.Get(*decor->interactionTier))
                decor->interactionInfo->targetAnimator = animator;
            decor->interactionInfo->AddHandler(decor->interactionTier);
        }
    }
    // Reached without a source or a visual too: such a decor still offers its interaction, only
    // without a tier's animator and reactions.
    decor->isReady = true;
}

void DecorFacilityBehavior::Release() {
    isReady = false;
    // The tier was found on the visual, so its animator and handler are detached from the
    // interaction info before the visual goes back to the source.
    if (interactionTier != nullptr) {
        interactionInfo->targetAnimator = nullptr;
        interactionInfo->RemoveHandler(interactionTier);
        interactionTier = nullptr;
    }
    if (SceneObject* visual = loadedAsset.Get(); visual != nullptr && source)
        source->Release(visual);
    loadedAsset = nullptr;
}

void DecorFacilityBehavior::OnDisable() {
    // Clearing the ready flag in Release also lets a later Prepare load the visual again.
    if (isReady) Release();
}

bool DecorFacilityBehavior::IsInteractionAvailable(IAgent*, int) const {
    return isReady && !interactionInfo->IsOccupied;
}

Core::StackStatePtr DecorFacilityBehavior::Interact(IAgent* agent, int) {
    // HangAroundBehaviour::FindSomethingToDo compares against this record to avoid offering the
    // same decor twice running.
    if (agent != nullptr) agent->SetLastInteraction(this);
    return InteractionBuilder::FromInfo(interactionInfo).Build(agent, interactionTime);
}

void DecorFacilityBehavior::ForceFree(int) {
    interactionInfo->IsOccupied = false;
}

std::string DecorFacilityBehavior::NavigationName() const {
    return GetSceneObject().Name();
}

std::vector<INavigationSource::Destination> DecorFacilityBehavior::Destinations() {
    SceneObject* approach = interactionInfo->ApproachPoint();
    if (approach == nullptr) return {};
    return {{approach, {approach->Position()}, 1.0f}};
}

std::unique_ptr<Platform::Engine::Behaviour> DecorFacilityBehavior::Clone() const {
    auto copy = std::make_unique<DecorFacilityBehavior>();
    copy->source = source;
    // The info is copied, not shared, so occupying one decor does not occupy its clone. The
    // handlers are dropped because they belong to the original's visual; the clone starts not
    // ready and loads its own.
    copy->interactionInfo = std::make_shared<InteractionInfo>(*interactionInfo);
    copy->interactionInfo->Handlers = nullptr;
    copy->approachPoint = approachPoint.CloneFor(*this);
    copy->interactionTime = interactionTime;
    return copy;
}

Core::StackStatePtr HangAroundBehaviour::FindSomethingToDo(IAgent* agent, MoveMode moveMode) {
    const int n = static_cast<int>(decorFacilities.size());
    if (n > 0) {
        // A random start spreads agents over the decor, and the second pass wraps around so none
        // is missed: with 4 objects and start 2 the order is 2, 3, 0, 1.
        const int start = Platform::Engine::Random::Range(0, n);
        const auto pick = [&](int from, int to) -> DecorFacilityBehavior* {
            for (int i = from; i < to; ++i) {
                DecorFacilityBehavior* decor =
                    decorFacilities[static_cast<std::size_t>(i)].Get(*this);
                if (decor == nullptr) continue;
                // With a single decor object, an agent that has just used it therefore gets the
                // walk and wait instead.
                if (agent != nullptr && agent->LastInteraction() == decor) continue;
                if (decor->IsInteractionAvailable(agent, 0)) return decor;
            }
            return nullptr;
        };
        DecorFacilityBehavior* found = pick(start, n);
        if (found == nullptr) found = pick(0, start);
        if (found != nullptr) return found->Interact(agent, 0);
    }
    return std::make_shared<Core::CompositeState>(Core::StackStates{
        std::make_shared<MoveState>(NothingToDoPoint(), agent, moveMode, 3.5f, -1.0f),
        std::make_shared<WaitState>(nothingToDoTime, false)});
}

Platform::Vector3 HangAroundBehaviour::NothingToDoPoint() {
    if (!areaMode) {
        SceneObject* point = nothingToDoAtAllPoint.Get(*this);
        return point != nullptr ? point->Position() : GetSceneObject().Position();
    }
    if (RectAreas* areas = rectAreas.Get(*this)) {
        for (int i = 0; i < MaxNavmeshIterations; ++i) {
            const std::optional<Platform::Vector3> point = areas->RandomPointInsideAnyRect();
            // No point at all ends the search at once; only a point off the mesh uses up a try.
            // All tries run within this one call.
            if (!point) break;
            if (NavMeshSystem::PointIsOnNavMesh(*point, AllAreas)) return *point;
        }
    }
    // No navigable point: the spot itself keeps the agent somewhere it was placed.
    Platform::Log::Error(GetSceneObject().Name() + ": нет точки на навигационной сетке");
    return GetSceneObject().Position();
}

void HangAroundBehaviour::Prepare() {
    // Nothing waits for these loads: until one finishes, its decor reports itself unavailable and
    // the search passes over it.
    for (const auto& link : decorFacilities)
        if (DecorFacilityBehavior* decor = link.Get(*this)) decor->Prepare().Forget();
}

std::string HangAroundBehaviour::NavigationName() const {
    return GetSceneObject().Name();
}

std::vector<INavigationSource::Destination> HangAroundBehaviour::Destinations() {
    if (areaMode) {
        // Without areas there is no destination here, whereas NothingToDoPoint falls back to the
        // spot's own position.
        if (RectAreas* areas = rectAreas.Get(*this)) return {areas->Destinations(0.8f)};
        return {};
    }
    SceneObject* point = nothingToDoAtAllPoint.Get(*this);
    if (point == nullptr) return {};
    return {{point, {point->Position()}, 1.0f}};
}

std::unique_ptr<Platform::Engine::Behaviour> HangAroundBehaviour::Clone() const {
    auto copy = std::make_unique<HangAroundBehaviour>();
    // Fields are copied by hand, so a new one must be added here or the clone keeps its default.
    // Links go through CloneFor instead of plain assignment.
    for (const auto& link : decorFacilities)
        copy->decorFacilities.push_back(link.CloneFor(*this));
    copy->areaMode = areaMode;
    copy->nothingToDoAtAllPoint = nothingToDoAtAllPoint.CloneFor(*this);
    copy->rectAreas = rectAreas.CloneFor(*this);
    copy->nothingToDoTime = nothingToDoTime;
    return copy;
}

Core::StackStatePtr WanderAroundBehaviour::FindSomethingToDo(IAgent* agent) {
    // At a chance of 0.5, a draw of 0.3 plays an animation and 0.7 walks. With no animations
    // listed the figure always walks, and no index is drawn from the empty list.
    if (!idleAnimations.empty() && Platform::Engine::Random::Value() < idleChance) {
        const std::int32_t hash = idleAnimations[static_cast<std::size_t>(
            Platform::Engine::Random::Range(0, static_cast<int>(idleAnimations.size())))];
        Platform::Anim::Animator* animator =
            agent != nullptr ? agent->AnimationController() : nullptr;
        // The wait lasts as long as the clip, so the composite ends with the animation; without an
        // animator the length is 0.
        const float length = animator != nullptr ? animator->ClipLength(hash) : 0.0f;
        return std::make_shared<Core::CompositeState>(
            Core::StackStates{std::make_shared<SetAnimationsState>(animator, hash, false, -1.0f),
                              std::make_shared<WaitState>(length, false)});
    }
    return std::make_shared<MoveState>(RandomPoint(), agent, MoveMode::Walk, 3.5f, -1.0f);
}

Platform::Vector3 WanderAroundBehaviour::RandomPoint() {
    if (RectAreas* areas = rectAreas.Get(*this))
        for (int i = 0; i < MaxNavmeshIterations; ++i) {
            const std::optional<Platform::Vector3> point = areas->RandomPointInsideAnyRect();
            if (!point) break;
            if (NavMeshSystem::PointIsOnNavMesh(*point, AllAreas)) return *point;
        }
    // Reached without areas, without a point or after the last miss; unlike HangAroundBehaviour,
    // this fallback logs nothing.
    return GetSceneObject().Position();
}

const Platform::Engine::FieldTable<WanderAroundBehaviour>& WanderAroundBehaviour::Fields() {
    namespace F = Platform::Engine::Readers;
    using T = WanderAroundBehaviour;
    // Built once, on the first call, and shared by all instances. Animation hashes may take any
    // 32-bit value, negative ones included, while the chance is bounded to 0 through 1.
    static const auto table =
        Platform::Engine::FieldTable<T>()
            .Field("idleAnimations", &T::idleAnimations,
                   F::ArrayOf(F::Number<std::int32_t>(std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max())))
            .Field("idleChance", &T::idleChance, F::Number<float>(0.0f, 1.0f))
            .Field("rectAreas", &T::rectAreas, F::LinkTo<RectAreas>());
    return table;
}

std::unique_ptr<Platform::Engine::Behaviour> WanderAroundBehaviour::Clone() const {
    // The copy is driven by the field table, so a new field has to be listed there to reach the
    // clone.
    return Fields().Clone(*this);
}

}  // namespace Project
