/*
 * Averages the frame rate over a run of frames for a readout, and lets one button host an
 * exchangeable behaviour. The click listener looks the behaviour up at click time, so a swap needs
 * no new listener. SetBehaviour disposes the old behaviour before it labels the button and stores
 * the new one.
 */
#include "presentation/ui/widgets/TechUi.h"

#include "platform/assets/FieldTable.h"

#include "framework/system/NumberFormat.h"

namespace Core::UI {

void DraftFpsCounter::Awake() {
    if (!IsSet(text)) text = GetSceneObject().GetBehaviour<Platform::Ui::Text>();
}

void DraftFpsCounter::Update(float deltaTime) {
    elapsedTime += deltaTime;
    ++elapsedFrames;
    if (elapsedFrames < framesBuffer) return;
    // With the default 80 frames in 1.6 s this writes 1 / (1.6 / 80), "50.00". A zero elapsed time
    // writes nothing, but the counters still restart.
    if (auto* label = Get(*this, text); label && elapsedTime > 0)
        label->text = Core::NumberFormat::Format(1.0f / (elapsedTime / elapsedFrames), "F");
    ResetCounters();
}

std::unique_ptr<Platform::Engine::Behaviour> DraftFpsCounter::Clone() const {
    return Fields().Clone(*this);
}

void TechButton::SetBehaviour(std::unique_ptr<IButtonBehaviour> behaviour) {
    ReleaseBehaviour();
    if (!behaviour) return;
    if (auto* label = GetOrOwn(*this, text)) label->text = behaviour->ButtonName();
    if (auto* target = GetOrOwn(*this, button); target && !listening) {
        // One listener, whatever behaviour is set: a second SetBehaviour must not click twice.
        listening = true;
        Platform::Engine::Ref<TechButton> self(this);
        target->onClick.push_back([self] {
            TechButton* owner = self.Get();
            if (owner && owner->buttonBehaviour) owner->buttonBehaviour->HandleClick(*owner);
        });
    }
    // Stored before Setup, so Setup can already reach it through Behaviour().
    buttonBehaviour = std::move(behaviour);
    buttonBehaviour->Setup(*this);
}

void TechButton::ReleaseBehaviour() {
    if (!buttonBehaviour) return;
    // Moved out first, so Behaviour() is null while the old one disposes.
    std::unique_ptr<IButtonBehaviour> old = std::move(buttonBehaviour);
    old->Dispose();
}

void TechButton::OnDestroy() {
    ReleaseBehaviour();
}

std::unique_ptr<Platform::Engine::Behaviour> TechButton::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI
