// The explorer pane of the drilling window.

#include "drill/window/drill_window_explorer.h"

#include "components/filebrowser/context_menu_file_list.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/filebrowser/filter_mask.h"
#include "platform/extension_lists.h"
#include "platform/path_utilities.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/explorer_options.h"
#include "shell/main_window.h"
#include "shell/settings_files.h"

#include <QAbstractButton>
#include <QAction>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltocam::drill::window {

namespace fb = components::filebrowser;

QString FilterMaskeVT(const std::array<bool, 9>& Wahl, const QString& Endungen)
{
    const auto& f = platform::DateiFilter();
    return components::DateiTypFilterMaske(Wahl, Endungen, f.FilterText + f.FilterCNC + f.FilterDXF);
}

TBohrExplorer::TBohrExplorer(QWidget* Eltern) : QGroupBox(QStringLiteral("Dateien/Ordner"), Eltern)
{
    setObjectName(QStringLiteral("GroupBoxBO"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* splitter = splitterLO_ = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("SplitterLO"));
    l->addWidget(splitter);
    baum_ = new components::TPathExplorerVT;
    baum_->setObjectName(QStringLiteral("PathExplorerVT1"));
    splitter->addWidget(baum_);

    auto* unten = new QWidget;
    unten->setObjectName(QStringLiteral("PanelOVT1"));
    auto* ul = new QVBoxLayout(unten);
    ul->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QWidget;
    kopf->setObjectName(QStringLiteral("PanelO1Kopf"));
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(0, 0, 0, 0);
    const auto knopf = [&](const char* name, const QString& text, const QString& hinweis) {
        auto* b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hinweis);
        b->setAutoRaise(true);
        kl->addWidget(b);
        return b;
    };
    filterKnopf_ = nullptr;
    auto* zurueck = knopf("VerlaufZurueckVT1", QStringLiteral("<"), QStringLiteral("Zur\u00FCck zu"));
    auto* vor = knopf("VerlaufVorVT1", QStringLiteral(">"), QStringLiteral("Vorw\u00E4rts zu"));
    filterKnopf_ = knopf("FilterVT1", QStringLiteral("Filter"), QStringLiteral("Optionen und Filter der Dateiliste"));
    filterKnopf_->setCheckable(true);
    adresse_ = new QComboBox;
    adresse_->setObjectName(QStringLiteral("ComboBoxVT1"));
    adresse_->setEditable(true);
    kl->addWidget(adresse_, 1);
    ul->addWidget(kopf);
    liste_ = new fb::OrdnerExplorerVT;
    liste_->setObjectName(QStringLiteral("OrdnerExplorerVT1"));
    ul->addWidget(liste_);
    splitter->addWidget(unten);
    splitter->setStretchFactor(1, 2);

    baum_->AdressListe = adresse_;
    zurueck_ = zurueck;
    vor_ = vor;
    connect(zurueck, &QToolButton::clicked, this, shell::MitBericht(zurueck, [this] { baum_->VerlaufZurueck(1); }));
    connect(vor, &QToolButton::clicked, this, shell::MitBericht(vor, [this] { baum_->VerlaufVor(0); }));
    connect(baum_, &components::TPathExplorerVT::OnChange, this, shell::MitBericht(baum_, [this](const QString& ordner) {
                if (liste_->AktOrdner() != ordner)
                    liste_->ZeigeOrdner(ordner);
                zeigeStatus();
            }));
    connect(baum_, &components::TPathExplorerVT::OnFokusDatei, this,
            shell::MitBericht(baum_, [this](const QString& name) { liste_->MarkiereDatei(name); }));
    connect(liste_, &fb::OrdnerExplorerVT::Klick, this, shell::MitBericht(liste_, [this] {
                listeGeklickt_ = true;
                zeigeStatus();
            }));
    // Folders and navigation rows of the list open through the tree.
    connect(liste_, &fb::OrdnerExplorerVT::DoppelKlick, this, shell::MitBericht(liste_, [this] {
                const QString pfad = liste_->fokusPfad();
                if (!pfad.isEmpty() && QFileInfo(pfad).isDir())
                    baum_->GeheZuPfad(pfad);
            }));
    // Space and the menu entry "In Konverter Laden" load the focused file.
    if (QAction* laden = liste_->Befehle().eintrag("Vorschau")) {
        laden->setText(QStringLiteral("In Konverter Laden"));
        laden->setToolTip(QStringLiteral("Aktuelles Objekt in Konverter Laden (Leertaste)"));
        laden->setVisible(true);
        connect(laden, &QAction::triggered, this, shell::MitBericht(liste_, [this] {
                    listeGeklickt_ = true;
                    emit LadenGewuenscht();
                }));
    }
    liste_->viewport()->installEventFilter(this);
    connect(filterKnopf_, &QToolButton::clicked, this, shell::MitBericht(filterKnopf_, this, &TBohrExplorer::FilterVT1Click));
    baueOptionen();
}

