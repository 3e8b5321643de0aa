/*
 * Takes an installation off the computer through a wizard of three pages, and hands a first run
 * over to a prepared second one. A press on a button goes to dok_, which answers with an action;
 * zeigen copies the document's page and button states to the widgets, and the action then fills
 * the summary, runs the removal or closes the window. The result stays in the document, from where
 * bericht turns it into lines grouped by the reason an item was left. Texts are fetched by number
 * through tx, so a language switch can set them again.
 */
#include "install/wizard/uninstall_window.h"

#include "components/language.h"
#include "install/items/handover.h"
#include "install/items/installed_items.h"
#include "shell/instance_folder.h"
#include "shell/placement.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace veltocam::install {

namespace fs = std::filesystem;

namespace uninstall_detail {

const QString Absatz = QStringLiteral("\n\r\n\r");

// The questions of the welcome page as message dialogs.
class FensterFragen : public DeinstallFragen {
public:
    // The window is borrowed, not owned: tx needs it for the text lookup, so it must outlive this
    // object. WeiterClick keeps the object on its own stack, which ensures that.
    explicit FensterFragen(const QWidget* fenster) : fenster_(fenster) {}
    bool Fortsetzen() override
    {
        const QString text = tx(19, "Achtung! Es wird der komplette Programmordner gelöscht!!!") + QStringLiteral("\n\n") +
                             tx(20, "Von Ihnen erstellte Daten und Einstellungen gehen auch Verloren!") +
                             QStringLiteral("\n\n") + tx(21, "Fortsetzen?");
        // Only the answer Yes gives true; every other result of the dialog counts as a refusal.
        return shell::MessageDlg(text, shell::mtWarning, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    void DatenUnlesbar() override
    {
        shell::MessageDlg(tx(26, "Unerwarteter Fehler, die Deinstallations- Informationen konnten nicht gelesen werden!"),
                          shell::mtError, QMessageBox::Ok);
    }

private:
    // TAssistentFenster::tx is protected and this class does not derive from the window, so the
    // lookup is repeated here. The numbers address the window's texts and share one numbering with
    // those used in TUninstall2.
    QString tx(int n, const char* deutsch) const
    {
        return components::GetSprachText(fenster_, n, QString::fromUtf8(deutsch));
    }
    const QWidget* fenster_;
};

} // namespace uninstall_detail

bool StartAndDeleteEXE(const fs::path& programm)
{
    // The data file must lie in the program's own folder: for /opt/x/weg it is looked for in
    // /opt/x.
    const fs::path daten = programm.parent_path() / DeinstallDatenName;
    // With the error code the check does not throw; a missing file and a failed check both end in
    // false.
    std::error_code fehler;
    if (!fs::is_regular_file(daten, fehler))
        return false;
    Uebergabe uebergabe;
    // A result that tests true means failure here. The start below relies on what this call puts
    // into `uebergabe`, so it must not run after a failure.
    if (UebergabeVorbereiten(shell::InstanzOrdner(), programm, daten, uebergabe))
        return false;
    return UebergabeStarten(uebergabe) > 0;
}

TUninstall2::TUninstall2(const fs::path& eigenerOrdner, const DeinstallOrte& orte)
    : TAssistentFenster(QStringLiteral("Uninstall2")), dok_(eigenerOrdner, orte)
{
    // A choice counts only on the welcome page. Later changes of the selection are dropped, so the
    // summary and the report keep one language.
    SprachSeiteBauen([this](int sprache) {
        if (dok_.Seite() != DeinstallSeite::Willkommen)
            return;
        dok_.SpracheWaehlen(sprache);
        components::SetzeSprache(sprache);
        zeigen();
    });
    // The welcome heading was created by SprachSeiteBauen; slot 0 only refers to the same label.
    ueberschriften_[0] = LabelWillkommen;

    // Pages must be added in the order of the DeinstallSeite values, because zeigen uses the value
    // as the page index: the language page has index 0, this one 1 and the finish page 2.
    QWidget* seite = NeueSeite("Panel7", ueberschriften_[1], QStringLiteral("Bereit zum Deinstallieren"));
    ueberschriften_[1]->setObjectName(QStringLiteral("LabelBereit"));
    zusammenfassung_ = ZusammenfassungBauen(seite, QStringLiteral("Deinstallationsstatus"));

    seite = NeueSeite("Panel9", ueberschriften_[2], QString());
    // The heading of the finish page serves as labelEnde1_ too. It starts empty because
    // TexteSetzen supplies its text.
    labelEnde1_ = ueberschriften_[2];
    labelEnde1_->setObjectName(QStringLiteral("LabelEnde1"));
    labelEnde2_ = new QLabel(seite);
    labelEnde2_->setObjectName(QStringLiteral("LabelEnde2"));
    labelEnde2_->setWordWrap(true);
    static_cast<QVBoxLayout*>(seite->layout())->addWidget(labelEnde2_);
    static_cast<QVBoxLayout*>(seite->layout())->addStretch(1);

    // Must follow the building of the pages: a language event ends in TexteSetzen, which writes to
    // labels of the welcome and finish pages through pointers that are null until then.
    components::SpracheBeimErzeugen(this);
    zeigen();
    ListBoxSprache->setFocus();
}

void TUninstall2::TexteSetzen()
{
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(MitTitel(tx(5, "Deinstallation %s")));
    LabelWillkommen->setText(MitTitel(tx(7, "Willkommen zur Deinstallation von \"%s\"")));
    // This text holds "%s" twice, and MitTitel puts the title in both places.
    LabelIntro->setText(MitTitel(tx(8, "Dieser Assistent entfernt %s mit allen Verknüpfungen und Einstellungen von "
                                       "Ihrem Computer. Beenden Sie bitte %s, bevor Sie fortfahren.")));
    setWindowTitle(MitTitel(tx(9, "Deinstallation - %s")));
    labelEnde1_->setText(MitTitel(tx(10, "Die Deinstallation von %s ist abgeschlossen")));
    labelEnde2_->setText(MitTitel(tx(11, "%s wurde von Ihrem Computer entfernt. Klicken Sie auf \"Beenden\", um "
                                         "den Assistenten zu verlassen.")));
    // The button captions depend on the document's state as well as the language, so zeigen has to
    // set them again.
    zeigen();
}

// Reads the document and changes only widgets, so it may be called again at any time. It has to
// follow each change of the document, or the page and buttons lag behind.
void TUninstall2::zeigen()
{
    Seiten->setCurrentIndex(static_cast<int>(dok_.Seite()));
    switch (dok_.WeiterBeschriftung()) {
    case DeinstallWeiterText::Weiter:
        Weiter->setText(tx(24, "&Weiter"));
        break;
    case DeinstallWeiterText::Deinstallieren:
        Weiter->setText(tx(22, "&Deinstallieren"));
        break;
    case DeinstallWeiterText::Beenden:
        Weiter->setText(tx(23, "&Beenden"));
        break;
    }
    Weiter->setEnabled(dok_.WeiterAn());
    Zurueck->setVisible(dok_.ZurueckSichtbar());
    Zurueck->setEnabled(dok_.ZurueckAn());
    Abbrechen->setVisible(dok_.AbbrechenSichtbar());
    Abbrechen->setEnabled(dok_.AbbrechenAn());
}

void TUninstall2::WeiterClick()
{
    // Keeps the document from moving on when the handler is reached while the button is disabled.
    if (!Weiter->isEnabled())
        return;
    uninstall_detail::FensterFragen fragen(this);
    // The document may put its questions through `fragen`, as dialogs that return only when
    // answered. zeigen comes before the action, so that the new page is already visible while the
    // summary is filled or the removal runs.
    const DeinstallAktion aktion = dok_.Weiter(fragen);
    zeigen();
    switch (aktion) {
    case DeinstallAktion::Keine:
        break;
    case DeinstallAktion::Zusammenfassen:
        zusammenfassen();
        break;
    case DeinstallAktion::Entfernen:
        entfernen();
        break;
    case DeinstallAktion::Beenden:
        Schliessen();
        break;
    }
}

void TUninstall2::ZurueckClick()
{
    dok_.Zurueck();
    zeigen();
}

void TUninstall2::zusammenfassen()
{
    // Daten() is dereferenced without a check, so this may run only once the document has read the
    // uninstall data; WeiterClick calls it for the action Zusammenfassen alone.
    const DeinstallDaten& daten = *dok_.Daten();
    const QString acht(8, QChar(' '));
    QStringList zeilen;
    QString ordner = PfadText(NormalerPfad(daten.ordner));
    // The folder is shown with one closing slash: /opt/x becomes /opt/x/, while a path that
    // already ends in a slash stays unchanged.
    if (!ordner.endsWith(QChar('/')))
        ordner += QChar('/');
    zeilen << tx(27, "Zusammenfassung:") << QString() << tx(28, "    Installationsverzeichnis entfernen:")
           << acht + ordner << QString();
    // Without user folders the whole section is left out, its heading included.
    const auto benutzer = dok_.BenutzerOrdner();
    if (!benutzer.empty()) {
        zeilen << tx(29, "    User-Einstellungsverzeichnis entfernen:");
        for (const fs::path& o : benutzer)
            zeilen << acht + PfadText(o);
        zeilen << QString();
    }
    zeilen << tx(30, "    Startmenüordner entfernen:");
    // These three links are listed without a test, whereas the desktop and autostart links below
    // get a heading and a line only when their path is not empty.
    for (const fs::path* link : {&daten.programmLink, &daten.hilfeLink, &daten.deinstallLink})
        zeilen << acht + PfadText(*link);
    zeilen << QString() << tx(31, "    Sonstige Einstellungen:");
    const QString zehn(10, QChar(' '));
    if (!daten.desktopLink.empty())
        zeilen << tx(32, "        Desktop Verknüpfung entfernen") << zehn + PfadText(daten.desktopLink);
    if (!daten.autostartLink.empty())
        zeilen << tx(33, "        Autostart Verknüpfung entfernen") << zehn + PfadText(daten.autostartLink);
    zusammenfassung_->setPlainText(zeilen.join(QChar('\n')));
}

// Builds the report from the result stored in the document, so dok_.Entfernen() must have run
// before. The groups are refused items, entries behind a linked settings folder, errors and linked
// user folders.
QString TUninstall2::bericht() const
{
    const DeinstallErgebnis& e = dok_.Ergebnis();
    QStringList verlinkt;
    for (const VerlinkterEintrag& v : e.inVerlinktemOrdner) {
        // The kind is tested first: a registration gets text 47 even if `genannt` is empty. Only
        // the other entries are told apart by whether they name a path, and the text without one
        // takes two arguments instead of three.
        if (v.art == VerlinkterEintrag::Art::Registrierung)
            verlinkt << Formatiert(tx(47, "%s: die Registrierung von %s, im Ziel der Verknüpfung %s belassen"),
                                   {v.datei.string(), v.genannt.string(), v.link.string()});
        else if (!v.genannt.empty())
            verlinkt << Formatiert(tx(48, "%s: der Deinstallationseintrag für %s, im Ziel der Verknüpfung %s belassen"),
                                   {v.datei.string(), v.genannt.string(), v.link.string()});
        else
            verlinkt << Formatiert(tx(49, "%s: der Deinstallationseintrag, im Ziel der Verknüpfung %s belassen"),
                                   {v.datei.string(), v.link.string()});
    }
    QStringList verweigert, fehler;
    for (const DeinstallMeldung& m : e.verweigert)
        verweigert << meldungsZeile(m);
    for (const DeinstallMeldung& m : e.fehler)
        fehler << meldungsZeile(m);
    // BerichtListe gives an empty string for an empty list and otherwise starts with a line break,
    // so the parts can be joined directly and unused headings vanish.
    return BerichtListe(tx(45, "Nicht entfernt, weil es nicht zu dieser Installation gehört:"), verweigert) +
           BerichtListe(tx(46, "Nicht entfernt, weil der Einstellungsordner eine symbolische Verknüpfung ist "
                               "(ihr Ziel bleibt, wie es ist):"),
                        verlinkt) +
           BerichtListe(tx(44, "Unerwarteter Fehler beim Entfernen:"), fehler) + verlinkteOrdner();
}

// Kept apart from bericht because entfernen also shows this list alone, after a complete removal
// that left targets of links in place.
QString TUninstall2::verlinkteOrdner() const
{
    QStringList zeilen;
    for (const VerlinkterBenutzerOrdner& o : dok_.Ergebnis().verlinkteOrdner)
        zeilen << Formatiert(tx(64, "%s: die Dateien bleiben in %s"), {o.link.string(), o.ziel.string()});
    return BerichtListe(tx(63, "Nur die symbolische Verknüpfung entfernt:"), zeilen);
}

QString TUninstall2::meldungsZeile(const DeinstallMeldung& m) const
{
    // An item without a path gets a placeholder, as the line would otherwise begin with a bare
    // colon.
    const std::string pfad = m.pfad.empty() ? tx(59, "(kein Ordner)").toStdString() : m.pfad.string();
    const auto zeile = [&](int n, const char* deutsch) { return Formatiert(tx(n, deutsch), {pfad}); };
    switch (m.grund) {
    case DeinstallGrund::KeinLinkDieserInstallation:
        return zeile(50, "%s: keine Verknüpfung dieser Installation, belassen");
    case DeinstallGrund::KeinOrdner:
        return zeile(51, "%s: kein Ordner, belassen");
    case DeinstallGrund::MitDemInstallOrdner:
        return zeile(52, "%s: mit dem Installationsordner belassen");
    case DeinstallGrund::InstallOrdner:
        // For the installation folder the reason is refined by a second value, which tells why the
        // folder was refused.
        switch (m.ordner) {
        case OrdnerVerweigerung::Keine:
        case OrdnerVerweigerung::NichtAbsolut:
            return zeile(53, "%s: kein absoluter Ordnername, belassen");
        case OrdnerVerweigerung::Fehlt:
            return zeile(54, "%s: existiert nicht");
        case OrdnerVerweigerung::IstLink:
            return zeile(55, "%s: eine symbolische Verknüpfung, nicht der Installationsordner, belassen");
        case OrdnerVerweigerung::KeinOrdner:
            return zeile(51, "%s: kein Ordner, belassen");
        case OrdnerVerweigerung::UeberLink:
            return zeile(56, "%s: über eine symbolische Verknüpfung erreicht, nicht der Installationsordner, belassen");
        case OrdnerVerweigerung::NichtErlaubt:
            return zeile(57, "%s: ein Ordner, der keine Installation aufnehmen kann, belassen");
        case OrdnerVerweigerung::KeineInstallation:
            return zeile(58, "%s: keine Installation des Programms, belassen");
        }
        // A refusal that matches no inner case leaves both switches and gets the general system
        // line at the end.
        break;
    case DeinstallGrund::NichtAbgemeldet:
        return zeile(61, "%s: konnte nicht abgemeldet werden");
    case DeinstallGrund::System:
        break;
    }
    // Reached for system errors and for values without a line of their own; m.system carries the
    // detail in the brackets.
    return Formatiert(tx(60, "%s: Fehler des Systems (%s)"), {pfad, m.system});
}

// Runs the removal on the window's own thread and reports the outcome. The steps of the bar add up
// to its maximum: 10 before the removal, 40 after it and 50 on success, so 100; after a failure it
// stops at 50.
void TUninstall2::entfernen()
{
    GroupBox1->show();
    ProgressBar1->setValue(0);
    repaint();
    WarteMilliSekunden(500);
    Schritt(10);
    // While this is set closeEvent refuses to close, so the window cannot go away under the
    // running removal. It must be cleared before the Schliessen below, which would otherwise have
    // no effect.
    Beschaeftigt = true;
    const DeinstallErgebnis& ergebnis = dok_.Entfernen();
    Beschaeftigt = false;
    Schritt(40);
    if (!ergebnis.installOrdnerEntfernt) {
        // the folder stays, and with it the entry and the user folders
        shell::MessageDlg(tx(35, "Unerwarteter Fehler, die Installationsdateien konnten nicht gelöscht werden!") +
                              bericht() + uninstall_detail::Absatz + tx(36, "Uninstall wird abgebrochen!"),
                          shell::mtConfirmation, QMessageBox::Ok);
        // Closes without the question of FrageSchliessen, since the user has just been told that
        // the run ends here. The finish page is not reached.
        Schliessen();
        return;
    }
    Schritt(50);
    WarteMilliSekunden(500);
    repaint();
    // Three outcomes: complete without linked folders, complete with linked folders whose targets
    // stay, and incomplete. bericht already ends with the linked folders, so the last case needs
    // no extra list.
    if (ergebnis.Vollstaendig() && ergebnis.verlinkteOrdner.empty())
        shell::MessageDlg(tx(41, "Uninstall hat alle Dateien erfolgreich entfernt!"), shell::mtInformation, QMessageBox::Ok);
    else if (ergebnis.Vollstaendig())
        // the user's files in the targets of linked user folders stay: not "all files"
        shell::MessageDlg(tx(62, "Uninstall hat die Installation erfolgreich entfernt.") + QChar('\n') +
                              verlinkteOrdner(),
                          shell::mtInformation, QMessageBox::Ok);
    else
        shell::MessageDlg(tx(43, "Uninstall wurde mit Fehlern beendet! Nicht alles konnte entfernt werden.") + QChar('\n') +
                              bericht(),
                          shell::mtWarning, QMessageBox::Ok);
    GroupBox1->hide();
    // Brings the window to the page the document stands on after the removal.
    zeigen();
}

// Asked by closeEvent only when the window is not busy and neither FCanClose nor the document
// permits closing. Yes abandons the uninstall; any other answer keeps the window open.
bool TUninstall2::FrageSchliessen()
{
    const QString text = tx(17, "Das Programm ist noch nicht Deinstalliert!") + uninstall_detail::Absatz +
                         tx(18, "Uninstall wirklich abbrechen?");
    return shell::MessageDlg(text, shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace veltocam::install
