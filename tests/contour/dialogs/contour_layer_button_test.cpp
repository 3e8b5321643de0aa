#include "contour/dialogs/file_preview.h"
#include "contour/document/contour_document.h"
#include "contour/dialogs/layer_choice.h"
#include "contour/dialogs/variant_choice.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_loading.h"
#include "contour/window/contour_window_print.h"

#include "drawing/records.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "platform/program_paths.h"
#include "test_folders.h"

#include "../../drawing/test_elements.h"
#include "window_activation.h"

#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace veltocam;

// A program folder of the test's own, for a contour window.
struct ProgrammOrdner {
    veltocam::testing::TestFolders ordner;
    ProgrammOrdner()
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
    }
    ~ProgrammOrdner() { shell::SchliesseIniDateien(); }
};

void ZeigeFenster(QWidget& f)
{
    f.resize(1400, 800);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
}

// The layer button of the contour window opens the layer choice over the window's drawing,
// and a second press hides it again; the print hand-over sees the same drawing.
TEST(KonturLayerKnopf, OpensTheLayerChoiceOverTheWindowsDrawingAndHidesItAgain)
{
    const ProgrammOrdner programm;
    contour::TVELTOKontur f;
    ZeigeFenster(f);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(f.Druck, nullptr);
    EXPECT_EQ(f.Druck->Zeichnung(), nullptr) << "nothing loaded yet";

    drawing::TDxf& zeichnung = f.ZeichenAnsicht().Zeichnung();
    for (const char* name : {"KONTUR", "BOHRUNG"}) {
        auto layer = std::make_unique<drawing::TIntDxfLayer>();
        layer->Name = name;
        zeichnung.Layer.push_back(std::move(layer));
    }
    zeichnung.Elemente.push_back(drawing::test::Linie(0, 0, 10, 0));
    EXPECT_EQ(f.Druck->Zeichnung(), &zeichnung);

    ASSERT_NE(f.Druck->SpeedButton15, nullptr);
    f.Druck->SpeedButton15->click();
    auto* dialog = f.findChild<contour::TLayerAuswahl*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(dialog->CheckListBox1->count(), 2);
    EXPECT_EQ(dialog->CheckListBox1->item(0)->text(), contour::LayerZeilenText(0, QStringLiteral("KONTUR")));

    // Each press leaves the CNC picture without a current level, showing all levels.
    drawing::TEbeneData ebene;
    drawing::TDxf& cnc = f.ZeichenAnsicht().CNCBild();
    cnc.AktEbene = &ebene;
    cnc.AlleEbenen = 0;
    f.Druck->SpeedButton15->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(f.findChildren<contour::TLayerAuswahl*>().size(), 1) << "the dialog is kept, not made again";
    EXPECT_EQ(cnc.AktEbene, nullptr);
    EXPECT_EQ(cnc.AlleEbenen, 1);

    // The picture view and the print set-up name the loaded file.
    f.Dokument->LadeZustand().AktDateiName = "/dxf/TEIL.DXF";
    ASSERT_TRUE(f.Druck->AktDateiName);
    EXPECT_EQ(f.Druck->AktDateiName(), QStringLiteral("/dxf/TEIL.DXF"));

    // The reset before a load frees the dialog; the next press makes one over the new drawing.
    f.Druck->SpeedButton15->click();
    f.LadeFenster->VorschauZuruecksetzen();
    EXPECT_EQ(f.Druck->LayerAuswahlFenster, nullptr);
    EXPECT_TRUE(f.findChildren<contour::TLayerAuswahl*>().isEmpty());
    auto neu = std::make_unique<drawing::TIntDxfLayer>();
    neu->Name = "NEU";
    zeichnung.Layer.push_back(std::move(neu));
    zeichnung.Elemente.push_back(drawing::test::Linie(0, 0, 10, 0));
    f.Druck->SpeedButton15->click();
    dialog = f.findChild<contour::TLayerAuswahl*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->CheckListBox1->count(), 1);
    EXPECT_EQ(dialog->CheckListBox1->item(0)->text(), contour::LayerZeilenText(0, QStringLiteral("NEU")));
}

int gezeigteHilfe = 0;
void MerkeHilfe(int kontext) { gezeigteHilfe = kontext; }

// The variant choice, the layer choice and the preview of the contour window carry their help
// topics: F1 on them shows it (not the window's own topic), and the direct help finds it on the
// window.
TEST(KonturDialogHilfe, F1OnAFieldShowsTheWindowsHelpTopic)
{
    const ProgrammOrdner programm;
    contour::TVELTOKontur f;
    ZeigeFenster(f);
    ASSERT_FALSE(HasFatalFailure());
    shell::SetzeHilfeAnzeige(&MerkeHilfe);
    struct Fall {
        std::function<QWidget*(QWidget*)> fenster;
        int kontext;
    };
    const Fall faelle[] = {
        {[](QWidget* e) { return new contour::TVariantenAuswahl(e); }, 5760},
        {[](QWidget* e) { return new contour::TLayerAuswahl(e); }, 5770},
        {[](QWidget* e) { return new contour::TVorschauDXF(e); }, 5420},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.kontext);
        const std::unique_ptr<QWidget> w(fall.fenster(&f));
        w->show();
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(w.get()));
        gezeigteHilfe = 0;
        QWidget* feld = QApplication::focusWidget();
        QTest::keyClick(feld != nullptr && feld->window() == w.get() ? feld : w.get(), Qt::Key_F1);
        EXPECT_EQ(gezeigteHilfe, fall.kontext);
        EXPECT_EQ(w->property("HelpContext").toInt(), fall.kontext);
    }
    shell::SetzeHilfeAnzeige(nullptr);
}

// The window's layer button names what it is for.
TEST(KonturLayerKnopf, HintNamesDisplayAndSelections)
{
    const ProgrammOrdner programm;
    contour::TVELTOKontur f;
    ASSERT_NE(f.Druck, nullptr);
    ASSERT_NE(f.Druck->SpeedButton15, nullptr);
    EXPECT_EQ(f.Druck->SpeedButton15->toolTip(),
              QString::fromUtf8("Layer Ebene ausw\xC3\xA4hlen f\xC3\xBCr Anzeige und Selektionen"));
}
