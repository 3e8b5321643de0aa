/*
 * Keeps the variant list in step with the .CFK files of the template folder and carries out the
 * commands that choose, save and delete a variant. TVarianten does the file lookup and list
 * handling itself, while dialogs, the administrator lock and the settings go through
 * IVariantenFenster. Save-as and delete end in NeuFuellen, which rereads the folder, rebuilds the
 * extension list and selects by name. Names are CP1252 in the list and become UTF-8 for the file
 * lookup.
 */
#include "contour/project/variants.h"

#include <algorithm>
#include <system_error>

#include "contour/project/save_commands.h"
#include "contour/project/variant_file.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"
#include "platform/ini_file.h"
#include "platform/language_texts.h"
#include "platform/path_utilities.h"
#include "platform/utilities.h"

namespace veltocam::contour {

namespace {

std::string VariantenText(int Nummer, std::string_view Deutsch)
{
    return platform::GetSprachTextName("VELTOKontur", Nummer, Deutsch);
}

// The template files of a variant that deleting it removes (not the direction-change ones).
constexpr const char* VariantenVorlagen[] = {
    " Kopf-Vorlage.TXT",          " Hauptteil-Vorlage.TXT",          " Fu\xDF-Vorlage.TXT",
    " Beschriftung-Kopf-Vorlage.TXT", " Beschriftung-Fu\xDF-Vorlage.TXT", " Werkzeugwechsel-Vorlage.TXT",
    " Planfr\xE4ser-Vorlage.TXT",  " Schriftfeld-Vorlage.TXT",
};

// A file of the template folder, found without regard to case; as named when it is missing.
std::filesystem::path VariantenPfad(const std::filesystem::path& Ordner, const std::string& Name1252)
{
    const std::string name = platform::cp1252ZuUtf8(Name1252);
    if (auto gefunden = platform::FindeImOrdner(Ordner, name))
        return *gefunden;
    // The missing file's path is still needed: a save creates it, and a delete simply finds
    // nothing to remove.
    return Ordner / name;
}

} // namespace

std::string TVariantenListe::Text() const
{
    // The range check covers -1 for no choice and an index left over from a longer list. Callers
    // take the empty result as "no variant chosen".
    return ItemIndex >= 0 && ItemIndex < static_cast<int>(Eintraege.size())
               ? Eintraege[static_cast<std::size_t>(ItemIndex)]
               : std::string();
}

bool TVariantenListe::Waehle(const std::string& Name)
{
    const auto it = std::find(Eintraege.begin(), Eintraege.end(), Name);
    // A name that is not found clears the old choice instead of keeping it.
    ItemIndex = it == Eintraege.end() ? -1 : static_cast<int>(it - Eintraege.begin());
    return ItemIndex >= 0;
}

std::vector<std::string> VariantenNamen(const std::filesystem::path& Vorlagen)
{
    std::vector<std::string> namen;
    std::error_code fehler;
    // With the error code a missing folder gives an empty list instead of an exception; an error
    // on the way ends the loop with the names found so far.
    for (std::filesystem::directory_iterator it(Vorlagen, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        // A separate code, so that one entry whose status cannot be read is skipped without ending
        // the loop.
        std::error_code f2;
        if (!it->is_regular_file(f2))
            continue;
        const std::filesystem::path& p = it->path();
        if (platform::DateinamenGleich(p.extension().string(), ".CFK"))
            namen.push_back(platform::utf8ZuCp1252(p.stem().string()));
    }
    std::sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
        return platform::cp1252Klein(a) < platform::cp1252Klein(b);
    });
    return namen;
}

// Keeps references to the window and the list, so both must outlive this object. The list is not
// filled here.
TVarianten::TVarianten(std::filesystem::path Vorlagen, IVariantenFenster& Fenster, TVariantenListe& Auswahl,
                       std::string StandardEndung)
    : Vorlagen_(std::move(Vorlagen)), F_(Fenster), A_(Auswahl), StandardEndung_(std::move(StandardEndung))
{
}

std::filesystem::path TVarianten::VariantenDatei(const std::string& Name) const
{
    return VariantenPfad(Vorlagen_, Name + ".CFK");
}

// Refills the list and chooses by name, since an index may shift: with A and B listed, B moves
// from 1 to 0 once A is gone. Tag is 1 meanwhile, so ComboBoxVarianteChange ignores changes to the
// list.
void TVarianten::NeuFuellen(const std::string& Waehlen)
{
    A_.Tag = 1;
    try {
        // The entries must be replaced first, because the extension list is built from them.
        A_.Eintraege = VariantenNamen(Vorlagen_);
        LeseComboBoxVarianteExt();
    } catch (...) {
        // Without this cleanup Tag would stay 1 after an exception and later choices would load
        // nothing.
        A_.Waehle(Waehlen);
        A_.Tag = 0;
        throw;
    }
    A_.Waehle(Waehlen);
    A_.Tag = 0;
}

void TVarianten::ComboBoxVarianteDropDown()
{
    // Text returns a copy, so the chosen name survives the replacement of the entries.
    NeuFuellen(A_.Text());
}

