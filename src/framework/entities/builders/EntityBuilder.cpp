/*
 * Makes entities from a blueprint and its ancestors, and reads and writes the blueprint's own
 * templates as JSON. CreateEntity first tries BuildByPlan, which clones a cached list of
 * templates; when that gives null it falls back to Build, which starts at the oldest ancestor and
 * applies the entries one by one. The cached plan holds only while Detail::blueprintChanges stands
 * still, so code that changes entries, ancestors or templates has to call BlueprintsChanged. Walks
 * up the ancestors go through NextInChain, which bounds them.
 */
#include "framework/entities/builders/EntityBuilder.h"

#include <algorithm>
#include <typeinfo>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/entities/Entity.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/components/BlueprintComponent.h"
#include "framework/entities/detail/AliasNames.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"
#include "platform/assets/JsonFields.h"
#include "platform/log/Log.h"

namespace Core {

const EntityBuilder* EntityBuilder::AncestorBuilder() const {
    if (!hasAncestor) return nullptr;
    // Only a found ancestor is cached. A miss leaves the pointer null, so the next call asks the
    // source again.
    if (!ancestorBuilder) ancestorBuilder = BlueprintSource::Find(ancestor);
    return ancestorBuilder;
}

const EntityBuilder* EntityBuilder::NextInChain(int& depth) const {
    // Counts calls, including the last one that finds no ancestor. With depth starting at 0, a
    // blueprint with 63 ancestors is walked to its end by the 64th call; the 65th throws.
    if (++depth > MaxAncestorDepth)
        throw BlueprintValidationError(
            fmt::format("Blueprint {} ({}): the ancestor chain loops or is deeper than {}",
                        assetName, assetId, MaxAncestorDepth));
    return AncestorBuilder();
}

// Compares each ancestor with those already passed, so a cycle is reported where it closes and not
// first at the depth limit. For C -> A -> B -> A the second A matches, and the message names C as
// the blueprint and A as the place of the loop.
void EntityBuilder::ValidateAncestorChain() const {
    std::vector<const EntityBuilder*> seen{this};
    int depth = 0;
    for (const EntityBuilder* b = NextInChain(depth); b; b = b->NextInChain(depth)) {
        for (const EntityBuilder* earlier : seen)
            if (earlier == b)
                throw BlueprintValidationError(
                    fmt::format("Blueprint {} ({}): the ancestor chain loops at {} ({})", assetName,
                                assetId, b->assetName, b->assetId));
        seen.push_back(b);
    }
}

ComponentBuilder& EntityBuilder::AddComponentBuilder(std::unique_ptr<ComponentBuilder> builder) {
    if (!builder) throw std::invalid_argument("builder");
    Detail::BlueprintsChanged();
    componentBuilders.push_back(std::move(builder));
    // The reference is to the builder itself, not to its slot in the vector, so it stays valid
    // when later entries make the vector grow.
    return *componentBuilders.back();
}

std::unique_ptr<Entity> EntityBuilder::Build(int depth) const {
    // Oldest ancestor first, then this blueprint's entries over it. The depth bound turns an
    // ancestor cycle into an error instead of endless recursion.
    const EntityBuilder* parent = NextInChain(depth);
    std::unique_ptr<Entity> entity = parent ? parent->Build(depth) : std::make_unique<Entity>();
    // An entry that answers null, such as one with a read-only template, puts nothing in the
    // entity; its template is still found through GetComponent.
    for (const auto& entry : componentBuilders)
        if (std::unique_ptr<Core::Component> component = entry->CreateComponent())
            entity->AddOrReplace(std::move(component));
    return entity;
}

const std::vector<EntityBuilder::PlannedComponent>& EntityBuilder::Plan() const {
    // The count is shared by all blueprints, so a change to an unrelated one also makes this plan
    // be built again.
    if (planChanges == Detail::blueprintChanges) return plan;
    // The entries in the order Build applies them: the oldest ancestor's first.
    std::vector<const EntityBuilder*> chain{this};
    int depth = 0;
    for (const EntityBuilder* b = NextInChain(depth); b; b = b->NextInChain(depth))
        chain.push_back(b);
    std::vector<PlannedComponent> made;
    for (auto b = chain.rbegin(); b != chain.rend(); ++b)
        for (const auto& entry : (*b)->componentBuilders) {
            const Core::Component* component = entry->Component();
            // What CreateComponent answers null for adds nothing.
            if (!component || Core::Component::IsReadOnly(component->GetTypeAlias())) continue;
            const TypeAlias alias = component->GetTypeAlias();
            const auto same = std::find_if(made.begin(), made.end(),
                                           [alias](const auto& p) { return p.alias == alias; });
            // A later entry takes over the earlier one's place. If an ancestor plans alias 5 with
            // P and 9 with Q, and this blueprint has 5 with R, the plan ends as 5 with R and 9
            // with Q.
            if (same != made.end())
                same->templateComponent = component;
            else
                made.push_back({alias, component});
        }
    if (std::none_of(made.begin(), made.end(),
                     [](const auto& p) { return p.alias == TypeAlias::BlueprintComponent; }))
        made.push_back({TypeAlias::BlueprintComponent, nullptr});
    std::sort(made.begin(), made.end(),
              [](const auto& a, const auto& b) { return a.alias < b.alias; });
    // Stored only once complete: if the walk throws, the old plan and its count stay as they were
    // and the next call tries again.
    plan = std::move(made);
    planChanges = Detail::blueprintChanges;
    return plan;
}

// Each early null drops the partly filled entity, and CreateEntity then starts over with Build.
std::unique_ptr<Entity> EntityBuilder::BuildByPlan() const {
    auto entity = std::make_unique<Entity>();
    for (const PlannedComponent& step : Plan()) {
        std::unique_ptr<Core::Component> component;
        if (step.templateComponent) {
            component = step.templateComponent->Clone();
            // A copy of another alias than its template had when planned (a class whose alias
            // depends on its data): the general way decides.
            if (component->GetTypeAlias() != step.alias) return nullptr;
        } else {
            component = std::make_unique<BlueprintComponent>();
        }
        if (step.alias == TypeAlias::BlueprintComponent) {
            // Another class under the alias is the general way's error to report.
            if (typeid(*component) != typeid(BlueprintComponent)) return nullptr;
            // The type check above makes this cast valid. The id is this blueprint's even when the
            // template came from an ancestor, because the clone carries the template's hash.
            static_cast<BlueprintComponent&>(*component).blueprintHash = assetId;
        }
        if (!entity->componentStructure.TryAppend(step.alias, component)) return nullptr;
    }
    return entity;
}

std::unique_ptr<Entity> EntityBuilder::CreateEntity() const {
    std::unique_ptr<Entity> entity = BuildByPlan();
    if (!entity) {
        // Depth starts at 0 here and is passed by value through the recursion, so each level
        // counts on from its descendant.
        entity = Build(0);
        entity->GetOrAddBlueprintComponent().blueprintHash = assetId;
    }
    entity->SetBlueprint(this);
    return entity;
}

// Searches from this blueprint upwards, the reverse of the order in which Build applies entries,
// so a nearer entry hides an inherited one.
Core::Component* EntityBuilder::GetComponent(TypeAlias alias) const {
    int depth = 0;
    for (const EntityBuilder* b = this; b; b = b->NextInChain(depth))
        for (const auto& entry : b->componentBuilders)
            if (entry->ComponentAlias() == alias) return entry->Component();
    return nullptr;
}

std::string EntityBuilder::ToJson() const {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& entry : componentBuilders) {
        const TypeAlias alias = entry->ComponentAlias();
        if (!Core::Component::IsJsonComponent(alias)) continue;
        const std::optional<std::string> text = entry->ToJson();
        // The text is parsed again so that the value is nested as JSON and not as a quoted string;
        // an entry without text gets a JSON null.
        array.push_back({{"component", AliasText(alias)},
                         {"value", text ? nlohmann::json::parse(*text) : nlohmann::json()}});
    }
    return array.dump();
}

