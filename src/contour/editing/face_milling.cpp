// Face milling with the free contour editor: the editor's list holds the diagonal of a
// rectangle, and the selection's elements are parallel passes over it, joined by half circles,
// by straight steps or not at all.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "contour/editing/free_contour.h"
#include "job/new_selection.h"
#include "drawing/element_geometry.h"
#include "toolpath/chain_order.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/selection_memory.h"
#include "toolpath/tool_band.h"

namespace veltocam::contour {

using namespace drawing;
using namespace toolpath;

namespace {
constexpr char PlanenOrt[] = "Planfr\xE4sen: Ebene %s  Selektion %s";

std::string PlanenText(int Ebene, int Selektion)
{
    return FormatiereText(PlanenOrt, {std::to_string(Ebene), std::to_string(Selektion)});
}

// 1 added to a value of 0 or more, subtracted from a negative one.
Extended UmEinsLaenger(Extended V) { return V >= 0 ? V + 1 : V - 1; }
} // namespace

// Starts face milling on the active level: checks the tools, opens the editor, adds a selection,
// lays the diagonal over the drawing's bounds and computes the first passes. False means refused,
// and then no selection has been added.
bool TFreieKontur::ToolButtonS9Click()
{
    TEbeneData* ebene = A_.AktEbene();
    if (ebene == nullptr) {
        signalton();
        return false;
    }
    // werkzeugZaehlt reads the tools from FKEbene, so the level is set before the checks.
    FKEbene = ebene;
    const bool schrupp = werkzeugZaehlt(0), schlicht = werkzeugZaehlt(1);
    const char* absage = nullptr;
    if (schrupp && schlicht)
        absage = "Planfr\xE4sen: Bitte nur ein Schrupp oder Schlichtwerkzeug aktivieren!";
    else if (werkzeugZaehlt(2))
        absage = "Planfr\xE4sen: Bitte das Entgratwerkzeug zuvor deaktivieren!";
    else if (!schrupp && !schlicht)
        absage = "Planfr\xE4sen: Bitte zuerst ein Schrupp oder Schlichtwerkzeug aktivieren!";
    if (absage != nullptr) {
        if (!Offen)
            FKEbene = nullptr;
        meldung(absage);
        return false;
    }
    // oeffnen clears FKPlanen and releases rechteck_, so both are set only after it.
    oeffnen("Planfr\xE4sen \xFC" "ber Punkte frei definieren", TFKMausModus::Frei, false);
    FKPlanen = true;

    auto neu = NeueSelectListData();
    neu->Laufnummer = A_.Fenster.SelektionsZaehler++;
    SetzeSeitenParameter(*neu, A_);
    neu->Schnittbreite = ZEditFKPLSchnittbreite;
    neu->Texte = {A_.SelFelder.CComboBoxSBeschr, std::string(), std::string()};
    neu->Aufmass = {};
    neu->Befehlstyp = kontur_type::G40;
    neu->Befehlstyp2 = kontur_type::G40;
    neu->Knopf = knopf::G40;
    neu->Art = selektion_art::Einzel;
    ebene->Selektionen.push_back(std::move(neu));
    ebene->AktSelektion = static_cast<int>(ebene->Selektionen.size()) - 1;
    // The level owns the selection through a smart pointer, so this raw pointer stays valid when
    // the list grows.
    FKSelektion = ebene->Selektionen.back().get();
    // The editor gets a list of its own instead of EntryListe. BearbeitetElemente is then false,
    // and BerechnePlanenKontur can clear and refill EntryListe while the diagonal survives.
    rechteck_ = std::make_unique<TEntityListe>();
    FKListe = rechteck_.get();
    FKEbenenIndex = A_.AktEbeneIndex();
    A_.SetzeLabelAktSelektion();
    A_.Fenster.LabelAktSelektion();
    neuzeichnen();

    TPunkt3D min, max;
    if (A_.Zeichnung != nullptr) {
        min = A_.Zeichnung->GrenzeMin;
        max = A_.Zeichnung->GrenzeMax;
    }
    Extended x2 = max.X, y2 = min.Y;
    // Passes run along the longer side; a square counts as Laengs. The diagonal starts at min X,
    // max Y for Laengs and at min X, min Y for Quer, and ends in the opposite corner.
    if (max.X - min.X >= max.Y - min.Y) {
        FKSelektion->Option7 = planen_option::Laengs | planen_option::Keine;
        FKPunktX = min.X;
        FKPunktY = max.Y;
    } else {
        FKSelektion->Option7 = planen_option::Quer | planen_option::Keine;
        FKPunktX = min.X;
        FKPunktY = min.Y;
        y2 = max.Y;
    }
    // With an empty table this adds a line of default length at FKPunktX, FKPunktY without
    // recomputing; its end is then pulled to the opposite corner.
    ToolButtonFKNeuPunktClick(false, false);
    if (!FKListe->empty())
        SetzeEntityEndPunkt(*FKListe->front(), x2, y2);
    // Moves the focus to the start point, since the insertion left it on the end.
    TabelleSetzen(nullptr, TPunktart::Anfang);
    SetToolButtonFKPLButtonNr(FKSelektion->Option7);
    BerechnePlanenKontur();
    return true;
}

// Derives the step from the tool diameter, lays the passes with their connections and then
// rebuilds the paths that depend on them. The old passes go first, so a refusal over corners,
// width or tool leaves the selection without elements.
void TFreieKontur::BerechnePlanenKontur()
{
    LabelFKPLSchnittbreiteIst.clear();
    if (FKSelektion == nullptr || FKEbene == nullptr)
        return;
    TSelectListData& S = *FKSelektion;
    TEbeneData& L = *FKEbene;
    if (!S.EntryListe)
        S.EntryListe = std::make_unique<TEntityListe>();
    else
        S.EntryListe->clear();
    TEntityListe& passen = *S.EntryListe;
    if (FKListe == nullptr || FKListe->empty()) {
        signalton();
        return;
    }
    // Marks are the selection index plus 1; the first pass carries the negative value, the other
    // elements the positive one.
    const std::int32_t k = L.AktSelektion + 1;
    Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EntityStartPunkt(*FKListe->front(), x1, y1);
    EntityEndPunkt(*FKListe->back(), x2, y2);
    const std::string ort = PlanenText(FKEbenenIndex + 1, L.AktSelektion);
    // The width is a percentage of the tool diameter. The lower bound also keeps the divisor of
    // the pass count away from 0.
    if (S.Schnittbreite < 0.1) {
        meldung(ort + "\r\n\r\nEs ist eine ung\xFCltige Schnittbreite angegeben!\r\n\r\nBitte Schnittbreite gr\xF6\xDF"
                      "er 0.10 % angeben!");
        return;
    }
    int werkzeug = -1;
    if (werkzeugZaehlt(0))
        werkzeug = 0;
    else if (werkzeugZaehlt(1))
        werkzeug = 1;
    if (werkzeug < 0) {
        meldung("Bitte zuerst ein Schrupp oder Schlichtwerkzeug aktivieren!");
        return;
    }
    // A tool without a diameter in the table (the engine has warned) cuts nothing: no passes.
    const Extended D = WerkzeugDurchmesser(A_.Umgebung, L.Werkzeug[static_cast<std::size_t>(werkzeug)]);
    // Written as a negation so that a value that is not a number returns here too.
    if (!(D > 0))
        return;
    try {
        const Extended R = D / 2;
        Extended s = D / 100 * S.Schnittbreite;
        const bool laengs = (S.Option7 & planen_option::Laengs) != 0;
        const bool keine = (S.Option7 & planen_option::Keine) != 0;
        const bool bogen = (S.Option7 & planen_option::Bogen) != 0;
        const bool gerade = (S.Option7 & planen_option::Gerade) != 0;
        // The extent across is at least 1 in size even for a flat rectangle, so the step never
        // becomes 0.
        const Extended dX = UmEinsLaenger(x2 - x1), dY = UmEinsLaenger(y2 - y1);
        // "a" runs along the passes, "q" across them.
        Extended a1 = laengs ? x1 : y1, a2 = laengs ? x2 : y2;
        Extended q1 = laengs ? y1 : x1, q2 = laengs ? y2 : x2;
        const Extended dQ = laengs ? dY : dX;
        // The number of passes is rounded up and the step shrunk to fit. Diameter 20 at 75 percent
        // gives 15; from 100 down to 0 the extent is -101, so there are 7 passes and s is about
        // -14.429. s keeps the sign, b the size.
        int n = static_cast<int>(std::trunc(std::abs(dQ) / s));
        if (n * s < std::abs(dQ) || n == 0)
            ++n;
        s = dQ / n;
        const Extended b = std::abs(s);
        const bool entlangPositiv = a1 <= a2;
        // Passes begin and end one radius plus 1 outside the rectangle: with R = 10, 0 to 200
        // becomes -11 to 211.
        if (entlangPositiv) {
            a1 -= R + 1;
            a2 += R + 1;
        } else {
            a1 += R + 1;
            a2 -= R + 1;
        }
        // The first pass reaches b into the rectangle, the last one 1 past the far edge. In the
        // example q starts at 100 + 10 - 14.429 = 95.571 and ends at 9, where the tool's edge is
        // at -1.
        const bool querPositiv = q1 <= q2;
        if (querPositiv) {
            q2 += 1;
            q1 = q1 - R + b;
        } else {
            q2 -= 1;
            q1 = q1 + R - b;
        }
        char text[48];
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(b));
        LabelFKPLSchnittbreiteIst = FormatiereText("ist %s mm", {text});
        const auto punkt = [laengs](Extended A, Extended Q) {
            return laengs ? Punkt3D(A, Q, 0) : Punkt3D(Q, A, 0);
        };
        Extended q = q1;
        for (int i = 1; i <= n; ++i) {
            // With Keine all passes run the same way; otherwise the even ones run back, so a
            // connection only bridges the step across.
            const bool hin = (i % 2) == 1 || keine;
            auto pass = NeueDxfEntity(entity_art::Linie);
            pass->Typ = cnc_entity_type::LinieG40;
            pass->Richtung = richtung::Vorwaerts;
            pass->EinstiegTyp = einstieg::Start;
            pass->P1 = punkt(hin ? a1 : a2, q);
            pass->P2 = punkt(hin ? a2 : a1, q);
            pass->Marke = i == 1 ? -k : k;
            // Copied because pass is empty after the move, and the connections start from this
            // point.
            const TPunkt3D p = pass->P2;
            passen.push_back(std::move(pass));
            q += s;
            if (i < n && bogen) {
                // The arc turns towards the next pass. Along +X with a step to +Y that is a left
                // turn, counterclockwise; exchanging the axes, reversing one direction or being on
                // an even pass each flips it.
                const bool gleich = entlangPositiv == querPositiv;
                const bool ungerade = (i % 2) == 1;
                const bool uhrzeiger = laengs ? (ungerade ? !gleich : gleich) : (ungerade ? gleich : !gleich);
                auto bo = NeueDxfEntity(entity_art::Bogen);
                bo->Typ = uhrzeiger ? cnc_entity_type::BogenG2G40 : cnc_entity_type::BogenG3G40;
                bo->Richtung = uhrzeiger ? richtung::Uhrzeiger : richtung::Gegenuhrzeiger;
                bo->EinstiegTyp = einstieg::Start;
                // The centre takes the signed half step, the radius the unsigned one; both must
                // stand before the start and end points are set on the circle.
                bo->P1 = laengs ? Punkt3D(p.X, p.Y + s / 2, 0) : Punkt3D(p.X + s / 2, p.Y, 0);
                bo->P2 = Punkt3D(b / 2, 0, 0);
                const TPunkt3D ende = laengs ? Punkt3D(p.X, p.Y + s, 0) : Punkt3D(p.X + s, p.Y, 0);
                SetzeEntityStartPunkt(*bo, p.X, p.Y);
                SetzeEntityEndPunkt(*bo, ende.X, ende.Y);
                bo->Marke = k;
                passen.push_back(std::move(bo));
            }
            if (i < n && gerade) {
                auto g = NeueDxfEntity(entity_art::Linie);
                g->Typ = cnc_entity_type::LinieG40;
                g->Richtung = richtung::Vorwaerts;
                g->EinstiegTyp = einstieg::Start;
                g->P1 = p;
                g->P2 = laengs ? Punkt3D(p.X, p.Y + s, 0) : Punkt3D(p.X + s, p.Y, 0);
                g->Marke = k;
                passen.push_back(std::move(g));
            }
        }
    } catch (const std::exception& e) {
        // Passes finished before the exception stay in the list, and the steps below still run on
        // them.
        if (A_.Umgebung.Rueckfrage != nullptr)
            A_.Umgebung.Rueckfrage->FehlerProtokollSchreiben(0, ort,
                                                             std::string("Unerwarteter Fehler!\r\n\r\n") + e.what());
    }
    S.Geschlossen = IstKonturGeschlossen(&passen) ? 1 : 0;
    OptimiereSelektionEntryList(S);
    ErstelleSelektionEntryListCNC(A_.Umgebung, L, S);
    BerechneWerkzeugKonturParallel(A_.Umgebung, S, L, A_.Umgebung.Einstellungen.ZEditPlattenStearke);
    neuzeichnen();
}

