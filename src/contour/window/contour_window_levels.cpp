/*
 * Builds the panel for the current level and keeps it in step with the job. A user's change goes
 * through Befehl: the handler writes the value into the job's Felder, calls the job's change
 * method, and EbenenFelderZeigen then shows the whole job again. That refresh sets the same
 * controls that report changes, so the flag Fuellt stops it from starting new commands. The
 * functions at the end give other parts of the window access to the panel; they do nothing or
 * return an empty result while the controls have not been built.
 */
#include "contour/window/contour_window_levels.h"
#include "contour/document/contour_document.h"
#include "contour/window/contour_window_field_tools.h"

#include "components/history_combo.h"
#include "components/numeric_edit.h"
#include "job/machining_job.h"
#include "job/selection_parameters.h"
#include "job/tool_table.h"
#include "contour/project/settings_model.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_tool_grid.h"
#include "contour/window/contour_window_select_bar.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace veltocam::contour {

namespace ebenen_steuerung {

using components::TZEdit;
using platform::cp1252ZuQString;
using platform::qStringZuCp1252;

// The controls and the guard that keeps the shown values from acting as user changes.
class TEbenenSteuerung : public QObject {
public:
    // As a child of the window it goes when the window goes. It is also the context object of the
    // connections below, which end with it.
    explicit TEbenenSteuerung(TVELTOKontur& f) : QObject(&f), F(f) { setObjectName(QStringLiteral("EbenenSteuerung")); }

    TVELTOKontur& F;
    // True while EbenenFelderZeigen writes to the controls. Signals such as valueChanged and
    // editTextChanged also fire for values set by the program, and Befehl drops them by this flag.
    bool Fuellt = false;
    std::array<QToolButton*, 4> EKnoepfe{};
    QLabel* LabelAktEbene = nullptr;
    // Stays null when the window has no selection bar at building time, so it is tested before
    // use.
    QLabel* LabelAktSelektion = nullptr;
    QCheckBox* AlleEbenen = nullptr;
    QComboBox* Beschreibung = nullptr;
    QCheckBox* BeschreibungInCNC = nullptr;
    // ZEditStart0, ZEditEnde0, ZEditTiefe0, ZEditStartOben, ZEditEndeOben
    std::array<TZEdit*, 5> Tiefen{};
    std::array<QComboBox*, 3> Werkzeug{};
    std::array<QCheckBox*, 3> Aktiv{};
    std::array<TZEdit*, 4> ZEditE{};
    std::array<QSpinBox*, 2> Zustellungen{};
    QWidget* Panel = nullptr;
    QLabel* BohrLabel = nullptr;

    TKonturAuftrag& A() { return F.Dokument->Auftrag(); }

