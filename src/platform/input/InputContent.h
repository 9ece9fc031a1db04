#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/ContentLoader.h"

namespace Platform::Input {

class StandaloneInputModule;

// The standard module's settings fields and their reader (the restricted module reads them too).
const std::vector<std::string>& StandaloneSettingFields();
void RegisterStandaloneSettings(StandaloneInputModule& module, const nlohmann::json& value,
                                const Engine::ContentContext& at);

// Registers the content types of the input, camera, collider and video stand-ins: "EventSystem",
// "StandaloneInputModule", "GestureInput", "PhysicsRaycaster", "Camera", "BoxCollider",
// "VideoPlayer".
void RegisterInputContentTypes();

}  // namespace Platform::Input
