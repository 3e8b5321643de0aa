#include "contour/editing/drawing_report.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "drawing/extents.h"
#include "platform/numbers.h"

namespace veltocam::contour {

using drawing::Extended;
using drawing::TIntDxfEntity;

namespace drawing_report_detail {

// Appends Text right-aligned in a field of Breite characters (wider texts stand as they are).
void HaengeRechtsbuendigAn(std::string& Ziel, std::string_view Text, std::size_t Breite)
{
    if (Text.size() < Breite)
        Ziel.append(Breite - Text.size(), ' ');
    Ziel.append(Text);
}

void HaengeFestAn(std::string& Ziel, Extended Wert, int Stellen, std::size_t Breite)
{
    char Puffer[64];
    const auto [Ende, Fehler] = std::to_chars(Puffer, Puffer + sizeof Puffer, static_cast<double>(Wert),
                                              std::chars_format::fixed, Stellen);
    if (Fehler == std::errc())
        HaengeRechtsbuendigAn(Ziel, std::string_view(Puffer, static_cast<std::size_t>(Ende - Puffer)), Breite);
    else
        HaengeRechtsbuendigAn(Ziel, platform::RealZuFestText(Wert, Stellen), Breite);
}

void HaengeAnzahlAn(std::string& Ziel, long Wert, std::size_t Breite)
{
    char Puffer[24];
    const auto Ende = std::to_chars(Puffer, Puffer + sizeof Puffer, Wert).ptr;
    HaengeRechtsbuendigAn(Ziel, std::string_view(Puffer, static_cast<std::size_t>(Ende - Puffer)), Breite);
}

struct Gruppe {
    const TIntDxfEntity* Element;
    long Anzahl;
};

// A group's two values: the thousandfold, rounded half to even, of radius and height for circles,
// arcs and points, of both heights for lines.
struct Schluessel {
    Extended a, b;

    Schluessel(const TIntDxfEntity& E, bool NachRadius)
        // rint rounds half to even like nearbyint, without saving the floating-point state each time
        : a(std::rint((NachRadius ? E.P2.X : E.P1.Z) * 1000)), b(std::rint((NachRadius ? E.P1.Z : E.P2.Z) * 1000))
    {
    }
    // A value that is not a number equals nothing, not even itself.
    bool operator==(const Schluessel& k) const { return a == k.a && b == k.b; }
    bool Zahl() const { return !std::isnan(a) && !std::isnan(b); }
};

// Equal keys hash equally: both values are whole numbers, which a double holds exactly up to
// 2^53 and rounds alike beyond; +0 and -0 hash as one. A whole number's low mantissa bits are
// zero, so the bits are mixed through before the table takes its low bits.
std::uint64_t Streuwert(const Schluessel& k)
{
    const auto Bits = [](Extended w) { return std::bit_cast<std::uint64_t>(static_cast<double>(w) + 0.0); };
    const auto Mische = [](std::uint64_t x) {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ULL;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    };
    return Mische(Bits(k.a) ^ Mische(Bits(k.b)));
}

// The groups of one kind in the order they were first met. A drawing may hold 100,000 radii, so
// the groups are found through an open-addressed table: each place holds the upper half of the
// key's hash and the group number + 1 (0 where free); a key is compared with the group's first
// element only where the hash halves agree.
class Gruppen {
public:
    // Hoechstens: how many elements the drawing has. The table gets room for all of them at once,
    // zeroed by the system, so that only the places in use cost memory.
    Gruppen(bool NachRadius, std::size_t Hoechstens) : NachRadius(NachRadius), Hoechstens(Hoechstens) {}

    // True when E starts a new group.
    bool Einordnen(const TIntDxfEntity& E)
    {
        const Schluessel k(E, NachRadius);
        if (!k.Zahl()) {
            Neu(E);
            return true;
        }
        if (!Plaetze)
            Anlegen();
        const std::uint64_t h = Streuwert(k);
        const std::uint64_t Marke = h & 0xFFFFFFFF00000000ULL;
        for (std::size_t i = h & Maske;; i = (i + 1) & Maske) {
            const std::uint64_t p = Plaetze[i];
            if (p == 0) {
                Plaetze[i] = Marke | (Liste.size() + 1);
                Neu(E);
                return true;
            }
            const std::size_t g = (p & 0xFFFFFFFFULL) - 1;
            if ((p & 0xFFFFFFFF00000000ULL) == Marke && Schluessel(*Liste[g].Element, NachRadius) == k) {
                ++Liste[g].Anzahl;
                return false;
            }
        }
    }

    std::size_t size() const { return Liste.size(); }
    const Gruppe& operator[](std::size_t i) const { return Liste[i]; }

private:
    void Neu(const TIntDxfEntity& E)
    {
        if (Liste.empty())
            Liste.reserve(Hoechstens);
        Liste.push_back({&E, 1});
    }

