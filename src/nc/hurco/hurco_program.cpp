#include "nc/hurco/hurco_program.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/error_hook.h"
#include "platform/file_save.h"
#include "platform/utilities.h"

namespace veltocam::nc {

namespace {

const std::string HurcoKopfKennung = "_ULTIMAX";
const std::string HurcoErsteZeile = "_ULTIMAX3_";
const std::string HurcoZweiZeichenKopf = "5?554<54494=4158";
constexpr std::size_t HurcoKopfLaenge = 12;
const std::string HurcoCRLF = "\r\n";

struct THurcoCodeTabelle {
    std::array<std::string, 256> Rumpf;
    std::array<std::string, 256> Kopf;
    THurcoCodeTabelle()
    {
        const auto paar = [](int Hoch, int Tief) {
            return std::string{static_cast<char>(0x30 + Hoch), static_cast<char>(0x30 + Tief)};
        };
        for (int c = 0; c < 0x7F; ++c)
            if (c != 0x60)
                Rumpf[static_cast<std::size_t>(c)] = paar(8 + (c >> 4), c & 15);
        Rumpf[0xB4] = paar(8 + 6, 0);
        for (unsigned char c : std::string("_ULTIMAX234\r\n"))
            Kopf[c] = paar(c >> 4, c & 15);
    }
};

const THurcoCodeTabelle& HurcoCodes()
{
    static const THurcoCodeTabelle tabelle;
    return tabelle;
}

bool HurcoGanzeZahl(std::string_view Text, std::int32_t& Wert)
{
    std::size_t i = 0;
    while (i < Text.size() && Text[i] == ' ')
        ++i;
    bool negativ = false;
    if (i < Text.size() && (Text[i] == '-' || Text[i] == '+'))
        negativ = Text[i++] == '-';
    if (i == Text.size())
        return false;
    long long w = 0;
    for (; i < Text.size(); ++i) {
        if (Text[i] < '0' || Text[i] > '9')
            return false;
        w = w * 10 + (Text[i] - '0');
        if (w > 2147483647LL)
            return false;
    }
    Wert = static_cast<std::int32_t>(negativ ? -w : w);
    return true;
}

bool HurcoDateiLesen(const std::filesystem::path& Datei, std::string& Inhalt)
{
    std::ifstream f(Datei, std::ios::binary);
    if (!f)
        return false;
    Inhalt.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

std::string HurcoDateiName(const std::filesystem::path& Datei) { return Datei.string(); }

} // namespace

// ---- tree ----

std::vector<const IHurcoZeile*> THurcoKnoten::Kinder() const
{
    std::vector<const IHurcoZeile*> k;
    for (const auto& c : Kinder_)
        k.push_back(c.get());
    return k;
}

void THurcoBaum::Leeren()
{
    Oben_.clear();
    Fokus = nullptr;
}

void THurcoBaum::Nummerieren(THurcoKnoten* Vater)
{
    auto& l = Liste(Vater);
    for (std::size_t i = 0; i < l.size(); ++i) {
        l[i]->Position_ = i;
        l[i]->Eltern_ = Vater;
    }
}

THurcoKnoten* THurcoBaum::Einfuegen(THurcoKnoten* Vater, std::size_t Position, TMySatzH Daten)
{
    auto& l = Liste(Vater);
    auto k = std::make_unique<THurcoKnoten>();
    k->Daten = std::move(Daten);
    THurcoKnoten* p = k.get();
    l.insert(l.begin() + static_cast<std::ptrdiff_t>(std::min(Position, l.size())), std::move(k));
    Nummerieren(Vater);
    return p;
}

THurcoKnoten* THurcoBaum::Anhaengen(THurcoKnoten* Vater, TMySatzH Daten)
{
    return Einfuegen(Vater, Liste(Vater).size(), std::move(Daten));
}

THurcoKnoten* THurcoBaum::EinfuegenNach(THurcoKnoten* Knoten, TMySatzH Daten)
{
    if (!Knoten)
        return Anhaengen(nullptr, std::move(Daten));
    return Einfuegen(Knoten->Eltern_, Knoten->Position_ + 1, std::move(Daten));
}

void THurcoBaum::Verschieben(THurcoKnoten* Knoten, THurcoKnoten* Vater, std::size_t Position)
{
    auto& alt = Liste(Knoten->Eltern_);
    THurcoKnoten* altVater = Knoten->Eltern_;
    std::unique_ptr<THurcoKnoten> k = std::move(alt[Knoten->Position_]);
    alt.erase(alt.begin() + static_cast<std::ptrdiff_t>(Knoten->Position_));
    Nummerieren(altVater);
    auto& neu = Liste(Vater);
    neu.insert(neu.begin() + static_cast<std::ptrdiff_t>(std::min(Position, neu.size())), std::move(k));
    Nummerieren(Vater);
}

void THurcoBaum::Loeschen(THurcoKnoten* Knoten)
{
    // The focus goes with the node and with any node below it.
    for (const THurcoKnoten* k = Fokus; k; k = k->Vater())
        if (k == Knoten) {
            Fokus = nullptr;
            break;
        }
    THurcoKnoten* v = Knoten->Eltern_;
    auto& l = Liste(v);
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(Knoten->Position_));
    Nummerieren(v);
}

std::vector<THurcoKnoten*> THurcoBaum::AlleKnoten() const
{
    std::vector<THurcoKnoten*> alle;
    const std::function<void(const std::vector<std::unique_ptr<THurcoKnoten>>&)> gehe =
        [&](const std::vector<std::unique_ptr<THurcoKnoten>>& l) {
            for (const auto& k : l) {
                alle.push_back(k.get());
                gehe(k->Kinder_);
            }
        };
    gehe(Oben_);
    return alle;
}

std::vector<const IHurcoZeile*> THurcoBaum::Zeilen() const
{
    std::vector<const IHurcoZeile*> z;
    for (const auto& k : Oben_)
        z.push_back(k.get());
    return z;
}

void THurcoBaum::ZeileWaehlen(const IHurcoZeile& Zeile)
{
    for (THurcoKnoten* k : AlleKnoten())
        if (k == &Zeile) {
            Fokus = k;
            if (BeiZeileGewaehlt)
                BeiZeileGewaehlt(*k);
            return;
        }
}

THurcoKnoten* HurcoKind(const THurcoKnoten* Satz, int N)
{
    if (!Satz || N < 1)
        return nullptr;
    return Satz->Kind(static_cast<std::size_t>(N - 1));
}

THurcoDefinitionen& HurcoSatzDefinitionen()
{
    static THurcoDefinitionen liste;
    return liste;
}

void THurcoStandardMeldungen::Warnung(const std::string& Text) { platform::FehlerBerichten("Hurco", Text); }
void THurcoStandardMeldungen::Fehler(const std::string& Text) { platform::FehlerBerichten("Hurco", Text); }
void THurcoStandardMeldungen::Bericht(const std::string& Ort, const std::string& Text)
{
    platform::FehlerBerichten(Ort, Text);
}

// ---- transfer forms ----

std::string HurcoCodeAusZeichen(unsigned char Zeichen, bool Kopf)
{
    return (Kopf ? HurcoCodes().Kopf : HurcoCodes().Rumpf)[Zeichen];
}

bool HurcoZeichenAusCode(std::string_view Code, unsigned char& Zeichen)
{
    if (Code.size() != 2)
        return false;
    const auto& t = HurcoCodes();
    for (int c = 0; c < 256; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (t.Rumpf[i] == Code || t.Kopf[i] == Code) {
            Zeichen = static_cast<unsigned char>(c);
            return true;
        }
    }
    return false;
}

int DekodiereHurcoText(std::string& Text)
{
    if (Text.compare(0, HurcoZweiZeichenKopf.size(), HurcoZweiZeichenKopf) == 0) {
        std::string plain;
        plain.reserve(Text.size() / 2 + 1);
        std::size_t i = 0;
        for (; i + 1 < Text.size(); i += 2) {
            unsigned char c = '?';
            if (!HurcoZeichenAusCode(std::string_view(Text).substr(i, 2), c))
                c = '?';
            plain.push_back(static_cast<char>(c));
        }
        if (i < Text.size())
            plain.push_back(Text[i]);
        Text = std::move(plain);
        return 1;
    }
    if (Text.compare(0, HurcoKopfKennung.size(), HurcoKopfKennung) == 0 && Text.size() > HurcoKopfLaenge &&
        static_cast<unsigned char>(Text[HurcoKopfLaenge]) > 0x7F) {
        for (char& c : Text)
            c = static_cast<char>(static_cast<unsigned char>(c) & 0x7F);
        return 2;
    }
    return -1;
}

void KodiereHurcoText(int Mode, std::string& Text)
{
    if (Text.compare(0, HurcoKopfKennung.size(), HurcoKopfKennung) != 0 ||
        (Text.size() > HurcoKopfLaenge && static_cast<unsigned char>(Text[HurcoKopfLaenge]) > 0x7F))
        return;
    if (Mode == 100) {
        std::string aus;
        aus.reserve(Text.size() * 2);
        for (std::size_t i = 0; i < Text.size(); ++i) {
            // Control characters get their codes too, so that they read back.
            const std::string code = HurcoCodeAusZeichen(static_cast<unsigned char>(Text[i]), i < HurcoKopfLaenge);
            aus += code.empty() ? std::string("  ") : code;
        }
        Text = std::move(aus);
    } else if (Mode == 200) {
        for (std::size_t i = HurcoKopfLaenge; i < Text.size(); ++i)
            Text[i] = static_cast<char>(static_cast<unsigned char>(Text[i]) | 0x80);
    }
}

// ---- definitions ----

void ErstelleHurcoSatzDefinition(THurcoDefinitionen& Liste, std::size_t Position, bool Anhaengen)
{
    ASatz s{};
    for (int f = 0; f < HurcoFelderMax; ++f) {
        HurcoFeldAttribut(s, f, 3) = "Ganze Zahl";
        HurcoFeldAttribut(s, f, 4) = "Muss Eingabe";
    }
    if (Anhaengen || Position >= Liste.size())
        Liste.push_back(std::move(s));
    else
        Liste.insert(Liste.begin() + static_cast<std::ptrdiff_t>(Position), std::move(s));
}

bool LeseHurcoFunktionen(const std::filesystem::path& Datei, THurcoDefinitionen& Liste, IHurcoMeldungen& M)
{
    const std::string ort = "Fehler (120) Funktionen einlesen";
    const std::string name = HurcoDateiName(Datei);
    Liste.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Datei, ec)) {
        M.Bericht(ort, "Datei nicht gefunden! (" + name + ")!");
        return false;
    }
    std::string inhalt;
    bool ok = HurcoDateiLesen(Datei, inhalt);
    std::istringstream zeilen(inhalt);
    std::string zeile;
    bool erste = true;
    while (ok && std::getline(zeilen, zeile)) {
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        if (erste) {
            erste = false;
            continue;
        }
        std::int32_t code = 0;
        if (!HurcoGanzeZahl(std::string_view(zeile).substr(0, 3), code))
            continue;
        const std::string text = zeile.size() > 3 ? zeile.substr(3) : std::string();
        if (code == -2) {
            ErstelleHurcoSatzDefinition(Liste, Liste.size(), true);
        } else if (code >= -1 && code <= 480) {
            if (Liste.empty()) {
                ok = false; // a value before the first definition
                break;
            }
            Liste.back()[static_cast<std::size_t>(code + 1)] = text;
        }
    }
    if (!ok) {
        M.Bericht(ort, "Fehler beim einlesen der Funktionen! (" + name + ")!");
        Liste.clear();
        return false;
    }
    if (Liste.empty()) {
        // Without definitions no block can be built: a failure, not a success.
        M.Bericht(ort, "Fehler beim einlesen der Funktionen! (" + name + ")");
        return false;
    }
    return true;
}

