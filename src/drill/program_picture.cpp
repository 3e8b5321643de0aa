#include "drill/program_picture.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "platform/utilities.h"

namespace veltocam::drill {

namespace program_picture_detail {

namespace art = drawing::entity_art;
constexpr auto keine = std::string_view::npos;

std::string_view getrimmt(std::string_view T)
{
    while (!T.empty() && (T.front() == ' ' || T.front() == '\t'))
        T.remove_prefix(1);
    while (!T.empty() && (T.back() == ' ' || T.back() == '\t' || T.back() == '\r'))
        T.remove_suffix(1);
    return T;
}

// mm with a "."; 1/1000 mm without.
Extended adressWert(std::string_view Text)
{
    const std::string_view t = getrimmt(Text);
    if (t.empty())
        return 0;
    if (t.find('.') != keine)
        return platform::StrToFloatSicher(t);
    return static_cast<Extended>(platform::StrToIntSicher(t)) / 1000;
}

// A run of a value: up to a blank that is not the line's last character, up to Stopp, or to
// the end of the line (second: the run reached the end).
std::pair<std::string_view, bool> wertLauf(std::string_view Z, std::size_t Anfang, std::size_t Stopp)
{
    std::size_t e = Anfang;
    while (e < Z.size() && e != Stopp && !(Z[e] == ' ' && e + 1 < Z.size()))
        ++e;
    return {Z.substr(Anfang, e - Anfang), e >= Z.size()};
}

drawing::TIntDxfEntity& neuesElement(drawing::TDxf& Bild, std::uint8_t Art)
{
    auto e = std::make_unique<drawing::TIntDxfEntity>();
    e->Art = Art;
    Bild.Elemente.push_back(std::move(e));
    Bild.Leer = 0;
    return *Bild.Elemente.back();
}

std::string zwischenTags(std::string_view T, std::string_view A, std::string_view B)
{
    const std::size_t a = T.find(A);
    if (a == keine)
        return {};
    const std::size_t s = a + A.size();
    const std::size_t b = T.find(B, s);
    return std::string(T.substr(s, b == keine ? keine : b - s));
}

bool imQuadrat(const drawing::TIntDxfEntity& K, Extended X, Extended Y)
{
    const Extended r = K.P2.X;
    return std::fabs(X - K.P1.X) <= r && std::fabs(Y - K.P1.Y) <= r;
}

bool nahe(Extended AX, Extended AY, Extended BX, Extended BY, Extended D)
{
    return std::fabs(AX - BX) <= D && std::fabs(AY - BY) <= D;
}

} // namespace program_picture_detail

using namespace program_picture_detail;

TAdressZeile LeseAdressZeile(std::string_view Zeile, std::string_view W, std::string_view AX, std::string_view AY,
                             bool ImmerPunkt)
{
    TAdressZeile r;
    std::string muster(W);
    muster.append(" ").append(AX);
    const std::size_t p = Zeile.find(muster);
    if (p == keine)
        return r;
    r.Passt = true;
    // The X value follows the address of the matched move; the Y address is looked for after it.
    const std::size_t xa = p + muster.size();
    const std::size_t ay = AY.empty() ? keine : Zeile.find(AY, xa);
    const auto [xt, xEnde] = wertLauf(Zeile, xa, ay);
    r.X = adressWert(xt);
    bool ende = xEnde;
    if (ay != keine) {
        const auto [yt, yEnde] = wertLauf(Zeile, ay + AY.size(), keine);
        r.Y = adressWert(yt);
        ende = yEnde;
    }
    r.Punkt = ImmerPunkt || ende;
    return r;
}

TAdressZeile LeseBohrZeile(std::string_view Zeile, const TBohrEinstellungen& E)
{
    return LeseAdressZeile(Zeile, E.GetText("EditBBohren"), E.GetText("EditBBohrenX"), E.GetText("EditBBohrenY"), false);
}

TAdressZeile LesePositionsZeile(std::string_view Zeile, const TBohrEinstellungen& E)
{
    if (E.GetText("EditBPos").empty())
        return {};
    return LeseAdressZeile(Zeile, E.GetText("EditBPos"), E.GetText("EditBPosX"), E.GetText("EditBPosY"), false);
}

Extended LeseDurchmesser(std::string_view Zeile)
{
    std::size_t p = keine;
    for (std::string_view marke : {std::string_view("(/)"), std::string_view("Durchmesser"),
                                   std::string_view("Bohrdurchmesser:")}) {
        p = Zeile.find(marke);
        if (p != keine) {
            p += marke.size();
            break;
        }
    }
    if (p == keine)
        return 0;
    // The drawing information writes "\xD8= 2.50 mm": the sign is skipped.
    std::size_t q = p;
    while (q < Zeile.size() && Zeile[q] == ' ')
        ++q;
    if (q + 1 < Zeile.size() && Zeile[q] == '\xD8' && Zeile[q + 1] == '=')
        p = q + 2;
    std::string zahl;
    for (; p < Zeile.size(); ++p) {
        const char c = Zeile[p];
        if (c == ' ' || c == '.' || (c >= '0' && c <= '9'))
            zahl += c;
        else if (c == ',')
            zahl += '.';
        else
            break;
    }
    const std::string_view t = getrimmt(zahl);
    return t.empty() ? 0 : platform::StrToFloatSicher(t);
}

TNCPBildErgebnis ErstelleNCPBild(drawing::TDxf& Bild, const std::vector<std::string>& Zeilen,
                                 const TBohrEinstellungen& E, Extended Radius)
{
    TNCPBildErgebnis erg;
    Bild.SetzeFarbschema(E.GetBool("ImageBlackOnWhite"));
    Bild.Clear();
    Bild.FadenkreuzOriginal = 1;
    Bild.FadenkreuzNullpunkt = 1;
    Bild.Bohrbild = 1;
    Bild.AblaufVerbindungen = E.GetBool("CheckBoxAblaufV") ? 1 : 0;
    Bild.LinienTypen.push_back(std::make_unique<drawing::TIntDxfLineType>());
    Bild.Layer.push_back(std::make_unique<drawing::TIntDxfLayer>());
    Bild.TabellenGeaendert();
    Bild.GrenzeMin = Bild.GrenzeMinOriginal = {0, 0, 0};
    Bild.GrenzeMax = Bild.GrenzeMaxOriginal = {1, 1, 1};

    const std::string en = E.GetText("EditBEnde");
    const std::string b = BeginOhneSchrittText(E);
    const std::string beginn = b + "Beschriftung Beginn" + en;
    const std::string ende = b + "Beschriftung Ende" + en;
    const std::string& g0 = E.GetText("EditBSchnell");
    const std::string& g1 = E.GetText("EditBLangsam");
    const std::string& sx = E.GetText("EditBSchnellX");
    const std::string& sy = E.GetText("EditBSchnellY");

    enum class Marke { Ungesetzt, Keine, Rot };
    Marke marke = Marke::Ungesetzt;
    bool inBeschriftung = false;
    std::string text, parameter;
    Extended stiftX = 0, stiftY = 0, linienBreite = 0.264583L, radius = Radius;
    drawing::TIntDxfEntity* letzteBohrung = nullptr;
    const auto wert = [&](const std::string& z, std::string_view tag) -> std::optional<std::string> {
        const std::size_t p = z.find(tag);
        if (p == keine)
            return std::nullopt;
        const std::size_t a = p + tag.size();
        const std::size_t laenge = z.size() - a;
        return z.substr(a, laenge > en.size() ? laenge - en.size() : 0);
    };
    const auto kreis = [&](Extended X, Extended Y, std::int32_t Farbe) {
        drawing::TIntDxfEntity& k = neuesElement(Bild, art::Kreis);
        k.P1 = {X, Y, 0};
        k.P2.X = radius;
        k.AnzeigeFarbe = Farbe;
        letzteBohrung = &k;
        ++erg.Bohrungen;
    };

    for (const std::string& z : Zeilen) {
        if (!inBeschriftung && z.find(beginn) != keine)
            inBeschriftung = true;
        if (inBeschriftung) {
            if (z.find(ende) != keine) {
                inBeschriftung = false;
                continue;
            }
            if (auto v = wert(z, "Parameter1:")) {
                text += (text.empty() ? "" : "\r\n") + *v;
            } else if (auto v2 = wert(z, "Parameter2:")) {
                parameter += *v2 + " #SA:";
            } else if (auto v3 = wert(z, "Parameter3:")) {
                parameter += *v3 + " #PL:";
            } else if (auto v4 = wert(z, "Parameter4:")) {
                parameter += *v4 + " #V1:";
            } else if (auto v5 = wert(z, "Parameter5:")) {
                parameter += *v5;
                erg.Beschriftungen.push_back({text, parameter});
                linienBreite = static_cast<Extended>(platform::StrToIntSicher(zwischenTags(parameter, " #LD:", " #SA:"))) / 10;
                text.clear();
                parameter.clear();
            } else if (const TAdressZeile s = LeseAdressZeile(z, g0, sx, sy, true); s.Passt) {
                stiftX = s.X, stiftY = s.Y;
            } else if (const TAdressZeile f = LeseAdressZeile(z, g1, sx, sy, true); f.Passt) {
                drawing::TIntDxfEntity& l = neuesElement(Bild, art::Linie);
                l.P1 = {stiftX, stiftY, 0};
                l.P2 = {f.X, f.Y, 0};
                l.LinienBreite = linienBreite;
                stiftX = f.X, stiftY = f.Y;
            }
            continue;
        }
        if (const TAdressZeile h = LeseBohrZeile(z, E); h.Passt) {
            if (h.Punkt) {
                kreis(h.X, h.Y, marke == Marke::Rot ? 255 : -1);
                marke = Marke::Keine;
            }
        } else if (const TAdressZeile p = LesePositionsZeile(z, E); p.Passt) {
            if (marke == Marke::Keine)
                marke = Marke::Rot;
            if (p.Punkt)
                kreis(p.X, p.Y, -1);
        } else if (const Extended d = LeseDurchmesser(z); d != 0) {
            radius = d / 2;
        }
    }

    if (!Bild.Elemente.empty()) {
        Bild.BerechneGrenzen(20, false, false);
        drawing::TIntDxfEntity& erstes = *Bild.Elemente.front();
        if (erstes.Art == art::Kreis)
            erstes.AnzeigeFarbe = 0x00FF00;
        if (letzteBohrung != nullptr)
            letzteBohrung->AnzeigeFarbe = 0x808000;
    } else {
        Bild.GrenzeMin = Bild.GrenzeMinOriginal = {-100, -100, 0};
        Bild.GrenzeMax = Bild.GrenzeMaxOriginal = {100, 100, 1};
        Bild.BerechneAnsichtsRahmen(false);
        Bild.SetZoom(100);
    }
    return erg;
}

std::ptrdiff_t KreisAmPunkt(const drawing::TDxf& Bild, Extended X, Extended Y)
{
    for (std::size_t i = 0; i < Bild.Elemente.size(); ++i) {
        const drawing::TIntDxfEntity& e = *Bild.Elemente[i];
        if (e.Art == art::Kreis && imQuadrat(e, X, Y))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

std::ptrdiff_t BohrungDerZeile(const drawing::TDxf& Bild, std::string_view Zeile, const TBohrEinstellungen& E)
{
    TAdressZeile a = LeseBohrZeile(Zeile, E);
    if (!a.Punkt)
        a = LesePositionsZeile(Zeile, E);
    return a.Punkt ? KreisAmPunkt(Bild, a.X, a.Y) : -1;
}

TNCPKlick KlickInNCPBild(const drawing::TDxf& Bild, const std::vector<std::string>& Zeilen,
                         const TBohrEinstellungen& E, Extended X, Extended Y)
{
    TNCPKlick k;
    const std::size_t n = Bild.Elemente.size();
    for (std::size_t i = 0; i < n && k.Element < 0; ++i) {
        const drawing::TIntDxfEntity& e = *Bild.Elemente[i];
        if (e.Art == art::Kreis && imQuadrat(e, X, Y)) {
            k.Element = static_cast<std::ptrdiff_t>(i);
        } else if (e.Art == art::Linie && (nahe(e.P1.X, e.P1.Y, X, Y, 1) || nahe(e.P2.X, e.P2.Y, X, Y, 1))) {
            k.Element = static_cast<std::ptrdiff_t>(i);
            k.Strich = true;
        }
    }
    if (k.Element < 0)
        return k;
    const drawing::TIntDxfEntity& e = *Bild.Elemente[static_cast<std::size_t>(k.Element)];
    const bool rueckwaerts = k.Strich || static_cast<std::size_t>(k.Element) > n / 2;
    const std::string en = E.GetText("EditBEnde");
    const std::string b = BeginOhneSchrittText(E);
    const std::string beginn = b + "Beschriftung Beginn" + en;
    const std::string ende = b + "Beschriftung Ende" + en;
    // Which lines lie in a label block, for the strokes.
    std::vector<bool> inBlock;
    if (k.Strich) {
        inBlock.resize(Zeilen.size());
        bool drin = false;
        for (std::size_t i = 0; i < Zeilen.size(); ++i) {
            if (!drin && Zeilen[i].find(beginn) != keine)
                drin = true;
            inBlock[i] = drin;
            if (drin && Zeilen[i].find(ende) != keine)
                drin = false;
        }
    }
    const auto passt = [&](std::size_t i) {
        const std::string& z = Zeilen[i];
        if (k.Strich) {
            if (!inBlock[i])
                return false;
            const TAdressZeile f = LeseAdressZeile(z, E.GetText("EditBLangsam"), E.GetText("EditBSchnellX"),
                                                   E.GetText("EditBSchnellY"), true);
            return f.Passt && nahe(f.X, f.Y, e.P2.X, e.P2.Y, 0.5L);
        }
        TAdressZeile a = LeseBohrZeile(z, E);
        if (!a.Punkt)
            a = LesePositionsZeile(z, E);
        return a.Punkt && nahe(a.X, a.Y, e.P1.X, e.P1.Y, 0.5L);
    };
    for (std::size_t j = 0; j < Zeilen.size(); ++j) {
        const std::size_t i = rueckwaerts ? Zeilen.size() - 1 - j : j;
        if (passt(i)) {
            k.Zeile = static_cast<std::ptrdiff_t>(i);
            break;
        }
    }
    return k;
}

} // namespace veltocam::drill
