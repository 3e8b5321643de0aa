/*
 * Builds and runs the main window with its tool bar, menus, status bar, calendar and an MDI area
 * for the working windows. Windows come from the factories in Fabriken() and carry a tag, by which
 * FensterMitTag finds them again for the window bar, the height limit and the option update. Show,
 * hide, resize and activation events start the zero-interval timer leerlauf_, and
 * ActionList1Update then brings bar and date up to date in one run. Closing runs from closeEvent
 * through the open windows to FormClose, which saves the window's place and ends the program.
 */
#include "shell/main_window.h"
#include "platform/error_hook.h"
#include "shell/calculator_opener.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QComboBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/language.h"
#include "components/window_teardown.h"
#include "platform/date_utilities.h"
#include "platform/extension_lists.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/help_window.h"
#include "shell/info_windows.h"
#include "shell/main_window_rules.h"
#include "shell/passwords.h"
#include "shell/placement.h"
#include "shell/window_texts.h"
#include "shell/program_icons.h"
#include "shell/program_start.h"
#include "shell/settings_files.h"
#include "shell/spell_check_field.h"
#include "shell/spell_check_window.h"
#include "shell/visual_style.h"

namespace veltocam::shell {

// Width of a new working window while GrosserBildschirm is false. 790 is a starting value: the
// constructor hands it to KindFensterStandard and stores the result here.
int KindFensterBreite = 790;
// Height that goes with KindFensterBreite. It also enters the decision whether the window bar is
// shown and the limit in GetMDIHeightMax, so changing it affects more than new windows.
int KindFensterHoehe = 462;
// When true, ArbeitsFensterOeffnen gives a new window the full size from GetMDIWidthMax and
// GetMDIHeightMax instead of the default child size.
bool GrosserBildschirm = true;
// Read by FormClose as its last step. It must be set before close() is called, and closeEvent sets
// it back when a window refuses to close.
bool ComputerAusschalten = false;
bool Tangential = false;
bool AusserhalbVerbinden = false;
long double TangentialRadius = 2.5L;

namespace main_detail {

// The QPointer turns null by itself when the window is destroyed, so HauptF() gives null before
// the window exists and after it is gone. Callers have to check the result.
QPointer<THauptF>& Instanz()
{
    static QPointer<THauptF> instanz;
    return instanz;
}

QString Tx(int nummer, const char* deutsch)
{
    return ModulText("HauptF", nummer, deutsch);
}

} // namespace main_detail

// Each value replaces the first "%s" still in the text: "Fenster Breite: %s px  Höhe: %s px" with
// 802 and 572 becomes "Fenster Breite: 802 px  Höhe: 572 px". Surplus values are dropped, and
// surplus placeholders stay in the text.
QString FormatS(QString text, const QStringList& werte)
{
    for (const QString& wert : werte) {
        int stelle = text.indexOf(QStringLiteral("%s"));
        if (stelle < 0)
            break;
        text.replace(stelle, 2, wert);
    }
    return text;
}

namespace main_detail {

// The parent owns the action. The help number is kept as the property "HelpContext". A short cut
// gets application scope, so it also works while a separate tool window has the focus; callers
// that need less must narrow the scope afterwards.
QAction* NeueAktion(QObject* parent, const char* name, const char* caption, int hilfe,
                    const QKeySequence& kurz = {})
{
    auto* a = new QAction(QString::fromUtf8(caption), parent);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("HelpContext", hilfe);
    if (!kurz.isEmpty()) {
        a->setShortcut(kurz);
        a->setShortcutContext(Qt::ApplicationShortcut);
    }
    return a;
}

// A folder as text, ending with "/".
QString PfadText(const std::filesystem::path& ordner)
{
    QString text = QString::fromStdString(ordner.string());
    // An empty path stays empty; with a slash added it would turn into the root folder.
    if (!text.isEmpty() && !text.endsWith(QChar('/')))
        text += QChar('/');
    return text;
}

// The help context of a control: its own, else the nearest one up to its window; 0 for none.
int HilfeKontextVon(QWidget* w);

// Accepts null, because activeSubWindow() returns null when no child window is active.
QWidget* FormVon(QMdiSubWindow* sub)
{
    return sub ? sub->widget() : nullptr;
}

} // namespace main_detail

THauptF* HauptF()
{
    return main_detail::Instanz().data();
}

using main_detail::Tx;

// ---- creation (FormCreate) ----

THauptF::THauptF(QWidget* parent) : QMainWindow(parent)
{
    // Set before anything else, so that code called during construction can already reach the
    // window through HauptF().
    main_detail::Instanz() = this;
    setObjectName(QStringLiteral("HauptF"));
    setWindowTitle(QApplication::applicationName());
    setWindowIcon(ProgrammSymbol());
    setMinimumSize(620, 480);
    SetzeHauptFormular(this);

    // The language stored in the program settings file; any failure keeps the current one.
    try {
        LeseSpracheAusProgrammIni();
    } catch (...) {
        AusnahmeProtokollieren(QStringLiteral("HauptF: SpracheID"));
    }
    // Comes after the stored language has been read, since it has to work with the final choice.
    components::QtSpracheAnwenden();

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setBackground(QColor(0x8a, 0x96, 0xa8));
    setCentralWidget(mdi_);

    BaueWerkzeugleiste();
    BaueMenues();

    auto* status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar"));
    const int breiten[3] = {600, 15, 60};
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(status);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanel[i]->setMinimumWidth(breiten[i]);
        StatusPanel[i]->setFrameShape(QFrame::StyledPanel);
        StatusPanel[i]->setFrameShadow(QFrame::Sunken);
        // The first panel takes all spare width and shows the window size (FormResize); the others
        // are permanent widgets, which stay at the right edge.
        if (i == 0)
            status->addWidget(StatusPanel[i], 1);
        else
            status->addPermanentWidget(StatusPanel[i]);
    }
    // An explicit 0 ends the search in HilfeKontextVon at the status bar: F1 then falls back to
    // the contents page, and a click in direct help mode opens nothing.
    status->setProperty("HelpContext", 0);

    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    MonthCalendar1->setGridVisible(true);
    // ISO weeks begin on Monday, so each row of the calendar matches the one week number shown
    // beside it.
    MonthCalendar1->setFirstDayOfWeek(Qt::Monday);
    MonthCalendar1->setToolTip(QStringLiteral("Kopieren mit: Doppel-Click/Enter, Bewegen: Monat mit B-Auf B-Ab, "
                                              "Jahr mit Strg-B-Auf Strg-B-Ab, Tag mit ALT+Cursortasten + -"));
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    // The calendar floats above the MDI area without a layout; without its own background the
    // windows beneath could show through.
    MonthCalendar1->setAutoFillBackground(true);
    MonthCalendar1->hide();
    MonthCalendar1->installEventFilter(this);
    connect(MonthCalendar1, &QCalendarWidget::activated, this, MitBericht(MonthCalendar1, [this] { MonthCalendar1->hide(); }));

    // This timer and TimerStartFenster are single-shot and are not started here. Each start gives
    // one run, after 1000 ms for this one and after 300 ms for the other.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, MitBericht(Timer1, this, &THauptF::Timer1Timer));
    TimerStartFenster = new QTimer(this);
    TimerStartFenster->setObjectName(QStringLiteral("TimerStartFenster"));
    TimerStartFenster->setInterval(300);
    TimerStartFenster->setSingleShot(true);
    connect(TimerStartFenster, &QTimer::timeout, this, MitBericht(TimerStartFenster, this, &THauptF::TimerStartFensterTimer));

