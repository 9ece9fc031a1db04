/*
 * Lets a test play the part of the outside services. The code under test calls these fakes through
 * the service interfaces; a fake notes the call and either answers at once from its public fields
 * or keeps the callback or listener for the test to fire later. Fakes built on the same CallLog
 * show the order of calls across services, and that log must outlive them because they hold it by
 * reference. Immediate answers run on the caller's stack, so a fake updates its own state before
 * it invokes a callback.
 */
#pragma once

// Recording fakes of the platform service interfaces: each call is appended to a shared call
// log as text, and the answers are set by the test.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AdMediationService.h"
#include "platform/sdk/AppUpdateService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/BillingService.h"
#include "platform/sdk/CrashReportingService.h"
#include "platform/sdk/OnlineServicesCore.h"
#include "platform/sdk/SavedGamesService.h"
#include "platform/sdk/SdkScheduler.h"
#include "platform/sdk/SocialService.h"

namespace Testing {

using CallLog = std::vector<std::string>;

// Installs a manual scheduler as the services' scheduler for the lifetime of the object.
class ScopedScheduler {
public:
    // The registered pointer leads to the member below, so it is valid just as long as this
    // object. Scopes must not be nested: the destructor sets null and does not bring back an
    // earlier scheduler.
    ScopedScheduler() { Platform::Sdk::SdkScheduler::Set(&scheduler); }
    ~ScopedScheduler() { Platform::Sdk::SdkScheduler::Set(nullptr); }
    Platform::Sdk::ManualScheduler scheduler;
};

class RecordingAttribution final : public Platform::Sdk::IAttributionService {
public:
    explicit RecordingAttribution(CallLog& log) : log(log) {}

    struct SentEvent {
        std::string name;
        Platform::Sdk::AttributionParameters values;
    };
    // Holds the parameters of each event, since the call log gets only the event's name.
    std::vector<SentEvent> sent;
    // Null until InitSdk is called; the test delivers conversion data through it. Not owned.
    Platform::Sdk::IConversionDataListener* listener = nullptr;

    void SetIsDebug(bool debug) override { log.push_back("setIsDebug"); }
    void InitSdk(const std::string& devKey, const std::string& appId,
                 Platform::Sdk::IConversionDataListener* l) override {
        listener = l;
        // Only the app id is logged; the key is dropped, so a test cannot check it through the
        // log.
        log.push_back("initSDK " + appId);
    }
    void EnableTCFDataCollection(bool enable) override { log.push_back("enableTCFDataCollection"); }
    void SetConsentData(const Platform::Sdk::AttributionConsent& consent) override {
        // Only the GDPR flag reaches the log; the other consent fields cannot be told apart there.
        log.push_back(consent.isUserSubjectToGDPR ? "setConsentData gdpr"
                                                  : "setConsentData non-gdpr");
    }
    void StartSdk() override { log.push_back("startSDK"); }
    void SetMinTimeBetweenSessions(int seconds) override {
        log.push_back("setMinTimeBetweenSessions " + std::to_string(seconds));
    }
    void UpdateServerUninstallToken(const std::string& token) override {
        log.push_back("updateServerUninstallToken " + token);
    }
    void SendEvent(const std::string& eventName,
                   const Platform::Sdk::AttributionParameters& values) override {
        sent.push_back({eventName, values});
        log.push_back("sendEvent " + eventName);
    }
    void AFLog(const std::string& methodName, const std::string& text) override {
        log.push_back("AFLog " + methodName);
    }

private:
    CallLog& log;
};

// Keeps the token handler so that the test can hand over a token by calling it; nothing goes to a
// call log.
class RecordingPushMessaging final : public Platform::Sdk::IPushMessaging {
public:
    std::function<void(const std::string&)> handler;
    void SubscribeTokenReceived(std::function<void(const std::string&)> h) override {
        // A later subscription replaces the earlier one, and the handler is empty until the first.
        handler = std::move(h);
    }
};

class RecordingSocial final : public Platform::Sdk::ISocialService {
public:
    explicit RecordingSocial(CallLog& log) : log(log) {}

