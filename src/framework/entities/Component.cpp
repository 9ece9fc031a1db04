/*
 * Answers per-alias questions about components and makes the fallback copy behind Clone. The
 * read-only list is folded at compile time into a bit table that IsReadOnly consults, while the
 * JSON questions both rest on JsonSerializerOf. CloneBySerializer writes a component to bytes and
 * reads a new one back, which serves classes whose CopyComponent gives null. To make another
 * component class read-only, its alias must be added to the list here.
 */
#include "framework/entities/Component.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/entities/detail/ObjectRecords.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/TypeAlias.h"

namespace Core {

namespace {

// The read-only component classes: their templates stay in the blueprint and are never
// copied into entities or saved. The set is fixed by the alias table, so later subsystems
// need not register anything for their settings.
constexpr std::array ReadOnlyAliases = {
    TypeAlias::ContractsSettingsComponent,
    TypeAlias::ObeliskSettings,
    TypeAlias::ResearchSessionSettings,
    TypeAlias::BasicModuleSettings,
    TypeAlias::BlockSettings,
    TypeAlias::ConstructionSettings,
    TypeAlias::FacilitiesSettings,
    TypeAlias::ContainmentRoomSettings,
    TypeAlias::AdsOffersSettings,
    TypeAlias::VipCampaignSettings,
    TypeAlias::ResearchSettings,
    TypeAlias::FinancialManagersSettings,
    TypeAlias::IncomeManagersSettings,
    TypeAlias::LimitedOffersSettings,
    TypeAlias::PartialSkippingSettings,
    TypeAlias::OffersUpdateTimerSettings,
    TypeAlias::GrowthSettings,
    TypeAlias::ConstructionControllerSettings,
    TypeAlias::EventSettingsComponent,
    TypeAlias::CenterAreaSettings,
    TypeAlias::CenterGuildsSettings,
    TypeAlias::CenterModulesSettings,
    TypeAlias::CenterOfflineSettings,
    TypeAlias::CenterRulesSettings,
    TypeAlias::CenterSettings,
    TypeAlias::CardCollectionSettings,
    TypeAlias::ChestsSettings,
    TypeAlias::ComplaintsSettings,
    TypeAlias::ScientistsSettings,
    TypeAlias::MysticsSettings,
    TypeAlias::ArchetypeProtectionSettings,
    TypeAlias::MonsterSettings,
    TypeAlias::BasicGuildSettings,
    TypeAlias::EngineersSettings,
    TypeAlias::BreachSettings,
    TypeAlias::AgentConfigSettings,
    TypeAlias::FightingSettings,
    TypeAlias::PatrolSettings,
    TypeAlias::RegularStaffSettings,
    TypeAlias::StaffSettings,
    TypeAlias::NotificationSettings,
    TypeAlias::MysticStoreOffersSettings,
    TypeAlias::MonsterVisibilitySettings,
    TypeAlias::IntradayTimeSettings,
    TypeAlias::ScenariosComponent,
    TypeAlias::ScenarioStepsComponent,
    TypeAlias::SceneObjectSourceComponent,
    TypeAlias::PictureComponent,
    TypeAlias::MonsterDatabaseComponent,
    TypeAlias::OfflineSettings,
    TypeAlias::VideoSettings,
};

// One bit per alias, made at compile time: IsReadOnly runs on every component read of an
// entity and on every entry of a blueprint that makes one.
constexpr std::array<std::uint64_t, 65536 / 64> ReadOnlyBits = [] {
    // Covers the whole 16-bit alias range with 1024 words of 64 bits, 8 KB in total; bits not set
    // below stay zero, meaning not read-only.
    std::array<std::uint64_t, 65536 / 64> bits{};
    for (const TypeAlias alias : ReadOnlyAliases) {
        const auto value = static_cast<std::uint16_t>(alias);
        // The quotient picks the word and the remainder the bit: a value of 130 sets bit 2 of word
        // 2. The one must be 64 bits wide, because shifting a 32-bit int by 32 or more is
        // undefined.
        bits[value / 64] |= std::uint64_t{1} << (value % 64);
    }
    return bits;
}();

}  // namespace

bool Component::IsReadOnly(TypeAlias alias) {
    const auto value = static_cast<std::uint16_t>(alias);
    // No bounds check is needed: the largest value, 65535, lands in word 1023, and an undefined
    // alias simply reads a zero bit.
    return (ReadOnlyBits[value / 64] >> (value % 64)) & 1u;
}

bool Component::IsJsonComponent(TypeAlias alias) {
    return JsonSerializerOf(alias).has_value();
}

std::optional<JsonSerializer> Component::JsonSerializerOf(TypeAlias alias) {
    if (alias == TypeAlias::TypeComponent) return JsonSerializer::EngineJson;
    return std::nullopt;
}

std::unique_ptr<Component> Component::CloneBySerializer() const {
    if (const IBinarySerializable* binary = AsBinarySerializable()) {
        BinaryWriter writer;
        const SerializationContext context = SerializationContext::Clone();
        BinarySerializerRuntime::Serialize(*binary, writer, &context);
        BinaryReader reader(writer.Bytes());
        return Detail::ReadComponentRecord(reader, &context);
    }
    // Reached when AsBinarySerializable gives null, as it does for every PlainComponent; such a
    // class must supply CopyComponent to be cloned.
    throw std::logic_error("Component " + AliasText(GetTypeAlias()) + " cannot be copied");
}

std::string AliasText(TypeAlias alias) {
    // The check comes first because a value without a name must still give readable text: an
    // undefined 7 becomes the text 7.
    if (IsDefinedTypeAlias(alias)) return TypeAliasName(alias);
    return std::to_string(static_cast<std::uint16_t>(alias));
}

}  // namespace Core
