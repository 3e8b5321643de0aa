#include "nc/reader/nc_interpreter.h"
#include "nc/reader/tool_outline.h"
#include "nc/groove_width.h"

#include <cmath>
#include <cstdio>

#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/geometry_points.h"

namespace veltocam::nc {

using drawing::Extended;
using drawing::TIntDxfEntity;
namespace ct = drawing::cnc_entity_type;

namespace {

constexpr Extended LeserFehlwert = -999999.98L;
constexpr std::int32_t EilgangFarbe = 0x003C9DFF;

std::string LeserGross(const std::string& S)
{
    std::string r = S;
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LeserText(const toolpath::IRueckfrage* Texte, int Nummer, const std::string& Deutsch)
{
    return Texte != nullptr ? Texte->GetSprachText(Nummer, Deutsch) : Deutsch;
}

} // namespace

void TDxfBildZiel::NeueEbene(const std::string& Name)
{
    auto l = drawing::NeuerDxfLayer();
    l->Name = Name;
    Bild.Layer.push_back(std::move(l));
}

void TDxfBildZiel::Element(std::unique_ptr<TIntDxfEntity> E)
{
    if (Anhaengen()) {
        const bool linie = E->Art == drawing::entity_art::Linie, bogen = E->Art == drawing::entity_art::Bogen;
        if ((!linie && !bogen) || E->Typ >= drawing::cnc_entity_type::Bohrung)
            return;
        auto n = drawing::NeueDxfEntity(E->Art);
        n->P1 = E->P1;
        n->P2 = E->P2;
        n->EndZ = E->EndZ;
        n->Richtung = E->Richtung;
        n->Typ = E->Typ;
        E = std::move(n);
    }
    E->Layer = static_cast<std::int16_t>(Bild.Layer.empty() ? 0 : Bild.Layer.size() - 1);
    Bild.Elemente.push_back(std::move(E));
}

std::string SetArcGBefehlWerte(TIntDxfEntity& E, int Uhrzeiger, Extended X, Extended Y, Extended I, Extended J,
                               Extended R, Extended X0, Extended Y0, bool BogenMitIJ, bool IJAbsolut,
                               const toolpath::IRueckfrage* Texte)
{
    std::string warnung;
    Extended mx = 0, my = 0, r = 0;
    if (BogenMitIJ) {
        if (IJAbsolut) {
            mx = I;
            my = J;
            r = drawing::Abstand(X0, Y0, mx, my);
        } else {
            mx = X0 + I;
            my = Y0 + J;
            r = std::sqrt(I * I + J * J);
        }
        if (r == 0)
            r = 1;
        drawing::KorrigiereMittelpunktSeite(r, mx, my, X0, Y0, X, Y, mx, my, mx, my);
    } else {
        r = std::fabs(R);
        const Extended sehne = drawing::Abstand(X0, Y0, X, Y);
        if (sehne > 0.01L && r < sehne / 2) {
            if (sehne / 2 - r > 0.00001L) {
                char zahl[64];
                std::snprintf(zahl, sizeof zahl, "%6.4f", static_cast<double>(R));
                warnung = LeserText(Texte, 553, "Kreisbogen: Radius %s für Endpunkt zu Klein");
                const std::size_t p = warnung.find("%s");
                if (p != std::string::npos)
                    warnung.replace(p, 2, zahl);
            }
            r = sehne / 2;
        }
        Extended t = 0;
        if (r > 0) {
            const Extended c = sehne / (2 * r);
            if (c >= -1 && c <= 1)
                t = drawing::BogenmassZuGrad(std::acos(c));
        }
        const Extended m = drawing::RichtungsWinkel(X0, Y0, X, Y);
        const bool plus = (Uhrzeiger == 1 && R >= 0) || (Uhrzeiger == 0 && R < 0);
        drawing::PolarPunkt(plus ? m + t : m - t, r, X, Y, mx, my);
    }
    const Extended a = drawing::RichtungsWinkel(X0, Y0, mx, my);
    const Extended b = drawing::RichtungsWinkel(X, Y, mx, my);
    E.P1.X = mx;
    E.P1.Y = my;
    E.P2.X = r;
    if (Uhrzeiger == 1) {
        E.P2.Y = b;
        E.P2.Z = a;
        E.Richtung = drawing::richtung::Uhrzeiger;
    } else {
        E.P2.Y = a;
        E.P2.Z = b;
        E.Richtung = drawing::richtung::Gegenuhrzeiger;
    }
    if (std::fabs(E.P2.Y - E.P2.Z) < 0.0001L)
        E.P2.Z = drawing::NormiereWinkel(E.P2.Z + 360);
    E.EinstiegTyp = 0;
    return warnung;
}

Extended BerechneBearbeitungszeitEntity(const TIntDxfEntity& E, Extended G0Vorschub, Extended& MaxVerweilzeit,
                                        bool MitEbene, Extended EbeneStartZ, Extended EbeneEndZ)
{
    const Extended f = E.TextHoehe, g = G0Vorschub;
    Extended l = 0;
    const bool bohrung = E.Typ == ct::Bohrung && E.Art == drawing::entity_art::Kreis;
    if (bohrung) {
        if (MitEbene)
            l = std::fabs(EbeneStartZ - EbeneEndZ);
        if (l < 0.01L) {
            const TIntDxfEntity& q = MitEbene && E.Verweis != nullptr ? *E.Verweis : E;
            l = std::fabs(q.Z2 - q.EndZ);
        }
    } else if (E.Art == drawing::entity_art::Linie) {
        drawing::EntityLaenge(E, l);
        if (l < 0.01L)
            l = std::fabs(E.P1.Z - E.P2.Z);
    } else if (E.Art == drawing::entity_art::Kreis || E.Art == drawing::entity_art::Bogen) {
        drawing::EntityLaenge(E, l);
    }
    if (bohrung && (E.Zyklus == 3 || E.Zyklus == 4)) {
        Extended t = 0;
        if (E.Ausrichtung != 0 && E.Drehung != 0)
            t = l / E.Drehung * 60 / std::fabs(static_cast<Extended>(E.Ausrichtung));
        if (g > 0)
            t += l / (g / 60);
        return t;
    }
    if (bohrung && E.Zyklus > 0) {
        int c = E.Drehung > 0 ? static_cast<int>(l / E.Drehung) : 1;
        if (c < 1)
            c = 1;
        Extended t = 0;
        if (E.Wert4 > 0) {
            t = c * E.Wert4;
            if (t > MaxVerweilzeit)
                MaxVerweilzeit = t;
        }
        if (f > 0) {
            t += l / (f / 60);
            if (g > 0)
                t += l / (g / 60);
            for (int i = 1; i < c; ++i) {
                const Extended d = E.Drehung / c * i;
                t += d / (f / 60);
                if (g > 0)
                    t += d / (g / 60);
            }
        }
        return t;
    }
    return static_cast<double>(f) > 0.1 ? l / (f / 60) : 0;
}

Extended WerkzeugradiusInTiefe(Extended R, Extended Hoch, Extended Tief, Extended BZOffset, Extended PlattenOben)
{
    const Extended b = PlattenOben >= Hoch ? Hoch - Tief - BZOffset : PlattenOben - Tief;
    Extended r = R;
    if (b < 2 * R && R != 0) {
        const Extended c = (R - b) / R;
        r = c >= -1 && c <= 1 ? R * std::sin(std::acos(c)) : R;
    }
    return r == 0 ? Extended(1) : r;
}

std::string BearbeitungszeitText(Extended Sekunden)
{
    if (!(Sekunden > 0))
        Sekunden = 0;
    const long long s = std::llround(static_cast<double>(Sekunden));
    char t[48];
    std::snprintf(t, sizeof t, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return t;
}

TNCInterpreter::TNCInterpreter(const TNCAusgabe& Ausgabe, TNCLeseEinstellungen Einstellungen,
                               const toolpath::IRueckfrage* Texte_)
    : A(Ausgabe), Einst(std::move(Einstellungen)), Texte(Texte_)
{
    A.SetzeEditBTextVariablen(1);
    SetzeZyklusDataArray(Zyklen, A.Einstellungen.ComboBoxBMFunktionen);
    if (!Einst.WerkzeugWert)
        Einst.WerkzeugWert = [](const std::string&, const std::string&) { return Extended(0); };
}

TNCLeseErgebnis TNCInterpreter::Lies(const std::vector<std::string>& Zeilen, INCBildZiel& Ziel, bool AchsenNegativ)
{
    TNCLeseErgebnis erg;
    const TNCWorte& w = A.NCWorte;
    const TNCEinstellungen& e = A.Einstellungen;
    const bool negX = AchsenNegativ && e.CheckBoxXAchseNegativ, negY = AchsenNegativ && e.CheckBoxYAchseNegativ;
    const bool negZ = AchsenNegativ && e.CheckBoxZAchseNegativ;
    const bool negI = negX && e.CheckBoxIJAchseNegativ, negJ = negY && e.CheckBoxIJAchseNegativ;
    const bool hurco = e.ComboBoxBMFunktionen == MaschinenFunktionHurcoHD3;
    const auto neg = [](bool An, Extended V) { return An ? -V : V; };

    const Extended platte = std::max(Einst.PlattenStaerke, Einst.RohPlattenStaerke);
    const Extended startHoehe = platte + Einst.SichererZOffset + Einst.OffsetZ + 10;

    // Tool of the run.
    std::string werkzeug = Einst.WerkzeugName.substr(0, Einst.WerkzeugName.find(' '));
    int werkzeugNr = static_cast<int>(A.GetWertNachBefehl(LeserGross(werkzeug), w.T, false, 1));
    Extended vorschub = Einst.WerkzeugWert(werkzeug, "Fräsvorschub mm/min.");
    int drehzahl = static_cast<int>(Einst.WerkzeugWert(werkzeug, "Drehzahl U/min."));
    Extended radius = Einst.WerkzeugWert(werkzeug, "Durchmesser mm") / 2;
    if (radius == 0)
        radius = 1;

    Extended x = 0, y = 0, z = startHoehe, vx = 0, vy = 0, vz = startHoehe;
    Extended sicher = 0, eintauchStart = 0, gehaltenerStart = 0;
    bool gehalten = false;
    int art = 0, korrektur = 0, korrZeilen = 0, zyklusNr = 0;
    Extended kx = 0, ky = 0, wi = 0, wj = 0, wr = 0;
    bool inkrementell = false, mitIJ = true, ersteBewegung = true, definiert = false, modus = false;
    Extended cv = 0, cd = 0, cu = 0, cf = 0;
    bool gravur = false;
    Extended gravurBreite = 0;
    std::string gravurWerkzeug; // tool changed to inside the engraving block

    Ziel.NeueEbene(LeserText(Texte, 324, "Start"));
    // The engraving markers of both languages: a program keeps the language it was written in.
    const std::string beginn[2] = {LeserGross(w.BemerkungBeginn + "Beschriftung Beginn" + w.BemerkungEnde),
                                   LeserGross(w.BemerkungBeginn + "Marking begin" + w.BemerkungEnde)};
    const std::string ende[2] = {LeserGross(w.BemerkungBeginn + "Beschriftung Ende" + w.BemerkungEnde),
                                 LeserGross(w.BemerkungBeginn + "Marking end" + w.BemerkungEnde)};
    const auto enthaelt = [](const std::string& Z, const std::string* M) {
        return Z.find(M[0]) != std::string::npos || Z.find(M[1]) != std::string::npos;
    };

    for (std::size_t n = 0; n < Zeilen.size(); ++n) {
        const std::string z0 = LeserGross(Zeilen[n]);
        const auto hat = [&](const std::string& W) { return !W.empty() && A.PosVorBem(W, z0) > 0; };
        const auto hatG = [&](const std::string& W1, const std::string& W2) {
            return (!W1.empty() && A.PosVorBemG(W1, z0) > 0) || (!W2.empty() && A.PosVorBemG(W2, z0) > 0);
        };
        const auto wert = [&](const std::string& W, Extended& V, bool InMM = true) {
            if (!hat(W))
                return false;
            V = A.GetWertNachBefehl(z0, W, InMM, LeserFehlwert);
            return std::fabs(V - LeserFehlwert) > 1e-6L;
        };
        bool g0 = hatG(w.G0, w.G00), g1 = hatG(w.G1, w.G01), g2 = hatG(w.G2, w.G02), g3 = hatG(w.G3, w.G03);
        const bool g4 = hatG(w.G4, w.G04);
        const bool g40 = hatG(w.G40, ""), g41 = hatG(w.G41, ""), g42 = hatG(w.G42, "");
        const bool g90 = hatG(w.G90, ""), g91 = hatG(w.G91, "");
        const bool m14 = hat("M14"), m15 = hat("M15"), m114 = hat("M114"), m1 = hat("M1");
        Extended nx = 0, ny = 0, nz = 0, ni = 0, nj = 0, nr = 0, v = 0;
        bool hX = wert(w.X, nx), hY = wert(w.Y, ny), hZ = wert(w.Z, nz), hI = wert(w.I, ni), hJ = wert(w.J, nj);
        const bool hR = wert(w.R, nr);

        // Cycle definition.
        bool definition = false;
        for (int c = 1; c <= 6; ++c) {
            const TZyklusData& d = Zyklen[static_cast<std::size_t>(c)];
            if (d.Aktiv == 0 || d.Zyklus.empty() || A.PosVorBemG(d.Zyklus, z0) == 0)
                continue;
            definition = definiert = true;
            modus = false;
            zyklusNr = c;
            cv = cd = cu = cf = 0;
            hX = hY = hZ = hI = hJ = g0 = g1 = g2 = g3 = false;
            if (!d.AdresseZ.empty() && wert(d.AdresseZ, v))
                z = neg(negZ, v);
            if (!d.AdresseW.empty() && wert(d.AdresseW, v))
                sicher = eintauchStart = neg(negZ, v);
            if (!d.AdresseV.empty() && wert(d.AdresseV, v))
                cv = v;
            if (!d.AdresseD.empty() && wert(d.AdresseD, v))
                cd = v;
            if (!d.AdresseF.empty() && wert(d.AdresseF, v))
                cf = v;
            if (!d.AdresseU.empty() && wert(d.AdresseU, v, false))
                cu = v > 60 ? v / 1000 : v;
            break;
        }
        if (g0 || g1 || g2 || g3 || g4)
            definiert = modus = false;
        if (modus && hZ)
            eintauchStart = neg(negZ, nz) + cv;
        if (definiert)
            hZ = false;
        bool sonstG = false;
        if (!(g1 || g2 || g3 || g4 || g40 || g41 || g42 || g90 || g91 || m14 || m15 || m114) && !definiert &&
            w.EilgangZeichen != TNCWorte::KeinBuchstabe)
            sonstG = A.PosVorBemGSonst(std::string(1, w.EilgangZeichen), z0) > 0;

        if (g4) {
            if (wert(w.VerweilWert, v, false))
                erg.Bearbeitungszeit += v > 60 ? v / 1000 : v;
        } else {
            if (!(hX || hY || hZ || hI || hJ))
                g1 = g2 = g3 = false;
            if (g2 || g3)
                wi = wj = wr = 0;
            if (g90)
                inkrementell = false;
            if (g91)
                inkrementell = true;
            const Extended px = x, py = y, pz = z;
            if (hX) {
                vx = x;
                x = neg(negX, nx) + (inkrementell ? px : 0);
            }
            if (hY) {
                vy = y;
                y = neg(negY, ny) + (inkrementell ? py : 0);
            }
            if (hZ) {
                vz = z;
                z = neg(negZ, nz) + (inkrementell ? pz : 0);
            }
            if (hI)
                wi = neg(negI, ni);
            if (hJ)
                wj = neg(negJ, nj);
            if (hR) {
                wr = nr;
                mitIJ = false;
            }
            if (hI || hJ)
                mitIJ = true;
            if (wert(w.F, v))
                vorschub = v;
            if (wert(w.S, v, false))
                drehzahl = static_cast<int>(v);
            if (g40 || g41 || g42) {
                korrektur = g41 ? 1 : g42 ? 2 : 0;
                korrZeilen = 0;
            }
        }
        if (hat(w.M6)) {
            if (wert(w.T, v, false))
                werkzeugNr = static_cast<int>(v);
            const std::string nr = A.GetWertNachBefehlString(z0, w.T, "");
            werkzeug = w.T + (hat(w.T) && !nr.empty() ? nr : std::string("LastM6"));
            radius = Einst.WerkzeugWert(werkzeug, "Durchmesser mm") / 2;
            if (gravur)
                gravurWerkzeug = werkzeug;
            vz = z = startHoehe;
            ersteBewegung = true;
        }
        if (definition) {
            modus = true;
            continue;
        }
        if (m14 || m15 || m114) {
            hZ = true;
            vz = z;
            z = m15 ? neg(negZ, 10) : 0;
            erg.Bearbeitungszeit += A.M1415;
        }
        if (hat("M64") || hat("M65"))
            erg.Bearbeitungszeit += A.M6465;
        if (gravur && enthaelt(z0, ende)) {
            gravur = false;
            gravurBreite = 0;
            continue;
        }
        if (!gravur && enthaelt(z0, beginn)) {
            gravur = true;
            gravurWerkzeug.clear();
            if (!Ziel.Anhaengen())
                Ziel.NeueEbene("Beschriftung");
        }
        if (gravur && Ziel.Anhaengen())
            continue;
        // The item's line width is the groove of the engraving tool (the block's own tool change,
        // else the window's engraving tool); the numbers of the line itself are feeds.
        if (gravur && z0.find("PARAMETER5:") != std::string::npos) {
            const std::string& wz = gravurWerkzeug.empty() ? Einst.BeschriftungsWerkzeug : gravurWerkzeug;
            gravurBreite = wz.empty() ? 0
                                      : BeschriftungsRillenBreite(Einst.WerkzeugWert(wz, "Zustelltiefe mm"),
                                                                  Einst.WerkzeugWert(wz, "Durchmesser mm"));
        }
        if (g4)
            continue;

        // Motion kind.
        int k = 0;
        if (g0 || m14 || m15 || (m1 && hurco))
            k = 1;
        if (g1)
            k = hZ && !hX && !hY ? 5 : 2;
        if (g2)
            k = 3;
        if (g3)
            k = 4;
        if (modus)
            k = (hX || hY || hZ) ? 6 : -1;
        if (k == 0 && (hX || hY || hZ || hI || hJ) && !sonstG) {
            k = art == 5 ? 2 : art;
            if ((k == 2 || m114) && hZ && !hX && !hY) {
                k = 5;
                eintauchStart = vz;
            }
        }
        if (k <= 0)
            continue;
        if (ersteBewegung) {
            vx = x;
            vy = y;
            ersteBewegung = false;
        }
        const auto neu = [&](std::uint8_t Art, std::uint8_t Typ) {
            auto el = drawing::NeueDxfEntity(Art);
            el->Typ = Typ;
            el->Kennung = static_cast<std::int32_t>(n);
            el->Text2 = werkzeug;
            el->StyleIndex = werkzeugNr;
            el->Ausrichtung = drehzahl;
            el->WerkzeugBreite = radius;
            el->TextHoehe = vorschub;
            return el;
        };
        const auto eilgang = [&](Extended X1, Extended Y1, Extended Z1, Extended X2, Extended Y2, Extended Z2v,
                                 std::uint8_t Typ) {
            auto el = neu(drawing::entity_art::Linie, Typ);
            el->P1 = drawing::Punkt3D(X1, Y1, Z1);
            el->P2 = drawing::Punkt3D(X2, Y2, Z2v);
            el->Richtung = drawing::richtung::Vorwaerts;
            el->LinienTyp = 2;
            el->AnzeigeFarbe = EilgangFarbe;
            el->TextHoehe = A.G0Vorschub;
            return el;
        };
        const auto kreisRadius = [&] {
            const Extended r = gravur ? gravurBreite / 2 : radius;
            return r == 0 ? Extended(1) : r;
        };
        const auto zBereich = [&](Extended Hoch, Extended Tief) {
            erg.ZMax = std::max(erg.ZMax, Hoch);
            erg.ZMin = std::min(erg.ZMin, Tief);
        };
        // Under compensation the control keeps the tool centre one radius beside the travel from
        // the previous to the current point: left of it for G41, right of it for G42.
        const auto korrPunkt = [&] {
            const Extended fahrt = drawing::RichtungsWinkel(x, y, vx, vy);
            drawing::PolarPunkt(fahrt + (korrektur == 1 ? 90 : -90), radius, x, y, kx, ky);
        };
        const std::uint8_t kTyp = static_cast<std::uint8_t>(korrektur);
        if (k == 1) {
            if (art != 1)
                Ziel.NeueEbene(LeserText(Texte, 338, "Eilgang"));
            sicher = eintauchStart = z;
            const std::uint8_t typ = (m1 && hurco) ? ct::EilgangM1 : static_cast<std::uint8_t>(ct::EilgangG40 + kTyp);
            auto el = eilgang(vx, vy, hZ ? vz : z, x, y, z, typ);
            el->Z2 = sicher;
            el->Z3 = z;
            Ziel.Element(std::move(el));
            if (gehalten)
                sicher = gehaltenerStart;
            if (korrektur != 0 && (hX || hY))
                korrPunkt();
        } else if (k == 2 || k == 3 || k == 4) {
            gehalten = false;
            zBereich(sicher, z);
            std::unique_ptr<TIntDxfEntity> el;
            if (k == 2) {
                el = neu(drawing::entity_art::Linie, static_cast<std::uint8_t>(ct::LinieG40 + kTyp));
                el->P1 = drawing::Punkt3D(vx, vy, hZ && (hX || hY) ? vz : z);
                el->P2 = drawing::Punkt3D(x, y, z);
                el->Richtung = drawing::richtung::Vorwaerts;
            } else {
                el = neu(drawing::entity_art::Bogen,
                         static_cast<std::uint8_t>((k == 3 ? ct::BogenG2G40 : ct::BogenG3G40) + kTyp));
                const std::string t = SetArcGBefehlWerte(*el, k == 3 ? 1 : 0, x, y, wi, wj, wr, vx, vy, mitIJ,
                                                         e.CheckBoxBIJAbsolut, Texte);
                el->P1.Z = hZ && (hX || hY || hI || hJ || hR) ? vz : z;
                el->EndZ = z;
                if (!t.empty()) {
                    erg.Warnungen.push_back(LeserText(Texte, 252, "Zeile ") + std::to_string(n + 1) + " : " +
                                            Zeilen[n]);
                    erg.Warnungen.push_back(t);
                    erg.Warnungen.emplace_back();
                    erg.WarnZeile = static_cast<int>(n);
                }
            }
            el->Z2 = sicher;
            el->Z3 = z;
            if (gravur)
                el->LinienBreite = gravurBreite;
            Ziel.Element(std::move(el));
            erg.ElementeErzeugt = true;
            if (k == 2 && korrektur != 0 && korrZeilen < 2) {
                ++korrZeilen;
                korrPunkt();
            }
        } else {
            zBereich(eintauchStart, z);
            if (!gehalten) {
                gehalten = true;
                gehaltenerStart = eintauchStart;
            }
            if (k == 6) {
                if (art != 6)
                    Ziel.NeueEbene(LeserText(Texte, 338, "Eilgang"));
                auto l1 = eilgang(vx, vy, vz, x, y, sicher, ct::EilgangG40);
                l1->Z2 = vz;
                l1->Z3 = sicher;
                l1->Zyklus = static_cast<std::uint8_t>(zyklusNr);
                auto l2 = eilgang(x, y, sicher, x, y, eintauchStart, ct::EilgangG40);
                l2->Z2 = sicher;
                l2->Z3 = eintauchStart;
                l2->Zyklus = static_cast<std::uint8_t>(zyklusNr);
                Ziel.Element(std::move(l1));
                Ziel.Element(std::move(l2));
            }
            auto el = neu(drawing::entity_art::Kreis, ct::Bohrung);
            el->P1 = drawing::Punkt3D(korrektur != 0 ? kx : x, korrektur != 0 ? ky : y, z);
            el->P2 = drawing::Punkt3D(kreisRadius(), 0, 360);
            el->EndZ = z;
            el->Z2 = eintauchStart;
            el->Z3 = z;
            el->Richtung = drawing::richtung::Keine;
            if (k == 6) {
                el->Zyklus = static_cast<std::uint8_t>(zyklusNr);
                const TZyklusData& d = Zyklen[static_cast<std::size_t>(zyklusNr)];
                el->Drehung = !d.AdresseF.empty() ? cf : !d.AdresseD.empty() ? cd : 0;
                el->Wert4 = cu;
            }
            Ziel.Element(std::move(el));
            erg.ElementeErzeugt = true;
        }
        art = k;
        vx = x;
        vy = y;
        vz = k == 6 ? sicher : z;
    }
    if (erg.ZMax == -99999)
        erg.ZMax = startHoehe;
    if (erg.ZMin == 99999)
        erg.ZMin = startHoehe;
    return erg;
}

void TNCInterpreter::ZeitDurchlauf(drawing::TEntityListe& Elemente, TNCLeseErgebnis& Ergebnis) const
{
    std::string letztes;
    for (auto& el : Elemente) {
        const bool eilgang = el->Typ >= ct::EilgangG40 && el->Typ <= ct::EilgangM1;
        el->BreitenFaktor = BerechneBearbeitungszeitEntity(*el, A.G0Vorschub, Ergebnis.MaxVerweilzeit);
        Ergebnis.Bearbeitungszeit += el->BreitenFaktor;
        if (!eilgang && !el->Text2.empty() && el->Text2 != letztes) {
            Ergebnis.Bearbeitungszeit += A.WWechselZeit;
            letztes = el->Text2;
        }
    }
    if (letztes.empty())
        Ergebnis.Bearbeitungszeit += A.WWechselZeit;
}

TNCLeseErgebnis ErstelleNCPBild(drawing::TDxf& Bild, const std::vector<std::string>& Zeilen,
                                TNCInterpreter& Interpreter, bool AchsenNegativ, const TEndposErsetzen& EndposErsetzen)
{
    if (Bild.Anhaengen != 0) {
        TDxfBildZiel ziel(Bild);
        return Interpreter.Lies(Zeilen, ziel, AchsenNegativ);
    }
    Bild.Clear();
    Bild.GrenzeMin = drawing::Punkt3D(0, 0, 0);
    Bild.GrenzeMax = drawing::Punkt3D(1, 1, 1);
    Bild.LinienTypen.push_back(std::make_unique<drawing::TIntDxfLineType>());
    auto stil = std::make_unique<drawing::TIntDxfStyle>();
    stil->Name = "Default";
    stil->Schrift = LeserGross(Interpreter.Einstellungen().StandardSchriftart);
    Bild.Styles.push_back(std::move(stil));
    TDxfBildZiel ziel(Bild);
    TNCLeseErgebnis r = Interpreter.Lies(Zeilen, ziel, AchsenNegativ);
    Bild.ZOben = r.ZMax;
    const TNCLeseEinstellungen& le = Interpreter.Einstellungen();
    Bild.GrenzeMax.Z = Bild.GrenzeMaxOriginal.Z = r.ZMax;
    Bild.GrenzeMin.Z = Bild.GrenzeMinOriginal.Z = r.ZMin;
    if (!le.ZeichnungLeer) {
        Bild.GrenzeMax.Z = le.OffsetZ + le.PlattenStaerke;
        Bild.GrenzeMin.Z = Bild.GrenzeMax.Z - le.PlattenStaerke;
        if (Bild.GrenzeMax.Z == Bild.GrenzeMin.Z)
            Bild.GrenzeMax.Z += 1;
    }
    if (Interpreter.Werkzeugkontur != nullptr)
        ErstelleCNCWerkzeugKonturParallel(Bild, *Interpreter.Werkzeugkontur, Interpreter, r);
    else
        Interpreter.ZeitDurchlauf(Bild.Elemente, r);
    Bild.Leer = 0;
    if (Bild.Elemente.empty()) {
        Bild.GrenzeMin = Bild.GrenzeMinOriginal = drawing::Punkt3D(-100, -100, 0);
        Bild.GrenzeMax = Bild.GrenzeMaxOriginal = drawing::Punkt3D(100, 100, 1);
        Bild.BerechneAnsichtsRahmen(true);
        Bild.SetZoom(100);
    } else if (r.ElementeErzeugt && EndposErsetzen) {
        Bild.BerechneGrenzen(0, false, false);
        EndposErsetzen(Bild.GrenzeMaxOriginal.X, Bild.GrenzeMaxOriginal.Y, Bild.GrenzeMinOriginal.X,
                       Bild.GrenzeMinOriginal.Y);
    } else {
        Bild.BerechneGrenzen(20, true, !r.ElementeErzeugt);
    }
    return r;
}

void ZeigeLeseWarnungen(const TNCLeseErgebnis& Ergebnis, toolpath::IRueckfrage* Rueckfrage)
{
    if (Ergebnis.Warnungen.empty() || Rueckfrage == nullptr)
        return;
    std::string text = LeserText(Rueckfrage, 339, "Folgende Warnungen/Fehler sind erkannt worden:") + "\r\n\r\n";
    for (const std::string& w : Ergebnis.Warnungen)
        text += w + "\r\n";
    Rueckfrage->VergissMausEingabe();
    Rueckfrage->Frage(text, {LeserText(Rueckfrage, 171, "OK")}, toolpath::modal_result::Ok, -1, -1);
}

} // namespace veltocam::nc
