#pragma once

namespace Core::UI {

// Registers the JSON forms of the UI's behaviours (elements, the UI manager, every show and hide
// handler, the tween constructor's components and the UI utilities), with the canvas toolkit's.
// Safe to call again.
void RegisterUiContent();

}  // namespace Core::UI
