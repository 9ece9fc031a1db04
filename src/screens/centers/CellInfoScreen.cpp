/*
 * Drives the screen for one containment cell and the camera zoom that goes with it. ShowSelf takes
 * the cell, zooms in and subscribes to the center's unload, the cell's occupant, a per-frame tick
 * and the speed-up button. The occupant and frame callbacks lead to UpdateParaenergy, which
 * rewrites the texts and the price. HideSelf ends the subscriptions and clears the cell, so the
 * methods that use the cell later check it for null first.
 */
#include "screens/centers/CellInfoScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "economy/core/wallet/CurrencyCost.h"
#include "facility/centers/CenterController.h"
#include "facility/contracts/CellContracts.h"
#include "facility/rooms/ContainmentRoomController.h"
#include "framework/reactive/ObservableTriggerExtensions.h"
#include "lifecycle/game/Game.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/camera/CameraController.h"

namespace Project {

using Core::UI::TransitionMode;
using Platform::Engine::Ref;

void ZoomCameraBehaviour::Toggle(bool active) {
    CameraController* camera = CameraController::Current();
    if (camera == nullptr) return;
    if (active) {
        // Only the first activation records the zoom. With the camera at 9 and a target of 6, a
        // repeated Toggle(true) would otherwise store 6, and the view would not return to 9.
        if (!zoomed) zoomToRestore = camera->TargetZoom();
        zoomed = true;
        camera->SetZoomSpeedBased(targetZoom, showZoomSpeed);
    } else if (zoomed) {
        zoomed = false;
        camera->SetZoomSpeedBased(zoomToRestore, hideZoomSpeed);
    }
}

bool CellInfoScreen::CanShow(const std::any& obj) {
    const auto* shown = std::any_cast<CellController*>(&obj);
    // The any must hold exactly a CellController pointer, and that pointer must not be null, since
    // ShowSelf uses the cell unchecked.
    return shown != nullptr && *shown != nullptr;
}

void CellInfoScreen::Awake() {
    if (listening) return;
    listening = true;
    const Ref<CellInfoScreen> self(this);
    if (auto* button = Core::UI::Get(*this, previousButton))
        button->onClick.push_back([self] {
            if (CellInfoScreen* screen = self.Get()) screen->TryPrevious();
        });
    if (auto* button = Core::UI::Get(*this, nextButton))
        button->onClick.push_back([self] {
            if (CellInfoScreen* screen = self.Get()) screen->TryNext();
        });
    if (auto* button = Core::UI::Get(*this, cellButton))
        button->onClick.push_back([self] {
            CellInfoScreen* screen = self.Get();
            if (screen == nullptr || screen->cell == nullptr) return;
            // A module that is not a ModuleController, or no module at all, gives null here, and
            // the module screen is then asked for with an empty argument. The room is read before
            // Hide, because HideSelf clears the cell.
            auto* room = dynamic_cast<ModuleController*>(screen->cell->Module());
            if (auto* manager = Core::UI::UiManager::Instance())
                manager
                    ->ShowUiElement(Core::UI::UiElementType::ModuleScreen_Built,
                                    room != nullptr ? std::any(room) : std::any(),
                                    TransitionMode::OpenOrClose)
                    .Forget();
            screen->Hide(TransitionMode::OpenOrClose);
        });
}

void CellInfoScreen::ShowSelf(const std::any& obj, TransitionMode) {
    cell = std::any_cast<CellController*>(obj);
    shownParaenergy = -1;
    if (auto* camera = Core::UI::Get(*this, zoom)) camera->Toggle(true);
    if (auto* header = Core::UI::Get(*this, headerText))
        header->text = cell->Module() != nullptr ? cell->Module()->BaseModuleName() : std::string();
    const Ref<CellInfoScreen> self(this);
    // The cell goes with its center: the screen lets it go first.
    if (auto* unload = Game::OnCenterUnload())
        unloadSub = Platform::Rx::Observable<Platform::Rx::Unit>(*unload).Subscribe(
            [self](Platform::Rx::Unit) {
                if (CellInfoScreen* screen = self.Get()) screen->Hide(TransitionMode::OpenOrClose);
            });
    // A new occupant renews the name, the numbers and the navigation; an emptied cell closes the
    // screen, as there is nothing left to show.
    occupantSub = cell->Prisoner().Subscribe([self](IPrisoner* monster) {
        CellInfoScreen* screen = self.Get();
        if (screen == nullptr || screen->cell == nullptr) return;
        if (monster == nullptr) {
            screen->Hide(TransitionMode::OpenOrClose);
            return;
        }
        if (auto* name = Core::UI::Get(*screen, screen->occupantName)) name->text = monster->Name();
        screen->UpdateParaenergy(true);
        screen->UpdateNavigation();
    });
    frameSub = Platform::Rx::IntervalFrame(1).Subscribe([self](std::int64_t) {
        if (CellInfoScreen* screen = self.Get()) screen->UpdateParaenergy();
    });
    if (auto* button = Core::UI::Get(*this, speedUpButton)) {
        speedUpSub = button->OnClick().Subscribe([self](Platform::Rx::Unit) {
            if (CellInfoScreen* screen = self.Get()) screen->SpeedUp();
        });
    }
}

void CellInfoScreen::UpdateParaenergy(bool force) {
    if (cell == nullptr) return;
    IPrisoner* monster = cell->Prisoner().Value();
    if (monster == nullptr) return;
    // The frame tick calls this continually, so unchanged paraenergy ends it here. Health is
    // rewritten only along with it; force skips the comparison for a new occupant or after a
    // speed-up.
    if (!force && monster->Paraenergy() == shownParaenergy) return;
    shownParaenergy = monster->Paraenergy();
    // The cast to int drops the fraction: 37.9 of 50 reads 37/50.
    if (auto* text = Core::UI::Get(*this, health))
        text->text = std::to_string(static_cast<int>(monster->Health())) + "/" +
                     std::to_string(static_cast<int>(monster->MaxHealth()));
    if (auto* text = Core::UI::Get(*this, paraenergy))
        text->text =
            std::to_string(monster->Paraenergy()) + "/" + std::to_string(monster->MaxParaenergy());
    auto* button = Core::UI::Get(*this, speedUpButton);
    if (button == nullptr) return;
    // No instant drain while draining is forbidden: the button is not offered.
    if (!cell->CanSpeedUp()) {
        button->Hide(TransitionMode::OpenOrClose);
        return;
    }
    button->SetPrice(
        CurrencyCost::Create(Currency::Gems, Core::BigNumber(cell->ParaenergySpeedUpCost())), false,
        true);
    button->Show(std::any(cell->ParaenergySpeedUpCost()), TransitionMode::OpenOrClose);
}

void CellInfoScreen::SpeedUp() {
    if (cell == nullptr) return;
    cell->SpeedUp();
    UpdateParaenergy(true);
}

void CellInfoScreen::UpdateNavigation() {
    int occupied = 0;
    if (auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter()))
        for (CellController* any : center->AllCells())
            if (any != nullptr && any->IsBuilt() && any->Occupied()) ++occupied;
    for (const auto* target : {&previousButton, &nextButton})
        if (auto* button = Core::UI::Get(*this, *target))
            button->GetSceneObject().SetActive(occupied > 1);
}