void SetzeHurcoSatzTexte(THurcoKnoten& Satz, const THurcoDefinitionen& Liste)
{
    if (Satz.Daten.Bezeichnung.empty())
        Satz.Daten.Bezeichnung = Satz.Daten.Wert;
    Satz.Daten.FeldName.clear();
    for (const ASatz& d : Liste) {
        if (d[0] != Satz.Daten.Wert)
            continue;
        Satz.Daten.Bezeichnung = d[1];
        int feld = 0;
        for (const auto& k : Satz.KinderListe()) {
            if (k->Daten.Art != HurcoWert)
                continue;
            if (feld >= HurcoFelderMax)
                break;
            k->Daten.Bezeichnung = HurcoFeldAttribut(d, feld, 5);
            k->Daten.FeldName = HurcoFeldAttribut(d, feld, 0);
            ++feld;
        }
        return;
    }
}

// ---- reading ----

namespace {

bool HurcoIstSteuerzeichen(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Control characters become 0x8A escapes; true when there was one.
bool HurcoZeileMaskieren(std::string& Zeile)
{
    bool gefunden = false;
    std::string aus;
    for (char c : Zeile) {
        if (HurcoIstSteuerzeichen(static_cast<unsigned char>(c))) {
            aus += platform::ZeichenZuHexText(static_cast<unsigned char>(c));
            gefunden = true;
        } else {
            aus.push_back(c);
        }
    }
    Zeile = std::move(aus);
    return gefunden;
}

std::vector<std::string> HurcoZeilenTeilen(const std::string& Text)
{
    std::vector<std::string> z;
    std::size_t start = 0;
    while (true) {
        const std::size_t p = Text.find(HurcoCRLF, start);
        if (p == std::string::npos) {
            z.push_back(Text.substr(start));
            return z;
        }
        z.push_back(Text.substr(start, p - start));
        start = p + 2;
    }
}

bool HurcoMitUntersaetzen(std::int32_t Typ) { return Typ == 49 || Typ == 69; }

} // namespace

bool LadeHurcoProgramm(const std::filesystem::path& Datei, THurcoBaum& Baum, const THurcoDefinitionen& Liste,
                       IHurcoMeldungen& M)
{
    Baum.Leeren();
    const std::string name = HurcoDateiName(Datei);
    std::error_code ec;
    if (!std::filesystem::exists(Datei, ec))
        M.Bericht("Fehler (120) Datei laden", "Datei nicht gefunden! (" + name + ")");
    std::string text;
    if (!HurcoDateiLesen(Datei, text)) {
        M.Bericht("Fehler (118) Daten-Laden", "Fehler beim Laden der Datei! (" + name + ")\r\nEs wird abgebrochen! " +
                                                  std::generic_category().message(ENOENT));
        return false;
    }
    DekodiereHurcoText(text);
    if (text.compare(0, HurcoKopfKennung.size(), HurcoKopfKennung) != 0) {
        M.Warnung("Datei \xF6" "ffnen \"" + name + "\"\r\r" + "Das ausgew\xE4hlte Programm wurde nicht als Hurco Ultimax erkannt!" +
                  "\r\r" + "Es wird abgebrochen!");
        return false;
    }
    const std::vector<std::string> zeilen = HurcoZeilenTeilen(text);
    std::int32_t R = 0, N = 0;
    THurcoKnoten* B = nullptr;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        std::string zeile = zeilen[i];
        if (HurcoZeileMaskieren(zeile)) {
            R = 0;
            B = nullptr;
        }
        if (zeile.empty() && R == 0)
            B = nullptr;
        if (R == 0 && !B) {
            TMySatzH d;
            d.Wert = zeile;
            B = Baum.Anhaengen(nullptr, std::move(d));
            continue;
        }
        if (R == 0) {
            std::int32_t n = 0;
            // A count below 1 would swallow the rest of the file as values of one block.
            if (!HurcoGanzeZahl(zeile, n) || n < 1) {
                M.Warnung("Datei \xF6" "ffnen \"" + name + "\"\r\r" +
                          "Das ausgew\xE4hlte Programm konnte nicht als Hurco Ultimax eingelesen werden!" + "\r\r" +
                          "Fehler in Zeile=" + std::to_string(i + 1) + "  Daten=" + zeile + "\r\n" +
                          "Es wird abgebrochen!");
                return false;
            }
            N = R = n;
            continue;
        }
        if (R == N) {
            TMySatzH d;
            d.Art = HurcoSatz;
            d.Wert = zeile;
            d.Anzahl = N;
            if (!HurcoGanzeZahl(zeile, d.SatzTyp))
                d.SatzTyp = -1;
            B = Baum.Anhaengen(nullptr, std::move(d));
            const std::int32_t typ = B->Daten.SatzTyp;
            if (HurcoMitUntersaetzen(typ)) {
                const std::int32_t von = typ == 49 ? 31 : 50, bis = typ == 49 ? 48 : 68;
                while (B->Position() > 0) {
                    THurcoKnoten* vor = Baum.Oben()[B->Position() - 1].get();
                    if (vor->Daten.Art != HurcoSatz || vor->Daten.SatzTyp < von || vor->Daten.SatzTyp > bis)
                        break;
                    Baum.Verschieben(vor, B, 0);
                    vor->Daten.Art = HurcoUntersatz;
                }
            }
            --R;
            continue;
        }
        TMySatzH d;
        d.Wert = zeile;
        d.SatzTyp = B->Daten.SatzTyp;
        d.Anzahl = B->Daten.Anzahl;
        // Values of a block with sub-blocks go before its sub-blocks, in file order.
        std::size_t pos = B->KinderAnzahl();
        if (HurcoMitUntersaetzen(B->Daten.SatzTyp))
            pos = static_cast<std::size_t>(std::count_if(B->KinderListe().begin(), B->KinderListe().end(),
                                                         [](const auto& c) { return c->Daten.Art == HurcoWert; }));
        Baum.Einfuegen(B, pos, std::move(d));
        --R;
    }
    for (THurcoKnoten* k : Baum.AlleKnoten())
        if (k->Daten.Art != HurcoWert || k->Daten.SatzTyp == -1)
            SetzeHurcoSatzTexte(*k, Liste);
    if (BerechneHurcoPruefziffer(Baum, false, true, M) == "-1")
        return false;
    Baum.Fokus = Baum.Erster();
    return true;
}

