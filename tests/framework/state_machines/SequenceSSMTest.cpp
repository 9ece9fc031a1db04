/*
 * Drives a stack machine that enters its top state, waits for that state to report, and then goes
 * on to what lies below. The helper states write to a shared journal, so one list comparison
 * checks the order of entries, interruptions and the final callback. Reports are handled
 * synchronously, which means a state's Enter or a callback may run inside another state's call.
 * The later tests deal with lifetime: machines dropped from their own callback, detached machines
 * without an owner, and very long chains.
 */
#include "framework/state_machines/SequenceSSM.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/state_machines/InstantState.h"
#include "framework/state_machines/InterruptibleState.h"

namespace {

using Core::ActionState;
using Core::CompositeState;
using Core::EmptyState;
using Core::FuncState;
using Core::InterruptionMode;
using Core::IStackStateMachine;
using Core::SequenceSSM;
using Core::StackStates;
using Project::ProjectError;
using Project::ProjectErrors;

using Journal = std::vector<std::string>;

// Writes its name on each Enter and then either waits (completed later by the test) or
// completes at once.
class Probe : public Core::InstantState {
public:
    // The journal is held by reference and has to outlive the state; here it belongs to the
    // fixture.
    Probe(Journal& journal, std::string name, bool completeAtOnce = true)
        : journal(journal), name(std::move(name)), completeAtOnce(completeAtOnce) {}

    void Enter(IStackStateMachine& machine) override {
        journal.push_back(name);
        ++enters;
        // Reporting comes last because it may run the following states before it returns. The
        // journal entry and the count have to be in place by then.
        if (completeAtOnce) machine.StateCompleted(this);
    }

    Journal& journal;
    std::string name;
    bool completeAtOnce;
    int enters = 0;
};

// An interruptible state whose work finishes when the test says so.
class Waiting : public Core::InterruptibleState {
public:
    Waiting(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}

    // Reports through the machine pointer kept by the base class, so call Finish or Fail after the
    // state has been entered.
    void Finish() { stateMachine->StateCompleted(this); }
    void Fail(std::optional<ProjectError> error) { stateMachine->StateFailed(this, error); }

protected:
    // Records the call and reports nothing, so the state stays current until the test calls Finish
    // or Fail or interrupts the machine.
    void PerformState(IStackStateMachine&) override { journal.push_back(name + ".perform"); }
    // Reached when the current state is interrupted in Complete mode: it reports success, and the
    // machine goes on to the next state.
    void InterruptAndComplete(IStackStateMachine& machine) override {
        journal.push_back(name + ".interruptAndComplete");
        machine.StateCompleted(this);
    }
    // Reports failure without an error, so a cancelled machine is failed while HasError stays
    // false.
    void Cancel(IStackStateMachine& machine) override {
        journal.push_back(name + ".cancel");
        machine.StateFailed(this);
    }
    // Takes the place of PerformState when the state is entered after a Complete interruption.
    void CompleteOnStart(IStackStateMachine& machine) override {
        journal.push_back(name + ".completeOnStart");
        machine.StateCompleted(this);
    }

private:
    Journal& journal;
    std::string name;
};

struct Fixture : ::testing::Test {
    Journal journal;
    int callbacks = 0;

