/*
 * Runs the mystic agents of a center and the guild that makes them. The guild creates an entity
 * from each unlocked card's blueprint, gives the agent its card, and spawns it; a level-up to
 * level 1 while the guild is active adds one more agent the same way. The card id kept in
 * MysticsStatus links the two halves: SetCard writes it and Spawn uses it to look the card up
 * again. After its base spawn the agent joins the guild and takes the guild's transport and rest
 * sources into its brain, so InnerActivate has to come before the spawns.
 */
#include "agents/mystics/MysticController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "agents/brain/BrainController.h"
#include "agents/guilds/StaffController.h"
#include "agents/mystics/MysticsGuild.h"
#include "facility/centers/CenterComponents.h"
#include "facility/centers/CenterController.h"
#include "facility/modules/ModuleController.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/game/Game.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "presentation/world/effects/EffectsManager.h"

namespace Project {

// --- stats and components -----------------------------------------------------------------------

MysticStatController::MysticStatController(IMysticCard& card, Project::Stat stat)
    : card(&card), stat(stat) {
    // Without a broker the stat still reads its card, but no level-up is announced.
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        broker->Receive<MysticLevelUp>()
            .Where([this](const MysticLevelUp& message) {
                // Cards are matched by id rather than by address, and a message without a card is
                // dropped.
                return message.Mystic &&
                       message.Mystic->MysticCardID() == this->card->MysticCardID();
            })
            .Subscribe([this](const MysticLevelUp&) {
                onMaxChanged.OnNext(Max());
                onCurrentChanged.OnNext(Current());
            })
            .AddTo(sub);
}

Core::TypeAlias MysticsStatus::GetTypeAlias() const {
    return Core::TypeAlias::MysticsStatus;
}

void MysticsStatus::SaveBinary(Core::BinaryWriter& writer,
                               const Core::SerializationContext*) const {
    writer.WriteInt32(static_cast<std::int32_t>(cardID));
}

void MysticsStatus::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    cardID = static_cast<CardId>(reader.ReadInt32());
}

Core::TypeAlias MysticsSettings::GetTypeAlias() const {
    return Core::TypeAlias::MysticsSettings;
}

nlohmann::json MysticsSettings::ToJson() const {
    return nlohmann::json::object();
}

void MysticsSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object() || !json.empty())
        throw std::invalid_argument("MysticsSettings: expected an empty object");
}

// --- agent --------------------------------------------------------------------------------------

Core::TypeAlias MysticController::GetTypeAlias() const {
    return Core::TypeAlias::MysticController;
}

void MysticController::SetEntity(Core::Entity* entity) {
    // CardID reads the status while there is one, so the id is copied before the base call and
    // before the pointer is cleared.
    if (!entity) lastCardID = CardID();
    StaffAgentController::SetEntity(entity);
    status = entity ? &entity->GetOrAddComponent<MysticsStatus>(Core::TypeAlias::MysticsStatus)
                    : nullptr;
}

void MysticController::SetCard(IMysticCard* value) {
    card = value;
    // Clearing the card leaves the stored id as it was, and a card set before there is a status
    // does not reach the saved data here. Spawn finds its card by this id.
    if (status && card) status->cardID = card->MysticCardID();
}

std::unique_ptr<StatController> MysticController::CreateStatController(Project::Stat stat) {
    if (!card) {
        Platform::Log::Error("MysticController: the mystic has no card");
        return nullptr;
    }
    return std::make_unique<MysticStatController>(*card, stat);
}

StatDamage MysticController::HitDamage(IAgent*) {
    // A mystic without a card hits for 0. With a card damage of 40 and a buff of 0.25 the hit is
    // 40 × 1.25 = 50.
    const float damage = card ? card->Max(Project::Stat::Damage) : 0.0f;
    return StatDamages::Create(Project::Stat::Body, damage * (1 + damageBuff), true);
}

bool MysticController::IsAggressiveTo(IAgent* target) {
    return target && AgentTypeExtensions::IsMonster(target->AgentType()) &&
           target->ValidTarget().Value();
}

Platform::Rx::Observable<AgentState> MysticController::AgentCombatState() {
    // Skip drops the first value the flag delivers and StartWith puts Valid in its place, so a
    // subscriber hears Valid first whatever the flag holds at that moment.
    return validTarget.AsObservable()
        .Skip(1)
        .Select([](bool valid) { return valid ? AgentState::Valid : AgentState::Dead; })
        .StartWith(AgentState::Valid);
}

