#pragma once

#include <memory>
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
        if (disposed) return;
        auto it = subjects.find(KeyOf<T>());
        if (it == subjects.end()) return;
        static_cast<Entry<T>*>(it->second.get())->subject.OnNext(message);
    }

    // The stream of messages of type T. After Dispose this is logged and answered with a
    // stream that never emits.
    template <typename T>
    Observable<T> Receive() {
        if (disposed) {
            LogReceiveAfterDispose(typeid(T).name());
            return Observable<T>();
        }
        auto& slot = subjects[KeyOf<T>()];
        if (!slot) slot = std::make_unique<Entry<T>>();
        return static_cast<Entry<T>*>(slot.get())->subject;
    }

    void Dispose();
    bool IsDisposed() const { return disposed; }

private:
    struct EntryBase {
        virtual ~EntryBase() = default;
    };
    template <typename T>
    struct Entry final : EntryBase {
        Subject<T> subject;
    };

    // One address per message type: cheaper to hash than the type's name.
    template <typename T>
    static const void* KeyOf() {
        static const char key = 0;
        return &key;
    }

    static void LogReceiveAfterDispose(const char* typeName);

    std::unordered_map<const void*, std::unique_ptr<EntryBase>> subjects;
    bool disposed = false;
};

}  // namespace Platform::Rx
