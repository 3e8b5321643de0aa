#include "nc/reader/program_check.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "drawing/element_geometry.h"
#include "nc/reader/nc_block_read.h"

namespace veltocam::nc {

namespace programm_detail {

namespace ct = drawing::cnc_entity_type;
using TArt = toolpath::TSteuerungsSatz::TArt;

// How many moves are read or measured between two reports of the progress.
constexpr std::size_t PTakt = 256;

// The reading stopped at its progress.
struct TGestoppt {};

// What the reader makes of the lines, kept in order; with each element the radii of an arc as
// written (both 0 for other elements) and whether it belongs to the engraving block.
class TMitschrift : public INCBildZiel {
public:
    std::function<bool(int, int)> Weiter;
    int Zeilen = 0;
    // An arc written with its centre: its distances from its start and end, and the centre as written.
    struct TRadien {
        Extended Anfang = 0, Ende = 0;
        Extended MX = 0, MY = 0;
        bool Mitte = false;
    };
    std::vector<std::unique_ptr<drawing::TIntDxfEntity>> Elemente;
    std::vector<TRadien> Radien;
    std::vector<char> Gravur;
    void NeueEbene(const std::string&) override {}
    void GravurBlock(bool An) override { gravur_ = An; }
    void Element(std::unique_ptr<drawing::TIntDxfEntity> E) override
    {
        if (Weiter && Elemente.size() % PTakt == PTakt - 1 && !Weiter(E->Kennung, Zeilen))
            throw TGestoppt{};
        Elemente.push_back(std::move(E));
        Radien.push_back(naechste_);
        Gravur.push_back(gravur_ ? 1 : 0);
        naechste_ = {};
    }
    void BogenRadien(Extended Anfang, Extended Ende, Extended MX, Extended MY) override
    {
        naechste_ = {Anfang, Ende, MX, MY, true};
    }

private:
    TRadien naechste_;
    bool gravur_ = false;
};

// A block that only brings the tool to a place (the first move of a path whose start is not known).
toolpath::TSteuerungsSatz PHinstellen(const toolpath::TSteuerungsSatz& Wo, Extended Z)
{
    toolpath::TSteuerungsSatz s;
    s.Art = TArt::Eilgang;
    s.X = Wo.X;
    s.Y = Wo.Y;
    s.Z = Z;
    return s;
}

} // namespace programm_detail

TSteuerungsLesung LiesSteuerungsSaetze(TNCInterpreter& Leser, const std::vector<std::string>& Zeilen, Extended OX,
                                       Extended OY, Extended OZ, bool NurXY, bool AchsenNegativ,
                                       const std::function<bool(int, int)>& Weiter)
{
    using namespace programm_detail;
    TMitschrift mitschrift;
    mitschrift.Weiter = Weiter;
    mitschrift.Zeilen = static_cast<int>(Zeilen.size());
    try {
        Leser.Lies(Zeilen, mitschrift, AchsenNegativ);
    } catch (const TGestoppt&) {
        return {};
    }
    TZyklusTabelle zyklen{};
    SetzeZyklusDataArray(zyklen, Leser.Ausgabe().Einstellungen.ComboBoxBMFunktionen);
    const TNCSatzLeser woerter(Leser.Ausgabe(), zyklen);
    TSteuerungsLesung l;
    l.StartZ = mitschrift.Elemente.empty() ? Extended(1e30L) : mitschrift.Elemente.front()->P1.Z - OZ;
    if (NurXY)
        l.StartZ = -1e30L;
    bool bekannt = false;
    l.Saetze.reserve(mitschrift.Elemente.size());
    for (std::size_t i = 0; i < mitschrift.Elemente.size(); ++i) {
        const auto& el = mitschrift.Elemente[i];
        toolpath::TSteuerungsSatz s;
        const auto zeile = static_cast<std::size_t>(el->Kennung);
        s.Quelle = el->Kennung;
        const drawing::CNCEntityType typ = el->Typ;
        if (el->Art == drawing::entity_art::Kreis) {
            // A plunge (or a drilled hole): the tool goes down where it stands.
            s.NurZ = true;
            s.Z = el->P1.Z;
        } else if (el->Art == drawing::entity_art::Linie && typ >= ct::EilgangG40 && typ <= ct::EilgangM1) {
            s.Art = TArt::Eilgang;
            s.Korrektur = typ == ct::EilgangM1 ? 0 : static_cast<std::uint8_t>(typ - ct::EilgangG40);
            s.X = el->P2.X;
            s.Y = el->P2.Y;
            s.Z = el->P2.Z;
            s.NurZ = el->P1.X == el->P2.X && el->P1.Y == el->P2.Y;
        } else if (el->Art == drawing::entity_art::Linie && typ >= ct::LinieG40 && typ <= ct::LinieG42) {
            s.Art = TArt::Gerade;
            s.Korrektur = static_cast<std::uint8_t>(typ - ct::LinieG40);
            s.X = el->P2.X;
            s.Y = el->P2.Y;
            s.Z = el->P2.Z;
        } else if (el->Art == drawing::entity_art::Bogen && typ >= ct::BogenG2G40 && typ <= ct::BogenG3G42) {
            s.Art = TArt::Bogen;
            s.Uhrzeiger = typ <= ct::BogenG2G42;
            s.Korrektur = static_cast<std::uint8_t>(typ - (s.Uhrzeiger ? ct::BogenG2G40 : ct::BogenG3G40));
            // The control takes the centre as written; the picture's is fitted to both ends.
            const TMitschrift::TRadien& r = mitschrift.Radien[i];
            s.MX = (r.Mitte ? r.MX : el->P1.X) - OX;
            s.MY = (r.Mitte ? r.MY : el->P1.Y) - OY;
            drawing::EntityEndPunkt(*el, s.X, s.Y);
            s.Z = el->EndZ;
            s.RadiusAnfang = mitschrift.Radien[i].Anfang;
            s.RadiusEnde = mitschrift.Radien[i].Ende;
        } else {
            continue;
        }
        if (!bekannt && s.Art != TArt::Bogen && el->Art != drawing::entity_art::Kreis && zeile < Zeilen.size()) {
            const TNCSatz w = woerter.Lies(Zeilen[zeile]);
            s.NurZ = !(w.X.Da || w.Y.Da);
        }
        bekannt = bekannt || !s.NurZ;
        s.X -= OX;
        s.Y -= OY;
        s.Z = NurXY ? Extended(-1e30L) : s.Z - OZ;
        l.Saetze.push_back(s);
        l.Zeilen.push_back(el->Kennung);
        l.Werkzeuge.push_back(el->Text2);
        l.Radien.push_back(el->WerkzeugBreite);
        l.Gravur.push_back(mitschrift.Gravur[i]);
    }
    return l;
}

TProgrammBefund PruefeProgramm(const std::vector<std::string>& Zeilen, const TNCInterpreter& Leser,
                               const TProgrammPruefEinstellungen& Einstellungen,
                               const toolpath::THindernisse& Hindernisse)
{
    using namespace programm_detail;
    TProgrammBefund befund;
    TNCInterpreter leser = Leser;
    bool gestoppt = false;
    // The progress runs over the lines twice: once as they are read, once as their moves are measured.
    const int zeilen = static_cast<int>(Zeilen.size());
    const auto weiter = [&](int Zeile, int Messen) {
        gestoppt = gestoppt || (Einstellungen.Weiter && !Einstellungen.Weiter(Messen * zeilen + Zeile, 2 * zeilen));
        return !gestoppt;
    };
    const auto lesen = [&](int Zeile, int) { return weiter(Zeile, 0); };
    const TSteuerungsLesung l = LiesSteuerungsSaetze(leser, Zeilen, Einstellungen.OffsetX, Einstellungen.OffsetY,
                                                     Einstellungen.OffsetZ, Einstellungen.NurXY,
                                                     Einstellungen.AchsenNegativ, lesen);
    if (gestoppt) {
        befund.Abgebrochen = true;
        return befund;
    }
    std::vector<TProgrammSchnitt> tiefste(static_cast<std::size_t>(Hindernisse.Anzahl()));
    const std::size_t n = l.Saetze.size();
    // Where the tool stands when the next run begins.
    bool lageBekannt = false;
    toolpath::TSteuerungsSatz lage;
    Extended z = l.StartZ;
    // The tool run through blocks Von to Bis (not included).
    const auto vorruecken = [&](std::size_t Von, std::size_t Bis) {
        for (std::size_t k = Von; k < Bis; ++k) {
            if (!l.Saetze[k].NurZ) {
                lage = l.Saetze[k];
                lageBekannt = true;
            }
            z = l.Saetze[k].Z;
        }
    };
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && l.Werkzeuge[j] == l.Werkzeuge[i] && l.Radien[j] == l.Radien[i])
            ++j;
        const Extended radius = l.Radien[i];
        // A tool change starts the new tool from the reader's start height, as the picture shows it.
        if (i > 0 && l.Werkzeuge[i] != l.Werkzeuge[i - 1])
            z = l.StartZ;
        const bool senker = std::find(Einstellungen.Senker.begin(), Einstellungen.Senker.end(), l.Werkzeuge[i]) !=
                            Einstellungen.Senker.end();
        // The run from block Von on, the path of its tool until the control refuses a move, and on
        // after that move.
        for (std::size_t von = i; von < j && radius > 0.01L;) {
            std::vector<toolpath::TSteuerungsSatz> saetze;
            std::vector<std::size_t> herkunft; // per block of saetze its block in the reading
            std::vector<char> ohne;
            const bool vorn = lageBekannt;
            if (vorn) {
                saetze.push_back(PHinstellen(lage, z));
                herkunft.push_back(von);
                ohne.push_back(1);
            }
            for (std::size_t k = von; k < j; ++k) {
                saetze.push_back(l.Saetze[k]);
                herkunft.push_back(k);
                ohne.push_back(l.Gravur[k]);
            }
            const toolpath::TSteuerungsBahn bahn = toolpath::SteuerungsBahn(saetze, radius, z, Einstellungen.Zoll);
            // Measured a few hundred pieces at a time, telling the progress between them.
            std::vector<toolpath::TSchnittInsTeil> schnitte;
            for (std::size_t a = 0; a < bahn.Stuecke.size(); a += PTakt) {
                toolpath::TSteuerungsBahn teil;
                teil.Stuecke.assign(bahn.Stuecke.begin() + static_cast<std::ptrdiff_t>(a),
                                    bahn.Stuecke.begin() +
                                        static_cast<std::ptrdiff_t>(std::min(a + PTakt, bahn.Stuecke.size())));
                for (const toolpath::TSchnittInsTeil& s : Hindernisse.Reichweiten(teil, radius, ohne))
                    schnitte.push_back(s);
                const int satz = teil.Stuecke.back().Satz;
                if (!weiter(satz >= 0 ? l.Zeilen[herkunft[static_cast<std::size_t>(satz)]] : 0, 1)) {
                    befund.Abgebrochen = true;
                    return befund;
                }
            }
            for (const toolpath::TSchnittInsTeil& s : schnitte) {
                if (senker && s.Art == toolpath::THindernisArt::Bohrung)
                    continue;
                TProgrammSchnitt& t = tiefste[static_cast<std::size_t>(s.Kontur)];
                if (t.Zeile >= 0 && !(s.Tiefe > t.Schnitt.Tiefe))
                    continue;
                t.Schnitt = s;
                t.Radius = radius;
                t.Werkzeug = l.Werkzeuge[i];
                const std::size_t k = s.Satz >= 0 ? herkunft[static_cast<std::size_t>(s.Satz)] : von;
                t.Zeile = l.Zeilen[k];
            }
            if (bahn.Fehler == toolpath::TSteuerungsFehler::Keiner || bahn.FehlerSatz < 0)
                break;
            const std::size_t fehler = herkunft[static_cast<std::size_t>(bahn.FehlerSatz)];
            if (befund.Fehler == toolpath::TSteuerungsFehler::Keiner) {
                befund.Fehler = bahn.Fehler;
                befund.FehlerX = bahn.FehlerX;
                befund.FehlerY = bahn.FehlerY;
                befund.FehlerZ = bahn.FehlerZ;
                befund.FehlerZeile = l.Zeilen[fehler];
                befund.FehlerWerkzeug = l.Werkzeuge[fehler];
            }
            // A control started again after the refused move stands at its end.
            vorruecken(von, fehler + 1);
            von = fehler + 1;
        }
        vorruecken(i, j);
        i = j;
    }
    for (const TProgrammSchnitt& t : tiefste)
        if (t.Zeile >= 0)
            befund.Schnitte.push_back(t);
    return befund;
}

} // namespace veltocam::nc
