/*
 * Packs the settings of an engraved text into one tagged string, reads them back, and builds line
 * elements, optionally merged into arcs, from them. Writer and reader share one tag order in which
 * a tag follows the value it ends, so both have to change together. The stroke builder works on
 * the values the reader returns: it lays the glyphs out in screen units, drops repeated strokes,
 * and only then scales, places and mirrors them, followed by rotation and the arc merge.
 */
#include "nc/engraving/engraving_items.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "job/tool_table.h"
#include "drawing/extents.h"
#include "drawing/geometry_points.h"
#include "nc/engraving/lines_to_arcs.h"
#include "nc/groove_width.h"
#include "platform/numbers.h"
#include "platform/utilities.h"

namespace veltocam::nc {

// Wert is cleared before Text is searched, so the two must be different strings. With the tag "
// #BV:", the text "4.00 #BV:10" gives Wert "4.00" and leaves "10" in Text.
void GetTextBisTrennzeichen(const std::string& Tag, std::string& Text, std::string& Wert)
{
    Wert.clear();
    const std::size_t p = Tag.empty() ? std::string::npos : Text.find(Tag);
    if (p == std::string::npos)
        return;
    Wert = Text.substr(0, p);
    Text.erase(0, p + Tag.size());
}

// A value stands before the tag that ends it, so the defaults start with "4.00 #BV:0 #ZA:0 #QA:2
// #LD:".
std::string BeschriftungsParameter(const TBeschriftungsSeite& Seite, const TBeschriftungsWerkzeugTexte& Werkzeug)
{
    namespace t = beschriftung_tag;
    const auto zwei = [](Extended W) { return platform::RealZuFestText(W, 2); };
    std::string schrift = Seite.Schriftart;
    if (Seite.Kursiv)
        schrift += ";fsItalic";
    if (Seite.Fett)
        schrift += ";fsBold";
    if (Seite.CheckBoxSpiegeln)
        schrift += ";Mirror";
    if (Seite.CheckBoxSchriftinBoegen)
        schrift += ";Arc";
    // The page holds the lower edge but the text stores the upper one: 10 with a letter height of
    // 4 is written as 14. The closing #XX has no value behind it; without it the reader could not
    // find the end of the Z offset.
    return zwei(Seite.ZEditZSH) + t::BV + std::to_string(Seite.SpinEditZBV) + t::ZA + std::to_string(Seite.SpinEditZZA) +
           t::QA + std::to_string(Seite.SpinEditZQ) + t::LD + zwei(Seite.ZEditZLD) + t::SA + schrift + t::PL +
           zwei(Seite.ZEditZLinks) + t::PO + platform::RealZuText(Seite.ZEditZOben + Seite.ZEditZSH) + t::ST +
           Werkzeug.Zustelltiefe + t::RZ + zwei(Seite.ZEditTRueckzug) + t::V1 + Werkzeug.Eintauchvorschub + t::V2 +
           Werkzeug.Fraesvorschub + t::RO + zwei(Seite.ZEditTWinkel) + t::BI + "0" + t::ZO + zwei(Seite.ZEditTOffset) +
           t::XX;
}

// A call names the tag behind the wanted value and shortens rest, so the calls must keep the
// writer's order. A missing tag shifts only the value after it: in "4.00 #BV:10 #QA:2 #LD:" the
// width ratio reads 0 and the spacing takes the 10.
TBeschriftungsWerte LiesBeschriftungsParameter(const std::string& Parameter)
{
    namespace t = beschriftung_tag;
    TBeschriftungsWerte w;
    std::string rest = Parameter, v;
    const auto zahl = [&](const char* Tag) {
        GetTextBisTrennzeichen(Tag, rest, v);
        return platform::StrToFloatSicher(v);
    };
    const auto ganz = [&](const char* Tag) {
        GetTextBisTrennzeichen(Tag, rest, v);
        return static_cast<int>(platform::StrToIntSicher(v));
    };
    const auto text = [&](const char* Tag) {
        GetTextBisTrennzeichen(Tag, rest, v);
        return v;
    };
    w.Schrifthoehe = zahl(t::BV);
    w.Breitenverhaeltnis = ganz(t::ZA);
    w.Zeichenabstand = ganz(t::QA);
    w.Qualitaet = ganz(t::LD);
    w.Liniendicke = zahl(t::SA);
    w.SchriftFeld = text(t::PL);
    const std::size_t semikolon = w.SchriftFeld.find(';');
    w.Schriftart = w.SchriftFeld.substr(0, semikolon);
    const auto hat = [&](const char* Wort) { return w.SchriftFeld.find(Wort) != std::string::npos; };
    w.Kursiv = hat("fsItalic");
    w.Fett = hat("fsBold");
    w.Spiegeln = hat("Mirror");
    w.InBoegen = hat("Arc");
    w.Links = zahl(t::PO);
    w.Oben = zahl(t::ST);
    w.Zustelltiefe = text(t::RZ);
    w.Rueckzug = zahl(t::V1);
    w.Eintauchvorschub = text(t::V2);
    w.Fraesvorschub = text(t::RO);
    w.Winkel = zahl(t::BI);
    w.BI = text(t::ZO);
    w.OffsetZ = zahl(t::XX);
    return w;
}

void SeiteAusParameter(const std::string& Parameter, TBeschriftungsSeite& Seite)
{
    const TBeschriftungsWerte w = LiesBeschriftungsParameter(Parameter);
    Seite.ZEditZSH = w.Schrifthoehe;
    Seite.SpinEditZBV = w.Breitenverhaeltnis;
    Seite.SpinEditZZA = w.Zeichenabstand;
    Seite.SpinEditZQ = w.Qualitaet;
    Seite.ZEditZLD = w.Liniendicke;
    Seite.Schriftart = w.Schriftart;
    Seite.Kursiv = w.Kursiv;
    Seite.Fett = w.Fett;
    Seite.CheckBoxSpiegeln = w.Spiegeln;
    Seite.CheckBoxSchriftinBoegen = w.InBoegen;
    Seite.ZEditZLinks = w.Links;
    // Reverses the addition made on writing: 14 less a height of 4 is the lower edge 10 again.
    // Without it the text would climb by its height with each load and store.
    Seite.ZEditZOben = w.Oben - w.Schrifthoehe;
    Seite.ZEditTRueckzug = w.Rueckzug;
    Seite.ZEditTWinkel = w.Winkel;
    Seite.ZEditTOffset = w.OffsetZ;
}

Extended GetBeschriftungBreite(const toolpath::IWerkzeugTabelle* Werkzeuge, const std::string& Werkzeug)
{
    if (Werkzeuge == nullptr || Werkzeug.empty())
        return 0;
    namespace sp = job::werkzeug_spalte;
    const Extended a = platform::StrToFloatSicher(Werkzeuge->GetWerkzeugWert(Werkzeug, sp::Zustelltiefe));
    const Extended d = platform::StrToFloatSicher(Werkzeuge->GetWerkzeugWert(Werkzeug, sp::Durchmesser));
    return BeschriftungsRillenBreite(a, d);
}

void EntferneDoppelteStriche(std::vector<drawing::TStroke>& Striche, Extended Toleranz)
{
    const auto gleich = [&](double X1, double Y1, double X2, double Y2) {
        return drawing::PunktGleich(X1, Y1, X2, Y2, Toleranz);
    };
    // Going from the back, an erase moves only strokes that are already checked. It also
    // invalidates s and f, which is why the inner loop must stop right after it.
    for (std::size_t i = Striche.size(); i-- > 1;) {
        const drawing::TStroke& s = Striche[i];
        for (std::size_t j = 0; j < i; ++j) {
            const drawing::TStroke& f = Striche[j];
            if ((gleich(s.X1, s.Y1, f.X1, f.Y1) && gleich(s.X2, s.Y2, f.X2, f.Y2)) ||
                (gleich(s.X1, s.Y1, f.X2, f.Y2) && gleich(s.X2, s.Y2, f.X1, f.Y1))) {
                Striche.erase(Striche.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

// The converter is shared: it keeps the font and precision set here after the call.
TBeschriftungsStriche BaueBeschriftungsStriche(const std::string& Text, const TBeschriftungsWerte& P, Extended E,
                                               Extended S, Extended Links, Extended Oben,
                                               drawing::TTTFToVectorConverter& Konverter)
{
    TBeschriftungsStriche ergebnis;
    if (!(S > 0))
        return ergebnis;
    const Extended d = P.Schrifthoehe;
    const Extended f = E / 2;
    const Extended g = d / 24;
    drawing::TSchriftAngabe schrift = Konverter.Font();
    schrift.Name = P.Schriftart;
    schrift.Kursiv = P.Kursiv;
    schrift.Fett = P.Fett;
    Konverter.SetFont(schrift);
    Konverter.SetPrecision(P.Qualitaet);
    // The line width is taken off the letter height because the cut adds half of it on either
    // side. Letters no higher than the line is wide fall back to 1.
    double h = static_cast<double>((d - E) / S / 9.7656L);
    if (!(h > 0))
        h = 1;
    // The ratio is a percentage on top of the height: 0 keeps c equal to h, 20 gives 1.2 times h.
    double c = h / 100 * (100 + P.Breitenverhaeltnis);
    if (!(c > 0))
        c = 1;
    double k = 100.0 + P.Zeichenabstand;
    if (k <= -100)
        k = 1;

    std::vector<drawing::TStroke> striche;
    double cx = 0, cy = 0;
    bool zeilenAnfang = false;
    for (std::size_t n = 0; n < Text.size(); ++n) {
        const auto zeichen = static_cast<unsigned char>(Text[n]);
        // Line pitch is 1.4 times the letter height, so 4 mm letters stand 5.6 mm apart. Other
        // control characters, such as the carriage return of a line break, are skipped below.
        if (zeichen == 10) {
            cy += static_cast<double>(d * 1.4L / S);
            cx = 0;
            zeilenAnfang = true;
            continue;
        }
        if (zeichen < 32)
            continue;
        double b = 0, a = 0;
        const auto glyph = Konverter.TextZeichenZuStrichen(zeichen, 0, 0, c, h, b, a);
        // Removes the glyph's own offset b so that the line starts flush left. The first line has
        // no line feed before it and is handled by the n == 0 case.
        if (zeilenAnfang)
            cx -= b;
        zeilenAnfang = false;
        if (glyph && glyph->Count() > 0) {
            if (n == 0)
                cx -= b;
            bool offen = false;
            std::int32_t kontur = 0;
            for (std::int32_t i = glyph->Count() - 1; i >= 0; --i) {
                drawing::TStroke s;
                glyph->HoleStrich(i, s);
                if (i == glyph->Count() - 1 || s.Kontur != kontur) {
                    // The last stroke of each contour closes it back to its start: left out.
                    kontur = s.Kontur;
                    offen = true;
                    continue;
                }
                // One lift is counted per contour, at its first kept stroke.
                if (offen) {
                    ++ergebnis.Eilgaenge;
                    offen = false;
                }
                s.X1 += cx;
                s.X2 += cx;
                s.Y1 += cy;
                s.Y2 += cy;
                ergebnis.MX = std::max<Extended>(ergebnis.MX, s.X1);
                ergebnis.MY = std::max<Extended>(ergebnis.MY, s.Y1);
                striche.push_back(s);
            }
        }
        cx += a / 100 * k;
    }

    EntferneDoppelteStriche(striche);

    const auto x = [&](double X) { return Links + f + X * S; };
    // Screen Y grows downwards, hence the minus. Mirroring reflects at the middle of the first
    // line: with Oben 14 and d 4, a point at 13 goes to 11.
    const auto y = [&](double Y) { return P.Spiegeln ? Oben - d - g + f + Y * S : Oben + g - f - Y * S; };
    for (const drawing::TStroke& s : striche) {
        auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        e->LinienBreite = E;
        e->Typ = drawing::cnc_entity_type::LinieG40;
        // The strokes were collected from last to first, so their ends are swapped as well to keep
        // a contour running on from element to element.
        e->P1 = drawing::Punkt3D(x(s.X2), y(s.Y2), 0);
        e->P2 = drawing::Punkt3D(x(s.X1), y(s.Y1), 0);
        ergebnis.Elemente.push_back(std::move(e));
    }
    // The pivot is the lower left corner of the first line; angles of 0 or below are not applied.
    if (P.Winkel > 0.0001L)
        drawing::DreheEntityListe(&ergebnis.Elemente, Links, Oben - d, P.Winkel);
    if (P.InBoegen)
        GeradenVerrundungEntityListDXF(&ergebnis.Elemente, true, 0.1L, 45, d / 3);
    return ergebnis;
}

} // namespace veltocam::nc
