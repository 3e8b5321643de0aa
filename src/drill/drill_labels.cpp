#include "drill/drill_labels.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "drill/drill_program.h"
#include "platform/numbers.h"
#include "platform/utilities.h"

namespace veltocam::drill {

namespace {

constexpr const char* labelTags[14] = {" #BV:", " #ZA:", " #QA:", " #LD:", " #SA:", " #PL:", " #PO:",
                                       " #ST:", " #RZ:", " #V1:", " #V2:", " #RO:", " #BI:", " #XX:"};

std::string zweiStellen(Extended Wert)
{
    return platform::FormatSicher("%.2f", {Wert});
}

std::string zahlText(std::int32_t Wert)
{
    return std::to_string(Wert);
}

// A length in mm as the program writes it.
std::string laengeText(Extended Mm, int Komma, int Fuehrend)
{
    return KoordinatenText(RundeGerade(Mm * 1000), Komma, Fuehrend);
}

// A feed: times 1000, written the same way without a point, then without its last Komma digits.
std::string vorschubText(std::int32_t Vorschub, int Komma, int Fuehrend)
{
    std::string t = KoordinatenText(RundeGerade(static_cast<Extended>(Vorschub) * 1000), 0, Komma + Fuehrend);
    t.resize(t.size() > static_cast<std::size_t>(Komma) ? t.size() - static_cast<std::size_t>(Komma) : 0);
    return t;
}

std::vector<std::string> memoZeilen(const TBohrEinstellungen& E, const char* Schluessel)
{
    return platform::TextZeilen(E.GetText(Schluessel));
}

// The text after "From" up to before "To" (to the end when To is empty or missing).
std::string zwischen(std::string_view Text, std::string_view Von, std::string_view Bis)
{
    std::size_t a = 0;
    if (!Von.empty()) {
        a = Text.find(Von);
        if (a == std::string_view::npos)
            return {};
        a += Von.size();
    }
    const std::size_t b = Bis.empty() ? std::string_view::npos : Text.find(Bis, a);
    return std::string(Text.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a));
}

bool gleich(double A, double B) { return A == B; }

} // namespace

std::string BeschriftungsParameterText(const TBohrBeschriftungsWerte& W)
{
    std::string schrift = W.Schrift;
    if (W.Kursiv)
        schrift += ";fsItalic";
    if (W.Fett)
        schrift += ";fsBold";
    const std::string werte[14] = {zweiStellen(W.Hoehe), zahlText(W.Breite), zahlText(W.Abstand), zahlText(W.Qualitaet),
                                   zahlText(W.Linie), schrift, zweiStellen(W.Links), zweiStellen(W.Oben),
                                   zweiStellen(W.Tiefe), zweiStellen(W.Rueckzug), zahlText(W.Vorschub1),
                                   zahlText(W.Vorschub2), "0", "0"};
    std::string t;
    for (int i = 0; i < 14; ++i)
        t += werte[i] + labelTags[i];
    return t;
}

TBohrBeschriftungsWerte BeschriftungsWerteAus(const TBohrEinstellungen& E)
{
    TBohrBeschriftungsWerte w;
    const auto ganz = [&](const char* Name) { return static_cast<std::int32_t>(E.GetInteger(Name)); };
    w.Hoehe = E.GetReal("ZEditZSH");
    w.Breite = ganz("SpinEditZBV");
    w.Abstand = ganz("SpinEditZZA");
    w.Qualitaet = ganz("SpinEditZQ");
    w.Linie = ganz("SpinEditZLD");
    if (!E.GetText("FontComboBox1").empty())
        w.Schrift = E.GetText("FontComboBox1");
    w.Fett = E.GetBool("SpeedButton8");
    w.Kursiv = E.GetBool("SpeedButton9");
    w.Links = E.GetReal("ZEditZLinks");
    w.Oben = E.GetReal("ZEditZOben");
    w.Tiefe = E.GetReal("ZEditZSTiefe");
    w.Rueckzug = E.GetReal("ZEditTRueckzug");
    w.Vorschub1 = ganz("ZEditZVorschub1");
    w.Vorschub2 = ganz("ZEditZVorschub2");
    return w;
}

