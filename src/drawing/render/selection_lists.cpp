// The display lists of the selections' tool bands and tool paths: each selection's picture is
// recorded once and replayed until the selection or a value its picture depends on changes.

#include "drawing/render/dxf_renderer.h"
#include "drawing/render/gl_batch.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <exception>

namespace veltocam::drawing::render {

namespace selektions_listen_detail {

// Draws selections through display lists that are replayed as long as a 64-bit key over everything
// their picture depends on stays the same. SelektionenAusListen splits the selections of each
// TEbeneData into blocks, SelektionsBlock forms one key per block, and AusListe replays the list
// or has ListeAufnehmen record it again. The current selection and blocks with texts go through
// SelektionAusListe one by one. Drawing also changes renderer values that the next selection
// starts from, so each list stores their end state. A value that drawing newly reads must join the
// key, or old pictures stay on screen.
std::uint64_t SMische(std::uint64_t H, std::uint64_t W)
{
    return (H ^ (W + 0x9e3779b97f4a7c15ULL + (H << 6) + (H >> 2))) * 0x100000001b3ULL;
}

std::uint64_t SZahl(std::uint64_t H, Extended W)
{
    // The bits of the double are mixed in, so a change lost in the cast leaves the key as it was.
    const double d = static_cast<double>(W);
    std::uint64_t u = 0;
    std::memcpy(&u, &d, sizeof(u));
    return SMische(H, u);
}

std::uint64_t SPunkt(std::uint64_t H, const TPunkt3D& P) { return SZahl(SZahl(SZahl(H, P.X), P.Y), P.Z); }

// Everything of an element that drawing it in a selection reads.
std::uint64_t SElement(std::uint64_t H, const TIntDxfEntity& E)
{
    H = SMische(H, E.Art);
    H = SPunkt(SPunkt(H, E.P1), E.P2);
    for (Extended w : {E.Z2, E.Z3, E.EndZ, E.LinienBreite})
        H = SZahl(H, w);
    for (std::int64_t w : {std::int64_t(E.Richtung), std::int64_t(E.Typ), std::int64_t(E.EinstiegTyp),
                           std::int64_t(E.Marke), std::int64_t(E.Flags), std::int64_t(E.LinienTyp),
                           std::int64_t(E.AnzeigeFarbe), std::int64_t(E.Kennung), std::int64_t(E.Layer)})
        H = SMische(H, static_cast<std::uint64_t>(w));
    return H;
}

// The list's elements; Text is set when one of them is a text.
std::uint64_t SListe(std::uint64_t H, const TEntityListe* L, bool& Text)
{
    // A missing list mixes in 0x51 and an empty one 0x52, so the two get different keys.
    if (L == nullptr)
        return SMische(H, 0x51);
    H = SMische(H, L->size() + 0x52);
    for (const auto& e : *L) {
        H = e ? SElement(H, *e) : SMische(H, 0x53);
        // Text is only set here and never cleared, so one flag can gather the answer over several
        // lists.
        Text = Text || (e && e->Art == entity_art::Text);
    }
    return H;
}

} // namespace selektions_listen_detail

using namespace selektions_listen_detail;

std::uint64_t TDxfRenderer::StufenSchluessel(int Stufe) const
{
    // Stufe goes in first, so the same settings give another key for another Stufe.
    std::uint64_t h = SMische(0xcbf29ce484222325ULL, static_cast<std::uint64_t>(Stufe));
    // Patterned lines are recorded as pieces cut to the window pixels of that moment. Zoom and
    // angles therefore belong in the key; otherwise a replay would show the pattern at the old
    // scale.
    for (Extended w : {Z.Zoom, Z.ZoomKehrwert, Z.AktPfeilgroesse, Z.Pfeilgroesse, Z.MaxBohrRadius, Z.ZVersatz,
                       Z.Plattenstaerke, Z.SichererZOffset, Z.ZOffsetG0, Z.HelixProzent, Z.WinkelX, Z.WinkelY,
                       Z.WinkelZ})
        h = SZahl(h, w);
    // Each value is mixed into the result of the one before, so two settings that swap their
    // values also change the key.
    for (std::int64_t w :
         {std::int64_t(Z.WeisserHintergrund), std::int64_t(Z.AblaufVerbindungen), std::int64_t(Z.Hilfselemente),
          std::int64_t(Z.AblaufPfeile), std::int64_t(Z.PfeileMarkiert), std::int64_t(Z.PfeileKettenstart),
          std::int64_t(Z.WerkzeugbahnZeigen), std::int64_t(Z.BahnlinieZeigen), std::int64_t(Z.TaschenbahnZeigen),
          std::int64_t(Z.BahnKontrastfarbe), std::int64_t(Z.FestePfeilgroesse), std::int64_t(Z.Bohrbild),
          std::int64_t(Z.KreiseFuellen), std::int64_t(Z.Tiefe3D), std::int64_t(Z.Nur2D), std::int64_t(Z.NurKontrastfarbe),
          std::int64_t(Z.FarbeNachLayer), std::int64_t(Z.FarbigNachArt), std::int64_t(Z.XAchseNegativ),
          std::int64_t(Z.YAchseNegativ), std::int64_t(Z.ZAchseNegativ), std::int64_t(Z.LinienGlaetten),
          std::int64_t(Z.FarbeSelektion), std::int64_t(Z.FarbeSelektionStart), std::int64_t(Z.FarbeAktSelektion),
          std::int64_t(Z.FarbeAktSelektionStart), std::int64_t(Z.FarbeBahn), std::int64_t(Z.FarbeAktBahn),
          std::int64_t(Z.FarbePfeil), std::int64_t(Z.FarbeAktPfeil), std::int64_t(Z.FarbeVerbindung),
          std::int64_t(Z.FarbeTasche), std::int64_t(Z.FarbeBahnSchruppen), std::int64_t(Z.FarbeBahnSchlichten),
          std::int64_t(Z.FarbeBahnEntgraten), std::int64_t(Z.FarbeLinien), std::int64_t(Z.FarbeBoegen),
          std::int64_t(Z.FarbeKreise), std::int64_t(Kontrast_)})
        h = SMische(h, static_cast<std::uint64_t>(w));
    return h;
}

std::uint64_t TDxfRenderer::SelektionsInhalt(bool& MitText) const
{
    // StufenSchluessel_ has to match the current settings before this is called, as they enter the
    // key only through it.
    std::uint64_t h = StufenSchluessel_;
    const drawing::TSelectListData& s = *Selektion_;
    // The address keeps two selections with equal contents apart.
    h = SMische(h, reinterpret_cast<std::uintptr_t>(&s));
    // Two separate bits: the current selection on the current level gives 3, another selection on
    // that level 2.
    h = SMische(h, (IstAktSelektion_ ? 1u : 0u) | (IstAktEbene_ ? 2u : 0u));
    for (Extended w : {EbeneOben_, EbeneUnten_})
        h = SZahl(h, w);
    if (Ebene_ != nullptr) {
        h = SZahl(SZahl(SZahl(h, Ebene_->StartZ), Ebene_->EndZ), Ebene_->Durchmesser);
        for (std::size_t w = 0; w < 3; ++w) {
            // std::hash is only sure to repeat its values within one run of the program, which is
            // enough for lists that live no longer than that.
            h = SMische(h, std::hash<std::string>()(Ebene_->Werkzeug[w]));
            h = SMische(h, static_cast<std::uint64_t>(Ebene_->WerkzeugAktiv[w]));
            h = SZahl(h, Ebene_->WerkzeugRadius[w]);
        }
        h = SZahl(h, Ebene_->Zustellungen[0]);
    }
    for (std::int64_t w : {std::int64_t(s.Befehlstyp), std::int64_t(s.Befehlstyp2), std::int64_t(s.Eintauchen),
                           std::int64_t(s.Art), std::int64_t(s.Anfahren[0]), std::int64_t(s.Anfahren[1]),
                           std::int64_t(s.Anfahren[2])})
        h = SMische(h, static_cast<std::uint64_t>(w));
    h = SZahl(h, s.Helix);
    // Cleared before the SListe calls, which can only set it.
    MitText = false;
    h = SListe(h, s.EntryListe.get(), MitText);
    h = SListe(h, s.TaschenListe.get(), MitText);
    for (std::size_t w = 0; w < 3; ++w) {
        h = SListe(h, s.CNCListe[w].get(), MitText);
        h = SListe(h, s.WerkzeugBahnen[w].get(), MitText);
    }
    return h;
}

std::uint64_t TDxfRenderer::StufenZustand() const
{
    // These values are both read and changed by drawing. A selection that ends with another
    // StiftPosition thus changes the key of what is drawn after it, and that is recorded again
    // too.
    std::uint64_t h = SMische(0x84222325cbf29ce4ULL, (ErstesLoch_ ? 4u : 0u));
    h = SMische(h, Z.GefuellterKreis);
    for (Extended w : {Z.ZOben, Z.ZStart, Z.ZEnde})
        h = SZahl(h, w);
    return SPunkt(h, Z.StiftPosition);
}

void TDxfRenderer::SelektionAusListe(TSelektionsListen& Listen, const std::function<void()>& Zeichnen)
{
    const drawing::TSelectListData& s = *Selektion_;
    if (!ListenCache || Animation()) {
        Zeichnen();
        return;
    }
    // Texts need their font lists, which cannot be made while a list is recorded.
    bool text = false;
    // Taken before drawing, because Zeichnen may change the values StufenZustand reads.
    const std::uint64_t schluessel = SMische(SelektionsInhalt(text), StufenZustand());
    // The entry's frame stamp is not renewed on this path, so a list left from before the text was
    // added is deleted by AlteSelektionsListenLoeschen.
    if (text) {
        Zeichnen();
        return;
    }
    AusListe(Listen[&s], schluessel, Zeichnen);
}

void TDxfRenderer::AusListe(TSelektionsListe& L, std::uint64_t Schluessel, const std::function<void()>& Zeichnen)
{
    // Stamped before any return, so that the entry outlives the clean-up of this frame.
    L.Bild = BildNummer_;
    if (L.Liste == 0)
        L.Liste = GL->GenLists(1);
    // GenLists returns 0 when it gets no list. The picture is then drawn directly, and the next
    // call tries again.
    if (L.Liste == 0) {
        Zeichnen();
        return;
    }
    if (L.Gueltig && L.Schluessel == Schluessel) {
        GL->CallList(L.Liste);
        // The list set colours without the renderer's own bookkeeping, so nothing remembered about
        // the colour may be relied on.
        VergissFarbzustand();
        // A replay runs no Zeichnen, so the values it would have left behind are set here for the
        // next selection.
        SetzeStufenStand(L.Nachher);
        return;
    }
    // Recorded without the window test: the list holds the whole picture for every view position.
    L.Gueltig = false;
    // If Zeichnen throws, Gueltig stays false and the half-recorded list is not replayed but
    // recorded anew next time.
    ListeAufnehmen(L.Liste, Zeichnen);
    L.Nachher = StufenStand();
    L.Schluessel = Schluessel;
    L.Gueltig = true;
}

void TDxfRenderer::SelektionenAusListen(TStufenListen& Listen, const std::function<void()>& Zeichnen)
{
    if (!ListenCache || Animation()) {
        FuerSelektionen(!Animation(), Zeichnen);
        return;
    }
    std::vector<std::size_t> block;
    FuerEbenenDerSelektionen(true, [&](const drawing::TEbeneData& Ebene, bool Akt) {
        const std::size_t n = Ebene.Selektionen.size();
        // With -1 no index matches, so outside the current level every selection belongs to a
        // block.
        const std::int64_t akt = Akt ? Ebene.AktSelektion : -1;
        // With a BlockGroesse of 4, say, 10 selections form the blocks 0 to 3, 4 to 7 and 8 to 9.
        for (std::size_t b = 0; b * BlockGroesse < n; ++b) {
            block.clear();
            // The current selection and empty slots are left out but keep their index, so the
            // others do not move to another block.
            for (std::size_t i = b * BlockGroesse; i < std::min(n, (b + 1) * BlockGroesse); ++i)
                if (static_cast<std::int64_t>(i) != akt && Ebene.Selektionen[i])
                    block.push_back(i);
            if (!block.empty())
                SelektionsBlock(Listen, Ebene, b, block, Zeichnen);
        }
        // Drawn after the blocks and from a list of its own, so editing the current selection does
        // not touch the keys of its level's blocks. An index beyond the end draws nothing.
        if (akt >= 0 && static_cast<std::size_t>(akt) < n && Ebene.Selektionen[static_cast<std::size_t>(akt)]) {
            Selektion_ = Ebene.Selektionen[static_cast<std::size_t>(akt)].get();
            IstAktSelektion_ = true;
            SelektionAusListe(Listen.Einzeln, Zeichnen);
        }
    });
}

void TDxfRenderer::SelektionsBlock(TStufenListen& Listen, const drawing::TEbeneData& Ebene, std::size_t Block,
                                   const std::vector<std::size_t>& Indizes, const std::function<void()>& Zeichnen)
{
    const auto setze = [&](std::size_t i) {
        Selektion_ = Ebene.Selektionen[i].get();
        IstAktSelektion_ = false;
    };
    // The start state enters once per block; what the later selections start from follows from the
    // earlier ones, whose contents are in the key.
    std::uint64_t schluessel = SMische(StufenZustand(), Indizes.size());
    bool text = false;
    for (std::size_t i : Indizes) {
        setze(i);
        bool t = false;
        schluessel = SMische(schluessel, SelektionsInhalt(t));
        text = text || t;
    }
    // A block with a text: each selection on its own (those without texts from their lists).
    if (text) {
        // The loop above left Selektion_ at the block's last index, so each one is set again
        // before drawing.
        for (std::size_t i : Indizes) {
            setze(i);
            SelektionAusListe(Listen.Einzeln, Zeichnen);
        }
        return;
    }
    const auto alle = [&] {
        for (std::size_t i : Indizes) {
            setze(i);
            Zeichnen();
        }
    };
    AusListe(Listen.Bloecke[TBlockNummer{&Ebene, Block}], schluessel, alle);
}

void TDxfRenderer::ListeAufnehmen(unsigned Liste, const std::function<void()>& Zeichnen)
{
    // Forgetting the colour makes the recorded drawing set its own, instead of leaving out one
    // that happens to be current now.
    VergissFarbzustand();
    GL->NewList(Liste, GL_COMPILE);
    OhneFenstertest_ = true;
    // Patterned lines become their pieces, and small primitives are joined into few draws,
    // while the list is recorded.
    TGLAufrufe& ziel = Muster_.Ziel();
    {
        // Declared before the guard and so destroyed after it: Muster_ is back on its old target
        // before the batch it pointed to is gone.
        TGLBuendler buendler(ziel);
        // However the drawing ends, the pattern goes back to its target, the window test is on
        // again and the list is closed; the batch sends what it holds only after a whole drawing
        // (a failed one is dropped by its destructor).
        struct TAufnahmeEnde {
            TDxfRenderer& R;
            TGLAufrufe& Ziel;
            ~TAufnahmeEnde()
            {
                R.Muster_.SetzeZiel(Ziel);
                R.OhneFenstertest_ = false;
                R.GL->EndList();
            }
        } ende{*this, ziel};
        Muster_.SetzeZiel(buendler);
        Zeichnen();
        // The order matters: the pattern state goes into the batch first, then the batch empties
        // itself into the list, which is still open.
        Muster_.Abschliessen();
        buendler.Abschliessen();
    }
    // GL_COMPILE only records, so the picture appears through this call. It has to follow the
    // block above, whose guard closes the list.
    GL->CallList(Liste);
    VergissFarbzustand();
}

TDxfRenderer::TStufenEnde TDxfRenderer::StufenStand() const
{
    // The same six values that StufenZustand mixes into the key and SetzeStufenStand writes back.
    // One added in only one of the three would make a replay differ from a real drawing.
    return {Z.StiftPosition, ErstesLoch_, Z.GefuellterKreis, Z.ZOben, Z.ZStart, Z.ZEnde};
}

void TDxfRenderer::SetzeStufenStand(const TStufenEnde& Stand)
{
    Z.StiftPosition = Stand.Stift;
    ErstesLoch_ = Stand.ErstesLoch;
    Z.GefuellterKreis = Stand.GefuellterKreis;
    Z.ZOben = Stand.Oben;
    Z.ZStart = Stand.Start;
    Z.ZEnde = Stand.Ende;
}

namespace {

// Deletes the lists no longer drawn in the frame Bild.
template <class TListen>
void AlteListenLoeschen(TListen& Listen, TGLAufrufe& GL, std::uint64_t Bild)
{
    for (auto it = Listen.begin(); it != Listen.end();) {
        // A stamp from another frame means that nothing used the entry this time, for example
        // because its selection was removed.
        if (it->second.Bild == Bild) {
            ++it;
            continue;
        }
        if (it->second.Liste != 0)
            GL.DeleteLists(it->second.Liste, 1);
        // erase returns the following entry, so the iterator must not be advanced as well.
        it = Listen.erase(it);
    }
}

} // namespace

void TDxfRenderer::AlteSelektionsListenLoeschen(TStufenListen& Listen)
{
    // Must run after the frame's selections are drawn and before BildNummer_ changes; otherwise
    // lists still in use carry an old stamp and are deleted.
    AlteListenLoeschen(Listen.Einzeln, *GL, BildNummer_);
    AlteListenLoeschen(Listen.Bloecke, *GL, BildNummer_);
}

} // namespace veltocam::drawing::render
