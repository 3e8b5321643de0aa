#include "contour/dialogs/object_tools_dialog.h"
#include "contour/dialogs/object_tools_settings.h"

#include "contour/dialogs/nesting_dialog.h"

#include "components/language.h"
#include "components/numeric_edit.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "platform/ini_file.h"
#include "test_folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include "qtry_gtest.h"
#include "window_activation.h"

#include <cmath>
#include <numbers>

using namespace veltocam;
using namespace veltocam::contour;
using drawing::Extended;
using drawing::TEntityListe;
namespace ergebnis = objekt_werkzeuge_ergebnis;

namespace {

class FakeFenster : public IObjektWerkzeugeFenster {
public:
    void ZeigeVorschau(const std::vector<const drawing::TIntDxfEntity*>& E, std::int32_t) override
    {
        Vorschau += static_cast<int>(E.size());
    }
    void LoescheVorschau() override { Vorschau = 0; }
    void LoescheMarkierung() override {}
    void ZeichnungGeaendert() override { ++Neuzeichnen; }
    void SelektionNeuBerechnen(drawing::TSelectListData&) override { ++Neuberechnet; }
    void ZeigeRotenKreis(Extended, Extended, Extended, bool) override {}
    Extended NullpunktX() const override { return 0; }
    Extended NullpunktY() const override { return 0; }
    bool StufenAktiv() const override { return false; }
    Extended StufenLaenge() const override { return 0; }
    bool AdminRechteOK() override { return Admin; }
    int Vorschau = 0;
    int Neuzeichnen = 0;
    int Neuberechnet = 0;
    bool Admin = true;
};

void Linie(TEntityListe& L, Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    e->P1 = {X1, Y1, 0};
    e->P2 = {X2, Y2, 0};
    L.push_back(std::move(e));
}

// The corner page on the first two elements of a selection.
void EckenSeite(TObjektWerkzeugeDlg& Dlg, FakeFenster& Fenster, drawing::TSelectListData& Sel)
{
    Dlg.Kontur = &Fenster;
    Dlg.AktGroupBox = ObjektWerkzeugSeite::Ecken;
    Dlg.SelectList = &Sel;
    Dlg.Entity1 = (*Sel.EntryListe)[0].get();
    Dlg.Entity2 = (*Sel.EntryListe)[1].get();
    Dlg.EinfuegeIndex = 1;
}

// Types a value into a numeric field as the user does.
void Tippe(components::TZEdit* E, const QString& Text)
{
    E->setFocus();
    E->selectAll();
    QTest::keyClicks(E, Text);
}

} // namespace

TEST(ObjectToolsDialog, ButtonsByPageAndTheThreeResults)
{
    FakeFenster fenster;
    {
        TObjektWerkzeugeDlg dlg;
        dlg.show();
        for (auto s : {ObjektWerkzeugSeite::Mitte, ObjektWerkzeugSeite::Ecken, ObjektWerkzeugSeite::KonturSchliessen})
            EXPECT_FALSE(dlg.Seite(s)->isVisible());
        dlg.BitBtnJa->click();
        EXPECT_TRUE(dlg.isVisible()); // OK follows 100 ms later
        QTRY_VERIFY(!dlg.isVisible());
        EXPECT_EQ(dlg.result(), ergebnis::OK);
    }
    {
        TObjektWerkzeugeDlg dlg;
        dlg.Kontur = &fenster;
        dlg.AktGroupBox = ObjektWerkzeugSeite::Mitte;
        dlg.show();
        EXPECT_TRUE(dlg.Seite(ObjektWerkzeugSeite::Mitte)->isVisible());
        EXPECT_EQ(dlg.BitBtnJa->text(), QStringLiteral("&Erstellen"));
        EXPECT_TRUE(dlg.BitBtnIniSichern->isVisible());
        EXPECT_FALSE(dlg.BitBtnNein->isVisible());
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), ergebnis::Abbrechen);
    }
    {
        TObjektWerkzeugeDlg dlg;
        dlg.Kontur = &fenster;
        dlg.AktGroupBox = ObjektWerkzeugSeite::KonturSchliessen;
        dlg.show();
        EXPECT_EQ(dlg.BitBtnAbbrechen->text(), QStringLiteral("&Beenden"));
        EXPECT_FALSE(dlg.BitBtnIniSichern->isVisible());
        EXPECT_FALSE(dlg.BitBtnJa->isEnabled());
        dlg.BitBtnNein->click();
        EXPECT_EQ(dlg.result(), ergebnis::Nein);
    }
}

