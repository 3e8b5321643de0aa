#include "toolpath/tool_band.h"

#include <vector>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "toolpath/cnc_types.h"
#include "toolpath/compensated_leads.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/failure_report.h"
#include "toolpath/element_points.h"
#include "toolpath/lead_distances.h"
#include "toolpath/lead_moves.h"
#include "toolpath/offset_contour.h"

namespace veltocam::toolpath {

using namespace drawing;
using detail::TPunkt2;

namespace tool_band_detail {

using TElementZeiger = std::vector<const TIntDxfEntity*>; // refers only

struct TBandTeile {
    TElementZeiger Einstieg;
    TElementZeiger Ausstieg;
    TElementZeiger Kontur;
};

TBandTeile TeileNachFlags(const TEntityListe& Liste)
{
    TBandTeile t;
    for (const auto& e : Liste) {
        if (!e)
            continue;
        if (e->Flags & entity_flags::Einstieg)
            t.Einstieg.push_back(e.get());
        else if (e->Flags & entity_flags::Ausstieg)
            t.Ausstieg.push_back(e.get());
        else
            t.Kontur.push_back(e.get());
    }
    return t;
}

TEntityListe Kopien(const TElementZeiger& Teil)
{
    TEntityListe l;
    for (const auto* e : Teil)
        l.push_back(KopiereDxfEntity(*e));
    return l;
}

bool IstRueckwaertsLinie(const TIntDxfEntity& E)
{
    return E.Art == entity_art::Linie && E.Richtung == richtung::Rueckwaerts;
}

// The height at the start of the traversal (Z3 for a reversed line, else Z2).
void SetzeStartHoehe(TIntDxfEntity& E, Extended H)
{
    (IstRueckwaertsLinie(E) ? E.Z3 : E.Z2) = H;
}

void SetzeEndHoehe(TIntDxfEntity& E, Extended H)
{
    (IstRueckwaertsLinie(E) ? E.Z2 : E.Z3) = H;
}

void Hoehen(TIntDxfEntity& E, Extended Start, Extended Ende)
{
    E.Z2 = Start;
    E.Z3 = Ende;
}

bool IstLinieOderBogen(const TIntDxfEntity& E)
{
    return E.Art == entity_art::Linie || E.Art == entity_art::Bogen;
}

bool EinstiegAmBeginn(const TSelectListData& Selektion)
{
    return Selektion.Knopf == knopf::G41B || Selektion.Knopf == knopf::G42B;
}

// G40 band: the contour itself, from S at the start of the first element to E at the end of
// the last (every element so on a slant G40 selection).
void G40Hoehen(TEntityListe& Band, const TBandHoehen& H, bool AlleElemente)
{
    for (std::size_t i = 0; i < Band.size(); ++i) {
        TIntDxfEntity& e = *Band[i];
        Hoehen(e, 0, 0);
        if (i == 0 || AlleElemente)
            SetzeStartHoehe(e, H.S);
        if (i + 1 == Band.size() || AlleElemente)
            SetzeEndHoehe(e, H.E);
    }
}

// The elements of a closed contour part that end its loops, the last element always. A loop ends
// where the part comes back to its start point (within the chain tolerance) after it has left
// it; of consecutive element ends near the start point the nearest ends the loop, and where they
// reach the last element, that one closes the last loop. So elements shorter than the tolerance
// (a curve drawn as many short lines, entered in the middle of one) stay in their loop instead of
// each becoming a loop of its own.
std::vector<std::size_t> SchleifenEnden(const TEntityListe& Teil)
{
    const std::size_t n = Teil.size();
    const TPunkt2 anfang = detail::StartPunkt(*Teil.front());
    const auto abstand = [&](std::size_t i) { return detail::Distanz(detail::EndPunkt(*Teil[i]), anfang); };
    const auto nah = [&](std::size_t i) { return detail::Gleich(detail::EndPunkt(*Teil[i]), anfang, KonturPunktToleranz); };
    std::vector<std::size_t> enden;
    bool verlassen = false;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        verlassen = verlassen || !nah(i) ||
                    !detail::Gleich(detail::MittelPunkt(*Teil[i]), anfang, KonturPunktToleranz);
        if (!verlassen || !nah(i))
            continue;
        std::size_t naechstes = i;
        std::size_t k = i;
        while (k + 1 < n && nah(k + 1)) {
            ++k;
            if (abstand(k) < abstand(naechstes))
                naechstes = k;
        }
        if (k + 1 == n)
            break;
        enden.push_back(naechstes);
        verlassen = false;
        i = naechstes;
    }
    enden.push_back(n - 1);
    return enden;
}

// Builds the tool-centre line of the contour part. Returns false when the tool has no band.
// Versetzt tells whether the band came from the offset (only then lead moves are joined).
struct TMittellinie {
    TEntityListePtr Band;
    bool Versetzt = false;
};

class TBandBauer {
public:
    TBandBauer(const TWerkzeugbahnUmgebung& Umgebung, const TSelectListData& Selektion, const TEbeneData& Ebene,
               Extended D, const TBandHoehen& H)
        : U(Umgebung), Sel(Selektion), Ebn(Ebene), D(D), R(D / 2), H(H)
    {
    }

