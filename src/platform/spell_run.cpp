#include "platform/spell_run.h"

#include "platform/codepage.h"
#include "platform/spell_words.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace veltocam::platform {

void TPruefWortlisten::Leeren()
{
    AlleIgnorieren.clear();
    AlleAendernVon.clear();
    AlleAendernNach.clear();
}

TBereichsPruefung::TBereichsPruefung(TPruefPartner& Partner, TRichtigFrage Richtig, TPruefWortlisten& Listen,
                                     std::size_t Start, std::size_t Ende, bool GrossAmAnfang)
    : partner_(Partner), richtig_(std::move(Richtig)), listen_(Listen), text_(Partner.Text())
{
    ende_ = std::min(Ende, text_.size());
    start_ = std::min(Start, ende_);
    p_ = start_;
    grossPruefen_ = GrossAmAnfang;
}

double TBereichsPruefung::Anteil() const
{
    return ende_ > start_ ? static_cast<double>(p_ - start_) / static_cast<double>(ende_ - start_) : 1.0;
}

std::optional<TPruefErgebnis> TBereichsPruefung::Weiter(std::size_t Zeichen)
{
    if (ergebnis_)
        return ergebnis_;
    const std::size_t bis = Zeichen > std::numeric_limits<std::size_t>::max() - p_ ? ende_ : p_ + Zeichen;
    bool geprueft = false;
    for (;;) {
        if (satzEnde_)
            grossPruefen_ = true;
        satzEnde_ = false;
        const auto stelle = NaechstesPruefWort(text_, p_, ende_);
        if (!stelle) {
            p_ = ende_;
            break;
        }
        geprueft = true;
        const bool gefragt = pruefeWort(stelle->Start, stelle->Laenge);
        if (ergebnis_)
            return ergebnis_;
        if (gefragt || p_ >= bis)
            break;
    }
    if (geprueft && partner_.AbbruchGewuenscht())
        return beende(TPruefErgebnis::Escape);
    if (p_ >= ende_)
        return beende(TPruefErgebnis::Beendet);
    return std::nullopt;
}

TPruefErgebnis TBereichsPruefung::Anhalten()
{
    return ergebnis_ ? *ergebnis_ : beende(TPruefErgebnis::Escape);
}

TPruefErgebnis TBereichsPruefung::beende(TPruefErgebnis Ergebnis)
{
    // The last word checked stays selected, as it was while the check looked at it.
    if (letztes_)
        partner_.Waehle(letztes_->first, letztes_->second);
    ergebnis_ = Ergebnis;
    return Ergebnis;
}

bool TBereichsPruefung::pruefeWort(std::size_t Start, std::size_t Laenge)
{
    const std::string wort = text_.substr(Start, Laenge);
    // Where the word stands in the control now, and what stands there.
    const auto stelle = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(Start) + versatz_);
    std::string jetzt = wort;
    bool gefragt = false;
    // A word is selected when the user sees it; one replaced without a question is selected
    // only when it is the last one.
    const auto zeigen = [&] {
        partner_.Waehle(stelle, jetzt.size());
        gefragt = true;
    };
    const auto ersetzen = [&](const std::string& neu) {
        partner_.Ersetze(stelle, jetzt.size(), neu);
        jetzt = neu;
    };
    const auto stopp = [&] {
        ergebnis_ = TPruefErgebnis::Abgebrochen;
        return true;
    };

    // Both lists hold words without regard to letter case.
    const std::string gross = cp1252Gross(wort);
    const auto gleich = [&](const std::string& W) { return W.size() == gross.size() && cp1252Gross(W) == gross; };
    const auto aendern = std::find_if(listen_.AlleAendernVon.begin(), listen_.AlleAendernVon.end(), gleich);
    if (std::find_if(listen_.AlleIgnorieren.begin(), listen_.AlleIgnorieren.end(), gleich) != listen_.AlleIgnorieren.end()) {
        // ignored everywhere
    } else if (aendern != listen_.AlleAendernVon.end()) {
        const auto i = static_cast<std::size_t>(aendern - listen_.AlleAendernVon.begin());
        if (i < listen_.AlleAendernNach.size())
            ersetzen(listen_.AlleAendernNach[i]);
    } else if (!richtig_(wort)) {
        zeigen();
        std::string ersatz = wort;
        switch (partner_.FrageWort(wort, ersatz)) {
        case TPruefAntwort::Abbrechen:
            return stopp();
        case TPruefAntwort::Aendern:
            ersetzen(ersatz);
            break;
        case TPruefAntwort::AlleIgnorieren:
            listen_.AlleIgnorieren.push_back(wort);
            break;
        case TPruefAntwort::AlleAendern:
            listen_.AlleAendernVon.push_back(wort);
            listen_.AlleAendernNach.push_back(ersatz);
            ersetzen(ersatz);
            break;
        case TPruefAntwort::Ignorieren:
            break;
        }
    }

    if (grossPruefen_ && BrauchtGrossAnfang(jetzt)) {
        zeigen();
        std::string ersatz = MitGrossAnfang(jetzt);
        switch (partner_.FrageGrossschreibung(jetzt, ersatz)) {
        case TPruefAntwort::Abbrechen:
            return stopp();
        case TPruefAntwort::Aendern:
            ersetzen(ersatz);
            break;
        default:
            break;
        }
    }
    grossPruefen_ = false;
    // the sentence end of this word arms the check of the next one
    satzEnde_ = EndetSatz(jetzt);

    // The rest of the range moves with the replacement; the check goes on behind the word.
    versatz_ += static_cast<std::ptrdiff_t>(jetzt.size()) - static_cast<std::ptrdiff_t>(wort.size());
    p_ = Start + Laenge;
    letztes_ = std::make_pair(stelle, jetzt.size());
    if (gefragt && jetzt != wort)
        partner_.Waehle(stelle, jetzt.size()); // the replacement the user chose shows selected
    return gefragt;
}

TPruefErgebnis PruefeBereich(TPruefPartner& Partner, const TRichtigFrage& Richtig, TPruefWortlisten& Listen,
                             std::size_t Start, std::size_t Ende, bool GrossAmAnfang)
{
    TBereichsPruefung pruefung(Partner, Richtig, Listen, Start, Ende, GrossAmAnfang);
    for (;;)
        if (const auto ergebnis = pruefung.Weiter(std::size_t{1} << 16))
            return *ergebnis;
}

} // namespace veltocam::platform
