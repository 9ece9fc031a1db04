#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform::Sdk {

// A social-network service (app activation and data-processing options).
class ISocialService {
public:
    virtual ~ISocialService() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs once when the attempt has ended, successful or not.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
};

// No social network on the desktop: an initialisation ends at once and leaves the service
// uninitialised, as an absent service does.
class LocalSocialService final : public ISocialService {
public:
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()> onInitComplete) override {
        if (onInitComplete) onInitComplete();
    }
    void ActivateApp() override {}
    void SetDataProcessingOptions(const std::vector<std::string>& options) override {}
};

}  // namespace Platform::Sdk
