/*
 * Shows the Hurco rows of an nc::THurcoBaum in a Qt tree view that takes turns with the CNC text
 * on the same page. The item model is a thin adapter: its indexes carry pointers to the tree's
 * nodes, and texts, rows and titles come from the table model behind it. The delegate paints the
 * data column itself, including a second, static text behind the cell text. Switching to the table
 * reads the default file, then builds the rows for the current CNC file, and swaps the views only
 * if both succeed. Reading, building and saving each run inside a THurcoAktualisierung.
 * HurcoTabelleEinsetzen connects all this to the window's fields and settings.
 */
#include "contour/window/hurco_table_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "components/language.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_cnc_page.h"
#include "platform/extension_lists.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/control_utilities.h"

namespace veltocam::contour {

namespace {

// Texts on the nc side are cp1252 bytes, so they are converted before Qt shows them;
// platform::qStringZuCp1252 is the way back.
QString hurcoText(const std::string& cp1252) { return platform::cp1252ZuQString(cp1252); }

std::filesystem::path hurcoPfad(const QString& text) { return std::filesystem::path(text.toStdString()); }

// The messages as the window's boxes (OK only); the reports go to the program's error report.
class THurcoBoxen : public nc::THurcoStandardMeldungen {
public:
    void Warnung(const std::string& Text) override
    {
        shell::MessageDlg(hurcoText(Text), shell::mtWarning, QMessageBox::Ok);
    }
    void Fehler(const std::string& Text) override { shell::MessageDlg(hurcoText(Text), shell::mtError, QMessageBox::Ok); }
};

} // namespace

// ---------------------------------------------------------------------------------------
// THurcoItemModell

THurcoItemModell::THurcoItemModell(nc::THurcoBaum& baum, QObject* eltern)
    : QAbstractItemModel(eltern), baum_(baum), tabelle_(baum)
{
}

// An invalid index gives nullptr, which index() and rowCount() hand on as the parent of the
// top-level rows. The pointer is the raw node, so an index is good only as long as its node
// exists.
const nc::THurcoKnoten* THurcoItemModell::Knoten(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<const nc::THurcoKnoten*>(index.internalPointer()) : nullptr;
}

// The row number is the node's Position(), which has to agree with the row under which index()
// finds the same node; otherwise Qt would hold two different indexes for one cell. The const_cast
// only serves createIndex, as Knoten() hands the pointer out as const again.
QModelIndex THurcoItemModell::IndexVon(const nc::THurcoKnoten* knoten, int spalte) const
{
    if (!knoten)
        return {};
    return createIndex(static_cast<int>(knoten->Position()), spalte, const_cast<nc::THurcoKnoten*>(knoten));
}

QModelIndex THurcoItemModell::index(int zeile, int spalte, const QModelIndex& vater) const
{
    // A negative row has to be stopped before the cast to std::size_t, which would turn -1 into a
    // huge number. The upper row limit is left to Zeile(), whose null result becomes an invalid
    // index.
    if (zeile < 0 || spalte < 0 || spalte >= tabelle_.SpaltenAnzahl())
        return {};
    const nc::THurcoKnoten* k = tabelle_.Zeile(Knoten(vater), static_cast<std::size_t>(zeile));
    return k ? IndexVon(k, spalte) : QModelIndex();
}

QModelIndex THurcoItemModell::parent(const QModelIndex& kind) const
{
    const nc::THurcoKnoten* k = Knoten(kind);
    // A top-level node has no Vater(), and IndexVon(nullptr) then gives the invalid index Qt
    // expects for the root.
    return k ? IndexVon(k->Vater()) : QModelIndex();
}

int THurcoItemModell::rowCount(const QModelIndex& vater) const
{
    // By Qt's convention for trees only the cell in column 0 has children; the other cells of a
    // row report none.
    if (vater.isValid() && vater.column() != 0)
        return 0;
    return static_cast<int>(tabelle_.ZeilenAnzahl(Knoten(vater)));
}

int THurcoItemModell::columnCount(const QModelIndex&) const { return tabelle_.SpaltenAnzahl(); }

QVariant THurcoItemModell::data(const QModelIndex& index, int rolle) const
{
    const nc::THurcoKnoten* k = Knoten(index);
    if (!k)
        return {};
    if (rolle == Qt::DisplayRole)
        return hurcoText(tabelle_.Text(*k, index.column()));
    // The delegate asks for this role in sizeHint() and paint(); the other columns give an empty
    // value and so no static text.
    if (rolle == StatischRolle && index.column() == nc::THurcoTabellenModell::SpalteDaten)
        return hurcoText(tabelle_.StatischerText(*k));
    if (rolle == Qt::TextAlignmentRole && index.column() == nc::THurcoTabellenModell::SpalteZeile)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant THurcoItemModell::headerData(int spalte, Qt::Orientation richtung, int rolle) const
{
    if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole || spalte < 0 || spalte >= tabelle_.SpaltenAnzahl())
        return {};
    return hurcoText(tabelle_.Kopf(spalte));
}

bool THurcoItemModell::setHeaderData(int spalte, Qt::Orientation richtung, const QVariant& wert, int rolle)
{
    // SetzeKopf() stands last, so a wrong direction or role leaves the title untouched. If it
    // refuses the column, no signal is sent. EditRole is Qt's default role for this call,
    // DisplayRole the one headerData() answers.
    if (richtung != Qt::Horizontal || (rolle != Qt::EditRole && rolle != Qt::DisplayRole)
        || !tabelle_.SetzeKopf(spalte, platform::qStringZuCp1252(wert.toString())))
        return false;
    emit headerDataChanged(richtung, spalte, spalte);
    return true;
}

// ---------------------------------------------------------------------------------------
// THurcoDatenDelegate

namespace {

// The lines of a cell text (broken at CR, LF and CR LF).
QStringList hurcoZeilen(const QString& text)
{
    QString t = text;
    // CR LF has to go first. "A\r\nB\rC" becomes three lines; replacing the single CR first would
    // make two breaks of the first one and put an empty line between A and B. An empty text still
    // gives one empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

} // namespace

QSize THurcoDatenDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != nc::THurcoTabellenModell::SpalteDaten)
        return QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics fm(option.font);
    int breite = 0;
    const QStringList zeilen = hurcoZeilen(index.data().toString());
    for (const QString& z : zeilen)
        breite = std::max(breite, fm.horizontalAdvance(z));
    const QString statisch = index.data(THurcoItemModell::StatischRolle).toString();
    // Uses the same rule as paint(): the static text begins at StatischerAbstand, or one average
    // character behind the cell text if that reaches further. Both places must change together, or
    // the static text is cut off.
    if (!statisch.isEmpty())
        breite = std::max(breite + fm.averageCharWidth(), StatischerAbstand) + fm.horizontalAdvance(statisch);
    // The 2 * 4 are the left and right margins paint() takes off the cell. Two lines of height 15
    // with a widest line of 100 and no static text give 108 by 34.
    return {breite + 2 * 4, std::max(1, static_cast<int>(zeilen.size())) * fm.height() + 4};
}

