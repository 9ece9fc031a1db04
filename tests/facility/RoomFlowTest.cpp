/*
 * Plays through what happens to rooms: taps that open screens, paid upgrades, selection, hourly
 * effects, income bubbles and idle spots. Apart from the test that parses broken scenes, the tests
 * load the fixture's facility, act on its rooms or on small objects they add, and run frames by
 * hand where a task, screen or visual needs time before it can be checked. Sources that fail or
 * answer late force the awkward moments of loading. Money goes from a facility to its room's
 * bubble and reaches the center's wallet only when the bubble is collected.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "FacilityFixture.h"
#include "economy/core/wallet/LocalCurrencyStatusComponent.h"
#include "facility/facilities/FacilitiesStatus.h"
#include "facility/facilities/FacilityBehaviour.h"
#include "facility/facilities/FacilityContracts.h"
#include "facility/facilities/FacilityCurrencyBehaviour.h"
#include "facility/modules/IdleSpots.h"
#include "facility/modules/ModuleBehaviours.h"
#include "facility/modules/ModuleController.h"
#include "facility/rooms/LaboratoryController.h"
#include "facility/rooms/NumberedRooms.h"
#include "framework/reactive/ObservablePointerTriggers.h"
#include "framework/state_machines/InstantState.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/IntradayTimestamp.h"
#include "platform/assets/Asset.h"
#include "platform/assets/ContentLoader.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/tasks/Scheduler.h"
#include "presentation/ui/elements/UIElement.h"
#include "presentation/ui/manager/UiManager.h"
#include "presentation/world/input/ClickDispatch.h"
#include "support/LogCapture.h"

namespace {

using Core::BigNumber;
using Core::UI::UiElementType;
using Platform::Engine::SceneObject;
using Project::ModuleState;

// A room screen that keeps the room it was shown with.
class RoomScreen final : public Core::UI::UIElementOf<Project::ModuleController*> {
public:
    // Keeps a plain pointer, which the tests compare with the room that was tapped.
    void OnShow(Project::ModuleController* const& room) override { shown = room; }
    Core::UI::UiElementType UiElementType() const override { return type; }
    Project::ModuleController* shown = nullptr;
    Core::UI::UiElementType type = Core::UI::UiElementType::Unknown;

protected:
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<RoomScreen>();
        // The type has to be carried over by hand, or the copy would report Unknown. The shown
        // room is left out on purpose of the copy: a new screen starts with none.
        copy->type = type;
        return copy;
    }
};

class RoomFlowTest : public Testing::FacilityFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first; the screens are added on top of it.
        FacilityFixture::SetUp();
        SceneObject& ui = Platform::Engine::SceneManager::CreateScene("Ui").CreateObject("Ui");
        manager = &ui.AddBehaviour<Core::UI::UiManager>();
        manager->expandedSafe = &ui.AddChild("Safe");
        for (UiElementType type :
             {UiElementType::ModuleScreen_Available, UiElementType::ModuleScreen_Built}) {
            // The template objects are owned by the test and not by a scene. The sources below
            // point straight at their screens, so the templates must live as long as the manager
            // may show one.
            templates.push_back(std::make_unique<SceneObject>(Core::UI::ToString(type)));
            auto source = std::make_shared<Core::UI::UiElementComponentSource>();
            source->sourceType = Core::SourceType::Project;
            auto& screen = templates.back()->AddBehaviour<RoomScreen>();
            screen.type = type;
            source->component = &screen;
            manager->elementInfos.push_back({type, Core::UI::ScalerType::ExpandedSafe, source});
        }
        // Comes after the loop, so both screen types are registered by the time the manager
        // starts.
        manager->Initialize();
    }

    // A tap on the room's object, as its click dispatcher reports it.
    void Tap(Project::ModuleController& room) {
        // The tap lands on a new child and not on the room itself, so it has to find its way up to
        // the room. Each call adds another such child.
        SceneObject& hit = room.SceneObject()->AddChild("Hit");
        hit.AddBehaviour<Core::ObservablePointerClickWithinThresholdTrigger>();
        Core::UI::UiExtension::ChildClick(
            hit.AddBehaviour<Project::ClickWithinThresholdDispatcher>());
        // The screen opens over the following frames, so a check right after the click would be
        // too early.
        Frames(2);
    }
    // Null when no screen of this type is active, which the tests use to show that nothing opened.
    RoomScreen* Shown(UiElementType type) {
        return dynamic_cast<RoomScreen*>(manager->GetActiveUiElement(type));
    }

    Core::UI::UiManager* manager = nullptr;
    std::vector<std::unique_ptr<SceneObject>> templates;
};

TEST_F(RoomFlowTest, ATapOpensTheScreenItsRoomsStateNames) {
    Load();
    Tap(Chamber(3));  // NotAvailable: nothing opens
    EXPECT_EQ(Shown(UiElementType::ModuleScreen_Available), nullptr);
    EXPECT_EQ(Shown(UiElementType::ModuleScreen_Built), nullptr);
    Tap(Lab(1));  // Available
    ASSERT_NE(Shown(UiElementType::ModuleScreen_Available), nullptr);
    EXPECT_EQ(Shown(UiElementType::ModuleScreen_Available)->shown, &Lab(1));
    // Clears the screen, so that the next check cannot pass on one left open by the tap before.
    manager->HideAllElements();
    Lab(1).SetCurrentState(ModuleState::Constructing);  // the same screen as Available
    Tap(Lab(1));
    ASSERT_NE(Shown(UiElementType::ModuleScreen_Available), nullptr);
    manager->HideAllElements();
    Tap(Lab(0));  // Built
    ASSERT_NE(Shown(UiElementType::ModuleScreen_Built), nullptr);
    EXPECT_EQ(Shown(UiElementType::ModuleScreen_Built)->shown, &Lab(0));
    manager->HideAllElements();
    // A tutorial's block: taps are ignored.
    Lab(0).InputHandler()->IsBlocked = true;
    Tap(Lab(0));
    EXPECT_EQ(Shown(UiElementType::ModuleScreen_Built), nullptr);

    struct Case {
        int state;
        UiElementType screen;
    };
    // The handler is still blocked from above. That stops taps but not this lookup, which can be
    // asked directly.
    const Project::ModuleInputHandler& handler = *Lab(0).InputHandler();
    // The states are given as raw numbers: 0 and 3 have no screen, 6 and 9 share one, and 12 has
    // its own.
    for (const Case& c : {Case{0, UiElementType::Unknown}, Case{3, UiElementType::Unknown},
                          Case{6, UiElementType::ModuleScreen_Available},
                          Case{9, UiElementType::ModuleScreen_Available},
                          Case{12, UiElementType::ModuleScreen_Built}})
        EXPECT_EQ(handler.GetElementType(static_cast<ModuleState>(c.state)), c.screen);
    // 7 lies between two known states; it is not rounded to a neighbour but refused with an
    // exception.
    EXPECT_THROW(handler.GetElementType(static_cast<ModuleState>(7)), std::out_of_range);
}

// A visual source that fails, or that answers a frame later.
class BrokenSource final : public Core::SceneObjectSource {
public:
    // The call itself does not throw. It returns a task that has already failed, so the error
    // appears where the task is awaited.
    Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(Platform::Vector3, Platform::Quaternion,
                                                         SceneObject*) override {
        return Platform::Tasks::Task<ObjectRef>::FromException(
            std::make_exception_ptr(std::runtime_error("the visual is gone")));
    }
};

class SlowSource final : public Core::SceneObjectSource {
public:
    // The task stays open until the next frame, which gives a test time to start a second upgrade
    // or destroy the object in between.
    Platform::Tasks::Task<ObjectRef> GetSceneObjectAsync(Platform::Vector3, Platform::Quaternion,
                                                         SceneObject* parent) override {
        co_await Platform::Tasks::NextFrame();
        // Counted even when there is no parent and the result is empty, whereas Release counts
        // real objects only. The two counters can therefore match only if each answer had an
        // object.
        ++made;
        co_return ObjectRef(parent != nullptr ? &parent->AddChild("Visual") : nullptr);
    }
    // Only counts the return; the object itself is left where it is.
    void Release(SceneObject* object) override {
        if (object != nullptr) ++released;
    }
    int made = 0;
    int released = 0;
};

TEST_F(RoomFlowTest, APaidUpgradeKeepsItsTierWhenTheVisualFailsOrTheRoomGoesMeanwhile) {
    Load();
    Project::FacilityBehaviour& scanner = *Lab(0).Facilities()[0];
    auto broken = std::make_shared<BrokenSource>();
    // The same source stands in each tier, so the load fails whichever tier's visual is asked for.
    scanner.tiers = {broken, broken, broken};
    Testing::LogCapture log;
    auto upgrade = scanner.Upgrade(false);
    Frames(1);
    ASSERT_TRUE(upgrade.IsCompleted());
    // The upgrade counts as done although its visual failed: the tier is 2, the facility is free
    // for another upgrade, and the error goes to the log and not to the caller.
    EXPECT_TRUE(upgrade.Result());
    EXPECT_EQ(Lab(0).Status()->facilities[0]->tier, 2);
    EXPECT_FALSE(scanner.IsUpgrading());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "the visual is gone"));
    auto* wallet = dynamic_cast<Project::LocalCurrencyStatusComponent*>(Center().LocalCurrency());
    // The wallet starts at 500, as the bubble test's sums also show, so the upgrade cost 50 and
    // was not paid back.
    EXPECT_EQ(wallet->money->Value(), BigNumber(450.0));

    // The room's object destroyed while the next visual loads: the tier rose and stays; the
    // visual that arrives for a destroyed facility is given back.
    Project::FacilityBehaviour& biomass = *Lab(0).Facilities()[1];
    auto slow = std::make_shared<SlowSource>();
    biomass.tiers = {slow, slow, slow};
    auto pending = biomass.Upgrade(false);
    // The load waits for a frame, so the task is open here, yet the checks below already find tier
    // 2: the tier rises before the visual arrives.
    EXPECT_FALSE(pending.IsCompleted());
    EXPECT_TRUE(biomass.IsUpgrading());
    // The refusal is there at once, without a frame, and the tier stays at 2 and does not go to 3.
    EXPECT_FALSE(biomass.Upgrade(false).Result());  // one upgrade at a time
    EXPECT_EQ(Lab(0).Status()->facilities[1]->tier, 2);
    // Fetched now because the room cannot be asked for it once its object is destroyed.
    Project::FacilitiesStatus* status = Lab(0).Status();
    Platform::Engine::SceneManager::Destroy(*Lab(0).SceneObject());
    Frames(3);
    ASSERT_TRUE(pending.IsCompleted());
    EXPECT_TRUE(pending.Result());
    EXPECT_EQ(status->facilities[1]->tier, 2);
    // Compares the two counts and not a fixed number: whatever the source handed out has to come
    // back.
    EXPECT_EQ(slow->made, slow->released);
}

// The room's agent area: the agents standing in it.
class FixtureArea final : public Platform::Engine::Behaviour, public Project::IRoomAgentArea {
public:
    void SetModule(Project::ModuleController* value) override { module = value; }
    std::vector<Project::IAgent*> Agents() const override { return agents; }
    Project::ModuleController* module = nullptr;
    std::vector<Project::IAgent*> agents;
};

// A staff member whose needs facilities change.
class Staff final : public Project::IAgent, public Project::IStaffStatsReceiver {
public:
    // Adds up the deltas without looking at which need they are for, so the sum equals the change
    // in Body only while no other need is affected.
    void ApplyStatsEffect(const std::vector<Project::NeedInfo>& needs) override {
        for (const auto& need : needs)
            body += need.delta;
    }
    float body = 0;

    Project::AgentType AgentType() const override { return Project::AgentType::Scientist; }
    SceneObject* SceneTransform() override { return nullptr; }
    SceneObject* EffectsRoot() override { return nullptr; }
    Platform::Anim::Animator* AnimationController() override { return nullptr; }
    Platform::Nav::NavMeshAgent* MeshAgent() override { return nullptr; }
    Project::MovementBehaviour* MovementBehaviour() override { return nullptr; }
    Project::IBrainController* Brain() override { return nullptr; }
    Project::EquipmentController* EquipmentController() override { return nullptr; }
    float WalkSpeed() const override { return 1; }
    float RunSpeed() const override { return 2; }
    Project::IInteractable* LastInteraction() const override { return last; }
    void SetLastInteraction(Project::IInteractable* value) override { last = value; }
    // Keeps each start time in order, so a test can check both the value and that there was
    // exactly one start.
    void OnInteractionStarted(float time) override { started.push_back(time); }
    void OnInteractionFinished() override { ++finished; }
    Platform::Rx::ReactiveProperty<Project::IAgentArea*>& CurrentArea() override { return area; }
    void OnAreaEnter(Project::IAgentArea*) override {}
    void OnAreaExit(Project::IAgentArea*) override {}
    void OnAgentEnter(IAgent*) override {}
    void OnAgentExit(IAgent*) override {}
    float CurrentHP() const override { return 1; }
    Platform::Rx::ReactiveProperty<bool>& Alive() override { return alive; }
    void ReceiveDamage(Project::StatDamage, IAgent*) override {}
    Platform::Rx::ReactiveProperty<bool>& ValidTarget() override { return valid; }
    Project::IPatrolController* PatrolController() override { return nullptr; }

    Project::IInteractable* last = nullptr;
    std::vector<float> started;
    int finished = 0;

private:
    Platform::Rx::ReactiveProperty<Project::IAgentArea*> area{nullptr};
    Platform::Rx::ReactiveProperty<bool> alive{true};
    Platform::Rx::ReactiveProperty<bool> valid{false};
};

TEST_F(RoomFlowTest, TheHourlyTickAppliesTheAreaEffectsOfBuiltRooms) {
    Load();
    // Lab 0 was built before its object had an area; lab 1 finds its area when it is built.
    auto& area = Lab(1).SceneObject()->AddBehaviour<FixtureArea>();
    Staff staff;
    area.agents = {&staff};
    // A plain stamp at time zero; the same one serves both ticks, so only the room's state differs
    // between them.
    Project::IntradayTimestamp stamp{Core::TimeSpan{}, false, nullptr, {}};
    Center().Tick(stamp);
    EXPECT_EQ(staff.body, 0);  // lab 1 is not built yet: it does not tick
    Lab(1).SetCurrentState(ModuleState::Built);
    // Becoming Built is what made the room look for its area and hand itself over.
    EXPECT_EQ(area.module, &Lab(1));
    Center().Tick(stamp);
    EXPECT_EQ(staff.body, 1);  // the sample storage's Body 1

    // A completed interaction: the staff member's needs change by the tier, the agent is told
    // the raw time when it starts, and the income drops into the bubble.
    auto* scanner =
        dynamic_cast<Project::BaseInteractionFacilityBehaviour*>(Lab(1).Facilities()[0]);
    ASSERT_NE(scanner, nullptr);
    // -1 names no particular point and is accepted; 2 is refused, while 1 is the point used below.
    EXPECT_TRUE(scanner->IsInteractionAvailable(&staff, -1));
    EXPECT_FALSE(scanner->IsInteractionAvailable(&staff, 2));
    auto state = scanner->Interact(&staff, 1);
    ASSERT_NE(state, nullptr);
    // The facility is noted as the agent's last interaction as soon as the state is made, before
    // OnStarted is called.
    EXPECT_EQ(staff.last, scanner);
    Project::InteractionInfo* point = scanner->InteractionInfos()[1].get();
    EXPECT_EQ(point->Index, 1);
    // Indexes count from zero and the scene's names from one, so index 1 belongs to Approach2.
    EXPECT_EQ(point->ApproachPoint(), Lab(1).SceneObject()->Find("Scanner/Approach2"));
    scanner->OnStarted(&staff, point);
    EXPECT_EQ(staff.started, (std::vector<float>{0.0f}));
    scanner->OnCompleted(&staff, point);
    EXPECT_EQ(staff.finished, 1);
    // 1 from the hourly tick and 1 from this interaction.
    EXPECT_EQ(staff.body, 2);
    // The income waits in the room's bubble; the wallet is not involved until someone collects it.
    EXPECT_EQ(Lab(1).CurrencyInfo()->currencies.Get(Project::Currency::Cash), BigNumber(100.0));
}

TEST_F(RoomFlowTest, AnObeliskFacilityChangesNoNeedButStillPays) {
    Load();
    Project::FacilityInfo info;
    info.facilityType = Project::FacilityType::Obelisk_Totem;
    info.AddTier();
    // An ordinary facility would pass this 4 on to the staff member; the check for 0 below shows
    // that this type does not.
    info.tiers[0].body = 4;
    info.tiers[0].instantIncome = BigNumber(10.0);
    info.AddTier();
    info.tiers[1].instantIncome = BigNumber::Zero;
    // Tiers count from one and the list from zero: tier 1 uses tiers[0] with an income of 10, and
    // tier 2 uses tiers[1] with none.
    Project::FacilitiesStatusInfo slot{1};
    SceneObject& object = Lab(0).SceneObject()->AddChild("Totem");
    auto& totem = object.AddBehaviour<Project::MultiInteractionFacilityBehaviour>();
    totem.interactionInfos.push_back(std::make_shared<Project::InteractionInfo>());
    // The facility is given the addresses of these locals and reads the slot again later: raising
    // slot.tier below takes effect without another Setup. Slot and info must therefore outlive its
    // use.
    totem.Setup(&Lab(0), &slot, &info);
    Staff staff;
    Project::FacilityCurrencyInfo* bubble = Lab(0).CurrencyInfo();
    int changes = 0;
    auto sub = bubble->onCurrenciesChanged.Subscribe([&](Platform::Rx::Unit) { ++changes; });
    totem.OnCompleted(&staff, totem.interactionInfos[0].get());
    EXPECT_EQ(staff.body, 0);
    EXPECT_EQ(bubble->currencies.Get(Project::Currency::Cash), BigNumber(10.0));
    // One payment, one notice. The count must still be 1 after the payment of zero, so listeners
    // are not told about a change that did not happen.
    EXPECT_EQ(changes, 1);
    slot.tier = 2;  // an income of zero adds nothing
    totem.OnCompleted(&staff, totem.interactionInfos[0].get());
    EXPECT_EQ(changes, 1);
    // Without a room or status the facility reports the empty tier and is not built.
    auto& loose = object.AddBehaviour<Project::GenericFacilityBehaviour>();
    EXPECT_EQ(loose.CurrentTier(), -1);
    // The index is the tier minus one, here -1 - 1 = -2, so it must not be used on a list before
    // the tier is known to be real.
    EXPECT_EQ(loose.TierIndex(), -2);
    EXPECT_FALSE(loose.IsBuilt());
    EXPECT_EQ(loose.CurrentTierInfo().GetCurrent(Project::Stat::Body), BigNumber::Zero);
    EXPECT_EQ(loose.NextTierCost(), Project::CurrencyCost::Empty());
    // Refused with a finished result of false; no frame is needed and nothing is thrown.
    EXPECT_FALSE(loose.Upgrade(true).Result());
}

TEST_F(RoomFlowTest, ASelectedFacilityShowsAHighlightedCopyUntilDeselected) {
    Load();
    // A visual of two parts: its shadow keeps its own material.
    SceneObject look("ScannerLook");
    // Both parts share this material, so any difference between them in the copy comes from the
    // selection and not from the setup.
    Platform::Engine::Material base;
    look.AddChild("Body").AddBehaviour<Platform::Engine::MeshRenderer>().sharedMaterials = {&base};
    look.AddChild("Shadow").AddBehaviour<Platform::Engine::MeshRenderer>().sharedMaterials = {
        &base};
    auto source = std::make_shared<Core::SceneObjectSource>();
    source->sourceType = Core::SourceType::Project;
    source->sceneObject = &look;
    Project::FacilityBehaviour& scanner = *Lab(0).Facilities()[0];
    scanner.tiers = {source, source};
    scanner.Prepare();
    Frames(1);
    SceneObject* visual = scanner.CurrentVisual();
    ASSERT_NE(visual, nullptr);
    Platform::Engine::Material selected;
    // Selecting hides the original's renderers and shows a copy in its place, in which the body
    // wears the given material.
    auto selection = scanner.OnSelected(nullptr, &selected);
    Frames(1);
    ASSERT_TRUE(selection.IsCompleted());
    auto* body = visual->Find("Body")->GetBehaviour<Platform::Engine::MeshRenderer>();
    EXPECT_FALSE(body->Enabled());
    // The copy is the only other child named after the visual.
    SceneObject* copy = nullptr;
    // The original has the same name, so it is excluded by its address, and children already
    // destroyed are skipped.
    for (const auto& child : scanner.GetSceneObject().Children())
        if (child.get() != visual && child->Name() == visual->Name() && !child->IsDestroyed())
            copy = child.get();
    ASSERT_NE(copy, nullptr);
    auto* copyBody = copy->Find("Body")->GetBehaviour<Platform::Engine::MeshRenderer>();
    auto* copyShadow = copy->Find("Shadow")->GetBehaviour<Platform::Engine::MeshRenderer>();
    EXPECT_TRUE(copyBody->Enabled());
    EXPECT_EQ(copyBody->sharedMaterials, (std::vector<Platform::Engine::Material*>{&selected}));
    EXPECT_EQ(copyShadow->sharedMaterials, (std::vector<Platform::Engine::Material*>{&base}));
    // The original's own material is untouched, so deselecting only has to switch the renderer on
    // again.
    EXPECT_EQ(body->sharedMaterials, (std::vector<Platform::Engine::Material*>{&base}));
    // A tracked reference, because the plain pointer cannot tell that its object is gone. This one
    // turns null after the copy is destroyed.
    const Platform::Engine::Ref<SceneObject> held(copy);
    scanner.OnDeselected();
    Frames(1);
    EXPECT_TRUE(body->Enabled());
    EXPECT_EQ(held.Get(), nullptr);
    // The first unload gives the visual back.
    Project::Game::OnCenterUnload()->OnNext();
    EXPECT_EQ(scanner.CurrentVisual(), nullptr);
}

TEST_F(RoomFlowTest, CollectingTheBubbleGrantsItsCurrenciesOnce) {
    Load();
    Project::FacilityCurrencyInfo* bubble = Lab(0).CurrencyInfo();
    bubble->AddCurrency(Project::Currency::Cash, BigNumber(30.0));
    bubble->AddCurrency(Project::Currency::Cash, BigNumber::Zero);  // nothing
    SceneObject& marker = scene->CreateObject("BubbleMarker");
    marker.AddBehaviour<Core::ObservablePointerClickWithinThresholdTrigger>();
    auto& handler = marker.AddBehaviour<Project::FacilityCurrencyEffectHandler>();
    // An any gives its value back only for the exact type put in, so the bubble has to be passed
    // as this pointer type.
    handler.OnPlay(std::any(bubble));
    auto* wallet = dynamic_cast<Project::LocalCurrencyStatusComponent*>(Center().LocalCurrency());
    handler.Collect();
    // 500 at the start and 30 from the bubble.
    EXPECT_EQ(wallet->money->Value(), BigNumber(530.0));
    EXPECT_TRUE(bubble->isEmpty.Value());
    EXPECT_EQ(bubble->currencies, Project::CurrencyCost::Empty());
    // The bubble is empty by now, so a second tap on the same marker pays nothing more.
    handler.Collect();
    EXPECT_EQ(wallet->money->Value(), BigNumber(530.0));
    // A marker given back to its pool forgets the bubble.
    bubble->AddCurrency(Project::Currency::Cash, BigNumber(5.0));
    // The 5 stays in the bubble. Without the bubble forgotten here, the Collect below would bring
    // the wallet to 535.
    handler.OnDispose();
    handler.Collect();
    EXPECT_EQ(wallet->money->Value(), BigNumber(530.0));
}

TEST_F(RoomFlowTest, AnIdleSpotOffersAFreeDecorObjectElseAWalkToItsPoint) {
    Load();
    SceneObject* object = Lab(0).SceneObject()->Find("IdleSpot");
    ASSERT_NE(object, nullptr);
    auto* spot = object->GetBehaviour<Project::HangAroundBehaviour>();
    ASSERT_NE(spot, nullptr);
    auto* plant = object->Find("Plant")->GetBehaviour<Project::DecorFacilityBehavior>();
    auto* sofa = object->Find("Sofa")->GetBehaviour<Project::DecorFacilityBehavior>();
    // The built laboratory prepared its spot: the decor objects are ready.
    EXPECT_TRUE(plant->IsReady());
    EXPECT_TRUE(sofa->IsReady());
    Staff staff;
    // Never the agent's last interaction: the other decor object, whatever the random start.
    staff.last = plant;
    ASSERT_NE(spot->FindSomethingToDo(&staff, Project::MoveMode::Walk), nullptr);
    EXPECT_EQ(staff.last, sofa);
    // Both taken or last used: a walk to the spot's point and a wait.
    plant->interactionInfo->IsOccupied = true;
    auto walk = spot->FindSomethingToDo(&staff, Project::MoveMode::Walk);
    EXPECT_NE(std::dynamic_pointer_cast<Core::CompositeState>(walk), nullptr);
    // The fallback walk is no interaction, so the last one on record does not change.
    EXPECT_EQ(staff.last, sofa);
    EXPECT_EQ(spot->NothingToDoPoint(), object->Find("Point")->Position());
    // In area mode without areas on the mesh, the spot's own position (logged).
    spot->areaMode = true;
    Testing::LogCapture log;
    // The failure to find an area still yields a usable position; the error log is the one sign of
    // it.
    EXPECT_EQ(spot->NothingToDoPoint(), object->Position());
    EXPECT_FALSE(log.Errors().empty());
    // Disabling a ready decor object gives its visual back.
    plant->SetEnabled(false);
    EXPECT_FALSE(plant->IsReady());
}

}  // namespace

namespace {

TEST_F(RoomFlowTest, TheScenesRoomAndFacilityLinksAreCheckedWhenRead) {
    struct Case {
        const char* links;
        const char* field;
    };
    // Each case spoils a single entry and names the path where the error must be reported. Plain
    // exists but has no behaviours, Nowhere does not exist at all, and a chance of 2 is more than
    // certain. Where a list begins with Lab, that entry is good, so the path must end in 1.
    for (const Case& c :
         {Case{R"({"type": "CenterBehaviour", "laboratories": ["Lab", "Plain"]})",
               "/behaviours/0/laboratories/1"},
          Case{R"({"type": "CenterBehaviour", "obelisk": "Nowhere"})", "/behaviours/0/obelisk"},
          Case{R"({"type": "GenericModuleBehaviour", "facilities": ["Lab/Desk", "#1"]})",
               "/behaviours/0/facilities/1"},
          Case{R"({"type": "LaboratoryBehaviour", "facilities": ["Plain"]})",
               "/behaviours/0/facilities/0"},
          Case{R"({"type": "ModuleGroup", "modules": ["Lab", "Plain"]})",
               "/behaviours/0/modules/1"},
          Case{R"({"type": "WanderAroundBehaviour", "idleChance": 2})",
               "/behaviours/0/idleChance"}}) {
        // The tested behaviour is the first one on the Center object, which is why the expected
        // paths contain behaviours/0. Lab and its Desk give the links real targets.
        const nlohmann::json scene = nlohmann::json::parse(std::string(R"({"type": "Scene",
            "objects": [{"name": "Center", "behaviours": [)") +
                                                           c.links + R"(],
              "children": [{"name": "Lab", "behaviours": [{"type": "ModuleBehaviour"}],
                            "children": [{"name": "Desk",
                                          "behaviours": [{"type": "GenericFacilityBehaviour"}]}]},
                           {"name": "Plain"}]}]})");
        try {
            Platform::Engine::ContentTypes::MakeAsset(scene, {"scenes/Broken.json", ""});
            // Reached only when the broken scene was accepted; the links are printed to tell which
            // case it was.
            ADD_FAILURE() << c.links;
        } catch (const Platform::Engine::ContentError& error) {
            EXPECT_EQ(error.File(), "scenes/Broken.json");
            // Looks for a part of the path, because the reported one also says where in the scene
            // the object is.
            EXPECT_NE(error.Field().find(c.field), std::string::npos) << error.Field();
        }
    }
}

}  // namespace

// An idle spot whose object goes while its visual loads: the task ends, the visual that
// arrives is given back, nothing of the spot is touched.
TEST_F(RoomFlowTest, AnIdleSpotDestroyedWhileItsVisualLoadsGivesTheVisualBack) {
    Load();
    auto& object = scene->CreateObject("Spot");
    auto& spot = object.AddBehaviour<Project::DecorFacilityBehavior>();
    auto slow = std::make_shared<SlowSource>();
    spot.source = slow;
    // The task is still waiting for its frame when the object is destroyed below, so it resumes
    // with its spot gone.
    auto loading = spot.Prepare();
    EXPECT_FALSE(loading.IsCompleted());
    Platform::Engine::SceneManager::Destroy(object);
    Frames(3);
    ASSERT_TRUE(loading.IsCompleted());
    // The source did answer, so the single release checked next is a true return and not a load
    // that never ran.
    EXPECT_EQ(slow->made, 1);
    EXPECT_EQ(slow->released, 1);
}

// A wandering spot idles with its chance (an idle animation, then the wait for its end), else
// walks; without areas on the mesh the walk ends at the spot itself.
TEST_F(RoomFlowTest, AWanderingSpotIdlesByItsChanceOrWalks) {
    Load();
    auto& object = scene->CreateObject("Wander");
    object.localPosition = {5, 0, 5};
    auto& spot = object.AddBehaviour<Project::WanderAroundBehaviour>();
    spot.idleAnimations = {42};
    // A chance of 1 always idles and 0 never does, which takes the randomness out of the test.
    spot.idleChance = 1.0f;
    Core::StackStatePtr idle = spot.FindSomethingToDo(nullptr);
    EXPECT_NE(dynamic_cast<Core::CompositeState*>(idle.get()), nullptr);
    spot.idleChance = 0.0f;
    Core::StackStatePtr walk = spot.FindSomethingToDo(nullptr);
    // The type of the state tells the two outcomes apart: a bare move is a walk, a composite is
    // the animation and its wait.
    EXPECT_NE(dynamic_cast<Project::MoveState*>(walk.get()), nullptr);
    // No area can be found here, so the point falls back to the position set above.
    EXPECT_EQ(spot.RandomPoint(), (Platform::Vector3{5, 0, 5}));
    spot.idleChance = 1.0f;
    // The chance still says idle, but an empty list leaves nothing to pick from, so the spot has
    // to walk instead.
    spot.idleAnimations.clear();
    EXPECT_NE(dynamic_cast<Project::MoveState*>(spot.FindSomethingToDo(nullptr).get()), nullptr)
        << "nothing to play: a walk";
}