    void Anlegen()
    {
        // at most half full: 2^32 groups are far beyond any drawing's memory
        const std::size_t n = std::bit_ceil(std::max<std::size_t>(16, 2 * Hoechstens));
        Plaetze.reset(static_cast<std::uint64_t*>(std::calloc(n, sizeof(std::uint64_t))));
        if (!Plaetze)
            throw std::bad_alloc();
        Maske = n - 1;
    }

    struct Freigabe {
        void operator()(std::uint64_t* p) const noexcept { std::free(p); }
    };

    bool NachRadius;
    std::size_t Hoechstens;
    std::vector<Gruppe> Liste;
    std::unique_ptr<std::uint64_t[], Freigabe> Plaetze;
    std::size_t Maske = 0;
};

std::string Wert(Extended W)
{
    std::string Text;
    HaengeFestAn(Text, W, 4, 5);
    return Text;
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

    // 1. groups by kind, radius and height
    const std::size_t n = Zeichnung.Elemente.size();
    Gruppen Linien(false, n), Boegen(true, n), Kreise(true, n), Punkte(true, n);
    long Texte = 0;
    // smallest and largest circle, taken as each new circle group starts: on equal radii the
    // earlier group wins
    const TIntDxfEntity* Kleinster = nullptr;
    const TIntDxfEntity* Groesster = nullptr;
    const auto NeuerKreis = [&](const TIntDxfEntity& K) {
        if (!Groesster || K.P2.X > Groesster->P2.X)
            Groesster = &K;
        if (!Kleinster || K.P2.X < Kleinster->P2.X)
            Kleinster = &K;
    };
    const auto& Alle = Zeichnung.Elemente;
    for (std::size_t i = 0; i < Alle.size(); ++i) {
        if (i + drawing::VorausLadenAbstand < Alle.size())
            drawing::ElementVorausLaden(Alle[i + drawing::VorausLadenAbstand].get());
        const TIntDxfEntity& e = *Alle[i];
        switch (e.Art) {
        case art::Linie: Linien.Einordnen(e); break;
        case art::Kreis:
            if (Kreise.Einordnen(e))
                NeuerKreis(e);
            break;
        case art::Bogen: Boegen.Einordnen(e); break;
        case art::Punkt: Punkte.Einordnen(e); break;
        case art::Text: ++Texte; break;
        default: break;
        }
    }

    // 2. the largest circle is the zero point unless a dowel is found
    std::optional<drawing::TPunkt3D> DowelOderGroesster;
    if (Groesster)
        DowelOderGroesster = Groesster->P1;

    // 3. the candidate list starts with the drawing's own origin
    Info.Kandidaten.push_back("ORIGINAL     : X=0.0000 Y=0.0000");
    const auto Hinzu = [&](const std::string& Bezeichnung, Extended X, Extended Y, bool Auswaehlen) {
        Info.Kandidaten.push_back(NullpunktEintrag(Bezeichnung, X, Y));
        if (Auswaehlen)
            Info.AuswahlIndex = static_cast<int>(Info.Kandidaten.size()) - 1;
    };

    // 4. centre mark; the lines on marks and dowels close the report
    std::vector<std::string> Schluss;
    for (const auto& b : Zeichnung.Bloecke)
        if (b->Name.find("CENTERMARKSYMBOL") != std::string::npos) {
            Schluss.push_back("");
            Schluss.push_back("CENTERMARKSYMBOL erkannt");
            Info.CentermarkSymbolErkannt = true;
            break;
        }

    // 5. smallest and largest circle as candidates
    if (Kleinster && (Kleinster->P1.X != 0 || Kleinster->P1.Y != 0))
        Hinzu("MIN KREIS", Kleinster->P1.X, Kleinster->P1.Y, Wahl == nullpunkt_auto::KleinsterKreis);
    if (Groesster && (Groesster->P1.X != 0 || Groesster->P1.Y != 0))
        Hinzu("MAX KREIS", Groesster->P1.X, Groesster->P1.Y,
              Wahl == nullpunkt_auto::DowelOderGroesster || Wahl == nullpunkt_auto::GroessterKreis);

    // 6. dowel circles
    const bool DowelWahl = Wahl == nullpunkt_auto::DowelOderGroesster || Wahl == nullpunkt_auto::Dowel;
    const auto Dowel = [&](const TIntDxfEntity& D) {
        for (auto& e : Zeichnung.Elemente)
            if (e->Art == art::Kreis && e->P2.X == D.P2.X && e->P1.X == D.P1.X && e->P1.Y == D.P1.Y)
                e->AnzeigeFarbe = drawing::DuebelFarbe;
        if (!Info.DowelSymbolErkannt) {
            if (DowelWahl)
                DowelOderGroesster = D.P1;
            Schluss.push_back("");
        }
        Schluss.push_back("DOWELSYMBOL f\xFCr Nullpunkt Offset erkannt X=" + Wert(D.P1.X) + " Y=" + Wert(D.P1.Y));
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

    // 7. corners of the extents, dowel marks left out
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

    // 8. the offsets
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

    // 9. the drawing is measured from the offsets
    Zeichnung.Nullpunkt.X = Info.OffsetX;
    Zeichnung.Nullpunkt.Y = Info.OffsetY;
    Zeichnung.Nullpunkt.Z = Info.OffsetZ;

    // 10. the report: the file block, what the reader split, one line per group, what it left out,
    // marks and dowels. A drawing of many radii has as many lines; they are written into one text.
    std::string& T = Info.Bericht;
    std::size_t Umfang = 2048 + Eingabe.DateiName.size() +
                         64 * (Linien.size() + Boegen.size() + Kreise.size() + Punkte.size());
    for (const std::string& h : Zeichnung.LadeHinweise)
        Umfang += h.size() + 3;
    for (const std::string& z : Schluss)
        Umfang += z.size() + 1;
    T.reserve(Umfang);
    const auto Zeile = [&T](std::string_view Text) {
        T += Text;
        T += '\n';
    };
    const auto Mass = [&](const char* Text, Extended W) {
        T += Text;
        HaengeFestAn(T, W, 4, 9);
        T += " mm\n";
    };
    const Extended MinZ = Zeichnung.GrenzeMin.Z, MaxZ = Zeichnung.GrenzeMax.Z;
    Zeile("Informationen \xFC" "ber die Datei:");
    T += "  ";
    Zeile(Eingabe.DateiName);
    Zeile("");
    Mass("  X Abmessung Min: ", MinX);
    Mass("  X Abmessung Max: ", MaxX);
    Mass("  X Abmessung Ges: ", MaxX - MinX);
    Zeile("");
    Mass("  Y Abmessung Min: ", MinY);
    Mass("  Y Abmessung Max: ", MaxY);
    Mass("  Y Abmessung Ges: ", MaxY - MinY);
    Zeile("");
    Mass("  Z Abmessung Min: ", MinZ);
    Mass("  Z Abmessung Max: ", MaxZ);
    Mass("  Z Abmessung Ges: ", MaxZ - MinZ);
    Zeile("");

    Zeile("Gefundene Objekte:");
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
        if (z.Anzahl > 0) {
            T += z.Vorne;
            HaengeAnzahlAn(T, z.Anzahl, 3);
            Zeile(z.Hinten);
        }
    if (Texte > 0) {
        T += "  Texte:        ";
        HaengeAnzahlAn(T, Texte, 3);
        Zeile("  gefunden");
    }

    const auto GruppenZeile = [&](const char* Kopf, const Gruppe& g, const char* Mitte, Extended W1,
                                  const char* Trenner, Extended W2) {
        T += Kopf;
        HaengeAnzahlAn(T, g.Anzahl, 9);
        T += Mitte;
        HaengeFestAn(T, W1, 2, 7);
        T += Trenner;
        HaengeFestAn(T, W2, 2, 6);
        T += " mm\n";
    };
    const auto FuerJedeGruppe = [](const Gruppen& G, const auto& Aktion) {
        for (std::size_t i = 0; i < G.size(); ++i) {
            if (i + drawing::VorausLadenAbstand < G.size())
                drawing::ElementVorausLaden(G[i + drawing::VorausLadenAbstand].Element);
            Aktion(G[i]);
        }
    };
    FuerJedeGruppe(Linien, [&](const Gruppe& g) {
        GruppenZeile("  Linien: ", g, "  mit  Z1=", g.Element->P1.Z, " mm  Z2=", g.Element->P2.Z);
    });
    const auto RundeGruppen = [&](const Gruppen& G, const char* Kopf) {
        FuerJedeGruppe(G, [&](const Gruppe& g) {
            GruppenZeile(Kopf, g, "  mit   \xD8=", 2 * g.Element->P2.X, " mm   Z=", g.Element->P1.Z);
        });
    };
    RundeGruppen(Boegen, "  B\xF6gen:  ");
    RundeGruppen(Kreise, "  Kreise: ");
    RundeGruppen(Punkte, "  Punkte: ");
    // what the reader left out or collapsed (missing blocks, degenerate curves)
    if (!Zeichnung.LadeHinweise.empty()) {
        Zeile("");
        for (const std::string& h : Zeichnung.LadeHinweise) {
            T += "  ";
            Zeile(h);
        }
    }
    for (const std::string& z : Schluss)
        Zeile(z);
    return Info;
}

} // namespace veltocam::contour
