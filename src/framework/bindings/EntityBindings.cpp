/*
 * Finds an entity's controllers and makes missing ones on request: the presenters are asked first,
 * then the ECF factory, and a made controller is linked so that the next call can find it. Detach
 * and Attach carry all links of one entity as a bundle whose content only this code knows.
 */
#include "framework/bindings/EntityBindings.h"

#include <fmt/format.h>

#include "framework/controllers/ECF.h"
#include "framework/entities/Entity.h"

namespace Core {

namespace {
struct DetachedLinks final : IDetachedLinks {
    EntityPresenters::Links links;
};
}  // namespace

IMainController* EntityBindings::MainController(Entity& e) {
    if (IMainController* linked = presenters.GetMainController(e)) return linked;
    std::shared_ptr<IEntityController> made = ECF::CreateMainController(e);
    if (!made) return nullptr;
    // The raw pointer is taken before the move. It stays valid afterwards because the presenters
    // now own the controller.
    auto* main = dynamic_cast<IMainController*>(made.get());
    presenters.LinkMainController(e, std::move(made));
    return main;
}

IEntityController* EntityBindings::GetOrCreateController(Entity& e, TypeAlias alias) {
    if (IEntityController* existing = presenters.GetExistingController(e, alias)) return existing;
    std::shared_ptr<IEntityController> made = CreateController(e, alias);
    // A refused link leaves nobody to own it; the first controller of that class answers.
    if (made.use_count() == 1) return presenters.GetExistingController(e, alias);
    return made.get();
}

std::shared_ptr<IEntityController> EntityBindings::CreateController(Entity& e, TypeAlias alias) {
    std::shared_ptr<IEntityController> made = ECF::CreateController(e, alias);
    // The result of the link is not passed on. A null controller from the factory makes
    // LinkController throw std::invalid_argument.
    presenters.LinkController(e, made);
    return made;
}

std::unique_ptr<IDetachedLinks> EntityBindings::Detach(const Entity& entity) {
    auto detached = std::make_unique<DetachedLinks>();
    detached->links = presenters.Take(entity.Guid());
    const auto& links = detached->links;
    // Null means nothing was linked. Take has already cleared the entity's disabled mark by then.
    if (!links.main && !links.hasOthers && !links.hasSceneObject) return nullptr;
    return detached;
}

void EntityBindings::Attach(const Entity& entity, std::unique_ptr<IDetachedLinks> links) {
    // Casting a null pointer gives null, so the null that Detach returns for an unlinked entity
    // can be passed in and does nothing.
    auto* detached = dynamic_cast<DetachedLinks*>(links.get());
    if (!detached) return;
    presenters.Put(entity, std::move(detached->links));
}

void EntityBindings::LogWrongMainController(const Entity& e, const std::string& expected,
                                            const IMainController& actual) {
    Platform::Log::Error(
        fmt::format("Главный контроллер для {} не является типом {}, он является типом {}",
                    e.ToString(), expected, TypeUtilities::ShortTypeName(typeid(actual))));
}

}  // namespace Core
