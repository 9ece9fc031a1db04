/*
 * Keeps a pool of child panels in step with a list. OnShow works in three passes over one index:
 * reuse, retire, create. Created panels join the same vector, so the next OnShow reuses them and
 * OnHide closes them with the rest. Showing or hiding a panel can run code that destroys this
 * element, so the loops test a Ref to it before each step.
 */
#pragma once

#include <algorithm>
#include <any>
#include <vector>

#include "platform/scene/Link.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/elements/UIElement.h"

namespace Core::UI {

// Shows a list as panels: the first panels are refreshed with the items, panels beyond the list
// are hidden with Force and switched off (kept for later), and missing ones are made from the
// template under panelsRoot, at sibling index i + indexOffset. Its show data is a
// std::vector<TData>; anything else is refused.
template <typename T = UIElement, typename TData = std::any>
class PanelsLayoutElement : public UIElement {
public:
    Platform::Engine::Link<T> panelTemplate;
    Platform::Engine::Link<Platform::Ui::RectTransform> panelsRoot;
    std::vector<Platform::Engine::Link<T>> panels;
    int indexOffset = 0;

    // The pointer form of any_cast gives null instead of throwing, and needs the exact vector
    // type: a std::vector<int> is refused when TData is std::any.
    bool CanShow(const std::any& obj) override {
        return std::any_cast<std::vector<TData>>(&obj) != nullptr;
    }

    void OnShow(const std::any& obj, TransitionMode) override {
        const auto* list = std::any_cast<std::vector<TData>>(&obj);
        if (!list) return;
        Platform::Engine::Ref<PanelsLayoutElement> self(this);
        // With 5 panels and 3 items, m is 3: panels 0 to 2 are refreshed and 3 and 4 retired. With
        // 2 panels and 4 items, panels 0 and 1 are refreshed and 2 and 3 created.
        const std::size_t n = panels.size(), c = list->size(), m = std::min(n, c);
        for (std::size_t i = 0; i < m && self; ++i) {
            T* panel = panels[i].Get(*this);
            if (!panel) continue;
            panel->Show(AsAny((*list)[i]), TransitionMode::OpenOrClose);
            if (Platform::Engine::Ref<T>(panel)) panel->GetSceneObject().SetActive(true);
        }
        for (std::size_t i = m; i < n && self; ++i) {
            T* panel = panels[i].Get(*this);
            if (!panel) continue;
            panel->Hide(TransitionMode::Force);
            if (Platform::Engine::Ref<T>(panel)) panel->GetSceneObject().SetActive(false);
        }
        for (std::size_t i = n; i < c && self; ++i) {
            T* templ = panelTemplate.Get(*this);
            auto* root = panelsRoot.Get(*this);
            if (!templ || !root) return;
            auto& copy = Platform::Engine::SceneManager::Instantiate(templ->GetSceneObject(),
                                                                     &root->GetSceneObject());
            // With indexOffset 1, item 2 lands at sibling index 3, leaving room for one fixed
            // child ahead of the panels.
            copy.SetSiblingIndex(static_cast<int>(i) + indexOffset);
            T* panel = copy.template GetBehaviour<T>();
            if (!panel) return;
            // Taken before Show, so a panel destroyed during its own Show isn't added to the pool.
            Platform::Engine::Ref<T> made(panel);
            panel->Show(AsAny((*list)[i]), TransitionMode::OpenOrClose);
            if (made) panels.push_back(Platform::Engine::Link<T>(panel));
        }
    }

    void OnHide(TransitionMode) override {
        Platform::Engine::Ref<PanelsLayoutElement> self(this);
        // Closes from last to first. The index is tested before it is decremented, so three panels
        // give 2, 1, 0 and an empty list never wraps the unsigned value.
        for (std::size_t i = panels.size(); i-- > 0 && self;)
            if (T* panel = panels[i].Get(*this)) panel->Hide(TransitionMode::OpenOrClose);
    }

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<PanelsLayoutElement>();
        CopyElementFields(*copy);
        copy->panelTemplate = panelTemplate.CloneFor(*this);
        copy->panelsRoot = panelsRoot.CloneFor(*this);
        for (const auto& link : panels)
            copy->panels.push_back(link.CloneFor(*this));
        copy->indexOffset = indexOffset;
        return copy;
    }

private:
    static std::any AsAny(const TData& item) {
        if constexpr (std::is_same_v<TData, std::any>)
            return item;
        else
            return std::any(item);
    }
};

}  // namespace Core::UI
