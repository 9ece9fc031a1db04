/*
 * Shows the patient of one recovery chamber and follows its occupant while the screen is open.
 * CanShow accepts an object that leads to a chamber with an occupant observable; ShowSelf then
 * subscribes to that observable, and each card id it gives goes to ShowPatient, which fills the
 * patient panel or switches to the empty view. HideSelf ends both subscriptions, so no card id
 * reaches the panel after the screen is hidden.
 */
#include "screens/centers/RecoveryChamberScreen.h"

#include <string>

#include "economy/cards/CardCollectionController.h"
#include "facility/rooms/NumberedRooms.h"
#include "lifecycle/game/Game.h"

namespace Project {

using Core::UI::TransitionMode;
using Platform::Engine::Ref;

// The any must hold exactly a const MysticCard*: any_cast does no pointer conversion, so a
// MysticCard* without const is refused. A null card is refused too, because OnShow dereferences it
// unchecked.
bool PatientPanel::CanShow(const std::any& obj) {
    const auto* card = std::any_cast<const MysticCard*>(&obj);
    return card != nullptr && *card != nullptr;
}

void PatientPanel::OnShow(const std::any& obj, TransitionMode) {
    mystic = std::any_cast<const MysticCard*>(obj);
    if (auto* text = Core::UI::Get(*this, mysticName))
        text->text = mystic->TypedConfig().title.Localize();
    if (auto* panel = Core::UI::Get(*this, cardRecoveryPanel)) panel->SetActive(false);
    if (auto* text = Core::UI::Get(*this, body)) {
        auto* self = const_cast<MysticCard*>(mystic);
        // The casts to int drop any fraction, so a Body of 7.9 out of 10 reads 7/10.
        text->text = std::to_string(static_cast<int>(self->Data().body)) + "/" +
                     std::to_string(static_cast<int>(mystic->Max(Stat::Body)));
    }
    GetSceneObject().SetActive(true);
}

void PatientPanel::OnHide(TransitionMode) {
    // The panel does not own the card; clearing the pointer makes Mystic() return null while
    // nothing is shown.
    mystic = nullptr;
    GetSceneObject().SetActive(false);
}

namespace {

// The room's tap gives the room as a ModuleController; the chamber itself also does.
RecoveryChamberController* ChamberOf(const std::any& obj) {
    if (const auto* chamber = std::any_cast<RecoveryChamberController*>(&obj)) return *chamber;
    // any_cast matches the stored type exactly, so a chamber stored as a ModuleController* needs
    // this second try. The dynamic_cast gives null for a room of another kind, and CanShow then
    // refuses it.
    if (const auto* room = std::any_cast<ModuleController*>(&obj))
        return dynamic_cast<RecoveryChamberController*>(*room);
    return nullptr;
}

}  // namespace

bool RecoveryChamberScreen::CanShow(const std::any& obj) {
    const RecoveryChamberController* chamber = ChamberOf(obj);
    return chamber != nullptr && chamber->Occupant() != nullptr;
}

// Neither the chamber nor its Occupant() is checked for null here, so CanShow must have accepted
// the same object first.
void RecoveryChamberScreen::ShowSelf(const std::any& obj, TransitionMode) {
    RecoveryChamberController* chamber = ChamberOf(obj);
    if (auto* text = Core::UI::Get(*this, headerText)) text->text = chamber->ModuleName();
    const Ref<RecoveryChamberScreen> self(this);
    occupantSub = chamber->Occupant()->Subscribe([self](std::int32_t card) {
        if (RecoveryChamberScreen* screen = self.Get()) screen->ShowPatient(card);
    });
    // The chamber goes with its center: the screen lets it go first.
    if (auto* unload = Game::OnCenterUnload())
        unloadSub = Platform::Rx::Observable<Platform::Rx::Unit>(*unload).Subscribe(
            [self](Platform::Rx::Unit) {
                if (RecoveryChamberScreen* screen = self.Get())
                    screen->Hide(TransitionMode::OpenOrClose);
            });
}

void RecoveryChamberScreen::ShowPatient(std::int32_t card) {
    const CardCollectionController* cards = CardCollectionController::Current();
    // The result is null for card 0, without a card collection, or when the id belongs to a card
    // that is not a mystic.
    const auto* mystic =
        card != 0 && cards != nullptr
            ? dynamic_cast<const MysticCard*>(cards->GetCard(static_cast<CardId>(card)))
            : nullptr;
    auto* panel = Core::UI::Get(*this, patient);
    if (card == 0) {
        if (panel != nullptr) panel->Hide(TransitionMode::OpenOrClose);
        if (auto* empty = Core::UI::Get(*this, noPatient)) empty->SetActive(true);
        return;
    }
    if (auto* empty = Core::UI::Get(*this, noPatient)) empty->SetActive(false);
    // Only a mystic card has a patient's view.
    if (panel != nullptr && mystic != nullptr)
        panel->Show(std::any(mystic), TransitionMode::OpenOrClose);
}

void RecoveryChamberScreen::HideSelf(TransitionMode mode) {
    // Dropped before the panel hides, so that an occupant change cannot show the patient again on
    // a hidden screen.
    occupantSub.Dispose();
    unloadSub.Dispose();
    if (auto* panel = Core::UI::Get(*this, patient)) panel->Hide(mode);
}

}  // namespace Project
