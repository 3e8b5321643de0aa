/*
 * Puts the buttons for new N-gons and ellipses, closing open ends, corners and duplicates on a
 * tool bar and runs them on the drawing. N-gon, ellipse and duplicate share one path: a dialog
 * from neuerDialog is run by zeigen, its result list is taken over, and einfuegen makes the edit
 * with its history entry before table and view follow. Closing works without a dialog. The corner
 * run differs: its dialog extends the element list directly, pair by pair, so the handler keeps
 * rows, marks and old states itself and records the history at the end. The installer at the
 * bottom connects the callbacks to the window.
 */
#include "contour/window/contour_window_object_shapes.h"
#include "contour/window/contour_view_bar.h"
#include "contour/document/contour_document.h"

#include "components/language.h"
#include "components/numeric_edit.h"
#include "job/machining_job.h"
#include "contour/editing/object_shapes.h"
#include "contour/editing/object_transforms.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_object_transforms.h"
#include "drawing/element_geometry.h"
#include "drawing/tdxf.h"
#include "platform/numbers.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace veltocam::contour {

using namespace drawing;
namespace fw_ergebnis = objekt_werkzeuge_ergebnis;

namespace {

QString FwText(const char* Cp1252)
{
    // The literals carry Windows-1252 bytes such as \xDF for the sharp s, so they must not be read
    // as UTF-8.
    return platform::cp1252ZuQString(Cp1252);
}

QToolButton* FwKnopf(TKopfleiste& Leiste, const char* Name, const char* Text, const char* Hinweis)
{
    auto* b = new QToolButton(&Leiste);
    b->setObjectName(QString::fromLatin1(Name));
    b->setText(FwText(Text));
    b->setToolTip(FwText(Hinweis));
    Leiste.Hinzufuegen(b);
    return b;
}

bool FwIstLinie(const TIntDxfEntity& E)
{
    return E.Art == entity_art::Linie;
}

} // namespace

// The tool bar becomes the QObject parent and so owns this object. Without a language window, the
// bar's top-level window serves for text lookups.
TObjektFormWerkzeuge::TObjektFormWerkzeuge(IObjektEditor& Editor, TKopfleiste& Leiste,
                                           IObjektWerkzeugeFenster& DialogFenster, QWidget* DialogEltern,
                                           const QObject* SprachFenster)
    : QObject(&Leiste), editor_(Editor), dialogFenster_(DialogFenster), dialogEltern_(DialogEltern),
      sprache_(SprachFenster != nullptr ? SprachFenster : Leiste.window())
{
    setObjectName(QStringLiteral("ObjektFormWerkzeuge"));
    // A default only; ObjektFormWerkzeugeEinsetzen replaces it with the window's own signal.
    Signalton = [] { QApplication::beep(); };
    ToolButtonSSNeuNEck = FwKnopf(Leiste, "ToolButtonSSNeuNEck", "N-Eck", "Neues N-Eck erstellen, mit Dialogabfrage");
    ToolButtonSSNeuEllipse =
        FwKnopf(Leiste, "ToolButtonSSNeuEllipse", "Ellipse", "Neue Ellipse erstellen, mit Dialogabfrage");
    // The tooltip literal is split after \xDF because the following "e" is a hex digit and would
    // otherwise be read as part of the escape.
    ToolButtonSSSchliessen = FwKnopf(Leiste, "ToolButtonSSSchliessen", "Schlie\xDF",
                                     "Aktuelle Objekte, offene Stellen mit einer Geraden schlie\xDF" "en");
    ToolButtonSSEcken = FwKnopf(Leiste, "ToolButtonSSEcken", "Ecken",
                                "Aktuelle Objekte, Ecken Freir\xE4umen/Verrunden, mit Dialogabfrage");
    ToolButtonSSDuplizieren = FwKnopf(Leiste, "ToolButtonSSDuplizieren", "Dupliz",
                                      "Aktuelle Objekte, Duplizieren, mit Dialogabfrage");
    connect(ToolButtonSSNeuNEck, &QToolButton::clicked, this, [this] { ToolButtonSSNeuNEckClick(); });
    connect(ToolButtonSSNeuEllipse, &QToolButton::clicked, this, [this] { ToolButtonSSNeuEllipseClick(); });
    connect(ToolButtonSSSchliessen, &QToolButton::clicked, this, [this] { ToolButtonSSSchliessenClick(); });
    connect(ToolButtonSSEcken, &QToolButton::clicked, this, [this] { ToolButtonSSEckenClick(); });
    connect(ToolButtonSSDuplizieren, &QToolButton::clicked, this, [this] { ToolButtonSSDuplizierenClick(); });
}

