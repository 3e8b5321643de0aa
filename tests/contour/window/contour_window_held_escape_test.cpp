// The object editor in the contour window: a held Escape key (asked from the X server) stops
// the frame scans; the frame on the Selektion page passes over dowel-symbol circles while the
// drawing holds them; the frame panel takes the colour of the edit panel shown; the
// mouse-action lists show an icon for every action.

#include "components/numeric_edit.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_free_contour.h"
#include "contour/window/contour_window_loading.h"
#include "contour/window/contour_window_new_objects.h"
#include "contour/window/contour_window_object_panels.h"
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_window_picking.h"
#include "contour/window/mouse_action_icons.h"
#include "drawing/element_geometry.h"
#include "platform/held_keys.h"
#include "shell/held_keys_x11.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "example_folder_fixture.h"
#include "qtry_gtest.h"
#include "window_widgets.h"

namespace contour_window_held_escape_test {

using namespace veltocam;
using namespace veltocam::contour;
using drawing::Extended;

// Gives the connection that Qt itself holds to the X server, so nobody here may close it. On
// another platform, such as offscreen, the native interface is null and so is the result; callers
// check for that before they use it.
xcb_connection_t* X11()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Holds the Escape key down through the X server's test extension as long as it lives.
class TEscapeGedrueckt {
public:
    // X key codes fit in 8 bits, so the cast loses nothing. Code 0 stands for "no key": sende then
    // returns without sending, and the object does nothing for its whole life.
    explicit TEscapeGedrueckt(unsigned code = shell::X11EscapeKeyCode()) : code_(static_cast<std::uint8_t>(code))
    {
        sende(XCB_KEY_PRESS);
    }
    // The release hangs on the destructor so that it is sent even when a failed ASSERT leaves the
    // test early. Otherwise the X server would go on reporting the key as down to the tests that
    // follow.
    ~TEscapeGedrueckt() { sende(XCB_KEY_RELEASE); }
    TEscapeGedrueckt(const TEscapeGedrueckt&) = delete;
    TEscapeGedrueckt& operator=(const TEscapeGedrueckt&) = delete;

private:
    // art is XCB_KEY_PRESS or XCB_KEY_RELEASE. The server takes in the event on its own time,
    // after this call has returned, so the tests poll for the new key state instead of reading it
    // once.
    void sende(std::uint8_t art) const
    {
        xcb_connection_t* c = X11();
        if (!c || code_ == 0)
            return;
        xcb_test_fake_input(c, art, code_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        // xcb collects requests in a buffer on the client side. Without the flush the key event
        // could stay there while the test already waits for its effect.
        xcb_flush(c);
    }
    std::uint8_t code_;
};

// The X server's last key code gives Escape too, as long as it lives (as a Caps Lock key set up
// as a second Escape does).
class TZweiteEscapeTaste {
public:
    // c must not be null, because the setup data is read from it at once; the test asserts this
    // before it makes the object. The highest key code the server allows is the one borrowed.
    explicit TZweiteEscapeTaste(xcb_connection_t* c) : c_(c), code_(xcb_get_setup(c)->max_keycode)
    {
        // Reads the present meaning of this single key code, so that the destructor can put it
        // back. If the reply fails, alt_ stays empty: Code() then gives 0, and neither the
        // constructor nor the destructor changes the mapping.
        xcb_get_keyboard_mapping_reply_t* alt =
            xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, code_, 1), nullptr);
        if (!alt)
            return;
        // A mapping request must state how many symbols it carries per key code. The number read
        // here is used again for both the change and the restore, so the symbol list always has
        // the matching length.
        proTaste_ = alt->keysyms_per_keycode;
        const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(alt);
        // The symbols lie inside the reply's own memory, so they have to be copied before the
        // reply is freed on the next line.
        alt_.assign(s, s + xcb_get_keyboard_mapping_keysyms_length(alt));
        std::free(alt);
        // The new mapping is as long as the old one, with Escape's key symbol in the first place
        // and 0, meaning no symbol, in the rest.
        std::vector<xcb_keysym_t> escape(alt_.size(), 0);
        if (!escape.empty())
            escape[0] = 0xff1b;
        setze(escape);
    }
    ~TZweiteEscapeTaste() { setze(alt_); }
    TZweiteEscapeTaste(const TZweiteEscapeTaste&) = delete;
    TZweiteEscapeTaste& operator=(const TZweiteEscapeTaste&) = delete;
    // 0 says that the old mapping could not be read and the key was therefore left alone. The test
    // has to rule that out before it presses the key.
    unsigned Code() const { return alt_.empty() ? 0 : code_; }

private:
    void setze(const std::vector<xcb_keysym_t>& symbole) const
    {
        if (symbole.empty())
            return;
        xcb_change_keyboard_mapping(c_, 1, code_, proTaste_, symbole.data());
        // The focus itself is of no interest. The server works through one connection's requests
        // in order, so once this reply is back the mapping change before it has been handled too.
        // The reply belongs to the caller and is freed straight away.
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    xcb_connection_t* c_;
    xcb_keycode_t code_;
    std::uint8_t proTaste_ = 0;
    std::vector<xcb_keysym_t> alt_;
};

// Gives each test a new window with the key query already set up. Tests that need the object page
// call MitEinerLinie first; until then seite and neu are null.
class GehalteneTaste : public contour_window_test_files::BeispielOrdner {
protected:
    void SetUp() override
    {
        BeispielOrdner::SetUp();
        shell::TastenAbfrageEinrichten();
        f = std::make_unique<TVELTOKontur>();
    }
    void TearDown() override
    {
        // The window goes first, while the key query and the example folder it may use still
        // exist. After this seite and neu must not be used any more.
        f.reset();
        // The query is set through a free function and would outlive this fixture, so an empty one
        // takes its place for the next test.
        platform::SetzeTastenAbfrage({});
        BeispielOrdner::TearDown();
    }
    // Loads the window with its one line, which becomes row 0 of the table. The ASSERT macros
    // leave the function with a plain return, which is why this helper has to return void.
    void MitEinerLinie()
    {
        contour_window_test_files::FensterMitEinerLinie(*f);
        seite = f->Objekte.get();
        ASSERT_NE(seite, nullptr);
        ASSERT_NE(seite->Neu, nullptr);
        neu = seite->Neu;
    }
    std::unique_ptr<TVELTOKontur> f;
    // seite and neu are borrowed from the window f and are never deleted here.
    TKonturObjekte* seite = nullptr;
    TObjektNeu* neu = nullptr;
};

TEST_F(GehalteneTaste, EscapeFromTheXServerStopsTheFrameScanOfTheObjektePage)
{
    ASSERT_NE(X11(), nullptr) << "the window tests run on X11";
    ASSERT_NE(shell::X11EscapeKeyCode(), 0u);
    MitEinerLinie();
    // 1500 short lines after the window's line; every 500th lies inside the frame, the others
    // above it.
    drawing::TEntityListe& liste = f->ZeichenAnsicht().Zeichnung().Elemente;
    // Line i becomes row i + 1, since the window's own line is row 0. Only i = 0, 500 and 1000 get
    // y = 10 to 11, within the frame's -1 to 12; the others lie at 50 to 51. The frame therefore
    // finds rows 0, 1, 501 and 1001.
    for (int i = 0; i < 1500; ++i) {
        const double y = i % 500 == 0 ? 10 : 50;
        auto l = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        l->P1 = {static_cast<double>(i % 50), y, 0};
        l->P2 = {static_cast<double>(i % 50) + 1, y + 1, 0};
        liste.push_back(std::move(l));
    }
    // The lines were put straight into the drawing's list, so the table must be given its rows
    // anew before a frame can mark them.
    seite->TabelleZeilenSetzen();
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    // Frames x from -1 to 101 and y from -1 to 12 and returns the number of marked rows. The marks
    // are cleared first, so that the number comes from this frame alone.
    auto rahmen = [&] {
        seite->TabelleSSNeuObjekte->clearSelection();
        v.RahmenFertig(TAnsichtSeite::Objekte, -1, 101, -1, 12, Qt::NoModifier);
        return seite->MarkierteZeilen().size();
    };

    EXPECT_FALSE(platform::EscapeGehalten());
    {
        TEscapeGedrueckt escape;
        QTRY_VERIFY(platform::EscapeGehalten());
        // The question waits for the X server only: a posted call is not delivered meanwhile.
        bool geliefert = false;
        QMetaObject::invokeMethod(qApp, [&] { geliefert = true; }, Qt::QueuedConnection);
        EXPECT_TRUE(platform::EscapeGehalten());
        EXPECT_FALSE(geliefert);
        // Asked before the first element: nothing is marked.
        EXPECT_EQ(rahmen(), 0u);
    }
    // The release also takes a moment to reach the server. A frame drawn before that could still
    // be stopped, so the test waits here.
    QTRY_VERIFY(!platform::EscapeGehalten());
    EXPECT_EQ(seite->MarkierteZeilen().size(), 0u);
    EXPECT_EQ(rahmen(), 4u);
    EXPECT_EQ(seite->MarkierteZeilen(), (std::vector<int>{0, 1, 501, 1001}));
    // With Shift the framed rows join the marks; without, they replace them.
    seite->TabelleSSNeuObjekteSetAktPos(2, false, false);
    // Row 2 is line i = 1 at y = 50, outside the frame. It can only be marked from before, which
    // shows whether the old marks were kept.
    v.RahmenFertig(TAnsichtSeite::Objekte, -1, 101, -1, 12, Qt::ShiftModifier);
    EXPECT_EQ(seite->MarkierteZeilen(), (std::vector<int>{0, 1, 2, 501, 1001}));
    seite->TabelleSSNeuObjekteSetAktPos(2, false, false);
    v.RahmenFertig(TAnsichtSeite::Objekte, -1, 101, -1, 12, Qt::NoModifier);
    EXPECT_EQ(seite->MarkierteZeilen(), (std::vector<int>{0, 1, 501, 1001}));
}

TEST_F(GehalteneTaste, MarkingManyRowsAtOnceMarksAsRowByRow)
{
    // The table's one-step marking against the row-by-row loop it replaces: the same marks, the
    // same focused row, the same last row in Tag.
    MitEinerLinie();
    drawing::TEntityListe& liste = f->ZeichenAnsicht().Zeichnung().Elemente;
    // With the window's own line this makes 12 rows, 0 to 11, so the highest row number in the
    // cases below is 11.
    for (int i = 0; i < 11; ++i) {
        auto l = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        l->P2 = {1, static_cast<double>(i), 0};
        liste.push_back(std::move(l));
    }
    seite->TabelleZeilenSetzen();
    struct Fall {
        std::vector<int> Vorher; // marked before, the last one focused
        std::vector<int> Zeilen;
        bool Shift;
        std::vector<int> Marken;
    };
    // The cases cover replacing, joining, a row that is already marked (5 with Shift appears once
    // in 1, 5, 6) and an empty list of rows, which leaves the earlier marks 4 and 11 standing even
    // without Shift.
    const Fall faelle[] = {
        {{2}, {0, 1, 3, 7, 8, 9}, false, {0, 1, 3, 7, 8, 9}},
        {{2}, {0, 1, 3, 7, 8, 9}, true, {0, 1, 2, 3, 7, 8, 9}},
        {{1, 5}, {5, 6}, true, {1, 5, 6}},
        {{1, 5}, {5}, false, {5}},
        {{4, 11}, {}, false, {4, 11}},
        {{}, {11}, false, {11}},
    };
    struct Stand {
        std::vector<int> Marken;
        int Fokus, Tag;
    };
    // Runs one case from a fresh start and returns what it left behind. With einzeln the call
    // names IObjektEditor, which bypasses the virtual call and runs the base class's row-by-row
    // loop; otherwise the page's own version runs.
    const auto markiere = [&](const Fall& fall, bool einzeln) {
        // Clears the current row along with the marks. Clearing the selection alone would leave
        // the focus of the case before, and the last case, with no row marked before, expects
        // focus -1.
        seite->TabelleSSNeuObjekte->selectionModel()->clear();
        // The first row replaces what is marked and the later ones are added to it, so the last
        // row of Vorher ends up with the focus.
        for (std::size_t n = 0; n < fall.Vorher.size(); ++n)
            seite->TabelleSSNeuObjekteSetAktPos(fall.Vorher[n], n > 0, true);
        // A fixed start value, so that both runs set out alike and neither sees the Tag left by
        // the other.
        seite->Tag = -1;
        if (einzeln)
            seite->IObjektEditor::TabelleSSNeuObjekteMarkieren(fall.Zeilen, fall.Shift);
        else
            seite->TabelleSSNeuObjekteMarkieren(fall.Zeilen, fall.Shift);
        return Stand{seite->MarkierteZeilen(), seite->FokusZeile(), seite->Tag};
    };
    for (const Fall& fall : faelle) {
        // The case number is the distance from the start of the array, which holds only because
        // fall is a reference to the array's element and not a copy.
        SCOPED_TRACE(::testing::Message() << "case " << (&fall - faelle));
        const Stand zeilenweise = markiere(fall, true);
        const Stand aufEinmal = markiere(fall, false);
        EXPECT_EQ(zeilenweise.Marken, fall.Marken);
        EXPECT_EQ(aufEinmal.Marken, fall.Marken);
        EXPECT_EQ(aufEinmal.Fokus, zeilenweise.Fokus);
        EXPECT_EQ(aufEinmal.Tag, zeilenweise.Tag);
        // Marking must not move the focus. In the first case it stays on row 2, although row 2
        // itself is no longer marked afterwards.
        EXPECT_EQ(aufEinmal.Fokus, fall.Vorher.empty() ? -1 : fall.Vorher.back());
    }
}

TEST_F(GehalteneTaste, OnlyTheXServerIsAsked)
{
    // Runs on X11 and, registered once more, on the offscreen platform: without an X server
    // connection there is no key code and no key counts as held.
    const bool x11 = X11() != nullptr;
    // Checks both directions: a key code must be found on X11, and 0 must come back everywhere
    // else.
    EXPECT_EQ(shell::X11EscapeKeyCode() != 0, x11);
    EXPECT_FALSE(shell::X11EscapeGehalten());
    EXPECT_FALSE(platform::EscapeGehalten());
}

TEST_F(GehalteneTaste, EveryKeyThatGivesEscapeCounts)
{
    xcb_connection_t* c = X11();
    ASSERT_NE(c, nullptr) << "the window tests run on X11";
    TZweiteEscapeTaste zweite(c);
    ASSERT_NE(zweite.Code(), 0u);
    // If both codes were the same, the test would only repeat the ordinary Escape key and say
    // nothing about a second one.
    ASSERT_NE(zweite.Code(), shell::X11EscapeKeyCode());
    {
        // The inner block ends before zweite does, so the key is released while it still gives
        // Escape, and only then does its old mapping return.
        TEscapeGedrueckt escape(zweite.Code());
        QTRY_VERIFY(platform::EscapeGehalten());
    }
    QTRY_VERIFY(!platform::EscapeGehalten());
}

TEST_F(GehalteneTaste, SelectingClicksAndFramesGiveTheTableTheFocus)
{
    MitEinerLinie();
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    QWidget* vorUndKonverter = contour_window_test_files::Kind<QWidget>(*f, "PanelVorUndKonverter");
    ASSERT_NE(vorUndKonverter, nullptr);
    TObjektPanels& p = neu->Panels();
    // The line is current: the line panel and its mouse actions are shown.
    v.RahmenFertig(TAnsichtSeite::Objekte, -1, 101, -1, 12, Qt::NoModifier);
    ASSERT_FALSE(p.PanelSSNeuGerade->isHidden());
    // Rahmen chooses a frame instead of a click, VorUndKonverter says whether that panel is
    // visible, and Fokus whether the table is expected to have the focus afterwards.
    struct Fall {
        int Aktion;
        bool Rahmen, VorUndKonverter, Fokus;
    };
    const Fall faelle[] = {
        {maus_aktion::ObjektSelektieren, false, true, true},
        {maus_aktion::KonturSelektieren, false, true, true},
        {maus_aktion::ObjektSelektieren, false, false, false},
        {maus_aktion::Auswahlrechteck, true, true, true},
        {maus_aktion::Auswahlrechteck, true, false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(::testing::Message() << "action " << fall.Aktion << (fall.VorUndKonverter ? "" : ", panel hidden"));
        // The action numbers serve as row numbers in both lists. Both are set alike, so the action
        // is the same whichever list is consulted.
        p.ListBoxSSNeuBoMaus->setCurrentRow(fall.Aktion);
        p.ListBoxSSNeuGeMaus->setCurrentRow(fall.Aktion);
        vorUndKonverter->setVisible(fall.VorUndKonverter);
        // Every case starts with the focus in an input field. Otherwise the table could still have
        // it from the case before, and the check would pass without any change of focus.
        p.ZEditSSNeuGeradeSPX->setFocus();
        ASSERT_EQ(f->focusWidget(), static_cast<QWidget*>(p.ZEditSSNeuGeradeSPX));
        if (fall.Rahmen)
            v.RahmenFertig(TAnsichtSeite::Objekte, -1, 101, -1, 12, Qt::NoModifier);
        else
            neu->HandleImage1MouseDownSSNeu(50, 0, false, false);
        // The line is marked in every case; a hidden panel makes a difference to the focus only.
        EXPECT_EQ(seite->MarkierteZeilen(), std::vector<int>{0});
        EXPECT_EQ(f->focusWidget() == seite->TabelleSSNeuObjekte, fall.Fokus);
    }
    vorUndKonverter->show();
}

TEST_F(GehalteneTaste, WithoutTheQueryNoKeyIsHeld)
{
    platform::SetzeTastenAbfrage({});
    TEscapeGedrueckt escape;
    // That something does not happen cannot be polled for, so a fixed wait gives the key press
    // time to reach the server before the answer is read.
    QTest::qWait(50);
    EXPECT_FALSE(platform::EscapeGehalten());
    // This query answers for Escape without asking the server, which shows that the result comes
    // from whatever query is set.
    platform::SetzeTastenAbfrage([](platform::TTaste t) { return t == platform::TTaste::Escape; });
    EXPECT_TRUE(platform::EscapeGehalten());
}

TEST_F(GehalteneTaste, TheSelektionFramePassesOverDowelCirclesWhileTheDrawingHoldsThem)
{
    // A line and a dowel-symbol block (two circles) inserted at (50, 20).
    Schreibe("duebel.dxf", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nX_DOWELSYMBOL\n10\n0\n20\n0\n"
                           "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n2\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n0\nENDBLK\n"
                           "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                               contour_window_test_files::Linie(0, 0, 100, 0) +
                               "0\nINSERT\n8\n0\n2\nX_DOWELSYMBOL\n10\n50\n20\n20\n0\nENDSEC\n0\nEOF\n");
    contour_window_test_files::FensterZeigen(*f);
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString((beispiele() / "duebel.dxf").string()), false));
    const drawing::TEntityListe& elemente = f->ZeichenAnsicht().Zeichnung().Elemente;
    // The insert arrives as the two circles of its block, with radius 2 and 1: together with the
    // line that makes three elements.
    ASSERT_EQ(elemente.size(), 3u);
    ASSERT_FALSE(f->LadeFenster->DowelListe.empty());

