#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform::Engine {

// A behaviour's reference to a scene object or a behaviour, as templates hold them. It is either
// a direct pointer (set by code; null once the target is destroyed) or a path from the owner's
// object, resolved on first use and kept: segments split by "/", ".." for the parent, "#N" for
// the child at index N, any other text for the first child of that name; an empty path is the
// owner's object itself. A behaviour target is the `component`-th behaviour of type T there.
//
// Copies for Instantiate (CloneFor) keep a path, and turn a direct pointer into the target's
// path from the owner when both sit in one tree, so a copied template refers to its own parts.
template <typename T>
requires std::derived_from<T, Object>
class Link {
public:
    Link() = default;
    Link(T* target) : direct(target), isPath(false) {}
    Link(std::nullptr_t) {}
    static Link Path(std::string path, int component = 0) {
        Link link;
        link.path = std::move(path);
        link.component = component;
        link.isPath = true;
        return link;
    }

    bool IsPath() const { return isPath; }
    const std::string& GetPath() const { return path; }
    int Component() const { return component; }
    // Set by code or by path (it may still resolve to nothing).
    bool IsSet() const { return isPath || direct.Get() != nullptr; }

    // The target, or null when there is none, it was destroyed or the path leads nowhere.
    T* Get(const Behaviour& owner) const {
        if (!isPath) return direct.Get();
        if (!resolved) {
            resolved = true;
            direct = Ref<T>(Resolve(owner.GetSceneObject()));
        }
        return direct.Get();
    }
    // Whether a path resolves from the owner (a direct link: whether it is alive).
    bool Resolves(const Behaviour& owner) const {
        if (!isPath) return direct.Get() != nullptr;
        return Resolve(owner.GetSceneObject()) != nullptr;
    }

    // The link for the copy of `originalOwner` that Instantiate makes.
    Link CloneFor(const Behaviour& originalOwner) const {
        if (isPath) return Path(path, component);
        T* target = direct.Get();
        if (!target) return Link();
        const SceneObject& from = originalOwner.GetSceneObject();
        const SceneObject& to = ObjectOf(*target);
        std::string relative;
        if (!RelativePath(from, to, relative)) return Link(target);
        int index = 0;
        if constexpr (!std::is_same_v<T, SceneObject>) {
            const auto all = to.GetBehaviours<T>();
            for (std::size_t i = 0; i < all.size(); ++i)
                if (all[i] == target) index = static_cast<int>(i);
        }
        return Path(std::move(relative), index);
    }

    // Resolves a path from an object (no caching).
    static T* ResolveFrom(const SceneObject& start, std::string_view path, int component) {
        const SceneObject* at = Walk(start, path);
        if (!at) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return const_cast<SceneObject*>(at);
        } else {
            const auto all = at->GetBehaviours<T>();
            if (component < 0 || static_cast<std::size_t>(component) >= all.size()) return nullptr;
            return all[static_cast<std::size_t>(component)];
        }
    }

private:
    T* Resolve(const SceneObject& start) const { return ResolveFrom(start, path, component); }

    static const SceneObject& ObjectOf(const T& target) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return target;
        else
            return target.GetSceneObject();
    }

    static const SceneObject* Walk(const SceneObject& start, std::string_view path) {
        const SceneObject* at = &start;
        while (at && !path.empty()) {
            const auto slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                at = at->Parent();
                continue;
            }
            const SceneObject* next = nullptr;
            if (part.size() > 1 && part[0] == '#') {
                std::size_t index = 0;
                bool digits = true;
                for (char c : part.substr(1)) {
                    digits = digits && c >= '0' && c <= '9';
                    if (digits) index = index * 10 + static_cast<std::size_t>(c - '0');
                    if (index > 1000000) digits = false;
                }
                if (digits && index < at->Children().size() &&
                    !at->Children()[index]->IsDestroyed())
                    next = at->Children()[index].get();
            } else {
                for (const auto& child : at->Children())
                    if (!child->IsDestroyed() && child->Name() == part) {
                        next = child.get();
                        break;
                    }
            }
            at = next;
        }
        return at;
    }

    // The path of child indices from one object to another of the same tree.
    static bool RelativePath(const SceneObject& from, const SceneObject& to, std::string& out) {
        std::vector<const SceneObject*> up;  // from, its parent, ... the root
        for (const SceneObject* o = &from; o; o = o->Parent())
            up.push_back(o);
        std::vector<const SceneObject*> down;  // to, its parent, ... up to a common ancestor
        const SceneObject* common = nullptr;
        for (const SceneObject* o = &to; o; o = o->Parent()) {
            for (const SceneObject* u : up)
                if (u == o) common = o;
            if (common) break;
            down.push_back(o);
        }
        if (!common) return false;
        out.clear();
        for (const SceneObject* o = &from; o != common; o = o->Parent())
            out += out.empty() ? ".." : "/..";
        for (auto it = down.rbegin(); it != down.rend(); ++it) {
            const int index = (*it)->GetSiblingIndex();
            if (index < 0) return false;
            if (!out.empty()) out += '/';
            out += '#' + std::to_string(index);
        }
        return true;
    }

    mutable Ref<T> direct;
    std::string path;
    int component = 0;
    bool isPath = false;
    mutable bool resolved = false;
};

}  // namespace Platform::Engine