void TFreieKontur::SetToolButtonFKPLButtonNr(std::uint8_t Optionen)
{
    // Button t stands for bit 4 << t, the mapping ToolButtonFKPLClick uses to write Option7.
    for (std::size_t t = 0; t < PLKnoepfe.size(); ++t)
        PLKnoepfe[t] = (Optionen & (4u << t)) != 0;
}

void TFreieKontur::ToolButtonFKPLClick(int Tag)
{
    if (!offen())
        return;
    if (Tag < 1 || Tag > 5 || FKSelektion == nullptr)
        return;
    // Two groups with one pressed button each: tags 1 and 2, and tags 3 to 5. Tag 2 with button 3
    // still pressed gives 8 | 16 = 24.
    if (Tag <= 2)
        PLKnoepfe[0] = PLKnoepfe[1] = false;
    else
        PLKnoepfe[2] = PLKnoepfe[3] = PLKnoepfe[4] = false;
    PLKnoepfe[static_cast<std::size_t>(Tag - 1)] = true;
    std::uint8_t o = 0;
    for (std::size_t t = 0; t < PLKnoepfe.size(); ++t)
        if (PLKnoepfe[t])
            o = static_cast<std::uint8_t>(o | (4u << t));
    FKSelektion->Option7 = o;
    BerechnePlanenKontur();
}

