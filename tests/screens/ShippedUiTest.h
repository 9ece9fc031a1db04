#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/HeadlessLoop.h"
#include "platform/runtime/EngineUpdates.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "presentation/ui/manager/UiManager.h"

namespace Testing {

// The shipped UI root and its manager over the shipped data set, as the game makes them: every
// screen type registered, English texts, the project scene, the manager initialised and installed
// as the UI view. StopShippedUi gives back all of it (scenes, tweens, texts, catalogues, the
// content folder, the back buttons).
class ShippedUiTest : public ::testing::Test {
protected:
    void StartShippedUi();
    void StopShippedUi();

    Platform::Engine::HeadlessLoop loop;
    Platform::Engine::FrameRegistration engine;
    std::unique_ptr<Platform::Engine::SceneObject> uiRoot;
    Core::UI::UiManager* manager = nullptr;
    // The project scene.
    Platform::Engine::Scene* scene = nullptr;
};

}  // namespace Testing
