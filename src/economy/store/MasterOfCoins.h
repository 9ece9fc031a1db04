#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/controllers/EntityController.h"
#include "framework/entities/Component.h"
#include "framework/entities/builders/ComponentBuilder.h"
#include "framework/serialization/IJsonSerializable.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"
#include "lifecycle/contracts/IOfflineHoursBonus.h"
#include "lifecycle/time/SimpleTimer.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"

namespace Project {

class ComboOffer;
class TimeSystem;

// The income managers (a factor on every center's income).
enum class IncomeManagerKind : std::int32_t { Doran = 0, Tarrowby = 1 };
// The financial managers (more hours of offline progress).
enum class FinancialManagerKind : std::int32_t { Hours_1 = 0, Hours_3 = 1, Hours_8 = 2 };
// The two limited offers.
enum class LimitedOfferType : std::int32_t { Starter = 0, Neat = 1 };

// One manager kind's entry of a status: its kind and whether it was bought.
struct ManagerInfo {
    std::int32_t type = 0;
    Platform::Rx::ReactiveProperty<bool> active{false};
};

// The entries of one manager family, each kind at most once, in the order they were made.
class ManagersStatus : public Core::BinaryComponent {
public:
    std::vector<std::unique_ptr<ManagerInfo>> managers;

    // The first entry of the kind gets the flag; a new entry is appended when there is none.
    ManagerInfo& SetActive(std::int32_t type, bool active);
    // The kind's flag, creating an inactive entry first when there is none.
    Platform::Rx::ReactiveProperty<bool>& Status(std::int32_t type);
    // The kinds whose flag is set, in list order.
    std::vector<std::int32_t> ActiveManagers() const;
    bool IsActive(std::int32_t type) const;

    // int32 count, then per entry its int32 kind and its flag as one byte.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;
};

class IncomeManagersStatus final : public ManagersStatus {
public:
    IncomeManagersStatus() = default;
    explicit IncomeManagersStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::IncomeManagersStatus; }
};

class FinancialManagersStatus final : public ManagersStatus {
public:
    FinancialManagersStatus() = default;
    explicit FinancialManagersStatus(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::FinancialManagersStatus;
    }
};

// The configured income managers with their factors (read-only, from the session blueprint).
class IncomeManagersSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    struct Manager {
        IncomeManagerKind type = IncomeManagerKind::Doran;
        float factor = 0.0f;
    };
    std::vector<Manager> managers;

    IncomeManagersSettings() = default;
    explicit IncomeManagersSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::IncomeManagersSettings;
    }
    std::vector<IncomeManagerKind> Managers() const;
    // The first config's factor of the kind, else 0.
    float Factor(IncomeManagerKind type) const;

    // {"managers": [{"type": 0 or 1, "factor": float}]}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<IncomeManagersSettings>(*this);
    }
};

// The configured financial managers with their extra offline hours (read-only).
class FinancialManagersSettings final : public Core::PlainComponent,
                                        public Core::IJsonSerializable {
public:
    struct Manager {
        FinancialManagerKind type = FinancialManagerKind::Hours_1;
        std::int32_t limitOfflineHoursLimit = 0;
    };
    std::vector<Manager> managers;

    FinancialManagersSettings() = default;
    explicit FinancialManagersSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override {
        return Core::TypeAlias::FinancialManagersSettings;
    }
    std::vector<FinancialManagerKind> Managers() const;
    std::int32_t LimitOfflineHoursLimit(FinancialManagerKind type) const;

    // {"managers": [{"type": 0 to 2, "limitOfflineHoursLimit": hours}]}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<FinancialManagersSettings>(*this);
    }
};

// The two limited offers' bundles and how many days each is shown (read-only).
class LimitedOffersSettings final : public Core::PlainComponent, public Core::IJsonSerializable {
public:
    // The bundles by product id; they are the catalogue's products of those ids.
    std::string starter;
    std::int32_t starterTimeInDays = 3;
    std::string neat;
    std::int32_t neatTimeInDays = 5;

    LimitedOffersSettings() = default;
    explicit LimitedOffersSettings(Core::BlankTag) {}
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::LimitedOffersSettings; }
    std::int32_t OfferTime(LimitedOfferType type) const;
    // The catalogue's combo offer of the type's product id, or null.
    ComboOffer* Offer(LimitedOfferType type) const;

    // {"starter": "<product id>", "starterTimeInDays", "neat": "<product id>", "neatTimeInDays"}.
    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& json) override;

protected:
    std::unique_ptr<Core::Component> CopyComponent() const override {
        return std::make_unique<LimitedOffersSettings>(*this);
    }
};

// The running timers of the limited offers and their one-shot started and finished flags.
class LimitedOffersStatus final : public Core::BinaryComponent {
public:
    Platform::Rx::ReactiveProperty<std::shared_ptr<SimpleTimer>> starter;
    Platform::Rx::ReactiveProperty<std::shared_ptr<SimpleTimer>> neat;
    Platform::Rx::ReactiveProperty<bool> starterStarted{false};
    Platform::Rx::ReactiveProperty<bool> starterFinished{false};
    Platform::Rx::ReactiveProperty<bool> neatStarted{false};
    Platform::Rx::ReactiveProperty<bool> neatFinished{false};

