/*
 * Builds and runs the context menu for files and folders and decides what a drop in the file list
 * does. The menu pairs built-in verbs with the visible actions of an optional host menu. A chosen
 * verb first passes the host's filter and then reaches one dispatcher, which direct calls without
 * a menu enter too. That dispatcher turns the folder and object names into full paths and hands
 * the work to file operations, clipboard, desktop services or dialogs. For drops, a small state
 * object tracks the right button, so that a right-button drop asks through a menu while other
 * drops follow the modifier keys.
 */
#include "components/filebrowser/context_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace veltocam::components {

namespace {

// Hosts may mark a separator with the bare text "-" as well as with a real separator action; both
// count here.
bool istTrenner(const QAction* aktion)
{
    return aktion->isSeparator() || aktion->text() == QLatin1String("-");
}

// An absolute object name wins over the folder, so callers may mix names and full paths. "/a" and
// "/a/" both give "/a/b" for the object "b".
QString pfadIn(const QString& ordner, const QString& objekt)
{
    if (QFileInfo(objekt).isAbsolute() || ordner.isEmpty())
        return objekt;
    return ordner.endsWith(QLatin1Char('/')) ? ordner + objekt : ordner + QLatin1Char('/') + objekt;
}

QStringList vollePfade(const QString& ordner, const QStringList& objekte)
{
    QStringList pfade;
    for (const QString& objekt : objekte)
        pfade << pfadIn(ordner, objekt);
    return pfade;
}

// Without an owner widget the errors stay silent, and the caller has just the return value to go
// by.
void zeigeFehler(QWidget* eigner, const DateiOperationErgebnis& ergebnis)
{
    if (!ergebnis.ok() && eigner != nullptr)
        QMessageBox::warning(eigner, QApplication::applicationDisplayName(), ergebnis.fehler.join(QLatin1Char('\n')));
}

// Starts a program with its arguments directly (no shell between).
bool starteProgramm(const QString& programm, const QStringList& argumente, const QString& ordner)
{
    return QProcess::startDetached(programm, argumente, ordner);
}

QString eigenschaftenText(const QString& pfad)
{
    const QFileInfo info(pfad);
    const QLocale locale(QLocale::German);
    // The link test comes first because isDir() follows links: a link to a folder is to be shown
    // as a link, not as a folder.
    QString art = info.isSymLink() ? QStringLiteral("Verknüpfung")
                  : info.isDir()   ? QStringLiteral("Ordner")
                                   : QStringLiteral("Datei");
    // One arg() call with every value replaces the markers in a single pass, so a file name that
    // itself contains "%2" is shown unchanged.
    return QStringLiteral("Name: %1\nOrt: %2\nArt: %3\nGröße: %4 Bytes\nGeändert: %5\n%6%7")
        .arg(info.fileName(), info.absolutePath(), art, QString::number(info.size()),
             info.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
             info.isWritable() ? QString() : QStringLiteral("Schreibgeschützt\n"),
             info.isHidden() ? QStringLiteral("Versteckt") : QString());
}

} // namespace

// Appends the host's visible actions behind a separator and returns those that stayed, each with
// its index in the returned list as data. The actions are shared, not copied, so their data
// changes in the host's menu too. Example: the host entries "-", A, "-", "-", B, "-" become A,
// "-", B with the data 0, 1, 2.
QList<QAction*> fuegeHostMenueEin(QMenu& ziel, const QMenu& host)
{
    QList<QAction*> eingefuegt;
    ziel.addSeparator();
    // The separator just added counts as the previous entry, so separators at the start of the
    // host menu are dropped.
    bool letzterTrenner = true;
    for (QAction* aktion : host.actions()) {
        // Set before the visibility test, so hidden and skipped actions keep -1 and cannot be
        // mistaken for an index from an earlier menu.
        aktion->setData(-1);
        if (!aktion->isVisible())
            continue;
        const bool trenner = istTrenner(aktion);
        if (trenner && letzterTrenner)
            continue;
        ziel.addAction(aktion);
        eingefuegt << aktion;
        letzterTrenner = trenner;
    }
    // A separator at the end closes nothing off.
    while (!ziel.actions().isEmpty() && istTrenner(ziel.actions().constLast())) {
        // If the host added no entry, this loop also takes away the separator set at the start,
        // which is not in the returned list; removeAll then finds nothing.
        QAction* letzte = ziel.actions().constLast();
        ziel.removeAction(letzte);
        eingefuegt.removeAll(letzte);
    }
    // Numbering waits until the trailing separators are gone, so that data and list position
    // agree.
    for (qsizetype i = 0; i < eingefuegt.size(); ++i)
        eingefuegt[i]->setData(static_cast<int>(i));
    return eingefuegt;
}

