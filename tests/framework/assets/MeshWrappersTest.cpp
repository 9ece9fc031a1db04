/*
 * Drives the mesh wrapper behaviours through authored JSON objects and steps time by hand. Make
 * turns JSON into a live object, and Frame advances asset loading first and the scene second, so a
 * load asked for in one frame is seen by a behaviour in the next. The tests check which handles
 * are held after each step and how many loads a key has cost.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/assets/AssetFiles.h"
#include "framework/assets/MeshWrappers.h"
#include "platform/assets/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "support/ContentFixture.h"

namespace {

using Platform::Engine::Addressables;
using Platform::Engine::SceneManager;
using Platform::Engine::SceneObject;

class MeshWrappersTest : public Testing::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        scene = &SceneManager::CreateScene("Center1");
    }
    // Each call adds 0.125 s, so an authored delay of 0.25 runs out on the second call.
    static void Frame() {
        Addressables::Update();
        SceneManager::Update(0.125f);
    }
    SceneObject& Make(const char* text) {
        auto templ = Platform::Engine::ContentTypes::MakeTemplate(nlohmann::json::parse(text),
                                                                  {"template", ""});
        return SceneManager::Instantiate(*templ, nullptr);
    }

    Platform::Engine::Scene* scene = nullptr;
};

TEST_F(MeshWrappersTest, SkinnedMeshTakesMaterialThenMeshOnceAndKeepsThem) {
    auto& monster = Make(R"({"name": "Monster", "active": false, "behaviours": [
        {"type": "SkinnedMeshRenderer"},
        {"type": "SkinnedMeshWrapper", "material": "crate-material", "meshReference": "crate-mesh",
         "delay": 0.25}]})");
    auto* renderer = monster.GetBehaviour<Core::SkinnedMeshRenderer>();
    auto* wrapper = monster.GetBehaviour<Core::SkinnedMeshWrapper>();
    monster.SetActive(true);
    Frame();
    // Frame by frame: 0.125 s is short of the delay, 0.25 s requests the material, the third frame
    // applies it and requests the mesh, the fourth applies the mesh.
    EXPECT_FALSE(wrapper->materialHandle.IsValid());  // still waiting
    Frame();
    EXPECT_TRUE(wrapper->materialHandle.IsValid());
    EXPECT_FALSE(wrapper->meshHandle.IsValid());  // the mesh waits for the material
    Frame();
    ASSERT_NE(renderer->sharedMaterial, nullptr);
    EXPECT_EQ(renderer->sharedMaterial->shader, "Skinned");
    Frame();
    ASSERT_NE(renderer->sharedMesh, nullptr);
    EXPECT_EQ(renderer->sharedMesh->vertexCount, 24);
    EXPECT_TRUE(wrapper->loaded);

    // Unlike the mesh filter handler below, this wrapper keeps its handles when disabled, so the
    // load count stays at 1.
    monster.SetActive(false);
    monster.SetActive(true);
    Frame();
    EXPECT_TRUE(Addressables::IsLoaded("crate-mesh"));
    EXPECT_EQ(Addressables::LoadsOf("crate-mesh"), 1);
}

TEST_F(MeshWrappersTest, MeshFilterHoldsItsMeshWhileEnabled) {
    auto& crate = Make(R"({"name": "Crate", "behaviours": [
        {"type": "MeshFilter"}, {"type": "AddressableMeshFilterHandler", "reference": "crate-mesh"}]})");
    auto* filter = crate.GetBehaviour<Core::MeshFilter>();
    Frame();
    ASSERT_NE(filter->sharedMesh, nullptr);
    crate.SetActive(false);
    EXPECT_EQ(filter->sharedMesh, nullptr);
    EXPECT_FALSE(Addressables::IsLoaded("crate-mesh"));

    // Switched on and off again before the load ends: nothing is shown or kept.
    crate.SetActive(true);
    crate.SetActive(false);
    Frame();
    EXPECT_EQ(filter->sharedMesh, nullptr);
    // The count is still that of the first load: the request dropped before Update added none.
    EXPECT_EQ(Addressables::LoadsOf("crate-mesh"), 1);
    crate.SetActive(true);
    Frame();
    EXPECT_NE(filter->sharedMesh, nullptr);
}

}  // namespace
