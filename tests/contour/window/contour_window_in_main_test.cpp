// The contour window as a user meets it: opened from the main window, with the fonts the
// program registers at its start, a file marked in the browser and loaded with "Laden", and
// clicks, right clicks and keys sent to the real widgets.

#include "contour/window/contour_window.h"

#include "components/filebrowser/file_list_view.h"
#include "components/language.h"
#include "components/numeric_edit.h"
#include "contour/dialogs/object_tools_dialog.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_view_bar.h"
#include "contour/window/contour_window_free_contour.h"
#include "contour/window/contour_window_keys.h"
#include "contour/window/contour_window_print.h"
#include "contour/window/contour_window_object_shapes.h"
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_window_template_keys.h"
#include "drawing/font_table.h"
#include "drawing/render/dxf_gl_widget.h"
#include "drill/window/drill_window.h"
#include "example_folder_fixture.h"
#include "platform/qt_text.h"
#include "shell/settings_files.h"
#include "shell/control_utilities.h"
#include "shell/fonts.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "view_text_pixels.h"
#include "wheel_turn.h"
#include "window_activation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QTimer>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "qtry_gtest.h"
#include "window_controls.h"
#include "window_widgets.h"

#include <gtest/gtest.h>

namespace kontur_hauptfenster_test {

namespace fs = std::filesystem;
namespace shell = veltocam::shell;
using namespace veltocam::contour;

// A frame 200 x 100 with one TEXT and one MTEXT, 15 mm high.
std::string TexteDxf()
{
    return "0\nSECTION\n2\nENTITIES\n" + contour_window_test_files::Linie(0, 0, 200, 0) +
           contour_window_test_files::Linie(200, 0, 200, 100) + contour_window_test_files::Linie(200, 100, 0, 100) +
           contour_window_test_files::Linie(0, 100, 0, 0) +
           "0\nTEXT\n8\n0\n10\n10\n20\n60\n30\n0\n40\n15\n1\nTEXT 15\n"
           "0\nMTEXT\n8\n0\n10\n10\n20\n40\n30\n0\n40\n15\n71\n1\n1\nMTEXT 15\n"
           "0\nENDSEC\n0\nEOF\n";
}

// The help topics asked for, as the help shows them.
int hilfeKontext = 0;
void merkeHilfe(int kontext) { hilfeKontext = kontext; }

// Warnings of Qt while a key is handled ("Ambiguous shortcut overload").
QStringList warnungen;
void merkeWarnung(QtMsgType typ, const QMessageLogContext&, const QString& text)
{
    if (typ == QtWarningMsg)
        warnungen << text;
}

// The print set-up as it is handed over.
struct DruckAttrappe : QDialog, shell::IBildEinrichten {
    static inline QStringList protokoll;
    void SetzeBildModus(bool bild) override { protokoll << (bild ? QStringLiteral("Bild") : QStringLiteral("Text")); }
    void SetzeBild(std::shared_ptr<veltocam::drawing::TDxf>, int, int) override {}
    void SetzeDateiTitel(const QString&) override {}
    void SetzeGeraetePixelFormat() override {}
    void SetzeZoom(const QString&) override {}
    void SetzeText(const QString&) override {}
    void SetzePaintBoxBild() override {}
    int exec() override
    {
        protokoll << QStringLiteral("gezeigt");
        return 0;
    }
};

// A command of a tool row: its button's object name, text, and whether it can be used now.
struct TBefehl {
    const char* name;
    const char* text;
    bool frei;
};

// A click on a command of a tool row as a user makes it: on its button where the row shows it
// whole, else on its entry in the menu of the row's "»" (opened with a click). With Gedrueckt a
// button that holds a state is pressed afterwards. Whether the command was reached through "»".
bool KlickeBefehl(QWidget& Leiste, const TBefehl& B, bool Gedrueckt = false)
{
    SCOPED_TRACE(B.name);
    auto* knopf = Leiste.findChild<QToolButton*>(QString::fromLatin1(B.name));
    EXPECT_NE(knopf, nullptr);
    if (knopf == nullptr)
        return false;
    EXPECT_EQ(knopf->text(), QString::fromUtf8(B.text));
    EXPECT_EQ(knopf->isEnabled(), B.frei);
    int geklickt = 0;
    QObject wache;
    QObject::connect(knopf, &QToolButton::clicked, &wache, [&geklickt] { ++geklickt; });
    const bool imMenue = !knopf->isVisible();
    if (!imMenue) {
        // shown whole on the row, where a click reaches it
        EXPECT_TRUE(Leiste.rect().contains(QRect(knopf->mapTo(&Leiste, QPoint(0, 0)), knopf->size())));
        EXPECT_GE(knopf->width(), knopf->sizeHint().width());
        QTest::mouseClick(knopf, Qt::LeftButton);
    } else {
        // behind the row's "»": its menu offers the command, a click on the entry runs it
        auto* ueberlauf = Leiste.findChild<QToolButton*>(QStringLiteral("ToolButtonUeberlauf"));
        EXPECT_TRUE(ueberlauf != nullptr && ueberlauf->isVisible()) << "hidden, and no \"»\" that offers it";
        if (ueberlauf == nullptr || !ueberlauf->isVisible() || ueberlauf->menu() == nullptr)
            return true;
        QMenu* menue = ueberlauf->menu();
        bool angeboten = false, freiAngeboten = false;
        QMetaObject::invokeMethod(
            menue,
            [&] {
                for (QAction* a : menue->actions())
                    if (a->text() == knopf->text()) {
                        angeboten = true;
                        freiAngeboten = a->isEnabled();
                        if (a->isEnabled()) {
                            QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(a).center());
                            return;
                        }
                    }
                menue->close();
            },
            Qt::QueuedConnection);
        QTest::mouseClick(ueberlauf, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(angeboten) << "the menu of \"»\" does not offer it";
        EXPECT_EQ(freiAngeboten, B.frei);
    }
    EXPECT_EQ(geklickt, B.frei ? 1 : 0);
    if (Gedrueckt && knopf->isCheckable()) {
        EXPECT_TRUE(knopf->isChecked());
    }
    return imMenue;
}

class KonturImHauptfenster : public contour_window_test_files::BeispielOrdner {
protected:
    static void SetUpTestSuite()
    {
        // As at the program's start: its own fonts, the single-line font among them.
        shell::RegistriereSchriften();
        veltocam::drawing::StandardSchriftQuelle().NeuLaden();
    }
    void SetUp() override
    {
        BeispielOrdner::SetUp();
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Tamo-SingleLineSmall")));
        Schreibe("texte.dxf", TexteDxf());
        // Each case starts with the contour window's default layout: a window closed in a case
        // before keeps its panes' shares in the user settings, which outlive the case.
        shell::UserIni().EraseSection("Einstellungen-KonvFKontur");
        shell::Fabriken().Kontur = [] { return new TVELTOKontur; };
        haupt = std::make_unique<shell::THauptF>();
        haupt->setGeometry(0, 0, 1900, 1040);
        haupt->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(haupt.get()));
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(haupt.get()));
    }
    void TearDown() override
    {
        haupt.reset();
        shell::Fabriken().Kontur = nullptr;
        shell::Fabriken().Bohren = nullptr;
        shell::Fabriken().BildEinrichten = nullptr;
        shell::SetzeHilfeAnzeige(nullptr);
        shell::SetzeHilfeOrdner(QString());
        shell::SetzeOrdnerDialogAnzeige({});
        BeispielOrdner::TearDown();
    }
    TVELTOKontur* NeuesFenster()
    {
        auto* k = qobject_cast<TVELTOKontur*>(haupt->VeltoF8Click(nullptr));
        EXPECT_NE(k, nullptr);
        aktiviere();
        return k;
    }
    // The file marked in the browser, then "Laden" clicked.
    void Lade(TVELTOKontur& k, const QString& name)
    {
        QTRY_VERIFY(fenster_controls::DateiListeVon(k)->MarkiereDatei(name));
        QPushButton* laden = fenster_controls::KnopfVon(k, TVorKnopf::Laden);
        ASSERT_TRUE(laden->isVisible() && laden->isEnabled());
        QTest::mouseClick(laden, Qt::LeftButton);
        QApplication::processEvents();
        aktiviere();
    }
    // Without a window manager a window that closed meanwhile leaves no window active.
    void aktiviere() { ASSERT_TRUE(veltocam::testing::AktiviereFenster(haupt.get())); }
    static void ZeigeKonvSeite(TVELTOKontur& k, TKonvSeite seite)
    {
        fenster_controls::HauptTabsVon(k)->setCurrentWidget(fenster_controls::BlattVon(k, THauptBlatt::Konvertierung));
        fenster_controls::KonvTabsVon(k)->setCurrentWidget(fenster_controls::KonvBlattVon(k, seite));
        QApplication::processEvents();
    }
    // The window maximized in the main window, as a user makes room for a drawing.
    static void Maximiert(TVELTOKontur& k)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(k.parentWidget()))
            sub->showMaximized();
        QApplication::processEvents();
    }
    // The view's own picture after the idle update drew it, the pages put aside with
    // "Register" so that the drawing has the room.
    static QImage Ansicht(TVELTOKontur& k)
    {
        if (QToolButton* register_ = fenster_controls::Control<QToolButton>(k, "ToolButtonKonvAusblenden"); register_ && register_->isChecked()) {
            QTest::mouseClick(register_, Qt::LeftButton);
            QApplication::processEvents();
        }
        TKonturZeichenAnsicht& ansicht = k.ZeichenAnsicht();
        ansicht.BitBtn5Click();
        for (int i = 0; i < 3; ++i) {
            ansicht.Leerlauf();
            QApplication::processEvents();
        }
        return ansicht.Image1->grabFramebuffer();
    }
    // A real right click at the middle of a control, through the main window's window.
    void RechtsKlick(QWidget* w)
    {
        QTest::mouseClick(haupt->windowHandle(), Qt::RightButton, {}, w->mapTo(haupt.get(), w->rect().center()));
    }
    static fs::path Quelle()
    {
        return veltocam::testing::sourceRoot();
    }
    std::unique_ptr<shell::THauptF> haupt;
};

