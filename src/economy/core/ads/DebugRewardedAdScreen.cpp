#include "economy/core/ads/DebugRewardedAdScreen.h"

#include "lifecycle/contracts/UiManagerView.h"

namespace Project {

void DebugRewardedAdScreen::OnShow(const std::any& data) {
    handler =
        data.has_value() ? std::any_cast<std::shared_ptr<AdUnitEventsHandler>>(data) : nullptr;
}

void DebugRewardedAdScreen::OnRewardButton() {
    // The handler may end the game's ad flow; keep it until the screen is hidden.
    std::shared_ptr<AdUnitEventsHandler> served = handler;
    if (served) served->OnAdEvent(AdEventContext::Finish);
    HideScreen();
}

void DebugRewardedAdScreen::OnSkipButton() {
    std::shared_ptr<AdUnitEventsHandler> served = handler;
    if (served) served->OnAdEvent(AdEventContext::Fail);
    HideScreen();
}

void DebugRewardedAdScreen::HideScreen() {
    if (hideScreen) {
        hideScreen();
    } else if (IUiManagerView* ui = UiManagerView::Current()) {
        ui->HideUiElement(ElementType, OpenOrClose);
    }
    // Hidden by whatever path, the screen serves no handler any more.
    handler = nullptr;
}

}  // namespace Project
