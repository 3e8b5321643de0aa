#include "drawing/element_pool.h"

#include "drawing/records.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace veltocam::drawing {

// The head of a chunk, at its start; the slots follow it.
struct TSlotPool::TChunk {
    TChunk* VorherFrei = nullptr;
    TChunk* NaechsterFrei = nullptr;
    TChunk* VorherAlle = nullptr;
    TChunk* NaechsterAlle = nullptr;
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
        alle_ = c->NaechsterAlle;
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
    c->NaechsterAlle = alle_;
    if (alle_)
        alle_->VorherAlle = c;
    alle_ = c;
    InFreiListe(c);
    ++chunks_;
    ++leereChunks_;
    return c;
}

void TSlotPool::InFreiListe(TChunk* C) noexcept
{
    C->VorherFrei = nullptr;
    C->NaechsterFrei = frei_;
    if (frei_)
        frei_->VorherFrei = C;
    frei_ = C;
}

void TSlotPool::AusFreiListe(TChunk* C) noexcept
{
    if (C->VorherFrei)
        C->VorherFrei->NaechsterFrei = C->NaechsterFrei;
    else
        frei_ = C->NaechsterFrei;
    if (C->NaechsterFrei)
        C->NaechsterFrei->VorherFrei = C->VorherFrei;
    C->VorherFrei = C->NaechsterFrei = nullptr;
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
        AusFreiListe(c);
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
            InFreiListe(c);
        --belegt_;
        if (--c->Belegt == 0) {
            if (leereChunks_ == 0) {
                ++leereChunks_;
            } else {
                AusFreiListe(c);
                if (c->VorherAlle)
                    c->VorherAlle->NaechsterAlle = c->NaechsterAlle;
                else
                    alle_ = c->NaechsterAlle;
                if (c->NaechsterAlle)
                    c->NaechsterAlle->VorherAlle = c->VorherAlle;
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