TEST(ObjectToolsDialog, CornerPageCancelRestoresTheCornerAndOkKeepsIt)
{
    FakeFenster fenster;
    const auto selektion = drawing::NeueSelectListData();
    drawing::TSelectListData& sel = *selektion;
    sel.Befehlstyp = drawing::kontur_type::G41;
    Linie(*sel.EntryListe, -20, 0, 0, 0);
    Linie(*sel.EntryListe, 0, 0, 0, 20);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        TObjektWerkzeugeDlg dlg;
        EckenSeite(dlg, fenster, sel);
        dlg.ZEditEckenD->SetValueReal(10);
        dlg.show();
        EXPECT_FALSE(dlg.BitBtnJa->isEnabled()); // no direction chosen yet
        EXPECT_EQ(sel.EntryListe->size(), 2u);
        dlg.RadioButtonEArtVerrunden->click();
        EXPECT_TRUE(dlg.BitBtnJa->isEnabled());
        ASSERT_EQ(sel.EntryListe->size(), 3u);
        EXPECT_NEAR(static_cast<double>((*sel.EntryListe)[0]->P2.X), -5.0, 1e-6);
        // Too large for the lines: direction 1 cannot be chosen.
        Tippe(dlg.ZEditEckenD, QStringLiteral("19.95"));
        EXPECT_FALSE(dlg.RadioButtonEcken1->isEnabled());
        EXPECT_TRUE(dlg.RadioButtonEcken1->text().endsWith(QStringLiteral("(nicht m\u00f6glich)")));
        Tippe(dlg.ZEditEckenD, QStringLiteral("10"));
        EXPECT_TRUE(dlg.RadioButtonEcken1->isEnabled());
        EXPECT_FALSE(dlg.RadioButtonEcken1->text().contains(QLatin1Char('(')));
        if (ok) {
            dlg.BitBtnJa->click();
            QTRY_VERIFY(!dlg.isVisible());
        } else {
            dlg.BitBtnAbbrechen->click();
        }
    }
    // The cancelled corner left no trace; the accepted one stays.
    ASSERT_EQ(sel.EntryListe->size(), 3u);
    EXPECT_EQ((*sel.EntryListe)[1]->Art, drawing::entity_art::Bogen);
    EXPECT_EQ((*sel.EntryListe)[1]->AnzeigeFarbe, -1);
    EXPECT_GT(fenster.Neuberechnet, 0);
}

TEST(ObjectToolsDialog, CodeTextsFollowTheActiveLanguage)
{
    FakeFenster fenster;
    const auto selektion = drawing::NeueSelectListData();
    drawing::TSelectListData& sel = *selektion;
    Linie(*sel.EntryListe, -20, 0, 0, 0);
    Linie(*sel.EntryListe, 0, 0, 0, 20);
    components::SetzeSprache(platform::SpracheEnglisch);
    {
        TObjektWerkzeugeDlg dlg;
        EckenSeite(dlg, fenster, sel);
        dlg.ZEditEckenD->SetValueReal(19.95);
        dlg.show();
        EXPECT_EQ(dlg.BitBtnAbbrechen->text(), QStringLiteral("Exit"));
        EXPECT_TRUE(dlg.RadioButtonEcken1->text().endsWith(QStringLiteral("(not possible)")));
        dlg.BitBtnAbbrechen->click();
    }
    components::SetzeSprache(platform::SpracheDeutsch);
}

