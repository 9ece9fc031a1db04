#include "economy/store/InAppStore.h"

#include <algorithm>

#include "economy/core/analytics/CommonEventsHelper.h"
#include "framework/assets/AssetSystem.h"
#include "framework/entities/Entity.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/application/App.h"
#include "lifecycle/contracts/IGameCycleController.h"
#include "lifecycle/game/Game.h"
#include "lifecycle/game/GameInstanceController.h"
#include "lifecycle/game/GameStatusBuilder.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/audio/AudioController.h"
#include "studio_library/features/analytics/appsflyer/AppsFlyerManager.h"
#include "studio_library/features/analytics/devtodev/DevToDevManager.h"
#include "studio_library/features/purchasing/PurchasingManager.h"

namespace Project {

namespace {

std::unique_ptr<InAppStore>& HeldStore() {
    static std::unique_ptr<InAppStore> store;
    return store;
}

// Stores of earlier starts in this process: the purchasing wrapper may still hold them as its
// source, handler and processor, so they stay until the process ends.
std::vector<std::unique_ptr<InAppStore>>& RetiredStores() {
    static std::vector<std::unique_ptr<InAppStore>> stores;
    return stores;
}

using Extensions = Core::BinarySerializationExtensions;

std::vector<std::string> ReadStrings(Core::BinaryReader& reader,
                                     const Core::SerializationContext* context) {
    std::vector<std::string> list;
    for (auto& text : Extensions::ReadStringList(reader, context, false))
        list.push_back(text.value_or(std::string()));
    return list;
}

}  // namespace

// --- status ---

void InAppsStatusComponent::OnPurchased(const Purchasing::IInAppPurchase& product) {
    if (!firstPurchaseWasMade.Value()) {
        firstPurchaseWasMade.SetValue(true);
        CommonEventsHelper::SendFirstPurchaseEvent();
    }
    if (product.ProductType() != Purchasing::ProductType::NonConsumable) return;
    const std::string id = product.ProductID();
    if (std::find(purchasedIds.begin(), purchasedIds.end(), id) == purchasedIds.end())
        purchasedIds.push_back(id);
}

bool InAppsStatusComponent::TransactionCompleted(const std::string& transactionId) const {
    if (transactionId.empty()) return false;
    return std::find(transactionIds.begin(), transactionIds.end(), transactionId) !=
           transactionIds.end();
}

void InAppsStatusComponent::OnTransactionCompleted(const std::string& transactionId) {
    if (!transactionId.empty()) transactionIds.push_back(transactionId);
}

void InAppsStatusComponent::SaveBinary(Core::BinaryWriter& writer,
                                       const Core::SerializationContext* context) const {
    writer.WriteBool(firstPurchaseWasMade.Value());
    writer.WriteBool(bonusMysticWasSelected.Value());
    Extensions::WritePrimitivesCollection(writer, purchasedIds, context, false);
    Extensions::WritePrimitivesCollection(writer, transactionIds, context, false);
}

void InAppsStatusComponent::LoadBinary(Core::BinaryReader& reader,
                                       const Core::SerializationContext* context) {
    const bool first = reader.ReadBool();
    const bool bonus = reader.ReadBool();
    std::vector<std::string> purchased = ReadStrings(reader, context);
    std::vector<std::string> transactions = ReadStrings(reader, context);
    firstPurchaseWasMade.SetValue(first);
    bonusMysticWasSelected.SetValue(bonus);
    purchasedIds = std::move(purchased);
    transactionIds = std::move(transactions);
}

// --- controller ---

InAppsController* InAppsController::Current() {
    GameInstanceController* instance = Game::GameInstanceController();
    return instance != nullptr ? dynamic_cast<InAppsController*>(instance->InAppsController())
                               : nullptr;
}

void InAppsController::SetEntity(Core::Entity* entity) {
    EntityController::SetEntity(entity);
    Bind(entity != nullptr ? &entity->GetOrAddComponent<InAppsStatusComponent>(
                                 Core::TypeAlias::InAppsStatusComponent)
                           : nullptr);
}

Platform::Rx::ReactiveProperty<bool>* InAppsController::FirstPurchaseWasMade() const {
    return statusComponent != nullptr ? &statusComponent->firstPurchaseWasMade : nullptr;
}

Platform::Rx::ReactiveProperty<bool>* InAppsController::BonusBonusMysticWasSelected() const {
    return statusComponent != nullptr ? &statusComponent->bonusMysticWasSelected : nullptr;
}

// --- products ---

PredefinedInAppPurchase::PredefinedInAppPurchase(std::shared_ptr<InAppPurchaseConfig> made)
    : config(std::move(made)) {
    config->InAppPurchase = this;
}

bool PredefinedInAppPurchase::TryApplyPurchase() {
    // Nothing is granted unless the purchase can be recorded with it.
    InAppsController* controller = InAppsController::Current();
    if (controller == nullptr || controller->InAppsStatus() == nullptr) return false;
    if (!config->TryApplyPurchase()) return false;
    controller->InAppsStatus()->OnPurchased(*this);
    return true;
}

LocalInAppSource::LocalInAppSource(const InAppsList& list) {
    for (const auto& config : list.configs)
        predefinedPurchases.push_back(std::make_unique<PredefinedInAppPurchase>(config));
}

std::vector<Purchasing::IInAppPurchase*> LocalInAppSource::InAppPurchases() const {
    std::vector<Purchasing::IInAppPurchase*> list;
    for (const auto& purchase : predefinedPurchases)
        list.push_back(purchase.get());
    return list;
}

Purchasing::IInAppPurchase* LocalInAppSource::GetInAppPurchase(const std::string& productID) const {
    for (const auto& purchase : predefinedPurchases)
        if (purchase->config->ProductId() == productID) return purchase.get();
    return nullptr;
}

// --- store ---

InAppStore::InAppStore(const InAppsList& list) : LocalInApps(list) {}

bool InAppStore::IsAvailable() {
    const bool inGame =
        GameStatusBuilder::Custom(SessionState::WelcomeBack | SessionState::InGame, false, false)
            .BuildAsResult();
    if (!inGame) return false;
    IGameCycleController* cycle = App::GameCycleController();
    return cycle != nullptr && !cycle->IsSaveForbidden();
}

bool InAppStore::IsTransactionCompleted(const std::string& transactionID) {
    if (transactionID.empty()) return false;
    InAppsController* controller = InAppsController::Current();
    return controller != nullptr && controller->InAppsStatus() != nullptr &&
           controller->InAppsStatus()->TransactionCompleted(transactionID);
}

void InAppStore::OnPurchaseInitiated(const std::string&) {
    if (IGameCycleController* cycle = App::GameCycleController()) cycle->DontLoadOnFocus();
    if (Platform::Rx::MessageBroker* broker = App::MessageBroker())
        broker->Publish(PurchaseStatusMessage::Initiated());
}

void InAppStore::OnPurchaseFailed(const std::string&, Purchasing::PurchaseFailureReason reason,
                                  const std::string&) {
    if (Platform::Rx::MessageBroker* broker = App::MessageBroker())
        broker->Publish(PurchaseStatusMessage::Failed(reason));
}

void InAppStore::OnPurchaseCompleted(const std::string& transactionID, Purchasing::IInAppPurchase*,
                                     const Purchasing::ProductData&) {
    if (InAppsController* controller = InAppsController::Current())
        if (controller->InAppsStatus() != nullptr)
            controller->InAppsStatus()->OnTransactionCompleted(transactionID);
    if (IGameCycleController* cycle = App::GameCycleController()) cycle->TryCreateAutoSave(true);
    if (auto* audio = Core::Audio::AudioController::Instance())
        audio->Play(Core::Audio::AudioClipType::ButtonClickSpendGems);
    if (Platform::Rx::MessageBroker* broker = App::MessageBroker())
        broker->Publish(PurchaseStatusMessage::Succeeded());
}

InAppStore* InAppStore::Current() {
    return HeldStore().get();
}

void InAppStore::InitInApps() {
    InitInApps(Core::AssetSystem::GetObject<InAppsList>());
}

void InAppStore::InitInApps(InAppsList* list) {
    static InAppsList empty;
    if (list == nullptr) {
        Platform::Log::Error("InitInApps: the catalogue InAppsList is missing; the store is empty");
        list = &empty;
    }
    InAppsList::SetCurrent(list);
    if (HeldStore()) RetiredStores().push_back(std::move(HeldStore()));
    HeldStore() = std::make_unique<InAppStore>(*list);
    InAppStore& store = *HeldStore();
    Purchasing::PurchasingManager::RegisterSource(&store.LocalInApps);
    Purchasing::PurchasingManager::RegisterHandler(&store);
    Purchasing::PurchasingManager::RegisterHandler(
        Larkspire::Utilities::Features::Analytics::DevToDev::DevToDevManager::
            PurchasingEventsHandler());
    Purchasing::PurchasingManager::RegisterHandler(
        Larkspire::Utilities::Features::Analytics::AppsFlyer::AppsFlyerManager::
            PurchasingEventsHandler());
    Purchasing::PurchasingManager::SetPaymentProcessor(Purchasing::PaymentType::Google);
    Purchasing::PurchasingManager::Initialize(&store);
}

void InAppStore::Reset() {
    HeldStore().reset();
    RetiredStores().clear();
    InAppsList::SetCurrent(nullptr);
}

}  // namespace Project