    // Runs a command of the job as the user's change of the control Feld, then shows the job;
    // the edit being typed in keeps its text.
    void Befehl(TEbenenFeld Feld, const std::function<void()>& Aufruf, QWidget* Sender = nullptr)
    {
        // Without this return a refresh would run a command, which would refresh again.
        if (Fuellt)
            return;
        // The engine works with the settings the pages show now.
        F.WerkzeugbahnUmgebung();
        // Names the changed field for the duration of the command only; commands from buttons pass
        // Keins.
        A().Fokus = Feld;
        shell::MitFehlerbericht(&F, [&] {
            Aufruf();
            return true;
        });
        A().Fokus = TEbenenFeld::Keins;
        // Set only around the refresh, which leaves this control out. Writing the value back into
        // a field being typed in would disturb a half-entered number or move the cursor.
        Bearbeitet = Sender;
        EbenenFelderZeigen(F);
        Bearbeitet = nullptr;
    }
    // The control whose text the running refresh must not touch; null at other times and for
    // commands without a sender.
    QWidget* Bearbeitet = nullptr;
    // What shows the level's state beside the fields (BeiEbenenFeldern).
    std::vector<std::function<void()>> Nachher;
};

// Null until Baue has entered the controls, and it stays null if the selection page was not there
// to take them.
TEbenenSteuerung* SteuerungVon(TVELTOKontur& f)
{
    return f.Teile().Ebenen;
}

template <class T>
T* NeuesControl(const char* name, const char* hinweis = nullptr)
{
    // Made without a parent; the layout or tool bar it is added to later makes it part of the
    // widget tree, which then owns it.
    auto* w = new T;
    w->setObjectName(QString::fromLatin1(name));
    if (hinweis != nullptr)
        w->setToolTip(QString::fromUtf8(hinweis));
    return w;
}

// Up and down arrows of a spin button; up is the previous entry, down the next one. After
// the step the view moves to the current selection.
QWidget* SpinKnopf(TEbenenSteuerung* s, const char* name, const char* hinweis, void (TKonturAuftrag::*hoch)(),
                   void (TKonturAuftrag::*runter)())
{
    auto* w = NeuesControl<QWidget>(name, hinweis);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const QString basis = QString::fromLatin1(name);
    for (const auto& [pfeil, teil, befehl] :
         {std::tuple{Qt::UpArrow, "Up", hoch}, std::tuple{Qt::DownArrow, "Down", runter}}) {
        auto* k = new QToolButton(w);
        k->setObjectName(basis + QLatin1String(teil));
        k->setArrowType(pfeil);
        k->setToolTip(w->toolTip());
        k->setFixedSize(18, 11);
        // A plain copy for the lambda: C++17 does not let a lambda capture a structured binding,
        // and the click comes long after the loop has ended.
        const auto methode = befehl;
        QObject::connect(k, &QToolButton::clicked, s, [s, methode] {
            // Step and view movement form one command, so an exception in the step also skips the
            // movement, and the fields are refreshed once after both.
            s->Befehl(TEbenenFeld::Keins, [s, methode] {
                (s->A().*methode)();
                s->F.ZeichenAnsicht().SetzeAutoPosNachAktEbeneAktSelectList();
            });
        });
        l->addWidget(k);
    }
    return w;
}

// The id is the text before the first space: "12 Fräser" gives "12". An entry without a space is
// returned whole.
QString WerkzeugId(const QString& eintrag)
{
    return eintrag.section(QLatin1Char(' '), 0, 0);
}

void FuelleWerkzeugListe(QComboBox& box, const std::vector<std::string>& eintraege, const std::string& id)
{
    QStringList texte;
    for (const std::string& e : eintraege)
        texte << cp1252ZuQString(e);
    // This runs for each tool at every refresh, so the items are compared first and replaced only
    // on a difference. Equal counts are required before the loop, which keeps the index valid in
    // both lists.
    bool gleich = box.count() == texte.size();
    for (int i = 0; gleich && i < texte.size(); ++i)
        gleich = box.itemText(i) == texte[i];
    if (!gleich) {
        box.clear();
        box.addItems(texte);
    }
    // Set even when the items stayed, since the level may have changed. The box is connected
    // through activated, which Qt emits only for a user's choice, so this starts no command.
    box.setCurrentIndex(SetComboBoxWWerkzeug(eintraege, id));
    // The box may be too narrow for the whole entry; the tip shows it in full.
    box.setToolTip(box.currentText());
}

// The level tool bar ("Neu", "Lösche", "Oben", "Unten"), the level spin button with its label
// and "Alle Eben." in row 0 of the panel.
void BaueKopfZeile(TEbenenSteuerung* s, QGridLayout* g)
{
    // Level tool bar, level spin button and label, all levels shown.
    auto* leiste = NeuesControl<QToolBar>("ToolBarE1");
    struct EKnopf {
        const char* name;
        const char* text;
        const char* hinweis;
        std::function<void(TKonturAuftrag&)> befehl;
    };
    // The order matters: the buttons are stored by position, and EbenenFelderZeigen enables places
    // 1 to 3 as delete, up and down.
    const EKnopf eKnoepfe[] = {
        {"ToolButtonE1", "Neu", "Ebene hinzufügen",
         [](TKonturAuftrag& a) {
             // The Shift key is read when the command runs, so its state at the click counts.
             a.ToolButtonE1Click(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
         }},
        {"ToolButtonE2", "Lösche", "Ebene löschen", [](TKonturAuftrag& a) { a.ToolButtonE2Click(); }},
        {"ToolButtonE3", "Oben", "Ebene eine Ebene nach oben",
         [](TKonturAuftrag& a) { a.ToolButtonE3Click(); }},
        {"ToolButtonE4", "Unten", "Ebene eine Ebene nach unten",
         [](TKonturAuftrag& a) { a.ToolButtonE4Click(); }},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        auto* k = NeuesControl<QToolButton>(eKnoepfe[i].name, eKnoepfe[i].hinweis);
        k->setText(QString::fromUtf8(eKnoepfe[i].text));
        leiste->addWidget(k);
        s->EKnoepfe[i] = k;
        // The table is local to this function, so the lambda needs its own copy of the command.
        const auto befehl = eKnoepfe[i].befehl;
        QObject::connect(k, &QToolButton::clicked, s, [s, i, befehl] {
            // The defaults page is read when a new level takes its values (Shift).
            if (i == 0)
                FuelleVorgabenSeite(s->F.Einstellungen(), s->A().Vorgaben);
            s->Befehl(TEbenenFeld::Keins, [s, befehl] { befehl(s->A()); });
        });
    }
    g->addWidget(leiste, 0, 0, 1, 3);
    g->addWidget(SpinKnopf(s, "SpinButtonAktEbene", "Aktuelle Ebene", &TKonturAuftrag::SpinButtonAktEbeneUpClick,
                           &TKonturAuftrag::SpinButtonAktEbeneDownClick),
                 0, 3);
    s->LabelAktEbene = NeuesControl<QLabel>("LabelAktEbene");
    g->addWidget(s->LabelAktEbene, 0, 4);
    s->AlleEbenen = NeuesControl<QCheckBox>("CheckBoxAlleEbenenZ");
    s->AlleEbenen->setText(QStringLiteral("Alle Eben."));
    // toggled also fires when EbenenFelderZeigen sets the box; Fuellt keeps that from reaching the
    // job.
    QObject::connect(s->AlleEbenen, &QCheckBox::toggled, s, [s](bool an) {
        s->Befehl(TEbenenFeld::Keins, [s, an] {
            s->A().CheckBoxAlleEbenenZ = an;
            s->A().CheckBoxAlleEbenenZClick();
        });
    });
    g->addWidget(s->AlleEbenen, 0, 5);

}

// The level's description and whether it goes into the program, in row 1.
void BaueBeschreibung(TEbenenSteuerung* s, QGridLayout* g, TFeldRing& ring)
{
    // Description of the level.
    auto* beschreibung = NeuesControl<components::TCComboBox>("CComboBoxEBeschr", "Beschreibung der Ebene");
    SuchTextHistorie(*beschreibung, "SuchTexteEbeneB", false);
    s->Beschreibung = beschreibung;
    ring.Aufnehmen(beschreibung);
    // Fires for typed text and for a chosen entry alike, and also for setEditText during a
    // refresh, which Befehl ignores. The combo box is passed as sender so that the text being
    // typed is not written back.
    QObject::connect(s->Beschreibung, &QComboBox::editTextChanged, s, [s](const QString& text) {
        s->Befehl(
            TEbenenFeld::Keins,
            [s, text] {
                s->A().Felder.CComboBoxEBeschr = qStringZuCp1252(text);
                s->A().CComboBoxEBeschrChange();
            },
            s->Beschreibung);
    });
    g->addWidget(s->Beschreibung, 1, 0, 1, 4);
    s->BeschreibungInCNC = NeuesControl<QCheckBox>("CheckBoxEBeschr");
    s->BeschreibungInCNC->setText(QStringLiteral("In CNC übernehmen"));
    ring.Aufnehmen(s->BeschreibungInCNC);
    // Unlike toggled, clicked is emitted only for the user's action, not when the refresh sets the
    // box.
    QObject::connect(s->BeschreibungInCNC, &QCheckBox::clicked, s, [s](bool an) {
        s->Befehl(TEbenenFeld::Keins, [s, an] {
            s->A().Felder.CheckBoxEBeschr = an;
            // The tick goes to the job through the same method as the text, so its new value must
            // be in Felder before the call.
            s->A().CComboBoxEBeschrChange();
        });
    });
    g->addWidget(s->BeschreibungInCNC, 1, 4, 1, 2);

}

// The five depth fields under their labels, in row 2.
void BaueTiefen(TEbenenSteuerung* s, QGridLayout* g, TFeldRing& ring)
{
    // Depths: start and end above the zero point, the depth between, both seen from the top.
    struct Tiefe {
        const char* name;
        const char* hinweis;
        TEbenenFeld feld;
        // A pointer to the member lets one loop and one handler serve all five fields.
        double TEbenenFelder::*wert;
    };
    static constexpr const char* TiefenLabels[] = {"Start-Z (über 0)", "Ende-Z (über 0)", "Tiefe",
                                                   "Start-Z von oben", "Ende-Z von oben"};
    const Tiefe tiefen[] = {
        {"ZEditStart0", "Starttiefe (über Nullpunkt)", TEbenenFeld::ZEditStart0, &TEbenenFelder::ZEditStart0},
        {"ZEditEnde0", "Endtiefe (über Nullpunkt)", TEbenenFeld::ZEditEnde0, &TEbenenFelder::ZEditEnde0},
        {"ZEditTiefe0", "Tiefe (Starttiefe minus Endtiefe)", TEbenenFeld::ZEditTiefe0, &TEbenenFelder::ZEditTiefe0},
        {"ZEditStartOben", "Starttiefe (von Plattenstärke gesehen)", TEbenenFeld::ZEditStartOben,
         &TEbenenFelder::ZEditStartOben},
        {"ZEditEndeOben", "Endtiefe (von Plattenstärke gesehen)", TEbenenFeld::ZEditEndeOben,
         &TEbenenFelder::ZEditEndeOben},
    };
    // The fields take places 0 to 4 in the order of the table. EbenenFelderZeigen, EbenenTiefeText
    // and StartTiefeFokussieren rely on it: place 0 is the start depth and place 1 the end depth.
    for (std::size_t i = 0; i < 5; ++i) {
        auto* e = NeuesControl<TZEdit>(tiefen[i].name, tiefen[i].hinweis);
        s->Tiefen[i] = e;
        ring.Aufnehmen(e, i == 0 ? TRingPlatz::Erstes : TRingPlatz::Feld);
        const Tiefe t = tiefen[i];
        // textEdited reports typing only, not a text set by the program. The row of the table is
        // copied into the lambda because the table ends with this function.
        QObject::connect(e, &QLineEdit::textEdited, s, [s, e, t] {
            s->Befehl(
                t.feld,
                [s, e, t] {
                    // Only the edited field is written here. The call after it names that field to
                    // the job, and the refresh then shows the other depths as the job holds them.
                    s->A().Felder.*t.wert = e->ValueReal();
                    s->A().ZEditStart0Change(t.feld);
                },
                e);
        });
        // Each depth under its label: the hint alone leaves a user guessing which is which.
        auto* spalte = new QWidget;
        auto* sl = new QVBoxLayout(spalte);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->setSpacing(1);
        auto* label = new QLabel(QString::fromUtf8(TiefenLabels[i]));
        label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(tiefen[i].name));
        label->setBuddy(e);
        sl->addWidget(label);
        sl->addWidget(e);
        g->addWidget(spalte, 2, static_cast<int>(i));
    }

}

// The three tools with their active boxes, infeed depths and counts, from row 3 on.
void BaueWerkzeuge(TEbenenSteuerung* s, QGridLayout* g, TFeldRing& ring)
{
    // Tools: roughing, finishing, deburring, each with its active box, infeed depth and count.
    for (std::size_t w = 0; w < 3; ++w) {
        // Object names count from 1 and the arrays from 0: w = 0 gives CheckBoxE1 and ComboBoxE1.
        const std::string n = std::to_string(w + 1);
        // Static tables, so the lambdas can use them without a capture after this function has
        // returned.
        static constexpr TEbenenFeld combos[] = {TEbenenFeld::ComboBoxE1, TEbenenFeld::ComboBoxE2,
                                                  TEbenenFeld::ComboBoxE3};
        static constexpr TEbenenFeld checks[] = {TEbenenFeld::CheckBoxE1, TEbenenFeld::CheckBoxE2,
                                                  TEbenenFeld::CheckBoxE3};
        auto* aktiv = NeuesControl<QCheckBox>(("CheckBoxE" + n).c_str(), "Werkzeug aktiv");
        s->Aktiv[w] = aktiv;
        ring.Aufnehmen(aktiv);
        QObject::connect(aktiv, &QCheckBox::clicked, s, [s, w](bool an) {
            s->Befehl(checks[w], [s, w, an] {
                s->A().Felder.CheckBoxE[w] = an;
                s->A().CheckBoxE1Click(checks[w]);
            });
        });
        auto* box = NeuesControl<QComboBox>(("ComboBoxE" + n).c_str());
        box->setMinimumContentsLength(12);
        s->Werkzeug[w] = box;
        ring.Aufnehmen(box);
        // activated also comes when the user chooses the entry already shown, so the same tool can
        // be sent to the job again.
        QObject::connect(box, &QComboBox::activated, s, [s, w, box](int index) {
            s->Befehl(combos[w], [s, w, box, index] {
                // The job keeps the id alone, in code page 1252, not the whole entry; the refresh
                // finds the entry again by this id.
                s->A().Felder.ComboBoxE[w] = qStringZuCp1252(WerkzeugId(box->itemText(index)));
                // The first two tools share one method and are told apart by the index; the third
                // has a method of its own.
                if (w < 2)
                    s->A().ComboBoxE1Change(static_cast<int>(w), true);
                else
                    s->A().ComboBoxE3Change();
            });
        });
        g->addWidget(aktiv, 3 + static_cast<int>(w), 0);
        g->addWidget(box, 3 + static_cast<int>(w), 1, 1, 2);
    }
    static constexpr TEbenenFeld zeditFelder[] = {TEbenenFeld::ZEditE1, TEbenenFeld::ZEditE2, TEbenenFeld::ZEditE3,
                                                   TEbenenFeld::ZEditE4};
    static constexpr const char* zeditHinweise[] = {"Tiefe je Zustellung", "Tiefe je Zustellung", "Tiefe der Fase",
                                                    ""};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* e = NeuesControl<TZEdit>(("ZEditE" + std::to_string(i + 1)).c_str(), zeditHinweise[i]);
        s->ZEditE[i] = e;
        // The fourth field closes the ring, and the third is entered as the substitute for the
        // last place.
        ring.Aufnehmen(e, i == 3 ? TRingPlatz::Letztes : i == 2 ? TRingPlatz::LetztesErsatz : TRingPlatz::Feld);
        // The first three values lie in an array, while the fourth is a member of its own; hence
        // the choice by index in the handler.
        QObject::connect(e, &QLineEdit::textEdited, s, [s, e, i] {
            s->Befehl(
                zeditFelder[i],
                [s, e, i] {
                    (i < 3 ? s->A().Felder.ZEditE[i] : s->A().Felder.ZEditE4) = e->ValueReal();
                    s->A().ZEditE1Change(zeditFelder[i]);
                },
                e);
        });
    }
    // The first three fields stand in the rows of their tools, 3 to 5; the fourth has row 6 to
    // itself with its label.
    g->addWidget(s->ZEditE[0], 3, 3);
    g->addWidget(s->ZEditE[1], 4, 3);
    g->addWidget(s->ZEditE[2], 5, 3);
    auto* bohr = NeuesControl<QLabel>("Label215");
    s->BohrLabel = bohr;
    bohr->setText(QStringLiteral("Bohr Ø"));
    g->addWidget(bohr, 6, 2);
    g->addWidget(s->ZEditE[3], 6, 3);
    for (std::size_t i = 0; i < 2; ++i) {
        auto* sp = NeuesControl<QSpinBox>(("SpinEditE" + std::to_string(i + 1)).c_str(), "Anzahl Zustellungen");
        // The range comes before the connection: a new spin box holds 0, and raising it to the
        // minimum of 1 emits valueChanged, which must not run a command while the panel is being
        // built.
        sp->setRange(1, MaxZustellungen);
        s->Zustellungen[i] = sp;
        ring.Aufnehmen(sp);
        const TEbenenFeld feld = i == 0 ? TEbenenFeld::SpinEditE1 : TEbenenFeld::SpinEditE2;
        QObject::connect(sp, &QSpinBox::valueChanged, s, [s, i, feld](int n) {
            // The spin box is passed as sender, so a number being typed in it is not set again by
            // the refresh.
            s->Befehl(
                feld,
                [s, i, n, feld] {
                    s->A().Felder.SpinEditE[i] = n;
                    s->A().SpinEditE1Change(feld);
                },
                s->Zustellungen[i]);
        });
        g->addWidget(sp, 3 + static_cast<int>(i), 4);
    }
}

