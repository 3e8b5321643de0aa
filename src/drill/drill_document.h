#pragma once

// The document of a drilling window: everything of one drilling job without widgets. It owns
// the loaded drawing and the working copy of the last run, the settings record (with the
// template texts and the filled header), the texts of the "DXF" and "CNC" pages with their
// files and modified marks, the holes and lines of the last generated program and its target
// name. Its commands load a file, generate the program, and save the program, the templates
// and the variant file; questions go through IBohrRueckfrage.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/tdxf.h"
#include "drill/drill_labels.h"
#include "drill/drill_program.h"
#include "drill/drill_questions.h"
#include "drill/drill_settings.h"

namespace veltocam::drill {

// The file name of a memo that has no file yet.
inline constexpr const char* KeineDatei = "NONAME.TXT";
// The variant that ships with the program.
inline constexpr const char* StandardVariantenName = "STANDARD";

enum class TGeladeneArt { Keine, Zeichnung, Programm, Sonstige };

enum class TLadeErgebnis {
    Geladen,     // the file is shown
    Abgebrochen, // a question before the reset was refused: nothing changed
    Leer,        // refused or failed after the reset: the document is empty
};

// The five templates.
enum class TVorlage { Kopf, Haupt, Fuss, BeschriftungKopf, BeschriftungFuss };

class TBohrDokument {
public:
    explicit TBohrDokument(IBohrRueckfrage& Rueckfrage);

    // ---- settings and variants ----
    TBohrEinstellungen Einstellungen;
    // The chosen variant (ComboBoxVariante); empty: the user settings file holds the settings.
    std::string Variante;
    // The user settings file whose section "Einstellungen-KonvF" is read when no variant is
    // chosen (the window sets UserIni's file).
    std::filesystem::path BenutzerIniDatei;
    // The first extension of the program's NC file filter and the program's DXF filter.
    std::string ErsteNCEndung = "CNC";
    std::string DXFFilter;

    std::filesystem::path VariantenDatei(const std::string& Name) const;
    // The shipped variant a window takes while none is chosen: its name when its CFG is in the
    // VORLAGEN folder, else empty.
    std::string StandardVariante() const;
    // The names of the CFG files in the VORLAGEN folder, sorted.
    std::vector<std::string> Varianten() const;
    // Rebuilds VariantenEndungen and VariantenEndungenText from every variant's "EditBExt".
    void LeseVariantenEndungen();
    std::vector<std::string> VariantenEndungen;
    std::string VariantenEndungenText;
    // Chooses a variant: reads its settings (the defaults of a variant choice), then the
    // templates again for the loaded file.
    void WaehleVariante(const std::string& Name);
    // Writes every setting into the variant's CFG in the VORLAGEN folder and chooses it.
    void SichereVariante(const std::string& Name);
    // "<variant>-Dateien (*.<EditBExt>)|*.<EditBExt>;".
    std::string CNCDateiFilter() const;
    // A new NC extension (EditBExt): a program that has a file takes it as its extension, or
    // loses its extension when the new one is empty.
    void SetzeNCEndung(const std::string& Endung);

    // ---- loading ----
    // Loads a drawing, an NC program or any other file with the questions of a load (modified
    // texts, files above 10 MB). Every load passes through SetzeVorschauZurueck first.
    TLadeErgebnis Lade(const std::filesystem::path& Datei);
    // Back to the empty state, the settings read again from the variant (or the user settings)
    // with the defaults of a reset.
    void SetzeVorschauZurueck();
    // Reads the five templates from their paths and fills the header for the given file.
    void LadeMemoTexte(const std::string& Datei);
    // The path of every template whose default file exists in the VORLAGEN folder becomes
    // that file (before the stored settings are read, which replace it when they hold one).
    void SetzeStandardVorlagenPfade();
    // A template load button: the file becomes the template's text and path; the header is
    // filled again for the loaded file.
    void LadeVorlage(TVorlage Vorlage, const std::filesystem::path& Datei);
    // Fills the header fields of Memo1KopfAktuell for the given file.
    void SetzeMemoKopfDaten(const std::string& Datei);
    // The user changed the current drill diameter: fills the header again.
    void SetzeDurchmesserAktuell(Extended Durchmesser);

