/*
 * Works out what the canvas groups above an object do to it. The three static queries share one
 * walk from the object up to the root, or up to a group that ignores its parents, and differ in
 * how they combine the groups. Nothing is cached, so a changed group counts from the next query.
 */
#include "platform/ui/CanvasGroup.h"

namespace Platform::Ui {
namespace {

// Calls visit(group) for every group that counts for the object, nearest first.
template <typename F>
void ForEachGroup(const Engine::SceneObject& object, F visit) {
    for (const Engine::SceneObject* o = &object; o; o = o->Parent()) {
        // Acted on after the inner loop, so other groups on the same object still count beside one
        // that ignores its parents.
        bool stop = false;
        for (CanvasGroup* group : o->GetBehaviours<CanvasGroup>()) {
            // Skipped before its flags are read, so a disabled group cannot end the chain either.
            if (!group->Enabled()) continue;
            visit(*group);
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const Engine::SceneObject& object) {
    // The neutral value, returned when no group counts. Alphas of 0.5 and 0.8 give 0.4.
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Engine::SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const Engine::SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

std::unique_ptr<Engine::Behaviour> CanvasGroup::Clone() const {
    auto copy = std::make_unique<CanvasGroup>();
    copy->alpha = alpha;
    copy->interactable = interactable;
    copy->blocksRaycasts = blocksRaycasts;
    copy->ignoreParentGroups = ignoreParentGroups;
    return copy;
}

}  // namespace Platform::Ui
