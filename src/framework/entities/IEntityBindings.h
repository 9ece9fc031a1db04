#pragma once

#include <memory>

namespace Core {

class Entity;

// The links of one entity (main controller, other controllers, scene object) taken out of a
// dimension's bindings while the entity moves to another dimension. Its form belongs to the
// bindings implementation.
class IDetachedLinks {
public:
    virtual ~IDetachedLinks() = default;
};

// A dimension's live links from entity guids to controllers and scene objects; never saved.
// The controller layer supplies the implementation through Dimension::SetBindingsFactory;
// until then a dimension holds bindings that link nothing.
class IEntityBindings {
public:
    virtual ~IEntityBindings() = default;
    // Unlinks the scene object, then the main controller and the other controllers of the
    // entity (keyed by its current guid), and hands them back; null when it had none.
    virtual std::unique_ptr<IDetachedLinks> Detach(const Entity& entity) = 0;
    // Links the other controllers, then the main controller, then the scene object to the
    // entity under its current guid; links that did not exist are not made.
    virtual void Attach(const Entity& entity, std::unique_ptr<IDetachedLinks> links) = 0;
    // Every entity of the dimension is about to be freed (a purge, the dimension's end): the
    // linked controllers let go of their entities, so work of theirs that resumes after a wait
    // finds none and stops instead of reading freed memory. Nothing is disabled.
    virtual void ReleaseEntities() {}
};

// Bindings that link nothing.
class EmptyEntityBindings final : public IEntityBindings {
public:
    std::unique_ptr<IDetachedLinks> Detach(const Entity&) override { return nullptr; }
    void Attach(const Entity&, std::unique_ptr<IDetachedLinks>) override {}
};

}  // namespace Core
