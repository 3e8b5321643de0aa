#include "drawing/tdxf.h"
#include "drawing/dxf_text.h"
#include "platform/error_hook.h"

#include <algorithm>
#include <cmath>

namespace veltocam::drawing {

namespace tdxf_detail {

Extended& MmProPixelWert()
{
    static Extended wert = 25.4L / 96.0L;
    return wert;
}

constexpr TColor Rgb(int R, int G, int B)
{
    return static_cast<TColor>((R & 0xFF) | ((G & 0xFF) << 8) | ((B & 0xFF) << 16));
}

TPalette BauePalette(bool Weiss)
{
    TPalette p{};
    // Hues 15 degrees apart, ten shades each: full colour and paler tint at five levels.
    for (int k = 1; k <= 24; ++k) {
        const int hue = (k - 1) * 15;
        const int sektor = hue / 60;
        const int frac = static_cast<int>(255.0 * (hue % 60) / 60.0);
        int r = 0, g = 0, b = 0;
        switch (sektor) {
        case 0: r = 255; g = frac; b = 0; break;
        case 1: r = 255 - frac; g = 255; b = 0; break;
        case 2: r = 0; g = 255; b = frac; break;
        case 3: r = 0; g = 255 - frac; b = 255; break;
        case 4: r = frac; g = 0; b = 255; break;
        default: r = 255; g = 0; b = 255 - frac; break;
        }
        const int stufen[5] = {255, 165, 127, 76, 38};
        for (int s = 0; s < 5; ++s) {
            const int L = stufen[s];
            const int fr = static_cast<int>(std::lround(r * L / 255.0));
            const int fg = static_cast<int>(std::lround(g * L / 255.0));
            const int fb = static_cast<int>(std::lround(b * L / 255.0));
            p[10 * k + 2 * s] = Rgb(fr, fg, fb);
            p[10 * k + 2 * s + 1] = Rgb((fr + L) / 2, (fg + L) / 2, (fb + L) / 2);
        }
    }
    const int weissRot[10][3] = {{255, 0, 0},   {255, 121, 121}, {213, 0, 0}, {255, 0, 0}, {128, 0, 0},
                                 {185, 0, 0},   {76, 0, 0},      {76, 38, 38}, {38, 0, 0}, {38, 19, 19}};
    const int schwarzRot[10][3] = {{255, 0, 0},  {255, 127, 127}, {165, 0, 0}, {165, 82, 82}, {127, 0, 0},
                                   {127, 63, 63}, {76, 0, 0},     {76, 38, 38}, {38, 0, 0},   {38, 19, 19}};
    for (int i = 0; i < 10; ++i) {
        const int* c = Weiss ? weissRot[i] : schwarzRot[i];
        p[10 + i] = Rgb(c[0], c[1], c[2]);
    }
    if (Weiss) {
        p[0] = Rgb(255, 255, 255);
        p[2] = Rgb(225, 225, 0);
        p[3] = Rgb(0, 128, 0);
        p[7] = Rgb(0, 0, 0);
        p[8] = Rgb(65, 65, 65);
        p[9] = Rgb(128, 128, 128);
        p[255] = Rgb(255, 255, 255);
    } else {
        p[0] = Rgb(0, 0, 0);
        p[2] = Rgb(255, 255, 0);
        p[3] = Rgb(0, 255, 0);
        p[7] = Rgb(255, 255, 255);
        p[8] = Rgb(128, 128, 128);
        p[9] = Rgb(192, 192, 192);
        p[255] = Rgb(0, 0, 0);
    }
    p[1] = Rgb(255, 0, 0);
    p[4] = Rgb(0, 255, 255);
    p[5] = Rgb(0, 0, 255);
    p[6] = Rgb(255, 0, 255);
    const int grau[5] = {84, 118, 160, 192, 224};
    for (int i = 0; i < 5; ++i)
        p[250 + i] = Rgb(grau[i], grau[i], grau[i]);
    return p;
}

template <class T>
std::vector<std::unique_ptr<T>> KopiereTabelle(const std::vector<std::unique_ptr<T>>& Quelle)
{
    std::vector<std::unique_ptr<T>> r;
    r.reserve(Quelle.size());
    for (const auto& e : Quelle)
        r.push_back(std::make_unique<T>(*e));
    return r;
}

} // namespace tdxf_detail

Extended MmProPixel() noexcept
{
    return tdxf_detail::MmProPixelWert();
}

void SetzeMmProPixel(Extended Wert) noexcept
{
    if (Wert > 0)
        tdxf_detail::MmProPixelWert() = Wert;
}

const TPalette& PaletteWeiss()
{
    static const TPalette p = tdxf_detail::BauePalette(true);
    return p;
}

const TPalette& PaletteSchwarz()
{
    static const TPalette p = tdxf_detail::BauePalette(false);
    return p;
}

void GebeBlockElementeFrei(TIntDxfBlocks* Block)
{
    if (Block)
        Block->Elemente.reset();
}

TDxf::TDxf()
{
    Palette = PaletteWeiss();
    PixelProMm = 1.0L / MmProPixel();
    SetzeFarbschema(true);
}

TDxf::~TDxf()
{
    Zeichnet = 1;
    Clear();
    GebeSchriftenFrei();
}

TSchriftQuelle& TDxf::Quelle()
{
    return SchriftQuelle ? *SchriftQuelle : StandardSchriftQuelle();
}

const TEndpunktIndex& TDxf::Endpunkte(bool InhaltPruefen) const
{
    if (!Endpunkte_.Passt(Elemente, ElementStand_) ||
        (InhaltPruefen && EndpunktSchluessel(Elemente) != Endpunkte_.Schluessel()))
        Endpunkte_.Aufbauen(Elemente, ElementStand_);
    return Endpunkte_;
}

const TBoxBaum& TDxf::Boxen(bool InhaltPruefen) const
{
    if (!Boxen_.Passt(Elemente, ElementStand_) ||
        (InhaltPruefen && EndpunktSchluessel(Elemente) != Boxen_.Schluessel()))
        Boxen_.Aufbauen(Elemente, ElementStand_);
    return Boxen_;
}

void TDxf::Clear()
{
    Elemente.clear();
    ElementeGeaendert();
    Zusatzliste.clear();
    Markenliste.clear();
    Hervorhebung.clear();
    Markierungen.clear();
    Zusatzelemente.clear();
    LinienTypen.clear();
    Layer.clear();
    for (auto& b : Bloecke)
        GebeBlockElementeFrei(b.get());
    Bloecke.clear();
    Styles.clear();
    // The next tables' records may get the addresses of the freed ones: forget the indexes.
    TabellenGeaendert();
    Leer = 1;
}

void TDxf::Assign(const TDxf& Q)
{
    if (&Q == this)
        return;
    Clear();
    if (Q.GetEmpty())
        return;
    AngBase = Q.AngBase;
    AngBaseFlag = Q.AngBaseFlag;
    auto kopiere = [](const TEntityListe& L) {
        TEntityListe r;
        r.reserve(L.size());
        for (const auto& e : L)
            r.push_back(KopiereDxfEntity(*e));
        return r;
    };
    Elemente = kopiere(Q.Elemente);
    ElementeGeaendert();
    Zusatzliste = kopiere(Q.Zusatzliste);
    Markenliste = kopiere(Q.Markenliste);
    LinienTypen = tdxf_detail::KopiereTabelle(Q.LinienTypen);
    Layer = tdxf_detail::KopiereTabelle(Q.Layer);
    for (const auto& b : Q.Bloecke) {
        auto n = std::make_unique<TIntDxfBlocks>();
        n->Name = b->Name;
        n->Farbe = b->Farbe;
        n->Basis = b->Basis;
        n->Skalierung = b->Skalierung;
        n->Drehung = b->Drehung;
        n->Elemente = KopiereEntityListe(b->Elemente.get());
        Bloecke.push_back(std::move(n));
    }
    Styles = tdxf_detail::KopiereTabelle(Q.Styles);
    Zusatzelemente = kopiere(Q.Zusatzelemente);

    FadenkreuzOriginal = Q.FadenkreuzOriginal;
    FadenkreuzNullpunkt = Q.FadenkreuzNullpunkt;
    Achsen = Q.Achsen;
    Werkstueck = Q.Werkstueck;
    Fadenkreuz = Q.Fadenkreuz;
    Nullpunkt = Q.Nullpunkt;
    Bohrbild = Q.Bohrbild;
    KreiseFuellen = Q.KreiseFuellen;
    MaxBohrRadius = Q.MaxBohrRadius;
    FarbeSelektion = Q.FarbeSelektion;
    FarbeSelektionStart = Q.FarbeSelektionStart;
    FarbeAktSelektion = Q.FarbeAktSelektion;
    FarbeAktSelektionStart = Q.FarbeAktSelektionStart;
    AblaufVerbindungen = Q.AblaufVerbindungen;
    Hilfselemente = Q.Hilfselemente;
    AblaufPfeile = Q.AblaufPfeile;
    FarbePfeil = Q.FarbePfeil;
    FarbeAktPfeil = Q.FarbeAktPfeil;
    FarbeVerbindung = Q.FarbeVerbindung;
    FarbeTasche = Q.FarbeTasche;
    FarbeBahnSchruppen = Q.FarbeBahnSchruppen;
    FarbeBahnSchlichten = Q.FarbeBahnSchlichten;
    FarbeBahnEntgraten = Q.FarbeBahnEntgraten;
    Pfeilgroesse = Q.Pfeilgroesse;
    FarbeLinien = Q.FarbeLinien;
    FarbeBoegen = Q.FarbeBoegen;
    FarbeKreise = Q.FarbeKreise;
    FarbigNachArt = Q.FarbigNachArt;
    FarbeNachLayer = Q.FarbeNachLayer;
    NurKontrastfarbe = Q.NurKontrastfarbe;
    FarbeWerkstueckOben = Q.FarbeWerkstueckOben;
    FarbeWerkstueckSeiten = Q.FarbeWerkstueckSeiten;
    LinienGlaetten = Q.LinienGlaetten;
    PfeileMarkiert = Q.PfeileMarkiert;
    PfeileKettenstart = Q.PfeileKettenstart;
    WerkzeugbahnZeigen = Q.WerkzeugbahnZeigen;
    BahnlinieZeigen = Q.BahnlinieZeigen;
    TaschenbahnZeigen = Q.TaschenbahnZeigen;
    FarbeBahn = Q.FarbeBahn;
    FarbeAktBahn = Q.FarbeAktBahn;
    BahnKontrastfarbe = Q.BahnKontrastfarbe;
    SetzeFarbschema(Q.WeisserHintergrund != 0);
    FestePfeilgroesse = Q.FestePfeilgroesse;

    Ebenen = Q.Ebenen;
    AktEbene = Q.AktEbene;
    AlleEbenen = Q.AlleEbenen;
    Beschriftungen = Q.Beschriftungen;

    HelixProzent = Q.HelixProzent;
    GrenzeMax = Q.GrenzeMax;
    GrenzeMin = Q.GrenzeMin;
    GrenzeMaxOriginal = Q.GrenzeMaxOriginal;
    GrenzeMinOriginal = Q.GrenzeMinOriginal;
    ExtMax = Q.ExtMax;
    ExtMin = Q.ExtMin;
    Rand = Q.Rand;
    SichererZOffset = Q.SichererZOffset;
    ZOffsetG0 = Q.ZOffsetG0;
    WinkelX = Q.WinkelX;
    WinkelY = Q.WinkelY;
    WinkelZ = Q.WinkelZ;
    AnsichtMitteX = Q.AnsichtMitteX;
    AnsichtMitteY = Q.AnsichtMitteY;
    PixelProMm = Q.PixelProMm;
    Zoom = Q.Zoom;
    ZoomKehrwert = Q.ZoomKehrwert;
    Setze3D(Q.Tiefe3D != 0);
    Nur2D = Q.Nur2D;
    XAchseNegativ = Q.XAchseNegativ;
    YAchseNegativ = Q.YAchseNegativ;
    ZAchseNegativ = Q.ZAchseNegativ;
    ZVersatz = Q.ZVersatz;
    Plattenstaerke = Q.Plattenstaerke;
    Masseinheit = Q.Masseinheit;
    KontextLoesen = Q.KontextLoesen;

    Leer = 0;
    AktualisiereGroesse();
}

void TDxf::TabellenGeaendert()
{
    LayerNamen_ = {};
    LinienTypNamen_ = {};
    StyleNamen_ = {};
    BlockNamen_ = {};
}

void TDxf::SaveToStream(std::ostream&) const
{
    throw TDxfFehler("TDxf unterst\xFCtzt kein kopieren in einem stream");
}

void TDxf::SaveToClipboardFormat() const
{
    throw TDxfFehler("TDxf unterst\xFCtzt kein kopieren zur Zwischenablage");
}

void TDxf::LoadFromClipboardFormat()
{
    throw TDxfFehler("TDxf unterst\xFCtzt kein laden von der Zwischenablage");
}

// ---- lookups ----

namespace tdxf_namen {

// The key of a symbol name: its ASCII letters in upper case.
void NamensSchluessel(const std::string& Name, std::string& Schluessel)
{
    Schluessel.assign(Name);
    for (char& c : Schluessel)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

} // namespace tdxf_namen

template <class T>
std::int32_t TDxf::SucheIndex(const std::vector<std::unique_ptr<T>>& Liste, TNamensIndex& Index, const std::string& Name,
                              std::int32_t Fehlt)
{
    const std::size_t n = Liste.size();
    const bool gleicherAnfang = Index.Anzahl > 0 && n >= Index.Anzahl && Liste.front().get() == Index.Erster &&
                                Liste[Index.Anzahl - 1].get() == Index.Letzter;
    std::size_t ab = Index.Anzahl;
    if (!gleicherAnfang) {
        Index.Namen.clear();
        ab = 0;
    }
    for (std::size_t i = ab; i < n; ++i) {
        tdxf_namen::NamensSchluessel(Liste[i]->Name, Index.Schluessel);
        Index.Namen[Index.Schluessel] = static_cast<std::int32_t>(i);
    }
    Index.Anzahl = n;
    Index.Erster = n ? Liste.front().get() : nullptr;
    Index.Letzter = n ? Liste.back().get() : nullptr;
    tdxf_namen::NamensSchluessel(Name, Index.Schluessel);
    const auto treffer = Index.Namen.find(Index.Schluessel);
    if (treffer != Index.Namen.end()) {
        const auto i = static_cast<std::size_t>(treffer->second);
        if (i < n && GleichOhneGross(Liste[i]->Name, Name))
            return treffer->second;
    }
    if (treffer != Index.Namen.end()) {
        // The entry was renamed in place: index the table anew and ask again.
        Index.Anzahl = 0;
        Index.Namen.clear();
        return SucheIndex(Liste, Index, Name, Fehlt);
    }
    return Fehlt;
}

std::int32_t TDxf::LayerIndex(const std::string& Name) const
{
    return SucheIndex(Layer, LayerNamen_, Name, 0);
}

std::int32_t TDxf::GefundenerLayerIndex(const std::string& Name) const
{
    return SucheIndex(Layer, LayerNamen_, Name, -1);
}

std::int32_t TDxf::LinienTypIndex(const std::string& Name) const
{
    return SucheIndex(LinienTypen, LinienTypNamen_, Name, 0);
}

std::int32_t TDxf::StyleIndex(const std::string& Name) const
{
    return SucheIndex(Styles, StyleNamen_, Name, 0);
}

std::int32_t TDxf::BlockIndex(const std::string& Name) const
{
    return SucheIndex(Bloecke, BlockNamen_, Name, -1);
}

std::int16_t TDxf::GetLayerStatus(std::int32_t Index) const
{
    if (Index < 0 || Index >= static_cast<std::int32_t>(Layer.size()))
        return 0;
    return Layer[static_cast<std::size_t>(Index)]->Status;
}

void TDxf::SetLayerStatus(std::int32_t Index, std::int16_t Status)
{
    if (Index < 0 || Index >= static_cast<std::int32_t>(Layer.size()))
        return;
    Layer[static_cast<std::size_t>(Index)]->Status = Status;
}

std::int16_t TDxf::GetMaxLayerStatus() const
{
    std::int16_t m = 0;
    for (const auto& l : Layer)
        m = std::max(m, l->Status);
    return m;
}

Extended TDxf::StyleBreitenFaktor(std::int32_t Index) const
{
    if (Index < 0 || Index >= static_cast<std::int32_t>(Styles.size()))
        return 1;
    return Styles[static_cast<std::size_t>(Index)]->BreitenFaktor;
}

// ---- view scale, zoom, colours ----

void TDxf::SetZoom(Extended Wert)
{
    if (Wert <= 0) {
        Zoom = 100;
        ZoomKehrwert = 1;
    } else {
        Zoom = Wert;
        ZoomKehrwert = 100 / Wert;
    }
    AktualisiereGroesse();
}

void TDxf::AktualisiereGroesse()
{
    auto pixel = [this](Extended Max, Extended Min) {
        const Extended w = std::fabs(Max - Min) * PixelProMm;
        if (!std::isfinite(w))
            return std::int32_t{32767};
        const Extended p = std::round(w) + 2.0L * Rand;
        return static_cast<std::int32_t>(std::min<Extended>(p, 32767));
    };
    PixelBreite = pixel(GrenzeMax.X, GrenzeMin.X);
    PixelHoehe = pixel(GrenzeMax.Y, GrenzeMin.Y);
    if (OnAenderung) {
        // The handler is the window's; its failure is reported and does not stop the change.
        try {
            OnAenderung(*this);
        } catch (...) {
            platform::AusnahmeBerichten("TDxf.OnAenderung");
        }
    }
}

void TDxf::SetWidth(std::int32_t Breite)
{
    const Extended w = std::fabs(GrenzeMax.X - GrenzeMin.X);
    if (w == 0)
        return;
    PixelProMm = Breite / w;
    AktualisiereGroesse();
}

void TDxf::SetHeight(std::int32_t Hoehe)
{
    const Extended h = std::fabs(GrenzeMax.Y - GrenzeMin.Y);
    if (h == 0)
        return;
    PixelProMm = Hoehe / h;
    AktualisiereGroesse();
}

void TDxf::ZoomAufFenster(std::int32_t Breite, std::int32_t Hoehe)
{
    const auto& r = AnsichtsRahmen;
    AnsichtMitteX = r.Links + (r.Rechts - r.Links) / 2;
    AnsichtMitteY = r.Oben - (r.Oben - r.Unten) / 2;
    // Any division that fails (an empty frame or client area) leaves the zoom as it was.
    if (r.Hoehe == 0 || Hoehe == 0)
        return;
    const bool breiteEntscheidet = std::fabs(r.Breite / r.Hoehe) >= std::fabs(static_cast<Extended>(Breite) / Hoehe);
    const Extended rahmen = breiteEntscheidet ? r.Breite : r.Hoehe;
    const Extended pixel = ((breiteEntscheidet ? Breite : Hoehe) - 2 * Rand) * MmProPixel();
    if (rahmen == 0 || pixel == 0)
        return;
    const Extended z = 100 / (rahmen / pixel);
    if (!std::isfinite(z))
        return;
    SetZoom(z);
}

TColor TDxf::PaletteFarbe(std::int16_t Index) const
{
    TColor c = Index < 0 ? Palette[7] : Palette[static_cast<std::size_t>(Index % 255)];
    if (c == 0)
        c = Palette[7];
    return c;
}

void TDxf::SetzeFarbschema(bool Weiss)
{
    WeisserHintergrund = Weiss ? 1 : 0;
    FarbeSelektion = 0xFFBB77;
    FarbeSelektionStart = 0xFF9933;
    FarbeAktSelektion = 0xFFFF00;
    FarbeAktSelektionStart = 0x0000FF;
    FarbeAktPfeil = 0x0000FF;
    Palette = Weiss ? PaletteWeiss() : PaletteSchwarz();
    FarbeTasche = Weiss ? 0xDBF4FD : 0x006C6C;
    FarbeBahnSchruppen = FarbeBahnSchlichten = FarbeBahnEntgraten = Weiss ? 0xC9EFFC : 0x005C5C;
    FarbeLinien = Weiss ? 0xFF0000 : 0xFB895E;
    FarbeBoegen = Weiss ? 0xB300B3 : 0xF284D7;
    FarbeKreise = Weiss ? 0x008000 : 0x00B000;
    FarbeWerkstueckOben = Weiss ? 0xF4F4F4 : 0x282828;
    FarbeWerkstueckSeiten = Weiss ? 0xEAEAEA : 0x383838;
    FarbeBahn = Weiss ? 0x37FF37 : 0x00E100;
    FarbeAktBahn = Weiss ? 0x00E100 : 0x37FF37;
    FarbePfeil = Weiss ? 0x008000 : 0x00FF00;
    FarbeVerbindung = Weiss ? 0x00FF00 : 0x008000;
}

namespace tdxf_detail {

struct Fensterkanten {
    Extended Links, Rechts, Oben, Unten;
    bool Kopf; // upside down
};

Fensterkanten Kanten(const TDxf& D)
{
    const auto& f = D.Fensterecken; // top-left, bottom-left, top-right, bottom-right
    Fensterkanten k{};
    k.Kopf = D.WinkelZ > 90 && D.WinkelZ < 270;
    if (!k.Kopf) {
        k.Links = std::min(f[0].X, f[1].X);
        k.Rechts = std::max(f[2].X, f[3].X);
        k.Oben = std::max(f[0].Y, f[2].Y);
        k.Unten = std::min(f[1].Y, f[3].Y);
    } else {
        k.Links = std::max(f[0].X, f[1].X);
        k.Rechts = std::min(f[2].X, f[3].X);
        k.Oben = std::min(f[0].Y, f[2].Y);
        k.Unten = std::max(f[1].Y, f[3].Y);
    }
    return k;
}

} // namespace tdxf_detail

bool TDxf::KreisImFenster(Extended X, Extended Y, Extended R) const
{
    const auto k = tdxf_detail::Kanten(*this);
    if (!k.Kopf)
        return k.Links <= X + R && k.Rechts >= X - R && k.Oben >= Y - R && k.Unten <= Y + R;
    return k.Links >= X - R && k.Rechts <= X + R && k.Oben <= Y + R && k.Unten >= Y - R;
}

bool TDxf::RechteckImFenster(Extended X1, Extended Y1, Extended X2, Extended Y2) const
{
    const auto k = tdxf_detail::Kanten(*this);
    if (!k.Kopf) {
        if (X1 < k.Links && X2 < k.Links)
            return false;
        if (X1 > k.Rechts && X2 > k.Rechts)
            return false;
        if (Y1 > k.Oben && Y2 > k.Oben)
            return false;
        if (Y1 < k.Unten && Y2 < k.Unten)
            return false;
        return true;
    }
    if (X1 > k.Links && X2 > k.Links)
        return false;
    if (X1 < k.Rechts && X2 < k.Rechts)
        return false;
    if (Y1 < k.Oben && Y2 < k.Oben)
        return false;
    if (Y1 > k.Unten && Y2 > k.Unten)
        return false;
    return true;
}

Extended TDxf::PixelZuMm(Extended P) const
{
    return P * MmProPixel() * ZoomKehrwert;
}

Extended TDxf::MmZuPixel(Extended L) const
{
    if (MmProPixel() == 0 || ZoomKehrwert == 0)
        return 0;
    return L / MmProPixel() / ZoomKehrwert;
}

void TDxf::VerschiebePunktGedreht(Extended& X, Extended& Y, Extended DX, Extended DY) const
{
    if (WinkelZ == 0 || WinkelZ == 360) {
        X += DX;
        Y += DY;
        return;
    }
    auto schritt = [&](Extended Richtung, Extended L) {
        Extended w = std::fmod(Richtung, 360.0L);
        if (w < 0)
            w += 360;
        const Extended r = w * 3.14159265358979323846L / 180;
        X += L * std::cos(r);
        Y += L * std::sin(r);
    };
    if (DY != 0)
        schritt(90 - WinkelZ, DY);
    if (DX != 0)
        schritt(360 - WinkelZ, DX);
}

void TDxf::BerechneAnsichtsRahmen(bool MitGroesse)
{
    ZeichenSchritt = 56;
    GrenzeMax.X = GrenzeMaxOriginal.X;
    GrenzeMax.Y = GrenzeMaxOriginal.Y;
    GrenzeMin.X = GrenzeMinOriginal.X;
    GrenzeMin.Y = GrenzeMinOriginal.Y;
    if (WinkelZ != 0 && WinkelZ != 360) {
        const Extended w = GrenzeMax.X - GrenzeMin.X;
        const Extended h = GrenzeMax.Y - GrenzeMin.Y;
        const Extended cx = GrenzeMin.X + w / 2;
        const Extended cy = GrenzeMin.Y + h / 2;
        const Extended t = WinkelZ * 3.14159265358979323846L / 180;
        const Extended nw = std::fabs(w * std::cos(t)) + std::fabs(h * std::sin(t));
        const Extended nh = std::fabs(w * std::sin(t)) + std::fabs(h * std::cos(t));
        GrenzeMin.X = cx - nw / 2;
        GrenzeMax.X = cx + nw / 2;
        GrenzeMin.Y = cy - nh / 2;
        GrenzeMax.Y = cy + nh / 2;
    }
    auto rahmen = [](const TPunkt3D& Min, const TPunkt3D& Max) {
        TAnsichtsRahmen r;
        r.Links = Min.X;
        r.Rechts = Max.X;
        r.Oben = Max.Y;
        r.Unten = Min.Y;
        r.Hoehe = r.Oben - r.Unten;
        r.Breite = r.Rechts - r.Links;
        r.Tiefe = Max.Z - Min.Z;
        r.Diagonale = std::sqrt(r.Breite * r.Breite + r.Hoehe * r.Hoehe);
        return r;
    };
    AnsichtsRahmen = rahmen(GrenzeMin, GrenzeMax);
    AnsichtsRahmenOriginal = rahmen(GrenzeMinOriginal, GrenzeMaxOriginal);
    if (MitGroesse)
        AktualisiereGroesse();
}

} // namespace veltocam::drawing
