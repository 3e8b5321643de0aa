// Reading a DXF drawing into the preview: the drawing object's reader in millimetres and without
// appending, its lists taken over, the extents made from the elements alone.

#include "drawing/preview/dxf_canvas.h"

#include "drawing/tdxf.h"

namespace veltocam::drawing::preview {

void TDxfCanvas::LoadFromStream(std::istream& Quelle)
{
    Clear();
    TDxf leser;
    leser.Masseinheit = 0; // no inch scaling in the preview
    leser.Anhaengen = 0;
    leser.Utf8 = Utf8;
    leser.ErsteZeile = ErsteZeile;
    struct Uebernahme {
        TDxfCanvas& Ziel;
        TDxf& Leser;
        ~Uebernahme()
        {
            Ziel.Utf8 = Leser.Utf8;
            Ziel.ErsteZeile = Leser.ErsteZeile;
            Ziel.Elemente = std::move(Leser.Elemente);
            Ziel.LinienTypen = std::move(Leser.LinienTypen);
            Ziel.Layer = std::move(Leser.Layer);
            Ziel.Bloecke = std::move(Leser.Bloecke);
            Ziel.Styles = std::move(Leser.Styles);
            Ziel.Zusatzelemente = std::move(Leser.Zusatzelemente);
            Ziel.AktSchrift.clear();
            Ziel.AktFamilie_.clear();
        }
    };
    {
        Uebernahme uebernahme{*this, leser};
        leser.LoadFromStream(Quelle); // an error leaves the preview empty (Leer stays 1)
    }
    if (!Styles.empty() && Styles[0]->Name == "Default") {
        std::string f = StandardSchriftartCanvas();
        for (char& c : f)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        Styles[0]->Schrift = f;
    }
    // The preview measures a text of width factor 0 as 0 wide: its direction point lies on its
    // insertion point.
    for (auto& e : Elemente)
        if (e->Art == entity_art::Text && e->BreitenFaktor == 0 && e->DxfName == "TEXT")
            e->P2 = e->P1;
    Leer = 0;
    BerechneGrenzen(2);
}

} // namespace veltocam::drawing::preview
