/*
 * Passes show and hide calls down a tree of elements, and drives a particle system as one kind of
 * leaf. A root opens itself before its children and closes in the reverse order, checking after
 * each step that it still exists, since a child's hooks may destroy it.
 */
#include "presentation/ui/elements/UiElementsRoot.h"

namespace Core::UI {

using Platform::Engine::Ref;

void UiElementsRoot::OnShow(const std::any& obj, TransitionMode mode) {
    Ref<UiElementsRoot> self(this);
    ShowSelf(obj, mode);
    if (self) ShowChildren(obj, mode);
}

void UiElementsRoot::OnHide(TransitionMode mode) {
    Ref<UiElementsRoot> self(this);
    HideChildren(mode);
    if (self) HideSelf(mode);
}

void UiElementsRoot::ShowChildren(const std::any& obj, TransitionMode mode) {
    Ref<UiElementsRoot> self(this);
    // The size and self are tested again on each pass because a child's Show can change either; a
    // link that resolves to nothing is skipped.
    for (std::size_t i = 0; i < uiElements.size() && self; ++i)
        if (UIElement* child = uiElements[i].Get(*this)) child->Show(obj, mode);
}

void UiElementsRoot::HideChildren(TransitionMode mode) {
    Ref<UiElementsRoot> self(this);
    for (std::size_t i = 0; i < uiElements.size() && self; ++i)
        if (UIElement* child = uiElements[i].Get(*this)) child->Hide(mode);
}

void UiElementsRoot::CopyRootFields(UiElementsRoot& copy) const {
    CopyElementFields(copy);
    // Links are re-made for the copy rather than copied as they are.
    for (const auto& link : uiElements)
        copy.uiElements.push_back(link.CloneFor(*this));
}

std::unique_ptr<Platform::Engine::Behaviour> SimpleUiElementsRoot::Clone() const {
    auto copy = std::make_unique<SimpleUiElementsRoot>();
    CopyRootFields(*copy);
    return copy;
}

void ParticlesElement::OnShow(const std::any&, TransitionMode) {
    if (auto* system = particles.Get(*this); system && GetSceneObject().ActiveInHierarchy())
        system->Play();
}

void ParticlesElement::OnHide(TransitionMode) {
    if (auto* system = particles.Get(*this)) system->Stop();
}

// Covers an element shown while its object was inactive: OnShow skipped Play then, so it starts
// here.
void ParticlesElement::OnEnable() {
    if (!IsShowing()) return;
    if (auto* system = particles.Get(*this)) system->Play();
}

std::unique_ptr<Platform::Engine::Behaviour> ParticlesElement::Clone() const {
    auto copy = std::make_unique<ParticlesElement>();
    CopyElementFields(*copy);
    copy->particles = particles.CloneFor(*this);
    return copy;
}

}  // namespace Core::UI