// "Drucken" is enabled by loading a file and opens the print set-up through the button.
TEST_F(KonturImHauptfenster, PrintIsEnabledByLoadingAndOpensThePrintSetUpThroughItsButton)
{
    TVELTOKontur* k = NeuesFenster();
    ASSERT_TRUE(k);
    QPushButton* drucken = fenster_controls::KnopfVon(*k, TVorKnopf::Drucken);
    QPushButton* suchen = fenster_controls::KnopfVon(*k, TVorKnopf::Suchen);
    EXPECT_FALSE(drucken->isEnabled()) << "nothing loaded";
    EXPECT_FALSE(suchen->isEnabled()) << "nothing loaded";
    Lade(*k, QStringLiteral("texte.dxf"));
    ASSERT_EQ(k->GeladeneArt, 1);
    ASSERT_TRUE(drucken->isVisible());
    EXPECT_TRUE(drucken->isEnabled());
    EXPECT_TRUE(suchen->isEnabled());

    shell::Fabriken().BildEinrichten = [] { return new DruckAttrappe; };
    DruckAttrappe::protokoll.clear();
    k->Druck->GrafikOderText = [] { return 0; };
    ZeigeKonvSeite(*k, TKonvSeite::Selektion);
    QTest::mouseClick(drucken, Qt::LeftButton);
    EXPECT_EQ(DruckAttrappe::protokoll, (QStringList{QStringLiteral("Bild"), QStringLiteral("gezeigt")}));

    // A file the loader does not take (the variant choice cancelled) leaves nothing to print.
    Schreibe("liste.xyz", "irgendwas\n");
    shell::Fabriken().BildEinrichten = nullptr;
    // The message and then the variant choice are answered by closing them.
    QTimer schliesser;
    QObject::connect(&schliesser, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    schliesser.start(50);
    Lade(*k, QStringLiteral("liste.xyz"));
    EXPECT_EQ(k->GeladeneArt, 0);
    EXPECT_FALSE(drucken->isEnabled());
}

// F1 in the contour window opens the topic of the page holding the focus; the main window's
// own F1 no longer clashes with it.
TEST_F(KonturImHauptfenster, F1OpensTheContourWindowsHelpInsideTheMainWindow)
{
    TVELTOKontur* k = NeuesFenster();
    ASSERT_TRUE(k);
    Lade(*k, QStringLiteral("texte.dxf"));
    ZeigeKonvSeite(*k, TKonvSeite::Selektion);
    QWidget* feld = k->findChild<QWidget*>(QStringLiteral("ZEditStart0"));
    ASSERT_TRUE(feld && feld->isVisible());
    feld->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return feld->hasFocus(); })) << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() + " " + QApplication::activeWindow()->metaObject()->className() : std::string("none")) << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    shell::SetzeHilfeAnzeige(&merkeHilfe);
    hilfeKontext = 0;
    warnungen.clear();
    const QtMessageHandler alt = qInstallMessageHandler(&merkeWarnung);
    QTest::keyClick(feld, Qt::Key_F1);
    qInstallMessageHandler(alt);
    EXPECT_EQ(hilfeKontext, KonturHilfeSelektion);
    EXPECT_TRUE(warnungen.filter(QStringLiteral("Ambiguous")).isEmpty()) << warnungen.join('|').toStdString();
}

