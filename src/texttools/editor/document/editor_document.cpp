#include "texttools/editor/document/editor_document.h"

#include <cctype>
#include <fstream>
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

TNotizDokument::TNotizDokument(TSeitenEinrichtung seitenVorgabe, std::string benutzerFormat)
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
}

TRichText TNotizDokument::Oeffne(const std::filesystem::path& datei, const TZeichenFormat& grundFormat)
{
    Neu();
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        throw std::runtime_error("Die Datei \"" + datei.string() + "\" kann nicht gelesen werden.");
    const std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (ein.bad())
        throw std::runtime_error("Fehler beim Lesen der Datei \"" + datei.string() + "\".");
    const bool rtf = IstRtfDatei(datei);
    TRichText text = rtf ? LeseRtf(inhalt, grundFormat) : AusKlartext(inhalt, grundFormat);
    dateiName_ = datei;
    dateiAlter_ = DateiAlterVon(datei).value_or(-1);
    if (rtf)
        LeseDateiKopf(inhalt, seite_, benutzerFormat_);
    return text;
}

bool TNotizDokument::DateiVonAussenGeaendert() const
{
    if (dateiAlter_ == -1)
        return false;
    const auto jetzt = DateiAlterVon(dateiName_);
    return !jetzt || *jetzt != dateiAlter_;
}

std::error_code TNotizDokument::Speichere(const TRichText& text, const TKopfZeit& zeit)
{
    if (Unbenannt())
        return std::make_error_code(std::errc::invalid_argument);
    const std::string inhalt = RichText() ? DateiKopfEinfuegen(SchreibeRtf(text), DateiKopfZeile(seite_, zeit))
                                          : text.Klartext("\r\n");
    if (const auto fehler = platform::DateiSicherSpeichern(dateiName_, inhalt))
        return fehler;
    dateiAlter_ = DateiAlterVon(dateiName_).value_or(-1);
    return {};
}

std::error_code TNotizDokument::SpeichereAls(const std::filesystem::path& datei, const TRichText& text,
                                             const TKopfZeit& zeit)
{
    const auto alterName = dateiName_;
    const auto altesAlter = dateiAlter_;
    dateiName_ = datei;
    dateiAlter_ = -1;
    const auto fehler = Speichere(text, zeit);
    if (fehler) {
        dateiName_ = alterName;
        dateiAlter_ = altesAlter;
    }
    return fehler;
}

} // namespace veltocam::editor
