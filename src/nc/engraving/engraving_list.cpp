/*
 * Keeps a list of engraved texts together with the page they are edited on. The editing commands
 * change the page, store it as the current item's parameter text and rebuild the strokes from that
 * text; the grid rows repeat the item texts and can serve as the text source instead. Liste holds
 * plain pointers to objects that Daten_ owns, so both must be changed together. BeschriftungAktiv
 * blocks storing and rebuilding while the page is being filled. A separate function works on
 * program lines and exchanges the marked engraving block in them.
 */
#include "nc/engraving/engraving_list.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "job/tool_table.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "nc/engraving/engraving_nc.h"
#include "platform/ini_text.h"
#include "platform/numbers.h"
#include "platform/utilities.h"

namespace veltocam::nc {

TBeschriftungsModell::TBeschriftungsModell(drawing::TTTFToVectorConverter& Konverter) : Konverter_(Konverter) {}

// ItemIndex is a public field, so it is checked against the list on each call. The result can be
// null for an index out of range and also for an entry without an object.
drawing::TBeschriftungData* TBeschriftungsModell::Aktuell() const
{
    if (ItemIndex < 0 || ItemIndex >= static_cast<int>(Liste.size()))
        return nullptr;
    return Liste[static_cast<std::size_t>(ItemIndex)].Objekt;
}

namespace {

std::string BeschriftungsQuelltext(const drawing::TBeschriftungsListe& Liste,
                                   const std::vector<std::array<std::string, 2>>& Raster, std::size_t n,
                                   bool AusEintraegen)
{
    if (AusEintraegen)
        return n < Liste.size() && Liste[n].Objekt != nullptr ? Liste[n].Objekt->Text : std::string();
    // Row 0 is the header, so item 0 needs at least two rows. Testing n + 2 against the size
    // avoids subtracting from an unsigned size that may be 0.
    return n + 2 <= Raster.size() ? Raster[n + 1][1] : std::string();
}

} // namespace

std::string TBeschriftungsModell::Quelltext(std::size_t n) const
{
    return BeschriftungsQuelltext(Liste, StringGridB, n, U.SeiteBeschriftung);
}

std::vector<std::string> TBeschriftungsModell::Quelltexte() const { return Quelltexte(U.SeiteBeschriftung); }

std::vector<std::string> TBeschriftungsModell::Quelltexte(bool AusEintraegen) const
{
    std::vector<std::string> t;
    for (std::size_t n = 0; n < Liste.size(); ++n)
        t.push_back(BeschriftungsQuelltext(Liste, StringGridB, n, AusEintraegen));
    return t;
}

TBeschriftungsWerkzeugTexte TBeschriftungsModell::WerkzeugTexte() const
{
    namespace sp = job::werkzeug_spalte;
    TBeschriftungsWerkzeugTexte t;
    // Without a table or a chosen tool the three texts stay empty; the tags are still written
    // around them, so the parameter text keeps its form.
    if (U.Werkzeuge == nullptr || U.ComboBoxW4.empty())
        return t;
    t.Zustelltiefe = U.Werkzeuge->GetWerkzeugWert(U.ComboBoxW4, sp::Zustelltiefe);
    t.Eintauchvorschub = U.Werkzeuge->GetWerkzeugWert(U.ComboBoxW4, sp::Eintauchvorschub);
    t.Fraesvorschub = U.Werkzeuge->GetWerkzeugWert(U.ComboBoxW4, sp::Fraesvorschub);
    return t;
}

// The number in brackets is the sum of the three counts: 5 lifts, 40 lines and 12 arcs give
// "(57)". The figures are those BaueItem left for the current item.
std::string TBeschriftungsModell::LabelObjekteText(const TNCEinstellungen& Worte,
                                                   const std::string& AnzahlObjekte) const
{
    return AnzahlObjekte + " (" + std::to_string(Eilgaenge + Linien + Boegen) + ")   " + Worte.EditBG0 + "=" +
           std::to_string(Eilgaenge) + "   " + Worte.EditBG1 + "=" + std::to_string(Linien) + "   " + Worte.EditBG2 +
           "/" + Worte.EditBG3 + "=" + std::to_string(Boegen) + "   B=" + platform::RealZuFestText(Breite, 2) +
           " mm   H=" + platform::RealZuFestText(Hoehe, 2) + " mm";
}

Extended TBeschriftungsModell::SchriftWinkelSchritt(Extended Winkel, bool Auf)
{
    const Extended w = Auf ? drawing::WinkelSumme(Winkel, 5) : drawing::WinkelDifferenz(Winkel, 5);
    // Stepping up from 355 gives 0, so 360 never reaches the page.
    return w >= 360 ? 0 : w;
}

// The object lives on the heap, so the pointer in Liste stays valid when Daten_ grows. Neither
// page, grid nor strokes are touched; the caller has to store, rewrite and rebuild afterwards.
void TBeschriftungsModell::NeuLeer()
{
    Daten_.push_back(std::make_unique<drawing::TBeschriftungData>());
    Liste.push_back({"", Daten_.back().get()});
    ItemIndex = static_cast<int>(Liste.size()) - 1;
}

void TBeschriftungsModell::ListeSetzen(const std::vector<std::pair<std::string, std::string>>& TexteUndParameter)
{
    Liste.clear();
    Daten_.clear();
    ItemIndex = -1;
    for (const auto& [text, parameter] : TexteUndParameter) {
        NeuLeer();
        Liste.back().Text = platform::ZeilenumbruchEntfernen(text);
        Liste.back().Objekt->Text = text;
        Liste.back().Objekt->Parameter = parameter;
    }
    // NeuLeer made the last item current while filling the list, so the index is set back to the
    // first.
    ItemIndex = Liste.empty() ? -1 : 0;
    // The grid has to be rewritten before the rebuild, which takes its texts from there when
    // SeiteBeschriftung is off.
    SetzeBeschriftungInVorgaben();
    ListBoxZABClick(true);
}

// Storing the page also switches engraving on. The parameter text takes the tool's infeed depth
// and feeds as they stand in the table at this moment.
void TBeschriftungsModell::BeschriftungenUebergebenAnListBoxZAB()
{
    CheckBoxW4 = true;
    if (Liste.empty())
        NeuLeer();
    drawing::TBeschriftungData* item = Aktuell();
    if (item == nullptr)
        return;
    // Only the list line loses its line breaks. The item keeps them, because the stroke builder
    // starts a new line at a line feed.
    Liste[static_cast<std::size_t>(ItemIndex)].Text = platform::ZeilenumbruchEntfernen(Seite.EditZText);
    item->Text = Seite.EditZText;
    item->Parameter = BeschriftungsParameter(Seite, WerkzeugTexte());
}

void TBeschriftungsModell::SetzeBeschriftungInVorgaben()
{
    // The header is copied first because assign overwrites every row. Two rows remain even for an
    // empty list; three items give four rows, the last one named "Feld 3".
    const std::array<std::string, 2> kopf = StringGridB.empty() ? std::array<std::string, 2>{} : StringGridB[0];
    StringGridB.assign(std::max<std::size_t>(2, Liste.size() + 1), {"", ""});
    StringGridB[0] = kopf;
    for (std::size_t n = 0; n < Liste.size(); ++n)
        StringGridB[n + 1] = {"Feld " + std::to_string(n + 1), Liste[n].Objekt ? Liste[n].Objekt->Text : ""};
}

void TBeschriftungsModell::ListBoxZABClick(bool Neuaufbau)
{
    drawing::TBeschriftungData* item = Aktuell();
    if (item == nullptr)
        return;
    // While the flag is off EditZTextChange returns at once, so a change reported during filling
    // cannot store a half-filled page. It must be on again before the rebuild below, which would
    // otherwise be skipped.
    BeschriftungAktiv = false;
    Seite.EditZText = item->Text;
    SeiteAusParameter(item->Parameter, Seite);
    BeschriftungAktiv = true;
    if (Neuaufbau)
        EditZTextChange(false);
    if (U.ZeichnungSichtbar) {
        ZEditTStart = Seite.ZEditTOffset + U.ZEditPlattenStearke;
        // The lower surface counts only if it lies below the plate's top: with a plate of 18,
        // ZEditW4 15 and an offset of 0.5 the start is 15.5 instead of 18.5. BaueItem applies the
        // same rule and has to stay in step.
        if (CheckBoxW4 && U.CheckBoxW5 && U.CheckBoxWBZ && U.ZEditPlattenStearke - U.ZEditW4 > 0)
            ZEditTStart = Seite.ZEditTOffset + U.ZEditW4;
    }
}

void TBeschriftungsModell::EditZTextChange(bool MitSender)
{
    if (!BeschriftungAktiv)
        return;
    if (MitSender)
        BeschriftungenUebergebenAnListBoxZAB();
    // With MitSender only the current item is rebuilt, since the others do not depend on the page;
    // without it the whole list is.
    for (std::size_t n = 0; n < Liste.size(); ++n)
        if (!MitSender || static_cast<int>(n) == ItemIndex)
            BaueItem(n);
}

// Rebuilds one item from its stored parameter text, not from the page, so page changes must be
// stored first. Only the current item also updates the page's line width, the start height and the
// counts shown in the caption.
void TBeschriftungsModell::BaueItem(std::size_t n)
{
    drawing::TBeschriftungData* item = Liste[n].Objekt;
    if (item == nullptr)
        return;
    item->Striche.clear();
    const std::string text = Quelltext(n);
    const TBeschriftungsWerte p = LiesBeschriftungsParameter(item->Parameter);
    Extended e = GetBeschriftungBreite(U.Werkzeuge, U.ComboBoxW4);
    const bool aktuell = static_cast<int>(n) == ItemIndex;
    if (aktuell)
        Seite.ZEditZLD = e;
    // The page shows the computed width even when it is 0; the strokes then use 0.5 so that they
    // still have a width.
    if (!(e > 0))
        e = 0.5L;
    // Slots: 0 left, 1 top, 2 width, 3 height, 4 letter height, 5 start Z, 6 bottom Z, 7 angle.
    // Both Z slots stay 0 while the drawing is not shown.
    item->Werte = {};
    item->Werte[0] = p.Links;
    item->Werte[1] = p.Oben;
    item->Werte[4] = p.Schrifthoehe;
    item->Werte[7] = p.Winkel;
    if (U.ZeichnungSichtbar) {
        item->Werte[0] += U.ZEditOffsetX;
        item->Werte[1] += U.ZEditOffsetY;
        namespace sp = job::werkzeug_spalte;
        const Extended t = U.Werkzeuge != nullptr && !U.ComboBoxW4.empty()
                               ? platform::StrToFloatSicher(U.Werkzeuge->GetWerkzeugWert(U.ComboBoxW4, sp::Zustelltiefe))
                               : 0;
        if (CheckBoxW4 && U.CheckBoxW5 && U.CheckBoxWBZ && U.ZEditPlattenStearke - U.ZEditW4 > 0) {
            item->Werte[5] = U.ZEditW4 + p.OffsetZ;
            item->Werte[6] = item->Werte[5] - t;
        } else {
            // With engraving off no infeed is subtracted, so bottom and start are equal. With it
            // on, a plate of 18, no offset and an infeed of 0.3 give 18 and 17.7.
            item->Werte[5] = U.ZEditPlattenStearke + p.OffsetZ;
            item->Werte[6] = item->Werte[5] - (CheckBoxW4 ? t : 0);
        }
    }
    if (aktuell)
        ZEditTStart = item->Werte[5];
    TBeschriftungsStriche s =
        BaueBeschriftungsStriche(text, p, e, U.MmProPixel, item->Werte[0], item->Werte[1], Konverter_);
    // The extent is measured on centre lines in pixels, so one line width is added for the two
    // half widths outside: 100 pixels at 25.4 / 96 mm and a width of 0.5 give about 26.96 mm.
    // Rotation is not included.
    item->Werte[2] = s.MX * U.MmProPixel + e;
    item->Werte[3] = s.MY * U.MmProPixel + e;
    item->Striche = std::move(s.Elemente);
    item->Farbe = aktuell ? BeschriftungFarbeAktuell : BeschriftungFarbeAndere;
    if (aktuell) {
        Eilgaenge = s.Eilgaenge;
        Linien = static_cast<int>(std::count_if(item->Striche.begin(), item->Striche.end(), [](const auto& el) {
            return el->Art == drawing::entity_art::Linie;
        }));
        // Whatever is not a line after the optional arc merge counts as an arc.
        Boegen = static_cast<int>(item->Striche.size()) - Linien;
        Breite = item->Werte[2];
        Hoehe = item->Werte[3];
    }
}

// The page is not reloaded after NeuLeer, so the new item inherits text, font and all other
// settings of the page. Left 10 and lower edge 20 become 8 and 22, which keeps the copy from
// covering its source.
void TBeschriftungsModell::Neu()
{
    NeuLeer();
    BeschriftungAktiv = false;
    Seite.ZEditZLinks -= 2;
    Seite.ZEditZOben += 2;
    BeschriftungAktiv = true;
    BeschriftungenUebergebenAnListBoxZAB();
    SetzeBeschriftungInVorgaben();
    ListBoxZABClick(true);
}

bool TBeschriftungsModell::NeuVonObjekt(const drawing::TIntDxfEntity* Markiert,
                                        const std::function<std::string(const drawing::TIntDxfEntity&)>& SchriftVonStil)
{
    if (Markiert == nullptr)
        return false;
    NeuLeer();
    BeschriftungAktiv = false;
    Extended x = 0, y = 0;
    drawing::EntityStartPunkt(*Markiert, x, y);
    // The page holds positions without the drawing offset, which BaueItem adds again.
    Seite.ZEditZLinks = x - U.ZEditOffsetX;
    Seite.ZEditZOben = y - U.ZEditOffsetY;
    if (Markiert->Art == drawing::entity_art::Text) {
        const Extended b = GetBeschriftungBreite(U.Werkzeuge, U.ComboBoxW4);
        Seite.ZEditZOben -= b / 2;
        Seite.EditZText = Markiert->Text;
        // The stroke builder takes the groove width off the letter height again, so it is added
        // here to keep the drawn text height. The lower edge drops by half of it for the same
        // reason.
        Seite.ZEditZSH = b + Markiert->TextHoehe;
        // A width factor of 1.2 becomes a ratio of 20 %; rounding keeps 19.99 from being cut to
        // 19.
        Seite.SpinEditZBV = static_cast<int>(std::lround(static_cast<double>(Markiert->BreitenFaktor * 100 - 100)));
        Seite.ZEditTWinkel = Markiert->Drehung;
        Seite.SpinEditZZA = 0;
        Seite.Kursiv = false;
        Seite.Fett = false;
        // An empty std::function must not be called, as that throws. Without a name the page keeps
        // its font.
        const std::string schrift = SchriftVonStil ? SchriftVonStil(*Markiert) : std::string();
        if (!schrift.empty())
            Seite.Schriftart = schrift;
    } else {
        // The page wants the lower edge, so going down one letter height puts the text's upper
        // edge on the element's start point.
        Seite.ZEditZOben -= Seite.ZEditZSH;
    }
    BeschriftungAktiv = true;
    BeschriftungenUebergebenAnListBoxZAB();
    SetzeBeschriftungInVorgaben();
    ListBoxZABClick(true);
    return true;
}

void TBeschriftungsModell::Loeschen()
{
    if (Aktuell() != nullptr) {
        // The list entry goes first, then the owner, whose removal destroys the object; item is
        // used after that for nothing. The last remaining item becomes current, or -1 when none is
        // left.
        const auto i = static_cast<std::size_t>(ItemIndex);
        drawing::TBeschriftungData* item = Liste[i].Objekt;
        Liste.erase(Liste.begin() + static_cast<std::ptrdiff_t>(i));
        Daten_.erase(std::remove_if(Daten_.begin(), Daten_.end(), [&](const auto& d) { return d.get() == item; }),
                     Daten_.end());
        ItemIndex = static_cast<int>(Liste.size()) - 1;
        ListBoxZABClick(true);
    }
    if (Liste.empty())
        CheckBoxW4 = false;
    SetzeBeschriftungInVorgaben();
}

// The strokes already include offset, mirroring and rotation, so the copies go into the drawing
// where they are shown.
int TBeschriftungsModell::Objekte(drawing::TEntityListe& Zeichnung, const std::function<void()>& UndoLeeren)
{
    drawing::TBeschriftungData* item = Aktuell();
    if (item == nullptr)
        return -1;
    if (item->Striche.empty())
        return 0;
    int anzahl = 0;
    for (const auto& e : item->Striche) {
        if (e->Typ == 0 || (e->Typ >= 11 && e->Typ <= 14))
            continue;
        // A full copy is taken and its milling and display values are reset, so that it enters the
        // drawing as a plain element of the same shape.
        auto k = std::make_unique<drawing::TIntDxfEntity>(*e);
        k->Verweis = nullptr;
        k->Marke = 0;
        k->Flags = 0;
        k->Typ = 0;
        k->EinstiegTyp = 0;
        k->Kennung = 0;
        k->AnzeigeFarbe = -1;
        k->EndZ = 0;
        k->Z2 = 0;
        k->Z3 = 0;
        k->LinienBreite = 0;
        Zeichnung.push_back(std::move(k));
        ++anzahl;
    }
    // Deleting has to wait until the copying is done, because it destroys the item and its
    // strokes.
    Loeschen();
    if (UndoLeeren)
        UndoLeeren();
    return anzahl;
}

// Like the two methods below, this changes the page and then stores it, which creates an item if
// the list is empty and switches engraving on.
void TBeschriftungsModell::Kursiv()
{
    Seite.Kursiv = !Seite.Kursiv;
    EditZTextChange(true);
}

void TBeschriftungsModell::Fett()
{
    Seite.Fett = !Seite.Fett;
    EditZTextChange(true);
}

void TBeschriftungsModell::SchriftartWaehlen(const std::string& Name)
{
    Seite.Schriftart = Name;
    EditZTextChange(true);
}

namespace beschriftung_ersetzen_detail {

std::string Gross(std::string T)
{
    for (char& c : T)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return T;
}

// Only the line is converted here, so the markers must already be in capitals. Empty markers are
// ignored because find would see them in every line.
bool HatEines(const std::string& Zeile, const std::vector<std::string>& Marken)
{
    const std::string z = Gross(Zeile);
    return std::any_of(Marken.begin(), Marken.end(),
                       [&](const std::string& M) { return !M.empty() && z.find(M) != std::string::npos; });
}

bool IstZifferOderBlank(char c)
{
    return c == ' ' || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Numbers the new lines as the program's block-number template asks, going on from the last
// numbered line above the block.
void Nummeriere(const std::vector<std::string>& Programm, std::size_t Start, std::vector<std::string>& Neu,
                const TNCEinstellungen& E, bool AlleZeilen)
{
    const std::string& t = E.EditBSchrittD;
    const std::size_t frage = t.find('?');
    if (frage == std::string::npos)
        return;
    const char c = t[0];
    const std::string prefix = t.substr(0, frage);
    std::string suffix;
    for (std::size_t i = 1; i < t.size(); ++i)
        if (t[i] != '?')
            suffix += t[i];
    const int breite = std::max<int>(1, static_cast<int>(t.size()) - static_cast<int>(frage + 1) -
                                            static_cast<int>(suffix.size()) + 1);
    const int schritt = E.SpinEditBSchrittE;
    int nummer = E.SpinEditBSchrittB;
    // The nearest line above that starts with the template's first character sets the count: after
    // "N120 G1" and a step of 10 the next number is 130. If there is none, the configured start
    // number stays.
    for (std::size_t i = Start; i-- > 0;) {
        const std::string& z = Programm[i];
        if (z.empty() || z[0] != c)
            continue;
        const std::string feld(platform::OhneRandLeerzeichen(z.substr(1, 20)));
        std::size_t k = 0;
        while (k < feld.size() && std::isdigit(static_cast<unsigned char>(feld[k])))
            ++k;
        nummer = platform::StrToIntSicher(feld.substr(0, k)) + schritt;
        break;
    }
    // Each call uses up a number, so it may run only for a line that really gets one. With width
    // 4, 130 is padded to "N0130".
    const auto text = [&] {
        const std::string zahl = platform::FormatSicher("%." + std::to_string(breite) + "d", {std::int64_t{nummer}});
        nummer += schritt;
        return prefix + zahl + suffix;
    };
    // A literal template is replaced where it stands; an old number is cut off together with the
    // blanks behind it, so a gap must come from the suffix. Other lines get a number only with
    // AlleZeilen.
    for (std::string& z : Neu) {
        const std::size_t p = z.find(t);
        if (p != std::string::npos) {
            z.replace(p, t.size(), text());
        } else if (!z.empty() && !prefix.empty() && z.compare(0, prefix.size(), prefix) == 0) {
            if (z.size() == 1)
                continue;
            std::size_t k = prefix.size();
            while (k < z.size() && IstZifferOderBlank(z[k]))
                ++k;
            z = text() + z.substr(k);
        } else if (AlleZeilen) {
            z = text() + z;
        }
    }
}

} // namespace beschriftung_ersetzen_detail

bool ErsetzeBeschriftungInCNC(std::vector<std::string>& Programm, std::vector<std::string> NeuerBlock, TNCAusgabe& NC,
                              const TErsetzenEinstellungen& Einst, std::string& Meldung)
{
    using namespace beschriftung_ersetzen_detail;
    NC.SetzeEditBTextVariablen(0);
    const TNCWorte& w = NC.NCWorte;
    std::vector<std::string> beginn, ende, fuss;
    for (int s = 0; s < 2; ++s) {
        beginn.push_back(Gross(w.BemerkungBeginn + BeschriftungBeginnTexte[s] + w.BemerkungEnde));
        ende.push_back(Gross(w.BemerkungBeginn + BeschriftungEndeTexte[s] + w.BemerkungEnde));
        fuss.push_back(Gross(w.BemerkungVorspann + FussBeginnTexte[s] + w.BemerkungNachspann));
    }
    const std::size_t anzahl = Programm.size();
    // Default: the new block goes after the last line, so that no line is lost.
    std::size_t s = anzahl, e = anzahl == 0 ? 0 : anzahl - 1;
    bool blockGefunden = false, endeGefunden = false;
    // Searching upwards stops at the last begin marker. Until then e is overwritten by each end
    // marker met, so it ends on the one closest below that begin.
    for (std::size_t i = anzahl; i-- > 0;) {
        if (HatEines(Programm[i], ende)) {
            e = i;
            endeGefunden = true;
        }
        if (HatEines(Programm[i], beginn)) {
            s = i;
            blockGefunden = true;
            break;
        }
    }
    // Without an end marker e may still point at the last line, and replacing up to there would
    // remove the program's end. Programm is still untouched at this point.
    if (blockGefunden && !endeGefunden) {
        Meldung = "Die Beschriftung im CNC Programm hat keine Ende-Markierung!\r\n"
                  "Sie wird nicht ersetzt, damit das Programmende erhalten bleibt.";
        return false;
    }
    if (!blockGefunden) {
        for (std::size_t i = anzahl; i-- > 0;) {
            if (HatEines(Programm[i], fuss)) {
                s = i;
                e = i - 1;
                break;
            }
        }
    }
    // The tail: the lines after e (none when the block goes to the end).
    std::vector<std::string> rest;
    const std::size_t restAb = s == anzahl ? anzahl : e + 1;
    rest.assign(Programm.begin() + static_cast<std::ptrdiff_t>(restAb), Programm.end());
    const TNCEinstellungen& ein = NC.Einstellungen;
    // The axis signs are turned before the tail is appended; afterwards the kept program lines
    // would be changed too.
    if (ein.CheckBoxXAchseNegativ || ein.CheckBoxYAchseNegativ || ein.CheckBoxZAchseNegativ)
        NC.SetzeCNCAchsenNegativ(NeuerBlock);
    // The tail joins the block before numbering, so its old line numbers are renewed and run on
    // from those of the new lines.
    NeuerBlock.insert(NeuerBlock.end(), rest.begin(), rest.end());
    if (!ein.EditBSchrittD.empty() && ein.CheckBoxSchrittDAktiv)
        Nummeriere(Programm, s, NeuerBlock, ein, Einst.CheckBoxSchrittDAlleZ);
    Programm.erase(Programm.begin() + static_cast<std::ptrdiff_t>(std::min(s, anzahl)), Programm.end());
    Programm.insert(Programm.end(), NeuerBlock.begin(), NeuerBlock.end());
    Meldung.clear();
    return true;
}

} // namespace veltocam::nc
