/*
 * Sends pointer and selection events to scene objects. On an update the newest active event system
 * picks one input module on its own object and lets it process the frame. PointerInputModule keeps
 * a data record per pointer id, fills it through RaycastAll, which lists UI hits ahead of world
 * hits, and uses it for hover, drag and selection. Handlers may destroy or switch off the very
 * objects being worked on, so much of the code holds Refs and tests them again after a call.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/input/ExecuteEvents.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Platform::Input {

using Engine::Ref;
using Engine::SceneObject;

namespace {

// The order decides which system is current. An entry whose system is gone reads as null; Current
// skips it, and the next enable or disable of a system erases it.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;  // enabled, newest last
    return systems;
}

std::vector<Ref<PhysicsRaycaster>>& WorldRaycasters() {
    static std::vector<Ref<PhysicsRaycaster>> raycasters;
    return raycasters;
}

}  // namespace

// --- EventSystem -----------------------------------------------------------------------------

EventSystem* EventSystem::Current() {
    auto& systems = Systems();
    for (auto it = systems.rbegin(); it != systems.rend(); ++it)
        if (EventSystem* s = it->Get(); s && s->IsActiveAndEnabled()) return s;
    return nullptr;
}

void EventSystem::OnEnable() {
    // Taking itself out first avoids a double entry and moves a system that is enabled again to
    // the end, where Current looks first.
    std::erase_if(Systems(), [this](const Ref<EventSystem>& s) { return !s || s.Get() == this; });
    Systems().emplace_back(this);
}

void EventSystem::OnDisable() {
    // The module is told while it is still the current one, then forgotten, so a system enabled
    // again chooses afresh in Update.
    if (BaseInputModule* module = currentInputModule.Get()) module->DeactivateModule();
    currentInputModule.Reset();
    std::erase_if(Systems(), [this](const Ref<EventSystem>& s) { return !s || s.Get() == this; });
}

// Copies the settings alone. The selection and the current module belong to the running original,
// and the copy starts without them.
std::unique_ptr<Engine::Behaviour> EventSystem::Clone() const {
    auto copy = std::make_unique<EventSystem>();
    copy->sendNavigationEvents = sendNavigationEvents;
    copy->pixelDragThreshold = pixelDragThreshold;
    return copy;
}

void EventSystem::SetSelectedGameObject(SceneObject* selected, const BaseEventData& eventData) {
    // Handlers run below while selecting is set. One that tries to change the selection from
    // OnDeselect or OnSelect gets this error and its request is dropped, which prevents endless
    // recursion.
    if (selecting) {
        Log::Error("Attempting to select " + (selected ? selected->Name() : std::string("null")) +
                   " while already selecting an object.");
        return;
    }
    // Selecting the same object again sends no events.
    if (currentSelected.Get() == selected) return;
    selecting = true;
    const Ref<EventSystem> self(this);
    ExecuteEvents::Execute<IDeselectHandler>(currentSelected.Get(),
                                             [&](IDeselectHandler& h) { h.OnDeselect(eventData); });
    // OnDeselect may have destroyed this system, and then no member may be touched. During that
    // call currentSelected is still the old object; during OnSelect it is already the new one.
    if (!self) return;
    currentSelected = Ref<SceneObject>(selected);
    ExecuteEvents::Execute<ISelectHandler>(selected,
                                           [&](ISelectHandler& h) { h.OnSelect(eventData); });
    if (self) selecting = false;
}

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
    SetSelectedGameObject(selected, BaseEventData{});
}

// The old module is deactivated before the new one is activated, and the new one is already
// current when its ActivateModule runs. Null leaves the system without a module.
void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (currentInputModule.Get() == module) return;
    if (BaseInputModule* old = currentInputModule.Get()) old->DeactivateModule();
    currentInputModule = Ref<BaseInputModule>(module);
    if (module) module->ActivateModule();
}

void EventSystem::Update(float) {
    // With several systems enabled, just the current one runs, so the same input is not processed
    // twice.
    if (Current() != this) return;
    const Ref<EventSystem> self(this);
    // A list of Refs taken beforehand, because a module's update may remove modules or destroy
    // this system while the loops run.
    std::vector<Ref<BaseInputModule>> modules;
    for (BaseInputModule* m : GetSceneObject().GetBehaviours<BaseInputModule>())
        if (m->IsActiveAndEnabled()) modules.emplace_back(m);
    // The active modules are all updated, not just the current one, so that a waiting module can
    // follow the input and ask to take over below.
    for (auto& m : modules)
        if (m) m->UpdateModule();
    if (!self) return;
    // A module switched off stops being the current one.
    if (BaseInputModule* current = currentInputModule.Get();
        current && !current->IsActiveAndEnabled()) {
        current->DeactivateModule();
        currentInputModule.Reset();
    }
    for (auto& m : modules) {
        if (!m || !m->IsActiveAndEnabled()) continue;
        // The first module in the object's order that wants to take over wins. If it is the
        // current one already, ChangeEventModule does nothing; if none asks, the current one
        // stays.
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            ChangeEventModule(m.Get());
            break;
        }
    }
    // With no module current and none asking, the first supported one is taken, so there is one to
    // process the frame.
    if (!currentInputModule) {
        for (auto& m : modules)
            if (m && m->IsActiveAndEnabled() && m->IsModuleSupported()) {
                ChangeEventModule(m.Get());
                break;
            }
    }
    // The module that took over processes this very frame, so the input that woke it is not
    // lost.
    if (!self) return;
    if (BaseInputModule* current = currentInputModule.Get()) current->Process();
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) {
    // The results start empty, and UI hits go in before world hits. FindFirstRaycast takes the
    // first valid entry, so a UI object covers whatever the world has behind it.
    results.clear();
    uiHits.clear();
    Ui::GraphicRaycaster::RaycastAll(eventData.position, uiHits);
    for (const Ui::RaycastResult& hit : uiHits) {
        RaycastResult r;
        r.sceneObject = Ref<SceneObject>(hit.sceneObject);
        r.isUi = true;
        r.screenPosition = hit.screenPosition;
        r.sortingOrder = hit.sortingOrder;
        results.push_back(r);
    }
    // World hits: cameras drawn later (higher depth) first, then by distance.
    auto& raycasters = worldRaycasters;
    // worldRaycasters and uiHits are kept as members so that their capacity is reused from call to
    // call.
    raycasters.clear();
    for (const auto& ref : WorldRaycasters())
        if (PhysicsRaycaster* r = ref.Get(); r && r->IsActiveAndEnabled()) raycasters.push_back(r);
    // Few raycasters: an insertion sort keeps their order without a buffer.
    for (std::size_t i = 1; i < raycasters.size(); ++i)
        for (std::size_t j = i;
             j > 0 && raycasters[j]->CameraDepth() > raycasters[j - 1]->CameraDepth(); --j)
            std::swap(raycasters[j], raycasters[j - 1]);
    // Raycast appends to the results, so the order of this loop is the order of the hits: cameras
    // of depth 0, 2 and 1 are asked as 2, 1, 0. Equal depths keep the order in which they were
    // enabled.
    for (const PhysicsRaycaster* r : raycasters)
        r->Raycast(eventData, results);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* module = currentInputModule.Get();
    return module && module->IsPointerOverGameObject(pointerId);
}

// --- PhysicsRaycaster ------------------------------------------------------------------------

void PhysicsRaycaster::OnEnable() {
    // Drops entries whose raycaster is gone. A live one takes itself out in OnDisable.
    std::erase_if(WorldRaycasters(), [](const Ref<PhysicsRaycaster>& r) { return !r; });
    WorldRaycasters().emplace_back(this);
}

void PhysicsRaycaster::OnDisable() {
    std::erase_if(WorldRaycasters(),
                  [this](const Ref<PhysicsRaycaster>& r) { return !r || r.Get() == this; });
}

std::unique_ptr<Engine::Behaviour> PhysicsRaycaster::Clone() const {
    auto copy = std::make_unique<PhysicsRaycaster>();
    copy->eventMask = eventMask;
    return copy;
}

// The camera is looked up on the raycaster's own object. Without one the depth counts as 0, and
// Raycast then adds no hits.
float PhysicsRaycaster::CameraDepth() const {
    const Engine::Camera* camera = GetSceneObject().GetBehaviour<Engine::Camera>();
    return camera ? camera->depth : 0.0f;
}

void PhysicsRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) const {
    const Engine::Camera* camera = GetSceneObject().GetBehaviour<Engine::Camera>();
    // A camera that draws into a texture does not show its view at the pointer's place on the
    // screen, so it takes no pointer hits.
    if (!camera || !camera->IsActiveAndEnabled() || camera->targetTexture) return;
    const Vector2 p = eventData.position;
    // A pointer outside the camera's rectangle cannot touch what it shows; the edges themselves
    // count as inside.
    if (p.x < camera->PixelX() || p.y < camera->PixelY() ||
        p.x > camera->PixelX() + camera->PixelWidth() ||
        p.y > camera->PixelY() + camera->PixelHeight())
        return;
    const Ray ray = camera->ScreenPointToRay(p);
    // The reach is the depth of the camera's view: planes at 0.5 and 100 give 99.5. The test below
    // is written to turn away NaN as well as zero and negative values.
    const float distance = camera->farClipPlane - camera->nearClipPlane;
    if (!(distance > 0)) return;
    hits.clear();
    // A layer must be in both masks to be hit: 0110 for the camera and 0011 for the events leave
    // 0010.
    Engine::Physics::RaycastAll(ray, distance, camera->cullingMask & eventMask, hits);
    for (const Engine::RaycastHit& hit : hits) {
        RaycastResult r;
        r.sceneObject = Ref<SceneObject>(&hit.collider->GetSceneObject());
        r.distance = hit.distance;
        r.worldPosition = hit.point;
        r.worldNormal = hit.normal;
        r.screenPosition = p;
        results.push_back(r);
    }
}

// --- BaseInputModule -------------------------------------------------------------------------

EventSystem* BaseInputModule::GetEventSystem() const {
    // The module and its event system must sit on the same object. Otherwise this is null, which
    // the callers here test for.
    return GetSceneObject().GetBehaviour<EventSystem>();
}

// Compares squares, which needs no root. For (0.8, -0.6) and a dead zone of 0.6, 1.0 is not below
// 0.36, and 0.8 is more than 0.6, so the move is Right. When both axes are equally strong the
// vertical one wins.
MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
    if (std::abs(x) > std::abs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

AxisEventData BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    AxisEventData data;
    data.moveVector = {x, y};
    data.moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return data;
}

// Relies on the candidates being in order of priority, as RaycastAll leaves them. With no valid
// one the result is a default one.
RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const RaycastResult& r : candidates)
        if (r.IsValid()) return r;
    return {};
}

// Walks up from a and, for each step, up from b, so the first match is the nearest shared
// ancestor. An object counts as its own ancestor; objects under different roots give null.
SceneObject* BaseInputModule::FindCommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (SceneObject* x = a; x; x = x->Parent())
        for (SceneObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

// Moves the hover from pointerEnter to the new target, sending events just to the objects that
// differ. From Canvas/Panel/A to Canvas/Panel/B the common root is Panel: A gets an exit, B an
// enter, and Panel and Canvas hear nothing.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data,
                                                SceneObject* newEnterTarget) {
    // Held as a Ref because an exit handler may destroy the target; from here on a lost target is
    // treated as no target.
    const Ref<SceneObject> target(newEnterTarget);
    auto exit = [&](SceneObject* o) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    };
    if (!newEnterTarget || !data.pointerEnter) {
        // The list is moved out before any handler runs, so a handler that changes data.hovered
        // cannot disturb the loop. This path also serves a pointerEnter that was destroyed: its
        // parents still in the list get their exit before they are entered again.
        auto hovered = std::move(data.hovered);
        data.hovered.clear();
        for (auto& h : hovered)
            exit(h.Get());
        if (!target) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter && data.pointerEnter.Get() == target.Get()) return;
    const Ref<SceneObject> commonRoot(FindCommonRoot(data.pointerEnter.Get(), target.Get()));
    if (data.pointerEnter) {
        // The chain is recorded before the calls, since a handler may move or destroy objects and
        // so break the walk up the parents. Exits go from the innermost object outwards.
        std::vector<Ref<SceneObject>> chain;
        for (SceneObject* t = data.pointerEnter.Get(); t && t != commonRoot.Get(); t = t->Parent())
            chain.emplace_back(t);
        for (auto& t : chain) {
            exit(t.Get());
            std::erase(data.hovered, t);
        }
    }
    data.pointerEnter = target;
    if (!target) return;
    std::vector<Ref<SceneObject>> chain;
    // With no previous object the common root is null, and the chain runs up to the target's root.
    for (SceneObject* t = target.Get(); t && t != commonRoot.Get(); t = t->Parent())
        chain.emplace_back(t);
    for (auto& t : chain) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            t.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        // An object destroyed by its own enter handler is not recorded as hovered.
        if (t) data.hovered.push_back(t);
    }
}

// --- PointerInputModule ----------------------------------------------------------------------

PointerEventData& PointerInputModule::GetPointerData(int id, bool& created) {
    // Makes the record on first use. created tells the caller that the position in it means
    // nothing yet.
    auto [it, inserted] = pointerData.try_emplace(id);
    created = inserted;
    if (inserted) it->second.pointerId = id;
    return it->second;
}

// Resets the record but leaves it in the map, so references to it stay good. The last press, click
// time and click count are carried over so that a following tap can still be counted with this
// one; liftedPointers hides the record from queries until the finger returns.
void PointerInputModule::RemovePointerData(int id) {
    auto it = pointerData.find(id);
    if (it == pointerData.end()) return;
    PointerEventData fresh;
    fresh.pointerId = id;
    fresh.lastPress = it->second.lastPress;
    fresh.clickTime = it->second.clickTime;
    fresh.clickCount = it->second.clickCount;
    it->second = std::move(fresh);
    liftedPointers.insert(id);
}

const PointerEventData* PointerInputModule::GetLastPointerEventData(int pointerId) const {
    if (liftedPointers.contains(pointerId)) return nullptr;
    auto it = pointerData.find(pointerId);
    return it == pointerData.end() ? nullptr : &it->second;
}

// A lifted pointer is over nothing, even though its record still exists.
bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    if (liftedPointers.contains(pointerId)) return false;
    const PointerEventData* data = GetLastPointerEventData(pointerId);
    return data && data->pointerEnter;
}

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                               bool& released) {
    bool created = false;
    PointerEventData& data = GetPointerData(touch.fingerId, created);
    // A finger that was lifted comes back as a new pointer.
    created = liftedPointers.erase(touch.fingerId) > 0 || created;
    data.used = false;
    // A finger seen for the first time counts as pressed whatever its phase, so a missed Began
    // does not lose the press.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
    if (created) data.position = touch.position;
    // Must come before the position is overwritten: from (100, 200) to (104, 197) the delta is (4,
    // -3). A new press has no movement.
    data.delta = pressed ? Vector2{} : touch.position - data.position;
    data.position = touch.position;
    data.button = InputButton::Left;
    data.scrollDelta = {};
    if (touch.phase == TouchPhase::Canceled) {
        // A cancelled touch is over nothing, so it cannot end as a release on the object beneath
        // it.
        data.pointerCurrentRaycast = {};
    } else if (EventSystem* system = GetEventSystem()) {
        system->RaycastAll(data, raycastResultCache);
        data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
        raycastResultCache.clear();
    }
    return data;
}

PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData() {
    bool created = false;
    PointerEventData& left = GetPointerData(MouseLeftId, created);
    left.used = false;
    const Vector2 position = Input::MousePosition();
    // A new record takes the present position first, so the first delta is zero rather than a jump
    // from the origin.
    if (created) left.position = position;
    left.delta = position - left.position;
    left.position = position;
    left.scrollDelta = Input::MouseScrollDelta();
    left.button = InputButton::Left;
    if (EventSystem* system = GetEventSystem()) {
        system->RaycastAll(left, raycastResultCache);
        left.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
        raycastResultCache.clear();
    }
    // One raycast, made for the left button, serves all three. The others copy where the pointer
    // is and what it is over, while fields not copied here, such as the press and the drag, stay
    // each button's own.
    auto copyFrom = [&](int id, InputButton button) -> PointerEventData& {
        bool made = false;
        PointerEventData& data = GetPointerData(id, made);
        data.used = false;
        data.position = left.position;
        data.delta = left.delta;
        data.scrollDelta = left.scrollDelta;
        data.pointerCurrentRaycast = left.pointerCurrentRaycast;
        data.pointerEnter = left.pointerEnter;
        data.button = button;
        return data;
    };
    // The references left, right and middle are used together, so pointerData has to be a map
    // whose references survive an insertion.
    PointerEventData& right = copyFrom(MouseRightId, InputButton::Right);
    PointerEventData& middle = copyFrom(MouseMiddleId, InputButton::Middle);
    auto stateOf = [](int button) {
        const bool down = Input::GetMouseButtonDown(button), up = Input::GetMouseButtonUp(button);
        // A quick click can go down and up within one frame, and then both must be reported.
        if (down && up) return FramePressState::PressedAndReleased;
        if (down) return FramePressState::Pressed;
        if (up) return FramePressState::Released;
        return FramePressState::NotChanged;
    };
    // The state points into pointerData, so it must not be used after ClearSelection has emptied
    // the map.
    mouseState.left = {&left, stateOf(0)};
    mouseState.right = {&right, stateOf(1)};
    mouseState.middle = {&middle, stateOf(2)};
    return mouseState;
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.Object());
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPosition, Vector2 currentPosition,
                                         float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    const Vector2 d = pressPosition - currentPosition;
    // Compares squares: with a threshold of 10, a move from (100, 100) to (106, 108) gives 36 + 64
    // = 100, which just starts the drag.
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
    // A pointer that did not move this frame sends no drag events, even in the middle of a drag.
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    const EventSystem* system = GetEventSystem();
    const float threshold = system ? static_cast<float>(system->pixelDragThreshold) : 10.0f;
    if (!data.dragging &&
        ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(
            data.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the call, so OnBeginDrag still sees dragging as false. The first OnDrag
        // follows in the same frame.
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag takes the pointer from what it pressed.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The pressed object gets its OnPointerUp but no click. Where the pressed and the dragged
        // object are the same, this step is skipped and the press stays.
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(),
                                         [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerInputModule::ClearSelection() {
    // While input is being processed, references into pointerData may be in use, and emptying the
    // map would leave them dangling. The request is noted in clearPending instead.
    if (processing) {
        clearPending = true;
        return;
    }
    // The hovered objects get their exits before the records that list them are dropped.
    for (auto& [id, data] : pointerData)
        HandlePointerExitAndEnter(data, nullptr);
    pointerData.clear();
    liftedPointers.clear();
    if (EventSystem* system = GetEventSystem()) system->SetSelectedGameObject(nullptr);
}

void PointerInputModule::DeselectIfSelectionChanged(SceneObject* currentOverGo,
                                                    const BaseEventData& eventData) {
    EventSystem* system = GetEventSystem();
    if (!system) return;
    // Compares the object that would take the selection, not the one under the pointer. If it is
    // selected already the selection stays; otherwise it is cleared, and nothing new is selected
    // here.
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != system->CurrentSelectedGameObject())
        system->SetSelectedGameObject(nullptr, eventData);
}

}  // namespace Platform::Input