// ---- check digit ----

std::string BerechneHurcoPruefziffer(THurcoBaum& Baum, bool Update, bool Verify, IHurcoMeldungen& M)
{
    const std::string titel = "Fehler beim berechnen der HURCO Pr\xFC" "fziffer!";
    const THurcoKnoten* erster = Baum.Erster();
    if (!erster || erster->Daten.Wert != HurcoErsteZeile) {
        M.Fehler(titel + "\r\r" + "Der erste Eintrag muss _ULTIMAX3_ sein!");
        return "-1";
    }
    std::uint32_t S = 0;
    const auto add = [&S](std::uint32_t w) {
        S += w;
        if (S > 65536)
            S %= 65536;
    };
    const auto addText = [&](const std::string& t, std::uint32_t Versatz) {
        for (char c : t)
            add(static_cast<unsigned char>(c) + Versatz);
    };
    addText(erster->Daten.Wert, 0);
    add(13);
    add(10);
    const std::vector<THurcoKnoten*> alle = Baum.AlleKnoten();
    THurcoKnoten* ziffer = nullptr;
    bool gefunden = false;
    for (std::size_t i = 1; i < alle.size(); ++i) {
        const TMySatzH& d = alle[i]->Daten;
        if (d.Art == HurcoSatz || d.Art == HurcoUntersatz) {
            addText(std::to_string(d.Anzahl), 128);
            add(141);
            add(138);
        }
        addText(d.Wert, 128);
        add(141);
        add(138);
        if (d.Art == HurcoSatz && d.Wert == "255") {
            gefunden = true;
            if (alle[i]->KinderAnzahl() > 0)
                ziffer = alle[i]->Kind(0);
            break;
        }
    }
    if (!gefunden || !ziffer) {
        M.Fehler(titel + "\r\r" + "Pr\xFC" "fziffer in den Daten nicht gefunden!");
        return "-1";
    }
    const std::string wert = std::to_string(S);
    if (Verify && ziffer->Daten.Wert != wert) {
        M.MausEingabeZuruecksetzen();
        M.Warnung("Warnung!\rDie berechnette Pr\xFC" "fziffer stimmt nicht mit der in den HURCO Daten \xFC" "berein!\r\r"
                  "Berechnet: " +
                  wert + "\rVorhandene: " + ziffer->Daten.Wert + "\r\rDie Daten k\xF6nnen Fehlerhaft sein!");
        return "-1";
    }
    if (Update)
        ziffer->Daten.Wert = wert;
    return wert;
}

