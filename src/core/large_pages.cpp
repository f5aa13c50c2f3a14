#include "core/large_pages.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tandrel {

namespace {

constexpr size_t kLargePage = size_t{2} << 20;

bool InWholeLargePages(size_t bytes) {
    return bytes >= kLargePage / 2;
}

}  // namespace

void* AllocateLarge(size_t bytes) {
    // A smaller block holds no whole large page: nothing to advise.
    if (!InWholeLargePages(bytes)) return ::operator new(bytes);
    if (bytes > SIZE_MAX - kLargePage) throw std::bad_alloc();
    const size_t whole = (bytes + kLargePage - 1) & ~(kLargePage - 1);
    void* block = ::operator new(whole, std::align_val_t{kLargePage});
    AdviseLargePages(block, whole);
    return block;
}

void FreeLarge(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (InWholeLargePages(bytes))
        ::operator delete(block, std::align_val_t{kLargePage});
    else
        ::operator delete(block);
}

void AdviseLargePages(const void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kLarge = kLargePage;
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (begin + kLarge - 1) & ~(kLarge - 1);
    const uintptr_t last = (begin + bytes) & ~(kLarge - 1);
    // Advice only: a system without large pages, or that refuses, reads the table as before.
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace tandrel
