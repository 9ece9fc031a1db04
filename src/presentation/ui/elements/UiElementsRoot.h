#pragma once

#include <vector>

#include "platform/scene/Link.h"
#include "platform/scene/ParticleSystem.h"
#include "presentation/ui/elements/UIElement.h"

namespace Core::UI {

// An element that shows its own part and then its child elements with the same data, and hides
// the children before its own part. A child that refuses the data is skipped by its own Show.
class UiElementsRoot : public UIElement {
public:
    std::vector<Platform::Engine::Link<UIElement>> uiElements;

    void OnShow(const std::any& obj, TransitionMode mode) override;
    void OnHide(TransitionMode mode) override;
    virtual void ShowSelf(const std::any& obj, TransitionMode mode) = 0;
    virtual void ShowChildren(const std::any& obj, TransitionMode mode);
    virtual void HideChildren(TransitionMode mode);
    virtual void HideSelf(TransitionMode mode) = 0;

protected:
    void CopyRootFields(UiElementsRoot& copy) const;
};

// A root whose own part does nothing: it only shows and hides its children.
class SimpleUiElementsRoot : public UiElementsRoot {
public:
    void ShowSelf(const std::any&, TransitionMode) override {}
    void HideSelf(TransitionMode) override {}

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Plays its particles while shown (when its object is active, and again when it becomes so).
class ParticlesElement : public UIElement {
public:
    Platform::Engine::Link<Platform::Engine::ParticleSystem> particles;

    void OnShow(const std::any& obj, TransitionMode mode) override;
    void OnHide(TransitionMode mode) override;

protected:
    void OnEnable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

}  // namespace Core::UI
