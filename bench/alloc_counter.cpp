/*
 * Replaces the program's global operator new and delete so that each request for heap memory adds
 * one to a single process-wide counter. The new forms reach malloc or aligned_alloc through two
 * helpers, and the delete forms pass the block straight to free. The count only grows, so the cost
 * of a stretch of code is the difference between two readings; frees are not subtracted.
 */
#include "alloc_counter.h"

#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialized, so allocations made by static constructors in other files already count.
// Relaxed order is enough because no other data is published through it.
std::atomic<std::size_t> gAllocations{0};

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = std::max(sizeof(void*), std::size_t(align));
    // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes at 32 become (40 +
    // 31) / 32 * 32 = 64, and 0 bytes become 32.
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace bench {
std::size_t AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// Every other form goes through the same counter and malloc / free, so no block is
// freed by another allocator than the one that made it (the sanitizers check).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        // A bad_alloc leaving this noexcept function would terminate the program, so it becomes
        // null; the failed attempt stays counted.
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
