#pragma once

namespace Project {

// Registers the authored forms of doors, decor, curves and spline movers and the currency
// magnets.
void RegisterDecorContent();

}  // namespace Project