void SetzeBeschriftungsWerte(TBohrEinstellungen& E, const TBohrBeschriftungsWerte& W)
{
    E.SetReal("ZEditZSH", W.Hoehe);
    E.SetInteger("SpinEditZBV", W.Breite);
    E.SetInteger("SpinEditZZA", W.Abstand);
    E.SetInteger("SpinEditZQ", W.Qualitaet);
    E.SetInteger("SpinEditZLD", W.Linie);
    E.SetText("FontComboBox1", W.Schrift);
    E.SetBool("SpeedButton8", W.Fett);
    E.SetBool("SpeedButton9", W.Kursiv);
    E.SetReal("ZEditZLinks", W.Links);
    E.SetReal("ZEditZOben", W.Oben);
    E.SetReal("ZEditZSTiefe", W.Tiefe);
    E.SetReal("ZEditTRueckzug", W.Rueckzug);
    E.SetInteger("ZEditZVorschub1", W.Vorschub1);
    E.SetInteger("ZEditZVorschub2", W.Vorschub2);
}

TBohrBeschriftungsWerte LeseBeschriftungsParameter(std::string_view Parameter)
{
    std::string kopie(Parameter);
    std::string f[12];
    for (int i = 0; i < 12; ++i)
        GetTextBisTrennzeichen(labelTags[i], kopie, f[i]);
    const auto real = [](const std::string& t) { return static_cast<Extended>(platform::StrToFloatSicher(t)); };
    const auto ganz = [](const std::string& t) { return platform::StrToIntSicher(t); };
    TBohrBeschriftungsWerte w;
    w.Hoehe = real(f[0]);
    w.Breite = ganz(f[1]);
    w.Abstand = ganz(f[2]);
    w.Qualitaet = ganz(f[3]);
    w.Linie = ganz(f[4]);
    w.Schrift = f[5].substr(0, f[5].find(';'));
    w.Kursiv = f[5].find("fsItalic") != std::string::npos;
    w.Fett = f[5].find("fsBold") != std::string::npos;
    w.Links = real(f[6]);
    w.Oben = real(f[7]);
    w.Tiefe = real(f[8]);
    w.Rueckzug = real(f[9]);
    w.Vorschub1 = ganz(f[10]);
    w.Vorschub2 = ganz(f[11]);
    return w;
}

std::string BeginOhneSchrittText(const TBohrEinstellungen& E)
{
    const std::string& begin = E.GetText("EditBBegin");
    const std::string& schritt = E.GetText("EditBSchrittD");
    if (!schritt.empty() && begin.compare(0, schritt.size(), schritt) == 0)
        return begin.substr(schritt.size());
    return begin;
}

TBohrPfadListe BeschriftungsPfade(const std::string& Text, const TBohrBeschriftungsWerte& W,
                                  drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel)
{
    drawing::TSchriftAngabe font = Schrift.Font();
    font.Name = W.Schrift;
    font.Kursiv = W.Kursiv;
    font.Fett = W.Fett;
    Schrift.SetFont(font);
    Schrift.SetPrecision(W.Qualitaet);
    const double s = static_cast<double>(MmProPixel);
    double hs = static_cast<double>(W.Hoehe) / s / 9.7656;
    if (!(hs > 0))
        hs = 1;
    double ws = hs / 100 * (W.Breite + 100);
    if (!(ws > 0))
        ws = 1;
    double sp = W.Abstand + 100;
    if (sp <= -100)
        sp = 1;

    TBohrPfadListe liste;
    double penX = 0;
    double penY = 0;
    bool bewegung = false;
    drawing::TStroke offen;
    const auto fuegeHinzu = [&](const drawing::TStroke& b, int art) {
        TBohrPfad e{art, b.X1 + penX, b.Y1 + penY, b.X2 + penX, b.Y2 + penY};
        liste.MaxX = std::max(liste.MaxX, e.X1);
        liste.MaxY = std::max(liste.MaxY, e.Y1);
        liste.Eintraege.push_back(e);
    };
    for (const char zeichen : Text) {
        const auto c = static_cast<unsigned char>(zeichen);
        if (c == 10) {
            penY += 1 / s * static_cast<double>(W.Hoehe) * 1.4;
            penX = 0;
            continue;
        }
        if (c < 32)
            continue;
        double ursprung = 0;
        double vorschub = 0;
        const std::unique_ptr<drawing::TStrokeCollection> striche =
            Schrift.TextZeichenZuStrichen(c, 0, 0, ws, hs, ursprung, vorschub);
        if (striche && striche->Count() > 0) {
            const drawing::TStrokeCollection& st = *striche;
            const int n = st.Count();
            const auto at = [&](int k) -> const drawing::TStroke& { return st[static_cast<std::size_t>(k)]; };
            int letzteKontur = -1;
            bool irgendDoppelt = false;
            int i = n - 1;
            while (i >= 0) {
                drawing::TStroke b = at(i);
                bool doppelt = false;
                const int jAnfang = i + 1;
                for (int j = jAnfang; j <= n - 1; ++j) {
                    if (gleich(b.X1, at(j).X1) && gleich(b.Y1, at(j).Y1) && i > 0) {
                        if (gleich(b.X2, at(j).X2) && gleich(b.Y2, at(j).Y2)) {
                            --i;
                            doppelt = true;
                        }
                        if (gleich(b.X2, at(j - 1).X1) && gleich(b.Y2, at(j - 1).Y1)) {
                            --i;
                            doppelt = true;
                        }
                    }
                }
                if (i < 0)
                    break;
                b = at(i);
                if (doppelt)
                    irgendDoppelt = true;
                if (i == 0 && !irgendDoppelt && n > 2 && gleich(b.X1, at(n - 2).X1) && gleich(b.Y1, at(n - 2).Y1))
                    break;
                if (i == n - 1)
                    penX -= ursprung;
                if (b.Kontur != letzteKontur || doppelt) {
                    offen = b;
                    bewegung = true;
                } else {
                    if (bewegung) {
                        fuegeHinzu(offen, 1);
                        bewegung = false;
                    }
                    fuegeHinzu(b, 2);
                }
                letzteKontur = b.Kontur;
                --i;
            }
        }
        penX += vorschub / 100 * sp;
    }
    return liste;
}

