#pragma once

// The Masterlayout template files of a variant: twelve text files beside the variant file in
// the VORLAGEN folder, named after the variant with a fixed ending each, edited in the memos
// of the contour window (the header twice: as template and as the current header with the
// job's program number, date and variant filled in).

#include <array>
#include <filesystem>
#include <string>

#include "contour/project/text_files.h"

namespace veltocam::contour {

namespace vorlage {
inline constexpr int Kopf = 0, Haupt = 1, Fuss = 2, BeschriftungKopf = 3, BeschriftungFuss = 4, VorG0 = 5,
                     NachG0 = 6, VorRX = 7, VorRY = 8, Werkz = 9, Planfr = 10, Schriftfeld = 11;
inline constexpr int Anzahl = 12;
} // namespace vorlage

// The endings of the twelve file names (Windows-1252), index as vorlage::.
const std::array<const char*, vorlage::Anzahl>& VorlagenEndungen();

// The template memos of the window: the twelve of the files (Memo1Kopf, Memo1Haupt,
// Memo1Fuss, Memo1BeschriftungKopf, Memo1BeschriftungFuss, MemoVorG0, MemoNachG0, MemoVorRX,
// MemoVorRY, Memo1Werkz, Memo1Planfr, Memo1Schriftfeld) and Memo1KopfAktuell.
struct TVorlagenMemos {
    std::array<TMemo, vorlage::Anzahl> Vorlagen;
    TMemo Memo1KopfAktuell;
    // The break every template file is written with: the break of the last file loaded.
    std::string ZeilenumbruchVorlagen = "\r\n";
};

// The file of template n of a variant (its name in Windows-1252) in the VORLAGEN folder.
std::filesystem::path VorlagenDatei(const std::filesystem::path& VorlagenOrdner, const std::string& Variante, int n);

// Empties all memos, then loads every template file of the variant that exists (the header
// into Memo1Kopf and Memo1KopfAktuell). A file that cannot be read is reported and leaves its
// memo empty.
void LadeMemoTexte(const std::filesystem::path& VorlagenOrdner, const std::string& Variante, TVorlagenMemos& Memos);

// Writes the memos into the variant's template files; the direction-change templates
// (VorRX, VorRY) only when their memo is modified. A file that cannot be written at all
// ends the saving there with TDateiSichernFehler.
void SichereMemoTexte(const std::filesystem::path& VorlagenOrdner, const std::string& Variante, TVorlagenMemos& Memos,
                      bool CheckBoxBZuLz);

// Fills the program number, date and variant into Memo1KopfAktuell for the file `Datei`.
// Its modified flag stays as it was.
struct TKopfDaten {
    std::string EditBVorsatz;     // characters before the program number
    std::string ComboBoxVariante; // the variant's name
    std::string KommentarEnde;    // the NC writer's comment-end text
    std::string Datum;            // today as "dd.mm.yyyy"
};
void SetzeMemoKopfDaten(const std::filesystem::path& Datei, const TKopfDaten& Daten, TMemo& Memo1KopfAktuell);

} // namespace veltocam::contour
