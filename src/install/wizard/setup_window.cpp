#include "install/wizard/setup_window.h"

#include "components/language.h"
#include "install/items/installed_items.h"
#include "install/items/uninstall_data.h"
#include "shell/placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace veltocam::install {

namespace fs = std::filesystem;

namespace setup_detail {

fs::path XdgOrdner(const char* variable, const char* standard)
{
    const char* wert = std::getenv(variable);
    if (wert != nullptr && wert[0] == '/')
        return fs::path(wert);
    const char* home = std::getenv("HOME");
    return home != nullptr ? fs::path(home) / standard : fs::path();
}

// "\n\r\n\r" between two parts of a message, as the program's messages have it.
const QString Absatz = QStringLiteral("\n\r\n\r");

// The texts of a failed step of the installation: number and German wording.
struct FehlerText {
    InstallSchritt schritt;
    int nummer;
    const char* deutsch;
};
constexpr FehlerText FehlerTexte[] = {
    {InstallSchritt::Kopieren, 79, "Unerwarteter Fehler, die Installationsdateien konnten nicht Kopiert werden!"},
    {InstallSchritt::Programme, 112, "Unerwarteter Fehler, die Programmdateien konnten nicht umbenannt werden!"},
    {InstallSchritt::Sprache, 80, "Unerwarteter Fehler, die Ini-Datei konnte nicht aktuallisiert werden!"},
    {InstallSchritt::Komponente, 111, "Unerwarteter Fehler, die Nesting-Bibliothek konnte nicht registriert werden!"},
    {InstallSchritt::ProgrammLink, 81, "Unerwarteter Fehler, die Programm-Verknüpfung konnte nicht erstellt werden!"},
    {InstallSchritt::HilfeLink, 82, "Unerwarteter Fehler, die Hilfe-Verknüpfung konnte nicht erstellt werden!"},
    {InstallSchritt::DeinstallLink, 83, "Unerwarteter Fehler, die Deinstallations-Verknüpfung konnte nicht erstellt werden!"},
    {InstallSchritt::DesktopLink, 84, "Unerwarteter Fehler, die Desktop-Verknüpfung konnte nicht erstellt werden!"},
    {InstallSchritt::AutostartLink, 85, "Unerwarteter Fehler, die Autostart-Verknüpfung konnte nicht erstellt werden!"},
    {InstallSchritt::DeinstallDaten, 94,
     "Unerwarteter Fehler, die Deinstallations- Informationen konnten nicht geschrieben werden!"},
    {InstallSchritt::Eintrag, 97, "Unerwarteter Fehler, der Schlüssel ...\\Uninstall\\%s könnte in der Registry nicht erstellt werden!"},
};

} // namespace setup_detail

LinkOrdner LinkOrdnerFuer(bool alleBenutzer)
{
    LinkOrdner ordner;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    ordner.desktop = desktop.isEmpty() ? fs::path() : fs::path(desktop.toStdString());
    if (alleBenutzer) {
        ordner.startmenue = "/usr/local/share/applications";
        ordner.autostart = "/etc/xdg/autostart";
    } else {
        ordner.startmenue = setup_detail::XdgOrdner("XDG_DATA_HOME", ".local/share") / "applications";
        ordner.autostart = setup_detail::XdgOrdner("XDG_CONFIG_HOME", ".config") / "autostart";
    }
    return ordner;
}

TSetup2::TSetup2(const fs::path& exeOrdner, const fs::path& home)
    : TAssistentFenster(QStringLiteral("Setup2")), exeOrdner_(exeOrdner), home_(home)
{
    ProgrammStarten = [](const fs::path& programm) {
        // by argument vector, never through a shell
        QProcess::startDetached(PfadText(programm), {}, PfadText(programm.parent_path()));
    };
    HilfeOeffnen = [](const fs::path& seite) { QDesktopServices::openUrl(QUrl::fromLocalFile(PfadText(seite))); };
    seitenBauen();
    components::SpracheBeimErzeugen(this);
    zustandZeigen();
    ListBoxSprache->setFocus();
}

