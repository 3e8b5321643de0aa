#include "shell/options_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <string>

#include "components/language.h"
#include "platform/error_hook.h"
#include "platform/extension_lists.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/explorer_options.h"
#include "shell/main_window.h"
#include "shell/passwords.h"
#include "shell/placement.h"
#include "shell/program_icons.h"
#include "shell/settings_files.h"
#include "shell/visual_style.h"
#include "shell/window_texts.h"

namespace veltocam::shell {

namespace options_detail {

QString TxOpt(int nummer, const char* deutsch)
{
    return ModulText("Optionen", nummer, deutsch);
}

// The ten extension groups: Id, caption and description texts, the list they edit.
struct TEndungsGruppe {
    int Id;
    int Text;
    const char* Deutsch;
    int Beschreibung;
    const char* DeutschB;
    std::string platform::Dateiendungslisten::*Liste;
};

const TEndungsGruppe EndungsGruppen[] = {
    {1100, 63, "Text Dateiendungen", 64, "für Text Dateien (Haken=Aktiv)", &platform::Dateiendungslisten::TexteExtSt},
    {1200, 65, "Bild Dateiendungen", 66, "für Bild Dateien (Haken=Aktiv)", &platform::Dateiendungslisten::BilderExtSt},
    {1300, 67, "PDF Dateiendungen", 68, "für PDF Dateien (Haken=Aktiv)", &platform::Dateiendungslisten::PDFExtSt},
    {1400, 69, "OLE Dateiendungen", 70, "für OLE (ActiveX) Dateien (Haken=Aktiv)", &platform::Dateiendungslisten::OleExtSt},
    {1500, 71, "Media Dateiendungen", 72, "für Media Dateien (Haken=Aktiv)", &platform::Dateiendungslisten::MediaExtSt},
    {1600, 73, "Zip Dateiendungen", 74, "für Zip (Archiv) Dateien (Haken=Aktiv)", &platform::Dateiendungslisten::ZipExtSt},
    {1700, 75, "HEX Dateiendungen", 76, "für Hex (Binär) Dateien (Haken=Aktiv)", &platform::Dateiendungslisten::HEXExtSt},
    {1800, 77, "DXF Dateiendungen", 78, "für Konvertierungs Dateien (Haken=Aktiv)", &platform::Dateiendungslisten::DXFExtSt},
    {1900, 79, "CNC Dateiendungen", 80, "für CNC Konvertierte Dateien (Haken=Aktiv)", &platform::Dateiendungslisten::NCPExtSt},
    {2000, 81, "DXF-Selektierte Dateiendung", 82,
     "für Selektierte Konvertierungs Datei, bitte nur eine angeben! (Haken=Aktiv)", &platform::Dateiendungslisten::SELExtSt},
};

const TEndungsGruppe* GruppeZuId(int id)
{
    for (const auto& g : EndungsGruppen)
        if (g.Id == id)
            return &g;
    return nullptr;
}

// The groups that take new entries and lose entries: text to HEX.
bool GruppeVeraenderbar(int gruppe)
{
    return gruppe >= 1100 && gruppe <= 1700;
}

// The Boolean options by Id.
bool* OptionsWert(ProgrammEinstellungen& e, int id)
{
    switch (id) {
    case 61: return &e.SystemOrdnerAusblenden;
    case 62: return &e.VersteckteOrdnerAusblenden;
    case 63: return &e.CheckboxFuerSelektion;
    case 64: return &e.DateiUndOrdnerTipsAnzeigen;
    case 65: return &e.OrdnerAutoExpand;
    case 11: return &e.XPStyleAktivieren;
    case 12: return &e.KurzhinweiseAnzeigen;
    case 16: return &e.UserOptionenJederUser;
    case 17: return &e.DialogfensterAnMausposition;
    case 21: return &e.ContextMenuZipEntpackVisible;
    case 31: return &e.AnsichtHauptFensterPosUndGroeseSichern1;
    case 32: return &e.AnsichtAllesSichern1;
    case 33: return &e.AnsichtFensterPosUndGroeseSichern1;
    case 34: return &e.AnsichtFensterAufteilungSichern1;
    case 35: return &e.AnsichtPfadEinstellungenSichern1;
    case 37: return &e.AnsichtKonverterEinstelungenSichern1;
    case 38: return &e.BildAnsichtPosUndGroeseMerken;
    case 39: return &e.DruckEinrichtenPosUndGroeseMerken;
    case 40: return &e.VergleichFensterPosUndGroeseMerken;
    case 41: return &e.AnsichtExplorerBeimLadenAusblenden1;
    case 42: return &e.DialogVariantenauswahlvordemLaden1;
    case 43: return &e.AnsichtGrafikEinstellungenSichern1;
    case 81: return &e.DeactivateRenderingContextSwapBuffers;
    default: return nullptr;
    }
}

// In-place editing: only the caption column, and only of editable nodes; the new text goes
// through the dialog's rule.
class TOptionenEditor : public QStyledItemDelegate {
public:
    explicit TOptionenEditor(TOptionen& dialog) : QStyledItemDelegate(dialog.TabelleS), dialog_(dialog) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != 0 || !index.data(TOptionen::RolleEditierbar).toBool())
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        QTreeWidgetItem* knoten = dialog_.TabelleS->itemFromIndex(index);
        if (!edit || !knoten)
            return;
        ImEreignis(dialog_.TabelleS, [&] { knoten->setText(0, dialog_.TabelleSNewText(knoten, edit->text())); });
    }

private:
    TOptionen& dialog_;
};

