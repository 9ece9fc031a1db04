/*
 * Turns the value the screen is shown with into a room and a facility index, selects that
 * facility, and fills the header, the facility panel and the collection from the selection.
 * ShowSelf first clears the previous room through DeselectModule, so module, selectedIndex and
 * selectedFacility describe one room at a time. Clicks on the mini panels move the selection,
 * while the next and previous buttons reopen the screen with a Page for another room.
 * SelectFacility must run before ShowPanels and ShowFacilities, since both read the selection it
 * stores.
 */
#include "screens/modules/ModuleBuiltScreen.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "facility/facilities/FacilityBehaviour.h"
#include "facility/modules/ModuleController.h"
#include "platform/assets/FieldTable.h"
#include "platform/log/Log.h"
#include "presentation/ui/content/UiJson.h"
#include "screens/common/UiHelper.h"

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

// --- ModuleBuiltScreen -----------------------------------------------------------------------

IModule* ModuleBuiltScreen::Module() const {
    return module;
}

void ModuleBuiltScreen::Start() {
    UiElementsRoot::Start();
    // The click handlers hold a Ref instead of this and check it on each click, so a click that
    // arrives after the screen is gone does nothing.
    const Platform::Engine::Ref<ModuleBuiltScreen> self(this);
    if (auto* button = Get(*this, nextButton))
        button->onClick.push_back([self] {
            if (ModuleBuiltScreen* screen = self.Get()) screen->TryNext();
        });
    if (auto* button = Get(*this, previousButton))
        button->onClick.push_back([self] {
            if (ModuleBuiltScreen* screen = self.Get()) screen->TryPrevious();
        });
}

// std::any_cast matches the stored pointer type exactly, so a room stored as ModuleController*
// needs its own branch and a dynamic_cast. An unknown type, a stored null and a room of another
// class all end as null.
FacilitiesModuleController* ModuleBuiltScreen::RoomOf(const std::any& data) {
    if (auto* const* room = std::any_cast<FacilitiesModuleController*>(&data)) return *room;
    // The room's tap hands over its ModuleController.
    if (auto* const* any = std::any_cast<ModuleController*>(&data))
        return dynamic_cast<FacilitiesModuleController*>(*any);
    if (const auto* page = std::any_cast<Page>(&data)) return page->module;
    return nullptr;
}

bool ModuleBuiltScreen::CanShow(const std::any& data) {
    if (RoomOf(data) != nullptr) return true;
    Platform::Log::Error("ModuleBuiltScreen: shown without a room with facilities");
    return false;
}

void ModuleBuiltScreen::ShowSelf(const std::any& data, TransitionMode) {
    // Runs before module is replaced, so the old facility gets its OnDeselected and the old panels
    // are hidden.
    DeselectModule();
    FacilitiesModuleController* shown = RoomOf(data);
    int index = 0;
    bool scrolling = false;
    if (const auto* page = std::any_cast<Page>(&data)) {
        index = page->index;
        scrolling = true;
    }
    if (shown == nullptr) return;
    module = shown;
    if (auto* switcher = Get(*this, skins)) switcher->ActivateSkin(0);
    SetShown(*this, previousButton, module->HasGroup());
    SetShown(*this, nextButton, module->HasGroup());
    // A page into a room with fewer facilities keeps to the ones it has.
    const int count = static_cast<int>(module->Facilities().size());
    // An empty room has no valid index and gets -1; std::clamp also needs a lower bound no greater
    // than the upper, which 0 and count - 1 would break here. Otherwise index 5 in a room of 3
    // facilities becomes 2.
    if (count == 0)
        index = -1;
    else
        index = std::clamp(index, 0, count - 1);
    SelectFacility(index);
    ShowPanels();
    ShowFacilities(scrolling);
}

// Does nothing when no room is held, so a repeated call is harmless: ShowPage calls it, and
// ShowSelf calls it again for the new page.
void ModuleBuiltScreen::DeselectModule() {
    if (module == nullptr) return;
    if (auto* header = Get(*this, moduleHeaderPanel)) header->Hide(TransitionMode::OpenOrClose);
    if (auto* panel = Get(*this, facilityPanel)) panel->Hide(TransitionMode::OpenOrClose);
    if (auto* collection = Get(*this, facilityCollectionPanel))
        collection->Hide(TransitionMode::OpenOrClose);
    SelectFacility(-1);
    module = nullptr;
}

// Moves the selection: the old facility is told first, then the index and the reactive value
// change, then the new facility is told and the camera moves to it. An index outside the list,
// such as -1, leaves no facility selected, though selectedIndex still keeps the number passed in.
void ModuleBuiltScreen::SelectFacility(int index) {
    if (auto* behaviour = dynamic_cast<FacilityBehaviour*>(selectedFacility.Value()))
        behaviour->OnDeselected();
    selectedIndex = index;
    const std::vector<FacilityBehaviour*> facilities =
        module != nullptr ? module->Facilities() : std::vector<FacilityBehaviour*>{};
    if (index < 0 || index >= static_cast<int>(facilities.size())) {
        selectedFacility.SetValue(nullptr);
        return;
    }
    FacilityBehaviour* facility = facilities[index];
    selectedFacility.SetValue(facility);
    if (facility != nullptr) {
        facility->OnSelected(buildMaterial, selectedMaterial).Forget();
        UiHelper::FocusCamera(*facility);
    }
    // module is not null here: without a room the list is empty and the range check has already
    // returned.
    SetShown(Get(*this, obeliskTip), module->ModuleType() == ModuleType::Obelisk);
}

