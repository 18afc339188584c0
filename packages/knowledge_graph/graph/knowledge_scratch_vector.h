#pragma once
// A vector for the large scratch tables of a graph or index build. A build runs on a worker thread,
// and the allocator of a worker thread keeps the memory freed at the top of its own heap instead of
// giving it back (malloc_trim does not release it either): the tables of one large build, freed when
// it ends, stayed resident for as long as the process ran. Blocks of 256 KiB and more are therefore
// mapped and unmapped directly; smaller ones come from the allocator as usual.

#include <cstddef>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace varnel::knowledge_graph::detail {

template <class T>
struct KnowledgeScratchAllocator {
    using value_type = T;
    static constexpr std::size_t mappedFrom = std::size_t(256) << 10;

    KnowledgeScratchAllocator() = default;
    template <class U>
    KnowledgeScratchAllocator(const KnowledgeScratchAllocator<U>&) noexcept {}

    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < mappedFrom)
            return std::allocator<T>().allocate(count);
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < mappedFrom)
            std::allocator<T>().deallocate(block, count);
        else
            ::munmap(block, bytes);
    }

    template <class U>
    bool operator==(const KnowledgeScratchAllocator<U>&) const noexcept { return true; }
};

template <class T>
using KnowledgeScratchVector = std::vector<T, KnowledgeScratchAllocator<T>>;

} // namespace varnel::knowledge_graph::detail
