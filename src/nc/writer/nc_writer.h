#pragma once

// The NC program writer: the blocks of every selection of a machining level with one tool
// (rapid approach, plunge, compensation words, one block per element, retract, drilling
// cycles), the plunge methods and helix paths, the level tool passes with their tool changes,
// and the expansion of the variant's Masterlayout templates. Every line of the program goes
// through one small output interface, so that a test can record the program line by line.
// Problems found while writing are warnings collected in WarnungsListe; writing always
// completes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/records.h"
#include "nc/drilling_cycles.h"
#include "nc/nc_words.h"
#include "toolpath/engine_interfaces.h"
#include "toolpath/engine_settings.h"

namespace veltocam::toolpath {
struct TUnerreichteStrecke;
struct TSteuerungsSatz;
class THindernisse;
}

namespace veltocam::nc {

class TAbschnittsLeser;

using drawing::TEbeneData;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;
using drawing::TSelectListData;

// Where the program goes: one call per NC line (block, comment or template line).
class INCZeilenZiel {
public:
    virtual ~INCZeilenZiel() = default;
    virtual void Zeile(const std::string& Text) = 0;
};

// The plain line list of a generation run.
class TNCZeilenListe : public INCZeilenZiel {
public:
    std::vector<std::string> Zeilen;
    void Zeile(const std::string& Text) override { Zeilen.push_back(Text); }
};

// Plunge method codes (TSelectListData::Eintauchen) and lead-in method codes
// (TSelectListData::Anfahren).
namespace eintauch {
inline constexpr std::uint8_t EndeZ = 0, SicherZ = 1, StartZ = 2, G2Helix = 3, G3Helix = 4, KHelixME = 5,
                              KHelixOE = 6;
}
namespace einschwenk {
inline constexpr std::uint8_t GeradeBogen = 0, Gerade = 1, GeradeBogenEng = 2, GeradeTangential = 3, Bogen = 4,
                              Kontur = 5;
}

// Item texts, comment texts and template keywords of the plunge methods 0..6 and the template
// keywords of the lead-in methods 0..5 and of the command types 0..3.
const std::array<const char*, 7>& EintauchverfahrenTexte();
const std::array<const char*, 7>& EintauchverfahrenKommentare();
const std::array<const char*, 7>& EintauchverfahrenSchluessel();
const std::array<const char*, 6>& EinschwenkverfahrenSchluessel();
const std::array<const char*, 4>& KonturTypSchluessel();

// Item of ComboBoxBMFunktionen without Z axis.
inline constexpr int MaschinenFunktionNurXY = 3;

// The controls besides the NC words and the engine settings that the writer reads: the
// options of the "Konfig" page, the defaults page with its tool combo boxes, the duplication
// controls and the Masterlayout templates (one text per line; an empty list is an empty memo).
struct TNCSchreibEinstellungen {
    bool CheckBoxBOCNCC = false;      // "Optimierten CNC Code erstellen": changed words only
    bool CheckBoxBALI = true;         // "Ablauf Infos ins CNC schreiben"
    bool CheckBoxG41G42mitD = false;  // "Korrektur D"
    bool CheckBoxVorschubKomma = true; // feeds through the number format
    bool CheckBoxTVariUebern = false; // "Variablen ins CNC übernehmen"
    Extended ZEditOffsetZ = 0;
    Extended ZEditRohPlattenStearke = 0;
    Extended ZEditEndtiefe = 0;

    // Defaults page, index 0..5 = ComboBoxW1..W6 (roughing, finishing, face mill, engraving,
    // title block, deburring) with their depths ZEditW1..W6 and pass counts SpinEditW1..W6.
    std::array<std::string, 6> ComboBoxW;
    std::array<Extended, 6> ZEditW{};
    std::array<int, 6> SpinEditW{1, 1, 1, 1, 1, 1};
    int ComboBoxEintauchV = 0;
    Extended ZEditEintauchRueckzugNach = 1.0;
    bool CheckBoxBHelixEndeZ = false;

