/*
 * Declares how agents get a place to stand at a scene object and how such places are checked
 * against the navigation mesh. A controller holds a list that pairs a context with a position
 * provider, and a provider answers with shared position records. Each record carries its own
 * occupancy, so the callers holding the same record see the same holder. The providers share one
 * interface and one set of cache fields, and differ in what they work from: listed scene objects,
 * a radius, or steps over the mesh. The validator stands apart from them and works on navigation
 * sources.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/entities/Entity.h"
#include "framework/entities/EntityId.h"
#include "platform/math/Vector.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"

namespace Project {

// A scene object that publishes the points agents are sent to: groups of points, each with the
// share of its points that must lie on the navigation mesh.
class INavigationSource {
public:
    struct Destination {
        // A plain pointer: it neither keeps the object alive nor turns null when the object is
        // destroyed, so use a destination while its object still exists.
        Platform::Engine::SceneObject* transform = nullptr;
        std::vector<Platform::Vector3> points;
        // Left at 0, the group asks for none of its points to lie on the mesh.
        float rate = 0;
    };
    virtual ~INavigationSource() = default;
    virtual std::string NavigationName() const = 0;
    virtual std::vector<Destination> Destinations() = 0;
};

// One offered position, which one entity at a time may hold; it frees itself when that
// entity's main controller is destroyed.
class InteractionPositionInfo {
public:
    Platform::Vector3 position;
    float maxInteractionDistance = 0;

    bool Occupied() const { return occupied; }
    // Returns a reference into this record, so it changes with the record and ends with it. Copy
    // the id to keep it past a release.
    const Core::EntityId& Occupier() const { return occupier; }
    void Occupy(Core::Entity& occupierEntity);
    void Release();
    bool OccupiedBy(const Core::Entity* entity) const;

private:
    bool occupied = false;
    // Held as an id rather than a pointer, so nothing here dangles once the entity is gone.
    Core::EntityId occupier;
    Platform::Rx::Subscription subscription;
};

using PositionPtr = std::shared_ptr<InteractionPositionInfo>;

// Gives positions around its object where agents can stand.
class InteractionPositions : public Platform::Engine::Behaviour {
public:
    float maxInteractionDistance = 0;

    virtual bool PositionIsUnique() const = 0;
    // A bare nullptr fits this overload and the scene object one equally well and does not
    // compile, so pass a typed pointer.
    PositionPtr GetBestInteractionPosition(Core::Entity* agent);
    // Subclasses put their search here. Overriding it hides the entity overload of the same name,
    // which is why each subclass brings the base names back with using declarations.
    virtual PositionPtr GetBestInteractionPosition(Platform::Engine::SceneObject* agent) = 0;
    std::vector<PositionPtr> GetAllInteractionPositions(Core::Entity* target, Core::Entity* agent);
    virtual std::vector<PositionPtr> GetAllInteractionPositions(
        Platform::Engine::SceneObject* agent) = 0;
    // This and the two hooks below do nothing unless overridden. Among the providers here only
    // TransformInteractionPositions overrides them, so calling them on the other two leaves a
    // record's hold as it was.
    virtual void ReleasePosition(Core::Entity* agent) {}
    virtual void OccupyPosition(Core::Entity* agent, const PositionPtr& bestPositionInfo) {}
    virtual void ReleaseAllPositions() {}

protected:
    // Whether the cached positions are still good for where the provider stands now.
    bool CacheFresh() const;
    void MarkCached();

    // Shared pointers, so dropping an entry from this list does not destroy a record that a caller
    // still holds.
    std::vector<PositionPtr> cachedInteractionInfos;
    Platform::Vector3 positionForCalculatingCache;
    // Needed beside the stored position, since any vector can be a real place and an empty list
    // can be a real result. Neither can say that no cache was made yet.
    bool cacheMade = false;
};

class TransformInteractionPositions : public InteractionPositions {
public:
    std::vector<Platform::Engine::Ref<Platform::Engine::SceneObject>> positions;

    // Counts list entries, not living objects: zero or one entry gives true, two give false, even
    // if one of the two references no longer points to anything.
    bool PositionIsUnique() const override { return positions.size() < 2; }
    using InteractionPositions::GetAllInteractionPositions;
    using InteractionPositions::GetBestInteractionPosition;
    PositionPtr GetBestInteractionPosition(Platform::Engine::SceneObject* agent) override;
    std::vector<PositionPtr> GetAllInteractionPositions(
        Platform::Engine::SceneObject* agent) override;
    void ReleasePosition(Core::Entity* agent) override;
    void OccupyPosition(Core::Entity* agent, const PositionPtr& bestPositionInfo) override;
    void ReleaseAllPositions() override;

private:
    void Refresh();
};

class RadiusInteractionPositions : public InteractionPositions {
public:
    float radius = 1;
    int totalPositionsTries = 4;

    // Does not look at the settings, so it stays false even with totalPositionsTries at 1.
    bool PositionIsUnique() const override { return false; }
    using InteractionPositions::GetAllInteractionPositions;
    using InteractionPositions::GetBestInteractionPosition;
    PositionPtr GetBestInteractionPosition(Platform::Engine::SceneObject* agent) override;
    std::vector<PositionPtr> GetAllInteractionPositions(
        Platform::Engine::SceneObject* agent) override;
};

class NearestOnNavMeshPositions : public InteractionPositions {
public:
    // Set by hand and returned as it is by PositionIsUnique. Changing the step or try counts does
    // not update it.
    bool positionIsUnique = false;
    float centerOffset = 2.4f;
    float stepSize = 0.5f;
    int stepCount = 4;
    int totalPositionsTries = 6;

    bool PositionIsUnique() const override { return positionIsUnique; }
    using InteractionPositions::GetAllInteractionPositions;
    using InteractionPositions::GetBestInteractionPosition;
    PositionPtr GetBestInteractionPosition(Platform::Engine::SceneObject* agent) override;
    std::vector<PositionPtr> GetAllInteractionPositions(
        Platform::Engine::SceneObject* agent) override;
    // The first mesh point along the direction; nothing when none is found.
    std::optional<Platform::Vector3> GetPositionOnNavMesh(Platform::Vector3 direction,
                                                          int areaMask) const;
};

// The underlying type is fixed, so a stored number without a name here is still a valid value, and
// a lookup can meet one.
enum class InteractionContext : std::int32_t { Approach = 0 };

struct Interaction {
    InteractionContext context = InteractionContext::Approach;
    Platform::Engine::Ref<InteractionPositions> interactionPositions;
};

// Picks the position provider of an interaction context.
class InteractionPositionsController : public Platform::Engine::Behaviour {
public:
    // A plain list, so nothing in its type stops a context from appearing twice or not at all.
    std::vector<Interaction> interactions;

    InteractionPositions* GetInteractionPositions(InteractionContext context);
    PositionPtr GetBestInteractionPosition(Core::Entity* target, Core::Entity* agent,
                                           InteractionContext context);
    PositionPtr GetBestInteractionPosition(InteractionContext context,
                                           Platform::Engine::SceneObject* agent);
    // The return type keeps no answer apart from an answer with no positions, so test the optional
    // before reading the list.
    std::optional<std::vector<PositionPtr>> GetAllInteractionPosition(Core::Entity* target,
                                                                      Core::Entity* agent,
                                                                      InteractionContext context);
    std::optional<std::vector<PositionPtr>> GetAllInteractionPosition(
        InteractionContext context, Platform::Engine::SceneObject* agent);
    void ReleaseAllPositions();
    InteractionPositions* DefaultBestInteractionPosition(InteractionContext context);
};

class WorldService {
public:
    // Flattens a point by setting its height to 0: (3, 5, -2) becomes (3, 0, -2). The result is
    // not the height of the ground at that spot.
    static Platform::Vector3 LandPosition(Platform::Vector3 point) { return {point.x, 0, point.z}; }
};

struct NavMeshValidationReport {
    // Starts as true and is separate from the entries, so code that adds an entry must also clear
    // this flag.
    bool IsEverythingFine = true;
    std::vector<std::string> ErrorEntries;

    static NavMeshValidationReport Create(
        const std::vector<Platform::Engine::Ref<Platform::Engine::SceneObject>>& list);
};

// Checks that the destinations of every navigation source lie on the navigation mesh.
class NavMeshValidator : public Platform::Engine::Behaviour {
public:
    float SampleArea = 0.5f;
    std::vector<Platform::Engine::Ref<Platform::Engine::SceneObject>> outOfNavMeshSources;
    Platform::Engine::Ref<Platform::Engine::SceneObject> debugDestination;

    void ValidateNavMesh();
    NavMeshValidationReport GetReport() const;
    bool IsOnNavMesh(Platform::Vector3 point) const;
    bool IsOnNavMesh(const Platform::Engine::SceneObject& transform) const;
    void PrintInfo(const Platform::Engine::SceneObject& transform) const;
    void CheckDebugDestination() const;

protected:
    void OnEnable() override;
};

}  // namespace Project