    // The idle update of the action list.
    leerlauf_ = new QTimer(this);
    // With interval 0 the timer fires as soon as the waiting events have been handled. Its slot
    // stops it first, otherwise it would fire without end. Starting it again while it is running
    // adds no second run, so a burst of events costs one update.
    leerlauf_->setInterval(0);
    connect(leerlauf_, &QTimer::timeout, this, MitBericht(leerlauf_, [this] {
        leerlauf_->stop();
        ActionList1Update();
    }));
    connect(mdi_, &QMdiArea::subWindowActivated, this, MitBericht(mdi_, [this] { leerlauf_->start(); }));
    // the caption follows the calendar day also while nothing happens
    auto* minute = new QTimer(this);
    // At midnight nothing else may happen in the program. This timer starts the idle update once a
    // minute, so the new day reaches the title within about a minute.
    minute->setInterval(60000);
    connect(minute, &QTimer::timeout, leerlauf_, qOverload<>(&QTimer::start));
    minute->start();

    // Window size and the default child size.
    Bereit = false;
    resize(802, 572);
    QRect monitor = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Centres the window on the free screen area, leaving 30 pixels for the frame. On a 1920 x
    // 1080 area at 0,0 the 802 x 572 window goes to x = (1920 - 802) / 2 = 559 and y = (1080 - 572
    // - 30) / 2 = 239.
    move(monitor.left() + (monitor.width() - width()) / 2, monitor.top() + (monitor.height() - height() - 30) / 2);
    {
        KindFensterGroesse start;
        start.KindBreite = KindFensterBreite;
        start.KindHoehe = KindFensterHoehe;
        // Takes the window width and the height without the menu bar, and returns sizes for both
        // the main window and its children. The child sizes go back into the globals, where
        // ArbeitsFensterOeffnen reads them later.
        KindFensterGroesse g = KindFensterStandard(width(), height() - menuBar()->sizeHint().height(), monitor, start);
        resize(g.FensterBreite, g.FensterHoehe);
        KindFensterBreite = g.KindBreite;
        KindFensterHoehe = g.KindHoehe;
    }

    FensterZaehler = 0;
    // Start value for the day check in ActionList1Update: from there the title is rebuilt only
    // once the date differs from this one.
    letztesDatum_ = QDate::currentDate();
    QApplication::setStartDragDistance(10);
    SetzeHinweisZeiten();
    // Installed on the application, so eventFilter sees the events of every widget of the main
    // thread, not just those of this window. Direct help, the tool tip switch and the idle update
    // depend on it.
    qApp->installEventFilter(this);
    InstalliereEingabeFilter();
    SetzeHilfeAnzeige(&HilfeKontextOeffnen);

    // Stands last, when the actions, buttons and status panels created above with their German
    // texts exist.
    components::SpracheBeimErzeugen(this);
}

THauptF::~THauptF()
{
    // Deleting the child windows activates one after another: neither the window area nor any
    // other control of the main window reports to it once it is half gone.
    components::FensterAbbauBeginnen(*this);
    // FormDestroy: the settings files are released by their owner at process end.
    RechtschreibungFreigeben();
    // Only a registration that still points to this window is cleared; another window registered
    // in the meantime keeps its place.
    if (HauptFormular() == this)
        SetzeHauptFormular(nullptr);
}

// ---- menus and tool buttons ----

void THauptF::BaueWerkzeugleiste()
{
    auto* steuer = new QToolBar(this);
    steuer->setObjectName(QStringLiteral("ToolBar2"));
    steuer->setWindowTitle(QStringLiteral("ControlBar1"));
    steuer->setMovable(false);
    steuer->setFloatable(false);
    steuer->setIconSize(QSize(28, 28));
    steuer->setToolButtonStyle(Qt::ToolButtonIconOnly);
    steuer->setProperty("HelpContext", 8201);
    steuer->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, steuer);
    ToolBar2 = steuer;

    popupMenu2_ = new QMenu(this);
    popupMenu2_->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* direkt = popupMenu2_->addAction(QStringLiteral("&Direkthilfe"));
    direkt->setObjectName(QStringLiteral("Direkthilfe1"));
    connect(direkt, &QAction::triggered, this, MitBericht(direkt, [this] { HilfeKontextOeffnen(DirektHilfeKontext); }));

    // One row per tool button, in the order shown. bild is the number for ProgrammBild. tag serves
    // as the properties "Tag" and "HelpContext", so a right click and a click in direct help mode
    // lead to the same help page.
    struct Knopf {
        const char* name;
        const char* caption;
        const char* hinweis;
        int bild;
        int tag;
        std::function<void()> klick;
    };
    const Knopf knoepfe[] = {
        {"ProgrammBeenden", "Alt+F11", "Das Programm beenden", 43, 8224, [this] { FileExit1Execute(); }},
        {"VeltoF9", "Alt+F9", "Velto Bohren öffnen (Alt+F9)", 139, 8226, [this] { VeltoF9Click(ToolBar2); }},
        {"VeltoF8", "Alt+F8", "Velto Kontur öffnen (Alt+F8)", 140, 8226, [this] { VeltoF8Click(ToolBar2); }},
        {"Kalender", "Strg+K", "Kalender anzeigen (Strg+K)", 80, 8220, [this] { KalenderClick(); }},
        {"Taschenrechner2", "Strg-R", "Taschenrechner (Strg+R)", 88, 8221, [this] { Taschenrechner1Click(); }},
        {"DirekthilfeMaus", "Direkthilfe", "Direkthilfe", 99, 8222, [this] { DirekthilfeMausClick(); }},
        {"EditiorInfo", "Editior Info", "Eigene Informationen zum Programm hinterlegen", 100, 8222,
         [this] { EditiorInfoClick(); }},
    };
    for (const Knopf& k : knoepfe) {
        auto* b = new QToolButton(steuer);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setText(QString::fromUtf8(k.caption));
        b->setToolTip(QString::fromUtf8(k.hinweis));
        b->setIcon(ProgrammBild(k.bild));
        b->setAutoRaise(true);
        b->setProperty("Tag", k.tag);
        b->setProperty("HelpContext", k.tag);
        // With this policy a right click emits customContextMenuRequested instead of opening a
        // menu of the tool bar. The position comes relative to the button and must be mapped to
        // the screen before the popup can use it.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QToolButton::customContextMenuRequested, this, MitBericht(b, [this, b](const QPoint& p) {
            DirektHilfePopup(b->property("Tag").toInt(), b->mapToGlobal(p));
        }));
        connect(b, &QToolButton::clicked, this, MitBericht(b, k.klick));
        steuer->addWidget(b);
        // The separators follow these three buttons, which gives four groups: end, the two Velto
        // windows, calendar with calculator, and help with own notes. A renamed button loses its
        // separator, because the test goes by object name.
        if (QString::fromLatin1(k.name) == QStringLiteral("ProgrammBeenden")
            || QString::fromLatin1(k.name) == QStringLiteral("VeltoF8")
            || QString::fromLatin1(k.name) == QStringLiteral("Taschenrechner2"))
            steuer->addSeparator();
    }

    ToolBarF = new QToolBar(this);
    ToolBarF->setObjectName(QStringLiteral("ToolBarF"));
    ToolBarF->setWindowTitle(QStringLiteral("Fenster"));
    ToolBarF->setMovable(false);
    ToolBarF->setFloatable(false);
    ToolBarF->setIconSize(QSize(20, 20));
    ToolBarF->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBarF->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::BottomToolBarArea, ToolBarF);
    // Starts hidden; AHBildGroese shows the bar when the open windows call for it.
    ToolBarF->hide();
}

