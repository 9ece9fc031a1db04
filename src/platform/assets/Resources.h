#pragma once

#include <string_view>

#include "platform/assets/Asset.h"

namespace Platform::Engine {

// The built-in resources: assets at "resources/<path>.json" of the content folder, loaded on
// first request and kept for the rest of the run.
class Resources {
public:
    // The asset (or scene-object template) at the path, null (and logged) when missing or broken.
    static Object* Load(std::string_view path);
    template <typename T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    static void UnloadAll();
};

}  // namespace Platform::Engine
