#include "platform/rx/MessageBroker.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace Platform::Rx {

void MessageBroker::Dispose() {
    disposed_ = true;
    // Receivers' destructors may reach back into the broker: detach the table first.
    auto subjects = std::move(subjects_);
    subjects_.clear();
    subjects.clear();
}

void MessageBroker::LogReceiveAfterDispose(const char* typeName) {
    Log::Error(fmt::format("MessageBroker: Receive<{}> after the broker was disposed", typeName));
}

}  // namespace Platform::Rx
