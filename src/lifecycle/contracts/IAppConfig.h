#pragma once

#include <string>

namespace Project {

// What the economy uses of the application config.
class IAppConfig {
public:
    virtual ~IAppConfig() = default;
    // The link to the game's store page.
    virtual std::string ReviewURL() const = 0;
};

}  // namespace Project
