/*
 * Shows the document's tool table in an editable grid and computes cutting data for its current
 * row. The model adapts the table for Qt: it shifts rows by one, because table row 0 holds the
 * headers, and converts between the table's CP1252 text and QString. The panel reads the table
 * directly but writes computed cells through the model's setData, so they take the same path as
 * typed ones, and the resulting dataChanged refreshes the panel's fields. Code that changes the
 * table without the model must call TabelleNeu afterwards. The grid has to be built before its
 * headers can be set.
 */
#include "contour/window/contour_window_tool_grid.h"
#include "contour/document/contour_document.h"

#include "components/language.h"
#include "components/numeric_edit.h"
#include "job/tool_table.h"
#include "contour/project/tool_table_commands.h"
#include "contour/project/variant_file.h"
#include "contour/window/contour_window.h"
#include "platform/ini_file.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/picture_handover.h"
#include "shell/placement.h"
#include "shell/passwords.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace veltocam::contour {

// The model keeps a reference to the table, so the table must outlive it. The headers are copied
// from table row 0 once; a later setHeaderData changes only this copy.
TWerkzeugGitterModell::TWerkzeugGitterModell(TWerkzeugTabelle& tabelle, QObject* eltern)
    : QAbstractTableModel(eltern), tabelle_(tabelle)
{
    // The number of headers collected here is also the number of columns, since columnCount
    // returns the size of koepfe_.
    for (int spalte = 0; spalte < 8; ++spalte)
        koepfe_ << platform::cp1252ZuQString(tabelle_.Zelle(spalte, 0));
}

// A valid parent means a cell, and cells of a flat table have no children, hence 0. One row is
// subtracted because table row 0 holds the headers.
int TWerkzeugGitterModell::rowCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : TWerkzeugTabelle::ZeilenAnzahl - 1;
}

int TWerkzeugGitterModell::columnCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : static_cast<int>(koepfe_.size());
}

// Display and edit role return the same text, so an editor opens with exactly what the cell shows.
// Model row 0 reads table row 1.
QVariant TWerkzeugGitterModell::data(const QModelIndex& index, int rolle) const
{
    if (!index.isValid() || (rolle != Qt::DisplayRole && rolle != Qt::EditRole))
        return {};
    return platform::cp1252ZuQString(tabelle_.Zelle(index.column(), index.row() + 1));
}

// Takes an edit from the grid or from the panel's buttons. The return value tells the caller
// whether the edit was taken, and views learn of the new text only through dataChanged at the end.
bool TWerkzeugGitterModell::setData(const QModelIndex& index, const QVariant& wert, int rolle)
{
    if (!index.isValid() || rolle != Qt::EditRole)
        return false;
    std::string text = platform::qStringZuCp1252(wert.toString());
    // With a job set, the edit goes through the function that also receives the job, and it counts
    // as accepted. Without one the text goes straight into the table, which may refuse it; then no
    // signal is sent.
    if (Auftrag)
        StringGridWSetEditText(tabelle_, Auftrag, index.column(), index.row() + 1, std::move(text));
    else if (!tabelle_.SetzeZelle(index.column(), index.row() + 1, std::move(text)))
        return false;
    // Besides repainting the cell, this signal makes the panel recompute its cutting data for the
    // edited row.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TWerkzeugGitterModell::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QVariant TWerkzeugGitterModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (rolle != Qt::DisplayRole)
        return {};
    // The row header shows the table's own row number: model row 0 is labelled 1, the same number
    // that AktZeile returns.
    if (richtung == Qt::Vertical)
        return abschnitt + 1;
    return abschnitt >= 0 && abschnitt < koepfe_.size() ? QVariant(koepfe_[abschnitt]) : QVariant();
}

// Only column headers can be set, and an index outside koepfe_ is refused, so this cannot add a
// column. The display role is accepted as well as the edit role.
bool TWerkzeugGitterModell::setHeaderData(int abschnitt, Qt::Orientation richtung, const QVariant& wert, int rolle)
{
    if (richtung != Qt::Horizontal || (rolle != Qt::EditRole && rolle != Qt::DisplayRole) || abschnitt < 0
        || abschnitt >= koepfe_.size())
        return false;
    koepfe_[abschnitt] = wert.toString();
    emit headerDataChanged(richtung, abschnitt, abschnitt);
    return true;
}

// A full reset makes attached views read everything again, but it also drops their current cell
// and selection. AktZeile therefore returns 1 until a cell is chosen again.
void TWerkzeugGitterModell::TabelleNeu()
{
    beginResetModel();
    endResetModel();
}

