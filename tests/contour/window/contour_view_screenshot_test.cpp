// Pictures of the contour window's drawing view with a job built by the tool-path engine on a
// drawing loaded from a DXF file: a contour with its tool path and band, a slanted selection, a
// deburring pass and a drilling pass, in the top view and in a 3D preset. The pictures go into
// the build folder.

#include "contour/window/contour_drawing_view.h"

#include "drawing/render/dxf_gl_widget.h"
#include "view_text_pixels.h"

#include "../../toolpath/pocket_test_host.h"
#include "toolpath/rebuild_selections.h"
#include "qtry_gtest.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace contour_view_screenshot_test {

using namespace veltocam::contour;
namespace drawing = veltocam::drawing;
namespace tp = veltocam::toolpath;
namespace tt = veltocam::toolpath::test;

// Distinct colours of a picture and the share of pixels that are not the background.
struct TBildInhalt {
    int Farben = 0;
    int Vordergrund = 0;
};

TBildInhalt Inhalt(const QImage& b)
{
    QSet<QRgb> farben;
    const QRgb hintergrund = b.pixel(0, 0) & 0xFFFFFF;
    TBildInhalt i;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QRgb p = b.pixel(x, y) & 0xFFFFFF;
            farben.insert(p);
            i.Vordergrund += p != hintergrund;
        }
    i.Farben = int(farben.size());
    return i;
}

void Speichere(const QImage& b, const char* name)
{
    const QString datei = QStringLiteral(VELTOCAM_BILD_ORDNER "/") + QString::fromLatin1(name) + QStringLiteral(".png");
    EXPECT_TRUE(b.save(datei, "PNG")) << datei.toStdString();
}

// Copies of a selection's elements become the drawing's elements, the selection refers to them.
void InDieZeichnung(drawing::TDxf& z, drawing::TSelectListData& s)
{
    for (auto& e : *s.EntryListe) {
        auto k = drawing::KopiereDxfEntity(*e);
        k->Marke = 0;
        e->Verweis = k.get();
        z.Elemente.push_back(std::move(k));
    }
}

TEST(KonturAnsichtBild, JobWithToolPathsIn2DAnd3D)
{
    tt::TaschenHost h("T6");
    h.Ebenen.push_back(std::make_unique<drawing::TEbeneData>(tt::Ebene("T6", "", "T4", 1, 1, 0, -3)));
    h.Ebenen.push_back(std::make_unique<drawing::TEbeneData>(tt::Ebene("T4", "", "", 1, 1, 0, -8)));
    for (auto& e : h.Ebenen)
        tp::SetzeEbenenDatenWerkzeugRadius(h.Umgebung, *e);

    // Level 1: a rectangle with the tool left of it, and a slanted single line.
    auto& kontur = h.NeueTasche(drawing::kontur_type::G41, tp::knopf::G41B, tt::RechteckCCW(0, 0, 80, 50), 0);
    auto schraeg = tt::NeueSelektion(drawing::kontur_type::G40, tp::knopf::G40, {});
    schraeg->EntryListe->push_back(tt::Linie(100, 0, 140, 40));
    schraeg->Art = tp::selektion_art::Schraeg;
    h.Ebenen[0]->Selektionen.push_back(std::move(schraeg));
    auto& schraegSel = *h.Ebenen[0]->Selektionen.back();
    h.Baue(schraegSel, 0);
    // Level 2: deburring of a small rectangle; level 3: two drilling positions.
    auto& entgraten = h.NeueTasche(drawing::kontur_type::G41, tp::knopf::G41B, tt::RechteckCCW(10, 60, 40, 20), 1);
    drawing::TEntityListe loecher;
    loecher.push_back(tt::Kreis(100, 65, 2.5));
    loecher.push_back(tt::Kreis(125, 65, 2.5));
    auto& bohren = h.NeueTasche(drawing::kontur_type::Bohren, tp::knopf::G1, std::move(loecher), 2);
    EXPECT_TRUE(h.Rueckfrage.Fehler.empty()) << h.Rueckfrage.Fehler.front();
    ASSERT_TRUE(kontur.CNCListe[0] && !kontur.CNCListe[0]->empty());
    ASSERT_TRUE(kontur.WerkzeugBahnen[0] && !kontur.WerkzeugBahnen[0]->empty());
    ASSERT_TRUE(schraegSel.CNCListe[0] && !schraegSel.CNCListe[0]->empty());
    ASSERT_TRUE(entgraten.CNCListe[2] && !entgraten.CNCListe[2]->empty());
    ASSERT_TRUE(bohren.CNCListe[0] && !bohren.CNCListe[0]->empty());

    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    TKonturZeichenAnsicht v(&host);
    layout->addWidget(v.PaintPanel1);
    host.resize(800, 600);
    // The drawing of the job goes through a DXF file and is loaded as a user loads it.
    drawing::TDxf quelle;
    for (auto& e : h.Ebenen)
        for (auto& s : e->Selektionen)
            InDieZeichnung(quelle, *s);
    quelle.Elemente.push_back(tt::Linie(-10, -10, 150, -10)); // a free element
    const std::string datei = VELTOCAM_BILD_ORDNER "/contour_view_drawing.dxf";
    quelle.SpeichernAlsDxf(datei, false, false);
    drawing::TDxf& z = v.Zeichnung();
    {
        std::ifstream ein(datei, std::ios::binary);
        ASSERT_TRUE(ein.good());
        z.LoadFromStream(ein);
    }
    std::remove(datei.c_str());
    ASSERT_EQ(z.Elemente.size(), quelle.Elemente.size());
    // The selections refer to the loaded elements, which keep the order of the file.
    for (auto& e : h.Ebenen)
        for (auto& s : e->Selektionen)
            for (auto& el : *s->EntryListe) {
                const auto alt = std::find_if(quelle.Elemente.begin(), quelle.Elemente.end(),
                                              [&](const auto& q) { return q.get() == el->Verweis; });
                ASSERT_NE(alt, quelle.Elemente.end());
                el->Verweis = z.Elemente[std::size_t(alt - quelle.Elemente.begin())].get();
            }
    z.Leer = 0;
    z.Ebenen = &h.Ebenen;
    z.AktEbene = h.Ebenen[0].get();
    z.AlleEbenen = 1;
    z.BerechneGrenzen(10, true, true);
    z.BerechneAnsichtsRahmen(false);
    z.Plattenstaerke = 10;
    v.ZeichnungGeladen = true;
    v.CheckBoxWhiteBlackClick(true);
    // The selected contour shows as the picked selection.
    v.DrawEntityImageListSpecial(kontur.EntryListe.get(), 0, 1, 1, 1, 0x0000FF);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    // Fits the view, draws it at the idle pass, keeps the picture and checks it is not blank.
    auto aufnahme = [&v](const char* name) {
        v.BitBtn5Click();
        v.Leerlauf();
        QApplication::processEvents();
        const QImage bild = v.Image1->grabFramebuffer();
        Speichere(bild, name);
        const TBildInhalt i = Inhalt(bild);
        EXPECT_GT(i.Vordergrund, 2000) << name;
        EXPECT_GE(i.Farben, 4) << name;
        return bild;
    };
    v.Setze3DEinstellungenImageDefault(true);
    const QImage zweiD = aufnahme("contour_view_2d");
    v.Ansicht3DSetzenClick(PresetLinksUnten);
    const QImage dreiD = aufnahme("contour_view_3d");
    EXPECT_NE(zweiD, dreiD);
}