QString TObjektFormWerkzeuge::sprText(int Nummer, const char* Cp1252) const
{
    return components::GetSprachText(sprache_, Nummer, FwText(Cp1252));
}

std::string TObjektFormWerkzeuge::sprText1252(int Nummer, const char* Cp1252) const
{
    // The document edits and the history take their entry names as Windows-1252 std::string, so
    // the looked-up text is converted back.
    return platform::qStringZuCp1252(sprText(Nummer, Cp1252));
}

void TObjektFormWerkzeuge::signalton()
{
    if (Signalton)
        Signalton();
}

// Gives the state common to every page. The lists a page works on (ObjektListe, DuplizierListe,
// DuplizierVorschau) are set by the caller before zeigen. The OK button starts disabled.
std::unique_ptr<TObjektWerkzeugeDlg> TObjektFormWerkzeuge::neuerDialog(ObjektWerkzeugSeite Seite)
{
    auto dlg = std::make_unique<TObjektWerkzeugeDlg>(dialogEltern_);
    dlg->setWindowFlag(Qt::Window);
    dlg->Kontur = &dialogFenster_;
    dlg->AktGroupBox = Seite;
    dlg->ObjekteModus = true;
    dlg->Entity1 = nullptr;
    dlg->Entity2 = nullptr;
    dlg->ZielListe = nullptr;
    dlg->BitBtnJa->setEnabled(false);
    return dlg;
}

int TObjektFormWerkzeuge::zeigen(TObjektWerkzeugeDlg& Dlg)
{
    // The zero timer fires only once an event loop runs, which is normally the dialog's own, so
    // BeimZeigen meets a dialog already on its way up. With the dialog as context, the call is
    // dropped if the dialog is destroyed first. The hook is tested again inside because it may
    // have been cleared in the meantime.
    if (BeimZeigen)
        QTimer::singleShot(0, &Dlg, [this, &Dlg] {
            if (BeimZeigen)
                BeimZeigen(Dlg);
        });
    // Ausfuehren, when set, replaces the plain modal exec; either way the result code goes back to
    // the caller.
    return Ausfuehren ? Ausfuehren(Dlg) : Dlg.exec();
}

std::vector<int> TObjektFormWerkzeuge::markierteZeilen() const
{
    // The corner and duplicate handlers index the element list with these rows without a further
    // check, so the filter against the element count must stay.
    return GueltigeZeilen(editor_.MarkierteZeilen(), editor_.Zeichnung().Elemente.size());
}

void TObjektFormWerkzeuge::markiere(const std::vector<int>& Zeilen, int Fokus)
{
    // Rows are set up anew before any position is set on them. The first row is passed with false
    // as second argument and the later ones with true: for rows 4 and 7 with Fokus 7, the flags
    // are false/false, then true/true.
    editor_.TabelleZeilenSetzen();
    bool erste = true;
    for (int z : Zeilen) {
        editor_.TabelleSSNeuObjekteSetAktPos(z, !erste, z == Fokus);
        erste = false;
    }
}

void TObjektFormWerkzeuge::einfuegen(TEntityListe Elemente, int Position, bool ErsteAllein, int TextNummer,
                                     const char* Text)
{
    // An empty Markiert means nothing was added, and neither table nor view is touched. Elemente
    // is moved from in any case.
    const TDokumentErgebnis r = ObjekteHinzufuegen(ziel(), std::move(Elemente), Position, sprText1252(TextNummer, Text));
    if (r.Markiert.empty())
        return;
    // The history entry is made; the table and the view follow.
    editor_.TabelleZeilenSetzen();
    // With ErsteAllein the first new row gets the flags false/true and the others true/false;
    // without it every row gets true/false, so none is singled out.
    for (std::size_t i = 0; i < r.Markiert.size(); ++i)
        editor_.TabelleSSNeuObjekteSetAktPos(r.Markiert[i], !(ErsteAllein && i == 0), ErsteAllein && i == 0);
    editor_.DrawSelectedEntityTabelleSSNeuObjekte();
    editor_.ToolButtonSSNeuGroesseClick();
    editor_.TabelleSSNeuObjekteClick();
    editor_.ZeichnungGeaendert();
}

TObjektZiel TObjektFormWerkzeuge::ziel()
{
    return EditorZiel(editor_);
}