    TMittellinie Mittellinie(const TElementZeiger& Kontur)
    {
        TMittellinie m;
        m.Band = std::make_unique<TEntityListe>();
        TEntityListe& band = *m.Band;
        const KonturType typ = Sel.Befehlstyp;
        if (typ == kontur_type::G41 || typ == kontur_type::G42) {
            if (Kontur.size() == 1 && Kontur[0]->Typ == cnc_entity_type::Bohrung) {
                auto e = KopiereDxfEntity(*Kontur[0]);
                if (detail::IstBogenOderKreis(*e))
                    e->P2.X = 0;
                e->Z2 -= e->Z3;
                e->Z3 = 0;
                band.push_back(std::move(e));
                return m;
            }
            TEntityListe teil = Kopien(Kontur);
            const bool geschlossen = IstKonturGeschlossen(&teil);
            if (geschlossen && teil.size() > 1) {
                // A contour part that runs through its start point more than once is offset loop
                // by loop.
                std::size_t von = 0;
                bool erster = true;
                for (const std::size_t i : SchleifenEnden(teil)) {
                    const bool letztes = i + 1 == teil.size();
                    TEntityListe schleife;
                    for (std::size_t j = von; j <= i; ++j)
                        schleife.push_back(KopiereDxfEntity(*teil[j]));
                    Teil(schleife, band, true, letztes, erster);
                    erster = false;
                    von = i + 1;
                }
            } else {
                Teil(teil, band, geschlossen, true, true);
            }
            if (LetztesErgebnis == TErgebnis::Keines)
                return {};
            if (LetztesErgebnis == TErgebnis::Leer) {
                band.clear();
                for (const auto* quelle : Kontur) {
                    auto e = KopiereDxfEntity(*quelle);
                    e->Typ = GetEntityTypeAlsG40(e->Typ);
                    e->Flags |= BandOhneVersatz;
                    if (detail::IstBogenOderKreis(*e)) {
                        Extended r = 0;
                        ParallelBogenRadius(*e, typ, R, r);
                        e->P2.X = r < 0 ? 0 : r;
                    }
                    band.push_back(std::move(e));
                }
                G40Hoehen(band, H, false);
                return m;
            }
            m.Versetzt = true;
            return m;
        }
        band = Kopien(Kontur);
        if (typ == kontur_type::Bohren) {
            for (auto& e : band) {
                if (detail::IstBogenOderKreis(*e))
                    e->P2.X = 0;
                Hoehen(*e, 0, 0);
            }
        } else {
            G40Hoehen(band, H, Sel.Art == selektion_art::Schraeg && typ == kontur_type::G40);
        }
        return m;
    }

private:
    enum class TErgebnis { Keines, Leer, Elemente };

    void Teil(const TEntityListe& Teil, TEntityListe& Band, bool Geschlossen, bool LetzterTeil, bool ErsterTeil)
    {
        TEntityListePtr versatz = BerechneParallelKonturSelectionsListe(
            U, &Teil, nullptr, D, R, R, Ebn.StartZ, Ebn.EndZ, Sel.Befehlstyp, Geschlossen, 1);
        if (!versatz) {
            LetztesErgebnis = TErgebnis::Keines;
            return;
        }
        if (versatz->empty()) {
            LetztesErgebnis = TErgebnis::Leer;
            return;
        }
        LetztesErgebnis = TErgebnis::Elemente;
        KonturZuKleineObjekteLoeschen(U.Einstellungen, versatz.get(), 0, 3, -1, 0.1L);
        if (!versatz->empty() && (versatz->back()->Flags & entity_flags::Eckbogen) && EinstiegAmBeginn(Sel))
            versatz->pop_back();
        for (std::size_t i = 0; i < versatz->size(); ++i) {
            TIntDxfEntity& e = *(*versatz)[i];
            Hoehen(e, 0, 0);
            if (ErsterTeil && i == 0)
                SetzeStartHoehe(e, H.S);
            if (LetzterTeil && i + 1 == versatz->size())
                SetzeEndHoehe(e, H.E);
        }
        for (auto& e : *versatz)
            Band.push_back(std::move(e));
    }

