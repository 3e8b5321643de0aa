/*
 * Drives the free contour editor of the document from the contour window: a panel of tool bars,
 * number fields and a point table sends what the user does to TFreieKontur and then redraws itself
 * from it. The editor holds the contour, the focused row and the open state, and the panel keeps
 * only its widgets and two guards, zeigt_ and bearbeitet_. Commands from tool bar and popup meet
 * in Befehl, typed values and mouse presses have handlers of their own, and they end in Zeigen,
 * with markiere drawing the focused point where needed. The panel must exist before the buttons
 * and the drawing view's click hook are wired to it, which FreieKonturEinsetzen does in that
 * order.
 */
#include "contour/window/contour_window_free_contour.h"

#include "components/history_combo.h"
#include "components/numeric_edit.h"
#include "contour/dialogs/object_tools_dialog.h"
#include "contour/document/contour_document.h"
#include "contour/editing/highlight_geometry.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_window_selection_parameters.h"
#include "contour/window/contour_window_field_tools.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_levels_tree.h"
#include "contour/window/contour_window_picking.h"
#include "contour/window/contour_window_object_tools.h"
#include "drawing/element_geometry.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/placement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace veltocam::contour {

using drawing::Extended;
using platform::cp1252ZuQString;
using platform::qStringZuCp1252;

namespace {

// The literals hold single cp1252 bytes such as \xFC, so they must pass through here before Qt
// shows them; reading them as UTF-8 would spoil the umlauts.
QString T(const char* Cp1252) { return cp1252ZuQString(Cp1252); }

// Forwards the n-gon page's services to the window's object tools; its recomputation is the
// free contour editor's, so that face milling recomputes its passes.
class TNEckFenster final : public IObjektWerkzeugeFenster {
public:
    // Both references are only borrowed, so the object tools and the editor must outlive this
    // adapter. NEckDialog creates it on the stack for one dialog run.
    TNEckFenster(TKonturObjektWerkzeuge& W, TFreieKontur& E) : w_(W), e_(E) {}
    void ZeigeVorschau(const std::vector<const drawing::TIntDxfEntity*>& Elemente, std::int32_t Farbe) override
    {
        w_.ZeigeVorschau(Elemente, Farbe);
    }
    void LoescheVorschau() override { w_.LoescheVorschau(); }
    void LoescheMarkierung() override { w_.LoescheMarkierung(); }
    void ZeichnungGeaendert() override { w_.ZeichnungGeaendert(); }
    // The selection handed in is ignored on purpose of the interface: what has to be recomputed
    // here is the contour being edited, which the editor knows itself.
    void SelektionNeuBerechnen(drawing::TSelectListData&) override { e_.FKNeuBerechnen(); }
    void ZeigeRotenKreis(Extended X, Extended Y, Extended Radius, bool InZeichnungseinheiten) override
    {
        w_.ZeigeRotenKreis(X, Y, Radius, InZeichnungseinheiten);
    }
    Extended NullpunktX() const override { return w_.NullpunktX(); }
    Extended NullpunktY() const override { return w_.NullpunktY(); }
    bool StufenAktiv() const override { return w_.StufenAktiv(); }
    Extended StufenLaenge() const override { return w_.StufenLaenge(); }
    bool AdminRechteOK() override { return w_.AdminRechteOK(); }
    bool MausRad(QWheelEvent* e) override { return w_.MausRad(e); }

private:
    TKonturObjektWerkzeuge& w_;
    TFreieKontur& e_;
};

// Name is the widget's object name and at the same time the key by which befehlsKnopf finds the
// button and Befehl picks the command, so changing it in one place alone disconnects the button.
struct TKnopf {
    const char* Name;
    const char* Text;
    const char* Hinweis;
};

// The table order is the order on the tool bar. Texts such as "schlie\xDF" "en" are split because
// a hex escape takes every hex digit that follows: unsplit, the "e" would become part of the
// character code.
constexpr TKnopf FKKnoepfe[] = {
    {"ToolButtonFKNeuPunkt", "Gerade", "Neuen Punkt (Gerade) hinzuf\xFCgen (mit Shift in andere Kontur Richtung)"},
    {"ToolButtonFKNeuBogen", " Bogen ", "Neuen Bogen hinzuf\xFCgen (mit Shift in andere Kontur Richtung)"},
    {"ToolButtonFKNeuKreis", "  Kreis ", "Neuen Kreis hinzuf\xFCgen"},
    {"ToolButtonFKNeuNEck", " N-Eck ", "Neues N-Eck hinzuf\xFCgen"},
    {"ToolButtonFKLoeschen", "L\xF6schen", "Aktuellen Punkt l\xF6schen (mit Shift Taste nicht verbinden)"},
    {"ToolButtonFKSchliesen", "Schlie\xDF" "en", "Kontur mit einer Geraden schlie\xDF" "en"},
    {"ToolButton20", "Runden", "Aktuelle Elemente am Punkt Verrunden (neues Bogenelement einf\xFCgen)"},
    {"ToolButtonFKObjekteNeu", "Objekte", "Aktuelle Kontur zur den Objekten hinzuf\xFCgen"},
    {"ToolButtonFKObjekteErsetzen", "Ersetzen", "Original Objekte durch aktuelle Kontur ersetzen"},
    {"ToolButtonFKTaschen", "Taschen", "Selektion, Konturparallel Freir\xE4umen"},
    {"ToolButtonFKFertig", "  Fertig  ", "Bearbeitung beenden"},
    {"ToolButtonFKFertigNeu", "Fertig+Neu", "Bearbeitung beenden und neue erstellen"},
    {"ToolButtonFKAbbruch", "Abbruch", "Bearbeiten abbrechen"},
};

// The face-milling options carry their tag (1 to 5) as property "Tag".
constexpr TKnopf FKPLKnoepfe[] = {
    {"ToolButtonFKPLLaengs", "L\xE4ngs", "Planfr\xE4sen in L\xE4ngsrichtung (X-Achse)"},
    {"ToolButtonFKPLQuer", "Quer S", "Planfr\xE4sen in Querrichtung (Y-Achse)"},
    {"ToolButtonFKPLBogen", "Bogen", "Umkehr mit Bogen verbinden"},
    {"ToolButtonFKPLGerade", "Gerade", "Umkehr mit Gerade verbinden"},
    {"ToolButtonFKPLKeine", "Keine", "Keine Umkehr, Z-Achse wird hochgezogen"},
    {"ToolButtonFKPLStartEndeT", "S < > E", "Start und Endpunkt tauschen"},
    {"ToolButtonFKPLFertig", "Fertig", "Planen ist fertig, beenden"},
    {"ToolButtonFKPLAbbruch", "Abbruch", "Planfr\xE4sen erstellen abbrechen"},
};

// The position in this table is cast to TFKMausModus in baue and compared with it in Zeigen, so
// the rows must stay in the order of that enumeration.
constexpr const char* MausKnoepfe[][3] = {
    {"SpeedButtonFKFrei", "Mouse Pos", "Punkt mit Maus in Zeichnung frei setzen"},
    {"SpeedButtonFKAndocken", "Andocken", "Punkt mit Maus an Objekt Endpunkt andocken"},
    {"SpeedButtonFKObjekt", " Punkt Mark.", "Punkt in Tabelle mit Maus in Zeichnung ausw\xE4hlen (auch mit Alt-Taste)"},
};

} // namespace

