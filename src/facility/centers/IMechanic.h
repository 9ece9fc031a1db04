#pragma once

namespace Project {

// A mechanic of one center, switched on and off with the center.
class IMechanic {
public:
    virtual ~IMechanic() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

// Main controllers told just before their center unloads.
class IPrepareToCenterUnload {
public:
    virtual ~IPrepareToCenterUnload() = default;
    virtual void OnPreCenterUnload() = 0;
};

}  // namespace Project
