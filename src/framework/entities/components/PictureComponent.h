/*
 * Carries no data of its own: the presence of the component is all it says, and its JSON form is
 * an empty object.
 */
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "framework/entities/Component.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/assets/JsonFields.h"

namespace Core {

// A read-only marker of entity kinds that have a picture; never saved.
class PictureComponent final : public PlainComponent, public IJsonSerializable {
public:
    PictureComponent() = default;
    explicit PictureComponent(BlankTag) {}
    nlohmann::json ToJson() const override;
    // No field names are passed as known, so the authored form is expected to be {}.
    void FromJson(const nlohmann::json& json) override {
        Platform::Engine::RefuseUnknownJsonFields(json, {}, "PictureComponent");
    }
    TypeAlias GetTypeAlias() const override;

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        // The copy constructor is enough here, and it would also pick up fields added later.
        return std::make_unique<PictureComponent>(*this);
    }
};

}  // namespace Core
