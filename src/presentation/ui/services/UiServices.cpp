/*
 * Keeps one process-wide set of UI services, created on first use, in which the input and camera
 * are borrowed pointers and only the default back-key stack is owned.
 */
#include "presentation/ui/services/UiServices.h"

#include <algorithm>

namespace Core::UI {
namespace {

struct Services {
    BackButtonHandlers defaults;
    IBackButtonInput* backButtons = nullptr;
    IWorldCamera* camera = nullptr;
};

Services& S() {
    static Services services;
    return services;
}

}  // namespace

void BackButtonHandlers::AddBackButtonHandler(IBackButtonHandler& handler) {
    if (std::find(handlers.begin(), handlers.end(), &handler) == handlers.end())
        handlers.push_back(&handler);
}

void BackButtonHandlers::RemoveBackButtonHandler(IBackButtonHandler& handler) {
    std::erase(handlers, &handler);
}

void BackButtonHandlers::InvokeBackButton() {
    // In restricted mode the press is dropped but the stack stays intact.
    if (restricted || handlers.empty()) return;
    IBackButtonHandler* newest = handlers.back();
    // Removed before the call, so the handler can register itself again from OnBackButton; with A
    // then B registered, B is told first and the next press reaches A.
    handlers.pop_back();
    newest->OnBackButton();
}

IBackButtonInput& UiServices::BackButtons() {
    return S().backButtons ? *S().backButtons : S().defaults;
}

void UiServices::SetBackButtons(IBackButtonInput* input) {
    S().backButtons = input;
}

BackButtonHandlers& UiServices::DefaultBackButtons() {
    return S().defaults;
}

IWorldCamera* UiServices::Camera() {
    return S().camera;
}

void UiServices::SetCamera(IWorldCamera* camera) {
    S().camera = camera;
}

}  // namespace Core::UI
