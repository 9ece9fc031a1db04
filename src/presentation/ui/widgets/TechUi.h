#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <cstdint>
#include <memory>
#include <string>

#include "framework/scene_objects/SingletonBehaviour.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/looks/Targets.h"

namespace Core::UI {

// A frame-rate readout for test builds: every `framesBuffer` frames it writes the frames per
// second of that stretch ("F": two decimals).
class DraftFpsCounter : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<DraftFpsCounter>& Fields();
    Target<Platform::Ui::Text> text;
    std::int32_t framesBuffer = 80;
    float elapsedTime = 0;
    std::int32_t elapsedFrames = 0;

    void ResetCounters() {
        elapsedTime = 0;
        elapsedFrames = 0;
    }

protected:
    void Awake() override;
    void OnEnable() override { ResetCounters(); }
    void Update(float deltaTime) override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;
};

class TechButton;

// What a technical button does; builds bring their own debugging behaviours.
class IButtonBehaviour {
public:
    virtual ~IButtonBehaviour() = default;
    virtual std::string ButtonName() const = 0;
    virtual void Setup(TechButton& button) = 0;
    virtual void HandleClick(TechButton& button) = 0;
    virtual void Dispose() = 0;
};

// A generic technical button: its label and clicks belong to the behaviour set on it.
class TechButton : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<TechButton>& Fields();
    // The button and label on the same object when not set.
    Target<Platform::Ui::Button> button;
    Target<Platform::Ui::Text> text;

    // Takes the behaviour (disposing the one before), shows its name and sets it up.
    void SetBehaviour(std::unique_ptr<IButtonBehaviour> behaviour);
    IButtonBehaviour* Behaviour() const { return buttonBehaviour.get(); }

protected:
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void ReleaseBehaviour();
    std::unique_ptr<IButtonBehaviour> buttonBehaviour;
    bool listening = false;
};

// The technical overlay's root; it holds no state of its own.
class TechUi : public Quillmoth::SingletonBehaviour<TechUi> {
protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        return std::make_unique<TechUi>();
    }
};

}  // namespace Core::UI