void Baue(TVELTOKontur& f)
{
    // Without the page nothing is built and Teile().Ebenen is not set.
    auto* selekt = f.KonvSeiteZumEinbauen(TKonvSeite::Selektion);
    if (selekt == nullptr)
        return;
    auto* s = new TEbenenSteuerung(f);
    f.Teile().Ebenen = s;
    auto* panel = NeuesControl<QWidget>("PanelEbene");
    s->Panel = panel;
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(2, 2, 2, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);

    BaueKopfZeile(s, g);
    // The fields enter the ring in the order of the calls below: description, depths, then tools.
    TFeldRing& ring = f.FeldRinge().Ring(TFeldRingArt::Ebene);
    BaueBeschreibung(s, g, ring);
    BaueTiefen(s, g, ring);
    BaueWerkzeuge(s, g, ring);
    // Place 0 puts the panel above what the page already holds. The cast is unchecked, so the
    // page's layout must be a box layout.
    static_cast<QBoxLayout*>(selekt->layout())->insertWidget(0, panel);

    // The current selection's spin button beside its label, below the selection tool bar.
    if (TSelektLeiste* leiste = f.Teile().SelektLeiste) {
        // This row is made only if the selection bar already exists, so the bar has to be put in
        // before the level controls.
        auto* zeile = NeuesControl<QWidget>("PanelAktSelektion");
        auto* z = new QHBoxLayout(zeile);
        z->setContentsMargins(0, 0, 0, 0);
        z->addWidget(SpinKnopf(s, "SpinButtonAktSelektion", "Aktuelle Selektion in aktueller Ebene",
                               &TKonturAuftrag::SpinButtonAktSelektionUpClick,
                               &TKonturAuftrag::SpinButtonAktSelektionDownClick));
        s->LabelAktSelektion = NeuesControl<QLabel>("LabelAktSelektion");
        z->addWidget(s->LabelAktSelektion, 1);
        leiste->ZeileDanach(zeile);
    }

    // A changed tool table gives the tool lists new entries.
    if (f.WerkzeugGitter != nullptr) {
        // Both signals are needed: single edits arrive as dataChanged, while a table replaced as a
        // whole arrives as modelReset.
        QObject::connect(f.WerkzeugGitter, &QAbstractItemModel::dataChanged, s, [&f] { EbenenFelderZeigen(f); });
        QObject::connect(f.WerkzeugGitter, &QAbstractItemModel::modelReset, s, [&f] { EbenenFelderZeigen(f); });
    }
}

} // namespace ebenen_steuerung

