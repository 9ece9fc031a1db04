#pragma once

#include <cstddef>
#include <string>
#include <typeindex>
#include <vector>

namespace Core {

// Where a stream being read holds real-clock values: the dates its records carry. Two runs of
// one script and seed write the same bytes apart from these, so a comparison masks them.
struct ClockField {
    std::size_t offset = 0;
    std::size_t size = 0;
    // The class of the record whose body holds the value.
    std::string record;
};

// While one lives on this thread, every date read is noted with its place and record.
class ClockFieldRecording {
public:
    ClockFieldRecording();
    ~ClockFieldRecording();
    ClockFieldRecording(const ClockFieldRecording&) = delete;
    ClockFieldRecording& operator=(const ClockFieldRecording&) = delete;

    const std::vector<ClockField>& Fields() const { return fields; }

    // Notes a date at `offset` of the stream read now (nothing without a recording).
    static void Note(std::size_t offset, std::size_t size);

    // The record whose body is being read, for the notes taken meanwhile.
    class RecordScope {
    public:
        explicit RecordScope(std::type_index type);
        ~RecordScope();
        RecordScope(const RecordScope&) = delete;
        RecordScope& operator=(const RecordScope&) = delete;

    private:
        bool entered = false;
    };

private:
    std::vector<ClockField> fields;
    std::vector<std::type_index> records;
    ClockFieldRecording* previous = nullptr;
};

}  // namespace Core
