#include "texttools/editor/document/editor_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace veltocam::editor {

namespace {

int absatzLaenge(const TAbsatz& absatz)
{
    std::size_t n = 0;
    for (const auto& lauf : absatz.Laeufe)
        n += lauf.Text.size();
    return static_cast<int>(n);
}

// Lower case of a Windows-1252 character.
unsigned char klein1252(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    if (c == 0x8A || c == 0x8C || c == 0x8E)
        return static_cast<unsigned char>(c + 0x10);
    if (c == 0x9F)
        return 0xFF;
    return c;
}

std::size_t zeilenumbrueche(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A plain text this long that is replaced over most of its length is made anew whole.
constexpr std::size_t GanzAb = 64 * 1024;

// The room a gap keeps for the characters typed next.
std::size_t TippReserve(std::size_t laenge)
{
    return std::max<std::size_t>(64 * 1024, laenge / 64);
}

bool wortZeichen(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// A search text with its options. The text is read in strides (Horspool's rule over the
// characters as compared, lower case unless the case counts), so that a long text is searched
// in a fraction of its characters.
class TSucher {
public:
    TSucher(std::string_view such, const TSuchOptionen& optionen) : ganzesWort_(optionen.GanzesWort)
    {
        for (int c = 0; c < 256; ++c)
            falte_[static_cast<std::size_t>(c)] =
                optionen.GrossKlein ? static_cast<unsigned char>(c) : klein1252(static_cast<unsigned char>(c));
        for (const char c : such)
            such_ += static_cast<char>(gefaltet(c));
        const std::size_t m = such_.size();
        sprung_.fill(m);
        for (std::size_t i = 0; i + 1 < m; ++i)
            sprung_[static_cast<unsigned char>(such_[i])] = m - 1 - i;
    }

    // The first match at or behind `start`.
    std::optional<TFundstelle> Finde(std::string_view text, int start) const
    {
        const std::size_t m = such_.size(), n = text.size();
        if (m == 0 || start < 0 || static_cast<std::size_t>(start) > n)
            return std::nullopt;
        const auto letztes = static_cast<unsigned char>(such_[m - 1]);
        for (auto p = static_cast<std::size_t>(start); p + m <= n;) {
            const unsigned char c = gefaltet(text[p + m - 1]);
            if (c == letztes && gleich(text.data() + p)) {
                if (frei(text, p))
                    return TFundstelle{static_cast<int>(p), static_cast<int>(m)};
                // inside a word: on from the next character
                ++p;
                continue;
            }
            p += sprung_[c];
        }
        return std::nullopt;
    }

private:
    unsigned char gefaltet(char c) const { return falte_[static_cast<unsigned char>(c)]; }
    bool gleich(const char* stelle) const
    {
        for (std::size_t i = 0; i < such_.size(); ++i)
            if (gefaltet(stelle[i]) != static_cast<unsigned char>(such_[i]))
                return false;
        return true;
    }
    bool frei(std::string_view text, std::size_t p) const
    {
        const std::size_t e = p + such_.size();
        return !ganzesWort_ || ((p == 0 || !wortZeichen(static_cast<unsigned char>(text[p - 1]))) &&
                                (e >= text.size() || !wortZeichen(static_cast<unsigned char>(text[e]))));
    }

    bool ganzesWort_;
    std::string such_;   // as compared
    std::array<unsigned char, 256> falte_{};
    std::array<std::size_t, 256> sprung_{};
};

} // namespace

const std::string& TNotizText::klar() const
{
    if (lueckeLaenge_ > 0) {
        text_.erase(luecke_, lueckeLaenge_);
        lueckeLaenge_ = 0;
    }
    return text_;
}

const std::string& TNotizText::Klartext() const
{
    return klar();
}

std::string TNotizText::KlarAusschnitt(std::size_t von, std::size_t laenge) const
{
    const std::size_t n = klarLaenge();
    von = std::min(von, n);
    laenge = std::min(laenge, n - von);
    std::string aus;
    aus.reserve(laenge);
    // the characters before the gap, then those behind it
    const std::size_t davor = von < luecke_ ? std::min(laenge, luecke_ - von) : 0;
    aus.append(text_, von, davor);
    if (laenge > davor)
        aus.append(text_, von + davor + lueckeLaenge_, laenge - davor);
    return aus;
}

char TNotizText::KlarZeichen(std::size_t position) const
{
    return text_[position < luecke_ ? position : position + lueckeLaenge_];
}

void TNotizText::verschiebeLuecke(std::size_t position)
{
    if (lueckeLaenge_ > 0) {
        char* d = text_.data();
        if (position < luecke_)
            std::memmove(d + position + lueckeLaenge_, d + position, luecke_ - position);
        else if (position > luecke_)
            std::memmove(d + luecke_, d + luecke_ + lueckeLaenge_, position - luecke_);
    }
    luecke_ = position;
}

void TNotizText::ersetzeKlar(std::size_t position, std::size_t weg, std::string_view neu)
{
    ++stand_;
    verschiebeLuecke(position);
    umbrueche_ = umbrueche_ - zeilenumbrueche({text_.data() + luecke_ + lueckeLaenge_, weg}) + zeilenumbrueche(neu);
    // the removed characters join the gap, the new ones fill it from its start
    lueckeLaenge_ += weg;
    if (neu.size() > lueckeLaenge_) {
        // room for the new characters and for the typing after them
        const std::size_t mehr = neu.size() - lueckeLaenge_ + TippReserve(klarLaenge());
        text_.insert(luecke_ + lueckeLaenge_, mehr, '\0');
        lueckeLaenge_ += mehr;
    }
    if (!neu.empty())
        std::memcpy(text_.data() + luecke_, neu.data(), neu.size());
    luecke_ += neu.size();
    lueckeLaenge_ -= neu.size();
}

void TNotizText::klarGanz(std::string text)
{
    text_ = std::move(text);
    luecke_ = 0;
    lueckeLaenge_ = 0;
    umbrueche_ = zeilenumbrueche(text_);
}

void TNotizText::SetzeKlartext(std::string text)
{
    klar_ = true;
    klarGanz(std::move(text));
    // room for the first gap, so that the first key moves characters but copies none, and for a
    // long paste (the room is taken from the system only when it is written)
    text_.reserve(text_.size() + std::max(TippReserve(text_.size()), text_.size() / 4));
    absaetze_.clear();
    VergissRueckgaengig();
    ++stand_;
}

void TNotizText::SetzeRichText(TRichText text)
{
    klar_ = false;
    text_.clear();
    luecke_ = 0;
    lueckeLaenge_ = 0;
    umbrueche_ = 0;
    absaetze_ = std::move(text.Absaetze);
    if (absaetze_.empty())
        absaetze_.emplace_back();
    VergissRueckgaengig();
    ++stand_;
}

int TNotizText::Laenge() const
{
    if (klar_)
        return static_cast<int>(klarLaenge());
    int n = static_cast<int>(absaetze_.size()) - 1;
    for (const auto& a : absaetze_)
        n += absatzLaenge(a);
    return n;
}

int TNotizText::Absatzzahl() const
{
    return klar_ ? static_cast<int>(umbrueche_) + 1 : static_cast<int>(absaetze_.size());
}

int TNotizText::Zeilenumbrueche(int von, int bis) const
{
    const std::size_t n = klarLaenge();
    const auto a = static_cast<std::size_t>(std::clamp(von, 0, static_cast<int>(n)));
    const auto b = static_cast<std::size_t>(std::clamp(bis, static_cast<int>(a), static_cast<int>(n)));
    // the characters before the gap, then those behind it
    const std::size_t davorBis = std::min(b, luecke_);
    std::size_t zahl = a < davorBis ? zeilenumbrueche({text_.data() + a, davorBis - a}) : 0;
    const std::size_t dahinterVon = std::max(a, luecke_);
    if (b > dahinterVon)
        zahl += zeilenumbrueche({text_.data() + dahinterVon + lueckeLaenge_, b - dahinterVon});
    return static_cast<int>(zahl);
}

std::string TNotizText::Zeichen() const
{
    if (klar_)
        return klar();
    return TRichText{absaetze_}.Klartext("\n");
}

TRichText TNotizText::AlsRichText(const TZeichenFormat& format) const
{
    return klar_ ? AusKlartext(klar(), format) : TRichText{absaetze_};
}

int TNotizText::AbsatzBei(int position) const
{
    return AbsatzBei(position, 0, 0);
}

int TNotizText::AbsatzBei(int position, int abAbsatz, int abPosition) const
{
    if (klar_) {
        const std::string& t = klar();
        const auto von = std::clamp<std::ptrdiff_t>(abPosition, 0, static_cast<std::ptrdiff_t>(t.size()));
        const auto bis = std::clamp<std::ptrdiff_t>(position, von, static_cast<std::ptrdiff_t>(t.size()));
        return abAbsatz + static_cast<int>(std::count(t.begin() + von, t.begin() + bis, '\n'));
    }
    int anfang = abPosition;
    for (auto i = static_cast<std::size_t>(std::max(abAbsatz, 0)); i < absaetze_.size(); ++i) {
        anfang += absatzLaenge(absaetze_[i]) + 1;
        if (position < anfang)
            return static_cast<int>(i);
    }
    return static_cast<int>(absaetze_.size()) - 1;
}

int TNotizText::AbsatzAnfang(int absatz) const
{
    if (klar_) {
        const std::string& t = klar();
        std::size_t p = 0;
        for (int i = 0; i < absatz; ++i) {
            const std::size_t n = t.find('\n', p);
            if (n == std::string::npos)
                break;
            p = n + 1;
        }
        return static_cast<int>(p);
    }
    int anfang = 0;
    for (int i = 0; i < absatz && i < static_cast<int>(absaetze_.size()); ++i)
        anfang += absatzLaenge(absaetze_[static_cast<std::size_t>(i)]) + 1;
    return anfang;
}

void TNotizText::Geaendert(int position, int entfernt, std::string_view neu)
{
    if (!klar_)
        throw std::logic_error("Geaendert: the text keeps formats");
    const std::size_t n = klarLaenge();
    const auto p = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(n)));
    const std::size_t weg = std::min(static_cast<std::size_t>(std::max(entfernt, 0)), n - p);
    // the characters from p on lie behind the gap
    verschiebeLuecke(p);
    const std::string_view alt(text_.data() + p + lueckeLaenge_, weg);
    const int pos = static_cast<int>(p);
    if (alt == neu) {
        // The same characters again (a paste of what it replaces): the text stays as it is, but
        // a step begun with it is a step of its own, which takes back nothing.
        if (!offen_ && !neu.empty()) {
            rueck_ = TSchritt{pos, static_cast<int>(neu.size()), std::string(alt), {}};
            offen_ = true;
        }
        return;
    }
    if (offen_ && rueck_ && pos >= rueck_->Von && pos + static_cast<int>(weg) <= rueck_->Von + rueck_->NeuAnzahl) {
        rueck_->NeuAnzahl += static_cast<int>(neu.size()) - static_cast<int>(weg);
    } else {
        rueck_ = TSchritt{pos, static_cast<int>(neu.size()), std::string(alt), {}};
    }
    offen_ = true;
    ersetzeKlar(p, weg, neu);
}