void CellInfoScreen::TryPrevious() {
    Step(-1);
}

void CellInfoScreen::TryNext() {
    Step(1);
}

void CellInfoScreen::Step(int direction) {
    if (cell == nullptr || cell->Module() == nullptr) return;
    std::vector<CellController*> candidates;
    for (CellController* any : cell->Module()->cells)
        if (any != nullptr && any->IsBuilt() && any->Occupied()) candidates.push_back(any);
    if (candidates.empty()) return;
    // The current cell is missing from the list once it has lost its occupant; the step then goes
    // to the first candidate.
    const auto at = std::find(candidates.begin(), candidates.end(), cell);
    CellController* next = candidates.front();
    if (at != candidates.end()) {
        const auto n = static_cast<int>(candidates.size());
        // Adding n keeps the dividend from going negative, as % in C++ keeps the sign. With three
        // candidates, -1 from index 0 gives (0 - 1 + 3) % 3 = 2, and +1 from index 2 gives (2 + 1
        // + 3) % 3 = 0.
        const int index = (static_cast<int>(at - candidates.begin()) + direction + n) % n;
        next = candidates[static_cast<std::size_t>(index)];
    }
    if (auto* manager = Core::UI::UiManager::Instance()) {
        // The hide comes before the new show, because HideSelf clears the cell and the
        // subscriptions and would otherwise wipe what the show has just set. The target survives
        // in the local next.
        Hide(TransitionMode::OpenOrClose);
        manager
            ->ShowUiElement(Core::UI::UiElementType::CellInfo, std::any(next),
                            TransitionMode::OpenOrClose)
            .Forget();
    }
}

void CellInfoScreen::HideSelf(TransitionMode mode) {
    if (auto* camera = Core::UI::Get(*this, zoom)) camera->Toggle(false);
    if (auto* button = Core::UI::Get(*this, speedUpButton)) button->Hide(mode);
    // The subscriptions end before the cell is cleared, so no callback of this show runs on into
    // the next one.
    frameSub.Dispose();
    occupantSub.Dispose();
    speedUpSub.Dispose();
    unloadSub.Dispose();
    cell = nullptr;
}

}  // namespace Project