void EbenenSteuerungEinsetzen(TVELTOKontur& f)
{
    ebenen_steuerung::Baue(f);
    TKonturAuftrag& a = f.Dokument->Auftrag();
    // The job gets its drawings and its view first, before it is asked for the values of the
    // current level.
    a.Zeichnung = &f.ZeichenAnsicht().Zeichnung();
    a.ZeichnungCNC = &f.ZeichenAnsicht().CNCBild();
    a.Umgebung.Ansicht = &f.ZeichenAnsicht();
    // The job fills its Felder and label texts here; EbenenFelderZeigen only copies them into the
    // controls and therefore comes last.
    a.SetzeFeldernVonEbenenDaten(a.AktEbeneIndex());
    a.SetzeLabelAktEbene();
    a.SetzeLabelAktSelektion();
    EbenenFelderZeigen(f);
}

void EbenenFelderZeigen(TVELTOKontur& f)
{
    using namespace ebenen_steuerung;
    TEbenenSteuerung* s = SteuerungVon(f);
    if (s == nullptr)
        return;
    TKonturAuftrag& a = f.Dokument->Auftrag();
    // The former state is kept and put back at the end, so a refresh started inside another one
    // does not lift the guard too early.
    const bool alt = s->Fuellt;
    s->Fuellt = true;
    const TEbenenFelder& felder = a.Felder;
    const double tiefen[] = {felder.ZEditStart0, felder.ZEditEnde0, felder.ZEditTiefe0, felder.ZEditStartOben,
                             felder.ZEditEndeOben};
    // Leaves out the field the user is typing in; the other fields take the job's values.
    const auto zeige = [s](TZEdit* e, double wert) {
        if (e != s->Bearbeitet)
            e->SetValueReal(wert);
    };
    for (std::size_t i = 0; i < 5; ++i)
        zeige(s->Tiefen[i], tiefen[i]);
    // Equal text is not set again, which would move the cursor in the edit line for nothing.
    const QString beschreibung = cp1252ZuQString(felder.CComboBoxEBeschr);
    if (s->Beschreibung != s->Bearbeitet && s->Beschreibung->currentText() != beschreibung)
        s->Beschreibung->setEditText(beschreibung);
    s->BeschreibungInCNC->setChecked(felder.CheckBoxEBeschr);
    // Fetched once for the three lists, which offer the same tools.
    const std::vector<std::string> eintraege = f.Dokument->Werkzeuge().WerkzeugEintraege();
    for (std::size_t w = 0; w < 3; ++w) {
        FuelleWerkzeugListe(*s->Werkzeug[w], eintraege, felder.ComboBoxE[w]);
        s->Aktiv[w]->setChecked(felder.CheckBoxE[w]);
        zeige(s->ZEditE[w], felder.ZEditE[w]);
    }
    zeige(s->ZEditE[3], felder.ZEditE4);
    for (std::size_t i = 0; i < 2; ++i)
        if (s->Zustellungen[i] != s->Bearbeitet)
            s->Zustellungen[i]->setValue(felder.SpinEditE[i]);
    s->AlleEbenen->setChecked(a.CheckBoxAlleEbenenZ);
    s->LabelAktEbene->setText(cp1252ZuQString(a.LabelAktEbene));
    SelektionsLabelZeigen(f);
    // The size is turned into an int before 1 is taken off, so an empty list gives -1 and not a
    // huge unsigned number.
    const int index = a.AktEbeneIndex(), anzahl = static_cast<int>(a.EbenenList.size());
    // With three levels, the one at index 0 can only move down, the one at 1 both ways and the one
    // at 2 only up. Deleting needs at least one level.
    s->EKnoepfe[1]->setEnabled(anzahl > 0);
    s->EKnoepfe[2]->setEnabled(index > 0);
    s->EKnoepfe[3]->setEnabled(index < anzahl - 1);
    // Runs while Fuellt is still set, so whatever these functions change in the level controls
    // does not count as a user's change.
    for (const auto& zeigen : s->Nachher)
        zeigen();
    s->Fuellt = alt;
}

