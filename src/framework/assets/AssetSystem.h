#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/AssetFiles.h"
#include "framework/assets/AssetInstantiator.h"
#include "framework/assets/AssetLoader.h"
#include "framework/assets/AssetPool.h"
#include "framework/assets/AssetReferences.h"
#include "framework/assets/GameAssetsDatabaseConfigAsset.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/scene_objects/SingletonBehaviour.h"
#include "platform/log/Log.h"

namespace Core {

// The game's way to its authored assets by id or name: the unique config asset of a type,
// any asset object by id (cached for the run), and scene objects copied from templates,
// reused from the pool once returned. The static operations act on the single instance.
// Every miss is logged and answered with null (0 for a name).
class AssetSystem : public Quillmoth::SingletonBehaviour<AssetSystem> {
public:
    using SceneObject = Platform::Engine::SceneObject;
    using Object = Platform::Engine::Object;

    static constexpr const char* AssetsDatabaseName = "AssetsDatabase";
    static constexpr const char* AssetSystemTemplateName = "AssetSystem";

    // Set where the system is placed; when unset, Initialize reads assets.json of the
    // content folder and owns the result.
    GameAssetsDatabaseConfigAsset* assetDatabase = nullptr;
    bool editorMode = true;
    std::string assetBundlesFolder = "/AssetBundles/";

    ~AssetSystem() override;

    // Once at start-up, after the pool's object is in the scene.
    void Initialize();
    void LoadGameAssetsDatabase();
    void InstantiateToPool(std::int32_t assetId, int count);
    void CashAsset(std::int32_t assetId);

    // The working forms behind the static ones.
    SceneObject* GetAssetInactive(std::int32_t assetId);
    SceneObject* GetAssetInactive(std::int32_t assetId, SceneObject* parent);
    SceneObject* GetAssetInactive(std::int32_t assetId, Platform::Vector3 position,
                                  Platform::Quaternion rotation, SceneObject* parent);
    template <typename T>
    T* GetAssetInner(std::int32_t assetId, SceneObject* parent, bool hasParent);
    Object* GetObjectInner(std::int32_t assetId, const AssetTypeQuery& type);
    SceneObject* TemplateFor(std::int32_t assetId);

    GameAssetsDatabaseConfigAsset* Database() const { return assetDatabase; }
    AssetReferences* References() const { return assetReferences.get(); }

    // The static entry.
    static std::int32_t Hash(std::string_view assetName);
    static const std::string* HashToName(std::int32_t hash);
    template <typename T>
    static T* GetObject() {
        auto* system = Checked();
        if (!system) return nullptr;
        const std::int32_t id = system->assetDatabase->GetUniqueAssetId(AssetType<T>::Name());
        return GetObject<T>(id);
    }
    template <typename T>
    static T* GetObject(std::int32_t assetId) {
        auto* system = Checked();
        if (!system) return nullptr;
        return AssetType<T>::From(system->GetObjectInner(assetId, AssetTypeQuery::Of<T>()));
    }
    static SceneObject* GetAsset(std::int32_t assetId, Platform::Vector3 position,
                                 Platform::Quaternion rotation, SceneObject* parent);
    static SceneObject* GetAsset(std::int32_t assetId, SceneObject* parent);
    static SceneObject* GetAsset(std::int32_t assetId);
    template <typename T>
    static T* GetAsset(std::int32_t assetId) {
        auto* system = Checked();
        return system ? system->GetAssetInner<T>(assetId, nullptr, false) : nullptr;
    }
    template <typename T>
    static T* GetAsset(std::string_view assetName) {
        return GetAsset<T>(Hash(assetName));
    }
    template <typename T>
    static T* GetAsset(std::int32_t assetId, SceneObject* parent) {
        auto* system = Checked();
        return system ? system->GetAssetInner<T>(assetId, parent, true) : nullptr;
    }
    template <typename T>
    static T* GetAsset(std::string_view assetName, SceneObject* parent) {
        return GetAsset<T>(Hash(assetName), parent);
    }
    // Back to the pool of the id; null is ignored.
    static void Release(SceneObject* object, std::int32_t assetHash);
    // Back to the pool of Hash(its name).
    static void Release(SceneObject* object);
    static SceneObject* SceneObjectReference(std::int32_t assetId);
    template <typename T>
    static T* ComponentReference(std::int32_t assetId) {
        SceneObject* sceneObject = SceneObjectReference(assetId);
        return sceneObject ? sceneObject->GetBehaviour<T>() : nullptr;
    }
    static std::vector<std::int32_t> GetAssetIdsByLabel(std::string_view label);
    static AssetLoader* Loader();

protected:
    void OnDestroy() override;
    // A copy of the authored settings (the database stays with the original).
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    // Lends the database's blueprints to the entity framework.
    class Blueprints : public IBlueprintSource {
    public:
        explicit Blueprints(AssetSystem& system) : system(system) {}
        const EntityBuilder* GetBlueprint(std::int32_t assetId) const override;
        std::string HashToName(std::int32_t assetId) const override;

    private:
        AssetSystem& system;
    };

    // The initialised instance, or null (logged).
    static AssetSystem* Checked();

    std::unique_ptr<GameAssetsDatabaseConfigAsset> ownedDatabase;
    std::unique_ptr<AssetReferences> assetReferences;
    std::unique_ptr<AssetLoader> assetLoader;
    std::unique_ptr<AssetInstantiator> assetInstantiator;
    Platform::Engine::Ref<AssetPool> assetPool;
    Blueprints blueprints{*this};
};

template <typename T>
T* AssetSystem::GetAssetInner(std::int32_t assetId, SceneObject* parent, bool hasParent) {
    if (AssetPool* pool = assetPool.Get(); pool && pool->HasPoolOfAssets(assetId))
        return hasParent ? pool->GetAssetInactive<T>(assetId, parent)
                         : pool->GetAssetInactive<T>(assetId);
    SceneObject* sceneObject = TemplateFor(assetId);
    if (!sceneObject) return nullptr;
    if (!sceneObject->GetBehaviour<T>()) {
        Platform::Log::Error("Нет компонента " + AssetType<T>::Name() + " на префабе " +
                             std::to_string(assetId));
        return nullptr;
    }
    SceneObject& copy =
        assetInstantiator->Instantiate(*sceneObject, hasParent ? parent : &GetSceneObject());
    return copy.GetBehaviour<T>();
}

}  // namespace Core
