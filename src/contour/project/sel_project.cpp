#include "contour/project/sel_project.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "contour/project/sel_drawing.h"
#include "platform/codepage.h"
#include "platform/error_hook.h"
#include "platform/file_save.h"
#include "platform/language_texts.h"
#include "platform/path_utilities.h"
#include "platform/utilities.h"

namespace veltocam::contour {

namespace {

constexpr const char* SelFensterName = "VELTOKontur";

void SelFehlerMelden(const TSelProjekt& P, const std::string& Text)
{
    if (P.FehlerProtokollSchreiben)
        P.FehlerProtokollSchreiben(P.Fenstertitel, Text);
    else
        platform::FehlerBerichten(P.Fenstertitel, Text);
}

std::filesystem::path SelPfad(const std::string& Text1252)
{
    return std::filesystem::path(platform::cp1252ZuUtf8(Text1252));
}

// Days since 1.1.1970 of a date-time text "dd.mm.yyyy[ hh:nn[:ss]]".
std::optional<double> DatumZeitTage(const std::string& Text)
{
    int d = 0, m = 0, y = 0, h = 0, n = 0, s = 0;
    char rest = 0;
    const int gelesen = std::sscanf(Text.c_str(), "%2d.%2d.%4d %2d:%2d:%2d%c", &d, &m, &y, &h, &n, &s, &rest);
    if ((gelesen != 3 && gelesen != 5 && gelesen != 6) || m < 1 || m > 12 || d < 1 || d > 31 || h > 23 || n > 59 ||
        s > 59 || h < 0 || n < 0 || s < 0)
        return std::nullopt;
    // Days from the civil date (proleptic Gregorian calendar).
    const int yy = y - (m <= 2 ? 1 : 0);
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const double tage = era * 146097.0 + doe - 719468.0;
    return tage + (h * 3600 + n * 60 + s) / 86400.0;
}

} // namespace

bool IstSicherVariantenName(const std::string& Name)
{
    if (Name.empty() || Name == "." || Name.find("..") != std::string::npos)
        return false;
    for (const unsigned char c : Name)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':')
            return false;
    return true;
}

double DatumZeitDifferenzTage(const std::string& A, const std::string& B)
{
    const auto a = DatumZeitTage(A);
    const auto b = DatumZeitTage(B);
    if (!a || !b)
        return 1;
    return std::fabs(*a - *b);
}

bool DateiSichernSelektion(TSelProjekt& P, const std::filesystem::path& Datei)
{
    try {
        drawing::TDxf leer;
        drawing::TEbenenListe keine;
        TSelSchreiber s;
        s.Zeile(900, "2");
        s.Zeile(901, P.DXFDateiName);
        s.Zeile(902, P.DXFDateiDatum);
        const std::string variante = P.Fenster ? P.Fenster->VarianteText() : std::string();
        s.Zeile(903, variante.empty() ? P.SELVariante : variante);
        s.Zeile(904, P.ZEditOffsetX);
        s.Zeile(905, P.ZEditOffsetY);
        s.Ganz(906, P.AktEbene);
        s.Zeile(907, P.ZEditOffsetZ);
        if (P.Fenster)
            P.Fenster->SchreibeEinstellungen(s);
        SchreibeSelZeichnung(s, P.Zeichnung ? *P.Zeichnung : leer, P.Ebenen ? *P.Ebenen : keine);
        // A write-protected file stays as it is, also where the file system would let us replace it.
        if (platform::IstSchreibgeschuetzt(Datei))
            throw std::runtime_error("Die Datei ist schreibgesch\xFCtzt");
        if (const std::error_code f = platform::DateiSicherSpeichern(Datei, s.Text()))
            throw std::runtime_error(platform::utf8ZuCp1252(f.message()));
        return true;
    } catch (const std::exception& f) {
        const std::string text = platform::FormatSicher(
            platform::GetSprachTextName(SelFensterName, 99, "Fehler (104) beim Sichern der Selektionen! (%s) %s"),
            {platform::utf8ZuCp1252(Datei.string()), std::string("\r\n") + f.what()});
        SelFehlerMelden(P, text);
        return false;
    }
}

