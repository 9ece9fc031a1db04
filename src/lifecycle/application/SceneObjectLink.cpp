/*
 * Saves and loads a component whose whole body is one string. Neither direction uses the
 * serialization context, and no field count or version is written, so SaveBinary and LoadBinary
 * must change together.
 */
#include "lifecycle/application/SceneObjectLink.h"

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"

namespace Project {

void SceneObjectLink::SaveBinary(Core::BinaryWriter& writer,
                                 const Core::SerializationContext*) const {
    writer.WriteString(sceneObjectId);
}

void SceneObjectLink::LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext*) {
    sceneObjectId = reader.ReadString();
}

}  // namespace Project

// The keys of the saved and registered classes declared in SceneObjectLink.h.
Core::TypeAlias Project::SceneObjectLink::GetTypeAlias() const {
    return Core::TypeAlias::SceneObjectLink;
}