void TSetup2::seitenBauen()
{
    // 1 language
    SprachSeiteBauen([this](int sprache) {
        ablauf_.SpracheGewaehlt(sprache);
        components::SetzeSprache(sprache);
        zustandZeigen();
    });
    ueberschriften_[0] = LabelWillkommen;
    QWidget* seite = nullptr;
    QVBoxLayout* layout = nullptr;

    // 2 agreement
    seite = NeueSeite("Panel2", ueberschriften_[1], QStringLiteral("Lizenz Vereinbarung"));
    ueberschriften_[1]->setObjectName(QStringLiteral("LabelLizenz"));
    layout = static_cast<QVBoxLayout*>(seite->layout());
    RichEdit1 = new QTextEdit(seite);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    layout->addWidget(RichEdit1, 1);
    RadioButtonJa = new QRadioButton(QStringLiteral("&Ja, ich stimme der Vereinbarung zu"), seite);
    RadioButtonJa->setObjectName(QStringLiteral("RadioButtonJa"));
    RadioButtonNein = new QRadioButton(QStringLiteral("&Nein, ich stimme der Vereinbarung nicht zu"), seite);
    RadioButtonNein->setObjectName(QStringLiteral("RadioButtonNein"));
    RadioButtonNein->setChecked(true);
    layout->addWidget(RadioButtonJa);
    layout->addWidget(RadioButtonNein);
    connect(RadioButtonJa, &QRadioButton::toggled, this, [this](bool an) {
        ablauf_.LizenzGewaehlt(an);
        zustandZeigen();
    });

    // 3 information
    seite = NeueSeite("Panel3", ueberschriften_[2], QStringLiteral("Informationen"));
    ueberschriften_[2]->setObjectName(QStringLiteral("LabelInformationen"));
    RichEdit2 = new QTextEdit(seite);
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    RichEdit2->setReadOnly(true);
    seite->layout()->addWidget(RichEdit2);

    // 4 install folder
    seite = NeueSeite("Panel4", ueberschriften_[3], QStringLiteral("Verzeichnisauswahl"));
    ueberschriften_[3]->setObjectName(QStringLiteral("LabelVerzeichnis"));
    layout = static_cast<QVBoxLayout*>(seite->layout());
    LabelStandartOrdner = new QLabel(seite);
    LabelStandartOrdner->setObjectName(QStringLiteral("LabelStandartOrdner"));
    layout->addWidget(LabelStandartOrdner);
    auto* zeile = new QHBoxLayout;
    Edit1 = new QLineEdit(seite);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    zeile->addWidget(Edit1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("..."), seite);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Auswahl eines Ordners mit Netzwerkauswahl"));
    zeile->addWidget(BitBtn1);
    layout->addLayout(zeile);
    auto* modell = new QFileSystemModel(seite);
    modell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modell->setRootPath(QStringLiteral("/"));
    DirectoryListBox1 = new QTreeView(seite);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(modell);
    for (int spalte = 1; spalte < modell->columnCount(); ++spalte)
        DirectoryListBox1->hideColumn(spalte);
    DirectoryListBox1->header()->hide();
    // opened down to the home folder
    for (fs::path weg = home_; !weg.empty(); weg = weg.parent_path()) {
        DirectoryListBox1->expand(modell->index(PfadText(weg)));
        if (weg == weg.root_path())
            break;
    }
    DirectoryListBox1->setCurrentIndex(modell->index(PfadText(home_)));
    layout->addWidget(DirectoryListBox1, 1);
    const auto gewaehlt = [this](const QString& ordner) {
        if (!ordner.isEmpty())
            Edit1->setText(PfadText(OrdnerVorschlag(fs::path(ordner.toStdString()))));
    };
    connect(DirectoryListBox1, &QTreeView::clicked, this,
            [modell, gewaehlt](const QModelIndex& index) { gewaehlt(modell->filePath(index)); });
    connect(BitBtn1, &QPushButton::clicked, this, [this, gewaehlt] {
        gewaehlt(QFileDialog::getExistingDirectory(this, tx(77, "Verzeichnis auswählen"), Edit1->text()));
    });

    // 5 options
    seite = NeueSeite("Panel6", ueberschriften_[4], QStringLiteral("Zusätzliche Einstellungen"));
    ueberschriften_[4]->setObjectName(QStringLiteral("LabelEinstellungen"));
    layout = static_cast<QVBoxLayout*>(seite->layout());
    CheckBox1 = new QCheckBox(QStringLiteral("&Desktop Verknüpfung erstellen"), seite);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox4 = new QCheckBox(QStringLiteral("&Installation für alle User (Startmenü, Desktop und Autostart)"), seite);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    // the system's folders need root: without it the box stays off and cannot be ticked
    const bool root = ::geteuid() == 0;
    CheckBox4->setChecked(root);
    CheckBox4->setEnabled(root);
    CheckBox5 = new QCheckBox(QStringLiteral("A&utostart Verknüpfung erstellen"), seite);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    for (QCheckBox* box : {CheckBox1, CheckBox4, CheckBox5})
        layout->addWidget(box);
    layout->addStretch(1);

    // 6 start-menu folder
    seite = NeueSeite("Panel5", ueberschriften_[5], QStringLiteral("Startmenü Ordner"));
    ueberschriften_[5]->setObjectName(QStringLiteral("LabelStartmenue"));
    layout = static_cast<QVBoxLayout*>(seite->layout());
    LabelStandartVerkn = new QLabel(seite);
    LabelStandartVerkn->setObjectName(QStringLiteral("LabelStandartVerkn"));
    layout->addWidget(LabelStandartVerkn);
    Edit2 = new QLineEdit(seite);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    layout->addWidget(Edit2);
    ListBoxStartMenue = new QListWidget(seite);
    ListBoxStartMenue->setObjectName(QStringLiteral("ListBoxStartMenue"));
    layout->addWidget(ListBoxStartMenue, 1);
    connect(ListBoxStartMenue, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* eintrag) { Edit2->setText(eintrag->text()); });

    // 7 summary
    seite = NeueSeite("Panel7", ueberschriften_[6], QStringLiteral("Bereit zum Installieren"));
    ueberschriften_[6]->setObjectName(QStringLiteral("LabelBereit"));
    Zusammenfassung = ZusammenfassungBauen(seite, QStringLiteral("Installationsstatus"));

    // 8 closing information
    seite = NeueSeite("Panel8", ueberschriften_[7], QStringLiteral("Abschließende Informationen"));
    ueberschriften_[7]->setObjectName(QStringLiteral("LabelAbschluss"));
    RichEdit3 = new QTextEdit(seite);
    RichEdit3->setObjectName(QStringLiteral("RichEdit3"));
    RichEdit3->setReadOnly(true);
    seite->layout()->addWidget(RichEdit3);

    // 9 finish
    seite = NeueSeite("Panel9", ueberschriften_[8], QString());
    LabelEnde1 = ueberschriften_[8];
    layout = static_cast<QVBoxLayout*>(seite->layout());
    LabelEnde2 = new QLabel(seite);
    LabelEnde2->setWordWrap(true);
    layout->addWidget(LabelEnde2);
    CheckBox2 = new QCheckBox(seite);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(seite);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    layout->addWidget(CheckBox2);
    layout->addWidget(CheckBox3);
    layout->addStretch(1);
}

