// The selection parameters of the Selektion page: the controls write the record every maker of
// a selection reads, show the current selection's values and the defaults of a new level, and
// their rows follow the command type and the plunge method.

#include "contour/window/contour_window_selection_parameters.h"
#include "contour/document/contour_document.h"

#include "components/language.h"
#include "components/numeric_edit.h"
#include "job/machining_job.h"
#include "job/new_selection.h"
#include "contour/project/settings_model.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_picking.h"
#include "example_folder_fixture.h"
#include "platform/qt_text.h"
#include "shell/settings_files.h"
#include "toolpath/cnc_types.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace selektions_parameter_test {

namespace drawing = veltocam::drawing;
namespace knopf = veltocam::toolpath::knopf;
using namespace veltocam::contour;
using veltocam::components::TZEdit;

// Every test gets a window of its own. The helpers reach the two sides that the tests compare: the
// widgets by their object names, and the job data behind them, meaning the record P(), the current
// level and the selections made from the page.
class SelektionsParameterFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window is a member and so already constructed when this runs; it is destroyed after
        // TearDown.
        veltocam::shell::SchliesseIniDateien();
        contour_window_test_files::SelektSeiteZeigen(f);
        // The idle rules of the page do not run while the file browser has the focus.
        f.findChild<QWidget*>("ZEditStart0")->setFocus();
    }
    void TearDown() override
    {
        f.close();
        veltocam::shell::SchliesseIniDateien();
    }
    // The tests use the result without checking it, so the name must belong to a widget of type T.
    template <class T>
    T* Feld(const char* name)
    {
        return contour_window_test_files::Kind<T>(f, name);
    }
    // Exactly one widget carries the name.
    int Anzahl(const char* name) { return static_cast<int>(f.findChildren<QWidget*>(QString::fromLatin1(name)).size()); }
    TSelektionsParameter& P() { return f.Dokument->Auftrag().Parameter; }
    // Fetched anew at each call, because adding a level changes which one is current. A current
    // level must exist.
    drawing::TEbeneData& Ebene() { return *f.Dokument->Auftrag().AktEbene(); }
    // Makes a selection from the values the page holds at this moment and puts it into the current
    // level. Calling it repeatedly in a test therefore leaves several selections there.
    drawing::TSelectListData& NeueSelektion() { return NeueSeitenSelektion(f.Dokument->Auftrag(), Ebene()); }
    void Zeigen() { EbenenFelderZeigen(f); }
    // isHidden reports whether the widget itself was hidden. isVisible would also be false when a
    // parent is not on the screen, and so say nothing about the rules of the page.
    bool Gezeigt(const char* name) { return !Feld<QWidget>(name)->isHidden(); }
    // The text is taken by value because replace changes it. A decimal comma is accepted, so
    // "2,50" gives 2.5; text that is no number gives 0.
    static double Zahl(QString text) { return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

    TVELTOKontur f;
};

