#include "lifecycle/runner/GameBoot.h"

#include "platform/assets/Addressables.h"

namespace Project {

// Until the application start-up exists the UI root's canvases are the whole game.
void GameBoot::Start() {
    Platform::Engine::Addressables::InstantiateAsync("ui-root", nullptr);
}

GameBoot::Status GameBoot::GetStatus() const {
    return Status::Finished;
}

std::optional<ProjectError> GameBoot::Error() const {
    return std::nullopt;
}

std::vector<std::string> GameBoot::TakeStatesReached() {
    return {};
}

bool GameBoot::ConsentWaiting() const {
    return false;
}

std::string GameBoot::SessionState() const {
    return {};
}

}  // namespace Project
