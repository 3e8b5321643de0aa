#include "drawing/render/dxf_draw.h"
#include "drawing/render/dxf_gl_widget.h"

#include "render_scene.h"
#include "test_artifacts.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>

using namespace veltocam::drawing;
using namespace veltocam::drawing::render;

namespace {

QRgb Rgb(TColor C) { return qRgb(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }

// An offscreen context that keeps every frame it shows.
class TBildKontext : public TOffscreenKontext {
public:
    using TOffscreenKontext::TOffscreenKontext;
    std::vector<QImage> Bilder;
    bool TauschePuffer(std::string& Fehler) override
    {
        const bool ok = TOffscreenKontext::TauschePuffer(Fehler);
        Bilder.push_back(Bild());
        return ok;
    }
};

struct Zeichnen {
    test::TRenderZeichnung T;
    TBildKontext K;
    TDxfZeichner D{T.Z, K};
    std::vector<std::string> Meldungen;
    explicit Zeichnen(bool MitEbenen = true, bool AlsFenster = false) : T(MitEbenen), K(AlsFenster)
    {
        D.Meldung = [this](const std::string& M) { Meldungen.push_back(M); };
    }
    QImage Bild(int B = 400, int H = 300)
    {
        D.Draw(0, 0, B, H);
        return K.Bild();
    }
    // The window pixel of a drawing point in the last frame.
    QPoint Pixel(Extended X, Extended Y)
    {
        int x = 0, y = 0, z = 0;
        D.WeltZuBildschirm(X, Y, 0, x, y, z);
        return {x, y};
    }
};

int Anzahl(const QImage& B, QRgb Farbe)
{
    int n = 0;
    for (int y = 0; y < B.height(); ++y)
        for (int x = 0; x < B.width(); ++x)
            if ((B.pixel(x, y) & 0xFFFFFF) == (Farbe & 0xFFFFFF))
                ++n;
    return n;
}

// The colour on a pixel or one of its neighbours (lines may land half a pixel away).
bool FarbeBei(const QImage& B, QPoint P, QRgb Farbe)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = P + QPoint(dx, dy);
            if (B.rect().contains(q) && (B.pixel(q) & 0xFFFFFF) == (Farbe & 0xFFFFFF))
                return true;
        }
    return false;
}

} // namespace

TEST(RenderGL, WhiteSchemeColoursAtTheirPixels)
{
    Zeichnen z;
    z.T.Z.FadenkreuzOriginal = 1;
    const QImage b = z.Bild();
    veltocam::testing::saveArtifact(b, "render_white_scheme");
    ASSERT_EQ(b.size(), QSize(400, 300));
    EXPECT_TRUE(z.Meldungen.empty()) << (z.Meldungen.empty() ? "" : z.Meldungen[0]);
    EXPECT_EQ(b.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);                             // background
    EXPECT_TRUE(FarbeBei(b, z.Pixel(50, 0), qRgb(0, 0, 0)));                    // plain line: contrast colour
    EXPECT_TRUE(FarbeBei(b, z.Pixel(50, 60), qRgb(0x7F, 0x7F, 0x7F)));          // dimension
    EXPECT_TRUE(FarbeBei(b, z.Pixel(60, 30), qRgb(0, 0, 255)));                 // own colour (blue)
    EXPECT_TRUE(FarbeBei(b, z.Pixel(70, 30), qRgb(0, 0, 0)));                   // arc
    EXPECT_TRUE(FarbeBei(b, z.Pixel(50, 80), qRgb(0xC0, 0xC0, 0xC0)));          // layer status 2: grey
    EXPECT_TRUE(FarbeBei(b, z.Pixel(25, 17), Rgb(z.T.Z.FarbeAktSelektion)));    // tool path of the current selection
    EXPECT_TRUE(FarbeBei(b, z.Pixel(30, 70), qRgb(255, 255, 0)));               // engraving
    EXPECT_GT(Anzahl(b, Rgb(FarbeHelligkeit(z.T.Z.FarbeBahnSchruppen, -10))), 100); // tool band of the current selection
    EXPECT_GT(Anzahl(b, Rgb(FarbeHelligkeit(z.T.Z.FarbeTasche, -10))), 50);     // pocket band
    // The text: black pixels around its insertion point.
    int text = 0;
    const QPoint t0 = z.Pixel(5, 40), t1 = z.Pixel(25, 50);
    for (int y = t1.y(); y <= t0.y(); ++y)
        for (int x = t0.x(); x <= t1.x(); ++x)
            if ((b.pixel(x, y) & 0xFFFFFF) == 0)
                ++text;
    EXPECT_GT(text, 20);
    // The dashed green origin cross along X = 0 (left of every element).
    const QPoint oben = z.Pixel(0, 55), unten = z.Pixel(0, 5);
    int gruen = 0, frei = 0;
    for (int y = oben.y(); y <= unten.y(); ++y) {
        bool an = false;
        for (int dx = -1; dx <= 1; ++dx)
            if ((b.pixel(oben.x() + dx, y) & 0xFFFFFF) == (qRgb(0, 0x80, 0) & 0xFFFFFF))
                an = true;
        ++(an ? gruen : frei);
    }
    EXPECT_GT(gruen, 40);
    EXPECT_GT(frei, 10); // dashed
}