// ---- model ----

TFreieKonturModell::TFreieKonturModell(const TFreieKontur& Editor, QObject* Eltern)
    : QAbstractTableModel(Eltern), editor_(Editor),
      koepfe_{QStringLiteral("Punkt"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Objekt zuvor"),
              QStringLiteral("Objekt danach")}
{
}

// A valid parent means a cell, and cells of a table have no children, hence 0 rows for them; the
// same holds for the columns.
int TFreieKonturModell::rowCount(const QModelIndex& Eltern) const
{
    return Eltern.isValid() ? 0 : static_cast<int>(editor_.Zeilen.size());
}

int TFreieKonturModell::columnCount(const QModelIndex& Eltern) const
{
    return Eltern.isValid() ? 0 : fk_spalte::Anzahl;
}

// Nothing is cached: each cell is read from the editor at the moment of painting. The views
// therefore have to be told through Neu when rows come or go.
QVariant TFreieKonturModell::data(const QModelIndex& Index, int Rolle) const
{
    if (Rolle != Qt::DisplayRole || !Index.isValid())
        return {};
    return cp1252ZuQString(editor_.ZellText(Index.row(), Index.column()));
}

// Vertical headers, other roles and sections out of range fall through to the base class.
QVariant TFreieKonturModell::headerData(int Abschnitt, Qt::Orientation Richtung, int Rolle) const
{
    if (Richtung == Qt::Horizontal && Rolle == Qt::DisplayRole && Abschnitt >= 0 && Abschnitt < koepfe_.size())
        return koepfe_[Abschnitt];
    return QAbstractTableModel::headerData(Abschnitt, Richtung, Rolle);
}

// Qt's default role for this call is EditRole while headers are read with DisplayRole, so both are
// accepted and write the same text. A refused call returns false and leaves the headers as they
// were.
bool TFreieKonturModell::setHeaderData(int Abschnitt, Qt::Orientation Richtung, const QVariant& Wert, int Rolle)
{
    if (Richtung != Qt::Horizontal || (Rolle != Qt::DisplayRole && Rolle != Qt::EditRole) || Abschnitt < 0 ||
        Abschnitt >= koepfe_.size())
        return false;
    koepfe_[Abschnitt] = Wert.toString();
    emit headerDataChanged(Richtung, Abschnitt, Abschnitt);
    return true;
}

// The editor has already changed its rows by the time this runs, so no fine-grained insert or
// remove signals are possible and the whole model is reset. A reset loses the view's current row,
// which Zeigen sets again afterwards.
void TFreieKonturModell::Neu()
{
    beginResetModel();
    endResetModel();
}

// ---- panel ----

TFreieKonturPanel::TFreieKonturPanel(TVELTOKontur& Fenster) : f_(Fenster)
{
    // The editor pointer has to be set before baue, which hands *editor_ to the table model. The
    // editor is also pointed back at this panel for its dialogs, a link the destructor must cut.
    setObjectName(QStringLiteral("PanelSelectFreieKontur"));
    dokument_ = f_.Dokument;
    editor_ = &dokument_->FreieKontur();
    editor_->Dialoge = this;
    editor_->ObjekteGeaendert = [this] {
        // The drawing changed outside the object editor's history.
        dokument_->FreieKonturObjekteGeaendert();
        TKonturZeichenAnsicht& a = f_.ZeichenAnsicht();
        a.ElementeGeaendert(a.Zeichnung());
        if (f_.Objekte)
            f_.Objekte->ZeichnungAussenGeaendert();
    };
    baue();
    hide();
}

TFreieKonturPanel::~TFreieKonturPanel()
{
    // The document's editor outlives the panel: it asks no dialog of it any more and goes
    // back to the document's own refresh.
    editor_->Dialoge = nullptr;
    // The new callback captures the plain document pointer and not this, because it can be called
    // after the panel is gone. The editor belongs to that document, so the pointer is good for as
    // long as the editor can call it.
    TKonturDokument* d = dokument_.get();
    editor_->ObjekteGeaendert = [d] { d->FreieKonturObjekteGeaendert(); };
}

// Runs once from the constructor. Widgets are created first and connected or put in the field ring
// afterwards, since the lambdas and the ring take the finished pointers.
void TFreieKonturPanel::baue()
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    LabelFreieKontur = new QLabel;
    LabelFreieKontur->setObjectName(QStringLiteral("LabelFreieKontur"));
    l->addWidget(LabelFreieKontur);

    // Creates one command button, registers it under its object name and connects it to Befehl
    // with that name. The name is captured by value, as the table entry and the lambda's locals
    // are out of reach when the click comes.
    const auto knopf = [this](QToolBar* Leiste, const TKnopf& K) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(K.Name));
        b->setText(T(K.Text));
        b->setToolTip(T(K.Hinweis));
        Leiste->addWidget(b);
        const QString name = b->objectName();
        befehlsKnoepfe_.insert(name, b);
        // The Shift state is read at the time of the click, since it changes what some commands
        // do, for example deleting a point without joining its neighbours.
        QObject::connect(b, &QToolButton::clicked, this, shell::MitBericht(b, [this, name] {
                             Befehl(name, QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
                         }));
        return b;
    };
    ToolBarFK = new QToolBar;
    ToolBarFK->setObjectName(QStringLiteral("ToolBarFK"));
    for (const TKnopf& k : FKKnoepfe)
        knopf(ToolBarFK, k);
    // These lookups work only after the loop has filled befehlsKnoepfe_. The two pointers are kept
    // because Zeigen hides both buttons together by NeuKnoepfe.
    ToolButtonFKFertigNeu = befehlsKnopf(QStringLiteral("ToolButtonFKFertigNeu"));
    ToolButtonFKTaschen = befehlsKnopf(QStringLiteral("ToolButtonFKTaschen"));
    l->addWidget(ToolBarFK);

    ToolBarFKPL = new QToolBar;
    ToolBarFKPL->setObjectName(QStringLiteral("ToolBarFKPL"));
    // Counts from 1, so the first five buttons become checkable options with Tag 1 to 5 and land
    // in plKnoepfe_ at index 0 to 4. "ToolButtonFKPLKeine" gets Tag 5 and index 4;
    // "ToolButtonFKPLStartEndeT" would be 6, so it stays a plain command without a Tag.
    int tag = 0;
    for (const TKnopf& k : FKPLKnoepfe) {
        QToolButton* b = knopf(ToolBarFKPL, k);
        if (++tag <= 5) {
            b->setCheckable(true);
            b->setProperty("Tag", tag);
            plKnoepfe_.push_back(b);
        }
    }
    l->addWidget(ToolBarFKPL);

    auto* schnitt = new QHBoxLayout;
    LabelFKPLSchnittbreite = new QLabel(QStringLiteral("Max Schnittbreite"));
    LabelFKPLSchnittbreite->setObjectName(QStringLiteral("LabelFKPLSchnittbreite"));
    ZEditFKPLSchnittbreite = new components::TZEdit;
    ZEditFKPLSchnittbreite->setObjectName(QStringLiteral("ZEditFKPLSchnittbreite"));
    ZEditFKPLSchnittbreite->SetEinheitMask(QStringLiteral(" %"));
    // This start value reaches the editor only through oeffnen, because setting it from code does
    // not emit textEdited.
    ZEditFKPLSchnittbreite->SetValueReal(50.00);
    ZEditFKPLSchnittbreite->setToolTip(T("Schnittbreite in % vom Werkzeug Durchmesser (wird automatisch angepasst)"));
    LabelFKPLSchnittbreiteIst = new QLabel;
    LabelFKPLSchnittbreiteIst->setObjectName(QStringLiteral("LabelFKPLSchnittbreiteIst"));
    schnitt->addWidget(LabelFKPLSchnittbreite);
    schnitt->addWidget(ZEditFKPLSchnittbreite);
    schnitt->addWidget(LabelFKPLSchnittbreiteIst);
    schnitt->addStretch(1);
    l->addLayout(schnitt);
    QObject::connect(ZEditFKPLSchnittbreite, &QLineEdit::textEdited, this, [this] {
        editor_->ZEditFKPLSchnittbreiteChange(ZEditFKPLSchnittbreite->ValueReal());
        Zeigen();
    });

    auto* modi = new QHBoxLayout;
    int modus = 0;
    for (const auto& m : MausKnoepfe) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(m[0]));
        b->setText(T(m[1]));
        b->setToolTip(T(m[2]));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        modusKnoepfe_.push_back(b);
        // The mode is fixed per button here, from 0 upwards in table order, and captured by value;
        // capturing the counter itself would give every button the same final state.
        const auto wahl = static_cast<TFKMausModus>(modus++);
        QObject::connect(b, &QToolButton::clicked, this, [this, wahl] {
            editor_->Modus = wahl;
            Zeigen();
        });
        modi->addWidget(b);
    }
    modi->addStretch(1);
    l->addLayout(modi);

    auto* felder = new QGridLayout;
    // Puts the label in Spalte and the field one column to the right, so callers use columns 0 and
    // 2. Label is an optional output: only the two radius labels are needed later, to hide them
    // with their fields.
    const auto feld = [this, felder](const char* Name, const char* Titel, int Zeile, int Spalte, QLabel** Label) {
        auto* label = new QLabel(T(Titel));
        auto* e = new components::TZEdit;
        e->setObjectName(QString::fromLatin1(Name));
        felder->addWidget(label, Zeile, Spalte);
        felder->addWidget(e, Zeile, Spalte + 1);
        if (Label != nullptr)
            *Label = label;
        return e;
    };
    ZEditFKX = feld("ZEditFKX", "X", 0, 0, nullptr);
    ZEditFKY = feld("ZEditFKY", "Y", 0, 2, nullptr);
    ZEditFKR1 = feld("ZEditFKR1", "R1", 1, 0, &LabelFKRadius1);
    ZEditFKR2 = feld("ZEditFKR2", "R2", 1, 2, &LabelFKRadius2);
    LabelFKRadius1->setObjectName(QStringLiteral("LabelFKRadius1"));
    LabelFKRadius2->setObjectName(QStringLiteral("LabelFKRadius2"));
    for (components::TZEdit* r : {ZEditFKR1, ZEditFKR2})
        r->setToolTip(T("Wert Negativ = Mittelpunkt innerhalb Bogen"));
    // textEdited is sent for typing only, not for values written by Zeigen, so refreshing the
    // fields does not feed rounded numbers back into the contour.
    for (components::TZEdit* p : {ZEditFKX, ZEditFKY})
        QObject::connect(p, &QLineEdit::textEdited, this, [this, p] { punktFeldGeaendert(p); });
    for (components::TZEdit* r : {ZEditFKR1, ZEditFKR2})
        QObject::connect(r, &QLineEdit::textEdited, this, [this, r] { radiusFeldGeaendert(r); });
    auto* beschreibung = new components::TCComboBox;
    beschreibung->setObjectName(QStringLiteral("CComboBoxFKBeschr"));
    // The same history as the selection page's description.
    SuchTextHistorie(*beschreibung, "SuchTexteSelektB", true);
    CComboBoxFKBeschr = beschreibung;
    // The order of adding is the order of the ring: X, Y, R1, R2, cutting width, description. The
    // first and last places are marked explicitly as the ends.
    TFeldRing& ring = f_.FeldRinge().Ring(TFeldRingArt::FreieKontur);
    ring.Aufnehmen(ZEditFKX, TRingPlatz::Erstes);
    for (QWidget* w : {static_cast<QWidget*>(ZEditFKY), static_cast<QWidget*>(ZEditFKR1),
                       static_cast<QWidget*>(ZEditFKR2), static_cast<QWidget*>(ZEditFKPLSchnittbreite)})
        ring.Aufnehmen(w);
    ring.Aufnehmen(CComboBoxFKBeschr, TRingPlatz::Letztes);
    // Unlike textEdited, editTextChanged is also sent when code sets the text. The zeigt_ check
    // keeps Zeigen's own setEditText from being taken for user input.
    QObject::connect(CComboBoxFKBeschr, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (zeigt_)
            return;
        editor_->CComboBoxFKBeschrChange(qStringZuCp1252(text));
        // The selection page's description follows at once.
        SelektionsParameterZeigen(f_);
    });
    felder->addWidget(CComboBoxFKBeschr, 2, 0, 1, 4);
    l->addLayout(felder);

    Modell = new TFreieKonturModell(*editor_, this);
    TabelleSelectFreieKontur = new QTableView;
    TabelleSelectFreieKontur->setObjectName(QStringLiteral("TabelleSelectFreieKontur"));
    TabelleSelectFreieKontur->setModel(Modell);
    TabelleSelectFreieKontur->setSelectionBehavior(QAbstractItemView::SelectRows);
    TabelleSelectFreieKontur->setSelectionMode(QAbstractItemView::SingleSelection);
    TabelleSelectFreieKontur->verticalHeader()->hide();
    l->addWidget(TabelleSelectFreieKontur, 1);
    // The table's popup menu: every item follows its tool-bar button.
    TabelleSelectFreieKontur->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a table view the requested position is relative to the viewport, not to the widget with
    // its header, so it is the viewport that maps it to the screen.
    QObject::connect(TabelleSelectFreieKontur, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& p) { PopupMenuTFreieKonturPopup()->popup(
                                                   TabelleSelectFreieKontur->viewport()->mapToGlobal(p)); });
    // Mouse and the navigation keys move the current row: the point is shown.
    QObject::connect(TabelleSelectFreieKontur->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex& jetzt) {
                         // Zeigen resets the model and selects the focused row again, which sends
                         // this signal too. Without the zeigt_ check each refresh would start
                         // another one from inside itself.
                         if (zeigt_ || !jetzt.isValid())
                             return;
                         // The focus has to be moved before klick, because Zeigen and markiere
                         // both read the row from the editor.
                         editor_->Fokus = jetzt.row();
                         klick(true);
                     });
}

