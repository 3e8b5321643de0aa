/*
 * Edits the drawing's element list by row: copying to and pasting from a clipboard, removing,
 * sorting, appending files and stepping through the undo history. The Anwenden methods change the
 * list in place and return an undo entry together with change flags, marked rows and focus; the
 * free functions beside them only fill such a command and hand it to Dokument.Ausfuehren. Copying
 * and the history step work on the document directly. Since rows are plain positions, the order of
 * insertions and removals matters throughout. Appending reads each file under a guard object that
 * takes back a partial read.
 */
#include "contour/document/object_commands.h"

#include "contour/project/sel_project.h"
#include "contour/project/text_files.h"
#include "contour/editing/object_transforms.h"
#include "drawing/element_lists.h"
#include "drawing/extents.h"
#include "drawing/records.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace veltocam::contour {

namespace dokument_aenderung_intern {

// The order key of unmarked rows while the marked ones are sorted to the front.
constexpr std::int32_t OrdnungUnmarkiert = 99999999;

// Clears the copy's link and mark, so that it is not tied to a selection through its source.
// Identifier and display colour stay as they are: copying overwrites them afterwards, cutting
// keeps them.
std::unique_ptr<drawing::TIntDxfEntity> AblageKopie(const drawing::TIntDxfEntity& E)
{
    auto kopie = drawing::KopiereDxfEntity(E);
    kopie->Verweis = nullptr;
    kopie->Marke = 0;
    return kopie;
}

// The drawing's append mode for one file: on while the file is read, off afterwards whatever
// happened; what a failed reading left is taken back.
class TAnhangModus {
public:
    // Remembers the element count and the bounds before the file is read; the destructor needs
    // both to take a failed reading back.
    explicit TAnhangModus(drawing::TDxf& Z)
        : z_(Z), vorher_(Z.Elemente.size()), grenzeMin_(Z.GrenzeMin), grenzeMax_(Z.GrenzeMax)
    {
        z_.Anhaengen = 1;
        z_.AnzahlVorLaden = static_cast<std::int32_t>(vorher_);
    }
    // Runs on success and on an exception alike. Without a call of Gelungen it cuts the list back
    // to its old length and restores the old bounds.
    ~TAnhangModus()
    {
        z_.Anhaengen = 0;
        if (gelungen_)
            return;
        if (z_.Elemente.size() > vorher_)
            z_.Elemente.erase(z_.Elemente.begin() + static_cast<std::ptrdiff_t>(vorher_), z_.Elemente.end());
        z_.GrenzeMin = grenzeMin_;
        z_.GrenzeMax = grenzeMax_;
    }
    // A copy would end the append mode and take elements back a second time.
    TAnhangModus(const TAnhangModus&) = delete;
    TAnhangModus& operator=(const TAnhangModus&) = delete;
    // To be called as the last step of a reading, since whatever throws after it is no longer
    // taken back.
    void Gelungen() { gelungen_ = true; }

private:
    drawing::TDxf& z_;
    std::size_t vorher_;
    drawing::TPunkt3D grenzeMin_, grenzeMax_;
    bool gelungen_ = false;
};

void LeseAnhangDXF(TKonturDokument&, drawing::TDxf& Z, const std::filesystem::path& Datei)
{
    std::ifstream ein(Datei, std::ios::binary);
    // The literal is split after \xF6 because the following letters f would otherwise count as
    // further hex digits of the escape.
    if (!ein)
        throw std::runtime_error("Die Datei kann nicht ge\xF6" "ffnet werden.");
    Z.LoadFromStream(ein);
}

void LeseAnhangSEL(TKonturDokument& D, drawing::TDxf& Z, const std::filesystem::path& Datei)
{
    // The file's levels go nowhere: appending takes over the drawing's elements only.
    drawing::TEbenenListe ebenen;
    TSelProjekt p;
    p.Zeichnung = &Z;
    p.Ebenen = &ebenen;
    p.Fenstertitel = D.Fenstertitel;
    std::string meldung;
    // The loader reports failure by its return value and its text through this callback. The last
    // message is kept and becomes the exception's text, so that the three readers fail in the same
    // way.
    p.FehlerProtokollSchreiben = [&meldung](const std::string&, const std::string& was) { meldung = was; };
    if (!DateiLadenSelektion(p, Datei))
        throw std::runtime_error(meldung);
}

void LeseAnhangCNC(TKonturDokument& D, drawing::TDxf& Z, const std::filesystem::path& Datei)
{
    TMemo memo;
    std::string umbruch;
    if (!DateiLadenHex(Datei, memo, umbruch))
        throw std::runtime_error("Die Datei kann nicht ge\xF6" "ffnet werden.");
    const std::vector<std::string> zeilen = MemoZeilen(memo.Text);
    // The program is interpreted with the document's own NC words, reader settings and query
    // callback; the resulting picture goes into Z as elements.
    nc::TNCInterpreter leser(D.NCWorte(), D.LeseEinstellungen(), D.Rueckfrage);
    nc::ErstelleNCPBild(Z, zeilen, leser, true);
}

} // namespace dokument_aenderung_intern

