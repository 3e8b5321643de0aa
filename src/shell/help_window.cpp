/*
 * Finds the page for a help context and shows it in a single help window that is reused while it
 * is open. SetzeHilfeOrdner has to run first: it fills the shared state with the folder and the
 * context map, and an empty folder there means that no help exists. A request then gets the
 * window, ties it to a running modal dialog, places it if it is not visible, and loads the page in
 * the active language. Closing destroys the window, and the next request builds a new one.
 */
#include "shell/help_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include "components/language.h"
#include "platform/language_texts.h"
#include "shell/program_icons.h"
#include "shell/error_report.h"
#include "shell/window_texts.h"
#include "shell/placement.h"

#include <algorithm>

namespace veltocam::shell {

namespace help_detail {

struct Hilfe {
    QString ordner;
    QMap<int, QString> seiten;
    // Becomes null by itself when the window is closed and deleted, which is how
    // HilfeKontextOeffnen knows that it must create one.
    QPointer<THilfeFenster> fenster;
};

Hilfe& Zustand()
{
    static Hilfe hilfe;
    return hilfe;
}

QString Tx(int nummer, const char* deutsch)
{
    return ModulText("Hilfe", nummer, deutsch);
}

// Beside the main window when the screen has room to its right, else over its right part,
// below its menu, and always on the main window's screen.
void Platzieren(QWidget* fenster)
{
    QWidget* haupt = HauptFormular();
    QScreen* bildschirm = haupt && haupt->screen() ? haupt->screen() : QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    const QRect frei = bildschirm->availableGeometry();
    // Leaves 40 pixels of width and 60 of height free for the window frame: on an area of 1920 x
    // 1040 the content gets at most 1880 x 980.
    QSize groesse = fenster->size().boundedTo(frei.size() - QSize(40, 60));
    fenster->resize(groesse);
    const QRect rahmen = fenster->frameGeometry();
    const int randX = rahmen.width() - fenster->width();
    const int randY = rahmen.height() - fenster->height();
    groesse += QSize(randX, randY);
    QPoint ort = frei.center() - QPoint(groesse.width() / 2, groesse.height() / 2);
    if (haupt && haupt->isVisible()) {
        const QRect h = haupt->frameGeometry();
        int oben = h.top() + 80;
        if (auto* mw = qobject_cast<QMainWindow*>(haupt); mw && mw->menuWidget())
            oben = mw->menuWidget()->mapToGlobal(QPoint(0, mw->menuWidget()->height())).y() + 40;
        // With the main window's right edge at 999, a help width of 760 and a screen ending at
        // 1919, 1000 + 760 fits and x is 1000. With the right edge at 1919 it does not fit, and x
        // becomes 1919 - 760 - 20 = 1139.
        const int x = h.right() + 1 + groesse.width() <= frei.right() ? h.right() + 1 : h.right() - groesse.width() - 20;
        ort = QPoint(x, oben);
    }
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow; a window larger than the screen then starts at its left or top edge.
    ort.setX(std::clamp(ort.x(), frei.left(), std::max(frei.left(), frei.right() - groesse.width() + 1)));
    ort.setY(std::clamp(ort.y(), frei.top(), std::max(frei.top(), frei.bottom() - groesse.height() + 1)));
    fenster->move(ort);
}

// While a modal dialog runs (the help of a message), a window of the application is blocked.
// The help window then belongs to the dialog, so that it can be read and scrolled, and goes
// back to being a window of its own when the dialog closes.
class ModalBindung : public QObject {
public:
    ModalBindung(THilfeFenster* fenster, QWidget* modal) : QObject(fenster), fenster_(fenster), modal_(modal)
    {
        modal->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The hiding of the dialog is the moment to let go: as its child, the help window would be
        // deleted together with the dialog.
        if (watched == modal_ && e->type() == QEvent::Hide)
            Loesen();
        return false;
    }
    void Loesen()
    {
        if (geloest_)
            return;
        // Set at once because deletion is deferred: until then a further call must not change the
        // parent again.
        geloest_ = true;
        if (modal_)
            modal_->removeEventFilter(this);
        // Geometry and visibility are read before setParent, which hides the window and can move
        // it.
        const QRect ort = fenster_->geometry();
        const bool sichtbar = fenster_->isVisible();
        fenster_->setParent(nullptr, fenster_->windowFlags());
        fenster_->setGeometry(ort);
        if (sichtbar)
            fenster_->show();
        // Not a direct delete, since this can run inside the object's own eventFilter.
        deleteLater();
    }
private:
    THilfeFenster* fenster_;
    QPointer<QWidget> modal_;
    bool geloest_ = false;
};

void ZumModalenDialog(THilfeFenster* fenster)
{
    // Nothing to do without a modal dialog, when the help itself is the modal window, or when it
    // belongs to this dialog already.
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == fenster || fenster->parentWidget() == modal)
        return;
    static QPointer<ModalBindung> bindung;
    // An earlier binding is released first; otherwise the closing of its dialog would later take
    // the help window away from the new one.
    if (bindung)
        bindung->Loesen();
    const QRect ort = fenster->geometry();
    // Qt::Window keeps it a window of its own although it has a parent. It is hidden after this
    // call, and the caller shows it again.
    fenster->setParent(modal, Qt::Window);
    fenster->setGeometry(ort);
    bindung = new ModalBindung(fenster, modal);
}

} // namespace help_detail