    bool initialized = false;
    // Read when the answer is given, not when Init is called, so a test that holds the answer back
    // can still change the outcome before running pendingInit.
    bool initSucceeds = true;
    bool answerInit = true;  // false: Init never calls back
    std::function<void()> pendingInit;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override {
        log.push_back("FB.Init");
        if (!answerInit) {
            // The stored answer captures this fake by pointer, so it must run while the fake is
            // alive. It stays set after running, and a second Init overwrites it.
            pendingInit = [this, onInitComplete] {
                initialized = initSucceeds;
                onInitComplete();
            };
            return;
        }
        // Set before the callback, which may ask IsInitialized straight away. The callback comes
        // on failure too; only the flag tells the two apart.
        initialized = initSucceeds;
        onInitComplete();
    }
    void ActivateApp() override { log.push_back("FB.ActivateApp"); }
    void SetDataProcessingOptions(const std::vector<std::string>& options) override {
        // Logs the number of options, not their text: an empty list gives
        // "FB.SetDataProcessingOptions 0".
        log.push_back("FB.SetDataProcessingOptions " + std::to_string(options.size()));
    }

private:
    CallLog& log;
};

// Ad mediation that answers only when the test says so.
class RecordingAdMediation final : public Platform::Sdk::IAdMediationService {
public:
    explicit RecordingAdMediation(CallLog& log) : log(log) {}

    std::vector<Platform::Sdk::IAdMediationListener*> listeners;
    // Readiness by ad id, set by the test; loading or showing an ad does not change it. An id that
    // is absent counts as not ready.
    std::map<std::string, bool> ready;
    // Empty until consent is passed on, so a test can tell "never set" from an explicit false.
    std::optional<bool> hasUserConsent;
    bool throwOnInitialize = false;

    void AddListener(Platform::Sdk::IAdMediationListener* listener) override {
        for (auto* l : listeners) {
            // A listener that registers twice is kept once and so hears each event once.
            if (l == listener) return;
        }
        listeners.push_back(listener);
    }
    void RemoveListener(Platform::Sdk::IAdMediationListener* listener) override {
        std::erase(listeners, listener);
    }
    void SetInvokeEventsOnMainThread(bool value) override { log.push_back("mainThread"); }
    void SetVerboseLogging(bool value) override { log.push_back("verbose"); }
    void SetHasUserConsent(bool value) override {
        hasUserConsent = value;
        log.push_back(std::string("SetHasUserConsent ") + (value ? "true" : "false"));
    }
    void InitializeSdk() override {
        log.push_back("InitializeSdk");
        // The call is logged before the throw, so the log shows the attempt even when start-up
        // fails.
        if (throwOnInitialize) throw std::runtime_error("sdk crashed");
    }
    void LoadInterstitial(const std::string& id) override {
        log.push_back("LoadInterstitial " + id);
    }
    bool IsInterstitialReady(const std::string& id) const override { return IsReady(id); }
    void ShowInterstitial(const std::string& id) override {
        log.push_back("ShowInterstitial " + id);
    }
    void LoadRewardedAd(const std::string& id) override { log.push_back("LoadRewardedAd " + id); }
    bool IsRewardedAdReady(const std::string& id) const override { return IsReady(id); }
    void ShowRewardedAd(const std::string& id) override { log.push_back("ShowRewardedAd " + id); }