TEST(RenderGL, CachedAndImmediatePicturesAreIdentical)
{
    Zeichnen mit(true, true), ohne(true, true);
    ohne.D.Renderer.ListenCache = false;
    for (Zeichnen* z : {&mit, &ohne}) {
        z->T.Z.Elemente[3]->LinienTyp = 2; // a dashed arc stays one strip
        z->T.Z.SetZoom(300);
        z->T.Z.AnsichtMitteX = 30;
        z->T.Z.AnsichtMitteY = 30;
    }
    EXPECT_EQ(mit.Bild(), ohne.Bild());
    // Panning redraws the elements from the list.
    for (Zeichnen* z : {&mit, &ohne})
        z->T.Z.AnsichtMitteX = 60;
    TGLAufzeichner aufz(true);
    mit.D.Renderer.SetzeGL(&aufz);
    const QImage a = mit.Bild();
    // The elements, and the selection's tool band and tool path, each from its list.
    EXPECT_EQ(aufz.Anzahl("CallList"), 3u);
    EXPECT_EQ(aufz.Anzahl("NewList"), 0u);
    EXPECT_EQ(a, ohne.Bild());
    // A change of the drawing records the list anew.
    mit.T.Z.Elemente[0]->P2.X = 50;
    ohne.T.Z.Elemente[0]->P2.X = 50;
    mit.D.Renderer.ZeichnungGeaendert();
    aufz.Leeren();
    EXPECT_EQ(mit.Bild(), ohne.Bild());
    EXPECT_EQ(aufz.Anzahl("NewList"), 1u);
    mit.D.Renderer.SetzeGL(nullptr);
    // Recording and replaying the patterned lines raised no OpenGL error.
    EXPECT_TRUE(mit.Meldungen.empty()) << (mit.Meldungen.empty() ? "" : mit.Meldungen[0]);
    EXPECT_TRUE(ohne.Meldungen.empty()) << (ohne.Meldungen.empty() ? "" : ohne.Meldungen[0]);
}

// Anzahl more selections like the level's first one, each moved up by Abstand more.
void WeitereSelektionen(TEbeneData& ebene, int Anzahl, double Abstand)
{
    for (int k = 1; k <= Anzahl; ++k) {
        const TSelectListData& q = *ebene.Selektionen[0];
        auto s = NeueSelectListData();
        s->Befehlstyp = q.Befehlstyp;
        s->EntryListe = KopiereEntityListe(q.EntryListe.get());
        s->CNCListe[0] = KopiereEntityListe(q.CNCListe[0].get());
        s->WerkzeugBahnen[0] = KopiereEntityListe(q.WerkzeugBahnen[0].get());
        s->TaschenListe = KopiereEntityListe(q.TaschenListe.get());
        for (auto* l : {s->EntryListe.get(), s->CNCListe[0].get(), s->WerkzeugBahnen[0].get(), s->TaschenListe.get()})
            for (auto& e : *l) {
                e->P1.Y += Abstand * k;
                e->P2.Y += Abstand * k;
            }
        ebene.Selektionen.push_back(std::move(s));
    }
}

