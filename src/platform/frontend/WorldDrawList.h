#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace Platform {

// How a figure stands in its picture: what its animator plays.
enum class WorldPose : std::uint8_t { None, Idle, Walk, Attack, Stunned, Carried, Dissolve };

// What a world picture element is; the layers draw in this order, each by camera distance.
enum class WorldDrawLayer : std::uint8_t { Floor, Wall, Object, Figure };

// One element of the world as the main camera shows it: a box of screen pixels (origin at the
// lower-left corner), drawn in its picture when the data set has one, else in its colour.
struct WorldDrawItem {
    float x = 0, y = 0, width = 0, height = 0;
    // Distance from the camera along its view: farther elements draw first.
    float depth = 0;
    Engine::Color color{1, 1, 1, 1};
    // A picture file under the content folder; null or empty draws the colour.
    const std::string* picture = nullptr;
    WorldDrawLayer layer = WorldDrawLayer::Object;
    WorldPose pose = WorldPose::None;
    // How far the pose has played, 0 to 1 (a step of a walk, a blow, the dissolve).
    float poseTime = 0;
    // What drew it (the look's behaviour), for finding it again; never dereferenced here.
    const void* owner = nullptr;
    // Its place in the list as collected: equal depths keep that order.
    std::uint32_t sequence = 0;
};

// The picture of the world for one frame, drawn under the canvases. It keeps its capacity
// between frames: once warm, building it allocates nothing.
struct WorldDrawList {
    std::vector<WorldDrawItem> items;
    // The day and night tint every element is multiplied by.
    Engine::Color tint{1, 1, 1, 1};
    // The fog over the world, 0 (none) to 1 (thick), in its colour.
    float fog = 0;
    Engine::Color fogColor{0.75f, 0.8f, 0.85f, 1};
    // Whether a camera looked at a world at all: without one only the clear colour shows.
    bool hasCamera = false;

    void Clear() {
        items.clear();
        tint = {1, 1, 1, 1};
        fog = 0;
        hasCamera = false;
    }
    // Far to near within each layer, layers in order; the order is stable for equal depths.
    void SortForDrawing();
};

// Whoever knows the world fills its picture for a screen of the given pixels.
class IWorldPictureSource {
public:
    virtual ~IWorldPictureSource() = default;
    virtual void Collect(WorldDrawList& list, int width, int height) = 0;
};

// The one source the window draws from (none: the window shows the canvases alone).
class WorldPicture {
public:
    static void SetSource(IWorldPictureSource* source);
    static IWorldPictureSource* Source();
    // Clears the list and lets the source fill it, sorted for drawing.
    static void Collect(WorldDrawList& list, int width, int height);
};

}  // namespace Platform
