// Programs a control accepts: tool paths built by the tool-path engine from drawn contours,
// written by the NC writer and read back by the program's own NC reader.

#include <gtest/gtest.h>

#include <cmath>

#include "drawing/geometry_points.h"
#include "nc/reader/nc_interpreter.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/selection_checks.h"
#include "writer_host.h"

using namespace veltocam;
using namespace veltocam::nc;
using namespace veltocam::nc::test;
namespace tt = veltocam::toolpath::test;
namespace ct = drawing::cnc_entity_type;

namespace maschinen_programm_test {

struct TBild : INCBildZiel {
    drawing::TEntityListe E;
    void NeueEbene(const std::string&) override {}
    void Element(std::unique_ptr<drawing::TIntDxfEntity> El) override { E.push_back(std::move(El)); }
};

struct Maschinenprogramm : Schreiber {
    tt::TestUmgebung Motor;
    Maschinenprogramm()
    {
        Werkzeuge.StringGridW.push_back({"Fraeser 6", "T6", "6", "10000", "300", "1200", "3", "3"});
    }
    // A G41 selection of the elements on a level from 10 to 8 with T6 (6 mm), its entry list
    // built and checked with the scripted answer to the tool-diameter question.
    std::unique_ptr<TEbeneData> EbeneMit(TEntityListe Elemente, int Antwort)
    {
        auto eb = Ebene(10, 8, 2, 1);
        eb->Werkzeug[0] = "T6";
        auto sel = tt::NeueSelektion(drawing::kontur_type::G41, toolpath::knopf::G41B, std::move(Elemente));
        toolpath::ErstelleSelektionEntryListCNC(Motor.Umgebung, *eb, *sel);
        Motor.Rueckfrage.Antworten = {Antwort};
        toolpath::PruefeSelectListDataAufRadius(Motor.Umgebung, *eb, *sel, 0, 0, false);
        eb->Selektionen.push_back(std::move(sel));
        return eb;
    }
    // The program read back by the program's own reader with the 6 mm tool.
    TBild Lies(const std::vector<std::string>& Programm)
    {
        TNCLeseEinstellungen l;
        l.WerkzeugName = "T6";
        l.WerkzeugWert = [](const std::string&, const std::string& Spalte) {
            return Spalte == "Durchmesser mm" ? drawing::Extended(6) : drawing::Extended(0);
        };
        TNCInterpreter leser(NC, l);
        TBild bild;
        leser.Lies(Programm, bild, false);
        return bild;
    }
    static bool Bewegt(const std::vector<std::string>& Programm)
    {
        for (const std::string& z : Programm)
            if (z.find('X') != std::string::npos || z.find('Y') != std::string::npos ||
                z.find('Z') != std::string::npos)
                return true;
        return false;
    }
};

TEntityListe Loch(drawing::Extended R)
{
    TEntityListe l;
    l.push_back(tt::Kreis(20, 20, R, drawing::richtung::Gegenuhrzeiger));
    return l;
}

// A slot 5 mm wide: two lines and two half circles of radius 2.5, counter-clockwise.
TEntityListe Nut()
{
    TEntityListe l;
    l.push_back(tt::Linie(20, 17.5, 40, 17.5));
    l.push_back(tt::Bogen(40, 20, 2.5, 270, 90));
    l.push_back(tt::Linie(40, 22.5, 20, 22.5));
    l.push_back(tt::Bogen(20, 20, 2.5, 90, 270));
    return l;
}

} // namespace maschinen_programm_test

using namespace maschinen_programm_test;

// A hole or slot narrower than the tool under G41: its tool-centre path vanishes. Nothing of it
// is written (no plunge beside the hole, no arc of no radius), and the warnings name it.
TEST_F(Maschinenprogramm, KonturOhneWerkzeugbahnWirdNichtGeschrieben)
{
    struct Fall {
        const char* Name;
        TEntityListe (*Kontur)();
        int Antwort;
    };
    const Fall faelle[] = {
        {"hole, ignore", [] { return Loch(2.5); }, toolpath::modal_result::Zweiter},
        {"hole, adjust to the tool without check offset", [] { return Loch(2.5); }, toolpath::modal_result::Erster},
        {"slot, ignore", Nut, toolpath::modal_result::Zweiter},
        {"slot, adjust", Nut, toolpath::modal_result::Erster},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        auto eb = EbeneMit(f.Kontur(), f.Antwort);
        const std::vector<std::string> programm = Schrupp({eb.get()});
        EXPECT_FALSE(Bewegt(programm)) << programm.size();
        ASSERT_EQ(S.WarnungsListe.size(), 1u);
        EXPECT_NE(S.WarnungsListe[0].find("Ebene 1 die Kontur Nr. 1"), std::string::npos) << S.WarnungsListe[0];
        EXPECT_NE(S.WarnungsListe[0].find("Die Kontur wird nicht bearbeitet!"), std::string::npos);
    }
}

// "Anpassen" with a check offset h makes the hole the circle of radius R + h about its old
// centre, also when it is entered in its middle (two half arcs); the lead moves follow it, so the
// tool plunges inside the enlarged hole and every arc has a radius.
TEST_F(Maschinenprogramm, AnpassenGibtDenKreisUmDieAlteMitte)
{
    Motor.Umgebung.Einstellungen.ZEditBWPruefOffset = 2; // h = 1
    for (const bool mittig : {false, true}) {
        SCOPED_TRACE(mittig);
        TEntityListe l = Loch(2.5);
        if (mittig) {
            l.clear();
            l.push_back(tt::Bogen(20, 20, 2.5, 0, 180));
            l.push_back(tt::Bogen(20, 20, 2.5, 180, 360));
        }
        auto eb = EbeneMit(std::move(l), toolpath::modal_result::Erster);
        const std::vector<std::string> programm = Schrupp({eb.get()});
        const TBild bild = Lies(programm);
        double winkel = 0;
        int eintauchen = 0;
        for (const auto& e : bild.E) {
            if (e->Art == drawing::entity_art::Bogen) {
                EXPECT_GE(static_cast<double>(e->P2.X), 0.001);
                const bool umMitte = std::hypot(static_cast<double>(e->P1.X) - 20, static_cast<double>(e->P1.Y) - 20) < 1e-3;
                if (umMitte) {
                    EXPECT_NEAR(static_cast<double>(e->P2.X), 4, 1e-4);
                    winkel += static_cast<double>(drawing::BogenOeffnungswinkel(e->P2.Y, e->P2.Z));
                }
            }
            if (e->Typ == ct::Bohrung) {
                ++eintauchen;
                // The tool (radius 3) stays inside the hole of radius 4.
                EXPECT_LE(std::hypot(static_cast<double>(e->P1.X) - 20, static_cast<double>(e->P1.Y) - 20) + 3, 4 + 1e-6);
            }
        }
        EXPECT_NEAR(winkel, 360, 1e-3);
        EXPECT_EQ(eintauchen, 1);
    }
}
