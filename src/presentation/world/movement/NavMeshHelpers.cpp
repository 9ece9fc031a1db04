/*
 * Picks random destinations inside rectangles, turns scene meshes into navigation build sources,
 * switches obstacles on, and keeps pictures and sprite orders in step with their objects. The
 * obstacle controllers do their work once in Start, and the complex one walks its root's hierarchy
 * twice: for obstacles, then for build sources. The two scene aids instead register a late-update
 * callback while enabled, and it ends when the registration is reset on disable.
 */
#include "presentation/world/movement/NavMeshHelpers.h"

#include <fmt/format.h>

#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/nav/NavMeshSurface.h"

namespace Project {

using Platform::Vector3;
using Platform::Engine::SceneObject;

// --- RectAreas -------------------------------------------------------------------------------

std::string HeightRect::ToString() const {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f}), height: {}", rect.x,
                       rect.y, rect.width, rect.height, height);
}

std::optional<Vector3> RectAreas::RandomPointInsideAnyRect() {
    int index = 0;
    return RandomPointInsideAnyRect(index);
}

// Every rectangle is equally likely whatever its area, so points lie denser in small ones. The
// chosen index goes back to the caller, or -1 with an empty result when there are no rectangles.
std::optional<Vector3> RectAreas::RandomPointInsideAnyRect(int& index) {
    if (rects.empty()) {
        index = -1;
        Platform::Log::Error("RectAreas on " + GetSceneObject().Name() + " has no rectangles");
        return std::nullopt;
    }
    // The upper bound is the count itself, so this relies on the integer Range leaving it out.
    index = Platform::Engine::Random::Range(0, static_cast<int>(rects.size()));
    return RandomPointInsideRect(rects[static_cast<std::size_t>(index)]);
}

Vector3 RectAreas::RandomPointInsideRect(const HeightRect& rect) const {
    const float localX =
        Platform::Engine::Random::Range(rect.rect.x, rect.rect.x + rect.rect.width);
    const float localZ =
        Platform::Engine::Random::Range(rect.rect.y, rect.rect.y + rect.rect.height);
    // The offset is turned by the object's rotation but not scaled by it. With x 1 and width 2, an
    // unrotated object at x 10 gives world x between 11 and 13.
    const Vector3 local{localX, rect.height, localZ};
    const SceneObject& object = GetSceneObject();
    return object.Position() +
           Platform::Rotation::Rotate(Platform::Rotation::WorldRotation(object), local);
}

INavigationSource::Destination RectAreas::Destinations(float rate) {
    INavigationSource::Destination group;
    group.transform = &GetSceneObject();
    group.rate = rate;
    // Checked before the loop because the loop dereferences each optional point; with no
    // rectangles that would be undefined. The group returned here still carries its transform and
    // rate.
    if (rects.empty()) {
        Platform::Log::Error("RectAreas on " + GetSceneObject().Name() + " has no rectangles");
        return group;
    }
    group.points.reserve(100);
    for (int i = 0; i < 100; ++i)
        group.points.push_back(*RandomPointInsideAnyRect());
    return group;
}

std::unique_ptr<Platform::Engine::Behaviour> RectAreas::Clone() const {
    auto copy = std::make_unique<RectAreas>();
    copy->rects = rects;
    copy->selectedIndex = selectedIndex;
    return copy;
}

// --- NavMeshAgentController ------------------------------------------------------------------

Vector3 NavMeshAgentController::LookDirection() const {
    return Platform::Rotation::Forward(Platform::Rotation::WorldRotation(GetSceneObject()));
}

void NavMeshAgentController::SetLookDirection(Vector3 direction) {
    Platform::Rotation::SetWorldRotation(GetSceneObject(),
                                         Platform::Rotation::YawTowards(direction));
}

NavMeshAgentController* NavMeshAgentController::FindInSelfOrChildren(const SceneObject& root) {
    return root.GetBehaviourInChildren<NavMeshAgentController>();
}

// --- NavMeshSource ---------------------------------------------------------------------------

