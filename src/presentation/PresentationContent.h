#pragma once

namespace Project {

// The presentation framework's registration entry, called by the executable, the fuzz targets
// and the tests: the JSON forms of the UI's looks and of audio. Safe to call again.
void RegisterPresentationContent();

}  // namespace Project