namespace di = dokument_aenderung_intern;
namespace da = dokument_aenderung;

// Selection entries point to drawing elements without owning them, so an entry left linked would
// dangle once the element is erased. The search covers every level, and empty levels, selections,
// lists and entries are skipped. The element's own link and mark are reset as well.
void TrenneSelektionsVerweise(job::TKonturAuftrag& Auftrag, drawing::TIntDxfEntity* Element)
{
    if (!Element)
        return;
    for (auto& ebene : Auftrag.EbenenList) {
        if (!ebene)
            continue;
        for (auto& sel : ebene->Selektionen)
            if (sel && sel->EntryListe)
                for (auto& e : *sel->EntryListe)
                    if (e && e->Verweis == Element)
                        e->Verweis = nullptr;
    }
    Element->Verweis = nullptr;
    Element->Marke = 0;
}

// Takes the last value of Markiert, so the rows are expected in ascending order. With {2, 5}
// marked in a list of 6 the result is 6, the end of the list; with nothing marked and focus -1 it
// is 0.
int EinfuegePosition(const std::vector<int>& Markiert, int Fokus, std::size_t Anzahl)
{
    const int p = !Markiert.empty() ? Markiert.back() + 1 : std::max(0, Fokus);
    return std::clamp(p, 0, static_cast<int>(Anzahl));
}

TDokumentErgebnis ObjekteKopieren(const TKonturDokument& Dokument, const std::vector<int>& Markiert,
                                  drawing::TEntityListe& Ablage)
{
    TDokumentErgebnis r;
    if (Markiert.empty()) {
        r.Signalton = true;
        return r;
    }
    const drawing::TEntityListe& l = Dokument.Zeichnung().Elemente;
    drawing::TEntityListe neu;
    for (int zeile : Markiert) {
        // Rows outside the list are skipped; when that leaves none, the clipboard ends up empty.
        if (zeile < 0 || static_cast<std::size_t>(zeile) >= l.size())
            continue;
        auto kopie = di::AblageKopie(*l[static_cast<std::size_t>(zeile)]);
        kopie->Kennung = DokumentObjektKennungNeu;
        kopie->AnzeigeFarbe = DokumentObjektFarbeNeu;
        neu.push_back(std::move(kopie));
    }
    // Built aside and moved in last, so that the old clipboard survives when a copy fails.
    Ablage = std::move(neu);
    r.Geaendert = da::Ablage;
    return r;
}

// Works in three steps: fill the clipboard when cutting, take the history copies, then erase.
// Clipboard copies are made in the order of Markiert, history copies from the last row to the
// first.
TBefehlsAenderung TObjekteEntfernen::Anwenden(const TObjektZiel& Ziel)
{
    TBefehlsAenderung a;
    TDokumentErgebnis& r = a.Ergebnis;
    if (Markiert.empty()) {
        r.Signalton = true;
        return a;
    }
    drawing::TEntityListe& l = Ziel.Elemente;
    const int erste = Markiert.front();
    // The undo entry's row is the focused one if it is among the marked, else the first marked.
    const int index = std::find(Markiert.begin(), Markiert.end(), Fokus) != Markiert.end() ? Fokus : erste;
    if (Ablage != nullptr) {
        drawing::TEntityListe neu;
        for (int zeile : Markiert)
            if (zeile >= 0 && static_cast<std::size_t>(zeile) < l.size())
                neu.push_back(di::AblageKopie(*l[static_cast<std::size_t>(zeile)]));
        *Ablage = std::move(neu);
        r.Geaendert |= da::Ablage;
    }
    // The rows from the last, so that each removal leaves the rows before it where they are.
    std::vector<int> zeilen = GueltigeZeilen(Markiert, l.size());
    std::reverse(zeilen.begin(), zeilen.end());
    // The copies for the history first: when one fails, nothing is removed yet.
    std::vector<TVerlaufPaar> paare;
    for (int zeile : zeilen) {
        drawing::TIntDxfEntity* e = l[static_cast<std::size_t>(zeile)].get();
        // The links first, so that the kept copy refers to no selection element.
        if (Ziel.VorAenderung)
            Ziel.VorAenderung(e);
        paare.push_back({KopiereElement(*e), zeile});
    }
    // The pairs run from the highest row down. With rows 1 and 3, erasing 3 first leaves row 1
    // naming the same element.
    for (const TVerlaufPaar& p : paare)
        l.erase(l.begin() + p.Index);
    if (!paare.empty())
        a.Rueckgaengig.push_back(VerlaufEintrag(VerlaufText,
                                                Ablage != nullptr ? verlauf_art::Ausgeschnitten : verlauf_art::Geloescht,
                                                true, index, nullptr, std::move(paare)));
    const int anzahl = static_cast<int>(l.size());
    r.Geaendert |= da::Zeichnung | da::Grenzen | da::Verlauf | da::Ebenen;
    // The focus stays at the first removed row or moves up to the new last one: removing rows 3
    // and 4 of 5 leaves 3 elements and focuses row 2. An emptied list gives -1 and no marked row.
    r.Fokus = std::min(erste, anzahl - 1);
    if (r.Fokus >= 0)
        r.Markiert.push_back(r.Fokus);
    return a;
}

