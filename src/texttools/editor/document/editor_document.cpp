#include "texttools/editor/document/editor_document.h"

#include <cctype>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include <sys/stat.h>

#include "platform/file_save.h"

namespace veltocam::editor {

bool IstRtfDatei(const std::filesystem::path& datei)
{
    std::string endung = datei.extension().string();
    for (auto& c : endung)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return endung == ".RTF";
}

std::optional<std::int64_t> DateiAlterVon(const std::filesystem::path& datei)
{
    struct stat st {};
    if (::stat(datei.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

TNotizDokument::TNotizDokument(TNotizS seitenVorgabe, std::string benutzerFormat)
    : vorgabe_(std::move(seitenVorgabe)), seite_(vorgabe_), benutzerFormat_(std::move(benutzerFormat))
{
}

void TNotizDokument::SetzeDateiName(const std::filesystem::path& datei)
{
    dateiName_ = datei;
    dateiAlter_ = -1;
}

void TNotizDokument::Neu()
{
    dateiName_ = OhneName;
    dateiAlter_ = -1;
    seite_ = vorgabe_;
    text_.SetzeRichText({});
    MarkiereGesichert();
}

namespace {

// CR LF, LF and CR all end a line; the text keeps one "\n" for each.
void zeilenEndenVereinheitlichen(std::string& text)
{
    std::size_t ziel = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            c = '\n';
        }
        text[ziel++] = c;
    }
    text.resize(ziel);
}

} // namespace

void TNotizDokument::Oeffne(const std::filesystem::path& datei)
{
    Neu();
    std::string inhalt;
    {
        std::ifstream ein(datei, std::ios::binary | std::ios::ate);
        if (!ein)
            throw std::runtime_error("Die Datei \"" + datei.string() + "\" kann nicht gelesen werden.");
        const auto groesse = static_cast<std::streamoff>(ein.tellg());
        inhalt.resize(static_cast<std::size_t>(std::max<std::streamoff>(groesse, 0)));
        ein.seekg(0);
        if (!ein.read(inhalt.data(), static_cast<std::streamsize>(inhalt.size())))
            throw std::runtime_error("Fehler beim Lesen der Datei \"" + datei.string() + "\".");
    }
    const bool rtf = IstRtfDatei(datei);
    if (rtf) {
        text_.SetzeRichText(LeseRtf(inhalt, grundFormat_));
        LeseDateiKopf(inhalt, seite_, benutzerFormat_);
    } else {
        zeilenEndenVereinheitlichen(inhalt);
        text_.SetzeKlartext(std::move(inhalt));
    }
    dateiName_ = datei;
    dateiAlter_ = DateiAlterVon(datei).value_or(-1);
    MarkiereGesichert();
}

bool TNotizDokument::DateiVonAussenGeaendert() const
{
    if (dateiAlter_ == -1)
        return false;
    const auto jetzt = DateiAlterVon(dateiName_);
    return !jetzt || *jetzt != dateiAlter_;
}

std::error_code TNotizDokument::Speichere(const TKopfZeit& zeit)
{
    if (Unbenannt())
        return std::make_error_code(std::errc::invalid_argument);
    std::string inhalt;
    if (RichText()) {
        inhalt = SchreibeDateiKopf(text_.IstKlartext() ? SchreibeRtfKlartext(text_.Klartext(), grundFormat_)
                                                      : SchreibeRtf(text_.AlsRichText(grundFormat_)),
                                   seite_, zeit);
    } else {
        inhalt = text_.Zeichen();
        // CR LF at every line end
        std::string mitCr;
        mitCr.reserve(inhalt.size() + inhalt.size() / 16);
        for (const char c : inhalt) {
            if (c == '\n')
                mitCr += '\r';
            mitCr += c;
        }
        inhalt = std::move(mitCr);
    }
    if (const auto fehler = platform::DateiSicherSpeichern(dateiName_, inhalt))
        return fehler;
    dateiAlter_ = DateiAlterVon(dateiName_).value_or(-1);
    MarkiereGesichert();
    return {};
}

std::error_code TNotizDokument::SpeichereAls(const std::filesystem::path& datei, const TKopfZeit& zeit)
{
    const auto alterName = dateiName_;
    const auto altesAlter = dateiAlter_;
    dateiName_ = datei;
    dateiAlter_ = -1;
    const auto fehler = Speichere(zeit);
    if (fehler) {
        dateiName_ = alterName;
        dateiAlter_ = altesAlter;
    }
    return fehler;
}

} // namespace veltocam::editor
