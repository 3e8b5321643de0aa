#pragma once

// Writing and reading a whole SEL project file: the header lines 900-907, the settings
// sections of the window (through ISelFenster) and the drawing and level sections. Reading
// collects notes and warnings in WarnungsListe for the caller to show; a load error keeps
// what was read before the failing line.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "contour/project/sel_line_format.h"
#include "drawing/records.h"
#include "drawing/tdxf.h"

namespace veltocam::contour {

// The window's side of a project: its variant list and its settings sections 800-840.
class ISelFenster {
public:
    virtual ~ISelFenster() = default;

    // The text of the variant list (ComboBoxVariante).
    virtual std::string VarianteText() const = 0;
    // Selects the item that equals the name exactly (the list's change handler does not run);
    // false when there is none.
    virtual bool VarianteWaehlen(const std::string& Name) = 0;
    // Adds the name as the list's last item and selects it.
    virtual void VarianteHinzufuegen(const std::string& Name) = 0;
    // Reads the variant file of that name into the window's settings.
    virtual void VarianteLesen(const std::string& Name) = 0;
    // Whether the variant file of that name is there to be read: a variant still offered in
    // the list whose file has gone counts as missing.
    virtual bool VarianteDateiVorhanden(const std::string& Name) const = 0;

    // Writes sections 800 to 840.
    virtual void SchreibeEinstellungen(TSelSchreiber& S) = 0;
    // A header line of sections 800-840, and the lines 811 and 822 that end a list.
    virtual void EinstellungsMarke(int Code) = 0;
    // One value line of the current settings section. VarianteFehlt: the variant of line 903
    // was not in the list or its file is gone, so all settings of the file apply. Throws TSelLadeFehler for a
    // value that does not parse.
    virtual void LeseEinstellung(int Abschnitt, int Code, const std::string& Wert, std::size_t ZeilenNr,
                                 bool VarianteFehlt) = 0;
    // After a reading that was not an append, also after a load error: the window shows the
    // current level and refreshes what depends on the settings.
    virtual void NachLaden() {}
};

// The variant name of a project saved while no variant was chosen: no variant file, the
// project carries all its settings.
inline constexpr const char* SelOhneVariante = "VonSelektionGeladen";

// The state of the contour window that a project carries besides its settings.
struct TSelProjekt {
    drawing::TDxf* Zeichnung = nullptr;
    drawing::TEbenenListe* Ebenen = nullptr;
    ISelFenster* Fenster = nullptr;
    std::string DXFDateiName;
    std::string DXFDateiDatum;
    std::string SELVariante = SelOhneVariante;
    // Field texts of ZEditOffsetX, ZEditOffsetY and ZEditOffsetZ.
    std::string ZEditOffsetX, ZEditOffsetY, ZEditOffsetZ;
    bool OffsetAusSEL = false;
    std::int32_t AktEbene = 0; // SpinButtonAktEbene.Tag
    std::int32_t SelektionsZaehler = 1;
    std::vector<std::string> WarnungsListe;
    // The place that error reports name (the window's caption).
    std::string Fenstertitel = "Kontur";
    // Where load and save errors go; unset, to the program's error report.
    std::function<void(const std::string& Wo, const std::string& Was)> FehlerProtokollSchreiben;
};

// Writes the job to the file, replacing it (a failed save leaves the old file). False after
// a reported save error (text 99).
bool DateiSichernSelektion(TSelProjekt& P, const std::filesystem::path& Datei);

// Reads the file. Not appending, the drawing is emptied first and the levels are replaced
// by those of the file; appending (the drawing's Anhaengen flag), only the elements, line
// types, layers and styles are added. False after a reported load error (text 115).
bool DateiLadenSelektion(TSelProjekt& P, const std::filesystem::path& Datei);

// A variant name from a file may name a variant file only when it is a plain file name:
// not empty, no folder separator, no "..", no control character.
bool IstSicherVariantenName(const std::string& Name);

// Days between two date-time texts "dd.mm.yyyy[ hh:nn[:ss]]"; 1 when either cannot be read.
double DatumZeitDifferenzTage(const std::string& A, const std::string& B);

} // namespace veltocam::contour