TDokumentErgebnis ObjekteEntfernen(TKonturDokument& Dokument, const std::vector<int>& Markiert, int Fokus,
                                   drawing::TEntityListe* Ablage, const std::string& VerlaufText)
{
    TObjekteEntfernen b;
    b.Markiert = Markiert;
    b.Fokus = Fokus;
    b.Ablage = Ablage;
    b.VerlaufText = VerlaufText;
    return Dokument.Ausfuehren(b);
}

// The clipboard keeps its entries, since copies go into the list, so it can be pasted again.
TBefehlsAenderung TObjekteEinfuegen::Anwenden(const TObjektZiel& Ziel)
{
    TBefehlsAenderung a;
    TDokumentErgebnis& r = a.Ergebnis;
    if (Ablage == nullptr || Ablage->empty()) {
        r.Signalton = true;
        return a;
    }
    drawing::TEntityListe& l = Ziel.Elemente;
    const int p = std::clamp(Position, 0, static_cast<int>(l.size()));
    const int n = static_cast<int>(Ablage->size());
    std::vector<TVerlaufPaar> paare;
    // Inserting from the last entry at the same place p keeps the clipboard's order. Three entries
    // at p = 5 end up in rows 5, 6 and 7, while the pairs are recorded as 7, 6, 5.
    for (int i = n - 1; i >= 0; --i) {
        drawing::TIntDxfEntity& eintrag = *(*Ablage)[static_cast<std::size_t>(i)];
        // The copy is made before the entry is re-marked below, so the first paste after a cut
        // still carries the object's own identifier and colour.
        l.insert(l.begin() + p, di::AblageKopie(eintrag));
        // Later pastes come in marked new.
        eintrag.Kennung = DokumentObjektKennungNeu;
        eintrag.AnzeigeFarbe = DokumentObjektFarbeNeu;
        // An added row has no earlier state, hence no copy.
        paare.push_back({nullptr, p + i});
    }
    a.Rueckgaengig.push_back(
        VerlaufEintrag(VerlaufText, verlauf_art::MehrereHinzugefuegt, true, p, nullptr, std::move(paare)));
    r.Geaendert = da::Zeichnung | da::Grenzen | da::Verlauf | da::Ablage;
    for (int i = 0; i < n; ++i)
        r.Markiert.push_back(p + i);
    r.Fokus = p;
    return a;
}

TDokumentErgebnis ObjekteEinfuegen(TKonturDokument& Dokument, int Position, drawing::TEntityListe& Ablage,
                                   const std::string& VerlaufText)
{
    TObjekteEinfuegen b;
    b.Position = Position;
    // Passed by pointer because the command changes the marks of the caller's clipboard entries.
    b.Ablage = &Ablage;
    b.VerlaufText = VerlaufText;
    return Dokument.Ausfuehren(b);
}

