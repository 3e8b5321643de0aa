#pragma once

// A drawing for the render tests: plain elements, a dimension, a coloured circle, a grey layer,
// a text, and a level with one selection carrying a tool path, a tool band and a pocket, plus an
// engraving item.

#include "drawing/tdxf.h"

#include "../test_elements.h"

#include <memory>

namespace veltocam::drawing::test {

struct TRenderZeichnung {
    TDxf Z;
    TEbenenListe Ebenen;
    TBeschriftungData Gravur;
    TBeschriftungsListe Beschriftungen;

    explicit TRenderZeichnung(bool MitEbenen = true)
    {
        Z.SetzeFarbschema(true);
        Z.LinienGlaetten = 0;
        auto layer0 = NeuerDxfLayer();
        layer0->Name = "0";
        Z.Layer.push_back(std::move(layer0));
        auto grau = NeuerDxfLayer();
        grau->Name = "GRAU";
        grau->Status = 2;
        Z.Layer.push_back(std::move(grau));
        auto stil = std::make_unique<TIntDxfStyle>();
        stil->Name = "Default";
        stil->Schrift = "DEJAVU SANS";
        Z.Styles.push_back(std::move(stil));

        Z.Elemente.push_back(Linie(0, 0, 100, 0));      // 0 plain, contrast colour
        Z.Elemente.push_back(Linie(0, 60, 100, 60));    // 1 dimension
        Z.Elemente.back()->Merkmal = 1;
        Z.Elemente.push_back(Kreis(50, 30, 10));        // 2 own colour
        Z.Elemente.back()->AnzeigeFarbe = 0xFF0000;     // blue
        Z.Elemente.push_back(Bogen(80, 30, 10, 0, 180)); // 3 plain arc
        Z.Elemente.push_back(Linie(0, 80, 100, 80));    // 4 grey layer
        Z.Elemente.back()->Layer = 1;
        auto text = NeueDxfEntity(entity_art::Text);
        text->Text = "HH";
        text->P1 = Punkt3D(5, 40, 0);
        text->P2 = Punkt3D(25, 40, 0);
        text->TextHoehe = 10;
        text->BreitenFaktor = 1;
        Z.Elemente.push_back(std::move(text));          // 5 text
        Z.Leer = 0;
        Z.BerechneGrenzen(10, false, false);
        if (!MitEbenen)
            return;

        auto ebene = NeueEbeneData();
        ebene->StartZ = 0;
        ebene->EndZ = 0;
        ebene->Werkzeug = {"FRAESER", "", ""};
        ebene->WerkzeugAktiv = {1, 0, 0};
        ebene->WerkzeugRadius = {3, 0, 0};
        auto sel = NeueSelectListData();
        sel->Befehlstyp = kontur_type::G41;
        sel->EntryListe->push_back(Linie(10, 20, 40, 20));
        // tool path of the roughing tool
        sel->CNCListe[0] = std::make_unique<EntryListCNC>();
        auto bahn = Linie(10, 17, 40, 17);
        bahn->Typ = cnc_entity_type::LinieG41;
        bahn->Marke = 1; // drawn in the selection's colour
        sel->CNCListe[0]->push_back(std::move(bahn));
        sel->WerkzeugBahnen[0] = std::make_unique<TEntityListe>();
        sel->WerkzeugBahnen[0]->push_back(Linie(10, 14, 40, 14));
        sel->TaschenListe = std::make_unique<TEntityListe>();
        sel->TaschenListe->push_back(Linie(60, 5, 90, 5));
        sel->TaschenListe->back()->Marke = -1;
        ebene->Selektionen.push_back(std::move(sel));
        ebene->AktSelektion = 0;
        Z.AktEbene = ebene.get();
        Ebenen.push_back(std::move(ebene));
        Z.Ebenen = &Ebenen;

        Gravur.Farbe = 0x00FFFF; // yellow
        Gravur.Striche.push_back(Linie(20, 70, 40, 70));
        Beschriftungen.push_back({"Gravur", &Gravur});
        Z.Beschriftungen = &Beschriftungen;
    }
};

} // namespace veltocam::drawing::test
