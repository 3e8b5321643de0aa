/*
 * Writes a drawing and its machining levels as numbered sections 710 to 780 of coded lines, and
 * rebuilds both from such lines. The reader is a state machine fed one line at a time: a section
 * code selects the target, a negative code opens a record, and the codes after it fill that
 * record. Section 720 has to come before 780, because selections refer to drawing elements by
 * position. Checks that need complete tables are only noted while reading; Abschliessen settles
 * them after the last line and returns the warnings. When appending, only elements, line types,
 * layers and styles are taken over.
 */
#include "contour/project/sel_drawing.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "platform/ini_text.h"
#include "toolpath/contour_preparation.h"

namespace veltocam::contour {

using drawing::TEbeneData;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;
using drawing::TSelectListData;

namespace {

// The highest pattern number of a line type and of an element (0 continuous).
constexpr std::int32_t SelMaxMuster = 4;

// Holds references and raw element addresses, so the drawing must outlive the writer, and its
// element list must not change between construction and the last call.
class TSelZeichnungSchreiber {
public:
    // Vorgabe_ is the yardstick for entries that may be left out. The reader creates its elements
    // through the same NeueDxfEntity, so changing those defaults also changes what an omitted
    // entry means in files already saved.
    TSelZeichnungSchreiber(TSelSchreiber& S, drawing::TDxf& Z) : S_(S), Z_(Z), Vorgabe_(drawing::NeueDxfEntity(0))
    {
        // Maps each element's address to its position, so that a link can be stored as a number
        // without searching the list for every contour element.
        for (std::size_t i = 0; i < Z.Elemente.size(); ++i)
            Index_.emplace(Z.Elemente[i].get(), static_cast<std::int32_t>(i));
    }

    // Takes the element by non-const reference because saving can change it. The order of the
    // codes matters: the kind (8) has to precede the points (30 to 35), since the reader decides
    // by the kind whether to accept them.
    void SichereEntityDaten(TIntDxfEntity& E, bool MitVerweis)
    {
        const TIntDxfEntity& d = *Vorgabe_;
        // The reset acts on the element in memory, not just on the file, and has to happen before
        // the comparisons below so that they see the new values.
        if (E.Kennung == -99) {
            E.Kennung = 0;
            E.AnzeigeFarbe = -1;
            E.Marke = 0;
        }
        // Entries written only where the element differs from a new line.
        auto ganz = [&](int Code, std::int64_t Wert, std::int64_t Vorgabe) {
            if (Wert != Vorgabe)
                S_.Ganz(Code, Wert);
        };
        auto real = [&](int Code, drawing::Extended Wert, drawing::Extended Vorgabe) {
            // An exact comparison without tolerance: a value that differs only in its last digit
            // is still written, so nothing is rounded to the default.
            if (Wert != Vorgabe)
                S_.Real(Code, Wert);
        };
        S_.Marke(-2);
        // Written even when it equals the default. On appending, the reader shifts the layer while
        // reading this line; without the line the element would keep an unshifted layer.
        S_.Ganz(0, E.Layer);
        ganz(1, E.Kennung, d.Kennung);
        ganz(2, E.Marke, d.Marke);
        if (E.AnzeigeFarbe != d.AnzeigeFarbe)
            S_.Zeile(3, FarbeZuText(E.AnzeigeFarbe));
        S_.Ganz(4, E.Typ);
        S_.Ganz(5, E.Richtung);
        S_.Ganz(6, E.EinstiegTyp);
        // Only the three lowest bits go into the file, and the reader applies the same mask: 13
        // (binary 1101) is stored as 5.
        S_.Ganz(7, E.Flags & 7);
        S_.Ganz(8, E.Art);
        // A link is stored as the target's position in Z_.Elemente. A target outside that list
        // becomes -1, which the reader turns into no link without a warning; an element without a
        // link gets no line at all.
        if (MitVerweis && E.Verweis) {
            const auto it = Index_.find(E.Verweis);
            S_.Ganz(9, it == Index_.end() ? -1 : it->second);
        }
        S_.Ganz(10, E.Merkmal);
        ganz(11, E.LinienTyp, d.LinienTyp);
        real(20, E.LinienBreite, d.LinienBreite);
        real(21, E.Z2, d.Z2);
        real(22, E.EndZ, d.EndZ);
        const std::string* texte[] = {&E.Text, &E.Text2, &E.DxfName, &E.Text4};
        const std::string* vorgaben[] = {&d.Text, &d.Text2, &d.DxfName, &d.Text4};
        // Codes 23 to 26. The reader passes these four through ZeilenumbruchDekodieren, so they go
        // through EinZeilig here, unlike names, which are read back as they stand.
        for (int i = 0; i < 4; ++i)
            if (*texte[i] != *vorgaben[i])
                S_.EinZeilig(23 + i, *texte[i]);
        real(27, E.TextHoehe, d.TextHoehe);
        real(28, E.BreitenFaktor, d.BreitenFaktor);
        real(29, E.Drehung, d.Drehung);
        // The reader drops points under the same condition, so both tests must be changed
        // together.
        if (E.Art <= drawing::entity_art::Text) {
            SicherePunkt(30, E.P1);
            SicherePunkt(33, E.P2);
        }
        ganz(50, E.StyleIndex, d.StyleIndex);
        ganz(51, E.Ausrichtung, d.Ausrichtung);
        ganz(52, E.Ordnung, d.Ordnung);
        // Has to follow code 22: for version "1" the reader copies EndZ into Z3 there, and a later
        // code 53 replaces that copy.
        real(53, E.Z3, d.Z3);
    }

