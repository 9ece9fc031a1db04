#pragma once

#include "lifecycle/contracts/UiManagerView.h"

namespace Core::UI {

// The UI manager as the layers below the presentation see it: screen ids and transitions as
// numbers, shows not awaited. Forwards to the single UI manager of the loaded scenes; without
// one nothing is shown and nothing counts as being prepared.
class UiManagerViewAdapter final : public Project::IUiManagerView {
public:
    static UiManagerViewAdapter& Instance();

    void ShowUiElement(std::int32_t elementType, std::any data, std::int32_t mode) override;
    // Waits (frame by frame) while another screen is being prepared unless `ignorePreparing`,
    // then requests the screen and answers with it, or with null when it was not shown.
    void ShowUiElement(
        const Project::ScreenInfo& screen, std::any data, std::int32_t mode, bool ignorePreparing,
        std::function<void(std::shared_ptr<Project::IShownElement>)> answer) override;
    // UiScreens::All hides every open screen.
    void HideUiElement(std::int32_t elementType, std::int32_t mode) override;
    bool IsPreparingElement() const override;
};

}  // namespace Core::UI