// Sorts in place and finds out what moved by comparing element pointers before and after. The
// copies must be taken before the sort, because afterwards the old order is gone.
TBefehlsAenderung TObjekteSortieren::Anwenden(const TObjektZiel& Ziel)
{
    TBefehlsAenderung a;
    TDokumentErgebnis& r = a.Ergebnis;
    drawing::TEntityListe& l = Ziel.Elemente;
    if (Modus == 3 && Markiert.empty())
        return a;
    // Mode 3 sorts by Ordnung: marked rows get their row number, the others a shared high key.
    // With rows 2 and 4 of 5 marked, the keys are 99999999, 99999999, 2, 99999999, 4.
    if (Modus == 3) {
        for (auto& e : l)
            e->Ordnung = di::OrdnungUnmarkiert;
        for (int zeile : Markiert)
            if (zeile >= 0 && static_cast<std::size_t>(zeile) < l.size())
                l[static_cast<std::size_t>(zeile)]->Ordnung = zeile;
    }
    // The state before, for the undo entry: every element at its old row.
    std::vector<const drawing::TIntDxfEntity*> reihe;
    std::vector<TVerlaufPaar> paare;
    reihe.reserve(l.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        reihe.push_back(l[i].get());
        paare.push_back({KopiereElement(*l[i]), static_cast<std::int32_t>(i)});
    }
    drawing::SortiereEntityListe(&l, Richtung, Modus);
    if (Modus == 3) {
        for (std::size_t i = 0; i < l.size(); ++i) {
            // A key below the shared one identifies a marked row at its new place; the first one
            // found takes the focus. The keys are then cleared, as they serve this sort only.
            if (l[i]->Ordnung < di::OrdnungUnmarkiert) {
                r.Markiert.push_back(static_cast<int>(i));
                if (r.Fokus < 0)
                    r.Fokus = static_cast<int>(i);
            }
            l[i]->Ordnung = 0;
        }
        // The copies hold the order keys of the sort; the rows get them back as 0.
        for (TVerlaufPaar& p : paare)
            p.Kopie->Ordnung = 0;
    }
    bool bewegt = false;
    for (std::size_t i = 0; i < l.size() && !bewegt; ++i)
        bewegt = l[i].get() != reihe[i];
    // A sort that moves nothing changes nothing.
    if (!bewegt)
        return a;
    // Only the rows whose element changed are recorded; taking the entry back puts every
    // element back at its row.
    std::vector<TVerlaufPaar> geaendert;
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].get() != reihe[i])
            geaendert.push_back(std::move(paare[i]));
    // Outside mode 3 there is no focus, so the first changed row is used; the list cannot be empty
    // here because something moved.
    const std::int32_t index = r.Fokus >= 0 ? r.Fokus : geaendert.front().Index;
    a.Rueckgaengig.push_back(
        VerlaufEintrag(VerlaufText, verlauf_art::MehrereGeaendert, false, index, nullptr, std::move(geaendert)));
    r.Geaendert = da::Zeichnung | da::Verlauf;
    return a;
}

TDokumentErgebnis ObjekteSortieren(TKonturDokument& Dokument, int Richtung, int Modus,
                                   const std::vector<int>& Markiert, const std::string& VerlaufText)
{
    TObjekteSortieren b;
    b.Richtung = Richtung;
    b.Modus = Modus;
    b.Markiert = Markiert;
    b.VerlaufText = VerlaufText;
    return Dokument.Ausfuehren(b);
}

// Does nothing when the chosen side of the history is empty. Otherwise the history edits the
// element list itself and says which rows to mark and whether the bounds need recalculating.
TDokumentErgebnis VerlaufSchritt(TKonturDokument& Dokument, bool Zurueck)
{
    TDokumentErgebnis r;
    TVerlaufListen& v = Dokument.Verlauf();
    if ((Zurueck ? v.Zurueck() : v.Wieder()).empty())
        return r;
    drawing::TEntityListe& l = Dokument.Zeichnung().Elemente;
    const TVerlaufErgebnis e = Zurueck ? v.Rueckgaengig(l) : v.Wiederholen(l);
    r.Geaendert = da::Zeichnung | da::Verlauf;
    if (e.NeuBerechnen)
        r.Geaendert |= da::Grenzen;
    r.Markiert = e.Markiert;
    r.Fokus = e.Fokus;
    // This step does not run through Ausfuehren, so the changed state of the document and the
    // drawing is set here.
    Dokument.Laden.ZeichnungGeaendert = true;
    Dokument.Zeichnung().ElementeGeaendert();
    return r;
}

