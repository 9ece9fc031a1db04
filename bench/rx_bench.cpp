// Emission cost of the reactive library against libsigc++ on the same work, and the heap
// allocations per emission (counted by a replaced global operator new).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#if defined(PARAVAULT_HAVE_SIGCXX)
#include <sigc++/sigc++.h>
#endif

namespace {

using namespace Platform::Rx;

// The work each observer does: fold the value into a sink the optimiser must keep.
struct Sink {
    // 64 bits because the sum soon leaves the range of int: the values 1 to 100000 already add up
    // to 5000050000.
    std::int64_t total = 0;
    void Take(int v) { total += v; }
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    // The mean per emission. The callers read the counter after subscribing, so the cost of the
    // subscriptions is not in it.
    state.counters["allocs_per_emit"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_SubjectEmitTwoObservers(benchmark::State& state) {
    Subject<int> subject;
    Sink a, b;
    // The handles stay in scope until the function ends. The sinks are declared before them and
    // are destroyed later, so the references in the lambdas stay valid.
    auto sa = subject.Subscribe([&a](int v) { a.Take(v); });
    auto sb = subject.Subscribe([&b](int v) { b.Take(v); });
    int v = 0;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        subject.OnNext(++v);
    }
    ReportAllocations(state, before);
    // Using both totals keeps the compiler from removing the observers' work.
    benchmark::DoNotOptimize(a.total + b.total);
}
BENCHMARK(BM_SubjectEmitTwoObservers);

#if defined(PARAVAULT_HAVE_SIGCXX)
// Built only where libsigc++ is available. It mirrors the Subject case: two slots, the same sinks
// and the same rising values. The returned connections can be ignored, because a sigc++ slot stays
// connected without them.
void BM_SigcEmitTwoSlots(benchmark::State& state) {
    sigc::signal<void(int)> signal;
    Sink a, b;
    signal.connect([&a](int v) { a.Take(v); });
    signal.connect([&b](int v) { b.Take(v); });
    int v = 0;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        signal.emit(++v);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(a.total + b.total);
}
BENCHMARK(BM_SigcEmitTwoSlots);
#endif

void BM_ReactivePropertySetTwoObservers(benchmark::State& state) {
    ReactiveProperty<int> property(0);
    Sink a, b;
    auto sa = property.Subscribe([&a](int v) { a.Take(v); });
    auto sb = property.Subscribe([&b](int v) { b.Take(v); });
    int v = 0;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        // The value rises before each call, so it never equals the one held, starting with 1
        // against the initial 0. A repeated value might not be passed on and would make the loop
        // look too cheap.
        property.SetValue(++v);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(a.total + b.total);
}
BENCHMARK(BM_ReactivePropertySetTwoObservers);

struct Message {
    int value;
};

void BM_MessageBrokerPublishTwoReceivers(benchmark::State& state) {
    MessageBroker broker;
    Sink a, b;
    // Receivers are chosen by message type, so both get each Message published below.
    auto sa = broker.Receive<Message>().Subscribe([&a](const Message& m) { a.Take(m.value); });
    auto sb = broker.Receive<Message>().Subscribe([&b](const Message& m) { b.Take(m.value); });
    int v = 0;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        broker.Publish(Message{++v});
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(a.total + b.total);
}
BENCHMARK(BM_MessageBrokerPublishTwoReceivers);

void BM_OperatorChainEmit(benchmark::State& state) {
    Subject<int> subject;
    Sink a;
    // Only even values get through and are then doubled: 1 is dropped, 2 arrives as 4, 3 is
    // dropped, 4 arrives as 8. The time per emission is therefore the average of a filtered and a
    // delivered value.
    auto sa = subject.Where([](int v) { return (v & 1) == 0; })
                  .Select([](int v) { return v * 2; })
                  .Subscribe([&a](int v) { a.Take(v); });
    int v = 0;
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        subject.OnNext(++v);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(a.total);
}
BENCHMARK(BM_OperatorChainEmit);

}  // namespace

BENCHMARK_MAIN();
