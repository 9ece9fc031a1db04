/*
 * Fills and drives the research UI: a tabbed screen lists researches as tiles and shows the picked
 * one in a full panel. ShowSelf stores the research it is opened with, ShowTab puts the tab's
 * researches on the tiles, and Select marks one tile and passes its research to the full panel.
 * Tile taps and the requirement button come back through the screen's OnChildClick overloads.
 * Tiles and the full panel hold a plain research pointer until OnHide, redraw on the controller's
 * update signal and, while the research runs, refresh their progress from a one-second interval.
 */
#include "screens/economy/ResearchScreen.h"

#include <algorithm>
#include <cmath>

#include "economy/research/ResearchController.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/ui/manager/UiManager.h"
#include "screens/common/UiHelper.h"
#include "screens/hud/GameViewScreen.h"

namespace Project {

using Core::UI::TransitionMode;
using Platform::Engine::Ref;

namespace {

// The cast gives null when the game has no controller or one of another type, so every caller
// checks the result. It is looked up on each use and not kept.
ResearchController* Controller() {
    return dynamic_cast<ResearchController*>(Game::ResearchController());
}

// A target that does not resolve is skipped, so a layout may leave out optional parts.
void SetActive(Platform::Engine::Behaviour& owner,
               const Core::UI::Target<Platform::Engine::SceneObject>& target, bool active) {
    if (auto* object = Core::UI::Get(owner, target)) object->SetActive(active);
}

void SetText(Platform::Engine::Behaviour& owner, const Core::UI::Target<Platform::Ui::Text>& target,
             const std::string& value) {
    if (auto* text = Core::UI::Get(owner, target)) text->text = value;
}

// Covers more than the price: both requirements must hold too. The null check stands before Cost()
// because there may be no next level to pay for.
bool Affordable(const ResearchData& data) {
    const IResearchEffect* next = data.NextLevelEffect();
    return data.HasRequiredTrackLevel() && data.HasRequiredResearch() && next != nullptr &&
           next->Cost().CanSpend();
}

// Without a controller the stream is empty, so a panel draws once on show and gets no later
// refresh. Otherwise the updates are tied to the owner through UntilPurge.
Platform::Rx::Observable<Platform::Rx::Unit> Updated(const ResearchData& data,
                                                     Core::UI::UIElement& owner) {
    ResearchController* controller = Controller();
    if (controller == nullptr) return Platform::Rx::Observable<Platform::Rx::Unit>::Empty();
    return Core::ObservableTriggerExtensions::UntilPurge(controller->ResearchUpdated(data), owner);
}

}  // namespace

// --- ResearchPanel -------------------------------------------------------------------------

bool ResearchPanel::CanShow(const std::any& obj) {
    // The pointer form of any_cast gives null on a type mismatch where the value form throws. Both
    // an any of another type and a stored null pointer are refused.
    const auto* data = std::any_cast<ResearchData*>(&obj);
    return data != nullptr && *data != nullptr;
}

// Expects an object that CanShow accepts: the any_cast throws on another type, and a null research
// would be dereferenced in the next step.
void ResearchPanel::OnShow(const std::any& obj, TransitionMode) {
    research = std::any_cast<ResearchData*>(obj);
    SetText(*this, title, research->research->Title());
    // Draws the current state first; the subscription below then only has to handle changes.
    UpdateDynamicInfo();
    const Ref<ResearchPanel> self(this);
    updatedSub = Updated(*research, *this).Subscribe([self](Platform::Rx::Unit) {
        // The research is checked as well as the panel, since OnHide clears it while the panel
        // itself lives on.
        if (ResearchPanel* panel = self.Get(); panel != nullptr && panel->research != nullptr)
            panel->UpdateDynamicInfo();
    });
}

// The subscription ends before the pointer is cleared, so no update is delivered to a panel
// without research.
void ResearchPanel::OnHide(TransitionMode) {
    updatedSub.Dispose();
    research = nullptr;
}

// The null check here covers the three steps below, which dereference research without checking
// it. The last step is virtual, so a tile starts or stops its timer from here.
void ResearchPanel::UpdateDynamicInfo() {
    if (research == nullptr) return;
    UpdateFrameColor();
    UpdateLevelInfo();
    UpdateProgressInfo();
}

void ResearchPanel::UpdateFrameColor() {
    Platform::Engine::Color background = notResearchedBackground;
    Platform::Engine::Color iconColor = notResearchedIcon;
    // Max level wins over the other states. A first research in progress, running but not yet
    // researched, already gets the normal colours; only one that is neither running nor researched
    // keeps the defaults set above.
    if (research->IsMaxLevel()) {
        background = finalBackground;
        iconColor = finalIcon;
    } else if (research->IsRunning() || research->Researched()) {
        background = normalBackground;
        iconColor = normalIcon;
    }
    if (auto* frame = Core::UI::Get(*this, panelFrame)) frame->color = background;
    if (auto* image = Core::UI::Get(*this, icon)) image->color = iconColor;
}

void ResearchPanel::UpdateLevelInfo() {
    auto* badge = Core::UI::Get(*this, levelPanel);
    auto* levelText = Core::UI::Get(*this, level);
    auto* progressText = Core::UI::Get(*this, progressLvl);
    // A preview shows the bare current level on the progress-coloured badge whatever the state,
    // and returns before the state rules below can change it.
    if (previewMode) {
        SetActive(*this, levelArrow, false);
        if (levelText != nullptr) levelText->GetSceneObject().SetActive(false);
        SetActive(*this, plusText, false);
        SetActive(*this, finalTierText, false);
        if (progressText != nullptr) {
            progressText->GetSceneObject().SetActive(true);
            progressText->text = std::to_string(research->Level());
        }
        if (badge != nullptr) badge->color = progressColor;
        return;
    }
    const bool running = research->IsRunning();
    const bool max = research->IsMaxLevel();
    const bool researched = research->Researched();
    // The level with its arrow is for a research that is idle, started before and still
    // upgradable. At level 2 of 5 it reads 2; while level 3 is being researched progressLvl takes
    // over, and at max level the final tier text does.
    const bool levelShown = !running && researched && !max;
    SetActive(*this, levelArrow, levelShown);
    if (levelText != nullptr) {
        levelText->GetSceneObject().SetActive(levelShown);
        if (levelShown) levelText->text = std::to_string(research->Level());
    }
    // The plus stands for a research that has not been started: no level yet and nothing running.
    SetActive(*this, plusText, !running && !researched);
    SetActive(*this, finalTierText, max);
    if (progressText != nullptr) progressText->GetSceneObject().SetActive(running);
    if (running) {
        // While running, the badge names the level being worked towards: from level 2 it reads 3.
        if (progressText != nullptr) progressText->text = std::to_string(research->Level() + 1);
        if (badge != nullptr) badge->color = max ? finalTierColor : progressColor;
        return;
    }
    // An idle badge below max level tells whether the upgrade can be started now, so a missing
    // requirement turns it to the unavailable colour just as a missing currency does.
    if (badge != nullptr)
        badge->color =
            max ? finalTierColor
                : (Affordable(*research) ? upgradeAvailableColor : upgradeUnavailableColor);
}

void ResearchPanel::UpdateProgressInfo() {
    SetActive(*this, progressBackground, research->IsRunning());
}

// Gives the derived tile's Clone the same element copy step that this class uses.
void ResearchPanel::CopyPanelFields(ResearchPanel& copy) const {
    CopyElementFields(copy);
}

// The field table makes the copy and CopyPanelFields then adds the element fields. The cast relies
// on this class's own table having built the object.
std::unique_ptr<Platform::Engine::Behaviour> ResearchPanel::Clone() const {
    auto copy = Fields().Clone(*this);
    CopyPanelFields(static_cast<ResearchPanel&>(*copy));
    return copy;
}

// --- SelectableResearchPanel ---------------------------------------------------------------

void SelectableResearchPanel::Awake() {
    // Guards against a second Awake, which would add another click handler and report each tap
    // twice.
    if (listening) return;
    listening = true;
    const Ref<SelectableResearchPanel> self(this);
    if (auto* tap = Core::UI::Get(*this, button))
        tap->onClick.push_back([self] {
            // The handler stays on the button after the tile is hidden, so it checks both that the
            // panel still exists and that it holds a research. The tap is passed up as an
            // ISelectablePanel, which is the handler type the screen implements.
            SelectableResearchPanel* panel = self.Get();
            if (panel == nullptr || panel->research == nullptr) return;
            Core::UI::UiExtension::ChildClick<ISelectablePanel<ResearchData>>(*panel);
        });
}

void SelectableResearchPanel::OnShow(const std::any& obj, TransitionMode mode) {
    ResearchPanel::OnShow(obj, mode);
}

void SelectableResearchPanel::OnHide(TransitionMode mode) {
    // Stops the timer before the base clears research.
    progressSub.Dispose();
    ResearchPanel::OnHide(mode);
}

// Runs on show and on each research update, since the base calls it from UpdateDynamicInfo. It
// therefore both starts the timer when a research begins and ends it when the research finishes.
void SelectableResearchPanel::UpdateProgressInfo() {
    ResearchPanel::UpdateProgressInfo();
    const bool running = research->IsRunning();
    if (auto* bar = Core::UI::Get(*this, progress)) bar->GetSceneObject().SetActive(running);
    // Dropping the old timer before the running check keeps at most one alive: repeated updates do
    // not stack intervals, and a finished research leaves none behind.
    progressSub.Dispose();
    if (!running) return;
    // Fills the bar at once, so that it does not show an old amount until the first tick.
    ShowTimerProgress();
    const Ref<SelectableResearchPanel> self(this);
    progressSub = Core::ObservableTriggerExtensions::UntilPurge(
                      Platform::Rx::Interval(1.0, Platform::Rx::TimeKind::Unscaled), *this)
                      .Subscribe([self](std::int64_t) {
                          if (SelectableResearchPanel* panel = self.Get())
                              panel->ShowTimerProgress();
                      });
}

void SelectableResearchPanel::ShowTimerProgress() {
    // A tick can arrive after the research has finished but before the update that stops the
    // timer, so the state is checked again here.
    if (research == nullptr || !research->IsRunning()) return;
    if (auto* bar = Core::UI::Get(*this, progress)) bar->fillAmount = research->Progress();
}

void SelectableResearchPanel::Select() {
    selected = true;
    SetActive(*this, selectedPanel, true);
}

void SelectableResearchPanel::Unselect() {
    selected = false;
    SetActive(*this, selectedPanel, false);
}

// Same steps as the base Clone, but through this class's own field table, so that the copy is a
// full tile and not a plain ResearchPanel.
std::unique_ptr<Platform::Engine::Behaviour> SelectableResearchPanel::Clone() const {
    auto copy = Fields().Clone(*this);
    CopyPanelFields(static_cast<SelectableResearchPanel&>(*copy));
    return copy;
}

// --- ResearchFullPanel ---------------------------------------------------------------------

bool ResearchFullPanel::CanShow(const std::any& obj) {
    const auto* data = std::any_cast<ResearchData*>(&obj);
    return data != nullptr && *data != nullptr;
}

void ResearchFullPanel::Awake() {
    // The click subscriptions are made once and kept across hide and show. OnHide leaves them
    // alone, because this guard would stop a later Awake from making them again.
    if (listening) return;
    listening = true;
    const Ref<ResearchFullPanel> self(this);
    if (auto* price = Core::UI::Get(*this, priceButton))
        priceSub = price->OnClick().Subscribe([self](Platform::Rx::Unit) {
            if (ResearchFullPanel* panel = self.Get()) panel->TryStartResearch();
        });
    if (auto* speedUp = Core::UI::Get(*this, speedUpButton))
        speedUpClickSub = speedUp->OnClick().Subscribe([self](Platform::Rx::Unit) {
            if (ResearchFullPanel* panel = self.Get()) panel->FinishResearch();
        });
    if (auto* requirement = Core::UI::Get(*this, researchRequirementButton))
        requirement->onClick.push_back([self] {
            ResearchFullPanel* panel = self.Get();
            // Passes the click up only while a research is shown; the screen then asks this panel
            // for ShowRequirement.
            if (panel == nullptr || panel->research == nullptr) return;
            Core::UI::UiExtension::ChildClick(*panel);
        });
}

// Has the same precondition as the tile: an object that CanShow accepts. Title and description are
// set only here, while everything that can change with progress goes through UpdateInfo.
void ResearchFullPanel::OnShow(const std::any& obj, TransitionMode) {
    research = std::any_cast<ResearchData*>(obj);
    SetText(*this, title, research->research->Title());
    SetText(*this, description, research->research->Description());
    UpdateInfo();
    const Ref<ResearchFullPanel> self(this);
    updatedSub = Updated(*research, *this).Subscribe([self](Platform::Rx::Unit) {
        if (ResearchFullPanel* panel = self.Get(); panel != nullptr && panel->research != nullptr)
            panel->UpdateInfo();
    });
}

// Hides the two price buttons along with the panel, ends the update and timer subscriptions, and
// clears research last. The click handlers remain and do nothing while research is null.
void ResearchFullPanel::OnHide(TransitionMode mode) {
    if (auto* button = Core::UI::Get(*this, speedUpButton)) button->Hide(mode);
    if (auto* button = Core::UI::Get(*this, priceButton)) button->Hide(mode);
    updatedSub.Dispose();
    speedUpSub.Dispose();
    progressSub.Dispose();
    research = nullptr;
}

// Returns false when nothing is shown or there is no controller. Price and requirements are not
// checked here; the controller's own result is returned.
bool ResearchFullPanel::TryStartResearch() {
    ResearchController* controller = Controller();
    return research != nullptr && controller != nullptr && controller->StartResearch(*research);
}

bool ResearchFullPanel::FinishResearch() {
    ResearchController* controller = Controller();
    return research != nullptr && controller != nullptr &&
           controller->ForceFinishResearch(*research);
}

// Looks only at whether the next level names a research, not at whether it has been reached.
// UpdateRequirements calls it only when the research is missing, and makes the button clickable
// only then.
ResearchData* ResearchFullPanel::ShowRequirement() const {
    ResearchController* controller = Controller();
    const IResearchEffect* next = research != nullptr ? research->NextLevelEffect() : nullptr;
    if (controller == nullptr || next == nullptr || !next->RequireResearch()) return nullptr;
    return controller->GetResearch(next->RequiredResearch());
}

std::string ResearchFullPanel::TimeLeftText(float secondsLeft) {
    // The default rounding mode rounds halves to even: 0.5 s left reads as 0.
    const float seconds = std::nearbyint(std::max(0.0f, secondsLeft));
    return UiHelper::Format(Stat::Time, seconds);
}

void ResearchFullPanel::UpdateInfo() {
    const IResearch& config = *research->research;
    // Describes the level to be gained next, capped at the last one: level 2 of 5 shows the effect
    // of level 3, and level 5 of 5 stays at 5.
    const int shown = std::min(research->Level() + 1, config.MaxLevel());
    SetText(*this, effect, UiHelper::TextFormatStyle(config.EffectDescription(shown)));
    const IResearchEffect* next = config.Effect(shown);
    const bool running = research->IsRunning();
    const bool max = research->IsMaxLevel();
    SetActive(*this, durationInfo, !running && !max);
    auto* price = Core::UI::Get(*this, priceButton);
    // Duration and price are filled in only when an upgrade could be started. Missing requirements
    // do not hide the price button; they block it, so that the cost stays readable.
    if (!running && !max && next != nullptr) {
        SetText(*this, duration,
                UiHelper::Format(Stat::Time, static_cast<float>(next->Duration())));
        if (price != nullptr) {
            price->GetSceneObject().SetActive(true);
            price->Show(std::any(0), TransitionMode::OpenOrClose);
            price->SetPrice(next->Cost(), false, true);
            price->SetBlocked(
                !(research->HasRequiredTrackLevel() && research->HasRequiredResearch()));
        }
    } else if (price != nullptr) {
        price->Hide(TransitionMode::OpenOrClose);
        price->GetSceneObject().SetActive(false);
    }
    // Must come after durationInfo is set above: below max level it sets that object again and
    // also hides it when a requirement is missing. Called earlier, its result would be
    // overwritten.
    UpdateRequirements();
    SetActive(*this, maxLevelPanel, max);
    SetActive(*this, progressingPanel, running);
    if (auto* bar = Core::UI::Get(*this, progress)) bar->GetSceneObject().SetActive(running);
    speedUpSub.Dispose();
    // Every refresh drops the previous timer, so at most one runs, and a research that has just
    // finished leaves by the return below without one.
    progressSub.Dispose();
    auto* speedUp = Core::UI::Get(*this, speedUpButton);
    if (!running) {
        if (speedUp != nullptr) {
            speedUp->Hide(TransitionMode::OpenOrClose);
            speedUp->GetSceneObject().SetActive(false);
        }
        return;
    }
    if (speedUp != nullptr) {
        speedUp->GetSceneObject().SetActive(true);
        speedUp->Show(std::any(0), TransitionMode::OpenOrClose);
    }
    // Sets price, time and bar at once; the interval then repeats the same step each second.
    ShowRunning();
    const Ref<ResearchFullPanel> self(this);
    progressSub = Core::ObservableTriggerExtensions::UntilPurge(
                      Platform::Rx::Interval(1.0, Platform::Rx::TimeKind::Unscaled), *this)
                      .Subscribe([self](std::int64_t) {
                          if (ResearchFullPanel* panel = self.Get()) panel->ShowRunning();
                      });
}

void ResearchFullPanel::ShowRunning() {
    // Ticks can come between the end of the research and the update that stops them.
    if (research == nullptr || !research->IsRunning()) return;
    // The speed-up price is asked for again on each call, so it follows the research as it
    // proceeds.
    if (auto* speedUp = Core::UI::Get(*this, speedUpButton))
        if (ResearchController* controller = Controller())
            speedUp->SetPrice(controller->SpeedUpCost(*research), false, true);
    SetText(*this, progressValue, TimeLeftText(research->TimeLeft()));
    if (auto* bar = Core::UI::Get(*this, progress)) bar->fillAmount = research->Progress();
}

void ResearchFullPanel::UpdateRequirements() {
    // At max level there is no next level to require anything, so hiding the whole block is enough
    // and its rows may keep old texts.
    if (research->IsMaxLevel()) {
        SetActive(*this, requirements, false);
        return;
    }
    const bool trackOk = research->HasRequiredTrackLevel();
    const bool researchOk = research->HasRequiredResearch();
    // The block shows if either requirement is missing, and the rows below then show only the
    // missing ones. With the track level reached but the research lacking, only the research row
    // is visible.
    SetActive(*this, requirements, !(trackOk && researchOk));
    SetActive(*this, durationInfo, trackOk && researchOk && !research->IsRunning());
    const IResearchEffect* next = research->NextLevelEffect();
    SetActive(*this, trackLevelRequirement, !trackOk);
    if (!trackOk && next != nullptr)
        SetText(*this, trackLevelValue, std::to_string(next->RequiredTrackLevel()));
    SetActive(*this, researchRequirement, !researchOk);
    if (!researchOk && next != nullptr) {
        ResearchData* required = ShowRequirement();
        SetText(*this, researchRequirementTitle,
                required != nullptr ? required->research->Title() : std::string());
        SetText(*this, researchRequirementLevelValue,
                std::to_string(next->RequiredResearchLevel()));
    }
    if (auto* button = Core::UI::Get(*this, researchRequirementButton))
        button->SetInteractable(!researchOk);
}

std::unique_ptr<Platform::Engine::Behaviour> ResearchFullPanel::Clone() const {
    auto copy = Fields().Clone(*this);
    CopyElementFields(static_cast<ResearchFullPanel&>(*copy));
    return copy;
}

// --- ResearchScreen ------------------------------------------------------------------------

void ResearchScreen::ShowSelf(const std::any& obj, TransitionMode) {
    // Any other object leaves researchData as it was. After HideSelf that is null, so the Obelisk
    // fallback below picks the tab.
    if (const auto* data = std::any_cast<ResearchData*>(&obj); data != nullptr && *data != nullptr)
        SelectResearch(*data);
    const ResearchSubType subType = researchData != nullptr ? researchData->research->SubType()
                                                            : ResearchSubType::Obelisk_Arctic;
    const int index = TabTypeToIndex(ResearchSubExtensions::GetResearchType(subType));
    // The old subscription goes before the button is set, so it cannot react to that change with a
    // ShowTab of its own.
    tabSub.Dispose();
    auto* radio = Core::UI::Get(*this, tabButtons);
    if (radio == nullptr) {
        // Without a button group nothing would report a selection, so the tab is opened directly.
        ShowTab(index);
        return;
    }
    radio->SetActiveButton(index);
    if (auto* panel = Core::UI::Get(*this, gems))
        panel->Show(std::any(Currency::Gems), TransitionMode::OpenOrClose);
    const Ref<ResearchScreen> self(this);
    // From here on the group's selected index drives ShowTab.
    tabSub = Core::ObservableTriggerExtensions::UntilPurge(
                 Platform::Rx::Observable<int>(radio->CurrentSelected()), *this)
                 .Subscribe([self](int selected) {
                     if (ResearchScreen* screen = self.Get()) screen->ShowTab(selected);
                 });
}

void ResearchScreen::ShowTab(int index) {
    // Also takes the -1 that TabTypeToIndex gives for a type without a tab, and leaves the screen
    // as it is.
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    currentTab = index;
    const ResearchTabInfo& tab = tabs[static_cast<std::size_t>(index)];
    SetText(*this, tabName, tab.title.Localize());
    ResearchController* controller = Controller();
    // Plain pointers to researches the controller holds, grouped by sub type. If the controller
    // has sub types B, A, B and A sorts first, the list is A, B, B, with the two Bs in the
    // controller's order.
    std::vector<ResearchData*> listed;
    if (controller != nullptr)
        for (ResearchSubType subType : ResearchesSubTypesByType(tab.type))
            for (const auto& data : controller->Researches())
                if (data->research->SubType() == subType) listed.push_back(data.get());
    // The mark is taken off before the tiles get new researches; otherwise it would stay on a tile
    // that now shows something else.
    if (currentSelectedPanel != nullptr) currentSelectedPanel->Unselect();
    currentSelectedPanel = nullptr;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        auto* tile = Core::UI::Get(*this, tiles[i]);
        if (tile == nullptr) continue;
        // Each tile is reset before reuse. With 3 researches and 8 tiles, tiles 0 to 2 are shown
        // again and 3 to 7 stay hidden and inactive.
        tile->Hide(TransitionMode::OpenOrClose);
        tile->Unselect();
        tile->GetSceneObject().SetActive(i < listed.size());
        if (i < listed.size()) tile->Show(std::any(listed[i]), TransitionMode::OpenOrClose);
    }
    // A pick that belongs to this tab is kept, which is how a research passed to ShowSelf survives
    // the tab opening. Otherwise the controller names one for the tab's type.
    ResearchData* research = researchData;
    if (research == nullptr ||
        ResearchSubExtensions::GetResearchType(research->research->SubType()) != tab.type)
        research = controller != nullptr ? controller->GetResearch(tab.type) : nullptr;
    auto* full = Core::UI::Get(*this, researchFullPanel);
    if (research == nullptr) {
        // A tab without research has nothing to pick: the full panel stays closed.
        researchData = nullptr;
        if (full != nullptr) {
            full->Hide(TransitionMode::OpenOrClose);
            full->GetSceneObject().SetActive(false);
        }
        return;
    }
    // Stored first, so that the pick and its currencies are right even when no tile shows it.
    SelectResearch(research);
    if (SelectableResearchPanel* tile = TileOf(research)) Select(tile);
}