void TBohrExplorer::baueOptionen()
{
    optionen_ = new QFrame(this);
    optionen_->setObjectName(QStringLiteral("PanelOptionenVT"));
    static_cast<QFrame*>(optionen_)->setFrameShape(QFrame::StyledPanel);
    optionen_->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(optionen_);
    const auto box = [&](const char* name, const QString& text) {
        auto* b = new QCheckBox(text);
        b->setObjectName(QLatin1String(name));
        l->addWidget(b);
        connect(b, &QCheckBox::toggled, this, shell::MitBericht(b, [this] { setzeFilterVT(); }));
        return b;
    };
    const auto radio = [&](const char* name, const QString& text) {
        auto* r = new QRadioButton(text);
        r->setObjectName(QLatin1String(name));
        l->addWidget(r);
        connect(r, &QRadioButton::toggled, this, shell::MitBericht(r, [this] { setzeFilterVT(); }));
        return r;
    };
    ordnerOben_ = box("OrdnerObenListenVT", QStringLiteral("Ordner oben listen"));
    auto* modi = new QButtonGroup(optionen_);
    modus_[0] = radio("OrdnerUndDateienListenVT", QStringLiteral("Ordner und Dateien listen"));
    modus_[1] = radio("NurDateienListenVT", QStringLiteral("Nur Dateien listen"));
    modus_[2] = radio("NurOrdnerListenVT", QStringLiteral("Nur Ordner listen"));
    for (QAbstractButton* m : modus_)
        modi->addButton(m);
    typFilter_ = box("CheckBoxDateiTypFilterVT", QStringLiteral("Datei-Typ Filter"));
    auto* wahl = new QButtonGroup(optionen_);
    alleBekannten_ = radio("VTFilterAlleBekanntenDateien1", QStringLiteral("alle bekannten Dateienendungen"));
    alleMarkierten_ = radio("VTFilterAlleMarkiertenDateien1", QStringLiteral("alle markierten Dateiendungen"));
    wahl->addButton(alleBekannten_);
    wahl->addButton(alleMarkierten_);
    arten_[0] = box("VTFilterTextDateien1", QStringLiteral("Text-, CNC- und DXF-Dateien"));
    arten_[1] = box("VTFilterBildDateien1", QStringLiteral("Bild-Dateien"));
    arten_[2] = box("VTFilterPDFDateien1", QStringLiteral("PDF-Dateien"));
    arten_[3] = box("VTFilterOLEDateien1", QStringLiteral("Office-Dateien"));
    arten_[4] = box("VTFilterMediaDateien1", QStringLiteral("Media-Dateien"));
    arten_[5] = box("VTFilterArchivDateien1", QStringLiteral("Archiv-Dateien (ZIP)"));
    arten_[6] = box("VTFilterAngegebeneDateien1", QStringLiteral("angegebene Dateiendungen"));
    endungen_ = new QLineEdit;
    endungen_->setObjectName(QStringLiteral("VTFilterEditAngegebeneDateien"));
    l->addWidget(endungen_);
    connect(endungen_, &QLineEdit::editingFinished, this, shell::MitBericht(endungen_, [this] { setzeFilterVT(); }));
    optionen_->hide();
}

void TBohrExplorer::FilterVT1Click()
{
    if (optionen_->isVisible()) {
        optionen_->hide();
        filterKnopf_->setChecked(liste_->ListenModus > 0 || liste_->DateiTypFilter);
        liste_->setFocus();
        return;
    }
    // The panel takes the list's state.
    fuellt_ = true;
    ordnerOben_->setChecked(liste_->OrdnerOben);
    modus_[std::clamp(liste_->ListenModus, 0, 2)]->setChecked(true);
    typFilter_->setChecked(liste_->DateiTypFilter);
    const auto& w = liste_->DateiTypFilterAngewaehlt;
    (w[0] ? alleBekannten_ : alleMarkierten_)->setChecked(true);
    for (std::size_t i = 0; i < 7; ++i)
        arten_[i]->setChecked(w[i + 2]);
    endungen_->setText(liste_->FilterText);
    fuellt_ = false;
    const QPoint unten = filterKnopf_->mapTo(this, QPoint(0, filterKnopf_->height()));
    optionen_->adjustSize();
    optionen_->move(unten.x() + 4, unten.y());
    optionen_->show();
    optionen_->raise();
    filterKnopf_->setChecked(true);
}

