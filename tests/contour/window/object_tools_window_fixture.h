/*
 * Runs a real contour window through its selection tools with its dialogs answered by the test.
 * SetUp shows the window and hooks the dialog's showing, so that each showing is counted, its page
 * noted and the front step of schritte run. A test therefore queues its steps and places a
 * selection with Aktuell before it clicks a button found by Knopf.
 */
#pragma once

// A shown contour window whose functions dialogs are answered by a script, and lines through
// points as selections, for the window tests of the selection tool bar.

#include "components/numeric_edit.h"
#include "contour/document/contour_document.h"
#include "contour/dialogs/object_tools_dialog.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_object_tools.h"
#include "drawing/element_geometry.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "toolpath/cnc_types.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <vector>

#include "../../drawing/test_elements.h"
#include "object_editor_stand_in.h"
#include "qtry_gtest.h"

namespace contour_window_object_tools_test {

using namespace veltocam;
using namespace veltocam::drawing;
using contour::ObjektWerkzeugSeite;
using contour::TObjektWerkzeugeDlg;
namespace ergebnis = contour::objekt_werkzeuge_ergebnis;

struct P {
    double x, y;
};

using veltocam::drawing::test::Linie;

// Lines through the points in turn; closed: back to the first.
inline std::unique_ptr<TSelectListData> Linienzug(const std::vector<P>& Punkte, bool Geschlossen,
                                           KonturType Befehlstyp = kontur_type::G41)
{
    auto s = NeueSelectListData();
    s->Befehlstyp = Befehlstyp;
    s->Art = toolpath::selektion_art::Weiter;
    const std::size_t n = Punkte.size();
    // Four points give 3 lines open and 4 closed. Adding on both sides instead of subtracting from
    // n keeps the unsigned bound from wrapping when there are no points.
    for (std::size_t i = 0; i + 1 < n + (Geschlossen ? 1 : 0); ++i) {
        auto e = NeueDxfEntity(entity_art::Linie);
        e->P1 = Punkt3D(Punkte[i].x, Punkte[i].y, 0);
        // The modulo closes the loop: with n = 4 and i = 3 the end is point (3 + 1) % 4 = 0.
        e->P2 = Punkt3D(Punkte[(i + 1) % n].x, Punkte[(i + 1) % n].y, 0);
        s->EntryListe->push_back(std::move(e));
    }
    return s;
}

class ObjektWerkzeugeFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        fenster.show();
        // Not owned here; it belongs to the job of the window's document.
        ebene = fenster.Dokument->Auftrag().AktEbene();
        ASSERT_NE(ebene, nullptr);
        ASSERT_NE(fenster.ObjektWerkzeuge, nullptr);
        // Every showing is answered by the next step of the script; a missing step cancels.
        fenster.ObjektWerkzeuge->BeimZeigen = [this](TObjektWerkzeugeDlg& dlg) {
            ++gezeigt;
            // Noted before the step runs, because the step may close the dialog.
            seiten.push_back(dlg.AktGroupBox);
            contour::test::NaechsterDialogSchritt(schritte, dlg);
        };
    }
    void TearDown() override
    {
        fenster.close();
        shell::SchliesseIniDateien();
    }

    // Takes over the selection, appends it and makes it current. The reference stays valid when
    // more are appended, as only the owning pointers move.
    TSelectListData& Aktuell(std::unique_ptr<TSelectListData> s)
    {
        ebene->Selektionen.push_back(std::move(s));
        ebene->AktSelektion = static_cast<int>(ebene->Selektionen.size()) - 1;
        // The list was changed directly, so the label has to be refreshed by hand.
        fenster.FensterDienste->SetzeLabelAktSelektion();
        return *ebene->Selektionen.back();
    }

    // Number 5 looks up "ToolButtonSS5"; the result is null if no such button exists.
    QToolButton* Knopf(int Nummer) const
    {
        return fenster.findChild<QToolButton*>(QStringLiteral("ToolButtonSS%1").arg(Nummer));
    }

    contour::TVELTOKontur fenster;
    TEbeneData* ebene = nullptr;
    int gezeigt = 0;
    std::vector<ObjektWerkzeugSeite> seiten;
    std::vector<std::function<void(TObjektWerkzeugeDlg&)>> schritte;
};

// Like the two helpers below, it has the signature of a step and can be queued in schritte
// directly.
inline void Ja(TObjektWerkzeugeDlg& Dlg)
{
    Dlg.BitBtnJa->click();
}

inline void Nein(TObjektWerkzeugeDlg& Dlg)
{
    Dlg.BitBtnNein->click();
}

// Presses the same button as an empty script does, but as a queued step it can be followed by
// others.
inline void Beenden(TObjektWerkzeugeDlg& Dlg)
{
    Dlg.BitBtnAbbrechen->click();
}

} // namespace contour_window_object_tools_test
