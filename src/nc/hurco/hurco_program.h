#pragma once

// Hurco Ultimax conversational programs: the block tree, its file in the plain, the 8-bit
// ("Disketten") and the two-character ("transfer") transfer form with its check digit, and
// the block definitions of the ".FUN" file that name blocks and fields. No widgets: the window's
// table shows the tree through THurcoTabellenModell (hurco_table_model.h). Texts are
// Windows-1252 bytes; control characters inside values are kept as 0x8A escapes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nc/reader/nc_links.h"

namespace veltocam::nc {

// The data of one node of the block tree.
struct TMySatzH {
    std::int32_t SatzTyp = -1; // block type; a value's block type; -1 plain line or no integer
    std::int32_t Anzahl = 0;   // count line of a block; a value's block count
    std::int32_t Reserve = 0;
    std::int32_t NCZeile = -1; // NC line of the picture element that made the node; -1 none
    std::uint8_t Art = 0;      // 0 value or plain line, 1 block, 2 sub-block
    std::string Wert;          // value text; type line of a block; a plain line itself
    std::string Bezeichnung;   // block name; remark of a value's field
    std::string FeldName;      // field name of a value; caption of a block
};

inline constexpr std::uint8_t HurcoWert = 0;
inline constexpr std::uint8_t HurcoSatz = 1;
inline constexpr std::uint8_t HurcoUntersatz = 2;

class THurcoBaum;

class THurcoKnoten : public IHurcoZeile {
public:
    TMySatzH Daten;

    THurcoKnoten* Vater() const { return Eltern_; }
    const std::vector<std::unique_ptr<THurcoKnoten>>& KinderListe() const { return Kinder_; }
    std::size_t KinderAnzahl() const { return Kinder_.size(); }
    THurcoKnoten* Kind(std::size_t i) const { return i < Kinder_.size() ? Kinder_[i].get() : nullptr; }
    // Position among its siblings, from 0.
    std::size_t Position() const { return Position_; }

    int NCZeile() const override { return Daten.NCZeile; }
    int Art() const override { return Daten.Art; }
    int SatzTyp() const override { return Daten.SatzTyp; }
    const IHurcoZeile* Eltern() const override { return Eltern_; }
    std::vector<const IHurcoZeile*> Kinder() const override;

private:
    friend class THurcoBaum;
    THurcoKnoten* Eltern_ = nullptr;
    std::size_t Position_ = 0;
    std::vector<std::unique_ptr<THurcoKnoten>> Kinder_;
};

// The block tree: blocks and plain lines at the top level in file order, values below their
// block, sub-blocks below a block of type 49 or 69 after its own value.
class THurcoBaum : public IHurcoTabelle {
public:
    void Leeren();
    const std::vector<std::unique_ptr<THurcoKnoten>>& Oben() const { return Oben_; }
    std::size_t Anzahl() const { return Oben_.size(); }
    THurcoKnoten* Erster() const { return Oben_.empty() ? nullptr : Oben_.front().get(); }

    // Inserts a node as child Position of Vater (top level when Vater is none).
    THurcoKnoten* Einfuegen(THurcoKnoten* Vater, std::size_t Position, TMySatzH Daten);
    THurcoKnoten* Anhaengen(THurcoKnoten* Vater, TMySatzH Daten);
    THurcoKnoten* EinfuegenNach(THurcoKnoten* Knoten, TMySatzH Daten);
    // Moves the node (with its children) to child Position of Vater.
    void Verschieben(THurcoKnoten* Knoten, THurcoKnoten* Vater, std::size_t Position);
    void Loeschen(THurcoKnoten* Knoten);
    // Every node in tree order (parents before their children).
    std::vector<THurcoKnoten*> AlleKnoten() const;

    bool Sichtbar() const override { return SichtbarFlag; }
    std::vector<const IHurcoZeile*> Zeilen() const override;
    void ZeileWaehlen(const IHurcoZeile& Zeile) override;