    // ---- the program ----
    // "Start": generates the program from the loaded drawing into ProgrammZeilen.
    const TBohrLauf& Erzeuge();
    // The user edited the program text.
    void SetzeProgrammText(std::vector<std::string> Zeilen);

    // ---- saving ----
    // Saves the program to its file; a freshly generated program whose file exists asks first.
    // False when nothing was saved (refused, or the program has no file yet).
    bool SpeichereProgramm();
    void SpeichereProgrammAls(const std::filesystem::path& Datei);
    // Saves the drawing information (or the other file shown on the "DXF" page) to its file
    // (false when it has none) or under a name.
    bool SpeichereDXFText();
    void SpeichereDXFTextAls(const std::filesystem::path& Datei);
    // Saves a template to its file (false when it has none) or under a new name, which then
    // becomes the template's path in the settings.
    bool SpeichereVorlage(TVorlage Vorlage);
    void SpeichereVorlageAls(TVorlage Vorlage, const std::filesystem::path& Datei);
    // The file a template memo came from, KeineDatei when none.
    const std::string& VorlagenDatei(TVorlage Vorlage) const;

    // ---- state ----
    // File names as texts are Windows-1252 (as the settings and the programs hold them); the
    // commands take and give file-system paths.
    std::string GeladeneDatei;
    TGeladeneArt Art = TGeladeneArt::Keine;
    bool DXFGeladen = false;
    std::unique_ptr<drawing::TDxf> Zeichnung;   // the loaded drawing (the drawing picture)
    std::unique_ptr<drawing::TDxf> Arbeitskopie; // the last run's sorted copy
    // The "DXF" page: the drawing information or the other file.
    std::vector<std::string> DXFZeilen;
    std::string DXFDatei = KeineDatei;
    bool DXFGeaendert = false;
    // The "CNC" page: the program and its target file.
    std::vector<std::string> ProgrammZeilen;
    std::string ProgrammDatei = KeineDatei;
    bool ProgrammGeaendert = false;
    bool NCPNeuErstellt = false;
    // The last run.
    TBohrLauf LetzterLauf;
    // The engraving labels, in list order; emptied by every load.
    std::vector<TBohrBeschriftung> Beschriftungen;

    // ---- the program picture ----
    // The program read back into a picture; one object for the document's life, filled anew by
    // every build (a pane keeps the drawing it was given).
    const std::unique_ptr<drawing::TDxf> ProgrammBild;
    // The marked hole or stroke of the program picture (-1 none) and its description.
    std::ptrdiff_t NCPMarkeIndex = -1;
    std::string NCPMarkeText;
    // The program line whose hole was marked last.
    std::ptrdiff_t NCPLetzteZeile = -1;
    // Rebuilds the program picture from the lines; Radius (mm) until the text names a diameter.
    // With BeschriftungenLesen the labels found in the text replace the label list (when at
    // least one is complete). Resets the mark, not NCPLetzteZeile.
    void ErstelleNCPBild(const std::vector<std::string>& Zeilen, bool BeschriftungenLesen, Extended Radius);
    // "Bild aus Quelldaten neu erstellen": the picture from the program text, labels not read
    // back, the current diameter's radius.
    void ErstelleNCPBildNeu();
    // The caret stands on that program line: the hole of the line is marked. False when the
    // line is the one handled last (nothing done).
    bool SetzeBildNachZeile(std::size_t Zeile);
    // A click into the program picture (mm): marks the hole or stroke there and gives the program
    // line that made it (-1 when none matches or nothing was hit).
    std::ptrdiff_t WaehleZeileAusBild(Extended X, Extended Y);

