#pragma once

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "facility/modules/ModuleBehaviours.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"

namespace Project {

class ModuleGroupElement;

// Rooms of one kind joined for the room screen to page through, in the authored order. When the
// group's object wakes, each listed room object gets a ModuleGroupElement that points back here.
class ModuleGroup : public Platform::Engine::Behaviour {
public:
    std::vector<Platform::Engine::Link<ModuleBehaviour>> modules;
    std::vector<Platform::Engine::Ref<ModuleGroupElement>> elements;

    // The room after (before) `current` among the group's rooms of type T that pass the
    // condition, cycling; none when `current` is not among them. A room controller of another
    // type is an invalid cast.
    template <typename T>
    T* Next(T* current, const std::function<bool(T*)>& condition) const {
        return Step(current, condition, 1);
    }
    template <typename T>
    T* Previous(T* current, const std::function<bool(T*)>& condition) const {
        return Step(current, condition, -1);
    }

    static const Platform::Engine::FieldTable<ModuleGroup>& Fields();

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    template <typename T>
    T* Step(T* current, const std::function<bool(T*)>& condition, int direction) const;
};

// A room object's place in its group (added at run time by the group).
class ModuleGroupElement : public Platform::Engine::Behaviour {
public:
    void Setup(ModuleGroup* group, ModuleBehaviour* behaviour);
    ModuleGroup* Group() const { return group.Get(); }
    // The main controller of the room's entity; none while the room is not bound (the center
    // unloaded). Looked up each time, so an unload leaves nothing dangling.
    Core::IMainController* Controller() const;

    template <typename T>
    T* Next(const std::function<bool(T*)>& condition) const {
        ModuleGroup* owner = group.Get();
        return owner != nullptr ? owner->Next<T>(As<T>(Controller()), condition) : nullptr;
    }
    template <typename T>
    T* Previous(const std::function<bool(T*)>& condition) const {
        ModuleGroup* owner = group.Get();
        return owner != nullptr ? owner->Previous<T>(As<T>(Controller()), condition) : nullptr;
    }

    template <typename T>
    static T* As(Core::IMainController* controller) {
        if (controller == nullptr) return nullptr;
        auto* typed = dynamic_cast<T*>(controller);
        if (typed == nullptr) throw std::bad_cast();
        return typed;
    }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Engine::Ref<ModuleGroup> group;
    Platform::Engine::Ref<ModuleBehaviour> behaviour;
};

template <typename T>
T* ModuleGroup::Step(T* current, const std::function<bool(T*)>& condition, int direction) const {
    std::vector<T*> candidates;
    for (const auto& element : elements) {
        if (!element) continue;
        T* room = ModuleGroupElement::As<T>(element->Controller());
        if (room != nullptr && (!condition || condition(room))) candidates.push_back(room);
    }
    const int n = static_cast<int>(candidates.size());
    for (int i = 0; i < n; ++i)
        if (candidates[static_cast<std::size_t>(i)] == current)
            return candidates[static_cast<std::size_t>((i + direction + n) % n)];
    return nullptr;
}

}  // namespace Project
