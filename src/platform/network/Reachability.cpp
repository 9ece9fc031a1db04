/*
 * Scans the system's interface list for a running, non-loopback interface, unless a forced answer
 * is set, which is returned without touching the system.
 */
#include "platform/network/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Platform {
namespace {

std::optional<NetworkReachability>& Forced() {
    static std::optional<NetworkReachability> forced;
    return forced;
}

}  // namespace

NetworkReachability Reachability::Current() {
    if (Forced()) return *Forced();
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* it = list; it != nullptr && !up; it = it->ifa_next) {
        // Entries can come without an address and are passed over; the loop ends at the first
        // interface that qualifies.
        up = it->ifa_addr != nullptr && (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING) &&
             !(it->ifa_flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork
              : NetworkReachability::NotReachable;
}

void Reachability::Force(std::optional<NetworkReachability> value) {
    Forced() = value;
}

}  // namespace Platform
