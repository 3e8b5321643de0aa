/*
 * Turns the flat element list of a read program back into CNC levels, has the tool-path engine
 * make their tool bands, and then times and links them. Cutting elements are grouped into chains
 * first; lead-in and selection type are judged from copies of the elements, and the copies are
 * dropped once the band exists. References tie the passes together: a copy refers to its picture
 * element, and the last pass uses the references it finds on the band elements to point the
 * picture at the bands. The order is therefore fixed: group, judge, build bands, move standing
 * rapids, then time and link.
 */
#include "nc/reader/tool_outline.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>
#include <utility>
#include <vector>

#include "job/tool_table.h"
#include "drawing/element_geometry.h"
#include "platform/codepage.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/tool_band.h"

namespace veltocam::nc {

namespace {

namespace ct = drawing::cnc_entity_type;
namespace art = toolpath::selektion_art;
using drawing::Extended;
using drawing::TIntDxfEntity;
using drawing::TSelectListData;

// Marks a height that no rapid has set yet. Schnitt compares with it exactly, so it is only
// assigned and never computed.
constexpr Extended KeineHoehe = 999;

// A range test: a type value placed between these two counts as a rapid.
bool IstEilgangTyp(int Typ) { return Typ >= ct::EilgangG40 && Typ <= ct::EilgangM1; }
bool IstLinks(int Typ) { return Typ == ct::LinieG41 || Typ == ct::BogenG2G41 || Typ == ct::BogenG3G41; }
bool IstRechts(int Typ) { return Typ == ct::LinieG42 || Typ == ct::BogenG2G42 || Typ == ct::BogenG3G42; }
bool OhneKorrektur(int Typ) { return Typ == ct::LinieG40 || Typ == ct::BogenG2G40 || Typ == ct::BogenG3G40; }

Extended StartHoehe(const TIntDxfEntity& E)
{
    Extended z = 0;
    drawing::EntityStartZ(E, z);
    return z;
}

Extended EndHoehe(const TIntDxfEntity& E)
{
    Extended z = 0;
    drawing::EntityEndZ(E, z);
    return z;
}

// The tool data of the chain's tool name.
struct TKettenWerkzeug {
    Extended Radius = 0, Zustellung = 0;
    bool Entgraten = false, Kugel = false;
};

// Without a table or a name the values stay zero and both flags false, so the level then gets its
// width only from an element's own line width or a drilled radius.
TKettenWerkzeug LiesWerkzeug(const toolpath::IWerkzeugTabelle* Tabelle, const std::string& Name)
{
    TKettenWerkzeug w;
    if (Tabelle == nullptr || Name.empty())
        return w;
    namespace sp = job::werkzeug_spalte;
    // The designation is put into capitals first because the search words below are capitals and
    // find compares exactly.
    const std::string bez = platform::cp1252Gross(Tabelle->GetWerkzeugWert(Name, sp::Bezeichnung));
    const auto hat = [&](const char* T) { return bez.find(T) != std::string::npos; };
    w.Entgraten = hat("ENTGRAT");
    // Engraving cutters are treated like ball cutters: Aufnehmen works out their radius from the
    // depth instead of taking it from the table.
    w.Kugel = hat("KUGEL") || hat("GRAVIER") || hat("BALL") || hat("ENGRAV");
    w.Radius = toolpath::GueltigerDurchmesser(Tabelle->GetWerkzeugWert(Name, sp::Durchmesser)) / 2;
    w.Zustellung = toolpath::StrToFloatSicher(Tabelle->GetWerkzeugWert(Name, sp::Zustelltiefe));
    return w;
}

// The held compensated rapids of one selection.
using THalteListe = std::vector<std::pair<TSelectListData*, std::vector<TIntDxfEntity*>>>;

// The grouping pass: chains of cutting elements into levels and selections.
class TGruppierung {
public:
    TGruppierung(drawing::TDxf& Bild_, TWerkzeugkontur& K_, THalteListe& Gehalten_)
        : Bild(Bild_), K(K_), Gehalten(Gehalten_), Tabelle(K.Umgebung != nullptr ? K.Umgebung->Werkzeuge : nullptr)
    {
    }