// Ignores the target and uses the document given to the constructor, because the readers need its
// settings and the whole drawing, not just an element list.
TBefehlsAenderung TDateienAnhaengen::Anwenden(const TObjektZiel&)
{
    TKonturDokument& Dokument = dokument_;
    TBefehlsAenderung a;
    TDokumentErgebnis& r = a.Ergebnis;
    drawing::TDxf& z = Dokument.Zeichnung();
    const std::size_t c0 = z.Elemente.size();
    // The first file is placed relative to these bounds, so they must be current before reading
    // starts.
    if (c0 > 0)
        z.BerechneGrenzen(20, false, false);
    for (const auto& [datei, art] : Dateien) {
        // The error_code form does not throw; a missing file or a directory is passed over without
        // a report.
        std::error_code fehler;
        if (!std::filesystem::is_regular_file(datei, fehler))
            continue;
        const drawing::TPunkt3D vorMin = z.GrenzeMin;
        const drawing::TPunkt3D vorMax = z.GrenzeMax;
        const std::size_t vorher = z.Elemente.size();
        {
            // The inner block ends the guard's life before the new elements are counted and moved
            // below.
            di::TAnhangModus modus(z);
            try {
                switch (art) {
                case TAnhangArt::DXF: di::LeseAnhangDXF(Dokument, z, datei); break;
                case TAnhangArt::SEL: di::LeseAnhangSEL(Dokument, z, datei); break;
                case TAnhangArt::CNC: di::LeseAnhangCNC(Dokument, z, datei); break;
                }
                modus.Gelungen();
            } catch (const std::exception& e) {
                // One bad file does not stop the others. Fehler keeps the message of the last
                // failure, even when other files were appended.
                r.Fehler = e.what();
                if (Eingabe.Fehlerbericht)
                    Eingabe.Fehlerbericht(art == TAnhangArt::SEL ? 115 : 0, datei, r.Fehler);
                continue;
            }
        }
        // The new objects go to the upper left of what was there; into an empty drawing a
        // file comes where it is.
        if (vorher > 0 && z.Elemente.size() > vorher) {
            // The new elements leave the list for a while so that bounds and shift apply to them
            // alone, then return to the same rows.
            drawing::TEntityListe neue;
            for (std::size_t i = vorher; i < z.Elemente.size(); ++i)
                neue.push_back(std::move(z.Elemente[i]));
            drawing::Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
            drawing::EntityListeGrenzen(&neue, minX, minY, maxX, maxY);
            // The new box starts at the old left edge, 10 above the old top. With an old box from
            // (0, 0) to (100, 50) and new objects starting at (5, 5), the shift is (-5, 55) and
            // they start at (0, 60).
            drawing::VerschiebeEntityListe(&neue, vorMin.X - minX, vorMax.Y - minY + 10);
            for (std::size_t i = 0; i < neue.size(); ++i)
                z.Elemente[vorher + i] = std::move(neue[i]);
        }
        // Recalculated after each file, so the next one is placed above this one and does not land
        // on it.
        z.BerechneGrenzen(20, false, false);
    }
    // Files that gave no object leave no undo entry and no change flags, though Fehler may be set.
    if (z.Elemente.size() <= c0)
        return a;
    std::vector<TVerlaufPaar> paare;
    for (std::size_t i = c0; i < z.Elemente.size(); ++i) {
        z.Elemente[i]->Kennung = DokumentObjektKennungNeu;
        z.Elemente[i]->AnzeigeFarbe = DokumentObjektFarbeNeu;
        // Inserted at the front, so the rows run from last to first as in a paste, while the
        // marked rows stay ascending.
        paare.insert(paare.begin(), TVerlaufPaar{nullptr, static_cast<std::int32_t>(i)});
        r.Markiert.push_back(static_cast<int>(i));
    }
    a.Rueckgaengig.push_back(VerlaufEintrag(VerlaufText, verlauf_art::MehrereHinzugefuegt, true,
                                            static_cast<std::int32_t>(z.Elemente.size() - 1), nullptr,
                                            std::move(paare)));
    r.Fokus = static_cast<int>(c0);
    r.Geaendert = da::Zeichnung | da::Grenzen | da::Verlauf;
    return a;
}

TDokumentErgebnis DateienAnhaengen(TKonturDokument& Dokument,
                                   const std::vector<std::pair<std::filesystem::path, TAnhangArt>>& Dateien,
                                   const std::string& VerlaufText, const TAnhangEingabe& Eingabe)
{
    TDateienAnhaengen b(Dokument);
    b.Dateien = Dateien;
    b.VerlaufText = VerlaufText;
    b.Eingabe = Eingabe;
    return Dokument.Ausfuehren(b);
}

} // namespace veltocam::contour