    const TWerkzeugbahnUmgebung& U;
    const TSelectListData& Sel;
    const TEbeneData& Ebn;
    Extended D;
    Extended R;
    TBandHoehen H;
    TErgebnis LetztesErgebnis = TErgebnis::Keines;
};

std::unique_ptr<TIntDxfEntity> FuehrungsKopie(const TIntDxfEntity& E, Extended Z2, Extended Z3)
{
    auto k = KopiereDxfEntity(E);
    k->Typ = GetEntityTypeAlsG40(k->Typ);
    Hoehen(*k, Z2, Z3);
    return k;
}

struct TLinienPunkte {
    TPunkt2 Start;
    TPunkt2 Ende;
};

TLinienPunkte Verschoben(const TIntDxfEntity& E, std::uint8_t Seite, Extended R)
{
    TLinienPunkte p;
    BerechneParallelGerade(E, Seite, R, p.Start.X, p.Start.Y, p.Ende.X, p.Ende.Y);
    return p;
}

void SetzeStart(TIntDxfEntity& E, const TPunkt2& P)
{
    SetzeEntityStartPunkt(E, P.X, P.Y);
}

void SetzeEnde(TIntDxfEntity& E, const TPunkt2& P)
{
    SetzeEntityEndPunkt(E, P.X, P.Y);
}

// Makes a line element from Von to Nach (geometry and direction only).
void AlsLinie(TIntDxfEntity& E, const TPunkt2& Von, const TPunkt2& Nach)
{
    E.Art = entity_art::Linie;
    E.Richtung = richtung::Vorwaerts;
    E.P1.X = Von.X;
    E.P1.Y = Von.Y;
    E.P2.X = Nach.X;
    E.P2.Y = Nach.Y;
}

// The straight tool-centre move that stands for a lead arc of the arc-only method.
std::unique_ptr<TIntDxfEntity> BogenSehne(const TIntDxfEntity& Bogen, const TPunkt2& Von, const TPunkt2& Nach,
                                          Extended Hoehe)
{
    auto l = FuehrungsKopie(Bogen, Hoehe, Hoehe);
    AlsLinie(*l, Von, Nach);
    l->Typ = cnc_entity_type::LinieG40;
    l->EinstiegTyp = 1;
    l->P1.Z = 0;
    l->P2.Z = 0;
    return l;
}

void VerbindeEinschwenkMitWerkzeugKontur(TIntDxfEntity& L, TEntityListe& Band, bool Versetzt, bool AmBeginn)
{
    if (!Versetzt || Band.empty() || !IstLinieOderBogen(*Band.front()))
        return;
    TIntDxfEntity& n = *Band.front();
    const bool nVerschieben =
        AmBeginn && (n.Art == entity_art::Linie || BogenOeffnungswinkel(n.P2.Y, n.P2.Z) < 359);
    if (nVerschieben)
        SetzeStart(n, detail::EndPunkt(L));
    else
        SetzeEnde(L, detail::StartPunkt(n));
}

void VerbindeAusschwenkMitWerkzeugKontur(TIntDxfEntity& L, TEntityListe& Band, bool Versetzt, bool AmBeginn)
{
    if (!Versetzt || Band.empty() || !IstLinieOderBogen(*Band.back()))
        return;
    TIntDxfEntity& n = *Band.back();
    const bool nVerschieben =
        AmBeginn && (n.Art == entity_art::Linie || BogenOeffnungswinkel(n.P2.Y, n.P2.Z) < 359);
    if (nVerschieben)
        SetzeEnde(n, detail::StartPunkt(L));
    else
        SetzeStart(L, detail::EndPunkt(n));
}

void BerechneWerkzeugKonturRaender(TEntityListe& Band, const TBandTeile& Teile, std::uint8_t Verfahren,
                                   const TSelectListData& Sel, Extended R, const TBandHoehen& H, bool Versetzt)
{
    if (Verfahren > 4)
        return;
    const std::uint8_t seite = Sel.Befehlstyp;
    const bool amBeginn = EinstiegAmBeginn(Sel);
    TEntityListe vorne;
    const auto& ein = Teile.Einstieg;
    if (!ein.empty()) {
        switch (Verfahren) {
        case 1: {
            auto l = FuehrungsKopie(*ein.front(), H.A, H.A);
            if (!Band.empty())
                SetzeEnde(*l, detail::StartPunkt(*Band.front()));
            vorne.push_back(std::move(l));
            break;
        }
        case 3: {
            auto anfahrt = FuehrungsKopie(*ein.front(), H.H, H.H);
            SetzeEnde(*anfahrt, Verschoben(*ein.front(), seite, R).Ende);
            const TLinienPunkte t = Verschoben(*ein.back(), seite, R);
            auto tangente = FuehrungsKopie(*ein.back(), H.H, H.H);
            AlsLinie(*tangente, t.Start, t.Ende);
            auto eintauchen = FuehrungsKopie(*ein.back(), H.H, H.A);
            AlsLinie(*eintauchen, t.Ende, t.Ende);
            VerbindeEinschwenkMitWerkzeugKontur(*eintauchen, Band, Versetzt, amBeginn);
            vorne.push_back(std::move(anfahrt));
            vorne.push_back(std::move(tangente));
            vorne.push_back(std::move(eintauchen));
            break;
        }
        case 4: {
            const TPunkt2 nach = Band.empty() ? detail::EndPunkt(*ein.front()) : detail::StartPunkt(*Band.front());
            vorne.push_back(BogenSehne(*ein.front(), detail::StartPunkt(*ein.front()), nach, H.A));
            break;
        }
        default: { // 0 and 2
            if (ein.size() >= 2) {
                auto bogen = FuehrungsKopie(*ein[1], H.A, H.A);
                bogen->P2.X -= R;
                auto linie = FuehrungsKopie(*ein[0], H.A, H.A);
                SetzeEnde(*linie, detail::StartPunkt(*bogen));
                VerbindeEinschwenkMitWerkzeugKontur(*bogen, Band, Versetzt, amBeginn);
                vorne.push_back(std::move(linie));
                vorne.push_back(std::move(bogen));
            } else {
                vorne.push_back(FuehrungsKopie(*ein.front(), H.A, H.A));
            }
            break;
        }
        }
    }
    TEntityListe hinten;
    const auto& aus = Teile.Ausstieg;
    if (!aus.empty()) {
        switch (Verfahren) {
        case 1: {
            auto l = FuehrungsKopie(*aus.front(), H.B, H.B);
            if (!Band.empty())
                SetzeStart(*l, detail::EndPunkt(*Band.back()));
            hinten.push_back(std::move(l));
            break;
        }
        case 3: {
            const TLinienPunkte t = Verschoben(*aus.front(), seite, R);
            auto rueckzug = FuehrungsKopie(*aus.front(), H.B, H.H);
            AlsLinie(*rueckzug, t.Start, t.Start);
            VerbindeAusschwenkMitWerkzeugKontur(*rueckzug, Band, Versetzt, amBeginn);
            auto tangente = FuehrungsKopie(*aus.front(), H.H, H.H);
            AlsLinie(*tangente, t.Start, t.Ende);
            auto abfahrt = FuehrungsKopie(*aus.back(), H.H, H.H);
            SetzeStart(*abfahrt, Verschoben(*aus.back(), seite, R).Start);
            hinten.push_back(std::move(rueckzug));
            hinten.push_back(std::move(tangente));
            hinten.push_back(std::move(abfahrt));
            break;
        }
        case 4: {
            const TPunkt2 von = Band.empty() ? detail::StartPunkt(*aus.front()) : detail::EndPunkt(*Band.back());
            hinten.push_back(BogenSehne(*aus.front(), von, detail::EndPunkt(*aus.front()), H.B));
            break;
        }
        default: { // 0 and 2
            if (aus.size() >= 2) {
                auto bogen = FuehrungsKopie(*aus[0], H.B, H.B);
                bogen->P2.X -= R;
                VerbindeAusschwenkMitWerkzeugKontur(*bogen, Band, Versetzt, amBeginn);
                auto linie = FuehrungsKopie(*aus[1], H.B, H.B);
                SetzeStart(*linie, detail::EndPunkt(*bogen));
                hinten.push_back(std::move(bogen));
                hinten.push_back(std::move(linie));
            } else {
                hinten.push_back(FuehrungsKopie(*aus.front(), H.B, H.B));
            }
            break;
        }
        }
    }
    for (auto& e : Band)
        vorne.push_back(std::move(e));
    for (auto& e : hinten)
        vorne.push_back(std::move(e));
    Band = std::move(vorne);
}

} // namespace tool_band_detail

