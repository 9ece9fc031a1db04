/*
 * Makes the economy core's classes known to the type registry, the component builder factory and
 * the content types, then installs the economy's analytics object as the current one. A single
 * function does it in a fixed order: the lifecycle, number and time registrations run first, then
 * the economy's own classes, each under its TypeAlias key. It keeps no state here, since every
 * result goes into registries reached through static calls.
 */
#include "economy/core/EconomyCoreContent.h"

#include "economy/core/ads/AdsController.h"
#include "economy/core/ads/AdsStatusComponent.h"
#include "economy/core/analytics/EconomyGameAnalytics.h"
#include "economy/core/analytics/RateAppController.h"
#include "economy/core/analytics/RateSettingsButton.h"
#include "economy/core/analytics/StoreOpenAnalyticsEvent.h"
#include "economy/core/store/OffersUpdateTimerController.h"
#include "economy/core/store/OffersUpdateTimerSettings.h"
#include "economy/core/store/OffersUpdateTimerStatus.h"
#include "economy/core/wallet/GlobalCurrencyStatusComponent.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "economy/core/wallet/Rarity.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/numbers/NumbersTypes.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/LifecycleContent.h"
#include "lifecycle/time/TimeTypes.h"

namespace Project {

void RegisterEconomyCoreContent() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    RegisterLifecycleContent();
    // The wallet's records hold BigNumber records, the timers SimpleTimer records.
    Core::RegisterNumbersTypes();
    RegisterTimeTypes();

    TypeUtilities::Register<GlobalCurrencyStatusComponent>(
        TypeAlias::GlobalCurrencyStatusComponent);
    TypeUtilities::Register<LocalCurrencyStatusComponent>(TypeAlias::LocalCurrencyStatusComponent);
    TypeUtilities::Register<OffersUpdateTimerSettings>(TypeAlias::OffersUpdateTimerSettings);
    TypeUtilities::Register<OffersUpdateTimerStatus>(TypeAlias::OffersUpdateTimerStatus);
    TypeUtilities::Register<OffersUpdateTimerController>(TypeAlias::OffersUpdateTimerController);
    // Has no blueprint builder below: AdsController::SetEntity adds this component to an entity
    // that lacks it.
    TypeUtilities::Register<AdsStatusComponent>(TypeAlias::AdsStatusComponent);
    // AdsController::Current looks the controller up by this same alias.
    TypeUtilities::Register<AdsController>(TypeAlias::AdsController);
    TypeUtilities::Register<RateAppController>(TypeAlias::RateAppController);

    // Builders use the same alias as the type registration above, so one key names the class in
    // both registries.
    Core::ComponentBuilderFactory::Register<GlobalCurrencyStatusComponentBuilder>(
        TypeAlias::GlobalCurrencyStatusComponent);
    Core::ComponentBuilderFactory::Register<LocalCurrencyStatusComponentBuilder>(
        TypeAlias::LocalCurrencyStatusComponent);
    Core::ComponentBuilderFactory::Register<OffersUpdateTimerSettingsBuilder>(
        TypeAlias::OffersUpdateTimerSettings);

    RarityInfo::RegisterContentType();
    RateSettingsButton::RegisterContentType();
    StoreOpenAnalyticsButton::RegisterContentType();

    // Passes the address of the shared instance, not a copy.
    GameAnalytics::SetCurrent(&EconomyGameAnalytics::Instance());
}

}  // namespace Project
