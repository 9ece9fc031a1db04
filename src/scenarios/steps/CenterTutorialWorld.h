#pragma once

#include "scenarios/steps/TutorialWorld.h"

namespace Project {

// The tutorial world of the current center as far as its agents are built: the staff guilds
// and the monster guild of the center's staff controller. The narrators' activators, the Doruv
// mystic and the mystics' transport queue come with their own subsystems; until then they
// answer nobody (the steps then do what the data says for a missing agent).
class CenterTutorialWorld final : public ITutorialWorld {
public:
    std::shared_ptr<ITutorialAgent> Staff(AgentType type, std::int32_t index) override;
    std::shared_ptr<ITutorialAgent> FirstAgent(AgentType type) override;
    std::shared_ptr<ITutorialAgent> FirstMonster() override;
    std::shared_ptr<ITutorialAgent> Narrator(MessageCharacter::Type) override { return nullptr; }
    void NarratorActivity(MessageCharacter::Type, bool) override {}
    void DoruvIdle(bool) override {}
    std::shared_ptr<ITutorialMonster> TakeWaitingMonster(AgentType) override { return nullptr; }

    // The one the scenario engine installs at its registration.
    static CenterTutorialWorld& Instance();
};

}  // namespace Project
