// The mouse wheel over the number fields and combo boxes of every kind of window: a field
// without the focus keeps its value and does not take the focus, the wheel goes on to the page
// that holds it (a window with a wheel rule of its own ends the turn there); clicked or tabbed
// into, the field changes by the wheel. Real wheel notches at the field's place on the screen,
// through the windows as the program builds them.

#include "press_control.h"
#include "qtry_gtest.h"
#include "test_folders.h"
#include "wheel_turn.h"
#include "window_activation.h"
#include "window_show.h"

#include "components/date_edit.h"
#include "contour/dialogs/nesting_dialog.h"
#include "contour/dialogs/object_tools_dialog.h"
#include "drill/window/drill_window.h"
#include "platform/program_paths.h"
#include "print/print_setup_window.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "texttools/calculator/calculator_window.h"
#include "texttools/calculator/extra_part.h"
#include "texttools/calculator/geometry_part.h"
#include "texttools/calculator/keypad_part.h"
#include "texttools/editor/page_dialog.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace zahlenfeld_rad_test {

using namespace veltocam;

// The number field a widget under the pointer belongs to (the edit inside a spin box counts).
QWidget* FeldVon(QWidget* w)
{
    for (; w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(w) != nullptr || dynamic_cast<components::TDEdit*>(w) != nullptr)
            return w;
    return nullptr;
}

// What the field shows.
QString Wert(QWidget* feld)
{
    if (auto* s = qobject_cast<QAbstractSpinBox*>(feld))
        return s->text();
    return static_cast<QLineEdit*>(feld)->text();
}

// The nearest page around the field that scrolls, nullptr when none does.
QScrollBar* SeitenLeiste(QWidget* feld)
{
    for (QWidget* w = feld->parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (auto* a = qobject_cast<QAbstractScrollArea*>(w); a != nullptr && a->verticalScrollBar()->maximum() > 0)
            return a->verticalScrollBar();
    return nullptr;
}

// The scroll box around the field, nullptr when there is none.
QScrollArea* SeitenBox(QWidget* feld)
{
    for (QWidget* w = feld->parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(w))
            return a;
    return nullptr;
}

// Another control of the window that takes the focus by tab: where the user worked last.
QWidget* AnderesFeld(QWidget* fenster, QWidget* feld)
{
    for (QWidget* w = fenster->nextInFocusChain(); w != nullptr && w != fenster; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && FeldVon(w) == nullptr
            && w->window() == fenster && w != feld)
            return w;
    return nullptr;
}

class ZahlenfeldRad : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");
        std::filesystem::create_directories(ordner.programFolder() / "VORLAGEN");
        shell::UserIni().WriteString("Einstellungen-KonvF", "PathExplorerVT1AktFolderPARSING", "");
        shell::UserIni().WriteBool("Einstellungen-KonvF", "AufStandardZurueksetzen", false);
    }
    void TearDown() override
    {
        shell::UserIni().EraseSection("Einstellungen-KonvF");
        shell::UserIni().EraseSection("OrdnerExplorerVT1");
        shell::SchliesseIniDateien();
    }
    // The drilling window with a drawing loaded and the page of this name shown.
    std::unique_ptr<QWidget> Bohrfenster(const char* seite)
    {
        const auto teil = ordner.programFolder() / "BEISPIELE" / "TEIL.DXF";
        std::ofstream(teil) << "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 10\n10.0\n 20\n20.0\n 30\n0.0\n"
                               " 40\n0.5\n  0\nENDSEC\n  0\nEOF\n";
        auto f = std::make_unique<drill::window::TVELTO>();
        shell_test::FensterZeigen(*f);
        f->LadeDatei(QString::fromStdString(teil.string()));
        if (seite != nullptr)
            for (auto* seiten : f->findChildren<QTabWidget*>()) {
                auto* s = seiten->findChild<QWidget*>(QString::fromLatin1(seite));
                if (s != nullptr && seiten->indexOf(s) >= 0) {
                    EXPECT_TRUE(veltocam::testing::ZeigeSeite(seiten, s));
                }
            }
        return f;
    }
    veltocam::testing::TestFolders ordner;
};

struct Fall {
    const char* Fenster;
    const char* Feld;
    // Makes and shows the window with the field in view.
    std::function<std::unique_ptr<QWidget>()> Oeffne;
};

std::unique_ptr<QWidget> Gezeigt(std::unique_ptr<QWidget> f)
{
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    return f;
}