void THurcoDatenDelegate::paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != nc::THurcoTabellenModell::SpalteDaten) {
        QStyledItemDelegate::paint(maler, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    // Fills in the text, font, alignment and palette for this index; the passed option does not
    // have the cell's text yet.
    initStyleOption(&opt, index);
    const bool gewaehlt = opt.state & QStyle::State_Selected;
    const bool heiss = opt.state & QStyle::State_MouseOver;
    maler->save();
    // The base class does not paint this column, so the background and the selection colour have
    // to be laid down here before the text.
    maler->fillRect(opt.rect, gewaehlt ? opt.palette.highlight() : opt.palette.base());
    if (Abschneiden)
        maler->setClipRect(opt.rect);
    QFont schrift = opt.font;
    schrift.setUnderline(heiss);
    maler->setFont(schrift);
    // The hover colour wins over the selection colour when the mouse is on a selected row.
    maler->setPen(heiss ? HotTrackFarbe : opt.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics fm(schrift);
    const QRect r = opt.rect.adjusted(4, 0, -4, 0);
    const bool rechtsNachLinks = opt.direction == Qt::RightToLeft;
    // visualAlignment swaps left and right for right-to-left cells, so the tests in the loop below
    // deal with the side seen on the screen.
    const Qt::Alignment ausrichtung = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    const QStringList zeilen = hurcoZeilen(opt.text);
    const int hoehe = static_cast<int>(zeilen.size()) * fm.height();
    // Centres the block of lines and adds the ascent, because drawText at a point expects the
    // baseline. In a cell of height 40 with its top at 0, two lines of height 15 and ascent 12 get
    // the baselines 17 and 32.
    int y = r.top() + (r.height() - hoehe) / 2 + fm.ascent();
    int textEnde = r.left();
    for (const QString& zeile : zeilen) {
        const int breite = fm.horizontalAdvance(zeile);
        int x = r.left();
        if (ausrichtung & Qt::AlignRight)
            x = r.right() - breite;
        else if (ausrichtung & Qt::AlignHCenter)
            x = r.left() + (r.width() - breite) / 2;
        // One character at a time; right-to-left starts at the right end of the line.
        int pos = rechtsNachLinks ? x + breite : x;
        // With x = 10 and three characters of width 10, left-to-right draws at 10, 20 and 30.
        // Right-to-left starts at 40 and steps back before each character, so it draws at 30, 20
        // and 10.
        for (const QChar c : zeile) {
            const int schritt = fm.horizontalAdvance(c);
            if (rechtsNachLinks)
                pos -= schritt;
            maler->drawText(pos, y, QString(c));
            if (!rechtsNachLinks)
                pos += schritt;
        }
        // Keeps the right end of the widest line, so that the static text clears every line and
        // not just the last.
        textEnde = std::max(textEnde, x + breite);
        y += fm.height();
    }
    const QString statisch = index.data(THurcoItemModell::StatischRolle).toString();
    if (!statisch.isEmpty()) {
        // Back to the cell's own font, so the hover underline stays off the static text.
        QFont normal = opt.font;
        maler->setFont(normal);
        maler->setPen(StatischFarbe);
        // Short cell texts leave the static texts lined up at one distance from the cell's left
        // edge; a longer one pushes its own to the right. The width is held at 0 or more for a
        // cell text that already passes the right edge.
        const int x = std::max(textEnde + fm.averageCharWidth(), opt.rect.left() + StatischerAbstand);
        maler->drawText(QRect(x, opt.rect.top(), std::max(0, opt.rect.right() - x), opt.rect.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, statisch);
    }
    maler->restore();
}

// ---------------------------------------------------------------------------------------
// THurcoTabelle

THurcoTabelle::THurcoTabelle(QWidget* eltern) : QTreeView(eltern), boxen_(std::make_unique<THurcoBoxen>())
{
    setObjectName(QStringLiteral("TabelleH"));
    // The window's boxes are only the default; boxen_ keeps them alive while Meldungen points to
    // them.
    Meldungen = boxen_.get();
    modell_ = new THurcoItemModell(Baum, this);
    setModel(modell_);
    setItemDelegate(new THurcoDatenDelegate(this));
    setMouseTracking(true);
    setUniformRowHeights(true);
    header()->resizeSection(0, 75);
    header()->resizeSection(1, 500);
    header()->resizeSection(2, 850);
    setVisible(false);
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& i) { zeileGewaehlt(i); });
    // A row chosen from the CNC picture (the links) becomes the current row.
    Baum.BeiZeileGewaehlt = [this](const nc::THurcoKnoten& k) {
        // setCurrentIndex() sends no clicked signal, so a row chosen from the picture does not run
        // through zeileGewaehlt() and back out through ZeileMarkieren.
        const QModelIndex i = modell_->IndexVon(&k);
        setCurrentIndex(i);
        scrollTo(i);
    };

    // Both buttons are made without a parent, as they are placed outside the table; whichever is
    // never placed is deleted in the destructor.
    BitBtnHurcoT = new QPushButton(QStringLiteral("Hurco"));
    BitBtnHurcoT->setObjectName(QStringLiteral("BitBtnHurcoT"));
    BitBtnHurcoT->setToolTip(QStringLiteral("Umschalten Hurco Tabelle / Textansicht"));
    connect(BitBtnHurcoT, &QPushButton::clicked, this, [this] { BitBtnHurcoTClick(); });
    BitBtn13 = new QPushButton(QStringLiteral("Datei auswählen"));
    BitBtn13->setObjectName(QStringLiteral("BitBtn13"));
    connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
}

THurcoTabelle::~THurcoTabelle()
{
    // The buttons live in other layouts when placed; unplaced ones are ours.
    for (QPushButton* b : {BitBtnHurcoT.data(), BitBtn13.data()})
        if (b && !b->parent())
            delete b;
    // The callback holds this and must not be called while the view is being taken down.
    Baum.BeiZeileGewaehlt = nullptr;
}

void THurcoTabelle::SetzeSpaltenTitel(const QString& zeile, const QString& daten, const QString& bemerkung)
{
    const QString titel[] = {zeile, daten, bemerkung};
    for (int i = 0; i < 3; ++i)
        modell_->setHeaderData(i, Qt::Horizontal, titel[i]);
}

void THurcoTabelle::zeileGewaehlt(const QModelIndex& index)
{
    // A click or key without a valid row leaves Baum.Fokus on the row chosen before.
    const nc::THurcoKnoten* k = modell_->Knoten(index);
    if (!k)
        return;
    Baum.Fokus = k;
    if (ZeileMarkieren)
        ZeileMarkieren(*k);
}

// Arrow keys move the current row without a clicked signal, so the row is passed on when the key
// is released. The base class goes first; a key that moves nothing reports the same row again.
void THurcoTabelle::keyReleaseEvent(QKeyEvent* e)
{
    QTreeView::keyReleaseEvent(e);
    zeileGewaehlt(currentIndex());
}

bool THurcoTabelle::TabelleHDefaultDateiLesen()
{
    if (!EditBHurcoDefaultD)
        return false;
    // Opened before the read because the model's indexes point into Baum; the view must not ask
    // for them while the nodes are being replaced.
    THurcoAktualisierung klammer(*this);
    return nc::TabelleHDefaultDateiLesen(hurcoPfad(EditBHurcoDefaultD->text()), Baum, Definitionen, *Meldungen);
}

bool THurcoTabelle::TabelleHErstellenHurco(const QString& cncDatei)
{
    if (!BauDaten)
        return false;
    THurcoAktualisierung klammer(*this);
    // Fetched anew for each build, so the table takes the settings as they stand now and not as
    // they were when the page was set up.
    const nc::THurcoBauDaten daten = BauDaten();
    return nc::TabelleHErstellenHurco(Baum, Definitionen, platform::qStringZuCp1252(cncDatei), daten, *Meldungen);
}

bool THurcoTabelle::TabelleHDateiSichernHurco(const QString& datei, int form)
{
    if (!BauDaten || !EditBHurcoDefaultD)
        return false;
    THurcoAktualisierung klammer(*this);
    const nc::THurcoBauDaten daten = BauDaten();
    return nc::TabelleHDateiSichernHurco(hurcoPfad(datei), form, hurcoPfad(EditBHurcoDefaultD->text()), Baum,
                                         Definitionen, daten, *Meldungen);
}

void THurcoTabelle::BitBtnHurcoTClick()
{
    // SichtbarFlag tells which view is on, and the button's caption names the other one. Both
    // change together in each branch.
    if (Baum.SichtbarFlag) {
        if (Memo)
            Memo->show();
        hide();
        Baum.SichtbarFlag = false;
        BitBtnHurcoT->setText(QStringLiteral("Hurco"));
        if (Memo)
            Memo->setFocus();
        return;
    }
    if (CNCStatusNeu)
        CNCStatusNeu();
    // Without the hook the memo's tool tip serves as the file name; with neither the name is
    // empty.
    const QString datei = CNCDateiName ? CNCDateiName() : (Memo ? Memo->toolTip() : QString());
    // The build uses the Baum and Definitionen filled by the read, so it is skipped when the read
    // fails. After either failure the text view, the flag and the caption stay as they are.
    if (!TabelleHDefaultDateiLesen() || !TabelleHErstellenHurco(datei))
        return;
    BitBtnHurcoT->setText(QStringLiteral("Text"));
    show();
    Baum.SichtbarFlag = true;
    if (Memo)
        Memo->hide();
    setFocus();
}

void THurcoTabelle::BitBtn13Click()
{
    if (!EditBHurcoDefaultD)
        return;
    EditBHurcoDefaultD->setFocus();
    // The CNC filter (a pattern without extension lists every file), then text and all files.
    const auto& f = platform::DateiFilter();
    QString cnc = shell::QtDateiFilter(f.FilterCNC);
    // "CNC (*.)" becomes "CNC (*.*)" and "CNC (*. *.nc)" becomes "CNC (*.* *.nc)". The bracket and
    // the closing bracket or blank belong to the search text, so "*.nc" itself is not touched.
    cnc.replace(QStringLiteral("(*.)"), QStringLiteral("(*.*)")).replace(QStringLiteral("(*. "), QStringLiteral("(*.* "));
    QStringList teile;
    for (const QString& t : {cnc, shell::QtDateiFilter(f.FilterText), shell::QtDateiFilter(f.FilterAlleDateien)})
        if (!t.isEmpty())
            teile << t;
    const QString filter = teile.join(QStringLiteral(";;"));
    QString start = EditBHurcoDefaultD->text();
    if (start.isEmpty())
        start = platform::cp1252ZuQString(platform::ProgrammPfade(platform::PfadVorlagen));
    // The hook takes the place of Qt's file dialog when set. Both signal a cancelled choice by an
    // empty name, which leaves the field unchanged.
    const QString gewaehlt = DateiWaehlen ? DateiWaehlen(filter, start)
                                          : QFileDialog::getOpenFileName(this, QString(), start, filter);
    if (!gewaehlt.isEmpty())
        EditBHurcoDefaultD->setText(gewaehlt);
}

// Brackets a change of the tree; the destructor undoes the three steps in reverse order on every
// way out, early returns included. Do not nest two of them: setUpdatesEnabled() does not count, so
// the inner one would switch painting on again too early.
THurcoAktualisierung::THurcoAktualisierung(THurcoTabelle& tabelle) : tabelle_(tabelle)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tabelle_.setUpdatesEnabled(false);
    tabelle_.Modell()->BeginneAenderung();
}