// The elements' stage laid over the frame as a picture from the second frame on: frames after
// a selection changed, after panning and zooming, after the elements changed equal the first
// frame a new view draws in that state (from its just recorded lists) and the frames drawn
// without any list; with smooth lines up to a few faint edge pixels.
TEST(RenderGL, TheElementsPictureGivesTheFramesDrawnWithoutLists)
{
    struct Schritt {
        const char* Was;
        std::function<void(Zeichnen&)> Aendern;
    };
    const Schritt schritte[] = {
        {"first frame", [](Zeichnen&) {}},
        {"the same again", [](Zeichnen&) {}},
        {"a selection changed", [](Zeichnen& z) { z.T.Ebenen[0]->Selektionen[0]->CNCListe[0]->front()->P2.X = 70; }},
        {"panned", [](Zeichnen& z) { z.T.Z.AnsichtMitteX = 45; }},
        {"zoomed", [](Zeichnen& z) { z.T.Z.SetZoom(150); }},
        {"an element moved", [](Zeichnen& z) {
             z.T.Z.Elemente[0]->P2.X = 50;
             z.D.Renderer.ZeichnungGeaendert();
         }},
        {"after the element moved", [](Zeichnen&) {}},
    };
    for (const bool glatt : {false, true}) {
        SCOPED_TRACE(glatt ? "smooth lines" : "plain lines");
        const auto beginne = [&](Zeichnen& z) {
            z.T.Z.LinienGlaetten = glatt;
            z.T.Z.Elemente[3]->LinienTyp = 2;
            z.T.Z.SetZoom(300);
            z.T.Z.AnsichtMitteX = 30;
            z.T.Z.AnsichtMitteY = 30;
        };
        Zeichnen mit(true, true), ohne(true, true);
        ohne.D.Renderer.ListenCache = false;
        beginne(mit);
        beginne(ohne);
        for (std::size_t i = 0; i < std::size(schritte); ++i) {
            SCOPED_TRACE(schritte[i].Was);
            schritte[i].Aendern(mit);
            schritte[i].Aendern(ohne);
            Zeichnen neu(true, true);
            beginne(neu);
            for (std::size_t k = 0; k <= i; ++k)
                schritte[k].Aendern(neu);
            const QImage bild = mit.Bild();
            // Smooth lines already differ from a new view's frame in a few faint edge pixels
            // after the elements changed (with or without the picture): at most 0.2 % here.
            const QImage frisch = neu.Bild();
            int anders = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    anders += bild.pixel(x, y) != frisch.pixel(x, y);
            if (glatt)
                EXPECT_LE(anders, bild.width() * bild.height() / 500);
            else
                EXPECT_EQ(anders, 0);
            if (!glatt) {
                EXPECT_EQ(bild, ohne.Bild());
            }
        }
        EXPECT_TRUE(mit.Meldungen.empty()) << (mit.Meldungen.empty() ? "" : mit.Meldungen[0]);
    }
}

