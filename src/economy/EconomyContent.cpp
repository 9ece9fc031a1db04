/*
 * Makes the economy known to the rest of the game. It first registers the agents' content, then
 * ties the economy's controllers, saved statuses and authored settings to their type aliases,
 * adding builders for settings. Along the way it installs callbacks through which lower subsystems
 * reach the economy: research yields, center titles, the store's start and the weekly event's
 * states. Those callbacks look up the running game when they are called, so they can be installed
 * before a game exists.
 */
#include "economy/EconomyContent.h"

#include <optional>

#include "agents/AgentsContent.h"
#include "agents/monsters/MonsterComponents.h"
#include "economy/events/Event_1Controller.h"
#include "economy/managers/DoranTrolleyPurchaseReactor.h"
#include "economy/offers/AdsOffersController.h"
#include "economy/quests/QuestKinds.h"
#include "economy/research/ResearchInfo.h"
#include "economy/session/SessionControllers.h"
#include "economy/skipping/PartialSkippingButton.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/AppSystems.h"
#include "lifecycle/contracts/NeighbourStates.h"
#include "lifecycle/game/Game.h"
#include "studio_library/localization/Localization.h"

namespace Project {

void RegisterEconomyContent() {
    using Core::TypeAlias;
    using Core::TypeUtilities;
    // Comes first, so that the layer below has its own registrations in place before the economy
    // adds to them.
    RegisterAgentsContent();
    // An alias stands for a type wherever it is looked up by alias, so a controller and its alias
    // have to stay paired.
    TypeUtilities::Register<MasterOfCoins>(TypeAlias::MasterOfCoins);
    TypeUtilities::Register<ResearchController>(TypeAlias::ResearchController);
    TypeUtilities::Register<CardCollectionController>(TypeAlias::CardCollectionController);
    TypeUtilities::Register<ChestMechanicController>(TypeAlias::ChestMechanicController);
    TypeUtilities::Register<InAppsController>(TypeAlias::InAppsController);
    TypeUtilities::Register<ContractsController>(TypeAlias::ContractsController);
    TypeUtilities::Register<PartialSkippingController>(TypeAlias::PartialSkippingController);
    TypeUtilities::Register<MysticStoreOffersController>(TypeAlias::MysticStoreOffersController);
    // The alias has one underscore more than the class; both spellings are needed as they stand.
    TypeUtilities::Register<Event_1Controller>(TypeAlias::Event_1_Controller);

    // Statuses and settings are separate types under separate aliases; of these, the settings are
    // the ones that also get a builder below.
    TypeUtilities::Register<IncomeManagersStatus>(TypeAlias::IncomeManagersStatus);
    TypeUtilities::Register<FinancialManagersStatus>(TypeAlias::FinancialManagersStatus);
    TypeUtilities::Register<LimitedOffersStatus>(TypeAlias::LimitedOffersStatus);
    TypeUtilities::Register<IncomeManagersSettings>(TypeAlias::IncomeManagersSettings);
    TypeUtilities::Register<FinancialManagersSettings>(TypeAlias::FinancialManagersSettings);
    TypeUtilities::Register<LimitedOffersSettings>(TypeAlias::LimitedOffersSettings);
    TypeUtilities::Register<InAppsStatusComponent>(TypeAlias::InAppsStatusComponent);
    // The builder is registered under the same alias as the component it belongs to; a different
    // alias here would leave the settings without their builder.
    Core::ComponentBuilderFactory::Register<IncomeManagersSettingsBuilder>(
        TypeAlias::IncomeManagersSettings);
    Core::ComponentBuilderFactory::Register<FinancialManagersSettingsBuilder>(
        TypeAlias::FinancialManagersSettings);
    Core::ComponentBuilderFactory::Register<LimitedOffersSettingsBuilder>(
        TypeAlias::LimitedOffersSettings);
    // This type keeps its registration in a function of its own, as do several others further
    // down.
    InAppsList::RegisterContentType();
    // The single card record has an alias as well as the collection that holds it.
    TypeUtilities::Register<MysticData>(TypeAlias::MysticData);
    TypeUtilities::Register<MysticCollectionStatus>(TypeAlias::MysticCollectionStatus);
    TypeUtilities::Register<CardCollectionSettings>(TypeAlias::CardCollectionSettings);
    // The monsters' yields follow the game's paraenergy and trophy researches.
    MonsterResearch::Set(
        [](int center) -> std::optional<std::int32_t> {
            // Looked up on each call rather than captured, so the yield follows the controller of
            // the current game. The cast gives null when there is no controller or it is of
            // another type, and the steps after it pass that null on.
            auto* research = dynamic_cast<ResearchController*>(Game::ResearchController());
            ResearchData* data =
                research ? research->FindParaenergyResearch(static_cast<CenterType>(center))
                         : nullptr;
            // The effect is that of the research's current level, so the percent changes with each
            // level. An effect of another kind gives null, just like a missing one.
            const auto* effect =
                data ? dynamic_cast<const ParaenergyEffectInfo*>(data->CurrentLevelEffect())
                     : nullptr;
            // No value means that no research applies, which the caller can tell apart from an
            // effect of 0 percent.
            if (effect == nullptr) return std::nullopt;
            return effect->Percent();
        },
        [](int rarity) -> std::optional<std::int32_t> {
            // The same chain as for paraenergy, but keyed by rarity: the plain int is cast back to
            // the enum before the search.
            auto* research = dynamic_cast<ResearchController*>(Game::ResearchController());
            ResearchData* data =
                research ? research->FindTropheyResearch(static_cast<Rarity>(rarity)) : nullptr;
            const auto* effect =
                data ? dynamic_cast<const TropheyEffectInfo*>(data->CurrentLevelEffect()) : nullptr;
            // Reached without a game, without a matching research, or while its current level has
            // no effect of this kind.
            if (effect == nullptr) return std::nullopt;
            return effect->Percent();
        });
    TypeUtilities::Register<ChestsStatus>(TypeAlias::ChestsStatus);
    TypeUtilities::Register<ChestsSettings>(TypeAlias::ChestsSettings);
    // Order matters little within these pairs: the component and its builder meet through the
    // alias, not through their position here.
    Core::ComponentBuilderFactory::Register<CardCollectionSettingsBuilder>(
        TypeAlias::CardCollectionSettings);
    Core::ComponentBuilderFactory::Register<ChestsSettingsBuilder>(TypeAlias::ChestsSettings);
    TypeUtilities::Register<VipCampaignController>(TypeAlias::VipCampaignController);
    TypeUtilities::Register<VipCampaignStatus>(TypeAlias::VipCampaignStatus);
    TypeUtilities::Register<VipCampaignSettings>(TypeAlias::VipCampaignSettings);
    TypeUtilities::Register<AdsOffersController>(TypeAlias::AdsOffersController);
    TypeUtilities::Register<AdsOffersSettings>(TypeAlias::AdsOffersSettings);
    Core::ComponentBuilderFactory::Register<VipCampaignSettingsBuilder>(
        TypeAlias::VipCampaignSettings);
    Core::ComponentBuilderFactory::Register<AdsOffersSettingsBuilder>(TypeAlias::AdsOffersSettings);
    TypeUtilities::Register<MysticStoreOffersStatus>(TypeAlias::MysticStoreOffersStatus);
    TypeUtilities::Register<MysticStoreOffersSettings>(TypeAlias::MysticStoreOffersSettings);
    Core::ComponentBuilderFactory::Register<MysticStoreOffersSettingsBuilder>(
        TypeAlias::MysticStoreOffersSettings);
    // Three components serve the event, of which the settings alone get a builder here.
    TypeUtilities::Register<EventSettingsComponent>(TypeAlias::EventSettingsComponent);
    TypeUtilities::Register<EventInstanceComponent>(TypeAlias::EventInstanceComponent);
    TypeUtilities::Register<EventStatisticsComponent>(TypeAlias::EventStatisticsComponent);
    Core::ComponentBuilderFactory::Register<EventSettingsComponentBuilder>(
        TypeAlias::EventSettingsComponent);
    DoranTrolleyPurchaseReactor::RegisterContentType();
    RandomMysticsConfig::RegisterContentType();
    LegendaryMysticOfferConfig::RegisterContentType();
    TypeUtilities::Register<ResearchSettings>(TypeAlias::ResearchSettings);
    TypeUtilities::Register<ResearchStatus>(TypeAlias::ResearchStatus);
    Core::ComponentBuilderFactory::Register<ResearchSettingsBuilder>(TypeAlias::ResearchSettings);
    // The research effects and related types are registered by the research code itself, next to
    // the controller's settings and status.
    RegisterResearchContentTypes();
    TypeUtilities::Register<PartialSkippingSettings>(TypeAlias::PartialSkippingSettings);
    TypeUtilities::Register<PartialSkippingStatusComponent>(
        TypeAlias::PartialSkippingStatusComponent);
    Core::ComponentBuilderFactory::Register<PartialSkippingSettingsBuilder>(
        TypeAlias::PartialSkippingSettings);
    PartialSkippingButton::RegisterContentType();
    TypeUtilities::Register<ContractsStatusComponent>(TypeAlias::ContractsStatusComponent);
    TypeUtilities::Register<ContractsSettingsComponent>(TypeAlias::ContractsSettingsComponent);
    Core::ComponentBuilderFactory::Register<ContractsSettingsComponentBuilder>(
        TypeAlias::ContractsSettingsComponent);
    RegisterQuestContentTypes();
    // Lets the research code show a center's title without depending on the centers. The slot
    // holds one function, so another call of this registration just replaces it with an equal one.
    ResearchTokenSources::Installed().centerTitle = [](CenterType type) {
        const auto* center = dynamic_cast<CenterController*>(Game::GetCenter(type));
        // A center that does not exist, or has no settings, yields an empty title instead of a
        // failure.
        const CenterSettings* settings = center != nullptr ? center->Settings() : nullptr;
        return settings != nullptr
                   ? Larkspire::Utilities::Localization::Localization::Localize(settings->title, {})
                   : std::string();
    };
    // Fills the hook by which the lifecycle starts the store; the lambda drops whatever InitInApps
    // returns.
    AppSystems::Installed().initInApps = [] { InAppStore::InitInApps(); };

    // A function rather than a ready state, so each request gets a new state object made for its
    // own event center.
    NeighbourStates::Installed().resolveEventStatus = [](CenterType eventCenter) {
        return std::make_shared<ResolveEventStatus>(eventCenter);
    };
    // The counterpart for applying the event's state, again with a fresh object per request.
    NeighbourStates::Installed().applyEventState = [](CenterType eventCenter) {
        return std::make_shared<ApplyEventState>(eventCenter);
    };
}

}  // namespace Project