// Every control writes the record; the next selection carries the value; lead-in method, cycle
// and dwell are the page's settings too.
TEST_F(SelektionsParameterFenster, JedesFeldGehtInDenDatensatzUndInDieNaechsteSelektion)
{
    // A value is followed along its whole way: Setzen works the control, ImDatensatz looks into
    // the record, InDerSelektion into a selection made afterwards. Where Einstellung is given, the
    // setting must have followed at once.
    struct Fall {
        const char* Name;
        std::function<void()> Setzen;
        std::function<bool()> ImDatensatz;
        std::function<bool(const drawing::TSelectListData&)> InDerSelektion;
        const char* Einstellung; // the settings key that follows the list, or none
        int EinstellungWert;
    };
    // Name and index are captured by value, since the returned function is called after this one
    // has ended. The names are literals and live long enough.
    const auto liste = [this](const char* name, int index) {
        return [this, name, index] { Feld<QComboBox>(name)->setCurrentIndex(index); };
    };
    // setText makes a QLineEdit emit textChanged but not textEdited, so the value must reach the
    // record without real typing.
    const auto text = [this](const char* name, const char* wert) {
        return [this, name, wert] { Feld<QLineEdit>(name)->setText(QString::fromLatin1(wert)); };
    };
    // A click toggles, so the expected value of true relies on the switch being off at the start,
    // as the test of the start values confirms.
    const auto schalter = [this](const char* name) { return [this, name] { Feld<QCheckBox>(name)->click(); }; };
    // The numbers have exact binary forms, which allows comparison with ==. Point and comma both
    // occur as decimal sign, and the lead-in method is looked up in the first and the last entry
    // of Anfahren, as one list serves them all.
    const Fall faelle[] = {
        {"ComboBoxSSV", liste("ComboBoxSSV", 3), [this] { return P().ComboBoxSSV == 3; },
         [](const drawing::TSelectListData& s) { return s.Anfahren[0] == 3 && s.Anfahren[2] == 3; }, "ComboBoxSSV", 3},
        {"ComboBoxSEV", liste("ComboBoxSEV", 4), [this] { return P().ComboBoxSEV == 4; },
         [](const drawing::TSelectListData& s) { return s.Eintauchen == 4; }, nullptr, 0},
        {"ComboBoxSZyklus", liste("ComboBoxSZyklus", 5), [this] { return P().ComboBoxSZyklus == 5; },
         [](const drawing::TSelectListData& s) { return s.Zyklus == 5; }, "ComboBoxSZyklus", 5},
        {"ZEditSVerweilzeit", text("ZEditSVerweilzeit", "2.5"), [this] { return P().ZEditSVerweilzeit == 2.5; },
         [](const drawing::TSelectListData& s) { return s.Verweilzeit == 2.5; }, nullptr, 0},
        {"ZEditSRN", text("ZEditSRN", "3,25"), [this] { return P().ZEditSRN == 3.25; },
         [](const drawing::TSelectListData& s) { return s.Rueckzug == 3.25; }, nullptr, 0},
        {"ZEditSHelixR", text("ZEditSHelixR", "12"), [this] { return P().ZEditSHelixR == 12; },
         [](const drawing::TSelectListData& s) { return s.Helix == 12; }, nullptr, 0},
        {"CheckBoxEintauchHelix1Mal", schalter("CheckBoxEintauchHelix1Mal"),
         [this] { return P().CheckBoxEintauchHelix1Mal; },
         [](const drawing::TSelectListData& s) { return s.HelixEinmal == 1; }, nullptr, 0},
        {"CheckBoxSelG41G42AlsG40", schalter("CheckBoxSelG41G42AlsG40"), [this] { return P().CheckBoxSelG41G42AlsG40; },
         [](const drawing::TSelectListData& s) { return s.AlsG40 == 1; }, nullptr, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        EXPECT_EQ(Anzahl(fall.Name), 1);
        fall.Setzen();
        EXPECT_TRUE(fall.ImDatensatz());
        // The selection is made after the control was set, as it takes its values at the moment it
        // is created.
        EXPECT_TRUE(fall.InDerSelektion(NeueSelektion()));
        if (fall.Einstellung != nullptr) {
            EXPECT_EQ(f.Einstellungen().GetInteger(fall.Einstellung), fall.EinstellungWert);
        }
    }
    // The dwell settings take the field's value when it is left; settings read from a project
    // reach the record through the same fields.
    f.Einstellungen().SetInteger("ComboBoxSSV", 1);
    f.Einstellungen().SetReal("ZEditSVerweilzeit", 0.75);
    // Carries the settings into the controls, and from there into the record. Both values differ
    // from what the cases left, 1 against 3 and 0.75 against 2.5, so old contents cannot pass.
    f.ControlsAusModell();
    EXPECT_EQ(P().ComboBoxSSV, 1);
    EXPECT_EQ(P().ZEditSVerweilzeit, 0.75);
}

// A selection made current puts its values into the controls; the settings of the page follow.
TEST_F(SelektionsParameterFenster, DieAktuelleSelektionZeigtIhreWerte)
{
    struct Werte {
        int SSV, SEV, Zyklus;
        double Verweil, SRN, Helix;
        bool Helix1Mal, AlsG40;
    };
    // The two sets differ in each field, so a control that was not refreshed still shows the other
    // selection's value and is noticed.
    const Werte werte[] = {{2, 3, 4, 1.5, 2.25, 30, true, true}, {1, 6, 0, 0, 4, 9.5, false, false}};
    for (const Werte& w : werte) {
        drawing::TSelectListData& s = NeueSelektion();
        // All entries get the same method, because the page has a single list for them.
        s.Anfahren.fill(static_cast<drawing::Einschwenkverfahren>(w.SSV));
        // The list index and the enumeration value are the same number, here as for the lead-in
        // method.
        s.Eintauchen = static_cast<drawing::Eintauchverfahren>(w.SEV);
        s.Zyklus = static_cast<std::uint8_t>(w.Zyklus);
        s.Verweilzeit = w.Verweil;
        s.Rueckzug = w.SRN;
        s.Helix = w.Helix;
        s.HelixEinmal = w.Helix1Mal ? 1 : 0;
        s.AlsG40 = w.AlsG40 ? 1 : 0;
    }
    // The second selection is current; one step down goes round to the first, the next back.
    for (const Werte& e : werte) {
        Feld<QToolButton>("SpinButtonAktSelektionDown")->click();
        EXPECT_EQ(Feld<QComboBox>("ComboBoxSSV")->currentIndex(), e.SSV);
        EXPECT_EQ(Feld<QComboBox>("ComboBoxSEV")->currentIndex(), e.SEV);
        EXPECT_EQ(Feld<QComboBox>("ComboBoxSZyklus")->currentIndex(), e.Zyklus);
        EXPECT_EQ(Feld<QLineEdit>("ZEditSVerweilzeit")->text().toDouble(), e.Verweil);
        EXPECT_EQ(Feld<TZEdit>("ZEditSRN")->ValueReal(), e.SRN);
        EXPECT_EQ(Feld<TZEdit>("ZEditSHelixR")->ValueReal(), e.Helix);
        EXPECT_EQ(Feld<QCheckBox>("CheckBoxEintauchHelix1Mal")->isChecked(), e.Helix1Mal);
        EXPECT_EQ(Feld<QCheckBox>("CheckBoxSelG41G42AlsG40")->isChecked(), e.AlsG40);
        // These settings must follow the step between selections, not just a choice made by hand.
        EXPECT_EQ(f.Einstellungen().GetInteger("ComboBoxSSV"), e.SSV);
        EXPECT_EQ(f.Einstellungen().GetInteger("ComboBoxSZyklus"), e.Zyklus);
        // GetReal is narrowed to double, the type this comparison works on.
        EXPECT_DOUBLE_EQ(static_cast<double>(f.Einstellungen().GetReal("ZEditSVerweilzeit")), e.Verweil);
        // Showing the values changed nothing in the record.
        EXPECT_EQ(P().ComboBoxSEV, e.SEV);
        EXPECT_EQ(P().ZEditSRN, e.SRN);
    }
}

// The controls carry their hints and start with their design values.
TEST_F(SelektionsParameterFenster, HinweiseUndStartwerte)
{
    // Besides the texts themselves this shows that the umlauts arrive intact, which is why the
    // expected text is read as UTF-8.
    const std::pair<const char*, const char*> hinweise[] = {
        {"ComboBoxSSV", "Einschwenkverfahren f\u00fcr G41 und G42 , wird bei G40 und Bohren ignoriert"},
        {"ComboBoxSEV", "Eintauchverfahren, wird beim Bohren nicht verwendet (siehe Werkzeug Zustelltiefe)"},
        {"ZEditSHelixR", "Helix Radius = Werkzeugdurchmesser / 100 * %"},
        {"CheckBoxEintauchHelix1Mal", "Eintauchen in einen Zug bis zur Endtiefe"},
        {"ZEditSO1", "Schruppwerkzeug Konturoffset positiv=weg von Kontur"},
        {"ZEditSchnittbreite", "Schnittbreite Taschen/Inseln (\u00dcberlabung) in % vom Werkzeug Durchmesser"},
        {"CheckBoxFreiraumenEinzelb", "Einzelbest\u00e4tigung, Konturparallel Freir\u00e4umen (Taschen)"},
    };
    for (const auto& [name, hinweis] : hinweise) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Feld<QWidget>(name)->toolTip(), QString::fromUtf8(hinweis));
    }
    EXPECT_EQ(Feld<TZEdit>("ZEditSRN")->ValueReal(), 1.00);
    // A percentage of the tool diameter according to the hint: 8 with a 10 mm tool means a helix
    // radius of 0.8 mm.
    EXPECT_EQ(Feld<TZEdit>("ZEditSHelixR")->ValueReal(), 8.00);
    EXPECT_FALSE(Feld<QCheckBox>("CheckBoxEintauchHelix1Mal")->isChecked());
    EXPECT_FALSE(Feld<QCheckBox>("CheckBoxSelG41G42AlsG40")->isChecked());
    EXPECT_EQ(Feld<QLabel>("Label94")->text(), "Schnittbreite");
    EXPECT_EQ(Feld<QCheckBox>("CheckBoxFreiraumenEinzelb")->text(), "Einzelb.");
    EXPECT_FALSE(Feld<QCheckBox>("CheckBoxFreiraumenEinzelb")->isChecked());
    // Zero offsets matter because the next selection takes whatever stands in these fields.
    for (const char* name : {"ZEditSO1", "ZEditSO2", "ZEditSO3"}) {
        EXPECT_EQ(Feld<TZEdit>(name)->ValueReal(), 0.00) << name;
    }
    // Free text can be typed into these lists, and they must start empty, or the first selection
    // would carry a text that nobody entered.
    for (const char* name : {"CComboBoxSBeschr", "CComboBoxSZuvor", "CComboBoxSDanach"}) {
        EXPECT_TRUE(Feld<QComboBox>(name)->isEditable()) << name;
        EXPECT_TRUE(Feld<QComboBox>(name)->currentText().isEmpty()) << name;
    }
}