TEST_F(ZahlenfeldRad, EveryKindOfWindowTurnsAFieldOnlyWhileItHasTheFocus)
{
    editor::TNotizS seite;
    const Fall faelle[] = {
        {"drilling window, engraving page", "SpinEditZQ", [this] { return Bohrfenster("TabSheet5"); }},
        {"drilling window, main part template", "SpinEditProgD", [this] { return Bohrfenster("TabSheet7"); }},
        {"drilling window, picture pane", "Verzoegerungszeit", [this] { return Bohrfenster(nullptr); }},
        {"nesting dialog", "SpinEditOptimierungsstufe",
         [] { return Gezeigt(std::make_unique<contour::TNestingDlg>()); }},
        {"object tools dialog", "SpinEditNEckAnzahl",
         [] {
             auto d = std::make_unique<contour::TObjektWerkzeugeDlg>();
             d->AktGroupBox = contour::ObjektWerkzeugSeite::NEck;
             return Gezeigt(std::move(d));
         }},
        {"print set-up", "SpinEdit1",
         [] {
             auto f = std::make_unique<print::TBildEinrichten>();
             f->SetzeBildModus(false);
             f->SetzeText(QStringLiteral("G0 X0 Y0\nM30"));
             f->Frage = [](const QString&) { return true; };
             f->Meldung = [](const QString&) {};
             return Gezeigt(std::move(f));
         }},
        {"editor page set-up", "SpinEdit1",
         [&seite] { return Gezeigt(std::make_unique<texttools::TNotSeite>(seite)); }},
        {"calculator, date field", "DEdit1",
         [] {
             auto f = std::make_unique<texttools::TTRechner>();
             f->SpezialUmschalten();
             return Gezeigt(std::move(f));
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Fenster);
        std::unique_ptr<QWidget> fenster = fall.Oeffne();
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(fenster.get()));
        auto* feld = fenster->findChild<QWidget*>(QString::fromLatin1(fall.Feld));
        ASSERT_TRUE(feld != nullptr && FeldVon(feld) == feld);
        ASSERT_TRUE(feld->isVisible() && feld->isEnabled());
        QWidget* anderes = AnderesFeld(fenster.get(), feld);
        ASSERT_TRUE(anderes);
        anderes->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(anderes->hasFocus());

        // Without the focus: the value stays, the focus stays where it was, the page turns.
        QScrollBar* leiste = SeitenLeiste(feld);
        if (auto* box = SeitenBox(feld))
            box->ensureWidgetVisible(feld, 50, box->viewport()->height() / 3);
        QApplication::processEvents();
        // Towards the user unless the page is at its end already.
        const int notch = leiste != nullptr && leiste->value() == leiste->maximum() ? 120 : -120;
        const QString vorher = Wert(feld);
        const int seiteVorher = leiste != nullptr ? leiste->value() : 0;
        const QPoint mitte = feld->mapToGlobal(feld->rect().center());
        ASSERT_EQ(FeldVon(veltocam::testing::DreheRad(mitte, notch)), feld);
        EXPECT_EQ(Wert(feld), vorher);
        EXPECT_FALSE(feld->hasFocus());
        EXPECT_TRUE(anderes->hasFocus());
        if (leiste != nullptr && notch < 0) {
            EXPECT_GT(leiste->value(), seiteVorher) << "the page must turn";
        } else if (leiste != nullptr) {
            EXPECT_LT(leiste->value(), seiteVorher) << "the page must turn";
        }

        // Clicked into, the field takes the wheel.
        if (leiste != nullptr)
            leiste->setValue(seiteVorher);
        QApplication::processEvents();
        const QPoint stelle = feld->mapToGlobal(feld->rect().center());
        QTest::mouseClick(feld, Qt::LeftButton, Qt::NoModifier, feld->rect().center());
        QTRY_VERIFY(feld->hasFocus());
        ASSERT_EQ(FeldVon(veltocam::testing::DreheRad(stelle, 120)), feld);
        EXPECT_NE(Wert(feld), vorher) << "the focused field changes by the wheel";
        if (leiste != nullptr) {
            EXPECT_EQ(leiste->value(), seiteVorher);
        }
    }
}

// Another control of the window that takes the focus by tab and is no part of the combo box.
QWidget* AnderesAlsAuswahl(QWidget* fenster, QComboBox* box)
{
    for (QWidget* w = fenster->nextInFocusChain(); w != nullptr && w != fenster; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == fenster
            && w != box && !box->isAncestorOf(w) && w->focusProxy() == nullptr)
            return w;
    return nullptr;
}

struct AuswahlFall {
    const char* Fenster;
    // Finds the combo box in the shown window.
    std::function<QComboBox*(QWidget&)> Feld;
    std::function<std::unique_ptr<QWidget>()> Oeffne;
    // The window ends a turn over an unfocused combo box itself: the page behind stays.
    bool EigeneRegel = false;
};

QComboBox* Benannt(QWidget& w, const char* name)
{
    return w.findChild<QComboBox*>(QString::fromLatin1(name));
}

// The print set-up with a picture 400 x 200 handed over, as from a drawing.
std::unique_ptr<QWidget> BildEinrichten()
{
    auto f = std::make_unique<print::TBildEinrichten>();
    f->SetzeBildModus(true);
    f->SetzeBild(nullptr, 400, 200);
    f->SetzeZoom(QStringLiteral("100.00"));
    f->Frage = [](const QString&) { return true; };
    f->Meldung = [](const QString&) {};
    return Gezeigt(std::move(f));
}

