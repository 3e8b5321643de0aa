/*
 * Moves a variant's templates between their files and the memos of TVorlagenMemos, and fills a
 * job's values into the working copy of the header. VorlagenDatei gives the path for both
 * directions, so a file whose name differs only in case is loaded and saved as the same template.
 * Loading empties the memos first, and each file read also sets the shared line break that saving
 * then uses for all of them. SetzeMemoKopfDaten works on the current header alone, so the header
 * template keeps its placeholders.
 */
#include "contour/project/template_files.h"

#include <vector>

#include "platform/codepage.h"
#include "platform/file_lookup.h"
#include "platform/path_utilities.h"

namespace veltocam::contour {

namespace {

// Whatever follows a placeholder stays, at most this many characters of it.
constexpr std::size_t PlatzhalterRestMax = 200;

// Replaces only the first occurrence in the line. With the value 4711, "(VAR-PNUMMER)" has its
// placeholder at index 1 and the rest ")", which gives "(4711)".
void ersetzePlatzhalter(std::string& Zeile, std::string_view Platzhalter, const std::string& Wert)
{
    const std::size_t p = Zeile.find(Platzhalter);
    if (p == std::string::npos)
        return;
    const std::string rest = Zeile.substr(p + Platzhalter.size(), PlatzhalterRestMax);
    Zeile = Zeile.substr(0, p) + Wert + rest;
}

// Drops everything after the mark, so a second run replaces the value instead of adding another. A
// closing bracket goes with it, so Wert must bring its own: "(Variante: A)" with "B)" becomes
// "(Variante: B)".
void setzeNachMarke(std::string& Zeile, std::string_view Marke, const std::string& Wert)
{
    const std::size_t p = Zeile.find(Marke);
    if (p != std::string::npos)
        Zeile = Zeile.substr(0, p + Marke.size()) + " " + Wert;
}

} // namespace

const std::array<const char*, vorlage::Anzahl>& VorlagenEndungen()
{
    static const std::array<const char*, vorlage::Anzahl> endungen = {
        " Kopf-Vorlage.TXT",
        " Hauptteil-Vorlage.TXT",
        " Fu\xDF-Vorlage.TXT",
        " Beschriftung-Kopf-Vorlage.TXT",
        " Beschriftung-Fu\xDF-Vorlage.TXT",
        " SonstVorG0-Vorlage.TXT",
        " SonstNachG0-Vorlage.TXT",
        " SonstVorRX-Vorlage.TXT",
        " SonstVorRY-Vorlage.TXT",
        " Werkzeugwechsel-Vorlage.TXT",
        " Planfr\xE4ser-Vorlage.TXT",
        " Schriftfeld-Vorlage.TXT",
    };
    return endungen;
}

std::filesystem::path VorlagenDatei(const std::filesystem::path& VorlagenOrdner, const std::string& Variante, int n)
{
    // n must be 0 to Anzahl - 1, since the array access is unchecked.
    const std::string name = platform::cp1252ZuUtf8(Variante + VorlagenEndungen()[static_cast<std::size_t>(n)]);
    // A file of the same name in another case is the same template.
    if (auto vorhanden = platform::FindeImOrdner(VorlagenOrdner, name))
        return *vorhanden;
    return VorlagenOrdner / name;
}

void LadeMemoTexte(const std::filesystem::path& VorlagenOrdner, const std::string& Variante, TVorlagenMemos& Memos)
{
    // A template whose file is missing is empty and unchanged: an edit of the variant before
    // must not be written into the new variant as an empty file.
    for (TMemo& m : Memos.Vorlagen) {
        m.Text.clear();
        m.Modified = false;
    }
    Memos.Memo1KopfAktuell.Text.clear();
    for (int n = 0; n < vorlage::Anzahl; ++n) {
        const std::filesystem::path datei = VorlagenDatei(VorlagenOrdner, Variante, n);
        // With an error code the test does not throw; a path that cannot be examined counts as a
        // missing file.
        std::error_code fehler;
        if (!std::filesystem::is_regular_file(datei, fehler))
            continue;
        TMemo& memo = Memos.Vorlagen[static_cast<std::size_t>(n)];
        if (DateiLadenHex(datei, memo, Memos.ZeilenumbruchVorlagen)) {
            memo.Hint = platform::utf8ZuCp1252(datei.string());
            memo.Modified = false;
            if (n == vorlage::Kopf)
                Memos.Memo1KopfAktuell.Text = memo.Text;
        }
    }
    Memos.Memo1KopfAktuell.Modified = false;
}

void SichereMemoTexte(const std::filesystem::path& VorlagenOrdner, const std::string& Variante, TVorlagenMemos& Memos,
                      bool CheckBoxBZuLz)
{
    for (int n = 0; n < vorlage::Anzahl; ++n) {
        TMemo& memo = Memos.Vorlagen[static_cast<std::size_t>(n)];
        if ((n == vorlage::VorRX || n == vorlage::VorRY) && !memo.Modified)
            continue;
        const std::filesystem::path datei = VorlagenDatei(VorlagenOrdner, Variante, n);
        // When this throws, the lines below are skipped, so this memo and those not yet reached
        // keep their modified flags.
        DateiSichernHex(datei, memo.Text, Memos.ZeilenumbruchVorlagen, CheckBoxBZuLz);
        memo.Hint = platform::utf8ZuCp1252(datei.string());
        memo.Modified = false;
        if (n == vorlage::Kopf)
            Memos.Memo1KopfAktuell.Modified = false;
    }
}

void SetzeMemoKopfDaten(const std::filesystem::path& Datei, const TKopfDaten& Daten, TMemo& Memo1KopfAktuell)
{
    const std::string name =
        platform::DateinameOhneEndung(platform::utf8ZuCp1252(Datei.filename().string()), true);
    std::vector<std::string> zeilen = MemoZeilen(Memo1KopfAktuell.Text);
    std::string text;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        std::string& z = zeilen[i];
        // Where a line holds both, the mark has the last word: with prefix "%", name 4711 and
        // comment end ")", "(Programmnummer: VAR-PNUMMER)" first becomes "(Programmnummer: 4711)",
        // then "(Programmnummer: %4711)".
        ersetzePlatzhalter(z, "VAR-PNUMMER", name);
        ersetzePlatzhalter(z, "VAR-DATUM", Daten.Datum);
        ersetzePlatzhalter(z, "VAR-VARIANTE", Daten.ComboBoxVariante);
        setzeNachMarke(z, "Programmnummer:", Daten.EditBVorsatz + name + Daten.KommentarEnde);
        setzeNachMarke(z, "Datum:", Daten.Datum + Daten.KommentarEnde);
        setzeNachMarke(z, "Variante:", Daten.ComboBoxVariante + Daten.KommentarEnde);
        // Breaks go between lines only, so a break at the end of the old text is dropped.
        if (i > 0)
            text += "\r\n";
        text += z;
    }
    Memo1KopfAktuell.Text = std::move(text);
    Memo1KopfAktuell.Hint = "Aktueller Kopf " + Daten.EditBVorsatz + name;
}

} // namespace veltocam::contour