void THauptF::BaueMenues()
{
    using main_detail::NeueAktion;
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("MainMenu1"));

    // "Ex&it"
    QMenu* exit = leiste->addMenu(QStringLiteral("Ex&it"));
    exit->setObjectName(QStringLiteral("Exit1"));
    QAction* beenden = NeueAktion(this, "FileExit1", "&Beenden", 8224);
    connect(beenden, &QAction::triggered, this, MitBericht(beenden, this, &THauptF::FileExit1Execute));
    exit->addAction(beenden);
    QAction* aus = NeueAktion(this, "ProgrammundWindowsBeenden1", "Programm und &Windows Beenden", 8225,
                              QKeySequence(Qt::ALT | Qt::Key_F12));
    connect(aus, &QAction::triggered, this, MitBericht(aus, this, &THauptF::ProgrammundWindowsBeenden1Click));
    exit->addAction(aus);
    // An action without caption that appears in no menu. A short cut works only while its action
    // belongs to a widget, hence the addAction on the window itself. It does the same as
    // "Beenden".
    QAction* altF11 = NeueAktion(this, "ProgrammBeendenKurz", "", 8224, QKeySequence(Qt::ALT | Qt::Key_F11));
    connect(altF11, &QAction::triggered, this, MitBericht(altF11, this, &THauptF::FileExit1Execute));
    addAction(altF11);

    // "&Datei": the active child's file menu.
    Datei1 = NeueAktion(this, "Datei1", "&Datei", 0);
    connect(Datei1, &QAction::triggered, this, MitBericht(Datei1, this, &THauptF::Datei1Click));
    leiste->addAction(Datei1);

    // "Sonst&iges"
    QMenu* sonst = leiste->addMenu(QStringLiteral("Sonst&iges"));
    sonst->setObjectName(QStringLiteral("Sonstiges1"));
    // Creates an entry, connects it and appends it to the given menu, while the main window stays
    // its owner. The action is returned so that callers can keep it or change its short cut scope.
    // bild = -1 means no picture.
    auto eintrag = [&](QMenu* menu, const char* name, const char* caption, int hilfe, const QKeySequence& kurz,
                       auto handler, int bild = -1) {
        QAction* a = NeueAktion(this, name, caption, hilfe, kurz);
        if (bild >= 0)
            a->setIcon(ProgrammBild(bild));
        connect(a, &QAction::triggered, this, MitBericht(a, handler));
        menu->addAction(a);
        return a;
    };
    // The sender tells where the command came from: the main window here, ToolBar2 for the tool
    // button. It is passed on to SetzeDaten of the new window.
    eintrag(sonst, "VeltoF91", "Velto &Bohren", 8226, QKeySequence(Qt::ALT | Qt::Key_F9), [this] { VeltoF9Click(this); }, 139);
    eintrag(sonst, "VeltoF81", "Velto &Kontur", 8226, QKeySequence(Qt::ALT | Qt::Key_F8), [this] { VeltoF8Click(this); }, 140);
    eintrag(sonst, "VergleichenA", "Vergleichen", 6850, {}, [this] { VergleichenAClick(); }, 112);
    sonst->addSeparator();
    eintrag(sonst, "Kalenderanzeigen1", "&Kalender anzeigen", 8220, QKeySequence(Qt::CTRL | Qt::Key_K), [this] { KalenderClick(); }, 80);
    eintrag(sonst, "Zeichen11", "&Zeichentabelle", 9800, {}, [this] { Zeichen11Click(); });
    eintrag(sonst, "Taschenrechner1", "&Taschenrechner", 8221, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Taschenrechner1Click(); }, 88);
    eintrag(sonst, "TextEditor1", "Text-&Editor", 9700, {}, [this] { TextEditor1Click(); }, 79);
    sonst->addSeparator();
    eintrag(sonst, "Fehlerprodokoll1", "&Fehlerprotokoll", 8420, {}, [this] { Fehlerprodokoll1Click(); });

    // "&Optionen"
    optionenMenu_ = leiste->addMenu(QStringLiteral("&Optionen"));
    optionenMenu_->setObjectName(QStringLiteral("Optionen2"));
    optionenMenu_->setProperty("HelpContext", 7100);
    // Runs before each opening, so the login entries match the present password state without
    // anyone having to update them on a change.
    connect(optionenMenu_, &QMenu::aboutToShow, this, MitBericht(optionenMenu_, this, &THauptF::Optionen2Click));
    eintrag(optionenMenu_, "ProgOptio", "Programm&umgebung", 7101, {}, [this] { ProgOptioClick(); });
    eintrag(optionenMenu_, "Passwortndern1", "P&asswort ändern", 7100, {}, [this] { Passwortndern1Click(); });
    optionenMenu_->addSeparator();
    AlsAdministratorEinloggen1 = eintrag(optionenMenu_, "AlsAdministratorEinloggen1", "Administrator einloggen", 7100, {},
                                         [this] { AlsAdministratorEinloggen1Click(); });
    Admininstatorausloggen1 = eintrag(optionenMenu_, "Admininstatorausloggen1", "Administrator ausloggen", 7100, {},
                                      [this] { Admininstatorausloggen1Click(); });
    optionenMenu_->addSeparator();
    QMenu* sprache = optionenMenu_->addMenu(QStringLiteral("Sprache/Language"));
    sprache->setObjectName(QStringLiteral("SpracheLanguage1"));
    auto* gruppe = new QActionGroup(this);
    QAction* de = eintrag(sprache, "DEDeutsch1", "DE Deutsch", 7100, {}, [this] { DEDeutsch1Click(); });
    QAction* en = eintrag(sprache, "ENEnglish1", "EN English", 7100, {}, [this] { ENEnglish1Click(); });
    de->setCheckable(true);
    en->setCheckable(true);
    gruppe->addAction(de);
    gruppe->addAction(en);
    // The marks are taken from AktSprache at each opening, 1 for German and 2 for English. A
    // language set elsewhere is therefore shown correctly too.
    connect(sprache, &QMenu::aboutToShow, this, MitBericht(sprache, [de, en] {
        de->setChecked(components::AktSprache == 1);
        en->setChecked(components::AktSprache == 2);
    }));

    // "&Bearbeiten"
    QMenu* bearbeiten = leiste->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("Bearbeiten1"));
    // NeueAktion gave the key application scope. Narrowing it to the widget leaves Ctrl+X to the
    // focused field, which handles it itself, while the menu still displays the key. Copy, paste
    // and undo below follow the same rule.
    eintrag(bearbeiten, "EditCut1", "&Ausschneiden", 8503, QKeySequence::Cut, [this] { BearbeitenAktion("cut"); })
        ->setShortcutContext(Qt::WidgetShortcut);
    eintrag(bearbeiten, "EditCopy1", "&Kopieren", 8503, QKeySequence::Copy, [this] { BearbeitenAktion("copy"); })
        ->setShortcutContext(Qt::WidgetShortcut);
    eintrag(bearbeiten, "EditPaste1", "&Einfügen", 8503, QKeySequence::Paste, [this] { BearbeitenAktion("paste"); })
        ->setShortcutContext(Qt::WidgetShortcut);
    eintrag(bearbeiten, "EditDelete1", "&Löschen", 8503, {}, [this] { BearbeitenAktion("del"); });
    eintrag(bearbeiten, "EditUndo1", "&Rückgängig", 8503, QKeySequence::Undo, [this] { BearbeitenAktion("undo"); })
        ->setShortcutContext(Qt::WidgetShortcut);
    bearbeiten->addSeparator();
    Rechtschreibpruefung = eintrag(bearbeiten, "Rechtschreibpruefung", "Rechtschreibprüfung", 8503,
                                   QKeySequence(Qt::CTRL | Qt::Key_F7), [this] { RechtschreibpruefungClick(); });
    connect(bearbeiten, &QMenu::aboutToShow, this, MitBericht(bearbeiten, [this] { Rechtschreibpruefung->setEnabled(RechtschreibungMoeglich()); }));

    // "&Fenster"
    fensterMenu_ = leiste->addMenu(QStringLiteral("&Fenster"));
    fensterMenu_->setObjectName(QStringLiteral("Fenster1"));
    connect(fensterMenu_, &QMenu::aboutToShow, this, MitBericht(fensterMenu_, this, &THauptF::FensterMenuZeigen));

    // "&Hilfe"
    QMenu* hilfe = leiste->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("Hilfe1"));
    eintrag(hilfe, "Inhalt1", "&Inhalt", 8507, {}, [this] { Inhalt1Click(); });
    // F1 is no short cut of the main window: a working window's own F1 (its page's help) would
    // clash with it. An F1 that no window took comes here as a key press (keyPressEvent).
    eintrag(hilfe, "HelpAbout1", "In&fo...", 8507, {}, [this] { HelpAbout1Execute(); });
}

