#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "framework/bindings/EntityPresenters.h"
#include "framework/entities/IEntityBindings.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/log/Log.h"

namespace Core {

class Dimension;

// The bindings of one dimension: its presenters, and the controllers made on request.
class EntityBindings final : public IEntityBindings {
public:
    explicit EntityBindings(Dimension& dimension) : dimension(&dimension) {}

    EntityPresenters& Presenters() { return presenters; }
    const EntityPresenters& Presenters() const { return presenters; }

    // The linked main controller; else one made by the controller factory and linked (null
    // when the entity's type has no class).
    IMainController* MainController(Entity& e);
    // MainController(e) as a T; another class is logged and answered with null.
    template <typename T>
    T* MainController(Entity& e) {
        IMainController* main = MainController(e);
        if (!main) return nullptr;
        if (T* typed = dynamic_cast<T*>(main)) return typed;
        LogWrongMainController(e, TypeUtilities::ShortTypeName(typeid(T)), *main);
        return nullptr;
    }
    // The existing other controller with that alias, else CreateController.
    IEntityController* GetOrCreateController(Entity& e, TypeAlias alias);
    template <typename T>
    T* GetOrCreateController(Entity& e) {
        return dynamic_cast<T*>(GetOrCreateController(e, TypeUtilities::GetStrictTypeAlias<T>()));
    }
    // A new controller of the alias's class linked to the entity; returned even when the link
    // was refused (it then lives only as long as the caller keeps it).
    std::shared_ptr<IEntityController> CreateController(Entity& e, TypeAlias alias);

    std::unique_ptr<IDetachedLinks> Detach(const Entity& entity) override;
    void Attach(const Entity& entity, std::unique_ptr<IDetachedLinks> links) override;
    void ReleaseEntities() override { presenters.ReleaseEntities(); }

private:
    static void LogWrongMainController(const Entity& e, const std::string& expected,
                                       const IMainController& actual);

    Dimension* dimension;
    EntityPresenters presenters;
};

}  // namespace Core
