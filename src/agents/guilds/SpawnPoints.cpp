/*
 * Turns authored child paths into scene points and gathers the points where staff appear.
 * RegisterContentType fills spawnPaths from content, and the first call of SpawnInfos looks them
 * up under the behaviour's own object. Navigation reads the resulting points live through
 * Destinations, while the staff queries walk whole scenes and copy positions out for the guilds.
 */
#include "agents/guilds/SpawnPoints.h"

#include <functional>

#include "facility/centers/CenterController.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/AddressableScenes.h"
#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"

namespace Project {

Platform::Vector3 SpawnInfo::Position() const {
    // A point whose transform is gone gives a default vector, so the callers here test info.point
    // first.
    return point ? point->Position() : Platform::Vector3{};
}

void SpawnPoints::Resolve() {
    if (resolved) return;
    // Set before the lookup, so a missing path is logged once and not tried again; children added
    // later under that path are not picked up.
    resolved = true;
    for (const std::string& path : spawnPaths) {
        Platform::Engine::SceneObject* found = GetSceneObject().Find(path);
        if (!found) {
            Platform::Log::Error("SpawnPoints: no spawn point " + path + " under " +
                                 GetSceneObject().Name());
            continue;
        }
        spawnInfos.emplace_back(found);
    }
}

const std::vector<SpawnInfo>& SpawnPoints::SpawnInfos() {
    Resolve();
    return spawnInfos;
}

std::vector<INavigationSource::Destination> SpawnPoints::Destinations() {
    std::vector<Destination> result;
    for (const SpawnInfo& info : SpawnInfos()) {
        if (!info.point) continue;
        Destination destination;
        destination.transform = info.point.Get();
        destination.points = {info.Position()};
        destination.rate = 1;
        result.push_back(std::move(destination));
    }
    return result;
}

std::vector<Platform::Engine::SceneObject*> SpawnPoints::DestinationTransforms() {
    std::vector<Platform::Engine::SceneObject*> result;
    for (const SpawnInfo& info : SpawnInfos())
        if (info.point) result.push_back(info.point.Get());
    return result;
}

std::vector<PointInfo> SpawnPoints::StaffPointsOf(const Platform::Engine::Scene& scene) {
    std::vector<PointInfo> result;
    // A std::function, because the lambda must call itself by name through the reference capture.
    const std::function<void(Platform::Engine::SceneObject&)> visit =
        [&](Platform::Engine::SceneObject& object) {
            // A match does not end the walk: children of a matching object are visited too, so
            // nested staff objects add their points as well.
            if (object.Name() == StaffObjectName)
                for (SpawnPoints* points : object.GetBehaviours<SpawnPoints>())
                    for (const SpawnInfo& info : points->SpawnInfos())
                        if (info.point) result.emplace_back(info.Position());
            for (const auto& child : object.Children())
                visit(*child);
        };
    for (const auto& root : scene.Roots())
        visit(*root);
    return result;
}

std::vector<PointInfo> SpawnPoints::CurrentCenterStaffPoints() {
    // The cast also gives null for a current center of another type, which then takes the branch
    // for loaded scenes below.
    if (auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter())) {
        // The scene of the center's handle, else the loaded scene of the center's name.
        const Platform::Engine::Scene* scene = center->SceneHandle.Scene();
        if (!scene)
            scene = Platform::Engine::SceneManager::GetScene(
                CenterExtensions::CenterTypeName(center->CenterType()));
        // A center without a scene gives an empty list and does not borrow points from other
        // scenes; CreateAgents then logs an error for each agent it cannot place.
        return scene ? StaffPointsOf(*scene) : std::vector<PointInfo>{};
    }
    // A realm started without a center (a headless set-up): the loaded scenes' points.
    std::vector<PointInfo> result;
    for (const auto& scene : Platform::Engine::SceneManager::LoadedScenes()) {
        std::vector<PointInfo> points = StaffPointsOf(*scene);
        result.insert(result.end(), points.begin(), points.end());
    }
    return result;
}

std::unique_ptr<Platform::Engine::Behaviour> SpawnPoints::Clone() const {
    auto copy = std::make_unique<SpawnPoints>();
    // Only the paths are copied. The resolved points refer to children of the source object, so
    // the clone starts unresolved and finds its own.
    copy->spawnPaths = spawnPaths;
    return copy;
}

void SpawnPoints::RegisterContentType() {
    Platform::Engine::ContentTypes::RegisterBehaviour(
        "SpawnPoints", {"spawnInfos"},
        [](const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
            if (!value.is_object()) at.Fail("expected a behaviour object");
            auto behaviour = std::make_unique<SpawnPoints>();
            // The key is optional; without it the behaviour has no points.
            if (auto it = value.find("spawnInfos"); it != value.end()) {
                if (!it->is_array()) at.At("spawnInfos").Fail("expected an array of paths");
                for (std::size_t i = 0; i < it->size(); ++i) {
                    // Each entry is checked by index, so in ["A", ""] the failure is reported at
                    // spawnInfos, element 1. Whether a path exists is only found out in Resolve.
                    if (!(*it)[i].is_string() || (*it)[i].get<std::string>().empty())
                        at.At("spawnInfos").At(i).Fail("expected the path of a child object");
                    behaviour->spawnPaths.push_back((*it)[i].get<std::string>());
                }
            }
            return behaviour;
        });
}

}  // namespace Project
