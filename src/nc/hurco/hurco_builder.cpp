#include "nc/hurco/hurco_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <system_error>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "platform/codepage.h"
#include "platform/utilities.h"

namespace veltocam::nc {

namespace {

const std::string HurcoBauOrt = "Hurco Daten erstellen";
const std::string HurcoBauFehler = "Fehler beim erstellen der Hurco Daten";

// Fixed point with 10 decimals, trailing zeros dropped; optionally without "-" before zero.
std::string HurcoZahl(drawing::Extended Wert, bool OhneMinusNull = false)
{
    std::string t = platform::FormatSicher("%.10f", {static_cast<long double>(Wert)});
    if (OhneMinusNull)
        platform::EntferneMinusBeiNull(t);
    return platform::EntferneNachkommaNullen(t);
}

std::string HurcoGanz(drawing::Extended Wert) { return std::to_string(std::llround(Wert)); }

std::string HurcoHoeheText(drawing::Extended Wert)
{
    std::string t = platform::FormatSicher("%5.2f", {static_cast<long double>(Wert)});
    platform::EntferneMinusBeiNull(t);
    return t;
}

std::string HurcoVorschubText(drawing::Extended Wert)
{
    return platform::FormatSicher("%4d", {static_cast<std::int64_t>(std::llround(Wert))});
}

std::string HurcoWzText(int T) { return platform::FormatSicher("%2d", {static_cast<std::int64_t>(T)}); }

bool HurcoIstEilgang(const drawing::TIntDxfEntity* E) { return E && E->Typ >= 11 && E->Typ <= 13; }
bool HurcoIstG41(int Typ) { return Typ == 2 || Typ == 5 || Typ == 8; }
bool HurcoIstG42(int Typ) { return Typ == 3 || Typ == 6 || Typ == 9; }
bool HurcoIstG40(int Typ) { return Typ == 1 || Typ == 4 || Typ == 7; }

enum class THurcoKorrektur { G40, G41, G42 };

// Fails with a report when the block lacks the field.
struct THurcoFeldSetzer {
    IHurcoMeldungen& M;
    bool Setze(const THurcoKnoten* Satz, int N, const std::string& Text) const
    {
        THurcoKnoten* w = GetHurcoSatzWert(Satz, N, M);
        if (!w)
            return false;
        w->Daten.Wert = Text;
        return true;
    }
};

// The build itself; false ends it (the failure has been reported).
class THurcoBauer {
public:
    THurcoBauer(THurcoBaum& Baum_, const THurcoDefinitionen& Liste_, const THurcoBauDaten& Daten_, IHurcoMeldungen& M_)
        : Baum(Baum_), Liste(Liste_), D(Daten_), M(M_), F{M_}
    {
    }

    bool Bauen(const std::string& CNCDatei);

private:
    THurcoBaum& Baum;
    const THurcoDefinitionen& Liste;
    const THurcoBauDaten& D;
    IHurcoMeldungen& M;
    THurcoFeldSetzer F;

    int N = 1, T = 0;
    THurcoKnoten* Akt = nullptr;
    THurcoKnoten* AktU = nullptr;
    THurcoKorrektur Korr = THurcoKorrektur::G40;
    bool NeueKontur = true, BohrenOffen = false, EilgangLauf = false;
    drawing::Extended Zc = 999.0, Zs = 999.0, Zmax = 999.0, Fc = 0;
    int ErsterTyp = 0;
    double RefX = 0, RefY = 0;
    int L1 = -1, L2 = -1, Lc = -1;
    struct {
        int Zyklus = 0, Werkzeug = 0, S = 0;
        drawing::Extended H1 = 0, H2 = 0, F = 0, Zustellung = 0, Verweil = 0;
    } Bohr;
    int Loecher = 0;