// Tool bands and tool paths of the selections come from display lists: the current selection's
// own, and one per block of the other selections. A change of one selection records only its
// block's lists anew, so does a change of the current selection, and the picture stays the one
// drawn without lists.
TEST(RenderGL, SelectionsRedrawFromTheirListsAndOnlyChangedOnesAreRecorded)
{
    Zeichnen mit(true, true), ohne(true, true);
    ohne.D.Renderer.ListenCache = false;
    for (Zeichnen* z : {&mit, &ohne}) {
        WeitereSelektionen(*z->T.Ebenen[0], 2, 12); // two more selections like the first one, moved up
        z->T.Ebenen[0]->AktSelektion = 0;
    }
    EXPECT_EQ(mit.Bild(), ohne.Bild());
    TGLAufzeichner aufz(true);
    mit.D.Renderer.SetzeGL(&aufz);
    // Selections are drawn in order with the current one last; a path list is recorded anew
    // also when the pen it starts from moved, i.e. for the selection drawn after a changed one.
    const auto schritt = [&](const char* Was, const std::function<void(test::TRenderZeichnung&)>& Aendern,
                             std::size_t NeueListen, std::size_t ListenJeStufe) {
        SCOPED_TRACE(Was);
        Aendern(mit.T);
        Aendern(ohne.T);
        aufz.Leeren();
        EXPECT_EQ(mit.Bild(), ohne.Bild());
        EXPECT_EQ(aufz.Anzahl("NewList"), NeueListen);
        // The elements, and per stage (bands, paths) the block and the current selection.
        EXPECT_EQ(aufz.Anzahl("CallList"), 1u + 2 * ListenJeStufe);
    };
    schritt("nothing changed", [](test::TRenderZeichnung&) {}, 0, 2);
    // The block's band and path (selection 2 in it), and the path of the current selection 0
    // drawn after it.
    schritt("a tool path moved", [](test::TRenderZeichnung& T) { T.Ebenen[0]->Selektionen[2]->CNCListe[0]->front()->P2.X = 70; }, 3, 2);
    // Both lists of the block, now of selections 0 and 2, and of the new current selection 1.
    schritt("another current selection", [](test::TRenderZeichnung& T) { T.Ebenen[0]->AktSelektion = 1; }, 4, 2);
    EXPECT_EQ(aufz.Anzahl("DeleteLists"), 2u); // the lists of selection 0, no longer current
    schritt("a tool band wider", [](test::TRenderZeichnung& T) { T.Ebenen[0]->WerkzeugRadius[0] = 5; }, 4, 2);
    // The block's lists, now of selection 0 alone, and the path of the current selection 1, now
    // drawn right after selection 0: it starts elsewhere.
    schritt("a selection removed", [](test::TRenderZeichnung& T) { T.Ebenen[0]->Selektionen.pop_back(); }, 3, 2);
    EXPECT_EQ(aufz.Anzahl("DeleteLists"), 0u); // the block's lists are recorded anew, not deleted
    mit.D.Renderer.SetzeGL(nullptr);
    EXPECT_TRUE(mit.Meldungen.empty()) << (mit.Meldungen.empty() ? "" : mit.Meldungen[0]);
}

// Many selections: a frame replays a list per block of 64 selections, and a change of one
// selection records its block again, not the blocks before or after it.
TEST(RenderGL, ManySelectionsDrawInBlocksAndAChangeRecordsItsBlockOnly)
{
    Zeichnen mit(true, true), ohne(true, true);
    ohne.D.Renderer.ListenCache = false;
    for (Zeichnen* z : {&mit, &ohne}) {
        WeitereSelektionen(*z->T.Ebenen[0], 149, 0.25); // 150 selections
        z->T.Ebenen[0]->AktSelektion = 149;
    }
    EXPECT_EQ(mit.Bild(), ohne.Bild());
    TGLAufzeichner aufz(true);
    mit.D.Renderer.SetzeGL(&aufz);
    struct Fall {
        const char* Was;
        std::function<void(test::TRenderZeichnung&)> Aendern;
        std::size_t NeueListen;
    };
    const Fall faelle[] = {
        {"nothing changed", [](test::TRenderZeichnung&) {}, 0},
        // Band and path of the middle block.
        {"a selection of the middle block moved", [](test::TRenderZeichnung& T) {
             for (auto& e : *T.Ebenen[0]->Selektionen[70]->TaschenListe)
                 e->P1.X += 3;
         }, 2},
        // A pick: the new selection becomes current, the one before joins the last block.
        {"a new current selection", [](test::TRenderZeichnung& T) {
             WeitereSelektionen(*T.Ebenen[0], 1, 40);
             T.Ebenen[0]->AktSelektion = 150;
         }, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Was);
        f.Aendern(mit.T);
        f.Aendern(ohne.T);
        aufz.Leeren();
        EXPECT_EQ(mit.Bild(), ohne.Bild());
        EXPECT_EQ(aufz.Anzahl("NewList"), f.NeueListen);
        // The elements, and per stage three blocks and the current selection.
        EXPECT_EQ(aufz.Anzahl("CallList"), 1u + 2 * 4);
    }
    mit.D.Renderer.SetzeGL(nullptr);
    EXPECT_TRUE(mit.Meldungen.empty()) << (mit.Meldungen.empty() ? "" : mit.Meldungen[0]);
}