void TBohrExplorer::setzeFilterVT()
{
    if (fuellt_ || !optionen_)
        return;
    liste_->OrdnerOben = ordnerOben_->isChecked();
    liste_->ListenModus = modus_[2]->isChecked() ? 2 : modus_[1]->isChecked() ? 1 : 0;
    liste_->DateiTypFilter = typFilter_->isChecked();
    std::array<bool, 9> w{};
    w[0] = alleBekannten_->isChecked();
    w[1] = !w[0];
    for (std::size_t i = 0; i < 7; ++i)
        w[i + 2] = arten_[i]->isChecked();
    liste_->DateiTypFilterAngewaehlt = w;
    liste_->FilterText = endungen_->text();
    liste_->FilterEndungen = FilterMaskeVT(w, liste_->FilterText);
    filterKnopf_->setChecked(liste_->ListenModus > 0 || liste_->DateiTypFilter || optionen_->isVisible());
    if (!liste_->AktOrdner().isEmpty())
        liste_->AktualisiereListe(true);
}

TBohrExplorer::~TBohrExplorer()
{
    try {
        liste_->GibRessourcenFrei();
    } catch (...) {
        // the window is going away: a list that cannot release its watchers loses them with it
        shell::AusnahmeProtokollieren(QStringLiteral("TBohrExplorer"));
    }
}

bool TBohrExplorer::eventFilter(QObject* Objekt, QEvent* Ereignis)
{
    return shell::ImEreignis(this, [&] {
        // A double click on a file loads it into the converter instead of opening it outside.
        if (Objekt == liste_->viewport() && Ereignis->type() == QEvent::MouseButtonDblClick) {
            const auto* maus = static_cast<QMouseEvent*>(Ereignis);
            const QModelIndex zeile = liste_->indexAt(maus->position().toPoint());
            if (zeile.isValid()) {
                liste_->setCurrentIndex(zeile);
                const QString pfad = liste_->fokusPfad();
                if (!pfad.isEmpty() && QFileInfo(pfad).isFile()) {
                    listeGeklickt_ = true;
                    emit LadenGewuenscht();
                    return true;
                }
            }
        }
        return false;
    });
}

void TBohrExplorer::Initialisieren()
{
    liste_->IniDatei = &shell::UserIni();
    liste_->Initialisieren();
    baum_->Initialisieren();
    const auto oeffne = [this](const QString& ordner) {
        const auto vorhanden = platform::GetVorhandenenOrdner(ordner.toStdString());
        if (!vorhanden.empty())
            baum_->GeheZuPfad(QString::fromStdString(vorhanden.string()));
    };
    const QString gespeichert = platform::cp1252ZuQString(
        shell::UserIni().ReadString("Einstellungen-KonvF", "PathExplorerVT1AktFolderPARSING", ""));
    shell::THauptF* haupt = shell::HauptF();
    if (haupt && (!haupt->StartDatei.isEmpty() || !haupt->StartOrdner.isEmpty())) {
        if (!gespeichert.isEmpty())
            oeffne(gespeichert);
        if (!haupt->StartDatei.isEmpty()) {
            const QFileInfo info(haupt->StartDatei);
            oeffne(info.absolutePath());
            liste_->ZeigeOrdner(baum_->AktOrdner());
            liste_->MarkiereDatei(info.fileName());
        } else {
            oeffne(haupt->StartOrdner);
        }
        haupt->StartDatei.clear();
        haupt->StartOrdner.clear();
    } else {
        const QString ordner = gespeichert.isEmpty()
                                   ? QString::fromStdString((platform::ProgrammOrdner() / "BEISPIELE").string())
                                   : gespeichert;
        if (QDir::cleanPath(ordner) != QDir::cleanPath(baum_->AktOrdner()))
            oeffne(ordner);
    }
    if (liste_->AktOrdner().isEmpty() && !baum_->AktOrdner().isEmpty())
        liste_->ZeigeOrdner(baum_->AktOrdner());
    zeigeStatus();
}

