#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "agents/model/AgentComponents.h"
#include "agents/model/StatController.h"
#include "framework/controllers/EntityController.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "presentation/world/effects/CanvasEffectInstance.h"
#include "presentation/world/movement/IAgent.h"

namespace Project {

enum class ComplaintType : std::int32_t { Unknown = 0, Body = 1 };

// A staff agent as its complaints see it.
class IComplainingAgent {
public:
    virtual ~IComplainingAgent() = default;
    virtual IAgent* AsAgent() = 0;
    virtual std::vector<StatController*> Stats() const = 0;
};

// One reason a walking staff agent complains.
class Complaint {
public:
    explicit Complaint(IComplainingAgent* agent) : Agent(agent) {}
    virtual ~Complaint() = default;
    virtual ComplaintType Type() const = 0;
    // While the agent walks.
    virtual bool CanTrigger();
    // Each change of the walking flag.
    virtual Platform::Rx::Observable<Platform::Rx::Unit> ObserveTrigger();
    virtual void OnUpdate() {}
    virtual void OnTriggered() {}

    IComplainingAgent* Agent;

protected:
    Platform::Rx::ReactiveProperty<bool>* Walking();
};

// A stat below a fraction of its maximum, lower than the agent's other stats, after the
// cooldown (seconds of scaled time) has run out.
class StatComplaint final : public Complaint {
public:
    StatComplaint(IComplainingAgent* agent, Project::Stat stat, float threshold)
        : Complaint(agent), Stat(stat), Threshold(threshold) {}
    ComplaintType Type() const override {
        return Stat == Project::Stat::Body ? ComplaintType::Body : ComplaintType::Unknown;
    }
    bool CanTrigger() override;
    Platform::Rx::Observable<Platform::Rx::Unit> ObserveTrigger() override;
    void OnUpdate() override;
    void OnTriggered() override;

    Project::Stat Stat;
    float Threshold;
    Platform::Rx::ReactiveProperty<float> Cooldown{0};

private:
    StatController* Own() const;
    std::vector<StatController*> Others() const;
};

// Shows a staff agent's complaint bubble and animation when a complaint fires, then keeps the
// agent quiet for a random cooldown. Switched off while the agent interacts.
class ComplaintsController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::ComplaintsController; }

    // Takes the settings (the game instance's, else the defaults), adds the body complaint,
    // creates the bubble and listens to the complaints and the frame.
    void Activate(IComplainingAgent* agent, const ComplaintsSettings* fromSettings = nullptr);
    void Complain(ComplaintType type);
    void ToggleComplaints(bool allowed);
    void Disable() override;

    bool Allowed = true;
    const ComplaintsSettings& Settings() const { return settings; }
    const std::vector<std::unique_ptr<Complaint>>& Complaints() const { return complaints; }
    // The complaint the bubble shows, or Unknown while hidden.
    ComplaintType Shown() const { return shown; }

private:
    ComplaintsSettings settings;
    IComplainingAgent* agent = nullptr;
    std::vector<std::unique_ptr<Complaint>> complaints;
    CanvasEffectInstance complaintEffect;
    ComplaintType shown = ComplaintType::Unknown;
    Platform::Rx::CompositeDisposable subs;
};

}  // namespace Project