void THauptF::FensterMenuZeigen()
{
    using main_detail::NeueAktion;
    // The menu is built anew at each opening. clear() deletes the actions the menu owns, and so
    // MaxFenster is created with the menu as parent; a pointer to it from an earlier opening must
    // not be kept.
    fensterMenu_->clear();
    MaxFenster = NeueAktion(fensterMenu_, "MaxFenster", "&Maximieren", 8506);
    MaxFenster->setText(Tx(120, "&Maximieren"));
    MaxFenster->setEnabled(mdi_->activeSubWindow() != nullptr);
    connect(MaxFenster, &QAction::triggered, this, MitBericht(MaxFenster, this, &THauptF::Maximieren1Click));
    fensterMenu_->addAction(MaxFenster);
    fensterMenu_->addAction(Tx(121, "Ü&berlappend"), mdi_, &QMdiArea::cascadeSubWindows);
    fensterMenu_->addAction(Tx(122, "Hori&zontal anordnen"), this,
                            MitBericht(fensterMenu_, [this] { FensterAnordnen(Qt::Horizontal); }));
    fensterMenu_->addAction(Tx(123, "&Vertikal anordnen"), this,
                            MitBericht(fensterMenu_, [this] { FensterAnordnen(Qt::Vertical); }));
    fensterMenu_->addAction(Tx(124, "&Alle verkleinern"), this, MitBericht(fensterMenu_, [this] {
        for (QMdiSubWindow* s : mdi_->subWindowList())
            s->showMinimized();
    }));
    fensterMenu_->addAction(Tx(125, "Alle an&ordnen"), mdi_, &QMdiArea::tileSubWindows);
    const auto kinder = mdi_->subWindowList();
    if (!kinder.isEmpty())
        fensterMenu_->addSeparator();
    int n = 0;
    for (QMdiSubWindow* s : kinder) {
        // Gives "&2 Velto Kontur 2" for the second window, so the digit works as access key. From
        // the tenth window on the underlined digit is the first one of the number and repeats. The
        // title is filled in last, so a percent sign in it is not taken for a placeholder.
        QAction* a = fensterMenu_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(s->windowTitle()));
        a->setCheckable(true);
        a->setChecked(s == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, MitBericht(a, [this, s] { FensterAktivieren(s->widget()); }));
    }
    // Set in one go at the end, because most entries here are not made by NeueAktion and so have
    // no help number yet.
    for (QAction* a : fensterMenu_->actions())
        a->setProperty("HelpContext", 8506);
}

void THauptF::FensterAnordnen(Qt::Orientation richtung)
{
    // Hidden and minimized windows take no part and leave no gap. Qt::Horizontal stacks strips of
    // full width one below the other, Qt::Vertical puts columns side by side.
    QList<QMdiSubWindow*> sichtbar;
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (s->isVisible() && !s->isMinimized())
            sichtbar.append(s);
    if (sichtbar.isEmpty())
        return;
    const QRect r = mdi_->viewport()->rect();
    const int n = static_cast<int>(sichtbar.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* s = sichtbar[i];
        // Leaves the maximized state first, otherwise the geometry set below would not describe
        // the window as shown.
        s->showNormal();
        if (richtung == Qt::Horizontal)
            s->setGeometry(0, r.height() * i / n, r.width(), r.height() / n);
        else
            s->setGeometry(r.width() * i / n, 0, r.width() / n, r.height());
    }
}

void THauptF::BearbeitenAktion(const char* methode)
{
    QWidget* fokus = QApplication::focusWidget();
    if (!fokus)
        return;
    // The text fields have no slot of this name that could be called like the others. A line edit
    // without selection loses the character after the cursor, while the two text editors lose only
    // a selection. textCursor() returns a copy, but removing through it changes the document
    // itself.
    if (qstrcmp(methode, "del") == 0) {
        if (auto* e = qobject_cast<QLineEdit*>(fokus))
            e->del();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(fokus))
            t->textCursor().removeSelectedText();
        else if (auto* t2 = qobject_cast<QTextEdit*>(fokus))
            t2->textCursor().removeSelectedText();
        return;
    }
    // Calls the slot by its name, so it works for every kind of field that has cut, copy, paste or
    // undo. On a widget without such a slot the call fails and nothing is changed.
    QMetaObject::invokeMethod(fokus, methode);
}

bool THauptF::RechtschreibungMoeglich() const
{
    return RechtschreibungFuerFeldMoeglich(QApplication::focusWidget());
}

void THauptF::RechtschreibpruefungClick()
{
    // the shortcut reaches us also while the item is disabled for the focused control
    if (RechtschreibungMoeglich())
        Rechtschreibung().Pruefe(QApplication::focusWidget());
}

// ---- child windows ----

QWidget* THauptF::ArbeitsFensterOeffnen(const std::function<QWidget*()>& fabrik, int tag, QObject* sender,
                                        const QString& name)
{
    // An empty factory means this kind of window cannot be opened: the user is told, with the name
    // passed in, and the result is null. Null also comes back when the factory itself returns
    // none.
    if (!fabrik) {
        NochNichtVerfuegbar(name);
        return nullptr;
    }
    QWidget* form = fabrik();
    if (!form)
        return nullptr;
    // May be null. A window without this interface is still shown and tagged, but gets no ready
    // call and no data.
    auto* arbeit = dynamic_cast<IArbeitsFenster*>(form);
    QMdiSubWindow* sub = nullptr;
    try {
        sub = mdi_->addSubWindow(form);
        // Closing deletes the frame together with the window inside, so a pointer returned from
        // here is valid only as long as the window stays open.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(ProgrammBild(tag));
        // The number becomes part of the title, as in " 1" and " 2". It counts openings, not open
        // windows, and AHBildGroese sets it back to 0 once the window bar has no buttons left.
        ++FensterZaehler;
        components::SetzeTitelZusatz(form, QStringLiteral(" ") + QString::number(FensterZaehler));
        SetzeFensterTag(form, tag);
        if (GrosserBildschirm)
            sub->resize(GetMDIWidthMax(), GetMDIHeightMax());
        else
            sub->resize(KindFensterBreite, KindFensterHoehe);
        sub->move(0, 0);
        sub->show();
        sub->raise();
        mdi_->setActiveSubWindow(sub);
    } catch (...) {
        if (tag != TagBohren)
            throw;
    }
    // Lets the show and resize events just caused run first. The window is then declared ready and
    // laid out, and after another round of events it receives its data, when its final size is
    // settled.
    QApplication::processEvents();
    if (arbeit) {
        arbeit->SetzeFensterBereit();
        arbeit->FormResize();
        QApplication::processEvents();
        arbeit->SetzeDaten(sender);
    }
    // Brings the new window into the window bar, also when no further event follows.
    leerlauf_->start();
    return form;
}