    LimitedOffersStatus() = default;
    explicit LimitedOffersStatus(Core::BlankTag) {}
    ~LimitedOffersStatus() override;
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::LimitedOffersStatus; }

    // Null for a type that is neither offer.
    Platform::Rx::ReactiveProperty<std::shared_ptr<SimpleTimer>>* Timer(LimitedOfferType type);
    Platform::Rx::ReactiveProperty<bool>* Started(LimitedOfferType type);
    Platform::Rx::ReactiveProperty<bool>* Finished(LimitedOfferType type);

    // A timer of `days` days in the game's time system; a timer still running for the offer is
    // cancelled first, so it cannot end the new one early.
    void StartTimer(LimitedOfferType type, std::int32_t days);
    void FinishTimer(LimitedOfferType type);
    // The offer was bought: its timer is cancelled and forgotten, so it never finishes.
    void AbortTimer(LimitedOfferType type);
    // After a load: nothing without a timer, finished at once when expired, else running again.
    void RestartTimer(LimitedOfferType type);
    void Initialize();

    // Each timer as an optional object; the flags are not saved.
    void SaveBinary(Core::BinaryWriter& writer,
                    const Core::SerializationContext* context) const override;
    void LoadBinary(Core::BinaryReader& reader, const Core::SerializationContext* context) override;

private:
    TimerCallback FinishCallback(LimitedOfferType type);
    std::shared_ptr<char> lifetime = std::make_shared<char>();
};

// The managers and limited offers of the game (10006), on the session entity.
class MasterOfCoins final : public Core::EntityController, public IOfflineHoursBonus {
public:
    MasterOfCoins() = default;
    ~MasterOfCoins() override;
    Core::TypeAlias GetTypeAlias() const override { return Core::TypeAlias::MasterOfCoins; }

    // The game's master, or null.
    static MasterOfCoins* Current();

    void SetEntity(Core::Entity* entity) override;
    // Settings may be null (no configs: factor 0, 0 hours); statuses must not be.
    void Bind(const FinancialManagersSettings* settings, FinancialManagersStatus* status,
              const IncomeManagersSettings* incomeSettings, IncomeManagersStatus* incomeStatus,
              const LimitedOffersSettings* offersSettings, LimitedOffersStatus* offersStatus);
    Platform::Tasks::Task<bool> Initialize() override;
    void Disable() override;

    Platform::Rx::ReadOnlyReactiveProperty<float> GlobalFactor() const { return globalFactor; }

    void PurchaseIncomeManager(IncomeManagerKind type);
    Platform::Rx::ReactiveProperty<bool>& IncomeManagerStatus(IncomeManagerKind type);
    bool HasAnyIncomeManager() const;
    bool HasIncomeManager(IncomeManagerKind type) const;
    // The factor as a whole percent, ties to even.
    std::int32_t IncomeManagerEffect(IncomeManagerKind type) const;

    void PurchaseOfflineManager(FinancialManagerKind type);
    Platform::Rx::ReactiveProperty<bool>& OfflineManagerStatus(FinancialManagerKind type);
    bool HasOfflineManager(FinancialManagerKind type) const;
    std::vector<FinancialManagerKind> OfflineManagers() const;
    std::int32_t OfflineManagerEffect(FinancialManagerKind type) const;
    // The hours that active offline managers add to a center's offline cap.
    std::int32_t GetLimitOfflineHoursLimit() const override;

    void StartLimitedOffer(LimitedOfferType type);
    ComboOffer* LimitedOffer(LimitedOfferType type) const;
    Platform::Rx::ReactiveProperty<std::shared_ptr<SimpleTimer>>* LimitedOfferTimer(
        LimitedOfferType type);
    Platform::Rx::ReactiveProperty<bool>* LimitedOfferStarted(LimitedOfferType type);
    Platform::Rx::ReactiveProperty<bool>* LimitedOfferFinished(LimitedOfferType type);
    void OnLimitedOfferPurchased(LimitedOfferType type);

private:
    void RecalculateGlobalFactor();

    Platform::Rx::ReactiveProperty<float> globalFactor{1.0f};
    const FinancialManagersSettings* settings = nullptr;
    FinancialManagersStatus* status = nullptr;
    const IncomeManagersSettings* incomeSettings = nullptr;
    IncomeManagersStatus* incomeStatus = nullptr;
    const LimitedOffersSettings* offersSettings = nullptr;
    LimitedOffersStatus* offersStatus = nullptr;
    std::vector<Platform::Rx::Subscription> subs;
};

class IncomeManagersSettingsBuilder : public Core::ComponentBuilderOf<IncomeManagersSettings> {};
class FinancialManagersSettingsBuilder
    : public Core::ComponentBuilderOf<FinancialManagersSettings> {};
class LimitedOffersSettingsBuilder : public Core::ComponentBuilderOf<LimitedOffersSettings> {};

}  // namespace Project
