/*
 * Runs an NC program and turns its result into a finished picture with machining times.
 * TNCInterpreter::Lies sends each line through reader, check and converter; the converter holds
 * the modal state and hands elements to the target, here TDxfBildZiel. ErstelleNCPBild wraps such
 * a run: it clears the picture, reads, sets the height range, runs the time pass and takes the
 * extents last. Times add up in the one TNCLeseErgebnis, first while reading and then in the pass
 * over the elements.
 */
#include "nc/reader/nc_interpreter.h"
#include "nc/reader/nc_move_convert.h"
#include "nc/reader/tool_outline.h"

#include <cmath>
#include <cstdio>

#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/geometry_points.h"

namespace veltocam::nc {

using drawing::Extended;
using drawing::TIntDxfEntity;
namespace ct = drawing::cnc_entity_type;

void TDxfBildZiel::NeueEbene(const std::string& Name)
{
    auto l = drawing::NeuerDxfLayer();
    l->Name = Name;
    Bild.Layer.push_back(std::move(l));
}

void TDxfBildZiel::Element(std::unique_ptr<TIntDxfEntity> E)
{
    // In append mode an element that is not wanted is dropped here and freed with E. The others
    // are replaced by a new entity with just these values, so the NC line, tool and feed do not
    // reach the joined drawing.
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
    // Without a layer, size() - 1 would wrap around, hence index 0. An element goes to the newest
    // layer, so NeueEbene has to come before the elements meant for it.
    E->Layer = static_cast<std::int16_t>(Bild.Layer.empty() ? 0 : Bild.Layer.size() - 1);
    Bild.Elemente.push_back(std::move(E));
}

Extended BerechneBearbeitungszeitEntity(const TIntDxfEntity& E, Extended G0Vorschub, Extended& MaxVerweilzeit,
                                        bool MitEbene, Extended EbeneStartZ, Extended EbeneEndZ)
{
    // Entity fields are reused for machining values: TextHoehe is the feed in mm/min. Divided by
    // 60 it gives mm/s, so 100 mm at 600 mm/min take 10 s.
    const Extended f = E.TextHoehe, g = G0Vorschub;
    Extended l = 0;
    const bool bohrung = E.Typ == ct::Bohrung && E.Art == drawing::entity_art::Kreis;
    if (bohrung) {
        // The level heights come first; if they give less than 0.01, the depth comes from the
        // entity's own Z2 and EndZ, or with MitEbene from the entity it refers to.
        if (MitEbene)
            l = std::fabs(EbeneStartZ - EbeneEndZ);
        if (l < 0.01L) {
            const TIntDxfEntity& q = MitEbene && E.Verweis != nullptr ? *E.Verweis : E;
            l = std::fabs(q.Z2 - q.EndZ);
        }
    } else if (E.Art == drawing::entity_art::Linie) {
        drawing::EntityLaenge(E, l);
        // A line with next to no length is a vertical move and is timed by its height difference.
        if (l < 0.01L)
            l = std::fabs(E.P1.Z - E.P2.Z);
    } else if (E.Art == drawing::entity_art::Kreis || E.Art == drawing::entity_art::Bogen) {
        drawing::EntityLaenge(E, l);
    }
    // Here Drehung is the travel per turn and Ausrichtung the speed in turns per minute, whose
    // sign does not matter. A depth of 15 with 1.5 per turn at 600 takes 10 turns, so 1 s; the way
    // back at the rapid feed is added.
    if (bohrung && (E.Zyklus == 3 || E.Zyklus == 4)) {
        Extended t = 0;
        if (E.Ausrichtung != 0 && E.Drehung != 0)
            t = l / E.Drehung * 60 / std::fabs(static_cast<Extended>(E.Ausrichtung));
        if (g > 0)
            t += l / (g / 60);
        return t;
    }
    if (bohrung && E.Zyklus > 0) {
        // Whole infeeds that fit into the depth, at least one: depth 10 with infeed 4 gives 2. The
        // dwell counts once for each, and MaxVerweilzeit compares this sum, not the single dwell.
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
    // Also reached by holes without a cycle. A feed of 0.1 or less gives no time, which keeps the
    // division away from zero.
    return static_cast<double>(f) > 0.1 ? l / (f / 60) : 0;
}

Extended WerkzeugradiusInTiefe(Extended R, Extended Hoch, Extended Tief, Extended BZOffset, Extended PlattenOben)
{
    // b is the depth of the cut, and the result is the half width of the ball at that depth. With
    // R = 5 and b = 2, c is 0.6 and the radius 4. A negative b makes c larger than 1, where acos
    // has no value, so R is kept.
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
    // Written as a negation so that NaN also becomes 0.
    if (!(Sekunden > 0))
        Sekunden = 0;
    // Rounded before it is split, so 59.6 s gives 00:01:00 and not 00:00:60.
    const long long s = std::llround(static_cast<double>(Sekunden));
    char t[48];
    std::snprintf(t, sizeof t, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return t;
}

TNCInterpreter::TNCInterpreter(const TNCAusgabe& Ausgabe, TNCLeseEinstellungen Einstellungen,
                               const toolpath::IRueckfrage* Texte_)
    : A(Ausgabe), Einst(std::move(Einstellungen)), Texte(Texte_)
{
    // A is the interpreter's own copy, so switching it to the reading words leaves the caller's
    // settings as they are.
    A.SetzeEditBTextVariablen(1);
    SetzeZyklusDataArray(Zyklen, A.Einstellungen.ComboBoxBMFunktionen);
    if (!Einst.WerkzeugWert)
        Einst.WerkzeugWert = [](const std::string&, const std::string&) { return Extended(0); };
}

// Each line in three steps: its words read, checked against the modal state, and converted into
// moves of the picture.
TNCLeseErgebnis TNCInterpreter::Lies(const std::vector<std::string>& Zeilen, INCBildZiel& Ziel, bool AchsenNegativ)
{
    const TNCSatzLeser leser(A, Zyklen);
    const bool hurco = A.Einstellungen.ComboBoxBMFunktionen == MaschinenFunktionHurcoHD3;
    TNCUmsetzer umsetzer(A, Einst, Zyklen, Texte, Ziel, AchsenNegativ);
    for (std::size_t n = 0; n < Zeilen.size(); ++n) {
        const TNCSatz satz = leser.Lies(Zeilen[n]);
        // The check sees the modal state left by the line before, and Setze then moves it on.
        // Lines must therefore run in program order, none left out.
        umsetzer.Setze(n, Zeilen[n], satz, PruefeNCSatz(satz, umsetzer.Modal(), hurco));
    }
    return umsetzer.Ergebnis();
}

// Adds to the times already in the result, so a second pass over the same result would count them
// twice.
void TNCInterpreter::ZeitDurchlauf(drawing::TEntityListe& Elemente, TNCLeseErgebnis& Ergebnis) const
{
    std::string letztes;
    for (auto& el : Elemente) {
        const bool eilgang = el->Typ >= ct::EilgangG40 && el->Typ <= ct::EilgangM1;
        el->BreitenFaktor = BerechneBearbeitungszeitEntity(*el, A.G0Vorschub, Ergebnis.MaxVerweilzeit);
        Ergebnis.Bearbeitungszeit += el->BreitenFaktor;
        // Rapids do not start a tool change. The tools T1, T1, T2, T1 on cutting elements count
        // three changes, as a return to an earlier tool counts again.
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
    // Append mode ends here, before the clearing, the height range and the time pass.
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
    stil->Schrift = NCGross(Interpreter.Einstellungen().StandardSchriftart);
    Bild.Styles.push_back(std::move(stil));
    TDxfBildZiel ziel(Bild);
    TNCLeseErgebnis r = Interpreter.Lies(Zeilen, ziel, AchsenNegativ);
    Bild.ZOben = r.ZMax;
    const TNCLeseEinstellungen& le = Interpreter.Einstellungen();
    Bild.GrenzeMax.Z = Bild.GrenzeMaxOriginal.Z = r.ZMax;
    Bild.GrenzeMin.Z = Bild.GrenzeMinOriginal.Z = r.ZMin;
    // With a drawing, the plate sets the height range: OffsetZ 0 and a thickness of 19 give 0 to
    // 19. A thickness of 0 is widened by 1 so the range is never flat. The Original limits keep
    // the program's own heights.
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
    // An empty picture has no extents to take, so it gets a fixed frame around the origin.
    if (Bild.Elemente.empty()) {
        Bild.GrenzeMin = Bild.GrenzeMinOriginal = drawing::Punkt3D(-100, -100, 0);
        Bild.GrenzeMax = Bild.GrenzeMaxOriginal = drawing::Punkt3D(100, 100, 1);
        Bild.BerechneAnsichtsRahmen(true);
        Bild.SetZoom(100);
    } else if (r.ElementeErzeugt && EndposErsetzen) {
        // Has to run before the callback, which is handed the Original limits in X and Y; up to
        // here this function has set only their Z.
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
    std::string text = NCSprachText(Rueckfrage, 339, "Folgende Warnungen/Fehler sind erkannt worden:") + "\r\n\r\n";
    // The empty third entry of each warning becomes the blank line between two warnings.
    for (const std::string& w : Ergebnis.Warnungen)
        text += w + "\r\n";
    Rueckfrage->VergissMausEingabe();
    Rueckfrage->Frage(text, {NCSprachText(Rueckfrage, 171, "OK")}, toolpath::modal_result::Ok, -1, -1);
}

} // namespace veltocam::nc
