#pragma once

// The state and steps of one pocket clearing run, shared by the plain pocket and the pocket
// with islands. Internal to the tool-path library.

#include <cstddef>
#include <string>

#include "drawing/records.h"
#include "toolpath/engine_interfaces.h"
#include "toolpath/offset_contour.h"
#include "toolpath/window_services.h"

namespace veltocam::toolpath::pocket_detail {

using drawing::Extended;
using drawing::TEntityListe;

// The tool slot a pocket uses: roughing when active and named, else finishing, else -1.
int TaschenWerkzeug(const drawing::TEbeneData& Ebene);

// Round to the nearest integer, halves to even.
long long RundeGerade(Extended Wert);

// The signed area of an outline (positive counter-clockwise), an open one closed by a line from its
// end back to its start.
Extended Umlaufflaeche(const TEntityListe& Liste);

// Width and height of a list's bounding box (0 for an empty list).
void Groesse(const TEntityListe& Liste, Extended& Breite, Extended& Hoehe);

// The level of a pocket run, or null when the selection cannot be a pocket (no such level,
// drilling, no elements).
drawing::TEbeneData* TaschenEbene(const TKonturFenster& F, const drawing::TSelectListData& Sel, int EbenenIndex);

class TTaschenLauf {
public:
    TTaschenLauf(const TWerkzeugbahnUmgebung& U, TKonturFenster& F, drawing::TSelectListData& Sel,
                 drawing::TEbeneData& Ebene, int EbenenIndex, int SelektionsIndex);

    const TWerkzeugbahnUmgebung& U;
    TKonturFenster& Fenster;
    drawing::TSelectListData& Sel;
    drawing::TEbeneData& Ebene;
    int EbenenIndex;
    int SelektionsIndex;
    std::string Kopf;

    Extended D = 0;
    Extended R = 0;
    Extended s = 0;
    const TEntityListe* Referenz = nullptr; // the link rule of the plain pocket
    long long Zaehler = 0;
    long long Grenze = 0;
    bool Einzel = false;
    Extended LetzteBreite = 0;
    Extended LetzteHoehe = 0;
    std::size_t LetzteAnzahl = 0;

    // Island mode.
    bool MitInseln = false;
    TEntityListenListe Inseln;
    bool Gestoppt = false; // the island split was stopped by the user or failed

    // The pocket list, kept back to front so that putting a pass in front costs only its
    // own length; Abschliessen hands it to the selection in machining order.
    TEntityListe Rueck;
    bool Angelegt = false;

    std::size_t Anzahl() const { return Rueck.size(); }
    // Puts the elements in front of the pocket list, keeping their order (they move).
    void VorneEinfuegen(TEntityListe&& N);
    void VorneKopieren(const TEntityListe& N);
    // Negates the first element's mark when positive (a zero mark becomes -1).
    void MarkiereKettenanfang();
    // Hands the pocket list to the selection (absent when none was created).
    void Abschliessen();

    // One region: passes offset from Kontur.
    bool Durchlauf(const TEntityListe& Kontur, bool Innen, bool VerbindeErsten, bool Groessenpruefung);

    // Puts the link line from the end of N to the start of the pocket list in front of the
    // pocket list unless it crosses the reference contour (with islands: a path of the level).
    void Verbinde(const TEntityListe& N);

    // The two size questions (tool not smaller than the contour; no room for clearing);
    // false when the user stops. Kleiner: the smaller side of the prepared contour.
    bool GroessenFragen(Extended Kleiner) const;

    // False (after the box) when the selection's cut width lies outside 0.1 .. 100 %.
    bool SchnittbreiteGueltig() const;

    void Aufraeumen(TEntityListe& Liste, Extended T) const;
    drawing::TEntityListePtr Versatz(const TEntityListe& C, TEntityListenListe* Split, Extended A) const;
    // The reference contours of a pocket: the offset of Quelle by Erster and, where that offset
    // falls into regions, the offset of each stretch it handed back (closed by a line), again and
    // again until no stretch is left. The main reference comes first; empty offsets are left out.
    TEntityListenListe ReferenzBereiche(const TEntityListe& Quelle, Extended Erster) const;
    void FehlerMelden(const std::string& Text) const;
    void Meldung(int Nummer, const std::string& Deutsch) const;
    std::string TextMitKopf(const std::string& Text) const;

private:
    void PruefeTaschenRestbereich(TEntityListenListe& Bereiche, drawing::TEntityListePtr Teil, bool Innen,
                                  Extended v) const;
    bool VerbindungKreuztInsel(const drawing::TIntDxfEntity& Linie) const;
    void Zeige(const TEntityListe& N) const;
    void Verberge() const;
    bool FrageDurchgang(const std::string& Text) const;
};

} // namespace veltocam::toolpath::pocket_detail
