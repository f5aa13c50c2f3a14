// Large tables filled at once (a file's text, the shot table, the report): the memory they are
// about to take is asked for in the system's large pages where it gives them on request, which
// spares a page fault every 4 KB and the address translations of a table read at random.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace tandrel {

// Advises the whole 2 MB pages within [data, data + bytes); smaller ranges are left alone. Only
// memory not yet touched takes large pages, so advise right after reserving.
void AdviseLargePages(const void* data, size_t bytes);

// Memory for a table of `bytes`. From half a large page up the block is whole large pages on a
// large page's bounds, advised before anything is put in it: the ends of a block that merely lay
// across them would take small pages, a page fault every 4 KB. A smaller block is ordinary memory.
// Freed by FreeLarge with the same `bytes`.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* block, size_t bytes) noexcept;

// Lets go of a block AllocateLarge gave for `bytes` (a deleter for a unique_ptr that owns one).
struct LargeBlockFree {
    size_t bytes = 0;
    void operator()(void* block) const noexcept { FreeLarge(block, bytes); }
};

// Gives its blocks with the advice taken before anything is put in them: a table that grows
// (points, the index) is copied into memory already in large pages.
template <typename T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>{}))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLarge(n * sizeof(T)));
    }
    void deallocate(T* block, size_t n) noexcept { FreeLarge(block, n * sizeof(T)); }
    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }
};

// A table of many rows.
template <typename T>
using LargeTable = std::vector<T, LargePageAllocator<T>>;

// Reserves room for `count` elements in all and advises the room not yet used.
template <typename Table>
void ReserveInLargePages(Table& table, size_t count) {
    if (count <= table.capacity()) return;
    table.reserve(count);
    AdviseLargePages(table.data() + table.size(),
                     (table.capacity() - table.size()) * sizeof(*table.data()));
}

}  // namespace tandrel
