#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "framework/FrameworkContent.h"
#include "framework/assets/AddressablesHelper.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Scene.h"

namespace Testing {

// A test of code that reads authored content: the content folder is tests/fixtures/<folder>,
// the framework's content types are registered, and the loaders (addressables, counted
// handles, built-in resources) and the scenes start and end empty. Header-only: it is used by
// the test programs of the framework and above.
class ContentFixture : public ::testing::Test {
protected:
    explicit ContentFixture(std::string folder = "assets") : folder(std::move(folder)) {}

    void SetUp() override {
        Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) + "/" +
                                                  folder);
        Core::RegisterFrameworkContent();
        ResetLoaders();
    }
    void TearDown() override {
        Platform::Engine::SceneManager::Reset();
        ResetLoaders();
        Platform::Engine::ContentFolder::Override({});
    }

private:
    static void ResetLoaders() {
        Core::AddressablesHelper::Reset();
        Platform::Engine::Addressables::Reset();
        Platform::Engine::Resources::UnloadAll();
    }

    std::string folder;
};

}  // namespace Testing
