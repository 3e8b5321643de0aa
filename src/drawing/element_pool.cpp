#include "drawing/element_pool.h"

#include "drawing/records.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace veltocam::drawing {

// The links of a chunk in one of the pool's chunk lists.
struct TSlotPool::TGlied {
    TChunk* Vorher = nullptr;
    TChunk* Naechster = nullptr;
};

// The head of a chunk, at its start; the slots follow it.
struct TSlotPool::TChunk {
    TGlied Frei; // in the list of chunks with a free slot
    TGlied Alle; // in the list of every chunk
    void* FreiListe = nullptr;       // freed slots, each holding the address of the next
    std::uint32_t Belegt = 0;        // slots in use
    std::uint32_t Angeschnitten = 0; // slots handed out at least once (the rest was never touched)
};

TSlotPool::TSlotPool(std::size_t SlotGroesse, std::size_t SlotAusrichtung)
{
    if (SlotAusrichtung == 0 || (SlotAusrichtung & (SlotAusrichtung - 1)) != 0 || SlotAusrichtung > 4096)
        throw std::bad_alloc();
    const auto aufrunden = [](std::size_t Wert, std::size_t Raster) { return (Wert + Raster - 1) / Raster * Raster; };
    slotGroesse_ = aufrunden(std::max({SlotGroesse, sizeof(void*), std::size_t{1}}), SlotAusrichtung);
    // The first slot starts on a cache line, so slots whose size is a multiple of 64 never share one.
    ersterSlot_ = aufrunden(sizeof(TChunk), std::max<std::size_t>(SlotAusrichtung, 64));
    if (slotGroesse_ > ChunkGroesse - ersterSlot_)
        throw std::bad_alloc();
    slotsJeChunk_ = static_cast<std::uint32_t>((ChunkGroesse - ersterSlot_) / slotGroesse_);
}

TSlotPool::~TSlotPool()
{
    while (alle_) {
        TChunk* c = alle_;
        alle_ = c->Alle.Naechster;
        ::munmap(c, ChunkGroesse);
    }
}

TSlotPool::TChunk* TSlotPool::NeuerChunk()
{
    // Twice the size is mapped so that an aligned chunk lies inside; the rest is unmapped again.
    void* roh = ::mmap(nullptr, 2 * ChunkGroesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (roh == MAP_FAILED)
        throw std::bad_alloc();
    const auto anfang = reinterpret_cast<std::uintptr_t>(roh);
    const std::uintptr_t ausgerichtet = (anfang + ChunkGroesse - 1) & ~(std::uintptr_t{ChunkGroesse} - 1);
    if (ausgerichtet > anfang)
        ::munmap(roh, ausgerichtet - anfang);
    if (const std::uintptr_t rest = anfang + 2 * ChunkGroesse - (ausgerichtet + ChunkGroesse); rest > 0)
        ::munmap(reinterpret_cast<void*>(ausgerichtet + ChunkGroesse), rest);
    void* speicher = reinterpret_cast<void*>(ausgerichtet);
    // Without huge pages (switched off, or none free) the chunk works all the same.
    (void)::madvise(speicher, ChunkGroesse, MADV_HUGEPAGE);

    auto* c = new (speicher) TChunk();
    Einhaengen(alle_, c, &TChunk::Alle);
    Einhaengen(frei_, c, &TChunk::Frei);
    ++chunks_;
    ++leereChunks_;
    return c;
}

void TSlotPool::Einhaengen(TChunk*& Kopf, TChunk* C, TGlied TChunk::*Glied) noexcept
{
    (C->*Glied).Vorher = nullptr;
    (C->*Glied).Naechster = Kopf;
    if (Kopf)
        (Kopf->*Glied).Vorher = C;
    Kopf = C;
}

void TSlotPool::Aushaengen(TChunk*& Kopf, TChunk* C, TGlied TChunk::*Glied) noexcept
{
    TGlied& g = C->*Glied;
    if (g.Vorher)
        (g.Vorher->*Glied).Naechster = g.Naechster;
    else
        Kopf = g.Naechster;
    if (g.Naechster)
        (g.Naechster->*Glied).Vorher = g.Vorher;
    g = TGlied{};
}

void* TSlotPool::Hole()
{
    std::lock_guard<std::mutex> sperre(mutex_);
    TChunk* c = frei_ ? frei_ : NeuerChunk();
    void* slot;
    if (c->FreiListe) {
        slot = c->FreiListe;
        std::memcpy(&c->FreiListe, slot, sizeof(void*));
    } else {
        slot = reinterpret_cast<char*>(c) + ersterSlot_ + std::size_t{c->Angeschnitten} * slotGroesse_;
        ++c->Angeschnitten;
    }
    if (c->Belegt == 0)
        --leereChunks_;
    if (++c->Belegt == slotsJeChunk_)
        Aushaengen(frei_, c, &TChunk::Frei);
    ++belegt_;
    return slot;
}

void TSlotPool::Gib(void* Slot) noexcept
{
    if (!Slot)
        return;
    auto* c = reinterpret_cast<TChunk*>(reinterpret_cast<std::uintptr_t>(Slot) & ~(std::uintptr_t{ChunkGroesse} - 1));
    TChunk* freizugeben = nullptr;
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        std::memcpy(Slot, &c->FreiListe, sizeof(void*));
        c->FreiListe = Slot;
        if (c->Belegt == slotsJeChunk_)
            Einhaengen(frei_, c, &TChunk::Frei);
        --belegt_;
        if (--c->Belegt == 0) {
            if (leereChunks_ == 0) {
                ++leereChunks_;
            } else {
                Aushaengen(frei_, c, &TChunk::Frei);
                Aushaengen(alle_, c, &TChunk::Alle);
                --chunks_;
                freizugeben = c;
            }
        }
    }
    if (freizugeben)
        ::munmap(freizugeben, ChunkGroesse);
}

TSlotPool::TStand TSlotPool::Stand() const
{
    std::lock_guard<std::mutex> sperre(mutex_);
    return TStand{chunks_, belegt_};
}

TSlotPool& ElementPool()
{
    // Never destroyed: elements held by other static objects may still be freed at program end.
    static TSlotPool* pool = new TSlotPool(sizeof(TIntDxfEntity), alignof(TIntDxfEntity));
    return *pool;
}

void* TIntDxfEntity::operator new(std::size_t Groesse)
{
#ifdef VELTOCAM_ELEMENT_POOL_ASAN
    return ::operator new(Groesse);
#else
    TSlotPool& pool = ElementPool();
    // A derived type that adds members needs operators of its own.
    if (Groesse > pool.SlotGroesse())
        throw std::bad_alloc();
    return pool.Hole();
#endif
}

void TIntDxfEntity::operator delete(void* Zeiger) noexcept
{
#ifdef VELTOCAM_ELEMENT_POOL_ASAN
    ::operator delete(Zeiger);
#else
    ElementPool().Gib(Zeiger);
#endif
}

void TIntDxfEntity::operator delete(void* Zeiger, std::size_t Groesse) noexcept
{
#ifdef VELTOCAM_ELEMENT_POOL_ASAN
    ::operator delete(Zeiger, Groesse);
#else
    (void)Groesse;
    ElementPool().Gib(Zeiger);
#endif
}

} // namespace veltocam::drawing