// The cut width field is what the next selection's cut width is made with, and shows the cut
// width of the selection made current.
TEST_F(SelektionsParameterFenster, DieSchnittbreiteGehtInDieSelektionUndZurueck)
{
    auto* feld = Feld<QLineEdit>("ZEditSchnittbreite");
    ASSERT_EQ(Anzahl("ZEditSchnittbreite"), 1);
    feld->setText(QStringLiteral("35"));
    // The field's value is kept with the job's page fields, SelFelder, and not in the record P()
    // that holds the plunge parameters.
    EXPECT_EQ(f.Dokument->Auftrag().SelFelder.ZEditSchnittbreite, 35);
    EXPECT_EQ(NeueSelektion().Schnittbreite, 35);
    // Changed in the selection alone, while the field still shows 35. The 70 can thus appear later
    // only if it is read from the selection.
    NeueSelektion().Schnittbreite = 70;
    // The second selection is current; one step down goes round to the first, the next back.
    for (const double erwartet : {35.0, 70.0}) {
        Feld<QToolButton>("SpinButtonAktSelektionDown")->click();
        EXPECT_EQ(Zahl(feld->text()), erwartet);
        // Showing a selection also changes the value for the next one: after the step to the
        // second selection a new one would be made with 70.
        EXPECT_EQ(f.Dokument->Auftrag().SelFelder.ZEditSchnittbreite, erwartet);
    }
    // A project's settings reach the next selection through the field.
    f.Einstellungen().SetReal("ZEditSchnittbreite", 45);
    // The last step left 70 in the field, so 45 has to come from the settings by way of the
    // controls.
    f.ControlsAusModell();
    EXPECT_EQ(NeueSelektion().Schnittbreite, 45);
}