// ---- the window's part ----

QWidget* TVELTOKontur::baueWerkzeugGitter()
{
    // The model works on the document's table in place, so Dokument must exist by now.
    WerkzeugGitter = new TWerkzeugGitterModell(Dokument->Werkzeuge(), this);
    auto* bereich = new QWidget;
    auto* l = new QVBoxLayout(bereich);
    l->setContentsMargins(0, 0, 0, 0);
    StringGridW = new QTableView(bereich);
    StringGridW->setObjectName(QStringLiteral("StringGridW"));
    // setModel gives the view a new selection model, so it has to come before the connection to
    // selectionModel() below.
    StringGridW->setModel(WerkzeugGitter);
    auto* panel = new TWerkzeugPanel(*this, bereich, StringGridW);
    // Other parts reach the panel through Teile(), for example the check that runs when the tool
    // page is left.
    Teile().WerkzeugPanel = panel;
    l->addWidget(panel);
    l->addWidget(StringGridW, 1);

    // The cutting data follow the current row, a click into the grid and every cell edit.
    const auto zeigen = [panel] { panel->BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(panel->AktZeile()); };
    connect(StringGridW->selectionModel(), &QItemSelectionModel::currentChanged, panel, zeigen);
    // Needed beside currentChanged, which stays silent when the click hits the cell that is
    // already current.
    connect(StringGridW, &QTableView::clicked, panel, zeigen);
    // Uses the row of the changed cell, not the current one; the added 1 turns the model row into
    // the table row.
    connect(WerkzeugGitter, &QAbstractItemModel::dataChanged, panel,
            [panel](const QModelIndex& von) { panel->BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(von.row() + 1); });
    return bereich;
}

// ---- the panel above the grid ----

namespace {

// The German text must be CP1252 here, while WerkzeugKoepfeSetzen passes its header texts as
// UTF-8. Mixing the two would garble umlauts.
QString werkzeugPanelText(const QObject* Fenster, int Nummer, const char* Deutsch)
{
    return components::GetSprachText(Fenster, Nummer, platform::cp1252ZuQString(Deutsch));
}

void werkzeugPanelFehler(const std::string& Text)
{
    shell::MessageDlg(platform::cp1252ZuQString(Text), shell::mtError, QMessageBox::Ok);
}

} // namespace

