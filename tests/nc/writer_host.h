#pragma once

// A writer with a recording host: the settings of a small workshop set-up (mm with four
// decimals, plate 10, safe offset 5, tool T1 of 10 mm), the lines it writes and the warnings
// it collects.

#include <gtest/gtest.h>

#include "../toolpath/tool_path_host.h"
#include "job/tool_table.h"
#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "nc/writer/nc_writer.h"

namespace veltocam::nc::test {

using drawing::Extended;
using drawing::TEbeneData;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;
using drawing::TSelectListData;
using toolpath::test::Bogen;
using toolpath::test::Linie;

// A tool-path element of that type.
inline std::unique_ptr<TIntDxfEntity> Bahn(std::unique_ptr<TIntDxfEntity> E, drawing::CNCEntityType Typ,
                                           std::uint8_t Flags = 0)
{
    E->Typ = Typ;
    E->Flags = Flags;
    return E;
}

inline std::unique_ptr<TIntDxfEntity> Loch(Extended X, Extended Y)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
    e->P1 = drawing::Punkt3D(X, Y, 0);
    e->P2 = drawing::Punkt3D(2, 0, 360);
    e->Typ = drawing::cnc_entity_type::Bohrung;
    return e;
}

template <typename... T>
TEntityListe Liste(T... E)
{
    TEntityListe l;
    (l.push_back(std::move(E)), ...);
    return l;
}

struct Schreiber : ::testing::Test {
    TNCAusgabe NC;
    toolpath::TKonturEinstellungen Kontur;
    TNCSchreibEinstellungen E;
    contour::TWerkzeugTabelle Werkzeuge;
    toolpath::test::TestRueckfrage Host;
    TNCZeilenListe Aus;
    TNCSchreiber S{NC, Kontur, E, &Werkzeuge, &Host, Aus};

    Schreiber()
    {
        NC.SetzeEditBTextVariablen(0);
        Kontur.ZEditPlattenStearke = 10;
        Kontur.ZEditSichererZOffset = 5;
        E.CheckBoxBALI = false;
        // Name, number, diameter, speed, plunge feed, milling feed, infeed depth, flutes.
        Werkzeuge.StringGridW.push_back({"Fraeser", "T1", "10", "12000", "300", "1000", "2", "2"});
        Werkzeuge.StringGridW.push_back({"Fase", "T2", "6", "8000", "200", "800", "1", "4"});
    }

    // A level from Start to Ende with tool T1 as roughing tool.
    static std::unique_ptr<TEbeneData> Ebene(double Start, double Ende, double Tiefe, int Zustellungen)
    {
        auto e = drawing::NeueEbeneData();
        e->StartZ = Start;
        e->EndZ = Ende;
        e->Werkzeug[0] = "T1";
        e->WerkzeugAktiv[0] = 1;
        e->ZustellTiefe[0] = Tiefe;
        e->Zustellungen[0] = Zustellungen;
        e->BeschreibungInCNC = 1;
        return e;
    }

    // Appends a selection with its roughing path.
    static TSelectListData& Selektion(TEbeneData& Ebene_, drawing::KonturType Typ, TEntityListe Bahn_)
    {
        auto s = drawing::NeueSelectListData();
        s->Befehlstyp = Typ;
        s->Knopf = Typ == drawing::kontur_type::G40 ? 1 : 2;
        s->CNCListe[0] = std::make_unique<drawing::EntryListCNC>(std::move(Bahn_));
        Ebene_.Selektionen.push_back(std::move(s));
        return *Ebene_.Selektionen.back();
    }

    // A generation run over the roughing passes of the levels; the lines written.
    std::vector<std::string> Schrupp(std::initializer_list<TEbeneData*> Ebenen)
    {
        S.NeuerLauf();
        Aus.Zeilen.clear();
        int i = 0;
        for (TEbeneData* e : Ebenen) {
            S.Z.Ebene = e;
            S.Z.EbenenIndex = i++;
            S.ErstelleCNCSchruppwerkzeug();
        }
        return Aus.Zeilen;
    }
};

} // namespace veltocam::nc::test
