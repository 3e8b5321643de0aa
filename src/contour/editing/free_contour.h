#pragma once

// The free contour editor of the "Selektion" page without widgets: one selection of the current
// level is defined or changed point by point. The editor holds the edited element list, shows it
// as a table of points (each point the joint of the element before and the element after it),
// moves points, adds lines, arcs, circles and n-gons, deletes, closes and rounds, and writes the
// contour into the drawing. Face milling is the same editor on a rectangle from which parallel
// passes are computed. Every edit ends with the selection recomputed by the tool-path engine.
// Questions and messages go through the job's question interface; the radius query and the
// n-gon dialog through IFreieKonturDialoge.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "job/machining_job.h"
#include "contour/editing/object_tools_shapes.h"
#include "drawing/records.h"

namespace veltocam::contour {

// The kind of a point of the table.
enum class TPunktart : int {
    Anfang = 0,     // start of the element after it; no element before
    Verbindung = 1, // the element before ends and the element after begins here
    Ende = 2,       // end of the element before; no element after
};

struct TFKPunktZeile {
    int Zuvor = -1;  // index of the element that ends here, -1 none
    int Danach = -1; // index of the element that starts here, -1 none
    TPunktart Punktart = TPunktart::Anfang;
};

// The columns of the point table.
namespace fk_spalte {
inline constexpr int Punkt = 0, X = 1, Y = 2, Zuvor = 3, Danach = 4, Anzahl = 5;
}

// Which list of the current selection "P.-Bea" edits: its elements, or by hand one of its tool
// paths (roughing, finishing, deburring) or its pocket path.
enum class TFKListenWahl { Elemente, Schrupp, Schlicht, Entgrat, Tasche };

// The three mouse modes: the free mouse position, docking to the nearest drawing end point,
// picking a point of the edited list.
enum class TFKMausModus { Frei, Andocken, Objekt };

// Everything the n-gon page of the object-tools dialog is given when it puts a polygon into the
// edited list. Start point relative to the zero point.
struct TFKNEckAufruf {
    drawing::TIntDxfEntity* A = nullptr;
    drawing::TIntDxfEntity* B = nullptr;
    drawing::TEntityListe* Liste = nullptr;
    int EinfuegeIndex = 0;
    drawing::TEbeneData* Ebene = nullptr;
    drawing::TSelectListData* Selektion = nullptr;
    bool Linksrum = true;
    drawing::Extended StartWinkel = 270;
    drawing::Extended StartX = 0;
    drawing::Extended StartY = 0;
    TKonturLinienWerte Werte;
};

// The dialogs of the editor that the window shows.
class IFreieKonturDialoge {
public:
    virtual ~IFreieKonturDialoge() = default;
    // The text query box; false when the user cancels. Text holds the default and the result.
    virtual bool TextAbfrage(const std::string& Titel, const std::string& Frage, std::string& Text) = 0;
    // The n-gon page, modal: while it runs it puts its lines into the list and recomputes
    // through TFreieKontur::FKNeuBerechnen; it keeps them on OK and restores the list otherwise.
    virtual void NEckDialog(const TFKNEckAufruf& Aufruf) = 0;
};

// Bits of TSelectListData::Option7 of a face-milling selection.
namespace planen_option {
inline constexpr std::uint8_t Laengs = 4, Quer = 8, Bogen = 16, Gerade = 32, Keine = 64;
}

class TFreieKontur {
public:
    explicit TFreieKontur(TKonturAuftrag& Auftrag, IFreieKonturDialoge* Dialoge = nullptr);
    TFreieKontur(const TFreieKontur&) = delete;
    TFreieKontur& operator=(const TFreieKontur&) = delete;
    ~TFreieKontur();

    IFreieKonturDialoge* Dialoge = nullptr;
    // Drawing elements were created or changed in place ("Objekte", "Ersetzen"): the window
    // redraws, refreshes its object table and empties its undo history.
    std::function<void()> ObjekteGeaendert;

    // ---- editor state ----
    bool Offen = false;
    drawing::TSelectListData* FKSelektion = nullptr;
    drawing::TEntityListe* FKListe = nullptr;
    drawing::TEntityListePtr FKSicherung;
    drawing::TEbeneData* FKEbene = nullptr;
    int FKEbenenIndex = -1;
    drawing::Extended FKPunktX = 0, FKPunktY = 0;
    drawing::Extended FKMarkerZ = 0;
    bool FKPlanen = false;
    bool FKObjekteGeloest = false;
    bool FKObjekteGeaendert = false;
    std::string FKRadiusText;
    // The zero point of the window (ZEditOffsetX, ZEditOffsetY).
    drawing::Extended NullpunktX = 0, NullpunktY = 0;

    // ---- what the panel shows ----
    std::string LabelFreieKontur;
    std::string LabelFKPLSchnittbreiteIst;
    std::string CComboBoxFKBeschr;
    double ZEditFKPLSchnittbreite = 50.00;
    TFKMausModus Modus = TFKMausModus::Frei;
    // "Taschen" and "Fertig+Neu" are offered (a new selection, not face milling).
    bool NeuKnoepfe = true;
    // Pressed face-milling option buttons: "Längs", "Quer S", "Bogen", "Gerade", "Keine".
    std::array<bool, 5> PLKnoepfe{};
    // Kind names of the object columns: line, arc, circle, point, dimension, text, and the
    // start word (shown in upper case).
    std::array<std::string, 7> ArtNamen{"Gerade", "Kreisbogen", "Kreis", "Punkt", "Mass", "Text", "Start"};