void ResearchScreen::SelectResearch(ResearchData* data) {
    researchData = data;
    UpdateResources(data);
}

void ResearchScreen::UpdateResources(const ResearchData* data) {
    // All panels are cleared first, because the new cost may use fewer currencies than the last
    // one.
    for (const auto& link : resources)
        if (auto* panel = Core::UI::Get(*this, link)) {
            panel->Hide(TransitionMode::OpenOrClose);
            panel->GetSceneObject().SetActive(false);
        }
    const IResearchEffect* next = data != nullptr ? data->NextLevelEffect() : nullptr;
    if (next == nullptr) return;
    std::size_t index = 0;
    for (const auto pair : next->Cost().Currencies()) {
        // With fewer panels than currencies the rest stays unseen (an authoring slip).
        if (index >= resources.size()) break;
        if (auto* panel = Core::UI::Get(*this, resources[index])) {
            panel->GetSceneObject().SetActive(true);
            panel->Show(std::any(pair.type), TransitionMode::OpenOrClose);
        }
        // Advances even when a link does not resolve, so each currency keeps its own position: the
        // second goes to panel 1 whether or not panel 0 exists.
        ++index;
    }
}

// Null only clears the mark and leaves the full panel untouched. Picking the marked tile again
// unmarks and marks it, so it ends up selected.
void ResearchScreen::Select(ISelectablePanel<ResearchData>* panel) {
    if (currentSelectedPanel != nullptr) currentSelectedPanel->Unselect();
    currentSelectedPanel = panel;
    if (panel == nullptr) return;
    panel->Select();
    if (auto* full = Core::UI::Get(*this, researchFullPanel)) {
        full->GetSceneObject().SetActive(true);
        full->Show(std::any(panel->Source()), TransitionMode::OpenOrClose);
    }
}

