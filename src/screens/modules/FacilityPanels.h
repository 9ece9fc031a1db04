#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "facility/facilities/FacilityTier.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/widgets/PriceButtons.h"
#include "presentation/ui/widgets/StateButtons.h"
#include "screens/modules/ModuleScreens.h"
#include "studio_library/localization/Localization.h"

namespace Project {

class IFacility;
class FacilitiesModuleController;

// The colours of a facility tile in one look.
struct FacilityMiniPanelSkin {
    Platform::Engine::Color selectedBg;
    Platform::Engine::Color selectedIconColor;
    Platform::Engine::Color builtBg;
    Platform::Engine::Color builtIconColor;
    Platform::Engine::Color finalBg;
    Platform::Engine::Color finalIcon;
    Platform::Engine::Color builtUnavailableBg;
    Platform::Engine::Color builtUnavailableIconColor;
    Platform::Engine::Color notBuiltBg;
    Platform::Engine::Color notBuiltIconColor;
    Platform::Engine::Color finalTierColor;
    Platform::Engine::Color upgradeAvailableColor;
    Platform::Engine::Color upgradeUnavailableColor;
    static const Platform::Engine::FieldTable<FacilityMiniPanelSkin>& Fields();
};

// The looks a facility tile can take and the active one.
struct FacilityMiniPanelConfig {
    std::vector<FacilityMiniPanelSkin> skins;
    std::int32_t index = 0;

    // The active look; a default look when none is authored.
    const FacilityMiniPanelSkin& GetSkin() const;
    // An index past the looks falls back to the first.
    void ActivateSkin(int newIndex);
    static const Platform::Engine::FieldTable<FacilityMiniPanelConfig>& Fields();
};

// One facility of a room as a tile: its picture, its tier and whether it can rise now. A tap
// is reported to the room screen.
class FacilityMiniPanel final : public Core::UI::UIElement {
public:
    IFacility* Facility = nullptr;
    FacilityMiniPanelConfig config;
    Core::UI::Target<Platform::Ui::Image> bg;
    Core::UI::Target<Platform::Ui::Image> stroke;
    Core::UI::Target<Platform::Ui::Image> icon;
    Core::UI::Target<Platform::Ui::Image> tierArrow;
    Core::UI::Target<Platform::Ui::Text> plusText;
    Core::UI::Target<Platform::Ui::Text> tierText;
    Core::UI::Target<Platform::Engine::SceneObject> finalTierText;
    Core::UI::Target<Platform::Ui::Button> button;
    Core::UI::Target<Platform::Ui::Image> tierBackground;
    Core::UI::Target<Platform::Ui::Image> boundTargetPicture;
    bool selected = false;

    // Shown with an IFacility*.
    void OnShow(const std::any& data, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void ToggleSelected(bool value);
    void ToggleBound(bool value);
    void SetBackground();
    void SetTierBackground();
    bool CanUpgradeFacility(const IFacility& facility) const;
    static const Platform::Engine::FieldTable<FacilityMiniPanel>& Fields();

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Refresh();
    void SetTierText();
    void UpdateTierSub();

    Platform::Rx::Subscription sub;
    Platform::Rx::Subscription tierWatch;
    int shownTier = 0;
};

// The stat lines of one facility tier and the mark of an area or bound effect.
class FacilityEffectPanel final : public Core::UI::UIElement {
public:
    std::vector<Core::UI::Target<StatInfoGroup>> statInfos;
    Core::UI::Target<Platform::Ui::Image> additionalEffectPicture;
    // Resource names of the two marks.
    std::string areaEffectSprite;
    std::string boundEffectSprite;

    // What the effect panel is shown with.
    struct Data {
        std::vector<StatInfo> stats;
        IFacility* facility = nullptr;
    };
    // Shown with a Data.
    void OnShow(const std::any& data, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode) override {}
    static const Platform::Engine::FieldTable<FacilityEffectPanel>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The selected facility of a room: its name, description, stats and the button that builds or
// upgrades it (or, when research or the obelisk holds it back, the way there).
class FacilityPanel final : public Core::UI::UIElement {
public:
    Core::UI::Target<FacilityEffectPanel> facilityEffectPanel;
    Core::UI::Target<FacilityMiniPanel> facilityMiniPanel;
    Core::UI::Target<Platform::Ui::Text> facilityName;
    Core::UI::Target<Platform::Ui::Text> description;
    Core::UI::Target<Core::UI::PriceButton> upgradeButton;
    Core::UI::Target<Core::UI::TransitionButton> researchButton;
    Core::UI::Target<Core::UI::TransitionButton> obeliskButton;
    Core::UI::Target<Platform::Ui::Text> buttonText;
    Larkspire::Utilities::Localization::LocalizableText build;
    Larkspire::Utilities::Localization::LocalizableText upgrade;

    // Shown with an IFacility*.
    void OnShow(const std::any& data, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void ShowResearch();
    void ShowObelisk();
    void UpdateButtonsState();
    IFacility* ShownFacility() const { return facility; }
    static const Platform::Engine::FieldTable<FacilityPanel>& Fields();

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    static Platform::Tasks::Task<void> UpgradeAndReport(Platform::Engine::Ref<FacilityPanel> self,
                                                        IFacility* facility);

    Platform::Rx::CompositeDisposable subs;
    IFacility* facility = nullptr;
    bool wired = false;
};

// All facilities of a room as a grid of tiles; it scrolls when they outgrow its rows.
class FacilityCollectionPanel final : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::ScrollRect> scroll;
    Core::UI::Target<Platform::Ui::RectTransform> content;
    std::vector<Core::UI::Target<FacilityMiniPanel>> miniPanels;
    std::int32_t normalModeHeight = 600;
    std::int32_t rowsUntilScroll = 3;
    std::int32_t elementsInARow = 6;
    // The grid of the tiles.
    float cellHeight = 150;
    float spacing = 20;
    float paddingTop = 10;
    float paddingBottom = 10;

    // What the collection is shown with.
    struct Data {
        FacilitiesModuleController* module = nullptr;
        std::int32_t index = 0;
        bool scrollToFacility = false;
    };
    // Shown with a Data.
    void OnShow(const std::any& data, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void UpdatePanel(int index, IFacility* facility);
    void SetSelected(int index, bool value);
    int Index(const FacilityMiniPanel& miniPanel) const;
    float GetHeight(int count) const;
    int RowsActive(int count) const;
    float TargetY(int index) const;
    void SetScroll(int index);
    static const Platform::Engine::FieldTable<FacilityCollectionPanel>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    FacilitiesModuleController* module = nullptr;
};

// Registers the facility panels' behaviours.
void RegisterFacilityPanelsContent();

}  // namespace Project
