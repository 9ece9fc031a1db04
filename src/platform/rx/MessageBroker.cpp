#include "platform/rx/MessageBroker.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace Platform::Rx {

void MessageBroker::Dispose() {
    disposed = true;
    // Receivers' destructors may reach back into the broker: detach the table first.
    auto detached = std::move(subjects);
    subjects.clear();
    detached.clear();
}

void MessageBroker::LogReceiveAfterDispose(const char* typeName) {
    Log::Error(fmt::format("MessageBroker: Receive<{}> after the broker was disposed", typeName));
}

}  // namespace Platform::Rx