    bool SichtbarFlag = false;
    const THurcoKnoten* Fokus = nullptr;
    // Called when a row is chosen by the links to the CNC picture (the window scrolls to it).
    std::function<void(const THurcoKnoten&)> BeiZeileGewaehlt;

private:
    std::vector<std::unique_ptr<THurcoKnoten>>& Liste(THurcoKnoten* Vater) { return Vater ? Vater->Kinder_ : Oben_; }
    void Nummerieren(THurcoKnoten* Vater);
    std::vector<std::unique_ptr<THurcoKnoten>> Oben_;
};

// The N-th child (from 1) of a block or sub-block; none when missing.
THurcoKnoten* HurcoKind(const THurcoKnoten* Satz, int N);

// A block definition: element 0 the type text, 1 the name, then 60 groups of 8 field
// attributes (field name, -, default value, value kind, input rule, remark, -, -).
inline constexpr int HurcoFelderMax = 60;
using ASatz = std::array<std::string, 2 + 8 * HurcoFelderMax>;
using THurcoDefinitionen = std::vector<ASatz>;

inline std::string& HurcoFeldAttribut(ASatz& S, int Feld, int Attribut) { return S[2 + 8 * Feld + Attribut]; }
inline const std::string& HurcoFeldAttribut(const ASatz& S, int Feld, int Attribut) { return S[2 + 8 * Feld + Attribut]; }

// The definitions of the last definition file read (one list for the whole program).
THurcoDefinitionen& HurcoSatzDefinitionen();

// Messages of the Hurco routines; the window shows them as boxes with an OK button. Without
// a handler the reports go to the program's error report.
class IHurcoMeldungen {
public:
    virtual ~IHurcoMeldungen() = default;
    virtual void Warnung(const std::string& Text) = 0;
    virtual void Fehler(const std::string& Text) = 0;
    // Error report (place, text).
    virtual void Bericht(const std::string& Ort, const std::string& Text) = 0;
    // The last input was not a mouse click (a box after a check must not be clicked away).
    virtual void MausEingabeZuruecksetzen() {}
};

// Forwards everything to the program's error report.
class THurcoStandardMeldungen : public IHurcoMeldungen {
public:
    void Warnung(const std::string& Text) override;
    void Fehler(const std::string& Text) override;
    void Bericht(const std::string& Ort, const std::string& Text) override;
};

// The two-character code of a character (header codes for the first 12 characters); empty
// when it has none.
std::string HurcoCodeAusZeichen(unsigned char Zeichen, bool Kopf);
// The character of a two-character code; false when no entry has that code.
bool HurcoZeichenAusCode(std::string_view Code, unsigned char& Zeichen);
// Any form into plain text: 1 two-character form, 2 8-bit form, -1 otherwise (unchanged).
int DekodiereHurcoText(std::string& Text);
// Plain text into form 1 (Mode 100) or form 2 (Mode 200).
void KodiereHurcoText(int Mode, std::string& Text);

// Definitions of a ".FUN" file into Liste (emptied first).
bool LeseHurcoFunktionen(const std::filesystem::path& Datei, THurcoDefinitionen& Liste, IHurcoMeldungen& M);
// A new definition with its defaults, appended or inserted at Position.
void ErstelleHurcoSatzDefinition(THurcoDefinitionen& Liste, std::size_t Position, bool Anhaengen);

// Reads a program file in any form into the tree and verifies its check digit.
bool LadeHurcoProgramm(const std::filesystem::path& Datei, THurcoBaum& Baum, const THurcoDefinitionen& Liste,
                       IHurcoMeldungen& M);
// The tree in plain text (lines joined with CR LF, control characters restored).
std::string HurcoProgrammText(const THurcoBaum& Baum);
// Recounts, stores the new check digit and replaces the file with the tree in form 1 or 2
// (through a temporary file, so a failed write keeps the old file). False when the check
// digit cannot be computed; a failed write throws std::system_error.
bool SichereHurcoProgramm(const std::filesystem::path& Datei, THurcoBaum& Baum, int Form, IHurcoMeldungen& M);
// The check digit as decimal text, "-1" on failure or mismatch.
std::string BerechneHurcoPruefziffer(THurcoBaum& Baum, bool Update, bool Verify, IHurcoMeldungen& M);
void ZaehleHurcoSatzFelder(THurcoBaum& Baum);
// Name and field texts of the block's definition onto a block read from a file.
void SetzeHurcoSatzTexte(THurcoKnoten& Satz, const THurcoDefinitionen& Liste);
// A new block from the definition at Position, after Nach (or at the end of the top level);
// none when the list has no such position.
THurcoKnoten* ErstelleHurcoSatz(THurcoBaum& Baum, THurcoKnoten* Nach, std::size_t Position,
                                const THurcoDefinitionen& Liste);
// The N-th value (from 1) of a block; a missing one is reported and gives none.
THurcoKnoten* GetHurcoSatzWert(const THurcoKnoten* Satz, int N, IHurcoMeldungen& M);
// The whole file as plain text for the preview; LineBreak becomes CR LF.
bool LadeHurcoText(const std::filesystem::path& Datei, std::string& Text, std::string& LineBreak, IHurcoMeldungen& M);

} // namespace veltocam::nc
