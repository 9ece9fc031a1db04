#pragma once

#include <any>
#include <memory>

#include "platform/scene/Link.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/services/UiServices.h"

namespace Project {

class ConsentState;

// The consent dialog start-up shows until the player accepts it once. Its show data is the
// ConsentState that waits (ConsentDialogData). While shown it holds the back key, which neither
// closes it nor reaches anything behind it; the first click of `accept` after a show tells the
// state and hides the dialog, later clicks do nothing. Authored as
// {"type": "ConsentDialog", "accept": "<path of the button>"}.
class ConsentDialog final : public Core::UI::UIElement, public Core::UI::IBackButtonHandler {
public:
    Platform::Engine::Link<Platform::Ui::Button> accept;

    // The state that showed it, null when none or when that state is gone.
    std::shared_ptr<ConsentState> State() const { return state.lock(); }

    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    void OnBackButton() override;

    static void RegisterContentType();

protected:
    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void OnAccept();

    std::weak_ptr<ConsentState> state;
    bool awaitingClick = false;
    bool listening = false;
    bool registered = false;
};

}  // namespace Project
