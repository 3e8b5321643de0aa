// The object tools reached from the contour window: the buttons of the selection tool bar open
// their page of the functions dialog for the job's current selection, the corner and closing
// walks answered step by step, and the line between two objects picked in the drawing view.

#include "object_tools_window_fixture.h"
#include "window_controls.h"

namespace contour_window_object_tools_test {

TEST_F(ObjektWerkzeugeFenster, EachButtonOpensItsPageForTheCurrentSelection)
{
    struct Fall {
        int Knopf;
        const char* Beschriftung;
        ObjektWerkzeugSeite Seite;
        bool Geschlossen;
        bool PieptOhneSelektion;
    };
    const Fall faelle[] = {
        {5, "Ge->B\u00f6", ObjektWerkzeugSeite::GeradenInBoegen, true, true},
        {6, "Schlie\u00df", ObjektWerkzeugSeite::KonturSchliessen, false, true},
        {7, "Ecken", ObjektWerkzeugSeite::Ecken, true, true},
        {8, "Dupliz", ObjektWerkzeugSeite::Duplizierung, true, false},
    };
    std::vector<int> tasten;
    fenster.Texte->AnsichtsTaste = [&](int t) { tasten.push_back(t); };
    // The buttons stand on the selection tool bar in the order of their numbers.
    std::vector<int> reihe;
    for (QAction* a : fenster_controls::SelektLeisteVon(fenster)->actions())
        if (auto* w = fenster_controls::SelektLeisteVon(fenster)->widgetForAction(a))
            reihe.push_back(w->objectName().mid(12).toInt());
    EXPECT_TRUE(std::is_sorted(reihe.begin(), reihe.end()));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Beschriftung);
        ebene->Selektionen.clear();
        TSelectListData& s = Aktuell(Linienzug({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, f.Geschlossen));
        const std::size_t elemente = s.EntryListe->size();
        QToolButton* k = Knopf(f.Knopf);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->parentWidget(), fenster_controls::SelektLeisteVon(fenster));
        EXPECT_EQ(k->text(), QString::fromUtf8(f.Beschriftung));
        bool seiteSichtbar = false;
        schritte = {[&](TObjektWerkzeugeDlg& dlg) {
            seiteSichtbar = dlg.Seite(f.Seite)->isVisible();
            EXPECT_EQ(dlg.SelectList, &s);
            // While the dialog is shown the window takes the wheel over its drawing, and the
            // dialog passes its own wheel on to the drawing view.
            EXPECT_NE(shell::DialogKonturFenster(), nullptr);
            tasten.clear();
            QWheelEvent rad(QPointF(5, 5), dlg.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&dlg, &rad);
            EXPECT_EQ(tasten, std::vector<int>{Qt::Key_Down});
            dlg.BitBtnAbbrechen->click();
        }};
        seiten.clear();
        k->click();
        ASSERT_FALSE(seiten.empty());
        EXPECT_EQ(seiten.front(), f.Seite);
        EXPECT_TRUE(seiteSichtbar);
        // Cancelled: the level holds the selection as it was.
        ASSERT_EQ(ebene->Selektionen.size(), 1u);
        EXPECT_EQ(ebene->Selektionen[0]->EntryListe->size(), elemente);
        EXPECT_EQ(shell::DialogKonturFenster(), nullptr);
    }
    // Without a current selection nothing opens; the commands that need one beep.
    ebene->AktSelektion = -1;
    gezeigt = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Beschriftung);
        const int signale = fenster.Signaltoene;
        Knopf(f.Knopf)->click();
        EXPECT_EQ(fenster.Signaltoene - signale, f.PieptOhneSelektion ? 1 : 0);
    }
    EXPECT_EQ(gezeigt, 0);
}