TWerkzeugPanel::TWerkzeugPanel(TVELTOKontur& Fenster, QWidget* Eltern, QTableView* Gitter)
    : QWidget(Eltern), f_(Fenster), gitter_(Gitter)
{
    setObjectName(QStringLiteral("PanelWerkzeug"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    const auto feld = [&](const char* Name, const char* Text, const QString& Einheit, int Stellen) {
        auto* label = new QLabel(platform::cp1252ZuQString(Text), this);
        // Skips the first five characters of the name: "ZEditSchnittGeschw" gives
        // "LabelSchnittGeschw". Names passed to feld must therefore start with a five-letter
        // prefix.
        label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(Name + 5)); // after "ZEdit"
        auto* e = new components::TZEdit(this);
        e->setObjectName(QString::fromLatin1(Name));
        e->SetEinheitMask(Einheit);
        e->SetValueStellenOnExit(Stellen);
        e->ValueNegativEnabled = false;
        e->SetValueReal(0);
        label->setBuddy(e);
        l->addWidget(label);
        l->addWidget(e);
        return e;
    };
    const auto knopf = [&](const char* Name, const char* Text, const char* Hinweis) {
        auto* b = new QPushButton(platform::cp1252ZuQString(Text), this);
        b->setObjectName(QString::fromLatin1(Name));
        b->setToolTip(platform::cp1252ZuQString(Hinweis));
        l->addWidget(b);
        return b;
    };
    ZEditSchnittGeschw = feld("ZEditSchnittGeschw", "Schnittgeschw.", QStringLiteral(" m/min"), 2);
    ZEditVorschubProZahn = feld("ZEditVorschubProZahn", "Vorschub/Zahn", QStringLiteral(" mm"), 4);
    SpeedButtonVorschub = knopf("SpeedButtonVorschub", "Vorschub",
                                "Vorschub aus Drehzahl * Vorschub pro Zahn * Werkzeugschneiden neu berechen");
    SpeedButtonDrehzahl = knopf("SpeedButtonDrehzahl", "Drehzahl",
                                "Drehzahl aus (Schnittgeschwindigkeit *1000) / (Durchmesser * Pi)  neu berechen");
    l->addStretch(1);
    BitBtn1 = knopf("BitBtn1", "Tabelle Laden", "Werkzeugtabelle aus anderer Variante laden/einlesen");
    BitBtn2 = knopf("BitBtn2", "alle Varianten", "Werkzeugtabelle in allen Varianten sichern");
    connect(SpeedButtonVorschub, &QPushButton::clicked, this,
            shell::MitBericht(SpeedButtonVorschub, [this] { SpeedButtonVorschubClick(); }));
    connect(SpeedButtonDrehzahl, &QPushButton::clicked, this,
            shell::MitBericht(SpeedButtonDrehzahl, [this] { SpeedButtonDrehzahlClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, shell::MitBericht(BitBtn1, [this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, shell::MitBericht(BitBtn2, [this] { BitBtn2Click(); }));
    OeffnenDialog = [this](const QString& Filter, const QString& Start) {
        QString filter = Filter;
        return QFileDialog::getOpenFileName(this, QString(), Start, filter.replace(QLatin1Char('|'), QLatin1String(";;")));
    };
}

// Without a current cell, as after a model reset, this falls back to the first tool row, so
// callers always get a usable row number.
int TWerkzeugPanel::AktZeile() const
{
    const QModelIndex i = AktZelle();
    return i.isValid() ? i.row() + 1 : 1;
}

QModelIndex TWerkzeugPanel::AktZelle() const
{
    return gitter_->currentIndex();
}

void TWerkzeugPanel::GitterFokus()
{
    gitter_->setFocus();
}

// When the row yields no result, both fields keep the values they show. The contour:: prefix is
// required because this method hides the free function of the same name.
void TWerkzeugPanel::BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(int Zeile)
{
    const std::optional<TSchnittDaten> d = contour::BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(f_.Dokument->Werkzeuge(), Zeile);
    if (!d)
        return;
    ZEditSchnittGeschw->SetValueReal(static_cast<double>(d->SchnittGeschw));
    ZEditVorschubProZahn->SetValueReal(static_cast<double>(d->VorschubProZahn));
}

// Writes through the model and not into the table, so a computed value reaches the job and the
// views just like a typed one. Without a text the cell stays as it is and the user sees the
// message.
void TWerkzeugPanel::ZelleSetzen(int Spalte, const std::optional<std::string>& Text, const std::string& Fehlt)
{
    if (!Text) {
        werkzeugPanelFehler(Fehlt);
        return;
    }
    // Table row back to model row: tool row 1 is index 0, and setData adds the 1 again.
    if (f_.WerkzeugGitter != nullptr)
        f_.WerkzeugGitter->setData(f_.WerkzeugGitter->index(AktZeile() - 1, Spalte), platform::cp1252ZuQString(*Text));
}

// Writing the cell triggers dataChanged, which recomputes the two fields from the row. They then
// show what the stored values yield, which may differ slightly from the typed figure.
void TWerkzeugPanel::SpeedButtonVorschubClick()
{
    ZelleSetzen(job::werkzeug_spalte::Fraesvorschub,
                contour::SpeedButtonVorschub(f_.Dokument->Werkzeuge(), AktZeile(), ZEditVorschubProZahn->ValueReal()),
                MeldungVorschubFehlt());
}

void TWerkzeugPanel::SpeedButtonDrehzahlClick()
{
    ZelleSetzen(job::werkzeug_spalte::Drehzahl,
                contour::SpeedButtonDrehzahl(f_.Dokument->Werkzeuge(), AktZeile(), ZEditSchnittGeschw->ValueReal()),
                MeldungDrehzahlFehlt());
}

void TWerkzeugPanel::BitBtn1Click()
{
    GitterFokus();
    if (!OeffnenDialog || !AktuelleVariantenDatei)
        return;
    const QString filter = werkzeugPanelText(&f_, 211, "Varianten (") + QStringLiteral(".CFK)|*.CFK");
    const QString start = QFile::decodeName(QByteArray::fromStdString(AktuelleVariantenDatei().string()));
    const QString datei = OeffnenDialog(filter, start);
    if (datei.isEmpty())
        return;
    const std::filesystem::path pfad(QFile::encodeName(datei).toStdString());
    std::error_code fehler;
    // A missing file would read as an empty table: the dialog only offers existing files, a
    // file gone since is refused.
    if (!std::filesystem::is_regular_file(pfad, fehler)) {
        // The is_regular_file overload with an error code does not throw, so a path that cannot be
        // queried ends up here as well.
        werkzeugPanelFehler(platform::qStringZuCp1252(datei) + "\r\rDatei nicht gefunden!");
        return;
    }
    const platform::IniDatei ini(pfad);
    // Overwrites the document's table in place and passes the job along. The model hears nothing
    // of this, hence the reset that follows.
    LeseWerkzeugTabelleKonverterEinstelungen(true, ini, KonverterSektion, f_.Dokument->Werkzeuge(), &f_.Dokument->Auftrag());
    if (f_.WerkzeugGitter)
        f_.WerkzeugGitter->TabelleNeu();
    // The reset clears the view's current cell without a currentChanged signal, so the fields have
    // to be refreshed explicitly, now for row 1.
    BerechneWerkzeugZaehneSchnittGeschwVorschubZahn(AktZeile());
}

// Runs through rights, the check of the current cell, the confirmation and then the saving. Each
// of these can end the method before a file is touched.
void TWerkzeugPanel::BitBtn2Click()
{
    if (!shell::PasswortAdminRechteOK(&f_) || !AlleVariantenDateien)
        return;
    GitterFokus();
    // The same check as on leaving the tool page, so an entry that would hold the user there is
    // not spread to the variants either. A message alone does not stop the saving; only p.Erlaubt
    // decides.
    if (const QModelIndex i = AktZelle(); i.isValid()) {
        const TZellPruefung p = StringGridWSelectCell(f_.Dokument->Werkzeuge(), i.column(), i.row() + 1,
                                                      f_.Einstellungen().GetText("EditBT"));
        if (!p.Meldung.empty())
            shell::MessageDlg(platform::cp1252ZuQString(p.Meldung), p.Warnung ? shell::mtWarning : shell::mtError,
                              QMessageBox::Ok);
        if (!p.Erlaubt)
            return;
    }
    bool nichtMehr = false;
    // The literal is split after \xF6 because the following "c" is a hex digit and would otherwise
    // be read as part of the escape.
    const QString text = werkzeugPanelText(&f_, 212, "Werkzeugtabelle in allen Varianten sichern:") +
                         QStringLiteral("\r\r") +
                         werkzeugPanelText(&f_, 213, "M\xF6" "chten Sie wirklich die aktuelle Werkzeugtabelle, in "
                                                     "allen Varianten ersetzen?");
    const auto antwort = shell::MeldungMitNichtMehrAnzeigen(
        text, shell::mtConfirmation, QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::No,
        {werkzeugPanelText(&f_, 214, "Sichern"), werkzeugPanelText(&f_, 4, "Abbrechen")}, nichtMehr, QString(),
        QString());
    if (antwort != QMessageBox::Yes)
        return;
    const std::vector<std::filesystem::path> dateien = AlleVariantenDateien();
    try {
        // Lives only inside the try block, so it is already destroyed when the handler shows its
        // message.
        shell::TSanduhr sanduhr;
        SichereWerkzeugTabelleInVarianten(f_.Dokument->Werkzeuge(), dateien);
    } catch (const platform::IniDateiFehler& e) {
        werkzeugPanelFehler(e.what());
    }
}

// Sets the headers in the current language and fits the columns to them. The grid must exist,
// since both the model and the view are used unchecked.
void TVELTOKontur::WerkzeugKoepfeSetzen()
{
    // Column headers of the tool table; each column as wide as its header and 10 pixels.
    static const std::pair<int, const char*> koepfe[] = {
        {27, " Werkzeug Bezeichnung    "}, {28, " Nr. "}, {29, " Durchmesser mm"}, {30, " Drehzahl U/min."},
        {31, " Eintauchvorschub mm/min."}, {32, " Fräsvorschub mm/min."}, {33, " Zustelltiefe mm"}, {36, " Schneiden"}};
    const QFontMetrics fm(StringGridW->horizontalHeader()->font());
    for (int spalte = 0; spalte < 8; ++spalte) {
        // The blanks around the German texts count towards the measured width: a text 80 pixels
        // wide gives a column of 90.
        const QString text = components::GetSprachText(this, koepfe[spalte].first,
                                                       QString::fromUtf8(koepfe[spalte].second));
        WerkzeugGitter->setHeaderData(spalte, Qt::Horizontal, text);
        StringGridW->setColumnWidth(spalte, fm.horizontalAdvance(text) + 10);
    }
}

} // namespace veltocam::contour
