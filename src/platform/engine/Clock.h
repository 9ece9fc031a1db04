#pragma once

namespace Platform::Engine {

// The real-time clock behind Time::RealtimeSinceStartup and frames run without an explicit
// delta. Injectable so that tests and headless runs control time exactly.
class IClock {
public:
    virtual ~IClock() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double Now() const = 0;
};

// The process's monotonic clock.
class SystemClock final : public IClock {
public:
    double Now() const override;
    static SystemClock& Instance();
};

// A clock that only moves when told to.
class SteppedClock final : public IClock {
public:
    explicit SteppedClock(double start = 0.0) : now(start) {}
    double Now() const override { return now; }
    // Negative steps are ignored: the clock is monotonic.
    void Advance(double seconds) {
        if (seconds > 0.0) now += seconds;
    }

private:
    double now;
};

}  // namespace Platform::Engine