// The tool-bar buttons take the enabled states the job computes whenever the selection label is
// refreshed: "Ge->Bö" only for a current selection with a line, the others for any current one.
TEST_F(ObjektWerkzeugeFenster, ToolBarButtonsFollowTheCurrentSelection)
{
    auto kreis = [] {
        auto s = NeueSelectListData();
        auto e = NeueDxfEntity(entity_art::Kreis);
        e->P1 = Punkt3D(0, 0, 0);
        s->EntryListe->push_back(std::move(e));
        return s;
    };
    struct Fall {
        const char* Name;
        std::function<std::unique_ptr<TSelectListData>()> Selektion; // none: no current selection
        bool GeBoe, Andere;
    };
    const Fall faelle[] = {
        {"none", nullptr, false, false},
        {"lines", [] { return Linienzug({{0, 0}, {40, 0}, {40, 30}}, false); }, true, true},
        {"circle only", kreis, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        ebene->Selektionen.clear();
        ebene->AktSelektion = -1;
        if (f.Selektion)
            Aktuell(f.Selektion());
        else
            fenster.FensterDienste->SetzeLabelAktSelektion();
        EXPECT_EQ(Knopf(5)->isEnabled(), f.GeBoe);
        for (int n : {6, 7, 8, 13})
            EXPECT_EQ(Knopf(n)->isEnabled(), f.Andere) << n;
    }
}

TEST_F(ObjektWerkzeugeFenster, CornerWalkRoundsTheFirstCornerSkipsTheSecondAndStops)
{
    TSelectListData& s = Aktuell(Linienzug({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, true));
    std::vector<QString> knopfTexte;
    schritte = {
        [&](TObjektWerkzeugeDlg& dlg) {
            // Tool radii 0: the corner diameter is 2 x 6.
            EXPECT_EQ(dlg.ZEditEckenD->ValueReal(), 12.0);
            knopfTexte = {dlg.RadioButtonEcken1->text(), dlg.RadioButtonEcken2->text(),
                          dlg.RadioButtonEcken3->text()};
            EXPECT_FALSE(dlg.BitBtnJa->isEnabled());
            dlg.RadioButtonEArtVerrunden->click();
            Ja(dlg);
        },
        Nein,
        Beenden,
    };
    Knopf(7)->click();
    EXPECT_EQ(gezeigt, 3);
    // The inner corner (40, 0) of a G41 square is relieved outwards: down, down right, right.
    ASSERT_EQ(knopfTexte.size(), 3u);
    EXPECT_EQ(knopfTexte[0], QString::fromUtf8("270\u00b0 Unten  "));
    EXPECT_EQ(knopfTexte[1], QString::fromUtf8("315\u00b0 Re-Un  "));
    EXPECT_EQ(knopfTexte[2], QString::fromUtf8("0\u00b0 Rechts  "));
    // One rounding of radius 6 between the first two lines, each shortened by 6.
    ASSERT_EQ(s.EntryListe->size(), 5u);
    const TEntityListe& l = *s.EntryListe;
    EXPECT_NEAR(static_cast<double>(l[0]->P2.X), 34, 1e-6);
    EXPECT_EQ(l[1]->Art, entity_art::Bogen);
    EXPECT_NEAR(static_cast<double>(l[1]->P2.X), 6, 1e-6);
    EXPECT_NEAR(static_cast<double>(l[2]->P1.Y), 6, 1e-6);
    EXPECT_EQ(l[1]->AnzeigeFarbe, -1) << "the accepted corner takes the drawing colour";
}

TEST_F(ObjektWerkzeugeFenster, ClosingWalkAnswersPerJoint)
{
    // An open U: one joint, closed by a line; the selection becomes a closed "Kontur".
    TSelectListData& u = Aktuell(Linienzug({{0, 30}, {0, 0}, {40, 0}, {40, 30}}, false));
    schritte = {[](TObjektWerkzeugeDlg& dlg) {
        EXPECT_EQ(dlg.ZEditBogenStartD->ValueReal(), 12.0);
        EXPECT_TRUE(dlg.BitBtnJa->isEnabled());
        Ja(dlg);
    }};
    Knopf(6)->click();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(u.EntryListe->size(), 4u);
    EXPECT_EQ(u.Geschlossen, 1);
    EXPECT_EQ(u.Art, toolpath::selektion_art::Kontur);

    // Two joints: "Nein" leaves the first open and offers the second, "Beenden" undoes it.
    auto zwei = Linienzug({{0, 0}, {40, 0}}, false);
    auto weiter = Linienzug({{40, 5}, {40, 30}, {0, 30}}, false);
    for (auto& e : *weiter->EntryListe)
        zwei->EntryListe->push_back(std::move(e));
    TSelectListData& z = Aktuell(std::move(zwei));
    gezeigt = 0;
    schritte = {Nein, Beenden};
    Knopf(6)->click();
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(z.EntryListe->size(), 3u);
    EXPECT_EQ(z.Geschlossen, 0);
}

TEST_F(ObjektWerkzeugeFenster, CentreLineOfTwoPickedLinesBecomesANewSelection)
{
    const auto a = Linie(0, 0, 50, 0);
    const auto b = Linie(50, 10, 0, 10);
    ASSERT_TRUE(fenster.ZeichenAnsicht().MitteDialog);
    schritte = {[](TObjektWerkzeugeDlg& dlg) {
        EXPECT_TRUE(dlg.Seite(ObjektWerkzeugSeite::Mitte)->isVisible());
        dlg.RadioButtonZwischenBeidenObjekten->click();
        Ja(dlg);
    }};
    const std::size_t vorher = ebene->Selektionen.size();
    fenster.ZeichenAnsicht().MitteDialog(*a, *b, false, false);
    ASSERT_EQ(ebene->Selektionen.size(), vorher + 1);
    const TSelectListData& s = *ebene->Selektionen.back();
    EXPECT_EQ(ebene->AktSelektion, static_cast<int>(vorher));
    ASSERT_FALSE(s.EntryListe->empty());
    const TIntDxfEntity& linie = *s.EntryListe->front();
    EXPECT_NEAR(static_cast<double>(linie.P1.Y), 5, 1e-6);
    EXPECT_NEAR(static_cast<double>(linie.P2.Y), 5, 1e-6);
    EXPECT_EQ(linie.Marke, -(static_cast<int>(vorher) + 1));
    // The element information line shows the new selection's line.
    veltocam::contour::TKonturZeichenAnsicht& ansicht = fenster.ZeichenAnsicht();
    QString erwartet;
    const QString gezeigt = ansicht.EntityInformationText;
    ansicht.SetzeDxfEntityInfo(1, linie, erwartet);
    EXPECT_FALSE(gezeigt.isEmpty());
    EXPECT_EQ(gezeigt, erwartet);
    // The dialog is kept for the next pick and freed by the reset before a load.
    EXPECT_NE(fenster.ObjektWerkzeuge->DialogMitte(), nullptr);
    fenster.Lader->SetzeVorschauZurueck();
    EXPECT_EQ(fenster.ObjektWerkzeuge->DialogMitte(), nullptr);
}

} // namespace contour_window_object_tools_test
