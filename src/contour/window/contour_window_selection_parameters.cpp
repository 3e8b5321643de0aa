/*
 * Couples the selection controls of the contour window with two records of the job, Parameter and
 * SelFelder. SelektionsParameterEinsetzen builds the added rows once, connects the signals and
 * then shows the records. From then on a typed or chosen value runs from the control's signal
 * through Setze or SetzeFeld into its record, and SelektionsParameterZeigen carries the records
 * back into the controls. Both directions share the flag Fuellt, raised while values are shown, so
 * that a shown value is not written back. SelektionsParameterRegeln changes no values; it decides
 * which rows, captions and warnings appear.
 */
#include "contour/window/contour_window_selection_parameters.h"
#include "contour/document/contour_document.h"

#include "components/history_combo.h"
#include "components/language.h"
#include "components/numeric_edit.h"
#include "job/machining_job.h"
#include "job/selection_parameters.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_field_tools.h"
#include "platform/qt_text.h"
#include "toolpath/cnc_types.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <optional>
#include <string>

namespace veltocam::contour {

namespace selektions_parameter {

using components::TZEdit;

// The controls of the record and the guard that keeps the shown values from acting as changes.
class TParameterFelder : public QObject {
public:
    // The window becomes the QObject parent and deletes this object with its other children, so
    // nobody else may free it. The connections made below name it as their context and end with
    // it.
    explicit TParameterFelder(TVELTOKontur& f) : QObject(&f), F(f)
    {
        setObjectName(QStringLiteral("SelektionsParameterFelder"));
    }
    TVELTOKontur& F;
    // True while SelektionsParameterZeigen fills the controls. Qt delivers the change signals of
    // these controls before the setting call returns, so a plain flag raised around the calls is
    // enough to catch them.
    bool Fuellt = false;
    // Unlike SEV, this box is already on the page and is looked up by name, as are Zyklus,
    // Verweilzeit and Schnittbreite. Baue gives up without SSV, but the other three may stay null.
    QComboBox* SSV = nullptr;
    QComboBox* SEV = nullptr;
    QComboBox* Zyklus = nullptr;
    QLineEdit* Verweilzeit = nullptr;
    QLineEdit* Schnittbreite = nullptr; // cut width of the selection fields, a page setting too
    QLabel* Label94 = nullptr;          // the cut width's row label
    // Made only when the cut width field exists, otherwise null.
    QCheckBox* Einzelb = nullptr;       // confirm each pocket clearing pass
    std::array<TZEdit*, 3> SO{};        // contour offsets of roughing, finishing, deburring tool
    std::array<QComboBox*, 3> Texte{};  // description, NC text before, NC text after
    // One field with two meanings: the retract for plunge methods 1 and 2, the infeed per turn for
    // 3 and 4. SelektionsParameterRegeln changes the caption Label144 and the hint to match.
    TZEdit* SRN = nullptr;
    TZEdit* HelixR = nullptr;
    QCheckBox* Helix1Mal = nullptr;
    QCheckBox* AlsG40 = nullptr;
    QLabel* Label144 = nullptr;
    QLabel* Warnung = nullptr;
    QLabel* EW1 = nullptr;
    QLabel* EW2 = nullptr;

