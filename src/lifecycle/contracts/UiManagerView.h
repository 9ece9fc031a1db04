#pragma once

#include <any>
#include <cstdint>

namespace Project {

// What the layers below the presentation ask of the UI manager. Screen ids and transition
// flags travel as their numbers (the presentation's UiElementType and TransitionMode carry the
// same values), so nothing here depends on the presentation.
class IUiManagerView {
public:
    virtual ~IUiManagerView() = default;
    // Shows the screen with the data, without waiting for it; nothing when it cannot be shown.
    virtual void ShowUiElement(std::int32_t elementType, std::any data, std::int32_t mode) = 0;
    // Hides every active screen of that id.
    virtual void HideUiElement(std::int32_t elementType, std::int32_t mode) = 0;
};

// The UI manager, set by the presentation when it starts.
class UiManagerView {
public:
    static IUiManagerView* Current() { return current; }
    static void SetCurrent(IUiManagerView* manager) { current = manager; }

private:
    static inline IUiManagerView* current = nullptr;
};

}  // namespace Project
