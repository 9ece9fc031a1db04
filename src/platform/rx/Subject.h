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
        if (!observer || disposed_) return {};
        if (stopped_) {
            if (error_)
                observer->OnError(error_);
            else
                observer->OnCompleted();
            return {};
        }
        Node* node = new Node();
        node->observer = observer;
        node->core = this;
        node->AddRef();  // the list's reference
        nodes_.push_back(node);
        return Subscription(Ref<Disposable>(node));
    }

    void Next(const T& value) {
        if (stopped_ || disposed_ || nodes_.empty()) return;
        EmitScope scope(*this);
        const std::size_t count = nodes_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = nodes_[i];
            if (node->active) node->observer->OnNext(value);
            if (stopped_ || disposed_) break;
        }
    }

    void Completed() { Stop(nullptr); }
    void Error(std::exception_ptr error) { Stop(error ? error : std::make_exception_ptr(0)); }

    // Ends every subscription without notifying; later subscribers get nothing.
    void Dispose() {
        if (disposed_) return;
        disposed_ = true;
        if (emitting_ == 0) ReleaseAll();
    }

    bool HasObservers() const {
        for (Node* node : nodes_)
            if (node->active) return true;
        return false;
    }
    bool IsStopped() const { return stopped_; }
    bool IsDisposed() const { return disposed_; }

protected:
    struct EmitScope {
        explicit EmitScope(SubjectCore& c) : core(c) {
            core.AddRef();
            ++core.emitting_;
        }
        ~EmitScope() {
            if (--core.emitting_ == 0) core.Flush();
            core.Release();
        }
        EmitScope(const EmitScope&) = delete;
        EmitScope& operator=(const EmitScope&) = delete;
        SubjectCore& core;
    };

private:
    void Stop(std::exception_ptr error) {
        if (stopped_ || disposed_) return;
        stopped_ = true;
        error_ = error;
        EmitScope scope(*this);
        const std::size_t count = nodes_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = nodes_[i];
            if (!node->active) continue;
            node->active = false;
            if (error)
                node->observer->OnError(error);
            else
                node->observer->OnCompleted();
            if (disposed_) break;
        }
    }

    void Detach(Node* node) {
        if (emitting_ > 0) {
            dirty_ = true;
            return;
        }
        std::erase(nodes_, node);
        Drop(node);
    }

    void Flush() {
        if (stopped_ || disposed_) {
            ReleaseAll();
        } else if (dirty_) {
            dirty_ = false;
            std::vector<Node*> dead;
            std::erase_if(nodes_, [&](Node* n) {
                if (n->active) return false;
                dead.push_back(n);
                return true;
            });
            for (Node* n : dead)
                Drop(n);
        }
    }

    void ReleaseAll() {
        dirty_ = false;
        std::vector<Node*> nodes = std::move(nodes_);
        nodes_.clear();
        for (Node* n : nodes)
            n->active = false;
        for (Node* n : nodes)
            Drop(n);
    }

    // Observers are destroyed with the list consistent: their destructors may call back in.
    static void Drop(Node* node) {
        node->core = nullptr;
        Ref<IObserver<T>> observer = std::move(node->observer);
        node->Release();
    }

    std::vector<Node*> nodes_;
    std::exception_ptr error_;
    int emitting_ = 0;
    bool dirty_ = false;
    bool stopped_ = false;
    bool disposed_ = false;
};

}  // namespace detail

// A stream that its owner pushes values into. Destroying the subject ends its subscriptions
// without completing them.
template <typename T>
class Subject : public Observable<T> {
public:
    Subject() : Subject(MakeRef<detail::SubjectCore<T>>()) {}
    ~Subject() {
        if (core_) core_->Dispose();
    }
    Subject(Subject&& other) noexcept
        : Observable<T>(std::move(other)), core_(std::exchange(other.core_, nullptr)) {}
    Subject& operator=(Subject&& other) noexcept {
        if (this != &other) {
            if (core_) core_->Dispose();
            Observable<T>::operator=(std::move(other));
            core_ = std::exchange(other.core_, nullptr);
        }
        return *this;
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        if (core_) core_->Next(value);
    }
    void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }
    void OnCompleted() {
        if (core_) core_->Completed();
    }
    void OnError(std::exception_ptr error) {
        if (core_) core_->Error(error);
    }
    // Ends every subscription without notifying them.
    void Dispose() {
        if (core_) core_->Dispose();
    }
    bool HasObservers() const { return core_ && core_->HasObservers(); }

private:
    explicit Subject(Ref<detail::SubjectCore<T>> core)
        : Observable<T>(Ref<ISource<T>>(core)), core_(core.Get()) {}

    detail::SubjectCore<T>* core_;
};

}  // namespace Platform::Rx
