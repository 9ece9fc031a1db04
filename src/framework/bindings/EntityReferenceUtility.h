#pragma once

#include <cstdint>
#include <vector>

#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/entities/Dimension.h"
#include "framework/entities/Entity.h"
#include "framework/entities/EntityId.h"
#include "framework/entities/references/RefContext.h"

namespace Core {

// Saved links between entities, named by context: one reference per context, or a list.
class EntityReferenceUtility {
public:
    // Nothing for a null reference. A context already used is replaced (logged).
    static void AddReference(Entity& e, const Entity* reference, RefContext context);
    static void AddRef(Entity& e, const Entity* reference, RefContext context) {
        AddReference(e, reference, context);
    }
    // The entity the context's reference resolves to, or null.
    static Entity* GetRef(const Entity& e, RefContext context);
    // Appends each entity's id to the context's list, duplicates included.
    static void AddMultiRefs(Entity& e, const std::vector<Entity*>& references, RefContext context);
    // The context's list, component and list added when absent.
    static std::vector<EntityId>& GetContextReferences(Entity& e, RefContext context);

    // An entity made from the blueprint in the dimension, referenced from `source`; its main
    // controller (made and linked, not initialised) as a T. Null, and no reference, when the
    // blueprint gives no entity.
    template <typename T>
    static T* CreateAndLink(Entity& source, Dimension& dimension, std::int32_t entityConfig,
                            RefContext refContext) {
        Entity* made = dimension.CreateEntity(entityConfig);
        if (!made) return nullptr;
        T* main = EntityBindingsUtility::BindingsOf(dimension).MainController<T>(*made);
        AddRef(source, made, refContext);
        return main;
    }
    // `amount` such entities, all appended to the context's list; empty for 0 or less.
    template <typename T>
    static std::vector<T*> CreateAndLink(Entity& source, Dimension& dimension,
                                         std::int32_t entityConfig, std::int32_t amount,
                                         RefContext refContext) {
        std::vector<T*> result;
        if (amount <= 0) return result;
        std::vector<Entity*> made;
        for (std::int32_t i = 0; i < amount; ++i) {
            Entity* entity = dimension.CreateEntity(entityConfig);
            result.push_back(
                entity ? EntityBindingsUtility::BindingsOf(dimension).MainController<T>(*entity)
                       : nullptr);
            if (entity) made.push_back(entity);
        }
        AddMultiRefs(source, made, refContext);
        return result;
    }
    // The main controller of the referenced entity, made on first request; null without one.
    template <typename T>
    static T* RestoreLink(const Entity& source, RefContext refContext) {
        Entity* target = GetRef(source, refContext);
        return target ? EntityBindingsUtility::MainController<T>(*target) : nullptr;
    }
    // For each id of the context's list, in order, the main controller of the entity it
    // resolves to; null for an id that resolves to none.
    template <typename T>
    static std::vector<T*> RestoreLinks(Entity& source, RefContext refContext) {
        std::vector<T*> result;
        for (const EntityId& id : GetContextReferences(source, refContext)) {
            Entity* target = EntityBindingsUtility::Entity(id);
            result.push_back(target ? EntityBindingsUtility::MainController<T>(*target) : nullptr);
        }
        return result;
    }
};

}  // namespace Core
