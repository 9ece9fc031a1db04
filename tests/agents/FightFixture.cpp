/*
 * Builds a small running game for the fight tests and takes it down again. SetUp replaces global
 * services such as the server clock, the bindings factory and the blueprint source, and then
 * describes three kinds of agent that share one template figure. Tests spawn agents from those
 * blueprints, make them known to each other with Meet and set them going with Ready. TearDown
 * removes the session and the entities before it puts the saved services back, so nothing global
 * keeps pointing into a finished fixture. The monster's reaction to running out of health is
 * defined here as well.
 */
#include "FightFixture.h"

#include "agents/AgentsContent.h"
#include "economy/core/wallet/Currency.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "framework/assets/AssetSources.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/RegisterControllerTypes.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/SceneObjectSourceComponent.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/messages/AgentMessages.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/time/TimeCounter.h"
#include "lifecycle/time/TimeSystem.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "presentation/world/movement/CrowdAvoidance.h"

namespace AgentsTesting {

// Does nothing until health is about 0: a blow that takes 20 HP down to 15 ends at the first line,
// without reaching the base class. At 0 the trophy comes first, then the attempt to stun, and the
// base class decides only if no stun took place.
void FightMonster::OnHealthChanged(bool fatal) {
    if (!Project::StatController::Approximately(CurrentHP(), 0)) return;
    if (!yielded && trophies) {
        // Set before publishing, so that another health change at 0 HP, even one caused by the
        // message itself, gives no second trophy.
        yielded = true;
        if (auto* broker = Project::Game::MessageBroker())
            broker->Publish(Project::Messages::ReceiveCurrenciesMessage(
                Project::Currency::Trophey_Rare, trophyNumber, this));
    }
    // A monster that is already stunned, or whose `Stun()` fails, falls through to the base class,
    // so a later fatal blow still counts.
    if (catchable && !Stunned().Value() && Stun()) return;
    BaseAgentController::OnHealthChanged(fatal);
}

// A fixed start plus the engine's unscaled seconds: after 90 s the clock reads 14:31:30. Changing
// the time scale does not slow it.
Core::DateTime FightTest::StillClock::ApproximateServerTime() const {
    return Core::DateTime(2024, 3, 5, 14, 30, 0).AddSeconds(Platform::Engine::Time::UnscaledTime());
}

Project::AgentAreaBehaviour& FightTest::Area(Vector3 at) {
    // The first call creates the Center object, and later calls add their boxes under the same
    // mechanic.
    if (!mechanic)
        mechanic = &scene.CreateObject("Center").AddBehaviour<Project::AgentAreaMechanic>();
    auto& box = mechanic->GetSceneObject().AddChild("Area");
    box.localPosition = at;
    auto& collider = box.AddBehaviour<Platform::Engine::BoxCollider>();
    collider.isTrigger = true;
    // The box reaches 5 units to each side in x and z, so an area at x 5 covers x 0 to 10.
    collider.size = {10, 4, 10};
    return box.AddBehaviour<Project::AgentAreaBehaviour>();
}

void FightTest::SetUp() {
    AgentsTest::SetUp();
    previousClock = Project::ServerClock::Current();
    // Installed before the game starts, so that the time system runs on the test's clock from the
    // beginning.
    Project::ServerClock::SetCurrent(&clock);
    Project::Game::Initialize();
    Project::Game::TimeSystem()->RunTime();
    // Feeds the time counter once per frame with unscaled time, the same time the clock uses, so
    // the two stay in step.
    timeCounter = Platform::Engine::FrameRegistration(
        Platform::Engine::FramePhase::Update,
        [] {
            Project::TimeCounter::Instance().Update(Platform::Engine::Time::UnscaledDeltaTime());
        },
        0);
    // Puts in an empty factory and keeps the former one for TearDown.
    previousFactory = Core::Dimension::SetBindingsFactory({});
    Core::RegisterControllerTypes();
    // These aliases are the ones the blueprints below name as main controllers, so spawning yields
    // the fixture's classes, which `Spawn` asks for by type.
    Core::TypeUtilities::Register<FightEngineer>(Core::TypeAlias::EngineerController);
    Core::TypeUtilities::Register<FightMonster>(Core::TypeAlias::MonsterController);
    Core::TypeUtilities::Register<FightMystic>(Core::TypeAlias::MysticController);
    Project::RegisterAgentsContent();
    previousSource = Core::BlueprintSource::Set(&library);
    general = std::make_unique<Core::Dimension>(Core::DimensionName::General);
    Core::DimensionsUtility::SetGameSource(
        [this](Core::DimensionName name) -> Core::Dimension* {
            // Reads `general` at the time of the call, so it answers null once TearDown has reset
            // the dimension. Other dimension names get null as well.
            return name == Core::DimensionName::General ? general.get() : nullptr;
        },
        Project::Game::MessageBroker());
    Core::Dimension::SetCurrent(general.get());

    auto controller = AgentController();
    Platform::Anim::AnimatorStateDefinition attack{"Attack", 1.0f, true, 1, {{0.5f, "Hit"}}, {}};
    // The randomizer writes an Int parameter on entering the state, so that parameter is declared
    // on the controller along with the state.
    attack.behaviours.push_back(std::make_shared<Project::AttackRandomizer>());
    // The cast gives a writable pointer to the same object, so `controller` has the attack state
    // by the time the animator receives it.
    auto editable = std::const_pointer_cast<Platform::Anim::AnimatorController>(controller);
    editable->states.push_back(attack);
    editable->parameters.emplace_back(Project::AttackRandomizer::Parameter,
                                      Platform::Anim::AnimatorParameterType::Int);
    auto& animator = figure.AddBehaviour<Platform::Anim::Animator>();
    animator.controller = controller;
    auto& mesh = figure.AddBehaviour<Platform::Nav::NavMeshAgent>();
    auto& movement = figure.AddBehaviour<Project::MovementBehaviour>();
    // The movement behaviour refers to the agent and animator on its own figure, which is why
    // those two are added first.
    movement.navMeshAgent = Platform::Engine::Ref<Platform::Nav::NavMeshAgent>(&mesh);
    movement.animator = Platform::Engine::Ref<Platform::Anim::Animator>(&animator);
    figure.AddBehaviour<Project::AgentDissolveBehaviour>();
    figure.AddBehaviour<Platform::Engine::BoxCollider>().size = {0.6f, 2, 0.6f};
    // Must match the name of the state added above, because the attack is found by its hash.
    figure.AddBehaviour<Project::FightingController>().attackState =
        Platform::Anim::StringToHash("Attack");
    // Monsters hit for 4 and mystics for 5. Four blows of a mystic use up a monster's 20 HP, while
    // a mystic's 30 HP would last for eight blows of a monster.
    Blueprint(1, Core::TypeAlias::MonsterController, 4, 1.5f);
    Blueprint(2, Core::TypeAlias::MysticController, 5, 1.5f);
    auto& engineer = Blueprint(3, Core::TypeAlias::EngineerController, 1, 1.5f);
    auto staff = std::make_unique<Project::StaffSettings>();
    staff->canPanic = true;
    staff->panicTime = 1;
    engineer.Add(std::move(staff));
}

// The blueprint has to be in the library before the entity is created, since the entity is made
// from its id. TearDown clears the current center before the dimension is destroyed.
void FightTest::UseCenter(float dangerDelay, float safeDelay) {
    auto& blueprint = library.Create("Center", 10);
    blueprint.Add(std::make_unique<Core::TypeComponent>(Core::TypeAlias::CenterController));
    auto delays = std::make_unique<Project::CenterAreaSettings>();
    delays->dangerousStatusDelay = dangerDelay;
    delays->safeStatusDelay = safeDelay;
    blueprint.Add(std::move(delays));
    Core::Entity* entity = general->CreateEntity(10);
    Project::Game::SetCurrentCenter(
        Core::EntityBindingsUtility::MainController<Project::CenterController>(*entity));
}

void FightTest::TearDown() {
    // Subscriptions go first: their callbacks may hold references to local variables of a test
    // body that has already ended.
    subs.clear();
    Project::Game::SetCurrentCenter(nullptr);
    Project::PanicYard::Set(nullptr);
    Project::ResetAgentsSession();
    Project::CrowdAvoidance::Reset();
    general.reset();
    Core::DimensionsUtility::ClearGameSource();
    Core::Dimension::SetCurrent(nullptr);
    // The library and the clock are members of this fixture, so the global pointers to them must
    // be replaced before it is destroyed.
    Core::BlueprintSource::Set(previousSource);
    Core::Dimension::SetBindingsFactory(std::move(previousFactory));
    Project::Game::Disable();
    Project::ServerClock::SetCurrent(previousClock);
    AgentsTest::TearDown();
}

// Describes an agent with the given main controller and fighting values. The returned builder
// belongs to the library and can take further components, as the engineer's staff settings show.
Core::EntityBuilder& FightTest::Blueprint(std::int32_t id, Core::TypeAlias main, float damage,
                                          float range) {
    auto& blueprint = library.Create("Agent", id);
    blueprint.Add(std::make_unique<Core::TypeComponent>(main));
    auto initialized = std::make_unique<Core::InitializedComponent>();
    initialized->involveSceneObject = true;
    initialized->mode = Core::SceneObjectInitializationMode::SceneObjectSource;
    blueprint.Add(std::move(initialized));
    auto source = std::make_shared<Core::SceneObjectSource>();
    source->sourceType = Core::SourceType::Project;
    // The agent blueprints share this one figure, so it is a member and lasts as long as the
    // fixture.
    source->sceneObject = Platform::Engine::Ref<Platform::Engine::SceneObject>(&figure);
    blueprint.Add(std::make_unique<Core::SceneObjectSourceComponent>(std::move(source)));
    auto speed = std::make_unique<Project::SpeedComponent>();
    speed->walkSpeed = 2;
    speed->runSpeed = 4;
    blueprint.Add(std::move(speed));
    auto fighting = std::make_unique<Project::FightingSettings>();
    fighting->damage = damage;
    fighting->attackRange = range;
    // A target is lost one unit beyond the distance at which it can be attacked: 2.5 for a range
    // of 1.5. Small steps around the attack range therefore do not end the attack.
    fighting->lostTargetRange = range + 1;
    fighting->pursueTime = 1;
    blueprint.Add(std::move(fighting));
    return blueprint;
}

// The brain is started first, so that it is already running when the agent becomes a valid target.
void FightTest::Ready(Project::BaseAgentController& agent) {
    agent.TheBrain()->StartBrain();
    agent.ValidTarget().SetValue(true);
}

// Only fills the two target lists. Starting the brains and setting the valid flags is left to
// `Ready` or to the test.
void FightTest::Meet(Project::BaseAgentController& a, Project::BaseAgentController& b) {
    Fighting(a).AddTarget(&b);
    Fighting(b).AddTarget(&a);
}

bool FightTest::InFight(Project::BaseAgentController& agent) {
    // The cast of a null task is null, so an agent without a task counts as not fighting.
    return dynamic_cast<Project::FightingTask*>(agent.TheBrain()->CurrentTask()) != nullptr;
}

}  // namespace AgentsTesting