long double TBohrExplorer::BaumAnteil() const
{
    const QList<int> g = splitterLO_->sizes();
    const int summe = g.value(0) + g.value(1);
    return summe > 0 ? 100.0L * g.value(0) / summe : 50;
}

void TBohrExplorer::SetzeBaumAnteil(long double Anteil)
{
    if (!(Anteil > 0 && Anteil < 100))
        return;
    const int ganz = std::max(splitterLO_->height(), 400);
    // The tree keeps at least 105 pixels, and so does the list.
    const int baum = std::clamp(static_cast<int>(ganz * Anteil / 100), 105, std::max(105, ganz - 105));
    splitterLO_->setSizes({baum, ganz - baum});
}

void TBohrExplorer::VerlaufKnoepfeSetzen(const std::function<QString(int, const QString&)>& Text)
{
    const auto& verlauf = baum_->verlauf();
    struct Knopf {
        QToolButton* knopf;
        int mitZiel;
        int ohneZiel;
        const char* deutschMit;
        const char* deutschOhne;
        const QStringList& liste;
        int eintrag;
    };
    // Back needs an entry before the current folder (entry 0), forward any entry.
    const Knopf knoepfe[] = {{zurueck_, 28, 29, "Zur\xC3\xBC" "ck zu ", "Zur\xC3\xBC" "ck zu", verlauf.zurueckListe(), 1},
                             {vor_, 30, 31, "Vorw\xC3\xA4" "rts zu ", "Vorw\xC3\xA4" "rts zu", verlauf.vorListe(), 0}};
    for (const Knopf& k : knoepfe) {
        const bool an = k.liste.size() > k.eintrag;
        QString hinweis;
        if (an) {
            const QString name = QDir(k.liste[k.eintrag]).dirName();
            hinweis = Text(k.mitZiel, QString::fromUtf8(k.deutschMit)) + (name.isEmpty() ? k.liste[k.eintrag] : name);
        } else {
            hinweis = Text(k.ohneZiel, QString::fromUtf8(k.deutschOhne));
        }
        if (k.knopf->isEnabled() != an)
            k.knopf->setEnabled(an);
        if (k.knopf->toolTip() != hinweis)
            k.knopf->setToolTip(hinweis);
    }
}

void TBohrExplorer::SetzeOptionen(const shell::ProgrammEinstellungen& Optionen)
{
    shell::SetzeEinstellungenNachOptionen(Optionen, liste_, baum_);
    baum_->setAutoExpandDelay(Optionen.OrdnerAutoExpand ? 500 : -1);
    if (!liste_->AktOrdner().isEmpty())
        liste_->AktualisiereListe(true);
}

QString TBohrExplorer::MarkierteDatei() const
{
    if (!listeGeklickt_)
        return {};
    const QString pfad = liste_->fokusPfad();
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

QString TBohrExplorer::AktOrdner() const { return baum_->AktOrdner(); }

void TBohrExplorer::GeheZuOrdner(const QString& Ordner)
{
    baum_->GeheZuPfad(Ordner);
    if (liste_->AktOrdner() != baum_->AktOrdner())
        liste_->ZeigeOrdner(baum_->AktOrdner());
}

bool TBohrExplorer::ListeHatFokus() const { return liste_->hasFocus(); }
bool TBohrExplorer::BaumHatFokus() const { return baum_->hasFocus(); }

QStringList TBohrExplorer::AusgewaehltePfade() const { return liste_->AusgewaehltePfade(); }

void TBohrExplorer::SetzeLastFocus()
{
    if (listeGeklickt_ && liste_->isVisible())
        liste_->setFocus();
}

void TBohrExplorer::SetzePopupMenueDatei(const QPoint& BildschirmPunkt)
{
    if (baum_->hasFocus())
        baum_->knotenMenue().popup(BildschirmPunkt);
    else
        liste_->SetzeDateiMenue(BildschirmPunkt);
}

void TBohrExplorer::zeigeStatus()
{
    emit StatusGeaendert(QString::number(liste_->anzahlAusgewaehlt()) + QStringLiteral(" / ")
                         + QString::number(liste_->model() ? liste_->model()->rowCount() : 0)
                         + QStringLiteral(" Objekt(e)"));
}

} // namespace veltocam::drill::window
