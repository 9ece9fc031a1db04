/*
 * Keeps a per-thread chain of recordings in which the innermost one receives the notes.
 * Construction links a recording in and destruction restores the one before it, so recordings must
 * end in reverse order of creation.
 */
#include "framework/serialization/ClockFields.h"

#include "framework/serialization/TypeUtilities.h"

namespace Core {
namespace {

thread_local ClockFieldRecording* current = nullptr;

}  // namespace

ClockFieldRecording::ClockFieldRecording() : previous(current) {
    current = this;
}

ClockFieldRecording::~ClockFieldRecording() {
    current = previous;
}

void ClockFieldRecording::Note(std::size_t offset, std::size_t size) {
    if (!current) return;
    current->fields.push_back({offset, size,
                               current->records.empty()
                                   ? std::string("(outside any record)")
                                   : TypeUtilities::TypeName(current->records.back())});
}

ClockFieldRecording::RecordScope::RecordScope(std::type_index type) {
    if (!current) return;
    current->records.push_back(type);
    entered = true;
}

ClockFieldRecording::RecordScope::~RecordScope() {
    // A scope opened without a recording pushed nothing, so it must not pop either.
    if (entered && current) current->records.pop_back();
}

}  // namespace Core
