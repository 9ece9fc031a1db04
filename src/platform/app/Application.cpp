#include "platform/app/Application.h"

#include "platform/log/Log.h"

#ifndef PARAVAULT_VERSION
#define PARAVAULT_VERSION "0.1.0"
#endif

namespace Platform {
namespace {

std::string& VersionText() {
    static std::string version = PARAVAULT_VERSION;
    return version;
}

std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}

}  // namespace

const std::string& Application::Version() {
    return VersionText();
}

void Application::SetVersion(std::string version) {
    VersionText() = std::move(version);
}

const std::string& Application::Identifier() {
    static const std::string identifier = "com.paravault.game";
    return identifier;
}

void Application::OpenURL(std::string_view url) {
    Opened().emplace_back(url);
    Log::Info("Открыть ссылку: " + std::string(url));
}

const std::vector<std::string>& Application::OpenedURLs() {
    return Opened();
}

}  // namespace Platform