// Swapping the ends of the diagonal starts the milling in the opposite corner and reverses both
// the passes and the step across.
void TFreieKontur::ToolButtonFKPLStartEndeTClick()
{
    if (!offen())
        return;
    const TFKPunktZeile* z = FokusZeile();
    if (z == nullptr)
        return;
    const auto tausche = [](TIntDxfEntity* E) {
        if (E == nullptr)
            return;
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        EntityStartPunkt(*E, sx, sy);
        EntityEndPunkt(*E, ex, ey);
        TauschePunkte(sx, sy, ex, ey);
        SetzeEntityStartPunkt(*E, sx, sy);
        SetzeEntityEndPunkt(*E, ex, ey);
    };
    // A joint row passes both tests, so the elements on either side are turned.
    if (z->Punktart != TPunktart::Ende)
        tausche(element(z->Danach));
    if (z->Punktart != TPunktart::Anfang)
        tausche(element(z->Zuvor));
    BerechnePlanenKontur();
}

void TFreieKontur::ZEditFKPLSchnittbreiteChange(double Wert)
{
    if (!offen())
        return;
    // A smaller value is ignored; the field and the selection keep the last usable width.
    if (Wert < 0.1)
        return;
    ZEditFKPLSchnittbreite = Wert;
    if (FKSelektion != nullptr)
        FKSelektion->Schnittbreite = Wert;
    if (FKPlanen)
        BerechnePlanenKontur();
    neuzeichnen();
}

} // namespace veltocam::contour
