#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Core {

// A saved class without a binary body of its own: its record body is the JSON text of its
// saved fields, by their declared names. FromJson runs on a blank instance and overwrites the
// fields present in the text; absent fields stay blank.
class IJsonSerializable {
public:
    virtual ~IJsonSerializable() = default;
    virtual nlohmann::json ToJson() const = 0;
    virtual void FromJson(const nlohmann::json& json) = 0;
};

}  // namespace Core
