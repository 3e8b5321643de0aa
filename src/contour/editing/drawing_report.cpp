#include "contour/editing/drawing_report.h"

#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "drawing/extents.h"
#include "platform/numbers.h"

namespace veltocam::contour {

using drawing::Extended;
using drawing::TIntDxfEntity;

namespace drawing_report_detail {

std::string Rechtsbuendig(std::string Text, std::size_t Breite)
{
    if (Text.size() < Breite)
        Text.insert(0, Breite - Text.size(), ' ');
    return Text;
}

std::string Fest(Extended Wert, int Stellen, std::size_t Breite)
{
    return Rechtsbuendig(platform::RealZuFestText(Wert, Stellen), Breite);
}

std::string Anzahl(long Wert, std::size_t Breite)
{
    return Rechtsbuendig(std::to_string(Wert), Breite);
}

struct Gruppe {
    const TIntDxfEntity* Element;
    long Anzahl;
};

// The groups of one kind in the order they were first met, found by their two values: two values
// are the same when their thousandfold, rounded half to even, is equal.
struct Gruppen {
    std::vector<Gruppe> Liste;
    std::map<std::pair<Extended, Extended>, std::size_t> Index;

    auto begin() const { return Liste.begin(); }
    auto end() const { return Liste.end(); }
};

void Einordnen(Gruppen& G, const TIntDxfEntity& E, bool NachRadius)
{
    const Extended a = std::nearbyint((NachRadius ? E.P2.X : E.P1.Z) * 1000);
    const Extended b = std::nearbyint((NachRadius ? E.P1.Z : E.P2.Z) * 1000);
    // A value that is not a number equals nothing, not even itself: a group of its own.
    if (std::isnan(a) || std::isnan(b)) {
        G.Liste.push_back({&E, 1});
        return;
    }
    const auto [it, neu] = G.Index.try_emplace({a, b}, G.Liste.size());
    if (neu)
        G.Liste.push_back({&E, 1});
    else
        ++G.Liste[it->second].Anzahl;
}

std::string Wert(Extended W)
{
    return Fest(W, 4, 5);
}

} // namespace drawing_report_detail

std::string NullpunktEintrag(const std::string& Bezeichnung, Extended X, Extended Y)
{
    std::string Text = Bezeichnung;
    if (Text.size() < 13)
        Text.append(13 - Text.size(), ' ');
    return Text + ": X=" + drawing_report_detail::Wert(X) + " Y=" + drawing_report_detail::Wert(Y);
}

bool NullpunktAusEintrag(const std::string& Eintrag, Extended& X, Extended& Y)
{
    const auto px = Eintrag.find("X=");
    const auto py = Eintrag.find("Y=");
    if (px == std::string::npos || py == std::string::npos || py < px + 2)
        return false;
    const auto x = platform::TextZuReal(std::string_view(Eintrag).substr(px + 2, py - px - 2));
    const auto y = platform::TextZuReal(std::string_view(Eintrag).substr(py + 2, 20));
    if (!x || !y)
        return false;
    X = *x;
    Y = *y;
    return true;
}

TDxfInfo SetzeDXFInfo(drawing::TDxf& Zeichnung, drawing::TEntityListe& DowelListe,
                      const TDxfInfoEingabe& Eingabe)
{
    using namespace drawing_report_detail;
    namespace art = drawing::entity_art;
    TDxfInfo Info;
    Info.OffsetX = Eingabe.FeldX;
    Info.OffsetY = Eingabe.FeldY;
    Info.OffsetZ = Eingabe.FeldZ;
    const int Wahl = Eingabe.AutoErkennung;
    std::vector<std::string> Zeilen;

    // 1. groups by kind, radius and height
    Gruppen Linien, Boegen, Kreise, Punkte;
    long Texte = 0;
    for (const auto& e : Zeichnung.Elemente) {
        switch (e->Art) {
        case art::Linie: Einordnen(Linien, *e, false); break;
        case art::Kreis: Einordnen(Kreise, *e, true); break;
        case art::Bogen: Einordnen(Boegen, *e, true); break;
        case art::Punkt: Einordnen(Punkte, *e, true); break;
        case art::Text: ++Texte; break;
        default: break;
        }
    }

    // 2. what the reader split
    Zeilen.push_back("Gefundene Objekte:");
    const struct {
        std::int32_t Anzahl;
        const char* Vorne;
        const char* Hinten;
    } Zerlegt[] = {
        {Zeichnung.AnzahlEllipsen, "  Ellipsen:     ", "  wurden in einzelne B\xF6gen zerlegt"},
        {Zeichnung.AnzahlPolylinien, "  Polylinien:   ", "  wurden in einzelne Linien zerlegt"},
        {Zeichnung.AnzahlLWPolylinien, "  LW-Polylinien:", "  wurden in einzelne Linien zerlegt"},
        {Zeichnung.AnzahlSplines, "  Spline:       ", "  wurden in einzelne B\xF6gen und Linien zerlegt"},
    };
    for (const auto& z : Zerlegt)
        if (z.Anzahl > 0)
            Zeilen.push_back(z.Vorne + Anzahl(z.Anzahl, 3) + z.Hinten);
    if (Texte > 0)
        Zeilen.push_back("  Texte:        " + Anzahl(Texte, 3) + "  gefunden");

    // 3. one line per group
    for (const Gruppe& g : Linien)
        Zeilen.push_back("  Linien: " + Anzahl(g.Anzahl, 9) + "  mit  Z1=" + Fest(g.Element->P1.Z, 2, 7) +
                         " mm  Z2=" + Fest(g.Element->P2.Z, 2, 6) + " mm");
    const auto RundeGruppen = [&](const Gruppen& G, const char* Kopf) {
        for (const Gruppe& g : G)
            Zeilen.push_back(Kopf + Anzahl(g.Anzahl, 9) + "  mit   \xD8=" + Fest(2 * g.Element->P2.X, 2, 7) +
                             " mm   Z=" + Fest(g.Element->P1.Z, 2, 6) + " mm");
    };
    RundeGruppen(Boegen, "  B\xF6gen:  ");
    RundeGruppen(Kreise, "  Kreise: ");
    RundeGruppen(Punkte, "  Punkte: ");
    // what the reader left out or collapsed (missing blocks, degenerate curves)
    if (!Zeichnung.LadeHinweise.empty()) {
        Zeilen.push_back("");
        for (const std::string& h : Zeichnung.LadeHinweise)
            Zeilen.push_back("  " + h);
    }

    // 4. smallest and largest circle; on equal radii the earlier group wins
    const TIntDxfEntity* Kleinster = nullptr;
    const TIntDxfEntity* Groesster = nullptr;
    for (const Gruppe& g : Kreise) {
        if (!Groesster || g.Element->P2.X > Groesster->P2.X)
            Groesster = g.Element;
        if (!Kleinster || g.Element->P2.X < Kleinster->P2.X)
            Kleinster = g.Element;
    }
    std::optional<drawing::TPunkt3D> DowelOderGroesster;
    if (Groesster)
        DowelOderGroesster = Groesster->P1;

    // 5. the candidate list starts with the drawing's own origin
    Info.Kandidaten.push_back("ORIGINAL     : X=0.0000 Y=0.0000");
    const auto Hinzu = [&](const std::string& Bezeichnung, Extended X, Extended Y, bool Auswaehlen) {
        Info.Kandidaten.push_back(NullpunktEintrag(Bezeichnung, X, Y));
        if (Auswaehlen)
            Info.AuswahlIndex = static_cast<int>(Info.Kandidaten.size()) - 1;
    };

    // 6. centre mark
    for (const auto& b : Zeichnung.Bloecke)
        if (b->Name.find("CENTERMARKSYMBOL") != std::string::npos) {
            Zeilen.push_back("");
            Zeilen.push_back("CENTERMARKSYMBOL erkannt");
            Info.CentermarkSymbolErkannt = true;
            break;
        }

    // 7. smallest and largest circle as candidates
    if (Kleinster && (Kleinster->P1.X != 0 || Kleinster->P1.Y != 0))
        Hinzu("MIN KREIS", Kleinster->P1.X, Kleinster->P1.Y, Wahl == nullpunkt_auto::KleinsterKreis);
    if (Groesster && (Groesster->P1.X != 0 || Groesster->P1.Y != 0))
        Hinzu("MAX KREIS", Groesster->P1.X, Groesster->P1.Y,
              Wahl == nullpunkt_auto::DowelOderGroesster || Wahl == nullpunkt_auto::GroessterKreis);

    // 8. dowel circles
    const bool DowelWahl = Wahl == nullpunkt_auto::DowelOderGroesster || Wahl == nullpunkt_auto::Dowel;
    const auto Dowel = [&](const TIntDxfEntity& D) {
        for (auto& e : Zeichnung.Elemente)
            if (e->Art == art::Kreis && e->P2.X == D.P2.X && e->P1.X == D.P1.X && e->P1.Y == D.P1.Y)
                e->AnzeigeFarbe = drawing::DuebelFarbe;
        if (!Info.DowelSymbolErkannt) {
            if (DowelWahl)
                DowelOderGroesster = D.P1;
            Zeilen.push_back("");
        }
        Zeilen.push_back("DOWELSYMBOL f\xFCr Nullpunkt Offset erkannt X=" + Wert(D.P1.X) + " Y=" + Wert(D.P1.Y));
        Hinzu("DOWELSYMBOL", D.P1.X, D.P1.Y, !Info.DowelSymbolErkannt && DowelWahl);
        Info.DowelSymbolErkannt = true;
    };
    if (DowelListe.empty()) {
        for (const auto& b : Zeichnung.Bloecke)
            if (b->Name.find("DOWELSYMBOL") != std::string::npos && b->Elemente)
                for (const auto& e : *b->Elemente)
                    if (e->Art == art::Kreis) {
                        DowelListe.push_back(std::make_unique<TIntDxfEntity>(*e));
                        Dowel(*DowelListe.back());
                    }
    } else {
        for (const auto& d : DowelListe)
            if (d->Art == art::Kreis)
                Dowel(*d);
    }

    // 9. corners of the extents, dowel marks left out
    Zeichnung.BerechneGrenzen(20, false, false);
    const Extended MinX = Zeichnung.GrenzeMin.X, MinY = Zeichnung.GrenzeMin.Y;
    const Extended MaxX = Zeichnung.GrenzeMax.X, MaxY = Zeichnung.GrenzeMax.Y;
    const struct {
        const char* Bezeichnung;
        Extended X, Y;
        int Wahl;
    } Ecken[] = {
        {"Links-Unten", MinX, MinY, nullpunkt_auto::LinksUnten},
        {"Links-Oben", MinX, MaxY, nullpunkt_auto::LinksOben},
        {"Rechts-Unten", MaxX, MinY, nullpunkt_auto::RechtsUnten},
        {"Rechts-Oben", MaxX, MaxY, nullpunkt_auto::RechtsOben},
    };
    for (const auto& e : Ecken)
        Hinzu(e.Bezeichnung, e.X, e.Y, Wahl == e.Wahl);

    // 10. the offsets
    if (Eingabe.OffsetAusSEL) {
        Hinzu("GELADEN", Info.OffsetX, Info.OffsetY, true);
    } else {
        const auto Setze = [&](Extended X, Extended Y) {
            Info.OffsetX = X;
            Info.OffsetY = Y;
        };
        switch (Wahl) {
        case nullpunkt_auto::DowelOderGroesster:
            if (DowelOderGroesster)
                Setze(DowelOderGroesster->X, DowelOderGroesster->Y);
            break;
        case nullpunkt_auto::Dowel:
            if (Info.DowelSymbolErkannt && DowelOderGroesster)
                Setze(DowelOderGroesster->X, DowelOderGroesster->Y);
            break;
        case nullpunkt_auto::KleinsterKreis:
            if (Kleinster)
                Setze(Kleinster->P1.X, Kleinster->P1.Y);
            break;
        case nullpunkt_auto::GroessterKreis:
            if (Groesster)
                Setze(Groesster->P1.X, Groesster->P1.Y);
            break;
        case nullpunkt_auto::LinksUnten:
        case nullpunkt_auto::LinksOben:
        case nullpunkt_auto::RechtsUnten:
        case nullpunkt_auto::RechtsOben: {
            const auto& e = Ecken[Wahl - nullpunkt_auto::LinksUnten];
            Setze(e.X, e.Y);
            break;
        }
        default:
            Hinzu("AUS-VARIANTE", Info.OffsetX, Info.OffsetY, true);
            break;
        }
    }

    // 11. the drawing is measured from the offsets
    Zeichnung.Nullpunkt.X = Info.OffsetX;
    Zeichnung.Nullpunkt.Y = Info.OffsetY;
    Zeichnung.Nullpunkt.Z = Info.OffsetZ;

    // 12. the file block heads the report
    const auto Mass = [](const char* Text, Extended W) { return Text + Fest(W, 4, 9) + " mm"; };
    const Extended MinZ = Zeichnung.GrenzeMin.Z, MaxZ = Zeichnung.GrenzeMax.Z;
    Info.Bericht = {
        "Informationen \xFC" "ber die Datei:",
        "  " + Eingabe.DateiName,
        "",
        Mass("  X Abmessung Min: ", MinX),
        Mass("  X Abmessung Max: ", MaxX),
        Mass("  X Abmessung Ges: ", MaxX - MinX),
        "",
        Mass("  Y Abmessung Min: ", MinY),
        Mass("  Y Abmessung Max: ", MaxY),
        Mass("  Y Abmessung Ges: ", MaxY - MinY),
        "",
        Mass("  Z Abmessung Min: ", MinZ),
        Mass("  Z Abmessung Max: ", MaxZ),
        Mass("  Z Abmessung Ges: ", MaxZ - MinZ),
        "",
    };
    Info.Bericht.insert(Info.Bericht.end(), std::make_move_iterator(Zeilen.begin()), std::make_move_iterator(Zeilen.end()));
    return Info;
}

} // namespace veltocam::contour
