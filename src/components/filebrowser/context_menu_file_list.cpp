/*
 * Carries out the file list's commands and fills its context menu. State such as selection, focus
 * and the shown folder is read afresh from liste_ at each call, and file verbs run through menue_.
 * For the menu, SetzeDateiMenue lets bereiteMenueVor set the entries, hands kontextMenue_ and
 * verbFilter to menue_ and shows the result. Commands called directly take the same verbs without
 * a menu, beep on failure and then update cut marks or reload the list.
 */
#include "components/filebrowser/context_menu_file_list.h"

#include "components/filebrowser/archive_extraction.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>

namespace veltocam::components {

namespace {

// A path that already ends in a slash, such as the root "/", is left as it is, so no second slash
// is added.
QString mitStrich(const QString& pfad)
{
    return pfad.endsWith(QLatin1Char('/')) ? pfad : pfad + QLatin1Char('/');
}

} // namespace

QString extrahiereHierherZiel(const QString& archiv)
{
    return mitStrich(QFileInfo(archiv).absolutePath());
}

// completeBaseName drops just the last extension: "/a/foto.zip" gives "/a/foto/", while
// "/a/foto.tar.gz" gives "/a/foto.tar/".
QString extrahiereInOrdnerZiel(const QString& archiv)
{
    const QFileInfo info(archiv);
    return mitStrich(info.absolutePath() + QLatin1Char('/') + info.completeBaseName());
}

// The list is kept by reference and the menu handlers capture this, so the list must outlive the
// object. The menu is built once here; bereiteMenueVor later changes the same entries.
DateiListeBefehle::DateiListeBefehle(DateiListeAnbindung& liste, QWidget* fenster)
    : liste_(liste), fenster_(fenster)
{
    baueMenue();
}

void DateiListeBefehle::baueMenue()
{
    // The object name is the key by which eintrag finds the action later, so it has to match the
    // names used in bereiteMenueVor.
    auto neu = [this](const char* name, const QString& text, const QString& hinweis) {
        QAction* aktion = kontextMenue_.addAction(text);
        aktion->setObjectName(QString::fromLatin1(name));
        aktion->setStatusTip(hinweis);
        aktion->setToolTip(hinweis);
        return aktion;
    };
    auto trenner = [this](const char* name) { kontextMenue_.addSeparator()->setObjectName(QString::fromLatin1(name)); };

    QAction* einfuegen = neu("Einfuegen", QStringLiteral("Einfügen"), QStringLiteral("Die Objekte der Zwischenablage einfügen"));
    einfuegen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    QObject::connect(einfuegen, &QAction::triggered, [this] { Einfuegen(); });
    QObject::connect(neu("EinfuegenAutoUmbenennen", QStringLiteral("Einfügen Auto Umbenennen"),
                         QStringLiteral("Objekte einfügen und Automatisch vorhandene Umbenennen")),
                     &QAction::triggered, [this] { EinfuegenAutoUmbenennen(true); });
    QObject::connect(neu("OeffnenMitParameter", QStringLiteral("Öffnen mit Parameter"),
                         QStringLiteral("Datei/Programm mit Parameter öffnen")),
                     &QAction::triggered, [this] { OeffnenMitParameter(); });
    trenner("Trenner1");
    // Starts hidden. bereiteMenueVor enables, disables or hides it but does not make it visible;
    // that is left to whoever reaches it through eintrag.
    neu("Vorschau", QStringLiteral("Vorschau"), QStringLiteral("Aktuelles Objekt in Vorschau anzeigen (Leertaste)"))
        ->setVisible(false);
    trenner("Trenner2");
    QObject::connect(neu("AlleAnwaehlen", QStringLiteral("Alle anwählen"),
                         QStringLiteral("Alle Objekte anwählen, mit Shift nach Typ anwählen")),
                     &QAction::triggered,
                     [this] { liste_.waehleAlle(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier); });
    // The Shift key is read when the entry is triggered, not when the menu is built.
    QObject::connect(neu("AlleAbwaehlen", QStringLiteral("Alle abwählen"), QStringLiteral("Alle Objekte abwählen")),
                     &QAction::triggered, [this] { liste_.waehleKeine(); });
    QObject::connect(neu("MarkierungUmkehren", QStringLiteral("Markierung umkehren"),
                         QStringLiteral("Kehrt die Objekt Auswahl um")),
                     &QAction::triggered, [this] { liste_.kehreAuswahlUm(); });
    trenner("Trenner3");
    QObject::connect(neu("DateinamenKopieren", QStringLiteral("Dateiname/n kopieren"),
                         QStringLiteral("Kopiert die Dateiname/n in die Zwischenablage")),
                     &QAction::triggered, [this] { DateinamenKopieren(); });
    QObject::connect(neu("PfadDateinamenKopieren", QStringLiteral("Pfad+Dateiname/n kopieren"),
                         QStringLiteral("Kopiert den Pfad+Dateiname/n in die Zwischenablage")),
                     &QAction::triggered, [this] { PfadDateinamenKopieren(); });
    trenner("ExtrahiereTrenner");
    QAction* nach = neu("ExtrahiereNach", QStringLiteral("Extrahiere nach..."), QStringLiteral("Extrahiere alle Dateien nach..."));
    QAction* hierher = neu("ExtrahiereHierher", QStringLiteral("Extrahiere hierher"), QStringLiteral("Extrahiere alle Dateien hierher"));
    QAction* inOrdner = neu("ExtrahiereInOrdner", QStringLiteral("Extrahiere in den Ordner"),
                            QStringLiteral("Extrahiere alle Dateien in den angegebenen Ordner"));
    // The hosts may give these entries their own handlers; these are the defaults.
    QObject::connect(nach, &QAction::triggered, [this] {
        const QString archiv = liste_.fokusPfad();
        const QString ziel = QFileDialog::getExistingDirectory(fenster_, QStringLiteral("Extrahiere nach..."),
                                                               QFileInfo(archiv).absolutePath());
        // The folder dialog returns an empty string when cancelled; then nothing is extracted and
        // the list is not reloaded.
        if (!ziel.isEmpty()) {
            entpackeMitDialogen(archiv, ziel, fenster_);
            liste_.aktualisiere();
        }
    });
    QObject::connect(hierher, &QAction::triggered, [this] {
        const QString archiv = liste_.fokusPfad();
        entpackeMitDialogen(archiv, extrahiereHierherZiel(archiv), fenster_);
        liste_.aktualisiere();
    });
    QObject::connect(inOrdner, &QAction::triggered, [this] {
        const QString archiv = liste_.fokusPfad();
        entpackeMitDialogen(archiv, extrahiereInOrdnerZiel(archiv), fenster_);
        liste_.aktualisiere();
    });
    // Hidden until bereiteMenueVor finds a single selected archive.
    for (const char* name : {"ExtrahiereTrenner", "ExtrahiereNach", "ExtrahiereHierher", "ExtrahiereInOrdner"})
        eintrag(name)->setVisible(false);
    trenner("Trenner4");
    neu("Abbruch", QStringLiteral("Abbruch"), QStringLiteral("Popup schließen ohne Aktion"));
}

// Callers here use the result without a null check, so renaming or removing an entry in baueMenue
// means changing them too.
QAction* DateiListeBefehle::eintrag(const char* name) const
{
    return menueEintrag(kontextMenue_, name);
}

// False has two meanings: nothing to do (a name is being edited, or no real item is selected),
// which stays silent, and a failed verb, which beeps.
bool DateiListeBefehle::verbAufAuswahl(const char* verb)
{
    if (liste_.wirdUmbenannt() || liste_.ausgewaehltePfade().isEmpty())
        return false;
    if (menue_.KontextMenueBefehl(QString::fromLatin1(verb), liste_.aktOrdner(), liste_.ausgewaehltePfade(), fenster_))
        return true;
    menue_.piep();
    return false;
}

void DateiListeBefehle::Kopieren()
{
    // After a successful copy the earlier cut no longer applies, so its marks are cleared. A
    // failed copy leaves them.
    if (verbAufAuswahl(verbKopieren))
        liste_.markiereAusgeschnitten({});
}

void DateiListeBefehle::Ausschneiden()
{
    if (verbAufAuswahl(verbAusschneiden))
        liste_.markiereAusgeschnitten(liste_.ausgewaehltePfade());
}

void DateiListeBefehle::Loeschen()
{
    // The same test as in verbAufAuswahl, repeated because the reload below would otherwise also
    // run while a name is being edited.
    if (liste_.wirdUmbenannt() || liste_.ausgewaehltePfade().isEmpty())
        return;
    verbAufAuswahl(verbLoeschen);
    // Reloads whatever the result, since a failed deletion may still have removed some of the
    // items.
    liste_.aktualisiere();
}

void DateiListeBefehle::Einfuegen()
{
    if (liste_.wirdUmbenannt())
        return;
    // The empty object list stands for the folder's background, so the paste goes into the shown
    // folder even when rows are selected.
    if (!menue_.KontextMenueBefehl(QString::fromLatin1(verbEinfuegen), liste_.aktOrdner(), {}, fenster_))
        menue_.piep();
    liste_.aktualisiere();
}

// Clears the way for a paste by renaming what is already there: if the clipboard and the target
// both hold plan.txt, the existing one gets a dated name and the pasted one keeps plan.txt. With
// mitSender the paste follows here; without it the selection is ignored, the shown folder is the
// target and the caller pastes.
void DateiListeBefehle::EinfuegenAutoUmbenennen(bool mitSender)
{
    if (!zwischenablageHatDateien())
        return;
    SanduhrCursor sanduhr;
    const QStringList quellen = dateienAusMimeDaten(QGuiApplication::clipboard()->mimeData());
    QString ziel = liste_.aktOrdner();
    const int ausgewaehlt = liste_.anzahlAusgewaehlt();
    if (ausgewaehlt > 0 && mitSender) {
        // With a selection the target must be unambiguous: two selected rows, or no focused row,
        // end in a beep before anything is renamed.
        if (ausgewaehlt != 1 || liste_.fokusPfad().isEmpty()) {
            menue_.piep();
            return;
        }
        ziel = liste_.fokusPfad();
    }
    const DateiOperationErgebnis umbenannt = benenneVorhandeneUm(quellen, ziel, uhr());
    // One beep for each item that could not be renamed; the paste still goes ahead.
    for (qsizetype i = 0; i < umbenannt.fehler.size(); ++i)
        menue_.piep();
    if (!mitSender)
        return;
    if (ausgewaehlt == 0) {
        // Einfuegen beeps and reloads by itself, so nothing more is done here.
        Einfuegen();
        return;
    }
    // The shown folder stays the context and the chosen target is passed as the one object of the
    // verb.
    if (!menue_.KontextMenueBefehl(QString::fromLatin1(verbEinfuegen), liste_.aktOrdner(), {ziel}, fenster_))
        menue_.piep();
    liste_.aktualisiere();
}

void DateiListeBefehle::TasteEinfuegen()
{
    // Passing false keeps this step from pasting, so the files are pasted once, by the call below.
    if (liegtInOrdnern(liste_.aktOrdner(), AutoUmbenennenOrdner))
        EinfuegenAutoUmbenennen(false);
    Einfuegen();
}

void DateiListeBefehle::DateinamenKopieren()
{
    SanduhrCursor sanduhr;
    QStringList namen;
    for (const QString& pfad : liste_.ausgewaehltePfade())
        namen << QFileInfo(pfad).fileName();
    // Names are separated by CR LF with none after the last, as in "a.txt\r\nb.txt". This replaces
    // the clipboard's content, including files waiting to be pasted.
    QGuiApplication::clipboard()->setText(namen.join(QStringLiteral("\r\n")));
}

void DateiListeBefehle::PfadDateinamenKopieren()
{
    SanduhrCursor sanduhr;
    QGuiApplication::clipboard()->setText(liste_.ausgewaehltePfade().join(QStringLiteral("\r\n")));
}

void DateiListeBefehle::OeffnenMitParameter()
{
    const QString fokus = liste_.fokusPfad();
    if (liste_.anzahlAusgewaehlt() != 1 || fokus.isEmpty() || QFileInfo(fokus).isDir())
        return;
    bool ok = false;
    const QString parameter = QInputDialog::getText(fenster_, QStringLiteral("Öffnen mit Parameter"),
                                                    QStringLiteral("Parameter"), QLineEdit::Normal,
                                                    letzteParameter_, &ok);
    // ok tells a cancelled dialog from an empty input: an empty parameter is accepted, remembered
    // as the next default and the file is opened.
    if (!ok)
        return;
    letzteParameter_ = parameter;
    menue_.StandardAktionParameter = parameter;
    // Inside an archive the shown folder is no directory a program could start in, so the start
    // folder is left unset.
    if (liste_.imDateiSystem())
        menue_.StandardAktionOrdner = liste_.aktOrdner();
    if (!menue_.KontextMenueStandardAktion(liste_.aktOrdner(), {fokus}, fenster_))
        menue_.piep();
}

// The entries outlive each showing, so visibility is worked out anew every time and must be set
// before the menu is shown.
bool DateiListeBefehle::bereiteMenueVor()
{
    if (liste_.wirdUmbenannt())
        return false;
    const QStringList pfade = liste_.ausgewaehltePfade();
    const int ausgewaehlt = liste_.anzahlAusgewaehlt();
    const QString fokus = liste_.fokusPfad();
    const QFileInfo fokusInfo(fokus);

    bool zip = false;
    if (ZipEintraegeSichtbar && !liste_.imArchiv() && ausgewaehlt == 1 && !pfade.isEmpty()) {
        // "Plan.zip" gives ".ZIP" and is looked up as ".ZIP;". The semicolon makes the whole
        // extension count: ".Z;" does not match inside ".ZIP;". A name without extension leaves
        // just "." and is refused by the size test.
        const QString endung = QLatin1Char('.') + QFileInfo(pfade.first()).suffix().toUpper();
        // The extension is only a first sieve; TZip::IstArchiv must also accept the file, so an
        // ordinary .EXE does not qualify by its name alone.
        zip = endung.size() > 1 && (ArchivEndungen + QStringLiteral(".EXE;")).contains(endung + QLatin1Char(';'))
              && TZip::IstArchiv(pfade.first());
    }
    for (const char* name : {"ExtrahiereTrenner", "ExtrahiereNach", "ExtrahiereHierher", "ExtrahiereInOrdner"})
        eintrag(name)->setVisible(zip);
    if (zip) {
        const QFontMetrics metrik(kontextMenue_.font());
        // The whole text is set again each time, so paths do not pile up. 270 is the width in
        // pixels for the path alone; cutting in the middle keeps its start and end readable.
        eintrag("ExtrahiereHierher")
            ->setText(QStringLiteral("Extrahiere hierher ")
                      + metrik.elidedText(extrahiereHierherZiel(pfade.first()), Qt::ElideMiddle, 270));
        eintrag("ExtrahiereInOrdner")
            ->setText(QStringLiteral("Extrahiere in den Ordner ")
                      + metrik.elidedText(extrahiereInOrdnerZiel(pfade.first()), Qt::ElideMiddle, 240));
    }
    const bool auswahl = ausgewaehlt > 0;
    for (const char* name : {"AlleAbwaehlen", "DateinamenKopieren", "PfadDateinamenKopieren"})
        eintrag(name)->setVisible(auswahl);

    const bool dateienInAblage = zwischenablageHatDateien();
    // Both start hidden, and the branches below turn them on where they apply.
    eintrag("EinfuegenAutoUmbenennen")->setVisible(false);
    eintrag("OeffnenMitParameter")->setVisible(false);
    if (!fokus.isEmpty()) {
        eintrag("Vorschau")->setEnabled(fokusInfo.isFile());
        if (ausgewaehlt == 1 && fokusInfo.isDir())
            eintrag("EinfuegenAutoUmbenennen")
                ->setVisible(dateienInAblage && liste_.imDateiSystem() && !liste_.imArchiv());
        if (ausgewaehlt == 1 && IstStartbaresProgramm(fokusInfo))
            eintrag("OeffnenMitParameter")->setVisible(true);
    }
    // Three cases: with real items selected, plain paste is hidden; with nothing selected, paste
    // is offered for the shown folder and the preview is hidden; with just navigation rows
    // selected, neither branch runs, because SetzeDateiMenue then shows no menu.
    if (!pfade.isEmpty()) {
        eintrag("Einfuegen")->setVisible(false);
    } else if (!auswahl) {
        eintrag("Vorschau")->setVisible(false);
        eintrag("Einfuegen")->setVisible(liste_.imDateiSystem() && dateienInAblage);
        eintrag("EinfuegenAutoUmbenennen")
            ->setVisible(dateienInAblage && liste_.imDateiSystem() && !liste_.imArchiv());
    }
    return true;
}

bool DateiListeBefehle::SetzeDateiMenue(const QPoint& globalerPunkt)
{
    if (!bereiteMenueVor())
        return false;
    const QStringList pfade = liste_.ausgewaehltePfade();
    if (pfade.isEmpty() && liste_.anzahlAusgewaehlt() > 0)
        return true; // only navigation rows: no menu
    // menue_ clears these settings once the menu is done, so they are set before each showing.
    menue_.KontextMenuePopup = &kontextMenue_;
    menue_.KontextMenueVerbFilter = [this](const QString& verb) { return verbFilter(verb); };
    // The result decides about the reload alone. The method returns true even when no command ran,
    // because the request for a menu was handled.
    if (menue_.ZeigeShellKontextMenue(liste_.aktOrdner(), pfade, globalerPunkt, fenster_))
        liste_.aktualisiere();
    return true;
}

// True stops the menu's own verb: renaming is done in place by the list. For cut and copy the
// marks change before the verb runs, and false lets it go on to fill the clipboard; other verbs
// pass through untouched.
bool DateiListeBefehle::verbFilter(const QString& verb)
{
    if (verb == QLatin1String(verbUmbenennen)) {
        liste_.starteUmbenennen();
        return true;
    }
    if (verb == QLatin1String(verbAusschneiden))
        liste_.markiereAusgeschnitten(liste_.ausgewaehltePfade());
    else if (verb == QLatin1String(verbKopieren))
        liste_.markiereAusgeschnitten({});
    return false;
}

} // namespace veltocam::components