    std::vector<TFKPunktZeile> Zeilen;
    int Fokus = -1; // focused row, -1 none

    // ---- opening and closing ----
    void ToolButtonS8Click();                      // "P.-Neu"
    void ToolButtonSS11Click(TFKListenWahl Wahl);   // "P.-Bea"
    bool ToolButtonS9Click();                      // "Planen"; false when refused
    void ToolButtonFKFertigClick();
    void ToolButtonFKFertigNeuClick();
    void ToolButtonFKAbbruchClick();

    // ---- the point table ----
    // Rebuilds the rows from FKListe and focuses the row of Element with that kind of point.
    void TabelleSetzen(const drawing::TIntDxfEntity* Element, TPunktart Art);
    std::string ZellText(int Zeile, int Spalte) const;
    // The focused row when its indices are valid.
    const TFKPunktZeile* FokusZeile() const;
    // The point of a row (absolute); false for an invalid row. Joint rows give the start of the
    // element after it.
    bool ZeilenPunkt(int Zeile, drawing::Extended& X, drawing::Extended& Y) const;
    // Radius of the arc or circle before (Davor) or after the focused point, negative for an
    // arc of more than 180 degrees; false when there is no such arc or circle.
    bool FokusRadius(bool Davor, drawing::Extended& R) const;

    // ---- point edits (coordinates relative to the zero point) ----
    void ZEditFKXChange(drawing::Extended X, drawing::Extended Y);
    void ZEditFKR1Change(bool Davor, drawing::Extended R);
    void CComboBoxFKBeschrChange(const std::string& Text);
    // A press in the drawing (X, Y relative to the zero point); Fang is the picking distance.
    void Maus(drawing::Extended X, drawing::Extended Y, bool Shift, bool Alt, drawing::Extended Fang);

    // ---- commands; without a sender nothing is recomputed ----
    void ToolButtonFKNeuPunktClick(bool MitSender, bool Shift);
    void ToolButtonFKNeuBogenClick(bool MitSender, bool Shift);
    void ToolButtonFKNeuKreisClick(bool MitSender);
    void ToolButtonFKNeuNEckClick();
    void ToolButtonFKLoeschenClick(bool MitSender, bool Shift);
    void ToolButtonFKSchliesenClick(bool MitSender);
    void ToolButton20Click(); // "Runden"
    void ToolButtonFKObjekteNeuClick();
    void ToolButtonFKObjekteErsetzenClick();

    // The recomputation every edit ends with.
    void FKNeuBerechnen();

    // ---- face milling ----
    void BerechnePlanenKontur();
    void ToolButtonFKPLClick(int Tag); // 1 "Längs" ... 5 "Keine"
    void SetToolButtonFKPLButtonNr(std::uint8_t Optionen);
    void ToolButtonFKPLStartEndeTClick();
    void ZEditFKPLSchnittbreiteChange(double Wert);

    // The tool radius of the commands: the first active, named tool of the level (roughing,
    // finishing, deburring) halved; 5 without one.
    drawing::Extended WerkzeugRadius() const;
    bool BearbeitetElemente() const;

private:
    TKonturAuftrag& A_;
    drawing::TEntityListePtr rechteck_; // the face-milling rectangle

    void oeffnen(const std::string& Titel, TFKMausModus Modus_, bool NeuKnoepfe_);
    // Open, and the level, selection and list edited still exist; when another action of the
    // window freed or replaced them, the editor closes without touching them.
    bool offen();
    bool zustandGueltig() const;
    void verwerfen();
    void schliessen();
    void signalton() const;
    void neuzeichnen() const;
    void meldung(const std::string& Text) const;
    bool jaNein(const std::string& Text) const;
    bool uhrzeigerFall(bool Shift) const;
    std::unique_ptr<drawing::TIntDxfEntity> neuesElement(std::uint8_t Art) const;
    int index(const drawing::TIntDxfEntity* E) const;
    drawing::TIntDxfEntity* element(int Index) const;
    // Inserts in front of A (Vor) or appends after B with the chain mark; returns the element.
    drawing::TIntDxfEntity* einfuegen(std::unique_ptr<drawing::TIntDxfEntity> Neu, int Index,
                                      const drawing::TIntDxfEntity* Bezug, bool Vor);
    void einfuegenNachZeile(std::unique_ptr<drawing::TIntDxfEntity> Neu, const TFKPunktZeile* Z,
                            drawing::TIntDxfEntity*& Fokus, TPunktart& Art);
    void befehlEnde(const drawing::TIntDxfEntity* Fokus, TPunktart Art, bool MitSender);
    void verbindeWiederhergestellte();
    void loeseVerweise();
    void loescheSelektion();
    bool werkzeugZaehlt(int Werkzeug) const;
};

} // namespace veltocam::contour
