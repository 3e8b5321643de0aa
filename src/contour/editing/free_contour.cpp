/*
 * Lets the user build or change a contour point by point: the edited element list is shown as a
 * table of points, and commands insert, move, round off, delete or close elements at the focused
 * row. FKEbene, FKSelektion and FKListe are raw pointers into the job, so commands on the list
 * start with offen(), which discards the session when a target has disappeared. After an edit
 * FKNeuBerechnen renews the derived paths and TabelleSetzen the rows, whose indices are valid only
 * for the list they were built from. Finishing keeps the list and drops the backup; cancelling
 * moves the backup back or, without one, removes the selection the session created.
 */
#include "contour/editing/free_contour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "job/new_selection.h"
#include "job/selection_parameters.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "toolpath/chain_order.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/selection_checks.h"
#include "toolpath/selection_memory.h"
#include "toolpath/tool_band.h"

namespace veltocam::contour {

using namespace drawing;
using namespace toolpath;

namespace {
// Two points of the table meet when they agree within this in X and in Y.
constexpr Extended FKToleranz = 0.1L;
// Length of a new line made by the editor.
constexpr Extended FKNeueLaenge = 40;

bool IstRund(const TIntDxfEntity& E) { return E.Art == entity_art::Kreis || E.Art == entity_art::Bogen; }

// The point of a table row: start of the element after it, for an end row the end of the
// element before it; a circle gives its centre.
void FKPunkt(const TIntDxfEntity& E, bool Start, Extended& X, Extended& Y)
{
    if (E.Art == entity_art::Kreis) {
        X = E.P1.X;
        Y = E.P1.Y;
    } else if (Start) {
        EntityStartPunkt(E, X, Y);
    } else {
        EntityEndPunkt(E, X, Y);
    }
}

// The direction square to an element's start angle, to the right in the clockwise case and to
// the left otherwise, turned further by Zusatz in the same sense when the element is no line.
Extended QuerRichtung(const TIntDxfEntity& E, bool Uhrzeiger, Extended Zusatz)
{
    // Example for an arc, counterclockwise, starting at 180 degrees: a Zusatz of 180 gives 180 +
    // 90 + 180, which is 90, so a line from there runs down into the arc along its tangent. A
    // Zusatz of 90 gives 0, the tangent at the end of a quarter arc. A line at 0 degrees gives 90,
    // or -90 in the clockwise case, whatever Zusatz is.
    Extended a = 0;
    EntityWinkelStart(E, a);
    Extended d = Uhrzeiger ? a - 90 : a + 90;
    if (E.Art != entity_art::Linie)
        d += Uhrzeiger ? -Zusatz : Zusatz;
    return NormiereWinkel(d);
}

std::string FKZahl(Extended Wert)
{
    char text[48];
    std::snprintf(text, sizeof text, "%4.3f", static_cast<double>(Wert));
    return text;
}

std::string GrossBuchstaben(std::string Text)
{
    // Only the ASCII letters a to z are shifted; umlauts and other bytes pass unchanged.
    for (char& c : Text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return Text;
}
} // namespace

TFreieKontur::TFreieKontur(TKonturAuftrag& Auftrag, IFreieKonturDialoge* Dialoge_) : Dialoge(Dialoge_), A_(Auftrag) {}

TFreieKontur::~TFreieKontur() = default;

// ---- services ----

void TFreieKontur::signalton() const
{
    if (A_.Fenster.Fenster != nullptr)
        A_.Fenster.Fenster->Signalton();
}

void TFreieKontur::neuzeichnen() const
{
    if (A_.Umgebung.Ansicht != nullptr)
        A_.Umgebung.Ansicht->DrawDXFImage(0);
}

void TFreieKontur::meldung(const std::string& Text) const
{
    if (A_.Umgebung.Rueckfrage != nullptr)
        A_.Umgebung.Rueckfrage->Frage(Text, {"OK"}, modal_result::Ok, -1, -1);
}

bool TFreieKontur::jaNein(const std::string& Text) const
{
    // Without a dialog service the answer is no, so an action that needs consent does not take
    // place.
    if (A_.Umgebung.Rueckfrage == nullptr)
        return false;
    return A_.Umgebung.Rueckfrage->Frage(Text, {"Ja", "Nein"}, modal_result::Zweiter, -1, -1) == modal_result::Erster;
}

bool TFreieKontur::BearbeitetElemente() const
{
    // True only while the selection's own elements are edited, not for a tool list, a pocket list
    // or the rectangle of face milling. It decides whether the CNC lists are derived again and
    // whether links to the drawing are maintained.
    return FKSelektion != nullptr && FKListe != nullptr && FKListe == FKSelektion->EntryListe.get();
}

bool TFreieKontur::uhrzeigerFall(bool Shift) const
{
    // G42 means clockwise and Shift reverses the choice: the two flags combine as an exclusive or.
    const bool g42 = FKSelektion != nullptr && FKSelektion->Befehlstyp == kontur_type::G42;
    return g42 != Shift;
}

bool TFreieKontur::werkzeugZaehlt(int Werkzeug) const
{
    // A tool counts when it is switched on and has an entry; without a level no tool counts.
    return FKEbene != nullptr && FKEbene->WerkzeugAktiv[static_cast<std::size_t>(Werkzeug)] != 0 &&
           !FKEbene->Werkzeug[static_cast<std::size_t>(Werkzeug)].empty();
}

Extended TFreieKontur::WerkzeugRadius() const
{
    // The first tool that counts, in index order, supplies half its diameter; 5 applies when none
    // counts. New arcs and circles take their size from this.
    for (int w = 0; w < 3; ++w)
        if (werkzeugZaehlt(w))
            return WerkzeugDurchmesser(A_.Umgebung, FKEbene->Werkzeug[static_cast<std::size_t>(w)]) / 2;
    return 5;
}

int TFreieKontur::index(const TIntDxfEntity* E) const
{
    if (FKListe == nullptr || E == nullptr)
        return -1;
    // Compares addresses and never reads through E. ToolButtonFKNeuNEckClick relies on that to ask
    // whether a former neighbour is still in the list.
    for (std::size_t i = 0; i < FKListe->size(); ++i)
        if ((*FKListe)[i].get() == E)
            return static_cast<int>(i);
    return -1;
}

TIntDxfEntity* TFreieKontur::element(int Index) const
{
    // The -1 that a table row holds for a missing neighbour ends up here as null, so callers can
    // pass row indices unchecked.
    if (FKListe == nullptr || Index < 0 || Index >= static_cast<int>(FKListe->size()))
        return nullptr;
    return (*FKListe)[static_cast<std::size_t>(Index)].get();
}

std::unique_ptr<TIntDxfEntity> TFreieKontur::neuesElement(std::uint8_t Art) const
{
    // Gives the new element the type and entry kind currently set in the parameters; the caller
    // supplies the points. Arcs and circles begin counterclockwise, and the arc command overrides
    // that.
    auto e = NeueDxfEntity(Art);
    e->Typ = GetAktSelectWDxfEntityTypeG1(A_.Parameter);
    e->EinstiegTyp = GetAktSelectWTDxfEntityEntryPointType(A_.Parameter);
    e->Richtung = Art == entity_art::Linie ? richtung::Vorwaerts : richtung::Gegenuhrzeiger;
    return e;
}

// ---- opening ----

void TFreieKontur::oeffnen(const std::string& Titel, TFKMausModus Modus_, bool NeuKnoepfe_)
{
    // Drops what an earlier session left behind, including backup, rectangle and marker height.
    // Callers therefore set FKPlanen, FKMarkerZ, FKSicherung and rechteck_ after this call. The
    // pointers to level, selection and list are not touched and are the caller's task too.
    Modus = Modus_;
    LabelFreieKontur = Titel;
    LabelFKPLSchnittbreiteIst.clear();
    FKObjekteGeloest = FKObjekteGeaendert = false;
    FKPlanen = false;
    NeuKnoepfe = NeuKnoepfe_;
    FKMarkerZ = 0;
    Zeilen.clear();
    Fokus = -1;
    CComboBoxFKBeschr = A_.SelFelder.CComboBoxSBeschr;
    // A missing backup has a meaning of its own: ToolButtonFKAbbruchClick then treats the
    // selection as new and removes it.
    FKSicherung.reset();
    rechteck_.reset();
    Offen = true;
}

void TFreieKontur::ToolButtonS8Click()
{
    TEbeneData* ebene = A_.AktEbene();
    if (ebene == nullptr) {
        signalton();
        return;
    }
    oeffnen("Selektion \xFC" "ber Punkte frei definieren", TFKMausModus::Frei, true);
    // The new selection belongs to the level; the editor keeps only pointers to it and its element
    // list. No backup is made, so cancelling deletes it.
    TSelectListData& s = NeueSeitenSelektion(A_, *ebene);
    const KonturType t = GetAktSelectWKonturType(A_.Parameter);
    s.Befehlstyp = t;
    s.Befehlstyp2 = t;
    s.Knopf = A_.Parameter.ToolBarB1;
    s.Art = selektion_art::Einzel;
    FKSelektion = &s;
    FKListe = s.EntryListe.get();
    FKEbene = ebene;
    FKEbenenIndex = A_.AktEbeneIndex();
    // Until there is a row in the table, this point is where the first element will start.
    FKPunktX = NullpunktX;
    FKPunktY = NullpunktY;
    A_.SetzeLabelAktSelektion();
    A_.Fenster.LabelAktSelektion();
    neuzeichnen();
    TabelleSetzen(nullptr, TPunktart::Anfang);
}

void TFreieKontur::ToolButtonSS11Click(TFKListenWahl Wahl)
{
    TEbeneData* ebene = A_.AktEbene();
    if (ebene == nullptr)
        return;
    const int i = ebene->AktSelektion;
    // An index outside the list or an empty slot ends with a beep before the editor's state is
    // touched.
    if (ebene->Selektionen.empty() || i < 0 || i >= static_cast<int>(ebene->Selektionen.size()) ||
        !ebene->Selektionen[static_cast<std::size_t>(i)]) {
        signalton();
        return;
    }
    TSelectListData& s = *ebene->Selektionen[static_cast<std::size_t>(i)];
    TEntityListe* liste = nullptr;
    // Height for the tool and pocket lists; the branches for the elements and for Entgrat set it
    // to 0.
    Extended markerZ = A_.Umgebung.Einstellungen.ZEditPlattenStearke - ebene->EndZ;
    switch (Wahl) {
    case TFKListenWahl::Elemente:
        // A missing list is created in the selection itself, so FKListe has a target that
        // zustandGueltig can find again; the same holds for the tool and pocket lists.
        if (!s.EntryListe)
            s.EntryListe = std::make_unique<TEntityListe>();
        liste = s.EntryListe.get();
        markerZ = 0;
        break;
    case TFKListenWahl::Schrupp:
    case TFKListenWahl::Schlicht:
    case TFKListenWahl::Entgrat: {
        // Wahl minus 1 is the tool index, so Schrupp, Schlicht and Entgrat must keep the values 1
        // to 3 in tool order.
        auto& cnc = s.CNCListe[static_cast<std::size_t>(static_cast<int>(Wahl) - 1)];
        if (!cnc)
            cnc = std::make_unique<EntryListCNC>();
        liste = cnc.get();
        if (Wahl == TFKListenWahl::Entgrat)
            markerZ = 0;
        break;
    }
    case TFKListenWahl::Tasche:
        if (!s.TaschenListe)
            s.TaschenListe = std::make_unique<TEntityListe>();
        liste = s.TaschenListe.get();
        break;
    }
    oeffnen("Aktuelle Selektion \xFC" "ber Punkte bearbeiten", TFKMausModus::Objekt, false);
    FKMarkerZ = markerZ;
    FKSelektion = &s;
    FKListe = liste;
    // The copy is made after oeffnen, which would discard it, and before the first edit. It also
    // marks the selection as one that existed before the session.
    FKSicherung = KopiereEntityListe(liste);
    FKEbene = ebene;
    FKEbenenIndex = A_.AktEbeneIndex();
    FKPunktX = NullpunktX;
    FKPunktY = NullpunktY;
    if (!liste->empty())
        FKPunkt(*liste->front(), true, FKPunktX, FKPunktY);
    TabelleSetzen(nullptr, TPunktart::Anfang);
}

// ---- closing ----

bool TFreieKontur::zustandGueltig() const
{
    // Looks for the address among the owned objects without reading through it, so it may be asked
    // about a pointer whose target has been deleted.
    const auto hat = [](const auto& Liste, const auto* Zeiger) {
        return std::any_of(Liste.begin(), Liste.end(), [Zeiger](const auto& p) { return p.get() == Zeiger; });
    };
    // The order matters: only when the level is found in the job may its selection list be read,
    // and only when the selection is found there may its lists be compared.
    if (FKEbene == nullptr || !hat(A_.EbenenList, FKEbene) || FKSelektion == nullptr ||
        !hat(FKEbene->Selektionen, FKSelektion))
        return false;
    const TSelectListData& s = *FKSelektion;
    return FKListe == nullptr || FKListe == s.EntryListe.get() || FKListe == s.TaschenListe.get() ||
           FKListe == rechteck_.get() || hat(s.CNCListe, FKListe);
}

void TFreieKontur::verwerfen()
{
    // The pointers may lead to deleted objects, so they are only cleared: nothing is restored,
    // unlinked or recomputed.
    FKSicherung.reset();
    rechteck_.reset();
    FKSelektion = nullptr;
    FKListe = nullptr;
    FKEbene = nullptr;
    FKEbenenIndex = -1;
    schliessen();
    A_.Fenster.NodeBaum();
}

bool TFreieKontur::offen()
{
    // More than a query: an open session whose level, selection or list has gone is discarded
    // here. Callers must not use FKSelektion or FKListe before this has returned true.
    if (!Offen)
        return false;
    if (zustandGueltig())
        return true;
    verwerfen();
    return false;
}

void TFreieKontur::schliessen()
{
    // Leaves FKSelektion, FKListe and FKEbene as they are, because ToolButtonFKAbbruchClick closes
    // first and restores through them afterwards.
    Zeilen.clear();
    Fokus = -1;
    Offen = false;
    if (A_.Umgebung.Ansicht != nullptr)
        A_.Umgebung.Ansicht->DrawEntityImageSpecial(nullptr, 0, 0, 1, 1, 0, 0);
}

void TFreieKontur::ToolButtonFKFertigClick()
{
    if (!offen() || FKSelektion == nullptr)
        return;
    TSelectListData& s = *FKSelektion;
    s.Geschlossen = IstKonturGeschlossen(FKListe) ? 1 : 0;
    if (BearbeitetElemente() && !FKPlanen) {
        namespace art = selektion_art;
        // Only these kinds are classified anew; a selection of another kind keeps its kind
        // whatever shape the list now has.
        if (s.Art == art::Kontur || s.Art == art::Einzel || s.Art == art::Weiter || s.Art == art::StartEnde ||
            s.Art == art::Rahmen) {
            // A single line or arc becomes Einzel. Otherwise the closed flag decides: four lines
            // in a ring become Kontur, three in an open row Weiter. A lone circle also goes by the
            // flag.
            if (FKListe->size() == 1 && FKListe->front()->Art != entity_art::Kreis)
                s.Art = art::Einzel;
            else
                s.Art = s.Geschlossen != 0 ? art::Kontur : art::Weiter;
        }
        if (FKEbene != nullptr)
            PruefeSelectListDataAufRadius(A_.Umgebung, *FKEbene, s, FKEbenenIndex, FKEbene->AktSelektion, false);
    }
    FKSicherung.reset();
    // For face milling the passes in EntryListe are the result; the rectangle was only the input.
    // FKListe points into it and has to be cleared along with it.
    if (FKPlanen) {
        if (s.EntryListe && s.EntryListe->size() > 1)
            s.Art = selektion_art::Weiter;
        rechteck_.reset();
        FKListe = nullptr;
    }
    schliessen();
    A_.Fenster.NodeBaum();
}

void TFreieKontur::ToolButtonFKFertigNeuClick()
{
    if (!offen() || FKSelektion == nullptr || FKPlanen)
        return;
    // Finishing comes first, since opening again replaces the pointers to the contour just edited.
    ToolButtonFKFertigClick();
    ToolButtonS8Click();
}

void TFreieKontur::loeseVerweise()
{
    if (FKListe == nullptr)
        return;
    // Clears the link on the drawing's side; the element keeps its own. It has to run before
    // elements are destroyed, or drawing objects would go on pointing to them.
    for (auto& e : *FKListe)
        if (e && e->Verweis != nullptr) {
            e->Verweis->Verweis = nullptr;
            e->Verweis->Marke = 0;
        }
}

// The restored (or recopied) elements are new objects: every drawing element they were taken
// from refers to its element again.
void TFreieKontur::verbindeWiederhergestellte()
{
    if (!BearbeitetElemente())
        return;
    // The element's own link is still set, as it was copied along, and is enough to repair the
    // opposite direction and the mark.
    for (auto& e : *FKListe)
        if (e && e->Verweis != nullptr) {
            e->Verweis->Verweis = e.get();
            e->Verweis->Marke = e->Marke;
        }
}

void TFreieKontur::loescheSelektion()
{
    if (FKEbene == nullptr || FKSelektion == nullptr)
        return;
    TSelektionsListe& sel = FKEbene->Selektionen;
    // Searched by address, because AktSelektion may by now denote a different selection.
    const auto it =
        std::find_if(sel.begin(), sel.end(), [this](const auto& s) { return s.get() == FKSelektion; });
    if (it == sel.end())
        return;
    const int i = static_cast<int>(it - sel.begin());
    // The data is handed over while its slot is still valid, and the slot is erased afterwards.
    LoescheSelectListData(std::move(*it), true);
    sel.erase(it);
    // Keeps the active index on an existing selection: with three entries and index 2, removing
    // the last gives 1. Removing the only entry leaves 0 at first, and the limit below turns that
    // into -1.
    int& akt = FKEbene->AktSelektion;
    if (akt >= i && akt > 0)
        --akt;
    if (akt > static_cast<int>(sel.size()) - 1)
        akt = static_cast<int>(sel.size()) - 1;
    FKSelektion = nullptr;
    FKListe = nullptr;
    A_.SetzeLabelAktSelektion();
    A_.Fenster.LabelAktSelektion();
    neuzeichnen();
}

void TFreieKontur::ToolButtonFKAbbruchClick()
{
    if (!offen())
        return;
    schliessen();
    if (FKObjekteGeaendert)
        loeseVerweise();
    if (FKSicherung) {
        if (FKListe != nullptr) {
            // The assignment below destroys the edited elements, so drawing objects that point to
            // them have to let go first.
            if (FKObjekteGeloest || FKObjekteGeaendert || BearbeitetElemente())
                loeseVerweise();
            *FKListe = std::move(*FKSicherung);
            FKSicherung.reset();
            verbindeWiederhergestellte();
            if (FKEbene != nullptr && FKSelektion != nullptr) {
                // The closed flag, the CNC lists and the radius check depend on the selection's
                // own elements, so they are renewed only if those were restored. The tool contours
                // follow for each kind of list.
                if (BearbeitetElemente()) {
                    FKSelektion->Geschlossen = IstKonturGeschlossen(FKListe) ? 1 : 0;
                    OptimiereSelektionEntryList(*FKSelektion);
                    ErstelleSelektionEntryListCNC(A_.Umgebung, *FKEbene, *FKSelektion);
                    PruefeSelectListDataAufRadius(A_.Umgebung, *FKEbene, *FKSelektion, FKEbenenIndex,
                                                  FKEbene->AktSelektion, true);
                }
                BerechneWerkzeugKonturParallel(A_.Umgebung, *FKSelektion, *FKEbene,
                                               A_.Umgebung.Einstellungen.ZEditPlattenStearke);
            }
            neuzeichnen();
        }
    } else {
        // No backup means that this session created the selection. The rectangle is released
        // first, then the selection is removed from its level.
        if (FKPlanen) {
            rechteck_.reset();
            FKListe = nullptr;
        }
        loescheSelektion();
    }
    A_.Fenster.NodeBaum();
}

// ---- the point table ----

void TFreieKontur::TabelleSetzen(const TIntDxfEntity* Element, TPunktart Art)
{
    // Builds the rows from gaps and joints. Of three elements where 0 meets 1 and 2 lies apart,
    // the rows (before, after) are (-1,0), (0,1), (1,-1), (-1,2), (2,-1). Pointers returned by
    // FokusZeile are invalid after this call.
    Zeilen.clear();
    Fokus = -1;
    if (FKListe == nullptr)
        return;
    const TEntityListe& l = *FKListe;
    const int n = static_cast<int>(l.size());
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            // FKPunktX and FKPunktY follow the start of the contour, so when the list is emptied
            // the next element begins where the old one did.
            FKPunkt(*l[0], true, FKPunktX, FKPunktY);
            Zeilen.push_back({-1, 0, TPunktart::Anfang});
        } else {
            Extended ex = 0, ey = 0, sx = 0, sy = 0;
            FKPunkt(*l[static_cast<std::size_t>(i) - 1], false, ex, ey);
            FKPunkt(*l[static_cast<std::size_t>(i)], true, sx, sy);
            // Points up to the tolerance apart share one row; larger gaps produce an end row and a
            // start row.
            if (PunktGleich(sx, sy, ex, ey, FKToleranz)) {
                Zeilen.push_back({i - 1, i, TPunktart::Verbindung});
            } else {
                Zeilen.push_back({i - 1, -1, TPunktart::Ende});
                Zeilen.push_back({-1, i, TPunktart::Anfang});
            }
        }
        if (i == n - 1)
            Zeilen.push_back({i, -1, TPunktart::Ende});
    }
    if (Zeilen.empty())
        return;
    // The first row is the fallback when no element is given or it is no longer in the list.
    Fokus = 0;
    const int k = index(Element);
    if (k < 0)
        return;
    for (std::size_t z = 0; z < Zeilen.size(); ++z) {
        // An end is found by the element before the point, a start or joint by the element after
        // it. A search for Verbindung can therefore also hit a start row.
        const bool treffer = Art == TPunktart::Ende ? Zeilen[z].Zuvor == k : Zeilen[z].Danach == k;
        if (treffer) {
            Fokus = static_cast<int>(z);
            return;
        }
    }
}

