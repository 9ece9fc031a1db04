#pragma once

#include <string>

#include "framework/serialization/IJsonSerializable.h"
#include "platform/scene/SceneObject.h"

namespace Core {

// A behaviour of a scene object that takes part in JsonSerializableBehaviour; its id names its
// entry in the array.
class IJsonEngineComponent : public IJsonSerializable {
public:
    virtual std::string Id() const = 0;
};

// Writes the state of every JSON-capable behaviour of its scene object into one JSON array and
// reads such an array back, matching behaviours by id. It serves inspection and tools.
class JsonSerializableBehaviour : public Platform::Engine::Behaviour {
public:
    // [{"engineComponent": id, "data": the behaviour's JSON}, ...] in the object's order.
    std::string ToJson() const;
    // Each entry goes to the first behaviour with its id (exact match); an unknown id is
    // logged and skipped. Text that is no array is an error of the JSON library.
    void FromJson(const std::string& json);
    // Logs the text of ToJson.
    void PrintInConsole() const;
};

}  // namespace Core
