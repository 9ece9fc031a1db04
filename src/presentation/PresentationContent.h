#pragma once

namespace Project {

// The presentation framework's registration entry, called by the executable, the fuzz targets
// and the tests: the economy core's entry (and through it those below) first, then the JSON
// forms of the UI system, the UI's looks and widgets, audio and the world; then the UI manager
// becomes the lower layers' view of it. Safe to call again.
void RegisterPresentationContent();

}  // namespace Project