const TFKPunktZeile* TFreieKontur::FokusZeile() const
{
    if (FKListe == nullptr || Fokus < 0 || Fokus >= static_cast<int>(Zeilen.size()))
        return nullptr;
    const TFKPunktZeile& z = Zeilen[static_cast<std::size_t>(Fokus)];
    // Rows hold indices, and the list may have become shorter since they were built. A row that
    // points past the end is treated as no focus.
    const int n = static_cast<int>(FKListe->size());
    if (z.Zuvor >= n || z.Danach >= n)
        return nullptr;
    return &z;
}

bool TFreieKontur::ZeilenPunkt(int Zeile, Extended& X, Extended& Y) const
{
    if (FKListe == nullptr || Zeile < 0 || Zeile >= static_cast<int>(Zeilen.size()))
        return false;
    const TFKPunktZeile& z = Zeilen[static_cast<std::size_t>(Zeile)];
    // The element after the point has priority; at a joint the two points may differ within the
    // tolerance, and the table shows the start of the following one.
    if (const TIntDxfEntity* a = element(z.Danach)) {
        FKPunkt(*a, true, X, Y);
        return true;
    }
    if (const TIntDxfEntity* b = element(z.Zuvor)) {
        FKPunkt(*b, false, X, Y);
        return true;
    }
    return false;
}

