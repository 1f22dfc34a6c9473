#pragma once
// Counts the heap allocations made through operator new while a piece of work runs. Include it
// in exactly one source file of a bench program: it replaces the global operator new and
// delete of that program.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation_count {

inline std::atomic<long> g_allocations{0};
inline std::atomic<bool> g_counting{false};

inline void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace allocation_count

// The allocations `work` makes (on any thread while it runs).
long AllocationsDuring(auto&& work) {
    allocation_count::g_allocations = 0;
    allocation_count::g_counting = true;
    work();
    allocation_count::g_counting = false;
    return allocation_count::g_allocations.load();
}

void* operator new(std::size_t size) {
    return allocation_count::Allocate(size);
}
void* operator new[](std::size_t size) {
    return allocation_count::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocation_count::Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocation_count::Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