    // A missing list writes nothing and empty slots are skipped. The caller writes the marker that
    // tells the reader which list the elements belong to.
    void SichereListe(TEntityListe* Liste, bool MitVerweis)
    {
        if (!Liste)
            return;
        for (auto& e : *Liste)
            if (e)
                SichereEntityDaten(*e, MitVerweis);
    }

    // Occupies three consecutive codes, X, Y and Z; base 33, for example, uses 33, 34 and 35. The
    // reader computes point and axis back from the code, so the bases must keep this spacing.
    void SicherePunkt(int Code, const drawing::TPunkt3D& P)
    {
        S_.Real(Code, P.X);
        S_.Real(Code + 1, P.Y);
        S_.Real(Code + 2, P.Z);
    }

    void SichereZeichnung()
    {
        S_.Marke(710);
        S_.Real(0, Z_.AngBase);
        S_.Ganz(1, Z_.AngBaseFlag);
        // The counts in codes 2 to 6 are informative: the reader builds its lists from the record
        // markers and passes over these lines.
        S_.Ganz(2, static_cast<std::int64_t>(Z_.Elemente.size()));
        S_.Ganz(3, static_cast<std::int64_t>(Z_.LinienTypen.size()));
        S_.Ganz(4, static_cast<std::int64_t>(Z_.Layer.size()));
        S_.Ganz(5, static_cast<std::int64_t>(Z_.Bloecke.size()));
        S_.Ganz(6, static_cast<std::int64_t>(Z_.Zusatzelemente.size()));
        SicherePunkt(20, Z_.ExtMax);
        SicherePunkt(23, Z_.ExtMin);
        SicherePunkt(30, Z_.GrenzeMax);
        SicherePunkt(33, Z_.GrenzeMin);
        SicherePunkt(40, Z_.GrenzeMaxOriginal);
        SicherePunkt(43, Z_.GrenzeMinOriginal);
        S_.Ganz(50, Z_.Rand);

        S_.Marke(720);
        // Passing false leaves out code 9, so links held by drawing elements themselves are not
        // saved; only the entry lists of selections store theirs.
        SichereListe(&Z_.Elemente, false);
        S_.Marke(730);
        for (const auto& t : Z_.LinienTypen) {
            S_.Marke(-3);
            S_.Zeile(0, t->Name);
            S_.Ganz(1, t->Muster);
        }
        S_.Marke(740);
        for (const auto& l : Z_.Layer) {
            S_.Marke(-4);
            S_.Zeile(0, l->Name);
            S_.Ganz(1, l->Farbe);
            S_.Ganz(2, l->LinienTyp);
        }
        S_.Marke(750);
        for (const auto& b : Z_.Bloecke) {
            S_.Marke(-5);
            S_.Zeile(0, b->Name);
            S_.Ganz(1, b->Elemente ? static_cast<std::int64_t>(b->Elemente->size()) : 0);
            // The block's own values must come before marker -6, because the reader takes every
            // later code in the block as element data.
            SicherePunkt(2, b->Basis);
            // A missing list and an empty one both report the count 0, but only the empty one gets
            // marker -6, so the reader can tell them apart.
            if (b->Elemente) {
                S_.Marke(-6);
                SichereListe(b->Elemente.get(), false);
            }
        }
        S_.Marke(760);
        SichereListe(&Z_.Zusatzelemente, false);
        S_.Marke(770);
        for (const auto& s : Z_.Styles) {
            S_.Marke(-7);
            S_.Zeile(0, s->Name);
            S_.Zeile(1, s->Schrift);
            S_.Ganz(2, s->Flags);
            S_.Ganz(3, s->Generierung);
            S_.Real(4, s->Hoehe);
            S_.Real(5, s->BreitenFaktor);
        }
    }

    // Like the elements, the selection is not const because SichereEntityDaten may reset fields
    // while saving.
    void SichereSelectListDaten(TSelectListData& s)
    {
        S_.Marke(-12);
        S_.Ganz(0, s.Befehlstyp);
        S_.Ganz(1, s.Befehlstyp2);
        S_.Ganz(2, s.TascheBerechnet);
        S_.Ganz(3, s.Eintauchen);
        for (int i = 0; i < 3; ++i)
            S_.Ganz(4 + i, s.Anfahren[static_cast<std::size_t>(i)]);
        S_.Ganz(7, s.Option7);
        S_.Ganz(8, s.Zyklus);
        S_.Real(9, s.Verweilzeit);
        S_.Ganz(10, s.Knopf);
        S_.Ganz(11, s.Art);
        S_.Real(12, s.Schnittbreite);
        S_.Real(13, s.Rueckzug);
        S_.Zeile(14, s.Texte[0]);
        S_.Real(15, s.Helix);
        for (int i = 0; i < 3; ++i)
            S_.Real(16 + i, s.Aufmass[static_cast<std::size_t>(i)]);
        S_.Zeile(19, s.Texte[1]);
        S_.Zeile(20, s.Texte[2]);
        S_.Flag(21, s.HelixEinmal != 0);
        S_.Flag(22, s.AlsG40 != 0);
        // Written even without an entry list, since the reader regards a selection as incomplete
        // until -13 arrives. The lists below get their marker only when they exist.
        S_.Marke(-13);
        SichereListe(s.EntryListe.get(), true);
        if (s.TaschenListe) {
            S_.Marke(-14);
            SichereListe(s.TaschenListe.get(), false);
        }
        for (int i = 0; i < 3; ++i)
            if (s.WerkzeugBahnen[static_cast<std::size_t>(i)]) {
                // Counts downwards, so the three tool paths get -15, -16 and -17; the CNC lists
                // follow with -18 to -20.
                S_.Marke(-15 - i);
                SichereListe(s.WerkzeugBahnen[static_cast<std::size_t>(i)].get(), false);
            }
        for (int i = 0; i < 3; ++i)
            if (s.CNCListe[static_cast<std::size_t>(i)]) {
                S_.Marke(-18 - i);
                SichereListe(s.CNCListe[static_cast<std::size_t>(i)].get(), false);
            }
    }

