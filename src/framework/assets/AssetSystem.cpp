/*
 * Serves authored assets by numeric id, asking the pool first, then the cached template or object,
 * and only then the database entry and the loader. Initialize builds these parts and has to run
 * before the member lookups, which use them unchecked; the static entries that go through Checked
 * give an empty result until then. Scene objects leave as pooled instances or copies and come back
 * through Release, while plain objects are shared from the reference cache. Blueprints lends the
 * same lookup to the entity framework for as long as it is the registered source.
 */
#include "framework/assets/AssetSystem.h"

#include <fmt/format.h>

namespace Core {

using Platform::Engine::ContentError;
using Platform::Engine::Object;
using Platform::Engine::SceneObject;

// The source is cleared only while it still points at this system's member, so one system going
// away cannot unregister the blueprints of another. OnDestroy makes the same test.
AssetSystem::~AssetSystem() {
    if (BlueprintSource::Get() == &blueprints) BlueprintSource::Set(nullptr);
}

void AssetSystem::OnDestroy() {
    if (BlueprintSource::Get() == &blueprints) BlueprintSource::Set(nullptr);
}

void AssetSystem::Initialize() {
    if (!assetDatabase) {
        // A database that cannot be read is replaced by an empty one, so later lookups miss by id
        // and never meet a null assetDatabase.
        try {
            ownedDatabase = GameAssetsDatabaseConfigAsset::Load();
        } catch (const ContentError& e) {
            Platform::Log::Error(e.what());
            ownedDatabase = std::make_unique<GameAssetsDatabaseConfigAsset>();
            ownedDatabase->Initialize();
        }
        assetDatabase = ownedDatabase.get();
    }
    // Takes assetDatabase, so it follows the fallback above. A non-null loader is also what
    // Checked reads as the sign of a started system.
    assetLoader = AssetLoader::GetAssetLoader(editorMode, assetBundlesFolder, assetDatabase);
    assetReferences = std::make_unique<AssetReferences>();
    assetPool = Platform::Engine::Ref<AssetPool>(AssetPool::Instance());
    if (AssetPool* pool = assetPool.Get()) {
        pool->SetAssetReferences(assetReferences.get());
    } else {
        Platform::Log::Error("Нет пула ассетов в сцене: возвращённые объекты не переиспользуются");
    }
    assetInstantiator = std::make_unique<AssetInstantiator>();
    assetDatabase->CreateAssetTable();
    // Registered last, when the database and loader behind GetBlueprint are in place.
    BlueprintSource::Set(&blueprints);
}

void AssetSystem::LoadGameAssetsDatabase() {
    if (assetDatabase) assetDatabase->CreateAssetTable();
}

// An instance alone is not enough: before Initialize it exists with its loader still null.
AssetSystem* AssetSystem::Checked() {
    AssetSystem* system = Instance();
    if (!system || !system->assetLoader) {
        Platform::Log::Error("Система ассетов не запущена");
        return nullptr;
    }
    return system;
}

// Gives the shared template itself, not a copy: GetAssetInactive instantiates it,
// SceneObjectReference passes it on as it is. Only a successful load is cached, so a failed one is
// tried again on the next request.
SceneObject* AssetSystem::TemplateFor(std::int32_t assetId) {
    if (SceneObject* cached = assetReferences->TemplateReference(assetId)) return cached;
    AssetInfo* entry = assetDatabase->GetAssetInfo(assetId);
    if (!entry) return nullptr;
    SceneObject* loaded = assetLoader->LoadAsset<SceneObject>(entry);
    if (!loaded) return nullptr;
    assetReferences->AddTemplateReference(assetId, loaded);
    return loaded;
}

SceneObject* AssetSystem::GetAssetInactive(std::int32_t assetId) {
    // Once the pool knows the id its answer is final; even a null from it is returned without
    // trying the template.
    if (AssetPool* pool = assetPool.Get(); pool && pool->HasPoolOfAssets(assetId))
        return pool->GetAssetInactive(assetId);
    SceneObject* sceneObject = TemplateFor(assetId);
    if (!sceneObject) return nullptr;
    // With no parent given the copy goes under the system's own scene object. The overloads that
    // take a parent pass on even a null one.
    return &assetInstantiator->Instantiate(*sceneObject, &GetSceneObject());
}

SceneObject* AssetSystem::GetAssetInactive(std::int32_t assetId, SceneObject* parent) {
    if (AssetPool* pool = assetPool.Get(); pool && pool->HasPoolOfAssets(assetId))
        return pool->GetAssetInactive(assetId, parent);
    SceneObject* sceneObject = TemplateFor(assetId);
    if (!sceneObject) return nullptr;
    return &assetInstantiator->Instantiate(*sceneObject, parent);
}

SceneObject* AssetSystem::GetAssetInactive(std::int32_t assetId, Platform::Vector3 position,
                                           Platform::Quaternion rotation, SceneObject* parent) {
    if (AssetPool* pool = assetPool.Get(); pool && pool->HasPoolOfAssets(assetId))
        return pool->GetAssetInactive(assetId, position, rotation, parent);
    SceneObject* sceneObject = TemplateFor(assetId);
    if (!sceneObject) return nullptr;
    return &assetInstantiator->Instantiate(*sceneObject, position, rotation, parent);
}

Object* AssetSystem::GetObjectInner(std::int32_t assetId, const AssetTypeQuery& type) {
    // A cached id is not loaded again as another type: an object cached as a sprite and asked for
    // as a blueprint gives an error and null.
    if (assetReferences->HasObjectReference(assetId)) {
        Object* cached = assetReferences->ObjectReference(assetId);
        if (type.Accepts(cached)) return cached;
        Platform::Log::Error(fmt::format("Ассет {} не является типом {}", assetId, type.name));
        return nullptr;
    }
    AssetInfo* entry = assetDatabase->GetAssetInfo(assetId);
    if (!entry) {
        Platform::Log::Error(fmt::format("Нет ассета {} в базе ассетов", assetId));
        return nullptr;
    }
    Object* loaded = assetLoader->LoadAsset(entry, type);
    if (loaded) assetReferences->AddObjectReference(assetId, loaded);
    return loaded;
}

void AssetSystem::InstantiateToPool(std::int32_t assetId, int count) {
    SceneObject* sceneObject = TemplateFor(assetId);
    if (!sceneObject) {
        Platform::Log::Error(fmt::format("Нет информации об ассете в базе {}", assetId));
        return;
    }
    AssetPool* pool = assetPool.Get();
    // By now the template is loaded and cached, so the call warms the cache even without a pool.
    if (!pool) return;
    for (int i = 0; i < count; ++i)
        pool->AddToPool(assetId, assetInstantiator->Instantiate(*sceneObject, &GetSceneObject()));
}

void AssetSystem::CashAsset(std::int32_t assetId) {
    if (assetReferences->HasObjectReference(assetId) ||
        assetReferences->HasTemplateReference(assetId))
        return;
    AssetInfo* entry = assetDatabase->GetAssetInfo(assetId);
    if (!entry) return;
    // This query has a name but no accepts test, and Accepts then passes whatever is not null. The
    // cast below sorts the result, because templates and plain objects have separate caches.
    Object* loaded = assetLoader->LoadAsset(entry, AssetTypeQuery{"Platform.Engine.Object"});
    if (!loaded) return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(loaded)) {
        assetReferences->AddTemplateReference(assetId, sceneObject);
    } else {
        assetReferences->AddObjectReference(assetId, loaded);
    }
}

