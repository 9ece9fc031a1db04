/*
 * Makes a staff agent complain when its body stat runs low while it walks. Activate builds the
 * complaint and subscribes to everything that can change its answer; each signal tests CanTrigger,
 * and a pass goes to Complain, which sets the cooldown, plays the animation and shows the bubble.
 * A frame subscription counts the cooldown down, and each step is itself a signal. The
 * subscriptions hold raw pointers to the complaints, so they have to end before the complaints are
 * destroyed.
 */
#include "agents/complaints/ComplaintsController.h"

#include "framework/entities/Entity.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/rx/FrameObservables.h"
#include "presentation/world/effects/EffectsManager.h"
#include "presentation/world/movement/MovementSystem.h"

namespace Project {

using Platform::Rx::Observable;
using Platform::Rx::Unit;

Platform::Rx::ReactiveProperty<bool>* Complaint::Walking() {
    IAgent* figure = Agent ? Agent->AsAgent() : nullptr;
    MovementBehaviour* movement = figure ? figure->MovementBehaviour() : nullptr;
    return movement ? &movement->PerformingMovement : nullptr;
}

bool Complaint::CanTrigger() {
    auto* walking = Walking();
    return walking && walking->Value();
}

Observable<Unit> Complaint::ObserveTrigger() {
    auto* walking = Walking();
    if (!walking) return Observable<Unit>::Never();
    // A reactive property hands its present value to a new subscriber; skipping it leaves only
    // real changes.
    return walking->Skip(1).AsUnit();
}

StatController* StatComplaint::Own() const {
    for (StatController* stat : Agent->Stats())
        if (stat->StatType() == Stat) return stat;
    return nullptr;
}

// A non-body stat is weighed against the body; the body against nothing.
std::vector<StatController*> StatComplaint::Others() const {
    std::vector<StatController*> others;
    if (Stat == Project::Stat::Body) return others;
    for (StatController* stat : Agent->Stats())
        if (stat->StatType() == Project::Stat::Body) others.push_back(stat);
    return others;
}

bool StatComplaint::CanTrigger() {
    if (!Complaint::CanTrigger()) return false;
    StatController* own = Own();
    // The comparison is strict: with a Threshold of 0.3 a stat at 0.3 stays quiet and one at 0.29
    // passes on to the next checks.
    if (!own || !(own->Percent() < Threshold)) return false;
    // Another stat that is equally low also blocks the complaint. For the body stat the list is
    // empty and this check passes.
    for (StatController* other : Others())
        if (!(other->Percent() > own->Percent())) return false;
    return Cooldown.Value() <= 0;
}

// Merges a signal for each value CanTrigger reads, so the complaint can fire when the last missing
// condition turns true, whichever one that is.
Observable<Unit> StatComplaint::ObserveTrigger() {
    std::vector<Observable<Unit>> sources{Complaint::ObserveTrigger(), Cooldown.Skip(1).AsUnit()};
    std::vector<StatController*> watched = Others();
    if (StatController* own = Own()) watched.push_back(own);
    for (StatController* stat : watched) {
        sources.push_back(stat->OnCurrentChanged().AsUnit());
        sources.push_back(stat->OnMaxChanged().AsUnit());
    }
    return Platform::Rx::Merge(std::move(sources));
}

void StatComplaint::OnUpdate() {
    // The last step may go below zero: 0.01 left and a frame of 0.016 gives -0.006, and that write
    // sets off the check that finds the cooldown over. After it nothing is written, so an idle
    // complaint sends no signal each frame.
    if (Cooldown.Value() > 0)
        Cooldown.SetValue(Cooldown.Value() - Platform::Engine::Time::DeltaTime());
}

void StatComplaint::OnTriggered() {
    if (Type() != ComplaintType::Body) return;
    IAgent* figure = Agent ? Agent->AsAgent() : nullptr;
    if (Platform::Anim::Animator* animator = figure ? figure->AnimationController() : nullptr)
        animator->SetTrigger("Complaint_Body");
}

void ComplaintsController::Activate(IComplainingAgent* complaining,
                                    const ComplaintsSettings* fromSettings) {
    // A second activation drops the old subscriptions first, because their callbacks point into
    // the complaints cleared on the next line.
    subs.Clear();
    complaints.clear();
    agent = complaining;
    if (!agent || !agent->AsAgent()) return;
    // Settings passed by the caller win. If the game instance has none either, the values already
    // held in settings stay.
    if (!fromSettings)
        if (GameInstanceController* session = Game::GameInstanceController())
            if (Core::Entity* entity = session->Entity())
                fromSettings =
                    entity->GetComponent<ComplaintsSettings>(Core::TypeAlias::ComplaintsSettings);
    if (fromSettings) {
        settings.statThreshold = fromSettings->statThreshold;
        settings.minCooldown = fromSettings->minCooldown;
        settings.maxCooldown = fromSettings->maxCooldown;
    }
    complaints.push_back(
        std::make_unique<StatComplaint>(agent, Project::Stat::Body, settings.statThreshold));
    if (EffectsManager* effects = EffectsManager::Instance())
        complaintEffect = effects->Agent_Complaint(agent->AsAgent()->SceneTransform());
    for (const auto& complaint : complaints) {
        Complaint* raw = complaint.get();
        raw->ObserveTrigger()
            .Subscribe([this, raw](Unit) {
                if (raw->CanTrigger()) Complain(raw->Type());
            })
            .AddTo(subs);
    }
    Platform::Rx::EveryUpdate()
        .Subscribe([this](std::int64_t) {
            for (const auto& complaint : complaints)
                complaint->OnUpdate();
        })
        .AddTo(subs);
}

void ComplaintsController::Complain(ComplaintType type) {
    // Returns before the cooldown is set, so a complaint that was not allowed costs the agent no
    // quiet time.
    if (!Allowed) return;
    if (type == ComplaintType::Body) {
        // One random value is drawn and given to all stat complaints, so they fall silent
        // together. Writing it signals the trigger again, and CanTrigger refuses for as long as
        // the value is above 0.
        const float cooldown =
            Platform::Engine::Random::Range(settings.minCooldown, settings.maxCooldown);
        for (const auto& complaint : complaints)
            if (auto* stat = dynamic_cast<StatComplaint*>(complaint.get()))
                stat->Cooldown.SetValue(cooldown);
    }
    for (const auto& complaint : complaints)
        if (complaint->Type() == type) complaint->OnTriggered();
    shown = type;
    complaintEffect.Show(type);
}

// Forbidding hides a bubble that is up. Allowing shows nothing by itself; the next signal that
// passes CanTrigger does.
void ComplaintsController::ToggleComplaints(bool allowed) {
    Allowed = allowed;
    if (allowed) return;
    shown = ComplaintType::Unknown;
    complaintEffect.Hide();
}

void ComplaintsController::Disable() {
    Core::EntityController::Disable();
    subs.Dispose();
    complaintEffect.Dispose();
    shown = ComplaintType::Unknown;
}

}  // namespace Project