bool DateiLadenSelektion(TSelProjekt& P, const std::filesystem::path& Datei)
{
    P.WarnungsListe.clear();
    drawing::TDxf hilfsZeichnung;
    drawing::TEbenenListe hilfsEbenen;
    drawing::TDxf& z = P.Zeichnung ? *P.Zeichnung : hilfsZeichnung;
    drawing::TEbenenListe& ebenen = P.Ebenen ? *P.Ebenen : hilfsEbenen;
    const bool anhaengen = z.Anhaengen != 0;
    bool ergebnis = true;
    bool varianteFehlt = false;
    int abschnitt = -1;
    std::int32_t ebenenIndex = 0;
    std::size_t ebenenIndexZeile = 0;

    std::unique_ptr<TSelZeichnungLeser> leser;
    try {
        if (!anhaengen) {
            z.Clear();
            z.Leer = 0;
        }
        leser = std::make_unique<TSelZeichnungLeser>(z, ebenen, P.SelektionsZaehler, anhaengen);
        std::ifstream ein(Datei, std::ios::binary);
        if (!ein)
            throw TSelLadeFehler("Die Datei kann nicht gelesen werden");
        const std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
        if (ein.bad())
            throw TSelLadeFehler("Die Datei kann nicht gelesen werden");
        if (inhalt.empty())
            throw TSelLadeFehler(platform::GetSprachTextName(SelFensterName, 950, "Die Datei ist leer"));
        const std::vector<std::string> zeilen = SelZeilenTeilen(inhalt);
        bool ebenenGesehen = false;

        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const std::size_t nr = i + 1;
            const TSelZeile zeile = SelZeileLesen(zeilen[i]);
            const int code = zeile.Code;
            const std::string& wert = zeile.Wert;
            if (IstSelAbschnitt(code)) {
                abschnitt = code;
                ebenenGesehen = ebenenGesehen || code == 780;
                leser->Abschnitt(code);
                if (code >= 800 && !anhaengen && P.Fenster)
                    P.Fenster->EinstellungsMarke(code);
                continue;
            }
            if (code == 811 || code == 822) {
                if (!anhaengen && P.Fenster)
                    P.Fenster->EinstellungsMarke(code);
                continue;
            }
            if (code >= 900 && code <= 907) {
                if (code == 900) {
                    leser->Version = wert;
                    continue;
                }
                if (anhaengen)
                    continue;
                switch (code) {
                case 901:
                    P.DXFDateiName = platform::PfadPlatzhalterAufloesen(wert);
                    break;
                case 902: {
                    std::error_code fehler;
                    const std::filesystem::path dxf = SelPfad(P.DXFDateiName);
                    if (!P.DXFDateiName.empty() && std::filesystem::is_regular_file(dxf, fehler)) {
                        const std::string neu = platform::GetDateiDatumText(dxf);
                        if (DatumZeitDifferenzTage(neu, wert) > 0.042)
                            P.WarnungsListe.push_back(platform::FormatSicher(
                                platform::GetSprachTextName(SelFensterName, 101,
                                                            "Die Original DXF Datei wurde zwischenzeitlich ver\xE4ndert! "
                                                            "%s  %s  Datum Alt:  %s Datum Neu: %s"),
                                {std::string("\r\n\r\n"), P.DXFDateiName + "\r\n", wert + "\r\n", neu + "\r\n"}));
                    }
                    P.DXFDateiDatum = wert;
                    break;
                }
                case 903: {
                    const bool sicher = IstSicherVariantenName(wert);
                    if (sicher)
                        P.SELVariante = wert;
                    if (!P.Fenster || P.Fenster->VarianteText() == wert)
                        break;
                    if (wert == SelOhneVariante) {
                        // Saved with no variant chosen: the file carries every setting, read
                        // as they are, without a word and without a variant entry.
                        varianteFehlt = true;
                        break;
                    }
                    const bool imListe = sicher && P.Fenster->VarianteWaehlen(wert);
                    if (imListe && P.Fenster->VarianteDateiVorhanden(wert)) {
                        P.Fenster->VarianteLesen(wert);
                        break;
                    }
                    // A variant whose file has gone is not read (that would put defaults over
                    // the project's settings): the project carries them all. A name that is no
                    // plain file name is never offered as a variant: it would decide where
                    // variant files are written later.
                    varianteFehlt = true;
                    if (sicher && !imListe)
                        P.Fenster->VarianteHinzufuegen(wert);
                    P.WarnungsListe.push_back(platform::FormatSicher(
                        platform::GetSprachTextName(SelFensterName, 102,
                                                    "Die Original Variante wurde nicht mehr gefunden! %sEs werden die "
                                                    "Varianten Einstellungen der SEL Datei gesetzt! %sVariante Alt: %s"),
                        {std::string("\r\n"), std::string("\r\n"), wert + "\r\n"}));
                    break;
                }
                case 904: P.ZEditOffsetX = wert; P.OffsetAusSEL = true; break;
                case 905: P.ZEditOffsetY = wert; P.OffsetAusSEL = true; break;
                case 907: P.ZEditOffsetZ = wert; P.OffsetAusSEL = true; break;
                case 906:
                    ebenenIndex = SelGanzzahl(wert, nr);
                    ebenenIndexZeile = nr;
                    break;
                default:
                    break;
                }
                continue;
            }
            if (leser->Zeile(code, wert, nr))
                continue;
            if (abschnitt >= 800 && !anhaengen && P.Fenster)
                P.Fenster->LeseEinstellung(abschnitt, code, wert, nr, varianteFehlt);
        }
        leser->Abschliessen(P.WarnungsListe);
        // The level header frees the levels; the window always holds one, so every level
        // section the program writes has at least one level record.
        const bool ohneEbene = ebenenGesehen && !anhaengen && ebenen.empty();
        if (!anhaengen && ebenen.empty())
            ebenen.push_back(drawing::NeueEbeneData());
        // Every line the program writes ends with a line break, the levels come last and every
        // record of theirs ends with its last entry: a file without them was cut off (a copy or
        // a save that broke off). What was read stays.
        const bool ohneZeilenende = inhalt.back() != '\n' && inhalt.back() != '\r';
        if (ohneZeilenende || (!ebenenGesehen && !anhaengen) || ohneEbene || leser->EndetImDatensatz()) {
            const std::string bis = abschnitt < 0 ? std::string("-") : std::to_string(abschnitt);
            P.WarnungsListe.push_back(platform::FormatSicher(
                platform::GetSprachTextName(SelFensterName, 951,
                                            "Die Datei endet vorzeitig in Zeile %s: gelesen wurde bis %s, der Rest des "
                                            "Projekts fehlt!"),
                {std::to_string(zeilen.size()), bis}));
        }
    } catch (const std::exception& f) {
        if (leser) {
            try {
                leser->Abschliessen(P.WarnungsListe);
            } catch (const std::exception&) {
                // The index checks only remove and clear; nothing of theirs may hide the load error.
            }
        }
        const std::string text = platform::FormatSicher(
            platform::GetSprachTextName(SelFensterName, 115, "Fehler (101) beim Laden der Selektionen! (%s) %s"),
            {platform::utf8ZuCp1252(Datei.string()), std::string("\r\n") + f.what()});
        SelFehlerMelden(P, text);
        ergebnis = false;
        if (!anhaengen && ebenen.empty())
            ebenen.push_back(drawing::NeueEbeneData());
    }
    if (!anhaengen) {
        if (ebenenIndex < 0 || ebenenIndex >= static_cast<std::int32_t>(ebenen.size())) {
            P.WarnungsListe.push_back("Zeile " + std::to_string(ebenenIndexZeile) + ": Ebene " +
                                      std::to_string(ebenenIndex) + " ung\xFCltig, Ebene 0 gesetzt");
            ebenenIndex = 0;
        }
        P.AktEbene = ebenenIndex;
        if (P.Fenster)
            P.Fenster->NachLaden();
    }
    return ergebnis;
}

} // namespace veltocam::contour
