/*
 * Turns numeric screen requests into calls on the UI manager along two paths. The show by number
 * goes straight to an initialised manager or into `pending`, which ManagerInitialized later drains
 * in order. The show by ScreenInfo never touches `pending`: it runs as a detached coroutine that
 * ends by calling the answer callback. The manager is looked up for each call rather than stored,
 * so a replaced manager is picked up without any rebinding.
 */
#include "presentation/ui/manager/UiManagerViewAdapter.h"

#include "platform/engine/FrameLoop.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Scheduler.h"
#include "presentation/ui/manager/UiManager.h"

namespace Core::UI {
namespace {

// A shown screen as the layers below hold it.
class ShownElement final : public Project::IShownElement {
public:
    explicit ShownElement(UIElement& element) : element(&element) {}
    bool Exists() const override { return static_cast<bool>(element); }
    // Destroys the element's whole scene object, and does nothing once the element is gone, so a
    // second call is harmless.
    void Destroy() override {
        if (UIElement* alive = element.Get())
            Platform::Engine::SceneManager::Destroy(alive->GetSceneObject());
    }

private:
    // A Ref rather than a raw pointer, because the holder may keep this object longer than the
    // screen lives.
    Platform::Engine::Ref<UIElement> element;
};

// Parameters are taken by value because the coroutine is detached and may resume after the
// caller's arguments are gone.
Platform::Tasks::Task<> Request(
    Project::ScreenInfo screen, std::any data, std::int32_t mode, bool ignorePreparing,
    std::function<void(std::shared_ptr<Project::IShownElement>)> answer) {
    std::shared_ptr<Project::IShownElement> result;
    try {
        Platform::Engine::Ref<UiManager> manager(UiManager::Instance());
        // The Ref is tested again after each frame, so a manager destroyed during the wait ends
        // the loop and the answer is null.
        while (!ignorePreparing && manager && manager->IsPreparingElement().Value())
            co_await Platform::Tasks::NextFrame();
        if (manager) {
            const auto type = static_cast<UiElementType>(screen.elementType);
            const auto transition = static_cast<TransitionMode>(mode);
            UIElement* shown = nullptr;
            if (screen.source.empty()) {
                shown = co_await manager->ShowUiElement(type, std::move(data), transition,
                                                        ignorePreparing);
            } else {
                // A non-empty source bypasses the manager's entry list: an entry is built here,
                // and the manager makes a new instance for it instead of using a cached one.
                UiElementInfo info;
                info.elementType = type;
                info.scalerType = static_cast<ScalerType>(screen.scalerType);
                info.source = std::make_shared<UiElementComponentSource>();
                info.source->sourceType = Core::SourceType::Addressable;
                info.source->assetRef = Platform::Engine::AssetReference(screen.source);
                shown = co_await manager->ShowUiElement(std::move(info), std::move(data),
                                                        transition, ignorePreparing);
            }
            if (shown != nullptr) result = std::make_shared<ShownElement>(*shown);
        }
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("UI manager: the screen could not be shown: ") +
                             error.what());
        result.reset();
    }
    // Kept outside the try block so that an exception thrown by the callback is not logged as a
    // failed show.
    if (answer) answer(std::move(result));
}

}  // namespace

UiManagerViewAdapter& UiManagerViewAdapter::Instance() {
    static UiManagerViewAdapter adapter;
    // What a run kept for a manager that never came is not played into the next one.
    static const bool forgetsOnReset = [] {
        // The initialiser of a function-local static runs once, so the hook is registered a single
        // time however often Instance is called.
        Platform::Engine::FrameLoop::AddResetHook([] { adapter.pending.clear(); });
        return true;
    }();
    (void)forgetsOnReset;
    return adapter;
}

void UiManagerViewAdapter::ShowUiElement(std::int32_t elementType, std::any data,
                                         std::int32_t mode) {
    UiManager* manager = UiManager::Instance();
    if (manager == nullptr || !manager->IsInitialized()) {
        // Erasing before appending also moves the screen to the end: shows of 5, 7 and 5 again
        // leave 7, then 5 with the newer data and mode.
        std::erase_if(pending, [&](const Pending& p) { return p.elementType == elementType; });
        pending.push_back({elementType, std::move(data), mode});
        return;
    }
    manager
        ->ShowUiElement(static_cast<UiElementType>(elementType), std::move(data),
                        static_cast<TransitionMode>(mode))
        .Forget();
}

void UiManagerViewAdapter::ManagerInitialized(UiManager& manager) {
    // Taken first: a show may ask for more, which then goes to the manager at once.
    std::vector<Pending> requests = std::move(pending);
    pending.clear();
    // Showing a screen can run code that destroys the manager; the check in the loop then drops
    // the remaining requests.
    const Platform::Engine::Ref<UiManager> alive(&manager);
    for (Pending& request : requests) {
        if (!alive) return;
        manager
            .ShowUiElement(static_cast<UiElementType>(request.elementType), std::move(request.data),
                           static_cast<TransitionMode>(request.mode))
            .Forget();
    }
}

void UiManagerViewAdapter::ShowUiElement(
    const Project::ScreenInfo& screen, std::any data, std::int32_t mode, bool ignorePreparing,
    std::function<void(std::shared_ptr<Project::IShownElement>)> answer) {
    Request(screen, std::move(data), mode, ignorePreparing, std::move(answer)).Forget();
}

void UiManagerViewAdapter::HideUiElement(std::int32_t elementType, std::int32_t mode) {
    // Done before the manager lookup, so a kept show is dropped even when no manager exists yet.
    std::erase_if(pending, [&](const Pending& p) {
        return elementType == Project::UiScreens::All || p.elementType == elementType;
    });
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
