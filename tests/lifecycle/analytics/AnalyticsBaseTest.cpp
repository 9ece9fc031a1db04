#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/analytics/AnalyticsEventHandlerBase.h"
#include "lifecycle/game/GameInstanceController.h"
#include "studio_library/features/analytics/LarkAnalytics.h"

namespace {

namespace Analytics = Larkspire::Utilities::Features::Analytics;

class EveryEvent final : public Analytics::IAnalyticsEventHandler {
public:
    Analytics::AnalyticsMask EventMask() const override {
        return Analytics::AnalyticsMask::Everywhere;
    }
    void HandleEvent(const Analytics::IAnalyticsEvent& ev) override { ids.push_back(ev.ID()); }
    std::vector<std::string> ids;
};

// The handlers that report nothing of their own send nothing, and the state that logs one
// inside a flow completes all the same; a handler names itself by its dotted class name.
TEST(AnalyticsBaseTest, HandlersWithoutEventsSendNothingAndTheirStateCompletes) {
    Analytics::LarkAnalytics::Reset();
    EveryEvent backEnd;
    Analytics::LarkAnalytics::Register(&backEnd);

    Project::AuxiliaryTutorialCompletedEvent completed(Project::AuxiliaryTutorialType::Contract2);
    completed.AutoLog();
    auto machine = Core::SequenceSSM::CreateAndRun(
        {std::make_shared<Project::SendAutoEvent<Project::SessionStartEvent>>()});
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_TRUE(backEnd.ids.empty());
    EXPECT_EQ(completed.ToString(), "[Project.AuxiliaryTutorialCompletedEvent]");
    EXPECT_EQ(Project::SessionStartEvent().ToString(), "[Project.SessionStartEvent]");
    Analytics::LarkAnalytics::Reset();
}

}  // namespace