    std::vector<std::size_t> gezeigt;
    ASSERT_TRUE(f->ObjektWerkzeuge);
    // Notes how many elements each frame hands to the dialog and presses its cancel button at
    // once, so the test needs no one to close it.
    f->ObjektWerkzeuge->BeimZeigen = [&](TObjektWerkzeugeDlg& dlg) {
        gezeigt.push_back(dlg.RahmenListe.size());
        dlg.BitBtnAbbrechen->click();
    };
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("TabSheetSelekt")));
    if (TFreieKonturPanel* frei = FreieKonturPanel(*f))
        frei->setVisible(false);
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    // The frame encloses the line at y = 0 and both circles, which reach from y = 18 to 22 at
    // most. Their position therefore cannot be why they are left out.
    v.RahmenFertig(TAnsichtSeite::Selektion, -10, 110, -10, 30, Qt::NoModifier);
    // A drawing without dowel circles: they are framed like any element.
    f->LadeFenster->DowelListe.clear();
    v.RahmenFertig(TAnsichtSeite::Selektion, -10, 110, -10, 30, Qt::NoModifier);
    // First the line alone, then, with the dowel list emptied, the line and both circles.
    EXPECT_EQ(gezeigt, (std::vector<std::size_t>{1, 3}));
    // Loading again finds the dowels anew; a drawing without them clears the flag.
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString((beispiele() / "duebel.dxf").string()), false));
    EXPECT_TRUE(DowelSymbolErkannt(*f));
    Schreibe("ohne.dxf", "0\nSECTION\n2\nENTITIES\n" + contour_window_test_files::Linie(0, 0, 100, 0) + "0\nENDSEC\n0\nEOF\n");
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString((beispiele() / "ohne.dxf").string()), false));
    EXPECT_FALSE(DowelSymbolErkannt(*f));
}

