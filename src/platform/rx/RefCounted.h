/*
 * Shared ownership for heap objects that carry their own count. Ref calls AddRef when it adopts or
 * copies a pointer and Release when it lets go, and the Release that brings the count to zero
 * deletes the object. The count starts at zero, so a new object belongs to nobody until its first
 * Ref takes it to one, which MakeRef does in one step.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace Platform::Rx {

// Intrusive, non-atomic reference count: everything runs on the main thread, and emission paths
// must stay free of atomic operations and allocations.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void AddRef() const noexcept { ++refs; }
    void Release() const noexcept {
        if (--refs == 0) delete this;
    }

protected:
    virtual ~RefCounted() = default;

private:
    mutable int refs = 0;
};

// Owning pointer to a RefCounted object.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* p) noexcept : pointer(p) {
        if (pointer) pointer->AddRef();
    }
    Ref(const Ref& other) noexcept : Ref(other.pointer) {}
    // Moving takes over the source's reference and leaves it null, so the count does not change.
    Ref(Ref&& other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
    template <typename U>
    Ref(const Ref<U>& other) noexcept : Ref(other.Get()) {}
    template <typename U>
    Ref(Ref<U>&& other) noexcept : pointer(other.Detach()) {}
    ~Ref() {
        if (pointer) pointer->Release();
    }
    // `other` is taken by value and already holds its own reference, so a swap is enough; the old
    // object is released when `other` is destroyed.
    Ref& operator=(Ref other) noexcept {
        std::swap(pointer, other.pointer);
        return *this;
    }

    T* Get() const noexcept { return pointer; }
    T* operator->() const noexcept { return pointer; }
    T& operator*() const noexcept { return *pointer; }
    explicit operator bool() const noexcept { return pointer != nullptr; }
    void Reset() noexcept { Ref().Swap(*this); }
    void Swap(Ref& other) noexcept { std::swap(pointer, other.pointer); }
    // Gives up ownership without releasing.
    T* Detach() noexcept { return std::exchange(pointer, nullptr); }

private:
    T* pointer = nullptr;
};

template <typename T, typename... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace Platform::Rx
