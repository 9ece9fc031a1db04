#pragma once

#include <memory>
#include <stdexcept>

#include "platform/rx/Observable.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskCompletionSource.h"

namespace Platform::Tasks {

// The first value of the stream. Fails with the stream's error, with std::runtime_error when it
// completes empty, and with OperationCanceled when the token is cancelled or the stream goes
// away without a value (its subscription ended by its owner).
template <typename T>
Task<T> FirstValue(Rx::Observable<T> source, CancellationToken token = {}) {
    auto completion = std::make_shared<TaskCompletionSource<T>>();
    Task<T> task = completion->GetTask();
    CancellationRegistration registration = token.Register([weak = std::weak_ptr(completion)] {
        if (auto c = weak.lock()) c->TrySetCanceled();
    });
    Rx::Subscription subscription = source.First().Subscribe(
        [completion](const T& value) { completion->TrySetResult(value); },
        [completion](std::exception_ptr error) { completion->TrySetException(error); },
        [completion] {
            completion->TrySetException(std::make_exception_ptr(
                std::runtime_error("The stream completed without a value")));
        });
    // Only the subscription keeps the source alive from here, so a stream that is torn down
    // cancels the wait instead of leaving it hanging.
    completion.reset();
    co_return co_await task;
}

}  // namespace Platform::Tasks