    void Lauf()
    {
        drawing::TEntityListe& L = Bild.Elemente;
        for (std::size_t i = 0; i < L.size(); ++i) {
            TIntDxfEntity& e = *L[i];
            // The tool table is asked only when the name changes; Wz then serves the following
            // elements. Leading elements without a name match the empty start value and keep the
            // zero tool.
            if (e.Text2 != Name) {
                Name = e.Text2;
                Wz = LiesWerkzeug(Tabelle, Name);
            }
            // The last element has no successor, so the size is tested before looking ahead; a
            // rapid at the end counts as one before a drilling.
            if (IstEilgangTyp(e.Typ))
                Eilgang(e, i + 1 == L.size() || L[i + 1]->Typ == ct::Bohrung);
            else
                Schnitt(e);
        }
    }

private:
    // A rapid ends the chain; the compensated ones are held for the next selection.
    void Eilgang(TIntDxfEntity& E, bool VorBohrung)
    {
        LetzteEilgangZ = EndHoehe(E);
        // Only the first rapid before a drilling sets the start height. Later ones leave it alone
        // until a cut that is no drilling clears StartVomEilgang, so the retracts between the
        // holes do not move it.
        if (!StartVomEilgang && VorBohrung) {
            KettenStartZ = LetzteEilgangZ;
            StartVomEilgang = true;
        }
        if (E.Typ == ct::EilgangG41 || E.Typ == ct::EilgangG42)
            Halten.push_back(&E);
        NeueKette = true;
        NachBohrung = false;
    }

    // Decides whether the element opens a chain, adds it, and then decides whether it closes one.
    // Example: of a G41 line, a second G41 line and a G40 line, the first opens the chain and is
    // marked as lead-in, the third is marked as lead-out, still joins the chain and closes it
    // afterwards.
    void Schnitt(TIntDxfEntity& E)
    {
        const bool bohrung = E.Typ == ct::Bohrung;
        if (KettenStartZ == KeineHoehe)
            KettenStartZ = LetzteEilgangZ;
        const bool warEilgangModus = EilgangModus;
        if (IstLinks(E.Typ) || IstRechts(E.Typ)) {
            if (EilgangModus) {
                // Compensation switched on after uncompensated cuts starts a new chain even
                // without a rapid between them. The flag has to be set before Aufnehmen copies the
                // element, since Einschwenken reads it from the copy.
                NeueKette = true;
                E.Flags |= drawing::entity_flags::Einstieg;
            }
            EilgangModus = false;
            Komp = IstLinks(E.Typ) ? 1 : 2;
        } else if (OhneKorrektur(E.Typ) && !EilgangModus) {
            E.Flags |= drawing::entity_flags::Ausstieg;
        }
        // Drillings that follow each other share a selection; a cut straight after them needs one
        // with another command type.
        if (NachBohrung && !bohrung)
            NeueKette = true;
        NachBohrung = bohrung;
        // A chain without a tool name opens no level: its elements are passed over while no level
        // exists, and later they form a further selection of the current level.
        if (!Name.empty() && NeueKette)
            NeueEbene();
        if (Ebene == nullptr)
            return;
        const Extended sz = StartHoehe(E), ez = EndHoehe(E);
        if (NeueKette)
            NeueSelektion(bohrung, sz, ez);
        Aufnehmen(E, bohrung, sz, ez);
        // The start height kept for the chain applies to its first cut only; the cuts after it
        // measure from the last rapid.
        if (!bohrung) {
            StartVomEilgang = false;
            KettenStartZ = LetzteEilgangZ;
        }
        // Comes after Aufnehmen so that the lead-out still belongs to the compensated chain. The
        // next cut then starts afresh without compensation.
        if (OhneKorrektur(E.Typ) && !warEilgangModus) {
            NeueKette = true;
            EilgangModus = true;
            Komp = 0;
        }
    }

    // Opens a level for the current tool. The heights start beyond the expected range, so the
    // first element replaces both through max and min in Aufnehmen.
    void NeueEbene()
    {
        K.EbenenListCNC.push_back(drawing::NeueEbeneData());
        Ebene = K.EbenenListCNC.back().get();
        Ebene->Werkzeug[0] = Name;
        Ebene->WerkzeugAktiv[0] = 1;
        Ebene->WerkzeugRadius[0] = static_cast<double>(Wz.Radius);
        Hoch = -10000;
        Tief = 10000;
        Ebene->StartZ = static_cast<double>(Hoch);
        Ebene->EndZ = static_cast<double>(Tief);
    }

