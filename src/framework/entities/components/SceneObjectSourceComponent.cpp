/*
 * Turns authored JSON into a scene object source through a reader function installed at run time,
 * so nothing here depends on a concrete kind of source. One reader serves all components and must
 * be set before the first FromJson whose JSON has the field.
 */
#include "framework/entities/components/SceneObjectSourceComponent.h"

#include <nlohmann/json.hpp>

#include "framework/serialization/TypeAlias.h"

#include <stdexcept>

#include "platform/assets/JsonFields.h"

namespace Core {

namespace {
SceneObjectSourceComponent::SourceReader& Reader() {
    // Built on first use, so a reader can be installed during static initialisation, whatever the
    // order of the files.
    static SceneObjectSourceComponent::SourceReader reader;
    return reader;
}
}  // namespace

SceneObjectSourceComponent::SourceReader SceneObjectSourceComponent::SetSourceReader(
    SourceReader reader) {
    SourceReader previous = std::move(Reader());
    Reader() = std::move(reader);
    // The caller gets the old reader and can put it back later.
    return previous;
}

void SceneObjectSourceComponent::FromJson(const nlohmann::json& json) {
    Platform::Engine::RefuseUnknownJsonFields(json, {"sceneObjectSource"},
                                              "SceneObjectSourceComponent");
    const auto it = json.find("sceneObjectSource");
    // Returns before the reader is checked, so {} is accepted even when none is installed.
    if (it == json.end()) return;
    if (!Reader()) throw std::logic_error("No reader for authored scene object sources");
    sceneObjectSource = Reader()(*it);
}

}  // namespace Core

// The keys of the saved and registered classes declared in SceneObjectSourceComponent.h.
Core::TypeAlias Core::SceneObjectSourceComponent::GetTypeAlias() const {
    return Core::TypeAlias::SceneObjectSourceComponent;
}

nlohmann::json Core::SceneObjectSourceComponent::ToJson() const {
    return nlohmann::json::object();
}