std::string TFreieKontur::ZellText(int Zeile, int Spalte) const
{
    if (FKListe == nullptr || Zeile < 0 || Zeile >= static_cast<int>(Zeilen.size()))
        return {};
    const TFKPunktZeile& z = Zeilen[static_cast<std::size_t>(Zeile)];
    const int n = static_cast<int>(FKListe->size());
    if (z.Zuvor >= n || z.Danach >= n)
        return {};
    // Gives an empty cell for a missing neighbour and for an unlisted kind; texts have two names,
    // chosen by Merkmal.
    const auto artName = [this](int Index) -> std::string {
        const TIntDxfEntity* e = element(Index);
        if (e == nullptr)
            return {};
        switch (e->Art) {
        case entity_art::Linie: return ArtNamen[0];
        case entity_art::Bogen: return ArtNamen[1];
        case entity_art::Kreis: return ArtNamen[2];
        case entity_art::Punkt: return ArtNamen[3];
        case entity_art::Text: return e->Merkmal == 1 ? ArtNamen[4] : ArtNamen[5];
        default: return {};
        }
    };
    Extended x = 0, y = 0;
    switch (Spalte) {
    case fk_spalte::Punkt:
        return std::to_string(Zeile + 1);
    case fk_spalte::X:
    case fk_spalte::Y:
        if (!ZeilenPunkt(Zeile, x, y))
            return {};
        // Shown relative to the zero point: X = 130 with NullpunktX = 100 appears as 30.000.
        // ZEditFKXChange adds the zero point again.
        return FKZahl(Spalte == fk_spalte::X ? x - NullpunktX : y - NullpunktY);
    case fk_spalte::Zuvor:
        return z.Punktart == TPunktart::Anfang ? GrossBuchstaben(ArtNamen[6]) : artName(z.Zuvor);
    case fk_spalte::Danach:
        return z.Punktart == TPunktart::Ende ? "ENDE" : artName(z.Danach);
    default:
        return {};
    }
}