    // Duplication.
    bool CheckBoxW7 = false;
    int SpinEditW7A = 0;  // "Anzahl Duplizierungen"
    int SpinEditW7S = 1;  // "Anzahl Spalten in X Richtung"
    Extended ZEditW7X = 0, ZEditW7Y = 0;

    // Items of ComboBoxSZyklus (the language decides).
    std::vector<std::string> ComboBoxSZyklus = ZyklusNamenDeutsch();

    // Masterlayout templates.
    std::vector<std::string> Memo1KopfAktuell, Memo1Haupt, Memo1Fuss, Memo1Werkz, Memo1Planfr, Memo1Schriftfeld,
        Memo1BeschriftungKopf, Memo1BeschriftungFuss, MemoVorG0, MemoNachG0, MemoVorRX, MemoVorRY;
};

// Masterlayout contexts.
namespace kontext {
inline constexpr int Kopf = 0, Schrupp = 1, Schlicht = 2, Planfraesen = 3, Schriftfeld = 4, Beschriftung = 5,
                     Entgrat = 6, Haupt = 9, Fuss = 10, VorG0 = 11, NachG0 = 12, VorRX = 13, VorRY = 14;
}

// The state of one generation run shared by the block writer, the plunges and the passes.
struct CNCErstellZustand {
    std::string LetztesG, LetztesX, LetztesY, LetztesZ;
    const TEbeneData* Ebene = nullptr;
    const TSelectListData* Selektion = nullptr;
    const TEntityListe* Elemente = nullptr;
    std::string SichereZ, SichereZStart;
    std::string EintauchVorschub, FraesVorschub, Drehzahl, WerkzeugZustelltiefe, KorrekturD;
    Extended StartZ = 0, EndZ = 0;
    bool Abwaerts = true;
    Extended AktZ = 0, ZustellZ = 0, ZustellSchritt = 0;
    int Zustellungen = 1;
    Extended AnfahrAbstand = 0.3L;
    Extended WerkzeugRadius = 0;
    bool Schraeg = false, SchraegG40 = false;
    Extended SchraegZ = 0;
    bool HelixEinmal = false, AlsG40 = false;
    // Under "als G40" on a G41/G42 selection: the compensated contour the written band was offset from.
    const TEntityListe* KorrigierteKontur = nullptr;
    // Under G41/G42 on a G41/G42 selection: the tool band of the pass written (the path of the tool
    // centre the offset finds), when the selection has one.
    const TEntityListe* WerkzeugBand = nullptr;
    bool ZyklusAktiv = false;
    int ZyklusNr = -1;
    std::string ZyklusDefinition;
    bool ZPositioniert = false;
    int AchsRichtung = 0;
    bool ErsteKopie = true;
    bool HelixWarnung = true;
    Extended PositionsToleranz = 0.2L;

