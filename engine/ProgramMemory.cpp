// ProgramMemory.cpp --- where the engine program takes its memory from. A run is short and touches a
// few hundred kilobytes; on a virtual machine every page touched for the first time costs a fault that
// can take longer than the model's work on it. The program's allocations therefore come first from one
// huge page (2 MB, one fault for all of them where the system has transparent huge pages, else page by
// page as before), taken in turn and never given back before the end; once it is used up, from malloc.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
constexpr std::size_t Alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

class Arena {
public:
    Arena()
    {
        // Twice the size, so that a whole aligned huge page lies within; the rest goes back.
        void* mapped =
            mmap(nullptr, 2 * HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return;
        char* const start = static_cast<char*>(mapped);
        char* const begin = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + HugePage - 1) &
                                                    ~(HugePage - 1));
        char* const end = begin + HugePage;
        if (begin > start)
            munmap(start, std::size_t(begin - start));
        if (start + 2 * HugePage > end)
            munmap(end, std::size_t(start + 2 * HugePage - end));
        madvise(begin, HugePage, MADV_HUGEPAGE); // without it, pages come one by one
        begin_ = begin;
        end_ = end;
        next_.store(begin, std::memory_order_relaxed);
    }

    // n bytes, or nullptr when the arena has no room left.
    void* take(std::size_t n)
    {
        const std::size_t size = (n + Alignment - 1) & ~(Alignment - 1);
        char* at = next_.load(std::memory_order_relaxed);
        while (at != nullptr && size <= std::size_t(end_ - at)) {
            if (next_.compare_exchange_weak(at, at + size, std::memory_order_relaxed))
                return at;
        }
        return nullptr;
    }

    bool holds(const void* p) const
    {
        const char* c = static_cast<const char*>(p);
        return c >= begin_ && c < end_;
    }

private:
    char* begin_ = nullptr;
    char* end_ = nullptr;
    std::atomic<char*> next_{nullptr};
};

Arena& arena()
{
    static Arena a;
    return a;
}

} // namespace

void* operator new(std::size_t n)
{
    if (void* p = arena().take(n))
        return p;
    for (;;) {
        if (void* p = std::malloc(n != 0 ? n : 1))
            return p;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* p) noexcept
{
    // Memory of the arena is kept to the end of the program.
    if (p != nullptr && !arena().holds(p))
        std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