void BeschriftungCNCErstellen(std::vector<std::string>& Zeilen, const std::vector<TBohrBeschriftung>& Liste,
                              const TBohrEinstellungen& E, drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel)
{
    if (Liste.empty())
        return;
    const std::string& B = E.GetText("EditBBegin");
    const std::string& En = E.GetText("EditBEnde");
    const std::string& N = E.GetText("EditBSchrittD");
    const std::string& G0 = E.GetText("EditBSchnell");
    const std::string& G1 = E.GetText("EditBLangsam");
    const std::string& WX = E.GetText("EditBSchnellX");
    const std::string& WY = E.GetText("EditBSchnellY");
    const std::string& WZ = E.GetText("EditBSchnellZ");
    const std::string& WF = E.GetText("EditBVorschub");
    const int k0 = E.GetInteger("SpinEditBKommaSt");
    const int f = E.GetInteger("SpinEditBFuerendeSt");
    const double s = static_cast<double>(MmProPixel);

    Zeilen.push_back(B + "Beschriftung Beginn" + En);
    for (const std::string& z : memoZeilen(E, "Memo1BeschriftungKopf"))
        Zeilen.push_back(z);
    int k = 0;
    for (const TBohrBeschriftung& label : Liste) {
        ++k;
        Zeilen.push_back(B + "Beschriftung Nr. " + std::to_string(k) + En);
        for (const std::string& z : platform::TextZeilen(label.Text))
            Zeilen.push_back(B + "Parameter1:" + z + En);
        const std::string& p = label.Parameter;
        Zeilen.push_back(B + "Parameter2:" + zwischen(p, "", " #SA:") + En);
        Zeilen.push_back(B + "Parameter3:" + zwischen(p, " #SA:", " #PL:") + En);
        Zeilen.push_back(B + "Parameter4:" + zwischen(p, " #PL:", " #V1:") + En);
        Zeilen.push_back(B + "Parameter5:" + zwischen(p, " #V1:", "") + En);

        const TBohrBeschriftungsWerte w = LeseBeschriftungsParameter(p);
        const TBohrPfadListe pfade = BeschriftungsPfade(label.Text, w, Schrift, MmProPixel);
        const std::string rueckzug = N + G0 + WZ + laengeText(w.Rueckzug, k0, f);
        const std::string v1 = vorschubText(w.Vorschub1, k0, f);
        const std::string v2 = vorschubText(w.Vorschub2, k0, f);
        for (std::size_t i = 0; i < pfade.Eintraege.size(); ++i) {
            const TBohrPfad& e = pfade.Eintraege[i];
            const Extended x = static_cast<Extended>(e.X1 * s) + w.Links;
            const Extended y = w.Oben + w.Hoehe / 24 - static_cast<Extended>(e.Y1 * s);
            const std::string xy = " " + WX + laengeText(x, k0, f) + WY + laengeText(y, k0, f);
            if (e.Art == 1) {
                if (i > 0)
                    Zeilen.push_back(rueckzug);
                Zeilen.push_back(N + G0 + xy);
                Zeilen.push_back(N + WF + v1);
                Zeilen.push_back(N + G1 + WZ + laengeText(w.Tiefe, k0, f));
                if (v2 != v1)
                    Zeilen.push_back(N + WF + v2);
            } else {
                Zeilen.push_back(N + G1 + xy);
            }
        }
        Zeilen.push_back(rueckzug);
    }
    for (const std::string& z : memoZeilen(E, "Memo1BeschriftungFuss"))
        Zeilen.push_back(z);
    Zeilen.push_back(B + "Beschriftung Ende" + En);
}