    void Fehler(const std::string& Meldung)
    {
        M.Bericht(HurcoBauOrt, HurcoBauFehler + " (Nr.:" + std::to_string(N - 1) + ")\r\n" + Meldung);
    }
    THurcoKnoten* Neu(THurcoKnoten* Nach, std::size_t Position)
    {
        THurcoKnoten* k = ErstelleHurcoSatz(Baum, Nach, Position, Liste);
        if (!k)
            Fehler("Satz-Definition " + std::to_string(Position) + " fehlt!");
        return k;
    }
    THurcoKnoten* LetztesKind(THurcoKnoten* Satz) const
    {
        return Satz && Satz->KinderAnzahl() > 0 ? Satz->Kind(Satz->KinderAnzahl() - 1) : nullptr;
    }
    THurcoKnoten* NeuerUntersatz(std::size_t Position)
    {
        THurcoKnoten* nach = LetztesKind(Akt);
        if (!nach) {
            Fehler("Satz ohne Unters\xE4tze: " + (Akt ? Akt->Daten.Wert : std::string()));
            return nullptr;
        }
        return Neu(nach, Position);
    }

    bool Marken();
    bool Kopfsaetze(const std::string& CNCDatei);
    bool Werkzeuge();
    bool Element(std::size_t i);
    bool Bohrung(const drawing::TIntDxfEntity& E, drawing::Extended SX, drawing::Extended SY, drawing::Extended EZ);
};

bool THurcoBauer::Marken()
{
    const auto& oben = Baum.Oben();
    THurcoKnoten* start = nullptr;
    for (const auto& k : oben)
        if (k->Daten.Art == HurcoSatz && k->Daten.SatzTyp == 0) {
            start = k.get();
            break;
        }
    THurcoKnoten* ende = nullptr;
    if (!oben.empty()) {
        THurcoKnoten* letzter = oben.back().get();
        if (letzter->Daten.Art == HurcoSatz && letzter->Daten.SatzTyp == 0 && letzter->KinderAnzahl() == 0) {
            ende = letzter;
        } else {
            for (std::size_t i = letzter->Position(); i-- > 0;)
                if (oben[i]->Daten.SatzTyp == 0) {
                    ende = oben[i].get();
                    break;
                }
        }
    }
    if (!start || !ende || ende == start || ende->Position() < start->Position()) {
        Fehler("Start- und Endmarke (Satz-Typ 0) nicht gefunden!");
        return false;
    }
    while (ende->Position() > start->Position() + 1)
        Baum.Loeschen(oben[ende->Position() - 1].get());
    Akt = start;
    return true;
}

bool THurcoBauer::Kopfsaetze(const std::string& CNCDatei)
{
    const std::string name = std::filesystem::path(CNCDatei).filename().string();
    for (const auto& k : Baum.Oben())
        if (k->Daten.Art == HurcoSatz && k->Daten.SatzTyp == 1) {
            if (F.Setze(k.get(), 4, name))
                F.Setze(k.get(), 8, "C:\\" + name);
            break;
        }
    for (const auto& k : Baum.Oben())
        if (k->Daten.Art == HurcoSatz && k->Daten.SatzTyp == 2) {
            const bool ok = F.Setze(k.get(), 4, HurcoZahl(D.SichererZOffset > 0.01 ? D.SichererZOffset : 2, true)) &&
                            F.Setze(k.get(), 9, "0") && F.Setze(k.get(), 10, "0");
            if (ok && D.MaxVerweilzeit > 0.001 && F.Setze(k.get(), 7, HurcoZahl(D.MaxVerweilzeit)))
                F.Setze(k.get(), 8, HurcoZahl(D.MaxVerweilzeit));
            break;
        }
    return true;
}

bool THurcoBauer::Werkzeuge()
{
    std::set<int> nummern;
    int vorher = 0;
    for (const auto& e : *D.Elemente) {
        if (e->StyleIndex > 0 && e->StyleIndex != vorher)
            nummern.insert(e->StyleIndex);
        vorher = e->StyleIndex;
    }
    const auto spalte = [](const std::vector<std::string>& Zeile, std::size_t i) {
        return i < Zeile.size() ? Zeile[i] : std::string();
    };
    for (int n : nummern) {
        const std::string gesucht = platform::cp1252Gross(D.WerkzeugWort + std::to_string(n));
        const std::vector<std::string>* zeile = nullptr;
        for (const auto& z : D.WerkzeugTabelle)
            if (platform::cp1252Gross(spalte(z, 1)) == gesucht) {
                zeile = &z;
                break;
            }
        if (!zeile)
            continue;
        const int art = HurcoWerkzeugArt(spalte(*zeile, 0));
        const double d = static_cast<double>(platform::StrToFloatSicher(spalte(*zeile, 2)));
        const double s = static_cast<double>(platform::StrToFloatSicher(spalte(*zeile, 3)));
        const double f = static_cast<double>(platform::StrToFloatSicher(spalte(*zeile, 5)));
        const double zustellung = static_cast<double>(platform::StrToFloatSicher(spalte(*zeile, 6)));
        const int z = platform::StrToIntSicher(spalte(*zeile, 7));
        if (z == 0) {
            M.Bericht(HurcoBauOrt, HurcoBauFehler + "\r\nIm Werkzeug ist keine Anzahl Schneiden angegeben! (Nr.: " +
                                       spalte(*zeile, 1) + ")");
            return false;
        }
        const double vc = std::fabs(s) * d * std::numbers::pi / 1000;
        const double fz = f / (std::max(std::fabs(s), 1.0) * std::max(z, 1));
        THurcoKnoten* k = Neu(Akt, static_cast<std::size_t>(4 + art));
        if (!k)
            return false;
        Akt = k;
        k->Daten.FeldName = "Nr.: " + std::to_string(n) + "  \xD8=" + platform::FormatSicher("%g", {static_cast<long double>(d)});
        const std::string nt = std::to_string(n);
        const bool gewinde = art == 3;
        (void)(F.Setze(k, 1, nt) && F.Setze(k, 3, HurcoZahl(d)) &&
               F.Setze(k, 4, gewinde ? HurcoGanz(std::fabs(s)) : "0") && F.Setze(k, 5, s < 0 ? "1" : "0") &&
               F.Setze(k, 6, "0") && (!gewinde || F.Setze(k, 7, HurcoZahl(zustellung))) &&
               F.Setze(k, 10, std::to_string(z)) && F.Setze(k, 12, gewinde ? "0" : HurcoZahl(vc)) &&
               F.Setze(k, 13, gewinde ? "0" : HurcoZahl(fz)) && F.Setze(k, 19, "1") && F.Setze(k, 20, nt) &&
               F.Setze(k, 21, nt) && F.Setze(k, 22, nt));
    }
    return true;
}

bool THurcoBauer::Bohrung(const drawing::TIntDxfEntity& E, drawing::Extended SX, drawing::Extended SY,
                          drawing::Extended EZ)
{
    RefX = SX;
    RefY = SY;
    const int c = E.Zyklus;
    const drawing::Extended H1 = std::max(Zc, D.PlattenOben), H2 = EZ;
    const drawing::Extended f = E.TextHoehe;
    const bool gleich = BohrenOffen && Bohr.Zyklus == c && Bohr.H1 == H1 && Bohr.H2 == H2 &&
                        Bohr.Werkzeug == E.StyleIndex && Bohr.S == E.Ausrichtung && Bohr.F == f &&
                        Bohr.Zustellung == E.Drehung && Bohr.Verweil == E.Wert4 && Loecher <= 990;
    if (!gleich) {
        BohrenOffen = false;
        THurcoKnoten* b = Neu(Akt, 34);
        if (!b)
            return false;
        Akt = b;
        T = E.StyleIndex;
        b->Daten.FeldName = "Wz:" + HurcoWzText(T) + "  " + (D.ZyklusName ? D.ZyklusName(c) : std::string());
        THurcoKnoten* kind = LetztesKind(b);
        if (!F.Setze(kind, 1, std::to_string(N++)))
            return false;
        static constexpr std::size_t ZyklusSaetze[7] = {0, 17, 32, 22, 22, 24, 23};
        THurcoKnoten* z = c >= 1 && c <= 6 ? Neu(kind, ZyklusSaetze[c]) : kind;
        if (!z)
            return false;
        const drawing::Extended zs = c == 2 ? Zc - D.BZOffset : H1;
        const bool mitF = c != 3 && c != 4;
        if (!(F.Setze(z, 2, std::to_string(T)) && F.Setze(z, 3, HurcoZahl(zs, true)) &&
              (c != 2 || F.Setze(z, 9, HurcoZahl(H1, true))) && F.Setze(z, 4, HurcoZahl(H2, true)) &&
              (!mitF || F.Setze(z, 5, HurcoZahl(f))) && (c != 2 || F.Setze(z, 10, HurcoZahl(f))) &&
              F.Setze(z, 6, std::to_string(E.Ausrichtung)) &&
              ((c != 1 && c != 2) || F.Setze(z, 7, HurcoZahl(E.Drehung))) &&
              ((c != 1 && c != 2) || E.Wert4 <= 0 || F.Setze(z, 8, "1"))))
            return false;
        z->Daten.FeldName = "ZS:" + HurcoHoeheText(zs) + "  ZE:" + HurcoHoeheText(H2) +
                            (mitF ? "  BV:" + HurcoVorschubText(f) : std::string());
        Bohr = {c, E.StyleIndex, E.Ausrichtung, H1, H2, f, E.Drehung, E.Wert4};
        Loecher = 0;
        AktU = z;
    }
    ++Loecher;
    THurcoKnoten* p = Neu(AktU, 27);
    if (!p)
        return false;
    AktU = p;
    p->Daten.NCZeile = E.Kennung;
    if (!(F.Setze(p, 2, HurcoZahl(SX, true)) && F.Setze(p, 3, "2") && F.Setze(p, 4, HurcoZahl(SY, true)) &&
          F.Setze(p, 5, "2")))
        return false;
    BohrenOffen = true;
    return true;
}

bool THurcoBauer::Element(std::size_t i)
{
    const auto& liste = *D.Elemente;
    const drawing::TIntDxfEntity& E = *liste[i];
    const drawing::TIntDxfEntity* vor = i > 0 ? liste[i - 1].get() : nullptr;
    const drawing::TIntDxfEntity* nach = i + 1 < liste.size() ? liste[i + 1].get() : nullptr;
    const int typ = E.Typ;
    const bool bohr10 = typ == drawing::cnc_entity_type::Bohrung;
    if (HurcoIstEilgang(&E)) {
        if (vor)
            (HurcoIstEilgang(vor) ? L2 : L1) = E.Kennung;
        Zc = E.P2.Z;
        if (!EilgangLauf && !HurcoIstEilgang(nach)) {
            EilgangLauf = true;
            Zs = Zc;
        }
        Zmax = std::max(Zmax, Zc);
        NeueKontur = true;
        Lc = E.Kennung;
        return true;
    }
    if (Zs == 999.0)
        Zs = Zmax = Zc;
    if (typ == drawing::cnc_entity_type::EilgangM1) {
        THurcoKnoten* k = Neu(Akt, 15);
        if (!k)
            return false;
        Akt = k;
        k->Daten.NCZeile = E.Kennung;
        return F.Setze(k, 1, std::to_string(N++)) && F.Setze(k, 2, std::to_string(T)) &&
               F.Setze(k, 3, HurcoZahl(E.P2.X)) && F.Setze(k, 4, HurcoZahl(E.P2.Y)) && F.Setze(k, 5, "1");
    }
    drawing::Extended sx = E.P1.X, sy = E.P1.Y, ex = E.P1.X, ey = E.P1.Y;
    drawing::Extended sz = E.Z2, ez = E.EndZ;
    if (!bohr10) {
        drawing::EntityStartPunkt(E, sx, sy);
        drawing::EntityEndPunkt(E, ex, ey);
        sz = E.P1.Z;
        ez = E.Art == drawing::entity_art::Linie ? E.P2.Z : E.EndZ;
    }
    if (E.Zyklus != 0)
        return Bohrung(E, sx, sy, ez);
    BohrenOffen = false;
    // Switching compensation on or off opens a new contour; the line that switches is not written.
    const auto wechsel = [&](THurcoKorrektur Neu) {
        const bool schaltet = (Korr == THurcoKorrektur::G40) != (Neu == THurcoKorrektur::G40);
        if (schaltet) {
            NeueKontur = true;
            Lc = E.Kennung;
        }
        Korr = Neu;
        return schaltet && E.Art == drawing::entity_art::Linie;
    };
    if (HurcoIstG41(typ)) {
        if (wechsel(THurcoKorrektur::G41))
            return true;
    } else if (HurcoIstG42(typ)) {
        if (wechsel(THurcoKorrektur::G42))
            return true;
    } else if (HurcoIstG40(typ)) {
        if (wechsel(THurcoKorrektur::G40))
            return true;
    } else if (bohr10) {
        Fc = E.TextHoehe;
        if (Korr != THurcoKorrektur::G40) {
            NeueKontur = true;
            Lc = E.Kennung;
        } else if (nach && (HurcoIstG41(nach->Typ) || HurcoIstG42(nach->Typ))) {
            return true;
        }
    }
    const drawing::Extended feed = E.TextHoehe;
    if (NeueKontur && ErsterTyp == 10 && bohr10 && Korr == THurcoKorrektur::G40 && std::fabs(sx - RefX) <= 0.1 &&
        std::fabs(sy - RefY) <= 0.1) {
        NeueKontur = false;
        const drawing::Extended f2 = feed < 3000 ? 2 * feed : feed;
        for (int zweiter = 0; zweiter < 2; ++zweiter) {
            THurcoKnoten* u = NeuerUntersatz(36);
            if (!u)
                return false;
            const drawing::Extended h = zweiter ? Zc : Zmax;
            u->Daten.NCZeile = zweiter ? L2 : L1;
            if (!(F.Setze(u, 7, HurcoZahl(h)) && F.Setze(u, 3, HurcoZahl(ex, true)) && F.Setze(u, 5, HurcoZahl(ey)) &&
                  F.Setze(u, 9, "0") && F.Setze(u, 11, "0") && F.Setze(u, 13, HurcoZahl(f2))))
                return false;
            u->Daten.FeldName = "ZE:" + HurcoHoeheText(h) + "  FV:" + HurcoVorschubText(f2);
        }
    }
    if (NeueKontur) {
        NeueKontur = false;
        ErsterTyp = typ;
        RefX = sx;
        RefY = sy;
        Zmax = Zs;
        THurcoKnoten* k = Neu(Akt, 41);
        if (!k)
            return false;
        Akt = k;
        T = E.StyleIndex;
        std::string zusatz;
        if (HurcoIstG40(typ))
            zusatz = "G40";
        else if (HurcoIstG41(typ))
            zusatz = "G41";
        else if (HurcoIstG42(typ))
            zusatz = "G42";
        else if (bohr10)
            zusatz = HurcoIstEilgang(nach) ? "Bohren"
                     : nach && nach->Art == drawing::entity_art::Linie ? "G40"
                                                                        : "Eintauchen";
        k->Daten.FeldName = "Wz:" + HurcoWzText(T) + "  " + zusatz;
        THurcoKnoten* u = LetztesKind(k);
        const bool g40Bohr = Korr == THurcoKorrektur::G40 && bohr10;
        const drawing::Extended zs2 = std::max<drawing::Extended>(g40Bohr ? Zc : Zs, D.PlattenOben);
        const drawing::Extended ze2 = g40Bohr ? Zc : sz;
        if (Fc == 0 || Korr != THurcoKorrektur::G40)
            Fc = feed;
        if (g40Bohr && Fc < 3000)
            Fc = 2 * Fc;
        const std::string radius = bohr10                             ? "0"
                                   : Korr == THurcoKorrektur::G42 ? "2"
                                   : Korr == THurcoKorrektur::G41 ? "1"
                                                                  : "0";
        if (!u)
            return false;
        u->Daten.NCZeile = Lc;
        if (!(F.Setze(u, 1, std::to_string(N++)) && F.Setze(u, 3, HurcoZahl(sx, true)) &&
              F.Setze(u, 5, HurcoZahl(sy, true)) && F.Setze(u, 12, HurcoZahl(zs2, true)) &&
              F.Setze(u, 7, HurcoZahl(ze2, true)) && F.Setze(u, 9, std::to_string(T)) && F.Setze(u, 10, radius) &&
              F.Setze(u, 13, HurcoZahl(Fc)) && F.Setze(u, 16, "0") && F.Setze(u, 14, std::to_string(E.Ausrichtung))))
            return false;
        u->Daten.FeldName = "ZS:" + HurcoHoeheText(zs2) + "  ZE:" + HurcoHoeheText(ze2) +
                            "  BV:" + HurcoVorschubText(Fc) + "  FV:" + HurcoVorschubText(feed);
        Fc = feed;
    }
    if (!bohr10) {
        EilgangLauf = false;
        Zs = Zc;
        ErsterTyp = 0;
    }
    THurcoKnoten* u = nullptr;
    if (E.Art == drawing::entity_art::Linie || bohr10) {
        u = NeuerUntersatz(36);
        if (!u)
            return false;
        u->Daten.NCZeile = E.Kennung;
        const double laenge = bohr10 ? 0 : drawing::Abstand(sx, sy, ex, ey);
        const double winkel = bohr10 ? 0 : drawing::RichtungsWinkel(ex, ey, sx, sy);
        if (!(F.Setze(u, 9, HurcoZahl(laenge, true)) && F.Setze(u, 11, HurcoZahl(winkel, true)) &&
              F.Setze(u, 13, HurcoZahl(feed))))
            return false;
    } else if (E.Art == drawing::entity_art::Kreis || E.Art == drawing::entity_art::Bogen) {
        const bool helix = std::fabs(ez - E.P1.Z) > 0.0001;
        u = NeuerUntersatz(helix ? 39 : 37);
        if (!u)
            return false;
        u->Daten.NCZeile = E.Kennung;
        if (!(F.Setze(u, 9, HurcoZahl(E.P1.X, true)) && F.Setze(u, 11, HurcoZahl(E.P1.Y, true)) &&
              F.Setze(u, 15, HurcoZahl(E.P2.X, true)) && F.Setze(u, 17, typ >= 7 && typ <= 9 ? "1" : "0") &&
              F.Setze(u, 18, HurcoZahl(feed))))
            return false;
        if (helix) {
            const double s = drawing::BogenOeffnungswinkel(E.P2.Y, E.P2.Z);
            double dz = ez - E.P1.Z;
            if (std::fabs(s) > 1e-8)
                dz *= 360 / s;
            if (!(F.Setze(u, 22, HurcoZahl(s)) && F.Setze(u, 20, HurcoZahl(dz))))
                return false;
        }
    } else {
        return true;
    }
    if (!(F.Setze(u, 3, HurcoZahl(ex, true)) && F.Setze(u, 5, HurcoZahl(ey)) && F.Setze(u, 7, HurcoZahl(ez, true))))
        return false;
    u->Daten.FeldName = "ZE:" + HurcoHoeheText(ez) + "  FV:" + HurcoVorschubText(feed);
    if (bohr10 && Korr != THurcoKorrektur::G40)
        NeueKontur = true;
    return true;
}

bool THurcoBauer::Bauen(const std::string& CNCDatei)
{
    if (!Marken() || !Kopfsaetze(CNCDatei))
        return false;
    if (D.Elemente && !Werkzeuge())
        return false;
    if (THurcoKnoten* k = Neu(Akt, 1))
        Akt = k;
    else
        return false;
    if (D.Elemente)
        for (std::size_t i = 0; i < D.Elemente->size(); ++i)
            if (!Element(i))
                return false; // a truncated program must not be saved
    return Neu(Akt, 1) != nullptr;
}

} // namespace

int HurcoWerkzeugArt(const std::string& Name)
{
    const std::string n = platform::cp1252Gross(Name);
    const auto hat = [&n](const char* Teil) { return n.find(Teil) != std::string::npos; };
    if (hat("ENTGRAT"))
        return 5;
    if (hat("KUGEL") || hat("GRAVIER"))
        return 7;
    if (hat("PLAN"))
        return 6;
    if (hat("SCHAFT") || hat("FR\xC4SER"))
        return 5;
    if (hat("GEWIN"))
        return 3;
    if (hat("BOHR"))
        return 2;
    if (hat("REIB") || hat("AUSDR"))
        return 5;
    return 1;
}

bool TabelleHDefaultDateiLesen(const std::filesystem::path& DefaultDatei, THurcoBaum& Baum,
                               THurcoDefinitionen& Liste, IHurcoMeldungen& M)
{
    std::filesystem::path fun = DefaultDatei;
    fun.replace_extension(".FUN");
    if (!LeseHurcoFunktionen(fun, Liste, M))
        return false;
    return LadeHurcoProgramm(DefaultDatei, Baum, Liste, M);
}

bool TabelleHErstellenHurco(THurcoBaum& Baum, const THurcoDefinitionen& Liste, const std::string& CNCDatei,
                            const THurcoBauDaten& Daten, IHurcoMeldungen& M)
{
    THurcoBauer b(Baum, Liste, Daten, M);
    return b.Bauen(CNCDatei);
}

bool TabelleHDateiSichernHurco(const std::filesystem::path& Datei, int Form, const std::filesystem::path& DefaultDatei,
                               THurcoBaum& Baum, THurcoDefinitionen& Liste, const THurcoBauDaten& Daten,
                               IHurcoMeldungen& M)
{
    const std::string name = Datei.filename().string();
    for (unsigned char c : name)
        if (c > 140) {
            M.Fehler(platform::FormatSicher("Im Dateinamen sind keine Umlaute/Sonderzeichen erlaubt! %s",
                                            {"\r\r" + name}) +
                     "\r\rSichern wird abgebrochen!");
            return false;
        }
    if (name.size() > 12) {
        M.Fehler(platform::FormatSicher("Der Dateiname darf maximal 8 Zeichen haben! %s", {"\r\r" + name}) +
                 "\r\rSichern wird abgebrochen!");
        return false;
    }
    if (!TabelleHDefaultDateiLesen(DefaultDatei, Baum, Liste, M) ||
        !TabelleHErstellenHurco(Baum, Liste, Datei.string(), Daten, M))
        return false;
    const std::string ort = "Fehler (106) Daten-Sichern";
    try {
        if (SichereHurcoProgramm(Datei, Baum, Form, M))
            return true;
        M.Bericht(ort, platform::FormatSicher("Fehler beim Sichern der Datei (%s)!", {name}));
    } catch (const std::system_error& e) {
        const bool schreibgeschuetzt = e.code() == std::errc::permission_denied;
        M.Bericht(ort, platform::FormatSicher(schreibgeschuetzt
                                                  ? "Fehler beim Sichern der Datei (%s), Datei ist Schreibgesch\xFCtzt! %s"
                                                  : "Fehler beim Sichern der Datei (%s)! %s",
                                              {name, "\r\n" + std::string(e.what())}));
    }
    return false;
}

} // namespace veltocam::nc