// F1 in the drilling window reaches the drilling window's own help.
TEST_F(KonturImHauptfenster, F1OpensTheDrillingWindowsHelpInsideTheMainWindow)
{
    shell::SetzeHilfeOrdner(QString::fromStdString((Quelle() / "resources" / "help").string()));
    if (shell::HilfeFenster())
        shell::HilfeFenster()->hide();
    shell::Fabriken().Bohren = [] { return new veltocam::drill::window::TVELTO; };
    QWidget* bohren = haupt->VeltoF9Click(nullptr);
    ASSERT_TRUE(bohren);
    aktiviere();
    QWidget* feld = bohren->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(feld);
    feld->setFocus();
    QTRY_VERIFY(feld->hasFocus());
    warnungen.clear();
    const QtMessageHandler alt = qInstallMessageHandler(&merkeWarnung);
    QTest::keyClick(feld, Qt::Key_F1);
    qInstallMessageHandler(alt);
    EXPECT_TRUE(warnungen.filter(QStringLiteral("Ambiguous")).isEmpty()) << warnungen.join('|').toStdString();
    ASSERT_TRUE(shell::HilfeFenster());
    EXPECT_TRUE(shell::HilfeFenster()->isVisible());
    shell::HilfeFenster()->close();
}

// A right click on a button, check box or tool button names its topic to the main window's
// direct-help menu, which opens it.
TEST_F(KonturImHauptfenster, ARightClickOffersTheDirectHelpOfTheControl)
{
    shell::SetzeHilfeOrdner(QString::fromStdString((Quelle() / "resources" / "help").string()));
    TVELTOKontur* k = NeuesFenster();
    ASSERT_TRUE(k);
    Lade(*k, QStringLiteral("texte.dxf"));
    auto* menue = haupt->findChild<QMenu*>(QStringLiteral("PopupMenu2"));
    ASSERT_TRUE(menue);
    struct Fall {
        const char* control;
        TKonvSeite seite;
        int kontext;
    } faelle[] = {
        {"BitBtn9", TKonvSeite::Vorgaben, KonturHilfeLaden},
        {"DXFnachNCP", TKonvSeite::Vorgaben, KonturHilfeProgramm},
        {"VorschauSichernAls", TKonvSeite::Vorgaben, KonturHilfeSpeichern},
        {"CheckBoxW4", TKonvSeite::Vorgaben, KonturHilfeVorgaben},
        {"ToolButtonB1", TKonvSeite::Selektion, KonturHilfeSelektion},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.control);
        ZeigeKonvSeite(*k, fall.seite);
        auto* w = k->findChild<QWidget*>(QString::fromLatin1(fall.control));
        ASSERT_TRUE(w);
        if (auto* bereich = fenster_controls::KonvBlattVon(*k, fall.seite)->findChild<QScrollArea*>(); bereich && bereich->isAncestorOf(w))
            bereich->ensureWidgetVisible(w);
        QApplication::processEvents();
        ASSERT_TRUE(w->isVisible() && w->isEnabled());
        haupt->DirektHilfeKontext = 0;
        RechtsKlick(w);
        QTRY_VERIFY(menue->isVisible());
        EXPECT_EQ(haupt->DirektHilfeKontext, fall.kontext);
        menue->hide();
    }
    // The menu's entry opens the topic.
    RechtsKlick(fenster_controls::KnopfVon(*k, TVorKnopf::Start));
    QTRY_VERIFY(menue->isVisible());
    menue->findChild<QAction*>(QStringLiteral("Direkthilfe1"))->trigger();
    menue->hide();
    ASSERT_TRUE(shell::HilfeFenster());
    EXPECT_EQ(shell::HilfeFenster()->Browser()->source().fragment(), QStringLiteral("start"));
    shell::HilfeFenster()->close();
}