    // Writes into the record unless the record is being shown.
    template <class Aenderung>
    void Setze(Aenderung&& aenderung)
    {
        // The record is fetched through the window at the moment of the change; no pointer to it
        // is kept between signals.
        if (!Fuellt)
            aenderung(F.Dokument->Auftrag().Parameter);
    }
};

// Null until Baue has stored its object. Baue takes null as leave to build, while the showing and
// rule functions take it as nothing to do.
TParameterFelder* FelderVon(TVELTOKontur& f)
{
    return f.Teile().Parameter;
}

// A number as typed ("," counts as "."); none while the text is no number yet.
std::optional<double> Zahl(const QString& text)
{
    bool ok = false;
    const double wert = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

// The new widget has no parent yet; the layout it is put into gives it one, and with that an
// owner. Hints are read as UTF-8, so they may hold umlauts, but names must stay within Latin-1.
template <class T>
T* Neu(const char* name, const char* hinweis = nullptr)
{
    auto* w = new T;
    w->setObjectName(QString::fromLatin1(name));
    if (hinweis != nullptr)
        w->setToolTip(QString::fromUtf8(hinweis));
    return w;
}

QLabel* Beschriftung(const char* name, const char* text)
{
    auto* l = Neu<QLabel>(name);
    l->setText(QString::fromUtf8(text));
    return l;
}

// The member pointer names the target, so one handler serves several number fields. Text that is
// no number is passed over and the record keeps the last readable value: deleting "12" by
// backspace stores 1 at the first step and nothing at the second, so 1 remains until a new number
// is typed.
void BindeZahl(TParameterFelder* h, QLineEdit* feld, double TSelektionsParameter::*wert)
{
    QObject::connect(feld, &QLineEdit::textChanged, h, [h, wert](const QString& text) {
        if (const auto z = Zahl(text))
            h->Setze([&](TSelektionsParameter& p) { p.*wert = *z; });
    });
}

// The index is stored as it comes, including the -1 that Qt reports when a box has no current
// entry.
void BindeListe(TParameterFelder* h, QComboBox* box, int TSelektionsParameter::*wert)
{
    QObject::connect(box, &QComboBox::currentIndexChanged, h,
                     [h, wert](int index) { h->Setze([&](TSelektionsParameter& p) { p.*wert = index; }); });
}

// toggled also fires when code calls setChecked with a new state, so Fuellt is the only thing that
// keeps a shown state out of the record.
void BindeSchalter(TParameterFelder* h, QCheckBox* box, bool TSelektionsParameter::*wert)
{
    QObject::connect(box, &QCheckBox::toggled, h,
                     [h, wert](bool an) { h->Setze([&](TSelektionsParameter& p) { p.*wert = an; }); });
}

// The selection fields that the next selection is made with and that show the current one's.
template <class Aenderung>
void SetzeFeld(TParameterFelder* h, Aenderung&& aenderung)
{
    // The same guard as in Setze, but for the other record, SelFelder.
    if (!h->Fuellt)
        aenderung(h->F.Dokument->Auftrag().SelFelder);
}

// The runs name the cycles as the box lists them in the active language: the settings record
// keeps the list, renewed whenever the box's entries change.
void ZyklusNamenVerfolgen(TKonturEinstellungsModell& e, QComboBox& box)
{
    // The list is rebuilt as a whole rather than patched, which keeps position i in ZyklusNamen
    // equal to index i in the box. The handler holds plain pointers: the box is the context of the
    // connections and so ends them itself, but the settings must live at least as long as the box.
    auto merken = [&e, b = &box] {
        e.ZyklusNamen.clear();
        for (int i = 0; i < b->count(); ++i)
            e.ZyklusNamen.push_back(platform::qStringZuCp1252(b->itemText(i)));
    };
    // The connections hang on the model the box has now, so its model must not be exchanged after
    // this call.
    QAbstractItemModel* m = box.model();
    QObject::connect(m, &QAbstractItemModel::dataChanged, &box, merken);
    QObject::connect(m, &QAbstractItemModel::rowsInserted, &box, merken);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, &box, merken);
    QObject::connect(m, &QAbstractItemModel::modelReset, &box, merken);
    // The signals report only later changes, so the entries already in the box are taken over once
    // here.
    merken();
}

// Description, NC text before and after: editable lists (free text, no stored history), and the
// contour offsets of the three tools. Cut width's label and the single confirmation switch join
// the cut width's row.
void SelektionsFelderEinsetzen(QFormLayout& form, TParameterFelder& h)
{
    // Without the cut width field there is no row to join, so Label94 and Einzelb both stay null.
    if (h.Schnittbreite != nullptr) {
        // The row already has a label, so that one is renamed and given its caption instead of
        // adding a second. It may be missing, hence the test.
        h.Label94 = qobject_cast<QLabel*>(form.labelForField(h.Schnittbreite));
        if (h.Label94 != nullptr) {
            h.Label94->setObjectName(QStringLiteral("Label94"));
            h.Label94->setText(QStringLiteral("Schnittbreite"));
        }
        if (h.Schnittbreite->toolTip().isEmpty())
            h.Schnittbreite->setToolTip(QString::fromUtf8(
                "Schnittbreite Taschen/Inseln (Überlabung) in % vom Werkzeug Durchmesser"));
        h.Einzelb = Neu<QCheckBox>("CheckBoxFreiraumenEinzelb",
                                   "Einzelbestätigung, Konturparallel Freiräumen (Taschen)");
        h.Einzelb->setText(QStringLiteral("Einzelb."));
        // This switch writes straight into the settings and not into a job record. It needs no
        // test of Fuellt, because SelektionsParameterZeigen shows or hides it but does not set its
        // state.
        QObject::connect(h.Einzelb, &QCheckBox::toggled, &h,
                         [e = &h.F.Einstellungen()](bool an) { e->FreiraumenEinzelb = an; });
        // The switch joins the ring of the level fields, while the controls made further down join
        // the ring of the selection.
        h.F.FeldRinge().Ring(TFeldRingArt::Ebene).Aufnehmen(h.Einzelb);
        int zeile = 0;
        QFormLayout::ItemRole rolle{};
        // The row is asked for at this point because Baue has inserted rows before this call. With
        // the cut width in row 12 the switch goes into row 13 and the rows below move down by one.
        form.getWidgetPosition(h.Schnittbreite, &zeile, &rolle);
        form.insertRow(zeile + 1, h.Einzelb);
    }
    // This array and the two after it run in parallel: index 0 is the description, 1 the text
    // before, 2 the text after. SelektionsParameterZeigen relies on the same order in h.Texte, so
    // a change here must be made there too.
    const std::array<std::pair<const char*, const char*>, 3> texte = {
        std::pair{"CComboBoxSBeschr", "Beschreibung"}, std::pair{"CComboBoxSZuvor", "NC-Text zuvor"},
        std::pair{"CComboBoxSDanach", "NC-Text danach"}};
    const std::array<const char*, 3> historien = {"SuchTexteSelektB", "SuchTexteSelektBZ", "SuchTexteSelektBD"};
    const std::array<std::string TSelektionsFelder::*, 3> textFelder = {
        &TSelektionsFelder::CComboBoxSBeschr, &TSelektionsFelder::CComboBoxSZuvor, &TSelektionsFelder::CComboBoxSDanach};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* box = Neu<components::TCComboBox>(texte[i].first);
        // The first place of the ring goes to "NC-Text zuvor" (index 1), although the description
        // stands above it in the form.
        h.F.FeldRinge().Ring(TFeldRingArt::Selektion).Aufnehmen(box, i == 1 ? TRingPlatz::Erstes : TRingPlatz::Feld);
        // Called before editTextChanged is connected, so nothing it does to the box can reach
        // SelFelder.
        SuchTextHistorie(*box, historien[i], true);
        h.Texte[i] = box;
        // The label's name is put together from the box's, as in "LabelCComboBoxSBeschr". The
        // temporary string lives until the end of this statement, and Neu copies it into a
        // QString, so passing c_str() is enough.
        form.addRow(Beschriftung(("Label" + std::string(texte[i].first)).c_str(), texte[i].second), box);
        // The record keeps its texts in code page 1252, so the text is converted on the way in and
        // back again in SelektionsParameterZeigen.
        QObject::connect(box, &QComboBox::editTextChanged, &h, [hp = &h, feld = textFelder[i]](const QString& text) {
            SetzeFeld(hp, [&](TSelektionsFelder& f) { f.*feld = platform::qStringZuCp1252(text); });
        });
    }
    // The three offsets share one row, in the order of the tools.
    auto* zeile = Neu<QWidget>("PanelSO");
    auto* z = new QHBoxLayout(zeile);
    // Without this the nested layout would add margins of its own and set the three fields in from
    // the rest of the form.
    z->setContentsMargins(0, 0, 0, 0);
    const char* offsets[] = {"ZEditSO1", "ZEditSO2", "ZEditSO3"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* feld = Neu<TZEdit>(offsets[i], i == 0 ? "Schruppwerkzeug Konturoffset positiv=weg von Kontur" : nullptr);
        // Set before the connection below exists, so this starting zero does not overwrite the
        // offset already in SelFelder.
        feld->SetValueReal(0.00);
        h.F.FeldRinge().Ring(TFeldRingArt::Selektion).Aufnehmen(feld, i == 2 ? TRingPlatz::LetztesErsatz
                                                                             : TRingPlatz::Feld);
        h.SO[i] = feld;
        z->addWidget(feld);
        // BindeZahl cannot serve here: it writes to Parameter, while the offsets are elements of
        // an array in SelFelder. The handler therefore captures the index i.
        QObject::connect(feld, &QLineEdit::textChanged, &h, [hp = &h, i](const QString& text) {
            if (const auto wert = Zahl(text))
                SetzeFeld(hp, [&](TSelektionsFelder& f) { f.ZEditSO[i] = *wert; });
        });
    }
    form.addRow(Beschriftung("LabelPanelSO", "Konturoffset Schr./Schl./Entgr."), zeile);
}

// The tool labels beside the roughing and finishing tool of the level panel.
void WerkzeugLabelsEinsetzen(TVELTOKontur& f, TParameterFelder& h)
{
    // Without a level panel that has a grid layout the two labels stay null, which
    // SelektionsParameterRegeln tests for.
    const TEbenenPanelTeile ebene = EbenenPanelTeile(f);
    auto* g = ebene.Panel != nullptr ? qobject_cast<QGridLayout*>(ebene.Panel->layout()) : nullptr;
    if (g == nullptr)
        return;
    h.EW1 = Beschriftung("LabelEW1", "Schruppwerkzeug");
    h.EW2 = Beschriftung("LabelEW2", "Schlichtwerkzeug");
    for (const auto& [label, box] : {std::pair{h.EW1, ebene.Aktiv[0]}, std::pair{h.EW2, ebene.Aktiv[1]}}) {
        if (box == nullptr)
            continue;
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        // Only the row is used of the position found; the label goes into column 5 of that row
        // whichever column the tool box is in.
        g->getItemPosition(g->indexOf(box), &zeile, &spalte, &zeilen, &spalten);
        g->addWidget(label, zeile, 5);
    }
}

// Reaches the form through the parent of the lead-in box and builds only once, since a second call
// finds the stored object and returns. The order counts: controls are made and filled first,
// connected next, and the page's values are copied into the record last.
void Baue(TVELTOKontur& f)
{
    auto* ssv = qobject_cast<QComboBox*>(f.ControlVon(QStringLiteral("ComboBoxSSV")));
    auto* form = ssv != nullptr && ssv->parentWidget() != nullptr
                     ? qobject_cast<QFormLayout*>(ssv->parentWidget()->layout())
                     : nullptr;
    if (form == nullptr || FelderVon(f) != nullptr)
        return;
    auto* h = new TParameterFelder(f);
    f.Teile().Parameter = h;
    h->SSV = ssv;
    h->Zyklus = qobject_cast<QComboBox*>(f.ControlVon(QStringLiteral("ComboBoxSZyklus")));
    if (h->Zyklus != nullptr)
        ZyklusNamenVerfolgen(f.Einstellungen(), *h->Zyklus);
    h->Verweilzeit = qobject_cast<QLineEdit*>(f.ControlVon(QStringLiteral("ZEditSVerweilzeit")));
    h->Schnittbreite = qobject_cast<QLineEdit*>(f.ControlVon(QStringLiteral("ZEditSchnittbreite")));
    if (ssv->toolTip().isEmpty())
        ssv->setToolTip(QString::fromUtf8("Einschwenkverfahren für G41 und G42 , wird bei G40 und Bohren ignoriert"));

    h->SEV = Neu<QComboBox>("ComboBoxSEV",
                            "Eintauchverfahren, wird beim Bohren nicht verwendet (siehe Werkzeug Zustelltiefe)");
    // The position of an entry is the method number that SelektionsParameterRegeln and
    // EintauchWarnung compare with, so the order of this list must not change by itself.
    h->SEV->addItems(ListenEintraege(QStringLiteral("ComboBoxEintauchV")));
    h->Warnung = Beschriftung("LabelWarnungEintauchv", "Warnung");
    h->Warnung->setStyleSheet(QStringLiteral("color: red"));
    h->SRN = Neu<TZEdit>("ZEditSRN", "R\u00fcckzug nach Zustellung von");
    // The field holds a percentage, not a length: by the formula in the hint, a tool diameter of
    // 10 with 40 % gives a helix radius of 4.
    h->HelixR = Neu<TZEdit>("ZEditSHelixR", "Helix Radius = Werkzeugdurchmesser / 100 * %");
    h->HelixR->ValueNegativEnabled = false;
    h->Helix1Mal = Neu<QCheckBox>("CheckBoxEintauchHelix1Mal", "Eintauchen in einen Zug bis zur Endtiefe");
    h->AlsG40 = Neu<QCheckBox>("CheckBoxSelG41G42AlsG40");
    h->AlsG40->setText(QStringLiteral("als G40"));
    h->Label144 = Beschriftung("Label144", "R\u00fcckzug");
    // The casts give the list one common element type; a braced list of different pointer types
    // would not compile in this loop.
    for (QWidget* w : {static_cast<QWidget*>(h->SEV), static_cast<QWidget*>(h->SRN), static_cast<QWidget*>(h->HelixR),
                       static_cast<QWidget*>(h->Helix1Mal), static_cast<QWidget*>(h->AlsG40)})
        f.FeldRinge().Ring(TFeldRingArt::Selektion).Aufnehmen(w);

    int zeile = 0;
    QFormLayout::ItemRole rolle{};
    // The new rows follow the lead-in row one by one, each insertion pushing the rest down. With
    // the lead-in in row 3, the plunge method lands in row 4, the warning in 5, the retract in 6,
    // the two helix rows in 7 and 8, and "als G40" in 9.
    form->getWidgetPosition(ssv, &zeile, &rolle);
    form->insertRow(++zeile, Beschriftung("Label143", "Eintauchverfahren"), h->SEV);
    form->insertRow(++zeile, h->Warnung);
    form->insertRow(++zeile, h->Label144, h->SRN);
    form->insertRow(++zeile, Beschriftung("Label172", "Helix Radius %"), h->HelixR);
    form->insertRow(++zeile, Beschriftung("Label207", "Helix in einem Zug"), h->Helix1Mal);
    form->insertRow(++zeile, h->AlsG40);
    // These two stand in rows without a label, so hiding the widget itself is enough.
    for (QWidget* w : {static_cast<QWidget*>(h->Warnung), static_cast<QWidget*>(h->AlsG40)})
        w->hide();
    for (QWidget* w : {static_cast<QWidget*>(h->SRN), static_cast<QWidget*>(h->HelixR),
                       static_cast<QWidget*>(h->Helix1Mal)})
        FeldZeigen(w, false);
    WerkzeugLabelsEinsetzen(f, *h);
    SelektionsFelderEinsetzen(*form, *h);

    // Connected only after the lists are filled: adding entries to an empty box moves its index
    // from -1 to 0, which would otherwise be stored as a chosen method.
    BindeListe(h, h->SSV, &TSelektionsParameter::ComboBoxSSV);
    BindeListe(h, h->SEV, &TSelektionsParameter::ComboBoxSEV);
    if (h->Zyklus != nullptr)
        BindeListe(h, h->Zyklus, &TSelektionsParameter::ComboBoxSZyklus);
    if (h->Verweilzeit != nullptr)
        BindeZahl(h, h->Verweilzeit, &TSelektionsParameter::ZEditSVerweilzeit);
    BindeZahl(h, h->SRN, &TSelektionsParameter::ZEditSRN);
    BindeZahl(h, h->HelixR, &TSelektionsParameter::ZEditSHelixR);
    BindeSchalter(h, h->Helix1Mal, &TSelektionsParameter::CheckBoxEintauchHelix1Mal);
    BindeSchalter(h, h->AlsG40, &TSelektionsParameter::CheckBoxSelG41G42AlsG40);
    if (h->Schnittbreite != nullptr)
        QObject::connect(h->Schnittbreite, &QLineEdit::textChanged, h, [h](const QString& text) {
            // This value belongs to SelFelder and not to Parameter, so BindeZahl does not fit and
            // the guard is tested here directly.
            if (const auto z = Zahl(text); z && !h->Fuellt)
                h->F.Dokument->Auftrag().SelFelder.ZEditSchnittbreite = *z;
        });

    // The page's settings are what the next selection is made with.
    {
        TSelektionsParameter& p = f.Dokument->Auftrag().Parameter;
        // These controls had their values before the connections were made, so no signal has
        // carried them and they are copied by hand. Plunge method, retract and helix go the other
        // way: the record's values are put into the new controls by the SelektionsParameterZeigen
        // that follows.
        p.ComboBoxSSV = ssv->currentIndex();
        if (h->Zyklus != nullptr)
            p.ComboBoxSZyklus = h->Zyklus->currentIndex();
        // If the text is no number, the record keeps the value it has.
        if (h->Verweilzeit != nullptr)
            p.ZEditSVerweilzeit = Zahl(h->Verweilzeit->text()).value_or(p.ZEditSVerweilzeit);
        double& schnittbreite = f.Dokument->Auftrag().SelFelder.ZEditSchnittbreite;
        if (h->Schnittbreite != nullptr)
            schnittbreite = Zahl(h->Schnittbreite->text()).value_or(schnittbreite);
    }
}

// A settings-bound list shows the value; its settings follow through the control's own binding.
void ZeigeListe(QComboBox* box, int wert)
{
    // The null test covers the cycle box, which the page may lack. An index outside the list
    // leaves the box without a current entry.
    if (box != nullptr && box->currentIndex() != wert)
        box->setCurrentIndex(wert);
}

// A settings-bound number field shows the value. Its setting takes the field's value only when
// the field is left, so here the setting is set directly.
void ZeigeEinstellungsZahl(TVELTOKontur& f, QLineEdit* feld, const char* schluessel, double wert)
{
    // Numbers are compared, not texts: "2,50" stays as typed when the value is 2.5. Unreadable
    // text gives an empty optional, which equals no number, and is therefore replaced.
    if (feld == nullptr || Zahl(feld->text()) == wert)
        return;
    TKonturEinstellungsModell& e = f.Einstellungen();
    // The setting comes first because the field's text is then read back from it, in the form the
    // settings give it.
    e.SetReal(schluessel, wert);
    feld->setText(platform::cp1252ZuQString(e.GetWertText(schluessel)));
}

} // namespace selektions_parameter

