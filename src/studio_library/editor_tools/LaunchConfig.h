#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace Larkspire::Required::Game {

enum class AppLaunchContext : std::int32_t {
    Default = 0,
    NewGame = 1,
    NewGameNoTutorial = 2,
    SelectedSave = 3,
    Preset = 4
};

}  // namespace Larkspire::Required::Game

namespace Larkspire::Utilities::EditorTools::Launcher {

class PresetActionConfig {
public:
    virtual ~PresetActionConfig() = default;
    virtual void Apply() = 0;
};

class PresetConfig : public Platform::Engine::ScriptableObject {
public:
    std::vector<std::unique_ptr<PresetActionConfig>> actions;
    void Apply() {
        for (auto& action : actions)
            action->Apply();
    }
};

// How a launcher starts the game (a new game, one without tutorials, a chosen save, a preset);
// the game's own start-up does not read it.
class LaunchConfig : public Platform::Engine::ScriptableObject {
public:
    Required::Game::AppLaunchContext launchContext = Required::Game::AppLaunchContext::Default;
    std::string SavePath;
    PresetConfig* Preset = nullptr;
    Platform::Engine::Object* Context = nullptr;
};

}  // namespace Larkspire::Utilities::EditorTools::Launcher
