/*
 * Declares the research screen, its tile and full-detail panels, and the selection interface
 * between them. The public targets are the layout's parts, while the private members hold what is
 * shown at the moment and the subscriptions that keep it fresh. Tiles report taps as
 * ISelectablePanel and the full panel reports its requirement click as itself; the screen handles
 * both and keeps the single current pick. Research pointers are plain and not owned by these
 * classes, and both panels clear theirs on hide.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "economy/research/ResearchInfo.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/utilities/UiExtension.h"
#include "presentation/ui/widgets/PlainButtons.h"
#include "presentation/ui/widgets/PriceButtons.h"
#include "screens/hud/GameViewScreen.h"
#include "studio_library/localization/Localization.h"

namespace Project {

class ResearchData;

// A list panel that can be picked; the list or screen above it keeps which one is.
template <typename T>
class ISelectablePanel {
public:
    virtual ~ISelectablePanel() = default;
    // The item the panel shows now; a tile gives null while it is hidden.
    virtual T* Source() const = 0;
    virtual void Select() = 0;
    // Must be harmless on a panel that is not selected, since ShowTab calls it on every tile it
    // resets.
    virtual void Unselect() = 0;
};

// One research as a tile: its icon, frame colours by state and its level badge.
class ResearchPanel : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Image> panelFrame;
    Core::UI::Target<Platform::Ui::Image> icon;
    Core::UI::Target<Platform::Ui::Image> levelPanel;
    Core::UI::Target<Platform::Ui::Text> level;
    Core::UI::Target<Platform::Ui::Text> progressLvl;
    Core::UI::Target<Platform::Ui::Text> title;
    Core::UI::Target<Platform::Engine::SceneObject> levelArrow;
    Core::UI::Target<Platform::Engine::SceneObject> plusText;
    Core::UI::Target<Platform::Engine::SceneObject> finalTierText;
    Core::UI::Target<Platform::Engine::SceneObject> progressBackground;
    // The frame and icon colours go in pairs, chosen together by UpdateFrameColor from max level,
    // started or not started.
    Platform::Engine::Color normalBackground{0.25f, 0.3f, 0.45f, 1};
    Platform::Engine::Color normalIcon{1, 1, 1, 1};
    Platform::Engine::Color finalBackground{0.75f, 0.6f, 0.2f, 1};
    Platform::Engine::Color finalIcon{1, 0.95f, 0.7f, 1};
    Platform::Engine::Color notResearchedBackground{0.18f, 0.18f, 0.22f, 1};
    Platform::Engine::Color notResearchedIcon{0.5f, 0.5f, 0.55f, 1};
    // These four colour the level badge: final tier at max level, progress while running or in
    // preview, and the last two for whether an upgrade can be started now.
    Platform::Engine::Color finalTierColor{0.75f, 0.6f, 0.2f, 1};
    Platform::Engine::Color progressColor{0.3f, 0.55f, 0.9f, 1};
    Platform::Engine::Color upgradeAvailableColor{0.36f, 0.84f, 0.38f, 1};
    Platform::Engine::Color upgradeUnavailableColor{0.55f, 0.55f, 0.6f, 1};
    // Makes the badge show just the current level, without arrow, plus or final tier text.
    bool previewMode = false;

    static const Platform::Engine::FieldTable<ResearchPanel>& Fields();
    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    ResearchData* Research() const { return research; }
    void UpdateDynamicInfo();
    // This and the next two methods need a research to be set; UpdateDynamicInfo checks that
    // before it calls them.
    void UpdateFrameColor();
    void UpdateLevelInfo();
    // Virtual so that a tile can add its progress bar and timer to the shared refresh.
    virtual void UpdateProgressInfo();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
    void CopyPanelFields(ResearchPanel& copy) const;

    // Set by OnShow and null again after OnHide; callbacks check it before they draw.
    ResearchData* research = nullptr;
    // Redraws the panel on each update of the shown research, until OnHide.
    Platform::Rx::Subscription updatedSub;
};

// A research tile of the screen's list: picked by a tap, marked while picked.
class SelectableResearchPanel : public ResearchPanel, public ISelectablePanel<ResearchData> {
public:
    // Its fill amount follows the research's Progress() and it is active only while the research
    // runs.
    Core::UI::Target<Platform::Ui::Image> progress;
    Core::UI::Target<Platform::Engine::SceneObject> selectedPanel;
    Core::UI::Target<Platform::Ui::Button> button;

    static const Platform::Engine::FieldTable<SelectableResearchPanel>& Fields();
    ResearchData* Source() const override { return research; }
    // Changed only by Select and Unselect; the screen makes sure that one tile at most is marked.
    bool Selected() const { return selected; }
    void Select() override;
    void Unselect() override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void UpdateProgressInfo() override;

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void ShowTimerProgress();

    bool selected = false;
    // Set by the first Awake so that the click handler is added once.
    bool listening = false;
    // The timer for the bar; it is replaced on each refresh and empty unless the research runs.
    Platform::Rx::Subscription progressSub;
};

// The picked research in full: effect, duration, requirements, price and, while it runs, its
// time left and gem speed-up.
class ResearchFullPanel : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Text> title;
    Core::UI::Target<Platform::Ui::Text> description;
    Core::UI::Target<Platform::Ui::Text> effect;
    Core::UI::Target<Platform::Engine::SceneObject> durationInfo;
    Core::UI::Target<Platform::Ui::Text> duration;
    Core::UI::Target<Platform::Engine::SceneObject> maxLevelPanel;
    Core::UI::Target<Platform::Engine::SceneObject> progressingPanel;
    // Shown only while an upgrade could be started, and blocked when a requirement is missing.
    Core::UI::Target<Core::UI::PriceButton> priceButton;
    // Shown only while the research runs; its price is refreshed on every tick.
    Core::UI::Target<Core::UI::PriceButton> speedUpButton;
    Core::UI::Target<Platform::Ui::Image> progress;
    Core::UI::Target<Platform::Ui::Text> progressValue;
    Core::UI::Target<Platform::Engine::SceneObject> requirements;
    Core::UI::Target<Platform::Engine::SceneObject> trackLevelRequirement;
    Core::UI::Target<Platform::Ui::Text> trackLevelValue;
    Core::UI::Target<Platform::Engine::SceneObject> researchRequirement;
    Core::UI::Target<Platform::Ui::Text> researchRequirementTitle;
    Core::UI::Target<Platform::Ui::Text> researchRequirementLevelValue;
    // Interactable only while the required research is missing; a click leads to that research.
    Core::UI::Target<Platform::Ui::Button> researchRequirementButton;

    static const Platform::Engine::FieldTable<ResearchFullPanel>& Fields();
    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    ResearchData* Research() const { return research; }
    // Returns whether the controller started the research; false also when none is shown.
    bool TryStartResearch();
    bool FinishResearch();
    // The research the next level still needs, or null.
    ResearchData* ShowRequirement() const;
    // Redraws all that depends on level and state, and starts or ends the progress timer. Needs a
    // research to be set.
    void UpdateInfo();
    // Called from UpdateInfo after the duration row is set, because it decides that row's
    // visibility again below max level.
    void UpdateRequirements();
    // The time-left text: whole seconds, rounded half to even.
    static std::string TimeLeftText(float secondsLeft);

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void ShowRunning();

    // Null while hidden, which turns the lasting click handlers into no-ops.
    ResearchData* research = nullptr;
    bool listening = false;
    Platform::Rx::Subscription updatedSub;
    // This and the speed-up click subscription are made in Awake and outlive a hide, unlike the
    // update and timer subscriptions.
    Platform::Rx::Subscription priceSub;
    Platform::Rx::Subscription speedUpClickSub;
    Platform::Rx::Subscription speedUpSub;
    Platform::Rx::Subscription progressSub;
};

// One tab of the research screen.
struct ResearchTabInfo {
    // Decides which researches the tab lists: those whose sub type belongs to this type.
    ResearchType type = ResearchType::Obelisk;
    Larkspire::Utilities::Localization::LocalizableText title;
    static const Platform::Engine::FieldTable<ResearchTabInfo>& Fields();
};

// The research tree in tabs (Research, 208). Opened with a ResearchData it picks that research
// and opens its tab; with anything else it opens on the Obelisk tab.
class ResearchScreen : public Core::UI::UiElementsRoot,
                       public Core::UI::IChildClickHandler<ISelectablePanel<ResearchData>>,
                       public Core::UI::IChildClickHandler<ResearchFullPanel> {
public:
    // The order matters: the button group's selected index is used directly as an index into this
    // list.
    std::vector<ResearchTabInfo> tabs;
    // The wallet amounts of the currencies the picked research's next level costs.
    std::vector<Core::UI::Target<CurrencyPanel>> resources;
    Core::UI::Target<CurrencyPanel> gems;
    Core::UI::Target<Platform::Ui::Text> tabName;
    Core::UI::Target<Core::UI::RadioButtonsGroup> tabButtons;
    Core::UI::Target<ResearchFullPanel> researchFullPanel;
    // The tiles, in list order; a tab shows as many as it has researches.
    std::vector<Core::UI::Target<SelectableResearchPanel>> tiles;

    static const Platform::Engine::FieldTable<ResearchScreen>& Fields();
    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::Research;
    }
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    // Ignores an index outside the tabs. Otherwise it refills the tiles and picks a research for
    // the tab, or closes the full panel when there is none.
    void ShowTab(int index);
    // Stores the pick and updates the currency panels only; marking a tile and filling the full
    // panel is left to Select.
    void SelectResearch(ResearchData* data);
    void UpdateResources(const ResearchData* data);
    void Select(ISelectablePanel<ResearchData>* panel);
    // The sub types of the type's researches, ascending, each once.
    static std::vector<ResearchSubType> ResearchesSubTypesByType(ResearchType type);
    // Gives the first tab of that type, or -1 when no tab has it.
    int TabTypeToIndex(ResearchType type) const;
    void OnChildClick(ISelectablePanel<ResearchData>& child) override;
    void OnChildClick(ResearchFullPanel& child) override;

    int CurrentTab() const { return currentTab; }
    ResearchData* SelectedResearch() const { return researchData; }
    // Finds the tile by pointer among those shown now; null when the research has no tile in the
    // open tab.
    SelectableResearchPanel* TileOf(const ResearchData* data);

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    // The pick outlives a tab refill as long as it belongs to the tab being opened; HideSelf
    // clears it.
    ResearchData* researchData = nullptr;
    // Points at one of the tiles and does not own it. It is reset before the tiles are refilled or
    // hidden.
    ISelectablePanel<ResearchData>* currentSelectedPanel = nullptr;
    // -1 until a tab has been shown and again after HideSelf.
    int currentTab = -1;
    // Listens to the tab buttons from ShowSelf until HideSelf.
    Platform::Rx::Subscription tabSub;
};

void RegisterEconomyScreensContent();

}  // namespace Project
