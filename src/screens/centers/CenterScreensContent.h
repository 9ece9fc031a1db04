#pragma once

namespace Project {

// The screens of the centers: the relocation screen and its panels.
void RegisterCenterScreensContent();

}  // namespace Project
