#pragma once

#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Larkspire::Utilities::Messages {

template <typename T>
class IMessageHandler {
public:
    virtual ~IMessageHandler() = default;
    virtual void OnMessage(const T& message) = 0;
};

// Delivers a message to the nearest object, from the sender up through its parents, that has
// an active and enabled handler of its type; every such handler of that object gets it.
class HierarchyMessenger {
public:
    template <typename T>
    static void SendHierarchy(Platform::Engine::SceneObject& sceneObject, const T& message) {
        for (auto* object = &sceneObject; object; object = object->Parent()) {
            bool handled = false;
            for (auto* behaviour : object->GetBehaviours<Platform::Engine::Behaviour>()) {
                auto* handler = dynamic_cast<IMessageHandler<T>*>(behaviour);
                if (!handler || !behaviour->IsActiveAndEnabled()) continue;
                handled = true;
                try {
                    handler->OnMessage(message);
                } catch (const std::exception& e) {
                    Platform::Log::Error(e.what());
                }
            }
            if (handled) return;
        }
    }
};

}  // namespace Larkspire::Utilities::Messages
