#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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

// The canvas parents a screen goes under (the presentation's ScalerType).
constexpr std::int32_t ExpandedSafe = 0;
constexpr std::int32_t ExpandedRaw = 20;
constexpr std::int32_t ScaledByHeight = 100;
}  // namespace UiScreens

// A screen to show: by its id from the UI manager's list when `source` is empty, else an entry
// held outside that list (a new instance each time): the id, the canvas parent and the
// addressable key of its template.
struct ScreenInfo {
    std::int32_t elementType = UiScreens::Unknown;
    std::int32_t scalerType = UiScreens::ExpandedSafe;
    std::string source{};
};

// A screen that was shown, as the layers below the presentation hold it: it may be destroyed
// by others meanwhile.
class IShownElement {
public:
    virtual ~IShownElement() = default;
    virtual bool Exists() const = 0;
    // Destroys the screen's scene object (nothing once it is gone).
    virtual void Destroy() = 0;
};

// What the layers below the presentation ask of the UI manager. Screen ids and transition
// flags travel as their numbers, so nothing here depends on the presentation.
class IUiManagerView {
public:
    virtual ~IUiManagerView() = default;
    // Shows the screen with the data, without waiting for it; nothing when it cannot be shown.
    virtual void ShowUiElement(std::int32_t elementType, std::any data, std::int32_t mode) = 0;
    // Shows the screen and answers once with it, or with null when it could not be shown (no
    // entry, a show that failed, no UI manager). Unless `ignorePreparing`, a request made
    // while another screen is being prepared waits for its turn. The answer may come at once.
    virtual void ShowUiElement(const ScreenInfo& screen, std::any data, std::int32_t mode,
                               bool ignorePreparing,
                               std::function<void(std::shared_ptr<IShownElement>)> answer) {
        if (screen.source.empty()) ShowUiElement(screen.elementType, std::move(data), mode);
        if (answer) answer(nullptr);
    }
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