// Searches the top level of the menu, not its submenus, and gives null when no action has that
// object name.
QAction* menueEintrag(const QMenu& menue, const char* name)
{
    const QString gesucht = QString::fromLatin1(name);
    for (QAction* aktion : menue.actions()) {
        if (aktion->objectName() == gesucht)
            return aktion;
    }
    return nullptr;
}

// Sets default handlers for the delete question and the beep. An empty loeschenBestaetigen makes
// deletion go ahead without a question.
MenuContext::MenuContext()
    : loeschenBestaetigen([](const QStringList& pfade, QWidget* eigner) {
          const QString frage = pfade.size() == 1
                                    ? QStringLiteral("\"%1\" in den Papierkorb verschieben?").arg(QFileInfo(pfade.first()).fileName())
                                    : QStringLiteral("Diese %1 Objekte in den Papierkorb verschieben?").arg(pfade.size());
          return QMessageBox::question(eigner, QApplication::applicationDisplayName(), frage,
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                 == QMessageBox::Yes;
      })
    , piep([] { QApplication::beep(); })
{
}

// Ctrl+Shift links, Ctrl alone copies, and everything else moves, including Shift alone.
Qt::DropAction AblageAktion(Qt::KeyboardModifiers tasten)
{
    if (tasten.testFlag(Qt::ControlModifier))
        return tasten.testFlag(Qt::ShiftModifier) ? Qt::LinkAction : Qt::CopyAction;
    return Qt::MoveAction;
}

// Blocks until the user chooses. Each entry carries its drop action as data; closing the menu
// without a choice gives the same IgnoreAction as "Abbrechen".
Qt::DropAction AblageMenue(QWidget* eltern, const QPoint& global)
{
    QMenu menue(eltern);
    menue.setObjectName(QStringLiteral("AblageMenue"));
    const auto eintrag = [&menue](const QString& text, const char* name, Qt::DropAction aktion) {
        QAction* a = menue.addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setData(static_cast<int>(aktion));
        return a;
    };
    QAction* verschieben = eintrag(QStringLiteral("Hierher &verschieben"), "AblageVerschieben", Qt::MoveAction);
    eintrag(QStringLiteral("Hierher &kopieren"), "AblageKopieren", Qt::CopyAction);
    eintrag(QStringLiteral("&Verkn\u00fcpfungen hier erstellen"), "AblageVerknuepfen", Qt::LinkAction);
    menue.addSeparator();
    eintrag(QStringLiteral("Abbrechen"), "AblageAbbrechen", Qt::IgnoreAction);
    menue.setDefaultAction(verschieben);
    const QAction* gewaehlt = menue.exec(global, verschieben);
    return gewaehlt != nullptr ? static_cast<Qt::DropAction>(gewaehlt->data().toInt()) : Qt::IgnoreAction;
}

// Holds a context menu back while the right button is down, since the press may still become a
// drag. MenueWartet notes the request, Loslassen tells the caller to show the menu now, and
// ZiehenBegonnen discards both press and request.
void RechtsZiehen::Druck(Qt::MouseButton knopf)
{
    if (knopf == Qt::RightButton) {
        gedrueckt_ = true;
        wartet_ = false;
    }
}

bool RechtsZiehen::Loslassen(Qt::MouseButton knopf)
{
    if (knopf != Qt::RightButton)
        return false;
    // True just when a menu was requested during this press; the state is cleared either way, so
    // one release answers one request.
    const bool menue = gedrueckt_ && wartet_;
    gedrueckt_ = false;
    wartet_ = false;
    return menue;
}

// True means the caller must not show the menu yet but wait for Loslassen. A request from the
// keyboard, or without a right press on record, gets false and can be served at once.
bool RechtsZiehen::MenueWartet(bool mitMaus)
{
    if (!mitMaus || !gedrueckt_)
        return false;
    wartet_ = true;
    return true;
}

void RechtsZiehen::ZiehenBegonnen()
{
    gedrueckt_ = false;
    wartet_ = false;
}

// Remembers the buttons of the drag, because a later event may report none. With Neu the set is
// replaced even by an empty one, so nothing is left over from an earlier drag. Example: Right,
// then NoButton without Neu, still counts as a right-button drag.
Qt::DropAction RechtsZiehen::Ziehen(Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten, bool Neu)
{
    if (Neu || knoepfe != Qt::NoButton)
        knoepfe_ = knoepfe;
    // With the right button the menu of the drop decides; it offers moving first.
    return knoepfe_.testFlag(Qt::RightButton) ? Qt::MoveAction : AblageAktion(tasten);
}

Qt::DropAction RechtsZiehen::Ablage(QWidget* eltern, const QPoint& global, Qt::MouseButtons knoepfe,
                                    Qt::KeyboardModifiers tasten)
{
    // The remembered buttons count beside those passed in, since the button may already be up when
    // the drop arrives. They are cleared before the menu opens, so the next drag starts fresh.
    const bool rechts = knoepfe_.testFlag(Qt::RightButton) || knoepfe.testFlag(Qt::RightButton);
    knoepfe_ = Qt::NoButton;
    return rechts ? AblageMenue(eltern, global) : AblageAktion(tasten);
}

// Builds the menu for the selection, or for the folder itself when objekte is empty. The caller
// owns the result, and this object must outlive it because the handlers write to gewaehlt_ and
// erfolg_.
std::unique_ptr<QMenu> MenuContext::baueMenue(const QString& ordner, const QStringList& objekte, QWidget* eigner)
{
    auto menue = std::make_unique<QMenu>(eigner);
    auto verb = [&](const QString& text, const char* name) {
        QAction* aktion = menue->addAction(text);
        const QString verbName = QString::fromLatin1(name);
        // Names and paths are captured by value, as the handler runs after this function has
        // returned.
        QObject::connect(aktion, &QAction::triggered, menue.get(), [this, verbName, ordner, objekte, eigner] {
            gewaehlt_ = true;
            // A filter that returns true has dealt with the verb itself: the built-in action is
            // skipped and the choice counts as successful.
            if (KontextMenueVerbFilter && KontextMenueVerbFilter(verbName)) {
                erfolg_ = true;
                return;
            }
            erfolg_ = fuehreAus(verbName, ordner, objekte, eigner);
        });
        aktion->setObjectName(verbName);
        return aktion;
    };
    if (objekte.isEmpty()) {
        verb(QStringLiteral("Einfügen"), verbEinfuegen)->setEnabled(zwischenablageHatDateien());
        menue->addSeparator();
        verb(QStringLiteral("Eigenschaften"), verbEigenschaften);
    } else {
        QAction* oeffnen = verb(QStringLiteral("Öffnen"), verbOeffnen);
        QFont fett = oeffnen->font();
        fett.setBold(true);
        oeffnen->setFont(fett);
        verb(QStringLiteral("Öffnen mit..."), verbOeffnenMit);
        menue->addSeparator();
        verb(QStringLiteral("Ausschneiden"), verbAusschneiden);
        verb(QStringLiteral("Kopieren"), verbKopieren);
        // Pasting is offered for a selection just when it is a single folder, which then becomes
        // the target instead of the surrounding folder.
        if (objekte.size() == 1 && QFileInfo(pfadIn(ordner, objekte.first())).isDir())
            verb(QStringLiteral("Einfügen"), verbEinfuegen)->setEnabled(zwischenablageHatDateien());
        menue->addSeparator();
        verb(QStringLiteral("Löschen"), verbLoeschen);
        verb(QStringLiteral("Umbenennen"), verbUmbenennen)->setEnabled(objekte.size() == 1);
        menue->addSeparator();
        verb(QStringLiteral("Eigenschaften"), verbEigenschaften);
    }
    if (KontextMenuePopup != nullptr) {
        const QList<QAction*> hostAktionen = fuegeHostMenueEin(*menue, *KontextMenuePopup);
        for (QAction* aktion : hostAktionen) {
            // The host's own handlers do the work; this one records that something was chosen. The
            // host's actions outlive the menu, so the menu is the connection's context: its
            // destruction ends the connection, and a later trigger no longer reaches this object.
            QObject::connect(aktion, &QAction::triggered, menue.get(), [this] {
                gewaehlt_ = true;
                erfolg_ = true;
            });
        }
    }
    return menue;
}

// True when an entry was chosen and its action succeeded; a dismissed menu gives false. The
// handlers run inside exec(), so both flags are settled when it returns.
bool MenuContext::ZeigeShellKontextMenue(const QString& ordner, const QStringList& objekte, const QPoint& punkt,
                                         QWidget* eigner)
{
    gewaehlt_ = false;
    erfolg_ = false;
    {
        std::unique_ptr<QMenu> menue = baueMenue(ordner, objekte, eigner);
        menue->exec(punkt);
        // The host's actions stay with the host's menu.
        for (QAction* aktion : menue->actions())
            menue->removeAction(aktion);
    }
    // Host menu and filter hold for one display; the host sets them again before the next call.
    KontextMenuePopup = nullptr;
    KontextMenueVerbFilter = nullptr;
    return gewaehlt_ && erfolg_;
}

// The executable bit alone is not enough, since some mounted file systems set it on every file.
// The content must also be a program or shell script, whatever the extension says; a picture with
// the bit set is opened as a document.
bool IstStartbaresProgramm(const QFileInfo& info)
{
    if (!info.isFile() || !info.isExecutable())
        return false;
    const QMimeType typ = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent);
    for (const char* programm : {"application/x-executable", "application/x-pie-executable",
                                 "application/x-sharedlib", "application/x-shellscript"}) {
        if (typ.inherits(QString::fromLatin1(programm)))
            return true;
    }
    return false;
}

