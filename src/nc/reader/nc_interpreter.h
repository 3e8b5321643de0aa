#pragma once

// The NC interpreter: reads an NC program text line by line and turns every recognised motion
// into elements of the CNC picture (a rapid, a line, an arc, a plunge circle, or two rapids and
// a circle for a drilling point), each tagged with its NC line, tool, feed and spindle speed.
// It looks for the configured NC words anywhere before the comment start and does not check
// syntax, so it reads hand-written and foreign programs as well as its own. The elements go out
// through a small seam (INCBildZiel), so the motions can be recorded without a picture.
// Each line passes three steps: block reading (nc_block_read.h), the word and modal checks
// (nc_block_check.h) and the move conversion (nc_move_convert.h).
// Besides the elements it sums the machining time of dwells, machine functions, moves and tool
// changes, and collects the warnings of arcs whose radius is too small for their end point.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/records.h"
#include "drawing/tdxf.h"
#include "nc/drilling_cycles.h"
#include "nc/nc_words.h"
#include "toolpath/engine_interfaces.h"

namespace veltocam::nc {

struct TWerkzeugkontur;

// Receives what the interpreter makes, in order: a new layer (becomes current) and the elements.
class INCBildZiel {
public:
    virtual ~INCBildZiel() = default;
    // Append mode: the program joins a drawing (only its cutting lines and arcs, no engraving block).
    virtual bool Anhaengen() const { return false; }
    virtual void NeueEbene(const std::string& Name) = 0;
    virtual void Element(std::unique_ptr<drawing::TIntDxfEntity> E) = 0;
    // The engraving block begins (true) or ends at its end marker (false): every element between,
    // its rapids included, belongs to it.
    virtual void GravurBlock(bool An) { (void)An; }
    // Before an arc written with its centre (I, J): the centre as the words give it (MX, MY), and
    // its distances from the start and from the end point. The picture puts the centre where both
    // are equal; a control takes the centre as written and refuses the arc when they differ too much.
    virtual void BogenRadien(drawing::Extended Anfang, drawing::Extended Ende, drawing::Extended MX,
                             drawing::Extended MY)
    {
        (void)Anfang;
        (void)Ende;
        (void)MX;
        (void)MY;
    }
};

// The CNC picture as target: layers join its layer table, elements its main list, each element
// on the layer added last.
class TDxfBildZiel : public INCBildZiel {
public:
    explicit TDxfBildZiel(drawing::TDxf& Bild_) : Bild(Bild_) {}
    // Follows the picture's append flag: rapids, plunges and drilling points are left out, and
    // lines and arcs keep only their geometry, type and layer.
    bool Anhaengen() const override { return Bild.Anhaengen != 0; }
    void NeueEbene(const std::string& Name) override;
    void Element(std::unique_ptr<drawing::TIntDxfEntity> E) override;

private:
    drawing::TDxf& Bild;
};

// The window values a run reads.
struct TNCLeseEinstellungen {
    drawing::Extended PlattenStaerke = 0, RohPlattenStaerke = 0, SichererZOffset = 0, OffsetZ = 0;
    // Start tool (the level, roughing or engraving tool chosen by the window; "T1" without one).
    std::string WerkzeugName = "T1";
    // The window's engraving tool (empty without one): its groove is the line width of the
    // engraving block, unless the block changes to a tool of its own.
    std::string BeschriftungsWerkzeug;
    // Tool table column by tool name ("Durchmesser mm", "Fräsvorschub mm/min.", "Drehzahl U/min.");
    // missing tools or columns read as 0.
    std::function<drawing::Extended(const std::string& Werkzeug, const std::string& Spalte)> WerkzeugWert;
    std::string StandardSchriftart; // font of the picture's "Default" style
    // The drawing (Image1) holds nothing: the picture's height range is the program's own;
    // else it is the plate (from OffsetZ up by PlattenStaerke).
    bool ZeichnungLeer = true;
};

struct TNCLeseErgebnis {
    drawing::Extended Bearbeitungszeit = 0; // seconds
    drawing::Extended MaxVerweilzeit = 0;
    std::vector<std::string> Warnungen;     // three entries per warning: line, text, empty
    int WarnZeile = -1;                     // 0-based index of the last warned line
    drawing::Extended ZMin = 99999, ZMax = -99999;
    bool ElementeErzeugt = false;
};

// Fills centre, radius, angles, Richtung and EinstiegTyp of an arc from (X0, Y0) to (X, Y);
// Uhrzeiger 1 for G2. Returns the warning text (empty without one).
std::string SetArcGBefehlWerte(drawing::TIntDxfEntity& E, int Uhrzeiger, drawing::Extended X, drawing::Extended Y,
                               drawing::Extended I, drawing::Extended J, drawing::Extended R, drawing::Extended X0,
                               drawing::Extended Y0, bool BogenMitIJ, bool IJAbsolut,
                               const toolpath::IRueckfrage* Texte);

// Machining time of one picture element in seconds (drilling circles with their cycle, pecks
// and dwells); raises MaxVerweilzeit. Level heights: StartZ/EndZ of the element's level when
// MitEbene is set.
drawing::Extended BerechneBearbeitungszeitEntity(const drawing::TIntDxfEntity& E, drawing::Extended G0Vorschub,
                                                 drawing::Extended& MaxVerweilzeit, bool MitEbene = false,
                                                 drawing::Extended EbeneStartZ = 0, drawing::Extended EbeneEndZ = 0);

// Effective radius of a ball or engraving tool of radius R cutting a chain from height Hoch down
// to Tief: the width of the ball at the depth cut (the plate top PlattenOben limits the depth when
// it lies below Hoch); R from a depth of 2R on, 1 instead of 0.
drawing::Extended WerkzeugradiusInTiefe(drawing::Extended R, drawing::Extended Hoch, drawing::Extended Tief,
                                        drawing::Extended BZOffset, drawing::Extended PlattenOben);

// The machining time as "hh:nn:ss" where the hours run on past 24.
std::string BearbeitungszeitText(drawing::Extended Sekunden);

class TNCInterpreter {
public:
    // Ausgabe's raw settings; the interpreter reads with the trimmed, upper-cased words.
    TNCInterpreter(const TNCAusgabe& Ausgabe, TNCLeseEinstellungen Einstellungen,
                   const toolpath::IRueckfrage* Texte = nullptr);