QWidget* THauptF::VeltoF9Click(QObject* sender)
{
    return ArbeitsFensterOeffnen(Fabriken().Bohren, TagBohren, sender, Tx(132, "Velto Bohren"));
}

QWidget* THauptF::VeltoF8Click(QObject* sender)
{
    return ArbeitsFensterOeffnen(Fabriken().Kontur, TagKontur, sender, Tx(133, "Velto Kontur"));
}

QWidget* THauptF::ToolFensterOeffnen(const std::function<QWidget*()>& fabrik, int tag)
{
    // The factory must not be empty, as calling an empty std::function throws; VergleichNeuOeffnen
    // tests it beforehand. The window stands on its own outside the MDI area and is not shown
    // here, which leaves the caller time to set it up.
    QWidget* fenster = fabrik();
    if (!fenster)
        return nullptr;
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    SetzeFensterTag(fenster, tag);
    fenster->setWindowIcon(ProgrammBild(tag));
    ToolFensterAnmelden(fenster);
    return fenster;
}

void THauptF::ToolFensterAnmelden(QWidget* fenster)
{
    // A deleted window sends no more events of its own, so its end starts the idle update that
    // removes its button. The main window is the receiver, so the connection ends with it.
    connect(fenster, &QObject::destroyed, this, MitBericht(fenster, [this] { leerlauf_->start(); }));
}

namespace main_detail {

// Collects the heights the size rules in MDIBreiteMax and MDIHoeheMax need. The window height
// includes the menu bar, which is taken off: 572 with a menu of 22 leaves 550. Bars that are
// hidden count as 0, except the window bar.
HauptFensterMasse Masse(const THauptF* h, const QToolBar* steuer, const QToolBar* leiste, const QStatusBar* status)
{
    HauptFensterMasse m;
    const int menue = h->menuBar() ? h->menuBar()->height() : 0;
    m.ClientBreite = h->width();
    m.ClientHoehe = h->height() - menue;
    m.SteuerleisteHoehe = steuer->isVisible() ? steuer->height() : 0;
    m.FensterleisteSichtbar = leiste->isVisible();
    // A hidden bar has no dependable height, but the rules must know how much room it will take
    // once it appears; its size hint stands in for that.
    m.FensterleisteHoehe = leiste->isVisible() ? leiste->height() : leiste->sizeHint().height();
    m.StatusleisteHoehe = status->isVisible() ? status->height() : 0;
    return m;
}

} // namespace main_detail

int THauptF::GetMDIWidthMax() const
{
    return MDIBreiteMax(main_detail::Masse(this, ToolBar2, ToolBarF, statusBar()));
}

int THauptF::GetMDIHeightMax()
{
    HauptFensterMasse m = main_detail::Masse(this, ToolBar2, ToolBarF, statusBar());
    // With the bar already visible its height is known and nothing needs to shrink. Otherwise the
    // children may have to make room for it, which is why this getter is not const: it can resize
    // open windows.
    if (m.FensterleisteSichtbar)
        return MDIHoeheMax(m, true, KindFensterHoehe);
    bool kinder = false;
    const int grenze = KindHoeheGrenze(m);
    for (QWidget* form : FensterMitTag()) {
        kinder = true;
        if (KindHoeheBegrenzen(m, KindFensterHoehe)) {
            // Only windows in the MDI area have such a parent; free-standing tool windows keep
            // their height.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
                if (sub->height() > grenze)
                    sub->resize(sub->width(), grenze);
        }
    }
    return MDIHoeheMax(m, kinder, KindFensterHoehe);
}

// The common list of open windows: first the visible ones in the MDI area, then the visible
// top-level windows. A tag above 0 marks a window as belonging here, so untagged dialogs are left
// out, and the main window is excluded by name.
QList<QWidget*> THauptF::FensterMitTag() const
{
    QList<QWidget*> liste;
    for (QMdiSubWindow* s : mdi_->subWindowList()) {
        QWidget* form = s->widget();
        if (form && FensterTagVon(form) > 0 && s->isVisible())
            liste.append(form);
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && FensterTagVon(w) > 0)
            liste.append(w);
    return liste;
}

void THauptF::AHBildGroese()
{
    try {
        // Matches the window bar to the open windows in three steps: find or create a button for
        // each window, remove buttons whose window is gone, then decide whether the bar is shown.
        // The list is fetched once so that the steps agree with each other.
        const QList<QWidget*> formen = FensterMitTag();
        bool ohneMdi = false;
        QMdiSubWindow* aktivSub = mdi_->activeSubWindow();
        for (QWidget* form : formen) {
            auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            if (!sub)
                ohneMdi = true;
            // The button of the active window is disabled, as there is nothing to switch to. A
            // minimized child does not count as active, so its button stays usable and can bring
            // it back.
            const bool aktiv = sub ? (sub == aktivSub && !sub->isMinimized()) : form->isActiveWindow();
            const QString text = FensterleistenText(form->windowTitle());
            QToolButton* knopf = nullptr;
            for (QToolButton* b : leistenKnoepfe_)
                if (b->property("Fenster").value<QObject*>() == form)
                    knopf = b;
            if (!knopf) {
                knopf = new QToolButton(ToolBarF);
                knopf->setObjectName(QStringLiteral("FensterKnopf"));
                // Ties the button to its window. This pointer is only compared, never followed,
                // because the window may already be gone when the bar is updated.
                knopf->setProperty("Fenster", QVariant::fromValue<QObject*>(form));
                knopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                knopf->setIcon(ProgrammBild(FensterTagVon(form)));
                knopf->setAutoRaise(false);
                // A click can come after the window was deleted and before the next update; the
                // QPointer is null then and the click does nothing.
                QPointer<QWidget> ziel(form);
                connect(knopf, &QToolButton::clicked, this, MitBericht(knopf, [this, ziel] {
                    if (ziel)
                        FensterAktivieren(ziel);
                }));
                ToolBarF->addWidget(knopf);
                leistenKnoepfe_.append(knopf);
            }
            knopf->setToolTip(Tx(70, "dieses Fenster anzeigen / in den Vordergrund bringen"));
            knopf->setText(text);
            knopf->setEnabled(!aktiv);
        }
        // Runs backwards, because takeAt moves the later entries down by one; forwards, the entry
        // after a removed one would be skipped.
        for (int i = static_cast<int>(leistenKnoepfe_.size()) - 1; i >= 0; --i) {
            QObject* ziel = leistenKnoepfe_[i]->property("Fenster").value<QObject*>();
            bool gefunden = false;
            for (QWidget* form : formen)
                if (form == ziel)
                    gefunden = true;
            if (!gefunden) {
                QToolButton* b = leistenKnoepfe_.takeAt(i);
                // addWidget wrapped the button in an action of the tool bar. That action has to go
                // as well, or an empty place would remain.
                for (QAction* a : ToolBarF->actions())
                    if (ToolBarF->widgetForAction(a) == b)
                        ToolBarF->removeAction(a);
                b->deleteLater();
            }
        }
        if (leistenKnoepfe_.isEmpty())
            FensterZaehler = 0;
        const int leistenHoehe = ToolBarF->isVisible() ? ToolBarF->height() : ToolBarF->sizeHint().height();
        const bool sichtbar = FensterleisteSichtbar(static_cast<int>(leistenKnoepfe_.size()), ohneMdi,
                                                    height() - menuBar()->height(), leistenHoehe, KindFensterHoehe);
        // Changes and reports only a real difference. Showing or hiding the bar causes events that
        // start the idle update again, and that second run must find nothing to do so that the
        // updates come to rest.
        if (ToolBarF->isVisible() != sichtbar) {
            ToolBarF->setVisible(sichtbar);
            emit fensterleisteGeaendert();
        }
    } catch (...) {
        platform::AusnahmeEinmalBerichten("THauptF: Fensterleiste");
    }
}