std::vector<ResearchSubType> ResearchScreen::ResearchesSubTypesByType(ResearchType type) {
    std::vector<ResearchSubType> subTypes;
    if (ResearchController* controller = Controller())
        for (const auto& data : controller->Researches()) {
            const ResearchSubType subType = data->research->SubType();
            // The search keeps each sub type once; a duplicate would make ShowTab list its
            // researches twice.
            if (ResearchSubExtensions::GetResearchType(subType) == type &&
                std::find(subTypes.begin(), subTypes.end(), subType) == subTypes.end())
                subTypes.push_back(subType);
        }
    std::sort(subTypes.begin(), subTypes.end());
    return subTypes;
}

int ResearchScreen::TabTypeToIndex(ResearchType type) const {
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].type == type) return static_cast<int>(i);
    return -1;
}

// Compares pointers, so data must not be null: a tile without a research has a null Source and
// would match.
SelectableResearchPanel* ResearchScreen::TileOf(const ResearchData* data) {
    for (const auto& link : tiles)
        if (auto* tile = Core::UI::Get(*this, link); tile != nullptr && tile->Source() == data)
            return tile;
    return nullptr;
}

void ResearchScreen::OnChildClick(ISelectablePanel<ResearchData>& child) {
    SelectResearch(child.Source());
    Select(&child);
}