TEST_F(GehalteneTaste, TheFramePanelTakesTheColourOfThePanelShown)
{
    MitEinerLinie();
    QWidget* rahmen = contour_window_test_files::Kind<QWidget>(*f, "PanelSSNeuEdit");
    ASSERT_NE(rahmen, nullptr);
    rahmen->show();
    const QColor knopf = QApplication::palette().color(QPalette::Button);
    // The three colours must differ in pairs, or the checks below could not tell which panel set
    // the colour.
    ASSERT_NE(knopf, FarbeBogenPanel);
    ASSERT_NE(knopf, FarbeGeradePanel);
    ASSERT_NE(FarbeBogenPanel, FarbeGeradePanel);
    namespace art = drawing::entity_art;
    struct Fall {
        std::uint8_t Art;
        QColor Farbe;
    };
    // Circle and arc share the arc panel's colour; line, point and text take that of the line
    // panel. Neighbouring cases differ up to the arc, so a colour left standing would be noticed.
    for (const Fall& fall : {Fall{art::Kreis, FarbeBogenPanel}, Fall{art::Linie, FarbeGeradePanel},
                             Fall{art::Bogen, FarbeBogenPanel}, Fall{art::Punkt, FarbeGeradePanel},
                             Fall{art::Text, FarbeGeradePanel}}) {
        SCOPED_TRACE(static_cast<int>(fall.Art));
        auto e = drawing::NeueDxfEntity(fall.Art);
        e->P2 = {10, 0, 90};
        seite->SetzeAktNewSSEntity(e.get());
        neu->Panels().SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
        EXPECT_EQ(rahmen->palette().color(QPalette::Window), fall.Farbe);
        // The colour is painted, not only set.
        EXPECT_EQ(rahmen->grab().toImage().pixelColor(1, 1), fall.Farbe);
        // The element e is destroyed at the end of each round, so the page's current element is
        // set back to null before that.
        seite->SetzeAktNewSSEntity(nullptr);
    }
    // Leaving the "&Objekte" page: button face again.
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("TabSheetSelekt")));
    QApplication::processEvents();
    EXPECT_EQ(rahmen->palette().color(QPalette::Window), knopf);
}