// The texts and contour offsets typed into the page are what the next selection is made with.
TEST_F(SelektionsParameterFenster, TexteUndOffsetsGehenInDieNaechsteSelektion)
{
    // Eingabe is UTF-8 as typed, whereas the two checks compare with the stored form.
    struct Fall {
        const char* Name;
        const char* Eingabe;
        std::function<bool(const TSelektionsFelder&)> InDenFeldern;
        std::function<bool(const drawing::TSelectListData&)> InDerSelektion;
    };
    const Fall faelle[] = {
        {"CComboBoxSBeschr", "Tasche \u00d6lwanne", [](const TSelektionsFelder& f) { return f.CComboBoxSBeschr == "Tasche \xD6lwanne"; },
         [](const drawing::TSelectListData& s) { return s.Texte[0] == "Tasche \xD6lwanne"; }},
        {"CComboBoxSZuvor", "M8", [](const TSelektionsFelder& f) { return f.CComboBoxSZuvor == "M8"; },
         [](const drawing::TSelectListData& s) { return s.Texte[1] == "M8"; }},
        {"CComboBoxSDanach", "M9 (K\u00fchlung aus)", [](const TSelektionsFelder& f) { return f.CComboBoxSDanach == "M9 (K\xFChlung aus)"; },
         [](const drawing::TSelectListData& s) { return s.Texte[2] == "M9 (K\xFChlung aus)"; }},
        {"ZEditSO1", "0,5", [](const TSelektionsFelder& f) { return f.ZEditSO[0] == 0.5; },
         [](const drawing::TSelectListData& s) { return s.Aufmass[0] == 0.5; }},
        {"ZEditSO2", "-0.2", [](const TSelektionsFelder& f) { return f.ZEditSO[1] == -0.2; },
         [](const drawing::TSelectListData& s) { return s.Aufmass[1] == -0.2; }},
        {"ZEditSO3", "1.25", [](const TSelektionsFelder& f) { return f.ZEditSO[2] == 1.25; },
         [](const drawing::TSelectListData& s) { return s.Aufmass[2] == 1.25; }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        ASSERT_EQ(Anzahl(fall.Name), 1);
        QWidget* w = Feld<QWidget>(fall.Name);
        // The field gets the focus before the input, as it would when a user types into it.
        w->setFocus();
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            // Typed, with the letters the key simulation does not know.
            box->lineEdit()->selectAll();
            box->lineEdit()->insert(QString::fromUtf8(fall.Eingabe));
        } else {
            // The field starts with a number in it; without clearing, the typed characters would
            // be added to that text.
            static_cast<QLineEdit*>(w)->clear();
            QTest::keyClicks(w, QString::fromLatin1(fall.Eingabe));
        }
        EXPECT_TRUE(fall.InDenFeldern(f.Dokument->Auftrag().SelFelder));
        // Checked inside the loop as well as after it, so a failure names the field at fault
        // before the final look at all of them together.
        EXPECT_TRUE(fall.InDerSelektion(NeueSelektion()));
    }
    // All of them together, and the earlier ones were kept.
    const drawing::TSelectListData& s = NeueSelektion();
    for (const Fall& fall : faelle) {
        EXPECT_TRUE(fall.InDerSelektion(s)) << fall.Name;
    }
}

