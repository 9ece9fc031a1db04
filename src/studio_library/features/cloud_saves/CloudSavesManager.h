#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/system/DateTime.h"
#include "framework/system/TimeSpan.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/sdk/SavedGamesService.h"
#include "platform/sdk/SdkScheduler.h"
#include "studio_library/features/common/ServiceSettings.h"

namespace Larkspire::Utilities::Features::CloudSaves {

using Bytes = std::vector<std::uint8_t>;
// Loaded bytes, or nullopt for none.
using LoadCallback = std::function<void(std::optional<Bytes>)>;

struct SaveMetadata {
    SaveMetadata() = default;
    SaveMetadata(Core::DateTime date, Core::TimeSpan timePlayed)
        : date(date), timePlayed(timePlayed) {}

    Core::DateTime date;        // when the save was made (approximate server time)
    Core::TimeSpan timePlayed;  // total play time of the save
};

// One saved game in the cloud.
class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void SaveData(const Bytes& data, const SaveMetadata& metadata,
                          std::function<void(bool)> callback) = 0;
    virtual void LoadData(LoadCallback callback) = 0;
    virtual void DeleteData(std::function<void(bool)> callback) = 0;
};

// Signs in and then offers the storage.
class IStorageReceiver {
public:
    virtual ~IStorageReceiver() = default;
    // Null until sign-in succeeded.
    virtual Platform::Rx::ReadOnlyReactiveProperty<IStorage*> Storage() = 0;
    virtual void Initialize(std::function<void(bool)> onInitComplete) = 0;
};

// The saved game on the games platform, opened each time with conflicts resolved in favour of
// the longest play time.
class GoogleStorageImplementation final : public IStorage {
public:
    GoogleStorageImplementation(Platform::Sdk::ISavedGamesClient& storage, std::string fileName)
        : storage(storage), fileName(std::move(fileName)) {}

    void SaveData(const Bytes& data, const SaveMetadata& metadata,
                  std::function<void(bool)> callback) override;
    void LoadData(LoadCallback callback) override;
    // Answers whether the service really deleted the saved game.
    void DeleteData(std::function<void(bool)> callback) override;

    // The invariant culture's general date and time: "MM/dd/yyyy HH:mm:ss".
    static std::string Describe(Core::DateTime date);

private:
    void Open(std::function<void(std::optional<Platform::Sdk::SavedGameMetadata>)> callback);

    Platform::Sdk::ISavedGamesClient& storage;
    std::string fileName;
};

class AndroidCloudStorageReceiver final : public IStorageReceiver {
public:
    AndroidCloudStorageReceiver(Platform::Sdk::IPlayGamesPlatform& platform, std::string fileName)
        : platform(platform), fileName(std::move(fileName)) {}

    Platform::Rx::ReadOnlyReactiveProperty<IStorage*> Storage() override {
        return storage.ToReadOnlyReactiveProperty();
    }
    void Initialize(std::function<void(bool)> onInitComplete) override;

private:
    Platform::Sdk::IPlayGamesPlatform& platform;
    std::string fileName;
    std::unique_ptr<IStorage> owned;
    Platform::Rx::ReactiveProperty<IStorage*> storage{nullptr};
};

class CloudSavesImplementation {
public:
    virtual ~CloudSavesImplementation() = default;
    virtual Platform::Rx::ReadOnlyReactiveProperty<bool> IsReady() = 0;
    virtual void Initialize(std::function<void(bool)> onInitComplete) = 0;
    virtual void Save(const Bytes& data, const SaveMetadata& metadata) = 0;
    virtual void Load(LoadCallback callback) = 0;
    virtual void Delete(std::function<void(bool)> callback) = 0;
};

// Cloud saves of the one saved game "PGSAutosave": writes are thinned out locally (a minimum
// interval between save dates, never less play time than the last write of this process) and
// refused by the storage when the cloud copy has more play time.
class CloudSavesMobile final : public CloudSavesImplementation {
public:
    static constexpr const char* FileName = "PGSAutosave";

    // settings: nullptr takes the registered CloudSavesSettings at Initialize.
    CloudSavesMobile(Platform::Sdk::IPlayGamesPlatform& platform,
                     const CloudSavesSettings* settings = nullptr);

    Platform::Rx::ReadOnlyReactiveProperty<bool> IsReady() override {
        return isReady.ToReadOnlyReactiveProperty();
    }
    void Initialize(std::function<void(bool)> onInitComplete) override;
    void Save(const Bytes& data, const SaveMetadata& metadata) override;
    void Load(LoadCallback callback) override;
    void Delete(std::function<void(bool)> callback) override;

    Core::TimeSpan CloudSavePlaytime() const { return cloudSavePlaytime; }
    Core::DateTime LastCloudSave() const { return lastCloudSave; }

private:
    IStorage* CurrentStorage() const;

    Platform::Sdk::IPlayGamesPlatform& platform;
    const CloudSavesSettings* settings;
    Core::TimeSpan saveInterval;
    std::unique_ptr<IStorageReceiver> storageReceiver;
    Platform::Rx::Subscription storageSubscription;
    Platform::Rx::ReactiveProperty<bool> isReady{false};
    Core::TimeSpan cloudSavePlaytime;
    Core::DateTime lastCloudSave{1945, 5, 9};
};

// The static entry to cloud saves.
class CloudSavesManager {
public:
    // How long start-up waits for the sign-in to answer.
    static constexpr double SignInTimeoutSeconds = 20.0;
    // How long a load or a delete waits for the storage: the loading sequence waits on Load.
    static constexpr double StorageTimeoutSeconds = 20.0;

    static CloudSavesImplementation& Implementation();
    // Replaces the implementation (tests, another platform); nullptr restores the default.
    static void SetImplementation(std::unique_ptr<CloudSavesImplementation> implementation);

    // True while a storage exists; a subscriber hears the current answer at once.
    static Platform::Rx::ReadOnlyReactiveProperty<bool> IsReady() {
        return Implementation().IsReady();
    }
    // onInitComplete runs once: with the sign-in's answer, or false after the time-out or when
    // the sign-in throws. A sign-in that succeeds later still turns IsReady true.
    static void Initialize(std::function<void(bool)> onInitComplete);
    static void Save(const Bytes& data, const SaveMetadata& metadata);
    // The callback runs once: with the storage's answer, or with nothing (Load) or false
    // (Delete) after the time-out or when the call throws. A late answer is dropped.
    static void Load(LoadCallback callback);
    static void Delete(std::function<void(bool)> callback);
};

}  // namespace Larkspire::Utilities::Features::CloudSaves
