#include "foundation/records/record_storage.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>

namespace {

// The chunks released by record sets, kept in memory for the next ones.
// Shared by the threads of the process (a test may run two connections at
// once), hence the lock: taken once per chunk, not per row.
//
// Under the address sanitizer a chunk is poisoned while it waits here, so
// that a row of a freed record set read afterwards stops the program as a
// freed heap block would, instead of reading another record set's rows. An
// ordinary build compiles the poisoning out.
class chunk_pool {
  public:
    void *take() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!free_.empty()) {
                void *chunk = free_.back();
                free_.pop_back();
                ASAN_UNPOISON_MEMORY_REGION(chunk, k_record_chunk_bytes);
                return chunk;
            }
        }
        return map_chunk();
    }

    void give_back(void *chunk) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (free_.size() < k_record_chunks_kept_bytes / k_record_chunk_bytes) {
                try {
                    free_.push_back(chunk);
                    ASAN_POISON_MEMORY_REGION(chunk, k_record_chunk_bytes);
                    return;
                } catch (const std::bad_alloc &) {
                }
            }
        }
        munmap(chunk, k_record_chunk_bytes);
    }

    size_t size() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return free_.size();
    }

  private:
    // A chunk aligned to its size, so that the system may back it with one
    // huge page: twice its size is mapped and the parts around the aligned
    // chunk are unmapped again. Null when the system has no memory to give.
    static void *map_chunk() {
        const size_t mapped = 2 * k_record_chunk_bytes;
        void *area =
            mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) return nullptr;
        const auto start = reinterpret_cast<uintptr_t>(area);
        const uintptr_t aligned = (start + k_record_chunk_bytes - 1) & ~(k_record_chunk_bytes - 1);
        if (aligned > start) munmap(area, aligned - start);
        if (const uintptr_t tail = start + mapped - (aligned + k_record_chunk_bytes); tail > 0)
            munmap(reinterpret_cast<void *>(aligned + k_record_chunk_bytes), tail);
        auto *chunk = reinterpret_cast<void *>(aligned);
        // Only advice: without huge pages the chunk is faulted in page by page.
        madvise(chunk, k_record_chunk_bytes, MADV_HUGEPAGE);
        return chunk;
    }

    std::mutex mutex_;
    std::vector<void *> free_;
};

// Never destroyed: a record set freed while the program ends (one held by a
// static) still gives its chunks back.
chunk_pool &pool() {
    static chunk_pool *shared = new chunk_pool;
    return *shared;
}

} // namespace

record_storage::~record_storage() {
    release();
}

void record_storage::release() {
    for (const block &held : blocks_)
        if (held.chunk)
            pool().give_back(held.start);
        else
            ::operator delete(held.start);
    blocks_.clear();
    next_ = end_ = nullptr;
    next_small_bytes_ = k_first_small_bytes;
}

size_t record_storage::pooled_chunks() {
    return pool().size();
}

void *record_storage::do_allocate(size_t bytes, size_t alignment) {
    void *start = next_;
    size_t space = static_cast<size_t>(end_ - next_);
    if (start != nullptr && std::align(alignment, bytes, start, space) != nullptr) {
        next_ = static_cast<char *>(start) + bytes;
        return start;
    }
    return allocate_in_new_block(bytes, alignment);
}

void *record_storage::allocate_in_new_block(size_t bytes, size_t alignment) {
    const size_t needed = bytes + alignment;
    block made{nullptr, 0, false};
    bool own = false; // a value larger than a chunk has a block of its own
    if (next_small_bytes_ != 0 && needed <= next_small_bytes_) {
        made = {::operator new(next_small_bytes_), next_small_bytes_, false};
        next_small_bytes_ = next_small_bytes_ < k_last_small_bytes ? next_small_bytes_ * 4 : 0;
    } else if (needed <= k_record_chunk_bytes) {
        void *chunk = pool().take();
        if (chunk == nullptr) throw std::bad_alloc();
        made = {chunk, k_record_chunk_bytes, true};
        next_small_bytes_ = 0;
    } else {
        made = {::operator new(needed), needed, false};
        own = true;
    }
    try {
        blocks_.push_back(made);
    } catch (const std::bad_alloc &) {
        if (made.chunk)
            pool().give_back(made.start);
        else
            ::operator delete(made.start);
        throw;
    }
    void *start = made.start;
    size_t space = made.bytes;
    start = std::align(alignment, bytes, start, space);
    // The block of a value of its own leaves the current block as it was.
    if (!own) {
        next_ = static_cast<char *>(start) + bytes;
        end_ = static_cast<char *>(made.start) + made.bytes;
    }
    return start;
}