// Stepping between selections shows each one's texts and offsets; what is shown stays the
// selection's own.
TEST_F(SelektionsParameterFenster, DieAktuelleSelektionZeigtTexteUndOffsets)
{
    // One entry for each of the three text fields and the three offset fields, in the order of the
    // name lists below.
    struct Werte {
        std::array<std::string, 3> Texte;
        std::array<double, 3> Aufmass;
    };
    // The literal with DF is split in two because the following "e" is itself a hex digit and
    // would be drawn into the escape. The second set has empty texts and zeros, which must replace
    // what the first one showed.
    const Werte werte[] = {{{"Kontur au\xDF" "en", "M8", "M9"}, {0.5, 0.25, -0.1}}, {{"", "G4 P1", ""}, {0, 2, 0}}};
    for (const Werte& w : werte) {
        drawing::TSelectListData& s = NeueSelektion();
        s.Texte = w.Texte;
        s.Aufmass = w.Aufmass;
    }
    const char* texte[] = {"CComboBoxSBeschr", "CComboBoxSZuvor", "CComboBoxSDanach"};
    const char* offsets[] = {"ZEditSO1", "ZEditSO2", "ZEditSO3"};
    // The second selection is current; one step down goes round to the first, the next back.
    for (int runde = 0; runde < 2; ++runde) {
        for (const Werte& e : werte) {
            SCOPED_TRACE(e.Texte[0]);
            Feld<QToolButton>("SpinButtonAktSelektionDown")->click();
            for (std::size_t i = 0; i < 3; ++i) {
                // The data are Windows-1252 and the widget holds Unicode, so the expected text is
                // converted before the comparison.
                EXPECT_EQ(Feld<QComboBox>(texte[i])->currentText(), veltocam::platform::cp1252ZuQString(e.Texte[i]));
                EXPECT_EQ(Feld<TZEdit>(offsets[i])->ValueReal(), e.Aufmass[i]);
            }
        }
    }
    // After four steps the stored selections must be unchanged. Looking at the fields alone would
    // miss an exchange between the two selections.
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(Ebene().Selektionen[k]->Texte, werte[k].Texte);
        EXPECT_EQ(Ebene().Selektionen[k]->Aufmass, werte[k].Aufmass);
    }
}

