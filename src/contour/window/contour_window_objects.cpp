/*
 * Runs the object page of the contour window: a table of the drawing's elements with a button bar
 * for cutting, copying, pasting, deleting, sorting, undoing and loading further files. The table
 * holds no data of its own; its model formats the elements of the drawing's list when the view
 * asks. A command changes the document first, then the row count is matched to the list, the marks
 * are set again, and the panels, highlights and drawing follow. Tag, aktNewSSEntity_ and the
 * table's selection describe the current object together and must agree with the list after a
 * change.
 */
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_view_bar.h"
#include "contour/document/contour_document.h"
#include "contour/window/contour_window_words.h"

#include "contour/document/object_commands.h"

#include "components/language.h"
#include "contour/project/sel_project.h"
#include "contour/project/text_files.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_layer_links.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_object_panels.h"
#include "contour/window/contour_window_object_transforms.h"
#include "contour/window/contour_window_start.h"
#include "contour/editing/highlight_geometry.h"
#include "job/machining_job.h"
#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/extents.h"
#include "drawing/tdxf.h"
#include "nc/reader/nc_interpreter.h"
#include "platform/error_hook.h"
#include "platform/extension_lists.h"
#include "platform/language_texts.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace veltocam::contour {

using drawing::Extended;
using drawing::TIntDxfEntity;
namespace entity_art = drawing::entity_art;

namespace {

// An element with this Kennung gets a second line "(Neu)" in the type column of ObjektZellText.
constexpr std::int32_t ObjektKennungNeu = -99;
constexpr std::int32_t ObjektFarbeNeu = 0xFFFF00;
// The current row's object is highlighted in this colour, the other marked rows' objects in
// ObjektFarbeMarkiert; DrawSelectedEntityTabelleSSNeuObjekte draws both.
constexpr drawing::TColor ObjektFarbeFokus = 0x0000FF;
constexpr drawing::TColor ObjektFarbeMarkiert = 0x4080FF;
constexpr drawing::TColor ObjektFarbeRadius = FarbeRadiusLinie;
constexpr std::int32_t ObjektOrdnungUnmarkiert = 99999999;

QString objektWort(const char* deutsch, const char* englisch)
{
    return SprachWort(deutsch, englisch);
}

// w:d: d decimals, padded with leading blanks to at least w characters.
QString objektZahl(Extended wert, int breite, int stellen)
{
    // Formatting is done in double, since QString::number has no overload for a wider type.
    double w = static_cast<double>(wert);
    if (w == 0)
        w = 0; // no "-0.000"
    QString t = QString::number(w, 'f', stellen);
    // A small negative value can round to zero and keep its sign: -0.0004 with 3 decimals gives
    // "-0.000", which reads back as 0 and so loses the minus. The sign goes before the padding, so
    // that the width still comes out right: with 8 characters the result is "0.000" behind three
    // blanks.
    if (t.startsWith(QLatin1Char('-')) && t.mid(1).toDouble() == 0)
        t.remove(0, 1);
    return t.rightJustified(breite, QLatin1Char(' '));
}

// Holds the clipboard as a child of its owner, so that it goes with it.
class TObjektZwischenablageHalter : public QObject {
public:
    drawing::TEntityListe Liste;
};

} // namespace

// Gives the text of one table cell. Zeile counts from 0 and is used for the number column only;
// the offsets are subtracted from the positions shown, the element itself stays as it is. A column
// outside 0 to 2 gives an empty text.
QString ObjektZellText(const TIntDxfEntity& E, int Zeile, int Spalte, double OffX, double OffY)
{
    if (Spalte == 0)
        return QString::number(Zeile + 1) + QLatin1Char(' ');
    if (Spalte == 1) {
        // The words are picked with E.Art as index, so both lists must keep the order of the
        // entity_art numbers, and a new kind up to entity_art::Text needs a word in each of them.
        static const char* const deutsch[] = {"Gerade", "Kreis", "Bogen", "Punkt", "Text"};
        static const char* const englisch[] = {"Line", "Circle", "Arc", "Point", "Text"};
        QString t;
        // A kind above Text has no word in the lists; the cell then starts empty and may still get
        // the additions below.
        if (E.Art <= entity_art::Text)
            t = objektWort(deutsch[E.Art], englisch[E.Art]);
        if (E.Merkmal == 1)
            t += objektWort(" Mass", " Unit");
        if (E.Kennung == ObjektKennungNeu)
            t += QLatin1Char('\n') + objektWort("(Neu)", "(new)");
        return t;
    }
    if (Spalte != 2)
        return {};
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    drawing::EntityStartPunkt(E, sx, sy);
    drawing::EntityEndPunkt(E, ex, ey);
    // Start, end and centre are shifted by the same offset, so the length L computed from the
    // shifted points equals the real one. With offset 10 a line from X 10 to X 30 shows XS 0, XE
    // 20 and L 20.
    sx -= OffX;
    sy -= OffY;
    ex -= OffX;
    ey -= OffY;
    const Extended mx = E.P1.X - OffX;
    const Extended my = E.P1.Y - OffY;
    const QString durch = QString::fromUtf8(" \xC3\xB8=");
    switch (E.Art) {
    case entity_art::Linie:
        return QStringLiteral("XS=") + objektZahl(sx, 8, 3) + QStringLiteral("  YS=") + objektZahl(sy, 8, 3)
               + QStringLiteral("  L=") + objektZahl(std::hypot(ex - sx, ey - sy), 9, 3) + QStringLiteral("\nXE=")
               + objektZahl(ex, 8, 3) + QStringLiteral("  YE=") + objektZahl(ey, 8, 3);
    case entity_art::Bogen:
        // Start and end stand one above the other in two lines, as do XM and YM. The diameter sign
        // closes the first line and its value closes the second; the value is twice P2.X, so 5
        // there is shown as 10.00.
        return QStringLiteral("XS=") + objektZahl(sx, 8, 3) + QStringLiteral("  YS=") + objektZahl(sy, 8, 3)
               + QStringLiteral("  XM=") + objektZahl(mx, 8, 3) + durch + QStringLiteral("\nXE=")
               + objektZahl(ex, 8, 3) + QStringLiteral("  YE=") + objektZahl(ey, 8, 3) + QStringLiteral("  YM=")
               + objektZahl(my, 8, 3) + QLatin1Char(' ') + objektZahl(2 * E.P2.X, 3, 2);
    case entity_art::Kreis:
        return QStringLiteral("XM=") + objektZahl(mx, 8, 3) + QStringLiteral("  YM=") + objektZahl(my, 8, 3)
               + QLatin1Char('\n') + durch + objektZahl(2 * E.P2.X, 8, 3);
    case entity_art::Punkt:
        return QStringLiteral("XM=") + objektZahl(mx, 8, 3) + QStringLiteral("  YM=") + objektZahl(my, 8, 3);
    case entity_art::Text:
        return QStringLiteral("X=") + objektZahl(mx, 9, 3) + QStringLiteral("  Y=") + objektZahl(my, 9, 3)
               + QStringLiteral("  H=") + objektZahl(E.TextHoehe, 4, 3) + QStringLiteral("  W=")
               + objektZahl(E.Drehung, 4, 3) + QString::fromUtf8("\xC2\xB0") + QStringLiteral("  T=")
               + platform::cp1252ZuQString(E.Text);
    default:
        return {};
    }
}

