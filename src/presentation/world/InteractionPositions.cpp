/*
 * Works out where an agent should stand to use an object, and checks that navigation targets lie
 * on the NavMesh. InteractionPositionsController picks a provider by context, and the provider
 * answers with position records taken from a list of transforms, a circle, or the nearest mesh
 * along a direction. Providers cache their full lists until their object moves. Records are shared
 * pointers, so a reservation made through one is seen by whoever holds the same record.
 * NavMeshValidator works separately: it gathers destinations from the scene's navigation sources
 * and keeps those that miss their required share.
 */
#include "presentation/world/InteractionPositions.h"

#include <cmath>

#include <fmt/format.h>

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene/Scene.h"
#include "presentation/world/movement/NavMeshHelpers.h"

namespace Project {

using Platform::Vector3;
using Platform::Engine::SceneObject;

namespace {

// Leaves out the square root, which is enough for comparing distances. Limits compared with the
// result must be squared too.
float SqrDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The horizontal part of a vector, normalised; zero when it is too short to have a direction.
Vector3 FlatNormalized(Vector3 v) {
    v.y = 0;
    const float length = v.Length();
    // Guards the division for a vector that is zero or points straight up or down. Otherwise (3,
    // 5, 4) loses its height, has length 5 and becomes (0.6, 0, 0.8).
    if (length <= 0.00001f) return {};
    return v * (1.0f / length);
}

std::string PositionText(Vector3 p) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

SceneObject* SceneObjectOf(Core::Entity* entity) {
    return entity ? Core::EntityBindingsUtility::SceneObject(*entity) : nullptr;
}

}  // namespace

// --- InteractionPositionInfo -----------------------------------------------------------------

void InteractionPositionInfo::Occupy(Core::Entity& occupierEntity) {
    // Frees the record first, so the subscription to an earlier occupier is gone before the new
    // one is stored. Occupying a taken record therefore replaces its holder.
    Release();
    occupier = occupierEntity.EntityId();
    occupied = true;
    const Core::EntityId id = occupier;
    // Frees the place when the occupier is about to be destroyed, so a lost agent does not block
    // it. The callback holds a plain pointer to this record, so the subscription must not outlive
    // it.
    subscription = Core::EcsReactiveExtensions::OnPreDestroy(occupierEntity)
                       .Subscribe([this, id](const Core::PreDestroy<Core::IMainController>& m) {
                           if (m.entity && m.entity->EntityId() == id) Release();
                       });
}

void InteractionPositionInfo::Release() {
    occupier = {};
    occupied = false;
    subscription.Dispose();
}

bool InteractionPositionInfo::OccupiedBy(const Core::Entity* entity) const {
    // The flag is tested before the id, because a free record holds a default id that must not
    // count as a match.
    return occupied && entity && occupier == entity->EntityId();
}

// --- InteractionPositions --------------------------------------------------------------------

PositionPtr InteractionPositions::GetBestInteractionPosition(Core::Entity* agent) {
    // A null agent, or one without a scene object, reaches the provider as a null object, which
    // the providers accept.
    return GetBestInteractionPosition(SceneObjectOf(agent));
}

std::vector<PositionPtr> InteractionPositions::GetAllInteractionPositions(Core::Entity*,
                                                                          Core::Entity* agent) {
    return GetAllInteractionPositions(SceneObjectOf(agent));
}

bool InteractionPositions::CacheFresh() const {
    // The limit is a squared distance, so it stands for 0.01 units. A move of 0.005 gives 0.000025
    // and keeps the cache; a move of 0.02 gives 0.0004 and makes it stale.
    return cacheMade &&
           SqrDistance(GetSceneObject().Position(), positionForCalculatingCache) <= 0.0001f;
}

// To be called once a list has been rebuilt: it ties the cache to the object's present position,
// which CacheFresh compares against.
void InteractionPositions::MarkCached() {
    cacheMade = true;
    positionForCalculatingCache = GetSceneObject().Position();
}

// --- TransformInteractionPositions -----------------------------------------------------------

void TransformInteractionPositions::Refresh() {
    // Updates the records in place instead of replacing them, so agents holding one see its new
    // position after the object has moved.
    if (CacheFresh()) return;
    if (!cacheMade || cachedInteractionInfos.size() != positions.size()) {
        // The first cache; records already handed out keep their reservations otherwise.
        cachedInteractionInfos.resize(positions.size());
        // Resizing keeps the existing pointers and adds null ones at the end, and just those get a
        // new record. Growing from two positions to three leaves the first two with their
        // occupiers.
        for (auto& record : cachedInteractionInfos)
            if (!record) record = std::make_shared<InteractionPositionInfo>();
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Record i belongs to transform i. When a transform is null, its record keeps the position
        // it had.
        if (positions[i]) cachedInteractionInfos[i]->position = positions[i]->Position();
        cachedInteractionInfos[i]->maxInteractionDistance = maxInteractionDistance;
    }
    MarkCached();
}

std::vector<PositionPtr> TransformInteractionPositions::GetAllInteractionPositions(SceneObject*) {
    Refresh();
    return cachedInteractionInfos;
}

// Returns the nearest free record, or the nearest taken one when none is free, so a caller must
// still check whether the result is occupied. It is null just when there are no records. Without
// an agent, distances are measured from the world origin.
PositionPtr TransformInteractionPositions::GetBestInteractionPosition(SceneObject* agent) {
    Refresh();
    const Vector3 from = agent ? agent->Position() : Vector3{};
    PositionPtr bestFree, bestTaken;
    float freeDistance = 0, takenDistance = 0;
    for (const PositionPtr& record : cachedInteractionInfos) {
        const float d = SqrDistance(from, record->position);
        if (!record->Occupied()) {
            // The strict comparison lets the earlier record win a tie.
            if (!bestFree || d < freeDistance) bestFree = record, freeDistance = d;
        } else if (!bestTaken || d < takenDistance) {
            bestTaken = record, takenDistance = d;
        }
    }
    return bestFree ? bestFree : bestTaken;
}

void TransformInteractionPositions::OccupyPosition(Core::Entity* agent, const PositionPtr& info) {
    if (agent && info) info->Occupy(*agent);
}

// Gives back the first record this agent holds and stops there, so one call frees one place. A
// null agent matches nothing.
void TransformInteractionPositions::ReleasePosition(Core::Entity* agent) {
    for (const PositionPtr& record : cachedInteractionInfos)
        if (record->OccupiedBy(agent)) {
            record->Release();
            return;
        }
}

void TransformInteractionPositions::ReleaseAllPositions() {
    // Counted before the release below, which clears the flags the count reads.
    int occupied = 0;
    for (const PositionPtr& record : cachedInteractionInfos)
        if (record->Occupied()) ++occupied;
    if (occupied > 0) Platform::Log::Error(fmt::format("Занято {0} точек", occupied));
    for (const PositionPtr& record : cachedInteractionInfos)
        record->Release();
}

// --- RadiusInteractionPositions --------------------------------------------------------------

std::vector<PositionPtr> RadiusInteractionPositions::GetAllInteractionPositions(SceneObject*) {
    if (CacheFresh()) return cachedInteractionInfos;
    cachedInteractionInfos.clear();
    const Vector3 center = GetSceneObject().Position();
    const Vector3 forward = FlatNormalized(
        Platform::Rotation::Forward(Platform::Rotation::WorldRotation(GetSceneObject())));
    const int tries = std::max(totalPositionsTries, 0);
    // Whole degrees between directions: 8 tries give 45. With 7 the step is 51, so the last
    // direction is at 306 and the gap back to the start is 54. The test for tries avoids a
    // division by zero.
    const int step = tries > 0 ? 360 / tries : 0;
    for (int i = 0; i < tries; ++i) {
        // Turns the object's flat forward around the vertical axis, so the first position lies
        // straight ahead of it.
        const Vector3 direction = Platform::Rotation::Rotate(
            Platform::Rotation::AngleAxis(static_cast<float>(i * step), {0, 1, 0}), forward);
        auto record = std::make_shared<InteractionPositionInfo>();
        record->position = center + direction * radius;
        record->maxInteractionDistance = maxInteractionDistance;
        cachedInteractionInfos.push_back(record);
    }
    MarkCached();
    return cachedInteractionInfos;
}

// Builds a new record on the circle at the point facing the agent. It is not part of the cached
// list, so occupying it does not show there. With radius 2, the centre at the origin and an agent
// at (10, 0, 0), the result is (2, 0, 0).
PositionPtr RadiusInteractionPositions::GetBestInteractionPosition(SceneObject* agent) {
    const Vector3 center = GetSceneObject().Position();
    // The direction is zero without an agent, or with one straight above or below, and the
    // position is then the centre itself.
    const Vector3 towards = agent ? FlatNormalized(agent->Position() - center) : Vector3{};
    auto record = std::make_shared<InteractionPositionInfo>();
    record->position = center + towards * radius;
    record->maxInteractionDistance = maxInteractionDistance;
    return record;
}

// --- NearestOnNavMeshPositions ---------------------------------------------------------------

std::optional<Vector3> NearestOnNavMeshPositions::GetPositionOnNavMesh(Vector3 direction,
                                                                       int areaMask) const {
    // Steps outwards along the direction and returns the first hit, which is the one closest to
    // the object. With an offset of 1, a step of 0.5 and 3 steps it probes at 1, 1.5 and 2,
    // accepting mesh within 0.2 of a probe.
    const Vector3 origin = GetSceneObject().Position();
    for (int i = 0; i < stepCount; ++i) {
        Vector3 probe = origin + direction * (centerOffset + static_cast<float>(i) * stepSize);
        probe.y = 0;
        if (probe == Vector3{}) return std::nullopt;
        if (auto hit = Platform::Nav::NavMesh::SamplePosition(probe, 0.2f, areaMask))
            return hit->position;
    }
    return std::nullopt;
}

PositionPtr NearestOnNavMeshPositions::GetBestInteractionPosition(SceneObject* agent) {
    // The mask of the agent's own NavMeshAgent replaces this default, so the place found lies on
    // an area the agent may use.
    int areaMask = 1;
    if (agent)
        if (auto* controller = NavMeshAgentController::FindInSelfOrChildren(*agent))
            if (controller->navMeshAgent) areaMask = controller->navMeshAgent->areaMask;
    const Vector3 origin = GetSceneObject().Position();
    const Vector3 direction = agent ? FlatNormalized(agent->Position() - origin) : Vector3{};
    auto found = GetPositionOnNavMesh(direction, areaMask);
    // Null means no probe along the line met the mesh, so callers must be ready for a missing
    // position.
    if (!found) return nullptr;
    auto record = std::make_shared<InteractionPositionInfo>();
    record->position = *found;
    record->maxInteractionDistance = maxInteractionDistance;
    return record;
}

std::vector<PositionPtr> NearestOnNavMeshPositions::GetAllInteractionPositions(SceneObject*) {
    if (CacheFresh()) return cachedInteractionInfos;
    cachedInteractionInfos.clear();
    const Vector3 forward = FlatNormalized(
        Platform::Rotation::Forward(Platform::Rotation::WorldRotation(GetSceneObject())));
    const int tries = std::max(totalPositionsTries, 0);
    for (int i = 0; i < tries; ++i) {
        // Divides in floating point, so the directions stay even when 360 is not a multiple of
        // tries: 7 tries are about 51.43 degrees apart.
        const float angle = static_cast<float>(i) * (360.0f / static_cast<float>(tries));
        const Vector3 direction =
            Platform::Rotation::Rotate(Platform::Rotation::AngleAxis(angle, {0, 1, 0}), forward);
        // A direction that misses the mesh adds nothing, so the list can be shorter than the
        // number of tries, or empty.
        if (auto found = GetPositionOnNavMesh(direction, 1)) {
            auto record = std::make_shared<InteractionPositionInfo>();
            record->position = *found;
            record->maxInteractionDistance = maxInteractionDistance;
            cachedInteractionInfos.push_back(record);
        }
    }
    // An empty result is cached as well, and the search is not repeated until the object moves.
    MarkCached();
    return cachedInteractionInfos;
}

// --- InteractionPositionsController ----------------------------------------------------------

InteractionPositions* InteractionPositionsController::DefaultBestInteractionPosition(
    InteractionContext) {
    // The first entry serves as the default whatever its context. Its provider may itself be null.
    if (interactions.empty()) return nullptr;
    return interactions.front().interactionPositions.Get();
}

// Looks for the entry of the given context and falls back to the first entry, with an error in the
// log, when there is none or its provider is null. The result can still be null.
InteractionPositions* InteractionPositionsController::GetInteractionPositions(
    InteractionContext context) {
    for (const Interaction& interaction : interactions)
        if (interaction.context == context) {
            if (InteractionPositions* provider = interaction.interactionPositions.Get())
                return provider;
            // The first entry of a context decides: if its provider is null, later entries of the
            // same context are not tried.
            break;
        }
    const char* name = context == InteractionContext::Approach ? "Approach" : "?";
    Platform::Log::Error(std::string("Нет интерактивных позиций типа ") + name + " на объекте " +
                         GetSceneObject().Name() + " в " +
                         PositionText(GetSceneObject().Position()));
    return DefaultBestInteractionPosition(context);
}

PositionPtr InteractionPositionsController::GetBestInteractionPosition(Core::Entity*,
                                                                       Core::Entity* agent,
                                                                       InteractionContext context) {
    InteractionPositions* provider = GetInteractionPositions(context);
    return provider ? provider->GetBestInteractionPosition(agent) : nullptr;
}

PositionPtr InteractionPositionsController::GetBestInteractionPosition(InteractionContext context,
                                                                       SceneObject* agent) {
    InteractionPositions* provider = GetInteractionPositions(context);
    return provider ? provider->GetBestInteractionPosition(agent) : nullptr;
}

std::optional<std::vector<PositionPtr>> InteractionPositionsController::GetAllInteractionPosition(
    Core::Entity* target, Core::Entity* agent, InteractionContext context) {
    InteractionPositions* provider = GetInteractionPositions(context);
    // No value means there is no provider at all, while an empty list means a provider was asked
    // and has no position to offer.
    if (!provider) return std::nullopt;
    return provider->GetAllInteractionPositions(target, agent);
}

std::optional<std::vector<PositionPtr>> InteractionPositionsController::GetAllInteractionPosition(
    InteractionContext context, SceneObject* agent) {
    InteractionPositions* provider = GetInteractionPositions(context);
    if (!provider) return std::nullopt;
    return provider->GetAllInteractionPositions(agent);
}

void InteractionPositionsController::ReleaseAllPositions() {
    // A provider listed under two contexts is called twice. For TransformInteractionPositions the
    // second call finds nothing occupied and logs nothing.
    for (const Interaction& interaction : interactions)
        if (InteractionPositions* provider = interaction.interactionPositions.Get())
            provider->ReleaseAllPositions();
}

// --- NavMeshValidator ------------------------------------------------------------------------

namespace {

// Starts at the object itself and climbs through its parents, so the nearest source wins over one
// higher up.
INavigationSource* OwningSource(const SceneObject& transform) {
    for (const SceneObject* o = &transform; o; o = o->Parent())
        if (auto* source = o->GetBehaviour<INavigationSource>()) return source;
    return nullptr;
}

}  // namespace

NavMeshValidationReport NavMeshValidationReport::Create(
    const std::vector<Platform::Engine::Ref<SceneObject>>& list) {
    NavMeshValidationReport report;
    // With nothing to report, the result keeps its default state; the flag is cleared just for a
    // list with entries.
    if (list.empty()) return report;
    report.IsEverythingFine = false;
    for (const auto& transform : list) {
        if (!transform) {
            // A destroyed object still gets an empty entry, so entry i keeps matching item i of
            // the list.
            report.ErrorEntries.emplace_back();
            continue;
        }
        INavigationSource* source = OwningSource(*transform);
        report.ErrorEntries.push_back((source ? source->NavigationName() : std::string()) + " " +
                                      transform->Name());
    }
    return report;
}

bool NavMeshValidator::IsOnNavMesh(Vector3 point) const {
    return Platform::Nav::NavMesh::SamplePosition(point, SampleArea, Platform::Nav::AllAreas)
        .has_value();
}

bool NavMeshValidator::IsOnNavMesh(const SceneObject& transform) const {
    return IsOnNavMesh(transform.Position());
}

// Rebuilds the list of failing destinations from the navigation sources found in the scene. A
// group fails when its share of points on the mesh is below its rate: with 4 points and a rate of
// 0.5, 2 on the mesh pass and 1 fails.
void NavMeshValidator::ValidateNavMesh() {
    std::vector<Platform::Engine::Ref<SceneObject>> outside;
    std::vector<INavigationSource::Destination> groups;
    for (INavigationSource* source :
         Platform::Engine::SceneManager::FindObjectsOfType<INavigationSource>())
        for (auto& group : source->Destinations())
            groups.push_back(std::move(group));
    Platform::Log::Info(fmt::format("Найдено {0} целей", groups.size()));
    for (const auto& group : groups) {
        // A group without points has no share to compute, and dividing by its size would be a
        // division by zero.
        if (group.points.empty()) continue;
        std::size_t on = 0;
        for (Vector3 point : group.points)
            if (IsOnNavMesh(point)) ++on;
        const float share = static_cast<float>(on) / static_cast<float>(group.points.size());
        // The first test lets a group with every point on the mesh pass whatever its rate, even
        // one above 1.
        if (on < group.points.size() && share < group.rate) outside.emplace_back(group.transform);
    }
    outOfNavMeshSources = std::move(outside);
    if (outOfNavMeshSources.empty())
        Platform::Log::Info("Все точки на NavMesh, NavMeshValidator поздравляет вас!");
}

NavMeshValidationReport NavMeshValidator::GetReport() const {
    return NavMeshValidationReport::Create(outOfNavMeshSources);
}

void NavMeshValidator::PrintInfo(const SceneObject& transform) const {
    INavigationSource* source = OwningSource(transform);
    // The source interface gives no scene object, so the owner is reached by a cast to Behaviour.
    // A source that is not a behaviour is printed with an empty name.
    const auto* owner = source ? dynamic_cast<const Platform::Engine::Behaviour*>(source) : nullptr;
    Platform::Log::Error(fmt::format("[{0}] [{1}] [{2}] не на NavMesh",
                                     owner ? owner->GetSceneObject().Name() : std::string(),
                                     transform.Name(), PositionText(transform.Position())));
}

void NavMeshValidator::CheckDebugDestination() const {
    if (!debugDestination) return;
    Platform::Log::Info(IsOnNavMesh(*debugDestination) ? "Debug destination is ON NavMesh"
                                                       : "Debug destination is OUT OF NavMesh");
}

void NavMeshValidator::OnEnable() {
    // A null first reference is taken as the sign that the stored results are out of date, and the
    // whole list is dropped. Later entries are not looked at.
    if (!outOfNavMeshSources.empty() && !outOfNavMeshSources.front()) outOfNavMeshSources.clear();
}

}  // namespace Project