TEST(RenderGL, ScreenToWorldAndBack)
{
    Zeichnen z(false, true);
    z.T.Z.SetZoom(100);
    z.T.Z.AnsichtMitteX = 50;
    z.T.Z.AnsichtMitteY = 40;
    z.T.Z.GrenzeMax.Z = 8;
    z.T.Z.Plattenstaerke = 5;
    z.Bild();
    for (auto [x, y] : {std::pair<Extended, Extended>{10, 20}, {50, 40}, {90, 5}}) {
        const QPoint p = z.Pixel(x, y);
        Extended wx, wy, wz;
        z.D.BildschirmZuWelt(p.x(), p.y(), wx, wy, wz);
        const double pixel = static_cast<double>(z.T.Z.PixelZuMm(1));
        EXPECT_NEAR(static_cast<double>(wx), static_cast<double>(x), pixel);
        EXPECT_NEAR(static_cast<double>(wy), static_cast<double>(y), pixel);
        // Over the workpiece the depth read there counts: its top lies at 8 - 5 = 3.
        EXPECT_NEAR(static_cast<double>(wz), 8, 1e-3);
    }
    // Outside the workpiece the far plane gives Z 0.
    Extended wx, wy, wz;
    z.D.BildschirmZuWelt(1, 1, wx, wy, wz);
    EXPECT_EQ(wz, 0);
    EXPECT_LT(wx, 0);
}

TEST(RenderGL, NoContextMessagesOnceThenSilent)
{
    class TKeinKontext : public TGLKontext {
    public:
        bool Erstelle(std::string&) override { return false; }
        bool Vorhanden() const override { return false; }
        bool MacheAktuell(int, int) override { return false; }
        void Loese() override {}
        bool TauschePuffer(std::string&) override { return false; }
        void Freigeben() override {}
        bool IstFenster() const override { return false; }
    } kein;
    test::TRenderZeichnung t(false);
    TDxfZeichner d(t.Z, kein);
    std::vector<std::string> m;
    d.Meldung = [&](const std::string& s) { m.push_back(s); };
    d.Draw(0, 0, 100, 100);
    // The context's own message, then the draw's.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.front(), "OpenGL-Fehler: Ausgabefenster konnte nich Initialisiert werden!\rKeine Darstellung m\xF6glich!");
    EXPECT_EQ(m.back(), "OpenGL-Fehler: Interner Fehler!\rKeine Darstellung m\xF6glich!");
    const auto n = m.size();
    d.Draw(0, 0, 100, 100);
    d.Draw(0, 0, 100, 100);
    EXPECT_EQ(m.size(), n);
}

TEST(RenderGL, OpenGLErrorsShownOnceAtTheEnd)
{
    Zeichnen z(false);
    TGLAufzeichner aufz(true);
    aufz.Fehler = {GL_INVALID_ENUM, GL_NO_ERROR, GL_INVALID_VALUE};
    z.D.Renderer.SetzeGL(&aufz);
    z.Bild();
    ASSERT_EQ(z.Meldungen.size(), 1u);
    EXPECT_EQ(z.Meldungen[0].rfind("OpenGL-Fehler: \r", 0), 0u);
    EXPECT_NE(z.Meldungen[0].find("invalid enumerant"), std::string::npos);
    EXPECT_NE(z.Meldungen[0].find("invalid value"), std::string::npos);
    z.D.Renderer.SetzeGL(nullptr);
}

