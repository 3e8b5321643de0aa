#pragma once

// The spelling dictionary behind the spell check: Hunspell with a German or English
// dictionary. It answers for the words exactly as the spell check cuts them, punctuation
// included ("welt.", "gut,", "(Hallo"): punctuation at either end is not part of the checked
// word; a final full stop is tried with the word as well (abbreviations such as "usw.").
// Words in capitals only, words with a digit and words without a letter always count as
// correct. Words are Windows-1252 bytes.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltocam::platform {

// The dictionary cannot be opened; the message names the dictionary and the files looked for.
class RechtschreibFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The kind of doubt about a word, numbered as the word processor numbered it.
enum class TSchreibFehlerArt { Richtig = 0, UnbekanntesWort = 1, Grossschreibung = 2 };

struct TRechtschreibVorschlaege {
    TSchreibFehlerArt Art = TSchreibFehlerArt::Richtig;
    // Best first; each carries the punctuation that stuck to the asked word ("welt." gives
    // "Welt."), so that taking a suggestion loses nothing. Empty for a correct word.
    std::vector<std::string> Namen;
};

// Where Debian installs the Hunspell dictionaries.
inline const std::filesystem::path HunspellOrdner{"/usr/share/hunspell"};

// The dictionary name for a program language (SpracheDeutsch: "de_DE", SpracheEnglisch:
// "en_US"; any other value: "de_DE").
std::string WoerterbuchFuerSprache(int Sprache);

// One dictionary, opened once and kept; used from one thread at a time.
class TRechtschreibWoerterbuch {
public:
    // Opens Ordner/Name.aff and Ordner/Name.dic. Throws RechtschreibFehler when either is
    // missing or unreadable.
    explicit TRechtschreibWoerterbuch(const std::string& Name, const std::filesystem::path& Ordner = HunspellOrdner);
    ~TRechtschreibWoerterbuch();
    TRechtschreibWoerterbuch(const TRechtschreibWoerterbuch&) = delete;
    TRechtschreibWoerterbuch& operator=(const TRechtschreibWoerterbuch&) = delete;

    const std::string& Name() const { return name_; }

    // Whether the word is spelled correctly.
    bool PruefeSchreibung(std::string_view Wort) const;
    // The kind of doubt and the suggestions for a word.
    TRechtschreibVorschlaege Vorschlaege(std::string_view Wort) const;

private:
    struct Kern;
    std::string name_;
    std::unique_ptr<Kern> kern_;
};

} // namespace veltocam::platform
