#include "drill/drill_program.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "drill/drill_templates.h"
#include "drill/hole_sort.h"
#include "platform/path_utilities.h"
#include "platform/utilities.h"

namespace veltocam::drill {

namespace drill_program_detail {

namespace art = drawing::entity_art;

void entferneAlle(std::string& Text, std::string_view Teil)
{
    if (Teil.empty())
        return;
    for (auto p = Text.find(Teil); p != std::string::npos; p = Text.find(Teil))
        Text.erase(p, Teil.size());
}

std::int32_t rundeAufInt(Extended Wert)
{
    const Extended r = std::nearbyint(Wert);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw std::out_of_range("Koordinate außerhalb des Zahlenbereichs");
    return static_cast<std::int32_t>(r);
}

// The run: every value read from the record where it is needed.
class BohrLauf {
public:
    BohrLauf(const TBohrEinstellungen& E, const TBohrLaufKontext& K, IBohrRueckfrage& R, TBohrLauf& Ergebnis)
        : e_(E), k_(K), r_(R), erg_(Ergebnis)
    {
    }

    void Lauf(drawing::TDxf& Kopie);
    // The info block after the header lines, for a run that got past the pass question.
    void InfoBlock();

private:
    std::string t(const char* Name) const { return e_.GetText(Name); }
    std::string sprach(int Nr, const char* Deutsch) const { return r_.GetSprachText(Nr, Deutsch); }
    std::string positionsMuster() const
    {
        return t("EditBPos").empty() ? std::string()
                                     : t("EditBSchrittD") + t("EditBPos") + " " + t("EditBPosX") + t("EditBPosY");
    }
    void kopiereZeile(const std::string& Zeile, const std::string& Muster);
    void schreibeBohrung(const drawing::TIntDxfEntity& H, int Durchlauf);
    void fuegeBefehleEin();

    const TBohrEinstellungen& e_;
    const TBohrLaufKontext& k_;
    IBohrRueckfrage& r_;
    TBohrLauf& erg_;

