#include "platform/spell_check.h"

#include "platform/codepage.h"
#include "platform/language_texts.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace veltocam::platform {

namespace rechtschreibung_intern {

bool IstBuchstabe(unsigned char z)
{
    if ((z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z'))
        return true;
    if (z == 0xDF || z == 0xFF) // ß, ÿ: no upper case in the code page
        return true;
    return cp1252Gross(z) != z || cp1252Klein(z) != z;
}

bool IstZiffer(unsigned char z)
{
    return z >= '0' && z <= '9';
}

// The word split into the punctuation before it, the word itself and the punctuation after it.
struct TWortTeile {
    std::string_view Vorne, Kern, Hinten;
};

TWortTeile ZerlegeWort(std::string_view Wort)
{
    auto gehoertZumWort = [](char c) {
        const auto z = static_cast<unsigned char>(c);
        return IstBuchstabe(z) || IstZiffer(z);
    };
    const auto anfang = std::find_if(Wort.begin(), Wort.end(), gehoertZumWort);
    if (anfang == Wort.end())
        return {Wort, {}, {}};
    const auto ende = std::find_if(Wort.rbegin(), Wort.rend(), gehoertZumWort).base();
    const auto a = static_cast<std::size_t>(anfang - Wort.begin());
    const auto e = static_cast<std::size_t>(ende - Wort.begin());
    return {Wort.substr(0, a), Wort.substr(a, e - a), Wort.substr(e)};
}

// Words the check never doubts: without a letter, with a digit, or in capitals only.
bool ImmerRichtig(std::string_view Kern)
{
    bool buchstabe = false, klein = false;
    for (char c : Kern) {
        const auto z = static_cast<unsigned char>(c);
        if (IstZiffer(z))
            return true;
        if (IstBuchstabe(z)) {
            buchstabe = true;
            if (cp1252Gross(z) != z || z == 0xDF || z == 0xFF)
                klein = true;
        }
    }
    return !buchstabe || !klein;
}

} // namespace rechtschreibung_intern

struct TRechtschreibWoerterbuch::Kern {
    Hunspell Hs;
    bool Utf8 = true;

    Kern(const std::string& aff, const std::string& dic) : Hs(aff.c_str(), dic.c_str())
    {
        std::string enc = Hs.get_dict_encoding();
        std::transform(enc.begin(), enc.end(), enc.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        Utf8 = enc == "UTF-8" || enc == "UTF8";
    }

    // Dictionaries in an 8-bit code page (ISO 8859-1 and kin) take the Windows-1252 bytes as
    // they are; they agree on the letters.
    std::string NachWoerterbuch(std::string_view Wort) const { return Utf8 ? cp1252ZuUtf8(Wort) : std::string(Wort); }

    bool Richtig(std::string_view Wort) { return Hs.spell(NachWoerterbuch(Wort)); }
};

std::string WoerterbuchFuerSprache(int Sprache)
{
    return Sprache == SpracheEnglisch ? "en_US" : "de_DE";
}

TRechtschreibWoerterbuch::TRechtschreibWoerterbuch(const std::string& Name, const std::filesystem::path& Ordner)
    : name_(Name)
{
    const auto aff = Ordner / (Name + ".aff");
    const auto dic = Ordner / (Name + ".dic");
    for (const auto& datei : {aff, dic}) {
        std::ifstream probe(datei, std::ios::binary);
        if (Name.empty() || !probe)
            throw RechtschreibFehler("Rechtschreibprüfung: das Wörterbuch \"" + Name + "\" fehlt oder ist nicht lesbar (" +
                                     datei.string() + ")");
    }
    kern_ = std::make_unique<Kern>(aff.string(), dic.string());
}

TRechtschreibWoerterbuch::~TRechtschreibWoerterbuch() = default;

bool TRechtschreibWoerterbuch::PruefeSchreibung(std::string_view Wort) const
{
    const auto teile = rechtschreibung_intern::ZerlegeWort(Wort);
    if (rechtschreibung_intern::ImmerRichtig(teile.Kern) || kern_->Richtig(teile.Kern))
        return true;
    // an abbreviation keeps its full stop
    return !teile.Hinten.empty() && teile.Hinten.front() == '.' && kern_->Richtig(std::string(teile.Kern) + ".");
}

TRechtschreibVorschlaege TRechtschreibWoerterbuch::Vorschlaege(std::string_view Wort) const
{
    TRechtschreibVorschlaege ergebnis;
    if (PruefeSchreibung(Wort))
        return ergebnis;
    const auto teile = rechtschreibung_intern::ZerlegeWort(Wort);
    auto aufnehmen = [&](const std::string& kern) {
        std::string name = std::string(teile.Vorne) + kern + std::string(teile.Hinten);
        if (std::find(ergebnis.Namen.begin(), ergebnis.Namen.end(), name) == ergebnis.Namen.end())
            ergebnis.Namen.push_back(std::move(name));
    };
    std::string gross(teile.Kern);
    gross.front() = static_cast<char>(cp1252Gross(static_cast<unsigned char>(gross.front())));
    ergebnis.Art = TSchreibFehlerArt::UnbekanntesWort;
    if (gross != teile.Kern && kern_->Richtig(gross)) {
        ergebnis.Art = TSchreibFehlerArt::Grossschreibung;
        aufnehmen(gross);
    }
    for (const auto& vorschlag : kern_->Hs.suggest(kern_->NachWoerterbuch(teile.Kern))) {
        if (!kern_->Utf8) {
            aufnehmen(vorschlag);
            continue;
        }
        // a suggestion the code page cannot hold cannot be put into the text
        std::string cp = utf8ZuCp1252(vorschlag);
        if (cp1252ZuUtf8(cp) == vorschlag)
            aufnehmen(cp);
    }
    return ergebnis;
}

} // namespace veltocam::platform
