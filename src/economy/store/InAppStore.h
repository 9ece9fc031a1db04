#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/store/InAppPurchaseConfig.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "platform/rx/ReactiveProperty.h"
#include "studio_library/features/purchasing/InAppPurchasing.h"

namespace Project {

enum class PurchaseStatus : std::int32_t { None = 0, Initiated = 1, Failed = 2, Succeeded = 3 };

// A purchase's progress for the purchase popup, on the application's broker.
struct PurchaseStatusMessage {
    PurchaseStatus status = PurchaseStatus::None;
    Purchasing::PurchaseFailureReason failureReason = Purchasing::PurchaseFailureReason::Unknown;

    static PurchaseStatusMessage Initiated() {
        return {PurchaseStatus::Initiated, Purchasing::PurchaseFailureReason::Unknown};
    }
    static PurchaseStatusMessage Failed(Purchasing::PurchaseFailureReason reason) {
        return {PurchaseStatus::Failed, reason};
    }
    static PurchaseStatusMessage Succeeded() {
        return {PurchaseStatus::Succeeded, Purchasing::PurchaseFailureReason::Unknown};
    }
};

// The purchases of the game (5025), on the session entity.
class InAppsStatusComponent final : public Core::BinaryComponent {
public:
    Platform::Rx::ReactiveProperty<bool> firstPurchaseWasMade{false};
    Platform::Rx::ReactiveProperty<bool> bonusMysticWasSelected{false};
    std::vector<std::string> purchasedIds;
    std::vector<std::string> transactionIds;

    InAppsStatusComponent() = default;
    explicit InAppsStatusComponent(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::InAppsStatusComponent; }

    // The first purchase is marked and sent once; a non-consumable id is listed once.
    void OnPurchased(const Purchasing::IInAppPurchase& product);
    bool TransactionCompleted(const std::string& transactionId) const;
    void OnTransactionCompleted(const std::string& transactionId);

    // Both flags as one byte each, then both string lists (int32 count, optional strings).
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

// The store's purchase state of the session (3007).
class InAppsController final : public Core::EntityController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::InAppsController; }
    // The game's controller, or null.
    static InAppsController* Current();

    void SetEntity(Core::Entity* entity) override;
    void Bind(InAppsStatusComponent* status) { statusComponent = status; }

    InAppsStatusComponent* InAppsStatus() const { return statusComponent; }
    Platform::Rx::ReactiveProperty<bool>* FirstPurchaseWasMade() const;
    Platform::Rx::ReactiveProperty<bool>* BonusBonusMysticWasSelected() const;

private:
    InAppsStatusComponent* statusComponent = nullptr;
};

// A catalogue product as the purchasing wrapper sees it.
class PredefinedInAppPurchase final : public Purchasing::IInAppPurchase {
public:
    explicit PredefinedInAppPurchase(std::shared_ptr<InAppPurchaseConfig> config);
    std::string ProductID() const override { return config->ProductId(); }
    Purchasing::ProductType ProductType() const override { return config->ProductType(); }
    // The config's grant; once granted, the purchase is recorded on the session.
    bool TryApplyPurchase() override;

    std::shared_ptr<InAppPurchaseConfig> config;
};

class LocalInAppSource final : public Purchasing::IInAppSource {
public:
    explicit LocalInAppSource(const InAppsList& list);
    std::vector<Purchasing::IInAppPurchase*> InAppPurchases() const override;
    Purchasing::IInAppPurchase* GetInAppPurchase(const std::string& productID) const override;

    std::vector<std::unique_ptr<PredefinedInAppPurchase>> predefinedPurchases;
};

// The game's purchase processor and purchase events handler.
class InAppStore final : public Purchasing::IPurchaseProcessor,
                         public Purchasing::IPurchasingEventsHandler {
public:
    explicit InAppStore(const InAppsList& list);

    LocalInAppSource LocalInApps;

    // A purchase can be applied and saved now: the session is active, welcomed back or in
    // game, and saving is allowed.
    bool IsAvailable() override;
    bool IsTransactionCompleted(const std::string& transactionID) override;

    void OnPurchaseInitiated(const std::string& productID) override;
    void OnPurchaseFailed(const std::string& productID, Purchasing::PurchaseFailureReason reason,
                          const std::string& message) override;
    void OnPurchaseCompleted(const std::string& transactionID, Purchasing::IInAppPurchase* purchase,
                             const Purchasing::ProductData& productData) override;

    // The store of the running application, or null.
    static InAppStore* Current();

    // The start-up step: the catalogue from the asset system, the store over it, registered with
    // the purchasing wrapper as source, handler and processor. Kept for the process.
    static void InitInApps();
    // The same over a catalogue of the caller's, which must outlive the store.
    static void InitInApps(InAppsList* list);
    // Forgets the store and those of earlier starts (tests, once the purchasing wrapper that
    // holds them is gone).
    static void Reset();
};

}  // namespace Project