// A plan label (TEXT) and a sheet label of two lines (MTEXT) beside a frame: each text is drawn,
// as many pixels as a frame line of its length and more, inside its own box only.
TEST(KonturAnsichtBild, TextAndMTextAreDrawn)
{
    const std::string dxf = "0\nSECTION\n2\nENTITIES\n"
                            "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n200\n21\n0\n31\n0\n"
                            "0\nLINE\n8\n0\n10\n0\n20\n100\n30\n0\n11\n200\n21\n100\n31\n0\n"
                            "0\nTEXT\n8\n0\n10\n10\n20\n70\n30\n0\n40\n10\n1\nPLAN 26\n"
                            "0\nMTEXT\n8\n0\n10\n110\n20\n40\n30\n0\n40\n8\n71\n1\n1\nBLECH\\PLABEL 44\n"
                            "0\nENDSEC\n0\nEOF\n";
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    TKonturZeichenAnsicht v(&host);
    // A font the drawing names may be missing here: its substitute draws, without a dialog.
    QStringList hinweise;
    v.SchriftHinweis = [&hinweise](const QString& text, const QString&) { hinweise << text; };
    layout->addWidget(v.PaintPanel1);
    host.resize(800, 500);
    drawing::TDxf& z = v.Zeichnung();
    {
        std::istringstream ein(dxf);
        z.LoadFromStream(ein);
    }
    int texte = 0;
    for (const auto& e : z.Elemente)
        texte += e->Art == drawing::entity_art::Text;
    ASSERT_GE(texte, 3) << "TEXT and the two lines of the MTEXT";
    z.Leer = 0;
    z.BerechneGrenzen(10, true, true);
    z.BerechneAnsichtsRahmen(false);
    v.ZeichnungGeladen = true;
    v.CheckBoxWhiteBlackClick(true);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    v.BitBtn5Click();
    v.Leerlauf();
    QApplication::processEvents();
    const QImage bild = v.Image1->grabFramebuffer();
    Speichere(bild, "contour_view_texts");
    // The drawing's boxes of the texts in pixels: some foreground inside each, against the
    // colour of the plate where nothing is drawn.
    const auto hintergrund = view_text_pixels::FarbeBei(bild, *v.Image1, 190, 90);
    ASSERT_TRUE(hintergrund.has_value());
    auto vordergrundIn = [&](double x0, double y0, double x1, double y1) {
        return view_text_pixels::VordergrundIn(bild, *v.Image1, *hintergrund, x0, y0, x1, y1);
    };
    EXPECT_GT(vordergrundIn(10, 70, 80, 80), 100) << "TEXT";
    EXPECT_GT(vordergrundIn(110, 34, 170, 40), 60) << "MTEXT first line";
    EXPECT_GT(vordergrundIn(110, 20, 170, 31), 60) << "MTEXT second line";
    EXPECT_EQ(vordergrundIn(20, 10, 90, 60), 0) << "nothing where no text is";
}

} // namespace contour_view_screenshot_test
