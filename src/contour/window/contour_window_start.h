#pragma once

// "Start" in the contour window: the NC program of the window's job written by nc::TNCStart
// with the window's settings, tool table, templates and engraving, shown in the NC memo and as
// the CNC picture with its machining time. The same unit reads the NC memo into the CNC
// picture after an NC file was loaded and when the text changed, keeps the visibility of
// "Start" and "Ersetzen" after a load and the enabled state of "Start" on the page change, and
// hands the CNC picture and the tool table to the Hurco table and the writer's engraving block
// to the engraving page's "Ersetzen".

#include "contour/document/contour_document.h"
#include "contour/window/contour_window_cnc_page.h"
#include "drawing/tdxf.h"
#include "drawing/ttf_strokes.h"
#include "nc/reader/nc_interpreter.h"
#include "nc/reader/tool_outline.h"
#include "nc/writer/program_start.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace veltocam::job {
class TWerkzeugTabelle;
} // namespace veltocam::job

namespace veltocam::contour {

using job::TWerkzeugTabelle;

class TVELTOKontur;
class TKonturEinstellungsModell;
class TBeschriftungsPanel;

// The enabled state of "Start" for the kind of the loaded data and the main page shown:
// on only on "Konvertierung" while a drawing or a project is loaded, off on the DXF and CNC
// pages and for every other kind; nothing (unchanged) on other pages of a drawing or project.
enum class THauptSeite { DXF, Konvertierung, CNC, Andere };
std::optional<bool> StartKnopfAktiv(int geladeneArt, THauptSeite seite);
// "Start" is shown after a drawing or a project (also a new one) was loaded, hidden otherwise.
bool StartKnopfSichtbar(int geladeneArt);

// A value of the tool table by the interpreter's column name ("Durchmesser mm",
// "Fräsvorschub mm/min.", ...), 0 when the tool or the column is unknown.
drawing::Extended WerkzeugTabellenWert(const TWerkzeugTabelle& tabelle, const std::string& werkzeug,
                                       const std::string& spalte);

class TKonturStart : public QObject, public IDokumentGravur {
    Q_OBJECT
public:
    explicit TKonturStart(TVELTOKontur& fenster);
    ~TKonturStart() override;

    // The click on "Start" (DXFnachNCP).
    void DXFnachNCPClick();
    // The CNC picture of the NC memo's text, with the reading's warnings shown and the axes
    // negated as the settings ask; renews the machining time.
    void NCBildAusMemo();
    // After a load command (geladen: a file was loaded): the visibility of "Start" and
    // "Ersetzen", the enabled state of "Start" and the CNC picture of a loaded NC program.
    void NachLaden(bool geladen);
    // The enabled state of "Start" for the page shown now.
    void SetzeStartStatus();

    // The settings the writer and the reader get, filled from the window as it is now.
    nc::TNCAusgabe NCWorte() const;
    nc::TNCSchreibEinstellungen SchreibEinstellungen() const;
    nc::TNCStartEinstellungen StartEinstellungen() const;
    nc::TNCLeseEinstellungen LeseEinstellungen() const;
    // The engraving block the writer makes now (for "Ersetzen"), axes negated as set.
    std::vector<std::string> BeschriftungsBlock();

    // The last reading of the CNC picture and the last "Start".
    nc::TNCLeseErgebnis LetzteLesung;
    nc::TNCStartErgebnis LetzterStart;
    // The tool outline of the CNC picture with its CNC levels, rebuilt by every reading (the
    // document's).
    nc::TWerkzeugkontur& Umriss;
    // The editor window that shows the warnings of the last run.
    QPointer<QWidget> WarnungsEditor;

    // IDokumentGravur
    bool HatBeschriftungsEintraege() const override;
    void Sanduhr(bool An) override;
    bool SindBeschriftungDatenFuerCNCVorhanden() const override;
    void BeschriftungCNCErstellen(nc::TNCSchreiber& Schreiber) override;
    std::vector<std::string> BeschriftungsZellen() const override;
    void WarnungenImEditor(const std::string& Text) override;

private:
    friend TKonturStart* StartEinsetzen(TVELTOKontur& fenster);
    TBeschriftungsPanel* beschriftung() const;
    TKonturDokument& dokument() const;
    // The questions of the runs: the document's.
    toolpath::IRueckfrage* rueckfrage() const;
    // Whether the NC output takes the engraving items' own texts (else the defaults grid's).
    bool gravurAusEintraegen() const;
    void zeigeErsetzen();
    void zeigeCNCBild();
    void bearbeitungszeit(const nc::TNCLeseErgebnis& lesung);
    void markiereWarnZeile(int zeile);

    TVELTOKontur& f_;
    TKonturEinstellungsModell& e_;
    nc::TNCAusgabe ersetzenWorte_;
    drawing::TTTFToVectorConverter konverter_;
    // The kind of data loaded, as the last load left it (read also while the window is taken
    // down, when its own fields are gone).
    int art_ = 0;
};

// Builds the part of the window: "Start", the readings of the NC memo and the hooks of the
// engraving page and the Hurco table. Called once at the end of the window's construction.
TKonturStart* StartEinsetzen(TVELTOKontur& fenster);
// The window's part, nullptr before StartEinsetzen.
TKonturStart* KonturStart(TVELTOKontur& fenster);

} // namespace veltocam::contour