    // One run over the lines. AchsenNegativ applies the axis-negation boxes of the settings.
    TNCLeseErgebnis Lies(const std::vector<std::string>& Zeilen, INCBildZiel& Ziel, bool AchsenNegativ);

    // The time pass over finished picture elements: each element's time into its BreitenFaktor
    // and into the result; the tool change time once per change of tool name (at least once).
    void ZeitDurchlauf(drawing::TEntityListe& Elemente, TNCLeseErgebnis& Ergebnis) const;
    const TNCLeseEinstellungen& Einstellungen() const { return Einst; }
    // The tool of the moves before the program's first tool change.
    void SetzeStartWerkzeug(const std::string& Werkzeug) { Einst.WerkzeugName = Werkzeug; }
    // The word set and machining-time numbers as read.
    const TNCAusgabe& Ausgabe() const { return A; }

    // When set, a whole run on the picture builds the tool outline and its CNC levels, and the
    // time pass runs over the tool bands.
    TWerkzeugkontur* Werkzeugkontur = nullptr;

private:
    TNCAusgabe A;
    TNCLeseEinstellungen Einst;
    const toolpath::IRueckfrage* Texte;
    TZyklusTabelle Zyklen{};
};

// Replaces the end-position placeholders of the read program with the extents of what it cuts
// (upper X and Y, lower X and Y).
using TEndposErsetzen = std::function<void(drawing::Extended MaxX, drawing::Extended MaxY, drawing::Extended MinX,
                                           drawing::Extended MinY)>;

// A whole run on the CNC picture: the picture is cleared and gets its line type, "Default"
// style and layers, the elements, the height range and extents, and the machining times. In
// append mode (the picture's append flag) nothing is cleared and the times are not reset.
// With EndposErsetzen the extents are taken without margin and rapids and handed to it.
TNCLeseErgebnis ErstelleNCPBild(drawing::TDxf& Bild, const std::vector<std::string>& Zeilen,
                                TNCInterpreter& Interpreter, bool AchsenNegativ,
                                const TEndposErsetzen& EndposErsetzen = {});

// The reading's warnings in a message with one OK button (nothing without warnings).
void ZeigeLeseWarnungen(const TNCLeseErgebnis& Ergebnis, toolpath::IRueckfrage* Rueckfrage);

} // namespace veltocam::nc