void TVarianten::ComboBoxVarianteChange()
{
    if (A_.Tag == 1 || A_.Text().empty())
        return;
    F_.LeseKonverterEinstelungen(VariantenDatei(A_.Text()));
    F_.NachVariantenWahl();
}

void TVarianten::VarianteSpeichern1Click()
{
    if (!F_.AdminRechteOK())
        return;
    const std::string name = A_.Text();
    // With nothing chosen this becomes a save-as, which asks the administrator lock once more
    // itself.
    if (name.empty()) {
        VarianteSpeichernUnterClick();
        return;
    }
    const std::string frage = platform::FormatSicher(
        VariantenText(462, "Variante sichern: %sDie Variante %s mit aktuellen Einstellungen/Daten sichern?"),
        {std::string("\r\r"), name});
    if (!F_.Bestaetigung(frage, VariantenText(214, "Sichern"), VariantenText(4, "Abbrechen")))
        return;
    F_.SichereKonverterEinstelungen(VariantenDatei(name), name);
}

void TVarianten::VarianteSpeichernUnterClick()
{
    if (!F_.AdminRechteOK())
        return;
    const std::string filter = VariantenText(463, "Varianten") + " (*.CFK)|*.CFK";
    const auto gewaehlt = F_.SpeichernDialog(filter, VariantenDatei(A_.Text()));
    if (!gewaehlt)
        return;
    // Whatever folder was chosen, the variant goes into the VORLAGEN folder.
    const std::string neu = platform::utf8ZuCp1252(gewaehlt->stem().string());
    if (neu.empty())
        return;
    F_.SichereKonverterEinstelungen(VariantenDatei(neu), neu);
    // The refill comes after the save so that the new file is found and can be selected; the head
    // template is set once the new variant is the chosen one.
    NeuFuellen(neu);
    F_.SetzeMemoKopfDaten();
}

void TVarianten::VarianteLoeschen1Click()
{
    if (!F_.AdminRechteOK())
        return;
    const std::string name = A_.Text();
    if (name.empty())
        return;
    const std::string frage = platform::FormatSicher(
        VariantenText(464, "Variante l\xF6schen: %sDie Variante %s mit aktuellen Einstellungen/Daten l\xF6schen?"),
        {std::string("\r\r"), name});
    if (!F_.Bestaetigung(frage, VariantenText(465, "L\xF6schen"), VariantenText(4, "Abbrechen")))
        return;
    std::error_code fehler;
    // A failed removal does not stop the remaining ones. If the .CFK file itself stays, the refill
    // lists the variant again.
    std::filesystem::remove(VariantenDatei(name), fehler);
    // The suffixes start with a space, so variant "Holz" loses "Holz Kopf-Vorlage.TXT" and so on.
    for (const char* v : VariantenVorlagen)
        std::filesystem::remove(VariantenPfad(Vorlagen_, name + v), fehler);
    NeuFuellen(std::string());
}

// Entry i belongs to list item i, so duplicates are kept. For one variant with "NC" and one
// without the key, and "CNC" as default, the joined text is ".NC;.CNC;".
void TVarianten::LeseComboBoxVarianteExt()
{
    VariantenEndungen.clear();
    VariantenEndungenText.clear();
    for (const auto& name : A_.Eintraege) {
        const platform::IniDatei datei(VariantenDatei(name));
        const std::string eintrag = "." + datei.ReadString(KonverterSektion, "EditBExt", StandardEndung_) + ";";
        VariantenEndungen.push_back(eintrag);
        VariantenEndungenText += eintrag;
    }
}

std::string SpeicherOrtMitTrenner(const std::string& Text)
{
    return platform::PfadMitBackslash(Text);
}

TEndungsFeldErgebnis EditBExtExit(const std::string& Endung, const std::string& Variante,
                                  const std::string& NCDateiName)
{
    TEndungsFeldErgebnis e;
    e.NCDateiName = NCDateiName;
    const bool noname = IstNonameDatei(NCDateiName);
    // Start of the bare file name, so that a dot in a folder name is not taken for the extension.
    // "C:\v1.2\teil" has its last dot before this position and becomes "C:\v1.2\teil.NC" for
    // extension "NC".
    const std::size_t anfang = NCDateiName.find_last_of("/\\") == std::string::npos ? 0 : NCDateiName.find_last_of("/\\") + 1;
    // The last dot counts: "teil.a.nc" loses just ".nc".
    const std::size_t punkt = NCDateiName.rfind('.');
    const std::string ohneEndung =
        punkt == std::string::npos || punkt < anfang ? NCDateiName : NCDateiName.substr(0, punkt);
    if (!Endung.empty()) {
        e.CNCFilter = Variante + "-" + VariantenText(469, "Dateien") + " (*." + Endung + ")|*." + Endung + ";";
        if (!noname)
            e.NCDateiName = ohneEndung + "." + Endung;
    } else {
        // In Windows file dialogs the pattern "*." selects names without an extension.
        e.CNCFilter = Variante + "-" + VariantenText(470, "Dateien+") + " (*.)|*.;";
        if (!noname)
            e.NCDateiName = ohneEndung;
    }
    return e;
}

} // namespace veltocam::contour