void MysticController::OnAreaEnter(IAgentArea* area) {
    StaffAgentController::OnAreaEnter(area);
    UpdateDamageBuff();
}

void MysticController::OnAreaExit(IAgentArea* area) {
    StaffAgentController::OnAreaExit(area);
    UpdateDamageBuff();
}

// Finds the module whose area the mystic stands in and turns its percentage into a fraction: 25
// becomes 0.25. The buff starts from 0 on each run, so leaving for a place without a matching
// module, or having no current center, ends the bonus. It runs after the base area handling
// because it reads currentArea.
void MysticController::UpdateDamageBuff() {
    damageBuff = 0;
    IAgentArea* area = currentArea.Value();
    if (auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter()); center && area)
        for (IModule* inner : center->InnerModules()) {
            auto* module = dynamic_cast<ModuleController*>(inner);
            // Both sides are compared as IAgentArea pointers; the cast brings the module's area to
            // that type first.
            if (module && module->AgentArea() &&
                dynamic_cast<IAgentArea*>(module->AgentArea()) == area) {
                damageBuff = static_cast<float>(module->GetDamageBuff()) / 100.0f;
                break;
            }
        }
    damageBonusShown = damageBuff > 0;
    damageBonusEffect.Toggle(damageBonusShown, static_cast<IAgent*>(this));
}

void MysticController::FinishInitialization() {
    StaffAgentController::FinishInitialization();
    if (EffectsManager* effects = EffectsManager::Instance()) {
        damageBonusEffect = effects->Agent_DamageBonus(SceneObject());
        damageBonusEffect.Hide();
    }
    // The subscription captures this, so it is tied to the agent's lifetime.
    if (StaffController* staff = StaffController::Current())
        staff->OnTick()
            .Subscribe([this](const Platform::Rx::Unit&) { OnCenterTick(); })
            .AddTo(lifetime);
}

void MysticController::OnCenterTick() {
    // Only a mystic out of any fight heals.
    if (validTarget.Value() || !body) return;
    auto* center = dynamic_cast<CenterController*>(Game::CurrentCenter());
    const CenterSettings* settings = center ? center->Settings() : nullptr;
    if (!settings) return;
    // One tick adds the whole healthPerHour to the current Body.
    body->Set(body->Current() + static_cast<float>(settings->healthPerHour));
}

Platform::Tasks::Task<bool> MysticController::Spawn(const IPointInfo& spawnInfo) {
    // The saved id decides the card when the collection knows it; otherwise the card set earlier
    // stays. This precedes the base spawn so that the card is in place for whatever the spawn
    // builds from it, such as the stat controllers.
    if (IMysticCards* cards = IMysticCards::Current())
        if (IMysticCard* saved = cards->GetMysticCard(CardID())) SetCard(saved);
    // The controller may be destroyed while the base spawn is awaited. The weak pointer lives in
    // the coroutine, so it can still be asked afterwards, and it must be tested before e or
    // another member is read.
    std::weak_ptr<Core::IEntityController> alive = weak_from_this();
    const bool spawned = co_await StaffAgentController::Spawn(spawnInfo);
    if (!spawned || alive.expired() || !e) co_return false;
    MysticsGuild* guild = MysticsGuild::Current();
    // The guild stopped while the figure loaded (the center left): the agent has no place.
    if (guild && !guild->IsActive()) {
        Disable();
        co_return false;
    }
    if (guild) {
        guild->AddAgent(this);
        if (brain) {
            // InnerActivate creates both sources; the checks cover a guild that has not made them
            // yet.
            if (guild->SharedTransportSource())
                brain->AddTaskSource(guild->SharedTransportSource());
            if (guild->SharedRestSource()) brain->AddTaskSource(guild->SharedRestSource());
        }
    }
    co_return true;
}

void MysticController::Die() {
    // A repeated death stops here, before the base handling and the guild's removal run again.
    if (died) return;
    MysticsGuild* guild = MysticsGuild::Current();
    StaffAgentController::Die();
    if (guild) guild->RemoveAgent(this);
}

void MysticController::Disable() {
    // The id is taken while the status is still reachable. The pointer is then cleared before the
    // base disabling, so nothing later reads a status that went with the entity. On a second call
    // CardID returns lastCardID, and the id survives.
    lastCardID = CardID();
    status = nullptr;
    StaffAgentController::Disable();
    damageBonusEffect.Dispose();
}

