// Windows deleted while they are shown, as a closed main window or the program's end deletes
// them: each with the user busy in it (a field typed into and not left, a combo box holding
// the focus). While Qt takes a window's children apart after the window's own destructor has
// run, nothing of the window may run any more: no filter, no connection, no focus watcher. The
// sanitizer pass runs these tests too, where such a late call ends the run with a report.

#include "components/language.h"
#include "contour/window/contour_window.h"
#include "drill/window/drill_window.h"
#include "platform/program_paths.h"
#include "print/print_setup_window.h"
#include "shell/main_window.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "window_activation.h"
#include "components/numeric_edit.h"
#include "texttools/calculator/calculator_window.h"
#include "texttools/calculator/geometry_part.h"
#include "texttools/compare/compare_window.h"
#include "texttools/editor/editor_window.h"
#include "press_control.h"
#include "qtry_gtest.h"
#include "window_show.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

namespace fenster_abbau_test {

using namespace veltocam;

class FensterAbbau : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");
        std::filesystem::create_directories(ordner.programFolder() / "VORLAGEN");
        shell::Einstellungen() = shell::ProgrammEinstellungen{};
        shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        shell::UserIni().WriteString("Einstellungen-KonvFKontur", "PathExplorerVT1AktFolderPARSING", "");
        shell::UserIni().WriteString("Einstellungen-KonvF", "PathExplorerVT1AktFolderPARSING", "");
    }
    void TearDown() override
    {
        shell::Fabriken() = shell::FensterFabriken{};
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
    }
    // The window shown and active, as the user works in it.
    static void Aktiv(QWidget& w) { ASSERT_TRUE(veltocam::testing::AktiviereFenster(&w)); }
    // Typed into the field, which keeps the focus: the edit is not finished yet.
    static void TippeUnfertig(QLineEdit* feld, const QString& text)
    {
        ASSERT_TRUE(feld != nullptr);
        ASSERT_TRUE(feld->isVisible() && feld->isEnabled()) << feld->objectName().toStdString();
        feld->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(feld->hasFocus());
        feld->selectAll();
        QTest::keyClicks(feld, text);
        ASSERT_TRUE(feld->hasFocus());
    }
    // The contour window shown and active on its Masterlayout page: the page's keyword box, or
    // nullptr when a page or the box is missing or hidden.
    static QComboBox* SchluesselFeldGezeigt(contour::TVELTOKontur& k)
    {
        shell_test::FensterZeigen(k);
        Aktiv(k);
        auto* haupt = k.findChild<QTabWidget*>(QStringLiteral("PageControlHaupt"));
        auto* konv = k.findChild<QTabWidget*>(QStringLiteral("PageControlKonv"));
        if (haupt == nullptr || konv == nullptr)
            return nullptr;
        haupt->show();
        haupt->setCurrentWidget(k.findChild<QWidget*>(QStringLiteral("TabSheetKonv")));
        konv->setCurrentWidget(k.findChild<QWidget*>(QStringLiteral("TabSheetTextBlock")));
        QApplication::processEvents();
        auto* schluessel = k.findChild<QComboBox*>(QStringLiteral("ComboBoxTV"));
        return schluessel != nullptr && schluessel->isVisible() ? schluessel : nullptr;
    }
    // After the deletion: the window is gone and no focus points into it.
    static void Weg(const QPointer<QWidget>& fenster)
    {
        EXPECT_TRUE(fenster.isNull());
        QApplication::processEvents();
        QWidget* fokus = QApplication::focusWidget();
        EXPECT_TRUE(fokus == nullptr || QApplication::allWidgets().contains(fokus));
    }
    veltocam::testing::TestFolders ordner;
};

// The contour window shown on its Masterlayout page with the keyword box holding the focus,
// then closed and deleted as its main window does.
TEST_F(FensterAbbau, ContourWindowClosedAndDeleted)
{
    auto* k = new contour::TVELTOKontur;
    QPointer<QWidget> fenster(k);
    auto* schluessel = SchluesselFeldGezeigt(*k);
    ASSERT_TRUE(schluessel);
    schluessel->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(schluessel->hasFocus());
    EXPECT_TRUE(k->close());
    delete k;
    Weg(fenster);
}

// The contour window with a word of the Konfig page typed and the keyword box of the
// Masterlayout page used last.
TEST_F(FensterAbbau, ContourWindowDeletedWhileAFieldIsBeingEdited)
{
    auto* k = new contour::TVELTOKontur;
    QPointer<QWidget> fenster(k);
    auto* schluessel = SchluesselFeldGezeigt(*k);
    ASSERT_TRUE(schluessel);
    schluessel->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(schluessel->hasFocus());
    QTest::keyClick(schluessel, Qt::Key_Down);
    auto* konv = k->findChild<QTabWidget*>(QStringLiteral("PageControlKonv"));
    konv->setCurrentWidget(k->findChild<QWidget*>(QStringLiteral("TabSheetBefehle")));
    QApplication::processEvents();
    TippeUnfertig(k->findChild<QLineEdit*>(QStringLiteral("EditBG0")), QStringLiteral("G77"));
    delete k;
    Weg(fenster);
}

