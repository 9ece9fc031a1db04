/*
 * Turns the enabled world visuals into a list of screen rectangles with depth, colour and pose,
 * once per Collect call. Collect first needs a usable main camera, then reads the lighting, takes
 * a snapshot of the camera and passes each active visual to Add. Add projects the visual's box, as
 * an upright rectangle for figures and as the bounds of its eight corners for other layers, and
 * drops what falls off screen. Items point back into their visuals, so the list must not be used
 * after those are gone.
 */
#include "presentation/world/rendering/WorldPresenter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/math/Rotation.h"
#include "platform/scene/Scene.h"
#include "presentation/world/lighting/DayNightMaterialsController.h"
#include "presentation/world/rendering/WorldVisual.h"

namespace Project {
namespace {

using Platform::Vector3;
using Platform::WorldPose;

// The camera's view once per frame: world points to screen pixels without walking the
// hierarchy again for every point.
struct View {
    Vector3 position;
    Platform::Quaternion inverse;
    float unitsHigh = 1, unitsWide = 1;
    float pixelX = 0, pixelY = 0, pixelWidth = 1, pixelHeight = 1;

    explicit View(const Platform::Engine::Camera& camera) {
        position = camera.Position();
        inverse = Platform::Rotation::Inverse(camera.Rotation());
        // The orthographic size is half the view's height: size 5 with aspect 2 shows 10 units
        // high and 20 wide.
        unitsHigh = 2 * camera.orthographicSize;
        unitsWide = unitsHigh * camera.Aspect();
        pixelX = camera.PixelX();
        pixelY = camera.PixelY();
        pixelWidth = camera.PixelWidth();
        pixelHeight = camera.PixelHeight();
    }
    // Screen x and y, and the distance along the view.
    Vector3 Screen(Vector3 world) const {
        const Vector3 local = Platform::Rotation::Rotate(inverse, world - position);
        // The view's middle maps to 0.5. In a view 20 units wide, a point 5 to the right gives
        // 0.75, or pixel 750 of 1000. A view of no size puts everything in the middle instead of
        // dividing by zero.
        const float vx = unitsWide != 0 ? local.x / unitsWide + 0.5f : 0.5f;
        const float vy = unitsHigh != 0 ? local.y / unitsHigh + 0.5f : 0.5f;
        return {pixelX + vx * pixelWidth, pixelY + vy * pixelHeight, local.z};
    }
    float PixelsPerUnit() const { return unitsHigh != 0 ? pixelHeight / unitsHigh : 0; }
};

// Multiplies the local scales up to the root, axis by axis. Rotations between the levels are
// ignored, so a turned child of an unevenly scaled parent gets an approximate size.
Vector3 LossyScale(const Platform::Engine::SceneObject& object) {
    Vector3 scale = object.localScale;
    for (const auto* p = object.Parent(); p; p = p->Parent())
        scale = {scale.x * p->localScale.x, scale.y * p->localScale.y, scale.z * p->localScale.z};
    return scale;
}

// The pose of the state an animator plays, by the state's name.
struct PoseName {
    int hash;
    WorldPose pose;
};

const std::array<PoseName, 14>& PoseNames() {
    using Platform::Anim::StringToHash;
    // The hashes are computed once, on the first call. Several states share a pose, Run and Walk
    // for example, so a new animator state needs a row here to show as anything but Idle.
    static const std::array<PoseName, 14> names{{
        {StringToHash("Idle"), WorldPose::Idle},
        {StringToHash("Walk"), WorldPose::Walk},
        {StringToHash("Run"), WorldPose::Walk},
        {StringToHash("Attack"), WorldPose::Attack},
        {StringToHash("Attack1"), WorldPose::Attack},
        {StringToHash("Attack2"), WorldPose::Attack},
        {StringToHash("Hit"), WorldPose::Attack},
        {StringToHash("Fall"), WorldPose::Stunned},
        {StringToHash("Stun"), WorldPose::Stunned},
        {StringToHash("Stunned"), WorldPose::Stunned},
        {StringToHash("Carried"), WorldPose::Carried},
        {StringToHash("Transported"), WorldPose::Carried},
        {StringToHash("Dissolve"), WorldPose::Dissolve},
        {StringToHash("Death"), WorldPose::Dissolve},
    }};
    return names;
}

void PoseOf(const Platform::Anim::Animator& animator, Platform::WorldDrawItem& item) {
    // Without a controller there is no state to read, and the item keeps its default pose and
    // time.
    if (!animator.controller) return;
    const Platform::Anim::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    item.pose = WorldPose::Idle;
    for (const PoseName& name : PoseNames())
        if (info.IsName(name.hash)) {
            item.pose = name.pose;
            break;
        }
    // Looping states show where in the loop they are; the others how far they have played.
    const float time = info.normalizedTime;
    // At time 2.25 a looping state gives 0.25, while any other gives 1 and so holds its end.
    item.poseTime = info.loop ? time - std::floor(time) : std::clamp(time, 0.0f, 1.0f);
}

// The day and night look of the loaded center: the tint its lighting last wrote and the share
// of the fog's rise.
void Lighting(Platform::WorldDrawList& list) {
    using Platform::Engine::SceneManager;
    for (const auto& scene : SceneManager::LoadedScenes())
        for (const auto& root : scene->Roots()) {
            // Only the root objects themselves are examined, so a lighting controller placed on a
            // child is not found.
            if (root->IsDestroyed() || !root->ActiveInHierarchy()) continue;
            const auto* lighting = root->GetBehaviour<DayNightMaterialsController>();
            if (!lighting) continue;
            const Platform::Engine::Color tint = lighting->CurrentTint();
            const float saturation = std::clamp(lighting->CurrentSaturation(), 0.0f, 1.0f);
            // Less saturation pulls the tint toward its grey.
            const float grey = (tint.r + tint.g + tint.b) / 3;
            // A tint of 0.9, 0.6, 0.3 has grey 0.6; at saturation 0.5 it becomes 0.75, 0.6, 0.45.
            list.tint = {grey + (tint.r - grey) * saturation, grey + (tint.g - grey) * saturation,
                         grey + (tint.b - grey) * saturation, 1};
            if (lighting->fogConfig) {
                const auto& fog = *lighting->fogConfig;
                // The span may be negative, since the quotient still runs from 0 to 1: from 10 to
                // 2, a height of 4 gives 0.75. A span of zero leaves the list's fog as it was.
                const float span = fog.targetHeight - fog.startHeight;
                if (span != 0)
                    list.fog = std::clamp((lighting->CurrentHeight() - fog.startHeight) / span,
                                          0.0f, 1.0f);
            }
            // The first controller found decides; later roots and scenes are not looked at.
            return;
        }
}

void Add(Platform::WorldDrawList& list, const WorldVisual& visual, const View& view, float width,
         float height) {
    const auto& object = visual.GetSceneObject();
    const Platform::Quaternion rotation = Platform::Rotation::WorldRotation(object);
    const Vector3 scale = LossyScale(object);
    // The box's centre is given in the object's own space, so it is scaled, then rotated, then
    // moved.
    const Vector3 centre =
        object.Position() +
        Platform::Rotation::Rotate(rotation, {visual.center.x * scale.x, visual.center.y * scale.y,
                                              visual.center.z * scale.z});
    // A mirrored object has a negative scale; the absolute value keeps the half sizes positive, as
    // the foot and width sums below need.
    const Vector3 half{std::abs(visual.size.x * scale.x) * 0.5f,
                       std::abs(visual.size.y * scale.y) * 0.5f,
                       std::abs(visual.size.z * scale.z) * 0.5f};

    Platform::WorldDrawItem item;
    item.layer = visual.layer;
    item.color = visual.color;
    item.picture = &visual.image;
    item.owner = &visual;
    if (visual.layer == Platform::WorldDrawLayer::Figure) {
        // Upright and facing the camera, standing on the box's base.
        const Vector3 foot = view.Screen(centre - Vector3{0, half.y, 0});
        const float ppu = view.PixelsPerUnit();
        // The wider horizontal side is used and the rotation left out, so a figure keeps its width
        // as it turns.
        item.width = 2 * std::max(half.x, half.z) * ppu;
        item.height = 2 * half.y * ppu;
        item.x = foot.x - item.width * 0.5f;
        item.y = foot.y;
        item.depth = view.Screen(centre).z;
        if (const auto* animator = object.GetBehaviour<Platform::Anim::Animator>())
            PoseOf(*animator, item);
    } else {
        float left = 0, right = 0, bottom = 0, top = 0;
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the corner number picks a side of one axis: corner 5 is +x, -y, +z.
            const Vector3 offset{(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                 (corner & 4) ? half.z : -half.z};
            const Vector3 at = view.Screen(centre + Platform::Rotation::Rotate(rotation, offset));
            if (corner == 0) {
                // The first corner sets the bounds. Starting from the zeros would stretch every
                // rectangle to the screen's origin.
                left = right = at.x;
                bottom = top = at.y;
                continue;
            }
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bottom = std::min(bottom, at.y);
            top = std::max(top, at.y);
        }
        item.x = left;
        item.y = bottom;
        item.width = right - left;
        item.height = top - bottom;
        // Floors lie flat on one another: the higher one draws over the lower, whatever their
        // distances (a wide ground's centre may be nearer than a room's floor on it).
        item.depth = visual.layer == Platform::WorldDrawLayer::Floor ? -(centre.y + half.y)
                                                                     : view.Screen(centre).z;
    }
    // Off screen: nothing to draw (a figure keeps room above it for its stun mark).
    if (item.x > width || item.y > height || item.x + item.width < 0 ||
        item.y + item.height * 1.5f < 0)
        return;
    // Items stay in the order the visuals were visited; nothing is sorted here, and the depth goes
    // along with each.
    list.items.push_back(item);
}

}  // namespace

WorldPresenter& WorldPresenter::Shared() {
    static WorldPresenter presenter;
    return presenter;
}

void WorldPresenter::Collect(Platform::WorldDrawList& list, int width, int height) {
    const Platform::Engine::Camera* camera = Platform::Engine::Camera::Main();
    // A camera that draws into a texture does not count as the screen's. In these cases the list
    // is left exactly as it was passed in, hasCamera included.
    if (!camera || !camera->IsActiveAndEnabled() || camera->targetTexture) return;
    list.hasCamera = true;
    Lighting(list);
    const View view(*camera);
    for (const WorldVisual* visual : WorldVisual::Enabled())
        if (visual->IsActiveAndEnabled())
            Add(list, *visual, view, static_cast<float>(width), static_cast<float>(height));
}

}  // namespace Project