    // Fires one event: the test passes a callable that invokes the wanted method on a listener,
    // and it runs for each one in the order they were added.
    template <typename Call>
    void Emit(Call call) {
        // Iterates over a copy, because a listener may add or remove listeners while it is called,
        // which would invalidate iterators into the member. One removed during the round is still
        // called in it, so it must stay alive until the round ends.
        for (auto* l : std::vector(listeners))
            call(*l);
    }

private:
    bool IsReady(const std::string& id) const {
        // Uses find because operator[] would insert the id and cannot be used in a const method.
        auto found = ready.find(id);
        return found != ready.end() && found->second;
    }
    CallLog& log;
};

// A store whose products and answers the test sets; purchases wait until the test delivers
// them.
class RecordingBilling final : public Platform::Sdk::IBillingService,
                               public Platform::Sdk::IStoreController {
public:
    explicit RecordingBilling(CallLog& log) : log(log) {}

    Platform::Sdk::IStoreListener* listener = nullptr;
    std::vector<Platform::Sdk::ProductDefinition> definitions;
    // Held by pointer so that a product's address survives growth of the vector; references from
    // AddProduct and pointers from WithID or All stay valid when more products are added.
    std::vector<std::unique_ptr<Platform::Sdk::StoreProduct>> products;

    Platform::Sdk::StoreProduct& AddProduct(const std::string& id, double price = 0.99) {
        auto product = std::make_unique<Platform::Sdk::StoreProduct>();
        product->definition = {id, Platform::Sdk::StoreProductType::Consumable};
        product->availableToPurchase = true;
        // The price text is the first four characters of std::to_string: 0.99 becomes "0.990000",
        // then "0.99", and is shown as "$0.99".
        product->metadata = {price, "USD", "$" + std::to_string(price).substr(0, 4), id};
        products.push_back(std::move(product));
        return *products.back();
    }
    // Needs a prior Initialize, which sets the listener. Keeping the two apart lets a test look at
    // the time when the store has not answered yet.
    void CompleteInitialization() { listener->OnInitialized(*this); }

    // Delivers a purchase as the store does; answers what the listener answered.
    Platform::Sdk::PurchaseProcessingResult Deliver(const std::string& id,
                                                    std::optional<std::string> receipt) {
        Platform::Sdk::StoreProduct* product = WithID(id);
        product->hasReceipt = receipt.has_value();
        product->receipt = receipt.value_or("");
        return listener->ProcessPurchase(*product);
    }
    // Builds the receipt as JSON whose Payload is itself a string holding "{}", not a nested
    // object. The transaction id is pasted in unescaped, so it must not contain quotes or
    // backslashes.
    static std::string ReceiptFor(const std::string& transactionId) {
        return "{\"Store\":\"GooglePlay\",\"TransactionID\":\"" + transactionId +
               "\",\"Payload\":\"{}\"}";
    }

    void Initialize(Platform::Sdk::IStoreListener& l,
                    std::vector<Platform::Sdk::ProductDefinition> defs) override {
        listener = &l;
        definitions = std::move(defs);
        log.push_back("store.Initialize");
    }
    Platform::Sdk::StoreProduct* WithID(const std::string& id) override {
        // The first match wins if an id was added twice; an unknown id gives null.
        for (auto& p : products) {
            if (p->definition.id == id) return p.get();
        }
        return nullptr;
    }
    std::vector<Platform::Sdk::StoreProduct*> All() override {
        std::vector<Platform::Sdk::StoreProduct*> all;
        for (auto& p : products)
            all.push_back(p.get());
        return all;
    }
    void InitiatePurchase(Platform::Sdk::StoreProduct& product) override {
        // Only notes the request; the listener hears of a purchase when the test calls Deliver.
        log.push_back("store.InitiatePurchase " + product.definition.id);
    }
    void ConfirmPendingPurchase(Platform::Sdk::StoreProduct& product) override {
        log.push_back("store.ConfirmPendingPurchase " + product.definition.id);
    }

private:
    CallLog& log;
};

// A saved-games platform whose answers are set by the test; it records every call.
class RecordingPlayGames final : public Platform::Sdk::IPlayGamesPlatform,
                                 public Platform::Sdk::ISavedGamesClient {
public:
    explicit RecordingPlayGames(CallLog& log) : log(log) {}

    Platform::Sdk::SignInStatus signIn = Platform::Sdk::SignInStatus::Success;
    bool answerSignIn = true;
    std::function<void()> pendingSignIn;
    bool answerOpen = true;  // false: opening the saved game waits in pendingOpen
    std::function<void()> pendingOpen;
    // Follows the last sign-in answer and decides whether SavedGame hands out a client.
    bool signedIn = false;
    Platform::Sdk::SavedGameRequestStatus openStatus =
        Platform::Sdk::SavedGameRequestStatus::Success;
    Platform::Sdk::SavedGameRequestStatus commitStatus =
        Platform::Sdk::SavedGameRequestStatus::Success;
    Platform::Sdk::SavedGameRequestStatus readStatus =
        Platform::Sdk::SavedGameRequestStatus::Success;
    Platform::Sdk::SavedGameRequestStatus deleteStatus =
        Platform::Sdk::SavedGameRequestStatus::Success;
    std::int64_t cloudPlayedMs = 0;
    std::vector<std::uint8_t> cloudData;
    Platform::Sdk::SavedGameMetadataUpdate lastUpdate;
    std::optional<Platform::Sdk::ConflictResolutionStrategy> lastStrategy;

    void Activate() override { log.push_back("Activate"); }
    void Authenticate(std::function<void(Platform::Sdk::SignInStatus)> callback) override {
        log.push_back("Authenticate");
        // Reads signIn when it runs, so the test may change the result while the answer is
        // pending. signedIn is set before the callback, which can therefore call SavedGame at once
        // and get the client.
        auto answer = [this, callback] {
            signedIn = signIn == Platform::Sdk::SignInStatus::Success;
            callback(signIn);
        };
        if (answerSignIn) {
            answer();
        } else {
            pendingSignIn = answer;
        }
    }
    ISavedGamesClient* SavedGame() override { return signedIn ? this : nullptr; }

    void OpenWithAutomaticConflictResolution(const std::string& filename,
                                             Platform::Sdk::DataSource source,
                                             Platform::Sdk::ConflictResolutionStrategy strategy,
                                             OpenCallback callback) override {
        log.push_back("Open " + filename);
        lastStrategy = strategy;
        Platform::Sdk::SavedGameMetadata game;
        game.filename = filename;
        game.isOpen = true;
        game.totalTimePlayedMs = cloudPlayedMs;
        if (!answerOpen) {
            // The metadata is copied as it was at the call, including the played time, while
            // openStatus is read only when the test runs pendingOpen.
            pendingOpen = [this, callback, game] { callback(openStatus, game); };
            return;
        }
        callback(openStatus, game);
    }
    void CommitUpdate(const Platform::Sdk::SavedGameMetadata& game,
                      const Platform::Sdk::SavedGameMetadataUpdate& update,
                      std::vector<std::uint8_t> data, CommitCallback callback) override {
        log.push_back("Commit");
        // Kept even when the commit fails, so a test can see what was attempted.
        lastUpdate = update;
        // A failed commit leaves the stored data and time as they were. An update without a played
        // time keeps the old one: with 500 stored, it stays 500.
        if (commitStatus == Platform::Sdk::SavedGameRequestStatus::Success) {
            cloudData = std::move(data);
            cloudPlayedMs = update.playedTimeMs.value_or(cloudPlayedMs);
        }
        callback(commitStatus, game);
    }
    void ReadBinaryData(const Platform::Sdk::SavedGameMetadata& game,
                        ReadCallback callback) override {
        log.push_back("Read");
        // The stored bytes are passed along whatever readStatus says, so the caller has to look at
        // the status first.
        callback(readStatus, cloudData);
    }
    void Delete(const Platform::Sdk::SavedGameMetadata& game, DeleteCallback callback) override {
        log.push_back("Delete");
        // Only answers: cloudData and cloudPlayedMs keep their values even on success.
        callback(deleteStatus);
    }

private:
    CallLog& log;
};

class RecordingCrashReporting final : public Platform::Sdk::ICrashReportingService {
public:
    std::vector<std::string> errors;
    // Reports failure at once, so code using this fake takes the path where crash reporting did
    // not start.
    void Initialize(std::function<void(bool)> onComplete) override { onComplete(false); }
    void LogEvent(const std::string&, int, const nlohmann::ordered_json&) override {}
    void RecordError(const std::string&, const std::string& what,
                     const std::string& message) override {
        // Joined as message, then what: "boom" with what "Error" is stored as "boom | Error". The
        // first argument is dropped.
        errors.push_back(message + " | " + what);
    }
};

}  // namespace Testing
