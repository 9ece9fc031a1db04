/*
 * Collects helpers for interface objects: passing a child's event to the nearest ancestor that
 * accepts it, raising a rectangle above others, moving rectangles a frame later, and measuring
 * overlap and screen offsets. Casters are registered first and consulted on dispatch. Deferred
 * work holds Refs and checks them after the wait, since objects may be destroyed meanwhile.
 */
#include "presentation/ui/utilities/UiExtension.h"

#include <cmath>
#include <utility>

#include "framework/scene_objects/SceneObjectExtensions.h"
#include "platform/engine/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Core::UI {

using Platform::Engine::Behaviour;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;

namespace detail {
namespace {

std::vector<ChildCaster>& Casters(bool elementChanged) {
    // Function-local statics are created on first call, so registration works even from static
    // initialisers in other source files.
    static std::vector<ChildCaster> clicks, changes;
    return elementChanged ? changes : clicks;
}

}  // namespace

// The constant result lets a static variable's initialiser perform the registration.
bool RegisterChildClickCaster(ChildCaster caster) {
    Casters(false).push_back(caster);
    return true;
}

bool RegisterElementChangedCaster(ChildCaster caster) {
    Casters(true).push_back(caster);
    return true;
}

// Starts at the parent, so the child's own behaviours are not asked. The first ancestor with a
// taker ends the search.
void DispatchToAncestor(const SceneObject& childObject, Platform::Engine::Object& child,
                        bool elementChanged) {
    const auto& casters = Casters(elementChanged);
    for (SceneObject* o = childObject.Parent(); o; o = o->Parent()) {
        // Takers are gathered with the flag false and called later with true, so a handler that
        // changes the behaviour list does not disturb the loop over it.
        std::vector<std::pair<Ref<Behaviour>, ChildCaster>> takers;
        for (const auto& b : o->Behaviours()) {
            if (!b->IsActiveAndEnabled()) continue;
            for (ChildCaster caster : casters)
                if (caster(*b, child, false)) {
                    takers.emplace_back(Ref<Behaviour>(b.get()), caster);
                    // One matching caster is enough; a behaviour is called at most once.
                    break;
                }
        }
        if (takers.empty()) continue;
        const Ref<Platform::Engine::Object> alive(&child);
        // An earlier taker may have destroyed the child or a later taker, so both are tested
        // before each call.
        for (auto& [ref, caster] : takers)
            if (ref && alive) caster(*ref, child, true);
        return;
    }
}

}  // namespace detail

namespace {

// Parameters are taken by value so that they live in the coroutine across the wait.
Platform::Tasks::Task<void> AfterOneFrame(Ref<Platform::Ui::RectTransform> rect,
                                          std::function<void(Platform::Ui::RectTransform&)> step) {
    co_await Platform::Tasks::NextFrame();
    if (auto* r = rect.Get()) step(*r);
}

// An inactive object ends the descent, so its whole subtree is left out.
void CollectActiveTexts(const SceneObject& object, std::vector<Platform::Ui::Text*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    for (auto* text : object.GetBehaviours<Platform::Ui::Text>())
        out.push_back(text);
    for (const auto& child : object.Children())
        CollectActiveTexts(*child, out);
}

Platform::Tasks::Task<void> ReenableNextFrame(Ref<Platform::Ui::RectTransform> rect,
                                              std::vector<Ref<Platform::Ui::Text>> texts) {
    co_await Platform::Tasks::NextFrame();
    if (!rect) co_return;
    for (auto& text : texts)
        if (auto* t = text.Get()) t->SetEnabled(true);
}

}  // namespace

// Existing components are reused, so a repeated call adds no second canvas.
void UiExtension::PlaceOnTop(Platform::Ui::RectTransform& rect) {
    SceneObject& object = rect.GetSceneObject();
    auto& canvas =
        Quillmoth::SceneObjectExtensions::GetOrAddComponent<Platform::Ui::Canvas>(object);
    canvas.overrideSorting = true;
    canvas.sortingOrder = 10000;
    Quillmoth::SceneObjectExtensions::GetOrAddComponent<Platform::Ui::GraphicRaycaster>(object);
    std::vector<Platform::Ui::Text*> texts;
    CollectActiveTexts(object, texts);
    std::vector<Ref<Platform::Ui::Text>> switched;
    // Records just the texts it turns off, so those already disabled stay disabled next frame.
    for (auto* text : texts)
        if (text->Enabled()) {
            text->SetEnabled(false);
            switched.emplace_back(text);
        }
    ReenableNextFrame(Ref<Platform::Ui::RectTransform>(&rect), std::move(switched)).Forget();
}

