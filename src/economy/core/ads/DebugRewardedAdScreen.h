#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "economy/core/ads/AdUnitEventsHandler.h"

namespace Project {

// What the debug ad screen does; it stands in for an ad while the ad service runs in debug mode.
// The UI element with screen id DebugAd forwards its show, its hide and its two buttons here.
class DebugRewardedAdScreen {
public:
    // The screen id DebugAd and the transition OpenOrClose.
    static constexpr std::int32_t ElementType = 5;
    static constexpr std::int32_t OpenOrClose = 2;

    // The handler it serves, or null.
    std::shared_ptr<AdUnitEventsHandler> handler;
    // Hides the screen with OpenOrClose; by default through the UI manager.
    std::function<void()> hideScreen;

    // Shown with an ad-unit events handler (std::shared_ptr<AdUnitEventsHandler>) or without
    // data; data of another type is a std::bad_any_cast.
    void OnShow(const std::any& data);
    void OnHide() { handler = nullptr; }

    // Finish to the handler (when set), then hides the screen.
    void OnRewardButton();
    // Fail to the handler (when set), then hides the screen.
    void OnSkipButton();

private:
    void HideScreen();
};

}  // namespace Project
