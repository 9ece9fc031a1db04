/*
 * Walks the scene tree both ways: down through children to find a name, and up from a requester to
 * a handler.
 */
#include "framework/scene_objects/SceneObjectExtensions.h"

namespace Core::Quillmoth {

SceneObject* SceneObjectExtensions::FindGrandChild(const SceneObject& aParent,
                                                   std::string_view aName) {
    // Checked before descending, so a direct child wins over a deeper match in an earlier
    // sibling's branch.
    if (SceneObject* direct = aParent.Find(aName)) return direct;
    for (const auto& child : aParent.Children()) {
        if (child->IsDestroyed()) continue;
        if (SceneObject* found = FindGrandChild(*child, aName)) return found;
    }
    return nullptr;
}

void SceneObjectRequester::Start() {
    // Starts at the parent, so a handler on the requester's own object is not considered.
    for (SceneObject* object = GetSceneObject().Parent(); object; object = object->Parent()) {
        for (auto* behaviour : object->GetBehaviours<Behaviour>()) {
            auto* handler = dynamic_cast<ISceneObjectRequestHandler*>(behaviour);
            if (handler && behaviour->IsActiveAndEnabled()) {
                handler->HandleRequest(*this);
                // Only one handler answers; without an enabled one the request ends silently.
                return;
            }
        }
    }
}

}  // namespace Core::Quillmoth
