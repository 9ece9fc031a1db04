/*
 * Fills the stat line and the room header, and runs the screen of a room that is not built yet.
 * ShowSelf fills in the room's fixed content and then subscribes to its state, which drives the
 * rest: available offers the build button, constructing shows a countdown with the speed-up
 * buttons, and built hides this screen and opens another element. Callbacks that touch the screen
 * capture the room they were made for and compare it with module, so a late one for an earlier
 * room is ignored. HideSelf drops the subscriptions and clears module.
 */
#include "screens/modules/ModuleScreens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/skipping/PartialSkippingButton.h"
#include "economy/skipping/PartialSkippingController.h"
#include "facility/construction/ConstructionController.h"
#include "facility/modules/ModuleBehaviours.h"
#include "facility/modules/ModuleController.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/assets/Resources.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/looks/LooksJson.h"
#include "presentation/ui/manager/UiManager.h"
#include "screens/common/UiHelper.h"
#include "screens/modules/ModuleBuiltScreen.h"
#include "studio_library/features/analytics/AdInteractionEvent.h"
#include "studio_library/features/analytics/LarkAnalytics.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Project {

using Core::UI::Get;
using Core::UI::TransitionMode;
using Platform::Engine::FieldTable;
namespace F = Platform::Engine::Readers;

