/*
 * Attaches a click listener to a settings button and registers the behaviour under its content
 * type name. The listener looks up the controller at click time, so the button can start before a
 * game is loaded.
 */
#include "economy/core/analytics/RateSettingsButton.h"

#include "economy/core/analytics/RateAppController.h"
#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

namespace Project {

void RateSettingsButton::Start() {
    if (!button) button = GetSceneObject().GetBehaviour<Platform::Ui::Button>();
    Platform::Ui::Button* target = button.Get();
    if (target == nullptr) {
        Platform::Log::Error("RateSettingsButton: no button on " + GetSceneObject().Name());
        return;
    }
    // The lambda captures nothing, so it does not depend on this behaviour still existing when the
    // click comes.
    target->onClick.push_back([] {
        if (RateAppController* controller = RateAppController::Current()) {
            controller->OnSettingsRate();
        } else {
            Platform::Log::Error("RateSettingsButton: no game with a rate-the-app controller");
        }
    });
}

std::unique_ptr<Platform::Engine::Behaviour> RateSettingsButton::Clone() const {
    // The button reference is not copied; the clone's Start then looks for the button on its own
    // scene object.
    return std::make_unique<RateSettingsButton>();
}

void RateSettingsButton::RegisterContentType() {
    Platform::Engine::ContentTypes::RegisterBehaviour(
        "RateSettingsButton", {},
        [](const nlohmann::json&, const Platform::Engine::ContentContext&) {
            return std::unique_ptr<Platform::Engine::Behaviour>(
                std::make_unique<RateSettingsButton>());
        });
}

}  // namespace Project
