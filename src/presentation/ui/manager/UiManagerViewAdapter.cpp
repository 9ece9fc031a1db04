#include "presentation/ui/manager/UiManagerViewAdapter.h"

#include "presentation/ui/manager/UiManager.h"

namespace Core::UI {

UiManagerViewAdapter& UiManagerViewAdapter::Instance() {
    static UiManagerViewAdapter adapter;
    return adapter;
}

void UiManagerViewAdapter::ShowUiElement(std::int32_t elementType, std::any data,
                                         std::int32_t mode) {
    if (UiManager* manager = UiManager::Instance())
        manager
            ->ShowUiElement(static_cast<UiElementType>(elementType), std::move(data),
                            static_cast<TransitionMode>(mode))
            .Forget();
}

void UiManagerViewAdapter::HideUiElement(std::int32_t elementType, std::int32_t mode) {
    UiManager* manager = UiManager::Instance();
    if (manager == nullptr) return;
    if (elementType == Project::UiScreens::All)
        manager->HideAllElements();
    else
        manager->HideUiElement(static_cast<UiElementType>(elementType),
                               static_cast<TransitionMode>(mode));
}

bool UiManagerViewAdapter::IsPreparingElement() const {
    const UiManager* manager = UiManager::Instance();
    return manager != nullptr && manager->IsPreparingElement().Value();
}

}  // namespace Core::UI