// Adds a function to be run at the end of each refresh. It is dropped if the level controls are
// not there yet, so call this after EbenenSteuerungEinsetzen. Entries are not removed again, so
// whatever the function refers to must live as long as the controls.
void BeiEbenenFeldern(TVELTOKontur& f, std::function<void()> zeigen)
{
    if (ebenen_steuerung::TEbenenSteuerung* s = ebenen_steuerung::SteuerungVon(f))
        s->Nachher.push_back(std::move(zeigen));
}

// Usable on its own when only the selection changed; it copies the job's text and leaves the level
// fields untouched.
void SelektionsLabelZeigen(TVELTOKontur& f)
{
    const ebenen_steuerung::TEbenenSteuerung* s = f.Teile().Ebenen;
    if (s != nullptr && s->LabelAktSelektion != nullptr)
        s->LabelAktSelektion->setText(platform::cp1252ZuQString(f.Dokument->Auftrag().LabelAktSelektion));
}

// Returns the text as it stands in the field, including one being typed, not the number held by
// the job.
QString EbenenTiefeText(const TVELTOKontur& f, bool ende)
{
    const ebenen_steuerung::TEbenenSteuerung* s = f.Teile().Ebenen;
    return s != nullptr ? s->Tiefen[ende ? 1 : 0]->text() : QString();
}