// Builds the status line text from a row index that counts from 0. Fokus 2, Zeilen 10 and Markiert
// 3 give "Objekt 3 von 10  (3 markiert)"; a single marked row adds nothing, and a negative Fokus
// gives just the number of objects.
QString ObjektStatusText(int Fokus, int Zeilen, int Markiert)
{
    if (Fokus < 0)
        return QString::number(Zeilen) + objektWort(" Objekt(e)", " Object(s)");
    QString t = objektWort("Objekt ", "Object ") + QString::number(Fokus + 1) + objektWort(" von ", " of ")
                + QString::number(Zeilen);
    if (Markiert > 1)
        t += objektWort("  (%s markiert)", "  (%s marked)").replace(QStringLiteral("%s"), QString::number(Markiert));
    return t;
}

// The clipboard belongs to the main window, or to the application object while there is no main
// window, and is shared by the contour windows under that owner. It is made on first use and found
// again by name and type among the owner's children. The reference ends with the owner, so fetch
// it anew for each command instead of keeping it.
drawing::TEntityListe& ObjektZwischenablage()
{
    static drawing::TEntityListe ohneBesitzer;
    QObject* besitzer = shell::HauptF();
    if (!besitzer)
        besitzer = QCoreApplication::instance();
    // Without an application object there is nothing to hang the holder on, so a static list
    // serves instead.
    if (!besitzer)
        return ohneBesitzer;
    const QString name = QStringLiteral("ObjektZwischenablage");
    for (QObject* k : besitzer->children())
        if (k->objectName() == name)
            if (auto* h = dynamic_cast<TObjektZwischenablageHalter*>(k))
                return h->Liste;
    auto* h = new TObjektZwischenablageHalter;
    h->setObjectName(name);
    // From here on the owner deletes the holder, and the copied elements in its list go with it.
    h->setParent(besitzer);
    return h->Liste;
}

// ---- model ----

TObjektTabellenModell::TObjektTabellenModell(std::function<const drawing::TEntityListe*()> Liste,
                                             std::function<void(double& X, double& Y)> Offset, QObject* Eltern)
    : QAbstractTableModel(Eltern), liste_(std::move(Liste)), offset_(std::move(Offset)),
      koepfe_{QStringLiteral("Nr."), QStringLiteral("Typ"), QStringLiteral("Position in mm")}
{
}

int TObjektTabellenModell::rowCount(const QModelIndex& Eltern) const
{
    // The table is flat: an existing cell has no child rows, which Qt asks for with a valid parent
    // index.
    return Eltern.isValid() ? 0 : zeilen_;
}

int TObjektTabellenModell::columnCount(const QModelIndex& Eltern) const
{
    return Eltern.isValid() ? 0 : 3;
}

QVariant TObjektTabellenModell::data(const QModelIndex& Index, int Rolle) const
{
    if (!Index.isValid())
        return {};
    if (Rolle == Qt::TextAlignmentRole)
        return Index.column() == 0 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (Rolle != Qt::DisplayRole)
        return {};
    const drawing::TEntityListe* l = liste_ ? liste_() : nullptr;
    const auto zeile = static_cast<std::size_t>(Index.row());
    // The row count in zeilen_ follows the list only when SetzeZeilen is called, so the list may
    // be shorter than the table for a while. The index is therefore checked against the live list,
    // and such rows are shown empty.
    if (!l || zeile >= l->size() || !(*l)[zeile])
        return {};
    double x = 0, y = 0;
    // The offsets are asked for at each cell, so a changed setting shows at the next repaint
    // without a message to the model.
    if (offset_)
        offset_(x, y);
    return ObjektZellText(*(*l)[zeile], Index.row(), Index.column(), x, y);
}

QVariant TObjektTabellenModell::headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const
{
    if (Richtung == Qt::Horizontal && Rolle == Qt::DisplayRole && Abschnitt >= 0 && Abschnitt < koepfe_.size())
        return koepfe_[Abschnitt];
    // Anything but the three horizontal captions gets Qt's default, such as the running number for
    // vertical headers.
    return QAbstractTableModel::headerData(Abschnitt, Richtung, Rolle);
}

bool TObjektTabellenModell::setHeaderData(int Abschnitt, Qt::Orientation Richtung, const QVariant& Wert, int Rolle)
{
    if (Richtung != Qt::Horizontal || (Rolle != Qt::DisplayRole && Rolle != Qt::EditRole) || Abschnitt < 0
        || Abschnitt >= koepfe_.size())
        return false;
    koepfe_[Abschnitt] = Wert.toString();
    emit headerDataChanged(Richtung, Abschnitt, Abschnitt);
    return true;
}

// Matches the table to a new number of rows. A changed number resets the model, and Qt then clears
// the selection and the current row without a selection signal, so the caller has to mark rows
// again and refresh the status text. With an unchanged number only the contents are reported as
// new, and the marks stay on the same row numbers whichever objects stand there now.
void TObjektTabellenModell::SetzeZeilen(int n)
{
    n = std::max(0, n);
    if (n != zeilen_) {
        beginResetModel();
        zeilen_ = n;
        endResetModel();
    } else if (n > 0) {
        emit dataChanged(index(0, 0), index(n - 1, 2));
    }
}

// ---- page ----

TKonturObjekte::TKonturObjekte(TVELTOKontur& Fenster) : f_(Fenster)
{
    setObjectName(QStringLiteral("KonturObjekte"));
    Fehlerbericht = [](int nummer, const QString& wo, const QString& was) {
        shell::FehlerProtokollSchreiben(nummer, wo, was);
    };
    Signalton = [] { QApplication::beep(); };
    DateiWahl = [this](const QString& filter, const QString& ordner) {
        return QFileDialog::getOpenFileNames(&f_, QString(), ordner, filter);
    };
    bauen();
    // The history calls this with an element, which is then passed on so that references of the
    // selections to it are cut.
    f_.Dokument->Verlauf().VorAenderung = [this](TIntDxfEntity* e) { SetzeEbeneDataSelectListEntityPointerNIL(e); };
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    // Marked rows count for the view only while there is a current row; without one it gets an
    // empty list.
    v.AktObjekteZeilen = [this] { return FokusZeile() >= 0 ? MarkierteZeilen() : std::vector<int>{}; };
}

