#pragma once

#include <memory>
#include <string>
#include <vector>

#include "facility/modules/ModuleBehaviours.h"
#include "framework/scene_objects/SingletonBehaviour.h"
#include "platform/assets/Asset.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/widgets/StoreButtons.h"
#include "presentation/world/effects/CanvasEffectInstance.h"

namespace Core::UI::Highlights {

// A behaviour placed on a scene or UI object with a tag: on while the tag is among the tutorial
// runner's active tutorial-object tags, off otherwise. Steps also use highlights as tagged spots.
class TutorialObject : public Platform::Engine::Behaviour {
public:
    std::string tutorialObjectTag;

    virtual void EnableObject() = 0;
    virtual void DisableObject() = 0;
    bool IsOn() const { return on; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SwitchOn();
    void SwitchOff();
    Platform::Rx::CompositeDisposable subs;
    bool on = false;
};

// The registry of highlights by tag (one per scene); it must start before the first highlight.
class TutorialManager : public Core::Quillmoth::SingletonBehaviour<TutorialManager> {
public:
    void AddTutorialObject(TutorialObject& highlight);
    void RemoveTutorialObject(TutorialObject& highlight);
    // The registered highlights of the tag, in registration order.
    std::vector<TutorialObject*> GetTutorialObjects(const std::string& tag) const;
    // The first of them, else null.
    TutorialObject* First(const std::string& tag) const;
    static const Platform::Engine::FieldTable<TutorialManager>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    std::vector<Platform::Engine::Ref<TutorialObject>> tutorialObjects;
};

// The valid highlight tags offered to the authors.
class TutorialObjectsTags : public Platform::Engine::ScriptableObject {
public:
    std::vector<std::string> tags;
    void Order();
    const std::vector<std::string>& GetValues() const { return tags; }
    static const Platform::Engine::FieldTable<TutorialObjectsTags>& Fields();
};

// A tagged marker only.
class SimpleTutorialObject final : public TutorialObject {
public:
    void EnableObject() override {}
    void DisableObject() override {}
    static const Platform::Engine::FieldTable<SimpleTutorialObject>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Its own object is among the runner's marked objects while on (the off-screen pointers).
class HighlightTutorialObject final : public TutorialObject {
public:
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<HighlightTutorialObject>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// Its objects get pointer input in restricted mode while on.
class AllowedInputTutorialObject final : public TutorialObject {
public:
    std::vector<Platform::Engine::Link<Platform::Engine::SceneObject>> allowed;
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<AllowedInputTutorialObject>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// On: clickable = not inverse; off: clickable = inverse.
class ButtonTutorialObject final : public TutorialObject {
public:
    Platform::Engine::Link<Platform::Ui::Button> button;
    bool inverse = false;
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<ButtonTutorialObject>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The button is not clickable while on.
class TutorialLockButton final : public TutorialObject {
public:
    Platform::Engine::Link<Platform::Ui::Button> button;
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<TutorialLockButton>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// On: blocked = inverse; off: blocked = not inverse.
class PurchaseButtonTutorialObject final : public TutorialObject {
public:
    Platform::Engine::Link<Core::UI::PurchaseButton> button;
    bool inverse = false;
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<PurchaseButtonTutorialObject>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// On: the object is active = not inverse; off: active = inverse.
class ToggleTutorialObject final : public TutorialObject {
public:
    Platform::Engine::Link<Platform::Engine::SceneObject> sceneObject;
    bool inverse = false;
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<ToggleTutorialObject>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class SwapSpritesTutorialObject final : public TutorialObject {
public:
    Platform::Engine::Link<Platform::Ui::Image> picture;
    Platform::Engine::Sprite* tutorial = nullptr;
    Platform::Engine::Sprite* standard = nullptr;
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<SwapSpritesTutorialObject>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// On: the room looks NotAvailable; off: Available.
class ModuleStateTutorialObject final : public TutorialObject {
public:
    Platform::Engine::Link<Project::ConstructionBehaviour> behaviour;
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<ModuleStateTutorialObject>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// The room's taps are ignored while on.
class ModuleTutorialObject final : public TutorialObject {
public:
    Platform::Engine::Link<Project::ModuleInputHandler> handler;
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<ModuleTutorialObject>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// While on, its rect draws above all UI through a canvas of its own that overrides sorting.
class SeparateCanvasTutorialObject final : public TutorialObject {
public:
    static constexpr int AboveAll = 30000;
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<SeparateCanvasTutorialObject>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Engine::Ref<Platform::Ui::Canvas> canvas;
    bool added = false;
    bool hadOverride = false;
    int oldOrder = 0;
};

// A copy of the template under the root while on, at once or after `delay` seconds.
class PointerTutorialObject final : public TutorialObject {
public:
    Platform::Engine::Link<Platform::Engine::SceneObject> pointerRoot;
    Platform::Engine::Link<Platform::Engine::SceneObject> pointerTemplate;
    float delay = -1.0f;
    void EnableObject() override;
    void DisableObject() override;
    Platform::Engine::SceneObject* Pointer() const { return pointer.Get(); }
    static const Platform::Engine::FieldTable<PointerTutorialObject>& Fields();

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void CreatePointer();
    Platform::Engine::Ref<Platform::Engine::SceneObject> pointer;
    Platform::Rx::Subscription sub;
};

// The UI pointer effect at the target while on.
class UIPointerTutorialObject final : public TutorialObject {
public:
    Platform::Engine::Link<Platform::Engine::SceneObject> target;
    void EnableObject() override;
    void DisableObject() override;
    static const Platform::Engine::FieldTable<UIPointerTutorialObject>& Fields();

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Project::CanvasEffectInstance effect;
};

void RegisterHighlightTypes();

}  // namespace Core::UI::Highlights