    // The journal entry depends on IsCompleted inside the callback, so the machine must have
    // settled its result before calling it.
    SequenceSSM::Callback Recorder() {
        return [this](SequenceSSM& machine) {
            ++callbacks;
            journal.push_back(machine.IsCompleted() ? "done" : "failed");
        };
    }
    std::shared_ptr<Probe> P(std::string name, bool completeAtOnce = true) {
        return std::make_shared<Probe>(journal, std::move(name), completeAtOnce);
    }
    std::shared_ptr<Waiting> W(std::string name) {
        return std::make_shared<Waiting>(journal, std::move(name));
    }
};

using SequenceSSMTest = Fixture;

TEST_F(SequenceSSMTest, EmptyMachineCompletesBeforeCreateAndRunReturns) {
    // The callback runs inside CreateAndRun, before machine is assigned, so such a callback has to
    // use its argument and not the caller's variable.
    auto machine = SequenceSSM::CreateAndRun(Recorder(), {});
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_FALSE(machine->IsFailed());
    EXPECT_EQ(machine->CurrentState(), nullptr);
}

TEST_F(SequenceSSMTest, StatesRunInListOrderAndTheCallbackRunsOnce) {
    // With completeAtOnce false each probe waits, which lets the test choose the moment and the
    // sender of every report.
    auto a = P("A", false), b = P("B", false), c = P("C", false);
    auto machine = SequenceSSM::CreateAndRun(Recorder(), {a, b, c});
    EXPECT_EQ(journal, (Journal{"A"}));
    EXPECT_EQ(machine->CurrentState(), a.get());

    // Reports from a state that is not current, and repeated reports, change nothing.
    machine->StateCompleted(c.get());
    machine->StateFailed(b.get(), ProjectError::Message("late"));
    machine->StateCompleted(a.get());
    // B is current by now. The second report from A must not be taken for B's completion, or C
    // would be entered here.
    machine->StateCompleted(a.get());
    EXPECT_EQ(journal, (Journal{"A", "B"}));
    EXPECT_FALSE(machine->HasError());

    machine->StateCompleted(b.get());
    machine->StateCompleted(c.get());
    // The machine has finished, so this repeat must not run the callback again.
    machine->StateCompleted(c.get());
    EXPECT_EQ(journal, (Journal{"A", "B", "C", "done"}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(machine->IsStarted());
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_EQ(machine->CurrentState(), nullptr);
}

// A pushes B from its first Enter; B runs, and A is entered again when B completes.
class Pusher : public Probe {
public:
    using Probe::Probe;
    std::shared_ptr<Core::IStackState> child;
    void Enter(IStackStateMachine& machine) override {
        journal.push_back(name);
        // The count has to rise before PushState, since the child may finish and re-enter this
        // state within that call. Counted afterwards, the nested Enter would again see the first
        // visit and push the child once more.
        if (++enters == 1) {
            machine.PushState(child);
            // Written when PushState returns, which may be after the whole machine has finished.
            journal.push_back(name + ".afterPush");
        } else {
            machine.StateCompleted(this);
        }
    }
};

TEST_F(SequenceSSMTest, PushedStateRunsNestedAndTheStateBelowIsEnteredAgain) {
    auto a = std::make_shared<Pusher>(journal, "A");
    a->child = P("B");
    auto machine = SequenceSSM::CreateAndRun(Recorder(), {a, P("C")});
    // B's completion re-enters A inside A's own PushState: the report is synchronous.
    EXPECT_EQ(journal, (Journal{"A", "B", "A", "C", "done", "A.afterPush"}));
    EXPECT_EQ(a->enters, 2);
}

class Replacer : public Probe {
public:
    using Probe::Probe;
    StackStates replacement;
    void Enter(IStackStateMachine& machine) override {
        journal.push_back(name);
        // Replacing takes this state off the stack, so it makes no completion report of its own.
        machine.ReplaceState(replacement);
    }
};

TEST_F(SequenceSSMTest, ReplacedStateGivesWayToItsReplacementsThenToWhatLayBelow) {
    auto a = std::make_shared<Replacer>(journal, "A");
    a->replacement = {P("X"), P("Y")};
    auto machine = SequenceSSM::CreateAndRun(Recorder(), {a, P("Z")});
    // X and Y take A's place in list order, and Z, which lay below A, waits for both.
    EXPECT_EQ(journal, (Journal{"A", "X", "Y", "Z", "done"}));
}

TEST_F(SequenceSSMTest, ReplacingTheLastStateByNothingCompletes) {
    auto a = std::make_shared<Replacer>(journal, "A");
    // The replacement list is empty, so A is removed, nothing lies below it, and the machine
    // completes as if A had reported.
    auto machine = SequenceSSM::CreateAndRun(Recorder(), {a});
    EXPECT_EQ(journal, (Journal{"A", "done"}));
}

TEST_F(SequenceSSMTest, InstantStates) {
    int actions = 0;
    // The composite gives way to its two states at its own place in the sequence, and func gives
    // way to the state its function returns. So C1, C2 and F all run before last.
    auto composite = std::make_shared<CompositeState>(StackStates{P("C1"), P("C2")});
    auto func = std::make_shared<FuncState>([this] { return P("F"); });
    auto machine = SequenceSSM::CreateAndRun(
        Recorder(), {std::make_shared<ActionState>([&] {
                         journal.push_back("action");
                         ++actions;
                     }),
                     std::make_shared<EmptyState>(), composite, func, P("last")});
    EXPECT_EQ(journal, (Journal{"action", "C1", "C2", "F", "last", "done"}));
    EXPECT_EQ(actions, 1);
    // Neither kind of state implements messages by default. The call throws even though this
    // machine has already finished and the second state was never entered.
    EXPECT_THROW(composite->HandleMessage(*machine, "hi"), Core::NotImplementedError);
    EXPECT_THROW(W("w")->HandleMessage(*machine, "hi"), Core::NotImplementedError);
}

TEST_F(SequenceSSMTest, FailureKeepsTheErrorAndClearsTheStack) {
    struct Case {
        // An empty error still fails the machine; it just leaves no error to read.
        std::optional<ProjectError> error;
        bool hasError;
    };
    const Case cases[] = {
        {ProjectError::Create(ProjectErrors::NoSaveAtPath, "Нет сейва в x"), true},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        // Both cases share one fixture, so the journal and the count start afresh for each.
        journal.clear();
        callbacks = 0;
        auto w = W("W");
        auto after = P("after");
        auto machine = SequenceSSM::CreateAndRun(Recorder(), {w, after});
        w->Fail(c.error);
        w->Fail(ProjectError::Message("second"));  // no longer current: ignored
        EXPECT_EQ(journal, (Journal{"W.perform", "failed"}));
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(machine->IsFailed());
        EXPECT_FALSE(machine->IsCompleted());
        EXPECT_EQ(machine->HasError(), c.hasError);
        // Error answers null when the failure carried none. The assertion stops the test before
        // the pointer is followed below.
        ASSERT_EQ(machine->Error() != nullptr, c.hasError);
        if (c.hasError) {
            EXPECT_EQ(machine->Error()->code, ProjectErrors::NoSaveAtPath);
            EXPECT_EQ(machine->Error()->message, "Нет сейва в x");
        }
        EXPECT_EQ(machine->CurrentState(), nullptr);
        // Failure drops the states still waiting, so after is never entered.
        EXPECT_EQ(after->enters, 0);
        // A finished machine ignores reports and interruptions.
        machine->StateCompleted(w.get());
        machine->Cancel();
        EXPECT_EQ(callbacks, 1);
    }
}

TEST_F(SequenceSSMTest, CancelFailsTheMachineWithoutError) {
    auto w = W("W");
    auto machine = SequenceSSM::CreateAndRun(Recorder(), {w, W("next")});
    machine->Cancel();
    // Cancel goes through the current state, whose report then fails the machine. The state named
    // next leaves no trace because it is never entered.
    EXPECT_EQ(journal, (Journal{"W.perform", "W.cancel", "failed"}));
    EXPECT_TRUE(machine->IsFailed());
    EXPECT_FALSE(machine->HasError());
    // The mode remains readable after the machine has ended.
    EXPECT_EQ(machine->InterruptionMode(), InterruptionMode::Cancel);
    EXPECT_EQ(machine->CurrentState(), nullptr);
}

TEST_F(SequenceSSMTest, CompleteInterruptionGovernsTheStatesThatFollow) {
    auto w1 = W("W1");
    auto machine = SequenceSSM::CreateAndRun(Recorder(), {w1, P("plain"), W("W2"), P("end")});
    machine->Interrupt(InterruptionMode::Complete);
    // W1 is interrupted while running. The probes are not interruptible and run as usual, while W2
    // is started later and gets completeOnStart instead of perform, because the mode stays in
    // force.
    EXPECT_EQ(journal, (Journal{"W1.perform", "W1.interruptAndComplete", "plain",
                                "W2.completeOnStart", "end", "done"}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(machine->IsCompleted());
}

TEST_F(SequenceSSMTest, InterruptBeforeStartOrWithoutCurrentStateCompletes) {
    for (auto mode : {InterruptionMode::Cancel, InterruptionMode::Complete}) {
        callbacks = 0;
        auto machine = std::make_shared<SequenceSSM>(Recorder());
        auto w = W("W");
        machine->PushState(w);
        // Nothing is current before Start, so there is no state to ask. The machine completes even
        // in Cancel mode, and the mode is not stored.
        machine->Interrupt(mode);
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(machine->IsCompleted());
        EXPECT_FALSE(machine->IsStarted());
        EXPECT_EQ(machine->InterruptionMode(), InterruptionMode::NotInterrupted);
        machine->Start();  // finished: stays finished, nothing entered
        EXPECT_EQ(callbacks, 1);
    }
    // The journal is kept across both rounds: one done for each mode and no entry from W, so the
    // pushed state was never performed.
    EXPECT_TRUE(journal == (Journal{"done", "done"}));
}

TEST_F(SequenceSSMTest, InterruptErrors) {
    {
        auto machine = SequenceSSM::CreateAndRun(Recorder(), {P("plain", false)});
        // The waiting probe is an InstantState and not an InterruptibleState, so the cast inside
        // Interrupt fails. The machine keeps running with the probe still on it.
        EXPECT_THROW(machine->Interrupt(InterruptionMode::Cancel), std::bad_cast);
        // The mode stays stored.
        EXPECT_EQ(machine->InterruptionMode(), InterruptionMode::Cancel);
        EXPECT_FALSE(machine->IsFinished());
    }
    {
        auto machine = SequenceSSM::CreateAndRun(Recorder(), {W("W")});
        try {
            // NotInterrupted is a valid enumerator but no way to interrupt. It is refused like the
            // value 7 below, with the parameter's name as the message.
            machine->Interrupt(InterruptionMode::NotInterrupted);
            FAIL() << "no throw";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "mode");
        }
        EXPECT_THROW(machine->Interrupt(static_cast<InterruptionMode>(7)), std::out_of_range);
        // The count also covers the first block: neither a refused interruption nor dropping a
        // running machine calls back.
        EXPECT_EQ(callbacks, 0);
    }
}

TEST_F(SequenceSSMTest, StatesPushedBeforeStartRunOnStartFirstOnTop) {
    // This machine is a plain local object, so running it does not depend on a shared_ptr owner.
    SequenceSSM machine(Recorder());
    machine.PushState(P("bottom"));
    // The list goes above bottom with its first element on top, giving first, second, bottom.
    machine.PushStates({P("first"), P("second")});
    EXPECT_TRUE(journal.empty());
    // Pushed states are not current until Start enters the first of them.
    EXPECT_EQ(machine.CurrentState(), nullptr);
    machine.Start();
    // By now the machine has finished, so the second Start changes nothing.
    machine.Start();
    EXPECT_EQ(journal, (Journal{"first", "second", "bottom", "done"}));
}

TEST_F(SequenceSSMTest, CallbackMayReleaseTheLastReferenceToItsMachine) {
    auto w = W("W");
    std::shared_ptr<SequenceSSM> owner;
    // W holds the machine up until Finish, so owner is assigned before the callback resets it.
    // With states that complete at once, the callback would reset an empty pointer and the
    // assignment would follow.
    owner = SequenceSSM::CreateAndRun(
        [&](SequenceSSM& machine) {
            owner.reset();
            // The machine is still usable for the rest of the callback.
            journal.push_back(machine.IsCompleted() ? "done" : "failed");
        },
        {w, P("after")});
    std::weak_ptr<SequenceSSM> watch = owner;
    w->Finish();
    EXPECT_EQ(journal, (Journal{"W.perform", "after", "done"}));
    EXPECT_EQ(owner, nullptr);
    // Released at the next call into a machine, once the reporting state has returned.
    SequenceSSM::RunDetached({});
    EXPECT_TRUE(watch.expired());

    owner = SequenceSSM::CreateAndRun([&](SequenceSSM&) { owner.reset(); }, {W("again")});
    watch = owner;
    SequenceSSM* raw = owner.get();
    // Called through a raw pointer because owner is emptied during the call.
    raw->Cancel();
    // The dropped machine outlives the call that finished it, which is what lets Cancel return
    // through it.
    EXPECT_FALSE(watch.expired());
    // Frees dropped machines on request, without waiting for another call into a machine.
    SequenceSSM::ReleaseDroppedMachines();
    EXPECT_TRUE(watch.expired());
}

// A state that completes from a callback of its own and keeps using itself afterwards; the
// machine must not free it under its feet.
class LateReporter : public Core::InterruptibleState {
public:
    std::string text = "still here";
    std::string seen;
    void Fire() {
        // This call may drop the machine and the last shared reference to this state, yet the next
        // line reads and writes its fields.
        stateMachine->StateCompleted(this);
        seen = text;
    }

protected:
    void PerformState(IStackStateMachine&) override {}
    void InterruptAndComplete(IStackStateMachine& m) override { m.StateCompleted(this); }
    void Cancel(IStackStateMachine& m) override { m.StateFailed(this); }
    void CompleteOnStart(IStackStateMachine& m) override { m.StateCompleted(this); }
};

TEST_F(SequenceSSMTest, StateOutlivesItsOwnReportWhenTheCallbackDropsTheMachine) {
    auto state = std::make_shared<LateReporter>();
    // The raw pointer is taken before the shared one is moved into the machine, so the test itself
    // does not keep the state alive.
    LateReporter* raw = state.get();
    std::shared_ptr<SequenceSSM> owner;
    owner = SequenceSSM::CreateAndRun([&](SequenceSSM&) { owner.reset(); }, {std::move(state)});
    // The machine and its only state go away inside Fire's report; Fire then reads its own
    // field, which ASan would flag if either were freed there.
    raw->Fire();
    EXPECT_EQ(raw->seen, "still here");
    EXPECT_EQ(owner, nullptr);
}

TEST_F(SequenceSSMTest, DetachedMachineRunsToItsEndWithoutAnOwner) {
    // The count covers detached machines beyond this test's own, so the checks compare with the
    // starting value and not with zero.
    const auto before = SequenceSSM::DetachedCount();
    auto w = W("W");
    // The test holds just a weak reference, so what keeps the waiting machine alive is the class
    // itself.
    std::weak_ptr<SequenceSSM> watch = SequenceSSM::RunDetached(Recorder(), {w, P("after")});
    EXPECT_EQ(SequenceSSM::DetachedCount(), before + 1);
    ASSERT_FALSE(watch.expired());
    w->Finish();
    EXPECT_EQ(journal, (Journal{"W.perform", "after", "done"}));
    // The count falls as soon as the machine ends, but the object may linger until dropped
    // machines are released on the next line.
    EXPECT_EQ(SequenceSSM::DetachedCount(), before);
    SequenceSSM::ReleaseDroppedMachines();
    EXPECT_TRUE(watch.expired());

    // Finishing at once leaves nothing behind either.
    SequenceSSM::RunDetached({P("instant")});
    EXPECT_EQ(SequenceSSM::DetachedCount(), before);
}

TEST_F(SequenceSSMTest, DroppingARunningMachineReleasesItsStates) {
    auto w = W("W");
    std::weak_ptr<Waiting> watch = w;
    // Moving w leaves the machine as the state's sole owner, so watch expires exactly when the
    // machine lets go.
    auto machine = SequenceSSM::CreateAndRun(Recorder(), {std::move(w)});
    machine.reset();
    EXPECT_TRUE(watch.expired());
    // Dropping a machine is not a failure or a completion: the callback stays silent.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(SequenceSSMTest, LongChainOfInstantStatesDoesNotGrowTheStack) {
    // If each completion entered the next state from inside the previous report, this many states
    // would nest as many calls. The machine has to work through them in a loop.
    constexpr int count = 100000;
    std::vector<int> order;
    order.reserve(count);
    StackStates states;
    states.reserve(count);
    for (int i = 0; i < count; ++i) {
        // i is captured by value so that each action keeps its own number, while order is shared
        // by reference.
        states.push_back(std::make_shared<ActionState>([&order, i] { order.push_back(i); }));
    }
    auto machine = SequenceSSM::CreateAndRun(Recorder(), std::move(states));
    // The size is asserted first because the loop below indexes order up to count.
    ASSERT_EQ(order.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(order[i], i);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(machine->IsCompleted());
}

TEST_F(SequenceSSMTest, LongChainOfNestedCompositesKeepsItsOrder) {
    // Each composite replaces itself by a probe and the next composite.
    constexpr int depth = 20000;
    Core::StackStatePtr next = P("end");
    // Builds from the inside out, so the last composite made is the outermost. With a depth of 2
    // it would be {0, {1, end}}, which runs as 0, 1, end.
    for (int i = depth - 1; i >= 0; --i) {
        next = std::make_shared<CompositeState>(StackStates{P(std::to_string(i)), next});
    }
    auto machine = SequenceSSM::CreateAndRun(Recorder(), {next});
    // Gives up the test's own hold on the outermost composite; the journal is already complete.
    next.reset();
    // The journal holds the 20000 numbers, then end, then done, which makes 20002 entries. The
    // number 19999 is at index 19999 and end at index 20000.
    ASSERT_EQ(journal.size(), static_cast<std::size_t>(depth + 2));
    EXPECT_EQ(journal.front(), "0");
    EXPECT_EQ(journal[depth - 1], std::to_string(depth - 1));
    EXPECT_EQ(journal[depth], "end");
    EXPECT_EQ(journal.back(), "done");
}

}  // namespace
