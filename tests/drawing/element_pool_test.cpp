/*
 * Tests a pool that hands out memory slots of one fixed size, cut from larger aligned chunks.
 * Slots are taken and returned with Hole and Gib, and the counters in Stand and the addresses are
 * compared in between. Byte patterns written into the slots reveal overlap or double use. Most
 * tests use a pool of their own; the element list test goes through the shared pool behind
 * NeueDxfEntity, whose counter may already be above zero, so it compares with a value taken
 * beforehand.
 */
#include "drawing/element_pool.h"
#include "drawing/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

using namespace veltocam::drawing;

namespace {

std::uintptr_t Adresse(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

// Fills a slot with a byte pattern that tells it apart from its neighbours.
void Fuelle(void* Slot, std::size_t Groesse, std::uint8_t Muster)
{
    std::memset(Slot, Muster, Groesse);
}

bool HatMuster(const void* Slot, std::size_t Groesse, std::uint8_t Muster)
{
    const auto* b = static_cast<const std::uint8_t*>(Slot);
    return std::all_of(b, b + Groesse, [Muster](std::uint8_t x) { return x == Muster; });
}

} // namespace

TEST(ElementPool, FreedSlotsAreUsedAgain)
{
    TSlotPool pool(448, 16);
    void* a = pool.Hole();
    pool.Gib(a);
    EXPECT_EQ(pool.Hole(), a);

    std::vector<void*> slots{a};
    for (int i = 0; i < 9; ++i)
        slots.push_back(pool.Hole());
    // Sets, because ten freed slots may return in another order; only the same ten addresses are
    // required, with no new chunk.
    const std::set<void*> vorher(slots.begin(), slots.end());
    for (void* s : slots)
        pool.Gib(s);
    EXPECT_EQ(pool.Stand().BelegteSlots, 0u);
    std::set<void*> nachher;
    for (int i = 0; i < 10; ++i)
        nachher.insert(pool.Hole());
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(pool.Stand().Chunks, 1u);
    for (void* s : nachher)
        pool.Gib(s);
    // Null must be accepted and not counted, or the counter would no longer be 0.
    pool.Gib(nullptr);
    EXPECT_EQ(pool.Stand().BelegteSlots, 0u);
}

TEST(ElementPool, ManySlotsSpreadOverChunksWithoutOverlapAndChunksGoBack)
{
    TSlotPool pool(448, 16);
    const std::size_t jeChunk = pool.SlotsJeChunk();
    ASSERT_GT(jeChunk, 4000u);
    // Three full chunks and five slots more, so a fourth chunk has to be opened.
    const std::size_t anzahl = 3 * jeChunk + 5;
    std::vector<void*> slots;
    for (std::size_t i = 0; i < anzahl; ++i) {
        slots.push_back(pool.Hole());
        // The pattern changes from slot to slot and repeats only after 256 of them: slot 0 gets 1,
        // slot 1 gets 8, slot 37 gets 260 - 256 = 4. The whole slot size is filled, so padding
        // beyond 448 bytes is covered too.
        Fuelle(slots.back(), pool.SlotGroesse(), static_cast<std::uint8_t>(i * 7 + 1));
    }
    EXPECT_EQ(pool.Stand().Chunks, 4u);
    EXPECT_EQ(pool.Stand().BelegteSlots, anzahl);
    // No slot was overwritten by its neighbours, and every slot lies inside one chunk.
    std::set<std::uintptr_t> chunks;
    for (std::size_t i = 0; i < anzahl; ++i) {
        ASSERT_TRUE(HatMuster(slots[i], pool.SlotGroesse(), static_cast<std::uint8_t>(i * 7 + 1))) << i;
        // Clearing the low address bits gives the chunk start. This needs a power of two as
        // ChunkGroesse and chunks aligned to their own size.
        const std::uintptr_t chunk = Adresse(slots[i]) & ~(std::uintptr_t{TSlotPool::ChunkGroesse} - 1);
        EXPECT_LE(Adresse(slots[i]) + pool.SlotGroesse(), chunk + TSlotPool::ChunkGroesse);
        chunks.insert(chunk);
    }
    EXPECT_EQ(chunks.size(), 4u);

    // Every other slot freed: the chunks stay, and the freed slots are the ones used again.
    std::set<void*> frei;
    for (std::size_t i = 0; i < anzahl; i += 2) {
        pool.Gib(slots[i]);
        frei.insert(slots[i]);
        slots[i] = nullptr;
    }
    EXPECT_EQ(pool.Stand().Chunks, 4u);
    for (std::size_t i = 0; i < anzahl; i += 2) {
        slots[i] = pool.Hole();
        // erase returns 1 only for a freed slot not yet handed out again, so a fresh slot and one
        // given twice would both fail.
        EXPECT_EQ(frei.erase(slots[i]), 1u);
    }
    EXPECT_EQ(pool.Stand().Chunks, 4u);

    // All freed: one empty chunk is kept for the next slots, the others go back to the system.
    for (void* s : slots)
        pool.Gib(s);
    EXPECT_EQ(pool.Stand().BelegteSlots, 0u);
    EXPECT_EQ(pool.Stand().Chunks, 1u);
    void* wieder = pool.Hole();
    EXPECT_EQ(pool.Stand().Chunks, 1u);
    pool.Gib(wieder);
}

TEST(ElementPool, SlotsKeepTheirAlignment)
{
    struct Fall {
        std::size_t groesse, ausrichtung;
    };
    // The slot size is rounded up to the alignment: 100 with 64 needs at least 128, and 3000 with
    // 4096 at least 4096.
    for (const Fall& f : {Fall{448, 16}, Fall{24, 8}, Fall{100, 64}, Fall{1, 1}, Fall{3000, 4096}}) {
        SCOPED_TRACE(::testing::Message() << f.groesse << "/" << f.ausrichtung);
        TSlotPool pool(f.groesse, f.ausrichtung);
        EXPECT_GE(pool.SlotGroesse(), f.groesse);
        EXPECT_EQ(pool.SlotGroesse() % f.ausrichtung, 0u);
        std::vector<void*> slots;
        // Three slots more than a chunk holds, so a second chunk is checked as well.
        for (std::size_t i = 0; i < pool.SlotsJeChunk() + 3; ++i) {
            slots.push_back(pool.Hole());
            ASSERT_EQ(Adresse(slots.back()) % f.ausrichtung, 0u);
        }
        // In address order, neighbours at least one slot size apart prove that no two slots
        // overlap.
        std::sort(slots.begin(), slots.end());
        for (std::size_t i = 1; i < slots.size(); ++i)
            ASSERT_GE(Adresse(slots[i]) - Adresse(slots[i - 1]), pool.SlotGroesse());
        for (void* s : slots)
            pool.Gib(s);
    }
    // 24 is no power of two, and a slot as large as a whole chunk is refused as well.
    EXPECT_THROW(TSlotPool(64, 24), std::bad_alloc);
    EXPECT_THROW(TSlotPool(TSlotPool::ChunkGroesse, 16), std::bad_alloc);

    if (ElementPoolAktiv) {
        EXPECT_EQ(ElementPool().SlotGroesse(), sizeof(TIntDxfEntity));
    }
    auto e = NeueDxfEntity(entity_art::Linie);
    EXPECT_EQ(Adresse(e.get()) % alignof(TIntDxfEntity), 0u);
}

TEST(ElementPool, SeveralThreadsTakeAndReturnSlots)
{
    TSlotPool pool(448, 16);
    const std::size_t groesse = pool.SlotGroesse();
    constexpr int Threads = 4;
    std::vector<std::thread> threads;
    // One counter per thread, read after join, so no lock is needed.
    std::vector<int> fehler(Threads, 0);
    for (int t = 0; t < Threads; ++t) {
        // t is copied because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            std::mt19937 zufall(static_cast<unsigned>(t) + 1);
            const auto muster = static_cast<std::uint8_t>(0x11 * (t + 1));
            std::vector<void*> meine;
            for (int runde = 0; runde < 60000; ++runde) {
                // About two of three draws take a slot and one returns one, so each thread's stock
                // grows by a third of a slot per round, to some 20000 slots.
                if (meine.empty() || zufall() % 3 != 0) {
                    meine.push_back(pool.Hole());
                    Fuelle(meine.back(), groesse, muster);
                } else {
                    const std::size_t i = zufall() % meine.size();
                    if (!HatMuster(meine[i], groesse, muster))
                        ++fehler[t];
                    pool.Gib(meine[i]);
                    meine[i] = meine.back();
                    meine.pop_back();
                }
            }
            for (void* s : meine) {
                if (!HatMuster(s, groesse, muster))
                    ++fehler[t];
                pool.Gib(s);
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(fehler[t], 0) << "thread " << t;
    EXPECT_EQ(pool.Stand().BelegteSlots, 0u);
    EXPECT_EQ(pool.Stand().Chunks, 1u);
}

TEST(ElementPool, ElementListsFromSeveralThreadsCopyAndFreeAsBefore)
{
    const auto vorher = ElementPool().Stand().BelegteSlots;
    constexpr int Threads = 4;
    std::vector<std::thread> threads;
    std::vector<int> fehler(Threads, 0);
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            TEntityListe liste;
            for (int i = 0; i < 6000; ++i) {
                auto e = NeueDxfEntity(static_cast<std::uint8_t>(i % 5));
                e->Marke = t * 100000 + i;
                e->P1 = Punkt3D(i, t, 0);
                e->Text = "Element " + std::to_string(i) + " mit einem Text, der nicht in den kurzen Puffer passt";
                liste.push_back(std::move(e));
            }
            for (int i = 0; i < 6000; ++i)
                liste[static_cast<std::size_t>(i)]->Verweis = liste[static_cast<std::size_t>((i + 1) % 6000)].get();
            TIntDxfEntity* ersterAlt = liste[0].get();
            auto kopie = KopiereEntityListe(&liste);
            // A copied element still refers to the element of the original list.
            if ((*kopie)[5999]->Verweis != ersterAlt || (*kopie)[0].get() == ersterAlt)
                ++fehler[t];
            // Half of the originals go back to the pool while other threads may be taking slots.
            // The copies must keep their own data; their Verweis may now point at freed elements,
            // so it is not read any more.
            liste.erase(liste.begin(), liste.begin() + 3000);
            for (int i = 0; i < 6000; ++i) {
                const TIntDxfEntity& k = *(*kopie)[static_cast<std::size_t>(i)];
                if (k.Marke != t * 100000 + i || k.P1.X != i || k.P1.Y != t || k.Art != i % 5 ||
                    k.Text != "Element " + std::to_string(i) + " mit einem Text, der nicht in den kurzen Puffer passt")
                    ++fehler[t];
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(fehler[t], 0) << "thread " << t;

    // The temporary source is destroyed at the end of this statement, so only the copy still
    // counts below.
    auto e = KopiereDxfEntity(*NeueDxfEntity(entity_art::Text));
    EXPECT_EQ(e->DxfName, "TEXT");
    if (ElementPoolAktiv) {
        EXPECT_EQ(ElementPool().Stand().BelegteSlots, vorher + 1);
        TIntDxfEntity* alt = e.get();
        e.reset();
        EXPECT_EQ(ElementPool().Stand().BelegteSlots, vorher);
        e = NeueDxfEntity(entity_art::Bogen);
        EXPECT_EQ(e.get(), alt);
    }
}
