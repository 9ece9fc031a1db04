#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/entities/Component.h"
#include "framework/serialization/TypeAliasFwd.h"

namespace Core {

namespace Detail {
// Counts the changes to any blueprint's entries, ancestors or templates (and the end of any
// entry): what a blueprint derives from its entries holds while the count stands still.
// Blueprints are made and changed on the main thread, like the entities they make.
inline std::uint64_t blueprintChanges = 0;
inline void BlueprintsChanged() {
    ++blueprintChanges;
}
}  // namespace Detail

// One entry of a blueprint, holding the template of one component.
class ComponentBuilder {
public:
    virtual ~ComponentBuilder() { Detail::BlueprintsChanged(); }

    // A label for the authoring tools.
    std::string NameOfComponent;

    virtual TypeAlias ComponentAlias() const { return TypeAlias{}; }
    // The template itself (shared, not copied).
    virtual Core::Component* Component() const { return nullptr; }
    virtual std::optional<std::type_index> GetComponentType() const { return std::nullopt; }
    // A clone of the template for a new entity; null for a read-only template.
    virtual std::unique_ptr<Core::Component> CreateComponent() const { return nullptr; }
    // The template's text by its JSON writer; nothing (logged) for a component that is no JSON
    // component.
    virtual std::optional<std::string> ToJson() const { return std::nullopt; }
    virtual void FromJson(const std::string& json) {}
    // Runs when the authored asset has been loaded.
    virtual void OnLoaded() {}
};

namespace Detail {
std::optional<std::string> TemplateToJson(const Core::Component& component);
// Returns the replacement template for the LibraryJson mode, else null (template overwritten).
std::unique_ptr<Core::Component> TemplateFromJson(Core::Component& component,
                                                  const std::string& json);
}  // namespace Detail

// The entry for one component class T (the generic entry that every concrete builder derives).
template <typename T>
class ComponentBuilderOf : public ComponentBuilder {
public:
    ComponentBuilderOf() : component(std::make_unique<T>()) {}
    explicit ComponentBuilderOf(std::unique_ptr<T> templateComponent)
        : component(std::move(templateComponent)) {}

    TypeAlias ComponentAlias() const override {
        return component ? component->GetTypeAlias() : TypeAlias{};
    }
    Core::Component* Component() const override { return component.get(); }
    std::optional<std::type_index> GetComponentType() const override { return typeid(T); }
    std::unique_ptr<Core::Component> CreateComponent() const override {
        if (!component || Core::Component::IsReadOnly(component->GetTypeAlias())) return nullptr;
        return component->Clone();
    }
    std::optional<std::string> ToJson() const override {
        if (!component) return std::nullopt;
        return Detail::TemplateToJson(*component);
    }
    void FromJson(const std::string& json) override {
        Detail::BlueprintsChanged();
        if (!component) component = std::make_unique<T>();
        std::unique_ptr<Core::Component> replacement = Detail::TemplateFromJson(*component, json);
        if (replacement) {
            T* typed = dynamic_cast<T*>(replacement.get());
            if (!typed) throw std::bad_cast();
            replacement.release();
            component.reset(typed);
        }
    }
    void OnLoaded() override {
        Detail::BlueprintsChanged();
        if (!component) component = std::make_unique<T>();
    }

    T* Template() const { return component.get(); }
    void SetTemplate(std::unique_ptr<T> value) {
        Detail::BlueprintsChanged();
        component = std::move(value);
    }

protected:
    std::unique_ptr<T> component;
};

}  // namespace Core
