// The nesting dialog over the build's component library: rows and counts, a preview taken into
// the level, and what the dialog allows while a preview runs, after a stop and after a failure.

#include "components/numeric_edit.h"
#include "components/language.h"
#include "contour/dialogs/nesting_dialog.h"
#include "platform/program_paths.h"
#include "shell/placement.h"
#include "test_folders.h"
#include "wheel_turn.h"
#include "window_activation.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include "qtry_gtest.h"

#include <algorithm>
#include <initializer_list>
#include <filesystem>

namespace veltocam::contour {
namespace {

using namespace drawing;

std::unique_ptr<TSelectListData> Rechteck(Extended x, Extended y, Extended b, Extended h)
{
    auto s = NeueSelectListData();
    auto linie = [&](Extended x1, Extended y1, Extended x2, Extended y2) {
        auto e = NeueDxfEntity(entity_art::Linie);
        e->P1 = Punkt3D(x1, y1, 0);
        e->P2 = Punkt3D(x2, y2, 0);
        s->EntryListe->push_back(std::move(e));
    };
    linie(x, y, x + b, y);
    linie(x + b, y, x + b, y + h);
    linie(x + b, y + h, x, y + h);
    linie(x, y + h, x, y);
    return s;
}

struct Fenster : INestingDialogFenster {
    TNestingLauf Lauf;
    TNestingEinstellungen Einst;
    std::int32_t Zaehler = 1;
    int Meldungen = 0;
    int Elemente = 0;
    int Raeder = 0; // wheel turns passed on to the drawing
    TNestingLauf& NestingLauf() override { return Lauf; }
    TNestingEinstellungen& NestingEinstellungen() override { return Einst; }
    std::int32_t& SelektionsZaehler() override { return Zaehler; }
    void NachrichtenVerarbeiten() override { QApplication::processEvents(); }
    void FehlerMelden(const std::string&, const std::string&) override { ++Meldungen; }
    void VorschauLeeren() override { Elemente = 0; }
    void VorschauElement(const TIntDxfEntity&, std::int32_t, bool, bool) override { ++Elemente; }
    bool MausRad(QWheelEvent*) override
    {
        ++Raeder;
        return true;
    }
};

class NestingDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorher = platform::ProgrammOrdner();
        platform::SetzeProgrammOrdner(std::filesystem::path(PLAZOR_LIBRARY_FILE).parent_path());
        ebene.Selektionen.push_back(Rechteck(300, 300, 20, 10));
        ebene.Selektionen.push_back(Rechteck(-100, 50, 15, 15));
        ebene.AktSelektion = 1;
        f.Einst.NestingXMin = 0;
        f.Einst.NestingYMin = 0;
        f.Einst.NestingXMax = 150;
        f.Einst.NestingYMax = 80;
        f.Einst.NestingOptiLevel = 3;
        f.Einst.NestingDrehWinkel = 90;
        dlg.KonturFenster = &f;
        dlg.AktEbene = &ebene;
        dlg.EbenenSelektionen = &ebene.Selektionen;
        dlg.SetzeEinstellungen();
        dlg.show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        f.Lauf.BeiFortschritt = nullptr;
        platform::SetzeProgrammOrdner(vorher);
    }
    std::filesystem::path vorher;
    TEbeneData ebene;
    Fenster f;
    TNestingDlg dlg;
};

