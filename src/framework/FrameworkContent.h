#pragma once

namespace Core {

// The one registration entry of the framework, called by the executable, the fuzz targets and
// the tests: the serialization, number, entity and controller classes (dimensions made from now on
// get bindings that link controllers), the content types of the asset layer and the engine's UI
// behaviours that authored templates use. Safe to call again.
void RegisterFrameworkContent();

}  // namespace Core