void THauptF::FensterAktivieren(QWidget* form)
{
    try {
        // A child is activated through the MDI area, a free-standing window through the window
        // system. showNormal comes first to restore a minimized window; it also takes a maximized
        // one back to normal size.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
            sub->showNormal();
            mdi_->setActiveSubWindow(sub);
        } else {
            form->showNormal();
            form->raise();
            form->activateWindow();
        }
    } catch (...) {
        AusnahmeProtokollieren(QStringLiteral("HauptF: ") + form->windowTitle());
    }
    leerlauf_->start();
}

void THauptF::ActionList1Update()
{
    // Only a new day renews the date texts and the title. The window bar below is checked at every
    // run.
    if (QDate::currentDate() != letztesDatum_) {
        letztesDatum_ = QDate::currentDate();
        platform::SetzeDatumTexte(false);
        Titelleiste();
    }
    AHBildGroese();
}

void THauptF::Titelleiste()
{
    // Uses the texts as last made by SetzeDatumTexte, so after a change of day or language that
    // has to be called first. They are stored in code page 1252 and need converting for Qt.
    const platform::DatumsTexte& d = platform::DatumTexte();
    setWindowTitle(TitelleistenText(QApplication::applicationName(), platform::cp1252ZuQString(d.LangesDatumText),
                                    platform::cp1252ZuQString(d.KalenderwocheText), Tx(160, "KW")));
}

void THauptF::Maximieren1Click()
{
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (!sub)
        return;
    // Not the maximized state of Qt: the window stays normal, keeps its own title bar and merely
    // fills the visible area, so it can still be moved and sized.
    sub->showNormal();
    sub->setGeometry(0, 0, mdi_->viewport()->width(), mdi_->viewport()->height());
}

void THauptF::Datei1Click()
{
    QWidget* form = main_detail::FormVon(mdi_->activeSubWindow());
    auto* arbeit = dynamic_cast<IArbeitsFenster*>(form);
    if (!arbeit)
        return;
    // The working window opens its menu at a screen position just below "Datei". For an entry at
    // left 40 and bottom 21 that is 42, 22 within the menu bar. An empty rectangle means the entry
    // is not shown, so there is no place for a menu.
    QRect r = menuBar()->actionGeometry(Datei1);
    if (r.isEmpty())
        return;
    arbeit->SetzePopupMenueDatei(menuBar()->mapToGlobal(QPoint(r.left() + 2, r.bottom() + 1)));
}

void THauptF::OptionenGeaendertSetzen()
{
    for (QWidget* form : FensterMitTag()) {
        try {
            const int tag = FensterTagVon(form);
            // Only these two kinds of working windows are told about changed options; other tagged
            // windows are passed over.
            if (tag == TagBohren || tag == TagKontur)
                if (auto* arbeit = dynamic_cast<IArbeitsFenster*>(form))
                    arbeit->SetzeEinstellungenNachOptionen();
        } catch (...) {
            // one window's failure does not keep the others from their new settings
            AusnahmeProtokollieren(QStringLiteral("HauptF: ") + form->windowTitle());
        }
    }
}

void THauptF::FormResize()
{
    // Also called after a change of language, to rewrite the text with the same numbers.
    if (Bereit)
        StatusPanel[0]->setText(FormatS(Tx(117, "Fenster Breite: %s px  Höhe: %s px"),
                                        {QString::number(width()), QString::number(height())}));
}

void THauptF::resizeEvent(QResizeEvent* e)
{
    ImEreignis(this, [&] {
        QMainWindow::resizeEvent(e);
        FormResize();
        // Guards against a resize that is delivered before the constructor has created the timer.
        if (leerlauf_)
            leerlauf_->start();
    });
}

// ---- tool windows ----

void THauptF::KalenderClick()
{
    // The same command opens and closes the calendar.
    if (MonthCalendar1->isVisible()) {
        MonthCalendar1->hide();
        return;
    }
    MonthCalendar1->adjustSize();
    QSize g = MonthCalendar1->sizeHint().expandedTo(QSize(320, 220));
    // In the bottom right corner of the work area: the title bars of the child windows, with
    // their buttons, run along the top.
    QRect c = mdi_->geometry();
    // Calendar and MDI area are both children of the main window, so they share its coordinates.
    // With an area from 0,40 to 799,539 and a size of 320 x 220 it goes to 471,311. The maximum
    // keeps its top within a low area, where it then reaches beyond the bottom.
    MonthCalendar1->setGeometry(c.right() - g.width() - 8, std::max(c.top() + 8, c.bottom() - g.height() - 8),
                                g.width(), g.height());
    MonthCalendar1->setSelectedDate(MonthCalendar1->selectedDate().isValid() ? MonthCalendar1->selectedDate()
                                                                              : QDate::currentDate());
    MonthCalendar1->show();
    MonthCalendar1->raise();
    // The calendar's keys need the focus, and it is the later loss of focus that hides it again.
    MonthCalendar1->setFocus();
}

void THauptF::MonthCalendar1KeyDown(QKeyEvent* e)
{
    // Left and minus go one day back, up goes a week back, the others forward likewise: up on the
    // 10th selects the 3rd. addDays crosses month ends, so up on the 3rd lands in the month
    // before.
    QDate d = MonthCalendar1->selectedDate();
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        MonthCalendar1->hide();
        break;
    case Qt::Key_Minus:
    case Qt::Key_Left:
        MonthCalendar1->setSelectedDate(d.addDays(-1));
        break;
    case Qt::Key_Plus:
    case Qt::Key_Right:
        MonthCalendar1->setSelectedDate(d.addDays(1));
        break;
    case Qt::Key_Up:
        MonthCalendar1->setSelectedDate(d.addDays(-7));
        break;
    case Qt::Key_Down:
        MonthCalendar1->setSelectedDate(d.addDays(7));
        break;
    default:
        return;
    }
    e->accept();
}

void THauptF::Zeichen11Click()
{
    if (!Fabriken().Zeichentabelle) {
        NochNichtVerfuegbar(Tx(134, "Zeichentabelle"));
        return;
    }
    // The factory hands over ownership; the dialog is deleted when this function ends, after
    // exec() has returned.
    std::unique_ptr<QDialog> dlg(Fabriken().Zeichentabelle());
    if (dlg)
        dlg->exec();
}

void THauptF::Taschenrechner1Click()
{
    TaschenrechnerOeffnen();
}

void THauptF::Fehlerprodokoll1Click()
{
    // The dialog is not created or deleted here, so it is only positioned and run. A null result
    // or another kind of window is passed over.
    if (auto* fenster = dynamic_cast<QDialog*>(FehlerP())) {
        FormPositionieren(fenster, false);
        fenster->exec();
    }
}

void THauptF::TextEditor1Click()
{
    if (QWidget* editor = TextEditorErzeugen())
        editor->show();
}

void THauptF::EditiorInfoClick()
{
    QWidget* fenster = TextEditorErzeugen();
    auto* editor = dynamic_cast<ITextEditor*>(fenster);
    // The window is ours until it is shown, so one that is no text editor is deleted again.
    // Deleting null does nothing, which covers a failed creation too.
    if (!editor) {
        delete fenster;
        return;
    }
    const QString ordner = main_detail::PfadText(platform::ProgrammPfadOrdner(platform::PfadTexte));
    const QString datei = ordner + QStringLiteral("Eigene-Info.RTF");
    // When the notes do not exist yet, the editor just gets the file name and folder along with a
    // fitting title. No file is created here.
    if (QFileInfo::exists(datei)) {
        editor->DateiOeffnen(datei);
    } else {
        editor->SetzeDateiName(datei);
        fenster->setWindowTitle(Tx(116, "Gesichert: ") + QFileInfo(datei).fileName());
        editor->SetzeDialogOrdner(ordner);
    }
    fenster->show();
}