TEST_F(NestingDialog, PreviewCountsRowsAndCreateFillsTheLevel)
{
    ASSERT_EQ(dlg.ListBox3->count(), 2);
    EXPECT_EQ(dlg.ListBox3->item(0)->text(), QStringLiteral("Nr= 1  Soll=1  Ist=0"));
    EXPECT_EQ(dlg.ListBox3->currentRow(), 1);
    dlg.SetSollAnzahl(0, 5);
    dlg.SetSollAnzahl(1, 5);
    dlg.BitBtnVorschau->click();
    EXPECT_EQ(f.Meldungen, 0);
    EXPECT_EQ(dlg.ListBox3->item(0)->text(), QStringLiteral("Nr= 1  Soll= 5  Ist= 5"));
    EXPECT_EQ(dlg.ListBox3->item(1)->text(), QStringLiteral("Nr= 2  Soll= 5  Ist= 5"));
    EXPECT_EQ(dlg.ListBox1->count(), 10);
    EXPECT_EQ(dlg.LabelSelektionenGenestet->text(), QStringLiteral("10"));
    EXPECT_TRUE(dlg.VorschauUebernehmbar());
    EXPECT_GT(f.Elemente, 4) << "frame and copies drawn";

    dlg.BitBtnJa->click();
    ASSERT_EQ(ebene.Selektionen.size(), 10u);
    for (const auto& s : ebene.Selektionen) {
        EXPECT_EQ(s->NestingMarke, 0);
        for (const auto& e : *s->EntryListe) {
            EXPECT_GE(e->P1.X, -1e-6);
            EXPECT_LE(e->P1.X, 150 + 1e-6);
            EXPECT_GE(e->P1.Y, -1e-6);
            EXPECT_LE(e->P1.Y, 80 + 1e-6);
        }
    }
    EXPECT_TRUE(dlg.SelectListVorschau.empty());
    for (int i = 0; i < 50 && dlg.isVisible(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(NestingDialog, DuringARunOnlyStopActsAndAStoppedRunIsNotTakenOver)
{
    int geprueft = 0;
    f.Lauf.BeiFortschritt = [&](plazor::IQuillonCut2DX&) {
        if (geprueft++ > 0)
            return;
        EXPECT_TRUE(dlg.NestingLaeuft());
        EXPECT_TRUE(dlg.BitBtnStoppen->isVisible());
        EXPECT_FALSE(dlg.BitBtnVorschau->isEnabled());
        EXPECT_FALSE(dlg.BitBtnJa->isEnabled());
        EXPECT_FALSE(dlg.BitBtnAbbrechen->isEnabled());
        dlg.close();
        dlg.reject();
        EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open during a run";
        dlg.BitBtnStoppen->click();
    };
    dlg.SetSollAnzahl(0, 3);
    dlg.BitBtnVorschau->click();
    EXPECT_GT(geprueft, 0);
    EXPECT_FALSE(dlg.NestingLaeuft());
    EXPECT_FALSE(dlg.BitBtnStoppen->isVisible());
    EXPECT_TRUE(dlg.BitBtnJa->isEnabled());
    EXPECT_FALSE(dlg.VorschauUebernehmbar());
    EXPECT_EQ(dlg.LabelSelektionenGenestet->text(), QStringLiteral("0"));
    EXPECT_EQ(dlg.ListBox1->count(), 0);
    ASSERT_EQ(dlg.SelectListVorschau.size(), 4u);
    EXPECT_EQ((*dlg.SelectListVorschau[0]->EntryListe)[0]->P1.X, 300) << "stopped copies stay unmoved";

    // Every further run is stopped too: "Erstellen" runs again and still leaves the level alone.
    f.Lauf.BeiFortschritt = [&](plazor::IQuillonCut2DX&) { f.Lauf.NestingStoppen = true; };
    dlg.BitBtnJa->click();
    ASSERT_EQ(ebene.Selektionen.size(), 2u);
    EXPECT_EQ((*ebene.Selektionen[0]->EntryListe)[0]->P1.X, 300);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.Timer1->isActive());
}

TEST_F(NestingDialog, AFailedRunIsReportedAndNotTakenOver)
{
    testing::TempFolder leer;
    platform::SetzeProgrammOrdner(leer.path());
    dlg.BitBtnJa->click();
    EXPECT_GE(f.Meldungen, 1);
    ASSERT_EQ(ebene.Selektionen.size(), 2u);
    EXPECT_EQ((*ebene.Selektionen[1]->EntryListe)[0]->P1.X, -100);
    EXPECT_TRUE(dlg.isVisible());
    dlg.BitBtnAbbrechen->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.SelectListVorschau.empty());
    EXPECT_EQ(ebene.Selektionen.size(), 2u);
}

// The wheel over the lists scrolls them by the keys held; over a combo box or spin edit without
// the focus it changes nothing, with the focus it steps as usual; over a numeric edit field it
// changes nothing at all. No turn over a field reaches the drawing behind the dialog.
TEST_F(NestingDialog, WheelScrollsTheListsByTheKeysHeldAndSparesInactiveFields)
{
    const auto rad = [](QWidget* w, int delta, Qt::KeyboardModifiers m) {
        QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton, m,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    QListWidget* l = dlg.ListBox2;
    l->clear();
    for (int i = 0; i < 80; ++i)
        l->addItem(QStringLiteral("Zeile %1 ").arg(i) + QString(60, QLatin1Char('x')));
    QApplication::processEvents();
    QScrollBar* v = l->verticalScrollBar();
    QScrollBar* h = l->horizontalScrollBar();
    ASSERT_GT(v->maximum(), v->pageStep());
    ASSERT_GT(h->maximum(), 0);
    struct Fall {
        const char* Name;
        Qt::KeyboardModifiers Tasten;
        int Delta, VonV, NachV, NachH;
    };
    const Fall faelle[] = {
        {"none down", Qt::NoModifier, -120, 0, 3, 0},
        {"none up", Qt::NoModifier, 120, 10, 7, 0},
        {"Ctrl down", Qt::ControlModifier, -120, 0, v->pageStep(), 0},
        {"Ctrl up", Qt::ControlModifier, 120, v->maximum(), v->maximum() - v->pageStep(), 0},
        {"Alt down", Qt::AltModifier, -120, 5, v->maximum(), 0},
        {"Alt up", Qt::AltModifier, 120, 5, 0, 0},
        {"Shift down", Qt::ShiftModifier, -120, 5, 5, std::min(h->singleStep(), h->maximum())},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        v->setValue(f.VonV);
        h->setValue(0);
        rad(l->viewport(), f.Delta, f.Tasten);
        EXPECT_EQ(v->value(), f.NachV);
        EXPECT_EQ(h->value(), f.NachH);
    }

    QSpinBox* spin = dlg.SpinEditOptimierungsstufe;
    QComboBox* combo = dlg.ComboBoxNullpunktNeuSetzen;
    spin->setValue(3);
    combo->setCurrentIndex(1);
    dlg.BitBtnAbbrechen->setFocus();
    rad(spin, -120, Qt::NoModifier);
    rad(combo, -120, Qt::NoModifier);
    EXPECT_EQ(spin->value(), 3);
    EXPECT_EQ(combo->currentIndex(), 1);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&dlg));
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    rad(spin, -120, Qt::NoModifier);
    EXPECT_EQ(spin->value(), 2);

    // Real notches: over the spin edit without the focus nothing moves, neither the field nor the
    // drawing behind the dialog; over a label the wheel goes on to the drawing.
    dlg.BitBtnAbbrechen->setFocus();
    QTRY_VERIFY(dlg.BitBtnAbbrechen->hasFocus());
    veltocam::testing::DreheRad(spin->mapToGlobal(spin->rect().center()), -120);
    EXPECT_EQ(spin->value(), 2);
    EXPECT_FALSE(spin->hasFocus());
    EXPECT_EQ(f.Raeder, 0);
    QLabel* label = dlg.LabelSelektionenGenestet;
    ASSERT_TRUE(label->isVisible());
    veltocam::testing::DreheRad(label->mapToGlobal(label->rect().center()), -120);
    EXPECT_EQ(f.Raeder, 1);

    // Over the numeric edit fields the wheel changes nothing and never reaches the drawing,
    // whether the field has the focus or not.
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&dlg));
    for (components::TZEdit* feld : {dlg.ZEditNullX, dlg.ZEditNullY, dlg.ZEditBreite, dlg.ZEditHoehe,
                                     dlg.ZEditDrehWinkel, dlg.ZEditMinAbstand, dlg.ZEditAnnaeherung}) {
        SCOPED_TRACE(feld->objectName().toStdString());
        ASSERT_TRUE(feld->isVisible() && feld->isEnabled());
        const QString text = feld->text();
        const QPoint stelle = feld->mapToGlobal(feld->rect().center());
        for (QWidget* fokus : {static_cast<QWidget*>(dlg.BitBtnAbbrechen), static_cast<QWidget*>(feld)}) {
            fokus->setFocus();
            QTRY_VERIFY(fokus->hasFocus());
            for (const Qt::KeyboardModifiers tasten : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                       Qt::KeyboardModifiers(Qt::ControlModifier),
                                                       Qt::KeyboardModifiers(Qt::ShiftModifier)})
                ASSERT_EQ(veltocam::testing::DreheRad(stelle, -120, tasten), feld);
            EXPECT_EQ(feld->text(), text);
            EXPECT_EQ(dlg.focusWidget(), fokus);
            EXPECT_EQ(f.Raeder, 1) << "no turn over a field reaches the drawing";
        }
    }
}