bool TFreieKontur::FokusRadius(bool Davor, Extended& R) const
{
    const TFKPunktZeile* z = FokusZeile();
    if (z == nullptr)
        return false;
    const TIntDxfEntity* e = element(Davor ? z->Zuvor : z->Danach);
    if (e == nullptr || !IstRund(*e))
        return false;
    // P2.X holds the radius. Of the two arcs with the same ends and radius, the large one is
    // reported with a negative sign; a circle stays positive.
    R = e->P2.X;
    if (e->Art == entity_art::Bogen && IstGrossBogen(e->P2.Y, e->P2.Z))
        R = -R;
    return true;
}

// ---- point edits ----

void TFreieKontur::ZEditFKXChange(Extended X, Extended Y)
{
    if (!offen())
        return;
    const Extended px = X + NullpunktX, py = Y + NullpunktY;
    const TFKPunktZeile* z = FokusZeile();
    // Without a focused row no element moves; the point is only kept as the start of the next new
    // element.
    if (z == nullptr) {
        FKPunktX = px;
        FKPunktY = py;
    } else if (z->Punktart == TPunktart::Verbindung) {
        // Both neighbours move to the same point, so the joint stays closed and the rows remain as
        // they are.
        VerschiebeEntityEndPunkt(*element(z->Zuvor), true, px, py);
        VerschiebeEntityStartPunkt(*element(z->Danach), true, px, py);
    } else {
        const bool anfang = z->Punktart == TPunktart::Anfang;
        TIntDxfEntity& e = *element(anfang ? z->Danach : z->Zuvor);
        if (e.Art == entity_art::Kreis) {
            e.P1.X = px;
            e.P1.Y = py;
        } else if (anfang) {
            VerschiebeEntityStartPunkt(e, true, px, py);
        } else {
            VerschiebeEntityEndPunkt(e, true, px, py);
        }
        // A moved free end can reach or leave a neighbour, which merges or splits rows. An end
        // moved to 60.05 beside a start at 60 becomes a joint.
        TabelleSetzen(&e, z->Punktart);
    }
    FKNeuBerechnen();
}

void TFreieKontur::ZEditFKR1Change(bool Davor, Extended R)
{
    if (!offen())
        return;
    const TFKPunktZeile* z = FokusZeile();
    // A radius of 0 is ignored, as no arc could be formed with it.
    if (z == nullptr || R == 0)
        return;
    TIntDxfEntity* e = element(Davor ? z->Zuvor : z->Danach);
    if (e == nullptr || !IstRund(*e))
        return;
    if (e->Art == entity_art::Kreis) {
        e->P2.X = std::abs(R);
    } else {
        // An arc is stored as centre, radius and angles, so its end points are read before the
        // centre changes. They are set again at the end, and the arc still meets its neighbours
        // with the new radius.
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        EntityStartPunkt(*e, sx, sy);
        EntityEndPunkt(*e, ex, ey);
        Extended r = R, mx = e->P1.X, my = e->P1.Y;
        // The centre construction takes the end point first and the start point second.
        MittelpunktAusRadiusUndRichtung(e->Richtung, r, mx, my, ex, ey, sx, sy);
        e->P1.X = mx;
        e->P1.Y = my;
        e->P2.X = r;
        SetzeEntityStartPunkt(*e, sx, sy);
        SetzeEntityEndPunkt(*e, ex, ey);
    }
    FKNeuBerechnen();
}

void TFreieKontur::CComboBoxFKBeschrChange(const std::string& Text)
{
    // The text is kept even when the editor is closed; through SelFelder it also becomes the
    // description of the next face milling selection.
    CComboBoxFKBeschr = Text;
    if (offen() && FKSelektion != nullptr)
        FKSelektion->Texte[0] = Text;
    A_.SelFelder.CComboBoxSBeschr = Text;
}

// ---- recomputation ----

void TFreieKontur::FKNeuBerechnen()
{
    if (FKSelektion == nullptr || FKEbene == nullptr)
        return;
    TSelectListData& s = *FKSelektion;
    // The passes of face milling come from the rectangle, and BerechnePlanenKontur does its own
    // follow-up steps, so the rest is skipped.
    if (FKPlanen) {
        BerechnePlanenKontur();
        return;
    }
    // While a tool or pocket list is edited this block is left out, so the CNC lists are not
    // created anew from the elements in the middle of the edit. Only the tool contours are
    // renewed.
    if (BearbeitetElemente()) {
        s.Geschlossen = IstKonturGeschlossen(FKListe) ? 1 : 0;
        OptimiereSelektionEntryList(s);
        ErstelleSelektionEntryListCNC(A_.Umgebung, *FKEbene, s);
        PruefeSelectListDataAufRadius(A_.Umgebung, *FKEbene, s, FKEbenenIndex, FKEbene->AktSelektion, true);
    }
    BerechneWerkzeugKonturParallel(A_.Umgebung, s, *FKEbene, A_.Umgebung.Einstellungen.ZEditPlattenStearke);
    neuzeichnen();
}

// ---- commands ----

