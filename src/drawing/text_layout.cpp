#include "drawing/text_layout.h"

#include "drawing/dxf_groups.h"
#include "drawing/dxf_text.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/tdxf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace veltocam::drawing {

void TextAbschliessen(TDxf& Z, TEntityListe& Liste, std::size_t Index, Extended ReferenzBreite, bool Gespiegelt)
{
    if (Index >= Liste.size())
        return;
    TIntDxfEntity& e = *Liste[Index];
    if (e.Art == entity_art::Text && e.DxfName == "MTEXT") {
        if (e.Drehung == 0 && e.Marke == MarkeMTextRichtung) {
            const Extended x = e.P2.X;
            const Extended y = e.P2.Y;
            const Extended l = std::sqrt(x * x + y * y);
            Extended w = 0;
            if (l > 0) {
                w = std::acos(std::clamp(x / l, -1.0L, 1.0L)) * 180.0L / 3.14159265358979323846L;
                if (y < 0)
                    w = 360 - w;
            }
            e.Drehung = w;
        }
        e.Marke = 0;
        e.BreitenFaktor = Z.StyleBreitenFaktor(e.StyleIndex);
        if (e.BreitenFaktor < 0.01L)
            e.BreitenFaktor = 1;
        Z.MTextZerlegen(Liste, Index, ReferenzBreite, Gespiegelt);
    }
    for (std::size_t i = Index; i < Liste.size(); ++i)
        TextRichtungspunkt(Z, *Liste[i]);
}

void TextRichtungspunkt(TDxf& Z, TIntDxfEntity& t)
{
    const Extended breite = Z.TextBreite(t);
    t.P2 = TPunkt3D{t.P1.X + breite, t.P1.Y, t.P1.Z};
    if (t.Drehung != 0 && breite > 0)
        SetzeEntityWinkelStart(t, t.Drehung);
}

void TextAusrichten(TDxf& Z, TIntDxfEntity& t, const TTextAusrichtung& A)
{
    const std::int32_t h = A.Horizontal;
    const std::int32_t v = A.Vertikal;
    if ((h <= 0 || h > 5) && (v <= 0 || v > 3))
        return;
    constexpr Extended grad = 3.14159265358979323846L / 180;
    const TPunkt3D ziel = A.PunktGegeben ? A.Punkt : t.P1;
    if (h == 3 || h == 5) {
        // Between the two points: the text's direction and its length follow them.
        const Extended dx = ziel.X - t.P1.X;
        const Extended dy = ziel.Y - t.P1.Y;
        const Extended laenge = std::sqrt(dx * dx + dy * dy);
        const Extended breite = Z.TextBreite(t);
        if (laenge < 1e-9L || !(breite > 0))
            return;
        t.Drehung = std::atan2(dy, dx) / grad;
        if (t.Drehung < 0)
            t.Drehung += 360;
        const Extended faktor = laenge / breite;
        if (h == 3)
            t.TextHoehe *= faktor;
        else
            t.BreitenFaktor = (t.BreitenFaktor > 0 ? t.BreitenFaktor : 1) * faktor;
        return;
    }
    const Extended breite = Z.TextBreite(t);
    Extended nachRechts = 0;
    if (h == 1 || h == 4)
        nachRechts = -breite / 2;
    else if (h == 2)
        nachRechts = -breite;
    Extended nachOben = 0;
    if (v == 3)
        nachOben = -t.TextHoehe;
    else if (v == 2 || (h == 4 && v == 0))
        nachOben = -t.TextHoehe / 2;
    const Extended c = std::cos(t.Drehung * grad);
    const Extended s = std::sin(t.Drehung * grad);
    t.P1.X = ziel.X + nachRechts * c - nachOben * s;
    t.P1.Y = ziel.Y + nachRechts * s + nachOben * c;
    t.P1.Z = ziel.Z;
}

namespace text_layout_detail {

class MTextFehler {};

struct Stueck {
    std::unique_ptr<TIntDxfEntity> E;
    Extended X = 0; // offset along the text direction from the insertion point
    Extended Y = 0; // offset downwards
    std::int32_t Zeile = 1;
};

bool IstCode(char c)
{
    switch (c) {
    case 'A': case 'a': case 'C': case 'c': case 'F': case 'f': case 'H': case 'h':
    case 'Q': case 'q': case 'S': case 's': case 'T': case 't': case 'W': case 'w':
        return true;
    default:
        return false;
    }
}

// The running layout of one MTEXT.
class MTextLayout {
public:
    MTextLayout(TDxf& Z, const TIntDxfEntity& M, Extended W) : Z_(Z), M_(M), W_(W)
    {
        // Pieces are copied from the template: it carries no text, so that each piece holds
        // only its own (not the MTEXT's whole source once per piece).
        Format_ = KopiereDxfEntity(M);
        Format_->Text.clear();
        Format_->Text2.clear();
        H_ = M.TextHoehe;
        NeuesStueck();
    }

