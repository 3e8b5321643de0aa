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

// The user folders of the program that exist as real folders.
std::vector<fs::path> BenutzerOrdner(const DeinstallOrte& orte)
{
    std::vector<fs::path> liste;
    std::error_code fehler;
    for (const fs::path& ordner : {orte.einstellungsOrdner, orte.datenOrdner})
        if (!ordner.empty() && fs::is_directory(fs::symlink_status(ordner, fehler)))
            liste.push_back(ordner);
    return liste;
}

} // namespace uninstall_detail

bool DeinstallationUebergeben(const fs::path& programm)
{
    const fs::path daten = programm.parent_path() / DeinstallDatenName;
    std::error_code fehler;
    if (!fs::is_regular_file(daten, fehler))
        return false;
    Uebergabe uebergabe;
    if (UebergabeVorbereiten(shell::InstanzOrdner(), programm, daten, uebergabe))
        return false;
    return UebergabeStarten(uebergabe) > 0;
}

TUninstall2::TUninstall2(const fs::path& eigenerOrdner, const DeinstallOrte& orte)
    : TAssistentFenster(QStringLiteral("Uninstall2")), eigenerOrdner_(eigenerOrdner), orte_(orte)
{
    SprachSeiteBauen([this](int sprache) {
        if (seite_ != Seite::Willkommen)
            return;
        Weiter->setEnabled(true);
        components::SetzeSprache(sprache);
    });
    ueberschriften_[0] = LabelWillkommen;

    QWidget* seite = NeueSeite("Panel7", ueberschriften_[1], QStringLiteral("Bereit zum Deinstallieren"));
    ueberschriften_[1]->setObjectName(QStringLiteral("LabelBereit"));
    Zusammenfassung = ZusammenfassungBauen(seite, QStringLiteral("Deinstallationsstatus"));

    seite = NeueSeite("Panel9", ueberschriften_[2], QString());
    LabelEnde1 = ueberschriften_[2];
    LabelEnde2 = new QLabel(seite);
    LabelEnde2->setWordWrap(true);
    static_cast<QVBoxLayout*>(seite->layout())->addWidget(LabelEnde2);
    static_cast<QVBoxLayout*>(seite->layout())->addStretch(1);

    components::SpracheBeimErzeugen(this);
    zeige(Seite::Willkommen);
    Weiter->setEnabled(false);
    ListBoxSprache->setFocus();
}

void TUninstall2::TexteSetzen()
{
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(MitTitel(tx(5, "Deinstallation %s")));
    LabelWillkommen->setText(MitTitel(tx(7, "Willkommen zur Deinstallation von \"%s\"")));
    LabelIntro->setText(MitTitel(tx(8, "Dieser Assistent entfernt %s mit allen Verknüpfungen und Einstellungen von "
                                       "Ihrem Computer. Beenden Sie bitte %s, bevor Sie fortfahren.")));
    setWindowTitle(MitTitel(tx(9, "Deinstallation - %s")));
    LabelEnde1->setText(MitTitel(tx(10, "Die Deinstallation von %s ist abgeschlossen")));
    LabelEnde2->setText(MitTitel(tx(11, "%s wurde von Ihrem Computer entfernt. Klicken Sie auf \"Beenden\", um "
                                        "den Assistenten zu verlassen.")));
    zeige(seite_);
}

void TUninstall2::zeige(Seite seite)
{
    seite_ = seite;
    Seiten->setCurrentIndex(static_cast<int>(seite));
    switch (seite) {
    case Seite::Willkommen:
        Weiter->setText(tx(24, "&Weiter"));
        Zurueck->hide();
        Zurueck->setEnabled(false);
        break;
    case Seite::Zusammenfassung:
        Weiter->setText(tx(22, "&Deinstallieren"));
        Zurueck->show();
        break;
    case Seite::Ende:
        Weiter->setText(tx(23, "&Beenden"));
        Zurueck->hide();
        Abbrechen->hide();
        break;
    }
}

