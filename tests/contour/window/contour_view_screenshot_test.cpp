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
#include <optional>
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

// A drawing read from DXF text into a drawing view on a white background, drawn whole; the picture
// and the pixels of the drawing's boxes that differ from the background.
class TTextBild {
public:
    explicit TTextBild(const std::string& dxf) : layout_(new QVBoxLayout(&host_)), v_(&host_)
    {
        layout_->setContentsMargins(0, 0, 0, 0);
        // A font the drawing names may be missing here: its substitute draws, without a dialog.
        v_.SchriftHinweis = [this](const QString& text, const QString&) { Hinweise << text; };
        layout_->addWidget(v_.PaintPanel1);
        host_.resize(800, 500);
        drawing::TDxf& z = v_.Zeichnung();
        std::istringstream ein(dxf);
        z.LoadFromStream(ein);
        z.Leer = 0;
        z.BerechneGrenzen(10, true, true);
        z.BerechneAnsichtsRahmen(false);
        v_.ZeichnungGeladen = true;
        v_.CheckBoxWhiteBlackClick(true);
    }
    // Shows and draws the drawing; false when the window did not come up.
    bool Zeichne(const char* name)
    {
        host_.show();
        if (!QTest::qWaitForWindowExposed(&host_))
            return false;
        v_.BitBtn5Click();
        v_.Leerlauf();
        QApplication::processEvents();
        Bild = v_.Image1->grabFramebuffer();
        Speichere(Bild, name);
        return true;
    }
    // The picture's colour at a drawing point.
    std::optional<QRgb> FarbeBei(double x, double y) { return view_text_pixels::FarbeBei(Bild, *v_.Image1, x, y); }
    int VordergrundIn(QRgb hintergrund, double x0, double y0, double x1, double y1)
    {
        return view_text_pixels::VordergrundIn(Bild, *v_.Image1, hintergrund, x0, y0, x1, y1);
    }
    // The largest drawing X of a foreground pixel in the band y0..y1 (from x0 on); x0 when none.
    double RechtesEnde(QRgb hintergrund, double x0, double y0, double y1, double x1)
    {
        double ende = x0;
        for (double x = x0; x <= x1; x += 0.25)
            if (VordergrundIn(hintergrund, x, y0, x + 0.25, y1) > 0)
                ende = x + 0.25;
        return ende;
    }
    drawing::TDxf& Zeichnung() { return v_.Zeichnung(); }
    QImage Bild;
    QStringList Hinweise;

private:
    QWidget host_;
    QVBoxLayout* layout_;
    TKonturZeichenAnsicht v_;
};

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
    TTextBild b(dxf);
    int texte = 0;
    for (const auto& e : b.Zeichnung().Elemente)
        texte += e->Art == drawing::entity_art::Text;
    ASSERT_GE(texte, 3) << "TEXT and the two lines of the MTEXT";
    ASSERT_TRUE(b.Zeichne("contour_view_texts"));
    // The drawing's boxes of the texts in pixels: some foreground inside each, against the
    // colour of the plate where nothing is drawn.
    const auto hintergrund = b.FarbeBei(190, 90);
    ASSERT_TRUE(hintergrund.has_value());
    EXPECT_GT(b.VordergrundIn(*hintergrund, 10, 70, 80, 80), 100) << "TEXT";
    EXPECT_GT(b.VordergrundIn(*hintergrund, 110, 34, 170, 40), 60) << "MTEXT first line";
    EXPECT_GT(b.VordergrundIn(*hintergrund, 110, 20, 170, 31), 60) << "MTEXT second line";
    EXPECT_EQ(b.VordergrundIn(*hintergrund, 20, 10, 90, 60), 0) << "nothing where no text is";
}