bool LeseBeschriftungsBlock(const std::vector<std::string>& Programm, const TBohrEinstellungen& E,
                            std::vector<TBohrBeschriftung>& Liste)
{
    const std::string b = BeginOhneSchrittText(E);
    const std::string& en = E.GetText("EditBEnde");
    const std::string beginn = b + "Beschriftung Beginn" + en;
    const std::string ende = b + "Beschriftung Ende" + en;
    std::size_t start = Programm.size();
    for (std::size_t i = Programm.size(); i-- > 0;)
        if (Programm[i].find(beginn) != std::string::npos) {
            start = i;
            break;
        }
    if (start == Programm.size())
        return false;
    std::vector<TBohrBeschriftung> neu;
    bool gelesen = false;
    std::string text;
    std::string parameter;
    const auto wert = [&](const std::string& zeile, const char* tag) -> std::optional<std::string> {
        const std::size_t p = zeile.find(tag);
        if (p == std::string::npos)
            return std::nullopt;
        const std::size_t a = p + std::char_traits<char>::length(tag);
        const std::size_t laenge = zeile.size() - a;
        return zeile.substr(a, laenge > en.size() ? laenge - en.size() : 0);
    };
    for (std::size_t i = start + 1; i < Programm.size(); ++i) {
        const std::string& z = Programm[i];
        if (z.find(ende) != std::string::npos)
            break;
        if (auto v = wert(z, "Parameter1:"))
            text += (text.empty() ? "" : "\r\n") + *v;
        if (auto v = wert(z, "Parameter2:"))
            parameter += *v + " #SA:";
        if (auto v = wert(z, "Parameter3:"))
            parameter += *v + " #PL:";
        if (auto v = wert(z, "Parameter4:"))
            parameter += *v + " #V1:";
        if (auto v = wert(z, "Parameter5:")) {
            parameter += *v;
            gelesen = true;
            neu.push_back({text, parameter});
            text.clear();
            parameter.clear();
        }
    }
    if (!gelesen)
        return false;
    Liste = std::move(neu);
    return true;
}