// Cut width, its label and the single confirmation switch show only with a current selection;
// the switch is what pocket clearing asks.
TEST_F(SelektionsParameterFenster, SchnittbreiteNurMitAktuellerSelektion)
{
    // The three widgets form one row and must change together, so one expectation is applied to
    // all of them.
    const auto gezeigt = [this](bool erwartet) {
        for (const char* name : {"Label94", "ZEditSchnittbreite", "CheckBoxFreiraumenEinzelb"}) {
            EXPECT_EQ(Gezeigt(name), erwartet) << name;
        }
    };
    // The level has no selection yet; label and fields are refreshed to put the page into that
    // state.
    f.Dokument->Auftrag().SetzeLabelAktSelektion();
    Zeigen();
    gezeigt(false);
    NeueSelektion();
    // With a single selection the step goes round to the same one; it serves here to make the page
    // show it.
    Feld<QToolButton>("SpinButtonAktSelektionDown")->click();
    gezeigt(true);
    // Leaves no current selection, and the row must disappear again once the fields are shown
    // anew.
    f.Dokument->Auftrag().ToolButtonSS3Click(true);
    Zeigen();
    gezeigt(false);

    for (const bool an : {true, false}) {
        Feld<QCheckBox>("CheckBoxFreiraumenEinzelb")->setChecked(an);
        // The environment is asked for again after each change, as pocket clearing takes the
        // switch from there. Both directions are tried so that a fixed value cannot pass.
        EXPECT_EQ(f.WerkzeugbahnUmgebung().Einstellungen.CheckBoxFreiraumenEinzelb, an);
    }
}

// The reset before a load starts the next drawing without contour offsets and without single
// confirmation of pockets.
TEST_F(SelektionsParameterFenster, DasZuruecksetzenVorDemLadenLeertOffsetsUndEinzelbestaetigung)
{
    // Written to the data directly, so the fields know nothing of it until Zeigen is called.
    f.Dokument->Auftrag().SelFelder.ZEditSO = {2.5, 1, 0.5};
    Zeigen();
    Feld<QCheckBox>("CheckBoxFreiraumenEinzelb")->setChecked(true);
    // Makes sure that the field really held a value; otherwise the zeros after the reset would
    // prove nothing.
    ASSERT_DOUBLE_EQ(Zahl(Feld<TZEdit>("ZEditSO1")->text()), 2.5);
    f.Lader->SetzeVorschauZurueck();
    for (const char* name : {"ZEditSO1", "ZEditSO2", "ZEditSO3"}) {
        EXPECT_DOUBLE_EQ(Zahl(Feld<TZEdit>(name)->text()), 0.0) << name;
    }
    // The data must be cleared along with the fields, since the next selection is made from them.
    EXPECT_EQ(f.Dokument->Auftrag().SelFelder.ZEditSO, (std::array<double, 3>{0, 0, 0}));
    EXPECT_FALSE(Feld<QCheckBox>("CheckBoxFreiraumenEinzelb")->isChecked());
    // Pocket clearing reads the switch here, so it is checked in addition to the check box.
    EXPECT_FALSE(f.WerkzeugbahnUmgebung().Einstellungen.CheckBoxFreiraumenEinzelb);
}

// A new level with the defaults page's values shows the page's plunge defaults.
TEST_F(SelektionsParameterFenster, EineNeueEbeneMitVorgabenZeigtDieEintauchVorgaben)
{
    TKonturEinstellungsModell& e = f.Einstellungen();
    e.SetInteger("ComboBoxEintauchV", 5);
    // Like the helix value of 22 this differs from the page's start value, 1.00 here and 8.00
    // there, so an untouched field cannot pass.
    e.SetReal("ZEditEintauchRueckzugNach", 1.75);
    e.SetReal("ZEditBEinHelix", 22);
    e.SetBool("CheckBoxBHelixEndeZ", true);
    e.SetBool("CheckBoxG41G42AlsG40", true);
    f.ControlsAusModell();
    // The defaults are filled from the settings first and the level is created afterwards; in the
    // other order the level could not get these values.
    FuelleVorgabenSeite(e, f.Dokument->Auftrag().Vorgaben);
    f.WerkzeugbahnUmgebung();
    f.Dokument->Auftrag().ToolButtonE1Click(true);
    Zeigen();
    EXPECT_EQ(Feld<QComboBox>("ComboBoxSEV")->currentIndex(), 5);
    EXPECT_EQ(Feld<TZEdit>("ZEditSRN")->ValueReal(), 1.75);
    EXPECT_EQ(Feld<TZEdit>("ZEditSHelixR")->ValueReal(), 22);
    EXPECT_TRUE(Feld<QCheckBox>("CheckBoxEintauchHelix1Mal")->isChecked());
    EXPECT_TRUE(Feld<QCheckBox>("CheckBoxSelG41G42AlsG40")->isChecked());
}

