#pragma once

#include "agents/model/AgentComponents.h"
#include "facility/facilities/FacilityTypes.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace Project {

// One stat of one agent: a current value kept between 0 and a maximum, with notices of changes.
class StatController {
public:
    virtual ~StatController() = default;
    StatController() = default;
    StatController(const StatController&) = delete;
    StatController& operator=(const StatController&) = delete;

    virtual void Dispose() { sub.Dispose(); }
    virtual Project::Stat StatType() const = 0;
    virtual float Current() const = 0;
    virtual void SetCurrentRaw(float value) = 0;
    virtual float Max() const = 0;

    Platform::Rx::Observable<float> OnCurrentChanged() const { return onCurrentChanged; }
    Platform::Rx::Observable<float> OnMaxChanged() const { return onMaxChanged; }
    float Percent() const {
        const float max = Max();
        return max > 0 ? Current() / max : 0;
    }
    // Clamped to [min, Max]; a change is announced only when the values differ beyond the
    // approximate float tolerance.
    void Set(float value);
    void Apply(float delta) { Set(Current() + delta); }

    // The approximate float equality the stats use.
    static bool Approximately(float a, float b);

protected:
    float min = 0;
    Platform::Rx::Subject<float> onCurrentChanged;
    Platform::Rx::Subject<float> onMaxChanged;
    Platform::Rx::CompositeDisposable sub;
};

// The guild of engineers or of scientists as their stats see it.
class IRegularStaffGuild {
public:
    virtual ~IRegularStaffGuild() = default;
    virtual Platform::Rx::ReactiveProperty<int>& Level() = 0;
    virtual const RegularStaffSettings* StaffSettings() const = 0;
    // The stats row of a level; a level without a row gives zeros (logged).
    virtual StatSettings GetStaffStatsByLevel(int level) const;
};

// A regular staff stat: stored in the agent's status, its maximum from the guild's level row.
class RegularStaffStatController final : public StatController {
public:
    // The guild must outlive the controller or the controller be disposed first.
    RegularStaffStatController(RegularStaffStatus& status, Project::Stat stat,
                               IRegularStaffGuild& guild);
    ~RegularStaffStatController() override { Dispose(); }

    // Lets go of the status (the entity goes with the agent's controllers); the last value
    // stays readable.
    void Dispose() override;
    Project::Stat StatType() const override { return stat; }
    float Current() const override { return status ? status->Get(stat) : detached; }
    void SetCurrentRaw(float value) override {
        if (status)
            status->Set(stat, value);
        else
            detached = value;
    }
    float Max() const override { return statMax; }

private:
    RegularStaffStatus* status;
    float detached = 0;
    Project::Stat stat;
    float statMax = 0;
};

}  // namespace Project
