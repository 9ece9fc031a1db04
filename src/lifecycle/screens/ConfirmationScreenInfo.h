#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "studio_library/localization/Localization.h"

namespace Project {

// What the confirmation screen asks: the message (filled with the tokens), the confirm and
// cancel texts, and the action the confirm button runs. Authored in the configs of its users.
class ConfirmationScreenInfo {
public:
    // The confirmation screen's id.
    static constexpr std::int32_t ConfirmationScreen = 204;

    Larkspire::Utilities::Localization::LocalizableText message;
    Larkspire::Utilities::Localization::LocalizableText confirmText;
    Larkspire::Utilities::Localization::LocalizableText cancelText;
    std::function<void()> confirmAction;
    std::vector<std::shared_ptr<const Larkspire::Utilities::Localization::IToken>> tokens;

    // Stores the action and the tokens, then asks the UI manager to show the confirmation screen
    // with this info as its data (a std::shared_ptr<const ConfirmationScreenInfo> to a copy),
    // open-or-close, without waiting. Without a UI manager the
    // error is logged and nothing is shown.
    void Show(std::function<void()> action,
              std::vector<std::shared_ptr<const Larkspire::Utilities::Localization::IToken>>
                  withTokens = {});

    // The tokens as the localization takes them.
    std::vector<const Larkspire::Utilities::Localization::IToken*> TokenList() const;
};

}  // namespace Project