// If Baue finds no form, no object is stored and the second call returns at once.
void SelektionsParameterEinsetzen(TVELTOKontur& f)
{
    selektions_parameter::Baue(f);
    SelektionsParameterZeigen(f);
}

void SelektionsParameterZeigen(TVELTOKontur& f)
{
    using namespace selektions_parameter;
    TParameterFelder* h = FelderVon(f);
    if (h == nullptr)
        return;
    // A copy, so the values being shown stay the same whatever the handlers of the controls do
    // meanwhile.
    const TSelektionsParameter p = f.Dokument->Auftrag().Parameter;
    // The earlier state is restored at the end instead of false, so a call nested in another
    // showing does not lower the flag too soon for the outer one.
    const bool alt = h->Fuellt;
    h->Fuellt = true;
    ZeigeListe(h->SSV, p.ComboBoxSSV);
    ZeigeListe(h->SEV, p.ComboBoxSEV);
    ZeigeListe(h->Zyklus, p.ComboBoxSZyklus);
    ZeigeEinstellungsZahl(f, h->Verweilzeit, "ZEditSVerweilzeit", p.ZEditSVerweilzeit);
    ZeigeEinstellungsZahl(f, h->Schnittbreite, "ZEditSchnittbreite", f.Dokument->Auftrag().SelFelder.ZEditSchnittbreite);
    // No setting has to be kept in step for these two, so setting the field alone is enough.
    for (const auto& [feld, wert] : {std::pair{h->SRN, p.ZEditSRN}, std::pair{h->HelixR, p.ZEditSHelixR}})
        if (Zahl(feld->text()) != wert)
            feld->SetValueReal(wert);
    h->Helix1Mal->setChecked(p.CheckBoxEintauchHelix1Mal);
    h->AlsG40->setChecked(p.CheckBoxSelG41G42AlsG40);
    const TSelektionsFelder& sf = f.Dokument->Auftrag().SelFelder;
    const std::array<const std::string*, 3> texte = {&sf.CComboBoxSBeschr, &sf.CComboBoxSZuvor, &sf.CComboBoxSDanach};
    for (std::size_t i = 0; i < 3; ++i) {
        const QString text = platform::cp1252ZuQString(*texte[i]);
        // Setting an equal text again would still move the cursor to the end, so it is left alone.
        if (h->Texte[i]->currentText() != text)
            h->Texte[i]->setEditText(text);
        if (Zahl(h->SO[i]->text()) != sf.ZEditSO[i])
            h->SO[i]->SetValueReal(sf.ZEditSO[i]);
    }
    h->Fuellt = alt;

    // Cut width and single confirmation only while a current selection can become a pocket or
    // an island; its label only while it can become a pocket.
    FeldZeigen(h->Schnittbreite, f.Dokument->Auftrag().SchnittbreiteSichtbar);
    FeldZeigen(h->Einzelb, f.Dokument->Auftrag().SchnittbreiteSichtbar);
    // isHidden is the opposite of visible, so equality means the label is in the wrong state:
    // hidden and wanted (true, true), or shown and not wanted (false, false).
    if (h->Label94 != nullptr && h->Label94->isHidden() == f.Dokument->Auftrag().Label94Sichtbar)
        h->Label94->setVisible(f.Dokument->Auftrag().Label94Sichtbar);
}

