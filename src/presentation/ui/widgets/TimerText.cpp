/*
 * Shows the time left on a shared timer by rewriting a label from a repeating subscription.
 * SetTimer drops the old subscription and timer, picks an interval, writes once and then
 * subscribes. Refresh reads the timer afresh on every write, so a skipped tick leaves no error
 * behind.
 */
#include "presentation/ui/widgets/TimerText.h"

#include "platform/assets/FieldTable.h"

#include "platform/log/Log.h"
#include "platform/rx/FrameObservables.h"
#include "studio_library/localization/CommonLocalizationKeys.h"

namespace Core::UI {

namespace {
constexpr Core::TimeSpan ThreeHours(3, 0, 0);
}  // namespace

void TimerText::SetTimer(std::shared_ptr<Project::ITimer> newTimer) {
    RemoveTimer();
    if (!newTimer) return;
    timer = std::move(newTimer);
    // Strictly more: exactly 3:00:00 left picks 1 s, 3:00:01 picks 30 s. The choice holds until
    // the next SetTimer, even once less than three hours remain.
    interval = timer->TimeLeft() > ThreeHours ? LongInterval : ShortInterval;
    // Writes the label at once, without waiting for a tick.
    Refresh();
    Platform::Engine::Ref<TimerText> self(this);
    sub = Platform::Rx::Interval(interval, Platform::Rx::TimeKind::Unscaled)
              .Subscribe([self](std::int64_t) {
                  if (TimerText* owner = self.Get()) owner->Refresh();
              });
}

void TimerText::RemoveTimer() {
    sub.Dispose();
    timer.reset();
    interval = 0;
    if (auto* label = Label()) label->text.clear();
}

void TimerText::Refresh() {
    if (!timer) {
        sub.Dispose();
        return;
    }
    if (!IsActiveAndEnabled()) return;  // written again when switched on
    SetTime(timer->TimeLeft(), true, true);
}

void TimerText::SetTime(Core::TimeSpan timeSpan, bool insertSecondSectionIfZero, bool shortFormat) {
    if (timeSpan < Core::TimeSpan::Zero) timeSpan = Core::TimeSpan::Zero;
    auto* label = Label();
    if (!label) return;
    using Larkspire::Utilities::Localization::CommonLocalizationKeys;
    const auto* keys =
        Larkspire::Utilities::Services::ServicesRegistry::Get<CommonLocalizationKeys>();
    if (!keys) {
        Platform::Log::Error("TimerText: CommonLocalizationKeys is not loaded");
        return;
    }
    label->text = keys->TwoSectionsTime(timeSpan, insertSecondSectionIfZero, shortFormat);
}

void TimerText::OnEnable() {
    if (timer) Refresh();
}

// Unlike RemoveTimer, this leaves the label's text alone.
void TimerText::OnDestroy() {
    sub.Dispose();
    timer.reset();
}

std::unique_ptr<Platform::Engine::Behaviour> TimerText::Clone() const {
    return Fields().Clone(*this);
}

}  // namespace Core::UI