void ResearchScreen::OnChildClick(ResearchFullPanel& child) {
    ResearchData* required = child.ShowRequirement();
    if (required == nullptr) return;
    // Opens this screen's own type again with the required research as its object, so ShowSelf can
    // switch to another tab if the research belongs there.
    if (auto* manager = Core::UI::UiManager::Instance())
        manager->ShowUiElement(UiElementType(), std::any(required), TransitionMode::OpenOrClose)
            .Forget();
}

void ResearchScreen::HideSelf(TransitionMode mode) {
    // Tab changes are cut off first, so that none can fill the tiles again while they are being
    // hidden.
    tabSub.Dispose();
    if (currentSelectedPanel != nullptr) currentSelectedPanel->Unselect();
    currentSelectedPanel = nullptr;
    for (const auto& link : tiles)
        if (auto* tile = Core::UI::Get(*this, link)) tile->Hide(mode);
    if (auto* full = Core::UI::Get(*this, researchFullPanel)) full->Hide(mode);
    if (auto* panel = Core::UI::Get(*this, gems)) panel->Hide(mode);
    for (const auto& link : resources)
        if (auto* panel = Core::UI::Get(*this, link)) panel->Hide(mode);
    // Forgetting the pick makes the next opening without a research start from the fallback tab.
    researchData = nullptr;
    currentTab = -1;
}

std::unique_ptr<Platform::Engine::Behaviour> ResearchScreen::Clone() const {
    auto copy = Fields().Clone(*this);
    CopyElementFields(static_cast<ResearchScreen&>(*copy));
    return copy;
}

}  // namespace Project