// Builds the menu on first use and keeps it, then brings visibility and enabling up to date on
// every call. The menu holds no state of its own: each entry copies that of the button with the
// same object name.
QMenu* TFreieKonturPanel::PopupMenuTFreieKonturPopup()
{
    static constexpr const char* Eintraege[][2] = {
        {"ToolButtonFKNeuPunkt", "Neuen Punkt (Gerade)  hinzuf\xFCgen"},
        {"ToolButtonFKNeuBogen", "Neuen Bogen hinzuf\xFCgen"},
        {"ToolButtonFKNeuKreis", "Neuen Kreis hinzuf\xFCgen"},
        {"ToolButtonFKNeuNEck", "Neues N-Eck hinzuf\xFCgen"},
        {"ToolButtonFKLoeschen", "Aktuellen Punkt l\xF6schen"},
        {"ToolButtonFKSchliesen", "Kontur mit einer Geraden schlie\xDF" "en"},
        {"ToolButtonFKTaschen", "Selektion, Konturparallel Freir\xE4umen"},
        {"ToolButtonFKFertig", "Bearbeitung beenden"},
        {"ToolButtonFKFertigNeu", "Bearbeitung beenden und neue erstellen"},
        {"ToolButtonFKAbbruch", "Bearbeiten abbrechen"},
    };
    if (popup_ == nullptr) {
        popup_ = new QMenu(this);
        popup_->setObjectName(QStringLiteral("PopupMenuTFreieKontur"));
        for (const auto& e : Eintraege) {
            QAction* a = popup_->addAction(T(e[1]));
            const QString knopf = QString::fromLatin1(e[0]);
            a->setObjectName(knopf);
            QObject::connect(a, &QAction::triggered, this, [this, knopf] {
                Befehl(knopf, QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
            });
        }
        // This entry has neither an object name nor a handler: choosing it merely closes the menu,
        // and the empty name makes the loop below skip it, so it stays visible in both modes.
        QAction* zu = popup_->addAction(QStringLiteral("Schlie\u00DFen"));
        zu->setToolTip(QStringLiteral("Popup schlie\u00DFen"));
    }
    // Refreshes the panel first, because the enabled states copied below are set by Zeigen.
    // Passing false leaves the marking in the drawing alone.
    klick(false);
    // Fertig and Abbruch are offered with either tool bar; the others only with ToolBarFK.
    const bool fk = !editor_->FKPlanen;
    for (QAction* a : popup_->actions()) {
        const QString name = a->objectName();
        if (name.isEmpty())
            continue;
        // With the normal tool bar and NeuKnoepfe false, for instance, "Fertig+Neu" and "Taschen"
        // are hidden and the other eight commands stay. While face milling only "Fertig" and
        // "Abbruch" remain besides the closing entry.
        QToolButton* b = befehlsKnopf(name);
        const bool immer = name == QLatin1String("ToolButtonFKFertig") || name == QLatin1String("ToolButtonFKAbbruch");
        const bool nurNeu = b == ToolButtonFKFertigNeu || b == ToolButtonFKTaschen;
        a->setVisible(b != nullptr && (immer || (fk && (!nurNeu || editor_->NeuKnoepfe))));
        a->setEnabled(b != nullptr && b->isEnabled());
    }
    return popup_;
}

// Marks the focused point and its neighbouring elements in the drawing. With no focused row it
// falls back to the editor's own FKPunktX and FKPunktY; with a row that yields no point it leaves
// the drawing untouched.
void TFreieKonturPanel::markiere(bool Scrollen)
{
    Extended x = editor_->FKPunktX, y = editor_->FKPunktY;
    if (editor_->ZeilenPunkt(editor_->Fokus, x, y) || editor_->FokusZeile() == nullptr) {
        TKonturZeichenAnsicht& a = f_.ZeichenAnsicht();
        a.DrawEntityImageSpecial(nullptr, 0, 0, 0, 1, 0, 0);
        if (const TFKPunktZeile* z = editor_->FokusZeile(); z != nullptr && editor_->FKListe != nullptr) {
            // Turns a neighbour's index into a pointer and gives nullptr for a negative or too
            // large one, so a point with an element on one side only can be handled like the
            // others.
            const auto element = [this](int i) {
                return i >= 0 && static_cast<std::size_t>(i) < editor_->FKListe->size()
                           ? (*editor_->FKListe)[static_cast<std::size_t>(i)].get()
                           : nullptr;
            };
            for (const auto& h : FreieKonturHervorhebung(element(z->Zuvor), element(z->Danach), editor_->FKPlanen,
                                                         editor_->FKMarkerZ))
                a.DrawEntityImageSpecial(h.get(), 0, 0, 0, 0, 1, h->AnzeigeFarbe);
        }
        a.SetzeAutoposUndZeichenRotenKreis(Scrollen ? 1 : 0, 0, 0, 0, -editor_->FKMarkerZ, 4, y, x);
    }
}

// Refreshes the panel in any case; the marking with scrolling follows only when a row was really
// chosen and the contour has at least one element.
void TFreieKonturPanel::klick(bool MitSender)
{
    Zeigen();
    if (MitSender && editor_->FKListe != nullptr && !editor_->FKListe->empty())
        markiere(true);
}

void TFreieKonturPanel::punktFeldGeaendert(components::TZEdit* Feld)
{
    // Only the user's typing reaches here (textEdited); the field keeps what is typed.
    if (zeigt_)
        return;
    // While this is set, Zeigen skips the field being typed in. Rewriting it would reformat the
    // half-typed number and move the cursor. It must be cleared at the end, or the field would no
    // longer follow the contour.
    bearbeitet_ = Feld;
    // Both coordinates are passed even if one changed, as the editor takes the point as a pair.
    // They are the displayed values, from which Zeigen has already subtracted the zero point.
    editor_->ZEditFKXChange(ZEditFKX->ValueReal(), ZEditFKY->ValueReal());
    Zeigen();
    markiere();
    bearbeitet_ = nullptr;
}

void TFreieKonturPanel::radiusFeldGeaendert(components::TZEdit* Feld)
{
    if (zeigt_)
        return;
    bearbeitet_ = Feld;
    // The first argument tells the two fields apart: true for R1, false for R2, the same
    // convention FokusRadius is called with in Zeigen.
    editor_->ZEditFKR1Change(Feld == ZEditFKR1, Feld->ValueReal());
    Zeigen();
    bearbeitet_ = nullptr;
}

// Writes the editor's whole state to the widgets and is called after every change. The previous
// zeigt_ is saved and restored rather than set to false, so that a nested call does not lift the
// guard while the outer one is still writing.
void TFreieKonturPanel::Zeigen()
{
    const bool alt = zeigt_;
    zeigt_ = true;
    TFreieKontur& e = *editor_;
    setVisible(e.Offen);
    // Whoever set this hook learns the open state on each refresh, not only when it changes.
    if (OffenGezeigt)
        OffenGezeigt(e.Offen);
    LabelFreieKontur->setText(cp1252ZuQString(e.LabelFreieKontur));
    ToolBarFK->setVisible(!e.FKPlanen);
    ToolBarFKPL->setVisible(e.FKPlanen);
    for (QWidget* w : {static_cast<QWidget*>(ZEditFKPLSchnittbreite), static_cast<QWidget*>(LabelFKPLSchnittbreite),
                       static_cast<QWidget*>(LabelFKPLSchnittbreiteIst)})
        w->setVisible(e.FKPlanen);
    LabelFKPLSchnittbreiteIst->setText(cp1252ZuQString(e.LabelFKPLSchnittbreiteIst));
    // A widget of a tool bar shows and hides through its action.
    for (QAction* a : ToolBarFK->actions())
        if (QWidget* w = ToolBarFK->widgetForAction(a); w == ToolButtonFKFertigNeu || w == ToolButtonFKTaschen)
            a->setVisible(e.NeuKnoepfe);
    // The tool bars keep their whole width, so no command hides behind the extension arrow of
    // a narrow page (the page scrolls sideways instead).
    for (QToolBar* leiste : {ToolBarFK, ToolBarFKPL})
        leiste->setMinimumWidth(leiste->isHidden() ? 0 : leiste->sizeHint().width());
    // Enabled by the number of elements.
    const std::size_t anzahl = e.FKListe != nullptr ? e.FKListe->size() : 0;
    // A missing list counts as 0 elements. With exactly one element, finishing and deleting are
    // possible but closing is not, since that command asks for at least two.
    for (const char* name : {"ToolButtonFKFertig", "ToolButtonFKFertigNeu", "ToolButtonFKLoeschen",
                             "ToolButtonFKTaschen"})
        if (QToolButton* b = befehlsKnopf(QString::fromLatin1(name)))
            b->setEnabled(anzahl >= 1);
    if (QToolButton* b = befehlsKnopf(QStringLiteral("ToolButtonFKSchliesen")))
        b->setEnabled(anzahl >= 2);
    // Stops at the shorter of the two lists, so a differing number of options cannot run past
    // either end.
    for (std::size_t i = 0; i < plKnoepfe_.size() && i < e.PLKnoepfe.size(); ++i)
        plKnoepfe_[i]->setChecked(e.PLKnoepfe[i]);
    // The buttons are auto-exclusive, and Qt refuses to uncheck the checked one of such a group.
    // It is released as soon as another is checked, so one pass reaches the right state whether
    // the wanted button comes before or after the old one.
    int modus = 0;
    for (QToolButton* b : modusKnoepfe_)
        b->setChecked(static_cast<int>(e.Modus) == modus++);

    // The reset drops the current row, so it is set again below if the focus lies within the
    // table. Both happen with zeigt_ set, which keeps the row-change handler quiet.
    Modell->Neu();
    if (e.Fokus >= 0 && e.Fokus < Modell->rowCount())
        TabelleSelectFreieKontur->setCurrentIndex(Modell->index(e.Fokus, 0));
    // Chooses the point to show: without a focused row the editor's own point, for a Verbindung
    // row the end point of the element before it, otherwise the row's point. The second case
    // relies on Zuvor being a valid index of FKListe in such a row.
    Extended x = e.FKPunktX, y = e.FKPunktY;
    const TFKPunktZeile* z = e.FokusZeile();
    if (z != nullptr && z->Punktart == TPunktart::Verbindung)
        drawing::EntityEndPunkt(*(*e.FKListe)[static_cast<std::size_t>(z->Zuvor)], x, y);
    else if (z != nullptr)
        e.ZeilenPunkt(e.Fokus, x, y);
    // The fields show coordinates relative to the zero point: an x of 120 with NullpunktX at 100
    // appears as 20.
    if (ZEditFKX != bearbeitet_)
        ZEditFKX->SetValueReal(static_cast<double>(x - e.NullpunktX));
    if (ZEditFKY != bearbeitet_)
        ZEditFKY->SetValueReal(static_cast<double>(y - e.NullpunktY));
    // FokusRadius decides for each side whether there is a radius to edit. If not, field and label
    // vanish together and the hidden field keeps its old number until a radius is there again.
    const std::pair<components::TZEdit*, QLabel*> radien[] = {{ZEditFKR1, LabelFKRadius1}, {ZEditFKR2, LabelFKRadius2}};
    for (int i = 0; i < 2; ++i) {
        Extended r = 0;
        const bool da = e.FokusRadius(i == 0, r);
        radien[i].first->setVisible(da);
        radien[i].second->setVisible(da);
        if (da && radien[i].first != bearbeitet_)
            radien[i].first->SetValueReal(static_cast<double>(r));
    }
    // Compared first because setEditText puts the cursor at the end even when the text is the
    // same, which would disturb someone typing in the middle of the description.
    if (CComboBoxFKBeschr->currentText() != cp1252ZuQString(e.CComboBoxFKBeschr))
        CComboBoxFKBeschr->setEditText(cp1252ZuQString(e.CComboBoxFKBeschr));
    SelektionsLabelZeigen(f_);
    zeigt_ = alt;
}

// Has to run before each start of the editor: it passes the window's settings on, prepares the
// document and copies the cutting width. The last step is needed because the field may still hold
// its start value, which the editor was not told.
void TFreieKonturPanel::oeffnen()
{
    // The page's pocket switch goes to the document with the window's engine settings.
    f_.WerkzeugbahnUmgebung();
    dokument_->FreieKonturVorbereiten();
    editor_->ZEditFKPLSchnittbreite = ZEditFKPLSchnittbreite->ValueReal();
}

void TFreieKonturPanel::ToolButtonS8Click()
{
    // An editor that is already open is left as it is, so a second click cannot replace the
    // contour in progress. The other two starts keep the same rule.
    if (editor_->Offen)
        return;
    oeffnen();
    editor_->ToolButtonS8Click();
    Zeigen();
    ZEditFKX->setFocus();
}

void TFreieKonturPanel::ToolButtonSS11Click()
{
    if (editor_->Offen)
        return;
    oeffnen();
    // The tree's current row decides which element list is edited. The editor may decline, which
    // is why the focus moves to the table only if it is open afterwards.
    editor_->ToolButtonSS11Click(BaumListenWahl(f_));
    Zeigen();
    if (editor_->Offen)
        TabelleSelectFreieKontur->setFocus();
}

// Returns false both when the editor was already open and when it did not start; only a true
// result puts the cursor in the X field.
bool TFreieKonturPanel::ToolButtonS9Click()
{
    if (editor_->Offen)
        return false;
    oeffnen();
    const bool ok = editor_->ToolButtonS9Click();
    Zeigen();
    if (ok)
        ZEditFKX->setFocus();
    return ok;
}

void TFreieKonturPanel::Abbrechen()
{
    if (!editor_->Offen)
        return;
    editor_->ToolButtonFKAbbruchClick();
    Zeigen();
}

// The single entry for commands from tool bars and popup, chosen by object name. Both "Fertig"
// buttons lead to the same call, as do both "Abbruch" buttons, and the tagged face-milling options
// are caught by the last branch. A name that matches nothing changes no contour, but the panel is
// still refreshed.
void TFreieKonturPanel::Befehl(const QString& Knopf, bool Shift)
{
    TFreieKontur& e = *editor_;
    if (!e.Offen)
        return;
    // The editor's commands work with the window's current engine settings, so these are passed on
    // before the command and not after it.
    f_.WerkzeugbahnUmgebung();
    const QByteArray n = Knopf.toLatin1();
    if (n == "ToolButtonFKNeuPunkt")
        e.ToolButtonFKNeuPunktClick(true, Shift);
    else if (n == "ToolButtonFKNeuBogen")
        e.ToolButtonFKNeuBogenClick(true, Shift);
    else if (n == "ToolButtonFKNeuKreis")
        e.ToolButtonFKNeuKreisClick(true);
    else if (n == "ToolButtonFKNeuNEck")
        e.ToolButtonFKNeuNEckClick();
    else if (n == "ToolButtonFKLoeschen")
        e.ToolButtonFKLoeschenClick(true, Shift);
    else if (n == "ToolButtonFKSchliesen")
        e.ToolButtonFKSchliesenClick(true);
    else if (n == "ToolButton20")
        e.ToolButton20Click();
    else if (n == "ToolButtonFKObjekteNeu")
        e.ToolButtonFKObjekteNeuClick();
    else if (n == "ToolButtonFKObjekteErsetzen")
        e.ToolButtonFKObjekteErsetzenClick();
    else if (n == "ToolButtonFKTaschen") {
        // The pocket command belongs to the selection tool bar, so its button is clicked there
        // instead of repeating the work. The + 1 is used with the ss_knopf constants in
        // FreieKonturEinsetzen as well.
        if (TSelektLeiste* leiste = f_.Teile().SelektLeiste)
            leiste->Klicken(ss_knopf::Tasche + 1);
    } else if (n == "ToolButtonFKFertig" || n == "ToolButtonFKPLFertig")
        e.ToolButtonFKFertigClick();
    else if (n == "ToolButtonFKFertigNeu")
        e.ToolButtonFKFertigNeuClick();
    else if (n == "ToolButtonFKAbbruch" || n == "ToolButtonFKPLAbbruch")
        e.ToolButtonFKAbbruchClick();
    else if (n == "ToolButtonFKPLStartEndeT")
        e.ToolButtonFKPLStartEndeTClick();
    else if (QToolButton* b = befehlsKnopf(Knopf); b != nullptr && ToolBarFKPL->isAncestorOf(b)
                                                    && b->property("Tag").toInt() > 0)
        e.ToolButtonFKPLClick(b->property("Tag").toInt());
    // The state is read anew after the command, which may have closed the editor or removed the
    // last element. In that case there is no point to mark, and the view gets the call without an
    // element instead.
    Zeigen();
    if (e.Offen && e.FKListe != nullptr && !e.FKListe->empty())
        markiere();
    else
        f_.ZeichenAnsicht().DrawEntityImageSpecial(nullptr, 0, 0, 1, 1, 0, 0);
}

// Handles a press in the drawing while the editor is open; the hook set in FreieKonturEinsetzen
// checks that beforehand. Shift and Alt are passed as plain flags, so the editor needs no Qt types
// for them.
void TFreieKonturPanel::Maus(Extended X, Extended Y, Qt::KeyboardModifiers Tasten)
{
    TKonturZeichenAnsicht& a = f_.ZeichenAnsicht();
    f_.WerkzeugbahnUmgebung();
    // The catch distance is 10 pixels on the screen, turned into millimetres at the current zoom.
    // At 0.1 mm per pixel it is 1 mm, and zooming in makes it finer.
    const Extended fang = a.Zeichnung().PixelZuMm(10);
    editor_->Maus(X, Y, Tasten.testFlag(Qt::ShiftModifier),
                  Tasten.testFlag(Qt::AltModifier), fang);
    Zeigen();
    markiere();
}

// Text is both the proposal and the result, and on cancel it keeps its old content. If the hook
// Abfrage is set, it answers in place of the input box.
bool TFreieKonturPanel::TextAbfrage(const std::string& Titel, const std::string& Frage, std::string& Text)
{
    if (Abfrage)
        return Abfrage(Titel, Frage, Text);
    QString wert = cp1252ZuQString(Text);
    if (!shell::InputQuery(cp1252ZuQString(Titel), cp1252ZuQString(Frage), wert))
        return false;
    Text = qStringZuCp1252(wert);
    return true;
}

void TFreieKonturPanel::NEckDialog(const TFKNEckAufruf& Aufruf)
{
    if (!f_.ObjektWerkzeuge)
        return;
    // Declared before the dialog so that it is destroyed after it: dlg.Kontur points to this
    // object for the dialog's whole life.
    TNEckFenster dienste(*f_.ObjektWerkzeuge, *editor_);
    TObjektWerkzeugeDlg dlg(&f_);
    dlg.setWindowFlag(Qt::Window);
    dlg.Kontur = &dienste;
    dlg.AktGroupBox = ObjektWerkzeugSeite::NEck;
    dlg.ObjekteModus = false;
    dlg.Entity1 = Aufruf.A;
    dlg.Entity2 = Aufruf.B;
    // The dialog gets the editor's own list with the insert position from the call, not the
    // objects of the drawing; ObjekteModus is switched off to match.
    dlg.ZielListe = Aufruf.Liste;
    dlg.EinfuegeIndex = Aufruf.EinfuegeIndex;
    dlg.Ebene = Aufruf.Ebene;
    dlg.SelectList = Aufruf.Selektion;
    dlg.ZielListenWerte = Aufruf.Werte;
    dlg.CheckBoxNEckLinksrum->setChecked(Aufruf.Linksrum);
    dlg.ZEditNEckStartW->SetValueReal(static_cast<double>(Aufruf.StartWinkel));
    dlg.ZEditNEckStartX->SetValueReal(static_cast<double>(Aufruf.StartX));
    dlg.ZEditNEckStartY->SetValueReal(static_cast<double>(Aufruf.StartY));
    f_.ZeichenAnsicht().LoescheMouseHighlight(false);
    if (f_.Rueckfrage) {
        // The position is used only if both values are zero or more; a negative one leaves the
        // placing to Qt.
        const int links = f_.Rueckfrage->GetMessageDlgToolBarSS1Left();
        const int oben = f_.Rueckfrage->GetMessageDlgToolBarSS1Top();
        if (links >= 0 && oben >= 0)
            dlg.move(links, oben);
    }
    // The object must live while the dialog runs, so it needs a name: an unnamed temporary would
    // be destroyed at the end of this line. Being declared after dlg, it is released before it.
    const TDialogKonturBezug bezug(f_);
    // A timer of 0 fires once exec has started its event loop, so the hook gets a running dialog.
    // With &dlg as context the call is dropped if the dialog is gone, and the hook is checked
    // again because it may have been cleared meanwhile.
    if (NEckBeimZeigen)
        QTimer::singleShot(0, &dlg, [this, &dlg] {
            if (NEckBeimZeigen)
                NEckBeimZeigen(dlg);
        });
    dlg.exec();
}

// ---- the window ----

TFreieKonturPanel* FreieKonturPanel(TVELTOKontur& Fenster)
{
    return Fenster.Teile().FreieKontur;
}

void FreieKonturAbbrechen(TVELTOKontur& Fenster)
{
    if (TFreieKonturPanel* p = FreieKonturPanel(Fenster))
        p->Abbrechen();
}

// Translates the tree's current row into the element list to edit. Elemente is the answer for
// everything unclear: no tree, no current level, a row of another level or selection, or a kind of
// row without a list of its own.
TFKListenWahl BaumListenWahl(TVELTOKontur& f)
{
    const TEbenenBaum* baum = EbenenBaumVon(f);
    const drawing::TEbeneData* ebene = f.Dokument->Auftrag().AktEbene();
    if (baum == nullptr || ebene == nullptr)
        return TFKListenWahl::Elemente;
    // For example, with the tree on a roughing row of selection 1 while the level has moved on to
    // selection 2, the result is Elemente and not Schrupp, as the row describes the wrong
    // selection.
    const TBaumPos pos = TEbenenBaum::PosVon(baum->currentIndex());
    // A row of another selection (the spin buttons moved on) does not choose.
    if (pos.Ebene != f.Dokument->Auftrag().AktEbeneIndex() || pos.Selektion != ebene->AktSelektion)
        return TFKListenWahl::Elemente;
    switch (pos.Art) {
    case baum_art::Schruppen:
        return TFKListenWahl::Schrupp;
    case baum_art::Schlichten:
        return TFKListenWahl::Schlicht;
    case baum_art::Entgraten:
        return TFKListenWahl::Entgrat;
    case baum_art::Tasche:
        return TFKListenWahl::Tasche;
    default:
        return TFKListenWahl::Elemente;
    }
}

// Called to build the panel and its three start buttons into the window. The panel is stored in
// Teile first, since FreieKonturPanel and FreieKonturAbbrechen find it there.
void FreieKonturEinsetzen(TVELTOKontur& f)
{
    auto* panel = new TFreieKonturPanel(f);
    f.Teile().FreieKontur = panel;
    QWidget* selekt = f.KonvSeiteZumEinbauen(TKonvSeite::Selektion);
    if (auto* layout = selekt != nullptr ? qobject_cast<QBoxLayout*>(selekt->layout()) : nullptr) {
        // The panel is created without a parent; inserting it in the page's layout gives it one,
        // and so an owner. It goes to the top of the selection page.
        layout->insertWidget(0, panel);
    } else {
        // Without a page that has a box layout the window itself becomes the owner. The panel then
        // stands in no layout and is kept hidden until Zeigen shows it.
        panel->setParent(&f);
        panel->hide();
    }
    // "P.-Neu" and "Planen" beside the selection types, "P.-Bea" on the selection tool bar.
    const auto neuerKnopf = [&f, panel](const char* Name, const char* Text, const char* Hinweis) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(Name));
        b->setText(T(Text));
        b->setToolTip(T(Hinweis));
        // If the row of selection types does not take the button, it gets the panel's parent, or
        // else the window, so that it still has an owner and can be found by its object name.
        if (!InSelektionsTypen(f, b))
            b->setParent(panel->parentWidget() != nullptr ? panel->parentWidget() : &f);
        return b;
    };
    QToolButton* neu = neuerKnopf("ToolButtonS8", "P.-Neu", "Selektion \xFC" "ber Punkte frei definieren");
    QToolButton* planen = neuerKnopf("ToolButtonS9", "Planen", "Planfr\xE4sen \xFC" "ber Punkte frei definieren");
    QToolButton* bearbeiten = SelektionsKnopf(f, ss_knopf::PBea + 1, QStringLiteral("P.-Bea"),
                                              T("Selektion \xFC" "ber Punkte bearbeiten"));
    // The panel is the context object of these connections, so Qt ends them when it is destroyed
    // and a later click cannot reach a dead pointer.
    QObject::connect(neu, &QToolButton::clicked, panel, shell::MitBericht(neu, [panel] { panel->ToolButtonS8Click(); }));
    QObject::connect(planen, &QToolButton::clicked, panel,
                     shell::MitBericht(planen, [panel] { panel->ToolButtonS9Click(); }));
    QObject::connect(bearbeiten, &QToolButton::clicked, panel,
                     shell::MitBericht(bearbeiten, [panel] { panel->ToolButtonSS11Click(); }));

    // While the panel is open the view's presses on the page go to the editor.
    f.ZeichenAnsicht().FreieKonturKlick = [panel](Extended x, Extended y, Qt::KeyboardModifiers tasten) {
        // The open state is checked at every press, as the hook stays installed for good. The
        // result tells the view whether the press was used up here: false while the editor is
        // closed, true after it was passed on.
        if (!panel->Editor().Offen)
            return false;
        panel->Maus(x, y, tasten);
        return true;
    };
}

} // namespace veltocam::contour