TEST(RenderGL, AnimationShowsOneElementMorePerFrame)
{
    Zeichnen z;
    z.T.Z.Elemente.clear();
    for (int i = 0; i < 5; ++i)
        z.T.Z.Elemente.push_back(test::Linie(0, 20.0L * i, 100, 20.0L * i));
    z.T.Z.BerechneGrenzen(10, false, false);
    z.T.Z.Achsen = 1;
    z.T.Z.AnimationVerzoegerung = 100;
    QElapsedTimer uhr;
    uhr.start();
    z.Bild();
    EXPECT_GE(uhr.elapsed(), 550);
    ASSERT_EQ(z.K.Bilder.size(), 6u);
    EXPECT_EQ(z.T.Z.AnimationsIndex, 0);
    EXPECT_EQ(z.T.Z.Zeichnet, 0);
    auto farbeAufLinie = [&](const QImage& B, int i) {
        const QPoint p = z.Pixel(50, 20.0L * i);
        for (int dy = -1; dy <= 1; ++dy) {
            const QRgb c = B.pixel(p.x(), p.y() + dy) & 0xFFFFFF;
            if (c != 0xFFFFFF)
                return c;
        }
        return QRgb(0xFFFFFF);
    };
    const QRgb rot = qRgb(255, 0, 0) & 0xFFFFFF, schwarz = 0;
    EXPECT_EQ(farbeAufLinie(z.K.Bilder[0], 0), rot);
    EXPECT_EQ(farbeAufLinie(z.K.Bilder[0], 1), 0xFFFFFFu);
    EXPECT_EQ(farbeAufLinie(z.K.Bilder[4], 3), schwarz);
    EXPECT_EQ(farbeAufLinie(z.K.Bilder[4], 4), rot);
    EXPECT_EQ(farbeAufLinie(z.K.Bilder[5], 4), schwarz);
    const QRgb gelb = qRgb(255, 255, 0) & 0xFFFFFF;
    const QRgb band = Rgb(FarbeHelligkeit(z.T.Z.FarbeBahnSchruppen, -10)) & 0xFFFFFF;
    for (std::size_t f = 0; f < 5; ++f)
        EXPECT_EQ(Anzahl(z.K.Bilder[f], gelb), 0) << f; // engraving only in the last frame
    EXPECT_GT(Anzahl(z.K.Bilder[5], gelb), 10);
    EXPECT_GT(Anzahl(z.K.Bilder[5], qRgb(0, 0x80, 0)), 10); // the Y axis symbol
    EXPECT_TRUE(FarbeBei(z.K.Bilder[5], z.Pixel(25, 17), Rgb(z.T.Z.FarbeAktSelektion))); // tool path
    for (const auto& b : z.K.Bilder)
        EXPECT_EQ(Anzahl(b, band), 0); // no tool bands while animating
    veltocam::testing::saveArtifact(z.K.Bilder[2], "render_animation_frame3");
}

