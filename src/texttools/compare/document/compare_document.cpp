#include "texttools/compare/document/compare_document.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/file_save.h"
#include "platform/path_utilities.h"
#include "texttools/compare/document/display_text.h"
#include "texttools/compare/document/folder_listing.h"

namespace veltocam::compare {

TVergleichDokument::TVergleichDokument() = default;

TVergleichSeite& TVergleichDokument::Seite(int seite)
{
    if (seite != 1 && seite != 2)
        throw std::out_of_range("compare side " + std::to_string(seite));
    return seiten_[seite - 1];
}

const TVergleichSeite& TVergleichDokument::Seite(int seite) const
{
    return const_cast<TVergleichDokument*>(this)->Seite(seite);
}

TGeladeneDatei TVergleichDokument::LadeDatei(int seite, const std::filesystem::path& datei)
{
    TVergleichSeite& s = Seite(seite);
    VerzeichnisModus = false;
    UebergabeErlaubt = false;
    Verglichen = false;
    KommentarZeichen.clear();
    std::error_code fehler;
    if (std::filesystem::is_directory(datei, fehler))
        throw std::runtime_error(datei.string() + " is a folder");
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        throw std::runtime_error("cannot open " + datei.string() + " for reading");
    std::ostringstream puffer;
    puffer << ein.rdbuf();
    if (ein.bad())
        throw std::runtime_error("read error in " + datei.string());
    const std::string inhalt = std::move(puffer).str();
    TGeladeneDatei geladen;
    geladen.Groesse = inhalt.size();
    geladen.Datum = platform::GetDateiDatumText(datei);
    s.Zeilenumbruch = ErkenneZeilenumbruch(inhalt);
    geladen.Zeilen = DateiZuAnzeigeZeilen(inhalt, s.Zeilenumbruch);
    s.Datei = datei;
    s.Pfad = datei.parent_path();
    return geladen;
}

std::vector<std::string> TVergleichDokument::LadeOrdner(int seite, const std::filesystem::path& ordner,
                                                        const std::string& datumUnbekannt)
{
    TVergleichSeite& s = Seite(seite);
    VerzeichnisModus = true;
    UebergabeErlaubt = false;
    Verglichen = false;
    KommentarZeichen = "(";
    std::vector<std::string> liste = OrdnerListe(ordner, datumUnbekannt);
    s.Pfad = ordner;
    std::filesystem::path ohneTrenner = ordner;
    if (!ohneTrenner.has_filename() && ohneTrenner.has_parent_path())
        ohneTrenner = ohneTrenner.parent_path();
    s.Datei = ohneTrenner.string() + ".TXT";
    s.Zeilenumbruch = "\r\n";
    return liste;
}

void TVergleichDokument::Verwerfen(int seite)
{
    Seite(seite).Datei.clear();
}

TVergleichsErgebnis TVergleichDokument::Vergleiche(std::vector<std::string> links, std::vector<std::string> rechts,
                                                   const std::function<bool()>& gestoppt)
{
    TVergleichsOptionen optionen;
    optionen.VerzeichnisModus = VerzeichnisModus;
    optionen.Verglichen = Verglichen;
    optionen.Platzhalter = Platzhalter;
    TVergleichsErgebnis e = VergleicheZeilen(std::move(links), std::move(rechts), optionen, DiffZeilen, DiffWoerter, gestoppt);
    Verglichen = !e.Gestoppt;
    UebergabeErlaubt = !e.Gestoppt;
    return e;
}

std::error_code TVergleichDokument::Speichere(int seite, const std::filesystem::path& datei,
                                              const std::vector<std::string>& zeilen)
{
    TVergleichSeite& s = Seite(seite);
    const std::string inhalt = AnzeigeZeilenZuDatei(zeilen, s.Zeilenumbruch, Platzhalter);
    if (const std::error_code fehler = platform::DateiSicherSpeichern(datei, inhalt))
        return fehler;
    s.Datei = datei;
    return {};
}

} // namespace veltocam::compare
