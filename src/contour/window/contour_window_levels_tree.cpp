/*
 * Keeps a tree view of the job's levels, their selections and the CNC or pocket lists under them
 * in line with the job, and turns clicks, keys, menu items and drops into job commands. Filling
 * compares the job's level list with the model and skips selection rows whose snapshot is
 * unchanged. The first item of a row carries its kind, level and selection numbers, from which
 * input handlers find their place in the job. After a command the window's fields are shown again,
 * and that calls back into the tree to refresh texts and focus. A Tag of 99 blocks this refocusing
 * while the tree itself is setting the position.
 */
#include "contour/window/contour_window_levels_tree.h"
#include "contour/document/contour_document.h"

#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_select_bar.h"
#include "contour/window/contour_window_words.h"
#include "contour/project/settings_model.h"
#include "nc/drilling_cycles.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "toolpath/cnc_types.h"
#include "platform/error_hook.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QToolButton>

#include <array>

namespace veltocam::contour {

using namespace drawing;
using platform::cp1252ZuQString;

namespace {

// Width in pixels and horizontal alignment of one column. The alignment is only a default:
// FuelleBaumZeile sets column 0 to the left in all rows, and column 2 as well in selection rows.
struct TBaumSpalte {
    int Breite;
    Qt::Alignment Ausrichtung;
};
constexpr TBaumSpalte BaumSpalten[EbenenBaumSpalten] = {
    {90, Qt::AlignRight}, {65, Qt::AlignRight}, {55, Qt::AlignRight}, {40, Qt::AlignHCenter},
    {40, Qt::AlignHCenter}, {40, Qt::AlignHCenter}, {65, Qt::AlignRight}};

// The menu items of the tree: object name, German caption, the level group (true) or the
// selection group (false).
struct TBaumMenuePunkt {
    const char* Name;
    const char* Text;
    bool Ebene;
};
// The order is a contract: baueMenue pairs these entries by position with its commands, and
// PopupMenuTEbenenPopup with its enabled states. An entry added or moved here needs the same
// change in both arrays.
constexpr TBaumMenuePunkt BaumMenue[] = {
    {"Ebenehinzufuegen1", "Ebene hinzufügen", true},
    {"Ebeneloeschen1", "Ebene löschen", true},
    {"EbeneeineEbenenachoben1", "Ebene eine Ebene nach oben", true},
    {"EbeneeineEbenenachunten1", "Ebene eine Ebene nach unten", true},
    {"SelektionueberPunktebearbeiten1", "Selektion über Punkte bearbeiten", false},
    {"Selektionloeschen1", "Selektion löschen", false},
    {"SelektionaufeinePositionfrueherverschieben1", "Selektion auf eine Position früher verschieben", false},
    {"SelektionaufeinePositionspaeterverschieben1", "Selektion auf eine Position später verschieben", false},
    {"SelektionenSteigendSortieren1", "Selektionen Steigend Sortieren (Entfernung)", false},
};

// The caption of the command button that made a selection.
QString BefehlsText(const TSelectListData& S, const std::function<std::string(int)>& ZyklusWort)
{
    namespace k = toolpath::knopf;
    switch (S.Knopf) {
    case k::G1:
        // Cycle words exist here for 1 to 6 only. Another cycle number, no word function or an
        // empty word falls through to plain "G1".
        if (S.Zyklus >= 1 && S.Zyklus <= 6 && ZyklusWort) {
            const std::string wort = ZyklusWort(S.Zyklus);
            if (!wort.empty())
                return cp1252ZuQString(wort);
        }
        return QStringLiteral("G1");
    case k::G40:
        return QStringLiteral("G40");
    case k::G41M:
    case k::G42M:
    case k::G41B:
    case k::G42B: {
        static const char* const namen[] = {"G41M", "G42M", "G41B", "G42B"};
        // The index is the distance from G41M, so the four button constants must follow each other
        // in the order of this table. A selection made with G41B and AlsG40 set reads "G41B->G40".
        QString t = QString::fromLatin1(namen[S.Knopf - k::G41M]);
        if (S.AlsG40 != 0)
            t += QStringLiteral("->G40");
        return t;
    }
    default:
        return QString();
    }
}

// The title of a level row or of a CNC list or pocket row in column 0, in the active language;
// empty for a selection row, whose title is its command.
QString EbenenBaumTitel(const TEbenenListe& Ebenen, const TBaumPos& Pos)
{
    if (Pos.Art == baum_art::Selektion)
        return {};
    if (Pos.Art == baum_art::Ebene) {
        const TEbeneData& e = *Ebenen[static_cast<std::size_t>(Pos.Ebene)];
        QString titel = e.Beschreibung.empty() ? SprachWort("Ebene", "Level") : cp1252ZuQString(e.Beschreibung);
        if (e.DauerhaftEinblenden != 0)
            titel += SprachWort(" (dauerhaft einblenden)", " (display permanently)");
        // The number goes in first and the free text last, so a percent sign in a description is
        // not taken for a place marker. Level index 0 without a description gives "1  Ebene" in
        // German.
        return QStringLiteral("%1  %2").arg(Pos.Ebene + 1).arg(titel);
    }
    if (Pos.Art == baum_art::Tasche) {
        const TSelectListData& s =
            *Ebenen[static_cast<std::size_t>(Pos.Ebene)]->Selektionen[static_cast<std::size_t>(Pos.Selektion)];
        return s.TascheBerechnet == 2 ? QStringLiteral("Insel CNC-Ausgabe") : QStringLiteral("Tasche CNC-Ausgabe");
    }
    // The tool number comes from the distance to Schruppen, so the first CNC list reads as tool 1
    // and the third as tool 3. The kinds must therefore stay consecutive.
    return SprachWort("Werkzeug ", "Tool ") + QString::number(Pos.Art - baum_art::Schruppen + 1)
           + SprachWort(" CNC-Ausgabe", " CNC-Creation");
}

// Puts every text, data value and look of the row at Pos into its seven items (new or the row
// shown so far: an item whose value stays the same is not touched, so unchanged rows are not
// repainted).
void FuelleBaumZeile(const QList<QStandardItem*>& Zeile, const TEbenenListe& Ebenen, const TBaumPos& Pos,
                     const std::function<std::string(int)>& ZyklusWort, int ZeilenHoehe)
{
    // The final texts and alignments first, so that each item is set once.
    const auto texte = EbenenBaumTexte(Ebenen, Pos);
    std::array<QString, EbenenBaumSpalten> text;
    std::array<Qt::Alignment, EbenenBaumSpalten> ausrichtung;
    for (int c = 0; c < EbenenBaumSpalten; ++c) {
        text[c] = cp1252ZuQString(texte[static_cast<std::size_t>(c)]);
        ausrichtung[c] = BaumSpalten[c].Ausrichtung | Qt::AlignVCenter;
    }
    ausrichtung[0] = Qt::AlignLeft | Qt::AlignVCenter;
    const TSelectListData* s =
        Pos.Art == baum_art::Selektion
            ? Ebenen[static_cast<std::size_t>(Pos.Ebene)]->Selektionen[static_cast<std::size_t>(Pos.Selektion)].get()
            : nullptr;
    if (s != nullptr) {
        // The shown number counts from 1 while Pos counts from 0: the first selection made with
        // G41M reads "1  G41M". Without a text of its own, the selection shows its running number
        // in column 2, such as "Selektion  ID:7".
        text[0] = QStringLiteral("%1  %2").arg(Pos.Selektion + 1).arg(BefehlsText(*s, ZyklusWort));
        text[2] = s->Texte[0].empty() ? QStringLiteral("Selektion  ID:%1").arg(s->Laufnummer)
                                      : cp1252ZuQString(s->Texte[0]);
        ausrichtung[2] = Qt::AlignLeft | Qt::AlignVCenter;
    } else {
        text[0] = EbenenBaumTitel(Ebenen, Pos);
    }
    for (int c = 0; c < EbenenBaumSpalten; ++c) {
        QStandardItem* item = Zeile[c];
        item->setText(text[c]);
        item->setEditable(false);
        item->setTextAlignment(ausrichtung[c]);
    }
    QStandardItem* erste = Zeile.front();
    // Only the first item carries the position, and PosVon reads it back from there. It is written
    // again for reused rows too, because a row may now stand for another selection than before.
    erste->setData(Pos.Art, BaumRolleArt);
    erste->setData(Pos.Ebene, BaumRolleEbene);
    erste->setData(Pos.Selektion, BaumRolleSelektion);
    erste->setData(EbenenBaumIcon(Ebenen, Pos), BaumRolleIcon);
    switch (Pos.Art) {
    case baum_art::Ebene: {
        // Bold type, colours and the height of 35 are set but not reset for other kinds of row.
        // That works because AbgleichBaumZeile makes a row anew when its kind changes, so no look
        // is left over.
        QFont fett = erste->font();
        fett.setBold(true);
        for (QStandardItem* i : Zeile) {
            i->setFont(fett);
            i->setBackground(QColor(230, 235, 249));
            i->setSizeHint(QSize(-1, 35));
        }
        break;
    }
    case baum_art::Selektion:
        for (QStandardItem* i : Zeile)
            i->setBackground(QColor(228, 248, 238));
        break;
    default:
        // Starts at 1, so the title column of a CNC or pocket row keeps the view's normal
        // background.
        for (int c = 1; c < EbenenBaumSpalten; ++c)
            Zeile[c]->setBackground(QColor(235, 250, 242));
        break;
    }
    // The height the view would measure for the row anyway: given, the view need not lay out
    // every row's texts to find it after rows came or went.
    if (Pos.Art != baum_art::Ebene && ZeilenHoehe > 0)
        for (QStandardItem* i : Zeile)
            i->setSizeHint(QSize(-1, ZeilenHoehe));
}

// The items are created without an owner. The caller has to append or insert the returned row,
// which passes them to the model.
QList<QStandardItem*> BaumZeile(const TEbenenListe& Ebenen, const TBaumPos& Pos,
                                const std::function<std::string(int)>& ZyklusWort, int ZeilenHoehe)
{
    QList<QStandardItem*> zeile;
    for (int c = 0; c < EbenenBaumSpalten; ++c)
        zeile.append(new QStandardItem());
    FuelleBaumZeile(zeile, Ebenen, Pos, ZyklusWort, ZeilenHoehe);
    return zeile;
}

} // namespace

// The window is kept by reference and has to outlive the tree, and its document must exist already
// because baueMenue takes the job from it. The column widths are set after setModel, since the
// header has no sections to size before it knows the model.
TEbenenBaum::TEbenenBaum(TVELTOKontur& Fenster) : fenster_(Fenster)
{
    setObjectName(QStringLiteral("TabelleEbenen"));
    modell_ = new QStandardItemModel(0, EbenenBaumSpalten, this);
    for (int c = 0; c < EbenenBaumSpalten; ++c)
        modell_->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(EbenenBaumKopf[static_cast<std::size_t>(c)]));
    setModel(modell_);
    for (int c = 0; c < EbenenBaumSpalten; ++c)
        setColumnWidth(c, BaumSpalten[c].Breite);
    header()->setSectionsMovable(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setMinimumHeight(120);
    baueMenue();
}

void TEbenenBaum::baueMenue()
{
    PopupMenuTEbenen = new QMenu(this);
    PopupMenuTEbenen->setObjectName(QStringLiteral("PopupMenuTEbenen"));
    // The menu commands keep this address as long as the tree lives, so the job must remain the
    // same object and must not be replaced by a new one.
    TKonturAuftrag* a = &fenster_.Dokument->Auftrag();
    // In the order of BaumMenue. The bar numbers its buttons one above the job's index, hence PBea
    // + 1 here and in PopupMenuTEbenenPopup. Shift is read when the item is chosen, not when the
    // menu is built.
    const std::function<void()> befehle[] = {
        [a] { a->ToolButtonE1Click(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); },
        [a] { a->ToolButtonE2Click(); },
        [a] { a->ToolButtonE3Click(); },
        [a] { a->ToolButtonE4Click(); },
        [this] {
            if (TSelektLeiste* leiste = fenster_.Teile().SelektLeiste)
                leiste->Klicken(ss_knopf::PBea + 1);
        },
        [a] { a->ToolButtonSS3Click(true); },
        [a] { a->ToolButtonSS1Click(); },
        [a] { a->ToolButtonSS2Click(); },
        [a] { a->SelektionenSteigendSortieren1Click(); },
    };
    std::size_t i = 0;
    for (const TBaumMenuePunkt& p : BaumMenue) {
        QAction* act = PopupMenuTEbenen->addAction(QString::fromUtf8(p.Text));
        act->setObjectName(QString::fromLatin1(p.Name));
        menueBefehle_.push_back(act);
        // Copied because the array is gone once baueMenue returns, while the connected slot runs
        // much later.
        const std::function<void()> befehl = befehle[i++];
        connect(act, &QAction::triggered, this, [this, befehl] {
            // Runs before the command so that the command finds the toolpath environment prepared.
            // The result of the guarded call is not looked at: when it returns, nachBefehl shows
            // whatever state the job is in.
            fenster_.WerkzeugbahnUmgebung();
            shell::MitFehlerbericht(&fenster_, [&] {
                befehl();
                return true;
            });
            nachBefehl();
        });
    }
    QAction* dauerhaft = PopupMenuTEbenen->addAction(QStringLiteral("Ebene dauerhaft einblenden"));
    dauerhaft->setObjectName(QStringLiteral("Ebenedauerhafteinblenden1"));
    dauerhaft->setCheckable(true);
    dauerhaft_ = dauerhaft;
    connect(dauerhaft, &QAction::triggered, this, [this](bool an) {
        // The job toggles from the mark the item showed before the click.
        fenster_.Dokument->Auftrag().Ebenedauerhafteinblenden1Click(!an);
        // The mark is part of the level's title, so the tree has to be compared again for the
        // suffix to appear or go.
        TabelleEbenenSetzeNodeBaum();
    });
    PopupMenuTEbenen->addSeparator();
    QAction* erweitern = PopupMenuTEbenen->addAction(QStringLiteral("alle Knoten Erweitern"));
    erweitern->setObjectName(QStringLiteral("alleKnotenErweitern1"));
    connect(erweitern, &QAction::triggered, this, [this] { alleKnotenErweitern1Click(); });
    QAction* reduzieren = PopupMenuTEbenen->addAction(QStringLiteral("alle Knoten Reduzieren"));
    reduzieren->setObjectName(QStringLiteral("alleKnotenReduzieren1"));
    connect(reduzieren, &QAction::triggered, this, [this] { alleKnotenReduzieren1Click(); });
    QAction* schliessen = PopupMenuTEbenen->addAction(QStringLiteral("Schließen"));
    // No slot is connected here: choosing any item closes the menu, and that is all this one is
    // for.
    schliessen->setObjectName(QStringLiteral("Schliessen1"));
}

// Shows the job after a command: fields first, then the selection label, then the drawing. The
// tree is not called directly, because EbenenFelderZeigen reaches it through the function
// registered in EbenenBaumEinsetzen. That refreshes texts and focus but adds or removes no rows.
void TEbenenBaum::nachBefehl()
{
    EbenenFelderZeigen(fenster_);
    if (fenster_.FensterDienste)
        fenster_.FensterDienste->SetzeLabelAktSelektion();
    fenster_.ZeichenAnsicht().DrawDXFImage(false);
}

void TEbenenBaum::signalton() const
{
    if (fenster_.FensterDienste)
        fenster_.FensterDienste->Signalton();
}

// Works for an index in any column by going to column 0 of the same row, where the position is
// stored. An invalid index gives a level position with the numbers -1, so callers check the index
// before they use the result.
TBaumPos TEbenenBaum::PosVon(const QModelIndex& Index)
{
    const QModelIndex erste = Index.sibling(Index.row(), 0);
    if (!erste.isValid())
        return {baum_art::Ebene, -1, -1};
    return {erste.data(BaumRolleArt).toInt(), erste.data(BaumRolleEbene).toInt(),
            erste.data(BaumRolleSelektion).toInt()};
}

// The reverse of PosVon. Level and selection rows stand in list order and are found by their
// number. The rows below a selection are searched by kind, because lists that do not exist have no
// row: a pocket row can be row 0 or row 3. No match gives an invalid index.
QModelIndex TEbenenBaum::ZeilenIndex(const TBaumPos& Pos) const
{
    const QModelIndex ebene = modell_->index(Pos.Ebene, 0);
    if (!ebene.isValid() || Pos.Art == baum_art::Ebene)
        return ebene;
    const QModelIndex sel = modell_->index(Pos.Selektion, 0, ebene);
    if (!sel.isValid() || Pos.Art == baum_art::Selektion)
        return sel;
    for (int r = 0; r < modell_->rowCount(sel); ++r) {
        const QModelIndex kind = modell_->index(r, 0, sel);
        if (kind.data(BaumRolleArt).toInt() == Pos.Art)
            return kind;
    }
    return {};
}

namespace {

// Declared ahead because this function and AbgleichBaumZeile call each other, one tree depth
// further down each time.
void AbgleichBaumKinder(QStandardItem& Eltern, const std::vector<TBaumZeile>& Soll, const TEbenenListe& Ebenen,
                        const std::function<std::string(int)>& ZyklusWort, int ZeilenHoehe);

// Row r of Eltern in line with the wanted row z and its children.
void AbgleichBaumZeile(QStandardItem& Eltern, int r, const TBaumZeile& z, const TEbenenListe& Ebenen,
                       const std::function<std::string(int)>& ZyklusWort, int ZeilenHoehe)
{
    // Appending puts the row at r only if r is not beyond the current count. Callers keep to this
    // by going through the rows in ascending order.
    if (r >= Eltern.rowCount()) {
        Eltern.appendRow(BaumZeile(Ebenen, z.Pos, ZyklusWort, ZeilenHoehe));
    } else if (Eltern.child(r, 0)->data(BaumRolleArt).toInt() != z.Pos.Art) {
        // Another kind of row (a CNC list came or went): the row is made anew.
        Eltern.removeRow(r);
        Eltern.insertRow(r, BaumZeile(Ebenen, z.Pos, ZyklusWort, ZeilenHoehe));
    } else {
        QList<QStandardItem*> zeile;
        for (int c = 0; c < EbenenBaumSpalten; ++c)
            zeile.append(Eltern.child(r, c));
        FuelleBaumZeile(zeile, Ebenen, z.Pos, ZyklusWort, ZeilenHoehe);
    }
    // Also needed for a row just made: it starts without children, and the same comparison then
    // builds them all.
    AbgleichBaumKinder(*Eltern.child(r, 0), z.Kinder, Ebenen, ZyklusWort, ZeilenHoehe);
}

void AbgleichBaumKinder(QStandardItem& Eltern, const std::vector<TBaumZeile>& Soll, const TEbenenListe& Ebenen,
                        const std::function<std::string(int)>& ZyklusWort, int ZeilenHoehe)
{
    // Surplus rows go from the end, then each place is compared by kind. If A, B, C are shown and
    // A, C are wanted, the last row is dropped, A is refilled, and B is replaced by a new C.
    const int soll = static_cast<int>(Soll.size());
    if (Eltern.rowCount() > soll)
        Eltern.removeRows(soll, Eltern.rowCount() - soll);
    for (int r = 0; r < soll; ++r)
        AbgleichBaumZeile(Eltern, r, Soll[static_cast<std::size_t>(r)], Ebenen, ZyklusWort, ZeilenHoehe);
}

// Tells a missing list (-1) from an empty one (0), because only an existing list has a row.
// Lengths are never negative, which leaves -2 and -3 free as marks in EbenenBaumAbgleichen.
std::int64_t ListenStand(const TEntityListe* L)
{
    return L != nullptr ? static_cast<std::int64_t>(L->size()) : -1;
}

// Collects the values by which a selection's rows are judged unchanged. Whatever else those rows
// come to show must be added here, or EbenenBaumAbgleichen will skip a row whose new value it
// cannot see.
TEbenenBaumStand::TSelektion SelektionsStand(const TSelectListData& S)
{
    TEbenenBaumStand::TSelektion t;
    t.Knopf = S.Knopf;
    t.Art = S.Art;
    t.Laufnummer = S.Laufnummer;
    t.Befehlstyp = S.Befehlstyp;
    t.TascheBerechnet = S.TascheBerechnet;
    t.Zyklus = S.Zyklus;
    t.Option7 = S.Option7;
    t.AlsG40 = S.AlsG40;
    t.Beschreibung = S.Texte[0];
    t.Listen = {ListenStand(S.EntryListe.get()), ListenStand(S.TaschenListe.get()), ListenStand(S.CNCListe[0].get()),
                ListenStand(S.CNCListe[1].get()), ListenStand(S.CNCListe[2].get())};
    return t;
}

// The rows of one selection as BaueEbenenBaum makes them.
TBaumZeile SelektionsZeile(const TSelectListData* S, int Ebene, int Selektion)
{
    TBaumZeile zeile{{baum_art::Selektion, Ebene, Selektion}, {}};
    if (S == nullptr)
        return zeile;
    // In the order of the kinds Schruppen to Tasche, since the loop uses the kind's distance as
    // the index. With only the first CNC list and the pocket list present, the selection gets two
    // children. An empty place in the job's list gets a row without children.
    const TEntityListe* listen[] = {S->CNCListe[0].get(), S->CNCListe[1].get(), S->CNCListe[2].get(),
                                    S->TaschenListe.get()};
    for (int art = baum_art::Schruppen; art <= baum_art::Tasche; ++art)
        if (listen[art - baum_art::Schruppen] != nullptr)
            zeile.Kinder.push_back({{art, Ebene, Selektion}, {}});
    return zeile;
}

} // namespace

// Brings the model in line with the job's levels. Without Stand, all rows are compared. With
// Stand, a selection whose snapshot matches is skipped together with its children. The snapshots
// belong to this one model, and other code must not change its rows without calling Vergessen.
void EbenenBaumAbgleichen(QStandardItemModel& Modell, const TEbenenListe& Ebenen,
                          const std::function<std::string(int)>& ZyklusWort, int ZeilenHoehe,
                          TEbenenBaumStand* Stand)
{
    QStandardItem& wurzel = *Modell.invisibleRootItem();
    if (Stand == nullptr) {
        AbgleichBaumKinder(wurzel, BaueEbenenBaum(Ebenen), Ebenen, ZyklusWort, ZeilenHoehe);
        return;
    }
    TEbenenBaumStand::TAllgemein allgemein;
    allgemein.ZeilenHoehe = ZeilenHoehe;
    allgemein.Sprache = platform::AktSprache;
    // The same range of 1 to 6 that BefehlsText asks for. The words are fetched once per call and
    // compared as values, so a changed cycle table is noticed although no selection changed.
    if (ZyklusWort)
        for (int z = 1; z <= 6; ++z)
            allgemein.ZyklusWorte[static_cast<std::size_t>(z)] = ZyklusWort(z);
    // Row height, language and cycle words act on rows throughout the tree, so a change in one of
    // them makes all selection snapshots worthless.
    if (!(allgemein == Stand->Allgemein)) {
        Stand->Vergessen();
        Stand->Allgemein = allgemein;
    }
    const int ebenen = static_cast<int>(Ebenen.size());
    if (wurzel.rowCount() > ebenen)
        wurzel.removeRows(ebenen, wurzel.rowCount() - ebenen);
    Stand->Ebenen.resize(static_cast<std::size_t>(ebenen));
    for (int i = 0; i < ebenen; ++i) {
        auto& alt = Stand->Ebenen[static_cast<std::size_t>(i)];
        const TBaumPos pos{baum_art::Ebene, i, -1};
        // The level rows (few) are always compared: their texts read the level's own values.
        if (i >= wurzel.rowCount()) {
            wurzel.appendRow(BaumZeile(Ebenen, pos, ZyklusWort, ZeilenHoehe));
            // A new level row has no children yet. Old snapshots at this place would make the loop
            // below skip rows that do not exist.
            alt.clear();
        } else {
            QList<QStandardItem*> zeile;
            for (int c = 0; c < EbenenBaumSpalten; ++c)
                zeile.append(wurzel.child(i, c));
            FuelleBaumZeile(zeile, Ebenen, pos, ZyklusWort, ZeilenHoehe);
        }
        QStandardItem& ebene = *wurzel.child(i, 0);
        const TEbeneData* e = Ebenen[static_cast<std::size_t>(i)].get();
        const int n = e != nullptr ? static_cast<int>(e->Selektionen.size()) : 0;
        if (ebene.rowCount() > n)
            ebene.removeRows(n, ebene.rowCount() - n);
        // Rows the model does not hold (any more) cannot be kept.
        if (alt.size() > static_cast<std::size_t>(ebene.rowCount()))
            alt.resize(static_cast<std::size_t>(ebene.rowCount()));
        // A snapshot holds no position, since it is compared only with the same place. If the
        // second of five selections is deleted, the last row is cut, the first is skipped, and
        // places 1 to 3 differ and are refilled with their new neighbours' values.
        for (int k = 0; k < n; ++k) {
            const TSelectListData* s = e->Selektionen[static_cast<std::size_t>(k)].get();
            TEbenenBaumStand::TSelektion neu;
            if (s != nullptr)
                neu = SelektionsStand(*s);
            else
                neu.Listen[0] = -3; // an empty place in the list
            const auto kk = static_cast<std::size_t>(k);
            if (kk < alt.size() && alt[kk] == neu)
                continue;
            // Unknown until the row is in line (an exception on the way leaves it unknown).
            if (kk < alt.size())
                alt[kk].Listen[0] = -2;
            AbgleichBaumZeile(ebene, k, SelektionsZeile(s, i, k), Ebenen, ZyklusWort, ZeilenHoehe);
            // The snapshot is stored only once the row is finished. Each pass leaves at least k +
            // 1 snapshots, so the next place either exists or is exactly the one to append, and
            // the list stays without gaps.
            if (kk < alt.size())
                alt[kk] = std::move(neu);
            else if (kk == alt.size())
                alt.push_back(std::move(neu));
        }
    }
}

int TEbenenBaum::ZeilenHoehe()
{
    // Zero means not measured. The value is kept because the measurement builds a small model,
    // while the height is needed at each filling of the tree.
    if (zeilenHoehe_ <= 0) {
        // What the delegate measures for a one-line row in the view's font and style.
        QStandardItemModel probe(1, 1);
        auto* item = new QStandardItem(QStringLiteral("1  G41M"));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        probe.setItem(0, 0, item);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        zeilenHoehe_ = itemDelegate()->sizeHint(option, probe.index(0, 0)).height();
    }
    return zeilenHoehe_;
}

void TEbenenBaum::changeEvent(QEvent* E)
{
    // Another font or style can change the row height. The next filling measures again, and a
    // different height makes EbenenBaumAbgleichen drop its snapshots, so old size hints are
    // replaced.
    if (E->type() == QEvent::FontChange || E->type() == QEvent::StyleChange)
        zeilenHoehe_ = 0;
    QTreeView::changeEvent(E);
}

void TEbenenBaum::TabelleEbenenSetzeNodeBaum()
{
    const TEbenenListe& ebenen = fenster_.Dokument->Auftrag().EbenenList;
    // Painting is held back so that the changes appear at once. The catch block lets nothing
    // escape from the comparison, so updates are switched on again after a failure too.
    setUpdatesEnabled(false);
    try {
        // Rows stay folded or unfolded as the user left them; the current position is
        // unfolded and focused below.
        EbenenBaumAbgleichen(*modell_, ebenen, ZyklusWort, ZeilenHoehe(), &stand_);
    } catch (...) {
        // After a failure it is unknown which rows are in line, so the next call compares all of
        // them.
        stand_.Vergessen();
        platform::AusnahmeBerichten("TEbenenBaum.TabelleEbenenSetzeNodeBaum");
    }
    setUpdatesEnabled(true);
    TabelleEbenenSetAktPos();
}

void TEbenenBaum::TabelleEbenenSetAktPos()
{
    // While Tag is 99 the tree is handling its own click, and EbenenFelderZeigen calls back into
    // this method. Moving the focus then would take it from a clicked CNC row to the selection
    // above it.
    if (Tag == 99 || modell_->rowCount() == 0)
        return;
    const TKonturAuftrag& a = fenster_.Dokument->Auftrag();
    const TEbeneData* ebene = a.AktEbene();
    if (ebene == nullptr)
        return;
    // Starts at the level row and goes down to the selection if there is a current one. Level
    // index 1 with AktSelektion 2 gives the third row under the second level, and AktSelektion -1
    // stays on the level.
    QModelIndex zeile = modell_->index(a.AktEbeneIndex(), 0);
    if (zeile.isValid() && modell_->rowCount(zeile) > 0 && ebene->AktSelektion >= 0)
        zeile = modell_->index(ebene->AktSelektion, 0, zeile);
    if (!zeile.isValid())
        return;
    // Already there: the rows stay folded or unfolded as the user left them.
    if (currentIndex() == zeile && selectionModel()->isSelected(zeile))
        return;
    if (currentIndex() != zeile)
        setCurrentIndex(zeile);
    // Current index and selection are separate in Qt, so a row can be current without being
    // marked. Each is set only where it differs.
    if (!selectionModel()->isSelected(zeile))
        selectionModel()->select(zeile, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // With the focus on the level row itself, nothing else would unfold it, so its selections are
    // opened here. For a selection row, scrollTo opens the folded parent.
    if (!ebene->Selektionen.empty() && ebene->AktSelektion < 0)
        expand(modell_->index(a.AktEbeneIndex(), 0));
    scrollTo(zeile);
}

// Refreshes texts only and leaves the rows as they are. The positions stored in the rows are used
// to read the level list, so the tree must already have been compared with it after rows came or
// went.
void TEbenenBaum::TabelleEbenenTexteAuffrischen()
{
    const TEbenenListe& ebenen = fenster_.Dokument->Auftrag().EbenenList;
    const std::function<void(const QModelIndex&)> zeilen = [&](const QModelIndex& Eltern) {
        for (int r = 0; r < modell_->rowCount(Eltern); ++r) {
            const QModelIndex index = modell_->index(r, 0, Eltern);
            const TBaumPos pos = PosVon(index);
            const auto texte = EbenenBaumTexte(ebenen, pos);
            if (pos.Art != baum_art::Selektion) {
                const QString titel = EbenenBaumTitel(ebenen, pos);
                if (QStandardItem* item = modell_->itemFromIndex(index); item != nullptr && item->text() != titel)
                    item->setText(titel);
            }
            // Column 0 and a selection row's column 2 hold the painted titles.
            for (int c = pos.Art == baum_art::Ebene ? 1 : EbenenBaumSpalten - 1; c < EbenenBaumSpalten; ++c) {
                // Level rows go through all columns after the title, the rows below them only
                // through the last one. The text is set only if it differs, which spares repaints.
                const QString t = cp1252ZuQString(texte[static_cast<std::size_t>(c)]);
                QStandardItem* item = modell_->itemFromIndex(index.siblingAtColumn(c));
                if (item != nullptr && item->text() != t)
                    item->setText(t);
            }
            zeilen(index);
        }
    };
    zeilen(QModelIndex());
}

// Makes the focused row the job's current position. MausX is the place of a mouse press. Keys and
// the context menu pass -1, which can never exceed the fold limit, so they do not fold the tree.
void TEbenenBaum::TabelleEbenenClick(int MausX)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return;
    TKonturAuftrag& a = fenster_.Dokument->Auftrag();
    Tag = 99;
    TBaumPos pos = PosVon(index);
    // CNC and pocket rows are no position of their own in the job; the selection they belong to
    // becomes current.
    if (pos.Art > baum_art::Selektion)
        pos = ElternPos(pos);
    // As the level spin buttons do, the fields go into the level they show before another
    // level becomes current.
    if (pos.Ebene != a.AktEbeneIndex())
        a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
    // Set before the selection is stored, because AktSelektion has to go into the clicked level
    // and not into the one left.
    a.Umgebung.Einstellungen.SpinButtonAktEbene = pos.Ebene;
    if (pos.Art == baum_art::Ebene) {
        // A click on the row's text (not on its expand area) folds the whole tree.
        if (MausX > 2 * indentation()) {
            // With an indentation of 20, a click at x 55 folds and one at 30 does not. Tag is
            // cleared early here, so that EbenenFelderZeigen below may focus the current position
            // again after the folding. For other rows it stays 99 and the focus remains where the
            // user clicked.
            collapseAll();
            Tag = 0;
        }
    } else if (TEbeneData* ebene = a.AktEbene()) {
        ebene->AktSelektion = pos.Selektion;
    }
    fenster_.WerkzeugbahnUmgebung();
    a.SetzeEbene();
    EbenenFelderZeigen(fenster_);
    if (fenster_.FensterDienste)
        fenster_.FensterDienste->SetzeLabelAktSelektion();
    fenster_.ZeichenAnsicht().SetzeAutoPosNachAktEbeneAktSelectList();
    Tag = 0;
}

void TEbenenBaum::alleKnoten(bool Erweitern)
{
    Tag = 99;
    if (Erweitern)
        expandAll();
    else
        collapseAll();
    // The guard covers only the folding. It must be off before EbenenFelderZeigen, or the current
    // position would not be focused again.
    Tag = 0;
    fenster_.Dokument->Auftrag().SetzeEbene();
    EbenenFelderZeigen(fenster_);
    fenster_.ZeichenAnsicht().SetzeAutoPosNachAktEbeneAktSelectList();
}

void TEbenenBaum::alleKnotenErweitern1Click() { alleKnoten(true); }
void TEbenenBaum::alleKnotenReduzieren1Click() { alleKnoten(false); }

void TEbenenBaum::PopupMenuTEbenenPopup()
{
    // The row under the focus becomes the job's current position first, since the states below and
    // the commands themselves all refer to that position.
    TabelleEbenenClick(-1);
    QApplication::processEvents();
    const TKonturAuftrag& a = fenster_.Dokument->Auftrag();
    const int index = a.AktEbeneIndex(), anzahl = static_cast<int>(a.EbenenList.size());
    const auto& s = a.SelektionKnoepfe;
    const TSelektLeiste* leiste = fenster_.Teile().SelektLeiste;
    const bool punkteBearbeiten = leiste != nullptr && leiste->HatKnopf(ss_knopf::PBea + 1);
    // In the order of BaumMenue. With three levels and index 2, moving up is allowed and moving
    // down is not. Editing by points also needs its button in the bar, as the command clicks it.
    // Sorting shares the state of moving later.
    const bool freigabe[] = {true,
                             anzahl > 0,
                             index > 0,
                             index < anzahl - 1,
                             s[ss_knopf::PBea] && punkteBearbeiten,
                             s[ss_knopf::Loesche],
                             s[ss_knopf::Frueher],
                             s[ss_knopf::Spaeter],
                             s[ss_knopf::Spaeter]};
    const QModelIndex fokus = currentIndex();
    const bool ebenenZeile = fokus.isValid() && PosVon(fokus).Art == baum_art::Ebene;
    std::size_t i = 0;
    for (const TBaumMenuePunkt& p : BaumMenue) {
        QAction* act = menueBefehle_[i];
        // Only one group is visible at a time: the level items on a level row, the selection items
        // on a selection row or a row below it. Without a focused row, neither is.
        act->setEnabled(freigabe[i++]);
        act->setVisible(fokus.isValid() && p.Ebene == ebenenZeile);
    }
    QAction* dauerhaft = dauerhaft_;
    const TEbeneData* ebene = a.AktEbene();
    dauerhaft->setVisible(ebenenZeile && ebene != nullptr);
    if (ebene != nullptr)
        dauerhaft->setChecked(ebene->DauerhaftEinblenden != 0);
}

// Carries out a drop in the job. CNC and pocket rows cannot be moved and are passed over silently.
// Copying, or a target that EbenenBaumAblegen refuses, gives the signal tone and no refresh. Ziel
// is null when the drop hit no row.
void TEbenenBaum::TabelleEbenenDragDrop(const TBaumPos& Gezogen, const TBaumPos* Ziel, TAblegeArt Art,
                                        bool UnterKopf, bool Kopieren)
{
    if ((Gezogen.Art != baum_art::Ebene && Gezogen.Art != baum_art::Selektion))
        return;
    if (Kopieren) {
        signalton();
        return;
    }
    fenster_.WerkzeugbahnUmgebung();
    if (!EbenenBaumAblegen(fenster_.Dokument->Auftrag(), Gezogen, Ziel, Art, UnterKopf)) {
        signalton();
        return;
    }
    nachBefehl();
}

TAblegeArt TEbenenBaum::ablegeArt() const
{
    switch (dropIndicatorPosition()) {
    case QAbstractItemView::AboveItem:
        return TAblegeArt::Oben;
    case QAbstractItemView::BelowItem:
        return TAblegeArt::Unten;
    case QAbstractItemView::OnItem:
        return TAblegeArt::Auf;
    default:
        return TAblegeArt::Irgendwo;
    }
}

void TEbenenBaum::mousePressEvent(QMouseEvent* E)
{
    mausX_ = E->position().toPoint().x();
    // Only noted here; the click is carried out on release. dragMoveEvent clears the mark, so the
    // start of a drag does not change the current position.
    klick_ = true;
    QTreeView::mousePressEvent(E);
}

void TEbenenBaum::mouseReleaseEvent(QMouseEvent* E)
{
    QTreeView::mouseReleaseEvent(E);
    if (klick_ && E->button() == Qt::LeftButton)
        TabelleEbenenClick(mausX_);
    klick_ = false;
}

void TEbenenBaum::keyReleaseEvent(QKeyEvent* E)
{
    // The view handles the event first, and the focus already moved on key press. The navigation
    // keys then act like a click on the newly focused row.
    QTreeView::keyReleaseEvent(E);
    switch (E->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        TabelleEbenenClick(-1);
        break;
    default:
        break;
    }
}

void TEbenenBaum::dragMoveEvent(QDragMoveEvent* E)
{
    klick_ = false;
    // The base class works out the drop indicator, which ablegeArt reads, so it has to run before
    // the check. Its own verdict is then replaced by the job's rules in DarfAblegen.
    QTreeView::dragMoveEvent(E);
    const QModelIndex ziel = indexAt(E->position().toPoint());
    const QModelIndex gezogen = currentIndex();
    if (E->source() != this || !gezogen.isValid() || !ziel.isValid()
        || !DarfAblegen(PosVon(gezogen), PosVon(ziel), ablegeArt())) {
        E->ignore();
        return;
    }
    E->acceptProposedAction();
}

void TEbenenBaum::dropEvent(QDropEvent* E)
{
    const QModelIndex gezogen = currentIndex();
    const QModelIndex zielIndex = indexAt(E->position().toPoint());
    const TAblegeArt art = ablegeArt();
    // Read before the action is overwritten below, otherwise a copy could no longer be told from a
    // move.
    const bool kopieren = E->dropAction() == Qt::CopyAction;
    // The tree moves nothing itself: it is rebuilt from the job.
    E->setDropAction(Qt::IgnoreAction);
    // With a move action left in the event, QAbstractItemView would delete the dragged rows from
    // the model when the drag ends.
    E->accept();
    if (!gezogen.isValid() || E->source() != this)
        return;
    const TBaumPos ziel = PosVon(zielIndex);
    // Positions are relative to the viewport, which begins below the header, so a y of 0 or more
    // means the drop was not on the header.
    TabelleEbenenDragDrop(PosVon(gezogen), zielIndex.isValid() ? &ziel : nullptr, art,
                          E->position().y() >= 0, kopieren);
}

void TEbenenBaum::contextMenuEvent(QContextMenuEvent* E)
{
    PopupMenuTEbenenPopup();
    PopupMenuTEbenen->exec(E->globalPos());
}

TEbenenBaum* EbenenBaumVon(TVELTOKontur& Fenster)
{
    return Fenster.Teile().EbenenBaum;
}

void EbenenBaumEinsetzen(TVELTOKontur& Fenster)
{
    auto* selekt = Fenster.KonvSeiteZumEinbauen(TKonvSeite::Selektion);
    if (selekt == nullptr)
        return;
    auto* baum = new TEbenenBaum(Fenster);
    // Stored before the function below is registered, because that function looks the tree up
    // through EbenenBaumVon on each call and does nothing while there is none.
    Fenster.Teile().EbenenBaum = baum;
    // The levels tree shows what was stored into the levels and focuses the new current
    // position (not while its own click sets it).
    BeiEbenenFeldern(Fenster, [&Fenster] {
        if (TEbenenBaum* b = EbenenBaumVon(Fenster)) {
            b->TabelleEbenenTexteAuffrischen();
            b->TabelleEbenenSetAktPos();
        }
    });
    // The cycle word of the drilling cycle table for the machine functions of the settings.
    baum->ZyklusWort = [&Fenster](int Zyklus) {
        // The table is built anew on each call, so a changed machine function setting takes effect
        // without informing the tree. Zyklus is used as an index unchecked; the callers here pass
        // 1 to 6.
        nc::TZyklusTabelle tabelle;
        nc::SetzeZyklusDataArray(tabelle, Fenster.Einstellungen().GetInteger("ComboBoxBMFunktionen"));
        return tabelle[static_cast<std::size_t>(Zyklus)].Zyklus;
    };
    // The tree was created without a parent; the layout gives it to the page, which then owns it.
    selekt->layout()->addWidget(baum);
    // Comes last so that the first filling already has the cycle words.
    baum->TabelleEbenenSetzeNodeBaum();
}

// ---- the window's services ----

void TKonturFensterDienste::TabelleEbenenSetzeNodeBaum()
{
    // Calls that come before the services are ready are dropped. This loses nothing for the tree,
    // as EbenenBaumEinsetzen fills it once on its own.
    if (!bereit_)
        return;
    if (TEbenenBaum* baum = EbenenBaumVon(fenster_))
        baum->TabelleEbenenSetzeNodeBaum();
}

} // namespace veltocam::contour