    void SichereEbenenDaten(TEbeneData& e)
    {
        S_.Marke(-30);
        S_.Real(0, e.StartZ);
        S_.Real(1, e.EndZ);
        for (int i = 0; i < 3; ++i)
            S_.Real(2 + i, e.ZustellTiefe[static_cast<std::size_t>(i)]);
        for (int i = 0; i < 3; ++i)
            S_.Real(5 + i, e.WerkzeugRadius[static_cast<std::size_t>(i)]);
        // Must follow code 7: the reader also copies the third tool radius into Durchmesser, and
        // this line then puts the real value back.
        S_.Real(8, e.Durchmesser);
        S_.Ganz(10, e.Zustellungen[0]);
        S_.Ganz(11, e.Zustellungen[1]);
        S_.Ganz(12, e.AktSelektion);
        S_.Zeile(20, e.Beschreibung);
        for (int i = 0; i < 3; ++i)
            S_.Zeile(21 + i, e.Werkzeug[static_cast<std::size_t>(i)]);
        for (int i = 0; i < 3; ++i)
            S_.Flag(30 + i, e.WerkzeugAktiv[static_cast<std::size_t>(i)] != 0);
        // Written for every level and as the last of its values, because the reader takes code 33
        // as the sign that the level's data is complete.
        S_.Flag(33, e.BeschreibungInCNC != 0);
        for (auto& s : e.Selektionen)
            if (s)
                SichereSelectListDaten(*s);
    }

private:
    TSelSchreiber& S_;
    drawing::TDxf& Z_;
    std::unique_ptr<TIntDxfEntity> Vorgabe_;
    // The keys are addresses of elements owned by the drawing; they are only looked up, never
    // dereferenced.
    std::unordered_map<const TIntDxfEntity*, std::int32_t> Index_;
};

std::string SelZeilenText(std::size_t ZeilenNr)
{
    return "Zeile " + std::to_string(ZeilenNr) + ": ";
}

// Throws and so ends the loading, unlike the findings that become warnings. Callers rely on it not
// returning: they use the missing record right after the call.
[[noreturn]] void OhneDatensatz(std::size_t ZeilenNr, const char* Was)
{
    throw TSelLadeFehler(SelZeilenText(ZeilenNr) + "Wert ohne " + Was);
}

// Narrows without a range check, so 300 as std::uint8_t becomes 44. Where a wrong value would do
// harm as an index, the caller has to test it first.
template <class T>
T SelKlein(std::int32_t Wert)
{
    return static_cast<T>(Wert);
}

} // namespace

// Marker 780 is written even when there are no levels, because reading it is what clears the old
// level list on a plain load.
void SchreibeSelZeichnung(TSelSchreiber& S, drawing::TDxf& Zeichnung, drawing::TEbenenListe& Ebenen)
{
    TSelZeichnungSchreiber w(S, Zeichnung);
    w.SichereZeichnung();
    S.Marke(780);
    for (auto& e : Ebenen)
        if (e)
            w.SichereEbenenDaten(*e);
}

// Keeps references to the drawing, the levels and the caller's selection counter, so all three
// must outlive the reader.
TSelZeichnungLeser::TSelZeichnungLeser(drawing::TDxf& Zeichnung, drawing::TEbenenListe& Ebenen,
                                       std::int32_t& SelektionsZaehler, bool Anhaengen)
    : Z_(Zeichnung), Ebenen_(Ebenen), Zaehler_(SelektionsZaehler), Anhaengen_(Anhaengen)
{
    if (Anhaengen) {
        // The sizes are taken before any line is read and serve as offsets for the file's indices.
        // With 5 layers already present, layer 2 of the file becomes layer 7.
        LayerVorher_ = static_cast<std::int32_t>(Zeichnung.Layer.size());
        LinienTypenVorher_ = static_cast<std::int32_t>(Zeichnung.LinienTypen.size());
    }
}

// Returns whether the section belongs to this reader: 740 does, 745 and 790 do not. The state is
// reset before that test, so a foreign section also closes the record that was open.
bool TSelZeichnungLeser::Abschnitt(int Code)
{
    Abschnitt_ = Code;
    Marke_ = -1;
    Liste_ = nullptr;
    Element_ = nullptr;
    Block_ = nullptr;
    OffenBis_ = 0;
    if (Code < 710 || Code > 780 || Code % 10 != 0)
        return false;
    // The noted findings hold raw addresses that Abschliessen dereferences, so they are removed
    // before the levels are destroyed. A repeated 780 starts the levels afresh in the same way;
    // the drawing's other lists are not cleared here.
    if (Code == 780 && !Anhaengen_) {
        // The level lists go; nothing may point into them any longer.
        std::erase_if(LayerPruefen_, [](const auto& p) { return p.second.InEbene; });
        std::erase_if(Verwerfen_, [](const auto& p) { return p.second.InEbene; });
        EbenenAktSelektion_.clear();
        Ebenen_.clear();
        Ebene_ = nullptr;
        Selektion_ = nullptr;
    }
    return true;
}

// Element_ points to the element itself and not to its slot, so it stays valid while the list
// grows. Liste_ and ListeInEbene_ are kept so that a finding knows where its element lives.
void TSelZeichnungLeser::NeuesElement(TEntityListe& Liste, bool InEbene, std::uint8_t Art)
{
    Liste.push_back(drawing::NeueDxfEntity(Art));
    Liste_ = &Liste;
    ListeInEbene_ = InEbene;
    Element_ = Liste.back().get();
}

// Must be called before a list is destroyed or replaced; otherwise Abschliessen would follow
// addresses of deleted elements. A null list has no findings.
void TSelZeichnungLeser::VergissListe(const TEntityListe* Liste)
{
    if (!Liste)
        return;
    std::erase_if(LayerPruefen_, [&](const auto& p) { return p.second.Liste == Liste; });
    std::erase_if(Verwerfen_, [&](const auto& p) { return p.second.Liste == Liste; });
}

// Guards each element value: a value line before the first -2 of a list ends the loading instead
// of changing an element of the previous list.
TIntDxfEntity& TSelZeichnungLeser::AktElement(std::size_t ZeilenNr)
{
    if (!Element_)
        OhneDatensatz(ZeilenNr, "Element");
    return *Element_;
}

// Only notes the element. Removing it at once would shift the positions that code 9 uses for
// links. try_emplace keeps the first finding, so an element with several errors is reported once.
void TSelZeichnungLeser::Verwirf(TIntDxfEntity& E, std::size_t ZeilenNr, std::string Text)
{
    Verwerfen_.try_emplace(&E, TBefund{Liste_, ZeilenNr, std::move(Text), ListeInEbene_});
}

// Returns true for a line in one of this reader's sections, even when its code is unknown or it is
// skipped on appending, and false when the section is not its own.
bool TSelZeichnungLeser::Zeile(int Code, const std::string& Wert, std::size_t ZeilenNr)
{
    switch (Abschnitt_) {
    case 710: {
        if (Anhaengen_)
            return true;
        // The order must match the index formula below. For code 44: 24 / 10 * 2 = 4, plus 4 / 3 =
        // 1, gives entry 5, GrenzeMinOriginal, and 4 % 3 = 1 selects Y.
        drawing::TPunkt3D* punkte[] = {&Z_.ExtMax, &Z_.ExtMin, &Z_.GrenzeMax, &Z_.GrenzeMin,
                                       &Z_.GrenzeMaxOriginal, &Z_.GrenzeMinOriginal};
        if (Code == 0) {
            Z_.AngBase = SelReal(Wert, ZeilenNr);
        } else if (Code == 1) {
            Z_.AngBaseFlag = SelKlein<std::int16_t>(SelGanzzahl(Wert, ZeilenNr));
        } else if (Code == 50) {
            Z_.Rand = SelGanzzahl(Wert, ZeilenNr);
        } else if (Code >= 20 && Code <= 45 && (Code - 20) % 10 < 6) {
            // 20-25 DXF header extents, 30-35 drawing extents, 40-45 the second pair.
            drawing::TPunkt3D& p = *punkte[(Code - 20) / 10 * 2 + (Code - 20) % 10 / 3];
            const int achse = (Code - 20) % 10 % 3;
            (achse == 0 ? p.X : achse == 1 ? p.Y : p.Z) = SelReal(Wert, ZeilenNr);
        }
        return true;
    }
    case 720:
    case 760:
        if (Abschnitt_ == 760 && Anhaengen_)
            return true;
        // The kind given here is only a starting value; code 8 replaces it when the element's data
        // is read.
        if (Code == -2)
            NeuesElement(Abschnitt_ == 720 ? Z_.Elemente : Z_.Zusatzelemente, false,
                         Abschnitt_ == 720 ? drawing::entity_art::Linie : drawing::entity_art::Kreis);
        else
            LeseEntityDaten(Code, Wert, ZeilenNr);
        return true;
    case 730:
        if (Code == -3) {
            Z_.LinienTypen.push_back(std::make_unique<drawing::TIntDxfLineType>());
            Marke_ = -3;
        } else if (Code == 0 || Code == 1) {
            // Abschnitt resets Marke_, so a value without its own -3 is refused even when the list
            // already has entries. Otherwise back() would overwrite a line type that was there
            // before.
            if (Marke_ != -3)
                OhneDatensatz(ZeilenNr, "Linientyp");
            auto& t = *Z_.LinienTypen.back();
            if (Code == 0) {
                t.Name = Wert;
            } else {
                const std::int32_t m = SelGanzzahl(Wert, ZeilenNr);
                if (m < 0 || m > SelMaxMuster)
                    Meldungen_.push_back(SelZeilenText(ZeilenNr) + "Linienmuster " + Wert + " ung\xFCltig, 0 gesetzt");
                // An unusable pattern costs only the pattern: 7 becomes 0 with a message, and the
                // line type stays so that later indices still fit.
                t.Muster = m < 0 || m > SelMaxMuster ? 0 : SelKlein<std::uint8_t>(m);
            }
        }
        return true;
    case 740:
        if (Code == -4) {
            Z_.Layer.push_back(drawing::NeuerDxfLayer());
            Marke_ = -4;
        } else if (Code >= 0 && Code <= 2) {
            if (Marke_ != -4)
                OhneDatensatz(ZeilenNr, "Layer");
            auto& l = *Z_.Layer.back();
            if (Code == 0) {
                l.Name = Wert;
            } else if (Code == 1) {
                l.Farbe = SelKlein<std::int16_t>(SelGanzzahl(Wert, ZeilenNr));
            } else {
                const std::int32_t t = SelGanzzahl(Wert, ZeilenNr) + LinienTypenVorher_;
                // Out-of-range values become -1, which Abschliessen reports and replaces by 0.
                // Narrowing directly could turn 65537 into the valid-looking index 1.
                l.LinienTyp = t >= 0 && t <= 32767 ? SelKlein<std::int16_t>(t) : std::int16_t{-1};
                LayerLinienTypen_.emplace_back(&l, ZeilenNr);
            }
        }
        return true;
    case 750:
        if (Anhaengen_)
            return true;
        if (Code == -5) {
            Z_.Bloecke.push_back(std::make_unique<drawing::TIntDxfBlocks>());
            Block_ = Z_.Bloecke.back().get();
            // Without a list the codes belong to the block, after -6 to its elements: code 2 is
            // Basis.X before the marker and an element's Marke after it.
            Liste_ = nullptr;
            Element_ = nullptr;
        } else if (!Block_) {
            // Value lines before the first block are ignored.
        } else if (Code == -6) {
            VergissListe(Block_->Elemente.get());
            Block_->Elemente = std::make_unique<TEntityListe>();
            Liste_ = Block_->Elemente.get();
            ListeInEbene_ = false;
            Element_ = nullptr;
        } else if (Liste_) {
            if (Code == -2)
                NeuesElement(*Liste_, false, drawing::entity_art::Linie);
            else
                LeseEntityDaten(Code, Wert, ZeilenNr);
        } else if (Code == 0) {
            // The name also resets the base point, so it must come before codes 2 to 4, as the
            // writer puts it.
            Block_->Name = Wert;
            Block_->Basis = drawing::TPunkt3D{};
        } else if (Code >= 2 && Code <= 4) {
            const long double v = SelReal(Wert, ZeilenNr);
            (Code == 2 ? Block_->Basis.X : Code == 3 ? Block_->Basis.Y : Block_->Basis.Z) = v;
        }
        return true;
    case 770:
        if (Code == -7) {
            Z_.Styles.push_back(std::make_unique<drawing::TIntDxfStyle>());
            Marke_ = -7;
        } else if (Code >= 0 && Code <= 5) {
            if (Marke_ != -7)
                OhneDatensatz(ZeilenNr, "Schriftstil");
            auto& s = *Z_.Styles.back();
            switch (Code) {
            case 0: s.Name = Wert; break;
            case 1: s.Schrift = Wert; break;
            case 2: s.Flags = SelGanzzahl(Wert, ZeilenNr); break;
            case 3: s.Generierung = SelGanzzahl(Wert, ZeilenNr); break;
            case 4: s.Hoehe = SelReal(Wert, ZeilenNr); break;
            default: s.BreitenFaktor = SelReal(Wert, ZeilenNr); break;
            }
        }
        return true;
    case 780:
        if (!Anhaengen_)
            LeseEbenenZeile(Code, Wert, ZeilenNr);
        return true;
    default:
        return false;
    }
}

// Works through a nesting of level (-30), selection (-12), list (-13 to -20) and element (-2).
// Marke_ tells which record receives plain values. OffenBis_ holds the code that completes the
// record being read, and 0 when nothing is pending.
void TSelZeichnungLeser::LeseEbenenZeile(int Code, const std::string& Wert, std::size_t ZeilenNr)
{
    if (Code == -30) {
        Ebenen_.push_back(drawing::NeueEbeneData());
        Ebene_ = Ebenen_.back().get();
        // Without this, a list marker placed before the new level's first selection would fill the
        // last selection of the previous level.
        Selektion_ = nullptr;
        Marke_ = -30;
        Element_ = nullptr;
        OffenBis_ = 33;
        return;
    }
    if (Code == -12) {
        if (!Ebene_)
            OhneDatensatz(ZeilenNr, "Ebene");
        auto s = drawing::NeueSelectListData();
        // The counter belongs to the caller, so the numbering continues from whatever value it had
        // before this load.
        s->Laufnummer = Zaehler_++;
        Selektion_ = s.get();
        Ebene_->Selektionen.push_back(std::move(s));
        Marke_ = -12;
        Element_ = nullptr;
        OffenBis_ = -13; // the element list marker always follows a selection's entries
        return;
    }
    if (Code <= -13 && Code >= -20) {
        if (!Selektion_)
            OhneDatensatz(ZeilenNr, "Selektion");
        TSelectListData& s = *Selektion_;
        drawing::TEntityListePtr* liste = nullptr;
        // Marker -13 leaves liste null: an existing entry list is kept and a repeated marker adds
        // to it, while the other markers start a new list.
        if (Code == -13) {
            if (!s.EntryListe)
                s.EntryListe = std::make_unique<TEntityListe>();
        } else if (Code == -14) {
            liste = &s.TaschenListe;
        } else if (Code >= -17) {
            // Turns the marker back into an index: -15 gives 0 and -17 gives 2. The CNC lists do
            // the same from -18.
            liste = &s.WerkzeugBahnen[static_cast<std::size_t>(-15 - Code)];
        } else {
            liste = &s.CNCListe[static_cast<std::size_t>(-18 - Code)];
        }
        if (liste) {
            // A repeated marker replaces its list; the old one's elements go with it.
            VergissListe(liste->get());
            *liste = std::make_unique<TEntityListe>();
        }
        Liste_ = liste ? liste->get() : s.EntryListe.get();
        // Lets Abschnitt find and drop the findings of these elements when a further 780 clears
        // the levels.
        ListeInEbene_ = true;
        Element_ = nullptr;
        Marke_ = Code;
        OffenBis_ = 0; // an empty list is whole
        return;
    }
    // The default branch is reached only after a list marker, so Liste_ is set there. An element
    // marker directly after -30 or -12 has no list to go to and is ignored by the value readers.
    switch (Marke_) {
    case -1:
        return; // value lines before the first level are ignored
    case -30:
        LeseEbenenDaten(Code, Wert, ZeilenNr);
        break;
    case -12:
        LeseSelectListDaten(Code, Wert, ZeilenNr);
        break;
    default:
        if (Code == -2) {
            NeuesElement(*Liste_, true, drawing::entity_art::Linie);
            OffenBis_ = 35; // an element ends with its points
            return;
        }
        LeseEntityDaten(Code, Wert, ZeilenNr);
        break;
    }
    // Plain values can complete a level (33) or an element (35); a selection is completed by its
    // list marker above. With nothing pending, code 0 also matches, which changes nothing.
    if (Code == OffenBis_)
        OffenBis_ = 0;
}

// The counterpart of SichereEntityDaten: both must use the same codes. An entry that is absent
// leaves the default of the new element, and unknown codes are ignored.
void TSelZeichnungLeser::LeseEntityDaten(int Code, const std::string& Wert, std::size_t ZeilenNr)
{
    // The conversions run only when called, so the value of an unknown code is never examined.
    auto ganz = [&] { return SelGanzzahl(Wert, ZeilenNr); };
    auto real = [&] { return SelReal(Wert, ZeilenNr); };
    switch (Code) {
    case 0: {
        TIntDxfEntity& e = AktElement(ZeilenNr);
        // Added in 64 bits, so a huge number in the file cannot overflow before the range test.
        const std::int64_t l = static_cast<std::int64_t>(ganz()) + LayerVorher_;
        if (l < 0 || l > 32767) {
            Verwirf(e, ZeilenNr, "Layer " + Wert + " ung\xFCltig");
            return;
        }
        e.Layer = SelKlein<std::int16_t>(static_cast<std::int32_t>(l));
        // The layer table comes after the elements, so the upper limit is checked in Abschliessen.
        // Layer 0 is accepted even without any layer. A repeated code 0 replaces or cancels the
        // earlier note.
        if (l != 0)
            LayerPruefen_.insert_or_assign(&e, TBefund{Liste_, ZeilenNr, "Layer " + Wert + " ung\xFCltig", ListeInEbene_});
        else
            LayerPruefen_.erase(&e);
        return;
    }
    case 1: AktElement(ZeilenNr).Kennung = ganz(); return;
    case 2: {
        TIntDxfEntity& e = AktElement(ZeilenNr);
        const std::int32_t m = ganz();
        if (!Anhaengen_)
            e.Marke = m;
        return;
    }
    case 3: {
        TIntDxfEntity& e = AktElement(ZeilenNr);
        const auto f = TextZuFarbe(Wert);
        // An unreadable colour ends the loading, whereas a bad layer or kind costs only the
        // element.
        if (!f)
            throw TSelLadeFehler(SelZeilenText(ZeilenNr) + "'" + Wert + "' ist keine Farbe");
        e.AnzeigeFarbe = *f;
        return;
    }
    case 4: AktElement(ZeilenNr).Typ = SelKlein<std::uint8_t>(ganz()); return;
    case 5: AktElement(ZeilenNr).Richtung = SelKlein<std::uint8_t>(ganz()); return;
    case 6: AktElement(ZeilenNr).EinstiegTyp = SelKlein<std::uint8_t>(ganz()); return;
    case 7: AktElement(ZeilenNr).Flags = SelKlein<std::uint8_t>(ganz() & 7); return;
    case 8: {
        TIntDxfEntity& e = AktElement(ZeilenNr);
        const std::int32_t a = ganz();
        // Tested before narrowing, since -1 would otherwise become 255. The element keeps its
        // starting kind until Abschliessen removes it.
        if (a < 0 || a > drawing::entity_art::Text)
            Verwirf(e, ZeilenNr, "Elementart " + Wert + " ung\xFCltig");
        else
            e.Art = SelKlein<std::uint8_t>(a);
        return;
    }
    case 9: {
        TIntDxfEntity& e = AktElement(ZeilenNr);
        const std::int32_t i = ganz();
        // The number counts the elements of the file alone; in a drawing that already has elements
        // it would point to the wrong one.
        if (Anhaengen_)
            return;
        // A link needs an existing position and must not lead to the element itself. With 10
        // elements, 9 is accepted and 10 is removed with a message, but the element stays.
        if (i == -1) {
            e.Verweis = nullptr;
        } else if (i >= 0 && static_cast<std::size_t>(i) < Z_.Elemente.size() && Z_.Elemente[static_cast<std::size_t>(i)].get() != &e) {
            e.Verweis = Z_.Elemente[static_cast<std::size_t>(i)].get();
        } else {
            e.Verweis = nullptr;
            Meldungen_.push_back(SelZeilenText(ZeilenNr) + "Verweis " + Wert + " ung\xFCltig, entfernt");
        }
        return;
    }
    case 10: AktElement(ZeilenNr).Merkmal = SelKlein<std::uint8_t>(ganz()); return;
    case 11: {
        TIntDxfEntity& e = AktElement(ZeilenNr);
        const std::int32_t t = ganz();
        // This is a pattern number from 0 to 4, not an index into the line type table, so it is
        // not shifted on appending.
        if (t < 0 || t > SelMaxMuster)
            Verwirf(e, ZeilenNr, "Linientyp " + Wert + " ung\xFCltig");
        else
            e.LinienTyp = SelKlein<std::uint8_t>(t);
        return;
    }
    case 20: AktElement(ZeilenNr).LinienBreite = real(); return;
    case 21: AktElement(ZeilenNr).Z2 = real(); return;
    case 22: {
        TIntDxfEntity& e = AktElement(ZeilenNr);
        e.EndZ = real();
        if (Version == "1")
            e.Z3 = e.EndZ;
        return;
    }
    case 23: AktElement(ZeilenNr).Text = platform::ZeilenumbruchDekodieren(Wert); return;
    case 24: AktElement(ZeilenNr).Text2 = platform::ZeilenumbruchDekodieren(Wert); return;
    case 25: AktElement(ZeilenNr).DxfName = platform::ZeilenumbruchDekodieren(Wert); return;
    case 26: AktElement(ZeilenNr).Text4 = platform::ZeilenumbruchDekodieren(Wert); return;
    case 27: AktElement(ZeilenNr).TextHoehe = real(); return;
    case 28: AktElement(ZeilenNr).BreitenFaktor = real(); return;
    case 29: AktElement(ZeilenNr).Drehung = real(); return;
    case 30: case 31: case 32: case 33: case 34: case 35: {
        TIntDxfEntity& e = AktElement(ZeilenNr);
        // Converted before the kind is tested, so the value is examined even when the point is
        // then dropped.
        const long double v = real();
        if (e.Art > drawing::entity_art::Text)
            return;
        drawing::TPunkt3D& p = Code < 33 ? e.P1 : e.P2;
        // Code 34 belongs to P2, and (34 - 30) % 3 = 1 selects Y.
        const int achse = (Code - 30) % 3;
        (achse == 0 ? p.X : achse == 1 ? p.Y : p.Z) = v;
        return;
    }
    case 50: AktElement(ZeilenNr).StyleIndex = ganz(); return;
    case 51: AktElement(ZeilenNr).Ausrichtung = ganz(); return;
    case 52: AktElement(ZeilenNr).Ordnung = ganz(); return;
    case 53: AktElement(ZeilenNr).Z3 = real(); return;
    default:
        return;
    }
}

void TSelZeichnungLeser::LeseEbenenDaten(int Code, const std::string& Wert, std::size_t ZeilenNr)
{
    // Never null here: Marke_ is -30 only after a level was created. The same holds for Selektion_
    // and marker -12 in LeseSelectListDaten.
    TEbeneData& e = *Ebene_;
    auto real = [&] { return static_cast<double>(SelReal(Wert, ZeilenNr)); };
    switch (Code) {
    case 0: e.StartZ = real(); return;
    case 1: e.EndZ = real(); return;
    case 2: case 3: case 4: e.ZustellTiefe[static_cast<std::size_t>(Code - 2)] = real(); return;
    case 5: case 6: e.WerkzeugRadius[static_cast<std::size_t>(Code - 5)] = real(); return;
    // Gives a file without code 8 a value for Durchmesser; where code 8 follows, it wins.
    case 7: e.WerkzeugRadius[2] = real(); e.Durchmesser = e.WerkzeugRadius[2]; return;
    case 8: e.Durchmesser = real(); return;
    case 10: case 11: e.Zustellungen[static_cast<std::size_t>(Code - 10)] = SelGanzzahl(Wert, ZeilenNr); return;
    case 12:
        e.AktSelektion = SelGanzzahl(Wert, ZeilenNr);
        // The level's selections follow later in the file, so the index cannot be judged yet and
        // is noted with its line for Abschliessen.
        EbenenAktSelektion_.emplace_back(&e, ZeilenNr);
        return;
    case 20: e.Beschreibung = Wert; return;
    case 21: case 22: case 23: e.Werkzeug[static_cast<std::size_t>(Code - 21)] = Wert; return;
    case 30: case 31: case 32: e.WerkzeugAktiv[static_cast<std::size_t>(Code - 30)] = SelFlag(Wert) ? 1 : 0; return;
    case 33: e.BeschreibungInCNC = SelFlag(Wert) ? 1 : 0; return;
    default: return;
    }
}

// The counterpart of SichereSelectListDaten. The three texts are not consecutive: they use codes
// 14, 19 and 20.
void TSelZeichnungLeser::LeseSelectListDaten(int Code, const std::string& Wert, std::size_t ZeilenNr)
{
    TSelectListData& s = *Selektion_;
    auto ganz = [&] { return SelGanzzahl(Wert, ZeilenNr); };
    auto real = [&] { return static_cast<double>(SelReal(Wert, ZeilenNr)); };
    switch (Code) {
    case 0: s.Befehlstyp = SelKlein<std::uint8_t>(ganz()); return;
    case 1: s.Befehlstyp2 = SelKlein<std::uint8_t>(ganz()); return;
    case 2: s.TascheBerechnet = SelKlein<std::uint8_t>(ganz()); return;
    case 3: s.Eintauchen = SelKlein<std::uint8_t>(ganz()); return;
    case 4: case 5: case 6: s.Anfahren[static_cast<std::size_t>(Code - 4)] = SelKlein<std::uint8_t>(ganz()); return;
    case 7: s.Option7 = SelKlein<std::uint8_t>(ganz()); return;
    case 8: s.Zyklus = SelKlein<std::uint8_t>(ganz()); return;
    case 9: s.Verweilzeit = real(); return;
    case 10: s.Knopf = ganz(); return;
    case 11: s.Art = ganz(); return;
    case 12: s.Schnittbreite = real(); return;
    case 13: s.Rueckzug = real(); return;
    case 14: s.Texte[0] = Wert; return;
    case 15: s.Helix = real(); return;
    case 16: case 17: case 18: s.Aufmass[static_cast<std::size_t>(Code - 16)] = real(); return;
    case 19: s.Texte[1] = Wert; return;
    case 20: s.Texte[2] = Wert; return;
    case 21: s.HelixEinmal = SelFlag(Wert) ? 1 : 0; return;
    case 22: s.AlsG40 = SelFlag(Wert) ? 1 : 0; return;
    default: return;
    }
}

// Call it after the last line. The order inside matters: elements with bad layers join the
// rejected ones first, then all of these are removed, and only then are the contours judged. The
// notes are emptied on the way, so a second call does not repeat warnings.
void TSelZeichnungLeser::Abschliessen(std::vector<std::string>& Warnungen)
{
    // Pairs of line number and text for sorting. The messages collected while reading get 0 and
    // therefore come first; their line number is only in the text.
    std::vector<std::pair<std::size_t, std::string>> befunde;
    for (auto& m : Meldungen_)
        befunde.emplace_back(0, std::move(m));
    Meldungen_.clear();
    // Counts the layers present before appending as well, matching the shifted indices. With 3
    // layers, layer 2 is valid and layer 3 removes the element.
    const auto layerAnzahl = static_cast<std::int64_t>(Z_.Layer.size());
    for (auto& [e, b] : LayerPruefen_)
        if (e->Layer >= layerAnzahl && !Verwerfen_.count(e))
            Verwerfen_.emplace(e, b);
    LayerPruefen_.clear();

    // Remove the unusable elements from their lists and every link to them.
    std::unordered_set<const TIntDxfEntity*> weg;
    std::unordered_map<TEntityListe*, bool> listen;
    for (auto& [e, b] : Verwerfen_) {
        weg.insert(e);
        listen[b.Liste] = true;
        befunde.emplace_back(b.ZeilenNr, SelZeilenText(b.ZeilenNr) + b.Text + ", Element entfernt");
    }
    Verwerfen_.clear();
    if (!weg.empty()) {
        for (auto& [liste, _] : listen)
            if (liste)
                std::erase_if(*liste, [&](const auto& e) { return weg.count(e.get()) != 0; });
        // Runs after the elements are deleted, so it compares addresses only and never looks into
        // a linked element. Links left in place would point to freed memory.
        auto verweiseLoesen = [&](TEntityListe* liste) {
            if (liste)
                for (auto& e : *liste)
                    if (e && e->Verweis && weg.count(e->Verweis))
                        e->Verweis = nullptr;
        };
        verweiseLoesen(&Z_.Elemente);
        for (auto& ebene : Ebenen_)
            for (auto& s : ebene->Selektionen)
                verweiseLoesen(s->EntryListe.get());
    }

    const auto typAnzahl = static_cast<std::int32_t>(Z_.LinienTypen.size());
    // Index 0 is accepted even when the table is empty. A layer noted twice is reported once,
    // because the second pass already finds 0.
    for (auto& [l, zeile] : LayerLinienTypen_)
        if (l->LinienTyp < 0 || (l->LinienTyp != 0 && l->LinienTyp >= typAnzahl)) {
            l->LinienTyp = 0;
            befunde.emplace_back(zeile, SelZeilenText(zeile) + "Linientyp des Layers ung\xFCltig, 0 gesetzt");
        }
    LayerLinienTypen_.clear();
    for (auto& [e, zeile] : EbenenAktSelektion_)
        if (e->AktSelektion < -1 || e->AktSelektion >= static_cast<std::int32_t>(e->Selektionen.size())) {
            e->AktSelektion = -1;
            befunde.emplace_back(zeile, SelZeilenText(zeile) + "aktuelle Selektion der Ebene ung\xFCltig, keine gesetzt");
        }
    EbenenAktSelektion_.clear();

    // Sorts the warnings by file line; the stable sort keeps findings with equal numbers in the
    // order they were collected.
    std::stable_sort(befunde.begin(), befunde.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& b : befunde)
        Warnungen.push_back(std::move(b.second));

    // Geschlossen is not stored in the file. It is computed after the removal because a dropped
    // element can open a contour. When appending, no levels were read, so the existing ones keep
    // their state.
    if (!Anhaengen_)
        for (auto& ebene : Ebenen_)
            for (auto& s : ebene->Selektionen)
                s->Geschlossen = toolpath::IstKonturGeschlossen(s->EntryListe.get()) ? 1 : 0;
}

} // namespace veltocam::contour