// Made while English is active, the dialog shows the English captions, hints and list items
// of its controls, the row captions of its fields included.
TEST(ObjectToolsDialog, EnglishCaptionsAndHintsAtCreation)
{
    components::SetzeSprache(platform::SpracheEnglisch);
    {
        TObjektWerkzeugeDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Functions dialog"));
        struct Fall {
            const char* Name;
            const char* Text;
        };
        const Fall beschriftungen[] = {
            {"BitBtnNein", "&No"},
            {"RadioButtonEArtVerrunden", "Round"},
            {"TitelZEditEckenD", "Corner diameter"},
            {"CheckBoxOriginalLoeschen", "Delete original selection"},
            {"ButtonKonturenSuchen", "Search contours"},
            {"Label58", "Do you want to close the current objects/selection?"},
        };
        for (const Fall& f : beschriftungen) {
            SCOPED_TRACE(f.Name);
            const QString name = QString::fromLatin1(f.Name);
            if (auto* b = dlg.findChild<QAbstractButton*>(name))
                EXPECT_EQ(b->text(), QString::fromUtf8(f.Text));
            else if (auto* l = dlg.findChild<QLabel*>(name))
                EXPECT_EQ(l->text(), QString::fromUtf8(f.Text));
            else
                ADD_FAILURE() << "no control";
        }
        EXPECT_EQ(dlg.Seite(ObjektWerkzeugSeite::Ecken)->title(), QStringLiteral(" Relieve/round corners "));
        EXPECT_EQ(dlg.BitBtnAbbrechen->toolTip(), QStringLiteral("Close window without action"));
        EXPECT_EQ(dlg.ListBoxSortieren->itemText(1), QStringLiteral("Left top"));
    }
    components::SetzeSprache(platform::SpracheDeutsch);
    TObjektWerkzeugeDlg deutsch;
    EXPECT_EQ(deutsch.findChild<QLabel*>(QStringLiteral("TitelZEditEckenD"))->text(),
              QStringLiteral("Ecken Durchmesser"));
    // A kept dialog stays in the language it was made in when the language is switched later;
    // so does the nesting dialog.
    TNestingDlg nesting;
    components::SetzeSprache(platform::SpracheEnglisch);
    EXPECT_EQ(deutsch.findChild<QLabel*>(QStringLiteral("TitelZEditEckenD"))->text(),
              QStringLiteral("Ecken Durchmesser"));
    EXPECT_EQ(deutsch.BitBtnAbbrechen->toolTip(), QString::fromUtf8("Ohne Aktion Fenster schlie\u00dfen"));
    EXPECT_EQ(nesting.BitBtnStoppen->text(), QStringLiteral("Stoppen"));
    components::SetzeSprache(platform::SpracheDeutsch);
}

TEST(ObjectToolsDialog, DuplicationCountFromATypedWidth)
{
    FakeFenster fenster;
    drawing::TEbeneData ebene;
    ebene.Selektionen.push_back(drawing::NeueSelectListData());
    Linie(*ebene.Selektionen[0]->EntryListe, 0, 0, 10, 0);
    ebene.AktSelektion = 0;
    TObjektWerkzeugeDlg dlg;
    dlg.Kontur = &fenster;
    dlg.AktGroupBox = ObjektWerkzeugSeite::Duplizierung;
    dlg.Ebene = &ebene;
    dlg.SelectList = ebene.Selektionen[0].get();
    dlg.EinElement = true;
    dlg.WerkzeugDurchmesser = 10;
    dlg.show();
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&dlg));
    EXPECT_TRUE(dlg.ZEditBreite->isVisible());
    Tippe(dlg.ZEditDuplizVeUmE, QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(dlg.ZEditDuplizVeUmW->ValueReal(), 20.0); // "weitere" follows until typed
    Tippe(dlg.ZEditBreite, QStringLiteral("100"));
    EXPECT_EQ(dlg.SpinEditWDuplizAnzahlD->value(), 5);
    EXPECT_DOUBLE_EQ(dlg.ZEditDuplizVeUmW->ValueReal(), 17.5);
    EXPECT_TRUE(dlg.BitBtnJa->isEnabled());
    EXPECT_EQ(ebene.Selektionen.size(), 6u);
    // The preview shows the copies; cancel removes them.
    dlg.SpinEditWDuplizAnzahlD->setFocus();
    dlg.SpinEditWDuplizAnzahlD->setValue(2);
    EXPECT_EQ(ebene.Selektionen.size(), 3u);
    dlg.BitBtnAbbrechen->click();
    dlg.DuplizierungSelektion.reset();
    EXPECT_EQ(ebene.Selektionen.size(), 1u);
}

