/*
 * Stores links between entities as ids under a context and turns them back into entities on
 * request. Single references live in the ReferencesComponent, one entry per context, while lists
 * live in a separate MultiReferencesComponent, so the same context can serve both without the two
 * meeting.
 */
#include "framework/bindings/EntityReferenceUtility.h"

#include <fmt/format.h>

#include "framework/entities/references/EntityReference.h"
#include "framework/entities/references/MultiReferencesComponent.h"
#include "framework/entities/references/ReferencesComponent.h"
#include "platform/log/Log.h"

namespace Core {

void EntityReferenceUtility::AddReference(Entity& e, const Entity* reference, RefContext context) {
    if (!reference) return;
    ReferencesComponent& component = e.GetOrAddReferencesComponent();
    // Overwriting in place keeps one entry per context: adding A and then B under the same context
    // leaves only B, and GetRef resolves B.
    if (EntityReference* present = component.Find(context)) {
        Platform::Log::Error(fmt::format("Уже есть связь с контекстом {} между {} и {}",
                                         RefContextName(context), e.ToString(),
                                         reference->ToString()) +
                             " возможно это нормально, связь заменена на новую");
        *present = EntityReference(*reference, context);
        return;
    }
    component.references.emplace_back(*reference, context);
}

Entity* EntityReferenceUtility::GetRef(const Entity& e, RefContext context) {
    ReferencesComponent* component = e.GetReferencesComponent();
    if (!component) return nullptr;
    EntityReference* reference = component->Find(context);
    return reference ? EntityBindingsUtility::Entity(reference->entityId) : nullptr;
}

void EntityReferenceUtility::AddMultiRefs(Entity& e, const std::vector<Entity*>& references,
                                          RefContext context) {
    if (references.empty()) return;
    // The empty check comes first so that an empty call adds no component; a vector holding only
    // nulls still creates the list.
    std::vector<EntityId>& list = GetContextReferences(e, context);
    for (const Entity* reference : references)
        if (reference) list.push_back(reference->EntityId());
}

// Gives the stored list itself, so callers append straight into the component. RestoreLinks reads
// through here too, so even a read leaves an empty list behind for a new context.
std::vector<EntityId>& EntityReferenceUtility::GetContextReferences(Entity& e, RefContext context) {
    MultiReferencesComponent& component = e.GetOrAddMultiReferencesComponent();
    if (auto* list = component.references.Find(context)) return *list;
    return component.references.Add(context, {});
}

}  // namespace Core