// The rows of the page follow the command type and the plunge method.
TEST_F(SelektionsParameterFenster, DieZeilenFolgenBefehlsTypUndEintauchverfahren)
{
    // Knopf is the command type and Verfahren the index of the plunge method; the four switches
    // tell which rows must show. A null Label144 means that its text is not compared, as the row
    // is hidden then.
    struct Fall {
        int Knopf, Verfahren;
        bool SEV, SRN, Helix, AlsG40;
        const char* Label144;
        const char* EW1;
    };
    // Methods 1 and 2 show the retract value alone, 3 and 4 use the same field as infeed and add
    // the helix row, 0 and 5 show neither. "als G40" belongs to G41 and G42, and G1 hides the
    // plunge rows whatever the method. Retract and infeed alternate, so the label has to change
    // back as well.
    const Fall faelle[] = {
        {knopf::G41M, 0, true, false, false, true, nullptr, "Schruppwerkzeug"},
        {knopf::G42B, 1, true, true, false, true, "R\u00fcckzug", "Schruppwerkzeug"},
        {knopf::G40, 3, true, true, true, false, "Zustellung", "Schruppwerkzeug"},
        {knopf::G41B, 2, true, true, false, true, "R\u00fcckzug", "Schruppwerkzeug"},
        {knopf::G42M, 4, true, true, true, true, "Zustellung", "Schruppwerkzeug"},
        {knopf::G40, 5, true, false, false, false, nullptr, "Schruppwerkzeug"},
        {knopf::G1, 3, false, false, false, false, nullptr, "Bohrwerkzeug 1"},
    };
    for (const Fall& fall : faelle) {
        // The distance from the start of the array gives the row number for the failure message.
        SCOPED_TRACE(&fall - faelle);
        // Type and method are written straight into the record, so the controls are refreshed by
        // the next call and the visibility rules applied by the one after it.
        P().ToolBarB1 = fall.Knopf;
        P().ComboBoxSEV = fall.Verfahren;
        AuswahlKnoepfeZeigen(f);
        f.ActionListAUpdate();
        EXPECT_EQ(Gezeigt("ComboBoxSEV"), fall.SEV);
        EXPECT_EQ(Gezeigt("Label143"), fall.SEV);
        EXPECT_EQ(Gezeigt("ZEditSRN"), fall.SRN);
        EXPECT_EQ(Gezeigt("Label144"), fall.SRN);
        EXPECT_EQ(Gezeigt("ZEditSHelixR"), fall.Helix);
        EXPECT_EQ(Gezeigt("Label172"), fall.Helix);
        // The switch for a single helix is part of the helix row: with method 4 it shows, with
        // method 2 it goes.
        EXPECT_EQ(Gezeigt("CheckBoxEintauchHelix1Mal"), fall.Helix);
        EXPECT_EQ(Gezeigt("Label207"), fall.Helix);
        EXPECT_EQ(Gezeigt("CheckBoxSelG41G42AlsG40"), fall.AlsG40);
        if (fall.Label144 != nullptr) {
            EXPECT_EQ(Feld<QLabel>("Label144")->text(), QString::fromUtf8(fall.Label144));
        }
        EXPECT_EQ(Feld<QLabel>("LabelEW1")->text(), QString::fromUtf8(fall.EW1));
        EXPECT_EQ(Feld<QLabel>("LabelEW2")->text(), fall.Knopf == knopf::G1 ? "Bohrwerkzeug 2" : "Schlichtwerkzeug");
    }
    // The field is hidden in the last two rows of the table; it was last shown for G42M with
    // method 4, where its number is an infeed.
    EXPECT_EQ(Feld<QWidget>("ZEditSRN")->toolTip(), "Zustellung pro Umdrehung");
}