TBandHoehen BerechneBandHoehen(const TEbeneData& Ebene, const TSelectListData& Selektion, int Werkzeug,
                               Extended Plattenstaerke, Extended SichererZOffset)
{
    const bool entgraten = Werkzeug == werkzeug_index::Entgraten;
    const bool absteigend = Ebene.EndZ <= Ebene.StartZ;
    const Extended startZ = Ebene.StartZ;
    const Extended endZ = Ebene.EndZ;
    TBandHoehen h;
    h.H = SichererZOffset + Plattenstaerke - (entgraten ? startZ : endZ);
    if (Selektion.Art == selektion_art::Schraeg) {
        if (entgraten) {
            h.A = absteigend ? 0 : startZ - endZ;
            h.B = absteigend ? endZ - startZ : 0;
        } else {
            h.A = absteigend ? startZ - endZ : 0;
            h.B = absteigend ? 0 : endZ - startZ;
        }
    }
    h.S = h.A;
    h.E = h.B;
    return h;
}

TEntityListePtr ErstelleWerkzeugBand(const TWerkzeugbahnUmgebung& Umgebung, const TSelectListData& Selektion,
                                     const TEbeneData& Ebene, int Werkzeug, Extended D, const TBandHoehen& Hoehen)
{
    using namespace tool_band_detail;
    const EntryListCNC* liste = Selektion.CNCListe[Werkzeug].get();
    if (liste == nullptr)
        liste = Selektion.EntryListe.get();
    // Under controller compensation the band shows the lead moves as the NC writer writes them,
    // reachable by the control: a straight lead of the selection's own list gets the writer's lead
    // arc (a program read back shows its moves as they are).
    TEntityListePtr erreichbar;
    std::uint8_t verfahren = Selektion.Anfahren[Werkzeug];
    if (liste != nullptr && Selektion.AlsG40 == 0 &&
        (Selektion.Befehlstyp == kontur_type::G41 || Selektion.Befehlstyp == kontur_type::G42)) {
        erreichbar = KopiereEntityListe(liste);
        bool mitBogen = Selektion.CNCListe[Werkzeug] != nullptr && verfahren <= einschwenk::NurBogen &&
                        ErgaenzeGeradeFuehrungen(*erreichbar, Selektion.Befehlstyp);
        const TFuehrungsAnpassung f = MacheFuehrungenErreichbar(*erreichbar, Selektion.Befehlstyp, D / 2);
        if (mitBogen && f.Unerreichbar) {
            // No lead fits (the writer leaves the contour out): the band shows the lead as drawn.
            erreichbar = KopiereEntityListe(liste);
            mitBogen = false;
            if (MacheFuehrungenErreichbar(*erreichbar, Selektion.Befehlstyp, D / 2).Geaendert)
                liste = erreichbar.get();
        } else if (f.Geaendert || mitBogen) {
            liste = erreichbar.get();
        }
        if (mitBogen && verfahren == einschwenk::Gerade)
            verfahren = einschwenk::GeradeBogen;
    }
    const TEntityListe leer;
    const TBandTeile teile = TeileNachFlags(liste != nullptr ? *liste : leer);
    TBandBauer bauer(Umgebung, Selektion, Ebene, D, Hoehen);
    TMittellinie m = bauer.Mittellinie(teile.Kontur);
    if (!m.Band)
        return nullptr;
    BerechneWerkzeugKonturRaender(*m.Band, teile, verfahren, Selektion, D / 2, Hoehen, m.Versetzt);
    return std::move(m.Band);
}

void BerechneWerkzeugKonturParallel(const TWerkzeugbahnUmgebung& Umgebung, TSelectListData& Selektion,
                                    const TEbeneData& Ebene, Extended Plattenstaerke)
{
    for (auto& band : Selektion.WerkzeugBahnen)
        band.reset();
    if (!Selektion.EntryListe || Selektion.EntryListe->empty())
        return;
    MitFehlerbericht(Umgebung, 650, "Werkzeugkontur berechnen", 641, "Unerwarteter Fehler!", [&] {
        for (int k = werkzeug_index::Schruppen; k <= werkzeug_index::Entgraten; ++k) {
            if (!WerkzeugBenutzt(Ebene, k))
                continue;
            const Extended d = WerkzeugDurchmesser(Umgebung, Ebene.Werkzeug[k]);
            const TBandHoehen h =
                BerechneBandHoehen(Ebene, Selektion, k, Plattenstaerke, Umgebung.Einstellungen.ZEditSichererZOffset);
            Selektion.WerkzeugBahnen[k] = ErstelleWerkzeugBand(Umgebung, Selektion, Ebene, k, d, h);
        }
    });
}

} // namespace veltocam::toolpath
