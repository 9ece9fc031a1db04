/*
 * Keeps the declared services in a process-wide list, loads their assets and lets each register
 * itself. Declare must be called before OnBeforeSceneLoad, which goes through the list in
 * declaration order and skips a service whose asset gives null.
 */
#include "studio_library/services/ServicesRegistry.h"

#include "platform/assets/Resources.h"
#include "studio_library/addressable_assets/AddressablesManager.h"

namespace Larkspire::Utilities::Services {
namespace {

std::vector<std::pair<std::string, ServiceAttribute>>& Declarations() {
    static std::vector<std::pair<std::string, ServiceAttribute>> declarations;
    return declarations;
}

}  // namespace

IAssetService* ServiceAttribute::Load() const {
    switch (mode) {
        case ServiceLoadingMode::Resources:
            // dynamic_cast passes null through, so a missing asset and one of another kind both
            // end as null.
            return dynamic_cast<IAssetService*>(Platform::Engine::Resources::Load(loadPath));
        case ServiceLoadingMode::Addressable:
            return AddressableAssets::AddressablesManager::Load<IAssetService>(loadPath);
    }
    return nullptr;
}

void ServiceInitializer::Declare(std::string typeName, ServiceAttribute attribute) {
    // Duplicates are kept: a type declared twice is loaded and registered twice.
    Declarations().emplace_back(std::move(typeName), std::move(attribute));
}

void ServiceInitializer::OnBeforeSceneLoad() {
    // An error while loading one service ends the hook: later services are not loaded.
    for (const auto& [typeName, attribute] : Declarations())
        if (IAssetService* service = attribute.Load()) service->Register();
}

const std::vector<std::pair<std::string, ServiceAttribute>>& ServiceInitializer::Declared() {
    return Declarations();
}

// Services that are already registered stay in the registry; just the list for the next load is
// emptied.
void ServiceInitializer::ClearDeclarations() {
    Declarations().clear();
}

}  // namespace Larkspire::Utilities::Services
