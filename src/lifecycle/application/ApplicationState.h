#pragma once

#include <memory>

#include "framework/entities/Dimension.h"
#include "framework/serialization/IBinarySerializable.h"
#include "framework/serialization/TypeUtilities.h"

namespace Project {

// The application's own state beside the saved games: the stored Application dimension (the
// file "userData.dat") and the temporary AppTemp dimension of the running process.
class ApplicationState final : public Core::IBinarySerializable {
public:
    // An empty Application dimension; no AppTemp yet.
    ApplicationState();
    explicit ApplicationState(Core::BlankTag);
    ApplicationState(const ApplicationState&) = delete;
    ApplicationState& operator=(const ApplicationState&) = delete;

    Core::TypeAlias GetTypeAlias() const override;

    Core::Dimension& Application() const { return *application; }
    // Created on the first request; never saved.
    Core::Dimension& Temp();
    bool HasTemp() const { return temp != nullptr; }

    // Body: the Application dimension as one record (1000).
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    // One record that must be a dimension (InvalidCastError otherwise) named Application
    // (SerializationError otherwise).
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

private:
    std::unique_ptr<Core::Dimension> application;
    std::unique_ptr<Core::Dimension> temp;
};

}  // namespace Project
