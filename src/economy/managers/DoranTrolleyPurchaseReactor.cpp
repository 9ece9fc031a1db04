/*
 * Switches a trolley between its common and golden child objects according to the purchase flag of
 * the income manager. OnEnable subscribes Toggle to that flag, and OnDisable ends the
 * subscription.
 */
#include "economy/managers/DoranTrolleyPurchaseReactor.h"

#include <nlohmann/json.hpp>

#include "economy/store/MasterOfCoins.h"
#include "platform/assets/ContentLoader.h"
#include "platform/log/Log.h"

namespace Project {

void DoranTrolleyPurchaseReactor::OnEnable() {
    MasterOfCoins* master = MasterOfCoins::Current();
    if (master == nullptr) {
        // Without a MasterOfCoins there is no flag to follow, so the common look is shown and
        // nothing is subscribed.
        Toggle(false);
        return;
    }
    sub = master->IncomeManagerStatus(IncomeManagerKind::Doran).Subscribe([this](bool purchased) {
        Toggle(purchased);
    });
}

void DoranTrolleyPurchaseReactor::OnDisable() {
    sub.Dispose();
}

void DoranTrolleyPurchaseReactor::Toggle(bool purchased) {
    Platform::Engine::SceneObject* commonLook = GetSceneObject().Find(common);
    Platform::Engine::SceneObject* goldenLook = GetSceneObject().Find(golden);
    // Both children are looked up before either is changed, so a missing one leaves the trolley as
    // it was.
    if (commonLook == nullptr || goldenLook == nullptr) {
        Platform::Log::Error("DoranTrolleyPurchaseReactor: the trolley lacks its looks " + common +
                             " and " + golden);
        return;
    }
    commonLook->SetActive(!purchased);
    goldenLook->SetActive(purchased);
}

void DoranTrolleyPurchaseReactor::RegisterContentType() {
    Platform::Engine::ContentTypes::RegisterBehaviour(
        "DoranTrolleyPurchaseReactor", {"common", "golden"},
        [](const nlohmann::json& value, const Platform::Engine::ContentContext& at) {
            auto reactor = std::make_unique<DoranTrolleyPurchaseReactor>();
            reactor->common = at.String(value, "common", reactor->common);
            reactor->golden = at.String(value, "golden", reactor->golden);
            return std::unique_ptr<Platform::Engine::Behaviour>(std::move(reactor));
        });
}

}  // namespace Project
