#pragma once

#include <memory>
#include <string>

#include "platform/rx/Subscription.h"
#include "platform/scene/SceneObject.h"

namespace Project {

// The trolley of the income manager Doran: its common look until Doran is bought, its golden
// look from then on, never both. It follows the manager's flag while it is enabled.
class DoranTrolleyPurchaseReactor final : public Platform::Engine::Behaviour {
public:
    // The two looks, children of the trolley found by path when it is enabled.
    std::string common = "Common";
    std::string golden = "Golden";

    void Toggle(bool purchased);

    // {"type": "DoranTrolleyPurchaseReactor", "common": child path, "golden": child path}.
    static void RegisterContentType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Platform::Engine::Behaviour> Clone() const override {
        auto copy = std::make_unique<DoranTrolleyPurchaseReactor>();
        copy->common = common;
        copy->golden = golden;
        return copy;
    }

private:
    Platform::Rx::Subscription sub;
};

}  // namespace Project
