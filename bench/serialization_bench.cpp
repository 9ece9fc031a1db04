// Writing and reading back a large object graph (more than 50 MB of records) against a plain
// memcpy of the same byte count in the same run. The goal is to stay within 10x of memcpy.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "framework/serialization/TypeUtilities.h"

namespace {

using Core::BinaryReader;
using Core::BinaryWriter;
using Core::SerializationContext;
using Core::TypeAlias;
using Ext = Core::BinarySerializationExtensions;

// A record shaped like a typical component: numbers, a name, a short id list.
class BenchRecord : public Core::IBinarySerializable {
public:
    BenchRecord() = default;
    explicit BenchRecord(Core::BlankTag) {}
    // Has to be the alias under which Graph() registers this class, TestMainController.
    TypeAlias GetTypeAlias() const override { return TypeAlias::TestMainController; }
    // The bytes carry no field names written here, so the order of these calls is the format:
    // LoadBinary must read the same fields in the same order and widths.
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override {
        writer.WriteInt32(id);
        writer.WriteInt64(amount);
        writer.WriteDouble(rate);
        writer.WriteString(name);
        // The last argument must match the one LoadBinary passes to ReadIntList; the records list
        // of BenchGraph passes false on both sides instead.
        Ext::WritePrimitivesCollection(writer, links, context, true);
    }
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override {
        id = reader.ReadInt32();
        amount = reader.ReadInt64();
        rate = reader.ReadDouble();
        name = reader.ReadString();
        links = Ext::ReadIntList(reader, context, true);
    }
    std::int32_t id = 0;
    std::int64_t amount = 0;
    double rate = 0;
    std::string name;
    std::vector<std::int32_t> links;
};

// The root of the graph: every record, counted with an int32.
class BenchGraph : public Core::IBinarySerializable {
public:
    BenchGraph() = default;
    explicit BenchGraph(Core::BlankTag) {}
    TypeAlias GetTypeAlias() const override { return TypeAlias::Unsorted; }
    void SaveBinary(BinaryWriter& writer, const SerializationContext* context) const override {
        Ext::WriteBinarySerializableList(writer, records, context, false);
    }
    void LoadBinary(BinaryReader& reader, const SerializationContext* context) override {
        records = Ext::ReadObjectsList<BenchRecord>(reader, context, false);
    }
    std::vector<std::unique_ptr<BenchRecord>> records;
};

// 52 MiB is 54,525,952 bytes, which keeps the data above the 50 MB named at the top.
constexpr std::size_t TargetBytes = 52u * 1024 * 1024;

// Builds the graph once, on the first call, and shares it read-only afterwards. Both types are
// registered here before any bytes are made or read, since every benchmark reaches this function
// directly or through GraphBytes().
const BenchGraph& Graph() {
    static const BenchGraph graph = [] {
        Core::TypeUtilities::Register<BenchRecord>(TypeAlias::TestMainController);
        Core::TypeUtilities::Register<BenchGraph>(TypeAlias::Unsorted);
        BenchGraph built;
        // About 84 bytes per record.
        const std::size_t count = TargetBytes / 80 + 1;
        // Dividing by 80 rather than 84 leaves a margin above the target: 54,525,952 / 80 + 1
        // gives 681,575 records, or about 57 million bytes.
        built.records.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            auto record = std::make_unique<BenchRecord>();
            record->id = static_cast<std::int32_t>(i);
            // The cast comes before the multiplication because the product outgrows 32 bits: the
            // last record holds 681,574 * 1,000,003 = 681,576,044,722.
            record->amount = static_cast<std::int64_t>(i) * 1000003;
            record->rate = static_cast<double>(i) * 0.5;
            // With a six-digit index the name has 7 + 6 + 17 = 30 characters. Adding 20 bytes of
            // numbers and 32 bytes of links gives 82 bytes before any length prefixes.
            record->name = "record-" + std::to_string(i) + "-of-the-benchmark";
            record->links = {1, 2, 3, 4, 5, 6, 7, static_cast<std::int32_t>(i)};
            built.records.push_back(std::move(record));
        }
        return built;
    }();
    return graph;
}

const std::vector<std::uint8_t>& GraphBytes() {
    // Serialized on the first call and kept. The benchmarks call this ahead of their loops, so the
    // work stays out of the measured time.
    static const std::vector<std::uint8_t> bytes =
        Core::BinarySerializerRuntime::GetBytes({&Graph()});
    return bytes;
}

void BM_SerializeGraph(benchmark::State& state) {
    const auto& graph = Graph();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = Core::BinarySerializerRuntime::GetBytes({&graph});
        // The buffer dies at the end of each iteration, so its size is saved for the report.
        // Freeing it is part of the measured time.
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["MB"] = static_cast<double>(size) / (1024.0 * 1024.0);
}

void BM_DeserializeGraph(benchmark::State& state) {
    const auto& bytes = GraphBytes();
    for (auto _ : state) {
        // The loaded graph is destroyed at the end of each iteration, so the time also includes
        // releasing all its records.
        auto graph = Core::BinarySerializerRuntime::LoadFromBytes<BenchGraph>(bytes);
        benchmark::DoNotOptimize(graph.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_CloneGraph(benchmark::State& state) {
    const auto& graph = Graph();
    // Cloning hands back an object rather than bytes, so the serialized size stands in as the byte
    // count and the throughput can be compared with the other benchmarks.
    const auto size = GraphBytes().size();
    for (auto _ : state) {
        auto copy = Core::BinarySerializerRuntime::CreateBinaryClone(graph);
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// The yardstick: copying the same number of bytes into a fresh buffer.
void BM_MemcpySameBytes(benchmark::State& state) {
    const auto& bytes = GraphBytes();
    for (auto _ : state) {
        // The vector zero-fills its memory before memcpy overwrites it, so the yardstick includes
        // an allocation and a fill as well as the copy.
        std::vector<std::uint8_t> copy(bytes.size());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeserializeGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloneGraph)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