// The tool bar of the page "Objekte" in the window as the main window opens it: each of its
// commands is reached with a click, on its button where the bar shows it whole, else on its entry
// in the menu of the bar's "»". The commands that need marked objects are there all the same,
// disabled.
TEST_F(KonturImHauptfenster, EveryCommandOfTheObjectToolBarIsReachedWithAClick)
{
    TVELTOKontur* k = NeuesFenster();
    ASSERT_NE(k, nullptr);
    Lade(*k, QStringLiteral("texte.dxf"));
    ZeigeKonvSeite(*k, TKonvSeite::Objekte);
    QWidget* leiste = k->Objekte->ToolBarSSNeu1();
    ASSERT_TRUE(leiste != nullptr && leiste->isVisible());
    // What the commands open is answered at once.
    QList<int> dialoge;
    k->Objekte->Formen->Ausfuehren = [&dialoge](TObjektWerkzeugeDlg& d) {
        dialoge << static_cast<int>(d.AktGroupBox);
        return 0;
    };
    int dateiwahl = 0;
    k->Objekte->DateiWahl = [&dateiwahl](const QString&, const QString&) {
        ++dateiwahl;
        return QStringList();
    };
    const TBefehl befehle[] = {
        {"Rueckgaengig1", "Rück", false},          {"Wiederholen1", "Wied", false},
        {"ToolButtonSSNeuStrgX", "Ausschn.", false}, {"ToolButtonSSNeuStrgC", "Kopie", false},
        {"ToolButtonSSNeuStrgV", "Einf.", false},  {"ToolButtonSSNeuDel", "Lösch", false},
        {"ToolButtonSSNeuGroesse", "Größe", true}, {"ToolButtonSSNeuDateiNachLaden", "Laden", true},
        {"ToolButtonSSNeuGerade", "Neu G", true},  {"ToolButtonSSNeuBogen", "Neu B", true},
        {"ToolButtonSSNeuKreis", "Neu K", true},   {"ToolButtonSSNeuPunkt", "Neu P", true},
        {"ToolButtonSSNeuText", "Neu T", true},    {"ToolButtonSSNeuNEck", "N-Eck", true},
        {"ToolButtonSSNeuEllipse", "Ellipse", true}, {"ToolButtonSSSchliessen", "Schließ", true},
        {"ToolButtonSSEcken", "Ecken", true},      {"ToolButtonSSDuplizieren", "Dupliz", true},
    };
    int imMenue = 0;
    for (const TBefehl& b : befehle)
        imMenue += KlickeBefehl(*leiste, b);
    EXPECT_GT(imMenue, 0) << "the bar shows every command: the test reaches none through \"»\"";
    // N-Eck and Ellipse open their page of the object tools; "Laden" its file choice.
    EXPECT_EQ(dialoge.size(), 2);
    EXPECT_EQ(dateiwahl, 1);
}

