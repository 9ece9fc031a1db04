#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetSources.h"
#include "platform/assets/FieldTableFwd.h"
#include "platform/rx/Subscription.h"
#include "platform/scene/Link.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui/elements/UiElementsRoot.h"
#include "scenarios/steps/TutorialInfo.h"

namespace Project {

// The dimming behind a message: shown with a boxed float opacity, it fades its picture there in
// 0.3 s (out-sine, unscaled time); hidden, it disables the picture.
class BackgroundElement : public Core::UI::UIElement {
public:
    Platform::Engine::Link<Platform::Ui::Image> picture;
    static constexpr float FadeDuration = 0.3f;

    bool CanShow(const std::any& obj) override;
    void OnShow(const std::any& obj, Core::UI::TransitionMode mode) override;
    void OnHide(Core::UI::TransitionMode mode) override;
    static const Platform::Engine::FieldTable<BackgroundElement>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    Platform::Tweening::Tween fade;
};

// A loaded narrator figure.
class TutorialCharacterController : public Platform::Engine::Behaviour {
public:
    float heightRate = 0.6f;
    virtual void TransitToPose(CharacterPose pose, bool fade) = 0;
    // Scales the figure to frame height × heightRate over its own height.
    virtual void SetScale(Platform::Ui::RectTransform& frame);
    virtual void Hide() = 0;
};

// A skeletal figure: a looping animation per pose, a one-off transition between two poses.
// Track 0 records what plays (the skeletal runtime draws it).
class MessageCharacterController : public TutorialCharacterController {
public:
    struct PoseInfo {
        CharacterPose pose = CharacterPose::None;
        std::string animation;
        static const Platform::Engine::FieldTable<PoseInfo>& Fields();
    };
    struct TransitionInfo {
        CharacterPose from = CharacterPose::None;
        CharacterPose to = CharacterPose::None;
        std::string animation;
        static const Platform::Engine::FieldTable<TransitionInfo>& Fields();
    };
    struct Play {
        std::string animation;
        bool loop = false;
        bool queued = false;
    };
    static constexpr float HideDelay = 0.5f;

    std::vector<PoseInfo> poses;
    std::vector<TransitionInfo> transitions;
    // The object that draws the skeleton.
    Platform::Engine::Link<Platform::Engine::SceneObject> graphic;
    Platform::Engine::Link<Platform::Ui::CanvasGroup> canvasGroup;
    float fadeDuration = 0.5f;

    // The pose's animation, or empty.
    std::string GetPose(CharacterPose pose) const;
    // The animation from the current pose to this one, or empty.
    std::string GetTransition(CharacterPose pose) const;
    void SetPose(CharacterPose pose);
    void TransitToPose(CharacterPose pose, bool fade) override;
    void Hide() override;
    CharacterPose CurrentPose() const { return currentPose; }
    // Every animation started on track 0, in order.
    const std::vector<Play>& Plays() const { return plays; }
    static const Platform::Engine::FieldTable<MessageCharacterController>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void EnableGraphic(bool enabled);
    CharacterPose currentPose = CharacterPose::None;
    std::vector<Play> plays;
    Platform::Rx::Subscription hideSub;
    Platform::Tweening::Tween fadeTween;
};

// A sprite figure: one picture per pose.
class SimpleCharacterController : public TutorialCharacterController {
public:
    struct PoseInfo {
        CharacterPose pose = CharacterPose::None;
        Platform::Engine::Sprite* image = nullptr;
        static const Platform::Engine::FieldTable<PoseInfo>& Fields();
    };
    Platform::Engine::Link<Platform::Ui::Image> image;
    std::vector<PoseInfo> poses;

    void TransitToPose(CharacterPose pose, bool fade) override;
    void Hide() override;
    static const Platform::Engine::FieldTable<SimpleCharacterController>& Fields();

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

// One narrator's place on the tutorial screen; its figure loads on the first pose and stays.
class TutorialCharacter : public Platform::Engine::Behaviour {
public:
    MessageCharacter::Type characterID = MessageCharacter::Type::Vesna;
    std::shared_ptr<Core::SceneObjectSource> characterAsset;
    Platform::Engine::Link<Platform::Ui::RectTransform> frame;

    bool IsLoaded() const { return controller.Get() != nullptr; }
    bool IsLoading() const { return isLoading; }
    TutorialCharacterController* Controller() const { return controller.Get(); }
    void Init(const MessageCharacter& character);
    // Only the last pose asked for while the figure loads is shown.
    void TransitToPose(CharacterPose pose, bool fade);
    void Hide();
    // Gives the figure back to its source.
    void Purge();
    static const Platform::Engine::FieldTable<TutorialCharacter>& Fields();

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    static Platform::Tasks::Task<void> Load(Platform::Engine::Ref<TutorialCharacter> self);
    Platform::Engine::Ref<TutorialCharacterController> controller;
    Platform::Engine::Ref<Platform::Engine::SceneObject> loaded;
    std::shared_ptr<Core::SceneObjectSource> loadedFrom;
    bool isLoading = false;
    CharacterPose poseCache = CharacterPose::None;
    bool fade = false;
};

// The tutorial character screen: one narrator message at a time (shown with a TutorialMessage).
// A tap on the skip button publishes MessageSkipMessage on the game's broker.
class TutorialScreen : public Core::UI::UiElementsRoot {
public:
    Core::UI::UiElementType uiElementType = Core::UI::UiElementType::Tutorial_Character;
    Platform::Engine::Link<Platform::Ui::RectTransform> characterRect;
    Platform::Engine::Link<Platform::Ui::RectTransform> messageBox;
    Platform::Engine::Link<Platform::Ui::Text> titleText;
    Platform::Engine::Link<Platform::Ui::Text> messageText;
    Platform::Engine::Link<Platform::Ui::Canvas> canvas;
    Platform::Engine::Link<Platform::Engine::SceneObject> customContentRoot;
    Platform::Engine::Link<Core::UI::UIElement> message;
    Platform::Engine::Link<Platform::Engine::SceneObject> nextMessageIndicator;
    Platform::Engine::Link<Platform::Engine::SceneObject> waitingIndicator;
    Platform::Engine::Link<BackgroundElement> background;
    std::vector<Platform::Engine::Link<TutorialCharacter>> characters;
    Platform::Engine::Link<Platform::Ui::Button> skipButton;
    std::int32_t sortingOrder = 200;

    Core::UI::UiElementType UiElementType() const override { return uiElementType; }
    bool CanShow(const std::any& obj) override;
    void ShowSelf(const std::any& obj, Core::UI::TransitionMode mode) override;
    void HideSelf(Core::UI::TransitionMode mode) override;
    void Skip();
    // Null for no narrator; else the entry of its ID, given the narrator's figure.
    TutorialCharacter* GetCharacter(const MessageCharacter* character);
    TutorialCharacter* Current() const { return current.Get(); }
    Platform::Engine::SceneObject* CustomContent() const { return customContent.Get(); }
    static const Platform::Engine::FieldTable<TutorialScreen>& Fields();

protected:
    void Awake() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void HideSpeaker();
    void DropCustomContent();
    Platform::Engine::Ref<TutorialCharacter> current;
    Platform::Engine::Ref<Platform::Engine::SceneObject> customContent;
    std::shared_ptr<Core::SceneObjectSource> customContentSource;
    Platform::Rx::Subscription sortingSub;
};

void RegisterTutorialScreenTypes();

}  // namespace Project