    // ---- picking in the drawing, zero point on an object, transforms ----
    // The marked element of the drawing (-1 none) and its description.
    std::ptrdiff_t DXFMarkeIndex = -1;
    std::string DXFMarkeText;
    // A click into the drawing (drawing units): marks the element there (or none); its index.
    std::ptrdiff_t WaehleElementInZeichnung(Extended X, Extended Y);
    // Sets the zero-point offsets (ZEditOffsetX, ZEditOffsetY) and applies them to the drawing.
    void SetzeNullpunktOffset(Extended X, Extended Y);
    // "XY auf Objekt setzen", "X setzen", "Y setzen": the marked element's point becomes the
    // zero point in the axes given; lines, arcs and texts ask for start, end or middle. False
    // when nothing changed (no mark: an error box; the question closed).
    enum class TNullpunktAchsen { XY, X, Y };
    bool SetzeNullpunktAufObjekt(TNullpunktAchsen Achsen);
    // "Ablaufverfolgung": both pictures connect their holes in list order (the drawing's hole
    // radius limit follows the current diameter).
    void SetzeAblauf(bool An);
    // The background switch: both pictures drawn black on white (Weiss) or on black.
    void SetzeWeissenHintergrund(bool Weiss);
    // "Drehen": turns the drawing by the angle (degrees) around its zero point plus offset,
    // counter-clockwise, or clockwise with Uhrzeigersinn.
    void DreheZeichnung(Extended Winkel, bool Uhrzeigersinn);
    // "Dehnen": stretches by Prozent in X, Y and Z (100 doubles, -50 halves); 0 does nothing,
    // below -99.9 is refused with an error box. False when the drawing did not change.
    bool DehneZeichnung(Extended Prozent);
    // "X - Spiegeln", "Y - Spiegeln": mirrors the drawing about the origin.
    void SpiegeleZeichnung(bool InX);

    // ---- labels ----
    // "Neu": a label from the fields' text and values, placed 2 mm left of and 2 mm above them
    // (so it does not cover the label it was made from); W takes the new position. Its index.
    std::size_t NeueBeschriftung(const std::string& Text, TBohrBeschriftungsWerte& W);
    // A label field changed: the label takes the text and values.
    void SetzeBeschriftung(std::size_t Index, const std::string& Text, const TBohrBeschriftungsWerte& W);
    // The labels' preview (strokes and boxes) that the pictures draw; rebuilt by
    // ErstelleBeschriftungsVorschau. MitOffset: the labels stand in the drawing, moved by the
    // zero-point offsets; Gewaehlt: the selected label (-1 none).
    drawing::TBeschriftungsListe BeschriftungsVorschau;
    // What the selected label's path holds, as the last preview built it (none selected: empty).
    std::optional<TBohrPfadZahlen> GewaehlteBeschriftungZahlen;
    void ErstelleBeschriftungsVorschau(std::ptrdiff_t Gewaehlt, bool MitOffset, drawing::TTTFToVectorConverter& Schrift,
                                       Extended MmProPixel);
    // The label whose preview box holds the point (strictly inside), -1 none.
    std::ptrdiff_t BeschriftungAmPunkt(Extended X, Extended Y) const;
    // "Loeschen": the label goes; the index of the label to select then (the last; -1 none).
    std::ptrdiff_t LoescheBeschriftung(std::size_t Index);
    // Reads the labels back from the last label block of a program file; false (labels
    // unchanged) when the file does not exist or holds no block. A drawing's load calls it
    // with the drawing's program.
    bool SucheBeschriftungInCNCDatei(const std::filesystem::path& Datei);
    // "Ersetzen": the label block of the program replaced by the current labels; the program
    // counts as modified and freshly made (its save asks before overwriting); the program
    // picture is built anew.
    void ErsetzeBeschriftungen(drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel);

private:
    void leseEinstellungenFuerZuruecksetzen();
    void ladeZeichnung(const std::filesystem::path& Datei);
    std::string sp(int Nummer, const char* Deutsch) const { return r_.GetSprachText(Nummer, Deutsch); }

    IBohrRueckfrage& r_;
    std::string vorlagenDatei_[5];
    std::vector<std::unique_ptr<drawing::TBeschriftungData>> vorschauDaten_;
};

} // namespace veltocam::drill
