#pragma once

// A pool of fixed-size slots for the drawing elements (TIntDxfEntity). A large drawing holds
// hundreds of thousands of elements of a few hundred bytes each; taking them one by one from the
// heap makes the kernel fault in a fresh 4 KB page for every few elements. The pool takes memory
// in chunks of 2 MiB aligned to 2 MiB and asks for transparent huge pages on them, so that one
// fault maps a whole chunk. Freed slots go on the free list of their chunk and are used again; a
// chunk whose slots are all free goes back to the system, except one empty chunk that is kept
// for the next elements.
//
// All calls are thread-safe (a file preview may read a drawing in a background thread).

#include <cstddef>
#include <cstdint>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define VELTOCAM_ELEMENT_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTOCAM_ELEMENT_POOL_ASAN 1
#endif
#endif

namespace veltocam::drawing {

// Whether elements come from the pool. Builds with AddressSanitizer take every element from the
// heap on its own, so that a use after free is still caught.
#ifdef VELTOCAM_ELEMENT_POOL_ASAN
inline constexpr bool ElementPoolAktiv = false;
#else
inline constexpr bool ElementPoolAktiv = true;
#endif

class TSlotPool {
public:
    static constexpr std::size_t ChunkGroesse = std::size_t{2} << 20;

    // Slots of at least SlotGroesse bytes, aligned to SlotAusrichtung (a power of two up to 4096).
    TSlotPool(std::size_t SlotGroesse, std::size_t SlotAusrichtung);
    // Gives every chunk back to the system, also those with slots still in use.
    ~TSlotPool();
    TSlotPool(const TSlotPool&) = delete;
    TSlotPool& operator=(const TSlotPool&) = delete;

    // One slot; throws std::bad_alloc when the system has no memory left.
    void* Hole();
    // Returns a slot that Hole() of this pool gave; nullptr is ignored.
    void Gib(void* Slot) noexcept;

    std::size_t SlotGroesse() const noexcept { return slotGroesse_; }
    std::size_t SlotsJeChunk() const noexcept { return slotsJeChunk_; }

    struct TStand {
        std::size_t Chunks = 0;       // chunks taken from the system
        std::size_t BelegteSlots = 0; // slots handed out and not yet returned
    };
    TStand Stand() const;

private:
    struct TChunk;
    struct TGlied;

    TChunk* NeuerChunk();
    static void Einhaengen(TChunk*& Kopf, TChunk* C, TGlied TChunk::*Glied) noexcept;
    static void Aushaengen(TChunk*& Kopf, TChunk* C, TGlied TChunk::*Glied) noexcept;

    std::size_t slotGroesse_;
    std::size_t ersterSlot_;
    std::uint32_t slotsJeChunk_;
    mutable std::mutex mutex_;
    TChunk* frei_ = nullptr;  // chunks with at least one free slot
    TChunk* alle_ = nullptr;  // every chunk
    std::size_t chunks_ = 0;
    std::size_t leereChunks_ = 0;
    std::size_t belegt_ = 0;
};

// The pool of the drawing elements; lives until the program ends.
TSlotPool& ElementPool();

} // namespace veltocam::drawing
