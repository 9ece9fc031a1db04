#pragma once

#include <memory>

#include "economy/core/ads/DebugRewardedAdScreen.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/looks/Targets.h"

namespace Project {

// The screen that stands in for a rewarded ad while the ad service runs in debug mode
// (DebugAd, 5): shown with the ad's events handler, its reward button finishes the ad and its
// skip button fails it; either hides the screen. Each button acts once per show.
class DebugRewardedAdElement : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Button> rewardButton;
    Core::UI::Target<Platform::Ui::Button> skipButton;

    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::DebugAd;
    }
    // An ad's events handler (std::shared_ptr<AdUnitEventsHandler>) or nothing.
    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;

    const DebugRewardedAdScreen& Logic() const { return logic; }

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    DebugRewardedAdScreen logic;
    bool listening = false;
};

// Registers the content type "DebugRewardedAdScreen" (fields `rewardButton`, `skipButton`,
// `useElementHandlers`).
void RegisterAdsScreensContent();

}  // namespace Project
