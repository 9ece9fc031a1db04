/*
 * Connects the debug ad screen's two buttons to a DebugRewardedAdScreen logic object, which
 * decides what a click means for the ad. Showing passes the argument on to the logic, hiding
 * notifies it, and the logic closes the screen through the hideScreen callback set in Awake. The
 * content reader at the end fills the button links.
 */
#include "screens/ads/DebugRewardedAdElement.h"

#include "economy/core/ads/AdUnitEventsHandler.h"
#include "platform/assets/ContentLoader.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/looks/LooksJson.h"

#include <nlohmann/json.hpp>

namespace Project {

namespace {

using Core::UI::TransitionMode;
using Platform::Engine::Ref;

}  // namespace

bool DebugRewardedAdElement::CanShow(const std::any& obj) {
    // The pointer form of any_cast gives null on another type instead of throwing. The type must
    // match exactly, so a raw AdUnitEventsHandler pointer is refused.
    return !obj.has_value() || std::any_cast<std::shared_ptr<AdUnitEventsHandler>>(&obj);
}

void DebugRewardedAdElement::OnShow(const std::any& obj, TransitionMode) {
    logic.OnShow(obj);
}

void DebugRewardedAdElement::OnHide(TransitionMode) {
    logic.OnHide();
}

void DebugRewardedAdElement::Awake() {
    // A second Awake would add the click handlers again, and one click would then reach the logic
    // twice.
    if (listening) return;
    listening = true;
    const Ref<DebugRewardedAdElement> self(this);
    // The logic hides the screen, and the hide forgets the handler: a second click of either
    // button before the next show reports nothing.
    logic.hideScreen = [self] {
        if (DebugRewardedAdElement* screen = self.Get()) screen->Hide(TransitionMode::OpenOrClose);
    };
    if (auto* reward = Core::UI::Get(*this, rewardButton))
        reward->onClick.push_back([self] {
            if (DebugRewardedAdElement* screen = self.Get(); screen && screen->IsShowing())
                screen->logic.OnRewardButton();
        });
    if (auto* skip = Core::UI::Get(*this, skipButton))
        skip->onClick.push_back([self] {
            if (DebugRewardedAdElement* screen = self.Get(); screen && screen->IsShowing())
                screen->logic.OnSkipButton();
        });
}

std::unique_ptr<Platform::Engine::Behaviour> DebugRewardedAdElement::Clone() const {
    // The logic and the listening flag stay at their defaults, so the copy attaches its own
    // handlers in its own Awake.
    auto copy = std::make_unique<DebugRewardedAdElement>();
    CopyElementFields(*copy);
    copy->rewardButton = Core::UI::CloneTarget(*this, rewardButton);
    copy->skipButton = Core::UI::CloneTarget(*this, skipButton);
    return copy;
}

void RegisterAdsScreensContent() {
    Core::UI::Json::RegisterFilled<DebugRewardedAdElement>(
        "DebugRewardedAdScreen", {"rewardButton", "skipButton", "useElementHandlers"},
        [](auto& s, const nlohmann::json& v, const auto& at) {
            s.useElementHandlers = at.Bool(v, "useElementHandlers", false);
            s.rewardButton = Core::UI::Json::ReadLink<Platform::Ui::Button>(v, "rewardButton", at);
            s.skipButton = Core::UI::Json::ReadLink<Platform::Ui::Button>(v, "skipButton", at);
        });
}

}  // namespace Project
