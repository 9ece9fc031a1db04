/*
 * Carries the content of a confirmation to the screen that asks it. Show fills in the action and
 * tokens and passes on a copy, and TokenList gives the tokens out as raw pointers.
 */
#include "lifecycle/screens/ConfirmationScreenInfo.h"

#include <any>

#include "lifecycle/contracts/UiManagerView.h"
#include "platform/log/Log.h"

namespace Project {

void ConfirmationScreenInfo::Show(
    std::function<void()> action,
    std::vector<std::shared_ptr<const Larkspire::Utilities::Localization::IToken>> withTokens) {
    // Stored before the copy below is made, since the screen sees only that copy. Both replace the
    // values of an earlier Show.
    confirmAction = std::move(action);
    tokens = std::move(withTokens);
    IUiManagerView* manager = UiManagerView::Current();
    if (!manager) {
        Platform::Log::Error("ConfirmationScreenInfo: no UI manager to show the confirmation");
        return;
    }
    constexpr std::int32_t OpenOrClose = 2;
    // The screen gets its own copy: it may outlive the panel whose info this is.
    manager->ShowUiElement(ConfirmationScreen,
                           std::any(std::make_shared<const ConfirmationScreenInfo>(*this)),
                           OpenOrClose);
}

std::vector<const Larkspire::Utilities::Localization::IToken*> ConfirmationScreenInfo::TokenList()
    const {
    // The pointers own nothing: they hold only as long as this info keeps its tokens.
    std::vector<const Larkspire::Utilities::Localization::IToken*> list;
    for (const auto& token : tokens)
        list.push_back(token.get());
    return list;
}

}  // namespace Project