bool Angehakt(const QTreeWidgetItem* k)
{
    return k->checkState(0) == Qt::Checked;
}

} // namespace options_detail

using options_detail::TxOpt;

TOptionen::TOptionen(QWidget* parent) : QDialog(parent ? parent : HauptFormular())
{
    setObjectName(QStringLiteral("Optionen"));
    setWindowTitle(QStringLiteral("Programm Optionen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    SetzeFensterHilfe(this, 7101);

    auto knopf = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };

    PageControlO = new QTabWidget(this);
    PageControlO->setObjectName(QStringLiteral("PageControlO"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControlO->addTab(TabSheet1, QStringLiteral("&User Optionen"));
    PageControlO->addTab(TabSheet2, QStringLiteral("Sprache/Language"));
    PageControlO->addTab(TabSheet3, QStringLiteral("Master-Passwort"));

    // page "&User Optionen"
    TabelleS = new QTreeWidget(TabSheet1);
    TabelleS->setObjectName(QStringLiteral("TabelleS"));
    TabelleS->setColumnCount(2);
    TabelleS->setHeaderLabels({QStringLiteral("Option"), QStringLiteral("Beschreibung")});
    TabelleS->setColumnWidth(0, 350);
    TabelleS->setColumnWidth(1, 900);
    TabelleS->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    TabelleS->setItemDelegate(new options_detail::TOptionenEditor(*this));
    BitBtn2 = knopf("BitBtn2", QStringLiteral("Bearbeiten"));
    BitBtn3 = knopf("BitBtn3", QStringLiteral("Neu"));
    BitBtn4 = knopf("BitBtn4", QStringLiteral("Löschen"));
    BitBtn5 = knopf("BitBtn5", QStringLiteral("+"));
    BitBtn5->setToolTip(QStringLiteral("Alle aufklappen"));
    BitBtn6 = knopf("BitBtn6", QStringLiteral("-"));
    BitBtn6->setToolTip(QStringLiteral("Alle zuklappen"));
    auto* seite1 = new QVBoxLayout(TabSheet1);
    seite1->addWidget(TabelleS, 1);
    auto* baumKnoepfe = new QHBoxLayout;
    for (QPushButton* b : {BitBtn2, BitBtn3, BitBtn4})
        baumKnoepfe->addWidget(b);
    baumKnoepfe->addStretch(1);
    baumKnoepfe->addWidget(BitBtn5);
    baumKnoepfe->addWidget(BitBtn6);
    seite1->addLayout(baumKnoepfe);

    // page "Sprache/Language"
    GroupBox1 = new QGroupBox(QStringLiteral(" Standard Sprache "), TabSheet2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioButtonDE = new QRadioButton(QStringLiteral("DE Deutsch"), GroupBox1);
    RadioButtonDE->setObjectName(QStringLiteral("RadioButtonDE"));
    RadioButtonEN = new QRadioButton(QStringLiteral("EN Englisch"), GroupBox1);
    RadioButtonEN->setObjectName(QStringLiteral("RadioButtonEN"));
    auto* gruppe = new QVBoxLayout(GroupBox1);
    gruppe->addWidget(RadioButtonDE);
    gruppe->addWidget(RadioButtonEN);
    auto* seite2 = new QVBoxLayout(TabSheet2);
    seite2->addWidget(GroupBox1);
    seite2->addStretch(1);

    // page "Master-Passwort": the value is typed twice and never shown
    LabelMasterZustand = new QLabel(TabSheet3);
    LabelMasterZustand->setObjectName(QStringLiteral("LabelMasterZustand"));
    EditMaster = new QLineEdit(TabSheet3);
    EditMaster->setObjectName(QStringLiteral("EditMaster"));
    EditMaster->setEchoMode(QLineEdit::Password);
    EditMasterW = new QLineEdit(TabSheet3);
    EditMasterW->setObjectName(QStringLiteral("EditMasterW"));
    EditMasterW->setEchoMode(QLineEdit::Password);
    CheckBoxMasterLoeschen = new QCheckBox(QStringLiteral("Master-Passwort löschen"), TabSheet3);
    CheckBoxMasterLoeschen->setObjectName(QStringLiteral("CheckBoxMasterLoeschen"));
    auto* label1 = new QLabel(QStringLiteral("Neues Master-Passwort eingeben:"), TabSheet3);
    label1->setObjectName(QStringLiteral("LabelMaster1"));
    auto* label2 = new QLabel(QStringLiteral("Neues Master-Passwort wiederholen:"), TabSheet3);
    label2->setObjectName(QStringLiteral("LabelMaster2"));
    auto* seite3 = new QFormLayout(TabSheet3);
    seite3->addRow(LabelMasterZustand);
    seite3->addRow(label1, EditMaster);
    seite3->addRow(label2, EditMasterW);
    seite3->addRow(CheckBoxMasterLoeschen);
    connect(CheckBoxMasterLoeschen, &QCheckBox::toggled, this, [this](bool an) {
        EditMaster->setEnabled(!an);
        EditMasterW->setEnabled(!an);
    });

    BitBtn1 = knopf("BitBtn1", QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn7 = knopf("BitBtn7", QStringLiteral("Abbrechen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControlO, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(BitBtn1);
    unten->addWidget(BitBtn7);
    layout->addLayout(unten);

    connect(BitBtn1, &QPushButton::clicked, this, MitBericht(BitBtn1, this, &TOptionen::BitBtn1Click));
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, MitBericht(BitBtn2, this, &TOptionen::BitBtn2Click));
    connect(BitBtn3, &QPushButton::clicked, this, MitBericht(BitBtn3, this, &TOptionen::BitBtn3Click));
    connect(BitBtn4, &QPushButton::clicked, this, MitBericht(BitBtn4, this, &TOptionen::BitBtn4Click));
    connect(BitBtn5, &QPushButton::clicked, TabelleS, &QTreeWidget::expandAll);
    connect(BitBtn6, &QPushButton::clicked, TabelleS, &QTreeWidget::collapseAll);
    connect(TabelleS, &QTreeWidget::currentItemChanged, this, MitBericht(TabelleS, [this] { TabelleSChange(); }));
    // only a click of the user switches the language (not the check set by FormActivate)
    connect(RadioButtonDE, &QRadioButton::clicked, this, MitBericht(RadioButtonDE, this, &TOptionen::RadioButtonDEClick));
    connect(RadioButtonEN, &QRadioButton::clicked, this, MitBericht(RadioButtonEN, this, &TOptionen::RadioButtonENClick));
    connect(PageControlO, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == 0)
            TabelleS->setFocus();
    });

    // FormCreate: three fifths of the monitor wide, three quarters high, centred
    if (const QScreen* schirm = (parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen())) {
        const QRect m = schirm->availableGeometry();
        const int breite = m.width() / 5 * 3;
        const int hoehe = m.height() / 4 * 3;
        setGeometry(m.left() + (m.width() - breite) / 2, m.top() + (m.height() - hoehe - 30) / 2, breite, hoehe);
    }
    FormActivate(true);
    components::SpracheBeimErzeugen(this);
}

bool TOptionen::event(QEvent* e)
{
    if (const auto* s = components::SprachUmschaltenEvent::aus(e)) {
        if (components::SprachUmschaltenVorbereiten(this, *s))
            ImEreignis(this, [this] {
                FormActivate(false);
                MasterZustandZeigen();
            });
        return true;
    }
    return QDialog::event(e);
}

void TOptionen::showEvent(QShowEvent* e)
{
    ImEreignis(this, [&] {
        QDialog::showEvent(e);
        if (!e->spontaneous()) {
            // Large enough for the option names and a readable part of their descriptions,
            // as far as the screen allows.
            QSize groesse = size().expandedTo(QSize(800, 560));
            if (const QScreen* s = screen())
                groesse = groesse.boundedTo(s->availableGeometry().size() * 9 / 10);
            resize(groesse);
            FormPositionieren(this, false);
        }
    });
}

void TOptionen::done(int r)
{
    // FormCloseQuery: a language tried here and not stored is taken back
    if (components::AktSprache != SpracheBeimOeffnen)
        components::SetzeSprache(SpracheBeimOeffnen);
    QDialog::done(r);
}

// ---- the tree ----

QTreeWidgetItem* TOptionen::SetzeHauptNode(int id, int bild, int text, const char* deutsch, int beschreibung,
                                           const char* deutschB)
{
    auto* k = new QTreeWidgetItem(TabelleS);
    k->setText(0, TxOpt(text, deutsch));
    k->setText(1, TxOpt(beschreibung, deutschB));
    k->setData(0, RolleId, id);
    k->setData(0, RolleArt, ArtOption);
    k->setData(0, RolleEditierbar, false);
    k->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (bild >= 0) {
        k->setIcon(0, ProgrammBild(bild));
        k->setIcon(1, ProgrammBild(bild));
    }
    return k;
}

QTreeWidgetItem* TOptionen::SetzeOptionNode(QTreeWidgetItem* eltern, int id, int text, const char* deutsch,
                                            int beschreibung, const char* deutschB, bool angehakt)
{
    auto* k = new QTreeWidgetItem(eltern);
    k->setText(0, TxOpt(text, deutsch));
    k->setText(1, TxOpt(beschreibung, deutschB));
    k->setData(0, RolleId, id);
    k->setData(0, RolleArt, ArtOption);
    k->setData(0, RolleEditierbar, false);
    k->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    k->setCheckState(0, angehakt ? Qt::Checked : Qt::Unchecked);
    return k;
}

QTreeWidgetItem* TOptionen::NeuerEintrag(QTreeWidgetItem* eltern, int index, int gruppe)
{
    auto* k = new QTreeWidgetItem;
    eltern->insertChild(index, k);
    k->setText(1, TxOpt(83, "(Haken=Aktiv)"));
    k->setData(0, RolleId, gruppe + 10);
    k->setData(0, RolleArt, ArtEndung);
    k->setData(0, RolleEditierbar, true);
    k->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    return k;
}

void TOptionen::SetzeDateiendungenNodes(QTreeWidgetItem* eltern, int id)
{
    const auto* g = options_detail::GruppeZuId(id);
    if (!g)
        return;
    const std::string& liste = platform::Dateiendungen().*(g->Liste);
    QTreeWidgetItem* gruppe = SetzeOptionNode(eltern, id, g->Text, g->Deutsch, g->Beschreibung, g->DeutschB,
                                              liste.empty() || liste.front() != '0');
    try {
        std::string_view rest = liste;
        rest.remove_prefix(std::min<std::size_t>(2, rest.size()));
        for (auto komma = rest.find(','); komma != std::string_view::npos; komma = rest.find(',')) {
            const std::string_view eintrag = rest.substr(0, komma);
            if (eintrag.empty())
                throw std::runtime_error("leerer Eintrag");
            QTreeWidgetItem* k = NeuerEintrag(gruppe, gruppe->childCount(), id);
            k->setText(0, platform::cp1252ZuQString(eintrag.substr(1)));
            k->setCheckState(0, eintrag.front() != '0' ? Qt::Checked : Qt::Unchecked);
            rest.remove_prefix(komma + 1);
        }
        if (!rest.empty())
            throw std::runtime_error("Eintrag ohne Komma");
    } catch (const std::exception&) {
        // the nodes built so far stay; the list is reported as faulty
        platform::AusnahmeBerichten("Optionen: " + platform::qStringZuCp1252(gruppe->text(0)));
        FehlerProtokollSchreiben(1200, windowTitle(),
                                 TxOpt(84, "Fehler (403) Die Programm-Optionen-Datei(INI) ist Fehlerhaft!") + QStringLiteral("\n\r")
                                     + FormatS(TxOpt(85, "Im Bereich \"Einlesen der Dateiendungen %s\" ist ein Lesefehler aufgetreten"),
                                               {gruppe->text(0)})
                                     + QStringLiteral("\n\r") + TxOpt(86, "Überprüfen Sie die Programm Optionen!"));
    }
}

void TOptionen::FormActivate(bool mitSender)
{
    baut_ = true;
    if (mitSender) {
        SpracheBeimOeffnen = components::AktSprache;
        RadioButtonDE->setChecked(SpracheBeimOeffnen == 1);
        RadioButtonEN->setChecked(SpracheBeimOeffnen == 2);
        PageControlO->setCurrentIndex(0);
        MasterZustandZeigen();
    }
    TabelleS->clear();
    SetzeKopfStil(TabelleS->header(), Einstellungen().XPStyleAktivieren);
    const ProgrammEinstellungen& e = Einstellungen();
    auto* dateien = SetzeHauptNode(60, 113, 4, "Dateien/Ordner", 5, "Dateien und Ordner Einstellungen");
    SetzeOptionNode(dateien, 61, 6, "Geschützte Systemordner/Dateien ausblenden", 7,
                    "Bei Aktivierung werden geschützte Systemordner und Dateien nicht angezeigt", e.SystemOrdnerAusblenden);
    SetzeOptionNode(dateien, 62, 8, "Versteckte Ordner/Dateien ausblenden", 9,
                    "Bei Aktivierung werden versteckte Ordner und Dateien nicht angezeigt", e.VersteckteOrdnerAusblenden);
    SetzeOptionNode(dateien, 63, 10, "Kontrollkästchen zur Auswahl von Elementen anzeigen", 11,
                    "Bei Aktivierung zeigt die Dateiliste vor jedem Element ein Kontrollkästchen", e.CheckboxFuerSelektion);
    SetzeOptionNode(dateien, 64, 12, "Datei und Ordner Tipps anzeigen", 13,
                    "Bei Aktivierung werden Hinweise zu Dateien und Ordnern angezeigt", e.DateiUndOrdnerTipsAnzeigen);
    SetzeOptionNode(dateien, 65, 14, "Ordner Automatisch auf Unterordner erweitern", 15,
                    "Bei Aktivierung wird ein gewählter Ordner im Ordnerbaum automatisch geöffnet", e.OrdnerAutoExpand);

    auto* sonstiges = SetzeHauptNode(10, 68, 16, "Sonstiges", 17, "Sonstige Einstellungen");
    SetzeOptionNode(sonstiges, 11, 18, "XP/Vista-Style aktivieren", 19, "Bei Aktivierung wird der Stil des Systems verwendet",
                    e.XPStyleAktivieren);
    SetzeOptionNode(sonstiges, 12, 20, "Kurzhinweise anzeigen", 21, "Bei Aktivierung werden Kurzhinweise angezeigt",
                    e.KurzhinweiseAnzeigen);
    SetzeOptionNode(sonstiges, 13, 22, "Veltofenster Bohren beim Start öffnen", 23,
                    "Bei Aktivierung wird das Fenster automatisch angezeigt", e.AutoStartFenster == 1 || e.AutoStartFenster == 3);
    SetzeOptionNode(sonstiges, 18, 24, "Veltofenster Kontur beim Start öffnen", 23,
                    "Bei Aktivierung wird das Fenster automatisch angezeigt", e.AutoStartFenster == 2 || e.AutoStartFenster == 3);
    {
        auto* firma = new QTreeWidgetItem(sonstiges);
        firma->setText(0, platform::cp1252ZuQString(e.Firmenname));
        firma->setText(1, TxOpt(25, "User/Firmenname (für Druck, ...), wird als Variable für den Druck verwendet"));
        firma->setData(0, RolleId, 14);
        firma->setData(0, RolleArt, ArtOption);
        firma->setData(0, RolleEditierbar, true);
        firma->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        firma->setIcon(0, ProgrammBild(10));
        firma->setIcon(1, ProgrammBild(10));
    }
    SetzeOptionNode(sonstiges, 16, 26, "Optionen für jeden User separat", 27,
                    "Bei Aktivierung hat jeder Benutzer eigene Optionen (im Benutzerordner)", e.UserOptionenJederUser);
    SetzeOptionNode(sonstiges, 17, 28, "Dialogfenster an Mausposition einblenden", 29,
                    "Betrifft Dialogfenster (z.B. Sichern Ja Nein Abbruch) die durch eine Mausaktion aufgerufen werden",
                    FlexDaten != nullptr && FlexDaten->DialogeAnMaus);

    auto* zip = SetzeHauptNode(20, 110, 30, "ZIP Einstellungen", 31, "für Interne Zip Funktionen");
    SetzeOptionNode(zip, 21, 32, "Interne ZIP Context-Menüs anzeigen", 33,
                    "Bei Aktivierung bietet das Kontextmenü der Dateiliste das Entpacken von Archiven an",
                    e.ContextMenuZipEntpackVisible);

    auto* sichern = SetzeHauptNode(30, 42, 34, "Auto-Sichern", 35,
                                   "Einstellungen die bei Programmende/Fensterschließen automatisch gesichert werden sollen");
    const struct {
        int Id, Text;
        const char* Deutsch;
        int Beschreibung;
        const char* DeutschB;
        bool Wert;
    } autoSichern[] = {
        {31, 36, "Haupt-Fenster Pos und Größe sichern", 37, "Sichert die Position und Größe des Hauptfensters",
         e.AnsichtHauptFensterPosUndGroeseSichern1},
        {32, 38, "Konverterfenster alles sichern", 39, "Sichert alle Einstellungen des Konverterfensters", e.AnsichtAllesSichern1},
        {33, 40, "Konverterfenster Fenster Pos und Größe sichern", 41, "Sichert die Fensterposition und Größe",
         e.AnsichtFensterPosUndGroeseSichern1},
        {34, 42, "Konverterfenster Fenster Aufteilung sichern", 43, "Sichert die Aufteilung des Fensters",
         e.AnsichtFensterAufteilungSichern1},
        {35, 44, "Konverterfenster Pfad-Einstellungen sichern", 45, "Sichert die Pfad-Einstellungen",
         e.AnsichtPfadEinstellungenSichern1},
        {37, 46, "Konverterfenster Velto-Einstellungen sichern", 47, "Sichert die Velto Einstellungen",
         e.AnsichtKonverterEinstelungenSichern1},
        {38, 48, "Bildansicht Fenster Pos und Größe sichern", 41, "Sichert die Fensterposition und Größe",
         e.BildAnsichtPosUndGroeseMerken},
        {39, 49, "Druck Einrichten Fenster Pos und Größe sichern", 41, "Sichert die Fensterposition und Größe",
         e.DruckEinrichtenPosUndGroeseMerken},
        {40, 50, "Vergleichs Fenster Pos und Größe sichern", 41, "Sichert die Fensterposition und Größe",
         e.VergleichFensterPosUndGroeseMerken},
        {41, 51, "Explorer beim Laden ausblenden", 52, "Bei Aktivierung wird der Explorer nach dem Laden einer Datei ausgeblendet",
         e.AnsichtExplorerBeimLadenAusblenden1},
        {42, 53, "Konverterfenster Dialog Variantenauswahl vor dem Laden", 54,
         "Bei Aktivierung wird vor dem Laden die Variantenauswahl angezeigt", e.DialogVariantenauswahlvordemLaden1},
        {43, 55, "Konverterfenster Ansicht Grafik-Einstellungen sichern", 56, "Sichert die Grafik-Einstellungen der Ansicht",
         e.AnsichtGrafikEinstellungenSichern1},
    };
    for (const auto& o : autoSichern)
        SetzeOptionNode(sichern, o.Id, o.Text, o.Deutsch, o.Beschreibung, o.DeutschB, o.Wert);

    auto* opengl = SetzeHauptNode(80, 133, 57, "OpenGL Einstellungen", 58, "Einstellungen für Grafikausgabe");
    SetzeOptionNode(opengl, 81, 59, "Swap-Buffer Fehler", 60, "Bei Aktivierung wird der Rendering Context zuvor deaktiviert",
                    e.DeactivateRenderingContextSwapBuffers);

    auto* endungen = SetzeHauptNode(1000, 83, 61, "Dateiendungen", 62, "für Konverter, Suchen, Filter");
    for (const auto& g : options_detail::EndungsGruppen)
        SetzeDateiendungenNodes(endungen, g.Id);

    baut_ = false;
    TabelleSChange();
    if (mitSender) {
        TabelleS->setFocus();
        TabelleS->setCurrentItem(TabelleS->topLevelItem(0));
    }
}

QTreeWidgetItem* TOptionen::Knoten(int id) const
{
    for (QTreeWidgetItemIterator it(TabelleS); *it; ++it)
        if ((*it)->data(0, RolleId).toInt() == id)
            return *it;
    return nullptr;
}

QString TOptionen::TabelleSNewText(QTreeWidgetItem* knoten, const QString& neu)
{
    if (!knoten)
        return neu;
    if (knoten->data(0, RolleArt).toInt() != ArtEndung)
        return neu;
    QString endung = neu.toUpper();
    for (const QChar c : QStringLiteral(" *./:<>?\\|"))
        endung.remove(c);
    // a list entry ends at a comma: one typed in would split it
    endung.remove(QLatin1Char(','));
    return endung.isEmpty() ? knoten->text(0) : endung;
}

void TOptionen::TabelleSChange()
{
    BitBtn2->setEnabled(false);
    BitBtn3->setEnabled(false);
    BitBtn4->setEnabled(false);
    QTreeWidgetItem* k = TabelleS->currentItem();
    if (baut_ || !k)
        return;
    const int id = k->data(0, RolleId).toInt();
    BitBtn2->setEnabled(k->data(0, RolleEditierbar).toBool());
    if (k->data(0, RolleArt).toInt() == ArtEndung) {
        const bool veraenderbar = options_detail::GruppeVeraenderbar(id - 10);
        BitBtn3->setEnabled(veraenderbar);
        BitBtn4->setEnabled(veraenderbar);
    } else if (options_detail::GruppeZuId(id)) {
        BitBtn3->setEnabled(options_detail::GruppeVeraenderbar(id));
    }
}

void TOptionen::BitBtn2Click()
{
    QTreeWidgetItem* k = TabelleS->currentItem();
    if (!k || !k->data(0, RolleEditierbar).toBool())
        return;
    TabelleS->setFocus();
    TabelleS->editItem(k, 0);
}

void TOptionen::BitBtn3Click()
{
    QTreeWidgetItem* k = TabelleS->currentItem();
    if (!k || !BitBtn3->isEnabled())
        return;
    QTreeWidgetItem* gruppe = k->data(0, RolleArt).toInt() == ArtEndung ? k->parent() : k;
    const int index = gruppe == k ? gruppe->childCount() : gruppe->indexOfChild(k) + 1;
    QTreeWidgetItem* neu = NeuerEintrag(gruppe, index, gruppe->data(0, RolleId).toInt());
    neu->setText(0, QStringLiteral("XXX"));
    neu->setCheckState(0, Qt::Checked);
    gruppe->setExpanded(true);
    TabelleS->setFocus();
    TabelleS->setCurrentItem(neu);
    TabelleS->scrollToItem(neu);
    TabelleS->editItem(neu, 0);
}

void TOptionen::BitBtn4Click()
{
    QTreeWidgetItem* k = TabelleS->currentItem();
    if (!k || !BitBtn4->isEnabled() || k->data(0, RolleArt).toInt() != ArtEndung)
        return;
    QTreeWidgetItem* gruppe = k->parent();
    const int index = gruppe->indexOfChild(k);
    QTreeWidgetItem* danach = index > 0 ? gruppe->child(index - 1) : gruppe;
    delete k;
    TabelleS->setFocus();
    TabelleS->setCurrentItem(danach);
    TabelleS->scrollToItem(danach);
}

// ---- language ----

void TOptionen::SpracheWaehlen(int sprache)
{
    if (components::AktSprache == sprache)
        return;
    components::SetzeSprache(sprache); // retranslates every window, this one included
}

void TOptionen::RadioButtonDEClick()
{
    SpracheWaehlen(1);
}

void TOptionen::RadioButtonENClick()
{
    SpracheWaehlen(2);
}

// ---- master password ----

void TOptionen::MasterZustandZeigen()
{
    LabelMasterZustand->setText(Passwoerter().MasterHash.empty() ? TxOpt(122, "Kein Master-Passwort gesetzt.")
                                                                 : TxOpt(121, "Ein Master-Passwort ist gesetzt."));
    CheckBoxMasterLoeschen->setEnabled(!Passwoerter().MasterHash.empty());
}

// A typed master password must follow the rules of the password change: at least three
// characters and the same twice. Nothing typed: the master password stays as it is.
bool TOptionen::MasterPruefen()
{
    if (CheckBoxMasterLoeschen->isChecked() || (EditMaster->text().isEmpty() && EditMasterW->text().isEmpty()))
        return true;
    PasswortAenderung pruefung;
    pruefung.KeinStartPasswort = true;
    pruefung.AdminNeu = platform::qStringZuCp1252(EditMaster->text());
    pruefung.AdminWiederholt = platform::qStringZuCp1252(EditMasterW->text());
    QString fehler;
    switch (PasswortAenderungPruefen(pruefung)) {
    case AenderungsFehler::AdminZuKurz:
        fehler = TxOpt(123, "Master-Passwort zu Kurz (min 3 Zeichen) !");
        break;
    case AenderungsFehler::AdminUngleich:
        fehler = TxOpt(124, "Neues Master-Passwort stimmt mit dem wiederholten nicht überein !");
        break;
    default:
        return true;
    }
    PageControlO->setCurrentWidget(TabSheet3);
    EditMaster->clear();
    EditMasterW->clear();
    MessageDlg(fehler, mtError, QMessageBox::Ok);
    EditMaster->setFocus();
    return false;
}

// ---- "OK" ----

void TOptionen::BitBtn1Click()
{
    if (!MasterPruefen())
        return;
    const auto antwort = MessageDlg(TxOpt(90, "Optionen sichern/übernehmen?"), mtConfirmation,
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (antwort == QMessageBox::Cancel)
        return;
    if (antwort != QMessageBox::Yes) {
        reject();
        return;
    }
    ProgrammEinstellungen& e = Einstellungen();
    e.AutoStartFenster = 0;
    SpracheBeimOeffnen = components::AktSprache;
    auto& listen = platform::Dateiendungen();
    for (QTreeWidgetItemIterator it(TabelleS); *it; ++it) {
        QTreeWidgetItem* k = *it;
        const int id = k->data(0, RolleId).toInt();
        const bool an = options_detail::Angehakt(k);
        if (const auto* g = options_detail::GruppeZuId(id)) {
            std::string liste = an ? "F," : "0,";
            for (int i = 0; i < k->childCount(); ++i) {
                QTreeWidgetItem* eintrag = k->child(i);
                liste += options_detail::Angehakt(eintrag) ? 'F' : '0';
                liste += platform::qStringZuCp1252(eintrag->text(0)) + ",";
            }
            listen.*(g->Liste) = liste;
            continue;
        }
        switch (id) {
        case 13:
            e.AutoStartFenster += an ? 1 : 0;
            break;
        case 18:
            e.AutoStartFenster += an ? 2 : 0;
            break;
        case 14:
            e.Firmenname = platform::qStringZuCp1252(k->text(0));
            break;
        case 11:
            e.XPStyleAktivieren = an;
            SetzeXPStyle(an);
            break;
        case 16:
            if (e.UserOptionenJederUser != an) {
                e.UserOptionenJederUser = an;
                SetzeIniDateien(false);
            }
            break;
        case 17:
            // stored only once the placement's record exists
            if (FlexDaten) {
                FlexDaten->DialogeAnMaus = an;
                e.DialogfensterAnMausposition = an;
            }
            break;
        default:
            if (bool* wert = options_detail::OptionsWert(e, id))
                *wert = an;
            break;
        }
    }
    platform::FilterAusEndungenBilden();

    // the master password: set from the typed value, or cleared
    bool masterGeaendert = false;
    if (CheckBoxMasterLoeschen->isChecked()) {
        Passwoerter().MasterHash.clear();
        masterGeaendert = true;
    } else if (!EditMaster->text().isEmpty()) {
        Passwoerter().MasterHash = PasswortHashBilden(platform::qStringZuCp1252(EditMaster->text()));
        masterGeaendert = true;
    }
    EditMaster->clear();
    EditMasterW->clear();

    SichernIni();
    SichernUserIni();
    if (masterGeaendert)
        PasswoerterSichern();
    if (THauptF* haupt = HauptF()) {
        haupt->Titelleiste();
        haupt->OptionenGeaendertSetzen();
    }
    accept();
}

} // namespace veltocam::shell
