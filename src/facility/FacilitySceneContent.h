#pragma once

namespace Project {

// Registers the authored forms of the center's scene behaviours: the center root, rooms,
// facilities, their tier reactions and the bubble. RegisterFacilityContent calls it.
void RegisterFacilitySceneContent();

}  // namespace Project
