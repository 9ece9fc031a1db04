#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/entities/DimensionName.h"
#include "platform/rx/Observable.h"

namespace Core {
class Entity;
}

namespace Project {

// The tutorial runner's set of tutorial-object tags.
class ITutorialObjects {
public:
    virtual ~ITutorialObjects() = default;
    // Adds the tag unless it is already there.
    virtual void AddTutorialObject(const std::string& tag) = 0;
    // Removes the tag; nothing when absent.
    virtual void RemoveTutorialObject(const std::string& tag) = 0;
};

// What the lifecycle uses of the tutorial runner (the scenario engine's Tutorial, alias 10004).
// The runner announces itself with Initialized<ITutorial> on the game broker.
class ITutorial : public ITutorialObjects {
public:
    // While true, a center's tutorial scenarios are not created when the center is first
    // loaded. A new game without tutorials sets it; the loading flow clears it.
    static inline bool SkipCenterScenarios = false;

    // True while a scenario runs.
    virtual bool IsAnyScenarioActive() const = 0;
    // Whether the tutorials let ad features run (its current value, then every change); null
    // when the runner does not hold them back.
    virtual Platform::Rx::Observable<bool> AdsFeaturesActive() const { return {}; }

    // The center flows, in this order for one center. A center's first load creates the
    // scenario entities its blueprint lists, in its own dimension.
    virtual void CreateScenarios(Core::Entity& center, Core::DimensionName dimension) {}
    // Creates the scenario entities of these blueprints in the dimension (a completed oneShot
    // kind is not made again); the weekly event makes its tutorials so.
    virtual void CreateScenariosEntities(Core::DimensionName dimension,
                                         const std::vector<std::int32_t>& configs) {}
    // The last step of a center's preparation: arms the scenarios of the current center.
    virtual void Enable() {}
    // Early in a center's unload: cancels what runs and what queues.
    virtual void Reset() {}
};

}  // namespace Project
