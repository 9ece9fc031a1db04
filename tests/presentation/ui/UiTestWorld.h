#pragma once

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Task.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/manager/UiManager.h"

namespace Testing {

// A headless UI: the frame loop with the engine's updates, a scene, and the UI root of the
// screen fixtures (tests/fixtures/screens) with its manager initialised. Tear-down finishes the
// loads still pending and resets every shared service the UI touches.
class UiTestWorld {
public:
    explicit UiTestWorld(const std::string& contentFolder = "");
    ~UiTestWorld();
    UiTestWorld(const UiTestWorld&) = delete;
    UiTestWorld& operator=(const UiTestWorld&) = delete;

    void Frames(int count = 1, double delta = 1.0 / 60.0) { loop.RunFrames(count, delta); }
    void Seconds(double seconds, double delta = 1.0 / 60.0) { loop.RunFor(seconds, delta); }

    Core::UI::UiManager& Manager() { return *manager; }
    Platform::Engine::Scene& GetScene() { return *scene; }
    // Instantiates a template file of the content folder into the scene.
    Platform::Engine::SceneObject& Instantiate(const std::string& relativePath,
                                               Platform::Engine::SceneObject* parent = nullptr);

    Platform::Engine::HeadlessLoop loop;

private:
    Platform::Engine::FrameRegistration engine;
    Platform::Engine::Scene* scene = nullptr;
    std::vector<std::unique_ptr<Platform::Engine::SceneObject>> templates;
    Core::UI::UiManager* manager = nullptr;
};

// Records its calls into a shared log as "<name>.show(<mode>)" and "<name>.hide(<mode>)".
class RecordingHandler : public Platform::Engine::Behaviour,
                         public Core::UI::IElementShowHandler,
                         public Core::UI::IElementHideHandler {
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    Core::UI::TransitionMode mask = Core::UI::TransitionMode::Any;

    bool CanHandleShow(Core::UI::TransitionMode mode) override {
        return Core::UI::Accepts(mask, mode);
    }
    void OnShow(Core::UI::UIElement&, Core::UI::TransitionMode mode) override {
        if (log) log->push_back(name + ".show(" + Core::UI::ToString(mode) + ")");
    }
    bool CanHandleHide(Core::UI::TransitionMode mode) override {
        return Core::UI::Accepts(mask, mode);
    }
    void OnHide(Core::UI::UIElement&, Core::UI::TransitionMode mode) override {
        if (log) log->push_back(name + ".hide(" + Core::UI::ToString(mode) + ")");
    }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<RecordingHandler>();
        copy->name = name;
        copy->log = log;
        copy->mask = mask;
        return copy;
    }
};

// An entry whose template is held by the test (no loading: the show completes at once).
inline Core::UI::UiElementInfo ProjectInfo(
    Core::UI::UIElement& templateElement,
    Core::UI::UiElementType type = Core::UI::UiElementType::Unknown) {
    auto source = std::make_shared<Core::UI::UiElementComponentSource>();
    source->sourceType = Core::SourceType::Project;
    source->component = Platform::Engine::Ref<Core::UI::UIElement>(&templateElement);
    Core::UI::UiElementInfo info = Core::UI::UiElementInfo::ExpandedSafe(source);
    info.elementType = type;
    return info;
}

// An element that records its hooks and the data it was shown with.
class RecordingElement : public Core::UI::UIElement {
public:
    std::string name = "element";
    std::vector<std::string>* log = nullptr;
    Core::UI::UiElementType type = Core::UI::UiElementType::Unknown;
    std::any lastData;

    Core::UI::UiElementType UiElementType() const override { return type; }
    void OnShow(const std::any& obj, Core::UI::TransitionMode) override {
        lastData = obj;
        if (log) log->push_back(name + ".OnShow");
    }
    void OnHide(Core::UI::TransitionMode) override {
        if (log) log->push_back(name + ".OnHide");
    }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<RecordingElement>();
        copy->name = name;
        copy->log = log;
        copy->type = type;
        copy->useElementHandlers = useElementHandlers;
        return copy;
    }
};

// A screen whose own show fails.
class ThrowingElement : public Core::UI::UIElement {
public:
    Core::UI::UiElementType UiElementType() const override {
        return Core::UI::UiElementType::TechMessageScreen;
    }
    void OnShow(const std::any&, Core::UI::TransitionMode) override {
        throw std::runtime_error("broken text");
    }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<ThrowingElement>();
    }
};

// Runs a task to its end as a caller that awaits it would, and keeps the result.
template <typename T>
struct Awaited {
    bool done = false;
    T value{};
};
template <typename T>
Platform::Tasks::Task<void> AwaitInto(Platform::Tasks::Task<T> task,
                                      std::shared_ptr<Awaited<T>> into) {
    into->value = co_await task;
    into->done = true;
}
template <typename T>
std::shared_ptr<Awaited<T>> Await(Platform::Tasks::Task<T> task) {
    auto into = std::make_shared<Awaited<T>>();
    AwaitInto(std::move(task), into).Forget();
    return into;
}

}  // namespace Testing
