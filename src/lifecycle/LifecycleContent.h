#pragma once

namespace Project {

// The one registration entry of the application lifecycle, called by the executable, the fuzz
// targets and the tests: the studio library's entry (and through it the framework's) first,
// then the time classes and their component builders, the rule configs, the time-of-day
// handler and the application's settings asset. Safe to call again.
void RegisterLifecycleContent();

}  // namespace Project
