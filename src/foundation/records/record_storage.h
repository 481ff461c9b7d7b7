#pragma once

// The memory a record set's rows and texts are made in, released all at once
// when the record set is flushed or freed.
//
// A record set of a report holds tens of megabytes. Had each load taken that
// memory fresh from the system and given it back afterwards, every load would
// fault it in again, page by page (on a virtual machine some tens of
// microseconds a page: more than the query itself). So the storage grows in
// blocks: a few small ones from the heap for the usual small record sets, then
// chunks of k_record_chunk_bytes shared by every record set of the process.
// A chunk released goes back to a process-wide pool and the next record set
// takes it as it is, already in memory; the pool keeps at most
// k_record_chunks_kept_bytes. A chunk new to the process is asked of the
// system aligned to its size and marked for huge pages where the system
// offers them (transparent huge pages), so that even the first load of a
// process faults in one page per chunk rather than hundreds.

#include <cstddef>
#include <memory_resource>
#include <vector>

inline constexpr size_t k_record_chunk_bytes = size_t{2} << 20;
inline constexpr size_t k_record_chunks_kept_bytes = size_t{64} << 20;

class record_storage final : public std::pmr::memory_resource {
  public:
    record_storage() = default;
    ~record_storage() override;
    record_storage(const record_storage &) = delete;
    record_storage &operator=(const record_storage &) = delete;

    // Gives back every block: what was made in the storage is gone.
    void release();

    // The number of chunks the process-wide pool holds now.
    static size_t pooled_chunks();

  private:
    struct block {
        void *start;
        size_t bytes;
        bool chunk; // from the pool, goes back to it
    };

    void *do_allocate(size_t bytes, size_t alignment) override;
    // Nothing is given back alone: the storage is released whole.
    void do_deallocate(void *, size_t, size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource &other) const noexcept override {
        return this == &other;
    }

    void *allocate_in_new_block(size_t bytes, size_t alignment);

    char *next_ = nullptr;
    char *end_ = nullptr;
    size_t next_small_bytes_ = k_first_small_bytes; // 0 once chunks are taken
    std::vector<block> blocks_;

    static constexpr size_t k_first_small_bytes = 1024;
    static constexpr size_t k_last_small_bytes = 64 * 1024;
};