    std::vector<std::string> info_;
    std::int32_t offX_ = 0, offY_ = 0;
    int komma_ = 3, fuehrend_ = 1;
    std::ptrdiff_t positionsZeile_ = -1;
    std::size_t einfuegen_ = 0;
    bool hatVorige_ = false;
    Extended vorigeX_ = 0, vorigeY_ = 0;
    bool xPositiv_ = false, yPositiv_ = false;
    bool ersteDesDurchlaufs_ = false;
    bool regelX_ = false, regelY_ = false, regelXY_ = false, npk_ = false;
    Extended npkRadius_ = 0;
    Extended minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    bool hatGrenzen_ = false;
};

void BohrLauf::kopiereZeile(const std::string& Zeile, const std::string& Muster)
{
    if (!Muster.empty() && Zeile == Muster)
        positionsZeile_ = static_cast<std::ptrdiff_t>(erg_.Zeilen.size());
    erg_.Zeilen.push_back(Zeile);
    const std::string werkz = t("EditBWerkz");
    if (!werkz.empty() && Zeile.find(werkz) != std::string::npos)
        info_.push_back(t("EditBBegin") + sprach(101, "Werkzeugwechsel     : ") +
                        EntferneBemerkungsZeichen(Zeile, t("EditBBegin"), t("EditBEnde")) + t("EditBEnde"));
}

void BohrLauf::fuegeBefehleEin()
{
    for (const auto& z : TextZeilen(t("MemoKW")))
        erg_.Zeilen.push_back(z);
}

void BohrLauf::schreibeBohrung(const drawing::TIntDxfEntity& H, int Durchlauf)
{
    const std::int32_t x = rundeAufInt(H.P1.X * 1000) + offX_;
    const std::int32_t y = rundeAufInt(H.P1.Y * 1000) + offY_;
    const std::string xt = KoordinatenText(x, komma_, fuehrend_);
    const std::string yt = KoordinatenText(y, komma_, fuehrend_);
    const std::string schritt = t("EditBSchrittD");

    const bool positionieren = ersteDesDurchlaufs_ && positionsZeile_ >= 0 && !t("EditBPos").empty();
    ersteDesDurchlaufs_ = false;
    if (positionieren) {
        erg_.Zeilen[static_cast<std::size_t>(positionsZeile_)] =
            schritt + t("EditBPos") + " " + t("EditBPosX") + xt + t("EditBPosY") + yt;
        if (!t("EditBBohren").empty())
            erg_.Zeilen.push_back(schritt + t("EditBBohren"));
        positionsZeile_ = -1;
    } else {
        const auto gewechselt = [](bool positiv, std::int32_t v) { return (positiv && v < 0) || (!positiv && v > 0); };
        if (npk_) {
            if (hatVorige_ && PunktNaeheStrecke(vorigeX_, vorigeY_, H.P1.X, H.P1.Y, e_.GetReal("ZEditOffsetX"),
                                                e_.GetReal("ZEditOffsetY"), npkRadius_)) {
                fuegeBefehleEin();
                ++erg_.Nullpunktkreisberuehrungen;
            }
        } else if (regelXY_) {
            if (gewechselt(xPositiv_, x) && gewechselt(yPositiv_, y)) {
                fuegeBefehleEin();
                ++erg_.Koordinatenwechsel;
            }
        } else {
            bool gefeuert = false;
            if (regelX_ && gewechselt(xPositiv_, x)) {
                fuegeBefehleEin();
                ++erg_.Koordinatenwechsel;
                gefeuert = true;
            }
            if (regelY_ && !gefeuert && gewechselt(yPositiv_, y)) {
                fuegeBefehleEin();
                ++erg_.Koordinatenwechsel;
            }
        }
        erg_.Zeilen.push_back(schritt + t("EditBBohren") + " " + t("EditBBohrenX") + xt + t("EditBBohrenY") + yt);
    }
    xPositiv_ = x > 0;
    yPositiv_ = y > 0;
    ++erg_.AnzahlBohrungen;
    hatVorige_ = true;
    vorigeX_ = H.P1.X;
    vorigeY_ = H.P1.Y;
    erg_.Bohrungen.push_back({x, y, H.Art, Durchlauf});

    // The extents of the program picture, whose holes are drawn with radius d / 2.
    const Extended r = e_.GetReal("ZEditDurchmesserAktuell") / 2;
    const Extended mx = static_cast<Extended>(x) / 1000, my = static_cast<Extended>(y) / 1000;
    if (!hatGrenzen_) {
        minX_ = mx - r, maxX_ = mx + r, minY_ = my - r, maxY_ = my + r;
        hatGrenzen_ = true;
    } else {
        minX_ = std::min(minX_, mx - r), maxX_ = std::max(maxX_, mx + r);
        minY_ = std::min(minY_, my - r), maxY_ = std::max(maxY_, my + r);
    }
}

void BohrLauf::InfoBlock()
{
    const std::string b = t("EditBBegin"), en = t("EditBEnde");
    Extended x0 = -100, x1 = 100, y0 = -100, y1 = 100;
    if (hatGrenzen_) {
        x0 = minX_, x1 = maxX_, y0 = minY_, y1 = maxY_;
        if (x0 == x1)
            x0 -= 20, x1 += 20;
        if (y0 == y1)
            y0 -= 20, y1 += 20;
    }
    const auto mass = [&](int Nr, const char* Deutsch, Extended Wert) {
        info_.push_back(b + sprach(Nr, Deutsch) + platform::FormatSicher("%9.4f", {Wert}) + " mm" + en);
    };
    mass(110, "X Abmessung Min     : ", x0);
    mass(111, "X Abmessung Max     : ", x1);
    mass(112, "X Abmessung Ges     : ", x1 - x0);
    mass(113, "Y Abmessung Min     : ", y0);
    mass(114, "Y Abmessung Max     : ", y1);
    mass(115, "Y Abmessung Ges     : ", y1 - y0);
    const auto anzahl = [&](int Nr, const char* Deutsch, std::size_t Wert) {
        info_.push_back(b + sprach(Nr, Deutsch) + std::to_string(Wert) + en);
    };
    anzahl(116, "Anzahl Bohrungen    : ", static_cast<std::size_t>(erg_.AnzahlBohrungen));
    if (k_.AnzahlBeschriftungen > 0)
        anzahl(117, "Beschriftungen      : ", k_.AnzahlBeschriftungen);
    if (erg_.Koordinatenwechsel > 0)
        anzahl(118, "Koordinatenwechsel  : ", static_cast<std::size_t>(erg_.Koordinatenwechsel));
    if (erg_.Nullpunktkreisberuehrungen > 0)
        anzahl(119, "Nullpunktkreisberuehrungen : ", static_cast<std::size_t>(erg_.Nullpunktkreisberuehrungen));
    info_.push_back(b + en);
    erg_.Zeilen.insert(erg_.Zeilen.begin() + static_cast<std::ptrdiff_t>(std::min(einfuegen_, erg_.Zeilen.size())), info_.begin(), info_.end());
}

void BohrLauf::Lauf(drawing::TDxf& Kopie)
{
    // Preparation.
    komma_ = e_.GetInteger("SpinEditBKommaSt");
    fuehrend_ = e_.GetInteger("SpinEditBFuerendeSt");
    npkRadius_ = e_.GetReal("ZEditNPK") / 2;
    npk_ = e_.GetBool("CheckBoxNPK");
    const bool xkw = e_.GetBool("CheckBoxXKW"), ykw = e_.GetBool("CheckBoxYKW");
    regelXY_ = e_.GetBool("RadioButtonUndKW") && xkw && ykw;
    regelX_ = !regelXY_ && xkw;
    regelY_ = !regelXY_ && ykw;
    offX_ = -rundeAufInt(e_.GetReal("ZEditOffsetX") * 1000);
    offY_ = -rundeAufInt(e_.GetReal("ZEditOffsetY") * 1000);
    const std::int32_t durchlaeufe = e_.GetInteger("SpinEditProgD");
    info_.push_back(t("EditBBegin") + sprach(93, "Programmdurchleaufe : ") + std::to_string(durchlaeufe) +
                    t("EditBEnde"));

    if (Kopie.Elemente.empty())
        return;

    // Pass check.
    const std::string marke = sprach(94, "Programmdurchlauf");
    const std::vector<std::string> haupt = TextZeilen(t("Memo1Haupt"));
    int marken = 0;
    for (const auto& z : haupt)
        if (z.find(marke) != std::string::npos)
            ++marken;
    if (marken < durchlaeufe) {
        const std::string text = sprach(95, "Konvertierung:") + "\r\r" +
                                 platform::FormatSicher(sprach(96, "Es sind %s Programmdurchl\xE4ufe definiert!"),
                                                        {std::to_string(durchlaeufe)}) +
                                 "\r\r" +
                                 platform::FormatSicher(
                                     sprach(97, "Es wurden aber nur %s \"Programmdurchlauf\" Abschnitte gefunden!"),
                                     {std::to_string(marken)});
        if (r_.Frage(TFrageArt::Warnung, text, {sprach(98, "Weiter"), sprach(4, "Abbrechen")}, 1) != 0)
            return;
    }
    erg_.Gelaufen = true;

    const Extended d = e_.GetReal("ZEditDurchmesserAktuell");
    TBohrSortierung sort;
    SetzeBohrDurchmesser(sort, d);
    sort.OffsetX = e_.GetReal("ZEditOffsetX");
    sort.YToleranz = e_.GetBool("CheckBoxDRILLSortYV");

    // Assembly.
    if (e_.GetBool("CheckBoxDRILLSort"))
        SortiereBohrungen(Kopie.Elemente, sort);
    for (const auto& z : TextZeilen(t("Memo1KopfAktuell")))
        erg_.Zeilen.push_back(z);
    einfuegen_ = erg_.Zeilen.size();

    std::size_t markenZeile = 0;
    {
        const std::string muster = positionsMuster();
        for (std::size_t i = 0; i < haupt.size(); ++i) {
            if (i > 0 && haupt[i].find(marke) != std::string::npos) {
                markenZeile = i;
                break;
            }
            if (durchlaeufe == 0 && haupt[i] == muster)
                continue;
            kopiereZeile(haupt[i], muster);
        }
    }

    for (int p = 1; p <= durchlaeufe; ++p) {
        std::int32_t bogenX = 999999, bogenY = 999999;
        ersteDesDurchlaufs_ = true;
        for (const auto& el : Kopie.Elemente) {
            const auto& h = *el;
            if (h.Art == art::Kreis) {
                if (IstKeineBohrung(h, sort))
                    continue;
            } else if (h.Art == art::Bogen) {
                if (IstKeineBohrung(h, sort))
                    continue;
                const std::int32_t kx = rundeAufInt(h.P1.X * 10) + offX_;
                const std::int32_t ky = rundeAufInt(h.P1.Y * 10) + offY_;
                if (kx == bogenX && ky == bogenY)
                    continue;
                bogenX = kx;
                bogenY = ky;
            } else if (h.Art != art::Punkt) {
                continue;
            }
            schreibeBohrung(h, p);
        }
        if (p < durchlaeufe) {
            const std::string muster = positionsMuster();
            std::size_t i = markenZeile;
            for (; i < haupt.size(); ++i) {
                if (i > markenZeile && haupt[i].find(marke) != std::string::npos) {
                    markenZeile = i;
                    break;
                }
                kopiereZeile(haupt[i], muster);
            }
        }
    }

    // The label block after the holes, before the foot.
    if (k_.Beschriftungen && !k_.Beschriftungen->empty() && k_.Schrift)
        BeschriftungCNCErstellen(erg_.Zeilen, *k_.Beschriftungen, e_, *k_.Schrift, k_.MmProPixel);
    erg_.Zeilen.push_back(t("EditBBegin") + sprach(106, "Fuss Beginn") + t("EditBEnde"));
    for (const auto& z : TextZeilen(t("Memo1Fuss")))
        erg_.Zeilen.push_back(z);
}

} // namespace drill_program_detail

using namespace drill_program_detail;

std::int32_t RundeGerade(Extended Wert)
{
    return rundeAufInt(Wert);
}

std::string KoordinatenText(std::int32_t Wert, int Komma, int Fuehrend)
{
    if (Komma + Fuehrend < 0)
        throw std::invalid_argument("Ung\xFCltiges Zahlenformat der Koordinaten");
    std::string ziffern = std::to_string(Wert < 0 ? -static_cast<std::int64_t>(Wert) : static_cast<std::int64_t>(Wert));
    const std::size_t mindestens = static_cast<std::size_t>(Komma + Fuehrend);
    if (ziffern.size() < mindestens)
        ziffern.insert(0, mindestens - ziffern.size(), '0');
    if (Komma > 0) {
        const std::size_t k = static_cast<std::size_t>(Komma);
        ziffern.insert(ziffern.size() >= k ? ziffern.size() - k : 0, ".");
    }
    return Wert < 0 ? "-" + ziffern : ziffern;
}

std::string EntferneBemerkungsZeichen(std::string_view Text, std::string_view Begin, std::string_view Ende)
{
    std::string s(Text);
    entferneAlle(s, Begin);
    entferneAlle(s, Ende);
    entferneAlle(s, "(");
    entferneAlle(s, ")");
    entferneAlle(s, ";");
    return s;
}

bool PunktNaeheStrecke(Extended AX, Extended AY, Extended BX, Extended BY, Extended PX, Extended PY, Extended R)
{
    const Extended dx = BX - AX, dy = BY - AY;
    const Extended m = dx * dx + dy * dy;
    Extended nx = AX, ny = AY;
    if (m > 1e-6L) {
        Extended tt = ((PX - AX) * dx + (PY - AY) * dy) / m;
        tt = std::clamp(tt, Extended(0), Extended(1));
        nx = AX + tt * dx;
        ny = AY + tt * dy;
    }
    return std::hypot(PX - nx, PY - ny) < R;
}

void SetzeSchrittNummern(std::vector<std::string>& Zeilen, const std::string& S, std::int32_t Start,
                         std::int32_t Schritt)
{
    if (S.empty())
        return;
    std::string vorsatz, nachsatz;
    std::size_t breite = 2;
    const auto x = S.find('X');
    if (x == std::string::npos) {
        nachsatz = S.substr(1);
    } else {
        vorsatz = S.substr(0, x);
        breite = 0;
        for (std::size_t i = x; i < S.size(); ++i) {
            if (S[i] == 'X')
                ++breite;
            else
                nachsatz += S[i];
        }
    }
    std::int64_t nummer = Start;
    for (auto& z : Zeilen) {
        const auto p = z.find(S);
        if (p == std::string::npos)
            continue;
        std::string zahl = std::to_string(nummer < 0 ? -nummer : nummer);
        if (zahl.size() < breite)
            zahl.insert(0, breite - zahl.size(), '0');
        if (nummer < 0)
            zahl.insert(0, "-");
        z.replace(p, S.size(), vorsatz + zahl + nachsatz);
        nummer += Schritt;
    }
}

std::string BohrZielName(const std::string& GeladeneDatei, const std::string& Vorsatz, const std::string& CNCFilter)
{
    std::string ziel;
    if (!GeladeneDatei.empty()) {
        const auto trenner = GeladeneDatei.find_last_of("/\\");
        const std::string ordner = trenner == std::string::npos ? std::string() : GeladeneDatei.substr(0, trenner + 1);
        const std::string name = trenner == std::string::npos ? GeladeneDatei : GeladeneDatei.substr(trenner + 1);
        ziel = ordner + Vorsatz + platform::DateinameOhneEndung(name, false);
    } else {
        ziel = Vorsatz;
    }
    const std::string endung = EndungAusFilter(CNCFilter);
    if (endung != "." && !endung.empty())
        ziel += endung;
    return ziel;
}

TBohrLauf ErzeugeBohrProgramm(const TBohrEinstellungen& E, const drawing::TDxf* Zeichnung, drawing::TDxf& Arbeitskopie,
                              const TBohrLaufKontext& K, IBohrRueckfrage& R)
{
    TBohrLauf erg;
    if (Zeichnung != nullptr)
        Arbeitskopie.Assign(*Zeichnung);
    else
        Arbeitskopie.Clear();
    BohrLauf lauf(E, K, R, erg);
    try {
        lauf.Lauf(Arbeitskopie);
    } catch (const std::exception& f) {
        // The closing steps run on what was built; the caller reports the error.
        erg.Fehler = f.what();
    }
    if (erg.Gelaufen && E.GetBool("CheckBoxZKopfInfo"))
        lauf.InfoBlock();
    SetzeSchrittNummern(erg.Zeilen, E.GetText("EditBSchrittD"), E.GetInteger("SpinEditBSchrittB"),
                        E.GetInteger("SpinEditBSchrittE"));
    erg.ZielName = BohrZielName(K.GeladeneDatei, E.GetText("EditBVorsatz"), K.CNCFilter);
    return erg;
}

} // namespace veltocam::drill
