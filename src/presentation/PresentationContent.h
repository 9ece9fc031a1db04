#pragma once

namespace Project {

// The presentation framework's registration entry, called by the executable, the fuzz targets
// and the tests: what the economy core registers, then the JSON forms of the UI's looks, of
// audio and of the world presentation. Safe to call again.
void RegisterPresentationContent();

}  // namespace Project