void ModuleBuiltScreen::ShowPanels() {
    if (module == nullptr) return;
    if (auto* header = Get(*this, moduleHeaderPanel))
        header->Show(std::any(module), TransitionMode::OpenOrClose);
    if (auto* panel = Get(*this, facilityPanel)) {
        if (selectedFacility.Value() != nullptr)
            panel->Show(std::any(selectedFacility.Value()), TransitionMode::OpenOrClose);
        else
            panel->Hide(TransitionMode::OpenOrClose);
    }
}

void ModuleBuiltScreen::ShowFacilities(bool scrollToFacility) {
    if (module == nullptr) return;
    if (auto* collection = Get(*this, facilityCollectionPanel))
        collection->Show(
            std::any(FacilityCollectionPanel::Data{module, selectedIndex, scrollToFacility}),
            TransitionMode::OpenOrClose);
}

// With no target the current room stays on screen, because the null check comes before the
// deselection.
void ModuleBuiltScreen::ShowPage(FacilitiesModuleController* target, int index) {
    if (target == nullptr) return;
    DeselectModule();
    Show(std::any(Page{target, index}), TransitionMode::OpenOrClose);
}

void ModuleBuiltScreen::TryNext() {
    if (module == nullptr) return;
    // The position carries over between rooms: leaving from index 2 asks for index 2 in the next
    // built room, and ShowSelf clamps it if that room has fewer facilities.
    const int remembered = selectedIndex;
    ShowPage(module->Next<FacilitiesModuleController>(
                 [](FacilitiesModuleController* room) { return room->IsBuilt(); }),
             remembered);
}

void ModuleBuiltScreen::TryPrevious() {
    if (module == nullptr) return;
    const int remembered = selectedIndex;
    ShowPage(module->Previous<FacilitiesModuleController>(
                 [](FacilitiesModuleController* room) { return room->IsBuilt(); }),
             remembered);
}

// Refreshes the panels after a click in the facility panel. OnSelected is called directly and not
// through SelectFacility, so the facility gets no OnDeselected and the camera does not move.
void ModuleBuiltScreen::OnChildClick(FacilityPanel&) {
    ShowPanels();
    if (auto* behaviour = dynamic_cast<FacilityBehaviour*>(selectedFacility.Value()))
        behaviour->OnSelected(buildMaterial, selectedMaterial).Forget();
    if (auto* collection = Get(*this, facilityCollectionPanel))
        collection->UpdatePanel(selectedIndex, selectedFacility.Value());
}

void ModuleBuiltScreen::OnChildClick(FacilityMiniPanel& child) {
    auto* collection = Get(*this, facilityCollectionPanel);
    if (collection == nullptr || module == nullptr) return;
    const int index = collection->Index(child);
    if (index < 0 || index == selectedIndex) return;
    IFacility* previous = selectedFacility.Value();
    // Leaving a facility that is a bound source shows the whole collection again instead of
    // switching two highlights; entering one does the same further down.
    if (previous != nullptr && previous->IsBoundSource()) {
        SelectFacility(index);
        ShowFacilities(false);
        ShowPanels();
        return;
    }
    const bool boundSource = child.Facility != nullptr && child.Facility->IsBoundSource();
    // Saved because SelectFacility overwrites selectedIndex. Going from 1 to 3 then clears the
    // mark on 1 and sets it on 3.
    const int old = selectedIndex;
    SelectFacility(index);
    if (!boundSource) {
        collection->SetSelected(old, false);
        collection->SetSelected(index, true);
    } else {
        ShowFacilities(false);
    }
    ShowPanels();
}

void ModuleBuiltScreen::HideSelf(TransitionMode) {
    DeselectModule();
}

const FieldTable<ModuleBuiltScreen>& ModuleBuiltScreen::Fields() {
    using T = ModuleBuiltScreen;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const auto table =
        FieldTable<T>()
            .Field("useElementHandlers", &T::useElementHandlers, F::Bool())
            .Field("uiElements", &T::uiElements, F::ArrayOf(F::LinkTo<Core::UI::UIElement>()))
            .Field("elementType", &T::elementType, Core::UI::Json::ElementTypeValue)
            .Field("skins", &T::skins, F::LinkTo<Core::UI::SkinSwitcher>())
            .Field("moduleHeaderPanel", &T::moduleHeaderPanel, F::LinkTo<ModuleHeaderPanel>())
            .Field("facilityPanel", &T::facilityPanel, F::LinkTo<FacilityPanel>())
            .Field("previousButton", &T::previousButton, F::LinkTo<Platform::Ui::Button>())
            .Field("nextButton", &T::nextButton, F::LinkTo<Platform::Ui::Button>())
            .Field("facilityCollectionPanel", &T::facilityCollectionPanel,
                   F::LinkTo<FacilityCollectionPanel>())
            .Field("obeliskTip", &T::obeliskTip, F::LinkTo<Platform::Engine::SceneObject>())
            .Copied(&T::buildMaterial)
            .Copied(&T::selectedMaterial);
    return table;
}
std::unique_ptr<Platform::Engine::Behaviour> ModuleBuiltScreen::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Project
