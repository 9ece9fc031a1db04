/*
 * Takes an entity from its main controller through initialisation and disabling. Initialize
 * creates the listed controllers, obtains and links the scene object, initialises the other
 * controllers and then runs the created or loaded hooks; Disable takes the links down again. The
 * scene-object mode and the first-time flag live in the entity's initialized component, which
 * SetEntity fetches, so SetEntity has to come before Initialize. Initialize can be suspended while
 * Disable runs, and the two meet through isDisabling and e.
 */
#include "framework/controllers/MainController.h"

#include <stdexcept>
#include <vector>

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/EntityBehaviour.h"
#include "framework/controllers/EntityDisableUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "platform/log/Log.h"
#include "platform/tasks/WhenAll.h"

namespace Core {

using Platform::Engine::Ref;
using SceneObjectT = Platform::Engine::SceneObject;

// Both pointers change together, and null clears both; a suspended Initialize detects that through
// e.
void MainController::SetEntity(Core::Entity* entity) {
    e = entity;
    initializedComponent = entity ? &entity->GetOrAddInitializedComponent() : nullptr;
}

bool MainController::FirstTimeInitialization() const {
    return initializedComponent && initializedComponent->firstTimeInitialization;
}

// A found object is cached in g until DisableSceneObject resets it. A null result leaves g empty,
// so the next call asks the bindings again.
SceneObjectT* MainController::SceneObject() {
    if (g) return g.Get();
    if (!e) return nullptr;
    SceneObjectT* linked = EntityBindingsUtility::SceneObject(*e);
    g = Ref<SceneObjectT>(linked);
    return linked;
}

// Needs SetEntity first, and has to run before Initialize reads the mode. The mode becomes
// Injected whether or not the link is accepted, but g takes the object only when it is.
void MainController::InjectSceneObject(SceneObjectT* obj) {
    initializedComponent->involveSceneObject = true;
    initializedComponent->mode = SceneObjectInitializationMode::Injected;
    if (EntityBindingsUtility::LinkSceneObject(*e, obj)) g = Ref<SceneObjectT>(obj);
}

Core::InstantiationInfo MainController::InstantiationInfo() {
    return {};
}

std::shared_ptr<ISceneObjectSource> MainController::BlueprintSource() const {
    SceneObjectSourceComponent* component = e->GetSceneObjectSourceComponent();
    return component ? component->sceneObjectSource : nullptr;
}

Platform::Tasks::Task<bool> MainController::Initialize() {
    // The bindings may drop this controller while it waits (a purge); the frame keeps it. A
    // purge also takes the entity away (SetEntity(nullptr)): after each wait `e` is checked
    // before `entity` or the component is touched again.
    std::shared_ptr<IEntityController> keep = weak_from_this().lock();
    Core::Entity& entity = *e;
    // A disabled controller makes nothing more for its entity.
    if (isDisabling) co_return false;

    // Loops over a copy, so a change to the component's list while controllers are being created
    // cannot disturb the iteration.
    const std::vector<TypeAlias> listed = initializedComponent->initializedControllers;
    for (TypeAlias alias : listed)
        EntityBindingsUtility::GetOrCreateController(entity, alias);

    if (initializedComponent->involveSceneObject) {
        Ref<SceneObjectT> obj;
        bool injected = false;
        std::shared_ptr<ISceneObjectSource> source;
        switch (initializedComponent->mode) {
            case SceneObjectInitializationMode::Injected:
                obj = Ref<SceneObjectT>(SceneObject());
                injected = true;
                break;
            case SceneObjectInitializationMode::SceneObjectSource: {
                // Held across the wait, so the object can be given back whatever happens to
                // the entity meanwhile.
                source = BlueprintSource();
                if (source) {
                    const Core::InstantiationInfo info = InstantiationInfo();
                    obj = co_await source->GetSceneObjectAsync(info.position, info.rotation,
                                                               info.root);
                } else {
                    Platform::Log::Error("Нет SceneObjectSource для " + entity.ToString());
                }
                break;
            }
            default:
                throw std::out_of_range("mode");
        }
        if (isDisabling || !e) {
            // The fetched object is not linked yet, so Disable could not have found it and it has
            // to be given back here. For an injected object source is null, and the object is left
            // alone.
            if (obj && source) source->Release(obj.Get());
            co_return false;
        }
        if (obj) {
            // InjectSceneObject has already linked an injected object.
            if (!injected) {
                g = obj;
                EntityBindingsUtility::LinkSceneObject(entity, obj.Get());
            }
            EntityPresenters& presenters = EntityBindingsUtility::BindingsOf(entity).Presenters();
            // Behaviours are linked before the list of other controllers is read below, so they
            // are initialised and receive the hooks along with the rest.
            for (EntityBehaviour* behaviour : obj->GetBehaviours<EntityBehaviour>()) {
                behaviour->SetEntity(&entity);
                presenters.LinkController(entity, *behaviour);
            }
        }
    }

    PrimeInitialization();

    // A copy, because links may change during the wait. A controller linked after this point gets
    // neither Initialize nor a hook from this run.
    std::vector<ControllerLink> others;
    if (const auto* list =
            EntityBindingsUtility::BindingsOf(entity).Presenters().GetAllControllersExceptMain(
                entity))
        others = *list;
    if (!others.empty()) {
        std::vector<Platform::Tasks::Task<bool>> tasks;
        tasks.reserve(others.size());
        // Alive is asked again before each use, since a behaviour belongs to its scene object and
        // can disappear with it.
        for (const ControllerLink& link : others)
            if (link.Alive()) tasks.push_back(link.controller->Initialize());
        // The Initialize calls are all made before this single wait, and their bool results are
        // discarded.
        co_await Platform::Tasks::WhenAll(std::move(tasks));
    }
    // A Disable or a purge that came while the others initialised: no hook may run on a
    // disabled or freed entity.
    if (isDisabling || !e) co_return false;

    // The order is this controller's before hook, the components, the other controllers, then its
    // own after hook, which can therefore rely on the others having run theirs. The loaded branch
    // keeps the same order.
    if (initializedComponent->firstTimeInitialization) {
        OnBeforeCreated();
        entity.ForEachComponent([&](Component& component) {
            if (auto* receiver = dynamic_cast<IOnAfterCreatedCallbackReceiver*>(&component))
                receiver->OnAfterCreated(entity);
        });
        for (const ControllerLink& link : others)
            if (link.Alive()) link.controller->OnAfterCreated();
        OnAfterCreated();
        // Cleared after the hooks, so FirstTimeInitialization still answers true inside them. The
        // next Initialize with this component takes the loaded branch.
        initializedComponent->firstTimeInitialization = false;
    } else {
        OnBeforeLoaded();
        entity.ForEachComponent([&](Component& component) {
            if (auto* receiver = dynamic_cast<IOnAfterLoadedCallbackReceiver*>(&component))
                receiver->OnAfterLoaded(entity);
        });
        for (const ControllerLink& link : others)
            if (link.Alive()) link.controller->OnAfterLoaded();
        OnAfterLoaded();
    }

    FinishInitialization();
    co_return true;
}

void MainController::Disable() {
    if (isDisabling) return;
    // Set before any other work, so a nested Disable call returns at once and a waiting Initialize
    // gives up when it resumes.
    isDisabling = true;
    // Unlinking below drops the bindings' hold on this controller.
    std::shared_ptr<IEntityController> keep = weak_from_this().lock();
    if (!e) return;
    // Published first, while the other controllers and the scene object are still linked and
    // receivers can reach them.
    EcsReactiveExtensions::PublishPreDestroy(*this);
    EntityDisableUtility::DisableControllersExceptMain(*e);
    DisableSceneObject(SceneObject());
    EntityPresenters& presenters = EntityBindingsUtility::BindingsOf(*e).Presenters();
    // Only its own link is removed; if another controller is linked as the entity's main one, the
    // bindings stay untouched.
    if (presenters.GetMainController(*e) == this) {
        presenters.UnlinkMainController(*e);
        presenters.MarkControllersDisabled(*e);
    }
}

void MainController::DisableSceneObject(SceneObjectT* obj) {
    g.Reset();
    if (!obj) return;
    // Unlinked before the source gets it back, since Release may destroy the object and the
    // bindings must not lead to it then.
    EntityBindingsUtility::UnlinkSceneObject(*e);
    ProceedSceneObjectDisabling(obj);
}

void MainController::ProceedSceneObjectDisabling(SceneObjectT* obj) {
    if (!initializedComponent->involveSceneObject) return;
    switch (initializedComponent->mode) {
        case SceneObjectInitializationMode::Injected:
            // An injected object came from no source, so beyond the unlinking it is left as it is.
            return;
        case SceneObjectInitializationMode::SceneObjectSource:
            // The source is read from the entity again, so the component must still hold the one
            // that supplied the object.
            if (std::shared_ptr<ISceneObjectSource> source = BlueprintSource())
                source->Release(obj);
            return;
        default:
            throw std::out_of_range("mode");
    }
}

// Works without an entity too, for example after SetEntity(nullptr).
std::string MainController::ToString() const {
    return e ? e->ToString() : std::string("null");
}

}  // namespace Core
