#pragma once

// What a text editor works on, without the window: the text with its undo step, the file
// name and its age, the page set-up, and the commands open, new and save. The window's text
// control shows the text and tells every change to it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "texttools/editor/document/editor_settings.h"
#include "texttools/editor/document/editor_text.h"
#include "texttools/editor/document/page_header.h"
#include "texttools/editor/document/rich_text.h"

namespace veltocam::editor {

inline constexpr const char* OhneName = "NoName";

// True when the file is read and written as rich text: its extension is ".RTF" in any case.
bool IstRtfDatei(const std::filesystem::path& datei);

// The file's modification time in nanoseconds; nullopt when it is not there.
std::optional<std::int64_t> DateiAlterVon(const std::filesystem::path& datei);

class TNotizDokument {
public:
    // `seitenVorgabe`: the page defaults of the settings; `benutzerFormat`: the "custom
    // size" text of the active language.
    explicit TNotizDokument(TNotizS seitenVorgabe = {}, std::string benutzerFormat = "Benutzerdefiniertes Format");

    const std::filesystem::path& DateiName() const { return dateiName_; }
    bool Unbenannt() const { return dateiName_ == OhneName; }
    std::int64_t DateiAlter() const { return dateiAlter_; }
    const TNotizS& Seite() const { return seite_; }
    TNotizS& Seite() { return seite_; }
    bool RichText() const { return IstRtfDatei(dateiName_); }

    // New page defaults (the settings changed); the current page stays.
    void SetzeSeitenVorgabe(const TNotizS& vorgabe) { vorgabe_ = vorgabe; }
    const TNotizS& SeitenVorgabe() const { return vorgabe_; }

    // Names a file without reading it (a file still to be written); the age is unknown.
    void SetzeDateiName(const std::filesystem::path& datei);

    // An empty unnamed text with the page defaults.
    void Neu();

    // The text; a plain one is written as rich text in the standard format.
    const TNotizText& Text() const { return text_; }
    TNotizText& Text() { return text_; }
    void SetzeStandardFormat(const TZeichenFormat& format) { grundFormat_ = format; }
    const TZeichenFormat& StandardFormat() const { return grundFormat_; }

    // Reads the file: ".RTF" as rich text (page set-up from its header), any other as plain
    // text. Throws std::runtime_error naming the file when it cannot be read; the document is
    // then an empty unnamed text with the page defaults.
    void Oeffne(const std::filesystem::path& datei);

    // True when the text was changed since it was opened, saved, made new or marked as saved:
    // a change of the characters or (with formats) of the formats. A change made and taken
    // back by hand still counts.
    bool Geaendert() const { return text_.Stand() != gesichertStand_; }
    // The text as it is now counts as not changed (a text preloaded by a caller).
    void MarkiereGesichert() { gesichertStand_ = text_.Stand(); }

    // True when the file was changed or deleted since it was opened or saved (never for a
    // text without a known age).
    bool DateiVonAussenGeaendert() const;

    // Writes the text to DateiName (".RTF": rich text with the page set-up line before
    // "\viewkind"; any other: plain text with CR LF) through a temporary file renamed over
    // the old one. On failure nothing changed and the error is returned.
    std::error_code Speichere(const TKopfZeit& zeit = KopfZeitJetzt());
    // Save as: the new name, then the save; the name stays the old one on failure.
    std::error_code SpeichereAls(const std::filesystem::path& datei, const TKopfZeit& zeit = KopfZeitJetzt());

private:
    std::filesystem::path dateiName_ = OhneName;
    std::int64_t dateiAlter_ = -1;
    TNotizS vorgabe_;
    TNotizS seite_;
    std::string benutzerFormat_;
    TNotizText text_;
    unsigned long long gesichertStand_ = 0;
    TZeichenFormat grundFormat_;
};

} // namespace veltocam::editor
