#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

#include "platform/rx/Observable.h"

namespace Platform::Rx {

namespace detail {

// The observer list behind subjects, properties, collections and the broker.
//
// Emission walks the list by index over the entries present when it started, so observers
// added meanwhile wait for the next value. Removing an observer during an emission only marks
// it; the list is compacted, and released observers destroyed, when the outermost emission
// ends. An emission holds a reference to the core, so destroying the owner from inside a
// callback is safe. Emitting allocates nothing.
template <typename T>
class SubjectCore : public ISource<T> {
public:
    class Node final : public Disposable {
    public:
        void Dispose() override {
            if (!active) return;
            active = false;
            if (core) {
                Ref<Node> self(this);
                core->Detach(this);
            }
        }

        Ref<IObserver<T>> observer;
        SubjectCore* core = nullptr;
        bool active = true;
    };

    ~SubjectCore() override { ReleaseAll(); }

    Subscription Subscribe(const Ref<IObserver<T>>& observer) override {
        if (!observer || disposed) return {};
        if (stopped) {
            if (error)
                observer->OnError(error);
            else
                observer->OnCompleted();
            return {};
        }
        Node* node = new Node();
        node->observer = observer;
        node->core = this;
        node->AddRef();  // the list's reference
        nodes.push_back(node);
        return Subscription(Ref<Disposable>(node));
    }

    void Next(const T& value) {
        if (stopped || disposed || nodes.empty()) return;
        EmitScope scope(*this);
        const std::size_t count = nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = nodes[i];
            if (node->active) node->observer->OnNext(value);
            if (stopped || disposed) break;
        }
    }

    void Completed() { Stop(nullptr); }
    void Error(std::exception_ptr failure) { Stop(failure ? failure : std::make_exception_ptr(0)); }

    // Ends every subscription without notifying; later subscribers get nothing.
    void Dispose() {
        if (disposed) return;
        disposed = true;
        if (emitting == 0) ReleaseAll();
    }

    bool HasObservers() const {
        for (Node* node : nodes)
            if (node->active) return true;
        return false;
    }
    bool IsStopped() const { return stopped; }
    bool IsDisposed() const { return disposed; }

protected:
    struct EmitScope {
        explicit EmitScope(SubjectCore& c) : core(c) {
            core.AddRef();
            ++core.emitting;
        }
        ~EmitScope() {
            if (--core.emitting == 0) core.Flush();
            core.Release();
        }
        EmitScope(const EmitScope&) = delete;
        EmitScope& operator=(const EmitScope&) = delete;
        SubjectCore& core;
    };

private:
    void Stop(std::exception_ptr failure) {
        if (stopped || disposed) return;
        stopped = true;
        error = failure;
        EmitScope scope(*this);
        const std::size_t count = nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = nodes[i];
            if (!node->active) continue;
            node->active = false;
            if (failure)
                node->observer->OnError(failure);
            else
                node->observer->OnCompleted();
            if (disposed) break;
        }
    }

    void Detach(Node* node) {
        if (emitting > 0) {
            dirty = true;
            return;
        }
        std::erase(nodes, node);
        Drop(node);
    }

    void Flush() {
        if (stopped || disposed) {
            ReleaseAll();
        } else if (dirty) {
            dirty = false;
            std::vector<Node*> dead;
            std::erase_if(nodes, [&](Node* n) {
                if (n->active) return false;
                dead.push_back(n);
                return true;
            });
            for (Node* n : dead)
                Drop(n);
        }
    }

    void ReleaseAll() {
        dirty = false;
        std::vector<Node*> detached = std::move(nodes);
        nodes.clear();
        for (Node* n : detached)
            n->active = false;
        for (Node* n : detached)
            Drop(n);
    }

    // Observers are destroyed with the list consistent: their destructors may call back in.
    static void Drop(Node* node) {
        node->core = nullptr;
        Ref<IObserver<T>> observer = std::move(node->observer);
        node->Release();
    }

    std::vector<Node*> nodes;
    std::exception_ptr error;
    int emitting = 0;
    bool dirty = false;
    bool stopped = false;
    bool disposed = false;
};

}  // namespace detail

// A stream that its owner pushes values into. Destroying the subject ends its subscriptions
// without completing them.
template <typename T>
class Subject : public Observable<T> {
public:
    Subject() : Subject(MakeRef<detail::SubjectCore<T>>()) {}
    ~Subject() {
        if (core) core->Dispose();
    }
    Subject(Subject&& other) noexcept
        : Observable<T>(std::move(other)), core(std::exchange(other.core, nullptr)) {}
    Subject& operator=(Subject&& other) noexcept {
        if (this != &other) {
            if (core) core->Dispose();
            Observable<T>::operator=(std::move(other));
            core = std::exchange(other.core, nullptr);
        }
        return *this;
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        if (core) core->Next(value);
    }
    void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }
    void OnCompleted() {
        if (core) core->Completed();
    }
    void OnError(std::exception_ptr error) {
        if (core) core->Error(error);
    }
    // Ends every subscription without notifying them.
    void Dispose() {
        if (core) core->Dispose();
    }
    bool HasObservers() const { return core && core->HasObservers(); }

private:
    explicit Subject(Ref<detail::SubjectCore<T>> core)
        : Observable<T>(Ref<ISource<T>>(core)), core(core.Get()) {}

    detail::SubjectCore<T>* core;
};

}  // namespace Platform::Rx
