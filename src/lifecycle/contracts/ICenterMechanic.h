#pragma once

namespace Project {

// A controller of a center's entity that runs only while the center's mechanics are active:
// the center activates it when its mechanics start and deactivates it before it unloads.
class ICenterMechanic {
public:
    virtual ~ICenterMechanic() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

// What the facility reads of a center's VIP campaign: the factor of the center's cash income,
// and the factor of an absence of that many hours.
class ICenterIncomeFactor {
public:
    virtual ~ICenterIncomeFactor() = default;
    virtual float CurrentCenterFactor() const = 0;
    virtual float OfflineCenterFactor(float offlineHours) = 0;
};

}  // namespace Project