void ZaehleHurcoSatzFelder(THurcoBaum& Baum)
{
    for (const auto& k : Baum.Oben()) {
        if (k->Daten.Art != HurcoSatz)
            continue; // a plain line has no count
        std::int32_t werte = 0;
        for (const auto& c : k->KinderListe()) {
            if (c->Daten.Art == HurcoWert)
                ++werte;
            else if (c->Daten.Art == HurcoUntersatz)
                c->Daten.Anzahl = 1 + static_cast<std::int32_t>(c->KinderAnzahl());
        }
        k->Daten.Anzahl = 1 + werte;
    }
}

// ---- writing ----

std::string HurcoProgrammText(const THurcoBaum& Baum)
{
    std::vector<std::string> z;
    const auto satz = [&z](const THurcoKnoten& k) {
        z.push_back(std::to_string(k.Daten.Anzahl));
        z.push_back(k.Daten.Wert);
    };
    for (const auto& k : Baum.Oben()) {
        if (k->Daten.Art == HurcoWert) {
            z.push_back(k->Daten.Wert);
        } else if (HurcoMitUntersaetzen(k->Daten.SatzTyp)) {
            // Sub-blocks first, then the block with all its values, so the count stays true.
            std::vector<const THurcoKnoten*> eigeneWerte;
            for (const auto& c : k->KinderListe()) {
                if (c->Daten.Art == HurcoUntersatz) {
                    satz(*c);
                    for (const auto& w : c->KinderListe())
                        z.push_back(w->Daten.Wert);
                } else {
                    eigeneWerte.push_back(c.get());
                }
            }
            satz(*k);
            for (const THurcoKnoten* w : eigeneWerte)
                z.push_back(w->Daten.Wert);
        } else {
            satz(*k);
            for (const auto& c : k->KinderListe())
                z.push_back(c->Daten.Wert);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < z.size(); ++i) {
        if (i > 0)
            text += HurcoCRLF;
        text += z[i];
    }
    return platform::HexTextZuSteuerzeichen(text);
}

bool SichereHurcoProgramm(const std::filesystem::path& Datei, THurcoBaum& Baum, int Form, IHurcoMeldungen& M)
{
    ZaehleHurcoSatzFelder(Baum);
    if (BerechneHurcoPruefziffer(Baum, true, false, M) == "-1")
        return false;
    std::string text = HurcoProgrammText(Baum);
    KodiereHurcoText(Form * 100, text);
    if (const std::error_code ec = platform::DateiSicherSpeichern(Datei, text))
        throw std::system_error(ec, HurcoDateiName(Datei));
    return true;
}

// ---- new blocks ----

namespace {

int HurcoFeldAnzahl(const ASatz& D)
{
    int f = 0;
    while (f < HurcoFelderMax && (!HurcoFeldAttribut(D, f, 0).empty() || !HurcoFeldAttribut(D, f, 2).empty()))
        ++f;
    return f;
}

void HurcoWerteAnlegen(THurcoBaum& Baum, THurcoKnoten& Satz, const ASatz& D, int F)
{
    for (int f = 0; f < F && !HurcoFeldAttribut(D, f, 0).empty(); ++f) {
        TMySatzH w;
        w.Wert = HurcoFeldAttribut(D, f, 2);
        w.Bezeichnung = HurcoFeldAttribut(D, f, 5);
        w.FeldName = HurcoFeldAttribut(D, f, 0);
        w.SatzTyp = Satz.Daten.SatzTyp;
        w.Anzahl = Satz.Daten.Anzahl;
        Baum.Anhaengen(&Satz, std::move(w));
    }
}

const ASatz* HurcoDefinitionMitTyp(const THurcoDefinitionen& Liste, std::string_view Typ)
{
    for (const ASatz& d : Liste) {
        std::string_view t(d[0]);
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        if (t == Typ)
            return &d;
    }
    return nullptr;
}

// A sub-block from a definition, inserted at Position of Vater.
void HurcoUntersatzAnlegen(THurcoBaum& Baum, THurcoKnoten* Vater, std::size_t Position, const ASatz& D)
{
    TMySatzH u;
    u.Art = HurcoUntersatz;
    u.Wert = D[0];
    u.Bezeichnung = D[1];
    if (!HurcoGanzeZahl(D[0], u.SatzTyp))
        u.SatzTyp = 0;
    const int F = HurcoFeldAnzahl(D);
    u.Anzahl = 1 + F;
    THurcoKnoten* k = Baum.Einfuegen(Vater, Position, std::move(u));
    HurcoWerteAnlegen(Baum, *k, D, F);
}

} // namespace

THurcoKnoten* ErstelleHurcoSatz(THurcoBaum& Baum, THurcoKnoten* Nach, std::size_t Position,
                                const THurcoDefinitionen& Liste)
{
    if (Position >= Liste.size())
        return nullptr;
    const ASatz& D = Liste[Position];
    TMySatzH d;
    d.Wert = D[0];
    d.Bezeichnung = D[1];
    if (!HurcoGanzeZahl(D[0], d.SatzTyp))
        d.SatzTyp = -1;
    d.Art = Nach && Nach->Vater() ? HurcoUntersatz : HurcoSatz;
    const int F = HurcoFeldAnzahl(D);
    d.Anzahl = 1 + F;
    if (F == 0) {
        d.Art = HurcoWert;
        d.SatzTyp = -1;
        d.Anzahl = 0;
    }
    THurcoKnoten* k = Baum.EinfuegenNach(Nach, std::move(d));
    if (F == 0)
        return k;
    HurcoWerteAnlegen(Baum, *k, D, F);
    if (k->Daten.Art == HurcoSatz && HurcoMitUntersaetzen(k->Daten.SatzTyp)) {
        if (const ASatz* u = HurcoDefinitionMitTyp(Liste, k->Daten.SatzTyp == 49 ? "31" : "50"))
            HurcoUntersatzAnlegen(Baum, k, k->KinderAnzahl(), *u);
    }
    if (k->Daten.Art == HurcoUntersatz && k->Daten.SatzTyp == 43) {
        if (const ASatz* u = HurcoDefinitionMitTyp(Liste, "44"))
            HurcoUntersatzAnlegen(Baum, k->Vater(), k->Position() + 1, *u);
    }
    return k;
}

THurcoKnoten* GetHurcoSatzWert(const THurcoKnoten* Satz, int N, IHurcoMeldungen& M)
{
    THurcoKnoten* k = HurcoKind(Satz, N);
    if (!k)
        M.Bericht("Unerwarteter Fehler, Hurco Satzwert nicht gefunden",
                  "Satz-Typ=" + std::to_string(Satz ? Satz->Daten.SatzTyp : -1) + " " +
                      (Satz ? Satz->Daten.Bezeichnung : std::string()) + " Nr.=" + std::to_string(N));
    return k;
}

bool LadeHurcoText(const std::filesystem::path& Datei, std::string& Text, std::string& LineBreak, IHurcoMeldungen& M)
{
    std::string inhalt;
    if (!HurcoDateiLesen(Datei, inhalt)) {
        M.Bericht("Fehler (120) Daten-Laden",
                  platform::FormatSicher("Fehler beim Laden der Datei (%s)! %s",
                                         {Datei.filename().string(),
                                          "\r\n" + std::generic_category().message(ENOENT)}));
        return false;
    }
    LineBreak = HurcoCRLF;
    DekodiereHurcoText(inhalt);
    Text = std::move(inhalt);
    return true;
}

} // namespace veltocam::nc
