/*
 * Declares the screen of a recovery chamber and the patient panel inside it. The screen takes the
 * chamber in an std::any, listens to its occupant and hands the matching card to the panel, which
 * fills its own texts. The two subscriptions live from ShowSelf to HideSelf.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "presentation/ui/looks/Targets.h"

namespace Project {

class MysticCard;
class RecoveryChamberController;

// The patient of a recovery chamber (shown with a MysticCard*): its name and Body.
class PatientPanel : public Core::UI::UIElement {
public:
    Core::UI::Target<Platform::Ui::Text> mysticName;
    Core::UI::Target<Platform::Engine::SceneObject> cardRecoveryPanel;
    Core::UI::Target<Platform::Ui::Text> body;

    static const Platform::Engine::FieldTable<PatientPanel>& Fields();
    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    // Null until the first OnShow and again after OnHide.
    const MysticCard* Mystic() const { return mystic; }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    // Borrowed from whoever showed the panel and never deleted here, so the card has to outlive
    // the time the panel is shown.
    const MysticCard* mystic = nullptr;
};

// A built recovery chamber (RecoveryChamberScreen, 206; shown with the chamber): its name and
// its patient, or the empty-chamber view.
class RecoveryChamberScreen : public Core::UI::UiElementsRoot {
public:
    Core::UI::Target<Platform::Ui::Text> headerText;
    Core::UI::Target<PatientPanel> patient;
    Core::UI::Target<Platform::Engine::SceneObject> noPatient;

    static const Platform::Engine::FieldTable<RecoveryChamberScreen>& Fields();
    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::RecoveryChamberScreen;
    }
    bool CanShow(const std::any& obj) override;
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    // Takes the occupant's card id, where 0 means an empty chamber.
    void ShowPatient(std::int32_t card);

    Platform::Rx::Subscription occupantSub;
    // Hides the screen when the center unloads; without it the screen could stay open on a chamber
    // that is gone.
    Platform::Rx::Subscription unloadSub;
};

}  // namespace Project