    // The level and duplication copy being written (set by the caller of the passes).
    int EbenenIndex = 0;
    int KopieIndex = 0;
    Extended OffsetX = 0, OffsetY = 0, OffsetZ = 0;
    // How far the copy is moved from where its selections are drawn (OffsetX, OffsetY without the
    // general offset).
    Extended KopieX = 0, KopieY = 0;
    // A free text had comment-end characters replaced (warned once per program).
    bool FreierTextGewarnt = false;
    // A line asked for the end-position pass.
    bool EndposMarkiert = false;
    // Under G41/G42: the warning about a neck the tool band found in the contour being written.
    std::string Engstelle;
};

// The arguments of one call of the block writer (one selection, one tool).
struct TKonturAufruf {
    int EbeneNr = 1, SelektionNr = 1;
    drawing::KonturType KonturTyp = drawing::kontur_type::G40;
    int WerkzeugArt = 1; // 1 roughing / first drilling tool, 2 finishing / second, 3 deburring
    Extended OffsetX = 0, OffsetY = 0, OffsetZ = 0;
    bool WarnungenErlaubt = true;
    std::uint8_t Einschwenk = 0;
    bool EintauchenErlaubt = true;
    std::string WerkzeugText;
    std::uint8_t TaschenArt = 0;
    // The selection's pocket paths (the clearing), not its tool path.
    bool Taschen = false;
};

// The writer. The host fills the NC words and machine function (TNCAusgabe, mode 0), the
// engine settings (plate, safe offset, helix default), the writer's settings and the tool
// table before a run; the cycle table follows the machine function at every new run.
class TNCSchreiber {
    // Every line goes through here to the program, or, while a contour is written for its last
    // check, into that contour's own list first.
    struct TWeiche : INCZeilenZiel {
        INCZeilenZiel* Ziel;
        explicit TWeiche(INCZeilenZiel* Z) : Ziel(Z) {}
        void Zeile(const std::string& Text) override { Ziel->Zeile(Text); }
    };
    TWeiche Weiche;

public:
    TNCSchreiber(TNCAusgabe& NC, const toolpath::TKonturEinstellungen& Kontur, const TNCSchreibEinstellungen& E,
                 const toolpath::IWerkzeugTabelle* Werkzeuge, toolpath::IRueckfrage* Rueckfrage,
                 INCZeilenZiel& Ausgabe);
    ~TNCSchreiber();

    TNCAusgabe& NC;
    const toolpath::TKonturEinstellungen& Kontur;
    const TNCSchreibEinstellungen& E;
    const toolpath::IWerkzeugTabelle* Werkzeuge;
    toolpath::IRueckfrage* Rueckfrage;
    INCZeilenZiel& Ausgabe;

    // The last check of every contour written with compensation (G41/G42, also "als G40") and,
    // with Hindernisse, of every pocket clearing: each section (one selection with one tool in one
    // duplication copy) is read back from its own text by the program's reader and its blocks run
    // as a compensating control runs them with the tool of the table; the tool is measured against
    // the picked contours of the job in every copy (Hindernisse, set by "Start"; without them a
    // contour against itself). A section the control refuses or that cuts into a part is left out
    // with a warning naming the place, the depth and the remedies that pass the same check. What a
    // section does to contours nobody picked, or picked on levels that cut nothing, is left to the
    // reading of the whole program at the end of "Start", which warns about it.
    bool SchlussPruefung = true;
    const toolpath::THindernisse* Hindernisse = nullptr;
    // The remedies of a contour left out are tried before they are named (off: none is named).
    bool AbhilfenVersuchen = true;
    // The levels of the run ("Start" sets them): the picked contours the remedies measure against.
    const drawing::TEbenenListe* Ebenen = nullptr;
    // The run's progress for the window: the selection being written (from 0; -1 before the first)
    // of all it writes (set by "Start"; 0 when not known).
    int FortschrittSchritt = -1, FortschrittVon = 0;
    // Raised when the user stops the run at a progress step: nothing of the run is kept.
    struct TAbgebrochen {};
    // The progress of the selection about to be written.
    void SelektionsFortschritt();
    // The last step told once more (the run goes on with work that tells none): a stop asked for
    // since ends the run here.
    void Zwischenstand();

    TZyklusTabelle ZyklusData{};
    CNCErstellZustand Z;
    std::vector<std::string> WarnungsListe;
    std::string AktWerkzeug;
    std::vector<std::string> BenutzteWerkzeuge;

    // Starts a run: the state, the warnings and the tool record are reset.
    void NeuerLauf();