TKonturObjekte::~TKonturObjekte()
{
    // Both hooks capture this object and would otherwise be called on a destroyed one. The
    // document and the drawing view must still exist when this destructor runs.
    f_.Dokument->Verlauf().VorAenderung = nullptr;
    f_.ZeichenAnsicht().AktObjekteZeilen = nullptr;
}

QString TKonturObjekte::sprach(int Nummer, const char* Deutsch) const
{
    return components::GetSprachText(&f_, Nummer, QString::fromUtf8(Deutsch));
}

void TKonturObjekte::beep()
{
    if (Signalton)
        Signalton();
}

// Makes one button of the bar and ties its click to the given method. toolBar_ must exist before
// the first call. The object name is the stable key of the control, while Text and Hinweis are
// UTF-8 texts for display.
QToolButton* TKonturObjekte::knopf(const char* Name, const char* Text, const char* Hinweis,
                                   void (TKonturObjekte::*Klick)())
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(Name));
    b->setText(QString::fromUtf8(Text));
    b->setToolTip(QString::fromUtf8(Hinweis));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(b, &QToolButton::clicked, this, [this, Klick] { (this->*Klick)(); });
    toolBar_->Hinzufuegen(b);
    return b;
}

// Builds the page from top to bottom: button bar, place for the edit panel, place for the
// transforms, then the table, which takes the remaining height.
void TKonturObjekte::bauen()
{
    QWidget* seite = f_.KonvSeiteZumEinbauen(TKonvSeite::Objekte);
    // Without a page no control is made, which is the state that the null tests on Modell,
    // TabelleSSNeuObjekte and Rueckgaengig1 in other methods deal with.
    if (!seite)
        return;
    ScrollBox = new QScrollArea;
    ScrollBox->setObjectName(QStringLiteral("ScrollBoxSSNeu"));
    ScrollBox->setWidgetResizable(true);
    seite->layout()->addWidget(ScrollBox);
    PanelSWNeu = new QWidget;
    PanelSWNeu->setObjectName(QStringLiteral("PanelSWNeu"));
    auto* l = new QVBoxLayout(PanelSWNeu);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    PanelSSNeuKopf = new QWidget;
    PanelSSNeuKopf->setObjectName(QStringLiteral("PanelSSNeuKopf"));
    auto* kopf = new QVBoxLayout(PanelSSNeuKopf);
    kopf->setContentsMargins(0, 0, 0, 0);
    // Its buttons keep their widths; what does not fit the page waits behind its "»".
    toolBar_ = new TKopfleiste(nullptr, QStringLiteral("ToolBarSSNeu1"));
    kopf->addWidget(toolBar_);
    l->addWidget(PanelSSNeuKopf);

    // The literals are split after the escapes because a hexadecimal escape takes in every hex
    // digit that follows: without the split the "c" of "ck" would become part of \xBC.
    Rueckgaengig1 = knopf("Rueckgaengig1", "R\xC3\xBC" "ck", "R\xC3\xBC" "ckg\xC3\xA4ngig", &TKonturObjekte::Rueckgaengig1Click);
    Wiederholen1 = knopf("Wiederholen1", "Wied", "Wiederherstellen", &TKonturObjekte::Wiederholen1Click);
    ToolButtonSSNeuStrgX = knopf("ToolButtonSSNeuStrgX", "Ausschn.", "Markierte Objekte von Tabelle ausschneiden",
                                 &TKonturObjekte::ToolButtonSSNeuStrgXClick);
    ToolButtonSSNeuStrgC = knopf("ToolButtonSSNeuStrgC", "Kopie", "Markierte Objekte von Tabelle kopieren",
                                 &TKonturObjekte::ToolButtonSSNeuStrgCClick);
    ToolButtonSSNeuStrgV = knopf("ToolButtonSSNeuStrgV", "Einf.",
                                 "Kopierte Objekte in Tabelle einf\xC3\xBCgen (nach aktueller Selektion)",
                                 &TKonturObjekte::ToolButtonSSNeuStrgVClick);
    ToolButtonSSNeuDel = knopf("ToolButtonSSNeuDel", "L\xC3\xB6sch", "Markierte Objekte von Tabelle l\xC3\xB6schen",
                               &TKonturObjekte::ToolButtonSSNeuDelClick);
    ToolButtonSSNeuGroesse = knopf("ToolButtonSSNeuGroesse", "Gr\xC3\xB6\xC3\x9F" "e",
                                   "Rohmaterialgr\xC3\xB6\xC3\x9F" "e anhand aller Objekte neu berechnen",
                                   &TKonturObjekte::ToolButtonSSNeuGroesseClick);
    ToolButtonSSNeuDateiNachLaden = knopf("ToolButtonSSNeuDateiNachLaden", "Laden",
                                          "Weitere DXF, SEL oder CNC Datei hinzuladen",
                                          &TKonturObjekte::ToolButtonSSNeuDateiNachLadenClick);
    // These six depend on marks, clipboard or history and start disabled; Leerlauf switches them
    // on. Size and load need none of that and stay enabled.
    for (QToolButton* b : {Rueckgaengig1, Wiederholen1, ToolButtonSSNeuStrgX, ToolButtonSSNeuStrgC,
                           ToolButtonSSNeuStrgV, ToolButtonSSNeuDel})
        b->setEnabled(false);

    // An empty container with a zero-margin layout. TabSheetObjekteResize gives it the height of
    // the tallest edit panel.
    panelEdit_ = new QWidget;
    panelEdit_->setObjectName(QStringLiteral("PanelSSNeuEdit"));
    new QVBoxLayout(panelEdit_);
    panelEdit_->layout()->setContentsMargins(0, 0, 0, 0);
    l->addWidget(panelEdit_);
    panelVerschDrehen_ = new QWidget;
    panelVerschDrehen_->setObjectName(QStringLiteral("PanelSSNeuVerschDrehen"));
    new QVBoxLayout(panelVerschDrehen_);
    panelVerschDrehen_->layout()->setContentsMargins(0, 0, 0, 0);
    l->addWidget(panelVerschDrehen_);

    TabelleSSNeuObjekte = new QTableView;
    TabelleSSNeuObjekte->setObjectName(QStringLiteral("TabelleSSNeuObjekte"));
    // The model reads the list and offsets through these functions at each request and keeps no
    // pointer to an element, so a replaced or reordered list cannot leave stale ones in it. The
    // table is its parent and deletes it.
    Modell = new TObjektTabellenModell(
        [this]() -> const drawing::TEntityListe* { return &Zeichnung().Elemente; },
        [this](double& x, double& y) {
            x = OffsetX();
            y = OffsetY();
        },
        TabelleSSNeuObjekte);
    TabelleSSNeuObjekte->setModel(Modell);
    TabelleSSNeuObjekte->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TabelleSSNeuObjekte->setSelectionBehavior(QAbstractItemView::SelectRows);
    TabelleSSNeuObjekte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabelleSSNeuObjekte->setWordWrap(false);
    TabelleSSNeuObjekte->verticalHeader()->hide();
    // A cell text has up to two lines split by a line feed, for instance XS/YS above XE/YE, and
    // the fixed row height has to hold both.
    TabelleSSNeuObjekte->verticalHeader()->setDefaultSectionSize(32);
    TabelleSSNeuObjekte->setColumnWidth(0, 37);
    TabelleSSNeuObjekte->setColumnWidth(1, 51);
    TabelleSSNeuObjekte->setColumnWidth(2, 315);
    TabelleSSNeuObjekte->setMinimumHeight(150);
    TabelleSSNeuObjekte->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(TabelleSSNeuObjekte, 1);
    // The panel gets its layout before it is handed over, as QScrollArea expects; from then on the
    // scroll area owns it.
    ScrollBox->setWidget(PanelSWNeu);
    baueSortierMenue();
    // Where the menu opens on the press, the release goes to the menu: the right click has
    // made its row current before.
    connect(TabelleSSNeuObjekte, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        TabelleSSNeuObjekteClick();
        PopupMenuTabelleObjekte->popup(TabelleSSNeuObjekte->viewport()->mapToGlobal(p));
    });
    // The selection model exists only since setModel, which replaces it, so these connections must
    // stay behind that call and would have to be made again after another one. Both signals are
    // needed: the current row can move without a change of marks, and marks can change while the
    // current row stays.
    connect(TabelleSSNeuObjekte->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { TabelleSSNeuObjekteChange(); });
    connect(TabelleSSNeuObjekte->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { TabelleSSNeuObjekteChange(); });
    // Keys and focus arrive at the table itself, mouse events at its viewport, and the change of
    // size at the page; eventFilter tells the three apart by the object.
    TabelleSSNeuObjekte->installEventFilter(this);
    TabelleSSNeuObjekte->viewport()->installEventFilter(this);
    seite->installEventFilter(this);
}