TEST_F(GehalteneTaste, EveryMouseActionHasItsOwnIconInBothLists)
{
    MitEinerLinie();
    const TObjektPanels& p = neu->Panels();
    ASSERT_EQ(p.ListBoxSSNeuBoMaus->count(), MausAktionAnzahl);
    std::vector<QImage> bilder;
    for (int i = 0; i < MausAktionAnzahl; ++i) {
        SCOPED_TRACE(p.ListBoxSSNeuBoMaus->item(i)->text().toStdString());
        const QIcon icon = p.ListBoxSSNeuBoMaus->item(i)->icon();
        ASSERT_FALSE(icon.isNull());
        // Icons cannot be compared directly, so each is drawn at 32 by 32 and compared pixel by
        // pixel.
        bilder.push_back(icon.pixmap(32, 32).toImage());
        // An equal item of the line panel's list shows the same icon.
        if (i < p.ListBoxSSNeuGeMaus->count()) {
            EXPECT_EQ(p.ListBoxSSNeuGeMaus->item(i)->icon().pixmap(32, 32).toImage(), bilder.back());
        }
        // Comparing with all earlier pictures covers each pair once: action 3 is held against 0, 1
        // and 2.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(bilder[static_cast<std::size_t>(j)], bilder.back()) << "same icon as action " << j;
    }
    // Valid numbers end at MausAktionAnzahl - 1; the first one past them must give an empty
    // picture.
    EXPECT_TRUE(MausAktionBild(MausAktionAnzahl).isNull());
}

} // namespace contour_window_held_escape_test
