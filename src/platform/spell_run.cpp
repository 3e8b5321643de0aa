#include "platform/spell_run.h"

#include "platform/spell_words.h"

#include <algorithm>

namespace veltocam::platform {

void TPruefWortlisten::Leeren()
{
    AlleIgnorieren.clear();
    AlleAendernVon.clear();
    AlleAendernNach.clear();
}

TPruefErgebnis PruefeBereich(TPruefPartner& Partner, const std::function<bool(std::string_view)>& Richtig,
                             TPruefWortlisten& Listen, std::size_t Start, std::size_t Ende, bool GrossAmAnfang)
{
    Ende = std::min(Ende, Partner.Text().size());
    bool grossPruefen = GrossAmAnfang;
    bool satzEnde = false;
    std::size_t p = Start;
    for (;;) {
        if (satzEnde)
            grossPruefen = true;
        satzEnde = false;
        const std::string text = Partner.Text();
        const auto stelle = NaechstesPruefWort(text, p, Ende);
        if (!stelle)
            return TPruefErgebnis::Beendet;
        const std::string wort = text.substr(stelle->Start, stelle->Laenge);
        std::string jetzt = wort; // what stands at the word's place now
        Partner.Waehle(stelle->Start, stelle->Laenge);
        auto ersetzen = [&](const std::string& neu) {
            Partner.Ersetze(stelle->Start, jetzt.size(), neu);
            jetzt = neu;
            Partner.Waehle(stelle->Start, jetzt.size());
        };

        const auto aendern = std::find(Listen.AlleAendernVon.begin(), Listen.AlleAendernVon.end(), wort);
        if (std::find(Listen.AlleIgnorieren.begin(), Listen.AlleIgnorieren.end(), wort) != Listen.AlleIgnorieren.end()) {
            // ignored everywhere
        } else if (aendern != Listen.AlleAendernVon.end()) {
            const auto i = static_cast<std::size_t>(aendern - Listen.AlleAendernVon.begin());
            if (i < Listen.AlleAendernNach.size())
                ersetzen(Listen.AlleAendernNach[i]);
        } else if (!Richtig(wort)) {
            std::string ersatz = wort;
            switch (Partner.FrageWort(wort, ersatz)) {
            case TPruefAntwort::Abbrechen:
                return TPruefErgebnis::Abgebrochen;
            case TPruefAntwort::Aendern:
                ersetzen(ersatz);
                break;
            case TPruefAntwort::AlleIgnorieren:
                Listen.AlleIgnorieren.push_back(wort);
                break;
            case TPruefAntwort::AlleAendern:
                Listen.AlleAendernVon.push_back(wort);
                Listen.AlleAendernNach.push_back(ersatz);
                ersetzen(ersatz);
                break;
            case TPruefAntwort::Ignorieren:
                break;
            }
        }

        if (grossPruefen && BrauchtGrossAnfang(jetzt)) {
            std::string ersatz = MitGrossAnfang(jetzt);
            switch (Partner.FrageGrossschreibung(jetzt, ersatz)) {
            case TPruefAntwort::Abbrechen:
                return TPruefErgebnis::Abgebrochen;
            case TPruefAntwort::Aendern:
                ersetzen(ersatz);
                break;
            default:
                break;
            }
        }
        grossPruefen = false;
        // the sentence end of this word arms the check of the next one
        satzEnde = EndetSatz(jetzt);

        Ende = Ende + jetzt.size() - wort.size(); // the range end moves with the replacement
        p = stelle->Start + jetzt.size();
        if (Partner.AbbruchGewuenscht())
            return TPruefErgebnis::Escape;
    }
}

} // namespace veltocam::platform
