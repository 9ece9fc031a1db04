#pragma once

#include <cstdint>

// The game types that message records carry but that belong to the subsystems built above the
// framework. The records hold objects by plain pointer (the publisher keeps them alive for the
// publication) and value snapshots by shared pointer to a copy; the owning subsystems define
// these types in the same namespace, with the same underlying type for the enumerations.
namespace Project {

// Agents.
class BaseAgentController;
class MonsterController;
class StaffAgentController;
class EngineerController;

// Agents' enumerations.
enum class AgentType : std::int32_t;

// Facility.
class IFacility;
class FacilitiesModuleController;
class FacilityTier;
class ModuleController;
class IncubatorInfo;
class EggStorageInfo;
enum class ModuleType : std::int32_t;

// Application and game lifecycle.
enum class CenterType : std::uint8_t;

// Economy and progression.
class AdsOffer;
class CurrencyCost;
class ResearchData;
enum class Currency : std::int32_t;
enum class ChestType : std::int32_t;
enum class Rarity : std::int32_t;
enum class EntityInfoType : std::int32_t;
// The offer kinds of the limited-offer settings (Starter 0, Neat 1); the settings class names
// it as its nested OfferType.
enum class LimitedOfferType : std::int32_t;

}  // namespace Project