void SetzeHilfeOrdner(const QString& ordner)
{
    auto& z = help_detail::Zustand();
    // Cleared before the check, so a folder without a start page also ends the use of an earlier
    // one.
    z.seiten.clear();
    z.ordner.clear();
    if (!QFileInfo::exists(QDir(ordner).filePath(QStringLiteral("index.html"))))
        return;
    z.ordner = ordner;
    QFile karte(QDir(ordner).filePath(QStringLiteral("kontexte.txt")));
    if (karte.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!karte.atEnd()) {
            const QString zeile = QString::fromUtf8(karte.readLine()).trimmed();
            const int gleich = zeile.indexOf(QChar('='));
            // Skips comment lines, lines without "=" and lines with nothing before it. If a
            // context appears twice, the later line wins.
            if (zeile.startsWith(QChar('#')) || gleich <= 0)
                continue;
            bool ok = false;
            const int kontext = zeile.left(gleich).trimmed().toInt(&ok);
            if (ok)
                z.seiten.insert(kontext, zeile.mid(gleich + 1).trimmed());
        }
    }
}

bool HilfeVorhanden()
{
    return !help_detail::Zustand().ordner.isEmpty();
}

namespace help_detail {

// In English the page's English version ("kontur.html" -> "kontur_en.html") where there is one.
QString InSprache(const QString& pfad)
{
    if (platform::AktSprache != platform::SpracheEnglisch)
        return pfad;
    // "kontur.html#bohren" is split into "kontur.html" and "#bohren", so that "_en" goes in front
    // of the extension and the anchor is put back behind it.
    const QString datei = pfad.section(QChar('#'), 0, 0);
    const QString anker = pfad.mid(datei.size());
    if (!datei.endsWith(QStringLiteral(".html")))
        return pfad;
    const QString englisch = datei.chopped(5) + QStringLiteral("_en.html");
    return QFileInfo::exists(englisch) ? englisch + anker : pfad;
}

} // namespace help_detail

QString HilfeSeite(int kontext)
{
    const auto& z = help_detail::Zustand();
    if (z.ordner.isEmpty())
        return {};
    const QString seite = z.seiten.value(kontext);
    // A page name from the map stays inside the help folder.
    if (!seite.isEmpty() && !seite.contains(QStringLiteral("..")) && !QDir::isAbsolutePath(seite)) {
        const QString pfad = QDir(z.ordner).filePath(seite);
        // The file is looked for without its anchor; if it does not exist, the start page is used
        // as for an unknown context.
        if (QFileInfo::exists(pfad.section(QChar('#'), 0, 0)))
            return help_detail::InSprache(pfad);
    }
    return help_detail::InSprache(QDir(z.ordner).filePath(QStringLiteral("index.html")));
}

