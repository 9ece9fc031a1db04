#pragma once

#include "framework/controllers/EntityController.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Project {

// The rate-the-app entry of the session.
class RateAppController : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override;

    // The rate-the-app controller of the loaded game, or null.
    static RateAppController* Current();

    // Opens the game's store page (the application config's review link) with the platform's
    // open-link call; without an application config it is logged as an error.
    void OnSettingsRate();
};

}  // namespace Project