void TNotizText::AbsaetzeGeaendert(int vonAbsatz, int bisAbsatzAlt, std::vector<TAbsatz> neu)
{
    if (klar_)
        throw std::logic_error("AbsaetzeGeaendert: the text is plain");
    const int n = static_cast<int>(absaetze_.size());
    vonAbsatz = std::clamp(vonAbsatz, 0, n - 1);
    bisAbsatzAlt = std::clamp(bisAbsatzAlt, vonAbsatz, n - 1);
    if (neu.empty())
        neu.emplace_back();
    const auto anfang = absaetze_.begin() + vonAbsatz, ende = absaetze_.begin() + bisAbsatzAlt + 1;
    if (std::equal(anfang, ende, neu.begin(), neu.end()))
        return;
    const int altAnzahl = bisAbsatzAlt - vonAbsatz + 1;
    if (offen_ && rueck_ && vonAbsatz >= rueck_->Von && bisAbsatzAlt < rueck_->Von + rueck_->NeuAnzahl) {
        rueck_->NeuAnzahl += static_cast<int>(neu.size()) - altAnzahl;
    } else {
        rueck_ = TSchritt{vonAbsatz, static_cast<int>(neu.size()), {}, std::vector<TAbsatz>(anfang, ende)};
    }
    offen_ = true;
    ++stand_;
    const auto stelle = absaetze_.erase(anfang, ende);
    absaetze_.insert(stelle, std::make_move_iterator(neu.begin()), std::make_move_iterator(neu.end()));
}