// ---- N-gon and ellipse ----

void TObjektFormWerkzeuge::formDialog(bool Ellipse)
{
    // The shape is proposed at the end point of the current object. The offset is the starting
    // value, so without a current object the difference below is 0/0.
    Extended x = editor_.OffsetX();
    Extended y = editor_.OffsetY();
    if (const TIntDxfEntity* akt = editor_.AktNewSSEntity())
        EntityEndPunkt(*akt, x, y);
    auto dlg = neuerDialog(Ellipse ? ObjektWerkzeugSeite::Ellipse : ObjektWerkzeugSeite::NEck);
    // The dialog fields are relative to the offset: with offset 100 and an end point at 130 the
    // field shows 30.
    const double sx = static_cast<double>(x - editor_.OffsetX());
    const double sy = static_cast<double>(y - editor_.OffsetY());
    if (Ellipse) {
        dlg->CheckBoxEllipseLinksrum->setChecked(true);
        dlg->ZEditEllipseStartW->SetValueReal(0);
        dlg->ZEditEllipseEndeW->SetValueReal(360);
        dlg->ZEditEllipseStartX->SetValueReal(sx);
        dlg->ZEditEllipseStartY->SetValueReal(sy);
    } else {
        dlg->CheckBoxNEckLinksrum->setChecked(true);
        dlg->ZEditNEckStartW->SetValueReal(270);
        dlg->ZEditNEckStartX->SetValueReal(sx);
        dlg->ZEditNEckStartY->SetValueReal(sy);
    }
    const int r = zeigen(*dlg);
    // The result list belongs to the dialog and must be moved out before the dialog is destroyed.
    TEntityListePtr ergebnis = Ellipse ? std::move(dlg->EllipseListe) : std::move(dlg->NEckListe);
    dlg.reset();
    dialogFenster_.LoescheVorschau();
    if (r != fw_ergebnis::OK || !ergebnis || ergebnis->empty()) {
        editor_.ZeichnungGeaendert();
        return;
    }
    // The position is worked out only now, from the marks and the element count as they are after
    // the dialog has closed.
    const int position = FormEinfuegePosition(markierteZeilen(), static_cast<int>(editor_.Zeichnung().Elemente.size()));
    if (Ellipse)
        einfuegen(std::move(*ergebnis), position, true, 659, "Objekt/e Ellipse");
    else
        einfuegen(std::move(*ergebnis), position, true, 658, "Objekt/e N-Eck");
}

void TObjektFormWerkzeuge::ToolButtonSSNeuNEckClick()
{
    formDialog(false);
}

void TObjektFormWerkzeuge::ToolButtonSSNeuEllipseClick()
{
    formDialog(true);
}

// ---- closing open ends ----

void TObjektFormWerkzeuge::ToolButtonSSSchliessenClick()
{
    // The edit is complete when this returns; the rest is display. A signal result ends here with
    // a beep and no refresh. The rows are marked again only if the drawing changed.
    const TDokumentErgebnis r =
        ObjekteSchliessen(ziel(), markierteZeilen(), editor_.FokusZeile(), sprText1252(660, "Objekt/e Schlie\xDF" "en"));
    if (r.Signalton) {
        signalton();
        return;
    }
    if (r.Hat(dokument_aenderung::Zeichnung))
        markiere(r.Markiert, r.Fokus);
    editor_.DrawSelectedEntityTabelleSSNeuObjekte();
    editor_.ZeichnungGeaendert();
    editor_.TabelleZeilenSetzen();
}

// ---- corners ----