TIntDxfEntity* TFreieKontur::einfuegen(std::unique_ptr<TIntDxfEntity> Neu, int Index, const TIntDxfEntity* Bezug,
                                       bool Vor)
{
    // A negative mark denotes the start of a chain. The first element of an empty list gets it; an
    // element appended later takes the positive mark of the last one.
    if (Bezug == nullptr) {
        const int akt = FKEbene != nullptr ? FKEbene->AktSelektion : 0;
        Neu->Marke = FKListe->empty() ? -(akt + 1) : std::abs(FKListe->back()->Marke);
    } else {
        // An element placed in front of its neighbour takes over the start mark: before an element
        // marked -3, the new one gets -3 and the neighbour 3. Placed behind, it gets the positive
        // value.
        Neu->Flags = Bezug->Flags;
        Neu->Marke = Vor ? Bezug->Marke : std::abs(Bezug->Marke);
        if (Vor)
            element(index(Bezug))->Marke = std::abs(Bezug->Marke);
    }
    Index = std::clamp(Index, 0, static_cast<int>(FKListe->size()));
    // Fetched before the move; the address stays valid because the list stores pointers to the
    // elements.
    TIntDxfEntity* e = Neu.get();
    FKListe->insert(FKListe->begin() + Index, std::move(Neu));
    return e;
}

// Puts a new element at the focused point: in front of A for a start or joint row, after B for
// an end row, appended as a chain start without a row.
void TFreieKontur::einfuegenNachZeile(std::unique_ptr<TIntDxfEntity> Neu, const TFKPunktZeile* Z,
                                      TIntDxfEntity*& FokusElement, TPunktart& Art)
{
    if (Z == nullptr) {
        FokusElement = einfuegen(std::move(Neu), static_cast<int>(FKListe->size()), nullptr, false);
        Art = TPunktart::Ende;
    } else if (Z->Punktart == TPunktart::Ende) {
        TIntDxfEntity* b = element(Z->Zuvor);
        FokusElement = einfuegen(std::move(Neu), Z->Zuvor + 1, b, false);
        Art = TPunktart::Ende;
    } else {
        TIntDxfEntity* a = element(Z->Danach);
        TIntDxfEntity* neu = einfuegen(std::move(Neu), Z->Danach, a, true);
        // At a joint the focus goes to the point between the new element and A, so repeating the
        // command goes on dividing A. At a start row it goes to the new start.
        FokusElement = Z->Punktart == TPunktart::Verbindung ? a : neu;
        Art = Z->Punktart;
    }
}

void TFreieKontur::befehlEnde(const TIntDxfEntity* FokusElement, TPunktart Art, bool MitSender)
{
    // Recomputation comes first so that the rows describe the list as it leaves it. Callers that
    // recompute themselves pass false.
    if (MitSender)
        FKNeuBerechnen();
    TabelleSetzen(FokusElement, Art);
}

void TFreieKontur::ToolButtonFKNeuPunktClick(bool MitSender, bool Shift)
{
    if (!offen() || FKListe == nullptr)
        return;
    const TFKPunktZeile* z = FokusZeile();
    const bool uz = uhrzeigerFall(Shift);
    auto neu = neuesElement(entity_art::Linie);
    Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The first line runs 40 to the right from the stored point, or 40 upwards for G42.
    if (z == nullptr) {
        x1 = FKPunktX;
        y1 = FKPunktY;
        const bool g42 = FKSelektion != nullptr && FKSelektion->Befehlstyp == kontur_type::G42;
        x2 = g42 ? x1 : x1 + FKNeueLaenge;
        y2 = g42 ? y1 + FKNeueLaenge : y1;
    } else if (z->Punktart == TPunktart::Anfang) {
        // The new line ends in the start of A. For A running from (0,0) along +X it comes from
        // (0,40), or from (0,-40) in the clockwise case.
        const TIntDxfEntity& A = *element(z->Danach);
        FKPunkt(A, true, x2, y2);
        PolarPunkt(QuerRichtung(A, uz, 180), FKNeueLaenge, x2, y2, x1, y1);
    } else if (z->Punktart == TPunktart::Verbindung) {
        // The new line takes the first half of A: with A from 0 to 100 it covers 0 to 50, and A
        // then starts at 50. The old start is read before A is changed.
        TIntDxfEntity& A = *element(z->Danach);
        EntityStartPunkt(A, x1, y1);
        EntityMittelPunkt(A, x2, y2);
        VerschiebeEntityStartPunkt(A, false, x2, y2);
    } else {
        // Continues from the end of B: after a line along +X ending at (100,0) the new point is
        // (100,40), or (100,-40) clockwise.
        const TIntDxfEntity& B = *element(z->Zuvor);
        FKPunkt(B, false, x1, y1);
        PolarPunkt(QuerRichtung(B, uz, 90), FKNeueLaenge, x1, y1, x2, y2);
    }
    neu->P1 = Punkt3D(x1, y1, 0);
    neu->P2 = Punkt3D(x2, y2, 0);
    TIntDxfEntity* fokus = nullptr;
    TPunktart art = TPunktart::Ende;
    einfuegenNachZeile(std::move(neu), z, fokus, art);
    befehlEnde(fokus, art, MitSender);
}

void TFreieKontur::ToolButtonFKNeuBogenClick(bool MitSender, bool Shift)
{
    if (!offen() || FKListe == nullptr)
        return;
    const TFKPunktZeile* z = FokusZeile();
    const bool uz = uhrzeigerFall(Shift);
    // Ten percent larger than the tool radius: a tool of diameter 10 gives 5.5.
    const Extended R = 1.1L * WerkzeugRadius();
    auto neu = neuesElement(entity_art::Bogen);
    neu->Richtung = uz ? richtung::Uhrzeiger : richtung::Gegenuhrzeiger;
    neu->Typ = uz ? GetAktSelectWDxfEntityTypeG2(A_.Parameter) : GetAktSelectWDxfEntityTypeG3(A_.Parameter);
    neu->P2.X = R;
    Extended a = 0, px = 0, py = 0, mx = 0, my = 0;
    const auto winkel = [&neu](Extended Start, Extended Ende) {
        SetzeEntityWinkelStart(*neu, NormiereWinkel(Start));
        SetzeEntityWinkelEnde(*neu, NormiereWinkel(Ende));
    };
    if (z == nullptr) {
        const bool g42 = FKSelektion != nullptr && FKSelektion->Befehlstyp == kontur_type::G42;
        // The centre is offset so that the arc begins in the stored point: at 180 degrees left of
        // the centre, or at 270 degrees below it for G42.
        neu->P1 = g42 ? Punkt3D(FKPunktX, FKPunktY + R, 0) : Punkt3D(FKPunktX + R, FKPunktY, 0);
        winkel(g42 ? 270 : 180, g42 ? 180 : 270);
    } else if (z->Punktart == TPunktart::Anfang) {
        const TIntDxfEntity& A = *element(z->Danach);
        // The arc is to run into A without a corner, so a becomes the direction of A at its start;
        // for a round element that is its start angle turned by 90. With A at 0 degrees,
        // counterclockwise, the centre lies R above the point and the arc goes from 180 to 270.
        EntityWinkelStart(A, a);
        if (A.Art != entity_art::Linie)
            a += uz ? -90 : 90;
        FKPunkt(A, true, px, py);
        PolarPunkt(NormiereWinkel(uz ? a - 90 : a + 90), R, px, py, mx, my);
        neu->P1 = Punkt3D(mx, my, 0);
        winkel(uz ? a - 180 : a + 180, uz ? a - 270 : a + 270);
    } else if (z->Punktart == TPunktart::Verbindung) {
        TIntDxfEntity& A = *element(z->Danach);
        Extended jx = 0, jy = 0, ex = 0, ey = 0;
        // The arc takes the place of A's first half. Joint and midpoint are read before A is
        // shortened, and the arc is centred halfway between them.
        EntityStartPunkt(A, jx, jy);
        EntityMittelPunkt(A, ex, ey);
        VerschiebeEntityStartPunkt(A, false, ex, ey);
        neu->P1 = Punkt3D((jx + ex) / 2, (jy + ey) / 2, 0);
        neu->P2.X = std::max(R, Abstand(jx, jy, ex, ey) / 2);
        SetzeEntityStartPunkt(*neu, jx, jy);
        SetzeEntityEndPunkt(*neu, ex, ey);
    } else {
        const TIntDxfEntity& B = *element(z->Zuvor);
        // The quarter arc leaves B along its direction: for a line at 0 degrees, counterclockwise,
        // it goes from 270 to 0 around a centre R above the end. For a round B the 180 are 90 from
        // radius to tangent plus the 90 a quarter arc sweeps.
        EntityWinkelStart(B, a);
        if (B.Art != entity_art::Linie)
            a += uz ? -180 : 180;
        FKPunkt(B, false, px, py);
        PolarPunkt(NormiereWinkel(uz ? a - 90 : a + 90), R, px, py, mx, my);
        neu->P1 = Punkt3D(mx, my, 0);
        winkel(uz ? a - 270 : a + 270, a);
    }
    TIntDxfEntity* fokus = nullptr;
    TPunktart art = TPunktart::Ende;
    einfuegenNachZeile(std::move(neu), z, fokus, art);
    befehlEnde(fokus, art, MitSender);
}

