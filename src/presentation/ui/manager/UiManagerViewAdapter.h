#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lifecycle/contracts/UiManagerView.h"

namespace Core::UI {

class UiManager;

// The UI manager as the layers below the presentation see it: screen ids and transitions as
// numbers, shows not awaited. Forwards to the single UI manager of the loaded scenes; nothing
// counts as being prepared without one. A show or hide by id asked for before the manager is
// initialised (the loading screen is shown by the first step of the start-up, before the UI
// root exists) is kept, the latest per screen, and played when the manager initialises; a hide
// drops the kept show of its screen. A frame-loop reset forgets what is kept.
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

    // The manager calls it when it has initialised: the kept requests are played on it.
    void ManagerInitialized(UiManager& manager);
    std::size_t PendingRequests() const { return pending.size(); }

private:
    struct Pending {
        std::int32_t elementType;
        std::any data;
        std::int32_t mode;
    };
    // Only shows are kept: a hide before the manager exists has nothing to hide.
    std::vector<Pending> pending;
};

}  // namespace Core::UI