    // The blocks of one selection with one tool (Z.Elemente is the list to write). False when
    // the contour is left out (warned in the first copy).
    bool ErstelleKonturCNC(const TKonturAufruf& A);
    std::string GetVerweilzeitText() const;
    std::string GetBohrZyklusDefinition(int Nr, const std::string& Tiefe, const std::string& WerkzeugWert,
                                        const std::string& Zustellung, const std::string& Anfahr,
                                        const std::string& Rueckzug, const std::string& Verweil,
                                        const std::string& Vorschub, const std::string& Drehzahl);
    std::string GetBohrZyklusAufruf(int Nr, const std::string& X, const std::string& Y, const std::string& Zt);

    // Helix contours (in place on the writer's copy of a path).
    void ErstelleHelixKonturZTiefe(TEntityListe& Liste, drawing::KonturType KonturTyp, const TSelectListData& Sel,
                                   const TEbeneData& Ebene, int Durchgaenge, Extended Schritt,
                                   std::uint8_t Einschwenk, std::uint8_t TaschenArt) const;
    void ErstelleHelixKonturZTiefeTascheInsel(TEntityListe& Liste, drawing::KonturType KonturTyp,
                                              const TSelectListData& Sel, const TEbeneData& Ebene, int Durchgaenge,
                                              Extended Schritt, std::uint8_t Einschwenk,
                                              std::uint8_t TaschenArt) const;

    // Level tool passes (Werkzeug 0 roughing, 1 finishing, 2 deburring).
    void ErstelleCNCSchruppwerkzeug() { ErstelleCNCWerkzeugDurchgang(0); }
    void ErstelleCNCSchlichtwerkzeug() { ErstelleCNCWerkzeugDurchgang(1); }
    void ErstelleCNCEntgratwerkzeug() { ErstelleCNCWerkzeugDurchgang(2); }
    void AddCNCErstellenWerkzList(const std::string& Werkzeug);

    // Masterlayout expansion of one template in a context (the level for contexts 1, 2, 6).
    void AddMemoStringlistBefehle(const std::vector<std::string>& Vorlage, const TEbeneData* Ebene, int Kontext);
    // The end-position placeholders of a finished program (extents in millimetres).
    void ErsetzeMinMaxEndposInCNC(std::vector<std::string>& Zeilen, Extended MaxX, Extended MaxY, Extended MinX,
                                  Extended MinY);

    // A free text (description, tool or file name) made safe to stand between the comment
    // brackets: the comment-end characters and line breaks become blanks; the first
    // replacement of a run adds a warning.
    std::string FreierText(const std::string& Text);

    // Collects a warning.
    void Warnung(const std::string& Text) { WarnungsListe.push_back(Text); }
    std::string Sprache(int Nummer, const std::string& Deutsch) const;

private:
    struct TLauf; // working values of one block-writer call
    TLauf* L = nullptr;

    void ErstelleCNCWerkzeugDurchgang(int Werkzeug);
    // The pocket paths (with Taschen) and the tool path of one selection with the tool of pass W,
    // whose values are set; false when the tool path is left out.
    bool SelektionsDurchgang(const TEbeneData& Ebene, const TSelectListData& Sel, int W, int SelNr,
                             const std::string& Bezeichnung, bool Eintauchen, bool Taschen, Extended Durchmesser);
    void ZeileAus(const std::string& Text) { Ausgabe.Zeile(Text); }
    void Kommentar(const std::string& Text);
    void Hinweis(const std::string& Text);
    std::string F(Extended MM) const { return NC.GetWertFormatZahlString(MM); }
    Extended V(const std::string& Text) const { return NC.GetWertFormatZahlInMMExtended(Text); }
    bool NurXY() const { return NC.Einstellungen.ComboBoxBMFunktionen == MaschinenFunktionNurXY; }
    std::string Zyklusname(int Nr) const { return GetZyklusNameText(E.ComboBoxSZyklus, Nr); }