void THauptF::VergleichenAClick()
{
    VergleichNeuOeffnen({}, {});
}

QWidget* THauptF::VergleichNeuOeffnen(const QString& links, const QString& rechts)
{
    if (!Fabriken().Vergleichen) {
        NochNichtVerfuegbar(Tx(137, "Vergleichen"));
        return nullptr;
    }
    QWidget* fenster = ToolFensterOeffnen(Fabriken().Vergleichen, TagVergleichen);
    auto* vergleich = dynamic_cast<IVergleichFenster*>(fenster);
    // The result is null when no window was made, so callers have to check it.
    if (!vergleich)
        return fenster;
    const platform::Dateifilter& f = platform::DateiFilter();
    vergleich->SetzeDateiFilter(platform::cp1252ZuQString(f.FilterAlleDateien + "|" + f.FilterAlleBekannten));
    fenster->show();
    if (links.isEmpty() && rechts.isEmpty())
        return fenster;
    // The window should have handled its show and layout events before files are loaded into it.
    // Number 1 is the left side, number 2 the right; a side without a path stays as it is, and
    // with both empty the window opens blank.
    QApplication::processEvents();
    if (!links.isEmpty())
        vergleich->LadeDatei(1, links);
    if (!rechts.isEmpty())
        vergleich->LadeDatei(2, rechts);
    if (!vergleich->FarbigAktiv())
        vergleich->SchalteFarbigEin();
    return fenster;
}

void THauptF::HelpAbout1Execute()
{
    TAboutBox box(this);
    box.exec();
}

void THauptF::ProgOptioClick()
{
    // The rights are asked for before anything is created, so a refusal leaves no trace.
    if (!PasswortAdminRechteOK())
        return;
    if (!Fabriken().Optionen) {
        NochNichtVerfuegbar(Tx(138, "Programmumgebung"));
        return;
    }
    std::unique_ptr<QDialog> dlg(Fabriken().Optionen());
    if (!dlg)
        return;
    FormPositionieren(dlg.get(), false);
    if (dlg->exec() == QMessageBox::Abort)
        QApplication::beep();
}

// ---- help ----

void THauptF::SetzeHilfeDatei()
{
    SetzeHilfeOrdner(main_detail::PfadText(platform::ProgrammPfadOrdner(platform::PfadHilfe)));
}

void THauptF::Inhalt1Click()
{
    HilfeKontextOeffnen(6300);
}

void THauptF::DirekthilfeMausClick()
{
    // Override cursors form a stack, so each one set must be restored exactly once. The flag keeps
    // the two in step, and HilfeMessage clears both together when a click ends the mode.
    if (direkthilfe_) {
        direkthilfe_ = false;
        QApplication::restoreOverrideCursor();
    } else {
        direkthilfe_ = true;
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    }
}

namespace main_detail {

int HilfeKontextVon(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        // A value that is set counts even when it is 0, and it ends the climb. The climb also
        // stops at the window, so a dialog without a number does not take over that of the main
        // window.
        QVariant v = w->property("HelpContext");
        if (v.isValid())
            return v.toInt();
        if (w->isWindow())
            break;
    }
    return 0;
}

} // namespace main_detail

void THauptF::HilfeMessage(QObject* watched, QEvent* e, bool& behandelt)
{
    // The contour dialog gets each event first. If it reports the event as handled, direct help
    // does not see it; an exception there is logged and the event goes on its way.
    if (IDialogKonturFenster* kontur = DialogKonturFenster()) {
        try {
            kontur->HandleVeltoDialogBogMessageForm(watched, e, behandelt);
        } catch (...) {
            AusnahmeProtokollieren(QStringLiteral("HauptF: HilfeMessage"));
        }
        if (behandelt)
            return;
    }
    if (!direkthilfe_ || e->type() != QEvent::MouseButtonPress)
        return;
    auto* maus = static_cast<QMouseEvent*>(e);
    if (maus->button() != Qt::LeftButton)
        return;
    // The mode ends with this click, whether help is found or not. The press counts as handled, so
    // the control under the mouse does not react to it.
    direkthilfe_ = false;
    QApplication::restoreOverrideCursor();
    behandelt = true;
    // Looked up by screen position instead of taken from watched, as the application filter also
    // gets mouse events addressed to the native window object.
    QWidget* unter = QApplication::widgetAt(maus->globalPosition().toPoint());
    int kontext = 0;
    if (unter) {
        // a tool button tells its Tag, everything else its own help context or its parent's
        QVariant tag = unter->property("Tag");
        if (qobject_cast<QToolButton*>(unter) && tag.isValid() && tag.toInt() > 0)
            kontext = tag.toInt();
        else
            kontext = main_detail::HilfeKontextVon(unter);
    }
    if (kontext != 0)
        HilfeKontextOeffnen(kontext);
}

bool THauptF::eventFilter(QObject* watched, QEvent* e)
{
    return ImEreignis(this, [&] {
        if (watched == MonthCalendar1 && e->type() == QEvent::KeyPress) {
            MonthCalendar1KeyDown(static_cast<QKeyEvent*>(e));
            if (e->isAccepted())
                return true;
        }
        if (watched == MonthCalendar1 && e->type() == QEvent::FocusOut) {
            QWidget* neu = QApplication::focusWidget();
            // Focus passing to a part of the calendar itself, such as its year field, does not
            // count as leaving it.
            if (!neu || !MonthCalendar1->isAncestorOf(neu))
                MonthCalendar1->hide();
        }
        // Swallowing the event here switches tool tips off for the whole program.
        if (e->type() == QEvent::ToolTip && !Einstellungen().KurzhinweiseAnzeigen)
            return true;
        // The filter runs before the area handles its new size, so both sizes are taken from the
        // event.
        if (mdi_ && watched == mdi_->viewport() && e->type() == QEvent::Resize)
            KinderEinpassen(static_cast<QResizeEvent*>(e)->oldSize(), static_cast<QResizeEvent*>(e)->size());
        bool behandelt = false;
        HilfeMessage(watched, e, behandelt);
        if (behandelt)
            return true;
        // The idle update runs after the events of a burst have been handled.
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowTitleChange:
        case QEvent::WindowActivate:
        case QEvent::WindowStateChange:
        case QEvent::Close:
            // Native window objects get some of these events too; only those of widgets matter for
            // the bar.
            if (leerlauf_ && watched->isWidgetType())
                leerlauf_->start();
            break;
        default:
            break;
        }
        return QMainWindow::eventFilter(watched, e);
    });
}

// The client area shrank (the window bar came with a second window): a child window that fitted
// into it keeps fitting, so no scroll bar hides its frame and close button.
void THauptF::KinderEinpassen(const QSize& alt, const QSize& neu)
{
    // At the first layout the old size is invalid, and when the area has not shrunk in either
    // direction there is nothing to do.
    if (!alt.isValid() || (neu.width() >= alt.width() && neu.height() >= alt.height()))
        return;
    const QRect vorher(QPoint(0, 0), alt);
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        // A window that already reached beyond the old area was placed so by the user and is left
        // alone.
        if (sub->isMaximized() || sub->isMinimized() || !vorher.contains(sub->geometry()))
            continue;
        QRect g = sub->geometry();
        // Size first, then position, since the position depends on the new size. If the area
        // shrinks from 800 x 600 to 800 x 560, a 700 x 500 window at 50,100 keeps its size and
        // moves up to min(100, 560 - 500) = 60. The outer maximum prevents negative positions.
        g.setWidth(std::min(g.width(), neu.width()));
        g.setHeight(std::min(g.height(), neu.height()));
        g.moveLeft(std::max(0, std::min(g.left(), neu.width() - g.width())));
        g.moveTop(std::max(0, std::min(g.top(), neu.height() - g.height())));
        if (g != sub->geometry())
            sub->setGeometry(g);
    }
}

