#include "drawing/ttf_strokes.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace veltocam::drawing {

std::int32_t TStrokeCollection::AnzahlKonturen() const
{
    return Striche_.empty() ? 0 : Striche_.back().Kontur + 1;
}

std::int32_t TStrokeCollection::ErsterStrich(std::int32_t k) const
{
    if (k < 0 || k >= AnzahlKonturen())
        return -1;
    for (std::size_t i = 0; i < Striche_.size(); ++i)
        if (Striche_[i].Kontur == k)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t TStrokeCollection::AnzahlStriche(std::int32_t k) const
{
    const std::int32_t a = ErsterStrich(k);
    if (a < 0)
        return -1;
    if (k == AnzahlKonturen() - 1)
        return Count() - a;
    const std::int32_t b = ErsterStrich(k + 1);
    return (b < 0 ? Count() : b) - a;
}

void TStrokeCollection::HoleStrich(std::int32_t i, TStroke& S) const
{
    if (i >= 0 && i < Count())
        S = Striche_[static_cast<std::size_t>(i)];
}

void TStrokeCollection::SetzeStrich(std::int32_t i, const TStroke& S)
{
    if (i >= 0 && i < Count())
        Striche_[static_cast<std::size_t>(i)] = S;
}

TTTFToVectorConverter::TTTFToVectorConverter(TSchriftQuelle* Quelle) : Quelle_(Quelle) {}

TTTFToVectorConverter::~TTTFToVectorConverter() = default;

void TTTFToVectorConverter::SetFont(const TSchriftAngabe& Font)
{
    if (Font.Name != Font_.Name)
        Face_.reset();
    Font_ = Font;
}

void TTTFToVectorConverter::SetPrecision(std::int32_t Wert)
{
    if (Wert >= 1 && Wert <= 100)
        Precision_ = Wert;
}

TSchriftFace* TTTFToVectorConverter::Face()
{
    if (!Face_) {
        TSchriftQuelle& q = Quelle_ ? *Quelle_ : StandardSchriftQuelle();
        Face_ = std::make_unique<TSchriftFace>(q.ErsatzDatei(Font_.Name));
    }
    return Face_->Gueltig() ? Face_.get() : nullptr;
}

namespace ttf_strokes_detail {

struct Punkt {
    double X = 0, Y = 0;
    bool operator==(const Punkt& o) const { return X == o.X && Y == o.Y; }
};

// One record of the native outline: 1 straight points, 2 quadratic B-spline points.
struct Datensatz {
    int Typ = 1;
    std::vector<Punkt> Punkte;
};

struct Kontur {
    Punkt Start;
    std::vector<Datensatz> Saetze;
};

// The native TrueType form of one contour: a start point on the curve, then runs of straight
// points and quadratic records (off-curve points ending in an on-curve point).
Kontur NativeKontur(const FT_Outline& O, int Anfang, int Ende, double Skala)
{
    Kontur k;
    const int n = Ende - Anfang + 1;
    auto pt = [&](int i) {
        const FT_Vector& v = O.points[Anfang + ((i % n) + n) % n];
        return Punkt{v.x * Skala, v.y * Skala};
    };
    auto an = [&](int i) { return (FT_CURVE_TAG(O.tags[Anfang + ((i % n) + n) % n]) == FT_CURVE_TAG_ON); };
    int erster = 0;
    if (an(0)) {
        k.Start = pt(0);
        erster = 1;
    } else if (an(n - 1)) {
        k.Start = pt(n - 1);
        erster = 0;
    } else {
        const Punkt a = pt(0), b = pt(n - 1);
        k.Start = Punkt{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
        erster = 0;
    }
    // Points after the start, once round the contour.
    const int bis = an(0) ? n : (an(n - 1) ? n - 1 : n);
    std::vector<std::pair<Punkt, bool>> folge;
    for (int i = erster; i < bis; ++i)
        folge.emplace_back(pt(i), an(i));
    std::size_t i = 0;
    while (i < folge.size()) {
        Datensatz d;
        if (folge[i].second) {
            d.Typ = 1;
            while (i < folge.size() && folge[i].second)
                d.Punkte.push_back(folge[i++].first);
        } else {
            d.Typ = 2;
            while (i < folge.size() && !folge[i].second)
                d.Punkte.push_back(folge[i++].first);
            // The curve ends at the next on-curve point, or back at the start.
            if (i < folge.size())
                d.Punkte.push_back(folge[i++].first);
            else
                d.Punkte.push_back(k.Start);
        }
        k.Saetze.push_back(std::move(d));
    }
    return k;
}

} // namespace ttf_strokes_detail

std::unique_ptr<TStrokeCollection> TTTFToVectorConverter::GlyphZuStrichen(std::uint32_t Zeichen, std::int32_t Groesse,
                                                                          std::int32_t SkalaX, std::int32_t SkalaY,
                                                                          TGlyphMetrik& Metrik)
{
    using namespace ttf_strokes_detail;
    TSchriftFace* f = Face();
    if (!f || Groesse == 0)
        return nullptr;
    Font_.Groesse = Groesse;
    auto face = static_cast<FT_Face>(f->Face());
    const unsigned index = UNICODE ? f->GlyphIndexUnicode(Zeichen) : f->GlyphIndex(static_cast<std::uint8_t>(Zeichen & 0xFF));
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return nullptr;
    const double skala = static_cast<double>(Groesse) / f->EinheitenProEm();
    // The style: the slant of italic, the widening of bold (its advance grows by the width).
    FT_Pos fettZuschlag = 0;
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline& umriss = face->glyph->outline;
        if (Font_.Fett && umriss.n_points > 0) {
            fettZuschlag = std::max<FT_Pos>(1, f->EinheitenProEm() / 24);
            FT_Outline_EmboldenXY(&umriss, fettZuschlag, fettZuschlag);
        }
        if (Font_.Kursiv) {
            FT_Matrix schraeg{0x10000L, 0x0366AL, 0, 0x10000L}; // x + 0.2126 y, about 12 degrees
            FT_Outline_Transform(&umriss, &schraeg);
        }
    }
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    Metrik.SchwarzBreite = static_cast<std::int32_t>(std::lround(m.width * skala));
    Metrik.SchwarzHoehe = static_cast<std::int32_t>(std::lround(m.height * skala));
    Metrik.UrsprungX = static_cast<std::int32_t>(std::lround(m.horiBearingX * skala));
    Metrik.UrsprungY = static_cast<std::int32_t>(std::lround(m.horiBearingY * skala));
    Metrik.ZellVorschubX = static_cast<std::int32_t>(std::lround((m.horiAdvance + fettZuschlag) * skala));
    Metrik.ZellVorschubY = 0;
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return nullptr;
    const FT_Outline& o = face->glyph->outline;
    if (o.n_points == 0 || o.n_contours == 0)
        return nullptr;

    auto ergebnis = std::make_unique<TStrokeCollection>();
    const double s = 1.0 / Precision_;
    int anfang = 0;
    for (int c = 0; c < o.n_contours; ++c) {
        const int ende = o.contours[c];
        const Kontur k = NativeKontur(o, anfang, ende, skala);
        anfang = ende + 1;
        Punkt C = k.Start;
        Punkt P = C;
        int letzterTyp = 1;
        auto strich = [&](int Art, const Punkt& A, const Punkt& B) {
            ergebnis->Add(TStroke{c, Art, A.X, A.Y, B.X, B.Y});
        };
        for (const Datensatz& d : k.Saetze) {
            letzterTyp = d.Typ;
            if (d.Typ == 1) {
                for (const Punkt& Q : d.Punkte) {
                    P = C;
                    C = Q;
                    if (!(P == Q))
                        strich(1, P, Q);
                }
            } else {
                Punkt A = C;
                const std::size_t n = d.Punkte.size();
                Punkt letzter = A;
                for (std::size_t i = 0; i + 1 < n; ++i) {
                    const Punkt& B = d.Punkte[i];
                    const Punkt E = (i + 2 == n) ? d.Punkte[n - 1]
                                                 : Punkt{(B.X + d.Punkte[i + 1].X) / 2, (B.Y + d.Punkte[i + 1].Y) / 2};
                    Punkt vorher = A;
                    for (int j = 1; j <= Precision_; ++j) {
                        double t = j * s;
                        if (std::fabs(1 - t) < s / 2)
                            t = 1;
                        const Punkt q{A.X + t * t * (A.X - 2 * B.X + E.X) + t * (2 * B.X - 2 * A.X),
                                      A.Y + t * t * (A.Y - 2 * B.Y + E.Y) + t * (2 * B.Y - 2 * A.Y)};
                        if (!(q == vorher)) {
                            strich(2, vorher, q);
                            vorher = q;
                        }
                    }
                    A = E;
                    letzter = E;
                }
                C = letzter;
            }
        }
        strich(letzterTyp, C, k.Start);
        if (!(C == k.Start) && !(P == k.Start))
            strich(letzterTyp, k.Start, k.Start);
    }
    const double fx = static_cast<double>(SkalaX) / Groesse;
    const double fy = static_cast<double>(SkalaY) / Groesse;
    for (std::int32_t i = 0; i < ergebnis->Count(); ++i) {
        TStroke st;
        ergebnis->HoleStrich(i, st);
        st.X1 *= fx;
        st.X2 *= fx;
        st.Y1 *= fy;
        st.Y2 *= fy;
        ergebnis->SetzeStrich(i, st);
    }
    return ergebnis;
}

std::unique_ptr<TStrokeCollection> TTTFToVectorConverter::TextZeichenZuStrichen(std::uint32_t Zeichen, std::int32_t X0,
                                                                                std::int32_t Y0, double SkalaX,
                                                                                double SkalaY, double& UrsprungX,
                                                                                double& Vorschub)
{
    TGlyphMetrik m;
    auto striche = GlyphZuStrichen(Zeichen, 1024, 1024, 1024, m);
    UrsprungX = SkalaX * m.UrsprungX / 100;
    Vorschub = SkalaX * m.ZellVorschubX / 100;
    if (striche) {
        for (std::int32_t i = 0; i < striche->Count(); ++i) {
            TStroke s;
            striche->HoleStrich(i, s);
            s.X1 = X0 + SkalaX * s.X1 / 100;
            s.X2 = X0 + SkalaX * s.X2 / 100;
            s.Y1 = Y0 + SkalaY * (1024 - s.Y1) / 100;
            s.Y2 = Y0 + SkalaY * (1024 - s.Y2) / 100;
            striche->SetzeStrich(i, s);
        }
    }
    return striche;
}

} // namespace veltocam::drawing
