#pragma once

#include <cstdint>

#include "lifecycle/analytics/AnalyticsEventHandlerBase.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"

namespace Project {

// The opening of the store; the game reports nothing of it.
class StoreOpenAnalyticsEvent : public AnalyticsEventHandlerBase {
public:
    enum class ContextType : std::int32_t {
        GameView_Button = 0,
        GameView_Starter = 1,
        GameView_Neat = 2,
        WelcomeBack = 3,
        AdsOffer = 4,
    };

    explicit StoreOpenAnalyticsEvent(ContextType context) : context(context) {}
    ContextType context;

protected:
    void InnerAutoLog() override {}
};

// Marks a button that opens the store with its context; a click sends nothing.
class StoreOpenAnalyticsButton : public Platform::Engine::Behaviour {
public:
    // The button it listens to; when not set, the button on the same scene object.
    Platform::Engine::Ref<Platform::Ui::Button> button;
    StoreOpenAnalyticsEvent::ContextType context =
        StoreOpenAnalyticsEvent::ContextType::GameView_Button;

    void OnClick() {}

    // {"type": "StoreOpenAnalyticsButton", "context": 0 to 4}.
    static void RegisterContentType();

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Project
