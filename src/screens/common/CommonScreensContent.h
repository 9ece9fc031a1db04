#pragma once

namespace Project {

// The UI helper and the UI config assets.
void RegisterCommonScreensContent();

}  // namespace Project