TEST_F(NestingDialog, RotationArrowsWrapAndTheResolutionIsRaised)
{
    struct Fall {
        double vorher;
        bool hoch;
        QString nachher;
    };
    for (const Fall& fall : {Fall{348.75, true, "0.000"}, Fall{354.375, true, "5.625"}, Fall{0, false, "348.750"}}) {
        dlg.ZEditDrehWinkel->SetValueReal(fall.vorher);
        dlg.UpDownEllipseSChangingEx(fall.hoch);
        EXPECT_EQ(dlg.ZEditDrehWinkel->text(), fall.nachher) << fall.vorher;
    }
    f.Einst.NestingAufloesung = 0.05;
    dlg.SetzeEinstellungen();
    EXPECT_EQ(dlg.ZEditAnnaeherung->text(), QStringLiteral("0.100"));
}

int gezeigteHilfe = 0;
void MerkeHilfe(int kontext) { gezeigteHilfe = kontext; }

TEST_F(NestingDialog, F1FromAnyFieldShowsTheDialogsHelpTopic)
{
    shell::SetzeHilfeAnzeige(&MerkeHilfe);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&dlg));
    for (QWidget* feld : std::initializer_list<QWidget*>{dlg.ListBox3, dlg.ZEditNullX, dlg.ComboBoxNullpunktNeuSetzen}) {
        SCOPED_TRACE(feld->objectName().toStdString());
        gezeigteHilfe = 0;
        feld->setFocus();
        QTRY_VERIFY(feld->hasFocus());
        QTest::keyClick(feld, Qt::Key_F1);
        EXPECT_EQ(gezeigteHilfe, 5786);
    }
    EXPECT_EQ(dlg.property("HelpContext").toInt(), 5786);
    shell::SetzeHilfeAnzeige(nullptr);
}

} // namespace
} // namespace veltocam::contour

namespace veltocam::contour {
namespace {

TEST(NestingDialogEnglish, RowsAndCountsReadInTheActiveLanguage)
{
    components::InitSprachResourcen();
    components::SetzeSprache(2);
    TEbeneData ebene;
    ebene.Selektionen.push_back(Rechteck(0, 0, 10, 10));
    Fenster f;
    {
        TNestingDlg dlg;
        dlg.KonturFenster = &f;
        dlg.AktEbene = &ebene;
        dlg.EbenenSelektionen = &ebene.Selektionen;
        dlg.show();
        EXPECT_EQ(dlg.BitBtnStoppen->text(), QStringLiteral("Stop"));
        ASSERT_EQ(dlg.ListBox3->count(), 1);
        EXPECT_EQ(dlg.ListBox3->item(0)->text(), QStringLiteral("No= 1  Should=1  Is=0"));
        dlg.SetSollAnzahl(0, 7);
        dlg.SetIstAnzahl(0, 3);
        EXPECT_EQ(dlg.GetSollAnzahl(0), 7);
        EXPECT_EQ(dlg.GetIstAnzahl(0), 3);
    }
    components::SetzeSprache(1);
}

} // namespace
} // namespace veltocam::contour
