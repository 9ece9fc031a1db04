#pragma once

#include <cstdint>
#include <memory>

#include "framework/controllers/EntityController.h"
#include "platform/rx/CompositeDisposable.h"

namespace Core {

// Holds the subscriptions that end when the entity's controllers are disabled (first of all).
class DisposableController final : public EntityController {
public:
    TypeAlias GetTypeAlias() const override;
    std::int32_t DisablePriority() const override { return 100; }

    void SetEntity(Core::Entity* entity) override {
        e = entity;
        disposablesOnDestroy = std::make_unique<Platform::Rx::CompositeDisposable>();
    }
    // Ended at once when the composite is missing or already disposed.
    void AddDisposableOnDestroy(Platform::Rx::Subscription disposable) {
        if (!disposablesOnDestroy || disposablesOnDestroy->IsDisposed()) {
            disposable.Dispose();
            return;
        }
        disposablesOnDestroy->Add(std::move(disposable));
    }
    void Disable() override {
        if (disposablesOnDestroy) disposablesOnDestroy->Dispose();
    }

private:
    std::unique_ptr<Platform::Rx::CompositeDisposable> disposablesOnDestroy;
};

}  // namespace Core
