#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace Platform::Sdk {

struct InitializationOptions {
    std::string environmentName;

    InitializationOptions& SetEnvironmentName(std::string name) {
        environmentName = std::move(name);
        return *this;
    }
};

// The online-services core. Its asynchronous start ends with no exception on success, else the
// exception that stopped it.
class IOnlineServicesCore {
public:
    virtual ~IOnlineServicesCore() = default;
    virtual std::string Name() const = 0;
    virtual void InitializeAsync(const InitializationOptions& options,
                                 std::function<void(std::exception_ptr)> completion) = 0;
};

// No online services on the desktop: the start fails as it does where the core is absent.
class LocalOnlineServicesCore final : public IOnlineServicesCore {
public:
    std::string Name() const override { return "OnlineServicesCore"; }
    void InitializeAsync(const InitializationOptions& options,
                         std::function<void(std::exception_ptr)> completion) override {
        if (completion) {
            completion(std::make_exception_ptr(
                std::runtime_error("online services are not available in this build")));
        }
    }
};

}  // namespace Platform::Sdk