THurcoAktualisierung::~THurcoAktualisierung()
{
    // The model is finished before painting is switched on, so the repaint that follows meets the
    // complete tree.
    tabelle_.Modell()->BeendeAenderung();
    tabelle_.setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------------------

THurcoTabelle* HurcoTabelleEinsetzen(TVELTOKontur& fenster)
{
    auto* tabelle = new THurcoTabelle;
    fenster.Teile().Hurco = tabelle;
    // Stays null if the window has no such line edit; reading and saving then return false and the
    // file choice does nothing.
    tabelle->EditBHurcoDefaultD = qobject_cast<QLineEdit*>(fenster.ControlVon(QStringLiteral("EditBHurcoDefaultD")));
    // The table takes the memo's place on the CNC page while it is shown.
    if (TCNCSeite* cnc = fenster.Teile().CNC) {
        tabelle->Memo = cnc->Memo();
        cnc->WerkzeugEinfuegen(tabelle->BitBtnHurcoT, tabelle);
    }
    // Shown by the page change only while the post-processor type is 1 or 2.
    tabelle->BitBtnHurcoT->hide();
    // The type is read from its control.
    const QPointer<QComboBox> typ = qobject_cast<QComboBox*>(fenster.ControlVon(QStringLiteral("ComboBoxPostprozessorTyp")));
    // The table is the context object, so the connection ends with it. If the combo box is missing
    // or already gone, the type counts as 0 and the button stays hidden.
    QObject::connect(&fenster, &TVELTOKontur::HauptBlattGewechselt, tabelle, [tabelle, typ] {
        const int t = typ ? typ->currentIndex() : 0;
        tabelle->BitBtnHurcoT->setVisible(t == 1 || t == 2);
    });
    // BauDaten keeps this reference, so the settings have to live as long as the table can still
    // build or save.
    TKonturEinstellungsModell& einstellungen = fenster.Einstellungen();
    // The builder's values the settings hold. The CNC picture and the tool table join here
    // once the window has them; until then the program holds the frame of the default program.
    tabelle->BauDaten = [&einstellungen] {
        nc::THurcoBauDaten d;
        d.WerkzeugWort = einstellungen.GetText("EditBT");
        d.SichererZOffset = einstellungen.GetReal("ZEditSichererZOffset");
        d.BZOffset = einstellungen.GetReal("ZEditBZOffset");
        return d;
    };
    if (QWidget* edit = tabelle->EditBHurcoDefaultD) {
        if (auto* form = qobject_cast<QFormLayout*>(edit->parentWidget() ? edit->parentWidget()->layout() : nullptr)) {
            int zeile = -1;
            QFormLayout::ItemRole rolle{};
            form->getWidgetPosition(edit, &zeile, &rolle);
            // The row stays -1 when the edit is not in this form. With the edit in row 4 the
            // button gets row 5; if it is not inserted it keeps no parent and the table's
            // destructor deletes it.
            if (zeile >= 0)
                form->insertRow(zeile + 1, QString(), tabelle->BitBtn13);
        }
    }
    // If the CNC page has not taken the table over, the window becomes its owner, so it is deleted
    // with the window.
    if (!tabelle->parent())
        tabelle->setParent(&fenster);
    return tabelle;
}

} // namespace veltocam::contour