TEST(RenderGL, ClosingTheHostDuringAnAnimationIsSafe)
{
    test::TRenderZeichnung t;
    auto* w = new TDxfGLWidget(t.Z);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(300, 200);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    int nachZeichnen = 0;
    t.Z.OnNachZeichnen = [&](TDxf&) { ++nachZeichnen; };
    // An hour per frame: only the close can end this animation. The close comes with the
    // first events the animation lets through, after its first frame, and the window is
    // deleted right there: the animation's short event pumps give no promise to reach the
    // deferred delete before they return (on a loaded machine they often do not).
    t.Z.AnimationVerzoegerung = 3600 * 1000;
    QPointer<TDxfGLWidget> p(w);
    QTimer::singleShot(0, w, [w] {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    w->Zeichne();
    for (int i = 0; i < 20 && p; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(t.Z.Zeichnet, 0);
    EXPECT_EQ(t.Z.AnimationVerzoegerung, 0);
    // The window went away inside the animation: its unfinished draw reports no end.
    EXPECT_EQ(nachZeichnen, 0);
}

TEST(RenderGL, HostWidgetDrawsTheDrawing)
{
    test::TRenderZeichnung t;
    TDxfGLWidget w(t.Z);
    w.resize(320, 240);
    t.Z.SetZoom(200);
    t.Z.AnsichtMitteX = 50;
    t.Z.AnsichtMitteY = 40;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    int zeichnungen = 0;
    t.Z.OnNachZeichnen = [&](TDxf&) { ++zeichnungen; };
    const QImage b = w.grabFramebuffer();
    veltocam::testing::saveArtifact(b, "render_host_widget");
    EXPECT_EQ(zeichnungen, 1);
    // A paint does not ask for the next one: a repaint it requested would be handled here.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(zeichnungen, 1);
    EXPECT_EQ(t.Z.KontextAktiv, 1);
    EXPECT_GT(Anzahl(b, qRgb(0, 0, 255)), 100);
    EXPECT_GT(Anzahl(b, qRgb(255, 255, 255)), 1000);
}

TEST(RenderGL, FailedSwapIsReportedAtTheEnd)
{
    class TSchlechterTausch : public TOffscreenKontext {
    public:
        bool TauschePuffer(std::string& Fehler) override
        {
            Fehler = "6  Das Handle ist ung\xFCltig.";
            return false;
        }
    } kontext;
    test::TRenderZeichnung t(false);
    TDxfZeichner d(t.Z, kontext);
    std::vector<std::string> m;
    d.Meldung = [&](const std::string& s) { m.push_back(s); };
    d.Draw(0, 0, 100, 100);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "OpenGL-Fehler: \rSwap-Buffer Fehler, Nr: 6  Das Handle ist ung\xFCltig.\r"
                    "Nehmen Sie bitte mit Tamo Kontakt auf");
    EXPECT_EQ(t.Z.Zeichnet, 0);
}

TEST(RenderGL, TurnedViewWithWorkpieceAndDepthWalls)
{
    Zeichnen z(true, true);
    z.T.Z.Werkstueck = 1;
    z.T.Z.Tiefe3D = 1;
    z.T.Z.Achsen = 1;
    z.T.Z.GrenzeMin.Z = -10; // a plate 10 deep below the drawing
    z.T.Z.Elemente[0]->Z2 = 0;
    z.T.Z.Elemente[0]->P1.Z = z.T.Z.Elemente[0]->P2.Z = -10; // a cut down to the plate's underside
    z.T.Z.WinkelX = 300;
    z.T.Z.WinkelZ = 20;
    z.T.Z.SetZoom(200);
    z.T.Z.AnsichtMitteX = 50;
    z.T.Z.AnsichtMitteY = 40;
    const QImage b = z.Bild(500, 400);
    veltocam::testing::saveArtifact(b, "render_turned_view");
    EXPECT_TRUE(z.Meldungen.empty());
    EXPECT_GT(Anzahl(b, Rgb(z.T.Z.FarbeWerkstueckOben)), 5000);  // the top face
    EXPECT_GT(Anzahl(b, qRgb(0, 0, 0)), 100);                    // the plain line's wall, main colour at its top
    EXPECT_GT(Anzahl(b, qRgb(0, 0, 255)), 10);                   // the axis symbols
    EXPECT_EQ(z.T.Z.Nur2D, 0);
}

TEST(RenderGL, EmptyRectangleDrawsWithoutAnErrorDialog)
{
    // A pane of no size (hidden or collapsed) has nothing to show: no OpenGL error dialog, and the
    // next draw of a real size works.
    for (const bool fenster : {false, true}) {
        Zeichnen z(false, fenster);
        z.D.Draw(0, 0, 0, 0);
        z.D.Draw(0, 0, 0, 120);
        EXPECT_TRUE(z.Meldungen.empty()) << (z.Meldungen.empty() ? "" : z.Meldungen.front());
        EXPECT_EQ(z.T.Z.Zeichnet, 0);
        const QImage b = z.Bild();
        EXPECT_TRUE(z.Meldungen.empty());
        EXPECT_GT(Anzahl(b, qRgb(0, 0, 0)), 50) << fenster;
    }
}

TEST(RenderGL, HostMovedToAnotherWindowDrawsTheDrawingAgain)
{
    // A pane moved into another top-level window gets a new OpenGL context: the display lists of
    // the old one are gone and must be made anew there.
    test::TRenderZeichnung t;
    QWidget erstes, zweites;
    erstes.resize(320, 240);
    zweites.resize(320, 240);
    auto* w = new TDxfGLWidget(t.Z, &erstes);
    w->resize(320, 240);
    t.Z.SetZoom(200);
    t.Z.AnsichtMitteX = 50;
    t.Z.AnsichtMitteY = 40;
    erstes.show();
    QApplication::processEvents();
    const QImage vorher = w->grabFramebuffer();
    ASSERT_GT(Anzahl(vorher, qRgb(0, 0, 255)), 100);
    w->setParent(&zweites);
    w->show();
    zweites.show();
    QApplication::processEvents();
    const QImage nachher = w->grabFramebuffer();
    veltocam::testing::saveArtifact(nachher, "render_host_moved");
    EXPECT_GT(Anzahl(nachher, qRgb(0, 0, 255)), 100);
    EXPECT_EQ(Anzahl(nachher, qRgb(0, 0, 255)), Anzahl(vorher, qRgb(0, 0, 255)));
}