bool NavMeshSource::GetSource(NavMeshBuildSource& source) const {
    // Both checks come before the first write, so a false result leaves the caller's source
    // untouched.
    const auto* filter = GetSceneObject().GetBehaviour<Core::MeshFilter>();
    if (!filter || !filter->sharedMesh) return false;
    const SceneObject& object = GetSceneObject();
    source.sourceObject = filter->sharedMesh;
    source.position = object.Position();
    source.rotation = Platform::Rotation::WorldRotation(object);
    source.scale = object.localScale;
    // The area enum's value is not the mesh's area number: InsideBuilding is 8 here but becomes 3.
    source.area = NavMeshSystem::NumberOfArea(area);
    return true;
}

std::unique_ptr<Platform::Engine::Behaviour> NavMeshSource::Clone() const {
    auto copy = std::make_unique<NavMeshSource>();
    copy->area = area;
    return copy;
}

// --- Obstacles -------------------------------------------------------------------------------

void NavMeshSimpleObstacleController::Start() {
    if (auto* obstacle = GetSceneObject().GetBehaviour<Platform::Nav::NavMeshObstacle>())
        obstacle->SetEnabled(true);
}

namespace {

// Searches depth first, and a name matches when it contains the text anywhere, as "Room_NavMesh_2"
// does. The starting object is tested even if inactive, while an inactive child hides its whole
// subtree.
SceneObject* FindNamedNavMesh(SceneObject& object) {
    if (object.Name().find("NavMesh") != std::string::npos) return &object;
    for (const auto& child : object.Children())
        if (!child->IsDestroyed() && child->ActiveSelf())
            if (SceneObject* found = FindNamedNavMesh(*child)) return found;
    return nullptr;
}

// Visits the object's own behaviours before its children's. As in the name search, only children
// are tested for being active, so an inactive root is still processed.
template <typename T, typename F>
void ForActiveBelow(SceneObject& root, F&& visit) {
    for (T* t : root.GetBehaviours<T>())
        visit(*t);
    for (const auto& child : root.Children())
        if (!child->IsDestroyed() && child->ActiveSelf()) ForActiveBelow<T>(*child, visit);
}

}  // namespace

void NavMeshComplexObstacleController::Start() {
    // A second start would otherwise gather again. The flag is set only at the end, so a start
    // that found no root can be repeated.
    if (sourcesBuilded) return;
    SceneObject* root = navMeshRootObject.Get();
    if (!root) {
        Platform::Log::Error("Не установили ссылку на объект с навмешем в " +
                             GetSceneObject().Name() + " попробуем найти по имени");
        // The object found by name serves this run only; navMeshRootObject stays unset.
        root = FindNamedNavMesh(GetSceneObject());
        if (!root) {
            Platform::Log::Error("Не нашли, дальше ничего делать не будем, никаких навмешей");
            return;
        }
        Platform::Log::Error("Нашли, но лучше все же поставить его на место");
    }
    ForActiveBelow<Platform::Nav::NavMeshObstacle>(
        *root, [](Platform::Nav::NavMeshObstacle& obstacle) { obstacle.SetEnabled(true); });
    sources.clear();
    ForActiveBelow<NavMeshSource>(*root, [this](NavMeshSource& source) {
        NavMeshBuildSource built;
        // Sources without a mesh are skipped, so the list can be shorter than the number of source
        // behaviours.
        if (source.GetSource(built)) sources.push_back(built);
    });
    sourcesBuilded = true;
}

// --- Scene aids ------------------------------------------------------------------------------

void AdjustPicture::OnEnable() {
    // The callback captures this, so the registration must not outlive the behaviour.
    lateUpdate = Platform::Engine::FrameRegistration(Platform::Engine::FramePhase::LateUpdate,
                                                     [this] { LateUpdate(); });
}

void AdjustPicture::LateUpdate() {
    if (!picture) return;
    Platform::Rotation::SetWorldPosition(*picture, GetSceneObject().Position() + offset);
    Platform::Rotation::SetWorldRotation(*picture, Platform::Rotation::Euler(rotation));
}

void AdjustSortingLayer::OnEnable() {
    lateUpdate = Platform::Engine::FrameRegistration(Platform::Engine::FramePhase::LateUpdate,
                                                     [this] { LateUpdate(); });
}

void AdjustSortingLayer::LateUpdate() {
    if (!spriteRenderer) return;
    // One order step is a thirtieth of a unit: z 2.5 gives -75 and z -1 gives 30. The cast drops
    // the fraction, so objects closer together than a step can share an order.
    spriteRenderer->sortingOrder = -static_cast<int>(30.0f * GetSceneObject().Position().z);
}

}  // namespace Project
