#pragma once
// Checked references across frames. Every Object and Component is Trackable: it owns a slot
// in one table, and a Handle<T> is {slot index, generation}. A handle to something destroyed
// reads as null, so game code never holds a dangling pointer (index 0 is the null slot).
#include <cstdint>

namespace engine {

class Trackable {
public:
    Trackable();
    virtual ~Trackable();
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }

private:
    uint32_t handleIndex_ = 0;
    uint32_t handleGeneration_ = 0;
};

namespace detail {
/// The live object behind a slot, or nullptr when the slot was freed or reused since.
Trackable* ResolveHandle(uint32_t index, uint32_t generation);
}

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            index_ = target->handleIndex();
            generation_ = target->handleGeneration();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    /// The target, or nullptr once it was destroyed.
    T* Get() const { return static_cast<T*>(detail::ResolveHandle(index_, generation_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return index_ == other.index_ && generation_ == other.generation_; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { index_ = generation_ = 0; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
