#pragma once

#include <memory>
#include <string>

#include "platform/scene/SceneObject.h"

namespace Project {

// Placed beside a button: a click opens `url` with the platform (which only logs it here).
// Authored as {"type": "UrlButton", "url": "https://..."}.
class UrlButton final : public Platform::Engine::Behaviour {
public:
    std::string url;

    static void RegisterContentType();

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
