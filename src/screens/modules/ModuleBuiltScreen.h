#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/ReactiveProperty.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Skins.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/utilities/UiExtension.h"
#include "scenarios/steps/ScreenContracts.h"
#include "screens/modules/FacilityPanels.h"
#include "screens/modules/ModuleScreens.h"

namespace Platform::Engine {
class Material;
}

namespace Project {

class FacilitiesModuleController;
class IFacility;

// A built room with facilities (screen 13 unless authored otherwise): its name and progress,
// the selected facility's panel, all its facilities, and paging through the room's group.
// Shown with the room's controller, or with a Page to open it at a facility.
class ModuleBuiltScreen : public Core::UI::UiElementsRoot,
                          public Core::UI::IChildClickHandler<FacilityPanel>,
                          public Core::UI::IChildClickHandler<FacilityMiniPanel>,
                          public IModuleScreen {
public:
    // A room opened at one of its facilities; the collection scrolls to it.
    struct Page {
        FacilitiesModuleController* module = nullptr;
        std::int32_t index = 0;
    };

    Core::UI::UiElementType elementType = Core::UI::UiElementType::ModuleScreen_Built;
    Core::UI::Target<Core::UI::SkinSwitcher> skins;
    Core::UI::Target<ModuleHeaderPanel> moduleHeaderPanel;
    Core::UI::Target<FacilityPanel> facilityPanel;
    Platform::Engine::Material* buildMaterial = nullptr;
    Platform::Engine::Material* selectedMaterial = nullptr;
    Core::UI::Target<Platform::Ui::Button> previousButton;
    Core::UI::Target<Platform::Ui::Button> nextButton;
    // Optional.
    Core::UI::Target<FacilityCollectionPanel> facilityCollectionPanel;
    Core::UI::Target<Platform::Engine::SceneObject> obeliskTip;

    Core::UI::UiElementType UiElementType() const override { return elementType; }
    // Only a room with facilities (or a page into one) is shown; anything else is logged.
    bool CanShow(const std::any& data) override;
    void ShowSelf(const std::any& data, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    void OnChildClick(FacilityPanel& child) override;
    void OnChildClick(FacilityMiniPanel& child) override;
    IModule* Module() const override;

    FacilitiesModuleController* ShownModule() const { return module; }
    int SelectedIndex() const { return selectedIndex; }
    IFacility* SelectedFacility() const { return selectedFacility.Value(); }
    void TryPrevious();
    void TryNext();
    static const Platform::Engine::FieldTable<ModuleBuiltScreen>& Fields();

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
    void SelectFacility(int index);
    void DeselectModule();
    void ShowPanels();
    void ShowFacilities(bool scrollToFacility);

    FacilitiesModuleController* module = nullptr;
    int selectedIndex = -1;
    Platform::Rx::ReactiveProperty<IFacility*> selectedFacility{nullptr};

private:
    static FacilitiesModuleController* RoomOf(const std::any& data);
    void ShowPage(FacilitiesModuleController* target, int index);
};

}  // namespace Project
