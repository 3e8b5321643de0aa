#pragma once

// A machining job with a scripted window: a tool table, a question interface that records the
// messages, and a window that counts beeps.

#include "../../toolpath/tool_path_host.h"
#include "job/machining_job.h"

namespace veltocam::contour::test {

class TestFenster : public toolpath::IKonturFenster {
public:
    int Toene = 0;
    void Signalton() override { ++Toene; }
};

struct TestAuftrag {
    TWerkzeugTabelle Werkzeuge;
    TestFenster Fenster;
    toolpath::test::TestRueckfrage Rueckfrage;
    TKonturAuftrag Auftrag{&Werkzeuge, &Fenster, &Rueckfrage, nullptr};

    TestAuftrag()
    {
        // Name, number, diameter, speed, plunge, milling feed, infeed depth, flutes.
        Werkzeuge.StringGridW.push_back({"Schrupp", "T8", "8", "12000", "300", "1200", "3", "2"});
        Werkzeuge.StringGridW.push_back({"Schlicht", "T6", "6", "15000", "300", "1500", "0", "2"});
        Werkzeuge.StringGridW.push_back({"Fase", "T10", "10", "10000", "200", "800", "1", "4"});
        Werkzeuge.StringGridW.push_back({"Plan", "T50", "50", "8000", "200", "2000", "1", "6"});
    }
    drawing::TEbeneData& Ebene(int Index) { return *Auftrag.EbenenList[static_cast<std::size_t>(Index)]; }
};

// A selection of that command type and button with the given elements, appended to the level.
inline drawing::TSelectListData& Haenge(drawing::TEbeneData& Ebene, drawing::KonturType Kontur, int Knopf,
                                        drawing::TEntityListe Elemente)
{
    Ebene.Selektionen.push_back(toolpath::test::NeueSelektion(Kontur, Knopf, std::move(Elemente)));
    return *Ebene.Selektionen.back();
}

} // namespace veltocam::contour::test