TRichText TNotizText::Teil(int von, int bis, const TZeichenFormat& format) const
{
    const int n = Laenge();
    von = std::clamp(von, 0, n);
    bis = std::clamp(bis, von, n);
    if (klar_)
        return AusKlartext(std::string_view(klar()).substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von)),
                           format);
    TRichText teil;
    const int erster = AbsatzBei(von);
    int anfang = AbsatzAnfang(erster);
    for (auto i = static_cast<std::size_t>(erster); i < absaetze_.size() && anfang <= bis; ++i) {
        const TAbsatz& absatz = absaetze_[i];
        const int laenge = absatzLaenge(absatz);
        const int a = std::max(von - anfang, 0), e = std::min(bis - anfang, laenge);
        TAbsatz stueck;
        stueck.Ausrichtung = absatz.Ausrichtung;
        stueck.Aufzaehlung = absatz.Aufzaehlung;
        int stelle = 0;
        for (const auto& lauf : absatz.Laeufe) {
            const int l = static_cast<int>(lauf.Text.size());
            const int va = std::clamp(a - stelle, 0, l), ve = std::clamp(e - stelle, 0, l);
            if (ve > va)
                stueck.Laeufe.push_back({lauf.Text.substr(static_cast<std::size_t>(va), static_cast<std::size_t>(ve - va)),
                                         lauf.Format});
            stelle += l;
        }
        teil.Absaetze.push_back(std::move(stueck));
        anfang += laenge + 1;
    }
    if (teil.Absaetze.empty())
        teil.Absaetze.emplace_back();
    return teil;
}