// With nurSichtbar the focus stays where it is if the field cannot be seen, which in Qt is also
// the case when a page around it is hidden.
void StartTiefeFokussieren(TVELTOKontur& f, bool nurSichtbar)
{
    const ebenen_steuerung::TEbenenSteuerung* s = f.Teile().Ebenen;
    if (s != nullptr && (!nurSichtbar || s->Tiefen[0]->isVisible()))
        s->Tiefen[0]->setFocus();
}

// Hands out pointers to chosen controls, which still belong to the panel, so the caller must not
// delete them. Without the level controls the result is left as it was default-made.
TEbenenPanelTeile EbenenPanelTeile(TVELTOKontur& f)
{
    TEbenenPanelTeile t;
    const ebenen_steuerung::TEbenenSteuerung* s = f.Teile().Ebenen;
    if (s == nullptr)
        return t;
    t.Panel = s->Panel;
    t.Fase = s->ZEditE[2];
    t.BohrDurchmesser = s->ZEditE[3];
    t.BohrLabel = s->BohrLabel;
    t.Zustellung = {s->ZEditE[0], s->ZEditE[1], s->Zustellungen[0], s->Zustellungen[1]};
    // Only the boxes of the first two tools are given out, matching the two infeed depths and
    // counts above.
    t.Aktiv = {s->Aktiv[0], s->Aktiv[1]};
    t.AlleEbenen = s->AlleEbenen;
    return t;
}

} // namespace veltocam::contour
