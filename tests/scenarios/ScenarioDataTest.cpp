/*
 * Covers how scenario data enters and leaves the program: JSON authoring, cloning for a run,
 * binary saves, and the triggers and conditions that react to completed tutorials. Faulty input
 * must end in a typed error and leave the component's lists as they were. The trigger test runs as
 * one sequence over a shared counter and the fixture's tutorial runner, so its later expectations
 * depend on the completions reported earlier.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScenarioFixture.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationError.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/game/Game.h"
#include "platform/rx/MessageBroker.h"
#include "scenarios/engine/ScenarioComponents.h"
#include "scenarios/engine/ScenarioData.h"
#include "scenarios/engine/Triggers.h"
#include "scenarios/steps/WaitingSteps.h"

namespace Testing {

namespace {

using Project::ScenarioStatus;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ScenarioDataTest : public ScenarioFixture {};

// Authoring faults are errors naming the field, nested lists included; the blueprint reader
// adds the component entry (the loader and the validator then add the file).
TEST_F(ScenarioDataTest, AuthoringFaultsNameTheField) {
    // The field is the full path of the fault inside the component's JSON, with list positions
    // counted from zero. The message is only a fragment of the expected text.
    struct Case {
        const char* value;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {R"({"steps": [{"$type": "NoSuchStep"}]})", "/steps/0/$type",
         "unknown step type NoSuchStep"},
        {R"({"steps": [{"$type": "WaitForFramesStep", "frame": 2}]})", "/steps/0/frame", "frame"},
        {R"({"steps": [{"$type": "CompositeStep", "steps": [{"$type": "RecordStep", "label": "a"},
            {"$type": "Nope"}]}]})",
         "/steps/0/steps/1/$type", "Nope"},
        {R"({"triggers": [{"$type": "WaitForFramesStep"}]})", "/triggers/0/$type", "not a trigger"},
        {R"({"triggers": [{"$type": "TriggersQueue", "triggers": [{"$type": "X"}]}]})",
         "/triggers/0/triggers/0/$type", "unknown step type X"},
        {R"({"conditions": [{"$type": "InstantTrigger"}]})", "/conditions/0/$type",
         "unknown condition type"},
        {R"({"info": {"type": "Tutorial9"}})", "/info/type", "tutorial kind"},
        {R"({"priorty": 2})", "/priorty", "priorty"},
        {R"({"finishedSteps": {"$type": "InstantTrigger"}})", "/finishedSteps",
         "expected an array"},
        {R"({"steps": [{"$type": "ShowMessage", "info": {"mesage": "{a}"}}]})",
         "/steps/0/info/mesage", "mesage"},
        {R"({"steps": [{"$type": "ShowMessage", "info": {"pose": "Vesna_Happy"}}]})",
         "/steps/0/info/pose", "expected one of"},
        {R"({"steps": [{"$type": "ShowMessage", "info": {"character": "Tutorial/Nobody"}}]})",
         "/steps/0/info/character", "no narrator"},
        {R"({"steps": [{"$type": "ShowUiStep", "uiElementType": "NoScreen"}]})",
         "/steps/0/uiElementType", "names no screen type"},
        {R"({"steps": [{"$type": "SetTimeStep", "time": {"hours": 25}}]})", "/steps/0/time/hours",
         "0 to 23"},
        {R"({"steps": [{"$type": "TutorialAgent_MoveStep", "agentPositionTag": "a",
            "type": "Doruv"}]})",
         "/steps/0/type", "Doruv"},
        {R"({"steps": [{"$type": "GrantCurrencyDirectlyStep", "type": "Gold", "amount": 5}]})",
         "/steps/0/type", "names no currency"},
        {R"({"steps": [{"$type": "FocusCamera", "focusEase": "Wobbly"}]})", "/steps/0/focusEase",
         "names no ease"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Project::ScenarioStepsComponent component;
        try {
            component.FromJson(nlohmann::json::parse(c.value));
            // Reached only when the faulty JSON was accepted. It records a failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const Platform::Engine::ContentError& error) {
            // The path must match exactly, while the wording of the message may change around the
            // fragment.
            EXPECT_EQ(error.Field(), c.field);
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // No half-read list may remain, even where a valid step stands before the faulty one, as
        // RecordStep does in the nested case.
        EXPECT_TRUE(component.steps.empty());
    }
    // The fault sits in the second component, so the error must name components[1] as well as the
    // path within that component's value.
    const nlohmann::json blueprint = nlohmann::json::parse(R"({"name": "Bad", "id": 77,
        "components": [{"component": "TypeComponent", "value": {"alias": 10003}},
                       {"component": "ScenarioStepsComponent",
                        "value": {"steps": [{"$type": "WaitForFramesStep", "frames": "two"}]}}]})");
    try {
        Core::BlueprintLibrary::ReadBlueprint(blueprint);
        ADD_FAILURE() << "accepted";
    } catch (const Core::BlueprintValidationError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("components[1]"), std::string::npos) << text;
        EXPECT_NE(text.find("/steps/0/frames"), std::string::npos) << text;
    }
}

// Every run enters its own clone: the authored fields come along, the run's state does not.
TEST_F(ScenarioDataTest, ClonesCarryTheAuthoredFieldsOnly) {
    Project::WaitForFramesStep authored;
    authored.frames = 3;
    // The step lives on the stack, so the shared pointer gets a deleter that does nothing; an
    // ordinary one would delete a local. The machine is declared after the step and is therefore
    // destroyed before it.
    auto machine = Core::SequenceSSM::CreateAndRun(
        {std::shared_ptr<Core::IStackState>(&authored, [](Core::IStackState*) {})});
    ASSERT_TRUE(authored.IsSubscribed());
    // Cloned while the original is running and subscribed, which is the moment when run state
    // could leak into the copy.
    auto clone = std::dynamic_pointer_cast<Project::WaitForFramesStep>(authored.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->frames, 3);
    EXPECT_FALSE(clone->IsSubscribed());
    // The authored count is 3, so the third frame completes the machine and ends the step's
    // subscription.
    Frames(3);
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_FALSE(authored.IsSubscribed());
}

// Saved statuses: a status that was not final, or names nothing, waits for its triggers again.
TEST_F(ScenarioDataTest, SavedStatusesLoadChecked) {
    // Only 8, 16 and 32 are kept as loaded. 40 is 8 + 32, which is no single status, so it falls
    // back to waiting just as the negative and the large value do.
    const std::pair<std::int32_t, ScenarioStatus> cases[] = {
        {0, ScenarioStatus::WaitForTrigger},  {1, ScenarioStatus::WaitForTrigger},
        {2, ScenarioStatus::WaitForTrigger},  {4, ScenarioStatus::WaitForTrigger},
        {8, ScenarioStatus::Finished},        {16, ScenarioStatus::Canceled},
        {32, ScenarioStatus::Destroyed},      {40, ScenarioStatus::WaitForTrigger},
        {-3, ScenarioStatus::WaitForTrigger}, {1 << 20, ScenarioStatus::WaitForTrigger},
    };
    for (const auto& [saved, loaded] : cases) {
        SCOPED_TRACE(saved);
        Core::BinaryWriter writer;
        writer.WriteInt32(saved);
        Core::BinaryReader reader(writer.Bytes());
        Project::ScenarioStatusComponent component;
        component.LoadBinary(reader, nullptr);
        EXPECT_EQ(component.status, loaded);
    }

    Project::TutorialStatusComponent status;
    // Only completions flagged true are recorded, and a repeated one is kept once, so these three
    // calls leave a single entry.
    status.OnCompleted({Project::AuxiliaryTutorialType::Contract3, true});
    status.OnCompleted({Project::AuxiliaryTutorialType::Contract2, false});
    status.OnCompleted({Project::AuxiliaryTutorialType::Contract3, true});
    Core::BinaryWriter writer;
    status.SaveBinary(writer, nullptr);
    // The count is a four-byte little-endian integer, here 1, followed by one byte for each
    // recorded kind.
    EXPECT_EQ(writer.Bytes(), (std::vector<std::uint8_t>{1, 0, 0, 0, 51}));
    Core::BinaryReader reader(writer.Bytes());
    Project::TutorialStatusComponent loaded;
    loaded.LoadBinary(reader, nullptr);
    EXPECT_EQ(loaded.completed, status.completed);

    // A count beyond the bytes left is a damaged save, not a huge list.
    Core::BinaryWriter damaged;
    // Claims 2147483647 entries with one byte behind it. The load must throw and leave the list
    // from the earlier good load untouched.
    damaged.WriteInt32(0x7fffffff);
    damaged.WriteByte(1);
    Core::BinaryReader damagedReader(damaged.Bytes());
    EXPECT_THROW(loaded.LoadBinary(damagedReader, nullptr), Core::SerializationError);
    EXPECT_EQ(loaded.completed, status.completed);
}

// The trigger family on its own, armed as a scenario arms it.
TEST_F(ScenarioDataTest, TriggersFireAsAuthored) {
    int fired = 0;
    // The listener is added before Enable because a trigger can fire inside Enable, as the empty
    // queue does; added afterwards, it would miss that.
    const auto arm = [&fired](Project::ScenarioTrigger& trigger) {
        trigger.AddListener([&fired] { ++fired; });
        trigger.Enable();
    };
    Project::TriggersQueue empty;
    arm(empty);
    EXPECT_EQ(fired, 1);

    Project::TriggersQueue queue;
    queue.triggers = {std::make_shared<Project::InstantTrigger>(),
                      std::make_shared<Project::InstantTrigger>()};
    arm(queue);
    // Two instant triggers in a queue count as one firing, so the counter goes from 1 to 2, and
    // the index is back at -1 once the queue is done.
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(queue.CurrentIndex(), -1);

    // Two kinds: the first completion is not enough.
    Project::ScenarioCompletedTrigger both;
    both.types = {Project::AuxiliaryTutorialType::Introduction,
                  Project::AuxiliaryTutorialType::Contract2};
    arm(both);
    tutorial->OnCompleted({Project::AuxiliaryTutorialType::Introduction, true});
    EXPECT_EQ(fired, 2);
    // Contract2 counts only when recorded, which a oneShot completion does.
    tutorial->OnCompleted({Project::AuxiliaryTutorialType::Contract2, true});
    EXPECT_EQ(fired, 3);
    // Contract3 is not among the awaited kinds, and the counter stays at 3.
    tutorial->OnCompleted({Project::AuxiliaryTutorialType::Contract3, true});
    EXPECT_EQ(fired, 3);

    // With no kinds listed there is nothing left to wait for, so the condition is met, and reverse
    // turns that result round.
    Project::ScenarioCompletedCondition none;
    EXPECT_TRUE(none.IsMet());
    none.reverse = true;
    EXPECT_FALSE(none.IsMet());
    Project::ScenarioCompletedCondition intro;
    intro.types = {Project::AuxiliaryTutorialType::Introduction};
    // Met only because Introduction was reported to the runner further up; moving this check
    // before that call would change its result.
    EXPECT_TRUE(intro.IsMet());

    // As a step, a trigger holds the machine until it fires; interrupted it fails.
    auto waiting = std::make_shared<Project::WaitTrigger>();
    waiting->time = 2.0f;
    auto machine = Core::SequenceSSM::CreateAndRun({waiting});
    // Three frames of 1.0 go past the authored wait of 2.0.
    Frames(3, 1.0);
    EXPECT_TRUE(machine->IsCompleted());
    auto never = std::make_shared<Project::NeverTrigger>();
    auto stopped = Core::SequenceSSM::CreateAndRun({never});
    // NotInterrupted is no way to interrupt a step, so it throws. The machine can still be
    // interrupted properly afterwards.
    EXPECT_THROW(never->Interrupt(*stopped, Core::InterruptionMode::NotInterrupted),
                 std::out_of_range);
    // Even in Complete mode, a trigger that has not fired ends the machine as failed, not
    // completed.
    stopped->Interrupt(Core::InterruptionMode::Complete);
    EXPECT_TRUE(stopped->IsFailed());
}

}  // namespace

}  // namespace Testing