// Elements are applied as they are read, so when a later one throws, the templates changed before
// it keep their new values.
void EntityBuilder::FromJson(const std::string& json) {
    const nlohmann::json array = Platform::Engine::ParseJsonText(json);
    if (!array.is_array()) throw SerializationError("Blueprint text is not a JSON array");
    for (const auto& element : array) {
        const auto name = element.find("component");
        const std::string text =
            name != element.end() && name->is_string() ? name->get<std::string>() : std::string();
        const std::optional<TypeAlias> alias = Detail::ParseTypeAlias(text);
        if (!alias) throw SerializationError(text + " – не удается десериализовать в TypeAlias");
        ComponentBuilder* target = nullptr;
        // Only this blueprint's own entries are searched, and the first with the alias is taken;
        // an inherited component cannot be changed from here.
        for (const auto& entry : componentBuilders)
            if (entry->ComponentAlias() == *alias) {
                target = entry.get();
                break;
            }
        if (!target) {
            Platform::Log::Error(
                fmt::format("{} не содержит компонента {}", assetName, AliasText(*alias)));
            continue;
        }
        const auto value = element.find("value");
        // A missing "value" is read as an empty object.
        target->FromJson(value != element.end() ? value->dump() : std::string("{}"));
    }
}

void EntityBuilder::OnLoaded() {
    for (auto& entry : componentBuilders)
        entry->OnLoaded();
}

}  // namespace Core