TEST(ObjectToolsDialog, LinesToArcsPageReplacesChainsOnOk)
{
    FakeFenster fenster;
    TEntityListe quelle;
    // 36 lines of length 2 around a circle of radius about 11.5, then 3 collinear lines.
    const Extended r = 1 / std::sin(std::numbers::pi_v<Extended> / 36);
    for (int i = 0; i < 36; ++i) {
        const Extended a = 2 * std::numbers::pi_v<Extended> * i / 36;
        const Extended b = 2 * std::numbers::pi_v<Extended> * (i + 1) / 36;
        Linie(quelle, r * std::cos(a), r * std::sin(a), r * std::cos(b), r * std::sin(b));
    }
    auto kreis = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
    kreis->P2.X = 3;
    quelle.push_back(std::move(kreis));
    Linie(quelle, 50, 0, 52, 0);
    Linie(quelle, 52, 0, 54, 0);
    Linie(quelle, 54, 0, 56, 0);
    TObjektWerkzeugeDlg dlg;
    dlg.Kontur = &fenster;
    dlg.AktGroupBox = ObjektWerkzeugSeite::GeradenInBoegen;
    dlg.QuellListe = &quelle;
    dlg.show();
    EXPECT_FALSE(dlg.BitBtnJa->isEnabled());
    dlg.ButtonKonturenSuchen->click();
    ASSERT_EQ(dlg.ListBoxGefundeneKonturen->count(), 2);
    EXPECT_EQ(dlg.ListBoxGefundeneKonturen->item(0)->text(), QStringLiteral("0: Geraden=36"));
    EXPECT_EQ(dlg.LabelOZuvor->text(), QStringLiteral("39"));
    dlg.ButtonUmwandelnAlle->click();
    EXPECT_TRUE(dlg.BitBtnJa->isEnabled());
    const int aktuell = dlg.LabelOAktuell->text().toInt();
    EXPECT_GT(aktuell, 1);
    EXPECT_LT(aktuell, 10);
    dlg.BitBtnJa->click();
    QTRY_VERIFY(!dlg.isVisible());
    ASSERT_TRUE(dlg.GeradenInBoegen.ErgebnisListe);
    const TEntityListe& erg = *dlg.GeradenInBoegen.ErgebnisListe;
    ASSERT_EQ(static_cast<int>(erg.size()), aktuell + 1);
    for (std::size_t i = 0; i + 2 < erg.size(); ++i)
        EXPECT_EQ(erg[i]->Art, drawing::entity_art::Bogen) << i;
    // The three collinear lines became one line from the first start to the last end.
    const auto& gerade = *erg.back();
    EXPECT_EQ(gerade.Art, drawing::entity_art::Linie);
    EXPECT_NEAR(static_cast<double>(gerade.P1.X), 50.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(gerade.P2.X), 56.0, 1e-9);
}

TEST(ObjectToolsDialog, CancelOnLinesToArcsClearsTheChainNumbers)
{
    FakeFenster fenster;
    TEntityListe quelle;
    Linie(quelle, 0, 0, 2, 0);
    Linie(quelle, 2, 0, 4, 0.2L);
    Linie(quelle, 4, 0.2L, 6, 0.6L);
    TObjektWerkzeugeDlg dlg;
    dlg.Kontur = &fenster;
    dlg.AktGroupBox = ObjektWerkzeugSeite::GeradenInBoegen;
    dlg.QuellListe = &quelle;
    dlg.show();
    dlg.ButtonKonturenSuchen->click();
    EXPECT_EQ(quelle[0]->Ordnung, 1);
    dlg.BitBtnAbbrechen->click();
    for (const auto& e : quelle)
        EXPECT_EQ(e->Ordnung, 0);
    EXPECT_FALSE(dlg.GeradenInBoegen.ErgebnisListe);
}

