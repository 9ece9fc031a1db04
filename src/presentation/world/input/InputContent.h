#pragma once

namespace Project {

// Registers the authored forms of input: the input stand-ins' types, the input controller and
// the restricted module, the input objects, the click dispatchers and the input tag lists.
void RegisterPresentationInputContent();

}  // namespace Project
