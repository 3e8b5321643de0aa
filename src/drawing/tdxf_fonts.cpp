// Font table, text styles and text widths of the drawing object.

#include "drawing/dxf_text.h"
#include "drawing/font_table.h"
#include "drawing/tdxf.h"

#include <cmath>

namespace veltocam::drawing {

namespace tdxf_fonts_detail {

bool BeginntMit(const std::string& s, const char* p)
{
    return s.rfind(p, 0) == 0;
}

} // namespace tdxf_fonts_detail

std::int32_t TDxf::SchriftIndex(std::int32_t StyleIndexWert, bool MitListen)
{
    using namespace tdxf_fonts_detail;
    (void)MitListen; // display lists are built by the renderer before each frame
    if (Styles.empty())
        return -1;
    if (StyleIndexWert < 0 || StyleIndexWert >= static_cast<std::int32_t>(Styles.size()))
        StyleIndexWert = 0;
    TIntDxfStyle& style = *Styles[static_cast<std::size_t>(StyleIndexWert)];
    if (style.Schrift.empty())
        style.Schrift = GrossBuchstaben(StandardSchriftartVon(Quelle()));
    auto suche = [this](const std::string& Name) -> std::int32_t {
        for (std::size_t i = 0; i < Schriften.size(); ++i)
            if (GleichOhneGross(Schriften[i].Name, Name))
                return static_cast<std::int32_t>(i);
        return -1;
    };
    // A font that is not installed is drawn with the default font, but the style keeps its
    // own font name, so saving the drawing does not lose it.
    std::string schrift = style.Schrift;
    std::int32_t i = suche(schrift);
    if (i >= 0)
        return i;
    if (Quelle().SchriftDatei(schrift).empty() && (style.Flags & StyleFlagFormSchrift) != 0 &&
        !Quelle().SchriftDatei(EinstrichSchriftFamilie).empty()) {
        // A shape font of the drawing program: drawn in our single-line font, like its strokes.
        schrift = GrossBuchstaben(EinstrichSchriftFamilie);
        i = suche(schrift);
        if (i >= 0)
            return i;
    } else if (Quelle().SchriftDatei(schrift).empty()) {
        const std::string kurz = "Schriftart: " + schrift + " ist nicht";
        if (FehlendeSchriften.find(kurz) == std::string::npos)
            FehlendeSchriften += kurz + " Installiert\r";
        schrift = GrossBuchstaben(StandardSchriftartVon(Quelle()));
        i = suche(schrift);
        if (i >= 0)
            return i;
    }
    TTextFont f;
    f.Name = GrossBuchstaben(schrift);
    Schriften.push_back(std::move(f));
    const auto neu = static_cast<std::int32_t>(Schriften.size() - 1);
    ErstelleSchrift(neu);
    return neu;
}

void TDxf::ErstelleSchrift(std::int32_t Index)
{
    if (Index < 0 || Index >= static_cast<std::int32_t>(Schriften.size()))
        return;
    TTextFont& f = Schriften[static_cast<std::size_t>(Index)];
    f.Kanvas = std::make_shared<TSchriftFace>(Quelle().ErsatzDatei(f.Name));
    const int textHoehe = f.Kanvas->TextHoehe();
    if (textHoehe == 0) {
        f.HoehenFaktor = 1;
        return;
    }
    f.HoehenFaktor = static_cast<Extended>(f.Kanvas->SchwarzHoehe('A')) / textHoehe;
    if (f.HoehenFaktor < 0.1L)
        f.HoehenFaktor = 0.6L;
}

void TDxf::GebeSchriftenFrei()
{
    Schriften.clear();
}

Extended TDxf::TextBreite(TIntDxfEntity& E)
{
    if (E.Text.empty())
        return 0;
    const std::int32_t i = SchriftIndex(E.StyleIndex, false);
    if (i < 0 || i >= static_cast<std::int32_t>(Schriften.size()))
        return 0;
    const TTextFont& f = Schriften[static_cast<std::size_t>(i)];
    if (!f.Kanvas || !f.Kanvas->Gueltig())
        return 0;
    const Extended skala = static_cast<Extended>(SchriftMessPixel) / f.Kanvas->EinheitenProEm();
    Extended w = 0;
    for (char c : E.Text)
        w += std::round(f.Kanvas->Vorschub(static_cast<std::uint8_t>(c)) * skala);
    const Extended hA = std::round(f.Kanvas->TextHoehe() * skala);
    const Extended m = MmProPixel();
    const Extended r = f.HoehenFaktor;
    Extended breite = w * m;
    if (E.TextHoehe > 0.01L && hA * m * r > 0.01L)
        breite *= E.TextHoehe / (hA * m * r);
    if (E.BreitenFaktor > 0)
        breite *= E.BreitenFaktor;
    return breite;
}

std::int32_t TDxf::StyleIndexNachSchrift(const std::string& Schrift, bool Wiederverwenden)
{
    using namespace tdxf_fonts_detail;
    const std::string name = GrossBuchstaben(Schrift);
    for (std::size_t i = Styles.size(); i-- > 0;)
        if (GleichOhneGross(Styles[i]->Schrift, name))
            return static_cast<std::int32_t>(i);
    auto setze = [&name](TIntDxfStyle& S) {
        S.Schrift = name;
        S.Flags = 0;
        S.Generierung = 0;
        S.Hoehe = 0;
        S.BreitenFaktor = 1;
    };
    if (Wiederverwenden) {
        const std::int32_t frei = FreierExStyle();
        if (frei >= 0) {
            setze(*Styles[static_cast<std::size_t>(frei)]);
            return frei;
        }
    }
    auto s = std::make_unique<TIntDxfStyle>();
    s->Name = "ExStyle" + std::to_string(Styles.size());
    setze(*s);
    Styles.push_back(std::move(s));
    return static_cast<std::int32_t>(Styles.size() - 1);
}

std::int32_t TDxf::FreierExStyle()
{
    using namespace tdxf_fonts_detail;
    if (Styles.size() < 2)
        return -1;
    std::int32_t ergebnis = -1;
    for (std::size_t i = Styles.size() - 1; i >= 1; --i) {
        const TIntDxfStyle& s = *Styles[i];
        if (!BeginntMit(s.Name, "ExStyle"))
            break;
        bool frei = true;
        for (std::size_t j = 0; j < i && frei; ++j)
            if (GleichOhneGross(Styles[j]->Schrift, s.Schrift))
                frei = false;
        for (std::size_t k = 0; k < Elemente.size() && frei; ++k)
            if (Elemente[k]->Art == entity_art::Text && Elemente[k]->StyleIndex == static_cast<std::int32_t>(i))
                frei = false;
        if (frei) {
            for (std::size_t f = 0; f < Schriften.size(); ++f)
                if (GleichOhneGross(Schriften[f].Name, s.Schrift)) {
                    Schriften.erase(Schriften.begin() + static_cast<std::ptrdiff_t>(f));
                    break;
                }
            ergebnis = static_cast<std::int32_t>(i);
        }
    }
    return ergebnis;
}

} // namespace veltocam::drawing