// The plunge warning: helix contours of open selections with more than one pass, and a
// tangential straight lead-in with a circular helix.
TEST_F(SelektionsParameterFenster, DieEintauchWarnung)
{
    // Aktiv tells which of the level's three tools work and Zustellungen how many passes roughing
    // and finishing make. Verfahren and Anfahren are the list positions of the plunge and lead-in
    // methods.
    struct Fall {
        const char* Fall;
        bool Geschlossen;
        int Verfahren, Anfahren;
        std::array<std::uint8_t, 3> Aktiv;
        std::array<std::int32_t, 2> Zustellungen;
        bool Warnung;
    };
    // Passes count for active tools only: {1, 1, 0} with {1, 1} makes 2 and warns, {0, 1, 0} with
    // {1, 1} makes 1, and {0, 0, 0} with {4, 4} makes none. Method 5 warns on an open contour even
    // with one pass, method 6 from two on. Lead-in 3 with the circular helix warns on a closed
    // contour too, and without a tool.
    const Fall faelle[] = {
        {"open, helix contour with end, one roughing pass", false, 5, 0, {1, 0, 0}, {1, 1}, true},
        {"open, helix contour without end, one roughing pass", false, 6, 0, {1, 0, 0}, {1, 1}, false},
        {"open, helix contour without end, two roughing passes", false, 6, 0, {1, 0, 0}, {2, 1}, true},
        {"closed, helix contour with end", true, 5, 0, {1, 0, 0}, {3, 1}, false},
        {"open, without end, finishing after roughing", false, 6, 0, {1, 1, 0}, {1, 1}, true},
        {"open, without end, finishing only, one pass", false, 6, 0, {0, 1, 0}, {1, 1}, false},
        {"open, without end, no tool", false, 6, 0, {0, 0, 0}, {4, 4}, false},
        {"tangential lead-in, G2 helix", true, 3, 3, {0, 0, 0}, {1, 1}, true},
        {"tangential lead-in, retract", true, 2, 3, {1, 0, 0}, {1, 1}, false},
        {"arc lead-in, G3 helix", true, 4, 0, {1, 0, 0}, {1, 1}, false},
    };
    // The same selection serves all cases, so each one sets every value that the rule depends on.
    drawing::TSelectListData& s = NeueSelektion();
    // Lead-in methods are ignored with G40 and drilling, as the hint of their list says, so a G41
    // command is chosen for these cases.
    P().ToolBarB1 = knopf::G41B;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Fall);
        s.Geschlossen = fall.Geschlossen ? 1 : 0;
        s.Anfahren[0] = static_cast<drawing::Einschwenkverfahren>(fall.Anfahren);
        Ebene().WerkzeugAktiv = fall.Aktiv;
        Ebene().Zustellungen = fall.Zustellungen;
        // The rule is asked directly first and then through the label, which separates a wrong
        // rule from a wrong display.
        EXPECT_EQ(EintauchWarnung(Ebene(), s, fall.Verfahren), fall.Warnung);
        P().ComboBoxSEV = fall.Verfahren;
        AuswahlKnoepfeZeigen(f);
        f.ActionListAUpdate();
        EXPECT_EQ(Gezeigt("LabelWarnungEintauchv"), fall.Warnung);
    }
    // Without a current selection there is nothing to warn about.
    Ebene().AktSelektion = -1;
    f.ActionListAUpdate();
    EXPECT_FALSE(Gezeigt("LabelWarnungEintauchv"));
}

// The plunge methods and "als G40" follow the language switch; the chosen method stays.
TEST_F(SelektionsParameterFenster, EnglischeTexte)
{
    auto* verfahren = Feld<QComboBox>("ComboBoxSEV");
    // A position other than the first, so that a list refilled with translated texts and falling
    // back to its start would be noticed.
    verfahren->setCurrentIndex(4);
    veltocam::components::SetzeSprache(2);
    // Pending events are delivered before the texts are read, so that the widgets have dealt with
    // the switch of language.
    QApplication::processEvents();
    EXPECT_EQ(verfahren->itemText(1), "Retract to safe Z");
    EXPECT_EQ(verfahren->itemText(6), "Helix contour with step depth, w/o end");
    EXPECT_EQ(Feld<QCheckBox>("CheckBoxSelG41G42AlsG40")->text(), "as G40");
    // Looks at the record and not at the list: replacing the texts must not be taken for a new
    // choice and written there.
    EXPECT_EQ(P().ComboBoxSEV, 4);
    // Switching back tests the return to German, and it also keeps the language from carrying over
    // into whatever runs next in the same process.
    veltocam::components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_EQ(verfahren->itemText(1), QString::fromUtf8("R\u00fcckzug auf Sichere Z"));
    EXPECT_EQ(Feld<QCheckBox>("CheckBoxSelG41G42AlsG40")->text(), "als G40");
}

} // namespace selektions_parameter_test
