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
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string_view>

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

// The texts of a failed step of the installation that does not end the setup: number and
// German wording.
struct FehlerText {
    InstallSchritt schritt;
    int nummer;
    const char* deutsch;
};
constexpr FehlerText FehlerTexte[] = {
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

// The name of a step's item in the final message's list of what was not done.
constexpr FehlerText SchrittNamen[] = {
    {InstallSchritt::Programme, 117, "Programmdateien"},
    {InstallSchritt::Sprache, 118, "Ini-Datei"},
    {InstallSchritt::Komponente, 119, "Nesting-Bibliothek"},
    {InstallSchritt::ProgrammLink, 120, "Programm-Verknüpfung"},
    {InstallSchritt::HilfeLink, 121, "Hilfe-Verknüpfung"},
    {InstallSchritt::DeinstallLink, 122, "Deinstallations-Verknüpfung"},
    {InstallSchritt::DesktopLink, 123, "Desktop-Verknüpfung"},
    {InstallSchritt::AutostartLink, 124, "Autostart-Verknüpfung"},
    {InstallSchritt::DeinstallDaten, 125, "Deinstallations-Informationen"},
    {InstallSchritt::Eintrag, 126, "Deinstallationseintrag"},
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
    : TAssistentFenster(QStringLiteral("Setup2")), dok_(exeOrdner, home, RegistryDatei(), ::geteuid() == 0)
{
    // the system's folders need root: without it "for all users" stays off and cannot be ticked
    dok_.LinkOrdnerSuchen = LinkOrdnerFuer;
    dok_.ProgrammStarten = [](const fs::path& programm) {
        // by argument vector, never through a shell
        QProcess::startDetached(PfadText(programm), {}, PfadText(programm.parent_path()));
    };
    dok_.HilfeOeffnen = [](const fs::path& seite) { QDesktopServices::openUrl(QUrl::fromLocalFile(PfadText(seite))); };
    seitenBauen();
    components::SpracheBeimErzeugen(this);
    zeigen();
    ListBoxSprache->setFocus();
}

void TSetup2::seitenBauen()
{
    // 1 language
    SprachSeiteBauen([this](int sprache) {
        dok_.SpracheWaehlen(sprache);
        components::SetzeSprache(sprache);
        zeigen();
    });
    ueberschriften_[0] = LabelWillkommen;
    QWidget* seite = nullptr;
    QVBoxLayout* layout = nullptr;

    // 2 agreement
    seite = NeueSeite("Panel2", ueberschriften_[1], QStringLiteral("Lizenz Vereinbarung"));
    ueberschriften_[1]->setObjectName(QStringLiteral("LabelLizenz"));
    layout = static_cast<QVBoxLayout*>(seite->layout());
    richEdit1_ = new QTextEdit(seite);
    richEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    richEdit1_->setReadOnly(true);
    layout->addWidget(richEdit1_, 1);
    radioButtonJa_ = new QRadioButton(QStringLiteral("&Ja, ich stimme der Vereinbarung zu"), seite);
    radioButtonJa_->setObjectName(QStringLiteral("RadioButtonJa"));
    radioButtonNein_ = new QRadioButton(QStringLiteral("&Nein, ich stimme der Vereinbarung nicht zu"), seite);
    radioButtonNein_->setObjectName(QStringLiteral("RadioButtonNein"));
    radioButtonNein_->setChecked(true);
    layout->addWidget(radioButtonJa_);
    layout->addWidget(radioButtonNein_);
    connect(radioButtonJa_, &QRadioButton::toggled, this, [this](bool an) {
        dok_.LizenzWaehlen(an);
        zeigen();
    });

    // 3 information
    seite = NeueSeite("Panel3", ueberschriften_[2], QStringLiteral("Informationen"));
    ueberschriften_[2]->setObjectName(QStringLiteral("LabelInformationen"));
    richEdit2_ = new QTextEdit(seite);
    richEdit2_->setObjectName(QStringLiteral("RichEdit2"));
    richEdit2_->setReadOnly(true);
    seite->layout()->addWidget(richEdit2_);

    // 4 install folder
    seite = NeueSeite("Panel4", ueberschriften_[3], QStringLiteral("Verzeichnisauswahl"));
    ueberschriften_[3]->setObjectName(QStringLiteral("LabelVerzeichnis"));
    layout = static_cast<QVBoxLayout*>(seite->layout());
    labelStandartOrdner_ = new QLabel(seite);
    labelStandartOrdner_->setObjectName(QStringLiteral("LabelStandartOrdner"));
    layout->addWidget(labelStandartOrdner_);
    auto* zeile = new QHBoxLayout;
    edit1_ = new QLineEdit(seite);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    zeile->addWidget(edit1_, 1);
    bitBtn1_ = new QPushButton(QStringLiteral("..."), seite);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setToolTip(QStringLiteral("Auswahl eines Ordners mit Netzwerkauswahl"));
    zeile->addWidget(bitBtn1_);
    layout->addLayout(zeile);
    connect(edit1_, &QLineEdit::textChanged, this, [this](const QString& text) { dok_.ordnerText = text.toStdString(); });
    auto* modell = new QFileSystemModel(seite);
    modell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modell->setRootPath(QStringLiteral("/"));
    directoryListBox1_ = new QTreeView(seite);
    directoryListBox1_->setObjectName(QStringLiteral("DirectoryListBox1"));
    directoryListBox1_->setModel(modell);
    for (int spalte = 1; spalte < modell->columnCount(); ++spalte)
        directoryListBox1_->hideColumn(spalte);
    directoryListBox1_->header()->hide();
    // opened down to the home folder
    for (fs::path weg = dok_.Home(); !weg.empty(); weg = weg.parent_path()) {
        directoryListBox1_->expand(modell->index(PfadText(weg)));
        if (weg == weg.root_path())
            break;
    }
    directoryListBox1_->setCurrentIndex(modell->index(PfadText(dok_.Home())));
    layout->addWidget(directoryListBox1_, 1);
    const auto gewaehlt = [this](const QString& ordner) {
        if (!ordner.isEmpty())
            edit1_->setText(PfadText(OrdnerVorschlag(fs::path(ordner.toStdString()))));
    };
    connect(directoryListBox1_, &QTreeView::clicked, this,
            [modell, gewaehlt](const QModelIndex& index) { gewaehlt(modell->filePath(index)); });
    connect(bitBtn1_, &QPushButton::clicked, this, [this, gewaehlt] {
        gewaehlt(QFileDialog::getExistingDirectory(this, tx(77, "Verzeichnis auswählen"), edit1_->text()));
    });

    // 5 options
    seite = NeueSeite("Panel6", ueberschriften_[4], QStringLiteral("Zusätzliche Einstellungen"));
    ueberschriften_[4]->setObjectName(QStringLiteral("LabelEinstellungen"));
    layout = static_cast<QVBoxLayout*>(seite->layout());
    checkBox1_ = new QCheckBox(QStringLiteral("&Desktop Verknüpfung erstellen"), seite);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
    checkBox4_ = new QCheckBox(QStringLiteral("&Installation für alle User (Startmenü, Desktop und Autostart)"), seite);
    checkBox4_->setObjectName(QStringLiteral("CheckBox4"));
    checkBox4_->setEnabled(dok_.AlleBenutzerMoeglich());
    checkBox5_ = new QCheckBox(QStringLiteral("A&utostart Verknüpfung erstellen"), seite);
    checkBox5_->setObjectName(QStringLiteral("CheckBox5"));
    for (QCheckBox* box : {checkBox1_, checkBox4_, checkBox5_})
        layout->addWidget(box);
    layout->addStretch(1);
    connect(checkBox1_, &QCheckBox::toggled, this, [this](bool an) { dok_.desktopLink = an; });
    connect(checkBox4_, &QCheckBox::toggled, this, [this](bool an) { dok_.alleBenutzer = an; });
    connect(checkBox5_, &QCheckBox::toggled, this, [this](bool an) { dok_.autostartLink = an; });

    // 6 start-menu folder
    seite = NeueSeite("Panel5", ueberschriften_[5], QStringLiteral("Startmenü Ordner"));
    ueberschriften_[5]->setObjectName(QStringLiteral("LabelStartmenue"));
    layout = static_cast<QVBoxLayout*>(seite->layout());
    labelStandartVerkn_ = new QLabel(seite);
    labelStandartVerkn_->setObjectName(QStringLiteral("LabelStandartVerkn"));
    layout->addWidget(labelStandartVerkn_);
    edit2_ = new QLineEdit(seite);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    layout->addWidget(edit2_);
    listBoxStartMenue_ = new QListWidget(seite);
    listBoxStartMenue_->setObjectName(QStringLiteral("ListBoxStartMenue"));
    layout->addWidget(listBoxStartMenue_, 1);
    connect(edit2_, &QLineEdit::textChanged, this, [this](const QString& text) { dok_.menueName = text.toStdString(); });
    connect(listBoxStartMenue_, &QListWidget::itemClicked, this, [this](QListWidgetItem* eintrag) {
        dok_.StartmenueWaehlen(eintrag->text().toStdString());
        zeigen();
    });

    // 7 summary
    seite = NeueSeite("Panel7", ueberschriften_[6], QStringLiteral("Bereit zum Installieren"));
    ueberschriften_[6]->setObjectName(QStringLiteral("LabelBereit"));
    zusammenfassung_ = ZusammenfassungBauen(seite, QStringLiteral("Installationsstatus"));

    // 8 closing information
    seite = NeueSeite("Panel8", ueberschriften_[7], QStringLiteral("Abschließende Informationen"));
    ueberschriften_[7]->setObjectName(QStringLiteral("LabelAbschluss"));
    richEdit3_ = new QTextEdit(seite);
    richEdit3_->setObjectName(QStringLiteral("RichEdit3"));
    richEdit3_->setReadOnly(true);
    seite->layout()->addWidget(richEdit3_);

    // 9 finish
    seite = NeueSeite("Panel9", ueberschriften_[8], QString());
    labelEnde1_ = ueberschriften_[8];
    labelEnde1_->setObjectName(QStringLiteral("LabelEnde1"));
    layout = static_cast<QVBoxLayout*>(seite->layout());
    labelEnde2_ = new QLabel(seite);
    labelEnde2_->setObjectName(QStringLiteral("LabelEnde2"));
    labelEnde2_->setWordWrap(true);
    layout->addWidget(labelEnde2_);
    checkBox2_ = new QCheckBox(seite);
    checkBox2_->setObjectName(QStringLiteral("CheckBox2"));
    checkBox3_ = new QCheckBox(seite);
    checkBox3_->setObjectName(QStringLiteral("CheckBox3"));
    layout->addWidget(checkBox2_);
    layout->addWidget(checkBox3_);
    layout->addStretch(1);
    connect(checkBox2_, &QCheckBox::toggled, this, [this](bool an) { dok_.programmStarten = an; });
    connect(checkBox3_, &QCheckBox::toggled, this, [this](bool an) { dok_.hilfeOeffnen = an; });
}

void TSetup2::TexteSetzen()
{
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(MitTitel(QStringLiteral("Setup %s")));
    LabelWillkommen->setText(MitTitel(tx(26, "Willkommen zum Installationsassistenten vom \"%s\"")));
    LabelIntro->setText(MitTitel(tx(27, "Dieser Assistent installiert %s auf Ihrem Computer. Beenden Sie bitte alle "
                                        "anderen Programme, bevor Sie fortfahren.")));
    setWindowTitle(MitTitel(tx(28, "Setup - %s")));
    labelEnde1_->setText(MitTitel(tx(29, "Die Installation von %s ist abgeschlossen")));
    endeTextSetzen();
    checkBox2_->setText(MitTitel(tx(31, "&Programm %s jetzt starten")));
    checkBox3_->setText(MitTitel(tx(32, "&Hilfe für %s jetzt öffnen")));
    zeigen();
}

void TSetup2::endeTextSetzen()
{
    // only the links that were made are offered for starting the program
    QString start;
    const InstallErgebnis& e = dok_.Ergebnis();
    const bool menue = e.LinkGemacht(InstallSchritt::ProgrammLink);
    const bool desktop = e.LinkGemacht(InstallSchritt::DesktopLink);
    if (menue && desktop)
        start = tx(134, "Das Programm kann über die Verknüpfungen im Startmenü und auf dem Desktop gestartet werden.");
    else if (menue)
        start = tx(135, "Das Programm kann über die Verknüpfung im Startmenü gestartet werden.");
    else if (desktop)
        start = tx(136, "Das Programm kann über die Verknüpfung auf dem Desktop gestartet werden.");
    else if (!e.daten.ordner.empty())
        start = Formatiert(tx(137, "Das Programm kann mit %s gestartet werden."),
                           {(e.daten.ordner / ProgrammName).string()});
    QStringList saetze{MitTitel(tx(30, "%s wurde auf Ihrem Computer installiert."))};
    if (!start.isEmpty())
        saetze << start;
    saetze << tx(138, "Klicken Sie auf \"Beenden\", um Setup zu verlassen.");
    labelEnde2_->setText(saetze.join(QChar(' ')));
}

QString TSetup2::grundZeile(const InstallFehler& f) const
{
    const std::string pfad = f.pfad.string();
    switch (f.grund) {
    case InstallGrund::OrdnerFehlt:
        return Formatiert(tx(127, "%s: den Ordner gibt es nicht"), {pfad});
    case InstallGrund::NichtRegistriert:
        return Formatiert(tx(128, "%s: konnte nicht registriert werden"), {pfad});
    case InstallGrund::KeinOrdnerName:
        return Formatiert(tx(129, "%s: kein gültiger Ordnername"), {pfad});
    case InstallGrund::PfadNichtImLink:
        return Formatiert(tx(130, "%s: der Pfad kann nicht in einer Verknüpfung stehen"), {pfad});
    case InstallGrund::System:
        break;
    }
    return Formatiert(tx(131, "%s: Fehler des Systems (%s)"), {pfad, f.system});
}

namespace setup_detail {

// Sets a widget's value from the document without handing it back as an input.
template <typename Widget, typename Setzen>
void ohneEcho(Widget* widget, Setzen setzen)
{
    const QSignalBlocker sperre(widget);
    setzen();
}

} // namespace setup_detail

void TSetup2::zeigen()
{
    const SetupAblauf& ablauf = dok_.Ablauf();
    Seiten->setCurrentIndex(static_cast<int>(ablauf.Seite()) - 1);
    Weiter->setEnabled(ablauf.WeiterAn());
    switch (ablauf.WeiterBeschriftung()) {
    case WeiterText::Weiter:
    case WeiterText::WeiterNachInstallation:
        Weiter->setText(tx(64, "&Weiter"));
        break;
    case WeiterText::Installieren:
        Weiter->setText(tx(63, "&Installieren"));
        break;
    case WeiterText::Beenden:
        Weiter->setText(tx(65, "&Beenden"));
        break;
    }
    Zurueck->setVisible(ablauf.ZurueckSichtbar());
    Zurueck->setEnabled(ablauf.ZurueckAn());
    Abbrechen->setVisible(ablauf.AbbrechenSichtbar());
    Abbrechen->setEnabled(ablauf.AbbrechenAn());

    using setup_detail::ohneEcho;
    {
        const QSignalBlocker ja(radioButtonJa_), nein(radioButtonNein_);
        (ablauf.LizenzAngenommen() ? radioButtonJa_ : radioButtonNein_)->setChecked(true);
    }
    const QString ordner = QString::fromStdString(dok_.ordnerText);
    if (edit1_->text() != ordner)
        ohneEcho(edit1_, [&] { edit1_->setText(ordner); });
    labelStandartOrdner_->setText(
        tx(56, "Der Standard Pfad ist : %s (Empfohlen)").replace(QStringLiteral("%s"), PfadText(dok_.StandardOrdner())));
    ohneEcho(checkBox1_, [&] { checkBox1_->setChecked(dok_.desktopLink); });
    ohneEcho(checkBox4_, [&] { checkBox4_->setChecked(dok_.alleBenutzer); });
    ohneEcho(checkBox5_, [&] { checkBox5_->setChecked(dok_.autostartLink); });
    labelStandartVerkn_->setText(tx(62, "Der Standard Ordner ist : ") +
                                 QString::fromStdString(ablauf.StartmenueVorschlag()));
    const QString menue = QString::fromStdString(dok_.menueName);
    if (edit2_->text() != menue)
        ohneEcho(edit2_, [&] { edit2_->setText(menue); });
    QStringList liste;
    for (const std::string& name : dok_.StartmenueOrdner())
        liste << QString::fromStdString(name);
    QStringList gezeigt;
    for (int i = 0; i < listBoxStartMenue_->count(); ++i)
        gezeigt << listBoxStartMenue_->item(i)->text();
    if (gezeigt != liste) {
        listBoxStartMenue_->clear();
        listBoxStartMenue_->addItems(liste);
    }
    ohneEcho(checkBox2_, [&] { checkBox2_->setChecked(dok_.programmStarten); });
    ohneEcho(checkBox3_, [&] { checkBox3_->setChecked(dok_.hilfeOeffnen); });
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
    const SetupAktion aktion = dok_.Weiter(fragen);
    const fs::path quelle = dok_.Quelle();
    const int sprache = dok_.Ablauf().Sprache();
    switch (aktion) {
    case SetupAktion::Keine:
    case SetupAktion::OrdnerVorschlagen:
    case SetupAktion::StartmenueFuellen:
        break;
    case SetupAktion::LizenzLaden:
        if (!LadeRtfText(richEdit1_, quelle / LizenzTextName(sprache))) {
            setupEnde(tx(67, "Unerwarteter Fehler, die Lizenzdatei kann nicht geöffnet werden!"));
            return;
        }
        break;
    case SetupAktion::InstallTextLaden:
        LadeRtfText(richEdit2_, quelle / InstallTextName(sprache));
        break;
    case SetupAktion::Zusammenfassen:
        zusammenfassen();
        break;
    case SetupAktion::Installieren:
        zeigen();
        installieren();
        if (dok_.SetupAbgebrochen())
            return;
        LadeRtfText(richEdit3_, quelle / LiesMichTextName(sprache), [this](std::string_view rtf) {
            return LiesMichText(rtf, dok_.Ergebnis().LinkGemacht(InstallSchritt::DesktopLink));
        });
        break;
    case SetupAktion::Beenden:
        Schliessen();
        return;
    }
    zeigen();
}

void TSetup2::ZurueckClick()
{
    dok_.Zurueck();
    zeigen();
}

void TSetup2::zusammenfassen()
{
    const QString acht(8, QChar(' '));
    QStringList zeilen;
    zeilen << tx(69, "Zusammenfassung:") << QString() << tx(70, "    Installationsverzeichnis:")
           << acht + QString::fromStdString(dok_.ordnerText).trimmed() << QString() << tx(71, "    Startmenüordner:")
           << acht + PfadText(dok_.Startmenue()) << QString() << tx(72, "    Sonstige Einstellungen:");
    if (dok_.alleBenutzer)
        zeilen << tx(73, "        Installation für alle User");
    if (dok_.desktopLink)
        zeilen << tx(74, "        Desktop Verknüpfung erstellen");
    if (dok_.autostartLink)
        zeilen << tx(75, "        Autostart Verknüpfung erstellen");
    zusammenfassung_->setPlainText(zeilen.join(QChar('\n')));
}

void TSetup2::setupEnde(const QString& text)
{
    shell::MessageDlg(text + setup_detail::Absatz + tx(68, "Setup wird abgebrochen!"), shell::mtConfirmation,
                      QMessageBox::Ok);
    dok_.SetupBeenden();
    Schliessen();
}

void TSetup2::installieren()
{
    GroupBox1->show();
    ProgressBar1->setValue(0);
    repaint();
    WarteMilliSekunden(500);
    Schritt(10);
    Schritt(10);
    Beschaeftigt = true;
    const InstallErgebnis& ergebnis = dok_.Installieren(std::time(nullptr));
    Beschaeftigt = false;
    Schritt(20);
    Schritt(5);
    Schritt(10);

    // Each failed step has its message; the final message names every one of them again.
    QStringList nichtGemacht;
    for (const InstallFehler& f : ergebnis.fehler) {
        if (f.schritt == InstallSchritt::Ordner) {
            setupEnde(Formatiert(tx(78, "Unerwarteter Fehler, das Installationsverzeichnis \"%s\" konnte nicht erstellt "
                                        "werden!"),
                                 {f.pfad.string()}) +
                      setup_detail::Absatz + grundZeile(f));
            return;
        }
        if (f.schritt == InstallSchritt::Kopieren) {
            setupEnde(tx(79, "Unerwarteter Fehler, die Installationsdateien konnten nicht Kopiert werden!") +
                      setup_detail::Absatz + grundZeile(f));
            return;
        }
        const bool linkOrdnerFehlt = f.grund == InstallGrund::OrdnerFehlt &&
                                     (f.schritt == InstallSchritt::DesktopLink || f.schritt == InstallSchritt::AutostartLink);
        if (linkOrdnerFehlt) {
            // a home without a desktop or autostart folder is nothing unexpected
            const QString text = f.schritt == InstallSchritt::DesktopLink
                ? tx(132, "Die Desktop-Verknüpfung wurde nicht erstellt: den Ordner %s gibt es nicht.")
                : tx(133, "Die Autostart-Verknüpfung wurde nicht erstellt: den Ordner %s gibt es nicht.");
            shell::MessageDlg(Formatiert(text, {f.pfad.string()}), shell::mtInformation, QMessageBox::Ok);
        } else {
            for (const auto& t : setup_detail::FehlerTexte)
                if (t.schritt == f.schritt)
                    shell::MessageDlg(MitTitel(tx(t.nummer, t.deutsch)) + setup_detail::Absatz + grundZeile(f),
                                      shell::mtConfirmation, QMessageBox::Ok);
        }
        for (const auto& n : setup_detail::SchrittNamen)
            if (n.schritt == f.schritt)
                nichtGemacht << tx(n.nummer, n.deutsch) + QStringLiteral(": ") + grundZeile(f);
    }
    Schritt(30);
    WarteMilliSekunden(500);
    repaint();
    // entries left out of a linked settings folder are named as the uninstaller names them
    QStringList zeilen;
    for (const VerlinkterEintrag& e : ergebnis.nichtEingetragen)
        zeilen << Formatiert(e.art == VerlinkterEintrag::Art::Registrierung
                                 ? tx(114, "%s: die Registrierung von %s, nicht durch die Verknüpfung %s geschrieben")
                                 : tx(115, "%s: der Deinstallationseintrag für %s, nicht durch die Verknüpfung %s "
                                           "geschrieben"),
                             {e.datei.string(), e.genannt.string(), e.link.string()});
    const QString bericht =
        BerichtListe(tx(116, "Nicht vorgenommen:"), nichtGemacht) +
        BerichtListe(tx(113, "Nicht eingetragen, weil der Einstellungsordner eine symbolische Verknüpfung ist "
                             "(ihr Ziel bleibt, wie es ist):"),
                     zeilen);
    if (!bericht.isEmpty())
        shell::MessageDlg(tx(110, "Setup wurde mit Fehlern beendet! Nicht alle Einstellungen konnten vorgenommen werden.") +
                              QChar('\n') + bericht,
                          shell::mtWarning, QMessageBox::Ok);
    else
        shell::MessageDlg(tx(98, "Setup hat alle Dateien erfolgreich installiert!"), shell::mtInformation, QMessageBox::Ok);
    endeTextSetzen();
    GroupBox1->hide();
}

bool TSetup2::FrageSchliessen()
{
    const QString text = tx(54, "Das Programm ist noch nicht Installiert!") + setup_detail::Absatz +
                         tx(55, "Setup wirklich abbrechen?");
    return shell::MessageDlg(text, shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace veltocam::install
