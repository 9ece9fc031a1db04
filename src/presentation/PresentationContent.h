#pragma once

namespace Project {

// The presentation framework's registration entry, called by the executable, the fuzz targets
// and the tests: the economy core's entry (and through it those below) first, then the JSON
// forms of the UI system, the UI's looks, audio and the world. Safe to call again.
void RegisterPresentationContent();

}  // namespace Project
