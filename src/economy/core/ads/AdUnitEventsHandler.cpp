/*
 * Carries the stages of one rewarded-ad show to the action that asked for it, to the watched-ads
 * count and to analytics. The constructor takes a lifetime token and the placement from the
 * action, and later events check that token before calling it. Finish and Fail also give up the
 * shared ownership, while View in debug mode opens a screen whose buttons send Finish or Fail back
 * into this handler.
 */
#include "economy/core/ads/AdUnitEventsHandler.h"

#include <any>

#include "economy/core/ads/AdsController.h"
#include "economy/core/ads/DebugRewardedAdScreen.h"
#include "economy/core/analytics/CommonEventsHelper.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/contracts/UiManagerView.h"
#include "platform/log/Log.h"
#include "studio_library/features/advertising/AppLovinManager.h"

namespace Project {

// A null action gives an empty token, which counts as expired, so Action() returns null.
AdUnitEventsHandler::AdUnitEventsHandler(IAdAction* action, std::shared_ptr<IAdAction> owner)
    : action(action),
      owner(std::move(owner)),
      life(action != nullptr ? action->Life() : std::weak_ptr<const char>()),
      source(action != nullptr ? action->AdSource() : AdSource::None) {}

void AdUnitEventsHandler::OnAdEvent(AdEventContext context) {
    // An ended ad lets its action go, after the action has heard how it ended.
    std::shared_ptr<IAdAction> ending;
    // Moved to a local instead of released here: dropping the last reference now would expire the
    // token, and the callback below would be skipped.
    if (context == AdEventContext::Finish || context == AdEventContext::Fail)
        ending = std::move(owner);
    switch (context) {
        case AdEventContext::Finish:
            if (AdsController* ads = AdsController::Current()) ads->OnAddViewed();
            if (IAdAction* target = Action()) target->OnFinish();
            break;
        case AdEventContext::Fail:
            if (IAdAction* target = Action()) target->OnFail();
            break;
        case AdEventContext::View: {
            if (IGameCycleController* cycle = App::GameCycleController()) cycle->DontLoadOnFocus();
            namespace AppLovin = Larkspire::Utilities::Features::Advertising::AppLovin;
            if (AppLovin::AppLovinManager::IsDebugMode()) {
                // The screen's OnShow casts its data to exactly this shared_ptr type, so a raw
                // pointer would not do.
                std::shared_ptr<AdUnitEventsHandler> self = weak_from_this().lock();
                IUiManagerView* ui = UiManagerView::Current();
                if (self && ui != nullptr) {
                    ui->ShowUiElement(DebugRewardedAdScreen::ElementType, std::any(self),
                                      DebugRewardedAdScreen::OpenOrClose);
                } else {
                    Platform::Log::Error("The debug ad screen cannot be shown");
                }
            }
            break;
        }
        default:
            break;
    }
    // Uses the stored placement because the action may already be destroyed.
    CommonEventsHelper::SendAdEvent(context, source, true);
}

}  // namespace Project
