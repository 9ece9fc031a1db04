/*
 * Drives two message screens that pair texts with an action to run on a click. In both, CanShow
 * vets the type-erased data, the show step fills the texts and stores the action, and the handlers
 * attached in Awake consume it. They differ in order: the technical message hides before acting,
 * the confirmation acts before hiding. The click handlers hold a Ref and not a bare pointer, so a
 * click after the screen is gone does nothing.
 */
#include "screens/lifecycle/MessageScreens.h"

#include "platform/log/Log.h"
#include "presentation/world/input/InputController.h"

namespace Project {

namespace {

using Core::UI::TransitionMode;
using Platform::Engine::Ref;

void SetText(const Platform::Engine::Behaviour& owner,
             const Core::UI::Target<Platform::Ui::Text>& target, const std::string& value) {
    if (auto* text = Core::UI::Get(owner, target)) text->text = value;
}

}  // namespace

// OnShow depends on this check: a mode missing from this switch is logged and refused, because
// OnShow would have no texts for it.
bool TechMessageScreen::CanShow(const std::any& obj) {
    const auto* data = std::any_cast<TechMessageData>(&obj);
    if (data == nullptr) return false;
    switch (data->first) {
        case TechScreenMode::NoInternet:
        case TechScreenMode::IncompatibleSave:
        case TechScreenMode::ObsoleteVersion:
        case TechScreenMode::LoadingFailed:
        case TechScreenMode::StartupFailed:
            return true;
    }
    Platform::Log::Error("TechMessageScreen: неизвестный режим " +
                         std::to_string(static_cast<std::int32_t>(data->first)));
    return false;
}

void TechMessageScreen::OnShow(const std::any& obj, TransitionMode) {
    const auto& [mode, action] = std::any_cast<const TechMessageData&>(obj);
    // Slots are title, description and button caption. They stay null for a mode without a case
    // below and are dereferenced unchecked afterwards, so a new mode must be added to both
    // switches.
    const LocalizableText* texts[3] = {};
    switch (mode) {
        case TechScreenMode::NoInternet:
            texts[0] = &noInternetTitle, texts[1] = &noInternetDescription,
            texts[2] = &noInternetButtonTitle;
            break;
        case TechScreenMode::IncompatibleSave:
            texts[0] = &incompatibleSaveTitle, texts[1] = &incompatibleSaveDescription,
            texts[2] = &updateButtonTitle;
            break;
        case TechScreenMode::ObsoleteVersion:
            texts[0] = &obsoleteVersionTitle, texts[1] = &obsoleteVersionDescription,
            texts[2] = &updateButtonTitle;
            break;
        case TechScreenMode::LoadingFailed:
            texts[0] = &loadingFailedTitle, texts[1] = &loadingFailedDescription,
            texts[2] = &retryButtonTitle;
            break;
        case TechScreenMode::StartupFailed:
            texts[0] = &startupFailedTitle, texts[1] = &startupFailedDescription,
            texts[2] = &quitButtonTitle;
            break;
    }
    SetText(*this, headerTitle, texts[0]->Localize());
    SetText(*this, descriptionTitle, texts[1]->Localize());
    SetText(*this, buttonTitle, texts[2]->Localize());
    retryAction = action;
    armed = true;
    if (auto* input = InputController::Instance()) input->SwitchToRegular();
}

void TechMessageScreen::OnHide(TransitionMode) {
    // The stored action stays in place but cannot run while disarmed; the next show overwrites it
    // before arming again.
    armed = false;
}

void TechMessageScreen::Awake() {
    auto* button = Core::UI::Get(*this, retryButton);
    // The flag is set only once a button is found, so a repeated Awake neither adds a second
    // handler nor is blocked by an earlier failed lookup.
    if (button == nullptr || listening) return;
    listening = true;
    const Ref<TechMessageScreen> self(this);
    button->onClick.push_back([self] {
        if (TechMessageScreen* screen = self.Get()) screen->OnRetry();
    });
}

void TechMessageScreen::OnRetry() {
    if (!armed) return;
    armed = false;
    // Taken before the hide: whatever the hide or the action does, it runs once.
    std::function<void()> action = std::move(retryAction);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    retryAction = nullptr;
    Hide(TransitionMode::OpenOrClose);
    // Runs last, from a local copy. If a retry fails at once and shows this screen again, the new
    // show comes after the hide and stays up, and its new retryAction does not overwrite the
    // function being run.
    if (action) action();
}

// The armed and listening flags and the action are left out: the copy starts unarmed and attaches
// a handler to its own button in its own Awake.
std::unique_ptr<Platform::Engine::Behaviour> TechMessageScreen::Clone() const {
    auto copy = std::make_unique<TechMessageScreen>();
    CopyElementFields(*copy);
    copy->retryButton = Core::UI::CloneTarget(*this, retryButton);
    copy->headerTitle = Core::UI::CloneTarget(*this, headerTitle);
    copy->descriptionTitle = Core::UI::CloneTarget(*this, descriptionTitle);
    copy->buttonTitle = Core::UI::CloneTarget(*this, buttonTitle);
    copy->noInternetTitle = noInternetTitle;
    copy->noInternetDescription = noInternetDescription;
    copy->incompatibleSaveTitle = incompatibleSaveTitle;
    copy->incompatibleSaveDescription = incompatibleSaveDescription;
    copy->obsoleteVersionTitle = obsoleteVersionTitle;
    copy->obsoleteVersionDescription = obsoleteVersionDescription;
    copy->loadingFailedTitle = loadingFailedTitle;
    copy->loadingFailedDescription = loadingFailedDescription;
    copy->startupFailedTitle = startupFailedTitle;
    copy->startupFailedDescription = startupFailedDescription;
    copy->noInternetButtonTitle = noInternetButtonTitle;
    copy->updateButtonTitle = updateButtonTitle;
    copy->retryButtonTitle = retryButtonTitle;
    copy->quitButtonTitle = quitButtonTitle;
    return copy;
}

bool ConfirmationScreen::CanShow(const std::any& obj) {
    // std::any matches the exact type, so a shared_ptr to a non-const info is refused, as is a
    // null pointer of the right type.
    const auto* info = std::any_cast<std::shared_ptr<const ConfirmationScreenInfo>>(&obj);
    return info != nullptr && *info != nullptr;
}

void ConfirmationScreen::ShowSelf(const std::any& obj, TransitionMode) {
    const auto& info = *std::any_cast<const std::shared_ptr<const ConfirmationScreenInfo>&>(obj);
    // Only the message is localized with tokens; the two captions are used as authored.
    SetText(*this, messageText, info.message.Localize(info.TokenList()));
    SetText(*this, confirmText, info.confirmText.Localize());
    SetText(*this, cancelText, info.cancelText.Localize());
    action = info.confirmAction;
}

void ConfirmationScreen::HideSelf(TransitionMode) {
    action = nullptr;
}

void ConfirmationScreen::OnConfirm() {
    // Taken first: the hide clears it, and the action may show this screen again.
    std::function<void()> pending = std::move(action);
    action = nullptr;
    // The member is already empty here, so a second confirm during the action finds nothing to run
    // and merely hides the screen.
    if (pending) pending();
    Hide(TransitionMode::OpenOrClose);
}

void ConfirmationScreen::OnCancel() {
    Hide(TransitionMode::OpenOrClose);
}

void ConfirmationScreen::Awake() {
    if (listening) return;
    // Set before the lookups, so either button may be missing without the other being attached
    // twice.
    listening = true;
    const Ref<ConfirmationScreen> self(this);
    if (auto* button = Core::UI::Get(*this, confirmButton))
        button->onClick.push_back([self] {
            if (ConfirmationScreen* screen = self.Get()) screen->OnConfirm();
        });
    if (auto* button = Core::UI::Get(*this, cancelButton))
        button->onClick.push_back([self] {
            if (ConfirmationScreen* screen = self.Get()) screen->OnCancel();
        });
}

// The pending action and the listening flag are not copied, so a clone cannot run a question asked
// of the original.
std::unique_ptr<Platform::Engine::Behaviour> ConfirmationScreen::Clone() const {
    auto copy = std::make_unique<ConfirmationScreen>();
    CopyRootFields(*copy);
    copy->messageText = Core::UI::CloneTarget(*this, messageText);
    copy->confirmText = Core::UI::CloneTarget(*this, confirmText);
    copy->cancelText = Core::UI::CloneTarget(*this, cancelText);
    copy->confirmButton = Core::UI::CloneTarget(*this, confirmButton);
    copy->cancelButton = Core::UI::CloneTarget(*this, cancelButton);
    return copy;
}

}  // namespace Project