// Starts programs directly and gives other objects to the desktop's default application. An empty
// selection returns false.
bool MenuContext::KontextMenueStandardAktion(const QString& ordner, const QStringList& objekte, QWidget* eigner)
{
    Q_UNUSED(eigner);
    bool ok = !objekte.isEmpty();
    for (const QString& pfad : vollePfade(ordner, objekte)) {
        const QFileInfo info(pfad);
        if (IstStartbaresProgramm(info)) {
            const QStringList argumente = QProcess::splitCommand(StandardAktionParameter);
            // The call stands before "&& ok" so that a failure does not keep the remaining objects
            // from being opened, yet still makes the result false.
            ok = starteProgramm(info.absoluteFilePath(), argumente,
                                StandardAktionOrdner.isEmpty() ? info.absolutePath() : StandardAktionOrdner)
                 && ok;
        } else {
            ok = QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)) && ok;
        }
    }
    // Parameters and working folder apply to one call, so they cannot leak into the next program
    // started.
    StandardAktionParameter.clear();
    StandardAktionOrdner.clear();
    return ok;
}

// Runs a verb without a menu. The verb filter is not asked, and the flags of the last shown menu
// stay as they are.
bool MenuContext::KontextMenueBefehl(const QString& verb, const QString& ordner, const QStringList& objekte,
                                     QWidget* eigner)
{
    return fuehreAus(verb, ordner, objekte, eigner);
}