// Builds the context menu with a submenu for each direction. The numbers in the entries are the
// modes handed to ObjekteSortierenClick; mode 0 is offered in the falling menu only, and mode 3
// sorts by the marks and so needs marked rows.
void TKonturObjekte::baueSortierMenue()
{
    PopupMenuTabelleObjekte = new QMenu(TabelleSSNeuObjekte);
    PopupMenuTabelleObjekte->setObjectName(QStringLiteral("PopupMenuTabelleObjekte"));
    struct Eintrag {
        const char* name;
        const char* text;
        int modus;
    };
    static const Eintrag fallend[] = {{"ObjekteSortierenFNr", "Nr.", 0},
                                      {"ObjekteSortierenFTyp", "Typ", 1},
                                      {"ObjekteSortierenFPos", "Position Startpunkt XY", 2},
                                      {"ObjekteSortierenFSel", "Selektion", 3}};
    static const Eintrag steigend[] = {{"ObjekteSortierenSTyp", "Typ", 1},
                                       {"ObjekteSortierenSPos", "Position Startpunkt XY", 2},
                                       {"ObjekteSortierenSSel", "Selektion", 3}};
    auto untermenue = [this](const char* name, const char* text, const auto& eintraege, bool aufsteigend) {
        QMenu* m = PopupMenuTabelleObjekte->addMenu(QString::fromUtf8(text));
        m->setObjectName(QString::fromLatin1(name));
        for (const Eintrag& e : eintraege) {
            QAction* a = m->addAction(QString::fromUtf8(e.text));
            a->setObjectName(QString::fromLatin1(e.name));
            const int modus = e.modus;
            connect(a, &QAction::triggered, this, [this, aufsteigend, modus] {
                // The list sorter's direction 2 gives descending start points and ascending
                // kinds and keys: "Fallend" is 2 for kinds and start points, 1 for the marks.
                const int richtung = modus == 3 ? (aufsteigend ? 2 : 1) : (aufsteigend ? 1 : 2);
                ObjekteSortierenClick(richtung, modus);
            });
        }
    };
    untermenue("FallendSortieren", "Fallend Sortieren", fallend, false);
    untermenue("SteigendSortieren", "Steigend Sortieren", steigend, true);
}

// ---- IObjektEditor ----

drawing::TDxf& TKonturObjekte::Zeichnung()
{
    return f_.ZeichenAnsicht().Zeichnung();
}

double TKonturObjekte::OffsetX() const
{
    return f_.Einstellungen().GetReal("ZEditOffsetX");
}

double TKonturObjekte::OffsetY() const
{
    return f_.Einstellungen().GetReal("ZEditOffsetY");
}