// Texts as drawing programs write them: in a block with its attributes, justified against their
// second point, MTEXT with paragraph, font, height and colour codes, wider by a width factor,
// turned, and in a shape font. Each is drawn where a hand reckoning puts it and nowhere else.
TEST(KonturAnsichtBild, TextsOfEveryKindAreDrawnWhereTheyBelong)
{
    auto g = [](std::initializer_list<const char*> teile) {
        std::string s;
        for (const char* t : teile)
            s += std::string(t) + "\n";
        return s;
    };
    const std::string dxf =
        g({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "STYLE", "0", "STYLE", "2", "NORM", "70", "0", "40", "0",
           "41", "1", "3", "txt.shx", "0", "ENDTAB", "0", "ENDSEC"}) +
        g({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "SCHILD", "10", "0", "20", "0",
           // a right-justified TEXT ending at (40, 0) and an attribute definition, never drawn
           "0", "TEXT", "8", "0", "10", "0", "20", "0", "11", "40", "21", "0", "40", "6", "72", "2", "1", "TYP",
           "0", "ATTDEF", "8", "0", "10", "60", "20", "0", "40", "6", "1", "VORGABE", "2", "NR", "3", "Nummer", "70", "0",
           "0", "ENDBLK", "0", "ENDSEC"}) +
        g({"0", "SECTION", "2", "ENTITIES",
           // frame corners so that the view shows 0..220 x 0..170
           "0", "POINT", "8", "0", "10", "0", "20", "0", "0", "POINT", "8", "0", "10", "220", "20", "170",
           // the block at (0, 150) with its attribute centred on (100, 150)
           "0", "INSERT", "8", "0", "66", "1", "2", "SCHILD", "10", "0", "20", "150",
           "0", "ATTRIB", "8", "0", "10", "0", "20", "0", "11", "100", "21", "150", "40", "6", "72", "1", "1", "NR 7",
           "2", "NR", "70", "0", "0", "SEQEND",
           // top-justified at (150, 160): between Y 154 and 160
           "0", "TEXT", "8", "0", "10", "0", "20", "0", "11", "150", "21", "160", "40", "6", "73", "3", "1", "OBEN",
           // MTEXT with paragraph properties, a font, a larger first line and a true colour
           "0", "MTEXT", "8", "0", "10", "0", "20", "125", "40", "5", "41", "200", "71", "1", "1",
           "\\pxqc;{\\fArial|b1|i0|c0|p34;\\H1.5x;GROSS}\\P{\\c255;klein}",
           // the same word plain and with width factor 2
           "0", "TEXT", "8", "0", "10", "0", "20", "80", "40", "5", "1", "WEIT",
           "0", "TEXT", "8", "0", "10", "0", "20", "60", "40", "5", "41", "2", "1", "WEIT",
           // turned by 90 degrees at (200, 60): its glyphs stand left of X 200, above Y 60
           "0", "TEXT", "8", "0", "10", "200", "20", "60", "40", "5", "50", "90", "1", "HOCH",
           // a text in a shape font
           "0", "TEXT", "8", "0", "7", "NORM", "10", "150", "20", "110", "40", "6", "1", "FORM",
           "0", "ENDSEC", "0", "EOF"});
    TTextBild b(dxf);
    ASSERT_TRUE(b.Zeichne("contour_view_text_kinds"));
    const auto weiss = b.FarbeBei(120, 30);
    ASSERT_TRUE(weiss.has_value());
    struct Fall {
        const char* Was;
        double X0, Y0, X1, Y1;
        bool Gezeichnet;
    };
    const Fall faelle[] = {
        {"block TEXT ends at X 40", 20, 150.5, 40, 155.5, true},
        {"nothing right of the block TEXT", 40.5, 149, 80, 157, false},
        {"attribute around X 100", 96, 150.5, 104, 155.5, true},
        {"no attribute definition", 55, 149, 85, 157, false},
        {"top-justified TEXT below Y 160", 150, 154.5, 160, 159.5, true},
        {"nothing above it", 145, 160.5, 185, 168, false},
        {"MTEXT first line", 0, 115, 20, 121, true},
        {"MTEXT second line, back at height 5", 0, 109.5, 12, 113.5, true},
        {"turned TEXT left of X 200", 195.5, 62, 199.8, 75, true},
        {"nothing right of the turned TEXT", 200.5, 58, 215, 80, false},
        {"shape-font TEXT", 150, 110.5, 160, 115.5, true},
    };
    for (const Fall& f : faelle) {
        const int n = b.VordergrundIn(*weiss, f.X0, f.Y0, f.X1, f.Y1);
        if (f.Gezeichnet)
            EXPECT_GT(n, 10) << f.Was;
        else
            EXPECT_EQ(n, 0) << f.Was;
    }
    // Width factor 2: the same word ends twice as far from its start.
    const double einfach = b.RechtesEnde(*weiss, 0, 80.5, 84.5, 80);
    const double doppelt = b.RechtesEnde(*weiss, 0, 60.5, 64.5, 80);
    ASSERT_GT(einfach, 5);
    EXPECT_NEAR(doppelt / einfach, 2.0, 0.15) << einfach << " " << doppelt;
}

} // namespace contour_view_screenshot_test