bool EintauchWarnung(const drawing::TEbeneData& Ebene, const drawing::TSelectListData& Selektion,
                     int Eintauchverfahren)
{
    const int v = Eintauchverfahren;
    const bool schruppen = Ebene.WerkzeugAktiv[0] != 0;
    const bool schlichten = Ebene.WerkzeugAktiv[1] != 0;
    // Example for an open selection with method 6: a roughing tool with one infeed alone gives no
    // warning, since 1 > 1 is false and the method is not 5. With the finishing tool active as
    // well, the warning comes even if that tool also has one infeed, because schruppen is true.
    const bool helixKontur = Selektion.Geschlossen == 0 && (v == 5 || v == 6)
                             && ((schruppen && (Ebene.Zustellungen[0] > 1 || v == 5))
                                 || (schlichten && (Ebene.Zustellungen[1] > 1 || v == 5 || schruppen)));
    // This case asks neither whether the selection is closed nor which tools are active.
    const bool tangentialMitHelix = Selektion.Anfahren[0] == 3 && (v == 3 || v == 4);
    return helixKontur || tangentialMitHelix;
}

void SelektionsParameterRegeln(TVELTOKontur& f)
{
    using namespace selektions_parameter;
    TParameterFelder* h = FelderVon(f);
    if (h == nullptr)
        return;
    const TKonturAuftrag& a = f.Dokument->Auftrag();
    const int knopf = a.Parameter.ToolBarB1;
    const bool bohren = knopf == toolpath::knopf::G1;
    // Taken from the control, not from the record. A box without a current entry gives -1, which
    // lies outside the ranges below and shows neither retract nor helix.
    const int verfahren = h->SEV->currentIndex();

    FeldZeigen(h->SEV, !bohren);
    // Method 2 shows only the retract row, method 3 the retract and helix rows, and 0, 5 or 6 none
    // of them.
    const bool rueckzug = !bohren && verfahren >= 1 && verfahren <= 4;
    const bool helix = !bohren && (verfahren == 3 || verfahren == 4);
    // Both states must be read before FeldZeigen changes them further down, as they tell which
    // caption is in place. isHidden asks for the widget's own state and does not depend on whether
    // its page is in front.
    const bool labelWarVerborgen = h->Label144->isHidden();
    const bool helixWarGezeigt = !h->HelixR->isHidden();
    // Caption and hint are set only on a change of meaning. Going from method 3 to 2, the helix
    // row was still shown and the caption returns to "Rückzug"; going from 1 to 2 with the label
    // visible, nothing is set.
    if (rueckzug && !helix && (labelWarVerborgen || helixWarGezeigt)) {
        h->Label144->setText(components::GetSprachText(&f, 566, QString::fromUtf8("R\u00fcckzug")));
        h->SRN->setToolTip(components::GetSprachText(
            &f, 544, QStringLiteral("Nach verfahren von diesem Z-Wert, wird jeweils zur\u00fcckgezogen")));
    } else if (helix && !helixWarGezeigt) {
        h->Label144->setText(components::GetSprachText(&f, 545, QStringLiteral("Zustellung")));
        h->SRN->setToolTip(components::GetSprachText(&f, 546, QStringLiteral("Zustellung pro Umdrehung")));
    }
    FeldZeigen(h->SRN, rueckzug);
    FeldZeigen(h->HelixR, helix);
    FeldZeigen(h->Helix1Mal, helix);

    FeldZeigen(h->AlsG40, knopf == toolpath::knopf::G41M || knopf == toolpath::knopf::G42M
                              || knopf == toolpath::knopf::G41B || knopf == toolpath::knopf::G42B);

    const drawing::TEbeneData* ebene = a.AktEbene();
    const drawing::TSelectListData* selektion = nullptr;
    // An index of -1 or one beyond the list counts as no current selection, and the warning is
    // then hidden.
    if (ebene != nullptr && ebene->AktSelektion >= 0
        && ebene->AktSelektion < static_cast<int>(ebene->Selektionen.size()))
        selektion = ebene->Selektionen[static_cast<std::size_t>(ebene->AktSelektion)].get();
    // A selection is only found through a level, so a non-null selektion also proves that ebene
    // may be dereferenced.
    FeldZeigen(h->Warnung, selektion != nullptr && EintauchWarnung(*ebene, *selektion, verfahren));

    // Both labels are missing when the level panel had no grid. The texts are compared first, so a
    // pass without a change leaves the labels alone.
    if (h->EW1 != nullptr && h->EW2 != nullptr) {
        const QString ew1 = bohren ? components::GetSprachText(&f, 569, QStringLiteral("Bohrwerkzeug 1"))
                                   : components::GetSprachText(&f, 280, QStringLiteral("Schruppwerkzeug"));
        const QString ew2 = bohren ? components::GetSprachText(&f, 570, QStringLiteral("Bohrwerkzeug 2"))
                                   : components::GetSprachText(&f, 283, QStringLiteral("Schlichtwerkzeug"));
        if (h->EW1->text() != ew1)
            h->EW1->setText(ew1);
        if (h->EW2->text() != ew2)
            h->EW2->setText(ew2);
    }
}

// The setting needs no separate write: when the state changes, setChecked fires toggled, and the
// handler made with the switch stores it.
void FreiraumenEinzelnSetzen(TVELTOKontur& Fenster, bool An)
{
    selektions_parameter::TParameterFelder* h = Fenster.Teile().Parameter;
    if (h != nullptr && h->Einzelb != nullptr)
        h->Einzelb->setChecked(An);
}

// Fuellt is not raised here, so outside a showing a changed state also goes through toggled into
// the record. With the state already equal, no signal comes and nothing is written.
void AlsG40Zeigen(TVELTOKontur& Fenster, bool An)
{
    selektions_parameter::TParameterFelder* h = Fenster.Teile().Parameter;
    if (h != nullptr && h->AlsG40 != nullptr)
        h->AlsG40->setChecked(An);
}

} // namespace veltocam::contour