// Returns the fully selected rows in ascending order. Qt gives them in no fixed order, while
// entferneMarkierte takes the first entry as the topmost row and TabelleSSNeuObjekteMarkieren
// joins neighbouring numbers into runs.
std::vector<int> TKonturObjekte::MarkierteZeilen() const
{
    std::vector<int> zeilen;
    if (!TabelleSSNeuObjekte)
        return zeilen;
    for (const QModelIndex& i : TabelleSSNeuObjekte->selectionModel()->selectedRows())
        zeilen.push_back(i.row());
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

// The current row is separate from the marks: it can exist without being marked, and is -1 when
// there is none.
int TKonturObjekte::FokusZeile() const
{
    if (!TabelleSSNeuObjekte)
        return -1;
    const QModelIndex i = TabelleSSNeuObjekte->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// To be called after each command that adds, removes or reorders elements, before rows are marked.
// When the number of rows changes, the old marks are lost.
void TKonturObjekte::TabelleZeilenSetzen()
{
    if (Modell)
        Modell->SetzeZeilen(static_cast<int>(f_.ZeichenAnsicht().Zeichnung().Elemente.size()));
    // The current object must be an element of the list.
    const auto& l = Zeichnung().Elemente;
    // Only addresses are compared, so the test does not touch an object that may already be gone.
    if (aktNewSSEntity_
        && std::none_of(l.begin(), l.end(), [this](const auto& e) { return e.get() == aktNewSSEntity_; }))
        aktNewSSEntity_ = nullptr;
}

// Marks one row, either alone or in addition to the others, and with Fokus also makes it the
// current row and scrolls to it. The result tells whether the row was marked before the call. An
// index outside the table, such as -1 for an emptied list, changes nothing but Tag.
bool TKonturObjekte::TabelleSSNeuObjekteSetAktPos(int Zeile, bool Hinzufuegen, bool Fokus)
{
    Tag = Zeile;
    if (!Modell || Modell->Zeilen() == 0 || Zeile < 0 || Zeile >= Modell->Zeilen())
        return false;
    QItemSelectionModel* s = TabelleSSNeuObjekte->selectionModel();
    const bool vorher = s->isRowSelected(Zeile, {});
    const QModelIndex i = Modell->index(Zeile, 0);
    const QItemSelectionModel::SelectionFlags art =
        QItemSelectionModel::Rows | (Hinzufuegen ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    if (Fokus) {
        s->setCurrentIndex(i, art);
        TabelleSSNeuObjekte->scrollTo(i);
        TabelleSSNeuObjekte->viewport()->update();
    } else {
        s->select(i, art);
    }
    return vorher;
}

// Marks many rows in a single step and leaves the current row where it is. Zeilen should be
// ascending, since only neighbouring numbers are joined: {2,3,4,7} becomes the two ranges 2 to 4
// and 7 to 7.
void TKonturObjekte::TabelleSSNeuObjekteMarkieren(const std::vector<int>& Zeilen, bool Hinzufuegen)
{
    if (Zeilen.empty())
        return;
    Tag = Zeilen.back();
    if (!Modell)
        return;
    // One selection of whole runs of rows: selecting row by row costs the selection model time
    // in the square of the rows and freezes the window for large frames.
    QItemSelection auswahl;
    const int zeilen = Modell->Zeilen();
    const int spalten = Modell->columnCount();
    for (std::size_t n = 0; n < Zeilen.size();) {
        const int von = Zeilen[n];
        int bis = von;
        while (++n < Zeilen.size() && Zeilen[n] == bis + 1)
            ++bis;
        // A run is taken only if both its ends lie in the table.
        if (von >= 0 && bis < zeilen)
            auswahl.select(Modell->index(von, 0), Modell->index(bis, spalten - 1));
    }
    // Ends before the select call, because ClearAndSelect with an empty selection would remove the
    // existing marks.
    if (auswahl.isEmpty())
        return;
    TabelleSSNeuObjekte->selectionModel()->select(
        auswahl, QItemSelectionModel::Rows | (Hinzufuegen ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect));
}

void TKonturObjekte::TabelleFokussieren()
{
    if (TabelleSSNeuObjekte)
        TabelleSSNeuObjekte->setFocus();
}

// Fills the edit panels from the current object. Reset is passed on and also sets the sums on the
// transform labels back to zero, so use it for a newly chosen object and not for a refresh of the
// same one.
void TKonturObjekte::SetzeSSNeuPanelundFelderNachAktNewSSEntity(bool Reset)
{
    if (Reset && Transforme)
        Transforme->LabelsZuruecksetzen();
    if (Panels)
        Panels->SetzeSSNeuPanelundFelderNachAktNewSSEntity(Reset);
}

// Makes the object of the current row the current object. aktNewSSEntity_ is set first because the
// panels are filled from it; the old highlights are then cleared before the new ones are drawn. It
// runs after mouse and navigation keys and at the end of the commands that change the list.
void TKonturObjekte::TabelleSSNeuObjekteClick()
{
    TabelleSSNeuObjekteChange();
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    const auto& l = Zeichnung().Elemente;
    const int fokus = FokusZeile();
    if (fokus >= 0 && fokus < static_cast<int>(l.size()) && l[static_cast<std::size_t>(fokus)]) {
        Tag = fokus;
        aktNewSSEntity_ = l[static_cast<std::size_t>(fokus)].get();
        SetzeSSNeuPanelundFelderNachAktNewSSEntity(true);
        v.Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
        QString info;
        v.SetzeDxfEntityInfo(1, *aktNewSSEntity_, info);
        DrawSelectedEntityTabelleSSNeuObjekte();
        v.SetzeAutoPosNachAktObjekteList();
    } else {
        // No object stands at the current row: the panels are refreshed without a reset and the
        // highlights go. aktNewSSEntity_ is not touched here; the paths that empty the list have
        // set it to null before.
        SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
        v.Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
    }
}

// Highlights the current object, then the other marked ones, then the radius lines of the current
// object, and brings the result to the screen with one final DrawDXFImage. Without a current row
// nothing is drawn, even if rows are marked.
void TKonturObjekte::DrawSelectedEntityTabelleSSNeuObjekte()
{
    const int fokus = FokusZeile();
    drawing::TDxf& z = Zeichnung();
    if (fokus < 0 || fokus >= static_cast<int>(z.Elemente.size()))
        return;
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    const TIntDxfEntity* f = z.Elemente[static_cast<std::size_t>(fokus)].get();
    v.DrawEntityImage(z, f, ObjektFarbeFokus, true, true, true);
    // The current row is left out, or its focus colour would be painted over with the marking
    // colour.
    for (int zeile : MarkierteZeilen())
        if (zeile != fokus && zeile < static_cast<int>(z.Elemente.size()))
            v.DrawEntityImage(z, z.Elemente[static_cast<std::size_t>(zeile)].get(), ObjektFarbeMarkiert, true, false, false);
    if (f)
        for (const auto& linie : RadiusLinien(*f))
            v.DrawEntityImage(z, linie.get(), ObjektFarbeRadius, true, false, false);
    v.DrawDXFImage(false);
}

void TKonturObjekte::SetzeEbeneDataSelectListEntityPointerNIL(TIntDxfEntity* Element)
{
    TrenneSelektionsVerweise(f_.Dokument->Auftrag(), Element);
}

// Serves the button and also the commands that add or remove objects. The limits must be computed
// before the zoom is set from them.
void TKonturObjekte::ToolButtonSSNeuGroesseClick()
{
    Zeichnung().BerechneGrenzen(20, false, false);
    f_.ZeichenAnsicht().SetzeLastZoom();
}

// To be called after a change to elements: the view is told of it before the redraw, and the table
// repaints its visible cells.
void TKonturObjekte::ZeichnungGeaendert()
{
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    v.ElementeGeaendert(v.Zeichnung());
    v.DrawDXFImage(false);
    // The rows show the changed positions too.
    if (TabelleSSNeuObjekte)
        TabelleSSNeuObjekte->viewport()->update();
}

TVerlaufListen& TKonturObjekte::Verlauf()
{
    return f_.Dokument->Verlauf();
}

// ---- table ----

QString TKonturObjekte::TabelleSSNeuObjekteGetText(int Zeile, int Spalte) const
{
    return Modell ? Modell->data(Modell->index(Zeile, Spalte), Qt::DisplayRole).toString() : QString();
}

void TKonturObjekte::TabelleSSNeuObjekteChange()
{
    if (!Modell)
        return;
    const QString text =
        ObjektStatusText(FokusZeile(), Modell->Zeilen(), static_cast<int>(MarkierteZeilen().size()));
    if (f_.Texte)
        f_.Texte->SetzeHauptFStatusBarPanels2Text(text);
}

// Divides the height of the page. If the viewport has room for everything, the panel fills it and
// the table gets the rest; otherwise the panel keeps its needed height and the scroll area
// scrolls. Panels of 100, a head of 30 and transforms of 120 need 400 with the table's 150: a
// viewport of 600 gives 598, one of 300 gives 400.
void TKonturObjekte::TabSheetObjekteResize()
{
    if (!PanelSWNeu || !ScrollBox)
        return;
    // The larger of the arc and line panels counts, whichever is shown, so that the table keeps
    // its place when they change over.
    int hoehe = 0;
    if (Panels)
        for (QWidget* w : {Panels->PanelSSNeuBogen, Panels->PanelSSNeuGerade})
            if (w)
                hoehe = std::max(hoehe, w->sizeHint().height());
    panelEdit_->setMinimumHeight(hoehe);
    const int noetig = hoehe + PanelSSNeuKopf->sizeHint().height() + panelVerschDrehen_->sizeHint().height() + 150;
    const int client = ScrollBox->viewport()->height();
    PanelSWNeu->setMinimumHeight(client >= noetig ? client - 2 : noetig);
}

// Empties the table without looking at the drawing's list. Tag and the current object are dropped
// too, so nothing points at elements that may go next.
void TKonturObjekte::TabelleLeeren()
{
    Tag = -1;
    aktNewSSEntity_ = nullptr;
    if (Modell)
        Modell->SetzeZeilen(0);
}

void TKonturObjekte::ZeichnungAussenGeaendert()
{
    // The recorded steps belong to the list as it was before the change from outside, so they are
    // dropped before the table takes over the new one.
    f_.Dokument->Verlauf().Leeren();
    TabelleZeilenSetzen();
    if (TabelleSSNeuObjekte)
        TabelleSSNeuObjekte->viewport()->update();
}

// Brings table, panels and highlights up to date when the page appears. AutoPos is off during
// this, because TabelleSSNeuObjekteClick also positions the view by the marked objects, and gets
// its former value back afterwards.
void TKonturObjekte::SeiteGezeigt()
{
    TabelleZeilenSetzen();
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    const bool autoPos = v.AutoPos;
    v.AutoPos = false;
    if (TabelleSSNeuObjekte)
        TabelleSSNeuObjekte->setFocus();
    const std::vector<int> markiert = MarkierteZeilen();
    if (!markiert.empty()) {
        // The row is added to the marks so that the others survive; if no row is current, the
        // topmost marked one becomes it.
        TabelleSSNeuObjekteSetAktPos(FokusZeile() >= 0 ? FokusZeile() : markiert.front(), true, true);
        SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
        DrawSelectedEntityTabelleSSNeuObjekte();
    }
    TabelleSSNeuObjekteClick();
    v.AutoPos = autoPos;
    TabelleSSNeuObjekteChange();
}

bool TKonturObjekte::tabelleAktiv() const
{
    return TabelleSSNeuObjekte && TabelleSSNeuObjekte->hasFocus();
}

// Sets which buttons can be used and has to run again and again, as nothing here reports a change
// of focus, clipboard or history. Cut, copy, delete and paste need the keyboard focus in the
// table; a click on a tool button does not take that focus away.
void TKonturObjekte::Leerlauf()
{
    if (!Rueckgaengig1)
        return;
    const bool aktiv = tabelleAktiv();
    const bool markiert = aktiv && !MarkierteZeilen().empty();
    ToolButtonSSNeuStrgX->setEnabled(markiert);
    ToolButtonSSNeuStrgC->setEnabled(markiert);
    ToolButtonSSNeuDel->setEnabled(markiert);
    ToolButtonSSNeuStrgV->setEnabled(aktiv && !ObjektZwischenablage().empty());
    const auto hinweis = [this](QToolButton* b, const std::deque<TVerlauf>& liste, int mitText, const char* mit,
                                int ohneText, const char* ohne) {
        b->setEnabled(!liste.empty());
        // The front entry of the list names the step in the hint, for example "Rückgängig
        // (Objekt/e löschen)". The placeholder is filled after the language lookup, so a
        // translated text has to keep its %s.
        b->setToolTip(liste.empty() ? sprach(ohneText, ohne)
                                    : sprach(mitText, mit).replace(QStringLiteral("%s"),
                                                                   platform::cp1252ZuQString(liste.front().Text)));
    };
    hinweis(Rueckgaengig1, f_.Dokument->Verlauf().Zurueck(), 129, "R\xC3\xBC" "ckg\xC3\xA4ngig (%s)", 130,
            "R\xC3\xBC" "ckg\xC3\xA4ngig");
    hinweis(Wiederholen1, f_.Dokument->Verlauf().Wieder(), 131, "Wiederherstellen (%s)", 132, "Wiederherstellen");
}

// Runs the command for a key and returns true if there was one. False leaves the key to its normal
// receiver, as for Delete with Ctrl or Alt, or while the table lacks the focus; Delete with Shift
// counts as plain Delete.
bool TKonturObjekte::TabellenTaste(int Taste, Qt::KeyboardModifiers Tasten)
{
    if (!tabelleAktiv())
        return false;
    const bool strg = Tasten & Qt::ControlModifier;
    if (strg && Taste == Qt::Key_X)
        ToolButtonSSNeuStrgXClick();
    else if (strg && Taste == Qt::Key_C)
        ToolButtonSSNeuStrgCClick();
    else if (strg && Taste == Qt::Key_V)
        ToolButtonSSNeuStrgVClick();
    else if (Taste == Qt::Key_Delete && !(Tasten & (Qt::ControlModifier | Qt::AltModifier)))
        ToolButtonSSNeuDelClick();
    else
        return false;
    return true;
}

bool TKonturObjekte::eventFilter(QObject* Objekt, QEvent* E)
{
    if (TabelleSSNeuObjekte && Objekt == TabelleSSNeuObjekte) {
        if (E->type() == QEvent::ShortcutOverride || E->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(E);
            const bool strg = k->modifiers() & Qt::ControlModifier;
            const bool unsere = (strg && (k->key() == Qt::Key_X || k->key() == Qt::Key_C || k->key() == Qt::Key_V))
                                || k->key() == Qt::Key_Delete;
            // Accepting the override makes Qt deliver the key to the table as a normal key press
            // instead of triggering a shortcut of the window with the same keys. The command
            // itself runs only at that key press, so it is not carried out twice.
            if (unsere && E->type() == QEvent::ShortcutOverride) {
                E->accept();
                return true;
            }
            if (unsere)
                return TabellenTaste(k->key(), k->modifiers());
        } else if (E->type() == QEvent::FocusIn) {
            // Entering the table puts the panels' point-setting mouse actions back.
            if (Panels)
                Panels->TabelleSSNeuObjekteEnter(QGuiApplication::keyboardModifiers() & Qt::AltModifier);
        } else if (E->type() == QEvent::KeyRelease) {
            // The key press has moved the current row, which by itself updates just the status
            // text; the release then makes the row's object the current one, as a mouse release
            // does.
            const int t = static_cast<QKeyEvent*>(E)->key();
            if (t == Qt::Key_PageUp || t == Qt::Key_PageDown || t == Qt::Key_End || t == Qt::Key_Home
                || t == Qt::Key_Left || t == Qt::Key_Up || t == Qt::Key_Right || t == Qt::Key_Down)
                TabelleSSNeuObjekteClick();
        }
    } else if (TabelleSSNeuObjekte && Objekt == TabelleSSNeuObjekte->viewport()) {
        if (E->type() == QEvent::MouseButtonRelease)
            TabelleSSNeuObjekteClick();
    } else if (E->type() == QEvent::Resize) {
        TabSheetObjekteResize();
    }
    return QObject::eventFilter(Objekt, E);
}

// ---- clipboard ----

void TKonturObjekte::nachEntfernen(int Erste)
{
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    const int anzahl = static_cast<int>(Zeichnung().Elemente.size());
    // The row that moved up into the gap becomes current, or the last one if the end was removed.
    // Of 10 rows, removing 3 and 4 gives row 3, removing 8 and 9 gives min(8, 7) = 7, and removing
    // all gives -1, which marks nothing.
    Tag = std::min(Erste, anzahl - 1);
    TabelleZeilenSetzen();
    if (anzahl == 0) {
        aktNewSSEntity_ = nullptr;
        v.Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
    }
    TabelleSSNeuObjekteSetAktPos(Tag, false, true);
    ToolButtonSSNeuGroesseClick();
    TabelleSSNeuObjekteClick();
    ZeichnungGeaendert();
}

void TKonturObjekte::entferneMarkierte(bool Ausschneiden)
{
    const std::vector<int> markiert = MarkierteZeilen();
    if (markiert.empty()) {
        beep();
        return;
    }
    const drawing::TEntityListe& l = Zeichnung().Elemente;
    // The current object is let go before the command takes it out of the list, so the refresh
    // afterwards cannot use it.
    for (int zeile : markiert)
        if (zeile >= 0 && static_cast<std::size_t>(zeile) < l.size() && l[static_cast<std::size_t>(zeile)].get() == aktNewSSEntity_)
            aktNewSSEntity_ = nullptr;
    const int erste = markiert.front();
    // The destructor runs when the function is left, normally or by an exception. It has to catch
    // everything itself, since an exception leaving a destructor ends the program.
    struct TNachher {
        TKonturObjekte& O;
        int Erste;
        ~TNachher()
        {
            // The table follows the drawing also after a failure; a failing refresh must not
            // hide the command's own failure.
            try {
                O.nachEntfernen(Erste);
            } catch (...) {
                platform::AusnahmeBerichten("Kontur: Objekte entfernen");
            }
        }
    } nachher{*this, erste};
    // Cutting hands over the clipboard as the target; deleting passes null, so what was copied
    // earlier stays in it.
    ObjekteEntfernen(dokument(), markiert, FokusZeile(), Ausschneiden ? &ObjektZwischenablage() : nullptr,
                     platform::qStringZuCp1252(Ausschneiden ? sprach(683, "Objekt/e ausschneiden")
                                                            : sprach(685, "Objekt/e l\xC3\xB6schen")));
}

void TKonturObjekte::ToolButtonSSNeuStrgXClick()
{
    entferneMarkierte(true);
}

void TKonturObjekte::ToolButtonSSNeuDelClick()
{
    entferneMarkierte(false);
}

void TKonturObjekte::ToolButtonSSNeuStrgCClick()
{
    // The command finds out itself whether there was something to copy and asks for the beep
    // through its result.
    if (ObjekteKopieren(dokument(), MarkierteZeilen(), ObjektZwischenablage()).Signalton)
        beep();
}

// Inserts the clipboard's objects at the place worked out from marks and current row, then marks
// the inserted rows.
void TKonturObjekte::ToolButtonSSNeuStrgVClick()
{
    drawing::TEntityListe& ablage = ObjektZwischenablage();
    if (ablage.empty()) {
        beep();
        return;
    }
    const int p = EinfuegePosition(MarkierteZeilen(), FokusZeile(), Zeichnung().Elemente.size());
    TDokumentErgebnis r;
    try {
        r = ObjekteEinfuegen(dokument(), p, ablage, platform::qStringZuCp1252(sprach(684, "Objekt/e einf\xC3\xBCgen")));
    } catch (...) {
        // The list may have been changed in part when the command fails, so table and drawing are
        // matched to it before the error goes on.
        TabelleZeilenSetzen();
        ZeichnungGeaendert();
        throw;
    }
    TabelleZeilenSetzen();
    // The first call drops the old marks and makes row p current, and the loop adds the remaining
    // rows, skipping the first entry because p is marked already. The last call makes p current
    // again without removing the marks.
    TabelleSSNeuObjekteSetAktPos(p, false, true);
    for (std::size_t i = 1; i < r.Markiert.size(); ++i)
        TabelleSSNeuObjekteSetAktPos(r.Markiert[i], true, false);
    TabelleSSNeuObjekteSetAktPos(p, true, true);
    ToolButtonSSNeuGroesseClick();
    TabelleSSNeuObjekteClick();
    ZeichnungGeaendert();
}

// ---- sorting ----

void TKonturObjekte::ObjekteSortierenClick(int Richtung, int Modus)
{
    const std::vector<int> markiert = MarkierteZeilen();
    if (Modus == 3 && markiert.empty())
        return;
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Gives the cursor back on each way out, also when sorting throws.
    struct TSanduhr {
        ~TSanduhr() { QApplication::restoreOverrideCursor(); }
    } sanduhr;
    const TDokumentErgebnis r =
        ObjekteSortieren(dokument(), Richtung, Modus, markiert,
                         platform::qStringZuCp1252(objektWort("Objekte sortieren", "Sort objects")));
    TabelleZeilenSetzen();
    const drawing::TEntityListe& l = Zeichnung().Elemente;
    // Sorting keeps the number of rows, so the marks stay on the old row numbers. For mode 3 the
    // result tells where the marked objects are now, and they are marked there; in the other modes
    // the object now standing at the current row is taken over.
    if (Modus == 3) {
        v.Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
        // Only the first row is set without adding, which clears the old marks; the others join
        // it.
        for (std::size_t i = 0; i < r.Markiert.size(); ++i)
            TabelleSSNeuObjekteSetAktPos(r.Markiert[i], i > 0, false);
        if (r.Fokus >= 0) {
            Tag = r.Fokus;
            QString info;
            v.SetzeDxfEntityInfo(1, *l[static_cast<std::size_t>(r.Fokus)], info);
            aktNewSSEntity_ = l[static_cast<std::size_t>(r.Fokus)].get();
            SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
            TabelleSSNeuObjekteSetAktPos(r.Fokus, true, true);
            DrawSelectedEntityTabelleSSNeuObjekte();
        }
    } else {
        TabelleSSNeuObjekteClick();
        SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
    }
    ZeichnungGeaendert();
    TabelleSSNeuObjekte->viewport()->update();
}

// ---- history ----

void TKonturObjekte::zeigeVerlaufErgebnis(const TVerlaufErgebnis& Ergebnis)
{
    TabelleZeilenSetzen();
    if (Ergebnis.ListeLeer) {
        aktNewSSEntity_ = nullptr;
        f_.ZeichenAnsicht().Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
    }
    // True until a row has been marked. Markiert {4,5} with Fokus 4 marks 4 alone, adds 5, then
    // makes 4 current and keeps both; with an empty Markiert the focus row replaces the old marks
    // instead.
    bool erste = true;
    for (int zeile : Ergebnis.Markiert) {
        TabelleSSNeuObjekteSetAktPos(zeile, !erste, false);
        erste = false;
    }
    if (Ergebnis.Fokus >= 0)
        TabelleSSNeuObjekteSetAktPos(Ergebnis.Fokus, !erste, true);
    TabelleSSNeuObjekteClick();
    TabelleSSNeuObjekte->viewport()->update();
    ZeichnungGeaendert();
    if (Ergebnis.NeuBerechnen)
        ToolButtonSSNeuGroesseClick();
}

// Takes one step back or forward in the history; with no step in that direction nothing happens.
// The busy cursor covers the step only and is given back before the display is refreshed, and also
// when the step fails.
void TKonturObjekte::verlaufSchritt(bool Zurueck)
{
    if ((Zurueck ? f_.Dokument->Verlauf().Zurueck() : f_.Dokument->Verlauf().Wieder()).empty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TVerlaufErgebnis e;
    try {
        const TDokumentErgebnis r = VerlaufSchritt(dokument(), Zurueck);
        e.Markiert = r.Markiert;
        e.Fokus = r.Fokus;
        // The result's flag for the limits decides whether the drawing's size is computed anew at
        // the end of the display.
        e.NeuBerechnen = r.Hat(dokument_aenderung::Grenzen);
        e.ListeLeer = Zeichnung().Elemente.empty();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    zeigeVerlaufErgebnis(e);
}

void TKonturObjekte::Rueckgaengig1Click()
{
    verlaufSchritt(true);
}

void TKonturObjekte::Wiederholen1Click()
{
    verlaufSchritt(false);
}

// ---- loading further files ----

namespace {

// The product's filter ("Caption (*.A,*.B)|*.A;*.B;|...") in the form of Qt's file dialog.
QString objektDialogFilter(const std::vector<std::string>& filter)
{
    QStringList teile;
    for (const std::string& f : filter) {
        const QStringList t = platform::cp1252ZuQString(f).split(QLatin1Char('|'));
        for (int i = 0; i + 1 < t.size(); i += 2) {
            QString titel = t[i];
            const int klammer = titel.indexOf(QStringLiteral(" ("));
            if (klammer >= 0)
                titel = titel.left(klammer);
            teile << titel + QStringLiteral(" (") + t[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '))
                         + QLatin1Char(')');
        }
    }
    return teile.join(QStringLiteral(";;"));
}

// Uses the ready-made filter if there is one, otherwise builds it from the list of endings.
std::string objektFilter(const std::string& gebildet, const char* titel, const std::string& liste)
{
    return gebildet.empty() ? platform::DateiendungenZuFilter(titel, liste) : gebildet;
}

} // namespace

void TKonturObjekte::ToolButtonSSNeuDateiNachLadenClick()
{
    const platform::Dateifilter& f = platform::DateiFilter();
    const platform::Dateiendungslisten& l = platform::Dateiendungen();
    const QString filter = objektDialogFilter(
        {f.FilterDXFSEL, objektFilter(f.FilterDXF, "DXF-Dateien", l.DXFExtSt), objektFilter(f.FilterSEL, "SEL-Dateien", l.SELExtSt),
         objektFilter(f.FilterCNC, "CNC-Dateien", l.NCPExtSt), f.FilterText,
         f.FilterAlleDateien.empty() ? std::string("Alle-Dateien (*.*)|*.*") : f.FilterAlleDateien});
    const QStringList dateien = DateiWahl ? DateiWahl(filter, f_.OrdnerPfad) : QStringList();
    if (!dateien.isEmpty())
        DateiNachLaden(dateien);
}

// Appends the objects of the given files to the drawing and marks them. Returns false if no object
// came in, in which case table and marks are left alone.
bool TKonturObjekte::DateiNachLaden(const QStringList& Dateien)
{
    const platform::Dateifilter& f = platform::DateiFilter();
    const platform::Dateiendungslisten& listen = platform::Dateiendungen();
    const std::string dxf = objektFilter(f.FilterDXF, "DXF-Dateien", listen.DXFExtSt);
    const std::string sel = objektFilter(f.FilterSEL, "SEL-Dateien", listen.SELExtSt);
    std::vector<std::pair<std::filesystem::path, TAnhangArt>> dateien;
    for (const QString& datei : Dateien) {
        const std::string name = platform::qStringZuCp1252(QFileInfo(datei).fileName());
        // The ending alone decides the kind: DXF is tested before SEL, and whatever matches
        // neither filter is read as CNC, a file without an ending included.
        const TAnhangArt art = platform::EndungImFilter(name, dxf)   ? TAnhangArt::DXF
                               : platform::EndungImFilter(name, sel) ? TAnhangArt::SEL
                                                                     : TAnhangArt::CNC;
        dateien.emplace_back(std::filesystem::path(datei.toStdString()), art);
    }
    TAnhangEingabe eingabe;
    // Errors of single files arrive here during the command and are passed on with number, path
    // and message converted to Qt texts.
    eingabe.Fehlerbericht = [this](int nummer, const std::filesystem::path& datei, const std::string& meldung) {
        if (Fehlerbericht)
            Fehlerbericht(nummer, QString::fromStdString(datei.string()), platform::cp1252ZuQString(meldung));
    };
    const TDokumentErgebnis r = DateienAnhaengen(
        dokument(), dateien, platform::qStringZuCp1252(sprach(770, "Objekt/e Dateiladen")), eingabe);
    f_.ZeichenAnsicht().SetzeLastZoom();
    if (r.Markiert.empty())
        return false;
    f_.FokusWegnehmen();
    TabelleZeilenSetzen();
    // The row in focus replaces the old marks, and the loop adds the other new rows without moving
    // the current one.
    TabelleSSNeuObjekteSetAktPos(r.Fokus, false, true);
    for (std::size_t i = 1; i < r.Markiert.size(); ++i)
        TabelleSSNeuObjekteSetAktPos(r.Markiert[i], true, false);
    TabelleSSNeuObjekte->scrollTo(Modell->index(r.Fokus, 0));
    TabelleSSNeuObjekte->viewport()->update();
    ToolButtonSSNeuGroesseClick();
    TabelleSSNeuObjekteClick();
    ZeichnungGeaendert();
    SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
    TabelleSSNeuObjekte->setFocus();
    DrawSelectedEntityTabelleSSNeuObjekte();
    EbenenAuswahlNachLaden(f_);
    return true;
}

TKonturDokument& TKonturObjekte::dokument()
{
    return *f_.Dokument;
}

} // namespace veltocam::contour
