#pragma once

#include <string>

#include "platform/assets/Asset.h"

namespace Platform::Audio {

// A sound: its length and, when a recording exists, the file under the content folder that the
// desktop back-end plays (without one it plays silence for the length).
class AudioClip : public Engine::Asset {
public:
    std::string file;
    double length = 0;  // seconds
};

}  // namespace Platform::Audio
