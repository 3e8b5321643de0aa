#pragma once

// The contour window's side of a SEL project and of its variants: the variant box filled from
// the VORLAGEN folder and kept in step with the settings model, reading and writing the
// project through the SEL reader and writer (levels into the job, the drawing into the
// drawing view, offsets, current level), the warnings of a reading with the way into the
// text editor, and the zero-point choice of the DXF page (the candidates of the drawing
// report, the automatic choice, the plate button).

#include "contour/editing/drawing_report.h"
#include "contour/project/sel_settings.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QWidget;

namespace veltocam::contour {

class TVELTOKontur;

class TKonturSel final {
public:
    explicit TKonturSel(TVELTOKontur& Fenster);
    ~TKonturSel();

    // The variant box and the zero-point fields of the DXF page.
    QComboBox* ComboBoxVariante = nullptr;
    QComboBox* ComboBoxNullPunkte = nullptr;
    QPushButton* SpeedButton12 = nullptr;
    // The context of the part's connections: they end with the part.
    QObject Verbindungen;

    // The warnings question: the text and the two buttons; the index of the pressed one.
    // A message box by default.
    std::function<int(const QString& text, const QStringList& knoepfe, int standard)> Frage;

    // The variant box as the view settings and the nesting read it: its entries and chosen
    // index, the name of the chosen variant (in the core's code page); the stored list put in
    // while the box is still empty and the stored choice made, both without loading a variant.
    std::vector<std::string> VariantenEintraege() const;
    int VariantenIndex() const;
    std::string GewaehlteVariante() const;
    void VariantenVorbelegen(const std::vector<std::string>& namen);
    void VarianteStillWaehlen(int index);

    // Refills the variant box from the VORLAGEN folder (keeping the chosen item) and the
    // loader's variant list and extensions.
    void VariantenFuellen();
    // The chosen item of the box changed (by the user or by the loader).
    void ComboBoxVarianteChange(int index);
    // "V.-Sichern": save the current variant, save it under a new name, delete it; the box
    // shows the list afterwards.
    void VarianteSpeichern1Click();
    void VarianteSpeichernUnterClick();
    void VarianteLoeschen1Click();
    // Fills the placeholders and labels of the current head (Memo1KopfAktuell) for the loaded
    // file and the chosen variant; its modified state stays as it was.
    void SetzeMemoKopfDaten();

    // Writes the job to the file (name in Windows-1252); false after a reported error.
    bool ProjektSichern(const std::string& Datei);
    // Reads the project (name in the file system's bytes) into the window; throws with the
    // reader's message when the reading failed (what was read stays).
    void ProjektLaden(const std::string& Datei);
    // Shows the warnings of the last reading and empties them.
    void WarnungenZeigen();
    // The window's reset before a load: offsets, levels, the chosen variant read again.
    void Zuruecksetzen();

    // Zero point: the report's input from the settings, the report's results into the fields
    // and the candidate list.
    TDxfInfoEingabe DXFInfoEingabe(const std::string& DateiName) const;
    void DXFInfoAnwenden(const TDxfInfo& Info);
    // A candidate was chosen: its X and Y become the offset fields.
    void ComboBoxNullPunkteChange(int index);
    // "Z 0 auf Plattenstärke setzen".
    void SpeedButton12Click();
    // The offset fields into the drawing's zero point, the extents and the view.
    void SetzteZEditOffsetXY();
    // Puts the zero-point fields onto the DXF page and wires the offset fields.
    void BaueNullpunktFelder();
    // The row of the zero-point fields (Panel8) shown or hidden, and a button put into it before
    // the plate button, which stays last.
    bool NullpunktZeileDa() const { return nullpunktZeile_ != nullptr; }
    void NullpunktZeileZeigen(bool zeigen);
    void NullpunktKnopfEinfuegen(QWidget* knopf);

    // The variant's settings: read from its file into the window, written from the window.
    void LeseKonverterEinstelungen(const std::filesystem::path& Datei);
    void SichereKonverterEinstelungen(const std::filesystem::path& Datei, const std::string& Name);
    void NachVariantenWahl();
    // Leaving the NC extension field (EditBExt): the CNC file filter of the variant follows it,
    // and a named NC program takes the new extension (or loses its own when the field is empty).
    void EditBExtExit();
    // The chosen variant's name (Windows-1252); empty when none is chosen.
    std::string VarianteText() const;
    // The variant list and the NC templates of the settings (the document's record).
    TVariantenListe& Varianten();
    // The file of a variant (name in Windows-1252) in the VORLAGEN folder.
    std::filesystem::path VariantenDatei(const std::string& Name) const;
    TVorlagenMemos& Masterlayout();
    // The project's settings sections with the window's hooks.
    TSelEinstellungen& ProjektEinstellungen();
    // Binds the Masterlayout memos to the templates both ways: a typed change goes into the
    // record at once, a record read from a file is shown in the memos.
    void BindeMasterlayoutMemos();

    // The variant list, the project's settings sections and the Masterlayout texts (they
    // share their names with the variant dialog, so they stay in the unit).
    struct TInnen;

private:
    TVELTOKontur& f_;
    std::unique_ptr<TInnen> innen_;
    QWidget* nullpunktZeile_ = nullptr;
    bool fuellt_ = false;
    // The Masterlayout memos in the order of the project file, and whether they are being
    // filled from the record.
    std::array<QPointer<QPlainTextEdit>, MasterlayoutAnzahl> memos_{};
    bool fuelltMemos_ = false;
    void memoGeaendert(int n);
    void boxAusListe();
    void masterlayoutAusMemos();
    void masterlayoutInMemos();
    void nachEinstellungen();
    // The levels tree rebuilt, the level fields and counter shown (after a project was read).
    void ebenenAnzeigen();
    // The engraving items of the page into the settings the files are written from, and back
    // onto the page after a file was read.
    void beschriftungenInModell();
    void beschriftungenAusModell();
    // Column 1 of the defaults grid into the settings the project is written from, and the
    // texts a project brought back into the grid.
    void gitterInEinstellungen();
    void gitterAusEinstellungen();
};

// Creates the project part of the window and wires the variant box and the zero-point fields.
void SelEinsetzen(TVELTOKontur& Fenster);

} // namespace veltocam::contour