std::optional<TFundstelle> TNotizText::Finde(std::string_view such, int start, const TSuchOptionen& optionen) const
{
    const TSucher sucher(such, optionen);
    if (klar_)
        return sucher.Finde(klar(), start);
    return sucher.Finde(Zeichen(), start);
}

void TNotizText::ersetzeImAbsatz(TAbsatz& absatz, int offset, int laenge, std::string_view ersatz)
{
    // The replacement takes the first replaced character's format; without one the format of
    // the character before it, else the paragraph's first.
    TZeichenFormat ersatzFormat = absatz.Laeufe.empty() ? TZeichenFormat{} : absatz.Laeufe.front().Format;
    {
        const int zeichen = laenge > 0 ? offset : offset - 1;
        int stelle = 0;
        for (const auto& lauf : absatz.Laeufe) {
            const int n = static_cast<int>(lauf.Text.size());
            if (zeichen >= stelle && zeichen < stelle + n) {
                ersatzFormat = lauf.Format;
                break;
            }
            stelle += n;
        }
    }
    std::vector<TTextLauf> neu;
    bool eingefuegt = false;
    int stelle = 0;
    for (const auto& lauf : absatz.Laeufe) {
        const int n = static_cast<int>(lauf.Text.size());
        const int von = std::clamp(offset - stelle, 0, n), bis = std::clamp(offset + laenge - stelle, 0, n);
        if (von > 0)
            neu.push_back({lauf.Text.substr(0, static_cast<std::size_t>(von)), lauf.Format});
        if (!eingefuegt && offset + laenge <= stelle + n) {
            neu.push_back({std::string(ersatz), ersatzFormat});
            eingefuegt = true;
        }
        if (bis < n)
            neu.push_back({lauf.Text.substr(static_cast<std::size_t>(bis)), lauf.Format});
        stelle += n;
    }
    if (!eingefuegt)
        neu.push_back({std::string(ersatz), ersatzFormat});
    // neighbouring runs of one format become one
    std::vector<TTextLauf> zusammen;
    for (auto& lauf : neu) {
        if (lauf.Text.empty())
            continue;
        if (!zusammen.empty() && zusammen.back().Format == lauf.Format)
            zusammen.back().Text += lauf.Text;
        else
            zusammen.push_back(std::move(lauf));
    }
    absatz.Laeufe = std::move(zusammen);
}

void TNotizText::Ersetze(int position, int laenge, std::string_view ersatz)
{
    if (ersatz.find('\n') != std::string_view::npos || ersatz.find('\r') != std::string_view::npos)
        throw std::invalid_argument("Ersetze: a replacement holds no line break");
    NeuerSchritt();
    if (klar_) {
        Geaendert(position, laenge, ersatz);
    } else {
        const int absatz = AbsatzBei(position);
        TAbsatz neu = absaetze_[static_cast<std::size_t>(absatz)];
        ersetzeImAbsatz(neu, position - AbsatzAnfang(absatz), laenge, ersatz);
        AbsaetzeGeaendert(absatz, absatz, {std::move(neu)});
    }
    NeuerSchritt();
}

