#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/core/UiElementType.h"
#include "presentation/ui/looks/Targets.h"
#include "presentation/ui/looks/Transitions.h"
#include "presentation/ui/utilities/UiExtension.h"

namespace Core::UI {

// Reports its clicks to the nearest ancestor that handles clicks of child buttons.
class ChildButton : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<ChildButton>& Fields();
    // The button on the same object when not set.
    Target<Platform::Ui::Button> button;
    std::int32_t context = -1;

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    bool listening = false;
};

// Hides every open screen of one id, then opens another with its context as data.
class HideAndShowButton : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<HideAndShowButton>& Fields();
    Target<Platform::Ui::Button> button;
    UiElementType hideElement = UiElementType::Unknown;
    UiElementType showElement = UiElementType::Unknown;
    std::int32_t context = 0;

    void Invoke() const;

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    bool listening = false;
};

// Hides the element on its own object.
class HideInvoker : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<HideInvoker>& Fields();
    Target<Platform::Ui::Button> hideButton;

    void Invoke() const;

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    bool listening = false;
};

// Opens a screen with its context as data, unless the tutorial switched it to its own use.
class ShowElementsButton : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<ShowElementsButton>& Fields();
    Target<Platform::Ui::Button> button;
    UiElementType elementType = UiElementType::Unknown;
    std::int32_t context = 0;
    bool IsTutorialMode = false;

    void Invoke() const;

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    bool listening = false;
};

// One choice of a group: its handlers show OnPressed while it is selected and OnDisabled
// otherwise; its clicks go to the nearest ancestor that handles radio buttons.
class RadioButton : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<RadioButton>& Fields();
    Target<Platform::Ui::Button> button;
    std::vector<Target<Transitions::TransitionHandler>> transitionHandlers;

    bool Selected() const { return selected; }
    void SetSelected(bool value);
    Platform::Ui::Button* Button() const { return GetOrOwn(*this, button); }

protected:
    void Start() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    bool selected = false;
    bool listening = false;
};

// Radio buttons of which one is selected; the selection is published as an index.
class RadioButtonsGroup : public Platform::Engine::Behaviour,
                          public IChildClickHandler<RadioButton> {
public:
    static const Platform::Engine::FieldTable<RadioButtonsGroup>& Fields();
    std::vector<Target<RadioButton>> radioButtons;

    Platform::Rx::ReadOnlyReactiveProperty<int> CurrentSelected() const { return currentSelected; }
    // Selects exactly the button at the index (none for an index outside the list).
    void SetActiveButton(int index);
    // Nothing for the selected button; an error for one outside the group.
    void OnChildClick(RadioButton& child) override;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Rx::ReactiveProperty<int> currentSelected{0};
};

}  // namespace Core::UI
