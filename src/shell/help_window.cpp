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
        if (watched == modal_ && e->type() == QEvent::Hide)
            Loesen();
        return false;
    }
    void Loesen()
    {
        if (geloest_)
            return;
        geloest_ = true;
        if (modal_)
            modal_->removeEventFilter(this);
        const QRect ort = fenster_->geometry();
        const bool sichtbar = fenster_->isVisible();
        fenster_->setParent(nullptr, fenster_->windowFlags());
        fenster_->setGeometry(ort);
        if (sichtbar)
            fenster_->show();
        deleteLater();
    }
private:
    THilfeFenster* fenster_;
    QPointer<QWidget> modal_;
    bool geloest_ = false;
};

void ZumModalenDialog(THilfeFenster* fenster)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == fenster || fenster->parentWidget() == modal)
        return;
    static QPointer<ModalBindung> bindung;
    if (bindung)
        bindung->Loesen();
    const QRect ort = fenster->geometry();
    fenster->setParent(modal, Qt::Window);
    fenster->setGeometry(ort);
    bindung = new ModalBindung(fenster, modal);
}

} // namespace help_detail

void SetzeHilfeOrdner(const QString& ordner)
{
    auto& z = help_detail::Zustand();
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

QString HilfeSeite(int kontext)
{
    const auto& z = help_detail::Zustand();
    if (z.ordner.isEmpty())
        return {};
    const QString seite = z.seiten.value(kontext);
    // A page name from the map stays inside the help folder.
    if (!seite.isEmpty() && !seite.contains(QStringLiteral("..")) && !QDir::isAbsolutePath(seite)) {
        const QString pfad = QDir(z.ordner).filePath(seite);
        if (QFileInfo::exists(pfad.section(QChar('#'), 0, 0)))
            return pfad;
    }
    return QDir(z.ordner).filePath(QStringLiteral("index.html"));
}

void HilfeKontextOeffnen(int kontext)
{
    if (kontext == 0 || !HilfeVorhanden())
        return;
    auto& z = help_detail::Zustand();
    if (!z.fenster)
        z.fenster = new THilfeFenster;
    help_detail::ZumModalenDialog(z.fenster);
    z.fenster->show();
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
    connect(start, &QAction::triggered, this,
            MitBericht(start, [this] { ZeigeSeite(QDir(help_detail::Zustand().ordner).filePath(QStringLiteral("index.html"))); }));
    connect(browser_, &QTextBrowser::backwardAvailable, zurueck, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, vor, &QAction::setEnabled);
    resize(760, 600);
}

void THilfeFenster::ZeigeSeite(const QString& datei)
{
    const QString pfad = datei.section(QChar('#'), 0, 0);
    QUrl url = QUrl::fromLocalFile(pfad);
    const QString anker = datei.section(QChar('#'), 1);
    if (!anker.isEmpty())
        url.setFragment(anker);
    browser_->setSource(url);
}

} // namespace veltocam::shell