void TObjektFormWerkzeuge::ToolButtonSSEckenClick()
{
    // Walks the marked rows and offers each line with every later marked line as a partner until
    // one corner is accepted, no partner is left, or the user ends the run. One dialog serves all
    // pairs.
    std::vector<int> m = markierteZeilen();
    if (m.empty()) {
        signalton();
        return;
    }
    TEntityListe& l = editor_.Zeichnung().Elemente;
    auto dlg = neuerDialog(ObjektWerkzeugSeite::Ecken);
    dlg->ObjektListe = &l;
    // These values stand if LevelWerkzeuge is unset or finds no current level.
    bool w1 = false, w2 = false;
    Extended d1 = 0, d2 = 0;
    if (LevelWerkzeuge)
        LevelWerkzeuge(w1, d1, w2, d2);
    dlg->ZEditEckenD->SetValueReal(static_cast<double>(EckenDurchmesserVorschlag(w1, d1, w2, d2)));

    std::vector<TVerlaufPaar> hinzu;
    std::vector<TVerlaufPaar> geaendert;
    int hinzuIndex = 0;
    int geaendertIndex = 0;
    bool beenden = false;
    std::size_t si = 0;
    while (si < m.size() && !beenden) {
        const int s = m[si];
        if (!FwIstLinie(*l[static_cast<std::size_t>(s)])) {
            ++si;
            continue;
        }
        // The last marked row has no later partner.
        if (si + 1 >= m.size())
            break;
        bool behandelt = false;
        for (std::size_t mi = si + 1; mi < m.size() && !beenden; ++mi) {
            const int zc = m[mi];
            TIntDxfEntity* a = l[static_cast<std::size_t>(s)].get();
            TIntDxfEntity* c = l[static_cast<std::size_t>(zc)].get();
            if (!FwIstLinie(*c))
                continue;
            // Copies are taken before the pair is aligned, since aligning works on the drawing's
            // own lines. They serve to put a rejected pair back, and for an accepted corner they
            // become the old states in the history.
            auto sicherungA = KopiereElement(*a);
            auto sicherungC = KopiereElement(*c);
            const TEckenPaar paar = EckenPaarAusrichten(*a, *c);
            if (!paar.Gefunden)
                continue;
            const auto wiederherstellen = [&] {
                *a = *sicherungA;
                *c = *sicherungC;
            };
            if (!paar.Behandeln) {
                wiederherstellen();
                continue;
            }
            {
                const TEckenBearbeitung ecke(TEcke{&l, a, c, s + 1, true, paar.Seite});
                EckenSeiteVorbereiten(*dlg, ecke, sprache_);
            }
            dlg->Entity1 = a;
            dlg->Entity2 = c;
            dlg->EinfuegeIndex = s + 1;
            dlg->EckSeite = paar.Seite;
            // After aligning, the corner lies at the end point of a. The marker size follows the
            // diameter in the field: 10 gives 6, while 6 or less gives 4, the value at which both
            // cases meet.
            const Extended d = dlg->ZEditEckenD->ValueReal();
            dialogFenster_.LoescheVorschau();
            dialogFenster_.ZeigeRotenKreis(a->P2.X, a->P2.Y, d > 6 ? d / 2 + 1 : 4, true);
            const std::size_t vorher = l.size();
            const int r = zeigen(*dlg);
            dlg->Entity1 = nullptr;
            dlg->Entity2 = nullptr;
            // The dialog inserts the corner element itself at EinfuegeIndex, so OK counts only if
            // the list has grown by exactly one.
            if (r == fw_ergebnis::OK && l.size() == vorher + 1) {
                editor_.SetzeEbeneDataSelectListEntityPointerNIL(a);
                editor_.SetzeEbeneDataSelectListEntityPointerNIL(c);
                // Lines of earlier corners below the new element move down one row with it.
                for (TVerlaufPaar& p : geaendert)
                    if (p.Index > s)
                        ++p.Index;
                // New entries go in front. A line shared by two corners therefore has two entries,
                // with its older state further back. The partner is entered as zc + 1 because the
                // insertion has already moved it.
                geaendert.insert(geaendert.begin(), TVerlaufPaar{std::move(sicherungA), s});
                geaendert.insert(geaendert.begin(), TVerlaufPaar{std::move(sicherungC), zc + 1});
                TIntDxfEntity& eck = *l[static_cast<std::size_t>(s) + 1];
                eck.Kennung = FormNeuKennung;
                eck.AnzeigeFarbe = FormNeuFarbe;
                // Marks below the insertion move down before the new row is added. With marks 2
                // and 5 and a corner between them, 5 becomes 6, then 3 is inserted: 2, 3, 6. The
                // walk goes on at row 6, so the partner can start the next corner.
                for (int& z : m)
                    if (z > s)
                        ++z;
                m.insert(m.begin() + static_cast<std::ptrdiff_t>(si) + 1, s + 1);
                hinzu.insert(hinzu.begin(), TVerlaufPaar{nullptr, s + 1});
                hinzuIndex = s + 1;
                geaendertIndex = zc + 1;
                markiere(m, s + 1);
                editor_.DrawSelectedEntityTabelleSSNeuObjekte();
                editor_.ZeichnungGeaendert();
                // The new element's row becomes s; the walk goes on after it.
                si += 2;
                behandelt = true;
                break;
            }
            // Nein tries the next partner for the same line. Any other answer ends the run, but
            // corners accepted before it stay and are recorded below.
            wiederherstellen();
            editor_.ZeichnungGeaendert();
            if (r != fw_ergebnis::Nein)
                beenden = true;
        }
        // Without an accepted corner the walk must advance here, or the same line would be offered
        // endlessly.
        if (!behandelt && !beenden)
            ++si;
    }
    dlg.reset();
    dialogFenster_.LoescheVorschau();
    editor_.TabelleZeilenSetzen();
    editor_.ToolButtonSSNeuGroesseClick();
    editor_.TabelleSSNeuObjekteClick();
    editor_.ZeichnungGeaendert();
    // One call covers the whole run, however many corners were made. The two indices come from the
    // last accepted corner.
    EckenLaufAufzeichnen(editor_.Verlauf(), sprText1252(661, "Objekt/e Ecken"), std::move(hinzu), std::move(geaendert),
                         hinzuIndex, geaendertIndex);
}

