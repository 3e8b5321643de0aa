#include "print/canvas/paper_sources.h"

namespace veltocam::print {

TPapierquellen LesePapierquellen(std::string_view LpoptionsAusgabe)
{
    TPapierquellen q;
    std::string_view rest = LpoptionsAusgabe;
    while (!rest.empty()) {
        const std::size_t ende = rest.find('\n');
        std::string_view zeile = rest.substr(0, ende);
        rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.remove_suffix(1);
        const std::size_t doppelpunkt = zeile.find(':');
        if (doppelpunkt == std::string_view::npos)
            continue;
        const std::string_view kopf = zeile.substr(0, doppelpunkt);
        const std::size_t schraeg = kopf.find('/');
        if (kopf.substr(0, schraeg) != "InputSlot")
            continue;
        if (schraeg != std::string_view::npos)
            q.Bezeichnung = std::string(kopf.substr(schraeg + 1));
        std::string_view werte = zeile.substr(doppelpunkt + 1);
        while (!werte.empty()) {
            const std::size_t anfang = werte.find_first_not_of(" \t");
            if (anfang == std::string_view::npos)
                break;
            werte.remove_prefix(anfang);
            const std::size_t laenge = werte.find_first_of(" \t");
            std::string_view wort = werte.substr(0, laenge);
            werte = laenge == std::string_view::npos ? std::string_view() : werte.substr(laenge);
            TPapierquelle quelle;
            if (wort.front() == '*') {
                quelle.Vorgabe = true;
                wort.remove_prefix(1);
            }
            if (wort.empty())
                continue;
            quelle.Code = std::string(wort);
            q.Quellen.push_back(std::move(quelle));
        }
        break;
    }
    return q;
}

} // namespace veltocam::print
