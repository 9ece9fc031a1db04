#pragma once

#include <any>
#include <memory>

#include "economy/skipping/PartialSkippingButton.h"
#include "facility/facilities/FacilityTier.h"
#include "facility/facilities/FacilityTypes.h"
#include "facility/modules/ModuleTypes.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subscription.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/widgets/PriceButtons.h"
#include "presentation/ui/widgets/ProgressBars.h"
#include "scenarios/steps/ScreenContracts.h"
#include "studio_library/localization/Localization.h"

namespace Project {

class ModuleController;

// One stat line of a screen: its icon, its value now and, when it rises at the next tier, the
// rise.
class StatInfoGroup : public Platform::Engine::Behaviour {
public:
    Core::UI::Target<Platform::Ui::Image> statIcon;
    Core::UI::Target<Platform::Ui::Text> currentText;
    Core::UI::Target<Platform::Engine::SceneObject> separator;
    // Optional.
    Core::UI::Target<Platform::Ui::Text> deltaText;

    void Show(const StatInfo& info, FacilityType facilityType);
    void Hide();
    void SetTextColor(Platform::Engine::Color colour);
    static const Platform::Engine::FieldTable<StatInfoGroup>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A built room's name and how far its facilities are upgraded.
class ModuleHeaderPanel final : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Text> moduleName;
    Core::UI::Target<Core::UI::ProgressBar> facilitiesProgress;

    // Shown with the room's FacilitiesModuleController.
    void OnShow(const std::any& data, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode) override {}
    static const Platform::Engine::FieldTable<ModuleHeaderPanel>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// A room that can be built or is being built (screen 11): its name, description, picture, the
// stats it will give, its construction time and price and the build button; while it is built,
// the progress, the time left, the gem speed-up and the ad skip. Built, it closes and opens the
// room's built screen. Shown with the room's ModuleController.
class ModuleAvailableScreen final : public Core::UI::UiElementsRoot, public IModuleScreen {
public:
    Core::UI::Target<Platform::Ui::Text> moduleName;
    Core::UI::Target<Platform::Ui::Text> description;
    Core::UI::Target<Platform::Ui::Image> picture;
    Core::UI::Target<StatInfoGroup> time;
    Core::UI::Target<Platform::Engine::SceneObject> upgradesText;
    std::vector<Core::UI::Target<Platform::Ui::Image>> displayedStats;
    Core::UI::Target<Core::UI::PriceButton> buildButton;
    Larkspire::Utilities::Localization::LocalizableText buildText;
    Core::UI::Target<Core::UI::PriceButton> speedUpButton;
    Core::UI::Target<PartialSkippingButton> partialSkippingButton;
    Core::UI::Target<Core::UI::ProgressBar> constructionProgress;
    Core::UI::Target<Platform::Engine::SceneObject> requirementsPanel;
    Core::UI::Target<Platform::Ui::Text> requirementText;
    Core::UI::Target<Platform::Ui::Text> deploymentText;
    Core::UI::Target<Platform::Engine::SceneObject> backgroundStroke;
    Core::UI::Target<Platform::Engine::SceneObject> background;

    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::ModuleScreen_Available;
    }
    void ShowSelf(const std::any& data, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    IModule* Module() const override;
    static const Platform::Engine::FieldTable<ModuleAvailableScreen>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void OnState(ModuleController& module, ModuleState state);
    void SetAvailableState(ModuleController& module);
    void SetConstructingState(ModuleController& module);

    Platform::Rx::CompositeDisposable stateSubs;
    Platform::Rx::Subscription buttonSub;
    Platform::Rx::Subscription progressSub;
    Platform::Tweening::Tween cameraTween;
    ModuleController* module = nullptr;
};

// Registers the module screens' behaviours.
void RegisterModuleScreensContent();

}  // namespace Project
