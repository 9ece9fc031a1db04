/*
 * Owns the loaded scenes and their object trees, and drives them frame by frame. Destroying
 * something runs its hooks and unlinks it at once, but its memory moves to a graveyard that is
 * emptied at the end of Update or in Reset, so code still running on a dead object keeps valid
 * memory until then. Instantiate builds copies while they are inactive and switches them on when
 * complete. All of this works on one shared state without locking.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace Platform::Engine {
namespace {

constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

struct State {
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Object>> graveyard;
};

// A function-local static, built on the first call, so it does not depend on the initialisation
// order of other globals.
State& S() {
    static State state;
    return state;
}

}  // namespace

// Fills `target` (already under an inactive root, so no hook runs) from `original`.
void SceneManager::CopyInto(const SceneObject& original, SceneObject& target) {
    target.localPosition = original.localPosition;
    target.localRotation = original.localRotation;
    target.localScale = original.localScale;
    target.layer = original.layer;
    for (const auto& b : original.Behaviours()) {
        if (b->IsDestroyed()) continue;
        // A behaviour whose Clone answers null is left out of the copy.
        if (auto clone = b->Clone()) {
            clone->SetEnabled(b->Enabled());
            target.Attach(std::move(clone));
        }
    }
    for (const auto& child : original.Children()) {
        if (child->IsDestroyed()) continue;
        SceneObject& childCopy = target.AddChild(child->Name());
        childCopy.SetActive(child->ActiveSelf());
        CopyInto(*child, childCopy);
    }
}

namespace {

// An inactive or destroyed object hides its whole subtree; parents are visited before their
// children.
void VisitActive(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    if (object.IsDestroyed() || !object.ActiveSelf()) return;
    visit(object);
    // Index loop: a visitor may add children.
    for (std::size_t i = 0; i < object.Children().size(); ++i)
        VisitActive(*object.Children()[i], visit);
}

// Reads the list afresh on each pass instead of holding an iterator, because Destroy takes the
// root out of it and hooks may change it further.
void DestroyAll(Scene& scene) {
    while (!scene.Roots().empty())
        SceneManager::Destroy(*scene.Roots().back());
}

}  // namespace

// --- Scene -----------------------------------------------------------------------------------

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string objectName) {
    return Adopt(std::make_unique<SceneObject>(std::move(objectName)));
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->scene = this;
    object->parent = nullptr;
    roots.push_back(std::move(object));
    return *roots.back();
}

// For "A/B" the head "A" picks a root and "B" is searched below it. When that fails the search
// goes on, so a later root also named "A" can still match.
SceneObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->IsDestroyed() || root->Name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Passes ownership to the caller without destroying anything; null when the object is not a root
// of this scene.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& root) {
    auto it =
        std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots.end()) return nullptr;
    auto owned = std::move(*it);
    roots.erase(it);
    owned->scene = nullptr;
    return owned;
}

// --- SceneManager ----------------------------------------------------------------------------

Scene& SceneManager::CreateScene(std::string name) {
    S().scenes.push_back(std::make_unique<Scene>(std::move(name)));
    return *S().scenes.back();
}

Scene* SceneManager::GetScene(std::string_view name) {
    for (auto& scene : S().scenes)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

bool SceneManager::UnloadScene(std::string_view name) {
    auto& scenes = S().scenes;
    auto it = std::find_if(scenes.begin(), scenes.end(),
                           [&](const auto& s) { return s->Name() == name; });
    if (it == scenes.end()) return false;
    Scene& scene = **it;
    // The index advances only when a root stays: Release closes the gap, so the next root has
    // already slid into position i.
    for (std::size_t i = 0; i < scene.roots.size();) {
        SceneObject& root = *scene.roots[i];
        if (root.persistAcrossScenes && !root.IsDestroyed()) {
            PersistentScene().Adopt(scene.Release(root));
        } else {
            ++i;
        }
    }
    // Hooks run here may create scenes and reallocate the vector, so the iterator is looked up
    // again afterwards. The Scene lives on the heap and does not move with it.
    DestroyAll(scene);
    // The scene object itself can go at once: its roots are already in the graveyard.
    it = std::find_if(scenes.begin(), scenes.end(),
                      [&](const auto& s) { return s.get() == &scene; });
    scenes.erase(it);
    return true;
}

const std::vector<std::unique_ptr<Scene>>& SceneManager::LoadedScenes() {
    return S().scenes;
}

// Created on first need and kept outside `scenes`, so GetScene, LoadedScenes and UnloadScene do
// not see it.
Scene& SceneManager::PersistentScene() {
    if (!S().persistent) S().persistent = std::make_unique<Scene>(PersistentSceneName);
    return *S().persistent;
}

// The flag goes on the topmost ancestor because UnloadScene looks at roots only; the whole tree
// then survives together.
void SceneManager::MarkPersistent(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    root->persistAcrossScenes = true;
}

SceneObject& SceneManager::Instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = std::make_unique<SceneObject>(original.Name());
    // Inactive until it is filled, so hooks do not run on a half-built copy.
    copy->SetActive(false);
    SceneObject* raw = copy.get();
    if (parent) {
        parent->children.push_back(std::move(copy));
        raw->parent = parent;
    } else {
        Scene* scene = original.GetScene();
        // Without a parent the copy joins the original's scene. An original in no scene, or in the
        // persistent one, sends it to the first loaded scene, and to the persistent scene only
        // when none is loaded.
        if (!scene || scene == S().persistent.get())
            scene = S().scenes.empty() ? &PersistentScene() : S().scenes.front().get();
        scene->Adopt(std::move(copy));
    }
    CopyInto(original, *raw);
    raw->SetActive(original.ActiveSelf());
    return *raw;
}

SceneObject& SceneManager::Instantiate(const SceneObject& original, Scene& scene) {
    auto copy = std::make_unique<SceneObject>(original.Name());
    copy->SetActive(false);
    SceneObject& raw = scene.Adopt(std::move(copy));
    CopyInto(original, raw);
    raw.SetActive(original.ActiveSelf());
    return raw;
}

void SceneManager::Destroy(SceneObject& object) {
    if (object.IsDestroyed()) return;
    // Runs before the object is unlinked, so hooks still find it in its tree. The list position is
    // searched for afterwards, as hooks may have changed the siblings.
    object.DestroyNow();
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* parent = object.parent) {
        auto& siblings = parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& c) { return c.get() == &object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (object.scene) {
        owned = object.scene->Release(object);
    }
    Bury(std::move(owned));  // a free-standing object stays with its owner, already dead
}

void SceneManager::Destroy(Behaviour& behaviour) {
    if (behaviour.IsDestroyed()) return;
    SceneObject* owner = behaviour.owner;
    const bool wasEnabled = behaviour.enableCalled;
    // Marked first, so a hook that destroys the same behaviour again returns at the top. OnDisable
    // then runs only if it had been enabled, and OnDestroy only if it had been awoken.
    behaviour.MarkDestroyed();
    behaviour.routines.clear();
    if (wasEnabled) {
        behaviour.enableCalled = false;
        behaviour.OnDisable();
    }
    if (behaviour.awoken) behaviour.OnDestroy();
    if (!owner) return;
    auto& list = owner->behaviours;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& b) { return b.get() == &behaviour; });
    if (it == list.end()) return;
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    Bury(std::move(owned));
}

void SceneManager::Update(float deltaTime) {
    // A snapshot, so hooks can add or destroy behaviours without disturbing the loops; those added
    // now wait for the next frame. The references turn null when their target is destroyed, hence
    // the repeated checks.
    std::vector<Ref<Behaviour>> behaviours;
    ForEachActiveObject([&](SceneObject& o) {
        for (const auto& b : o.behaviours)
            behaviours.emplace_back(b.get());
    });
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (!b || !b->IsActiveAndEnabled()) continue;
        // Start runs once, just before the first Update and in the same frame, unless Start itself
        // destroys or disables the behaviour.
        if (!b->started) {
            b->started = true;
            b->Start();
            if (!ref || !b->IsActiveAndEnabled()) continue;
        }
        b->Update(deltaTime);
    }
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (!b || b->routines.empty() || !b->GetSceneObject().ActiveInHierarchy()) continue;
        // Moved out before stepping, because a step may start new routines and so grow b->routines
        // during the loop.
        auto running = std::move(b->routines);
        b->routines.clear();
        std::vector<std::function<bool(float)>> kept;
        for (auto& step : running) {
            if (!ref || !b->GetSceneObject().ActiveInHierarchy()) break;
            // A step that answers true stays for the next frame; false ends it.
            if (step(deltaTime)) kept.push_back(std::move(step));
        }
        // If a step destroyed the behaviour or deactivated its object, the routines moved out
        // above are dropped, not put back.
        if (!ref || !b->GetSceneObject().ActiveInHierarchy()) continue;
        // Routines started during this frame run from the next one on.
        kept.insert(kept.end(), std::make_move_iterator(b->routines.begin()),
                    std::make_move_iterator(b->routines.end()));
        b->routines = std::move(kept);
    }
    // Comes last, when the raw pointers taken above are no longer used.
    FlushDestroyed();
}

void SceneManager::FlushDestroyed() {
    // Freeing may run destructors that bury more; loop until quiet.
    while (!S().graveyard.empty()) {
        // The batch is moved out first, so a burial made by a destructor lands in the emptied
        // list, not in the one being cleared.
        auto dead = std::move(S().graveyard);
        S().graveyard.clear();
        dead.clear();
    }
}

void SceneManager::Reset() {
    // Unloading moves persistent roots into the persistent scene, so that scene is emptied only
    // after this loop.
    while (!S().scenes.empty())
        UnloadScene(S().scenes.back()->Name());
    if (S().persistent) DestroyAll(*S().persistent);
    FlushDestroyed();
    S().persistent.reset();
}

void SceneManager::ForEachActiveObject(const std::function<void(SceneObject&)>& visit) {
    auto visitScene = [&](Scene& scene) {
        // Indexed loops here and below, since a visitor may add roots or scenes and reallocate the
        // vectors.
        for (std::size_t i = 0; i < scene.roots.size(); ++i)
            VisitActive(*scene.roots[i], visit);
    };
    for (std::size_t i = 0; i < S().scenes.size(); ++i)
        visitScene(*S().scenes[i]);
    if (S().persistent) visitScene(*S().persistent);
}

// Null is ignored, so Destroy can pass on whatever it managed to unlink.
void SceneManager::Bury(std::unique_ptr<Object> object) {
    if (object) S().graveyard.push_back(std::move(object));
}

}  // namespace Platform::Engine
