/*
 * Sends ad, playing-time and first-purchase events through LarkAnalytics, sharing one local
 * function for milestones that go to both attribution and Firebase. The ad path is driven by the
 * ads controller's watched count and keeps no record of its own. The time path reads the preferred
 * autosave and marks what it has sent in the platform preferences, so it can be called repeatedly.
 */
#include "economy/core/analytics/CommonEventsHelper.h"

#include <string>

#include <fmt/format.h>

#include "economy/core/ads/AdsController.h"
#include "framework/system/TimeSpan.h"
#include "lifecycle/application/App.h"
#include "lifecycle/saves/AllSavesController.h"
#include "platform/storage/PlayerPrefs.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace Project {

namespace {

using Larkspire::Utilities::Features::Analytics::AdInteractionEvent;
using Larkspire::Utilities::Features::Analytics::LarkAnalytics;
using Larkspire::Utilities::Features::Analytics::AppsFlyer::AppsFlyerAdInteractionEvent;
using Larkspire::Utilities::Features::Analytics::AppsFlyer::AppsFlyerGenericEvent;
using Larkspire::Utilities::Features::Analytics::Firebase::FirebaseGenericEvent;

// The same generic event to attribution and to Firebase.
void LogGeneric(const std::string& id) {
    LarkAnalytics::Log(AppsFlyerGenericEvent(id));
    LarkAnalytics::Log(FirebaseGenericEvent(id));
}

}  // namespace

void CommonEventsHelper::SendAdEvent(AdEventContext context, AdSource source,
                                     bool sendDefaultEvent) {
    AdsController* ads = AdsController::Current();
    // No-ads players are dropped here, before even the attribution event.
    if (ads == nullptr || ads->HasNoAds()) return;
    const std::string placement = AdSourceName(source);
    LarkAnalytics::Log(AppsFlyerAdInteractionEvent(context, placement));
    if (sendDefaultEvent) LarkAnalytics::Log(AdInteractionEvent(context, placement));
    // The count and everything below it concern finished ads; other contexts stop here.
    if (context != AdEventContext::Finish) return;
    const int watched = ads->TotalAdsWatched();
    // The match is exact: a count of 10 sends "af_ad_watched_10", while 11 sends no milestone. The
    // count must therefore already include this ad.
    for (int milestone : AdMilestones)
        if (watched == milestone) LogGeneric(fmt::format("af_ad_watched_{0}", watched));
    LarkAnalytics::Log(AppsFlyerGenericEvent("rv_finish"));
}

void CommonEventsHelper::SendTimePlayedEvent() {
    Core::TimeSpan played = Core::TimeSpan::Zero;
    if (AllSavesController* saves = App::AllSavesController())
        if (const std::shared_ptr<ISaveMeta> autosave = saves->PreferredAutoSave())
            played = autosave->TotalTimePlayed();
    for (int minutes : TimePlayedMilestones) {
        // Stopping here relies on the milestones being in ascending order. With 45 minutes played,
        // 20 and 40 are handled and 60 ends the loop; without an autosave the time stays zero and
        // 20 ends it at once.
        if (played < Core::TimeSpan(0, minutes, 0)) break;
        const std::string key = fmt::format("af_total_time_{0}", minutes);
        // The mark lives in the preferences and not in the save, so switching saves does not send
        // the milestone again.
        if (Platform::PlayerPrefs::GetInt(key) == 1) continue;
        LogGeneric(key);
        Platform::PlayerPrefs::SetInt(key, 1);
    }
}

void CommonEventsHelper::SendFirstPurchaseEvent() {
    LarkAnalytics::Log(AppsFlyerGenericEvent("unique_pu"));
}

}  // namespace Project