// Gives false for an unknown verb, a missing selection where one is needed, and a cancelled
// dialog, so false does not always mean an error was shown.
bool MenuContext::fuehreAus(const QString& verb, const QString& ordner, const QStringList& objekte, QWidget* eigner)
{
    const QStringList pfade = vollePfade(ordner, objekte);
    if (verb == QLatin1String(verbOeffnen))
        return KontextMenueStandardAktion(ordner, objekte, eigner);
    if (verb == QLatin1String(verbKopieren) || verb == QLatin1String(verbAusschneiden)) {
        if (pfade.isEmpty())
            return false;
        // Cutting just marks the files on the clipboard; they are moved when pasted.
        QGuiApplication::clipboard()->setMimeData(
            erzeugeDateiMimeDaten(pfade, verb == QLatin1String(verbAusschneiden)));
        return true;
    }
    if (verb == QLatin1String(verbEinfuegen)) {
        const QString ziel = pfade.size() == 1 && QFileInfo(pfade.first()).isDir() ? pfade.first() : ordner;
        const DateiOperationErgebnis ergebnis = fuegeZwischenablageEin(ziel);
        zeigeFehler(eigner, ergebnis);
        // A paste that produced no new path counts as failed even without an error.
        return ergebnis.ok() && !ergebnis.neuePfade.isEmpty();
    }
    if (verb == QLatin1String(verbLoeschen)) {
        if (pfade.isEmpty() || (loeschenBestaetigen && !loeschenBestaetigen(pfade, eigner)))
            return false;
        const DateiOperationErgebnis ergebnis = loescheInPapierkorb(pfade);
        zeigeFehler(eigner, ergebnis);
        return ergebnis.ok();
    }
    if (verb == QLatin1String(verbUmbenennen)) {
        if (pfade.size() != 1)
            return false;
        bool ok = false;
        const QString alt = QFileInfo(pfade.first()).fileName();
        const QString neu = QInputDialog::getText(eigner, QStringLiteral("Umbenennen"), QStringLiteral("Neuer Name"),
                                                  QLineEdit::Normal, alt, &ok);
        // An unchanged name ends here like a cancelled dialog, before any file operation.
        if (!ok || neu == alt)
            return false;
        const DateiOperationErgebnis ergebnis = benenneUm(pfade.first(), neu);
        zeigeFehler(eigner, ergebnis);
        return ergebnis.ok();
    }
    if (verb == QLatin1String(verbOeffnenMit)) {
        if (pfade.isEmpty())
            return false;
        bool ok = false;
        const QString programm = QInputDialog::getText(eigner, QStringLiteral("Öffnen mit"),
                                                       QStringLiteral("Programm"), QLineEdit::Normal, QString(), &ok)
                                     .trimmed();
        if (!ok || programm.isEmpty())
            return false;
        // The whole input is taken as the program, spaces included; the selected paths are its
        // arguments.
        return starteProgramm(programm, pfade, ordner);
    }
    if (verb == QLatin1String(verbEigenschaften)) {
        // Without a selection the properties are those of the folder itself.
        const QStringList ziele = pfade.isEmpty() ? QStringList{ordner} : pfade;
        QStringList texte;
        for (const QString& pfad : ziele)
            texte << eigenschaftenText(pfad);
        QMessageBox::information(eigner, QStringLiteral("Eigenschaften"), texte.join(QStringLiteral("\n\n")));
        return true;
    }
    return false;
}

// Qt keeps override cursors on a stack, so these objects may nest; each must be destroyed once to
// bring back the cursor before it.
SanduhrCursor::SanduhrCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

SanduhrCursor::~SanduhrCursor()
{
    QApplication::restoreOverrideCursor();
}

bool zwischenablageHatDateien()
{
    return !dateienAusMimeDaten(QGuiApplication::clipboard()->mimeData()).isEmpty();
}

// The sources and the cut mark are read before anything is moved, because clearing the clipboard
// invalidates its data. Without files on the clipboard the result is a default one and nothing is
// touched.
DateiOperationErgebnis fuegeZwischenablageEin(const QString& zielOrdner)
{
    const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
    const QStringList quellen = dateienAusMimeDaten(daten);
    if (quellen.isEmpty())
        return {};
    if (istAusgeschnitten(daten)) {
        DateiOperationErgebnis ergebnis = verschiebeObjekte(quellen, zielOrdner);
        // Cut files are pasted once; afterwards the clipboard no longer names them.
        QGuiApplication::clipboard()->clear();
        return ergebnis;
    }
    return kopiereObjekte(quellen, zielOrdner);
}

} // namespace veltocam::components
