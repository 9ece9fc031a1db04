/*
 * Registers a button behaviour that carries a store-open context and hooks its click handler to
 * the button. The context is read from content as a number, checked, and carried over to clones.
 */
#include "economy/core/analytics/StoreOpenAnalyticsEvent.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"

namespace Project {

void StoreOpenAnalyticsButton::Start() {
    if (!button) button = GetSceneObject().GetBehaviour<Platform::Ui::Button>();
    if (Platform::Ui::Button* target = button.Get()) {
        // The listener belongs to the button and may outlive this behaviour, so it holds a Ref and
        // checks it on each click instead of capturing this.
        Platform::Engine::Ref<StoreOpenAnalyticsButton> self(this);
        target->onClick.push_back([self] {
            if (StoreOpenAnalyticsButton* alive = self.Get()) alive->OnClick();
        });
    }
}

std::unique_ptr<Platform::Engine::Behaviour> StoreOpenAnalyticsButton::Clone() const {
    auto copy = std::make_unique<StoreOpenAnalyticsButton>();
    // The context is copied but the button is not, so a clone finds its own button in Start.
    copy->context = context;
    return copy;
}

void StoreOpenAnalyticsButton::RegisterContentType() {
    Platform::Engine::ContentTypes::RegisterBehaviour(
        "StoreOpenAnalyticsButton", {"context"},
        [](const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
            auto behaviour = std::make_unique<StoreOpenAnalyticsButton>();
            const std::int32_t context = at.Int32(value, "context", 0);
            // The check comes before the cast because a cast accepts numbers with no enumerator. A
            // value of 5 fails; a missing field becomes 0, GameView_Button. Extend the bound along
            // with ContextType.
            if (context < 0 || context > 4)
                at.At("context").Fail("is no store-open context: " + std::to_string(context));
            behaviour->context = static_cast<StoreOpenAnalyticsEvent::ContextType>(context);
            return std::unique_ptr<Platform::Engine::Behaviour>(std::move(behaviour));
        });
}

}  // namespace Project