std::int32_t AssetSystem::Hash(std::string_view assetName) {
    AssetSystem* system = Checked();
    return system ? system->assetDatabase->NameToHash(assetName) : 0;
}

const std::string* AssetSystem::HashToName(std::int32_t hash) {
    AssetSystem* system = Checked();
    return system ? system->assetDatabase->HashToName(hash) : nullptr;
}

SceneObject* AssetSystem::GetAsset(std::int32_t assetId, Platform::Vector3 position,
                                   Platform::Quaternion rotation, SceneObject* parent) {
    AssetSystem* system = Checked();
    return system ? system->GetAssetInactive(assetId, position, rotation, parent) : nullptr;
}

SceneObject* AssetSystem::GetAsset(std::int32_t assetId, SceneObject* parent) {
    AssetSystem* system = Checked();
    return system ? system->GetAssetInactive(assetId, parent) : nullptr;
}

SceneObject* AssetSystem::GetAsset(std::int32_t assetId) {
    AssetSystem* system = Checked();
    return system ? system->GetAssetInactive(assetId) : nullptr;
}

void AssetSystem::Release(SceneObject* object, std::int32_t assetHash) {
    if (!object) return;
    AssetSystem* system = Checked();
    if (!system) return;
    if (AssetPool* pool = system->assetPool.Get()) {
        pool->Release(*object, assetHash);
    } else {
        Platform::Engine::SceneManager::Destroy(*object);
    }
}

void AssetSystem::Release(SceneObject* object) {
    if (!object) return;
    // The pool is chosen by the object's current name, so the object must still bear the name of
    // its asset.
    Release(object, Hash(object->Name()));
}

SceneObject* AssetSystem::SceneObjectReference(std::int32_t assetId) {
    AssetSystem* system = Checked();
    return system ? system->TemplateFor(assetId) : nullptr;
}

std::vector<std::int32_t> AssetSystem::GetAssetIdsByLabel(std::string_view label) {
    AssetSystem* system = Checked();
    return system ? system->assetDatabase->GetAssetHashesByLabel(label)
                  : std::vector<std::int32_t>{};
}

// Goes past Checked, so asking before Initialize gives null without logging an error.
AssetLoader* AssetSystem::Loader() {
    AssetSystem* system = Instance();
    return system ? system->assetLoader.get() : nullptr;
}

const EntityBuilder* AssetSystem::Blueprints::GetBlueprint(std::int32_t assetId) const {
    if (!system.assetLoader) return nullptr;
    return AssetType<EntityBuilder>::From(
        system.GetObjectInner(assetId, AssetTypeQuery::Of<EntityBuilder>()));
}

std::string AssetSystem::Blueprints::HashToName(std::int32_t assetId) const {
    if (!system.assetDatabase) return {};
    const std::string* name = system.assetDatabase->HashToName(assetId);
    return name ? *name : std::string();
}

}  // namespace Core

namespace Core {

std::unique_ptr<Platform::Engine::Behaviour> AssetSystem::Clone() const {
    // The loader, caches and database pointer are not copied, so the copy needs its own
    // Initialize, which then loads a database for it.
    auto copy = std::make_unique<AssetSystem>();
    copy->editorMode = editorMode;
    copy->assetBundlesFolder = assetBundlesFolder;
    return copy;
}

}  // namespace Core
