/*
 * Finds the current center's camera settings by searching its loaded scene, and passes on the
 * game's unload announcement.
 */
#include "facility/centers/CenterCamera.h"

#include "facility/centers/CenterController.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/AddressableScenes.h"
#include "platform/scene/Scene.h"

namespace Project {

ICameraCenter* CenterCamera::CurrentCenterBehaviour() {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    if (center == nullptr) return nullptr;
    const Platform::Engine::Scene* scene = center->SceneHandle.Scene();
    if (scene == nullptr) return nullptr;
    // Roots are searched in order and the first match wins; an empty root is skipped.
    for (const auto& root : scene->Roots())
        if (root)
            if (auto* settings = root->GetBehaviourInChildren<ICameraCenter>()) return settings;
    return nullptr;
}

Platform::Rx::Observable<Platform::Rx::Unit> CenterCamera::OnCenterUnload() {
    Platform::Rx::Subject<Platform::Rx::Unit>* unload = Game::OnCenterUnload();
    return unload != nullptr ? unload->AsObservable()
                             : Platform::Rx::Observable<Platform::Rx::Unit>::Never();
}

void CenterCamera::Install() {
    // The static instance lives until the program exits, so the pointer handed to CameraGame stays
    // valid.
    static CenterCamera game;
    CameraGame::SetCurrent(&game);
}

}  // namespace Project