void TSetup2::TexteSetzen()
{
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(MitTitel(QStringLiteral("Setup %s")));
    LabelWillkommen->setText(MitTitel(tx(26, "Willkommen zum Installationsassistenten vom \"%s\"")));
    LabelIntro->setText(MitTitel(tx(27, "Dieser Assistent installiert %s auf Ihrem Computer. Beenden Sie bitte alle "
                                        "anderen Programme, bevor Sie fortfahren.")));
    setWindowTitle(MitTitel(tx(28, "Setup - %s")));
    LabelEnde1->setText(MitTitel(tx(29, "Die Installation von %s ist abgeschlossen")));
    LabelEnde2->setText(MitTitel(tx(30, "%s wurde auf Ihrem Computer installiert. Das Programm kann über die "
                                        "installierten Verknüpfungen gestartet werden. Klicken Sie auf \"Beenden\", "
                                        "um Setup zu verlassen.")));
    CheckBox2->setText(MitTitel(tx(31, "&Programm %s jetzt starten")));
    CheckBox3->setText(MitTitel(tx(32, "&Hilfe für %s jetzt öffnen")));
    zustandZeigen();
}

void TSetup2::zustandZeigen()
{
    Seiten->setCurrentIndex(static_cast<int>(ablauf_.Seite()) - 1);
    Weiter->setEnabled(ablauf_.WeiterAn());
    switch (ablauf_.WeiterBeschriftung()) {
    case WeiterText::Weiter:
        Weiter->setText(tx(64, "&Weiter"));
        break;
    case WeiterText::Installieren:
        Weiter->setText(tx(63, "&Installieren"));
        break;
    case WeiterText::WeiterNachInstallation:
        Weiter->setText(tx(64, "&Weiter"));
        break;
    case WeiterText::Beenden:
        Weiter->setText(tx(65, "&Beenden"));
        break;
    }
    Zurueck->setVisible(ablauf_.ZurueckSichtbar());
    Zurueck->setEnabled(ablauf_.ZurueckAn());
    Abbrechen->setVisible(ablauf_.AbbrechenSichtbar());
    Abbrechen->setEnabled(ablauf_.AbbrechenAn());
    FCanClose = FCanClose || ablauf_.SchliessenErlaubt();
}

