/*
 * Drives the facility part of a module screen: a grid of tiles, a detail panel for one facility,
 * and the stat lines inside that panel. Data arrives through OnShow as a std::any and is passed on
 * to child elements through their Show. While an element is shown, subscriptions to currency,
 * research and frame updates keep its colours and buttons current, and OnHide ends them. Callbacks
 * and the upgrade coroutine can outlive what they were made for, so they hold a Ref to the element
 * and check that it still shows the same facility before touching it. The field tables near the
 * end bind the authored names to the members.
 */
#include "screens/modules/FacilityPanels.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/research/ResearchController.h"
#include "facility/blocks/BlockController.h"
#include "facility/centers/CenterController.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/IFacility.h"
#include "facility/modules/ModuleController.h"
#include "framework/messages/ResearchMessages.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "lifecycle/game/Game.h"
#include "platform/assets/FieldTable.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/ui/content/UiJson.h"
#include "presentation/ui/looks/LooksJson.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/ui/utilities/UiExtension.h"
#include "screens/common/UiHelper.h"
#include "screens/modules/ModuleBuiltScreen.h"

namespace Project {

using Core::UI::Get;
using Core::UI::TransitionMode;
using Platform::Engine::FieldTable;
namespace F = Platform::Engine::Readers;

namespace {

// Whether a facility seen before a wait is still there: a facility on a scene object may be
// destroyed with its room meanwhile.
class FacilityLife {
public:
    // Must be built while the facility is known to exist, since the cast reads the object. A
    // facility that is not a FacilityBehaviour, or a null one, leaves onObject false, and Alive
    // then answers true for good.
    explicit FacilityLife(IFacility* facility)
        : behaviour(dynamic_cast<FacilityBehaviour*>(facility)),
          onObject(behaviour.Get() != nullptr) {}
    bool Alive() const { return !onObject || behaviour.Get() != nullptr; }

private:
    // Declared before onObject on purpose: members are initialised in declaration order, and
    // onObject is worked out from this reference.
    Platform::Engine::Ref<FacilityBehaviour> behaviour;
    // Remembers the answer from construction. Later an empty reference alone could not tell a
    // destroyed facility from one that never was on a scene object.
    bool onObject;
};

void SetShown(Platform::Engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

template <typename T>
void SetShown(const Platform::Engine::Behaviour& owner, const Core::UI::Target<T>& target,
              bool shown) {
    // An unlinked target is skipped, so a layout may leave out a widget without its panel having
    // to check.
    if (T* behaviour = Get(owner, target)) behaviour->GetSceneObject().SetActive(shown);
}

// Null both when the game has no research controller and when it has one of another type; callers
// handle the two alike.
ResearchController* Research() {
    return dynamic_cast<ResearchController*>(Game::ResearchController());
}

// Without a research controller nothing holds a tier back.
bool ResearchAllows(const IFacility& facility) {
    ResearchController* research = Research();
    return research == nullptr || research->CanUpgrade(facility);
}

// Without a broker this gives an empty stream, so callers can merge or subscribe without a check
// of their own; they just get no message.
Platform::Rx::Observable<Messages::ResearchFinishedMessage> ResearchFinished() {
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        return broker->Receive<Messages::ResearchFinishedMessage>();
    return Platform::Rx::Observable<Messages::ResearchFinishedMessage>::Empty();
}

// Does nothing when there is no manager or no active built screen, so it can be called after any
// jump to another screen.
void HideActiveBuiltScreen() {
    auto* manager = Core::UI::UiManager::Instance();
    if (manager == nullptr) return;
    if (auto* screen = manager->GetActiveUiElement<ModuleBuiltScreen>())
        screen->Hide(TransitionMode::OpenOrClose);
}

}  // namespace

// --- FacilityMiniPanelConfig -----------------------------------------------------------------

const FacilityMiniPanelSkin& FacilityMiniPanelConfig::GetSkin() const {
    // Static because the method returns a reference, which has to stay valid after the call.
    static const FacilityMiniPanelSkin fallback{};
    if (skins.empty()) return fallback;
    // The index is checked again here, as it is a public field that is also read from authored
    // data and need not have passed through ActivateSkin. With 2 skins, an index of 5 gives skin
    // 0.
    return skins[index >= 0 && index < static_cast<int>(skins.size()) ? index : 0];
}

// Changes only the index. A tile already on screen keeps its colours until SetBackground and
// SetTierBackground run again.
void FacilityMiniPanelConfig::ActivateSkin(int newIndex) {
    index = newIndex >= 0 && newIndex < static_cast<int>(skins.size()) ? newIndex : 0;
}

// --- FacilityMiniPanel -----------------------------------------------------------------------

void FacilityMiniPanel::Start() {
    UIElement::Start();
    if (auto* tap = Get(*this, button)) {
        // The handler holds a Ref and resolves it at the tap, so a tap that arrives after the tile
        // is destroyed does nothing.
        const Platform::Engine::Ref<FacilityMiniPanel> self(this);
        tap->onClick.push_back([self] {
            if (FacilityMiniPanel* panel = self.Get()) Core::UI::UiExtension::ChildClick(*panel);
        });
    }
}

// The std::any must hold exactly an IFacility*: a pointer to a derived class does not match and
// throws bad_any_cast. A null facility throws too, before the tile's state changes. The selected
// flag is left as it was, so callers that need another value set it after Show and repaint.
void FacilityMiniPanel::OnShow(const std::any& data, TransitionMode) {
    IFacility* const* shown = std::any_cast<IFacility*>(&data);
    if (shown == nullptr) throw std::bad_any_cast();
    if (*shown == nullptr) throw std::invalid_argument("facility: a tile needs a facility");
    Facility = *shown;
    // Without an info or a picture name the image keeps the sprite it had.
    if (auto* image = Get(*this, icon); image != nullptr && Facility->FacilityInfo() != nullptr &&
                                        !Facility->FacilityInfo()->picture.empty())
        image->sprite = Platform::Engine::Resources::Load<Platform::Engine::Sprite>(
            Facility->FacilityInfo()->picture);
    Refresh();
    // The tier has no stream of its own: watch it every frame while shown.
    const Platform::Engine::Ref<FacilityMiniPanel> self(this);
    // Kept only to compare with the tile's current facility, which tells whether the tile has
    // since been hidden or given another one. It may be dereferenced only after that comparison
    // and the life check.
    IFacility* const watched = Facility;
    const FacilityLife life(Facility);
    // Recorded before the watch starts, so the first frame finds no difference and does not repeat
    // the Refresh above.
    shownTier = Facility->CurrentTier();
    tierWatch = Core::ObservableTriggerExtensions::UntilPurge(Platform::Rx::EveryUpdate(), *this)
                    .Subscribe([self, watched, life](std::int64_t) {
                        FacilityMiniPanel* panel = self.Get();
                        // Compares addresses only, so it is valid even if the facility has been
                        // destroyed. The life check has to come next, before CurrentTier is called
                        // through the pointer.
                        if (panel == nullptr || panel->Facility != watched) return;
                        if (!life.Alive()) return;
                        if (watched->CurrentTier() == panel->shownTier) return;
                        panel->shownTier = watched->CurrentTier();
                        panel->Refresh();
                    });
    // Undoes the SetActive(false) of a forced hide; a tile reused after one would otherwise stay
    // invisible.
    GetSceneObject().SetActive(true);
}

// Needs a non-null Facility, because the last two steps read it unchecked. The subscription is
// renewed along with the looks since each tier has its own next cost to listen to.
void FacilityMiniPanel::Refresh() {
    SetBackground();
    SetTierBackground();
    UpdateTierSub();
    SetTierText();
}

// The final tier returns true before the next tier's cost is read, as there is no next tier to pay
// for. Otherwise both the currency and the research must allow the step.
bool FacilityMiniPanel::CanUpgradeFacility(const IFacility& facility) const {
    if (facility.IsFinalTier()) return true;
    return facility.NextTierCost().CanSpend() && ResearchAllows(facility);
}

// The first matching state picks the colours: final, then selected, then built, then not built. A
// selected tile at the final tier thus gets the final colours, and only its stroke shows the
// selection. Whether the upgrade is affordable matters only for a built, unselected tile below the
// final tier.
void FacilityMiniPanel::SetBackground() {
    const FacilityMiniPanelSkin& skin = config.GetSkin();
    // Set before the null check, so the stroke follows the selection even on a tile without a
    // facility.
    if (auto* image = Get(*this, stroke)) image->SetEnabled(selected);
    if (Facility == nullptr) return;
    const bool final = Facility->IsFinalTier();
    const bool built = Facility->IsBuilt();
    const bool affordable = built && !final && CanUpgradeFacility(*Facility);
    if (auto* image = Get(*this, bg))
        image->color = final      ? skin.finalBg
                       : selected ? skin.selectedBg
                       : built    ? (affordable ? skin.builtBg : skin.builtUnavailableBg)
                                  : skin.notBuiltBg;
    if (auto* image = Get(*this, icon))
        image->color = final      ? skin.finalIcon
                       : selected ? skin.selectedIconColor
                       : built ? (affordable ? skin.builtIconColor : skin.builtUnavailableIconColor)
                               : skin.notBuiltIconColor;
}

// Unlike SetBackground, this ignores selection and whether the facility is built: an unbuilt
// facility that can be paid for and is not held back by research gets the available colour.
void FacilityMiniPanel::SetTierBackground() {
    if (Facility == nullptr) return;
    const FacilityMiniPanelSkin& skin = config.GetSkin();
    if (auto* image = Get(*this, tierBackground))
        image->color = Facility->IsFinalTier()         ? skin.finalTierColor
                       : CanUpgradeFacility(*Facility) ? skin.upgradeAvailableColor
                                                       : skin.upgradeUnavailableColor;
}

// An unbuilt facility shows the plus, a built one below the final tier shows its number and the
// arrow, and the final tier shows its own mark. A facility at tier 2 with a tier 3 to come reads
// "2" with an arrow. Facility must not be null.
void FacilityMiniPanel::SetTierText() {
    const bool built = Facility->IsBuilt();
    const bool final = Facility->IsFinalTier();
    if (auto* text = Get(*this, plusText)) text->SetEnabled(!built);
    if (auto* image = Get(*this, tierArrow)) image->SetEnabled(built && !final);
    if (auto* text = Get(*this, tierText)) {
        text->SetEnabled(built && !final);
        if (built) text->text = std::to_string(Facility->CurrentTier());
    }
    SetShown(Get(*this, finalTierText), final);
}

void FacilityMiniPanel::UpdateTierSub() {
    // The old subscription belongs to the previous tier's cost or to another facility. It is
    // dropped before the final tier check, so a facility that reaches its last tier stops
    // listening.
    sub.Dispose();
    if (Facility->IsFinalTier()) return;
    const Platform::Engine::Ref<FacilityMiniPanel> self(this);
    IFacility* const watched = Facility;
    const FacilityLife life(Facility);
    // Repaints the colours only. Calling Refresh here would come back to UpdateTierSub and dispose
    // the subscription from inside its own callback.
    const auto recolour = [self, watched, life] {
        FacilityMiniPanel* panel = self.Get();
        if (panel == nullptr || panel->Facility != watched || !life.Alive()) return;
        panel->SetBackground();
        panel->SetTierBackground();
    };
    // Currency and research both decide CanUpgradeFacility, so the two streams are merged into one
    // signal and either one triggers the repaint.
    sub = Facility->NextTierCost()
              .CurrencyChangedSub()
              .Merge(ResearchFinished().AsUnit())
              .Subscribe([recolour](Platform::Rx::Unit) { recolour(); });
}

void FacilityMiniPanel::OnHide(TransitionMode mode) {
    // With the facility cleared, a callback that still runs finds a mismatch with the one it
    // watches and returns.
    Facility = nullptr;
    // Only a mode that includes Force switches the object off here; with other modes it stays
    // active.
    if ((mode & TransitionMode::Force) == TransitionMode::Force) GetSceneObject().SetActive(false);
    sub.Dispose();
    tierWatch.Dispose();
}

void FacilityMiniPanel::ToggleSelected(bool value) {
    selected = value;
    SetBackground();
}

void FacilityMiniPanel::ToggleBound(bool value) {
    if (auto* image = Get(*this, boundTargetPicture)) image->SetEnabled(value);
}

// --- FacilityEffectPanel ---------------------------------------------------------------------

void FacilityEffectPanel::OnShow(const std::any& data, TransitionMode) {
    const Data& shown = std::any_cast<const Data&>(data);
    // With no facility the lines are still shown, with the type None.
    const FacilityType type =
        shown.facility != nullptr ? shown.facility->FacilityType() : FacilityType::None;
    for (std::size_t i = 0; i < statInfos.size(); ++i) {
        StatInfoGroup* group = Get(*this, statInfos[i]);
        if (group == nullptr) continue;
        if (i < shown.stats.size()) {
            group->GetSceneObject().SetActive(true);
            group->Show(shown.stats[i], type);
        } else {
            group->Hide();
            group->GetSceneObject().SetActive(false);
        }
    }
    if (shown.stats.size() > statInfos.size())
        Platform::Log::Error("FacilityEffectPanel: " + std::to_string(shown.stats.size()) +
                             " stats for " + std::to_string(statInfos.size()) + " lines");
    if (auto* image = Get(*this, additionalEffectPicture)) {
        // Stays null when the facility has neither effect, which hides the picture. An area effect
        // wins when both apply. If a mark is chosen but its resource name is empty, the picture is
        // shown with the sprite it already has.
        const std::string* mark = nullptr;
        if (shown.facility != nullptr && shown.facility->IsAreaEffect())
            mark = &areaEffectSprite;
        else if (shown.facility != nullptr && shown.facility->IsBoundSource())
            mark = &boundEffectSprite;
        if (mark != nullptr && !mark->empty())
            image->sprite = Platform::Engine::Resources::Load<Platform::Engine::Sprite>(*mark);
        image->GetSceneObject().SetActive(mark != nullptr);
    }
}

// --- FacilityPanel ---------------------------------------------------------------------------

void FacilityPanel::Start() {
    UIElement::Start();
    // The handlers are appended to a list, so a second run would make one tap open the screen
    // twice.
    if (wired) return;
    wired = true;
    const Platform::Engine::Ref<FacilityPanel> self(this);
    if (auto* button = Get(*this, researchButton))
        button->onClick.push_back([self] {
            if (FacilityPanel* panel = self.Get()) panel->ShowResearch();
        });
    if (auto* button = Get(*this, obeliskButton))
        button->onClick.push_back([self] {
            if (FacilityPanel* panel = self.Get()) panel->ShowObelisk();
        });
}

void FacilityPanel::OnShow(const std::any& data, TransitionMode mode) {
    facility = std::any_cast<IFacility*>(data);
    if (facility == nullptr) throw std::invalid_argument("facility: the panel needs a facility");
    // Drops the subscriptions of the previous show. Otherwise showing the same facility twice
    // would leave two click handlers, and one tap would start two upgrades.
    subs.Clear();
    if (auto* mini = Get(*this, facilityMiniPanel)) {
        mini->Show(std::any(facility), mode);
        // The tile in this panel is never drawn as selected or bound. The repaint is needed
        // because the flag is a plain field and changing it does not touch the colours.
        mini->selected = false;
        mini->SetBackground();
        mini->ToggleBound(false);
    }
    const Project::FacilityInfo* info = facility->FacilityInfo();
    if (auto* text = Get(*this, facilityName)) text->text = info != nullptr ? info->title : "";
    if (auto* text = Get(*this, description))
        text->text = UiHelper::TextFormatStyle(info != nullptr ? info->description : "");

    // The final tier lists its own stats, a built facility the current tier's stats set against
    // the next tier, and an unbuilt one those of the tier it would get first.
    std::vector<StatInfo> stats;
    if (facility->IsFinalTier()) {
        stats = facility->CurrentTierInfo().MeaningfulStatInfos(true);
        SetShown(*this, upgradeButton, false);
        SetShown(*this, researchButton, false);
        SetShown(*this, obeliskButton, false);
    } else {
        UpdateButtonsState();
        const bool built = facility->IsBuilt();
        stats = built ? facility->CurrentTierInfo().MeaningfulStatInfos(facility->NextTierInfo())
                      : facility->NextTierInfo().MeaningfulStatInfos(false);
        if (auto* button = Get(*this, upgradeButton)) {
            button->SetPrice(facility->NextTierCost(), true, true);
            button->SetBlocked(facility->IsUpgradeForbidden());
            const Platform::Engine::Ref<FacilityPanel> self(this);
            // The click is tied to the facility shown now, not to whatever the member holds later;
            // UpgradeAndReport compares the two before it starts.
            IFacility* const target = facility;
            subs.Add(Core::ObservableTriggerExtensions::UntilPurge(button->OnClick(), *this)
                         .Subscribe([self, target](Platform::Rx::Unit) {
                             UpgradeAndReport(self, target).Forget();
                         }));
        }
        if (auto* text = Get(*this, buttonText))
            text->text = built ? upgrade.Localize() : build.Localize();
        const Platform::Engine::Ref<FacilityPanel> self(this);
        // Finished research can lift the hold on this facility, so the research button has to give
        // way to the upgrade button while the panel is open.
        subs.Add(Core::ObservableTriggerExtensions::UntilPurge(ResearchFinished(), *this)
                     .Subscribe([self](const Messages::ResearchFinishedMessage&) {
                         FacilityPanel* panel = self.Get();
                         if (panel != nullptr && panel->facility != nullptr)
                             panel->UpdateButtonsState();
                     }));
    }
    if (auto* effects = Get(*this, facilityEffectPanel))
        effects->Show(std::any(FacilityEffectPanel::Data{std::move(stats), facility}), mode);
}

// Static and given a Ref instead of using this, because the panel can be destroyed while the
// coroutine is suspended. The parameters live in the coroutine's own frame and stay valid after
// the wait.
Platform::Tasks::Task<void> FacilityPanel::UpgradeAndReport(
    Platform::Engine::Ref<FacilityPanel> self, IFacility* facility) {
    FacilityPanel* panel = self.Get();
    if (panel == nullptr || panel->facility != facility) co_return;
    // Taken before the wait, while the facility is still there to be inspected.
    const FacilityLife life(facility);
    const bool upgraded = co_await facility->Upgrade(false);
    // The panel may be gone or show another facility, and the facility may be gone with its
    // room, by the time the upgrade ends.
    panel = self.Get();
    // Checks life before anything is read through the facility pointer. A failed upgrade, or a
    // panel that has moved on, ends here with neither log nor click.
    if (!upgraded || !life.Alive() || panel == nullptr || panel->facility != facility) co_return;
    const Project::FacilityInfo* info = facility->FacilityInfo();
    Platform::Log::Info("FacilityPanel: " + (info != nullptr ? info->title : std::string("?")) +
                        " upgraded to tier " + std::to_string(facility->CurrentTier()));
    // Makes the same report as a tap on a tile.
    Core::UI::UiExtension::ChildClick(*panel);
}

// Exactly one of the three buttons is shown. A forbidden upgrade shows the obelisk button whatever
// the research says; otherwise research decides between the upgrade and research buttons. The
// price plays no part here.
void FacilityPanel::UpdateButtonsState() {
    if (facility == nullptr) return;
    const bool canUpgrade = ResearchAllows(*facility);
    const bool forbidden = facility->IsUpgradeForbidden();
    SetShown(*this, upgradeButton, canUpgrade && !forbidden);
    SetShown(*this, researchButton, !canUpgrade && !forbidden);
    SetShown(*this, obeliskButton, forbidden);
}

void FacilityPanel::ShowResearch() {
    ResearchController* research = Research();
    if (facility == nullptr || research == nullptr) return;
    ResearchData* found = research->FindResearch(*facility);
    // When no research is found for the facility, the method leaves before the built screen is
    // hidden, so the player is not left without a screen.
    if (found == nullptr) return;
    if (auto* manager = Core::UI::UiManager::Instance())
        manager
            ->ShowUiElement(Core::UI::UiElementType::Research, std::any(found),
                            TransitionMode::OpenOrClose)
            .Forget();
    HideActiveBuiltScreen();
}

void FacilityPanel::ShowObelisk() {
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    if (center == nullptr) return;
    // Without an obelisk block of this type no cleanup screen opens, yet the built screen is still
    // hidden; only a missing center leaves it open.
    if (auto* obelisk = dynamic_cast<BlockController*>(center->ObeliskBlock()))
        obelisk->ShowCleanupScreen();
    HideActiveBuiltScreen();
}

void FacilityPanel::OnHide(TransitionMode mode) {
    subs.Clear();
    if (auto* mini = Get(*this, facilityMiniPanel)) mini->Hide(mode);
    if (auto* effects = Get(*this, facilityEffectPanel)) effects->Hide(mode);
    if (auto* button = Get(*this, upgradeButton)) button->Hide(mode);
    // Clearing this also stops an upgrade still in progress from reporting to a hidden panel,
    // since its comparison after the wait then fails.
    facility = nullptr;
}

// --- FacilityCollectionPanel -----------------------------------------------------------------

void FacilityCollectionPanel::OnShow(const std::any& data, TransitionMode) {
    const Data& shown = std::any_cast<const Data&>(data);
    if (shown.module == nullptr) return;
    module = shown.module;
    const std::vector<FacilityBehaviour*> facilities = module->Facilities();
    const int n = static_cast<int>(facilities.size());
    // Compares the capacity of the visible rows with the module's FacilitiesAmount, not with the
    // length of the list. With the defaults 3 * 6 = 18, so 18 facilities stay fixed and 19 scroll.
    const bool scrolls = rowsUntilScroll * elementsInARow < module->FacilitiesAmount();
    if (auto* area = Get(*this, scroll)) area->SetEnabled(scrolls);
    if (shown.scrollToFacility && scrolls) SetScroll(shown.index);
    // An index outside the list, such as -1, is allowed: there is no source, so no tile is marked
    // as bound, and none is selected either.
    const IFacility* source = shown.index >= 0 && shown.index < n
                                  ? static_cast<IFacility*>(facilities[shown.index])
                                  : nullptr;
    const bool bound = source != nullptr && source->IsBoundSource();
    const int tiles = static_cast<int>(miniPanels.size());
    if (n > tiles)
        Platform::Log::Error("FacilityCollectionPanel: " + std::to_string(n) + " facilities for " +
                             std::to_string(tiles) + " tiles");
    // Bounded by both counts, so surplus facilities are only logged and surplus tiles are left to
    // the loop below.
    for (int i = 0; i < std::min(n, tiles); ++i) {
        FacilityMiniPanel* tile = Get(*this, miniPanels[i]);
        if (tile == nullptr) continue;
        // The conversion to IFacility* matters: a std::any holding a FacilityBehaviour* would be
        // rejected by the tile's OnShow.
        IFacility* facility = facilities[i];
        tile->Show(std::any(facility), TransitionMode::OpenOrClose);
        // Set after Show and followed by a repaint, because the tile was painted there with the
        // selection of its earlier use.
        tile->selected = i == shown.index;
        tile->SetBackground();
        tile->ToggleBound(bound && facility->IsBoundTargetFor(source));
    }
    // Force is needed to switch the unused tiles off; without it they would stay visible. The loop
    // does not run when there are at least as many facilities as tiles.
    for (int i = n; i < tiles; ++i)
        if (FacilityMiniPanel* tile = Get(*this, miniPanels[i])) tile->Hide(TransitionMode::Force);
    if (auto* area = Get(*this, scroll))
        if (auto* rect = area->GetSceneObject().GetBehaviour<Platform::Ui::RectTransform>()) {
            Platform::Vector2 size = rect->sizeDelta;
            size.y = GetHeight(n);
            rect->sizeDelta = size;
        }
}

// Rounds up, so a partly filled row counts: with 6 in a row, 12 tiles make 2 rows and 13 make 3.
// No tiles make 0 rows.
int FacilityCollectionPanel::RowsActive(int count) const {
    if (elementsInARow <= 0) return 0;
    return count / elementsInARow + (count % elementsInARow != 0 ? 1 : 0);
}

// Gaps lie only between rows, hence rows - 1, kept from going below 0 for an empty grid. With the
// default sizes, 7 tiles make 2 rows: 300 + 20 + 10 + 10 = 340. Four rows would need 680 and are
// capped at 600.
float FacilityCollectionPanel::GetHeight(int count) const {
    const int rows = RowsActive(count);
    const float height = cellHeight * static_cast<float>(rows) +
                         spacing * static_cast<float>(std::max(rows - 1, 0)) + paddingTop +
                         paddingBottom;
    return std::min(height, static_cast<float>(normalModeHeight));
}

// The integer division gives the row, and every tile in a row shares one offset. With the default
// sizes, index 13 is in row 2, so the result is 2 * 170 = 340. The top padding is not added.
float FacilityCollectionPanel::TargetY(int index) const {
    if (elementsInARow <= 0) return 0;
    return (spacing + cellHeight) * static_cast<float>(index / elementsInARow);
}

// Replaces only y and keeps the content's other coordinate. The index is not checked here.
void FacilityCollectionPanel::SetScroll(int index) {
    if (auto* rect = Get(*this, content)) {
        Platform::Vector2 position = rect->LocalPosition();
        position.y = TargetY(index);
        rect->SetLocalPosition(position);
    }
}

// Shows the tile anew with the given facility but leaves its selected flag and bound mark alone. A
// bad index or a null facility is ignored, so the tile's OnShow does not throw for it.
void FacilityCollectionPanel::UpdatePanel(int index, IFacility* facility) {
    if (index < 0 || index >= static_cast<int>(miniPanels.size()) || facility == nullptr) return;
    if (FacilityMiniPanel* tile = Get(*this, miniPanels[index]))
        tile->Show(std::any(facility), TransitionMode::OpenOrClose);
}

// Ignores an index out of range, so the -1 that Index returns for an unknown tile can be passed
// straight in.
void FacilityCollectionPanel::SetSelected(int index, bool value) {
    if (index < 0 || index >= static_cast<int>(miniPanels.size())) return;
    if (FacilityMiniPanel* tile = Get(*this, miniPanels[index])) tile->ToggleSelected(value);
}

// Finds the tile by address, so it must be the very object linked in the grid, not a copy.
int FacilityCollectionPanel::Index(const FacilityMiniPanel& miniPanel) const {
    for (std::size_t i = 0; i < miniPanels.size(); ++i)
        if (Get(*this, miniPanels[i]) == &miniPanel) return static_cast<int>(i);
    return -1;
}

// Returns the content to the top, so the next show does not begin at an old scroll position, and
// hides every linked tile, which ends the tiles' subscriptions.
void FacilityCollectionPanel::OnHide(TransitionMode mode) {
    if (auto* rect = Get(*this, content)) {
        if (rect->LocalPosition().y != 0) rect->SetLocalPosition(Platform::Vector2{});
    }
    for (const auto& target : miniPanels)
        if (FacilityMiniPanel* tile = Get(*this, target)) tile->Hide(mode);
    module = nullptr;
}

// --- Fields ----------------------------------------------------------------------------------

const FieldTable<FacilityMiniPanelSkin>& FacilityMiniPanelSkin::Fields() {
    using T = FacilityMiniPanelSkin;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The same holds for the other tables below. The quoted names are the keys of the
    // authored data and must change together with it.
    static const auto table =
        FieldTable<T>()
            .Field("selectedBg", &T::selectedBg, F::Colour())
            .Field("selectedIconColor", &T::selectedIconColor, F::Colour())
            .Field("builtBg", &T::builtBg, F::Colour())
            .Field("builtIconColor", &T::builtIconColor, F::Colour())
            .Field("finalBg", &T::finalBg, F::Colour())
            .Field("finalIcon", &T::finalIcon, F::Colour())
            .Field("builtUnavailableBg", &T::builtUnavailableBg, F::Colour())
            .Field("builtUnavailableIconColor", &T::builtUnavailableIconColor, F::Colour())
            .Field("notBuiltBg", &T::notBuiltBg, F::Colour())
            .Field("notBuiltIconColor", &T::notBuiltIconColor, F::Colour())
            .Field("finalTierColor", &T::finalTierColor, F::Colour())
            .Field("upgradeAvailableColor", &T::upgradeAvailableColor, F::Colour())
            .Field("upgradeUnavailableColor", &T::upgradeUnavailableColor, F::Colour());
    return table;
}

const FieldTable<FacilityMiniPanelConfig>& FacilityMiniPanelConfig::Fields() {
    using T = FacilityMiniPanelConfig;
    // The index range does not depend on how many skins are listed, which is why GetSkin still
    // checks it.
    static const auto table =
        FieldTable<T>()
            .Field("skins", &T::skins, F::ArrayOf(F::Object<FacilityMiniPanelSkin>()))
            .Field("index", &T::index, F::Number<std::int32_t>(0, 100));
    return table;
}

const FieldTable<FacilityMiniPanel>& FacilityMiniPanel::Fields() {
    using T = FacilityMiniPanel;
    using Platform::Ui::Image;
    using Platform::Ui::Text;
    // Only authored settings and links are listed. The facility, the selection, the shown tier and
    // the subscriptions belong to a running tile and are set up by showing it.
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("config", &T::config, F::Object<FacilityMiniPanelConfig>())
            .Field("bg", &T::bg, F::LinkTo<Image>())
            .Field("stroke", &T::stroke, F::LinkTo<Image>())
            .Field("icon", &T::icon, F::LinkTo<Image>())
            .Field("tierArrow", &T::tierArrow, F::LinkTo<Image>())
            .Field("plusText", &T::plusText, F::LinkTo<Text>())
            .Field("tierText", &T::tierText, F::LinkTo<Text>())
            .Field("finalTierText", &T::finalTierText, F::LinkTo<Platform::Engine::SceneObject>())
            .Field("button", &T::button, F::LinkTo<Platform::Ui::Button>())
            .Field("tierBackground", &T::tierBackground, F::LinkTo<Image>())
            .Field("boundTargetPicture", &T::boundTargetPicture, F::LinkTo<Image>());
    return table;
}
// Goes through the field table, so a new authored member has to be added there for the copy to
// take account of it.
std::unique_ptr<Platform::Engine::Behaviour> FacilityMiniPanel::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<FacilityEffectPanel>& FacilityEffectPanel::Fields() {
    using T = FacilityEffectPanel;
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("statInfos", &T::statInfos, F::ArrayOf(F::LinkTo<StatInfoGroup>()))
            .Field("additionalEffectPicture", &T::additionalEffectPicture,
                   F::LinkTo<Platform::Ui::Image>())
            .Field("areaEffectSprite", &T::areaEffectSprite, F::String())
            .Field("boundEffectSprite", &T::boundEffectSprite, F::String());
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> FacilityEffectPanel::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<FacilityPanel>& FacilityPanel::Fields() {
    using T = FacilityPanel;
    using Platform::Ui::Text;
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("facilityEffectPanel", &T::facilityEffectPanel, F::LinkTo<FacilityEffectPanel>())
            .Field("facilityMiniPanel", &T::facilityMiniPanel, F::LinkTo<FacilityMiniPanel>())
            .Field("facilityName", &T::facilityName, F::LinkTo<Text>())
            .Field("description", &T::description, F::LinkTo<Text>())
            .Field("upgradeButton", &T::upgradeButton, F::LinkTo<Core::UI::PriceButton>())
            .Field("researchButton", &T::researchButton, F::LinkTo<Core::UI::TransitionButton>())
            .Field("obeliskButton", &T::obeliskButton, F::LinkTo<Core::UI::TransitionButton>())
            .Field("buttonText", &T::buttonText, F::LinkTo<Text>())
            .Field("build", &T::build, Core::UI::Json::ReadLocalizableTextValue)
            .Field("upgrade", &T::upgrade, Core::UI::Json::ReadLocalizableTextValue);
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> FacilityPanel::Clone() const {
    return Fields().Clone(*this);
}

const FieldTable<FacilityCollectionPanel>& FacilityCollectionPanel::Fields() {
    using T = FacilityCollectionPanel;
    // Rows and elements per row start at 1, which suits the divisions in RowsActive and TargetY;
    // both also guard against 0, as the fields are public and can be set in code.
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("scroll", &T::scroll, F::LinkTo<Platform::Ui::ScrollRect>())
            .Field("content", &T::content, F::LinkTo<Platform::Ui::RectTransform>())
            .Field("miniPanels", &T::miniPanels, F::ArrayOf(F::LinkTo<FacilityMiniPanel>()))
            .Field("normalModeHeight", &T::normalModeHeight, F::Number<std::int32_t>(0, 10000))
            .Field("rowsUntilScroll", &T::rowsUntilScroll, F::Number<std::int32_t>(1, 100))
            .Field("elementsInARow", &T::elementsInARow, F::Number<std::int32_t>(1, 100))
            .Field("cellHeight", &T::cellHeight, F::Number<float>(0, 10000))
            .Field("spacing", &T::spacing, F::Number<float>(0, 10000))
            .Field("paddingTop", &T::paddingTop, F::Number<float>(0, 10000))
            .Field("paddingBottom", &T::paddingBottom, F::Number<float>(0, 10000));
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> FacilityCollectionPanel::Clone() const {
    return Fields().Clone(*this);
}

// Ties each behaviour's type name to its field table. It has to run before content that uses these
// names is loaded.
void RegisterFacilityPanelsContent() {
    using Platform::Engine::RegisterBehaviourFields;
    RegisterBehaviourFields<FacilityMiniPanel>("FacilityMiniPanel");
    RegisterBehaviourFields<FacilityEffectPanel>("FacilityEffectPanel");
    RegisterBehaviourFields<FacilityPanel>("FacilityPanel");
    RegisterBehaviourFields<FacilityCollectionPanel>("FacilityCollectionPanel");
}

}  // namespace Project