    void Scanne(const std::string& T);
    std::vector<Stueck> Ergebnis() { BeendeStueck(); return std::move(Stuecke_); }

private:
    void NeuesStueck()
    {
        Akt_ = Stueck{};
        Akt_.E = KopiereDxfEntity(*Format_);
        Akt_.E->Text.clear();
        Akt_.E->TextHoehe = H_;
        Akt_.Zeile = Zeile_;
        Akt_.X = NaechstesX_;
        Akt_.Y = ZeilenY_;
    }
    Extended Breite(TIntDxfEntity& E) { return Z_.TextBreite(E); }
    void Ablegen(Stueck S)
    {
        S.E->Kennung = S.Zeile;
        NaechstesX_ = S.X + Breite(*S.E) + 0.2L;
        Stuecke_.push_back(std::move(S));
    }
    void NeueZeile()
    {
        ++Zeile_;
        ZeilenY_ += M_.EndZ * H_ * 1.66L;
        NaechstesX_ = 0;
    }
    void BeendeStueck();
    void ZeilenEnde()
    {
        BeendeStueck();
        NeueZeile();
        NeuesStueck();
    }

    TDxf& Z_;
    const TIntDxfEntity& M_;
    Extended W_;
    std::unique_ptr<TIntDxfEntity> Format_;
    Extended H_ = 0;
    Extended NaechstesX_ = 0;
    Extended ZeilenY_ = 0;
    Extended LaufY_ = 0;
    std::int32_t Zeile_ = 1;
    Stueck Akt_;
    std::vector<Stueck> Stuecke_;
    struct Gruppe {
        std::int16_t Farbe;
        std::int32_t StyleIndex;
        Extended Hoehe;
    };
    std::vector<Gruppe> Gruppen_; // the open "{" groups, innermost last
};

void MTextLayout::BeendeStueck()
{
    if (!Akt_.E)
        return;
    // Word wrap: text beyond the reference width moves to the next line. A text's width is the
    // sum of its characters' widths, so each line is measured once from the widths of its bytes.
    int zeilen = 0;
    while (W_ > 1 && Akt_.E->Text.size() > 1 && zeilen < 100) {
        std::array<Extended, 256> zeichen;
        zeichen.fill(-1);
        auto messung = KopiereDxfEntity(*Akt_.E);
        auto breiteVon = [&](unsigned char c) {
            if (zeichen[c] < 0) {
                messung->Text.assign(1, static_cast<char>(c));
                zeichen[c] = Breite(*messung);
            }
            return zeichen[c];
        };
        std::string& t = Akt_.E->Text;
        Extended breite = 0;
        for (char c : t)
            breite += breiteVon(static_cast<unsigned char>(c));
        if (!(breite > W_))
            break;
        ++zeilen;
        std::size_t ende = t.size();
        int zuege = 0;
        while (ende > 1 && breite > W_ && zuege < 1000) {
            ++zuege;
            const std::size_t p = t.find_last_of(" \t", ende - 2);
            const std::size_t neuesEnde = p == std::string::npos ? ende - 1 : p + 1;
            for (std::size_t i = neuesEnde; i < ende; ++i)
                breite -= breiteVon(static_cast<unsigned char>(t[i]));
            ende = neuesEnde;
        }
        if (ende == t.size())
            break;
        Stueck naechstes;
        naechstes.E = KopiereDxfEntity(*Akt_.E);
        naechstes.E->Text = t.substr(ende);
        t.resize(ende);
        Ablegen(std::move(Akt_));
        NeueZeile();
        naechstes.Zeile = Zeile_;
        naechstes.X = 0;
        naechstes.Y = ZeilenY_;
        Akt_ = std::move(naechstes);
    }
    Ablegen(std::move(Akt_));
    Akt_ = Stueck{};
}

void MTextLayout::Scanne(const std::string& T)
{
    std::size_t i = 0;
    while (i < T.size()) {
        const char c = T[i];
        if (c == '{' || c == '}') {
            // A group keeps what its codes change to itself: "}" brings back the colour, style
            // and height in force at its "{" (the MTEXT's own for a "}" without one).
            BeendeStueck();
            if (c == '{') {
                Gruppen_.push_back({Format_->Farbe, Format_->StyleIndex, H_});
            } else if (!Gruppen_.empty()) {
                Format_->Farbe = Gruppen_.back().Farbe;
                Format_->StyleIndex = Gruppen_.back().StyleIndex;
                H_ = Gruppen_.back().Hoehe;
                Gruppen_.pop_back();
            } else {
                Format_->Farbe = M_.Farbe;
                Format_->StyleIndex = M_.StyleIndex;
                H_ = M_.TextHoehe;
            }
            NeuesStueck();
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= T.size()) {
            Akt_.E->Text.push_back(c);
            ++i;
            continue;
        }
        const char n = T[i + 1];
        if (n == 'p') {
            // Paragraph properties of newer writers ("\pxqc;", "\pi-3,l3;"): indents, tabs and
            // alignment up to ";" that this layout does not use. Anything else is a line end.
            const std::size_t ende = T.find(';', i + 2);
            if (ende != std::string::npos && T.find_first_of("\\{}", i + 2) > ende) {
                i = ende + 1;
                continue;
            }
        }
        if (n == 'P' || n == 'p') {
            ZeilenEnde();
            i += 2;
            continue;
        }
        if (n == 'K' || n == 'L' || n == 'O' || n == 'k' || n == 'l' || n == 'o') {
            BeendeStueck();
            NeuesStueck();
            i += 2;
            continue;
        }
        if (n == '\\' || n == '{' || n == '}') {
            Akt_.E->Text.push_back(n);
            i += 2;
            continue;
        }
        if (n == '~') {
            Akt_.E->Text.push_back(' ');
            i += 2;
            continue;
        }
        if (!IstCode(n)) {
            Akt_.E->Text.push_back(c);
            ++i;
            continue;
        }
        // A code with its parameter up to the next ";".
        const std::size_t ende = T.find(';', i + 2);
        const std::string par = T.substr(i + 2, ende == std::string::npos ? std::string::npos : ende - (i + 2));
        i = ende == std::string::npos ? T.size() : ende + 1;
        BeendeStueck();
        const char code = static_cast<char>(n >= 'a' ? n - 'a' + 'A' : n);
        switch (code) {
        case 'C': {
            std::int32_t f = 0;
            if (!LeseGanzzahl(par, f))
                throw MTextFehler{};
            // "\c" gives a true colour and "\C" 0 or 256 the block's or the layer's: none is a
            // colour number of the drawing, so the MTEXT's own colour stays.
            Format_->Farbe = n == 'C' && f >= 1 && f <= 255 ? static_cast<std::int16_t>(f) : M_.Farbe;
            NeuesStueck();
            break;
        }
        case 'F': {
            std::string f = par.substr(0, par.find_first_of("|._"));
            f = EntferneLeerzeichen(f);
            Format_->StyleIndex = Z_.StyleIndexNachSchrift(f, false);
            const std::string datei = par.substr(0, par.find('|'));
            if (IstFormSchriftDatei(datei) && Format_->StyleIndex >= 0 &&
                Format_->StyleIndex < static_cast<std::int32_t>(Z_.Styles.size()))
                Z_.Styles[static_cast<std::size_t>(Format_->StyleIndex)]->Flags |= StyleFlagFormSchrift;
            NeuesStueck();
            break;
        }
        case 'H': {
            Extended w = 0;
            if (!par.empty() && (par.back() == 'x' || par.back() == 'X')) {
                if (!VersucheStrZuExtended(std::string_view(par).substr(0, par.size() - 1), w))
                    throw MTextFehler{};
                H_ = w * M_.TextHoehe;
            } else {
                if (!VersucheStrZuExtended(par, w))
                    throw MTextFehler{};
                H_ = Z_.Masseinheit == 1 ? w * 25.4L : w;
            }
            NeuesStueck();
            break;
        }
        case 'W': {
            Extended w = 0;
            if (!VersucheStrZuExtended(par, w))
                throw MTextFehler{};
            NeuesStueck();
            Akt_.E->BreitenFaktor = w;
            break;
        }
        case 'A': {
            NeuesStueck();
            const Extended h = Akt_.E->TextHoehe;
            if (par == "0") {
                Akt_.Y += 1.5L * h + LaufY_;
                LaufY_ += 1.5L * h;
            } else if (par == "2") {
                Akt_.Y += LaufY_ - 1.5L * h;
                LaufY_ -= 1.5L * h;
            }
            break;
        }
        case 'S': {
            NeuesStueck();
            const std::string stapel = par.substr(0, 100);
            const std::size_t t = stapel.find_first_of("^/#");
            const std::string oben = stapel.substr(0, t);
            const Extended h = Akt_.E->TextHoehe;
            if (!oben.empty()) {
                Akt_.Y += LaufY_ - h;
                LaufY_ -= h;
            }
            Akt_.E->Text = oben;
            if (t != std::string::npos) {
                const std::string unten = stapel.substr(t + 1);
                const Extended x = Akt_.X;
                const Extended y = Akt_.Y;
                BeendeStueck();
                ++Zeile_;
                ZeilenY_ = y + 1.5L * h;
                NeuesStueck();
                Akt_.X = x;
                Akt_.E->Text = unten;
            }
            BeendeStueck();
            NeuesStueck();
            break;
        }
        default: // Q, T
            NeuesStueck();
            break;
        }
    }
}

// Moves the pieces by the attachment point and turns them with the MTEXT. Mirrored, the offsets
// across the direction change sides (a line below the first comes to lie above it).
void Ausrichten(TDxf& Z, const TIntDxfEntity& M, std::vector<Stueck>& S, bool Gespiegelt)
{
    if (S.empty())
        return;
    Extended h1 = S.front().E->TextHoehe;
    Extended oben = -1e300L, unten = 1e300L;
    std::map<std::int32_t, std::pair<Extended, Extended>> zeilen;
    for (auto& s : S) {
        const Extended basis = -s.Y;
        oben = std::max(oben, basis + s.E->TextHoehe);
        unten = std::min(unten, basis);
        const Extended b = Z.TextBreite(*s.E);
        auto [it, neu] = zeilen.try_emplace(s.Zeile, s.X, s.X + b);
        if (!neu) {
            it->second.first = std::min(it->second.first, s.X);
            it->second.second = std::max(it->second.second, s.X + b);
        }
    }
    const Extended H = oben - unten;
    const std::int32_t a = M.Ausrichtung;
    for (auto& s : S) {
        if (a >= 0 && a <= 3)
            s.Y += h1;
        else if (a >= 4 && a <= 6)
            s.Y -= H / 2 - h1;
        const auto& z = zeilen[s.Zeile];
        const Extended breite = z.second - z.first;
        if (a == 2 || a == 5 || a == 8)
            s.X -= breite / 2;
        else if (a == 3 || a == 6 || a == 9)
            s.X -= breite;
    }
    const bool drehen = !(S.size() == 1 && a == 7) && std::fabs(M.Drehung) > 0.01L;
    const Extended w = M.Drehung * 3.14159265358979323846L / 180;
    for (auto& s : S) {
        Extended dx = s.X, dy = Gespiegelt ? s.Y : -s.Y;
        if (drehen) {
            const Extended rx = dx * std::cos(w) - dy * std::sin(w);
            const Extended ry = dx * std::sin(w) + dy * std::cos(w);
            dx = rx;
            dy = ry;
        }
        s.E->P1.X = M.P1.X + dx;
        s.E->P1.Y = M.P1.Y + dy;
        s.E->P1.Z = M.P1.Z;
    }
}

} // namespace text_layout_detail

