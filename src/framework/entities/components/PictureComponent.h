#pragma once

#include <memory>

#include "framework/entities/Component.h"

namespace Core {

// A read-only marker of entity kinds that have a picture; never saved.
class PictureComponent final : public PlainComponent {
public:
    TypeAlias GetTypeAlias() const override { return TypeAlias::PictureComponent; }

protected:
    std::unique_ptr<Component> CopyComponent() const override {
        return std::make_unique<PictureComponent>(*this);
    }
};

}  // namespace Core
