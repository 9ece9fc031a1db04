#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "facility/centers/IMechanic.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAliasFwd.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/rx/ReactiveProperty.h"

namespace Project {

// The growth mechanic's settings (30603, read-only); none of its own.
class GrowthSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    GrowthSettings() = default;
    explicit GrowthSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override;
};

// The growths of the second center (30602). Body: growths as int32.
class GrowthStatus final : public Core::BinaryComponent {
public:
    GrowthStatus() = default;
    explicit GrowthStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override;
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

    Platform::Rx::ReactiveProperty<int> growths{0};
};

class GrowthSettingsBuilder : public Core::ComponentBuilderOf<GrowthSettings> {};
class GrowthStatusBuilder : public Core::ComponentBuilderOf<GrowthStatus> {};

// Center2's own mechanic (30604): the growth counter and the engineers' egg delivery offer.
// Switching it on and off does nothing.
class GrowthController final : public Core::EntityController, public IMechanic {
public:
    // What engineers with a full egg bag are offered; the agents install it.
    class IEggsOffer {
    public:
        virtual ~IEggsOffer() = default;
        virtual void RequestGetRidEggs(Core::IEntityController& engineer) = 0;
    };

    Core::TypeAlias GetTypeAlias() const override;
    void SetEntity(Core::Entity* entity) override;
    void Activate() override {}
    void Deactivate() override {}
    // The engineer's brain reviews the egg task source.
    void RequestGetRidEggs(Core::IEntityController& engineer);
    void SetEggsOffer(std::unique_ptr<IEggsOffer> offer) { eggsTaskSource = std::move(offer); }

    const GrowthSettings* Settings() const { return settings; }
    GrowthStatus* Status() const { return status; }

private:
    const GrowthSettings* settings = nullptr;
    GrowthStatus* status = nullptr;
    std::unique_ptr<IEggsOffer> eggsTaskSource;
};

}  // namespace Project
