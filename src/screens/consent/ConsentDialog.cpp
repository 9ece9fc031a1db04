#include "screens/consent/ConsentDialog.h"

#include <nlohmann/json.hpp>

#include "lifecycle/consent/ConsentState.h"
#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"
#include "presentation/ui/content/UiJson.h"

namespace Project {

using Core::UI::TransitionMode;
using Core::UI::UiServices;

void ConsentDialog::Awake() {
    Platform::Ui::Button* button = accept.Get(*this);
    if (button == nullptr) {
        Platform::Log::Error("ConsentDialog: no accept button on " + GetSceneObject().Name());
        return;
    }
    if (listening) return;
    listening = true;
    // One listener for the button's life; only the first click after a show is taken.
    Platform::Engine::Ref<ConsentDialog> self(this);
    button->onClick.push_back([self] {
        if (ConsentDialog* dialog = self.Get()) dialog->OnAccept();
    });
}

void ConsentDialog::OnShow(const std::any& obj, TransitionMode) {
    UiServices::BackButtons().AddBackButtonHandler(*this);
    registered = true;
    const auto* data = std::any_cast<ConsentDialogData>(&obj);
    state = data ? *data : ConsentDialogData();
    awaitingClick = true;
}

void ConsentDialog::OnHide(TransitionMode) {
    awaitingClick = false;
    if (registered) UiServices::BackButtons().RemoveBackButtonHandler(*this);
    registered = false;
    state.reset();
}

void ConsentDialog::OnBackButton() {
    // The key was taken off the stack to reach this dialog: it stays on top and stays open.
    UiServices::BackButtons().AddBackButtonHandler(*this);
}

void ConsentDialog::OnAccept() {
    if (!awaitingClick) return;
    awaitingClick = false;
    if (const auto waiting = state.lock()) waiting->OnConsent();
    Hide(TransitionMode::OpenOrClose);
}

void ConsentDialog::OnDestroy() {
    // Destroyed while shown (start-up dropped): the back key must not reach a freed handler.
    if (registered) UiServices::BackButtons().RemoveBackButtonHandler(*this);
    registered = false;
    UIElement::OnDestroy();
}

std::unique_ptr<Platform::Engine::Behaviour> ConsentDialog::Clone() const {
    auto copy = std::make_unique<ConsentDialog>();
    CopyElementFields(*copy);
    copy->accept = accept.CloneFor(*this);
    return copy;
}

void ConsentDialog::RegisterContentType() {
    using Platform::Engine::ContentContext;
    Platform::Engine::ContentTypes::RegisterBehaviour(
        "ConsentDialog", {"accept", "useElementHandlers"},
        [](const nlohmann::json& v, const ContentContext& at) {
            auto dialog = std::make_unique<ConsentDialog>();
            dialog->useElementHandlers = at.Bool(v, "useElementHandlers", false);
            dialog->accept = Core::UI::Json::ReadLink<Platform::Ui::Button>(v, "accept", at);
            if (!dialog->accept.IsSet()) at.At("accept").Fail("expected the accept button's path");
            return std::unique_ptr<Platform::Engine::Behaviour>(std::move(dialog));
        });
}

}  // namespace Project