void TDxf::MTextZerlegen(TEntityListe& Liste, std::size_t Index, Extended ReferenzBreite, bool Gespiegelt)
{
    using namespace text_layout_detail;
    if (Index >= Liste.size())
        return;
    TIntDxfEntity& m = *Liste[Index];
    const Extended W = ReferenzBreite + 0.4L;
    std::vector<Stueck> stuecke;
    if (m.Text.find('\\') == std::string::npos && W < 1) {
        std::string t;
        for (char c : m.Text)
            if (c != '{' && c != '}')
                t.push_back(c);
        m.Text = t;
        Stueck s;
        s.E = KopiereDxfEntity(m);
        stuecke.push_back(std::move(s));
    } else {
        try {
            MTextLayout layout(*this, m, W);
            layout.Scanne(m.Text);
            stuecke = layout.Ergebnis();
        } catch (const MTextFehler&) {
            m.Text = m.Text2;
            return;
        }
    }
    Ausrichten(*this, m, stuecke, Gespiegelt);
    TEntityListe neu;
    for (auto& s : stuecke) {
        if (s.E->Text.empty() || s.E->Text == " ")
            continue;
        s.E->Kennung = 0;
        neu.push_back(std::move(s.E));
    }
    Liste.erase(Liste.begin() + static_cast<std::ptrdiff_t>(Index));
    Liste.insert(Liste.begin() + static_cast<std::ptrdiff_t>(Index), std::make_move_iterator(neu.begin()),
                 std::make_move_iterator(neu.end()));
}

} // namespace veltocam::drawing
