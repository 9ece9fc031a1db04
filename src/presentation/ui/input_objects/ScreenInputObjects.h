#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rx/Observable.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "presentation/ui/elements/ElementHandlers.h"
#include "presentation/world/input/InputObject.h"

namespace Project {

// One facility mini panel of a facility collection panel, as the tutorial pointer reads it.
class IFacilityMiniPanel {
public:
    virtual ~IFacilityMiniPanel() = default;
    // Whether the panel shows a facility at all.
    virtual bool HasFacility() const = 0;
    virtual std::int32_t FacilityType() const = 0;
    virtual int CurrentTier() const = 0;
    virtual Platform::Engine::SceneObject& PanelObject() = 0;
};

// The facility collection panel of a room screen (built with the game screens): its mini
// panels in order and the scrolled content they sit in.
class IFacilityCollectionPanel {
public:
    virtual ~IFacilityCollectionPanel() = default;
    virtual std::vector<IFacilityMiniPanel*> MiniPanels() = 0;
    virtual Platform::Engine::SceneObject* Content() = 0;
};

// A control with an interactable flag (the game's buttons). A plain canvas button answers its
// own flag without it.
class IInteractableControl {
public:
    virtual ~IInteractableControl() = default;
    virtual bool IsInteractable() const = 0;
};

// A group of radio buttons: the selected index, the current one at once and then every change.
class ISelectedIndexSource {
public:
    virtual ~ISelectedIndexSource() = default;
    virtual Platform::Rx::Observable<int> CurrentSelected() = 0;
};

// Points at the first facility mini panel of its type (and tier, unless any tier will do) in the
// collection panel on its object; waits until it is interrupted. On the screen's show (any
// transition) it shows its pointer when the tutorial marks its tag; on hide it purges.
class FacilityCollectionInputObject : public InputObject,
                                      public Core::UI::IElementShowHandler,
                                      public Core::UI::IElementHideHandler {
public:
    std::int32_t facility = 0;
    bool anyTier = true;
    int tier = 0;

    void InitPointer() override;
    void Purge() override;
    bool CanHandleShow(Core::UI::TransitionMode) override { return true; }
    void OnShow(Core::UI::UIElement& element, Core::UI::TransitionMode mode) override;
    bool CanHandleHide(Core::UI::TransitionMode) override { return true; }
    void OnHide(Core::UI::UIElement& element, Core::UI::TransitionMode mode) override;

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription moveUnderContent;
};

// Shows its pointer while its screen is shown, the tutorial marks its tag and the button is
// interactable (watched every frame until the screen's next show or hide); waits until it is
// interrupted.
class InteractableButtonInputObject : public InputObject,
                                      public Core::UI::IElementShowHandler,
                                      public Core::UI::IElementHideHandler {
public:
    // A behaviour implementing IInteractableControl, or a canvas button.
    Platform::Engine::Link<Platform::Engine::Behaviour> button;

    bool ShouldInitPointerOnEnable() override { return false; }
    bool CanHandleShow(Core::UI::TransitionMode) override { return true; }
    void OnShow(Core::UI::UIElement& element, Core::UI::TransitionMode mode) override;
    bool CanHandleHide(Core::UI::TransitionMode) override { return true; }
    void OnHide(Core::UI::UIElement& element, Core::UI::TransitionMode mode) override;
    bool ButtonInteractable() const;

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Apply(bool interactable);
    Platform::Rx::Subscription watch;
};

// Shows its pointer while its screen is shown, the tutorial marks its tag and the group's
// selected tab is (or, with inverse, is not) tabIndex; waits until it is interrupted.
class RadioButtonGroupInputObject : public InputObject,
                                    public Core::UI::IElementShowHandler,
                                    public Core::UI::IElementHideHandler {
public:
    // A behaviour implementing ISelectedIndexSource.
    Platform::Engine::Link<Platform::Engine::Behaviour> group;
    bool inverse = false;
    int tabIndex = 0;

    bool IsTabCorrect(int index) const { return (index == tabIndex) != inverse; }
    bool ShouldInitPointerOnEnable() override { return false; }
    bool CanHandleShow(Core::UI::TransitionMode) override { return true; }
    void OnShow(Core::UI::UIElement& element, Core::UI::TransitionMode mode) override;
    bool CanHandleHide(Core::UI::TransitionMode) override { return true; }
    void OnHide(Core::UI::UIElement& element, Core::UI::TransitionMode mode) override;

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::Subscription watch;
};

}  // namespace Project
