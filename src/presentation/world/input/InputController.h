#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/scene_objects/SingletonBehaviour.h"
#include "platform/input/Gestures.h"
#include "platform/input/StandaloneInputModule.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "presentation/ui/services/UiServices.h"
#include "presentation/world/input/RestrictedInputModule.h"

namespace Project {

class InputObject;

// Raised by an operation a sequence does not support (starting an enumeration twice).
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The router of player input. Regular mode: the standard pointer module and the gestures work.
// Restricted mode (tutorials, loading flows): only RestrictedInputModule processes pointers, so
// only allow-listed objects get down, up and click, and the camera gestures are off. It also
// owns the back key: every press of Escape is published on OnBackButton(), whose first
// subscriber serves the stack of back-button handlers (nothing in restricted mode), and it keeps
// the registry of the tutorials' input objects.
class InputController : public Core::Quillmoth::SingletonBehaviour<InputController>,
                        public Core::UI::IBackButtonInput {
public:
    Platform::Engine::Link<Platform::Input::StandaloneInputModule> regularModule;
    Platform::Engine::Link<RestrictedInputModule> restrictedModule;
    Platform::Engine::Link<Platform::Input::GestureInput> gestureInput;

    // Once per start: empty registries, the back key served, and the UI's back buttons routed
    // here. Handlers the UI registered before (on the default stack) are taken over in order.
    void Initialize();
    bool Restricted() const { return restrictedMode; }

    Platform::Rx::Observable<Platform::Rx::Unit> OnBackButton();
    void InvokeBackButton() override;
    void AddBackButtonHandler(Core::UI::IBackButtonHandler& handler) override;
    void RemoveBackButtonHandler(Core::UI::IBackButtonHandler& handler) override;
    const std::vector<Core::UI::IBackButtonHandler*>& BackButtonHandlers() const {
        return backButtonHandler;
    }

    void SwitchToRegular();
    void SwitchToRestricted();
    void AddAllowed(Platform::Engine::SceneObject* sceneObject);
    void RemoveAllowed(Platform::Engine::SceneObject* sceneObject);

    void AddInputObject(InputObject& inputObject);
    void RemoveInputObject(InputObject& inputObject);
    // The first registered input object with the tag (exact match), else null.
    InputObject* GetInputObject(const std::string& tag) const;

    // The registered input objects of a tag, in registration order, read from the live
    // registry at each step (objects registered meanwhile are met if they come later). One pass
    // only: asking a sequence for a second start is refused.
    class InputObjectSequence {
    public:
        class Iterator {
        public:
            using value_type = InputObject*;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            InputObject* operator*() const;
            Iterator& operator++();
            void operator++(int) { ++*this; }
            friend bool operator==(const Iterator& a, const Iterator& b) {
                return a.AtEnd() == b.AtEnd();
            }

        private:
            friend class InputObjectSequence;
            Iterator(const InputController* owner, std::string tag);
            void SkipToMatch();
            bool AtEnd() const;
            Platform::Engine::Ref<const InputController> owner;
            std::string tag;
            std::size_t index = 0;
        };

        Iterator begin();
        Iterator end() const { return {}; }

    private:
        friend class InputController;
        InputObjectSequence(const InputController* owner, std::string tag)
            : owner(owner), tag(std::move(tag)) {}
        const InputController* owner;
        std::string tag;
        bool started = false;
    };
    InputObjectSequence GetInputObjects(const std::string& tag) const;

    const std::vector<Platform::Engine::Ref<InputObject>>& InputObjects() const {
        return inputObjects;
    }

protected:
    void Update(float deltaTime) override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::vector<Platform::Engine::Ref<InputObject>> inputObjects;
    std::unique_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onBackButton;
    bool restrictedMode = false;
    std::vector<Core::UI::IBackButtonHandler*> backButtonHandler;
    Platform::Rx::Subscription backSubscription;
    bool initialized = false;
};

}  // namespace Project