TEST_F(ZahlenfeldRad, EveryComboBoxChangesByTheWheelOnlyWhileItHasTheFocus)
{
    editor::TNotizS seite;
    const auto rechner = [](bool geometrie) {
        auto f = std::make_unique<texttools::TTRechner>();
        if (geometrie && !f->GeometrieAn())
            f->GeometrieUmschalten();
        return Gezeigt(std::move(f));
    };
    const AuswahlFall faelle[] = {
        {"drilling window, engraving font", [](QWidget& w) { return Benannt(w, "FontComboBox1"); },
         [this] { return Bohrfenster("TabSheet5"); }, true},
        {"calculator, decimals \"Stellen\"",
         [](QWidget& w) { return static_cast<texttools::TTRechner&>(w).Tastenfeld().findChild<QComboBox*>(QStringLiteral("ComboBox1")); },
         [rechner] { return rechner(false); }},
        {"calculator, triangle decimals",
         [](QWidget& w) { return static_cast<texttools::TTRechner&>(w).Geometrie().findChild<QComboBox*>(QStringLiteral("ComboBox2")); },
         [rechner] { return rechner(true); }},
        {"print set-up, \"Ausgabequalit\u00e4t\"", [](QWidget& w) { return Benannt(w, "ComboBoxQ"); }, BildEinrichten},
        {"print set-up, zoom", [](QWidget& w) { return Benannt(w, "ZoomBox"); }, BildEinrichten},
        {"editor page set-up, paper", [](QWidget& w) { return Benannt(w, "REdit9"); },
         [&seite] { return Gezeigt(std::make_unique<texttools::TNotSeite>(seite)); }},
        {"nesting dialog", [](QWidget& w) { return Benannt(w, "ComboBoxNullpunktNeuSetzen"); },
         [] { return Gezeigt(std::make_unique<contour::TNestingDlg>()); }},
    };
    for (const AuswahlFall& fall : faelle) {
        SCOPED_TRACE(fall.Fenster);
        std::unique_ptr<QWidget> fenster = fall.Oeffne();
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(fenster.get()));
        QComboBox* feld = fall.Feld(*fenster);
        ASSERT_TRUE(feld != nullptr);
        ASSERT_TRUE(feld->isVisible() && feld->isEnabled());
        ASSERT_GE(feld->count(), 2);
        QWidget* anderes = AnderesAlsAuswahl(fenster.get(), feld);
        ASSERT_TRUE(anderes);
        anderes->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(anderes->hasFocus());

        // Without the focus: the value stays, the focus stays where it was; the page behind
        // turns as it does over a number field, unless the window ends the turn itself.
        QScrollBar* leiste = SeitenLeiste(feld);
        if (auto* box = SeitenBox(feld))
            box->ensureWidgetVisible(feld, 50, box->viewport()->height() / 3);
        QApplication::processEvents();
        // The notch that would change the box: towards the user unless it shows its last entry.
        const int notch = feld->currentIndex() + 1 < feld->count() ? -120 : 120;
        const bool seiteKannDrehen = leiste != nullptr && (notch < 0 ? leiste->value() < leiste->maximum()
                                                                     : leiste->value() > leiste->minimum());
        const QString vorher = feld->currentText();
        const int indexVorher = feld->currentIndex();
        const int seiteVorher = leiste != nullptr ? leiste->value() : 0;
        const QPoint mitte = feld->mapToGlobal(feld->rect().center());
        for (const Qt::KeyboardModifiers tasten : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            QWidget* unter = veltocam::testing::DreheRad(mitte, notch, tasten);
            ASSERT_TRUE(unter == feld || feld->isAncestorOf(unter));
            EXPECT_EQ(feld->currentText(), vorher);
            EXPECT_EQ(feld->currentIndex(), indexVorher);
            EXPECT_FALSE(feld->hasFocus());
            EXPECT_TRUE(anderes->hasFocus());
        }
        if (fall.EigeneRegel) {
            EXPECT_EQ(leiste != nullptr ? leiste->value() : 0, seiteVorher) << "the window ends the turn at the box";
        } else if (seiteKannDrehen) {
            EXPECT_NE(leiste->value(), seiteVorher) << "the page must turn";
        }

        // Tabbed into, the box takes the wheel; the page behind stays.
        if (leiste != nullptr)
            leiste->setValue(seiteVorher);
        QApplication::processEvents();
        feld->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(feld->hasFocus());
        const QPoint stelle = feld->mapToGlobal(feld->rect().center());
        QWidget* unter = veltocam::testing::DreheRad(stelle, notch);
        ASSERT_TRUE(unter == feld || feld->isAncestorOf(unter));
        EXPECT_NE(feld->currentText(), vorher) << "the focused box changes by the wheel";
        if (leiste != nullptr) {
            EXPECT_EQ(leiste->value(), seiteVorher);
        }
    }
}

} // namespace zahlenfeld_rad_test