void TFreieKontur::ToolButtonFKNeuKreisClick(bool MitSender)
{
    if (!offen() || FKListe == nullptr)
        return;
    // With a focused row the user only gets a hint; the circle is inserted all the same.
    const TFKPunktZeile* z = FokusZeile();
    if (z != nullptr)
        meldung("F\xFCr Selektionen mit mehreren Elementen eignen sich Kreise eventuell nicht!");
    const Extended r = WerkzeugRadius();
    auto neu = neuesElement(entity_art::Kreis);
    neu->Typ = GetAktSelectWDxfEntityTypeG3(A_.Parameter);
    // The centre is the stored or focused point. The radius is 1.1 times the tool radius, but
    // exactly the tool radius at a joint or end row.
    Extended x = FKPunktX, y = FKPunktY, radius = 1.1L * r;
    if (z != nullptr && z->Punktart == TPunktart::Anfang) {
        FKPunkt(*element(z->Danach), true, x, y);
    } else if (z != nullptr) {
        FKPunkt(*element(z->Zuvor), false, x, y);
        radius = r;
    }
    neu->P1 = Punkt3D(x, y, 0);
    neu->P2 = Punkt3D(radius, 0, 360);
    TIntDxfEntity* fokus = nullptr;
    TPunktart art = TPunktart::Ende;
    einfuegenNachZeile(std::move(neu), z, fokus, art);
    befehlEnde(fokus, art, MitSender);
}

void TFreieKontur::ToolButtonFKNeuNEckClick()
{
    if (!offen() || FKListe == nullptr)
        return;
    const TFKPunktZeile* z = FokusZeile();
    if (z != nullptr)
        meldung("F\xFCr Selektionen mit mehreren Elementen eignen sich N-Ecke eventuell nicht!");
    // Collects all the dialog needs: the list to change, both neighbours, the insertion index and
    // a start point relative to the zero point. At an end row the polygon goes behind B, at other
    // rows in front of A.
    TFKNEckAufruf auf;
    auf.Liste = FKListe;
    auf.Ebene = FKEbene;
    auf.Selektion = FKSelektion;
    Extended x = FKPunktX, y = FKPunktY;
    if (z != nullptr) {
        auf.A = element(z->Danach);
        auf.B = element(z->Zuvor);
        if (z->Punktart == TPunktart::Ende) {
            FKPunkt(*auf.B, false, x, y);
            auf.EinfuegeIndex = z->Zuvor + 1;
        } else {
            FKPunkt(*auf.A, true, x, y);
            auf.EinfuegeIndex = z->Danach;
        }
    }
    const bool g42 = FKSelektion != nullptr && FKSelektion->Befehlstyp == kontur_type::G42;
    auf.Linksrum = !g42;
    auf.StartWinkel = g42 ? 0 : 270;
    auf.StartX = x - NullpunktX;
    auf.StartY = y - NullpunktY;
    auf.Werte.Typ = GetAktSelectWDxfEntityTypeG1(A_.Parameter);
    auf.Werte.EinstiegTyp = GetAktSelectWTDxfEntityEntryPointType(A_.Parameter);
    // Negative like the mark of a first element, since the polygon may start a chain.
    auf.Werte.Marke = -((FKEbene != nullptr ? FKEbene->AktSelektion : 0) + 1);
    // Kept for comparison by address afterwards; the dialog may have replaced the elements, so
    // they must not be read through these pointers.
    const TIntDxfEntity* a = auf.A;
    const TIntDxfEntity* b = auf.B;
    const TPunktart art = z != nullptr ? z->Punktart : TPunktart::Anfang;
    if (Dialoge != nullptr)
        Dialoge->NEckDialog(auf);
    // The page puts copies of the elements back into the list: link the drawing to them.
    verbindeWiederhergestellte();
    // The dialog may have rebuilt the list from its copy: find the neighbours again.
    if (index(a) >= 0)
        TabelleSetzen(a, art == TPunktart::Ende ? TPunktart::Anfang : art);
    else
        TabelleSetzen(index(b) >= 0 ? b : nullptr, TPunktart::Ende);
    FKNeuBerechnen();
}

void TFreieKontur::ToolButtonFKLoeschenClick(bool MitSender, bool Shift)
{
    if (!offen() || FKListe == nullptr)
        return;
    if (Fokus < 0 || Fokus >= static_cast<int>(Zeilen.size())) {
        signalton();
        return;
    }
    const TFKPunktZeile* z = FokusZeile();
    if (z == nullptr)
        return;
    const int n = static_cast<int>(FKListe->size());
    int weg = -1;
    // erbe is the element that receives the focus and, where needed, the start mark of the removed
    // one. It is null when the list had only one element.
    TIntDxfEntity* erbe = nullptr;
    TPunktart art = z->Punktart;
    if (z->Punktart == TPunktart::Anfang) {
        weg = z->Danach;
        erbe = weg + 1 < n ? element(weg + 1) : element(weg - 1);
    } else if (z->Punktart == TPunktart::Verbindung) {
        // The element before the joint goes, and the following one is stretched back to its start:
        // of 0 to 50 and 50 to 100, one line from 0 to 100 remains. With Shift the gap stays, so
        // the following element now begins a piece and its row is a start.
        weg = z->Zuvor;
        erbe = element(z->Danach);
        if (Shift) {
            art = TPunktart::Anfang;
        } else {
            Extended sx = 0, sy = 0;
            EntityStartPunkt(*element(weg), sx, sy);
            VerschiebeEntityStartPunkt(*erbe, false, sx, sy);
        }
    } else {
        weg = z->Zuvor;
        erbe = weg > 0 ? element(weg - 1) : element(weg + 1);
    }
    TIntDxfEntity& e = *element(weg);
    // Without this the chain would lose its negative start mark together with the removed element.
    if (erbe != nullptr && e.Marke < 0 && erbe->Flags == 0)
        erbe->Marke = e.Marke;
    // The drawing object must drop its pointer before the element is destroyed. The flag tells
    // cancelling that links have been cut.
    if (BearbeitetElemente() && e.Verweis != nullptr) {
        FKObjekteGeloest = true;
        e.Verweis->Verweis = nullptr;
        e.Verweis->Marke = 0;
    }
    // From here on e is gone and the indices in z are out of date; only erbe and art may still be
    // used.
    FKListe->erase(FKListe->begin() + weg);
    if (MitSender)
        FKNeuBerechnen();
    TabelleSetzen(erbe, art);
}

