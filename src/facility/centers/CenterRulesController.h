#pragma once

#include "framework/controllers/EntityController.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/rx/CompositeDisposable.h"

namespace Project {

class CenterRulesSettings;

// Runs the center's game rules (40012): while active, each rule is toggled by its condition.
class CenterRulesController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::CenterRulesController; }
    // Takes the blueprint's CenterRulesSettings (none: no rules).
    void SetEntity(Core::Entity* entity) override;
    // A new subscription per rule, in order: every value of its condition toggles it.
    void Activate();
    // Ends the subscriptions, then deactivates every rule in order.
    void Deactivate();
    void Disable() override { subs.reset(); }

    const CenterRulesSettings* settings = nullptr;

private:
    std::unique_ptr<Platform::Rx::CompositeDisposable> subs;
};

}  // namespace Project
