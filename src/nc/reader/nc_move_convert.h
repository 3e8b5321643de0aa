#pragma once

// Move conversion, the last step of the NC reader: the checked blocks, one after another, change
// the position, tool, feed, compensation and engraving state of the run and become the layers
// and elements of the CNC picture (rapids, lines, arcs, plunge circles, drilling points), with
// the machining time of dwells and machine functions and the warnings of arcs whose radius does
// not reach their end point.

#include <cstddef>
#include <memory>
#include <string>

#include "nc/reader/nc_block_check.h"
#include "nc/reader/nc_interpreter.h"

namespace veltocam::nc {

// The text of the given number in the user's language (the German text without a source).
std::string NCSprachText(const toolpath::IRueckfrage* Texte, int Nummer, const std::string& Deutsch);

class TNCUmsetzer {
public:
    // Ziel receives the layers and elements; AchsenNegativ applies the axis-negation boxes.
    TNCUmsetzer(const TNCAusgabe& A, const TNCLeseEinstellungen& Einst, const TZyklusTabelle& Zyklen,
                const toolpath::IRueckfrage* Texte, INCBildZiel& Ziel, bool AchsenNegativ);

    // The modal state the next block is checked against.
    const TNCModal& Modal() const { return Modal_; }

    // Block n (0-based) of the program; Zeile as written, for the warnings.
    void Setze(std::size_t n, const std::string& Zeile, const TNCSatz& S, const TNCBefehl& B);

    // The result of the run after its last block.
    TNCLeseErgebnis Ergebnis();

private:
    void Zyklusdefinition(const TNCSatz& S);
    void Achsen(const TNCSatz& S, const TNCBefehl& B);
    void Werkzeugwechsel(const TNCSatz& S);
    void MFunktionen(const TNCSatz& S);
    bool Beschriftung(const TNCSatz& S);
    void Bewegung(const std::string& Zeile, const TNCBefehl& B);
    void Eilgang(const TNCBefehl& B);
    void Schnitt(const std::string& Zeile, const TNCBefehl& B);
    void Eintauchen(const TNCBefehl& B);

    std::unique_ptr<drawing::TIntDxfEntity> Neu(std::uint8_t Art, std::uint8_t Typ) const;
    std::unique_ptr<drawing::TIntDxfEntity> EilgangLinie(Extended X1, Extended Y1, Extended Z1, Extended X2,
                                                         Extended Y2, Extended Z2, std::uint8_t Typ) const;
    void ZBereich(Extended Hoch, Extended Tief);
    void KorrekturPunkt();
    Extended Negiert(bool An, Extended V) const { return An ? -V : V; }

    const TNCAusgabe& A;
    const TNCLeseEinstellungen& Einst;
    const TZyklusTabelle& Zyklen;
    const toolpath::IRueckfrage* Texte;
    INCBildZiel& Ziel;
    bool NegX, NegY, NegZ, NegI, NegJ;
    Extended StartHoehe;
    TNCLeseErgebnis Erg;
    TNCModal Modal_;
    std::size_t Zeile_ = 0; // the block being converted

    // Tool, feed and spindle speed of the moves.
    std::string Werkzeug;
    int WerkzeugNr = 0, Drehzahl = 0;
    // The tool a T word named on a line of its own, which the next M6 changes to (as a control
    // prepares it); empty while none was named.
    std::string VorgewaehltesWerkzeug;
    int VorgewaehlteNr = 0;
    Extended Vorschub = 0, Radius = 0;
    bool ErsteBewegung = true; // after a tool change: the next move starts at its own point

    // Position and the one before it (V), arc words, measure.
    Extended X = 0, Y = 0, Z = 0, VX = 0, VY = 0, VZ = 0;
    Extended WI = 0, WJ = 0, WR = 0;
    bool MitIJ = true, Inkrementell = false;

    // Heights: the safe height of the rapids, the start of a plunge, and the start a series of
    // plunges keeps until a cut.
    Extended Sicher = 0, EintauchStart = 0, GehaltenerStart = 0;
    bool Gehalten = false;

    // Compensation (0 G40, 1 G41, 2 G42), its lines so far and the tool centre beside the travel.
    int Korrektur = 0, KorrZeilen = 0;
    Extended KX = 0, KY = 0;

    // The defined drilling cycle: number, start offset, infeed, dwell, pitch.
    int ZyklusNr = 0;
    Extended CV = 0, CD = 0, CU = 0, CF = 0;

    // The engraving block: its line width and the tool changed to inside it.
    bool Gravur = false;
    Extended GravurBreite = 0;
    std::string GravurWerkzeug;
};

} // namespace veltocam::nc
