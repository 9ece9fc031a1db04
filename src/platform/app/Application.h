#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// What the platform tells about the running application.
class Application {
public:
    // The version text "major.minor.build".
    static const std::string& Version();
    static void SetVersion(std::string version);
    static const std::string& Identifier();

    // Opening a link only logs it: a link never starts a program here.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& OpenedURLs();
};

}  // namespace Platform
