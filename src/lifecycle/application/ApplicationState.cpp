/*
 * Holds the application's persistent dimension together with a lazily made temporary one, and
 * saves and loads the first as a single nested record. Saving and loading touch only the stored
 * dimension, so whatever sits in the temporary one survives a load and never reaches the file.
 */
#include "lifecycle/application/ApplicationState.h"

#include "framework/serialization/TypeAlias.h"

#include <string>

#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/SerializationError.h"

namespace Project {

using Core::DimensionName;

ApplicationState::ApplicationState()
    : application(std::make_unique<Core::Dimension>(DimensionName::Application)) {}

// Leaves both pointers null. LoadBinary must succeed before Application() or SaveBinary is used,
// since both dereference the stored dimension.
ApplicationState::ApplicationState(Core::BlankTag) {}

Core::Dimension& ApplicationState::Temp() {
    if (!temp) temp = std::make_unique<Core::Dimension>(DimensionName::AppTemp);
    return *temp;
}

void ApplicationState::SaveBinary(Core::BinaryWriter& writer,
                                  const Core::SerializationContext* context) const {
    Core::BinarySerializerRuntime::Serialize(*application, writer, context);
}

void ApplicationState::LoadBinary(Core::BinaryReader& reader,
                                  const Core::SerializationContext* context) {
    // Read into a local first: if reading or the name check throws, the dimension held so far
    // stays in place.
    auto read = Core::BinarySerializerRuntime::Deserialize<Core::Dimension>(reader, context);
    if (read->GetDimensionName() != DimensionName::Application)
        throw Core::SerializationError("ApplicationState: the stored dimension is named " +
                                       std::to_string(static_cast<int>(read->GetDimensionName())));
    application = std::move(read);
}

}  // namespace Project

// The keys of the saved and registered classes declared in ApplicationState.h.
Core::TypeAlias Project::ApplicationState::GetTypeAlias() const {
    return Core::TypeAlias::ApplicationState;
}