    // Blocks of the block writer.
    void SichereZSatz();
    void Eilgang(const std::string& X, const std::string& Y);
    void ZSatz(Extended Wert);
    void Anfahrt(const std::string& X, const std::string& Y);
    bool StartGleich(const std::string& X, const std::string& Y) const;
    void StartPruefung(const TIntDxfEntity& El, int Index, const std::string& Xs, const std::string& Ys,
                       bool Bogen);
    void GeradenSatz(const TIntDxfEntity& El, int Index, const std::string& Komp, const std::string& Zp,
                     const std::string& Zo);
    void BogenSatz(const TIntDxfEntity& El, int Index, const std::string& Komp, const std::string& Zp,
                   const std::string& Zo);
    void BohrLoch(const std::string& X, const std::string& Y);
    void AddVerweilzeitBefehl();
    void AddBohrZyklusBefehl();
    void AchsRichtungPruefen(const TKonturAufruf& A);
    void AddEintauchverfahren();
    void Durchgang(int P, const TEntityListe& Liste, const std::string& X0, const std::string& Y0);
    bool BahnVerschwindet(const TKonturAufruf& A);
    void UnerreichteWaendeMelden(const TKonturAufruf& A);
    std::string EngstelleMitKorrektur(const TKonturAufruf& A);
    std::string WandStrecke(const toolpath::TUnerreichteStrecke& S, const TKonturAufruf& A) const;
    void DurchgangNachfuehren(int P);
    // The heading line of a warning about an element of the contour being written: tool label,
    // level, contour and element (Art "Objekt", "Objekt(Gerade)", ... in the wording of the language).
    std::string ObjektWarnung(const std::string& Art, const TKonturAufruf& A, int Index) const;
    // A tool of the table whose diameter cell is no usable diameter: every contour of the level
    // that pass W would cut with it is named as left out (first copy only).
    void OhneDurchmesserAbweisen(int W, const std::string& Zelle);

