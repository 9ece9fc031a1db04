#pragma once

namespace Project {

// The classes of blocks, breaches, the reception with its queues and the growths: controllers,
// components and scene behaviours.
void RegisterBlocksContent();

}  // namespace Project