// The window as the main window opens it on a smaller screen (the main window 960 x 768): each
// command of the "Selektion" page's command-type and selection-type bars is reached with a click,
// "P.-Neu" and "Planen" among them, and a selection type clicked is the one pressed.
TEST_F(KonturImHauptfenster, OnASmallerScreenEveryCommandOfTheSelectionBarsIsReachedWithAClick)
{
    haupt->setGeometry(0, 0, 960, 768);
    QApplication::processEvents();
    TVELTOKontur* k = NeuesFenster();
    ASSERT_NE(k, nullptr);
    Lade(*k, QStringLiteral("texte.dxf"));
    ZeigeKonvSeite(*k, TKonvSeite::Selektion);
    auto* befehlsTyp = k->findChild<QWidget*>(QStringLiteral("ToolBarB1"));
    auto* selektionsTyp = k->findChild<QWidget*>(QStringLiteral("ToolBarS1"));
    ASSERT_TRUE(befehlsTyp && befehlsTyp->isVisible() && selektionsTyp && selektionsTyp->isVisible());
    // A selection type may say what it does: its message is answered with its first button, and noted
    // with the command clicked and whether it is a warning or an error.
    std::vector<std::string> meldungen;
    const char* befehl = "";
    QTimer antwort;
    antwort.setInterval(10);
    QObject::connect(&antwort, &QTimer::timeout, [&meldungen, &befehl] {
        if (auto* m = qobject_cast<veltocam::shell::TMeldungsDialog*>(QApplication::activeModalWidget());
            m != nullptr && m->isVisible()) {
            const char* typ = m->Typ() == veltocam::shell::mtWarning ? "Warnung"
                              : m->Typ() == veltocam::shell::mtError ? "Fehler"
                                                                     : "andere";
            meldungen.push_back(std::string(befehl) + " " + typ + ": " + m->Text().simplified().toStdString());
            m->Knoepfe().front()->click();
        }
    });
    antwort.start();
    const TBefehl befehle[] = {
        {"ToolButtonB1", "G40", true},     {"ToolButtonB2", "G41M", true},  {"ToolButtonB3", "G42M", true},
        {"ToolButtonB4", "G41B", true},    {"ToolButtonB5", "G42B", true},  {"ToolButtonB6", "G1", true},
    };
    int imMenue = 0;
    for (const TBefehl& b : befehle) {
        befehl = b.name;
        imMenue += KlickeBefehl(*befehlsTyp, b, true);
    }
    // with "G1" pressed the frame selection is offered too
    const TBefehl typen[] = {
        {"ToolButtonS1", "Kontur", true},   {"ToolButtonS2", "Einzel", true}, {"ToolButtonS3", "Weiter", true},
        {"ToolButtonS11", "Start/E.", true}, {"ToolButtonS12", "Rahme", true}, {"ToolButtonS6", "Schräg", true},
        {"ToolButtonS10", "Mitte", true},   {"ToolButtonS4", "Deakti", true}, {"ToolButtonS7", "Aktivi.", true},
        {"ToolButtonS5", "Mark", true},     {"ToolButtonS8", "P.-Neu", true}, {"ToolButtonS9", "Planen", true},
    };
    for (const TBefehl& b : typen) {
        befehl = b.name;
        imMenue += KlickeBefehl(*selektionsTyp, b, true);
        // "P.-Neu" and "Planen" open the free contour's editor: its "Abbruch" closes it again
        if (auto* abbruch = k->findChild<QToolButton*>(QStringLiteral("ToolButtonFKAbbruch")); abbruch && abbruch->isVisible())
            QTest::mouseClick(abbruch, Qt::LeftButton);
        else if (auto* plAbbruch = k->findChild<QToolButton*>(QStringLiteral("ToolButtonFKPLAbbruch"));
                 plAbbruch && plAbbruch->isVisible())
            QTest::mouseClick(plAbbruch, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_GT(imMenue, 0) << "the bars show every command: the test reaches none through \"»\"";
    // Two warnings, no error: "Schräg" with "G1" pressed switches to G40, and "Planen" without an
    // active roughing or finishing tool says so instead of opening the editor.
    const std::vector<std::string> erwartet = {
        "ToolButtonS6 Warnung: Schrägen können nur mit den Befehls-Typen G40 , G41B und G42B erstellt werden! "
        "Es wird G40 aktiviert!",
        "ToolButtonS9 Warnung: Planfräsen: Bitte zuerst ein Schrupp oder Schlichtwerkzeug aktivieren!",
    };
    EXPECT_EQ(meldungen, erwartet);
}

// The defaults page of a contour window opened in the main window at its default size, in German
// and in English: its rows fit the page's pane (nothing to scroll sideways, every text whole),
// also once a field of the page has the focus.
TEST_F(KonturImHauptfenster, TheDefaultsPageFitsItsPaneInEitherLanguage)
{
    // the main window's size at its very first start
    haupt->setGeometry(0, 0, 802, 572);
    QApplication::processEvents();
    TVELTOKontur* k = NeuesFenster();
    ASSERT_TRUE(k);
    Lade(*k, QStringLiteral("texte.dxf"));
    ZeigeKonvSeite(*k, TKonvSeite::Vorgaben);
    QWidget* platte = k->ControlVon(QStringLiteral("ZEditPlattenStearke"));
    ASSERT_TRUE(platte && platte->isVisible());
    QWidget* inhalt = platte->parentWidget();
    auto* rollen = qobject_cast<QScrollArea*>(inhalt->parentWidget()->parentWidget());
    ASSERT_TRUE(rollen);
    const auto knapp = [&] {
        QStringList liste;
        if (rollen->horizontalScrollBar()->isVisible())
            liste << QStringLiteral("the page scrolls sideways: %1 in %2").arg(inhalt->width()).arg(rollen->viewport()->width());
        for (QWidget* w : inhalt->findChildren<QWidget*>()) {
            const bool mitText = (qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->text().isEmpty()) ||
                                 (qobject_cast<QCheckBox*>(w) && !static_cast<QCheckBox*>(w)->text().isEmpty());
            if (w->isVisible() && mitText && w->width() < w->sizeHint().width())
                liste << QStringLiteral("%1 (%2 of %3)").arg(w->objectName()).arg(w->width()).arg(w->sizeHint().width());
        }
        return liste;
    };
    for (const int sprache : {1, 2}) {
        SCOPED_TRACE(sprache == 1 ? "German" : "English");
        veltocam::components::SetzeSprache(sprache);
        QApplication::processEvents();
        EXPECT_EQ(knapp(), QStringList()) << "at first";
        QWidget* tiefe = k->ControlVon(QStringLiteral("ZEditW1"));
        ASSERT_TRUE(tiefe);
        tiefe->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(knapp(), QStringList()) << "with the focus in a field";
        platte->setFocus();
        QApplication::processEvents();
    }
    veltocam::components::SetzeSprache(1);
}

// A second window opens inside the main window's client area: no scroll bar, its close button
// in sight.
TEST_F(KonturImHauptfenster, ASecondWindowFitsTheClientArea)
{
    ASSERT_TRUE(NeuesFenster());
    ASSERT_TRUE(NeuesFenster());
    QTRY_VERIFY(haupt->ToolBarF->isVisible());
    QApplication::processEvents();
    QMdiArea* mdi = haupt->MdiArea();
    for (QMdiSubWindow* sub : mdi->subWindowList())
        EXPECT_TRUE(mdi->viewport()->rect().contains(sub->geometry()))
            << sub->geometry().width() << "x" << sub->geometry().height() << " in " << mdi->viewport()->width()
            << "x" << mdi->viewport()->height();
    EXPECT_FALSE(mdi->verticalScrollBar()->isVisible());
    EXPECT_FALSE(mdi->horizontalScrollBar()->isVisible());
}

// The info label gives way to the pages once a file is loaded, and comes back with the reset.
TEST_F(KonturImHauptfenster, TheInfoLabelIsNotLeftBehindThePages)
{
    TVELTOKontur* k = NeuesFenster();
    ASSERT_TRUE(k);
    auto* info = k->findChild<QWidget*>(QStringLiteral("LabelKInfo"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    Lade(*k, QStringLiteral("texte.dxf"));
    EXPECT_TRUE(fenster_controls::HauptTabsVon(*k)->isVisible());
    EXPECT_FALSE(info->isVisible());
}

// TEXT and MTEXT stand in the view as the user sees it after "Laden", in the program's default
// font (the single-line font the program registers at its start).
TEST_F(KonturImHauptfenster, TextsAreDrawnInTheViewAfterLoading)
{
    TVELTOKontur* k = NeuesFenster();
    ASSERT_TRUE(k);
    Maximiert(*k);
    Lade(*k, QStringLiteral("texte.dxf"));
    ASSERT_EQ(k->GeladeneArt, 1);
    const QImage bild = Ansicht(*k);
    auto& w = *k->ZeichenAnsicht().Image1;
    const auto hintergrund = view_text_pixels::FarbeBei(bild, w, 150, 90);
    ASSERT_TRUE(hintergrund.has_value());
    EXPECT_GT(view_text_pixels::VordergrundIn(bild, w, *hintergrund, 10, 60, 90, 75), 100) << "TEXT";
    EXPECT_GT(view_text_pixels::VordergrundIn(bild, w, *hintergrund, 10, 40, 100, 55), 100) << "MTEXT";
    if (const char* ordner = std::getenv("VELTOCAM_FENSTERBILDER"))
        for (int sprache : {1, 2}) {
            veltocam::components::SetzeSprache(sprache);
            QApplication::processEvents();
            Ansicht(*k);
            haupt->grab().save(QString::fromLocal8Bit(ordner) + (sprache == 1 ? "/texte_de.png" : "/texte_en.png"));
        }
    veltocam::components::SetzeSprache(1);
}

// The labels of a drawing from another CAD program (librecad's A3 sheet, its texts in a shape
// font): the picture with them differs from the same sheet without them.
TEST_F(KonturImHauptfenster, TheLabelsOfAnA3SheetAreDrawn)
{
    const fs::path a3 = "/usr/share/librecad/library/misc/a3.dxf";
    if (!fs::exists(a3))
        GTEST_SKIP() << a3 << " is missing (Debian package librecad-data)";
    std::ifstream ein(a3, std::ios::binary);
    std::stringstream text;
    text << ein.rdbuf();
    Schreibe("a3.dxf", text.str());
    // The same sheet without its TEXT and MTEXT entities.
    std::string ohne;
    {
        std::istringstream zeilen(text.str());
        std::string code, wert;
        bool text = false;
        while (std::getline(zeilen, code) && std::getline(zeilen, wert)) {
            std::string c = code, v = wert;
            while (!c.empty() && (c.back() == '\r' || c.back() == ' '))
                c.pop_back();
            while (!v.empty() && (v.back() == '\r' || v.back() == ' '))
                v.pop_back();
            c.erase(0, c.find_first_not_of(' '));
            if (c == "0")
                text = v == "TEXT" || v == "MTEXT";
            if (!text)
                ohne += code + "\n" + wert + "\n";
        }
    }
    Schreibe("a3ohne.dxf", ohne);
    TVELTOKontur* k = NeuesFenster();
    ASSERT_TRUE(k);
    Maximiert(*k);
    Lade(*k, QStringLiteral("a3ohne.dxf"));
    const QImage ohneTexte = Ansicht(*k);
    Lade(*k, QStringLiteral("a3.dxf"));
    ASSERT_EQ(k->GeladeneArt, 1);
    const QImage mit = Ansicht(*k);
    if (const char* ordner = std::getenv("VELTOCAM_FENSTERBILDER"))
        for (int sprache : {1, 2}) {
            veltocam::components::SetzeSprache(sprache);
            QApplication::processEvents();
            Ansicht(*k);
            haupt->grab().save(QString::fromLocal8Bit(ordner) + (sprache == 1 ? "/a3_de.png" : "/a3_en.png"));
        }
    veltocam::components::SetzeSprache(1);
    ASSERT_EQ(mit.size(), ohneTexte.size());
    int anders = 0;
    for (int y = 0; y < mit.height(); ++y)
        for (int x = 0; x < mit.width(); ++x)
            anders += mit.pixel(x, y) != ohneTexte.pixel(x, y);
    EXPECT_GT(anders, 1000) << "pixels the 74 labels add";
}

// The keyword box of the Masterlayout page: the chosen marker or placeholder into the template
// on show, to the clipboard, by Enter; the escape byte of control characters; "Aktualisieren".
TEST_F(KonturImHauptfenster, TheKeywordBoxPutsTheKeywordIntoTheTemplateOnShow)
{
    TVELTOKontur* k = NeuesFenster();
    ASSERT_TRUE(k);
    Lade(*k, QStringLiteral("texte.dxf"));
    ZeigeKonvSeite(*k, TKonvSeite::Masterlayout);
    QPlainTextEdit* haupt_ = fenster_controls::VorlagenMemoVon(*k, TTextVorlage::Haupt);
    fenster_controls::VorlagenTabsVon(*k)->setCurrentWidget(haupt_);
    haupt_->setPlainText(QString());
    const QString cb = veltocam::platform::cp1252ZuQString(k->Einstellungen().GetText("EditBBegin"));
    const QString ce = veltocam::platform::cp1252ZuQString(k->Einstellungen().GetText("EditBEnde"));
    TVorlagenSchluessel* s = k->VorlagenSchluessel;
    ASSERT_TRUE(s && s->SpeedButtonVE && s->SpeedButtonVE->isVisible());
    auto* box = k->findChild<QComboBox*>(QStringLiteral("ComboBoxTV"));
    ASSERT_TRUE(box);
    const auto waehle = [box](const QString& anfang) {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(anfang)) {
                box->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << anfang.toStdString();
    };
    waehle(QStringLiteral("BEGINN-BLOCK"));
    QTest::mouseClick(s->SpeedButtonVE, Qt::LeftButton);
    EXPECT_EQ(haupt_->toPlainText(), cb + QStringLiteral("BEGINN-BLOCK Zustelltiefe") + ce);
    EXPECT_TRUE(haupt_->hasFocus());

    haupt_->setPlainText(QStringLiteral("G0 Z0"));
    haupt_->moveCursor(QTextCursor::End);
    waehle(QStringLiteral("WERT-SICHERE-Z-POS"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(haupt_->toPlainText(), QStringLiteral("G0 Z0 ") + cb + QStringLiteral("WERT-SICHERE-Z-POS ersetzen") + ce);

    waehle(QStringLiteral("VAR-DATUM"));
    QTest::mouseClick(s->SpeedButtonVK, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("VAR-DATUM"));

    haupt_->setPlainText(QStringLiteral("M"));
    haupt_->moveCursor(QTextCursor::End);
    QTest::mouseClick(s->SpeedButtonSZMemo, Qt::LeftButton);
    EXPECT_EQ(veltocam::platform::qStringZuCp1252(haupt_->toPlainText()), std::string("M\x8A"));

    // An empty item does nothing.
    box->setCurrentIndex(5);
    ASSERT_TRUE(box->currentText().isEmpty());
    QTest::mouseClick(s->SpeedButtonVE, Qt::LeftButton);
    EXPECT_EQ(veltocam::platform::qStringZuCp1252(haupt_->toPlainText()), std::string("M\x8A"));

    // "Aktualisieren": the current head from the head template, filled for the loaded file.
    fenster_controls::VorlagenTabsVon(*k)->setCurrentWidget(fenster_controls::Control<QWidget>(*k, "TabSheetTextKopf"));
    QPlainTextEdit* vorlage = fenster_controls::VorlagenMemoVon(*k, TTextVorlage::Kopf);
    QPlainTextEdit* aktuell = fenster_controls::VorlagenMemoVon(*k, TTextVorlage::KopfAktuell);
    vorlage->setPlainText(QStringLiteral("%\nO1 (VAR-VARIANTE"));
    vorlage->moveCursor(QTextCursor::End);
    vorlage->setFocus();
    QTest::keyClicks(vorlage, QStringLiteral(")"));
    aktuell->setPlainText(QStringLiteral("alt"));
    QTest::mouseClick(s->KopfAktuelAktuallisieren, Qt::LeftButton);
    EXPECT_TRUE(aktuell->toPlainText().startsWith(QStringLiteral("%\nO1 (")));
    EXPECT_FALSE(aktuell->toPlainText().contains(QStringLiteral("VAR-VARIANTE"))) << aktuell->toPlainText().toStdString();
    EXPECT_TRUE(aktuell->document()->isModified()) << "the template was changed";
    EXPECT_TRUE(vorlage->hasFocus());
    if (const char* ordner = std::getenv("VELTOCAM_FENSTERBILDER"))
        for (int sprache : {1, 2}) {
            veltocam::components::SetzeSprache(sprache);
            QApplication::processEvents();
            haupt->grab().save(QString::fromLocal8Bit(ordner) + (sprache == 1 ? "/vorlagen_de.png" : "/vorlagen_en.png"));
        }
    veltocam::components::SetzeSprache(1);
}

// The storage folder of the NC program: chosen with its button, given its separator when the
// field is left, and the NC program of the next load is named into it.
TEST_F(KonturImHauptfenster, TheStorageFolderIsChosenWithItsButtonAndNamesTheProgram)
{
    veltocam::testing::TempFolder ablage("ablage");
    const QString gewaehlt = QString::fromStdString(ablage.path().string());
    QString start;
    shell::OrdnerDialogAnzeige anzeige;
    anzeige.waehle = [&](QWidget*, const QString&, const QString& s) {
        start = s;
        return gewaehlt;
    };
    shell::SetzeOrdnerDialogAnzeige(anzeige);
    TVELTOKontur* k = NeuesFenster();
    ASSERT_TRUE(k);
    Lade(*k, QStringLiteral("texte.dxf"));
    ZeigeKonvSeite(*k, TKonvSeite::Konfig);
    auto* feld = qobject_cast<QLineEdit*>(k->ControlVon(QStringLiteral("EditBSpeicherOrt")));
    auto* knopf = k->findChild<QToolButton*>(QStringLiteral("BitBtn42"));
    ASSERT_TRUE(feld && knopf);
    feld->clear();
    k->Einstellungen().SetText("EditBSpeicherOrt", "");
    if (auto* bereich = fenster_controls::KonvBlattVon(*k, TKonvSeite::Konfig)->findChild<QScrollArea*>())
        bereich->ensureWidgetVisible(knopf);
    QApplication::processEvents();
    ASSERT_TRUE(knopf->isVisible());
    if (const char* ordner = std::getenv("VELTOCAM_FENSTERBILDER"))
        for (int sprache : {1, 2}) {
            veltocam::components::SetzeSprache(sprache);
            QApplication::processEvents();
            haupt->grab().save(QString::fromLocal8Bit(ordner) + (sprache == 1 ? "/konfig_de.png" : "/konfig_en.png"));
        }
    veltocam::components::SetzeSprache(1);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(QDir::cleanPath(start), QDir::cleanPath(k->OrdnerPfad)) << "an empty field starts at the browser's folder";
    EXPECT_EQ(feld->text(), gewaehlt + QLatin1Char('/'));
    EXPECT_TRUE(feld->hasFocus());
    EXPECT_EQ(k->Einstellungen().GetText("EditBSpeicherOrt"), gewaehlt.toStdString() + "/");

    // Typed without its separator: it gets one when the field is left.
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, gewaehlt);
    QTest::keyClick(feld, Qt::Key_Tab);
    EXPECT_EQ(feld->text(), gewaehlt + QLatin1Char('/'));

    // The next load names its NC program in the storage folder.
    Lade(*k, QStringLiteral("texte.dxf"));
    EXPECT_EQ(QFileInfo(fenster_controls::NCMemoVon(*k)->toolTip()).absolutePath(), QDir::cleanPath(gewaehlt));
}

// The functions dialog in front of the drawing: a wheel turn over a number field of the N-gon
// page ends in the dialog, with and without Ctrl or Shift, so the drawing behind keeps its zoom
// and place, and the turn gives the field no focus. The spin box "Anzahl Ecken" steps by the
// wheel once it is clicked into; the numeric edit fields ("Seitenlänge", "X", "Y", "Start
// Winkel", "Ecken Runden Radius") keep their values even then. A turn over the dialog beside
// its fields still moves the drawing.
TEST_F(KonturImHauptfenster, AWheelTurnOverANumberFieldOfTheFunctionsDialogLeavesTheDrawing)
{
    TVELTOKontur* k = NeuesFenster();
    ASSERT_TRUE(k);
    Maximiert(*k);
    Lade(*k, QStringLiteral("texte.dxf"));
    ASSERT_EQ(k->GeladeneArt, 1);
    ZeigeKonvSeite(*k, TKonvSeite::Selektion);
    TFreieKonturPanel* panel = FreieKonturPanel(*k);
    ASSERT_TRUE(panel);
    auto* neu = k->findChild<QToolButton*>(QStringLiteral("ToolButtonS8"));
    ASSERT_TRUE(neu && neu->isVisible() && neu->isEnabled());
    QTest::mouseClick(neu, Qt::LeftButton);
    ASSERT_TRUE(panel->Editor().Offen);

    struct Ansicht {
        double Zoom, X, Y;
        int ZoomSchritte;
        bool operator==(const Ansicht&) const = default;
    };
    const auto ansicht = [k] {
        auto& z = k->ZeichenAnsicht().GetAktImageDxf();
        return Ansicht{static_cast<double>(z.GetZoom()), static_cast<double>(z.AnsichtMitteX),
                       static_cast<double>(z.AnsichtMitteY), k->ZoomTastenSchritte};
    };
    // The view after the pending zoom steps had their time (the delayed display).
    const auto gesetzt = [k, &ansicht] {
        QTest::qWait(200);
        for (int i = 0; i < 3; ++i) {
            k->ZeichenAnsicht().Leerlauf();
            QApplication::processEvents();
        }
        return ansicht();
    };
    const auto wert = [](QWidget* feld) {
        if (auto* s = qobject_cast<QSpinBox*>(feld))
            return s->text();
        return static_cast<QLineEdit*>(feld)->text();
    };
    bool gezeigt = false;
    const auto pruefe = [&](TObjektWerkzeugeDlg& dlg) {
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(&dlg));
        QWidget& bild = k->ZeichenAnsicht().AktBild();
        const QPoint bildMitte = bild.mapToGlobal(bild.rect().center());
        struct Feld {
            QWidget* Feld;
            // Where the user worked last.
            QWidget* Anderes;
        };
        const Feld felder[] = {
            {dlg.SpinEditNEckAnzahl, dlg.ZEditNEckBreite}, {dlg.ZEditNEckBreite, dlg.SpinEditNEckAnzahl},
            {dlg.ZEditNEckHoehe, dlg.ZEditNEckBreite},     {dlg.ZEditNEckStartX, dlg.ZEditNEckBreite},
            {dlg.ZEditNEckStartY, dlg.ZEditNEckBreite},    {dlg.ZEditNEckStartW, dlg.ZEditNEckBreite},
            {dlg.ZEditNEckRRadius, dlg.ZEditNEckBreite},
        };
        const std::pair<int, Qt::KeyboardModifiers> drehungen[] = {
            {-120, Qt::NoModifier}, {120, Qt::NoModifier}, {120, Qt::ControlModifier}, {-120, Qt::ControlModifier},
            {-120, Qt::ShiftModifier}};
        for (const Feld& f : felder) {
            SCOPED_TRACE(f.Feld->objectName().toStdString());
            ASSERT_TRUE(f.Feld->isVisible() && f.Feld->isEnabled());
            // The dialog stands with the field over the middle of the drawing.
            dlg.move(dlg.pos() + bildMitte - f.Feld->mapToGlobal(f.Feld->rect().center()));
            QApplication::processEvents();
            const QPoint stelle = f.Feld->mapToGlobal(f.Feld->rect().center());
            ASSERT_TRUE(bild.rect().contains(bild.mapFromGlobal(stelle)));
            f.Anderes->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(f.Anderes->hasFocus());
            const Ansicht vorher = gesetzt();
            const QString text = wert(f.Feld);
            for (const auto& [delta, tasten] : drehungen) {
                SCOPED_TRACE(testing::Message() << "delta " << delta << ", keys " << tasten.toInt());
                QWidget* unter = veltocam::testing::DreheRad(stelle, delta, tasten);
                ASSERT_TRUE(unter == f.Feld || f.Feld->isAncestorOf(unter));
                EXPECT_EQ(wert(f.Feld), text);
                EXPECT_EQ(dlg.focusWidget(), f.Anderes) << "the wheel gives the field no focus";
                EXPECT_TRUE(ansicht() == vorher) << "the drawing behind must keep its zoom and place";
            }
            EXPECT_TRUE(gesetzt() == vorher);

            // Clicked into, the spin box steps by the wheel and the edit field stays; the
            // drawing stays with both.
            QTest::mouseClick(f.Feld, Qt::LeftButton, Qt::NoModifier, f.Feld->rect().center());
            QTRY_VERIFY(f.Feld->hasFocus());
            if (auto* anzahl = qobject_cast<QSpinBox*>(f.Feld)) {
                veltocam::testing::DreheRad(stelle, 120);
                EXPECT_EQ(anzahl->value(), text.toInt() + 1);
                anzahl->setValue(text.toInt());
            } else {
                for (const auto& [delta, tasten] : drehungen)
                    veltocam::testing::DreheRad(stelle, delta, tasten);
                EXPECT_EQ(wert(f.Feld), text);
            }
            EXPECT_TRUE(gesetzt() == vorher);
        }

        // Beside the fields (over a label of the page) the dialog still hands the turn to the
        // drawing: Ctrl zooms it.
        const Ansicht vorher = gesetzt();
        QLabel* schild = nullptr;
        for (QLabel* l : dlg.Seite(ObjektWerkzeugSeite::NEck)->findChildren<QLabel*>())
            if (schild == nullptr && l->isVisible() && QApplication::widgetAt(l->mapToGlobal(l->rect().center())) == l)
                schild = l;
        ASSERT_TRUE(schild);
        veltocam::testing::DreheRad(schild->mapToGlobal(schild->rect().center()), 120, Qt::ControlModifier);
        EXPECT_NE(gesetzt().Zoom, vorher.Zoom);
    };
    panel->NEckBeimZeigen = [&](TObjektWerkzeugeDlg& dlg) {
        gezeigt = true;
        pruefe(dlg);
        dlg.reject();
    };
    QTest::mouseClick(k->findChild<QToolButton*>(QStringLiteral("ToolButtonFKNeuNEck")), Qt::LeftButton);
    EXPECT_TRUE(gezeigt);
    panel->NEckBeimZeigen = nullptr;
}

} // namespace kontur_hauptfenster_test