int TNotizText::ErsetzeAlle(std::string_view such, std::string_view ersatz, int start, const TSuchOptionen& optionen,
                            std::vector<int>* stellen)
{
    if (ersatz.find('\n') != std::string_view::npos || ersatz.find('\r') != std::string_view::npos)
        throw std::invalid_argument("ErsetzeAlle: a replacement holds no line break");
    // all matches in the text as it is; each is replaced in its place
    const std::string zeichen = klar_ ? std::string() : Zeichen();
    const std::string_view in = klar_ ? std::string_view(klar()) : std::string_view(zeichen);
    std::vector<TFundstelle> funde;
    const TSucher sucher(such, optionen);
    for (auto f = sucher.Finde(in, start); f; f = sucher.Finde(in, f->Position + f->Laenge))
        funde.push_back(*f);
    if (funde.empty())
        return 0;
    const int verschiebung = static_cast<int>(ersatz.size()) - static_cast<int>(such.size());
    NeuerSchritt();
    if (klar_) {
        const int von = funde.front().Position, bis = funde.back().Position + funde.back().Laenge;
        // Over most of a long text the new text is made whole, and the old one becomes the undo
        // step as it is: no copy of it is made.
        const bool ganz = static_cast<std::size_t>(bis - von) > GanzAb && 2 * static_cast<std::size_t>(bis - von) > in.size();
        std::string neu;
        neu.reserve((ganz ? in.size() + TippReserve(in.size()) : static_cast<std::size_t>(bis - von)) +
                    funde.size() * ersatz.size());
        if (ganz)
            neu.append(in, 0, static_cast<std::size_t>(von));
        int p = von;
        for (const auto& f : funde) {
            neu.append(in, static_cast<std::size_t>(p), static_cast<std::size_t>(f.Position - p));
            neu.append(ersatz);
            p = f.Position + f.Laenge;
        }
        if (ganz) {
            neu.append(in, static_cast<std::size_t>(bis));
            rueck_ = TSchritt{0, static_cast<int>(neu.size()), std::move(text_), {}, true};
            offen_ = true;
            ++stand_;
            klarGanz(std::move(neu));
        } else {
            Geaendert(von, bis - von, neu);
        }
    } else {
        const int erster = AbsatzBei(funde.front().Position), letzter = AbsatzBei(funde.back().Position);
        std::vector<TAbsatz> neu(absaetze_.begin() + erster, absaetze_.begin() + letzter + 1);
        // from the back, so that the earlier positions stay valid
        for (auto f = funde.rbegin(); f != funde.rend(); ++f) {
            const int absatz = AbsatzBei(f->Position);
            ersetzeImAbsatz(neu[static_cast<std::size_t>(absatz - erster)], f->Position - AbsatzAnfang(absatz), f->Laenge,
                            ersatz);
        }
        AbsaetzeGeaendert(erster, letzter, std::move(neu));
    }
    NeuerSchritt();
    if (stellen != nullptr) {
        stellen->clear();
        for (std::size_t i = 0; i < funde.size(); ++i)
            stellen->push_back(funde[i].Position + static_cast<int>(i) * verschiebung);
    }
    return static_cast<int>(funde.size());
}

std::optional<TTextAenderung> TNotizText::Rueckgaengig()
{
    if (!rueck_)
        return std::nullopt;
    TSchritt s = std::move(*rueck_);
    VergissRueckgaengig();
    TTextAenderung a;
    if (klar_) {
        a.Position = s.Von;
        a.Anzahl = s.NeuAnzahl;
        if (s.Ganz) {
            a.Ganz = true;
            ++stand_;
            klarGanz(std::move(s.AltKlar));
            return a;
        }
        a.Klartext = s.AltKlar;
        ersetzeKlar(static_cast<std::size_t>(s.Von), static_cast<std::size_t>(s.NeuAnzahl), s.AltKlar);
        return a;
    }
    a.MitFormaten = true;
    a.Position = AbsatzAnfang(s.Von);
    a.Anzahl = s.NeuAnzahl - 1;
    for (int i = s.Von; i < s.Von + s.NeuAnzahl; ++i)
        a.Anzahl += absatzLaenge(absaetze_[static_cast<std::size_t>(i)]);
    a.Absaetze = s.AltAbsaetze;
    ++stand_;
    const auto anfang = absaetze_.begin() + s.Von;
    const auto stelle = absaetze_.erase(anfang, anfang + s.NeuAnzahl);
    absaetze_.insert(stelle, std::make_move_iterator(s.AltAbsaetze.begin()), std::make_move_iterator(s.AltAbsaetze.end()));
    return a;
}

void TNotizText::VergissRueckgaengig()
{
    rueck_.reset();
    offen_ = false;
}

} // namespace veltocam::editor