// The drilling window with a drawing loaded and a field of its main part template typed into.
TEST_F(FensterAbbau, DrillingWindowDeletedWhileAFieldIsBeingEdited)
{
    const auto teil = ordner.programFolder() / "BEISPIELE" / "TEIL.DXF";
    std::ofstream(teil) << "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 10\n10.0\n 20\n20.0\n 30\n0.0\n"
                           " 40\n0.5\n  0\nENDSEC\n  0\nEOF\n";
    auto* b = new drill::window::TVELTO;
    QPointer<QWidget> fenster(b);
    shell_test::FensterZeigen(*b);
    b->LadeDatei(QString::fromStdString(teil.string()));
    Aktiv(*b);
    QWidget* seite = b->findChild<QWidget*>(QStringLiteral("TabSheet7"));
    ASSERT_TRUE(seite);
    for (auto* seiten : b->findChildren<QTabWidget*>())
        for (QWidget* w : {b->findChild<QWidget*>(QStringLiteral("TabSheet3")), seite})
            if (seiten->indexOf(w) >= 0) {
                ASSERT_TRUE(veltocam::testing::ZeigeSeite(seiten, w));
            }
    QApplication::processEvents();
    QLineEdit* feld = nullptr;
    for (QLineEdit* e : seite->findChildren<QLineEdit*>())
        if (feld == nullptr && e->isVisible() && e->isEnabled() && !e->isReadOnly()
            && qobject_cast<QComboBox*>(e->parentWidget()) == nullptr && qobject_cast<QAbstractSpinBox*>(e->parentWidget()) == nullptr)
            feld = e;
    TippeUnfertig(feld, QStringLiteral("12"));
    delete b;
    Weg(fenster);
}

// The text editor deleted without being closed, with text typed.
TEST_F(FensterAbbau, EditorDeletedWithoutBeingClosed)
{
    auto* e = new texttools::TNotizE;
    QPointer<QWidget> fenster(e);
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    Aktiv(*e);
    e->Text()->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(e->Text()->hasFocus());
    QTest::keyClicks(e->Text(), QStringLiteral("Hallo"));
    ASSERT_TRUE(e->Geaendert());
    delete e;
    Weg(fenster);
}

// The compare window, the calculator with a side of its triangle typed, and the print set-up
// with a zoom typed, each shown and deleted.
TEST_F(FensterAbbau, CompareWindowCalculatorAndPrintSetUpDeletedWhileShown)
{
    auto* v = new texttools::TVergleichen1;
    QPointer<QWidget> vergleich(v);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    Aktiv(*v);
    delete v;
    Weg(vergleich);

    auto* r = new texttools::TTRechner;
    QPointer<QWidget> rechner(r);
    if (!r->GeometrieAn())
        r->GeometrieUmschalten();
    r->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r));
    Aktiv(*r);
    TippeUnfertig(r->Geometrie().DreieckFeld(0), QStringLiteral("3"));
    delete r;
    Weg(rechner);

    auto* d = new print::TBildEinrichten;
    QPointer<QWidget> druck(d);
    d->SetzeBildModus(false);
    d->SetzeText(QStringLiteral("G0 X0 Y0\nM30"));
    d->Frage = [](const QString&) { return true; };
    d->Meldung = [](const QString&) {};
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    Aktiv(*d);
    auto* zoom = d->findChild<QComboBox*>(QStringLiteral("ZoomBox"));
    ASSERT_TRUE(zoom && zoom->lineEdit());
    TippeUnfertig(zoom->lineEdit(), QStringLiteral("150"));
    delete d;
    Weg(druck);
}

// The main window deleted with a contour window and a drilling window open in it, the contour
// window active with a field being edited.
TEST_F(FensterAbbau, MainWindowDeletedWithItsChildWindowsOpen)
{
    shell::Fabriken().Kontur = [] { return new contour::TVELTOKontur; };
    shell::Fabriken().Bohren = [] { return new drill::window::TVELTO; };
    auto* h = new shell::THauptF;
    QPointer<QWidget> fenster(h);
    h->setGeometry(0, 0, 1600, 1000);
    h->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h));
    Aktiv(*h);
    QPointer<QWidget> bohren = h->VeltoF9Click(nullptr);
    QPointer<QWidget> kontur = h->VeltoF8Click(nullptr);
    ASSERT_TRUE(bohren && kontur);
    QApplication::processEvents();
    ASSERT_EQ(h->MdiArea()->subWindowList().size(), 2);
    h->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(kontur->parentWidget()));
    Aktiv(*h);
    auto* haupt = kontur->findChild<QTabWidget*>(QStringLiteral("PageControlHaupt"));
    auto* konv = kontur->findChild<QTabWidget*>(QStringLiteral("PageControlKonv"));
    ASSERT_TRUE(haupt && konv);
    haupt->show();
    haupt->setCurrentWidget(kontur->findChild<QWidget*>(QStringLiteral("TabSheetKonv")));
    konv->setCurrentWidget(kontur->findChild<QWidget*>(QStringLiteral("TabSheetBefehle")));
    QApplication::processEvents();
    TippeUnfertig(kontur->findChild<QLineEdit*>(QStringLiteral("EditBG0")), QStringLiteral("G77"));
    delete h;
    Weg(fenster);
    EXPECT_TRUE(bohren.isNull());
    EXPECT_TRUE(kontur.isNull());
}

} // namespace fenster_abbau_test