// --- guild --------------------------------------------------------------------------------------

Core::TypeAlias MysticsGuild::GetTypeAlias() const {
    return Core::TypeAlias::MysticsGuild;
}

Core::TypeAlias MysticsGuild::AgentControllerTypeAlias() const {
    return Core::TypeAlias::MysticController;
}

// Each activation replaces both sources, so agents have to fetch them from the guild again when
// they spawn.
void MysticsGuild::InnerActivate() {
    active = true;
    transportSource = std::make_shared<TransportMonsterTaskSource>();
    // The rests walk the center's patrol route, the scene behaviour that offers one.
    restSource = std::make_shared<RestTaskSource>(
        Platform::Engine::SceneManager::FindObjectOfType<IRestRoute>());
    // One watch however often the guild activates: a first unlock hires exactly one mystic.
    levelUpWatch.Dispose();
    if (Platform::Rx::MessageBroker* broker = Game::MessageBroker())
        levelUpWatch = broker->Receive<MysticLevelUp>()
                           .Where([](const MysticLevelUp& message) {
                               // Level 1 stands for the first unlock; a rise from 1 to 2 passes by
                               // without a hire.
                               return message.Mystic && message.Mystic->CardLevel() == 1;
                           })
                           .Subscribe([this](const MysticLevelUp& message) {
                               // Called for its clearing of finished hires; the count is not
                               // needed. The new task is then kept in hires while it runs.
                               PendingHires();
                               hires.push_back(AddNewAgent(message.Mystic, true));
                           });
}

// The spawns are gathered and awaited together instead of one after another. A spawn that ends in
// false does not hold back the others, and its result is not passed on.
Platform::Tasks::Task<> MysticsGuild::CreateAgents() {
    IMysticCards* cards = IMysticCards::Current();
    if (!cards) co_return;
    std::vector<Platform::Tasks::Task<bool>> spawns;
    for (IMysticCard* card : cards->MysticCards())
        if (card && card->IsUnlocked()) spawns.push_back(AddNewAgent(card, false));
    co_await Platform::Tasks::WhenAll(std::move(spawns));
}

void MysticsGuild::InnerDeactivate() {
    // A spawn still waiting for its figure checks IsActive when it resumes, finds false, and
    // disables its agent.
    active = false;
    levelUpWatch.Dispose();
    TypedGuildController<MysticController>::InnerDeactivate();
}

Platform::Tasks::Task<bool> MysticsGuild::AddNewAgent(IMysticCard* card, bool justHired) {
    if (!card) co_return false;
    Core::Dimension& temp = Core::DimensionsUtility::GetDimension(Core::DimensionName::GameTemp);
    Core::Entity* made = temp.CreateEntity(card->ConfigID());
    auto* agent =
        made ? Core::EntityBindingsUtility::MainController<MysticController>(*made) : nullptr;
    if (!agent) {
        Platform::Log::Error("MysticsGuild: the card's blueprint makes no mystic");
        co_return false;
    }
    // The card comes before the spawn: this writes the id by which Spawn finds the card.
    agent->SetCard(card);
    const std::vector<PointInfo> points = InstantiationPoints(agent, justHired);
    if (points.empty()) {
        Platform::Log::Error("MysticsGuild: no spawn point for a mystic");
        co_return false;
    }
    // The pick indexes the list, which is why an empty one is refused above.
    const int pick = Platform::Engine::Random::Range(0, static_cast<int>(points.size()));
    const PointInfo& point = points[static_cast<std::size_t>(pick)];
    // A hire walks at once; the agents of a center's load wait for the brains' start.
    if (justHired) co_return co_await SpawnAgent(agent, point);
    co_return co_await agent->Spawn(point);
}

// Both arguments are ignored, so a hire and an agent of the center's load draw from the same staff
// points.
std::vector<PointInfo> MysticsGuild::InstantiationPoints(MysticController*, bool) {
    return SpawnPoints::CurrentCenterStaffPoints();
}

// Finished tasks are removed before counting, so asking for the number also trims the list.
std::size_t MysticsGuild::PendingHires() {
    std::erase_if(hires,
                  [](const Platform::Tasks::Task<bool>& task) { return task.IsCompleted(); });
    return hires.size();
}

MysticsGuild* MysticsGuild::Current() {
    StaffController* staff = StaffController::Current();
    return staff ? dynamic_cast<MysticsGuild*>(staff->MysticsGuild) : nullptr;
}

}  // namespace Project
