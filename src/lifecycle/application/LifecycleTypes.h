#pragma once

namespace Project {

// The application state, its stored component and the controller types they need.
void RegisterApplicationTypes();
// The game state and the save controllers.
void RegisterSaveTypes();
// The ProjectVersion asset type.
void RegisterVersionContent();
// The PatchesConfig asset type and the save-on-hide behaviour of screens.
void RegisterSaveContent();
// The session and game-cycle controllers with their components and blueprint entries, and the
// AppConfig and GlobalGameConfigs asset types.
void RegisterGameContent();

}  // namespace Project