void THauptF::DirektHilfePopup(int kontext, const QPoint& global)
{
    // popup() returns at once, so the number is stored for the entry "Direkthilfe", which reads it
    // when it is chosen.
    DirektHilfeKontext = kontext;
    popupMenu2_->popup(global);
}

// F1 that no child window took as its own short cut: the help of the focused control (its own
// context or its window's), else the contents.
void THauptF::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        ImEreignis(this, [] {
            const int kontext = main_detail::HilfeKontextVon(QApplication::focusWidget());
            HilfeKontextOeffnen(kontext != 0 ? kontext : 6300);
        });
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// ---- language ----

bool THauptF::event(QEvent* e)
{
    if (auto* s = components::SprachUmschaltenEvent::aus(e)) {
        // The event is used up in either case; the main window renews its own composed texts only
        // when the preparation says so.
        if (components::SprachUmschaltenVorbereiten(this, *s))
            WMSpracheUmschaltenMessage();
        return true;
    }
    return QMainWindow::event(e);
}

void THauptF::WMSpracheUmschaltenMessage()
{
    // File filters and date texts come first, because the title is put together from the date
    // texts. The last calls rewrite the size display and the tool tips of the window bar.
    platform::SetzeDateiFilter();
    // the day's and the month's names in the new language
    platform::SetzeDatumTexte(true);
    Titelleiste();
    FormResize();
    AHBildGroese();
}

void THauptF::DEDeutsch1Click()
{
    components::SetzeSprache(1);
}

void THauptF::ENEnglish1Click()
{
    components::SetzeSprache(2);
}

// ---- passwords ----

bool THauptF::PasswortAdminRechteOK()
{
    // The qualifier is needed: without it the name would mean this member, which takes no
    // argument.
    return shell::PasswortAdminRechteOK(this);
}

void THauptF::AlsAdministratorEinloggen1Click()
{
    // Without an administrator password there is nothing to check, so the rights are given.
    // Optionen2Click disables the menu entry in that case.
    if (PasswortAdminRechteOK() || !Passwoerter().Admin.Gesetzt())
        Passwoerter().AdminRechte = true;
}

void THauptF::Admininstatorausloggen1Click()
{
    Passwoerter().AdminRechte = false;
}

void THauptF::Optionen2Click()
{
    const PasswortZustand& p = Passwoerter();
    // Without a password both entries are disabled; otherwise exactly one of them can be used,
    // depending on whether the rights are held.
    if (!p.Admin.Gesetzt()) {
        AlsAdministratorEinloggen1->setEnabled(false);
        Admininstatorausloggen1->setEnabled(false);
    } else {
        AlsAdministratorEinloggen1->setEnabled(!p.AdminRechte);
        Admininstatorausloggen1->setEnabled(p.AdminRechte);
    }
}

void THauptF::Passwortndern1Click()
{
    PasswortAendernAusfuehren(this);
}

// ---- end ----

void THauptF::FileExit1Execute()
{
    close();
}

void THauptF::ProgrammundWindowsBeenden1Click()
{
    // "Nein" is the default: an Enter typed ahead must not switch the computer off.
    TMeldungsDialog frage(Tx(66, "Das Programm und Windows wirklich Beenden?"), mtConfirmation,
                          QMessageBox::Yes | QMessageBox::No, 0);
    frage.SetzeStandardKnopf(QMessageBox::No);
    frage.adjustSize();
    PlatziereDialog(&frage, true);
    MeldungsTon(mtConfirmation);
    frage.exec();
    if (frage.Ergebnis() == QMessageBox::Yes) {
        // Set before close(), because closing runs through closeEvent to FormClose, where the flag
        // is read.
        ComputerAusschalten = true;
        close();
    }
}

void THauptF::closeEvent(QCloseEvent* e)
{
    ImEreignis(this, [&] {
        // Child windows may refuse (unsaved texts); then the program goes on.
        for (QMdiSubWindow* s : mdi_->subWindowList()) {
            // Windows closed before the refusing one stay closed. Setting the flag back matters: a
            // later ordinary exit would otherwise switch the computer off.
            if (!s->close()) {
                e->ignore();
                ComputerAusschalten = false;
                return;
            }
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && w->isVisible() && FensterTagVon(w) > 0 && !w->close()) {
                e->ignore();
                ComputerAusschalten = false;
                return;
            }
        }
        // Reached only when every window has agreed, as there is no way back from here.
        FormClose();
        e->accept();
    });
}

void THauptF::FormClose()
{
    // A second close event must not save and end the program again. The order matters: the place
    // is written before ProgrammEnde, and switching off comes last.
    if (geschlossen_)
        return;
    geschlossen_ = true;
    SichereFensterPlatz();
    ProgrammEnde();
    if (ComputerAusschalten)
        MyExitWindows();
}

void THauptF::SichereFensterPlatz()
{
    if (Einstellungen().AnsichtHauptFensterPosUndGroeseSichern1)
        SchreibeFensterPlatz();
}

void THauptF::SchreibeFensterPlatz()
{
    platform::IniDatei& u = UserIni();
    // The present setting is remembered and put back after the try block, so it is restored after
    // a failure as well. In between it is off, and UpdateFile follows once the values belong
    // together.
    const bool sofort = u.SofortSchreiben();
    try {
        // The normal placement, also of a maximized or minimized window: the place of its
        // frame (as the start moves it) and the size of its inside (as the start sizes it).
        const bool normal = windowState() == Qt::WindowNoState;
        const QRect innen = normal ? geometry() : normalGeometry();
        // Width of the frame at the left and top. With the inside at 101,130 and the frame at
        // 100,100 it is 1,30, so 100 and 100 are stored as Left and Top.
        const QPoint rahmen = geometry().topLeft() - frameGeometry().topLeft();
        const char* zustand = isMinimized() ? "wsMinimized" : isMaximized() || isFullScreen() ? "wsMaximized" : "wsNormal";
        u.SetSofortSchreiben(false);
        u.WriteInteger("Einstellungen-HauptF", "Left", innen.left() - rahmen.x());
        u.WriteInteger("Einstellungen-HauptF", "Top", innen.top() - rahmen.y());
        u.WriteInteger("Einstellungen-HauptF", "Width", innen.width());
        u.WriteInteger("Einstellungen-HauptF", "Height", innen.height());
        u.WriteString("Einstellungen-HauptF", "WindowState", zustand);
        u.UpdateFile();
    } catch (...) {
        // the program ends all the same; the next start uses the size saved before
        AusnahmeProtokollieren(QStringLiteral("HauptF: ") + QString::fromStdString(u.FileName().string()));
    }
    u.SetSofortSchreiben(sofort);
}

bool MyExitWindows()
{
    // By its own path: a "systemctl" earlier in PATH must not be what shuts down.
    for (const QString& pfad : {QStringLiteral("/usr/bin/systemctl"), QStringLiteral("/bin/systemctl")}) {
        // The first path that is executable decides. True says only that the program was started,
        // not that the computer goes down; false also comes back when neither path exists.
        if (QFileInfo(pfad).isExecutable())
            return QProcess::startDetached(pfad, {QStringLiteral("poweroff")});
    }
    return false;
}

} // namespace veltocam::shell