void TUninstall2::WeiterClick()
{
    if (!Weiter->isEnabled())
        return;
    switch (seite_) {
    case Seite::Willkommen: {
        const QString text = tx(19, "Achtung! Es wird der komplette Programmordner gelöscht!!!") + QStringLiteral("\n\n") +
                             tx(20, "Von Ihnen erstellte Daten und Einstellungen gehen auch Verloren!") +
                             QStringLiteral("\n\n") + tx(21, "Fortsetzen?");
        if (shell::MessageDlg(text, shell::mtWarning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        if (!zusammenfassen())
            return;
        zeige(Seite::Zusammenfassung);
        Weiter->setEnabled(true);
        Zurueck->setEnabled(true);
        break;
    }
    case Seite::Zusammenfassung:
        Weiter->setEnabled(false);
        Zurueck->setEnabled(false);
        Abbrechen->setEnabled(false);
        if (entfernen()) {
            zeige(Seite::Ende);
            Weiter->setEnabled(true);
            Zurueck->setEnabled(false);
            Abbrechen->setEnabled(false);
        }
        break;
    case Seite::Ende:
        FCanClose = true;
        close();
        break;
    }
}

void TUninstall2::ZurueckClick()
{
    if (seite_ != Seite::Zusammenfassung || !Zurueck->isEnabled())
        return;
    zeige(Seite::Willkommen);
    Weiter->setEnabled(true);
}

bool TUninstall2::zusammenfassen()
{
    daten_ = LeseDeinstallDaten(eigenerOrdner_ / DeinstallDatenName);
    if (!daten_) {
        shell::MessageDlg(tx(26, "Unerwarteter Fehler, die Deinstallations- Informationen konnten nicht gelesen werden!"),
                          shell::mtError, QMessageBox::Ok);
        FCanClose = true;
        close();
        return false;
    }
    const QString acht(8, QChar(' '));
    QStringList zeilen;
    zeilen << tx(27, "Zusammenfassung:") << QString() << tx(28, "    Installationsverzeichnis entfernen:")
           << acht + PfadText(daten_->ordner) << QString();
    const auto benutzer = uninstall_detail::BenutzerOrdner(orte_);
    if (!benutzer.empty()) {
        zeilen << tx(29, "    User-Einstellungsverzeichnis entfernen:");
        for (const fs::path& ordner : benutzer)
            zeilen << acht + PfadText(ordner);
        zeilen << QString();
    }
    zeilen << tx(30, "    Startmenüordner entfernen:");
    for (const fs::path* link : {&daten_->programmLink, &daten_->hilfeLink, &daten_->deinstallLink})
        zeilen << acht + PfadText(*link);
    zeilen << QString() << tx(31, "    Sonstige Einstellungen:");
    const QString zehn(10, QChar(' '));
    if (!daten_->desktopLink.empty())
        zeilen << tx(32, "        Desktop Verknüpfung entfernen") << zehn + PfadText(daten_->desktopLink);
    if (!daten_->autostartLink.empty())
        zeilen << tx(33, "        Autostart Verknüpfung entfernen") << zehn + PfadText(daten_->autostartLink);
    Zusammenfassung->setPlainText(zeilen.join(QChar('\n')));
    return true;
}

bool TUninstall2::entfernen()
{
    GroupBox1->show();
    ProgressBar1->setValue(0);
    repaint();
    WarteMilliSekunden(500);
    Schritt(10);
    Beschaeftigt = true;
    ergebnis_ = Deinstallieren(*daten_, orte_);
    Beschaeftigt = false;
    Schritt(40);
    if (!ergebnis_.installOrdnerEntfernt) {
        // the folder stays, and with it the entry and the user folders
        QString text = tx(35, "Unerwarteter Fehler, die Installationsdateien konnten nicht gelöscht werden!");
        for (const std::string& grund : ergebnis_.fehler)
            text += QStringLiteral("\n") + QString::fromStdString(grund);
        shell::MessageDlg(text + uninstall_detail::Absatz + tx(36, "Uninstall wird abgebrochen!"),
                          shell::mtConfirmation, QMessageBox::Ok);
        FCanClose = true;
        close();
        return false;
    }
    for (const std::string& grund : ergebnis_.fehler)
        shell::MessageDlg(tx(44, "Unerwarteter Fehler beim Entfernen:") + QStringLiteral("\n") + QString::fromStdString(grund),
                          shell::mtConfirmation, QMessageBox::Ok);
    Schritt(50);
    WarteMilliSekunden(500);
    repaint();
    if (ergebnis_.fehler.empty())
        shell::MessageDlg(tx(41, "Uninstall hat alle Dateien erfolgreich entfernt!"), shell::mtInformation, QMessageBox::Ok);
    else
        shell::MessageDlg(tx(43, "Uninstall wurde mit Fehlern beendet! Nicht alles konnte entfernt werden."),
                          shell::mtWarning, QMessageBox::Ok);
    GroupBox1->hide();
    return true;
}

bool TUninstall2::FrageSchliessen()
{
    const QString text = tx(17, "Das Programm ist noch nicht Deinstalliert!") + uninstall_detail::Absatz +
                         tx(18, "Uninstall wirklich abbrechen?");
    return shell::MessageDlg(text, shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace veltocam::install
