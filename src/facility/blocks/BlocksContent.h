#pragma once

namespace Project {

// The classes of blocks and breaches: controllers, components and scene behaviours.
void RegisterBlocksContent();

}  // namespace Project
