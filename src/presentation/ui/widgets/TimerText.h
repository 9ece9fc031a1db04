#pragma once

#include "platform/assets/FieldTableFwd.h"

#include <memory>

#include "framework/system/TimeSpan.h"
#include "lifecycle/time/ITimer.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Graphics.h"
#include "presentation/ui/looks/Targets.h"

namespace Core::UI {

// A text that counts a timer down in two sections ("2h 05m"), refreshed every 30 s while more
// than three hours are left when the timer is set, else every second. The refresh runs in
// unscaled time, skips frames while the text is switched off (and catches up when it is on
// again), and ends when the text is destroyed.
class TimerText : public Platform::Engine::Behaviour {
public:
    static const Platform::Engine::FieldTable<TimerText>& Fields();
    // The label on the same object when not set.
    Target<Platform::Ui::Text> text;

    static constexpr double LongInterval = 30;
    static constexpr double ShortInterval = 1;

    // Replaces the timer; the interval is chosen now, from the time left at this moment.
    void SetTimer(std::shared_ptr<Project::ITimer> timer);
    // Stops refreshing, forgets the timer and empties the text.
    void RemoveTimer();
    // Writes a span (a negative one as zero) with the common localization keys.
    void SetTime(Core::TimeSpan timeSpan, bool insertSecondSectionIfZero, bool shortFormat);

    const std::shared_ptr<Project::ITimer>& Timer() const { return timer; }
    // The refresh interval chosen by the last SetTimer; 0 while no timer is set.
    double Interval() const { return interval; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override;

private:
    void Refresh();
    Platform::Ui::Text* Label() const { return GetOrOwn(*this, text); }

    std::shared_ptr<Project::ITimer> timer;
    Platform::Rx::Subscription sub;
    double interval = 0;
};

}  // namespace Core::UI
