#pragma once

#include <any>
#include <cstdint>

namespace Project {

// The screen ids and the transition the layers below the presentation use, as numbers (the
// presentation's UiElementType and TransitionMode carry the same values).
namespace UiScreens {
constexpr std::int32_t Unknown = 0;
constexpr std::int32_t GameView = 1;
constexpr std::int32_t WelcomeBack = 2;
constexpr std::int32_t TechMessageScreen = 3;
constexpr std::int32_t Loading = 4;
constexpr std::int32_t Store = 7;
constexpr std::int32_t Settings = 10;
constexpr std::int32_t ConfirmationScreen = 204;
constexpr std::int32_t OfflineComplectedScreen = 255;
// No screen: every shown screen, for hiding.
constexpr std::int32_t All = 1000000;

constexpr std::int32_t OpenOrClose = 2;
}  // namespace UiScreens

// What the layers below the presentation ask of the UI manager. Screen ids and transition
// flags travel as their numbers, so nothing here depends on the presentation.
class IUiManagerView {
public:
    virtual ~IUiManagerView() = default;
    // Shows the screen with the data, without waiting for it; nothing when it cannot be shown.
    virtual void ShowUiElement(std::int32_t elementType, std::any data, std::int32_t mode) = 0;
    // Hides every active screen of that id (UiScreens::All: every shown screen).
    virtual void HideUiElement(std::int32_t elementType, std::int32_t mode) = 0;
    // True while the manager loads or prepares a screen.
    virtual bool IsPreparingElement() const { return false; }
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
