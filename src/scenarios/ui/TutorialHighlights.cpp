/*
 * Changes scene objects while a tutorial tag is present. A TutorialObject watches the tags shared
 * through Project::Tutorial: Awake subscribes to their changes, takes up a tag that is already
 * there and enters the object in the TutorialManager, which finds objects by tag. SwitchOn and
 * SwitchOff guard the pair EnableObject and DisableObject, in which the derived types apply and
 * undo their effect on input, buttons, sprites, canvases or pointers. The second half holds the
 * field tables through which authored data fills these types, and their registration by name.
 */
#include "scenarios/ui/TutorialHighlights.h"

#include <algorithm>

#include "facility/modules/ModuleBehaviours.h"
#include "facility/modules/ModuleTypes.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/assets/Resources.h"
#include "platform/rx/FrameObservables.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/widgets/StoreButtons.h"
#include "presentation/world/effects/EffectsManager.h"
#include "presentation/world/input/InputController.h"
#include "scenarios/engine/Tutorial.h"

namespace Core::UI::Highlights {

namespace F = Platform::Engine::Readers;
using Platform::Engine::FieldTable;
using Platform::Engine::SceneObject;

namespace {

// Null when the game has no tutorial or one of another class, so callers must test the result.
Project::Tutorial* Runner() {
    return dynamic_cast<Project::Tutorial*>(Project::Game::Tutorial());
}

// A sprite of the built-in resources by its path.
Platform::Engine::ValueReader<Platform::Engine::Sprite*> SpriteAt() {
    return [](const nlohmann::json& v, const Platform::Engine::ContentContext& at) {
        if (!v.is_string()) at.Fail("expected a sprite path");
        auto* sprite =
            Platform::Engine::Resources::Load<Platform::Engine::Sprite>(v.get<std::string>());
        // A wrong path is refused while the data is read, not later when the highlight switches
        // on.
        if (sprite == nullptr) at.Fail("no sprite " + v.get<std::string>());
        return sprite;
    };
}

// The common start of the tables of the tagged types: the tag is required, and the type's own
// fields are chained after it.
template <typename T>
FieldTable<T> Tagged() {
    return FieldTable<T>().Required("tutorialObjectTag", &T::tutorialObjectTag, F::String());
}

}  // namespace

void TutorialObject::Awake() {
    const auto& tags = Project::Tutorial::TutorialObjectTags();
    // The callbacks hold a Ref instead of `this`: if the object is gone when a tag changes, Get
    // gives null and nothing is done.
    const Platform::Engine::Ref<TutorialObject> self(this);
    subs.Add(tags.ObserveAdd().Subscribe([self](const auto& added) {
        if (TutorialObject* me = self.Get(); me && added.value == me->tutorialObjectTag)
            me->SwitchOn();
    }));
    subs.Add(tags.ObserveRemove().Subscribe([self](const auto& removed) {
        if (TutorialObject* me = self.Get(); me && removed.value == me->tutorialObjectTag)
            me->SwitchOff();
    }));
    // The subscriptions report later changes, so a tag added before this object woke has to be
    // looked up here. An object that appears in the middle of a tutorial step is switched on this
    // way.
    if (tags.Contains(tutorialObjectTag)) SwitchOn();
    // Comes after the switch, so an EnableObject run from Awake does not yet find its own object
    // through the manager.
    if (TutorialManager* manager = TutorialManager::Instance()) manager->AddTutorialObject(*this);
}

// Overrides must call this version, as the pointer types do; otherwise the tag subscriptions and
// the manager's entry are not removed here.
void TutorialObject::OnDestroy() {
    subs.Dispose();
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->RemoveTutorialObject(*this);
}

// The runner adds a tag once and removes it once; the guard keeps one On before each Off also
// when tags are reset and added again in one frame.
void TutorialObject::SwitchOn() {
    if (on) return;
    // Set before EnableObject, so a nested SwitchOn during that call stops at the guard.
    on = true;
    EnableObject();
}

void TutorialObject::SwitchOff() {
    // An object that was not switched on has nothing to undo. Without this test, removing a tag
    // could make TutorialLockButton enable a button it had not locked.
    if (!on) return;
    on = false;
    DisableObject();
}

void TutorialManager::AddTutorialObject(TutorialObject& highlight) {
    // Adds without looking for duplicates; Awake makes one call for its object.
    tutorialObjects.emplace_back(&highlight);
}

void TutorialManager::RemoveTutorialObject(TutorialObject& highlight) {
    // Also sweeps out entries whose object is already gone, so dead references do not pile up.
    std::erase_if(tutorialObjects, [&highlight](const auto& ref) {
        return ref.Get() == nullptr || ref.Get() == &highlight;
    });
}

// Gives the live matches in the order they were added, or an empty list. The pointers are plain
// ones: they are good while the objects live and should not be stored.
std::vector<TutorialObject*> TutorialManager::GetTutorialObjects(const std::string& tag) const {
    std::vector<TutorialObject*> found;
    for (const auto& ref : tutorialObjects)
        if (TutorialObject* highlight = ref.Get(); highlight && highlight->tutorialObjectTag == tag)
            found.push_back(highlight);
    return found;
}

// With several objects of one tag, the one added earliest wins; null when none is alive.
TutorialObject* TutorialManager::First(const std::string& tag) const {
    for (const auto& ref : tutorialObjects)
        if (TutorialObject* highlight = ref.Get(); highlight && highlight->tutorialObjectTag == tag)
            return highlight;
    return nullptr;
}

void TutorialObjectsTags::Order() {
    // Sorts in place by character code, so capitals come before small letters: "b", "A", "a"
    // becomes "A", "a", "b". Duplicates stay.
    std::sort(tags.begin(), tags.end());
}

void HighlightTutorialObject::EnableObject() {
    // The runner is looked up anew at each switch and not kept, so the object holds no pointer to
    // it; without a runner nothing is marked.
    if (Project::Tutorial* tutorial = Runner()) tutorial->AddMarkedObject(&GetSceneObject());
}

void HighlightTutorialObject::DisableObject() {
    if (Project::Tutorial* tutorial = Runner()) tutorial->RemoveMarkedObject(&GetSceneObject());
}

void AllowedInputTutorialObject::EnableObject() {
    Project::InputController* input = Project::InputController::Instance();
    if (input == nullptr) return;
    for (const auto& link : allowed)
        if (SceneObject* object = link.Get(*this)) input->AddAllowed(object);
}

void AllowedInputTutorialObject::DisableObject() {
    Project::InputController* input = Project::InputController::Instance();
    if (input == nullptr) return;
    // Walks the same links as EnableObject to take back what it allowed. The links are resolved
    // again here, not remembered from the switch on.
    for (const auto& link : allowed)
        if (SceneObject* object = link.Get(*this)) input->RemoveAllowed(object);
}

void ButtonTutorialObject::EnableObject() {
    // With `inverse` false the button can be pressed while the tag is present and not after; with
    // `inverse` true it is locked during the tag and free after.
    if (auto* b = button.Get(*this)) b->interactable = !inverse;
}

void ButtonTutorialObject::DisableObject() {
    if (auto* b = button.Get(*this)) b->interactable = inverse;
}

void TutorialLockButton::EnableObject() {
    if (auto* b = button.Get(*this)) b->interactable = false;
}

void TutorialLockButton::DisableObject() {
    // Writes a fixed value: the button ends up enabled whatever its state was before the lock.
    if (auto* b = button.Get(*this)) b->interactable = true;
}

void PurchaseButtonTutorialObject::EnableObject() {
    // SetBlocked has the opposite sense of `interactable`, so `inverse` is passed as it is: false
    // unblocks while the tag is present and blocks afterwards, the same outcome as for
    // ButtonTutorialObject.
    if (auto* b = button.Get(*this)) b->SetBlocked(inverse);
}

void PurchaseButtonTutorialObject::DisableObject() {
    if (auto* b = button.Get(*this)) b->SetBlocked(!inverse);
}

void ToggleTutorialObject::EnableObject() {
    // With `inverse` false the object is shown during the tag and hidden after it; true swaps the
    // two.
    if (SceneObject* object = sceneObject.Get(*this)) object->SetActive(!inverse);
}

void ToggleTutorialObject::DisableObject() {
    if (SceneObject* object = sceneObject.Get(*this)) object->SetActive(inverse);
}

void SwapSpritesTutorialObject::EnableObject() {
    if (auto* image = picture.Get(*this)) image->sprite = tutorial;
}

void SwapSpritesTutorialObject::DisableObject() {
    // The sprite put back is the authored `standard`, not the one the image had before the switch.
    if (auto* image = picture.Get(*this)) image->sprite = standard;
}

void ModuleStateTutorialObject::EnableObject() {
    // Changes the look through the linked behaviour to a fixed state; DisableObject sets Available
    // without recalling an earlier state.
    if (auto* look = behaviour.Get(*this)) look->ChangeState(Project::ModuleState::NotAvailable);
}

void ModuleStateTutorialObject::DisableObject() {
    if (auto* look = behaviour.Get(*this)) look->ChangeState(Project::ModuleState::Available);
}

void ModuleTutorialObject::EnableObject() {
    if (auto* input = handler.Get(*this)) input->IsBlocked = true;
}

void ModuleTutorialObject::DisableObject() {
    if (auto* input = handler.Get(*this)) input->IsBlocked = false;
}

void SeparateCanvasTutorialObject::EnableObject() {
    auto* own = GetSceneObject().GetBehaviour<Platform::Ui::Canvas>();
    // Remembers who made the canvas, because DisableObject destroys an added one but must keep one
    // that belonged to the object.
    added = own == nullptr;
    if (added) own = &GetSceneObject().AddBehaviour<Platform::Ui::Canvas>();
    // The old values are read before the lines below overwrite them. A canvas with order 5 gets
    // AboveAll now and 5 again when the tag goes.
    hadOverride = own->overrideSorting;
    oldOrder = own->sortingOrder;
    own->overrideSorting = true;
    own->sortingOrder = AboveAll;
    canvas = Platform::Engine::Ref<Platform::Ui::Canvas>(own);
}

void SeparateCanvasTutorialObject::DisableObject() {
    Platform::Ui::Canvas* own = canvas.Get();
    // Cleared before the test, so another call finds nothing to restore. The local is null as well
    // when the canvas was destroyed in the meantime, and then there is nothing to undo.
    canvas = {};
    if (own == nullptr) return;
    if (added) {
        // Removes just the added canvas behaviour; the scene object itself stays.
        Platform::Engine::SceneManager::Destroy(*own);
        return;
    }
    own->overrideSorting = hadOverride;
    own->sortingOrder = oldOrder;
}

void PointerTutorialObject::CreatePointer() {
    // Drops the delay timer, which has done its work when it leads here.
    sub.Dispose();
    SceneObject* original = pointerTemplate.Get(*this);
    // A pointer that still exists is kept, so there is at most one copy at a time; without a
    // template there is none.
    if (original == nullptr || pointer.Get() != nullptr) return;
    SceneObject& copy =
        Platform::Engine::SceneManager::Instantiate(*original, pointerRoot.Get(*this));
    // The template may be kept inactive in the scene, so the copy is switched on explicitly.
    copy.SetActive(true);
    pointer = Platform::Engine::Ref<SceneObject>(&copy);
}

void PointerTutorialObject::EnableObject() {
    // Zero or a negative delay shows the pointer at once; with a delay of 2 it appears after two
    // seconds, provided the tag is still there.
    if (delay <= 0.0f) {
        CreatePointer();
        return;
    }
    // The timer can outlive the object, so it too goes through a Ref.
    const Platform::Engine::Ref<PointerTutorialObject> self(this);
    sub = Platform::Rx::Timer(delay).Subscribe([self](std::int64_t) {
        if (PointerTutorialObject* me = self.Get()) me->CreatePointer();
    });
}

void PointerTutorialObject::DisableObject() {
    // If the tag goes before the delay has run out, the pointer does not appear at all.
    sub.Dispose();
    if (SceneObject* shown = pointer.Get()) Platform::Engine::SceneManager::Destroy(*shown);
    // Cleared at once, so that the next switch on can create a new copy.
    pointer = {};
}

void PointerTutorialObject::OnDestroy() {
    // Stops a pending timer before the base version removes the object from the manager; the base
    // does not call DisableObject.
    sub.Dispose();
    TutorialObject::OnDestroy();
}

void UIPointerTutorialObject::EnableObject() {
    // Ends a previous effect first, even when there is no effects manager to give a new one.
    effect.Dispose();
    Project::EffectsManager* effects = Project::EffectsManager::Instance();
    if (effects == nullptr) return;
    effect = effects->UIPointer(target.Get(*this));
    effect.Show();
}

void UIPointerTutorialObject::DisableObject() {
    effect.Dispose();
}

void UIPointerTutorialObject::OnDestroy() {
    // The base version does not run DisableObject, so an effect still showing is ended here.
    effect.Dispose();
    TutorialObject::OnDestroy();
}

// The tables, copies and registration.

const FieldTable<TutorialManager>& TutorialManager::Fields() {
    // Built at the first call and shared from then on, as are the tables below. It is empty: the
    // manager takes no authored fields, and its list is filled at run time.
    static const auto table = FieldTable<TutorialManager>();
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> TutorialManager::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<TutorialObjectsTags>& TutorialObjectsTags::Fields() {
    static const auto table = FieldTable<TutorialObjectsTags>().Field(
        "tags", &TutorialObjectsTags::tags, F::ArrayOf(F::String()));
    return table;
}

// Written out for the concrete types because Fields() and *this must both be of the type being
// copied; a Clone inherited from another type would use that type's table.
#define PV_HIGHLIGHT_CLONE(T)                                       \
    std::unique_ptr<Platform::Engine::Behaviour> T::Clone() const { \
        return Fields().Clone(*this);                               \
    }

const FieldTable<SimpleTutorialObject>& SimpleTutorialObject::Fields() {
    // Takes the tag and nothing more.
    static const auto table = Tagged<SimpleTutorialObject>();
    return table;
}
PV_HIGHLIGHT_CLONE(SimpleTutorialObject)

const FieldTable<HighlightTutorialObject>& HighlightTutorialObject::Fields() {
    static const auto table = Tagged<HighlightTutorialObject>();
    return table;
}
PV_HIGHLIGHT_CLONE(HighlightTutorialObject)

const FieldTable<AllowedInputTutorialObject>& AllowedInputTutorialObject::Fields() {
    using T = AllowedInputTutorialObject;
    static const auto table =
        Tagged<T>().Field("allowed", &T::allowed, F::ArrayOf(F::LinkTo<SceneObject>()));
    return table;
}
PV_HIGHLIGHT_CLONE(AllowedInputTutorialObject)

const FieldTable<ButtonTutorialObject>& ButtonTutorialObject::Fields() {
    using T = ButtonTutorialObject;
    static const auto table = Tagged<T>()
                                  .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
                                  .Field("inverse", &T::inverse, F::Bool());
    return table;
}
PV_HIGHLIGHT_CLONE(ButtonTutorialObject)

const FieldTable<TutorialLockButton>& TutorialLockButton::Fields() {
    using T = TutorialLockButton;
    static const auto table =
        Tagged<T>().Field("button", &T::button, F::LinkTo<Platform::Ui::Button>());
    return table;
}
PV_HIGHLIGHT_CLONE(TutorialLockButton)

const FieldTable<PurchaseButtonTutorialObject>& PurchaseButtonTutorialObject::Fields() {
    using T = PurchaseButtonTutorialObject;
    static const auto table =
        Tagged<T>()
            .Field("button", &T::button, F::LinkTo<Core::UI::PurchaseButton>())
            .Field("inverse", &T::inverse, F::Bool());
    return table;
}
PV_HIGHLIGHT_CLONE(PurchaseButtonTutorialObject)

const FieldTable<ToggleTutorialObject>& ToggleTutorialObject::Fields() {
    using T = ToggleTutorialObject;
    static const auto table = Tagged<T>()
                                  .Field("sceneObject", &T::sceneObject, F::LinkTo<SceneObject>())
                                  .Field("inverse", &T::inverse, F::Bool());
    return table;
}
PV_HIGHLIGHT_CLONE(ToggleTutorialObject)

const FieldTable<SwapSpritesTutorialObject>& SwapSpritesTutorialObject::Fields() {
    using T = SwapSpritesTutorialObject;
    // The picture is a link that is resolved when the highlight switches, whereas SpriteAt loads
    // both sprites while the data is read.
    static const auto table = Tagged<T>()
                                  .Field("picture", &T::picture, F::LinkTo<Platform::Ui::Image>())
                                  .Field("tutorial", &T::tutorial, SpriteAt())
                                  .Field("standard", &T::standard, SpriteAt());
    return table;
}
PV_HIGHLIGHT_CLONE(SwapSpritesTutorialObject)

const FieldTable<ModuleStateTutorialObject>& ModuleStateTutorialObject::Fields() {
    using T = ModuleStateTutorialObject;
    static const auto table =
        Tagged<T>().Field("behaviour", &T::behaviour, F::LinkTo<Project::ConstructionBehaviour>());
    return table;
}
PV_HIGHLIGHT_CLONE(ModuleStateTutorialObject)

const FieldTable<ModuleTutorialObject>& ModuleTutorialObject::Fields() {
    using T = ModuleTutorialObject;
    static const auto table =
        Tagged<T>().Field("handler", &T::handler, F::LinkTo<Project::ModuleInputHandler>());
    return table;
}
PV_HIGHLIGHT_CLONE(ModuleTutorialObject)

const FieldTable<SeparateCanvasTutorialObject>& SeparateCanvasTutorialObject::Fields() {
    static const auto table = Tagged<SeparateCanvasTutorialObject>();
    return table;
}
PV_HIGHLIGHT_CLONE(SeparateCanvasTutorialObject)

const FieldTable<PointerTutorialObject>& PointerTutorialObject::Fields() {
    using T = PointerTutorialObject;
    static const auto table =
        Tagged<T>()
            .Field("pointerRoot", &T::pointerRoot, F::LinkTo<SceneObject>())
            .Field("pointerTemplate", &T::pointerTemplate, F::LinkTo<SceneObject>())
            .Field("delay", &T::delay, F::Seconds(true));
    return table;
}
PV_HIGHLIGHT_CLONE(PointerTutorialObject)

const FieldTable<UIPointerTutorialObject>& UIPointerTutorialObject::Fields() {
    using T = UIPointerTutorialObject;
    static const auto table = Tagged<T>().Field("target", &T::target, F::LinkTo<SceneObject>());
    return table;
}
PV_HIGHLIGHT_CLONE(UIPointerTutorialObject)

#undef PV_HIGHLIGHT_CLONE

void RegisterHighlightTypes() {
    using Platform::Engine::RegisterBehaviourFields;
    // The strings are the type names under which the tables are registered. A new highlight type
    // needs a line here besides its table and its Clone.
    RegisterBehaviourFields<TutorialManager>("TutorialManager");
    // The tag list is registered as an asset, unlike its neighbours, which are behaviours on scene
    // objects.
    Platform::Engine::RegisterAssetFields<TutorialObjectsTags>("TutorialObjectsTags");
    RegisterBehaviourFields<SimpleTutorialObject>("SimpleTutorialObject");
    RegisterBehaviourFields<HighlightTutorialObject>("HighlightTutorialObject");
    RegisterBehaviourFields<AllowedInputTutorialObject>("AllowedInputTutorialObject");
    RegisterBehaviourFields<ButtonTutorialObject>("ButtonTutorialObject");
    RegisterBehaviourFields<TutorialLockButton>("TutorialLockButton");
    RegisterBehaviourFields<PurchaseButtonTutorialObject>("PurchaseButtonTutorialObject");
    RegisterBehaviourFields<ToggleTutorialObject>("ToggleTutorialObject");
    RegisterBehaviourFields<SwapSpritesTutorialObject>("SwapSpritesTutorialObject");
    RegisterBehaviourFields<ModuleStateTutorialObject>("ModuleStateTutorialObject");
    RegisterBehaviourFields<ModuleTutorialObject>("ModuleTutorialObject");
    RegisterBehaviourFields<SeparateCanvasTutorialObject>("SeparateCanvasTutorialObject");
    RegisterBehaviourFields<PointerTutorialObject>("PointerTutorialObject");
    RegisterBehaviourFields<UIPointerTutorialObject>("UIPointerTutorialObject");
}

}  // namespace Core::UI::Highlights
