/*
 * Holds the application-wide controllers and state behind static accessors, in one lazily created
 * Members object. Setters replace a slot, getters answer null or a default while it is empty, and
 * Reset empties them in a chosen order. Setting the state or the message broker also reinstalls
 * the resolver through which the framework finds the application's dimensions.
 * LoadOrCreateAppState fills the state from the user data file or starts a new one. There is no
 * locking here, so concurrent calls have to be coordinated by the callers.
 */
#include "lifecycle/application/App.h"

#include <fmt/format.h>

#include "framework/entities/DimensionsUtility.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/SerializationContext.h"
#include "framework/state_machines/SequenceSSM.h"
#include "lifecycle/application/ApplicationState.h"
#include "lifecycle/consent/ConsentController.h"
#include "lifecycle/saves/AllSavesController.h"
#include "lifecycle/server_time/ServerTimeController.h"
#include "lifecycle/versions/VersionsController.h"
#include "platform/log/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"
#include "platform/storage/DataFolder.h"
#include "studio_library/localization/CommonLocalizationKeys.h"
#include "studio_library/localization/Localization.h"
#include "studio_library/services/ServicesRegistry.h"

namespace Project {
namespace {

// Mixes ownership on purpose of each slot: unique_ptr members live and die here, while the raw
// pointers and the weak_ptr only refer to objects owned elsewhere. Whoever owns a raw-pointer
// target has to clear the slot before destroying it.
struct Members {
    std::unique_ptr<Project::ApplicationState> applicationState;
    std::unique_ptr<Larkspire::Utilities::Localization::LocalizationController> localization;
    std::unique_ptr<Project::ConsentController> consentController;
    std::shared_ptr<void> cameraController;
    Project::ServerTimeController* serverTimeController = nullptr;
    std::unique_ptr<Project::VersionsController> versionsController;
    std::unique_ptr<Platform::Rx::MessageBroker> messageBroker;
    std::weak_ptr<Core::IEntityController> allSavesController;
    IGameCycleController* gameCycleController = nullptr;
    const Project::AppConfig* appConfig = nullptr;
};

// Created on first use, so accessors work even when called during the initialisation of other
// statics.
Members& M() {
    static Members members;
    return members;
}

// The lambda looks the state up on each call and so follows a replaced state, but the broker is
// passed as a plain pointer at installation. That is why a new broker needs another call.
void InstallResolver() {
    Core::DimensionsUtility::SetApplicationSource(
        [](Core::DimensionName name) -> Core::Dimension* {
            Project::ApplicationState* state = M().applicationState.get();
            if (!state) return nullptr;
            if (name == Core::DimensionName::Application) return &state->Application();
            if (name == Core::DimensionName::AppTemp) return &state->Temp();
            return nullptr;
        },
        M().messageBroker.get());
}

// The state of a userData.dat, refusing bytes after its record.
std::unique_ptr<Project::ApplicationState> ReadState(const std::filesystem::path& path) {
    auto bytes = Platform::DataFolder::ReadAll(path);
    if (!bytes) throw Core::SerializationError(fmt::format("Could not read '{}'", path.string()));
    // The context comes first in the file and the state is read with it from the same reader, so
    // these two reads cannot change places.
    Core::BinaryReader reader(*bytes);
    const auto context = Core::BinarySerializerRuntime::ReadContext(reader);
    auto state = Core::BinarySerializerRuntime::Deserialize<Project::ApplicationState>(
        reader, context.get());
    if (reader.Remaining() != 0)
        throw Core::SerializationError(
            fmt::format("{} bytes after the application state", reader.Remaining()));
    return state;
}

}  // namespace

std::filesystem::path App::UserDataPath() {
    return Platform::DataFolder::Path() / UserDataFileName;
}

Project::ApplicationState* App::ApplicationState() {
    return M().applicationState.get();
}

// Takes ownership and destroys the previous state, so pointers from earlier ApplicationState or
// resolver calls end here. Null is accepted; the resolver then answers null.
void App::SetApplicationState(std::unique_ptr<Project::ApplicationState> state) {
    M().applicationState = std::move(state);
    InstallResolver();
}

void App::LoadOrCreateAppState() {
    const std::filesystem::path path = UserDataPath();
    // Clears leftovers of earlier writes before the real file is looked at.
    Platform::DataFolder::RemoveStaleTemporaries(path);
    std::unique_ptr<Project::ApplicationState> state;
    std::error_code ec;
    // The error_code overload does not throw on a file system error; such a path counts as absent
    // and leads to a new state.
    if (std::filesystem::exists(path, ec)) {
        try {
            // The assignment happens only if the whole read succeeds, so after an exception state
            // is still null and the fallback below applies. The file itself is not altered here.
            state = ReadState(path);
        } catch (const std::exception& error) {
            Platform::Log::Error(
                fmt::format("Не удается загрузить ApplicationState, скорее всего сейв был "
                            "произведен в устаревшей версии игры. {0}",
                            error.what()));
        }
    }
    if (!state) state = std::make_unique<Project::ApplicationState>();
    SetApplicationState(std::move(state));
}

Project::VersionsController* App::VersionsController() {
    return M().versionsController.get();
}

// The version source asks App::Version on each query instead of capturing the controller, so it
// stays valid when the controller is replaced or removed.
void App::SetVersionsController(std::unique_ptr<Project::VersionsController> controller) {
    M().versionsController = std::move(controller);
    Core::SerializationContext::SetVersionSource([] { return App::Version(); });
}

// Answers 0 while no versions controller is set.
std::int32_t App::Version() {
    const auto* controller = M().versionsController.get();
    return controller ? controller->Version() : 0;
}

const Project::AppConfig* App::AppConfig() {
    return M().appConfig;
}

void App::SetAppConfig(const Project::AppConfig* config) {
    M().appConfig = config;
}

Platform::Rx::MessageBroker* App::MessageBroker() {
    return M().messageBroker.get();
}

// The resolver was given the old broker's pointer, and that broker is destroyed by the assignment,
// so it is installed again with the new one.
void App::SetMessageBroker(std::unique_ptr<Platform::Rx::MessageBroker> broker) {
    M().messageBroker = std::move(broker);
    InstallResolver();
}

Project::AllSavesController* App::AllSavesController() {
    // An expired or empty slot locks to null, and dynamic_cast passes null through, so one check
    // covers a missing controller and one of another type. A controller that is already disabling
    // is reported as absent too.
    const auto held = M().allSavesController.lock();
    auto* controller = dynamic_cast<Project::AllSavesController*>(held.get());
    if (!controller || controller->IsDisabling()) return nullptr;
    // The bindings keep the controller alive: the pointer stays good for the caller's call.
    return controller;
}

// Stores no ownership. weak_from_this is empty unless a shared_ptr already owns the controller,
// and the getter would then keep answering null, so call this after the controller has its owner.
void App::SetAllSavesController(Project::AllSavesController* controller) {
    M().allSavesController =
        controller ? controller->weak_from_this() : std::weak_ptr<Core::IEntityController>();
}

IGameCycleController* App::GameCycleController() {
    return M().gameCycleController;
}

void App::SetGameCycleController(IGameCycleController* controller) {
    M().gameCycleController = controller;
}

Project::ServerTimeController* App::ServerTimeController() {
    return M().serverTimeController;
}

void App::SetServerTimeController(Project::ServerTimeController* controller) {
    M().serverTimeController = controller;
}

// Without a server time controller the answer is a default-constructed DateTime, not the device
// clock.
Core::DateTime App::Time() {
    const Project::ServerTimeController* controller = M().serverTimeController;
    return controller ? controller->ApproximateServerTime() : Core::DateTime();
}

Larkspire::Utilities::Localization::LocalizationController* App::LocalizationController() {
    return M().localization.get();
}

void App::SetLocalizationController(
    std::unique_ptr<Larkspire::Utilities::Localization::LocalizationController> controller) {
    M().localization = std::move(controller);
}

// Comes from the services registry, not from a slot here, so it has no setter and Reset does not
// clear it directly.
Larkspire::Utilities::Localization::CommonLocalizationKeys* App::CommonLocalizationKeys() {
    return Larkspire::Utilities::Services::ServicesRegistry::Get<
        Larkspire::Utilities::Localization::CommonLocalizationKeys>();
}

// Returns a reference to the slot itself, which a later set or Reset changes; copy the shared_ptr
// to keep the controller alive.
const std::shared_ptr<void>& App::CameraController() {
    return M().cameraController;
}

void App::SetCameraController(std::shared_ptr<void> controller) {
    M().cameraController = std::move(controller);
}

Project::ConsentController* App::ConsentController() {
    return M().consentController.get();
}

void App::SetConsentController(std::unique_ptr<Project::ConsentController> controller) {
    M().consentController = std::move(controller);
}

// Returns each slot to its empty state so that the application can be started again in the same
// process. The order matters: lookups are cut off before the objects they lead to are destroyed.
void App::Reset() {
    // Goes first so that no dimension lookup reaches the state or the broker while they are being
    // torn down.
    Core::DimensionsUtility::ClearApplicationSource();
    ResetStartup();
    Members& members = M();
    members.serverTimeController = nullptr;
    members.consentController.reset();
    members.cameraController.reset();
    // The registry entry is removed only if it is this very controller, so one registered by
    // someone else stays. This has to happen before the reset below, while the pointer can still
    // be compared and the entry would not outlive its object.
    if (members.localization && Larkspire::Utilities::Services::ServicesRegistry::Get<
                                    Larkspire::Utilities::Localization::LocalizationController>() ==
                                    members.localization.get())
        Larkspire::Utilities::Services::ServicesRegistry::Unregister<
            Larkspire::Utilities::Localization::LocalizationController>();
    Larkspire::Utilities::Localization::Localization::Reset();
    members.localization.reset();
    members.allSavesController.reset();
    members.gameCycleController = nullptr;
    members.appConfig = nullptr;
    // The state is destroyed while the versions controller and the broker still exist.
    members.applicationState.reset();
    members.versionsController.reset();
    members.messageBroker.reset();
    // Until this line the version source is still installed, but App::Version then finds no
    // controller and answers 0.
    Core::SerializationContext::SetVersionSource(nullptr);
}

}  // namespace Project
