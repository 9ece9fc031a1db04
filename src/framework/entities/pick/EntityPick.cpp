/*
 * Describes and stores a rule for choosing an entity. The kind of pick decides which field counts,
 * what the text says and what follows the kind in the binary body. That body has no field names or
 * lengths, so SaveBinary and LoadBinary must agree on every kind and change together. A strategy
 * pick can be printed but not saved.
 */
#include "framework/entities/pick/EntityPick.h"

#include "framework/serialization/TypeAlias.h"

#include <stdexcept>

#include <fmt/format.h>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"

namespace Core {

namespace {
// Without a default label, compilers can warn when a new kind is not handled here. A value outside
// the enum reaches the throw.
const char* PickTypeName(PickType type) {
    switch (type) {
        case PickType::None:
            return "None";
        case PickType::Context:
            return "Context";
        case PickType::Reference:
            return "Reference";
        case PickType::Specific:
            return "Specific";
        case PickType::EntityId:
            return "EntityId";
        case PickType::Strategy:
            return "Strategy";
    }
    throw std::out_of_range("pickType");
}

// LoadBinary accepts any number as a context, so one without a name is shown as its number.
std::string ContextText(RefContext context) {
    if (const char* name = RefContextName(context)) return name;
    return std::to_string(static_cast<std::int32_t>(context));
}
}  // namespace

std::string EntityPick::ToString() const {
    // An invalid kind already throws here, before any text is built.
    const char* name = PickTypeName(pickType);
    switch (pickType) {
        case PickType::None:
            return fmt::format("[{} – не будет выбрана]", name);
        case PickType::Context:
            return fmt::format("[{} – сам контекст будет выбран]", name);
        case PickType::Reference:
            return fmt::format("[{} – будет выбрана из контекста по ссылке {}]", name,
                               ContextText(refContext));
        case PickType::Specific:
            // An unset config is printed as empty text.
            return fmt::format("[{} – будет выбрана сущность с конфигом {}]", name,
                               specific.value_or(""));
        case PickType::EntityId:
            return fmt::format("[{} – будет выбрана сущность с id {}]", name, entityId.ToString());
        case PickType::Strategy: {
            // The asset's name, then the asset as objects print themselves: name and class.
            const std::string asset = strategy ? strategy->name : std::string();
            // A strategy named Near ends the text with "[Near], [Near (EntityPickStrategy)]", and
            // a missing one with "[], [null]".
            const std::string object =
                strategy ? strategy->name + " (EntityPickStrategy)" : std::string("null");
            return fmt::format("[{} – будет выбрана сущность по стратегии [{}], [{}]]", name, asset,
                               object);
        }
    }
    throw std::out_of_range("pickType");
}

void EntityPick::SaveBinary(BinaryWriter& writer, const SerializationContext* context) const {
    // Each case writes the kind itself, so a strategy pick throws before a single byte has gone
    // into the stream.
    switch (pickType) {
        case PickType::None:
        case PickType::Context:
            writer.WriteInt32(static_cast<std::int32_t>(pickType));
            return;
        case PickType::Reference:
            writer.WriteInt32(static_cast<std::int32_t>(pickType));
            writer.WriteInt32(static_cast<std::int32_t>(refContext));
            return;
        case PickType::Specific:
            writer.WriteInt32(static_cast<std::int32_t>(pickType));
            BinarySerializationExtensions::WriteObjectIfExists(writer, specific, context);
            return;
        case PickType::EntityId:
            writer.WriteInt32(static_cast<std::int32_t>(pickType));
            WriteEntityIdRecord(writer, entityId, context);
            return;
        case PickType::Strategy:
            break;
    }
    throw std::out_of_range("pickType");
}

void EntityPick::LoadBinary(BinaryReader& reader, const SerializationContext* context) {
    // Read as unsigned although it is written as signed: the bytes are the same, and a stored -1
    // becomes 4294967295, so the one comparison below also refuses negative numbers.
    const std::uint32_t stored = reader.ReadUInt32();
    if (stored > 4) throw std::out_of_range("pickType");
    // Assigned only after the check, so a refused number leaves the pick as it was.
    pickType = static_cast<PickType>(stored);
    // Only the field of the loaded kind is set. The others keep their old values, which does no
    // harm in ToString and SaveBinary, as they look only at the field that belongs to the kind.
    switch (pickType) {
        case PickType::Reference:
            refContext = static_cast<RefContext>(reader.ReadInt32());
            break;
        case PickType::Specific:
            specific = BinarySerializationExtensions::ReadStringIfExists(reader);
            break;
        case PickType::EntityId:
            entityId = ReadEntityIdRecord(reader, context);
            break;
        // None and Context have nothing after the kind.
        default:
            break;
    }
}

}  // namespace Core

// The keys of the saved and registered classes declared in EntityPick.h.
Core::TypeAlias Core::EntityPick::GetTypeAlias() const {
    return Core::TypeAlias::EntityPick;
}