void TFreieKontur::ToolButtonFKSchliesenClick(bool MitSender)
{
    if (!offen() || FKListe == nullptr)
        return;
    if (FKListe->empty()) {
        signalton();
        return;
    }
    // Only the first start and the last end are compared, so gaps between elements in the middle
    // stay as they are.
    TIntDxfEntity& erstes = *FKListe->front();
    TIntDxfEntity& letztes = *FKListe->back();
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    EntityStartPunkt(erstes, sx, sy);
    EntityEndPunkt(letztes, ex, ey);
    if (PunktGleich(sx, sy, ex, ey, FKToleranz)) {
        // Already closed within the tolerance: the end is snapped onto the start. The snap moves
        // geometry, so the paths are recomputed when the user asked.
        VerschiebeEntityEndPunkt(letztes, false, sx, sy);
        if (MitSender)
            FKNeuBerechnen();
        return;
    }
    auto neu = neuesElement(entity_art::Linie);
    neu->P1 = Punkt3D(ex, ey, 0);
    neu->P2 = Punkt3D(sx, sy, 0);
    // The closing line continues the chain of the last element and therefore takes its flags and
    // the positive mark.
    neu->Flags = letztes.Flags;
    neu->Marke = std::abs(letztes.Marke);
    TIntDxfEntity* e = neu.get();
    FKListe->push_back(std::move(neu));
    befehlEnde(e, TPunktart::Ende, MitSender);
}

void TFreieKontur::ToolButton20Click()
{
    if (!offen() || FKListe == nullptr)
        return;
    const std::string nichtMoeglich = "Verrunden, Vorgang ist aktuell nicht m\xF6glich";
    const TFKPunktZeile* z = FokusZeile();
    if (z == nullptr) {
        meldung(nichtMoeglich);
        return;
    }
    const int n = static_cast<int>(FKListe->size());
    // ziel is the position of the arc. At a joint it goes between the neighbours; at the first
    // start or the last end the corner lies between last and first element, and the arc is
    // appended. Other free ends leave an index at -1 and are refused below.
    int i1 = -1, i2 = -1, ziel = -1;
    if (z->Punktart == TPunktart::Verbindung) {
        i1 = z->Zuvor;
        i2 = z->Danach;
        ziel = i2;
    } else if (z->Punktart == TPunktart::Anfang) {
        i2 = z->Danach;
        if (i2 == 0 && n >= 2) {
            i1 = n - 1;
            ziel = n;
        }
    } else {
        i1 = z->Zuvor;
        if (i1 == n - 1 && n > 1) {
            i2 = 0;
            ziel = i1 + 1;
        }
    }
    TIntDxfEntity* l1 = element(i1);
    TIntDxfEntity* l2 = element(i2);
    if (l1 == nullptr || l2 == nullptr || l1 == l2) {
        meldung(nichtMoeglich + ", bitte Zwischenpunkt markieren");
        return;
    }
    if (l1->Art != entity_art::Linie || l2->Art != entity_art::Linie) {
        meldung(nichtMoeglich + ", nur Linien Elemente zul\xE4ssig");
        return;
    }
    Extended r = 0;
    // Asks again until the radius is positive; cancelling or a missing dialog ends the command
    // with nothing changed.
    while (r <= 0) {
        if (Dialoge == nullptr || !Dialoge->TextAbfrage("Verrunden", "Bitte Radius eingeben?", FKRadiusText))
            return;
        r = StrToFloatSicher(FKRadiusText);
    }
    Extended cx = 0, cy = 0, s2x = 0, s2y = 0;
    EntityEndPunkt(*l1, cx, cy);
    EntityStartPunkt(*l2, s2x, s2y);
    if (!PunktGleich(cx, cy, s2x, s2y, FKToleranz)) {
        meldung(nichtMoeglich + ", Elemente sind nicht verbunden");
        return;
    }
    Extended strahl1 = 0, strahl2 = 0;
    // Both rays start in the corner: strahl1 back along the first line, strahl2 forward along the
    // second. For (0,0)-(100,0)-(100,100) they are 180 and 90, so v = 90 and the corner turns
    // left, counterclockwise.
    EntityWinkelEnde(*l1, strahl1);
    EntityWinkelStart(*l2, strahl2);
    const Extended v = BogenOeffnungswinkel(strahl2, strahl1);
    const bool uhrzeiger = v > 180;
    const Extended w = uhrzeiger ? 360 - v : v;
    // Lines that turn back on themselves (no corner) or run straight on (no angle) have no
    // fillet: the centre would lie at infinity or the arc would shrink to a point.
    constexpr Extended KeinWinkel = 1e-6L;
    if (w < KeinWinkel || w > 180 - KeinWinkel) {
        meldung(nichtMoeglich);
        return;
    }
    // The centre lies on the bisector between the rays. In the example that is 135 degrees, and
    // with r = 10 the centre is (90,10), about 14.14 from the corner.
    const Extended halbierende = uhrzeiger ? strahl1 + w / 2 : strahl1 - w / 2;
    Extended mx = 0, my = 0;
    PolarPunktHypotenuse(w / 2, NormiereWinkel(halbierende), r, cx, cy, mx, my);
    // The tangent points are the feet of the perpendiculars from the centre on both lines.
    const Extended d = r / std::tan(GradZuBogenmass(w / 2));
    Extended t1x = 0, t1y = 0, t2x = 0, t2y = 0;
    PolarPunkt(strahl1, d, cx, cy, t1x, t1y);
    PolarPunkt(strahl2, d, cx, cy, t2x, t2y);
    Extended ax = 0, ay = 0, ex = 0, ey = 0;
    EntityStartPunkt(*l1, ax, ay);
    EntityEndPunkt(*l2, ex, ey);
    // Equality is refused as well, since the line would be left with no length. Both tests precede
    // the first change, so a refusal leaves the lines intact.
    if (d >= Abstand(cx, cy, ax, ay)) {
        meldung(nichtMoeglich + ", erstes Element ist zu Kurz");
        return;
    }
    if (d >= Abstand(cx, cy, ex, ey)) {
        meldung(nichtMoeglich + ", zweites Element ist zu Kurz");
        return;
    }
    SetzeEntityEndPunkt(*l1, t1x, t1y);
    SetzeEntityStartPunkt(*l2, t2x, t2y);
    // The copy brings flags and the other properties of the first line; shape, type and direction
    // are replaced below. The mark is made positive because a fillet never starts the chain.
    auto bogen = KopiereDxfEntity(*l1);
    bogen->Marke = std::abs(bogen->Marke);
    // The arc is new: the first line keeps its drawing object to itself.
    bogen->Verweis = nullptr;
    bogen->Art = entity_art::Bogen;
    // Carries the line's compensation variant over to the arc as an offset from the G40 type,
    // limited to 0 to 2: one above LinieG40 becomes one above BogenG2G40 or BogenG3G40.
    const CNCEntityType grund = bogen->Typ <= cnc_entity_type::LinieG40 ? 0 : bogen->Typ - cnc_entity_type::LinieG40;
    bogen->Typ = static_cast<CNCEntityType>((uhrzeiger ? cnc_entity_type::BogenG2G40 : cnc_entity_type::BogenG3G40) +
                                            std::min<int>(grund, 2));
    bogen->Richtung = uhrzeiger ? richtung::Uhrzeiger : richtung::Gegenuhrzeiger;
    bogen->P1 = Punkt3D(mx, my, l1->P1.Z);
    bogen->P2 = Punkt3D(r, 0, 0);
    SetzeEntityStartPunkt(*bogen, t1x, t1y);
    SetzeEntityEndPunkt(*bogen, t2x, t2y);
    FKListe->insert(FKListe->begin() + ziel, std::move(bogen));
    // The focus goes to the start of l2. From an end row the kind is switched to Anfang, because
    // an end row would be searched by the element before the point.
    TabelleSetzen(l2, z->Punktart == TPunktart::Ende ? TPunktart::Anfang : z->Punktart);
    FKNeuBerechnen();
}