namespace {

void SetShown(Platform::Engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

template <typename T>
void SetShown(const Platform::Engine::Behaviour& owner, const Core::UI::Target<T>& target,
              bool shown) {
    if (T* behaviour = Get(owner, target)) behaviour->GetSceneObject().SetActive(shown);
}

}  // namespace

// --- StatInfoGroup ---------------------------------------------------------------------------

void StatInfoGroup::Show(const StatInfo& info, FacilityType facilityType) {
    if (auto* icon = Get(*this, statIcon)) {
        // The trophy stat takes the icon of the currency that matches the facility type. For other
        // stats facilityType is not used, which is why the time display further down can pass
        // FacilityType::None.
        icon->sprite = const_cast<Platform::Engine::Sprite*>(
            info.stat == Stat::MaxIncubatorTrophyNumber
                ? UiHelper::CurrencyIconOf(
                      UiHelper::ConvertFacilityTypeToCurrencyType(facilityType))
                : UiHelper::StatIcon(info.stat));
        icon->GetSceneObject().SetActive(true);
    }
    // The same suffix goes on the current value and on the delta. It stays empty for other stats,
    // and for the per-minute ones when the localization keys are not registered.
    std::string suffix;
    if (info.stat == Stat::DataPerMinute || info.stat == Stat::CashPerMinute) {
        if (auto* keys = Larkspire::Utilities::Services::ServicesRegistry::Get<
                Larkspire::Utilities::Localization::CommonLocalizationKeys>())
            suffix = keys->PerMinute();
    } else if (info.stat == Stat::ParaenergyMoneyMultiplier) {
        suffix = "/<sprite=2>";
    }
    if (auto* text = Get(*this, currentText)) {
        text->text = UiHelper::Format(info.stat, static_cast<float>(info.current)) + suffix;
        text->GetSceneObject().SetActive(true);
    }
    if (auto* delta = Get(*this, deltaText)) {
        // Without a delta the old text and colour stay in place, but the object is hidden, so they
        // are not seen.
        if (info.hasDelta) {
            delta->color = UiHelper::DeltaColor(info.stat, static_cast<float>(info.delta));
            delta->text = UiHelper::DeltaFormat(info.stat, static_cast<float>(info.delta)) + suffix;
        }
        delta->GetSceneObject().SetActive(info.hasDelta);
    }
    SetShown(Get(*this, separator), false);
}

void StatInfoGroup::Hide() {
    SetShown(*this, statIcon, false);
    SetShown(*this, currentText, false);
    SetShown(Get(*this, separator), false);
    SetShown(*this, deltaText, false);
}

void StatInfoGroup::SetTextColor(Platform::Engine::Color colour) {
    if (auto* text = Get(*this, currentText)) text->color = colour;
}

// --- ModuleHeaderPanel -----------------------------------------------------------------------

void ModuleHeaderPanel::OnShow(const std::any& data, TransitionMode) {
    // Matches only a value stored as FacilitiesModuleController*, the type of ModuleBuiltScreen's
    // module field. A room stored as ModuleController* would not match, and the header would keep
    // its old content.
    auto* const* shown = std::any_cast<FacilitiesModuleController*>(&data);
    if (shown == nullptr || *shown == nullptr) return;
    if (auto* text = Get(*this, moduleName)) text->text = (*shown)->ModuleName();
    if (auto* bar = Get(*this, facilitiesProgress)) bar->SetValue((*shown)->FacilitiesRate());
}

// --- ModuleAvailableScreen -------------------------------------------------------------------

IModule* ModuleAvailableScreen::Module() const {
    return module;
}

void ModuleAvailableScreen::ShowSelf(const std::any& data, TransitionMode) {
    ModuleController* const* shown = std::any_cast<ModuleController*>(&data);
    if (shown == nullptr || *shown == nullptr) return;
    module = *shown;
    ModuleController& room = *module;
    cameraTween = UiHelper::FocusCamera(room, true);
    if (auto* text = Get(*this, moduleName))
        text->text = buildText.Localize() + ": " + room.ModuleName();
    if (auto* text = Get(*this, description))
        text->text = UiHelper::TextFormatStyle(room.ModuleDescription());
    if (auto* image = Get(*this, picture); image != nullptr && !room.Picture().empty())
        image->sprite = Platform::Engine::Resources::Load<Platform::Engine::Sprite>(room.Picture());
    const std::vector<Stat> stats = room.DisplayedStats();
    bool anyStat = false;
    // Slots and stats are paired by position: with 4 slots and 2 stats, slots 0 and 1 get icons
    // and slots 2 and 3 are disabled. Stats beyond the last slot are not shown, and an unlinked
    // slot is skipped along with its stat.
    for (std::size_t i = 0; i < displayedStats.size(); ++i) {
        Platform::Ui::Image* slot = Get(*this, displayedStats[i]);
        if (slot == nullptr) continue;
        const bool used = i < stats.size();
        if (used)
            slot->sprite = const_cast<Platform::Engine::Sprite*>(UiHelper::StatIcon(stats[i]));
        slot->SetEnabled(used);
        anyStat = anyStat || used;
    }
    SetShown(Get(*this, upgradesText), anyStat);
    // Shows the full construction time at first; once a construction timer runs,
    // SetConstructingState replaces it with the time left.
    if (auto* group = Get(*this, time))
        group->Show(StatInfo::NoDelta(Stat::Time,
                                      Core::BigNumber(static_cast<float>(room.ConstructionTime()))),
                    FacilityType::None);

    using Core::ObservableTriggerExtensions;
    const Platform::Engine::Ref<ModuleAvailableScreen> self(this);
    ModuleController* const shownModule = module;
    // If ShowSelf runs again without a HideSelf in between, clearing here stops the handlers of
    // the earlier showing from piling up.
    stateSubs.Clear();
    stateSubs.Add(ObservableTriggerExtensions::UntilPurge(room.State(), *this)
                      .Subscribe([self, shownModule](ModuleState state) {
                          ModuleAvailableScreen* screen = self.Get();
                          // The screen may have been hidden or given another room by the time a
                          // state arrives; module then differs from the captured room and the
                          // state is dropped.
                          if (screen == nullptr || screen->module != shownModule) return;
                          screen->OnState(*shownModule, state);
                      }));
    // This subscription uses neither the screen nor the room. It logs once for each Constructing
    // state it receives, not once for each showing.
    stateSubs.Add(ObservableTriggerExtensions::UntilPurge(room.State(), *this)
                      .Subscribe([](ModuleState state) {
                          if (state != ModuleState::Constructing) return;
                          namespace Analytics = Larkspire::Utilities::Features::Analytics;
                          Analytics::LarkAnalytics::Log(Analytics::AdInteractionEvent(
                              Analytics::AdEventContext::PopupOpened, "PartialSkippingModule"));
                      }));
}

void ModuleAvailableScreen::OnState(ModuleController& room, ModuleState state) {
    switch (state) {
        case ModuleState::Built: {
            // HideSelf sets module to null, so the code after this call works on the room
            // parameter and not on the field.
            Hide(TransitionMode::Inner3);
            // The room is passed on as a ModuleController*, a form that ModuleBuiltScreen::RoomOf
            // accepts. With no input handler or no UiManager nothing is opened, and this screen is
            // still hidden.
            if (ModuleInputHandler* handler = room.InputHandler())
                if (auto* manager = Core::UI::UiManager::Instance())
                    manager
                        ->ShowUiElement(handler->built, std::any(&room),
                                        TransitionMode::OpenOrClose)
                        .Forget();
            return;
        }
        case ModuleState::Constructing:
            SetConstructingState(room);
            return;
        case ModuleState::Available:
            SetAvailableState(room);
            return;
        default:
            // A state outside the three cases counts as an error and is not ignored, so a new
            // ModuleState value that can reach this screen needs its own case.
            throw std::out_of_range("Value: module state " +
                                    std::to_string(static_cast<int>(state)));
    }
}

// Sets each element explicitly, because the screen may come from the constructing state or from
// another room, and a part left out would keep its earlier look. SetConstructingState sets the
// same elements, so a new one needs a line in both.
void ModuleAvailableScreen::SetAvailableState(ModuleController& room) {
    SetShown(Get(*this, requirementsPanel), true);
    SetShown(Get(*this, backgroundStroke), true);
    SetShown(Get(*this, background), false);
    SetShown(*this, requirementText, true);
    if (auto* text = Get(*this, deploymentText)) text->SetEnabled(false);
    SetShown(*this, constructionProgress, false);
    SetShown(*this, buildButton, true);
    SetShown(*this, speedUpButton, false);
    SetShown(*this, partialSkippingButton, false);
    // buttonSub is shared by the build and speed-up buttons, so at most one of them is wired
    // through it at a time. The old subscription goes even if the build button is not linked.
    buttonSub.Dispose();
    if (auto* button = Get(*this, buildButton)) {
        button->SetPrice(room.ConstructionCost(), true, true);
        ModuleController* const target = &room;
        const Platform::Engine::Ref<ModuleAvailableScreen> self(this);
        buttonSub = button->OnClick().Subscribe([self, target](Platform::Rx::Unit) {
            ModuleAvailableScreen* screen = self.Get();
            if (screen != nullptr && screen->module == target) target->StartConstruction();
        });
        button->SetBlocked(false);
    }
}

void ModuleAvailableScreen::SetConstructingState(ModuleController& room) {
    SetShown(Get(*this, requirementsPanel), true);
    SetShown(Get(*this, backgroundStroke), false);
    SetShown(Get(*this, background), false);
    SetShown(*this, constructionProgress, true);
    SetShown(*this, requirementText, false);
    if (auto* text = Get(*this, deploymentText)) text->SetEnabled(false);
    SetShown(*this, buildButton, false);
    SetShown(*this, speedUpButton, true);
    SetShown(*this, partialSkippingButton, true);
    auto* construction = dynamic_cast<ConstructionController*>(Game::ConstructionController());
    // The timer is null when the construction controller is absent or of another class, or when
    // the room has no entity. The code below then shows a full bar and starts no ticking.
    std::shared_ptr<SimpleTimer> timer =
        construction != nullptr && room.Entity() != nullptr
            ? construction->ConstructionTimer(room.Entity()->EntityId())
            : nullptr;
    // Dropped even if no new timer is found, so an earlier refresh cannot overwrite the values set
    // below.
    progressSub.Dispose();
    if (timer != nullptr) {
        const Platform::Engine::Ref<ModuleAvailableScreen> self(this);
        ModuleController* const target = &room;
        // The lambda holds the shared timer, so the timer lives at least as long as the
        // subscription. The screen is held through a Ref and checked on each tick.
        const auto refresh = [self, target, timer](std::int64_t) {
            ModuleAvailableScreen* screen = self.Get();
            if (screen == nullptr || screen->module != target) return;
            // Rounds to whole seconds: 89.6 left shows as 90 and 89.4 as 89. In the default
            // rounding mode halves go to the even number, so 0.5 becomes 0.
            const double seconds =
                std::nearbyint(static_cast<float>(timer->TimeLeft().TotalSeconds()));
            if (auto* group = Get(*screen, screen->time))
                group->Show(
                    StatInfo::NoDelta(Stat::Time, Core::BigNumber(static_cast<float>(seconds))),
                    FacilityType::None);
            if (auto* bar = Get(*screen, screen->constructionProgress))
                bar->SetValue(timer->Progress());
            // The price is asked for again on each tick, so the button follows SpeedUpCost while
            // the countdown runs.
            if (auto* button = Get(*screen, screen->speedUpButton))
                button->SetPrice(target->SpeedUpCost(), false, true);
        };
        // Fills the time, bar and price at once; the interval alone would leave them stale until
        // its first tick, a second later.
        refresh(0);
        // Unscaled time keeps the ticks at one a second even if game time is slowed or paused.
        progressSub = Core::ObservableTriggerExtensions::UntilPurge(
                          Platform::Rx::Interval(1.0, Platform::Rx::TimeKind::Unscaled), *this)
                          .Subscribe(refresh);
        // The skip action gets the full construction time and the same timer object that refresh
        // reads, so both work on one countdown.
        if (auto* skipping = Get(*this, partialSkippingButton))
            skipping->Show(std::any(std::make_shared<SkipTimeAction>(
                               AdSource::PartialSkippingModule, EntityInfoType::Module,
                               room.ConstructionTime(), timer)),
                           TransitionMode::OpenOrClose);
    } else if (auto* bar = Get(*this, constructionProgress)) {
        // Without a timer there is no progress to read, so the bar is shown full.
        bar->SetValue(1);
    }
    buttonSub.Dispose();
    if (auto* button = Get(*this, speedUpButton)) {
        ModuleController* const target = &room;
        const Platform::Engine::Ref<ModuleAvailableScreen> self(this);
        buttonSub = button->OnClick().Subscribe([self, target](Platform::Rx::Unit) {
            ModuleAvailableScreen* screen = self.Get();
            if (screen != nullptr && screen->module == target) target->ForceCompleteConstruction();
        });
        button->SetBlocked(false);
    }
}

void ModuleAvailableScreen::HideSelf(TransitionMode mode) {
    // The subscriptions go first, so no state, click or tick is handled while the parts below are
    // being hidden.
    stateSubs.Clear();
    buttonSub.Dispose();
    progressSub.Dispose();
    // ShowSelf sets the sprite only when the room has a picture path, so a room without one would
    // otherwise show the picture of the room before it.
    if (auto* image = Get(*this, picture)) image->sprite = nullptr;
    if (auto* button = Get(*this, buildButton)) button->Hide(mode);
    if (auto* button = Get(*this, speedUpButton)) button->Hide(mode);
    if (auto* group = Get(*this, time)) group->Hide();
    cameraTween.Kill(false);
    if (auto* skipping = Get(*this, partialSkippingButton)) skipping->Hide(mode);
    // From here on, a captured callback that still fires fails its module check, since the room it
    // holds is not null.
    module = nullptr;
}

// --- Fields ----------------------------------------------------------------------------------

const FieldTable<StatInfoGroup>& StatInfoGroup::Fields() {
    using T = StatInfoGroup;
    static const auto table =
        FieldTable<T>()
            .Field("statIcon", &T::statIcon, F::LinkTo<Platform::Ui::Image>())
            .Field("currentText", &T::currentText, F::LinkTo<Platform::Ui::Text>())
            .Field("separator", &T::separator, F::LinkTo<Platform::Engine::SceneObject>())
            .Field("deltaText", &T::deltaText, F::LinkTo<Platform::Ui::Text>());
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> StatInfoGroup::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<ModuleHeaderPanel>& ModuleHeaderPanel::Fields() {
    using T = ModuleHeaderPanel;
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("moduleName", &T::moduleName, F::LinkTo<Platform::Ui::Text>())
            .Field("facilitiesProgress", &T::facilitiesProgress,
                   F::LinkTo<Core::UI::ProgressBar>());
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> ModuleHeaderPanel::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<ModuleAvailableScreen>& ModuleAvailableScreen::Fields() {
    using T = ModuleAvailableScreen;
    using Platform::Engine::SceneObject;
    using Platform::Ui::Image;
    using Platform::Ui::Text;
    // The names are the keys the links are read by, and Clone goes through this table too, so a
    // new linked member needs an entry here.
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("uiElements", &T::uiElements, F::ArrayOf(F::LinkTo<Core::UI::UIElement>()))
            .Field("moduleName", &T::moduleName, F::LinkTo<Text>())
            .Field("description", &T::description, F::LinkTo<Text>())
            .Field("picture", &T::picture, F::LinkTo<Image>())
            .Field("time", &T::time, F::LinkTo<StatInfoGroup>())
            .Field("upgradesText", &T::upgradesText, F::LinkTo<SceneObject>())
            .Field("displayedStats", &T::displayedStats, F::ArrayOf(F::LinkTo<Image>()))
            .Field("buildButton", &T::buildButton, F::LinkTo<Core::UI::PriceButton>())
            .Field("buildText", &T::buildText, Core::UI::Json::ReadLocalizableTextValue)
            .Field("speedUpButton", &T::speedUpButton, F::LinkTo<Core::UI::PriceButton>())
            .Field("partialSkippingButton", &T::partialSkippingButton,
                   F::LinkTo<PartialSkippingButton>())
            .Field("constructionProgress", &T::constructionProgress,
                   F::LinkTo<Core::UI::ProgressBar>())
            .Field("requirementsPanel", &T::requirementsPanel, F::LinkTo<SceneObject>())
            .Field("requirementText", &T::requirementText, F::LinkTo<Text>())
            .Field("deploymentText", &T::deploymentText, F::LinkTo<Text>())
            .Field("backgroundStroke", &T::backgroundStroke, F::LinkTo<SceneObject>())
            .Field("background", &T::background, F::LinkTo<SceneObject>());
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> ModuleAvailableScreen::Clone() const {
    return Fields().Clone(*this);
}

// Ties each type name to the Fields table of its class, after the facility panels have registered
// theirs. ModuleBuiltScreen is registered here as well, although its table is defined in its own
// source.
void RegisterModuleScreensContent() {
    RegisterFacilityPanelsContent();
    using Platform::Engine::RegisterBehaviourFields;
    RegisterBehaviourFields<StatInfoGroup>("StatInfoGroup");
    RegisterBehaviourFields<ModuleHeaderPanel>("ModuleHeaderPanel");
    RegisterBehaviourFields<ModuleAvailableScreen>("ModuleAvailableScreen");
    RegisterBehaviourFields<ModuleBuiltScreen>("ModuleBuiltScreen");
}

}  // namespace Project