TEST(ObjectToolsDialog, MiddleLineAndDrillingPagesAndTheirDefaultsInTheVariantFile)
{
    FakeFenster fenster;
    veltocam::testing::TempFolder ordner("werkzeugdialog");
    const auto datei = WerkzeugDialogVariantenDatei(ordner.path(), "Standard");
    ASSERT_TRUE(datei);
    EXPECT_EQ(datei->filename(), "Standard.CFK");
    for (const char* schlecht : {"", ".", "..", "../Standard", "a/b", "a\\b", "C:x", "a\nb"})
        EXPECT_FALSE(WerkzeugDialogVariantenDatei(ordner.path(), schlecht)) << schlecht;

    TEntityListe linien;
    Linie(linien, 0, 0, 10, 0);
    Linie(linien, 10, 4, 0, 4);
    {
        TObjektWerkzeugeDlg dlg;
        dlg.Kontur = &fenster;
        dlg.VariantenDatei = *datei;
        dlg.WerkzeugDialogMitteIniLesen(); // no file yet: the designed 1.000 stays
        EXPECT_DOUBLE_EQ(dlg.ZEditVerlaengernStart->ValueReal(), 1.0);
        dlg.AktGroupBox = ObjektWerkzeugSeite::Mitte;
        dlg.Entity1 = linien[0].get();
        dlg.Entity2 = linien[1].get();
        dlg.WerkzeugDurchmesser = 6;
        dlg.RadioButtonZwischenBeidenObjekten->setChecked(true);
        dlg.show();
        ASSERT_TRUE(dlg.MitteListe);
        ASSERT_EQ(dlg.MitteListe->size(), 1u);
        EXPECT_NEAR(static_cast<double>((*dlg.MitteListe)[0]->P1.X), -1.0, 1e-9);
        EXPECT_NEAR(static_cast<double>((*dlg.MitteListe)[0]->P1.Y), 2.0, 1e-9);
        Tippe(dlg.ZEditVerlaengernEnde, QStringLiteral("2.5"));
        EXPECT_NEAR(static_cast<double>((*dlg.MitteListe)[0]->P2.X), 12.5, 1e-9);
        fenster.Admin = false;
        dlg.BitBtnIniSichern->click();
        EXPECT_FALSE(std::filesystem::exists(*datei));
        fenster.Admin = true;
        dlg.BitBtnIniSichern->click();
        dlg.BitBtnAbbrechen->click();
        EXPECT_FALSE(dlg.MitteListe);
    }
    {
        TObjektWerkzeugeDlg dlg;
        dlg.Kontur = &fenster;
        dlg.VariantenDatei = *datei;
        dlg.WerkzeugDialogMitteIniLesen();
        EXPECT_DOUBLE_EQ(dlg.ZEditVerlaengernEnde->ValueReal(), 2.5);
        EXPECT_TRUE(dlg.RadioButtonZwischenBeidenObjekten->isChecked());

        dlg.AktGroupBox = ObjektWerkzeugSeite::Bohr;
        dlg.Entity1 = dlg.Entity2 = linien[0].get();
        dlg.SelektPunkt1X = 5;
        dlg.SelektPunkt2X = 8;
        dlg.SelektPunkt2Y = 3;
        dlg.WerkzeugDurchmesser = 6;
        dlg.RadioButtonBohrDurch->setChecked(true);
        dlg.show();
        dlg.RadioButtonBohrMaus->click();
        ASSERT_TRUE(dlg.EntityBohrung);
        EXPECT_NEAR(static_cast<double>(dlg.EntityBohrung->P1.X), 8.0, 1e-9);
        EXPECT_NEAR(static_cast<double>(dlg.EntityBohrung->P1.Y), 3.0, 1e-9);
        EXPECT_DOUBLE_EQ(dlg.ZEditBohrX->ValueReal(), 8.0);
        // A typed centre places the circle there.
        Tippe(dlg.ZEditBohrX, QStringLiteral("1.5"));
        EXPECT_NEAR(static_cast<double>(dlg.EntityBohrung->P1.X), 1.5, 1e-9);
        dlg.BitBtnIniSichern->click();
        dlg.BitBtnJa->click();
        QTRY_VERIFY(!dlg.isVisible());
        EXPECT_TRUE(dlg.EntityBohrung);
    }
    const platform::IniDatei ini(*datei);
    EXPECT_EQ(ini.ReadInteger("WerkzeugDialogBohr", "DurchZwischen", -1), 0);
    EXPECT_EQ(ini.ReadInteger("WerkzeugDialogMitte", "DurchZwischen", -1), 1);
    EXPECT_EQ(ini.ReadSection("WerkzeugDialogMitte"),
              (std::vector<std::string>{"VerlaengernStart", "VerlaengernEnde", "Offset", "DurchZwischen", "Um180drehen",
                                        "UForm", "AlsBogen"}));
}