void HilfeKontextOeffnen(int kontext)
{
    if (kontext == 0 || !HilfeVorhanden())
        return;
    auto& z = help_detail::Zustand();
    const bool neu = !z.fenster;
    if (neu)
        z.fenster = new THilfeFenster;
    // Comes before the visibility test: a change of parent hides the window, so it is then placed
    // anew.
    help_detail::ZumModalenDialog(z.fenster);
    if (neu || !z.fenster->isVisible())
        help_detail::Platzieren(z.fenster);
    z.fenster->show();
    // Loaded after show(), because a hidden text view puts off the jump to an anchor and
    // ZeigeSeite corrects the scroll position right after it.
    z.fenster->ZeigeSeite(HilfeSeite(kontext));
    z.fenster->raise();
    z.fenster->activateWindow();
}

THilfeFenster* HilfeFenster()
{
    return help_detail::Zustand().fenster.data();
}

THilfeFenster::THilfeFenster(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HilfeFenster"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(help_detail::Tx(1, "VELTOCAM Hilfe"));
    setWindowIcon(ProgrammSymbol());
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HilfeBrowser"));
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({help_detail::Zustand().ordner});
    setCentralWidget(browser_);
    auto* leiste = addToolBar(QStringLiteral("Hilfe"));
    leiste->setMovable(false);
    QAction* zurueck = leiste->addAction(style()->standardIcon(QStyle::SP_ArrowBack), help_detail::Tx(2, "Zurück"));
    QAction* vor = leiste->addAction(style()->standardIcon(QStyle::SP_ArrowForward), help_detail::Tx(3, "Vor"));
    QAction* start = leiste->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), help_detail::Tx(4, "Inhalt"));
    connect(zurueck, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(vor, &QAction::triggered, browser_, &QTextBrowser::forward);
    // Folder and language are looked up at each click, so the button follows a change of either.
    connect(start, &QAction::triggered, this,
            MitBericht(start, [this] { ZeigeSeite(help_detail::InSprache(QDir(help_detail::Zustand().ordner).filePath(QStringLiteral("index.html")))); }));
    connect(browser_, &QTextBrowser::backwardAvailable, zurueck, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, vor, &QAction::setEnabled);
    // Esc closes the help, as every other window of the program.
    auto* schliessen = new QAction(this);
    schliessen->setObjectName(QStringLiteral("HilfeSchliessen"));
    schliessen->setShortcut(QKeySequence(Qt::Key_Escape));
    schliessen->setShortcutContext(Qt::WindowShortcut);
    connect(schliessen, &QAction::triggered, this, &QWidget::close);
    addAction(schliessen);
    resize(760, 600);
}

void THilfeFenster::ZeigeSeite(const QString& datei)
{
    const QString pfad = datei.section(QChar('#'), 0, 0);
    // fromLocalFile would take "#" as part of the file name, so the anchor is cut off and set as
    // the fragment.
    QUrl url = QUrl::fromLocalFile(pfad);
    const QString anker = datei.section(QChar('#'), 1);
    if (!anker.isEmpty())
        url.setFragment(anker);
    browser_->setSource(url);
    // A topic is shown with its heading whole: QTextBrowser puts the anchor itself at the top
    // edge, which cuts the heading's upper half (its margin and ascent) off; start a little
    // above it. The start of a page stays at the top.
    if (!anker.isEmpty()) {
        QScrollBar* leiste = browser_->verticalScrollBar();
        // Goes back two line heights: with a font height of 18, position 500 becomes 464, and near
        // the page start the minimum holds.
        leiste->setValue(std::max(leiste->minimum(), leiste->value() - 2 * browser_->fontMetrics().height()));
    }
}

} // namespace veltocam::shell
