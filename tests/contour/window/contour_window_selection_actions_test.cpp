// The actions of the selection tool bar on the job's current selection, answered step by step:
// the pocket question, duplication cancelled and accepted, the corner and closing walks, the
// line between two objects without its dialog, the drilling selection from a frame and the
// groove along a depth contour from the drop-down of further actions.

#include "contour/window/contour_window_levels_tree.h"
#include "contour/document/contour_document.h"
#include "object_tools_window_fixture.h"
#include "dialog_helper.h"
#include "drawing/geometry_points.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QStandardItemModel>

namespace contour_window_object_tools_test {

namespace {

// The pocket list a computed pocket leaves; its count shows as a row of the levels tree.
void GibTasche(TSelectListData& S, int Elemente, std::uint8_t Art = 1)
{
    // Any earlier pocket list is released here. The lines differ in their end point alone: with
    // Elemente = 7 the ends lie at X = 1 to 7, all with Y and Z at 0.
    S.TaschenListe = std::make_unique<TEntityListe>();
    for (int i = 0; i < Elemente; ++i) {
        auto e = NeueDxfEntity(entity_art::Linie);
        e->P2 = Punkt3D(i + 1, 0, 0);
        S.TaschenListe->push_back(std::move(e));
    }
    // Zero stands for no pocket, which is what the pocket test expects after a deletion. A plain
    // pocket is entered as 1 and one with islands as 2, so the list and this mark have to be set
    // together.
    S.TascheBerechnet = Art;
}

// The kinds of the rows under the first selection row of the first level.
std::vector<int> KinderArten(contour::TVELTOKontur& F)
{
    contour::TEbenenBaum* baum = contour::EbenenBaumVon(F);
    std::vector<int> arten;
    // A missing tree gives the same empty result as a selection without child rows, so a test that
    // expects no rows must first make sure that the tree exists.
    if (baum == nullptr)
        return arten;
    // The inner index is the first level, the outer one the first selection below it. The level
    // needs at least one selection row: an invalid index means the root in Qt's models, and the
    // loop would then walk the levels instead.
    const QModelIndex sel = baum->Modell().index(0, 0, baum->Modell().index(0, 0));
    for (int r = 0; r < baum->Modell().rowCount(sel); ++r)
        arten.push_back(baum->Modell().index(r, 0, sel).data(contour::BaumRolleArt).toInt());
    return arten;
}

// Answers the next message dialogs in turn with these buttons; a dialog beyond them is a
// failure and is closed, so that the test cannot hang on it.
class AntwortKette {
public:
    // The first answer is armed during construction, so the object must exist before the action
    // that opens the dialog. The callbacks hold this, so it must also stay where it was built.
    explicit AntwortKette(std::vector<QString> Knoepfe) : knoepfe_(std::move(Knoepfe)) { Naechste(); }
    QStringList Texte; // the labels of every dialog answered, in turn

private:
    // Arms one answer, whose callback arms the following one. One more answer than there are
    // buttons is therefore waiting at the end, and that is the one that catches a dialog too many.
    void Naechste()
    {
        laeufe_.push_back(std::make_unique<shell_test::DialogAntwort>([this](QWidget* d) {
            QString text;
            for (QLabel* l : d->findChildren<QLabel*>())
                text += l->text();
            // Recorded before the branch, so an unexpected dialog counts in Texte as well and
            // upsets a comparison with the number of buttons.
            Texte << text;
            if (i_ < knoepfe_.size()) {
                shell_test::DrueckeKnopf(d, knoepfe_[i_++]);
            } else {
                ADD_FAILURE() << "unexpected dialog: " << text.toStdString();
                static_cast<QDialog*>(d)->reject();
            }
            Naechste();
        }));
    }
    std::vector<QString> knoepfe_;
    std::size_t i_ = 0;
    // Used answers are kept until the chain itself goes. Naechste runs inside the callback of the
    // previous answer, so replacing that one here would destroy the function object while it is
    // still executing.
    std::vector<std::unique_ptr<shell_test::DialogAntwort>> laeufe_;
};

} // namespace

TEST_F(ObjektWerkzeugeFenster, GrooveMenuTurnsTheDepthContourIntoPassLevels)
{
    QToolButton* knopf = Knopf(14);
    ASSERT_NE(knopf, nullptr);
    ASSERT_NE(knopf->menu(), nullptr);
    EXPECT_EQ(knopf->menu()->objectName(), QStringLiteral("PopupMenuSonstigeAktionen"));
    QAction* nut = knopf->menu()->findChild<QAction*>(QStringLiteral("MenuItem5"));
    ASSERT_NE(nut, nullptr);
    EXPECT_EQ(nut->text(), QStringLiteral("Parallele Nut mit Tiefenkontur"));

    // A 4 mm end mill with a roughing infeed of 3 on a level 0 .. -10; the groove is a
    // 100 x 20 rectangle, the depth contour a V of depth 10 drawn to its right.
    fenster.Dokument->Werkzeuge().SetzeZelle(0, 1, "Schaftfraeser");
    // The levels below name their tool with this same text, "T4", and the third cell holds the
    // diameter of 4.
    fenster.Dokument->Werkzeuge().SetzeZelle(1, 1, "T4");
    fenster.Dokument->Werkzeuge().SetzeZelle(2, 1, "4");
    // Antworten holds one button for each dialog expected, in order; ErsteFrage is a fragment of
    // the first dialog's text, and Bahnen tells whether new levels must appear.
    struct Fall {
        const char* Name;
        bool NutAktuell; // the groove, not the depth contour, is the current selection
        std::vector<QString> Antworten;
        const char* ErsteFrage;
        bool Bahnen;
    };
    // The first case is refused with a plain message, the second stops at the question about
    // milling clear, and the third declines that question and then names the tool type in a second
    // dialog.
    const Fall faelle[] = {
        {"groove current", true, {QStringLiteral("OK")}, "2 Selektionen vorhanden sein", false},
        {"cancelled", false, {QStringLiteral("Abbrechen")}, "frei gefr\u00e4st werden?", false},
        {"end mill", false, {QStringLiteral("Nein"), QString::fromUtf8("Schaftfr\u00e4ser")}, "frei gefr\u00e4st werden?",
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        // Pass levels added by an earlier case are removed, so that each case starts from a single
        // level. The pointer ebene is fetched again afterwards because it must not refer to a
        // removed level.
        while (fenster.Dokument->Auftrag().EbenenList.size() > 1)
            fenster.Dokument->Auftrag().EbenenList.pop_back();
        ebene = fenster.Dokument->Auftrag().AktEbene();
        ebene->Selektionen.clear();
        ebene->StartZ = 0;
        ebene->EndZ = -10;
        ebene->ZustellTiefe = {3, 0, 0};
        ebene->Werkzeug = {"T4", "", ""};
        ebene->WerkzeugAktiv = {1, 0, 0};
        ebene->Beschreibung = "Nut";
        Aktuell(Linienzug({{0, 0}, {100, 0}, {100, 20}, {0, 20}}, true));
        // The V reaches from X = 150 to X = 140, which is its depth of 10, and spans Y = 0 to 20
        // like the groove's width. Being added last, it is the current selection.
        Aktuell(Linienzug({{150, 20}, {140, 10}, {150, 0}}, false));
        // Index 0 is the groove, added first; making it current is the wrong starting point that
        // the first case needs.
        if (f.NutAktuell)
            ebene->AktSelektion = 0;
        // The selections were changed directly in the data, so the tree is brought up to date
        // before the action runs.
        fenster.Dokument->Auftrag().Fenster.NodeBaum();

        // Has to be in place before the trigger, since the dialogs are answered while trigger is
        // still running.
        AntwortKette antworten(f.Antworten);
        nut->trigger();
        // Stops here if no dialog came, because the next line reads the first text.
        ASSERT_GE(antworten.Texte.size(), 1);
        EXPECT_TRUE(antworten.Texte[0].contains(QString::fromUtf8(f.ErsteFrage))) << antworten.Texte[0].toStdString();
        // Catches a missing dialog too: the end mill case needs exactly two, the others one.
        EXPECT_EQ(antworten.Texte.size(), static_cast<qsizetype>(f.Antworten.size()));

        const std::size_t ebenen = fenster.Dokument->Auftrag().EbenenList.size();
        contour::TEbenenBaum* baum = contour::EbenenBaumVon(fenster);
        ASSERT_NE(baum, nullptr);
        EXPECT_EQ(baum->Modell().rowCount(), static_cast<int>(ebenen));
        auto* zaehler = fenster.findChild<QLabel*>(QStringLiteral("LabelAktEbene"));
        ASSERT_NE(zaehler, nullptr);
        // The first level must still be the current one after the passes were added; with four
        // levels the label would read 1/4.
        EXPECT_EQ(zaehler->text(), QStringLiteral("Ebene  1/%1").arg(ebenen));
        if (f.Bahnen) {
            // An infeed of 3 divides a depth of 10 into 3, 6, 9 and a rest of 1; the check asks
            // for a lower bound and leaves the exact number of levels open.
            EXPECT_GE(ebenen, 3u);
            EXPECT_EQ(ebene->Selektionen.size(), 1u) << "the depth contour leaves the level";
            for (std::size_t k = 1; k < ebenen; ++k) {
                const TEbeneData& e = *fenster.Dokument->Auftrag().EbenenList[k];
                // Numbering follows the position in the list counted from one, so the first added
                // level, k = 1, is called "Nut-2".
                EXPECT_EQ(e.Beschreibung, "Nut-" + std::to_string(k + 1));
                EXPECT_EQ(e.Selektionen.size(), 1u);
            }
        } else {
            // After a refusal or a cancel both contours must still be in the one level.
            EXPECT_EQ(ebenen, 1u);
            EXPECT_EQ(ebene->Selektionen.size(), 2u);
        }
    }
}

TEST_F(ObjektWerkzeugeFenster, PocketQuestionDeletesOrKeepsTheExistingPocket)
{
    // KinderArten returns an empty list without a tree, which would pass for a deleted pocket
    // further down.
    ASSERT_NE(contour::EbenenBaumVon(fenster), nullptr);
    EXPECT_EQ(Knopf(10)->toolTip(),
              QString::fromUtf8("Von aktueller Selektion, Konturparallel Freir\u00e4umen, Inseln stehen lassen"));
    struct Fall {
        int Knopf;
        std::uint8_t Art;
        const char* Antwort;
        bool TascheBleibt;
        const char* Frage;
    };
    // Button 4 meets a plain pocket and button 10 one with islands; the wording of the question
    // must follow the kind of the existing pocket.
    const Fall faelle[] = {{4, 1, "Abbrechen", true, "bereits eine Tasche berechnet"},
                           {4, 1, "L\u00f6schen", false, "bereits eine Tasche berechnet"},
                           {10, 2, "L\u00f6schen", false, "bereits eine Tasche mit Inseln berechnet"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Frage);
        SCOPED_TRACE(f.Antwort);
        ebene->Selektionen.clear();
        TSelectListData& s = Aktuell(Linienzug({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, true));
        GibTasche(s, 7, f.Art);
        fenster.Dokument->Auftrag().Fenster.NodeBaum();
        // The seven lines show as one single pocket row, not as seven. This is the state that the
        // answer then keeps or removes.
        ASSERT_EQ(KinderArten(fenster), std::vector<int>{contour::baum_art::Tasche});
        // The address is remembered to tell a pocket that was kept from one that was computed anew
        // with equal contents.
        const TEntityListe* vorher = s.TaschenListe.get();
        QString frage;
        shell_test::DialogAntwort antwort([&](QWidget* d) {
            for (QLabel* l : d->findChildren<QLabel*>())
                frage += l->text();
            shell_test::DrueckeKnopf(d, QString::fromUtf8(f.Antwort));
        });
        Knopf(f.Knopf)->click();
        EXPECT_EQ(antwort.gesehen, 1);
        EXPECT_TRUE(frage.contains(QString::fromUtf8(f.Frage)));
        if (f.TascheBleibt) {
            EXPECT_EQ(s.TaschenListe.get(), vorher);
            EXPECT_EQ(s.TascheBerechnet, f.Art);
            EXPECT_EQ(KinderArten(fenster), std::vector<int>{contour::baum_art::Tasche});
        } else {
            EXPECT_EQ(s.TaschenListe, nullptr);
            EXPECT_EQ(s.TascheBerechnet, 0);
            EXPECT_TRUE(KinderArten(fenster).empty());
        }
    }
    // Without a selection in the level the pocket beeps and asks nothing.
    ebene->Selektionen.clear();
    // Emptying the list does not touch the index of the current selection, so it is set to none by
    // hand.
    ebene->AktSelektion = -1;
    // The counter runs on over the life of the window, hence the comparison of a difference.
    const int signale = fenster.Signaltoene;
    Knopf(4)->click();
    EXPECT_EQ(fenster.Signaltoene - signale, 1);
}

TEST_F(ObjektWerkzeugeFenster, DuplicatesAreDroppedOnCancelAndNumberedOnOk)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ja" : "Abbrechen");
        ebene->Selektionen.clear();
        TSelectListData& s = Aktuell(Linienzug({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, true));
        // The original's number 5 lies well apart from the counter's 10, so a copy that merely
        // inherited its number would be noticed.
        s.Laufnummer = 5;
        fenster.Dokument->Auftrag().Fenster.SelektionsZaehler = 10;
        std::size_t waehrend = 0;
        // Runs while the dialog is open, which is the moment when the preview can be counted; the
        // buttons at its end close the dialog and let click return.
        schritte = {[&](TObjektWerkzeugeDlg& dlg) {
            dlg.ZEditDuplizVeUmE->SetValueReal(60);
            dlg.ZEditDuplizVeUmW->SetValueReal(60);
            dlg.SpinEditWDuplizAnzahlD->setValue(2);
            dlg.SpeedButtonDLClick(dlg.SpinEditWDuplizAnzahlD); // as typed into the count
            waehrend = ebene->Selektionen.size();
            EXPECT_TRUE(dlg.BitBtnJa->isEnabled());
            if (ok && dlg.BitBtnJa->isEnabled())
                Ja(dlg);
            else
                Beenden(dlg);
        }};
        Knopf(8)->click();
        EXPECT_EQ(waehrend, 3u) << "the preview appends the copies to the level";
        // One original and two copies make 3 after OK. On cancel the two previewed copies must be
        // gone again.
        ASSERT_EQ(ebene->Selektionen.size(), ok ? 3u : 1u);
        // The same object must still be in first place, so the copies are appended and the
        // reference s stays valid.
        EXPECT_EQ(ebene->Selektionen[0].get(), &s);
        EXPECT_EQ(s.Laufnummer, 5);
        if (ok) {
            // Copies take the counter's value and then count up: 10 for the first, 11 for the
            // second.
            EXPECT_EQ(ebene->Selektionen[1]->Laufnummer, 10);
            EXPECT_EQ(ebene->Selektionen[2]->Laufnummer, 11);
            EXPECT_EQ(ebene->Selektionen[2]->Markiert, 0);
        }
    }
}

TEST_F(ObjektWerkzeugeFenster, CornersOfARectangleAreOfferedOnceEachStraightJointsSkipped)
{
    // Four corners; the bottom side is split in two collinear lines, a joint of 180 degrees.
    Aktuell(Linienzug({{0, 0}, {20, 0}, {40, 0}, {40, 30}, {0, 30}}, true));
    // One answer more than there are corners; the count of 4 below is what shows that the joint at
    // (20, 0) was passed over.
    schritte = {Nein, Nein, Nein, Nein, Nein};
    Knopf(7)->click();
    EXPECT_EQ(gezeigt, 4);
    // With all corners declined the contour keeps its five lines.
    EXPECT_EQ(ebene->Selektionen.back()->EntryListe->size(), 5u);
    struct Fall {
        double Winkel;
        const char* Wort;
    };
    // Eight sectors of 45 degrees are centred on the directions, and the lower limit belongs to
    // the sector: 22.4 is still right, 22.5 already upper right. Lower right ends at 337.5, where
    // right begins again. Angles outside one turn wrap, so -90 reads as 270. The leading blank is
    // part of the word.
    const Fall worte[] = {{0, " Rechts"},   {22.4, " Rechts"}, {22.5, " Re-Ob"}, {90, " Oben"},
                          {157.5, " Links"}, {250, " Unten"},   {337.5, " Rechts"}, {360, " Rechts"},
                          {-90, " Unten"}};
    for (const Fall& w : worte)
        EXPECT_EQ(contour::KompassText(&fenster, w.Winkel), QString::fromLatin1(w.Wort)) << w.Winkel;
}

TEST_F(ObjektWerkzeugeFenster, ClosingSkipsAClosedSelectionAndClosesOnlyTheAcceptedGap)
{
    Aktuell(Linienzug({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, true));
    // No answers are prepared, as a closed contour must not open the dialog at all.
    Knopf(6)->click();
    EXPECT_EQ(gezeigt, 0);

    // Gaps after the first and after the third line: "Nein" leaves the first, "Ja" bridges the
    // second with a line.
    auto zwei = Linienzug({{0, 0}, {40, 0}}, false);
    auto weiter = Linienzug({{40, 5}, {40, 30}, {0, 30}}, false);
    for (auto& e : *weiter->EntryListe)
        zwei->EntryListe->push_back(std::move(e));
    // Starts 5 below the end of the third line and ends at the contour's start, so there are two
    // gaps and no third one at the closing point.
    zwei->EntryListe->push_back(Linie(0, 25, 0, 0));
    TSelectListData& z = Aktuell(std::move(zwei));
    schritte = {Nein, Ja};
    Knopf(6)->click();
    EXPECT_EQ(gezeigt, 2);
    // Four lines were put together, 1 + 2 + 1; the accepted gap adds one.
    ASSERT_EQ(z.EntryListe->size(), 5u);
    const TEntityListe& l = *z.EntryListe;
    // The declined gap must keep both its ends, Y = 0 before it and Y = 5 after it, so neither
    // neighbour was stretched.
    EXPECT_NEAR(static_cast<double>(l[0]->P2.X), 40, 1e-9);
    EXPECT_NEAR(static_cast<double>(l[0]->P2.Y), 0, 1e-9);
    EXPECT_NEAR(static_cast<double>(l[1]->P1.Y), 5, 1e-9);
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    // The bridge is inserted between the third line and the last, at index 3, and runs from (0,
    // 30) to (0, 25).
    EntityStartPunkt(*l[3], sx, sy);
    EntityEndPunkt(*l[3], ex, ey);
    EXPECT_TRUE(PunktGleich(sx, sy, 0, 30, 0.1L));
    EXPECT_TRUE(PunktGleich(ex, ey, 0, 25, 0.1L));
    // One gap remains, so the selection must not count as closed.
    EXPECT_EQ(z.Geschlossen, 0);
}

TEST_F(ObjektWerkzeugeFenster, CentreLineWithShiftNeedsNoDialog)
{
    const auto a = Linie(0, 0, 50, 0);
    // Drawn in the opposite direction to the first line, at a distance of 10.
    const auto b = Linie(50, 10, 0, 10);
    const std::size_t vorher = ebene->Selektionen.size();
    // No dialog steps are prepared, so the call has to finish by itself and leave one new
    // selection that is not empty.
    fenster.ZeichenAnsicht().MitteDialog(*a, *b, false, true);
    EXPECT_EQ(gezeigt, 0);
    ASSERT_EQ(ebene->Selektionen.size(), vorher + 1);
    EXPECT_FALSE(ebene->Selektionen.back()->EntryListe->empty());
}

TEST_F(ObjektWerkzeugeFenster, FrameMakesADrillingSelectionOnlyForG1)
{
    TDxf& z = fenster.ZeichenAnsicht().Zeichnung();
    // The two circles must be the drawing's sole elements, so that list positions and candidates
    // correspond.
    z.Elemente.clear();
    for (int i = 0; i < 2; ++i) {
        auto k = NeueDxfEntity(entity_art::Kreis);
        k->P1 = Punkt3D(10 + 20 * i, 10, 0);
        k->P2 = Punkt3D(3, 0, 360); // radius, start and end angle
        z.Elemente.push_back(std::move(k));
    }
    struct Fall {
        int Knopf;
        std::size_t Neu;
    };
    // G40 comes first, while the circles are still unmarked; the marks that G1 leaves are not
    // undone between the cases.
    for (const Fall& f : {Fall{toolpath::knopf::G40, 0}, Fall{toolpath::knopf::G1, 1}}) {
        SCOPED_TRACE(f.Knopf);
        ebene->Selektionen.clear();
        ebene->AktSelektion = -1;
        fenster.Dokument->Auftrag().Parameter.ToolBarB1 = f.Knopf;
        std::vector<std::unique_ptr<TIntDxfEntity>> kopien;
        std::vector<TIntDxfEntity*> kandidaten;
        for (std::size_t i = 0; i < z.Elemente.size(); ++i) {
            // The candidates are copies, as from a frame, and Ordnung carries the position of the
            // original in the drawing. The check at the end looks for the mark on the original.
            kopien.push_back(KopiereDxfEntity(*z.Elemente[i]));
            kopien.back()->Ordnung = static_cast<std::int32_t>(i);
            // Plain pointers into kopien, which must therefore outlive the call that receives
            // them.
            kandidaten.push_back(kopien.back().get());
        }
        schritte = {[&](TObjektWerkzeugeDlg& dlg) {
            // Hands all candidates back as the choice made in the dialog, then confirms it.
            dlg.RahmenAuswahl = kandidaten;
            dlg.done(ergebnis::OK);
        }};
        fenster.ObjektWerkzeuge->WerkzeugDialogRahmen(kandidaten);
        ASSERT_EQ(ebene->Selektionen.size(), f.Neu);
        if (f.Neu == 1) {
            // Both circles end up in one common selection, not in one each.
            EXPECT_EQ(ebene->Selektionen[0]->EntryListe->size(), 2u);
            EXPECT_EQ(z.Elemente[0]->Marke, -1);
        }
    }
}

} // namespace contour_window_object_tools_test