namespace setup_detail {

class FensterFragen : public SetupFragen {
public:
    explicit FensterFragen(const TSetup2* fenster) : fenster_(fenster) {}
    bool OrdnerVorhandenZurueck(const fs::path&) override
    {
        const QString text = tx(58, "Der von Ihnen angegebene Installationsordner ist bereits vorhanden!") + Absatz +
                             tx(59, "Eine bereits vorhandene Version wird unwiderruflich überschrieben!") + Absatz +
                             tx(60, "Zurück zur Ordner auswahl?");
        return shell::MessageDlg(text, shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    void OrdnerNichtErlaubt(const fs::path& ordner) override
    {
        const QString text = tx(61, "Der von Ihnen angegebene Installationsordner \"%s\" ist nicht erlaubt!")
                                 .replace(QStringLiteral("%s"), PfadText(ordner)) +
                             Absatz + tx(60, "Zurück zur Ordner auswahl?");
        shell::MessageDlg(text, shell::mtConfirmation, QMessageBox::Ok);
    }

private:
    QString tx(int n, const char* deutsch) const { return components::GetSprachText(fenster_, n, QString::fromUtf8(deutsch)); }
    const TSetup2* fenster_;
};

} // namespace setup_detail

void TSetup2::WeiterClick()
{
    if (!Weiter->isEnabled())
        return;
    setup_detail::FensterFragen fragen(this);
    const fs::path ordner = fs::path(Edit1->text().trimmed().toStdString());
    const SetupAktion aktion = ablauf_.Weiter(fragen, ordner, home_);
    const fs::path quelle = exeOrdner_ / SetupOrdnerName;
    switch (aktion) {
    case SetupAktion::Keine:
        break;
    case SetupAktion::LizenzLaden:
        RadioButtonNein->setChecked(true);
        if (!LadeRtfText(RichEdit1, quelle / LizenzTextName(ablauf_.Sprache()))) {
            setupEnde(tx(67, "Unerwarteter Fehler, die Lizenzdatei kann nicht geöffnet werden!"));
            return;
        }
        break;
    case SetupAktion::InstallTextLaden:
        LadeRtfText(RichEdit2, quelle / InstallTextName(ablauf_.Sprache()));
        break;
    case SetupAktion::OrdnerVorschlagen:
        ordnerVorschlagen();
        break;
    case SetupAktion::StartmenueFuellen:
        startmenueFuellen();
        break;
    case SetupAktion::Zusammenfassen:
        zusammenfassen();
        break;
    case SetupAktion::Installieren:
        zustandZeigen();
        if (installieren()) {
            ablauf_.InstallationBeendet(true);
            LadeRtfText(RichEdit3, quelle / LiesMichTextName(ablauf_.Sprache()));
        }
        break;
    case SetupAktion::Beenden:
        beenden();
        return;
    }
    zustandZeigen();
    if (ablauf_.Seite() == SetupSeite::Optionen) {
        LabelStandartVerkn->setText(tx(62, "Der Standard Ordner ist : ") +
                                    QString::fromStdString(ablauf_.StartmenueVorschlag()));
        Edit2->setText(QString::fromStdString(ablauf_.StartmenueVorschlag()));
    }
}

void TSetup2::ZurueckClick()
{
    const bool vonLizenzOderInfo = ablauf_.Seite() == SetupSeite::Lizenz || ablauf_.Seite() == SetupSeite::Information;
    ablauf_.Zurueck();
    if (vonLizenzOderInfo)
        RadioButtonNein->setChecked(true);
    zustandZeigen();
}

void TSetup2::ordnerVorschlagen()
{
    const fs::path standard = home_ / StandardOrdnerName;
    LabelStandartOrdner->setText(tx(56, "Der Standard Pfad ist : %s (Empfohlen)").replace(QStringLiteral("%s"), PfadText(standard)));
    Edit1->setText(PfadText(standard));
    const fs::path frueher = FruehererInstallOrdner(RegistryDatei());
    if (!frueher.empty())
        Edit1->setText(PfadText(frueher));
}

void TSetup2::startmenueFuellen()
{
    links_ = LinkOrdnerSuchen(CheckBox4->isChecked());
    ListBoxStartMenue->clear();
    std::error_code fehler;
    QStringList namen;
    for (fs::directory_iterator it(links_.startmenue, fehler), ende; !fehler && it != ende; it.increment(fehler))
        if (it->is_directory(fehler))
            namen << QString::fromStdString(it->path().filename().string());
    namen.sort();
    ListBoxStartMenue->addItems(namen);
}

void TSetup2::zusammenfassen()
{
    const QString acht(8, QChar(' '));
    QStringList zeilen;
    zeilen << tx(69, "Zusammenfassung:") << QString() << tx(70, "    Installationsverzeichnis:")
           << acht + Edit1->text() << QString() << tx(71, "    Startmenüordner:")
           << acht + PfadText(links_.startmenue / Edit2->text().toStdString()) << QString()
           << tx(72, "    Sonstige Einstellungen:");
    if (CheckBox4->isChecked())
        zeilen << tx(73, "        Installation für alle User");
    if (CheckBox1->isChecked())
        zeilen << tx(74, "        Desktop Verknüpfung erstellen");
    if (CheckBox5->isChecked())
        zeilen << tx(75, "        Autostart Verknüpfung erstellen");
    Zusammenfassung->setPlainText(zeilen.join(QChar('\n')));
}

void TSetup2::setupEnde(const QString& text)
{
    shell::MessageDlg(text + setup_detail::Absatz + tx(68, "Setup wird abgebrochen!"), shell::mtConfirmation,
                      QMessageBox::Ok);
    ablauf_.SetupBeendet();
    ablauf_.InstallationBeendet(false);
    FCanClose = true;
    close();
}

bool TSetup2::installieren()
{
    GroupBox1->show();
    ProgressBar1->setValue(0);
    repaint();
    WarteMilliSekunden(500);
    Schritt(10);

    const fs::path f = NormalerPfad(ablauf_.Ordner());
    std::error_code fehler;
    fs::create_directories(f, fehler);
    if (fehler || !fs::is_directory(f, fehler)) {
        setupEnde(tx(78, "Unerwarteter Fehler, das Installationsverzeichnis \"%s\" konnte nicht erstellt werden!")
                      .replace(QStringLiteral("%s"), PfadText(f)));
        return false;
    }
    Schritt(10);

    InstallWahl wahl;
    wahl.quelle = exeOrdner_ / SetupOrdnerName;
    wahl.ordner = f;
    wahl.sprache = ablauf_.Sprache();
    wahl.startmenue = links_.startmenue;
    wahl.menueName = Edit2->text().trimmed().toStdString();
    wahl.desktop = links_.desktop;
    wahl.desktopLink = CheckBox1->isChecked();
    wahl.autostart = links_.autostart;
    wahl.autostartLink = CheckBox5->isChecked();
    wahl.nummerieren = ablauf_.Nummerieren();
    wahl.registry = RegistryDatei();
    wahl.zeit = std::time(nullptr);
    // the applications and autostart folders are made when missing (desktops make them on
    // demand; the system's ones only with root, which "all users" needs); the desktop is taken
    // as it is
    fs::create_directories(wahl.startmenue, fehler);
    if (wahl.autostartLink)
        fs::create_directories(wahl.autostart, fehler);
    Beschaeftigt = true;
    ergebnis_ = Installieren(wahl);
    Beschaeftigt = false;
    // a chosen desktop or autostart link whose folder does not exist is a failed step too
    const auto ohneOrdner = [this](bool gewaehlt, const fs::path& link, const fs::path& ordner, InstallSchritt schritt) {
        if (gewaehlt && link.empty())
            ergebnis_.fehler.push_back({schritt, ordner.string() + ": the folder does not exist"});
    };
    ohneOrdner(wahl.desktopLink, ergebnis_.daten.desktopLink, wahl.desktop, InstallSchritt::DesktopLink);
    ohneOrdner(wahl.autostartLink, ergebnis_.daten.autostartLink, wahl.autostart, InstallSchritt::AutostartLink);
    Schritt(20);
    Schritt(5);
    Schritt(10);

    bool fehlerGemeldet = false;
    for (const InstallFehler& f : ergebnis_.fehler) {
        for (const auto& t : setup_detail::FehlerTexte) {
            if (t.schritt != f.schritt)
                continue;
            const QString text = MitTitel(tx(t.nummer, t.deutsch)) + setup_detail::Absatz + QString::fromStdString(f.text);
            if (f.schritt == InstallSchritt::Kopieren) {
                setupEnde(text);
                return false;
            }
            shell::MessageDlg(text, shell::mtConfirmation, QMessageBox::Ok);
            fehlerGemeldet = true;
        }
    }
    Schritt(30);
    WarteMilliSekunden(500);
    repaint();
    if (fehlerGemeldet)
        shell::MessageDlg(tx(110, "Setup wurde mit Fehlern beendet! Nicht alle Einstellungen konnten vorgenommen werden."),
                          shell::mtWarning, QMessageBox::Ok);
    else
        shell::MessageDlg(tx(98, "Setup hat alle Dateien erfolgreich installiert!"), shell::mtInformation, QMessageBox::Ok);
    GroupBox1->hide();
    return true;
}

void TSetup2::beenden()
{
    const fs::path f = NormalerPfad(ablauf_.Ordner());
    if (CheckBox2->isChecked() && ProgrammStarten)
        ProgrammStarten(f / ProgrammName);
    if (CheckBox3->isChecked() && HilfeOeffnen)
        HilfeOeffnen(f / HilfeSeite);
    FCanClose = true;
    close();
}

bool TSetup2::FrageSchliessen()
{
    const QString text = tx(54, "Das Programm ist noch nicht Installiert!") + setup_detail::Absatz +
                         tx(55, "Setup wirklich abbrechen?");
    return shell::MessageDlg(text, shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace veltocam::install