    // The chain's selection: drilling, G42, G41 or G40 after the elements; it takes the held rapids.
    void NeueSelektion(bool Bohrung, Extended SZ, Extended EZ)
    {
        auto s = drawing::NeueSelectListData();
        s->Laufnummer = K.SelektionZaehler++;
        s->Anfahren[0] = 5;
        if (EilgangModus && Bohrung) {
            s->Befehlstyp = drawing::kontur_type::Bohren;
            s->Knopf = toolpath::knopf::G1;
        } else if (Komp == 2) {
            s->Befehlstyp = drawing::kontur_type::G42;
            s->Knopf = toolpath::knopf::G42B;
        } else if (Komp == 1) {
            s->Befehlstyp = drawing::kontur_type::G41;
            s->Knopf = toolpath::knopf::G41B;
        } else {
            s->Befehlstyp = drawing::kontur_type::G40;
            s->Knopf = toolpath::knopf::G40;
            // A chain that begins with a sloping cut starts at that cut's own height. Otherwise
            // the height of the rapid before it would enter the level's start height through the
            // max in Aufnehmen.
            if (std::fabs(SZ - EZ) > 0.01L)
                LetzteEilgangZ = KettenStartZ = SZ;
        }
        s->EntryListe = std::make_unique<drawing::EntryListCNC>();
        Ebene->Selektionen.push_back(std::move(s));
        Ebene->AktSelektion = static_cast<std::int32_t>(Ebene->Selektionen.size()) - 1;
        Sel = Ebene->Selektionen.back().get();
        // The bare pointer stays valid because the level owns the selection through a pointer of
        // its own; the growing list moves only that pointer.
        Gehalten.emplace_back(Sel, std::move(Halten));
        // A vector that was moved from has no guaranteed content, so it is emptied explicitly
        // before it collects the next rapids.
        Halten.clear();
        NeueKette = false;
    }

    // A copy of the element joins the selection (referring to it); the level's heights and
    // effective tool radius follow.
    void Aufnehmen(TIntDxfEntity& E, bool Bohrung, Extended SZ, Extended EZ)
    {
        // A single sloping element marks the whole selection; Selektionsart later takes the mark
        // back unless exactly one element outside lead-in and lead-out remains.
        if (!Bohrung && std::fabs(SZ - EZ) > 0.01L)
            Sel->Art = art::Schraeg;
        auto kopie = drawing::KopiereDxfEntity(E);
        // This reference leads from the copy back to the picture; ZeitUndVerweise looks for such
        // references on the band elements.
        kopie->Verweis = &E;
        // The deburring shift changes the copy only. The level's heights below still use the
        // heights passed in, read from the picture element before the shift.
        if (Wz.Entgraten) {
            const Extended d = E.Z2 - E.Z3 - K.BZOffset;
            drawing::SetzeEntityStartZ(*kopie, StartHoehe(*kopie) + d);
            drawing::SetzeEntityEndZ(*kopie, EndHoehe(*kopie) + d);
        }
        // The level's range only grows. Example: a rapid ending at 1 and a first cut from -2 to -5
        // give Hoch 1 and Tief -5; a following cut down to -7 leaves Hoch and moves Tief to -7.
        Hoch = std::max({Hoch, SZ, Bohrung ? LetzteEilgangZ : KettenStartZ});
        Tief = std::min(Tief, EZ);
        Ebene->StartZ = static_cast<double>(Hoch);
        Ebene->EndZ = static_cast<double>(Tief);
        if (Wz.Entgraten)
            Ebene->StartZ = Ebene->EndZ = static_cast<double>(Hoch - K.BZOffset);
        // Effective radius: the last matching rule wins.
        Extended r = Ebene->WerkzeugRadius[0];
        // Example: Hoch 0, Tief -3, an offset of 1, an infeed of 0.5 and a radius of 2 give 3 - 1
        // - 0.5 + 2 = 3.5. If no rule matches, the radius found for the earlier elements of the
        // level stays.
        if (Wz.Entgraten)
            r = Hoch - Tief - K.BZOffset - Wz.Zustellung + Wz.Radius;
        if (kopie->LinienBreite > 0.01L)
            r = kopie->LinienBreite / 2;
        else if (Wz.Kugel)
            r = WerkzeugradiusInTiefe(Wz.Radius, Hoch, Tief, K.BZOffset, Bild.GrenzeMax.Z);
        else if (Bohrung && !Wz.Entgraten)
            r = E.P2.X;
        Ebene->WerkzeugRadius[0] = static_cast<double>(r);
        // The width has been turned into the radius above and is cleared in the picture as well as
        // in the copy, so it must not be read after this point.
        E.LinienBreite = 0;
        kopie->LinienBreite = 0;
        Sel->EntryListe->push_back(std::move(kopie));
    }