void TFreieKontur::ToolButtonFKObjekteNeuClick()
{
    if (!offen() || FKListe == nullptr || FKListe->empty() || A_.Zeichnung == nullptr)
        return;
    const bool elemente = BearbeitetElemente();
    // Asks only when each element already has a drawing object; if even one lacks it, new objects
    // are made without a question.
    if (elemente &&
        std::all_of(FKListe->begin(), FKListe->end(), [](const auto& e) { return e && e->Verweis != nullptr; }) &&
        !jaNein("Diese Kontur ist bereits als Objekte vorhanden!\r\n\r\nM\xF6" "chten Sie die Objekte trotzdem neu "
                "erstellen?"))
        return;
    TDxf& z = *A_.Zeichnung;
    for (auto& e : *FKListe) {
        auto kopie = KopiereDxfEntity(*e);
        if (elemente) {
            // The former drawing object stays in the drawing but loses its link, because an
            // element can refer to only one.
            if (e->Verweis != nullptr) {
                FKObjekteGeaendert = true;
                e->Verweis->Verweis = nullptr;
                e->Verweis->Marke = 0;
            }
            // Linked in both directions by raw pointers. They survive the push_back below, which
            // moves ownership and not the object.
            e->Verweis = kopie.get();
            kopie->Verweis = e.get();
        } else {
            kopie->Verweis = nullptr;
            kopie->Marke = 0;
        }
        // A drawing object carries no machining data, so what the copy brought from the contour is
        // reset.
        kopie->Flags = 0;
        kopie->Typ = 0;
        kopie->EinstiegTyp = 0;
        kopie->Kennung = 0;
        kopie->AnzeigeFarbe = -1;
        kopie->EndZ = kopie->Z2 = kopie->Z3 = 0;
        z.Elemente.push_back(std::move(kopie));
    }
    z.BerechneGrenzen(20, false, false);
    if (ObjekteGeaendert)
        ObjekteGeaendert();
    neuzeichnen();
    meldung("Es wurden " + std::to_string(FKListe->size()) + " neue Objekte erstellt!");
}

void TFreieKontur::ToolButtonFKObjekteErsetzenClick()
{
    if (!offen() || FKListe == nullptr || FKListe->empty())
        return;
    if (!BearbeitetElemente()) {
        meldung("Funktion ist f\xFCr diese Kontur leider nicht m\xF6glich!");
        return;
    }
    // One linked element is enough to go on; elements without a link are skipped in the loop.
    if (std::none_of(FKListe->begin(), FKListe->end(), [](const auto& e) { return e && e->Verweis != nullptr; })) {
        meldung("F\xFCr diese Kontur sind keine Objekte vorhanden!");
        return;
    }
    for (auto& e : *FKListe) {
        if (!e || e->Verweis == nullptr)
            continue;
        FKObjekteGeaendert = true;
        // The drawing object is overwritten in place, so its address and its link to the element
        // stay valid. Only kind, direction and points are taken over, the points just for kinds up
        // to Text.
        TIntDxfEntity& d = *e->Verweis;
        d.Art = e->Art;
        d.Richtung = e->Richtung;
        d.Typ = 0;
        d.EinstiegTyp = 0;
        if (e->Art <= entity_art::Text) {
            d.P1 = e->P1;
            d.P2 = e->P2;
        }
    }
    if (A_.Zeichnung != nullptr)
        A_.Zeichnung->BerechneGrenzen(20, false, false);
    if (ObjekteGeaendert)
        ObjekteGeaendert();
    neuzeichnen();
}

// ---- mouse ----

namespace {
// Distance of P from an element's geometry (lines and arcs along their course, circles along
// their circumference, other kinds from their first point).
Extended ElementAbstand(const TIntDxfEntity& E, Extended X, Extended Y)
{
    // If the perpendicular does not meet the line between its ends, the nearer end point counts.
    if (E.Art == entity_art::Linie) {
        Extended fx = 0, fy = 0, d = 0;
        if (LotFusspunkt(E.P1.X, E.P1.Y, E.P2.X, E.P2.Y, X, Y, fx, fy, d))
            return std::abs(d);
        return std::min(Abstand(X, Y, E.P1.X, E.P1.Y), Abstand(X, Y, E.P2.X, E.P2.Y));
    }
    if (IstRund(E)) {
        // On a circle, or within the arc's angles, the distance is the difference to the radius:
        // radius 10 and a point 13 from the centre give 3. Outside those angles the nearer end of
        // the arc counts.
        const Extended w = RichtungsWinkel(X, Y, E.P1.X, E.P1.Y);
        if (E.Art == entity_art::Kreis || WinkelImBogen(w, E.P2.Y, E.P2.Z))
            return std::abs(Abstand(X, Y, E.P1.X, E.P1.Y) - E.P2.X);
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        EntityStartPunkt(E, sx, sy);
        EntityEndPunkt(E, ex, ey);
        return std::min(Abstand(X, Y, sx, sy), Abstand(X, Y, ex, ey));
    }
    return Abstand(X, Y, E.P1.X, E.P1.Y);
}

// The element of the list nearest to P within Fang; -1 none.
int NaechstesElement(const TEntityListe& Liste, Extended X, Extended Y, Extended Fang)
{
    int best = -1;
    Extended bester = Fang;
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        if (!Liste[i])
            continue;
        const Extended d = ElementAbstand(*Liste[i], X, Y);
        // A distance of exactly Fang still counts, and of equally near elements the later one
        // wins: at a joint that is the one which starts there.
        if (d <= bester) {
            bester = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}
} // namespace

void TFreieKontur::Maus(Extended X, Extended Y, bool Shift, bool Alt, Extended Fang)
{
    if (!offen() || FKListe == nullptr)
        return;
    const Extended px = X + NullpunktX, py = Y + NullpunktY;
    // Only selects a row and changes no geometry; Alt gives this behaviour in the other modes too.
    if (Modus == TFKMausModus::Objekt || Alt) {
        const int k = NaechstesElement(*FKListe, px, py, Fang);
        if (k < 0)
            return;
        const TIntDxfEntity& e = *element(k);
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        FKPunkt(e, true, sx, sy);
        FKPunkt(e, false, ex, ey);
        // The nearer end decides. Equal distances count as the end, which always applies to a
        // circle, as both its points are the centre.
        const bool ende = Abstand(px, py, sx, sy) >= Abstand(px, py, ex, ey);
        TabelleSetzen(&e, ende ? TPunktart::Ende : TPunktart::Verbindung);
        return;
    }
    Extended zx = px, zy = py;
    // Docking replaces the clicked point with the nearer end of the closest drawing element;
    // without one inside Fang nothing happens.
    if (Modus == TFKMausModus::Andocken) {
        if (A_.Zeichnung == nullptr)
            return;
        const int k = NaechstesElement(A_.Zeichnung->Elemente, px, py, Fang);
        if (k < 0)
            return;
        const TIntDxfEntity& e = *A_.Zeichnung->Elemente[static_cast<std::size_t>(k)];
        Extended sx = 0, sy = 0, ex = 0, ey = 0;
        FKPunkt(e, true, sx, sy);
        FKPunkt(e, false, ex, ey);
        const bool ende = Abstand(px, py, sx, sy) >= Abstand(px, py, ex, ey);
        zx = ende ? ex : sx;
        zy = ende ? ey : sy;
    }
    // Shift first adds a line, whose new point gets the focus and is then moved to the click.
    // Recomputation is left to ZEditFKXChange, so it runs once. Face milling is excluded because
    // its list is to hold just the diagonal.
    if (Shift && !FKPlanen)
        ToolButtonFKNeuPunktClick(false, false);
    // The zero point is taken off because ZEditFKXChange expects relative coordinates and adds it
    // again.
    ZEditFKXChange(zx - NullpunktX, zy - NullpunktY);
}

} // namespace veltocam::contour