// ---- duplicates ----

void TObjektFormWerkzeuge::ToolButtonSSDuplizierenClick()
{
    const std::vector<int> markiert = markierteZeilen();
    if (markiert.empty()) {
        signalton();
        return;
    }
    TEntityListe& l = editor_.Zeichnung().Elemente;
    auto dlg = neuerDialog(ObjektWerkzeugSeite::Duplizierung);
    dlg->CheckBoxOriginalLoeschen->hide();
    // The dialog gets bare pointers into the drawing's list, so it has to be gone before einfuegen
    // changes that list.
    for (int z : markiert)
        dlg->DuplizierListe.push_back(l[static_cast<std::size_t>(z)].get());
    // The preview list is owned here and the dialog only points to it, so the copies outlive the
    // dialog.
    auto vorschau = std::make_unique<TEntityListe>();
    dlg->DuplizierVorschau = vorschau.get();
    const int r = zeigen(*dlg);
    dlg.reset();
    dialogFenster_.LoescheVorschau();
    // The copies go directly after the last marked row: marks 2 and 5 give position 6.
    if (r == fw_ergebnis::OK && !vorschau->empty())
        einfuegen(std::move(*vorschau), markiert.back() + 1, false, 662, "Objekt/e Duplizieren");
    else
        editor_.ZeichnungGeaendert();
}

// ---- the window's part ----

TObjektFormWerkzeuge& ObjektFormWerkzeugeEinsetzen(TVELTOKontur& Fenster, IObjektEditor& Editor, TKopfleiste& ToolBarSSNeu1)
{
    // The tool object keeps a reference to ObjektWerkzeuge, so it must exist before the
    // constructor call below.
    if (!Fenster.ObjektWerkzeuge)
        ObjektWerkzeugeEinsetzen(Fenster);
    // Owned by the tool bar through its QObject parent; the returned reference must not be
    // deleted. The callbacks hold the window by reference.
    auto* w = new TObjektFormWerkzeuge(Editor, ToolBarSSNeu1, *Fenster.ObjektWerkzeuge, &Fenster, &Fenster);
    w->Signalton = [&Fenster] {
        if (Fenster.FensterDienste)
            Fenster.FensterDienste->Signalton();
    };
    w->LevelWerkzeuge = [&Fenster](bool& W1, Extended& D1, bool& W2, Extended& D2) {
        // Without a current level the caller's values stay as they are.
        const TEbeneData* e = Fenster.Dokument->Auftrag().AktEbene();
        if (e == nullptr)
            return;
        // Text that is not a number counts as diameter 0.
        const auto durchmesser = [&Fenster](const std::string& Werkzeug) {
            return platform::TextZuReal(Fenster.Dokument->Werkzeuge().GetWerkzeugWert(Werkzeug, werkzeug_spalte::Durchmesser))
                .value_or(0);
        };
        W1 = e->WerkzeugAktiv[werkzeug_index::Schruppen] != 0;
        W2 = e->WerkzeugAktiv[werkzeug_index::Schlichten] != 0;
        D1 = durchmesser(e->Werkzeug[werkzeug_index::Schruppen]);
        D2 = durchmesser(e->Werkzeug[werkzeug_index::Schlichten]);
    };
    w->Ausfuehren = [&Fenster](TObjektWerkzeugeDlg& Dlg) { return DialogAnSelektionsleisteAusfuehren(Fenster, Dlg); };
    return *w;
}

} // namespace veltocam::contour