// Removes the raycaster before the canvas, the reverse of the order in PlaceOnTop.
void UiExtension::CancelPlaceOnTop(Platform::Ui::RectTransform& rect) {
    SceneObject& object = rect.GetSceneObject();
    if (auto* raycaster = object.GetBehaviour<Platform::Ui::GraphicRaycaster>())
        Platform::Engine::SceneManager::Destroy(*raycaster);
    if (auto* canvas = object.GetBehaviour<Platform::Ui::Canvas>())
        Platform::Engine::SceneManager::Destroy(*canvas);
}

void UiExtension::ToggleTexts(const std::vector<Platform::Ui::Text*>& texts, bool enabled) {
    for (auto* text : texts)
        if (text) text->SetEnabled(enabled);
}

void UiExtension::ResetLocalPositionY(Platform::Ui::RectTransform& rect, float y) {
    // x is read after the wait, so a horizontal move made during the frame is kept.
    AfterOneFrame(Ref<Platform::Ui::RectTransform>(&rect), [y](Platform::Ui::RectTransform& r) {
        r.SetLocalPosition({r.LocalPosition().x, y});
    }).Forget();
}

// target.z is ignored.
void UiExtension::ResetAnchoredPosition(Platform::Ui::RectTransform& rect,
                                        Platform::Vector3 target) {
    AfterOneFrame(Ref<Platform::Ui::RectTransform>(&rect), [target](
                                                               Platform::Ui::RectTransform& r) {
        r.anchoredPosition = {target.x, target.y};
    }).Forget();
}

void UiExtension::ResetAnchoredPositionX(Platform::Ui::RectTransform& rect, float x) {
    // Here y is read now, not a frame later, so a vertical change made in between is overwritten.
    ResetAnchoredPosition(rect, {x, rect.anchoredPosition.y, 0});
}

void OnePixelLine::Apply() {
    auto* rect = GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>();
    const int height = Platform::Engine::Screen::Height();
    // A height of zero would otherwise divide by zero.
    if (!rect || height <= 0) return;
    // On a screen 960 high, 1 pixel becomes 1920 / 960 * 1 = 2 units.
    rect->SetSizeWithCurrentAnchors(
        Platform::Ui::RectTransform::Axis::Vertical,
        1920.0f / static_cast<float>(height) * static_cast<float>(pixels));
}

std::unique_ptr<Behaviour> OnePixelLine::Clone() const {
    auto copy = std::make_unique<OnePixelLine>();
    copy->pixels = pixels;
    return copy;
}

// Takes corner 0 as the minimum and corner 2 as the maximum, which presumes unrotated rectangles.
// On return corners holds those of target.
bool RendererExtensions::Overlaps(const Platform::Ui::RectTransform& target,
                                  const Platform::Ui::RectTransform& area,
                                  std::array<Platform::Vector3, 4>& corners) {
    area.GetWorldCorners(corners);
    // Copied out because the next GetWorldCorners call reuses the buffer.
    const float aMinX = corners[0].x, aMinY = corners[0].y;
    const float aMaxX = corners[2].x, aMaxY = corners[2].y;
    target.GetWorldCorners(corners);
    const float tMinX = corners[0].x, tMinY = corners[0].y;
    const float tMaxX = corners[2].x, tMaxY = corners[2].y;
    // Strict comparisons: ranges 0 to 10 and 10 to 20 merely touch and do not overlap.
    return tMinX < aMaxX && aMinX < tMaxX && tMinY < aMaxY && aMinY < tMaxY;
}

int SafeAreaUtility::TopOffset() {
    const auto safe = Platform::Engine::Screen::SafeArea();
    // Height 2340 with a safe area at y 60 and 2200 high leaves 80 on top. Negative or tiny gaps
    // give 0, and fractions are rounded down.
    const float offset =
        static_cast<float>(Platform::Engine::Screen::Height()) - (safe.height + safe.y);
    return offset > 0.01f ? static_cast<int>(std::floor(offset)) : 0;
}

}  // namespace Core::UI
