#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/rx/Subject.h"

namespace Platform::Rx {

// Delivers a published message at once, in subscription order, to the receivers subscribed
// for exactly that message type at that moment. A message nobody receives is dropped.
// Disposing the broker (or destroying it) ends every subscription made on it.
class MessageBroker {
public:
    MessageBroker() = default;
    ~MessageBroker() { Dispose(); }
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    template <typename T>
    void Publish(const T& message) {
        if (disposed_) return;
        auto it = subjects_.find(std::type_index(typeid(T)));
        if (it == subjects_.end()) return;
        static_cast<Entry<T>*>(it->second.get())->subject.OnNext(message);
    }

    // The stream of messages of type T. After Dispose this is logged and answered with a
    // stream that never emits.
    template <typename T>
    Observable<T> Receive() {
        if (disposed_) {
            LogReceiveAfterDispose(typeid(T).name());
            return Observable<T>();
        }
        auto& slot = subjects_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Entry<T>>();
        return static_cast<Entry<T>*>(slot.get())->subject;
    }

    void Dispose();
    bool IsDisposed() const { return disposed_; }

private:
    struct EntryBase {
        virtual ~EntryBase() = default;
    };
    template <typename T>
    struct Entry final : EntryBase {
        Subject<T> subject;
    };

    static void LogReceiveAfterDispose(const char* typeName);

    std::unordered_map<std::type_index, std::unique_ptr<EntryBase>> subjects_;
    bool disposed_ = false;
};

}  // namespace Platform::Rx