void ErsetzeBeschriftungen(std::vector<std::string>& Programm, const std::vector<TBohrBeschriftung>& Liste,
                           const TBohrEinstellungen& E, drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel,
                           const TErsetzTexte& Texte)
{
    const std::string b = BeginOhneSchrittText(E);
    const std::string& B = E.GetText("EditBBegin");
    const std::string& en = E.GetText("EditBEnde");
    const std::string& N = E.GetText("EditBSchrittD");
    const auto letzteMit = [&](const std::string& t) {
        for (std::size_t i = Programm.size(); i-- > 0;)
            if (Programm[i].find(t) != std::string::npos)
                return i;
        return Programm.size();
    };
    std::size_t schnitt = letzteMit(b + Texte.BeschriftungBeginn + en);
    if (schnitt == Programm.size())
        schnitt = letzteMit(b + Texte.FussBeginn + en);
    if (schnitt == Programm.size())
        schnitt = Programm.empty() ? 0 : Programm.size() - 1;

    for (std::string& z : Programm)
        if (z.find(b + Texte.Beschriftungen) != std::string::npos) {
            const std::size_t doppel = z.find(':');
            z = (doppel == std::string::npos ? z : z.substr(0, doppel + 1)) + " " + std::to_string(Liste.size()) + en;
            break;
        }

    std::vector<std::string> neu;
    BeschriftungCNCErstellen(neu, Liste, E, Schrift, MmProPixel);
    neu.push_back(B + Texte.FussBeginn + en);
    for (const std::string& z : memoZeilen(E, "Memo1Fuss"))
        neu.push_back(z);

    if (!N.empty()) {
        std::int32_t start = E.GetInteger("SpinEditBSchrittB");
        const std::int32_t schritt = E.GetInteger("SpinEditBSchrittE");
        for (std::size_t i = schnitt; i-- > 0;) {
            const std::string& z = Programm[i];
            if (z.empty() || z[0] != N[0])
                continue;
            std::string teil = z.substr(1, 20);
            const auto erstes = teil.find_first_not_of(' ');
            teil = erstes == std::string::npos ? std::string() : teil.substr(erstes);
            teil.erase(teil.find_last_not_of(' ') + 1);
            const auto keineZiffer = std::find_if(teil.begin(), teil.end(),
                                                  [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
            if (keineZiffer != teil.end() && keineZiffer != teil.begin())
                start = platform::StrToIntSicher(std::string(teil.begin(), keineZiffer)) + schritt;
            break;
        }
        SetzeSchrittNummern(neu, N, start, schritt);
    }
    Programm.erase(Programm.begin() + static_cast<std::ptrdiff_t>(std::min(schnitt, Programm.size())), Programm.end());
    Programm.insert(Programm.end(), neu.begin(), neu.end());
}

std::string BeschriftungsObjektText(const TBohrPfadZahlen& Zahlen, const TBohrEinstellungen& E,
                                    const std::string& Objekte, const std::string& Breite)
{
    std::string breite = platform::RealZuFestText(Zahlen.Breite, 2);
    if (breite.size() < 3)
        breite.insert(0, 3 - breite.size(), ' ');
    return Objekte + E.GetText("EditBSchnell") + "=" + std::to_string(Zahlen.Eilgaenge) + "  " +
           E.GetText("EditBLangsam") + "=" + std::to_string(Zahlen.Linien) + Breite + breite + " mm";
}

TBohrPfadZahlen BaueBeschriftungsVorschau(drawing::TBeschriftungData& Ziel, const TBohrBeschriftung& Label,
                                          Extended OffsetX, Extended OffsetY, bool Gewaehlt,
                                          drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel)
{
    Ziel.Text = Label.Text;
    Ziel.Parameter = Label.Parameter;
    Ziel.Striche.clear();
    TBohrBeschriftungsWerte w = LeseBeschriftungsParameter(Label.Parameter);
    w.Links += OffsetX;
    w.Oben += OffsetY;
    Ziel.Werte[0] = w.Links;
    Ziel.Werte[1] = w.Oben;
    Ziel.Werte[2] = Ziel.Werte[3] = Ziel.Werte[5] = Ziel.Werte[6] = 0;
    const TBohrPfadListe pfade = BeschriftungsPfade(Label.Text, w, Schrift, MmProPixel);
    const Extended s = MmProPixel;
    Extended d = static_cast<Extended>(w.Linie) / 10;
    if (!(d > 0))
        d = 0.1L;
    Ziel.Werte[2] = static_cast<Extended>(pfade.MaxX) * s + 2 * d;
    Ziel.Werte[3] = static_cast<Extended>(pfade.MaxY) * s + 2 * d;
    TBohrPfadZahlen zahlen;
    zahlen.Breite = static_cast<Extended>(pfade.MaxX) * s;
    for (const TBohrPfad& e : pfade.Eintraege) {
        if (e.Art == 1)
            ++zahlen.Eilgaenge;
        if (e.Art != 2)
            continue;
        ++zahlen.Linien;
        auto l = std::make_unique<drawing::TIntDxfEntity>();
        l->Art = drawing::entity_art::Linie;
        l->LinienBreite = d;
        l->P1.X = static_cast<Extended>(e.X1) * s + w.Links;
        l->P1.Y = w.Oben + w.Hoehe / 24 - static_cast<Extended>(e.Y1) * s;
        l->P2.X = static_cast<Extended>(e.X2) * s + w.Links;
        l->P2.Y = w.Oben + w.Hoehe / 24 - static_cast<Extended>(e.Y2) * s;
        Ziel.Striche.push_back(std::move(l));
    }
    // Colours as the drawing keeps them (blue in the high byte).
    Ziel.Farbe = Gewaehlt ? 0xFF5555 : 0xFF8C8C;
    return zahlen;
}

} // namespace veltocam::drill