    // The last check (section_check.cpp).
    struct TSchlussErgebnis;
    struct TAbschnitt; // the lines of a section with the element each was written for
    bool Pruefend = false;
    std::unique_ptr<TAbschnittsLeser> Leser;
    int GeschriebenesElement() const;
    void KonturSchreiben(const TKonturAufruf& A);
    bool KonturGeprueftSchreiben(const TKonturAufruf& A);
    TSchlussErgebnis SchlussPruefen(const TAbschnitt& Abschnitt, const TKonturAufruf& A);
    void TaschenWaendeMelden(const TSchlussErgebnis& Ergebnis, const TKonturAufruf& A);
    std::string KopieText() const;
    // The pocket paths to write for the tool of the table: the selection's own when they were
    // cleared for its diameter (or none can be cleared for it), else cleared anew for it (once a run).
    const TEntityListe* TaschenFuerWerkzeug(const TEbeneData& Ebene, const TSelectListData& Sel, int W,
                                           Extended Durchmesser, const std::string& Bezeichnung);
    // A pocket cleared anew on copies: its paths, and the selection's own tool paths as the clearing
    // leaves them (emptied where islands reaching the wall made the path along it the clearing's).
    struct TNeueTasche {
        const TSelectListData* Selektion = nullptr;
        int Werkzeug = 0;
        Extended Durchmesser = 0;
        drawing::TEntityListePtr Liste;
        bool Eigene = false; // the selection's own paths fit the tool
        std::array<drawing::TEntityListePtr, 3> Bahnen;
    };
    TNeueTasche TascheFreiraeumen(const TEbeneData& Ebene, const TSelectListData& Sel, bool Inseln,
                                  const std::string& Bezeichnung) const;
    bool InselAbhilfe(const TKonturAufruf& A);
    // While the clearing with islands is tried as a remedy: the tool paths of the selection it leaves.
    const std::array<drawing::TEntityListePtr, 3>* InselVersuch = nullptr;
    // The tool path of pass W of a selection whose pocket was cleared anew for the tool of the table;
    // null where it was not.
    const TEntityListe* NeueBahn(const TSelectListData& Sel, int W) const;
    std::vector<TNeueTasche> NeueTaschen;
    std::string SchlussWarnung(const TSchlussErgebnis& Ergebnis, const TKonturAufruf& A);
    // The first line of a warning about the section being written (tool, level, contour).
    std::string Kopfzeile(const TKonturAufruf& A) const;
    std::string OrtText(Extended X, Extended Y, Extended Zmm, const TKonturAufruf& A) const;
    // Remedies for a contour left out: each candidate tried with the same writing and checks, only
    // those that pass named.
    struct TVersuch {
        bool Mittig = false, Tangential = false, AlsG40 = false;
        std::string Werkzeug;  // another tool of the table
        Extended Durchmesser = 0; // a stated diameter for the level's tool
    };
    // Where the last check found the fault of the contour being left out: the tool centre where it
    // cuts into a part (and the picked contour it cuts into), or the programmed point where the
    // control stops. Set outside trials, taken by the remedies of that contour.
    struct TFehlerstelle {
        bool Bekannt = false;
        Extended X = 0, Y = 0, Z = 0;
        int Ebene = 0, Selektion = 0; // 0: no cut into a picked contour (the control refuses)
    };
    TFehlerstelle Fehlerstelle;
    void MerkeFehlerstelle(const TSchlussErgebnis& Ergebnis);
    bool Versuchslauf = false;
    struct TVersuchsRahmen;
    struct TKopieNennung;
    int WandMeldungen = 0; // warnings of walls left standing (behind a neck, beside an island), also in trials
    // The outcome of one trial: passed, and whether it left walls behind a neck standing.
    struct TVersuchsErgebnis {
        bool Bestanden = false;
        bool WaendeStehen = false;
    };
    TVersuchsErgebnis Versuch(const TKonturAufruf& A, const TVersuch& V);
    std::string Abhilfen(const TKonturAufruf& A);
    // The end of a warning about a contour left out: the sentence and the remedies tried.
    std::string NichtBearbeitet(const TKonturAufruf& A);
    // The step of a long run the window is told about; a stop asked for there ends the run.
    void Fortschritt(const std::string& Text);
    // Work done within a step (an element written, a line read back): every so many units the window
    // is told the step again, so that it can show its progress and take a stop also while one long
    // contour is written. Counted, not timed; nothing before the first step of a run.
    void Arbeit();
    std::string FortschrittText;
    std::size_t ArbeitSeitFortschritt = 0;
    // Results of the last check of the first copy per selection and tool in this run: a copy left
    // out for the same reason as the first is not warned about again.
    struct TErsteKopie {
        const TSelectListData* Selektion = nullptr;
        int Werkzeug = 0;
        bool Ok = true;
        bool Schnitt = false; // left out for a cut into a part (else the control refused it)
    };
    std::vector<TErsteKopie> Geprueft;
};

// Whole-part rounding of a plunge-step quotient: to two decimals first, then to a whole number
// with halves to even; its absolute value and at least 1.
int EintauchSchritte(Extended Quotient);

// The question interface handed to the tool-path engine while a program is generated: its
// warnings (with their TWarnungsArt) join the writer's WarnungsListe, to be shown together at
// the end; questions, language texts and the error report go to the window.
class TNCWarnungsSammler : public toolpath::IRueckfrage {
public:
    TNCWarnungsSammler(TNCSchreiber& Schreiber_, toolpath::IRueckfrage* Fenster_)
        : Schreiber(Schreiber_), Fenster(Fenster_)
    {
    }
    int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int StandardErgebnis, int Links,
              int Oben) override;
    void Warnung(toolpath::TWarnungsArt Art, const std::string& Text) override;
    std::string GetSprachText(int Nummer, const std::string& Deutsch) const override;
    void FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung) override;
    void ProcessMessages() override;
    // The kinds of the engine warnings collected, in order.
    std::vector<toolpath::TWarnungsArt> Arten;

private:
    TNCSchreiber& Schreiber;
    toolpath::IRueckfrage* Fenster;
};

} // namespace veltocam::nc
