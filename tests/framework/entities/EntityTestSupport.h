/*
 * Shared fixture and helpers for the entity tests. SetUp registers the types and points the global
 * blueprint source at the fixture's own library; TearDown puts the global state back before that
 * library is destroyed. The helpers build minimal entities and blueprints and turn integer lists
 * into expected bytes.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/entities/Dimension.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/entities/Entity.h"
#include "framework/entities/RegisterEntityTypes.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/FrameworkComponentBuilders.h"
#include "framework/entities/components/TypeComponent.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/SerializationContext.h"

namespace Testing {

// Registered types, a blueprint library as the blueprint source, and no dimension sources;
// everything global is restored afterwards.
class EntityFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Core::RegisterEntityTypes();
        // Set returns the source it replaces, and keeping it is what lets TearDown restore it.
        previousSource = Core::BlueprintSource::Set(&library);
    }
    void TearDown() override {
        // Has to happen while the library member is still alive, since the global source would
        // otherwise point at a destroyed object.
        Core::BlueprintSource::Set(previousSource);
        Core::DimensionsUtility::ClearApplicationSource();
        Core::DimensionsUtility::ClearGameSource();
        Core::Dimension::SetCurrent(nullptr);
    }

    // An entity holding only a TypeComponent of the given kind.
    static std::unique_ptr<Core::Entity> Typed(Core::TypeAlias type) {
        auto entity = std::make_unique<Core::Entity>();
        entity->AddOrReplace(std::make_unique<Core::TypeComponent>(type));
        return entity;
    }

    // A blueprint of the given kind.
    Core::EntityBuilder& Blueprint(const char* name, std::int32_t id, Core::TypeAlias type) {
        auto& blueprint = library.Create(name, id);
        blueprint.Add(std::make_unique<Core::TypeComponent>(type));
        return blueprint;
    }

    Core::BlueprintLibrary library;
    Core::IBlueprintSource* previousSource = nullptr;
};

// Each value is narrowed to its low 8 bits without an error, so 300 would become 0x2C. Multi-byte
// numbers must be spelled out byte by byte, low byte first.
inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int value : values)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

}  // namespace Testing
