#pragma once

// The drawing and level sections of a SEL project file: 710 drawing settings, 720 elements,
// 730 line types, 740 layers, 750 blocks, 760 dowel-symbol circles, 770 text styles and 780
// the machining levels with their selections and element lists. Elements are stored field by
// field as differences from a new line element.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "contour/project/sel_line_format.h"
#include "drawing/records.h"
#include "drawing/tdxf.h"

namespace veltocam::contour {

// Writes sections 710 to 780. An element whose identifier is -99 (a clipboard copy) is
// first changed to identifier 0, display colour -1 and mark 0, and written so.
void SchreibeSelZeichnung(TSelSchreiber& S, drawing::TDxf& Zeichnung, drawing::TEbenenListe& Ebenen);

// Reads the lines of sections 710 to 780 into a drawing and a level list. The caller feeds
// every line of the file in order; lines of other sections are left to it.
class TSelZeichnungLeser {
public:
    // Anhaengen: only the elements, line types, layers and styles of the file are appended
    // to the drawing (layer and line-type indices shifted behind those already there);
    // settings, blocks, dowel circles and levels are left alone. SelektionsZaehler numbers
    // the selections read and grows with each.
    TSelZeichnungLeser(drawing::TDxf& Zeichnung, drawing::TEbenenListe& Ebenen, std::int32_t& SelektionsZaehler,
                       bool Anhaengen);

    // The file's version (line 900): "1" also sets the third Z value with element code 22.
    std::string Version = "2";

    // A section header line. Any header makes its section current; 780 first frees all levels
    // unless appending. Returns true for the headers 710-780.
    bool Abschnitt(int Code);
    // One line of the current section; false when the current section is not a drawing or
    // level section. Throws TSelLadeFehler for a value that does not parse and for a value
    // line without its record.
    bool Zeile(int Code, const std::string& Wert, std::size_t ZeilenNr);
    // After the last line (also after a load error): every index the file gave is checked;
    // an element whose layer, pattern or kind is out of range is removed, a link or a level's
    // current selection out of range is cleared, a layer's line type out of range becomes 0.
    // Each is reported with its line number in Warnungen. Not appending, every selection
    // then gets its closed-contour flag.
    void Abschliessen(std::vector<std::string>& Warnungen);
    // After the last line: true when the file ended inside a record of the level section (a
    // level before its last entry 33, a selection before its element list, an element of a
    // list before its points), which no file the program writes does.
    bool EndetImDatensatz() const { return OffenBis_ != 0; }

private:
    // Forgets every pending check of elements in a list that is about to be freed.
    void VergissListe(const drawing::TEntityListe* Liste);

    struct TBefund {
        drawing::TEntityListe* Liste = nullptr;
        std::size_t ZeilenNr = 0;
        std::string Text;
        bool InEbene = false;
    };

    drawing::TDxf& Z_;
    drawing::TEbenenListe& Ebenen_;
    std::int32_t& Zaehler_;
    bool Anhaengen_;
    std::int32_t LayerVorher_ = 0;
    std::int32_t LinienTypenVorher_ = 0;
    int Abschnitt_ = -1;
    int Marke_ = -1;
    drawing::TEntityListe* Liste_ = nullptr;
    bool ListeInEbene_ = false;
    drawing::TIntDxfEntity* Element_ = nullptr;
    drawing::TIntDxfBlocks* Block_ = nullptr;
    drawing::TEbeneData* Ebene_ = nullptr;
    drawing::TSelectListData* Selektion_ = nullptr;
    // The entry that ends the level section's current record as the writer writes it (33 of
    // a level, the element list marker -13 of a selection, 35 of an element); 0 when no
    // record is open.
    int OffenBis_ = 0;
    // Elements whose layer is checked at the end (the layers follow the elements in a file).
    std::unordered_map<drawing::TIntDxfEntity*, TBefund> LayerPruefen_;
    // Elements already known to be unusable.
    std::unordered_map<drawing::TIntDxfEntity*, TBefund> Verwerfen_;
    std::vector<std::pair<drawing::TIntDxfLayer*, std::size_t>> LayerLinienTypen_;
    std::vector<std::pair<drawing::TEbeneData*, std::size_t>> EbenenAktSelektion_;
    std::vector<std::string> Meldungen_;

    void NeuesElement(drawing::TEntityListe& Liste, bool InEbene, std::uint8_t Art);
    drawing::TIntDxfEntity& AktElement(std::size_t ZeilenNr);
    void LeseEntityDaten(int Code, const std::string& Wert, std::size_t ZeilenNr);
    void LeseEbenenZeile(int Code, const std::string& Wert, std::size_t ZeilenNr);
    void LeseEbenenDaten(int Code, const std::string& Wert, std::size_t ZeilenNr);
    void LeseSelectListDaten(int Code, const std::string& Wert, std::size_t ZeilenNr);
    void Verwirf(drawing::TIntDxfEntity& E, std::size_t ZeilenNr, std::string Text);
};

} // namespace veltocam::contour
