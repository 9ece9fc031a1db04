#pragma once

#include <optional>

namespace Platform {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// Whether the device has a network: an interface other than loopback is up. Tests and headless
// runs can force the answer.
class Reachability {
public:
    static NetworkReachability Current();
    // std::nullopt restores the real query.
    static void Force(std::optional<NetworkReachability> value);
};

}  // namespace Platform
