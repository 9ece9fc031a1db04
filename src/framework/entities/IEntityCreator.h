#pragma once

#include <memory>

namespace Core {

class Entity;

// Makes a new entity that belongs to no dimension yet: a blueprint builds one, an entity
// clones itself.
class IEntityCreator {
public:
    virtual ~IEntityCreator() = default;
    virtual std::unique_ptr<Entity> CreateEntity() const = 0;
};

}  // namespace Core