    drawing::TDxf& Bild;
    TWerkzeugkontur& K;
    THalteListe& Gehalten;
    const toolpath::IWerkzeugTabelle* Tabelle;
    // EilgangModus means that no compensation is on, so it also holds during uncompensated cuts. A
    // rapid does not change it: a compensated cut after a rapid inside a compensated stretch opens
    // a new chain but is not marked as lead-in.
    bool NeueKette = true, EilgangModus = true, StartVomEilgang = false, NachBohrung = false;
    int Komp = 0; // 1 left, 2 right
    Extended LetzteEilgangZ = KeineHoehe, KettenStartZ = KeineHoehe, Hoch = -10000, Tief = 10000;
    std::string Name;
    TKettenWerkzeug Wz;
    drawing::TEbeneData* Ebene = nullptr;
    TSelectListData* Sel = nullptr;
    std::vector<TIntDxfEntity*> Halten; // compensated rapids since the last selection
};

bool IstBogen(const TIntDxfEntity& E) { return E.Art == drawing::entity_art::Bogen; }

// Lead-in recognition of the compensated selections.
void Einschwenken(TSelectListData& S)
{
    if ((S.Befehlstyp != drawing::kontur_type::G41 && S.Befehlstyp != drawing::kontur_type::G42) || !S.EntryListe ||
        S.EntryListe->empty())
        return;
    drawing::TEntityListe& l = *S.EntryListe;
    const bool ein = (l.front()->Flags & drawing::entity_flags::Einstieg) != 0;
    const bool aus = (l.back()->Flags & drawing::entity_flags::Ausstieg) != 0;
    if (ein)
        S.Anfahren[0] = IstBogen(*l.front()) ? 4 : 1;
    // Tested second, so where both ends are marked the shape of the lead-out decides.
    if (aus)
        S.Anfahren[0] = IstBogen(*l.back()) ? 4 : 1;
    if (l.size() < 3)
        return;
    TIntDxfEntity& erstes = *l[ein ? 1 : 0];
    TIntDxfEntity& letztes = *l[aus ? l.size() - 2 : l.size() - 1];
    // Looks for a line and an arc at each end around a contour, hence more than four elements.
    // Example: line, arc ending at (10, 0), two contour elements, arc starting at (10, 0), line.
    // The arcs meet within 0.1, so they are marked as lead-in and lead-out too and the approach
    // becomes 0.
    if (&erstes == &letztes || l.size() <= 4 || S.Anfahren[0] != 1 || !IstBogen(erstes) || !IstBogen(letztes))
        return;
    Extended ex = 0, ey = 0, sx = 0, sy = 0;
    drawing::EntityEndPunkt(erstes, ex, ey);
    drawing::EntityStartPunkt(letztes, sx, sy);
    if (std::fabs(ex - sx) <= 0.1L && std::fabs(ey - sy) <= 0.1L) {
        S.Anfahren[0] = 0;
        erstes.Flags |= drawing::entity_flags::Einstieg;
        letztes.Flags |= drawing::entity_flags::Ausstieg;
    }
}

// The selection type from the elements.
void Selektionsart(TSelectListData& S)
{
    const drawing::TEntityListe& l = *S.EntryListe;
    S.Geschlossen = toolpath::IstKonturGeschlossen(&l) ? 1 : 0;
    // A slope stays one only with a single free element, such as lead-in, one sloping cut,
    // lead-out. Two sloping cuts become a contour here, and the next block then sorts them by
    // whether they close.
    if (S.Art == art::Schraeg) {
        const auto frei = std::count_if(l.begin(), l.end(), [](const auto& e) {
            return (e->Flags & (drawing::entity_flags::Einstieg | drawing::entity_flags::Ausstieg)) == 0;
        });
        if (frei != 1)
            S.Art = art::Kontur;
    }
    if (S.Art == art::Kontur || S.Art == art::Einzel || S.Art == art::Weiter || S.Art == art::StartEnde ||
        S.Art == art::Rahmen) {
        if (l.size() == 1 && l.front()->Art != drawing::entity_art::Kreis)
            S.Art = art::Einzel;
        else
            S.Art = S.Geschlossen != 0 ? art::Kontur : art::Weiter;
    }
}

// Standing rapids of a compensated chain go to the start of its band.
void GehalteneEilgaenge(TSelectListData& S, std::vector<TIntDxfEntity*>& Eilgaenge)
{
    const drawing::TEntityListe* band = S.WerkzeugBahnen[0].get();
    if ((S.Befehlstyp != drawing::kontur_type::G41 && S.Befehlstyp != drawing::kontur_type::G42) ||
        band == nullptr || band->empty())
        return;
    Extended bx = 0, by = 0;
    drawing::EntityStartPunkt(*band->front(), bx, by);
    // Goes backwards from the rapid nearest the chain and stops at the first one that travels more
    // than 0.1 in X or Y; that one and those before it keep their places. Both ends move together,
    // so a standing rapid stays standing.
    for (auto it = Eilgaenge.rbegin(); it != Eilgaenge.rend(); ++it) {
        TIntDxfEntity& r = **it;
        if (std::fabs(r.P1.X - r.P2.X) > 0.1L || std::fabs(r.P1.Y - r.P2.Y) > 0.1L)
            break;
        r.P1.X = r.P2.X = bx;
        r.P1.Y = r.P2.Y = by;
    }
}

// The band of a single circle or arc whose offset is small collapses into its centre, while the
// control still moves the tool round the offset circle: the time is that of the offset of the
// compensated picture element Bild (radius r - R towards the tool, r + R away from it).
// Null where the band element stands for the control's move as it is.
std::unique_ptr<TIntDxfEntity> KontrollBogen(const TIntDxfEntity& Band, const TIntDxfEntity& Bild, double Radius)
{
    const bool bogen = Bild.Art == drawing::entity_art::Bogen || Bild.Art == drawing::entity_art::Kreis;
    if (!bogen || Band.Art != Bild.Art || Band.P2.X > 0.001L || !(IstLinks(Bild.Typ) || IstRechts(Bild.Typ)))
        return nullptr;
    const bool ccw = Bild.Richtung != drawing::richtung::Uhrzeiger;
    // Example with radius 10 and tool radius 3: left of a counterclockwise arc gives 7, right of
    // it 13; for a clockwise arc it is the other way round.
    const Extended r = IstLinks(Bild.Typ) == ccw ? Bild.P2.X - Radius : Bild.P2.X + Radius;
    // An offset circle without a radius left gives no usable time; the negated test also catches a
    // value that is not a number.
    if (!(r > 0.001L))
        return nullptr;
    auto versetzt = drawing::KopiereDxfEntity(Band);
    versetzt->P2.X = r;
    versetzt->P2.Y = Bild.P2.Y;
    versetzt->P2.Z = Bild.P2.Z;
    return versetzt;
}

// The time and link pass over the bands, then the rapids of the picture.
void ZeitUndVerweise(drawing::TDxf& Bild, TWerkzeugkontur& K, const TNCInterpreter& Leser, TNCLeseErgebnis& R)
{
    const TNCAusgabe& A = Leser.Ausgabe();
    std::unordered_set<const TIntDxfEntity*> bildElemente;
    for (const auto& e : Bild.Elemente)
        bildElemente.insert(e.get());
    std::string letztes;
    for (std::size_t li = 0; li < K.EbenenListCNC.size(); ++li) {
        drawing::TEbeneData& eb = *K.EbenenListCNC[li];
        for (auto& s : eb.Selektionen) {
            drawing::TEntityListe* band = s->WerkzeugBahnen[0].get();
            if (band == nullptr)
                continue;
            TIntDxfEntity* vorher = nullptr;
            // The time of corner arcs the control adds between two moves: it goes with the move after them.
            Extended ecken = 0;
            for (auto& be : *band) {
                // Must be asked before the reference is overwritten below. The set tells picture
                // elements apart from other targets by address, without following the pointer.
                const bool bildElement = be->Verweis != nullptr && bildElemente.count(be->Verweis) != 0;
                const auto kontrolle = bildElement ? KontrollBogen(*be, *be->Verweis, eb.WerkzeugRadius[0]) : nullptr;
                const Extended t = BerechneBearbeitungszeitEntity(kontrolle ? *kontrolle : *be, A.G0Vorschub,
                                                                  R.MaxVerweilzeit, true, eb.StartZ, eb.EndZ);
                R.Bearbeitungszeit += t;
                be->BreitenFaktor = t;
                // A change is counted at each switch of name, across levels: tools A, A, B, A cost
                // three changes. Elements without a name neither count nor interrupt the run.
                if (!be->Text2.empty() && be->Text2 != letztes) {
                    R.Bearbeitungszeit += A.WWechselZeit;
                    letztes = be->Text2;
                }
                be->Ordnung = static_cast<std::int32_t>(li);
                if (!bildElement && (be->Flags & drawing::entity_flags::Eckbogen) != 0)
                    ecken += t;
                if (bildElement) {
                    TIntDxfEntity* bildEl = be->Verweis;
                    // Example: a corner arc of 0.2 before a move of 1.5 shows 1.7 at the picture
                    // element. The total already holds both, as each band element was added above.
                    bildEl->BreitenFaktor = t + ecken;
                    ecken = 0;
                    bildEl->Verweis = be.get();
                    // From here on the band element no longer refers to the picture but to the
                    // corner arc just before it, if there is one.
                    be->Verweis = vorher != nullptr && (vorher->Flags & drawing::entity_flags::Eckbogen) != 0
                                      ? vorher
                                      : nullptr;
                }
                vorher = be.get();
            }
        }
    }
    // If no band element names a tool, one tool change is still charged.
    if (letztes.empty())
        R.Bearbeitungszeit += A.WWechselZeit;
    for (auto& e : Bild.Elemente)
        if (IstEilgangTyp(e->Typ)) {
            e->BreitenFaktor = BerechneBearbeitungszeitEntity(*e, A.G0Vorschub, R.MaxVerweilzeit);
            R.Bearbeitungszeit += e->BreitenFaktor;
        }
    // Elements without a band element of their own (a chain's uncompensated tail) show the band
    // of the element before them.
    for (std::size_t i = 1; i < Bild.Elemente.size(); ++i) {
        TIntDxfEntity& e = *Bild.Elemente[i];
        const TIntDxfEntity& v = *Bild.Elemente[i - 1];
        if (!IstEilgangTyp(e.Typ) && e.Verweis == nullptr && v.Verweis != nullptr && v.Verweis->Ordnung >= 0)
            e.Verweis = v.Verweis;
    }
}

} // namespace

void ErstelleCNCWerkzeugKonturParallel(drawing::TDxf& Bild, TWerkzeugkontur& K, const TNCInterpreter& Leser,
                                       TNCLeseErgebnis& Ergebnis)
{
    // Destroys the levels and bands of the previous run. The selection counter is not reset, so
    // numbers go on from run to run.
    K.EbenenListCNC.clear();
    try {
        THalteListe gehalten;
        TGruppierung(Bild, K, gehalten).Lauf();
        for (auto& eb : K.EbenenListCNC)
            for (auto& s : eb->Selektionen)
                Einschwenken(*s);
        // The bands belong to the CNC levels just built, whatever the drawing holds: the offset
        // of a compensated chain needs a level to work on (a program read without a drawing
        // would otherwise show its compensated cuts without band and without time).
        toolpath::TWerkzeugbahnUmgebung u = K.Umgebung != nullptr ? *K.Umgebung : toolpath::TWerkzeugbahnUmgebung{};
        // Set in a local copy, so the caller's environment keeps its own level list.
        u.EbenenListe = &K.EbenenListCNC;
        for (auto& eb : K.EbenenListCNC)
            for (auto& s : eb->Selektionen) {
                if (!s->EntryListe || s->EntryListe->empty())
                    continue;
                Selektionsart(*s);
                const toolpath::TBandHoehen h =
                    toolpath::BerechneBandHoehen(*eb, *s, 0, Bild.ZOben, u.Einstellungen.ZEditSichererZOffset);
                // The engine is given the diameter, twice the effective radius that Aufnehmen left
                // after the chain's last element.
                s->WerkzeugBahnen[0] = toolpath::ErstelleWerkzeugBand(u, *s, *eb, 0, 2 * eb->WerkzeugRadius[0], h);
                // The copies were only the input for the band. Lead-in and selection type have to
                // be settled before this, as they are read from this list.
                s->EntryListe->clear();
            }
        for (auto& [sel, eilgaenge] : gehalten)
            GehalteneEilgaenge(*sel, eilgaenge);
        ZeitUndVerweise(Bild, K, Leser, Ergebnis);
    } catch (const std::exception& f) {
        // The error ends here and is reported only if the environment can take it. The caller sees
        // no exception, and the levels and times keep whatever was done up to that point.
        if (K.Umgebung != nullptr && K.Umgebung->Rueckfrage != nullptr)
            K.Umgebung->Rueckfrage->FehlerProtokollSchreiben(
                0, "CNC " + K.Umgebung->SprachText(650, "Werkzeugkontur berechnen"),
                K.Umgebung->SprachText(641, "Unerwarteter Fehler!") + "\r\r" + f.what());
    }
}

} // namespace veltocam::nc
