#include "texttools/compare/document/compare_rows.h"

#include <algorithm>

#include "platform/held_keys.h"
#include "texttools/compare/document/display_text.h"
#include "texttools/compare/document/folder_listing.h"
#include "texttools/compare/document/line_hash.h"

namespace veltocam::compare {

namespace {

std::vector<std::int32_t> zeilenHashes(const std::vector<std::string>& zeilen, bool verzeichnis)
{
    std::vector<std::int32_t> hashes;
    hashes.reserve(zeilen.size());
    for (const std::string& z : zeilen) {
        const std::uint32_t h = verzeichnis ? BerechneZeilenHash(ListenName(z), true, false)
                                            : BerechneCrc32(z.data(), z.size());
        hashes.push_back(static_cast<std::int32_t>(h));
    }
    return hashes;
}

void hervorheben(std::vector<TZeichenBereich>& bereiche, std::int32_t start, std::int32_t laenge)
{
    if (laenge <= 0)
        return;
    if (!bereiche.empty()) {
        TZeichenBereich& letzter = bereiche.back();
        const std::int32_t ende = letzter.Start + letzter.Laenge;
        if (start >= letzter.Start && start <= ende) {
            letzter.Laenge = std::max(ende, start + laenge) - letzter.Start;
            return;
        }
    }
    bereiche.push_back({start, laenge});
}

char laengenMarke(const std::string& a, const std::string& b)
{
    if (a.size() < b.size())
        return MarkeKuerzer;
    if (a.size() > b.size())
        return MarkeLaenger;
    return MarkeGleichLang;
}

} // namespace

TSegmente TeileInSegmente(const std::string& zeile)
{
    TSegmente s;
    const auto l = static_cast<std::int32_t>(zeile.size());
    s.Starts.push_back(1);
    for (std::int32_t p = 2; p <= l; ++p) {
        if (zeile[static_cast<std::size_t>(p - 1)] != ' ' && zeile[static_cast<std::size_t>(p - 2)] == ' ')
            s.Starts.push_back(p - 1);
    }
    const bool endetMitLeer = l > 0 && zeile.back() == ' ';
    if (endetMitLeer)
        s.Starts.push_back(l);
    // the working copy: the blank that begins each later segment becomes a line break
    std::string kopie = zeile;
    for (std::size_t k = 1; k < s.Starts.size(); ++k)
        kopie[static_cast<std::size_t>(s.Starts[k] - 1)] = '\n';
    if (endetMitLeer)
        kopie += " \n";
    if (!kopie.empty() && kopie.front() == '\n') {
        kopie.insert(kopie.begin(), ' ');
        if (s.Starts.size() > 1)
            s.Starts[1] += 1;
    }
    s.Starts.push_back(l + 1);
    // split as a list of lines: no entry after a final break, none for an empty text
    std::size_t anfang = 0;
    while (anfang < kopie.size()) {
        const auto ende = kopie.find('\n', anfang);
        if (ende == std::string::npos) {
            s.Texte.push_back(kopie.substr(anfang));
            break;
        }
        s.Texte.push_back(kopie.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return s;
}

void VergleicheWoerter(const std::string& zeile1, const std::string& zeile2, TDiff& diffWoerter,
                       std::vector<TZeichenBereich>& links, std::vector<TZeichenBereich>& rechts)
{
    const TSegmente s1 = TeileInSegmente(zeile1);
    const TSegmente s2 = TeileInSegmente(zeile2);
    std::vector<std::int32_t> h1, h2;
    for (const std::string& t : s1.Texte)
        h1.push_back(static_cast<std::int32_t>(BerechneCrc32(t.data(), t.size())));
    for (const std::string& t : s2.Texte)
        h2.push_back(static_cast<std::int32_t>(BerechneCrc32(t.data(), t.size())));
    if (h1.empty() && h2.empty())
        return;
    diffWoerter.CompareInts(h1, h2);
    if (diffWoerter.StopRequested)
        return;
    // segment k (from 1) of a side: its first position (0-based in the row) and its length,
    // clipped to the row
    auto segment = [](const TSegmente& s, std::int32_t k, std::int32_t zeilenLaenge) {
        const auto anzahl = static_cast<std::int32_t>(s.Starts.size()) - 1;
        if (k < 1 || k > anzahl)
            return TZeichenBereich{0, 0};
        const std::int32_t von = std::clamp(s.Starts[static_cast<std::size_t>(k - 1)], 1, zeilenLaenge + 1);
        const std::int32_t bis = std::clamp(s.Starts[static_cast<std::size_t>(k)] - 1, 0, zeilenLaenge);
        return TZeichenBereich{von - 1, std::max(0, bis - von + 1)};
    };
    const auto l1 = static_cast<std::int32_t>(zeile1.size());
    const auto l2 = static_cast<std::int32_t>(zeile2.size());
    std::int32_t w1 = 1;
    std::int32_t w2 = 1;
    for (const TDiffResultRec& rec : diffWoerter.Ergebnis()) {
        const TZeichenBereich a = segment(s1, w1, l1);
        const TZeichenBereich b = segment(s2, w2, l2);
        switch (rec.ChangeKind) {
        case DiffHinzu:
            hervorheben(rechts, b.Start, b.Laenge);
            ++w2;
            continue;
        case DiffGeloescht:
            hervorheben(links, a.Start, a.Laenge);
            ++w1;
            continue;
        case DiffGeaendert:
            if (a.Laenge == b.Laenge) {
                for (std::int32_t j = 0; j < a.Laenge; ++j) {
                    if (zeile1[static_cast<std::size_t>(a.Start + j)] != zeile2[static_cast<std::size_t>(b.Start + j)]) {
                        hervorheben(links, a.Start + j, 1);
                        hervorheben(rechts, b.Start + j, 1);
                    }
                }
            } else {
                const std::int32_t gemeinsam = std::min(a.Laenge, b.Laenge);
                for (std::int32_t j = 0; j < gemeinsam; ++j) {
                    if (zeile1[static_cast<std::size_t>(a.Start + j)] != zeile2[static_cast<std::size_t>(b.Start + j)]) {
                        hervorheben(links, a.Start + j, a.Laenge - j);
                        hervorheben(rechts, b.Start + j, b.Laenge - j);
                        break;
                    }
                }
                // the surplus of the longer segment (a range already covered is not added twice)
                const TZeichenBereich& lang = a.Laenge > b.Laenge ? a : b;
                hervorheben(a.Laenge > b.Laenge ? links : rechts, lang.Start + gemeinsam, lang.Laenge - gemeinsam);
            }
            break;
        default:
            break;
        }
        ++w1;
        ++w2;
    }
}

TVergleichsErgebnis VergleicheZeilen(std::vector<std::string> links, std::vector<std::string> rechts,
                                     const TVergleichsOptionen& optionen, TDiff& diffZeilen, TDiff& diffWoerter,
                                     const std::function<bool()>& gestopptFrage)
{
    auto gestoppt = [&] { return gestopptFrage ? gestopptFrage() : platform::EscapeGehalten(); };
    TVergleichsErgebnis e;
    diffZeilen.ClearResults();
    if (optionen.Verglichen) {
        LoescheZeilenNichtVorhanden(links, optionen.Platzhalter);
        LoescheZeilenNichtVorhanden(rechts, optionen.Platzhalter);
    }
    const std::vector<std::int32_t> hashes1 = zeilenHashes(links, optionen.VerzeichnisModus);
    const std::vector<std::int32_t> hashes2 = zeilenHashes(rechts, optionen.VerzeichnisModus);
    bool angehalten = gestoppt();
    if (!angehalten && !(hashes1.empty() && hashes2.empty())) {
        diffZeilen.CompareInts(hashes1, hashes2);
        angehalten = diffZeilen.StopRequested;
        const auto& rows = diffZeilen.Ergebnis();
        for (std::size_t i = 0; i < rows.size() && !angehalten; ++i) {
            if (rows[i].ChangeKind == DiffHinzu)
                links.insert(links.begin() + static_cast<std::ptrdiff_t>(std::min(i, links.size())), optionen.Platzhalter);
            else if (rows[i].ChangeKind == DiffGeloescht)
                rechts.insert(rechts.begin() + static_cast<std::ptrdiff_t>(std::min(i, rechts.size())), optionen.Platzhalter);
            angehalten = gestoppt();
        }
    }
    e.Zeilen = diffZeilen.ResultCount();
    e.Gleich = diffZeilen.CountSame;
    e.Hinzu = diffZeilen.CountAdded;
    e.Geloescht = diffZeilen.CountDeleted;
    e.Geaendert = diffZeilen.CountChanged;
    e.Nummern1 = ZeilenNummern(static_cast<std::int64_t>(links.size()));
    e.Nummern2 = ZeilenNummern(static_cast<std::int64_t>(rechts.size()));
    e.Links = std::move(links);
    e.Rechts = std::move(rechts);
    if (angehalten || gestoppt()) {
        e.Gestoppt = true;
        return e;
    }
    const auto& rows = diffZeilen.Ergebnis();
    e.Marken.resize(e.Links.size());
    for (std::size_t i = 0; i < rows.size() && i < e.Links.size() && i < e.Rechts.size(); ++i) {
        TZeilenMarke& marke = e.Marken[i];
        char m1 = ' ';
        char m2 = ' ';
        const std::string& a = e.Links[i];
        const std::string& b = e.Rechts[i];
        switch (rows[i].ChangeKind) {
        case DiffHinzu:
            m1 = MarkeNurRechts1;
            m2 = MarkeNurRechts2;
            marke.Ganz = true;
            break;
        case DiffGeloescht:
            m1 = MarkeNurLinks1;
            m2 = MarkeNurLinks2;
            marke.Ganz = true;
            break;
        case DiffGeaendert:
            m1 = m2 = laengenMarke(a, b);
            VergleicheWoerter(a, b, diffWoerter, marke.Links, marke.Rechts);
            break;
        default:
            if (optionen.VerzeichnisModus && a != b) {
                m1 = m2 = laengenMarke(a, b);
                VergleicheWoerter(a, b, diffWoerter, marke.Links, marke.Rechts);
            }
            break;
        }
        if (m1 != ' ') {
            marke.Markiert = true;
            ++e.Ungleich;
            e.Nummern1[i][0] = m1;
            e.Nummern2[i][0] = m2;
        }
        if (gestoppt()) {
            e.Gestoppt = true;
            break;
        }
    }
    return e;
}

std::int32_t NaechsteMarkierteZeile(const std::vector<std::string>& nummern, std::int32_t zeile, bool vorwaerts)
{
    const auto anzahl = static_cast<std::int32_t>(nummern.size());
    auto markiert = [&](std::int32_t i) { return !nummern[static_cast<std::size_t>(i)].empty() && nummern[static_cast<std::size_t>(i)][0] != ' '; };
    if (vorwaerts) {
        for (std::int32_t i = std::max(zeile + 1, 0); i < anzahl; ++i)
            if (markiert(i))
                return i;
    } else {
        for (std::int32_t i = std::min(zeile - 1, anzahl - 1); i >= 0; --i)
            if (markiert(i))
                return i;
    }
    return -1;
}

void ZeilenzahlenAngleichen(std::vector<std::string>& links, std::vector<std::string>& rechts,
                            const std::string& platzhalter)
{
    while (links.size() != rechts.size()) {
        auto& laenger = links.size() > rechts.size() ? links : rechts;
        auto& kuerzer = links.size() > rechts.size() ? rechts : links;
        if (laenger.back() == platzhalter)
            laenger.pop_back();
        else
            kuerzer.push_back(platzhalter);
    }
}

std::int32_t UebertrageZeilen(const std::vector<std::string>& quelle, std::vector<std::string>& ziel,
                              std::vector<std::string>& nummern1, std::vector<std::string>& nummern2,
                              std::int32_t von, std::int32_t bis)
{
    std::int32_t kopiert = 0;
    von = std::max(von, 0);
    for (std::int32_t i = von; i <= bis && i < static_cast<std::int32_t>(quelle.size()); ++i) {
        const auto z = static_cast<std::size_t>(i);
        if (ziel.size() <= z)
            ziel.resize(z + 1);
        ziel[z] = quelle[z];
        std::string nummer = z < nummern1.size() ? nummern1[z] : ZeilenNummerText(i + 1);
        if (!nummer.empty())
            nummer[0] = ' ';
        for (auto* spalte : {&nummern1, &nummern2}) {
            if (spalte->size() <= z)
                spalte->resize(z + 1);
            (*spalte)[z] = nummer;
        }
        ++kopiert;
    }
    return kopiert;
}

} // namespace veltocam::compare
