#include <algorithm>
#include <charconv>
#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "nc/writer/block_run.h"
#include "nc/writer/section_check.h"
#include "platform/numbers.h"
#include "platform/utilities.h"
#include "toolpath/cnc_types.h"
#include "toolpath/band_reach.h"
#include "toolpath/compensated_leads.h"
#include "toolpath/control_check.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/selection_checks.h"
#include "toolpath/tool_band.h"

namespace veltocam::nc {

using drawing::TEntityListe;
using toolpath::FormatiereText;

namespace {


std::string Nummer(int N) { return std::to_string(N); }

const char* ObjektArt(const TIntDxfEntity& El)
{
    return El.Art == drawing::entity_art::Linie   ? "Objekt(Gerade)"
           : El.Art == drawing::entity_art::Kreis ? "Objekt(Kreis)"
                                                  : "Objekt(Bogen)";
}

// The circle a band's circle was offset from: the contour part of Kontur when it is one circle
// about the same centre. Null otherwise.
const TIntDxfEntity* GezeichneterKreis(const TEntityListe& Kontur, const TIntDxfEntity& BandKreis)
{
    const TIntDxfEntity* kreis = nullptr;
    for (const auto& e : Kontur) {
        if ((e->Flags & (drawing::entity_flags::Einstieg | drawing::entity_flags::Ausstieg)) != 0)
            continue;
        if (kreis != nullptr || e->Art != drawing::entity_art::Kreis || e->Typ == drawing::cnc_entity_type::Bohrung)
            return nullptr;
        kreis = e.get();
    }
    if (kreis == nullptr ||
        !drawing::PunktGleich(kreis->P1.X, kreis->P1.Y, BandKreis.P1.X, BandKreis.P1.Y, Extended(0.001L)))
        return nullptr;
    return kreis;
}

// The circle of no radius in a band: where the offset of a hole left the tool standing at its centre.
const TIntDxfEntity* KreisOhneRadius(const TEntityListe& Band)
{
    for (const auto& e : Band)
        if (e->Art == drawing::entity_art::Kreis && e->P2.X < Extended(0.001L) &&
            (e->Flags & (drawing::entity_flags::Einstieg | drawing::entity_flags::Ausstieg)) == 0)
            return e.get();
    return nullptr;
}

// Under "als G40" the offset lets the tool-centre circle of a hole hardly wider than the tool
// (a radius of at most half a millimetre) collapse into the hole's centre. Written so, the tool
// would stand in the middle and cut the hole to its own diameter: the band gets the tool-centre
// circle the drawn hole allows instead, about the same centre and from the same start angle, where
// its lead moves end. Null where the band needs no such circle (or the hole leaves the tool no
// circle at all: the offset has no radius below 0.01 mm).
drawing::TEntityListePtr BandMitWerkzeugKreis(const TEntityListe& Band, const TEntityListe& Kontur,
                                              drawing::KonturType Typ, Extended Radius)
{
    const TIntDxfEntity* mitte = KreisOhneRadius(Band);
    const TIntDxfEntity* loch = mitte != nullptr ? GezeichneterKreis(Kontur, *mitte) : nullptr;
    if (loch == nullptr || !toolpath::IstKonkav(*loch, Typ) || loch->P2.X - Radius < Extended(0.01L))
        return nullptr;
    drawing::TEntityListePtr band = drawing::KopiereEntityListe(&Band);
    for (std::size_t i = 0; i < Band.size(); ++i)
        if (Band[i].get() == mitte)
            (*band)[i]->P2.X = loch->P2.X - Radius;
    return band;
}

} // namespace

std::string TNCSchreiber::Kopfzeile(const TKonturAufruf& A) const { return ObjektWarnung("Objekt", A, 0); }

TNCSchreiber::TNCSchreiber(TNCAusgabe& NC_, const toolpath::TKonturEinstellungen& Kontur_,
                           const TNCSchreibEinstellungen& E_, const toolpath::IWerkzeugTabelle* Werkzeuge_,
                           toolpath::IRueckfrage* Rueckfrage_, INCZeilenZiel& Ausgabe_)
    : Weiche(&Ausgabe_), NC(NC_), Kontur(Kontur_), E(E_), Werkzeuge(Werkzeuge_), Rueckfrage(Rueckfrage_),
      Ausgabe(Weiche)
{
    SetzeZyklusDataArray(ZyklusData, NC.Einstellungen.ComboBoxBMFunktionen);
}

void TNCSchreiber::NeuerLauf()
{
    Z = CNCErstellZustand{};
    SetzeZyklusDataArray(ZyklusData, NC.Einstellungen.ComboBoxBMFunktionen);
    Z.PositionsToleranz = platform::StrToFloatSicher(F(0.2L));
    Z.AnfahrAbstand = platform::StrToFloatSicher(NC.Einstellungen.ZEditBZOffset);
    WarnungsListe.clear();
    AktWerkzeug.clear();
    BenutzteWerkzeuge.clear();
    Geprueft.clear();
    NeueTaschen.clear();
    FortschrittText.clear();
    ArbeitSeitFortschritt = 0;
}

std::string TNCSchreiber::Sprache(int Nummer_, const std::string& Deutsch) const
{
    return Rueckfrage != nullptr ? Rueckfrage->GetSprachText(Nummer_, Deutsch) : Deutsch;
}

std::string TNCSchreiber::ObjektWarnung(const std::string& Art, const TKonturAufruf& A, int Index) const
{
    static const std::pair<const char*, int> arten[] = {{"Objekt", 1201},
                                                       {"Objekt(Gerade)", 1202},
                                                       {"Objekt(Bogen)", 1203},
                                                       {"Objekt(Kreis)", 1204},
                                                       {"Objekt(Bohrung)", 1205}};
    std::string art = Art;
    for (const auto& [deutsch, nr] : arten)
        if (Art == deutsch)
            art = Sprache(nr, deutsch);
    return FormatiereText(Sprache(1200, "%s, Ebene %s die Kontur Nr. %s , %s %s"),
                          {A.WerkzeugText, Nummer(A.EbeneNr), Nummer(A.SelektionNr), art, Nummer(Index + 1) + CRLF});
}

void TNCSchreiber::Kommentar(const std::string& Text)
{
    if (E.CheckBoxBALI)
        ZeileAus(NC.NCWorte.BemerkungBeginn + Text + NC.NCWorte.BemerkungEnde);
}

void TNCSchreiber::Hinweis(const std::string& Text)
{
    if (E.CheckBoxBALI)
        ZeileAus(NC.NCWorte.BemerkungVorspann + Text + NC.NCWorte.BemerkungNachspann);
}

std::string TNCSchreiber::FreierText(const std::string& Text)
{
    const std::string ende(platform::OhneRandLeerzeichen(NC.NCWorte.BemerkungEnde));
    std::string t = Text;
    bool ersetzt = false;
    for (char& c : t) {
        if (c == '\r' || c == '\n' || (!ende.empty() && ende.find(c) != std::string::npos)) {
            c = ' ';
            ersetzt = true;
        }
    }
    if (ersetzt && !Z.FreierTextGewarnt) {
        Z.FreierTextGewarnt = true;
        Warnung(FormatiereText(Sprache(1212, "Ein freier Text (Beschreibung, Werkzeug- oder Dateiname) enthielt das "
                                             "Kommentarende \"%s\" oder einen Zeilenumbruch!"),
                               {ende}) +
                CRLF + Sprache(1213, "Diese Zeichen wurden im CNC Programm durch Leerzeichen ersetzt.") + CRLF);
    }
    return t;
}

// ---- Blocks ----------------------------------------------------------------------------------

void TNCSchreiber::SichereZSatz()
{
    const TNCWorte& w = NC.NCWorte;
    ZeileAus(w.SchrittVorlage + w.G0 + w.Trennzeichen + w.Z + Z.SichereZ + w.SatzEnde);
    Z.LetztesG = w.G0;
    Z.LetztesZ = Z.SichereZ;
}

void TNCSchreiber::Eilgang(const std::string& X, const std::string& Y)
{
    const TNCWorte& w = NC.NCWorte;
    ZeileAus(w.SchrittVorlage + w.G0 + w.Trennzeichen + w.X + X + w.Trennzeichen + w.Y + Y + w.SatzEnde);
}

void TNCSchreiber::ZSatz(Extended Wert)
{
    const TNCWorte& w = NC.NCWorte;
    const std::string z = F(Wert + L->A.OffsetZ);
    if (E.CheckBoxBOCNCC)
        ZeileAus(w.SchrittVorlage + (Z.LetztesG != w.G0 ? w.G0 + w.Trennzeichen : "") + w.Z + z + w.SatzEnde);
    else
        ZeileAus(w.SchrittVorlage + w.G0 + w.Trennzeichen + w.Z + z + w.SatzEnde);
    Z.LetztesG = w.G0;
    Z.LetztesZ = z;
}

// The rapid to (X, Y) between the "Vor G0" and "Nach G0" templates.
void TNCSchreiber::Anfahrt(const std::string& X, const std::string& Y)
{
    const TNCWorte& w = NC.NCWorte;
    // Where the tool stands in Z is unknown at the start of a program and after a tool change:
    // it goes to the safe height before it travels in X and Y.
    if (!Z.ZPositioniert && !NurXY()) {
        SichereZSatz();
        Z.ZPositioniert = true;
    }
    AddMemoStringlistBefehle(E.MemoVorG0, Z.Ebene, kontext::VorG0);
    if (E.CheckBoxBOCNCC) {
        std::string s = w.SchrittVorlage;
        if (Z.LetztesG != w.G0)
            s += w.G0 + w.Trennzeichen;
        if (Z.LetztesX != X)
            s += w.X + X + w.Trennzeichen;
        if (Z.LetztesY != Y)
            s += w.Y + Y;
        if (s.size() > w.SchrittVorlage.size())
            ZeileAus(RechtsGetrimmt(s) + w.SatzEnde);
    } else {
        Eilgang(X, Y);
    }
    Z.LetztesG = w.G0;
    Z.LetztesX = X;
    Z.LetztesY = Y;
    AddMemoStringlistBefehle(E.MemoNachG0, Z.Ebene, kontext::NachG0);
}

bool TNCSchreiber::StartGleich(const std::string& X, const std::string& Y) const
{
    return drawing::PunktGleich(platform::StrToFloatSicher(X), platform::StrToFloatSicher(Y),
                                platform::StrToFloatSicher(L->PosX), platform::StrToFloatSicher(L->PosY),
                                Z.PositionsToleranz);
}

void TNCSchreiber::StartPruefung(const TIntDxfEntity& El, int Index, const std::string& Xs, const std::string& Ys,
                                 bool Bogen)
{
    if (NurXY() || StartGleich(Xs, Ys))
        return;
    if (L->WarnungenErlaubt && Z.Selektion->Knopf != 1 && Z.ErsteKopie) {
        Warnung(ObjektWarnung(Bogen ? "Objekt(Bogen)" : "Objekt(Gerade)", L->A, Index) +
                Sprache(1214, "konnte nicht korrekt abgefahren werden!") + CRLF +
                Sprache(1215, "Startposition des Objekts weicht von der aktuellen XY Position ab!") + CRLF +
                Sprache(1216, "Z-Achse musste zwischendurch auf Sicherheitsposition gefahren werden!") + CRLF);
        L->WarnungenErlaubt = false;
    }
    SichereZSatz();
    AddMemoStringlistBefehle(E.MemoVorG0, Z.Ebene, kontext::VorG0);
    Eilgang(Xs, Ys);
    L->PosX = Xs;
    L->PosY = Ys;
    AddMemoStringlistBefehle(E.MemoNachG0, Z.Ebene, kontext::NachG0);
    Z.LetztesG = NC.NCWorte.G0;
    Z.LetztesX = Xs;
    Z.LetztesY = Ys;
    Z.LetztesZ = Z.SichereZ;
    if (L->HelixKontur) {
        drawing::EntityStartZ(El, Z.AktZ);
        L->GespeichertZ = Z.AktZ;
    } else {
        Z.AktZ = L->GespeichertZ;
    }
    AddEintauchverfahren();
    L->VorschubFaellig = true;
}

void TNCSchreiber::GeradenSatz(const TIntDxfEntity& El, int Index, const std::string& Komp, const std::string& Zp,
                               const std::string& Zo)
{
    const TNCWorte& w = NC.NCWorte;
    const TBewegungsWerte b = NC.GetLineGBefehlWerte(El, L->A.OffsetX, L->A.OffsetY);
    StartPruefung(El, Index, b.StartX, b.StartY, false);
    const bool f = L->VorschubFaellig && !w.F.empty();
    const std::string fo = f ? w.F + Z.FraesVorschub : "";
    const std::string fp = f ? w.Trennzeichen + fo : "";
    if (E.CheckBoxBOCNCC) {
        std::string s = w.SchrittVorlage;
        if (Z.LetztesG != w.G1)
            s += w.G1 + w.Trennzeichen;
        s += Komp;
        if (Z.LetztesX != b.EndeX)
            s += w.X + b.EndeX + w.Trennzeichen;
        if (Z.LetztesY != b.EndeY)
            s += w.Y + b.EndeY + w.Trennzeichen;
        s += Zo + fo;
        if (s.size() > w.SchrittVorlage.size())
            ZeileAus(RechtsGetrimmt(s) + w.SatzEnde);
    } else {
        ZeileAus(w.SchrittVorlage + w.G1 + w.Trennzeichen + Komp + w.X + b.EndeX + w.Trennzeichen + w.Y + b.EndeY +
                 Zp + fp + w.SatzEnde);
    }
    Z.LetztesG = w.G1;
    Z.LetztesX = b.EndeX;
    Z.LetztesY = b.EndeY;
    L->PosX = b.EndeX;
    L->PosY = b.EndeY;
    L->VorschubFaellig = false;
}

void TNCSchreiber::BogenSatz(const TIntDxfEntity& El, int Index, const std::string& Komp, const std::string& Zp,
                             const std::string& Zo)
{
    const TNCWorte& w = NC.NCWorte;
    // The turning comes from the arc's direction, never from its tool-path type.
    TBewegungsWerte b = NC.GetArcGBefehlWerte(El, L->A.OffsetX, L->A.OffsetY);
    const std::string& g = b.Uhrzeiger == 1 ? w.G2 : w.G3;
    StartPruefung(El, Index, b.StartX, b.StartY, true);
    const TBogenWerte ij = NC.GetArcIJBefehlWerte(El, b.EndeX, b.EndeY, L->PosX, L->PosY, L->A.OffsetX,
                                                  L->A.OffsetY);
    if (El.Art == drawing::entity_art::Bogen && b.EndeX == L->PosX && b.EndeY == L->PosY && !NurXY() &&
        L->WarnungenErlaubt && Z.Selektion->Art == 1 && Z.ErsteKopie) {
        Warnung(ObjektWarnung("Objekt(Bogen)", L->A, Index) +
                Sprache(1217, "Bei diesen Bogen ist die Start und Endposition gleich!") + CRLF + "X= " + b.EndeX +
                "  Y= " + b.EndeY + CRLF +
                Sprache(1218, "Dieser Bogen wird wahrscheinlich als Vollkreis ausgef\xFChrt?!") + CRLF);
        L->WarnungenErlaubt = false;
    }
    const bool f = L->VorschubFaellig && !w.F.empty();
    const std::string fo = f ? w.F + Z.FraesVorschub : "";
    const std::string fp = f ? w.Trennzeichen + fo : "";
    const std::string s_ = w.Trennzeichen;
    if (E.CheckBoxBOCNCC) {
        std::string s = w.SchrittVorlage;
        if (Z.LetztesG != g)
            s += g + s_;
        s += Komp;
        if (Z.LetztesX != b.EndeX)
            s += w.X + b.EndeX + s_;
        if (Z.LetztesY != b.EndeY)
            s += w.Y + b.EndeY + s_;
        s += Zo;
        s += ij.MitIJ == 1 ? w.I + ij.I + s_ + w.J + ij.J + s_ : w.R + ij.R + s_;
        s += fo;
        ZeileAus(RechtsGetrimmt(s) + w.SatzEnde);
    } else {
        const std::string mitte = ij.MitIJ == 1 ? s_ + w.I + ij.I + s_ + w.J + ij.J : s_ + w.R + ij.R;
        ZeileAus(w.SchrittVorlage + g + s_ + Komp + w.X + b.EndeX + s_ + w.Y + b.EndeY + Zp + mitte + fp + w.SatzEnde);
    }
    Z.LetztesG = g;
    Z.LetztesX = b.EndeX;
    Z.LetztesY = b.EndeY;
    L->PosX = b.EndeX;
    L->PosY = b.EndeY;
    L->VorschubFaellig = false;
}

// ---- Drilling -------------------------------------------------------------------------------

std::string TNCSchreiber::GetVerweilzeitText() const
{
    if (Z.Selektion == nullptr || !(Z.Selektion->Verweilzeit > 0.001))
        return {};
    // Room for the largest double in fixed notation (309 digits) with its six decimals.
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, Z.Selektion->Verweilzeit, std::chars_format::fixed, 6);
    if (r.ec != std::errc())
        return {};
    return platform::EntferneNachkommaNullen(std::string(puffer, r.ptr));
}

void TNCSchreiber::AddVerweilzeitBefehl()
{
    if (NC.Einstellungen.ComboBoxBMFunktionen == MaschinenFunktionHurcoHD3)
        return;
    const std::string t = GetVerweilzeitText();
    if (t.empty())
        return;
    const TNCWorte& w = NC.NCWorte;
    ZeileAus(w.SchrittVorlage + w.G4 + w.Trennzeichen + w.VerweilWert + t + w.SatzEnde);
}

void TNCSchreiber::BohrLoch(const std::string& X, const std::string& Y)
{
    const TNCWorte& w = NC.NCWorte;
    const std::string fp = w.F.empty() ? "" : w.Trennzeichen + w.F + Z.EintauchVorschub;
    Z.AktZ = L->GespeichertZ;
    SichereZSatz();
    if (X != L->PosX || Y != L->PosY) {
        AddMemoStringlistBefehle(E.MemoVorG0, Z.Ebene, kontext::VorG0);
        Eilgang(X, Y);
        AddMemoStringlistBefehle(E.MemoNachG0, Z.Ebene, kontext::NachG0);
    }
    ZeileAus(w.SchrittVorlage + w.G0 + w.Trennzeichen + w.Z + F(Z.AktZ + Z.AnfahrAbstand + L->A.OffsetZ) + w.SatzEnde);
    const std::string z = F(Z.ZustellZ + L->A.OffsetZ);
    ZeileAus(w.SchrittVorlage + w.G1 + w.Trennzeichen + w.Z + z + fp + w.SatzEnde);
    if (Z.Selektion->Verweilzeit > 0.001)
        AddVerweilzeitBefehl();
    L->PosX = X;
    L->PosY = Y;
    Z.LetztesG = w.G1;
    Z.LetztesX = X;
    Z.LetztesY = Y;
    Z.LetztesZ = z;
}

std::string TNCSchreiber::GetBohrZyklusDefinition(int Nr, const std::string& Tiefe, const std::string& WerkzeugWert,
                                                  const std::string& Zustellung, const std::string& Anfahr,
                                                  const std::string& Rueckzug, const std::string& Verweil,
                                                  const std::string& Vorschub, const std::string& Drehzahl)
{
    if (Nr < 1 || Nr > 6 || ZyklusData[static_cast<std::size_t>(Nr)].Aktiv == 0)
        return {};
    const TZyklusData& c = ZyklusData[static_cast<std::size_t>(Nr)];
    const TNCWorte& w = NC.NCWorte;
    std::string s = w.SchrittVorlage + c.Zyklus;
    const auto wort = [&](const std::string& Buchstabe, const std::string& Wert) {
        if (!Buchstabe.empty() && !Wert.empty())
            s += w.Trennzeichen + Buchstabe + Wert;
    };
    wort(c.AdresseZ, Tiefe);
    wort(c.AdresseF, WerkzeugWert);
    wort(c.AdresseD, Zustellung);
    wort(c.AdresseV, Anfahr);
    wort(c.AdresseW, Rueckzug);
    wort(c.AdresseU, Verweil);
    if (c.MitVorschub != 0)
        wort(w.F, Vorschub);
    if (c.MitDrehzahl != 0)
        wort(w.S, Drehzahl);
    return s + w.SatzEnde;
}

std::string TNCSchreiber::GetBohrZyklusAufruf(int Nr, const std::string& X, const std::string& Y,
                                              const std::string& Zt)
{
    if (Nr < 1 || Nr > 6 || ZyklusData[static_cast<std::size_t>(Nr)].Aktiv == 0)
        return {};
    const TZyklusData& c = ZyklusData[static_cast<std::size_t>(Nr)];
    const TNCWorte& w = NC.NCWorte;
    const std::string& s_ = w.Trennzeichen;
    if (!E.CheckBoxBOCNCC) {
        std::string s = w.SchrittVorlage;
        if (!c.Aufruf.empty())
            s += c.Aufruf + s_;
        s += w.X + X + s_ + w.Y + Y;
        if (!NurXY())
            s += s_ + w.Z + Zt;
        return s + w.SatzEnde;
    }
    std::string s = w.SchrittVorlage;
    if (!c.Aufruf.empty() && c.Aufruf != Z.LetztesG)
        s += c.Aufruf + s_;
    if (X != Z.LetztesX)
        s += w.X + X + s_;
    if (Y != Z.LetztesY)
        s += w.Y + Y + s_;
    if (!NurXY() && Zt != Z.LetztesZ)
        s += w.Z + Zt + s_;
    Z.LetztesG = c.Aufruf;
    Z.LetztesX = X;
    Z.LetztesY = Y;
    Z.LetztesZ = Zt;
    return RechtsGetrimmt(s) + w.SatzEnde;
}

void TNCSchreiber::AddBohrZyklusBefehl()
{
    const std::string def = GetBohrZyklusDefinition(Z.ZyklusNr, F(L->ZyklusTiefe + L->A.OffsetZ),
                                                    Z.WerkzeugZustelltiefe, F(L->ZyklusZustellung),
                                                    F(Z.AnfahrAbstand), Z.SichereZ, GetVerweilzeitText(),
                                                    Z.EintauchVorschub, Z.Drehzahl);
    if (!def.empty() && def != Z.ZyklusDefinition) {
        Kommentar("BEGINN Zyklus" + Zyklusname(Z.ZyklusNr));
        ZeileAus(def);
        // Only a written definition changes the modal word; a repeated call then carries
        // only the coordinates that changed.
        Z.LetztesG = ZyklusData[static_cast<std::size_t>(Z.ZyklusNr)].Zyklus;
    }
    Z.ZyklusDefinition = def;
    if (Z.ZyklusNr < 1 || Z.ZyklusNr > 6 || ZyklusData[static_cast<std::size_t>(Z.ZyklusNr)].Aktiv == 0) {
        // The hole cannot be written; say so instead of leaving it out silently.
        Warnung(ObjektWarnung("Objekt(Bohrung)", L->A, 0) +
                FormatiereText(Sprache(1219, "Bohrzyklus %s ist nicht definiert, die Bohrung X= %s  Y= %s fehlt im CNC "
                                             "Programm!"),
                               {Nummer(Z.ZyklusNr), L->PosX, L->PosY}) +
                CRLF);
        return;
    }
    const std::string aufruf = GetBohrZyklusAufruf(Z.ZyklusNr, L->PosX, L->PosY, F(Z.AktZ + L->A.OffsetZ));
    if (!aufruf.empty())
        ZeileAus(aufruf);
}

// ---- Direction templates --------------------------------------------------------------------

void TNCSchreiber::AchsRichtungPruefen(const TKonturAufruf& A)
{
    int r = 0;
    const TEntityListe& l = *Z.Elemente;
    const auto nahe = [](Extended W, Extended Z_) { return std::fabs(W - Z_) <= 0.5L; };
    for (std::size_t i = 0; i < l.size(); ++i) {
        const TIntDxfEntity& e = *l[i];
        const int n = static_cast<int>(i);
        if (e.Art != drawing::entity_art::Linie) {
            Warnung(ObjektWarnung("Objekt", A, n) + Sprache(1220, "Warnung: es sind Bogen/Kreis Objekte selektiert!"));
            continue;
        }
        Extended w = 0;
        drawing::EntityWinkelEnde(e, w);
        w = std::fmod(w, 360.0L);
        if (w < 0)
            w += 360;
        const bool xLinie = nahe(w, 0) || nahe(w, 360) || nahe(w, 180);
        const bool yLinie = nahe(w, 90) || nahe(w, 270);
        if (xLinie && (r == 0 || r == 1))
            r = 1;
        else if (yLinie && (r == 0 || r == 2))
            r = 2;
        else
            Warnung(ObjektWarnung("Objekt(Gerade)", A, n) +
                    Sprache(1221, "Warnung: es sind schr\xE4ge Geraden selektiert!"));
    }
    if (r != Z.AchsRichtung) {
        Z.AchsRichtung = r;
        if (r == 1)
            AddMemoStringlistBefehle(E.MemoVorRX, Z.Ebene, kontext::VorRX);
        else if (r == 2)
            AddMemoStringlistBefehle(E.MemoVorRY, Z.Ebene, kontext::VorRY);
    }
}

// ---- The selection --------------------------------------------------------------------------

// A contour the tool cannot follow: a circle of no radius, or, under G41/G42, a concave
// arc or circle not wider than the tool, whose tool-centre path vanishes (the control refuses it
// or the tool cuts into the part beside it), or a step shorter than the tool can follow. It is
// warned about and not written at all.
bool TNCSchreiber::BahnVerschwindet(const TKonturAufruf& A)
{
    const bool g41g42 = A.KonturTyp == drawing::kontur_type::G41 || A.KonturTyp == drawing::kontur_type::G42;
    // Under "als G40" the band is the tool-centre path. It vanished where the offset found no room
    // anywhere (a hole or slot narrower than the tool); a concave arc smaller than the tool beside
    // other elements does not make it vanish: the band passes round it and leaves its corner at
    // the tool radius.
    const bool alsG40Band = g41g42 && Z.AlsG40 && Z.KorrigierteKontur != nullptr;
    const bool korrigiert = g41g42 && !Z.AlsG40;
    if (alsG40Band && std::any_of(Z.Elemente->begin(), Z.Elemente->end(), [](const auto& E) {
            return (E->Flags & toolpath::BandOhneVersatz) != 0;
        })) {
        Warnung(ObjektWarnung("Objekt", A, 0) +
                FormatiereText(Sprache(1222, "Das Werkzeug (Durchmesser %s mm) passt nirgends in die Kontur, die "
                                             "Werkzeugbahn verschwindet!"),
                               {platform::RealZuFestText(2 * Z.WerkzeugRadius, 2)}) +
                CRLF + NichtBearbeitet(A) + CRLF);
        return true;
    }
    constexpr Extended kleinsterRadius = 0.001L;
    int index = 0;
    for (const auto& el : *Z.Elemente) {
        const bool bogen = el->Art == drawing::entity_art::Bogen ||
                           (el->Art == drawing::entity_art::Kreis && A.KonturTyp != drawing::kontur_type::Bohren);
        const bool fuehrung = (el->Flags & (drawing::entity_flags::Einstieg | drawing::entity_flags::Ausstieg)) != 0;
        const Extended r = el->P2.X;
        // A full circle of no radius: the tool would stand where the hole is and cut it to its own
        // size. (Arcs of no radius are corner points; they are left out of the path.)
        const bool ohneRadius = el->Art == drawing::entity_art::Kreis && bogen && r < kleinsterRadius;
        const bool zuEng = bogen && korrigiert && !fuehrung && toolpath::IstKonkav(*el, A.KonturTyp) &&
                           r - Z.WerkzeugRadius < kleinsterRadius;
        // A hole: the control starts compensation with a line longer than the radius that must
        // lie inside the circle the tool centre may reach (radius r - R), unless the lead runs
        // above the part and the tool goes down beside the wall.
        const bool ohneEinfahrt = !zuEng && korrigiert && !Z.AlsG40 && !fuehrung &&
                                  A.Einschwenk != einschwenk::GeradeTangential && el->Art == drawing::entity_art::Kreis &&
                                  toolpath::IstKonkav(*el, A.KonturTyp) && 2 * (r - Z.WerkzeugRadius) <= Z.WerkzeugRadius;
        if (ohneEinfahrt) {
            Warnung(ObjektWarnung("Objekt(Kreis)", A, index) +
                    FormatiereText(Sprache(1223, "Die Bohrung (Durchmesser %s mm) ist zu klein, um das Werkzeug "
                                                 "(Durchmesser %s mm) mit Radiuskorrektur einzufahren!"),
                                   {platform::RealZuFestText(2 * r, 2), platform::RealZuFestText(2 * Z.WerkzeugRadius, 2)}) +
                    CRLF + NichtBearbeitet(A) + CRLF);
            return true;
        }
        if (ohneRadius || zuEng) {
            // Under "als G40" the circle is the band's; the warning names the hole as drawn.
            const TIntDxfEntity* gezeichnet =
                alsG40Band && ohneRadius ? GezeichneterKreis(*Z.KorrigierteKontur, *el) : nullptr;
            const Extended d = 2 * (gezeichnet != nullptr ? gezeichnet->P2.X : r);
            Warnung(ObjektWarnung(el->Art == drawing::entity_art::Kreis ? "Objekt(Kreis)" : "Objekt(Bogen)", A, index) +
                    FormatiereText(Sprache(1224, "Das Werkzeug (Durchmesser %s mm) passt nicht in den Bogen "
                                                 "(Durchmesser %s mm), die Werkzeugbahn verschwindet!"),
                                   {platform::RealZuFestText(2 * Z.WerkzeugRadius, 2), platform::RealZuFestText(d, 2)}) +
                    CRLF + NichtBearbeitet(A) + CRLF);
            return true;
        }
        ++index;
    }
    // A concave arc wider than the tool that meets its neighbours at an angle (a rounded corner
    // made as large as the tool with its ends kept): where their offsets cut the arc's offset off,
    // the control cannot bring the tool to it and refuses the program.
    if (korrigiert)
        for (const int i : toolpath::UnerreichbareBoegen(*Z.Elemente, A.KonturTyp, Z.WerkzeugRadius)) {
            Warnung(ObjektWarnung("Objekt(Bogen)", A, i) +
                    FormatiereText(Sprache(1225, "Das Werkzeug (Durchmesser %s mm) erreicht den Bogen (Durchmesser %s "
                                                 "mm) zwischen seinen Nachbarn nicht; mit Radiuskorrektur kann die "
                                                 "Steuerung ihn nicht ausfahren!"),
                                   {platform::RealZuFestText(2 * Z.WerkzeugRadius, 2),
                                    platform::RealZuFestText(2 * (*Z.Elemente)[static_cast<std::size_t>(i)]->P2.X, 2)}) +
                    CRLF + NichtBearbeitet(A) + CRLF);
            return true;
        }
    // A line shorter than the tool allows between an outer and an inner corner (a small step in an
    // outline): the offset of the element beyond the inner corner cuts the line's offset off before
    // it begins, and the control cannot follow the step. It is left out in every duplicated copy;
    // the first copy's warning names the largest tool the control takes along it.
    if (korrigiert) {
        const std::vector<int> kanten = toolpath::UnerreichbareKanten(*Z.Elemente, A.KonturTyp, Z.WerkzeugRadius);
        if (kanten.empty())
            return false;
        if (!A.WarnungenErlaubt || !Z.ErsteKopie)
            return true;
        Warnung(ObjektWarnung("Objekt(Gerade)", A, kanten.front()) +
                FormatiereText(Sprache(1226, "Das Werkzeug (Durchmesser %s mm) erreicht die Kante zwischen einer "
                                             "Au\xDF" "en- und einer Innenecke nicht; mit Radiuskorrektur kann die "
                                             "Steuerung der Stufe nicht folgen und schneidet in das Teil!"),
                               {platform::RealZuFestText(2 * Z.WerkzeugRadius, 2)}) +
                CRLF + NichtBearbeitet(A) + CRLF);
        return true;
    }
    return false;
}

// Under "als G40" the band is written as it is. Where it jumped across a neck narrower than the
// tool it leaves the walls behind the neck standing: the contour is still cut, and the warning
// names each stretch of wall the tool does not reach.
void TNCSchreiber::UnerreichteWaendeMelden(const TKonturAufruf& A)
{
    if (!Z.AlsG40 || Z.KorrigierteKontur == nullptr || !A.WarnungenErlaubt || !Z.ErsteKopie ||
        (A.KonturTyp != drawing::kontur_type::G41 && A.KonturTyp != drawing::kontur_type::G42))
        return;
    for (const toolpath::TUnerreichteStrecke& s :
         toolpath::UnerreichteStrecken(*Z.KorrigierteKontur, *Z.Elemente, A.KonturTyp, Z.WerkzeugRadius)) {
        ++WandMeldungen;
        Warnung(ObjektWarnung(ObjektArt(*(*Z.KorrigierteKontur)[static_cast<std::size_t>(s.Element)]), A, s.Element) +
                FormatiereText(Sprache(1227, "Warnung: das Werkzeug (Durchmesser %s mm) passt nicht durch eine "
                                             "Engstelle der Kontur, die Wand dahinter wird nicht bearbeitet!"),
                               {platform::RealZuFestText(2 * Z.WerkzeugRadius, 2)}) +
                CRLF + FormatiereText(Sprache(1228, "Stehen bleibt die Wand %s"), {WandStrecke(s, A)}) + CRLF);
    }
}

std::string TNCSchreiber::WandStrecke(const toolpath::TUnerreichteStrecke& S, const TKonturAufruf& A) const
{
    return FormatiereText(Sprache(1229, "von X= %s  Y= %s \xFC" "ber X= %s  Y= %s bis X= %s  Y= %s"),
                          {F(S.X1 + A.OffsetX), F(S.Y1 + A.OffsetY), F(S.XW + A.OffsetX), F(S.YW + A.OffsetY),
                           F(S.X2 + A.OffsetX), F(S.Y2 + A.OffsetY)});
}

// Under G41/G42 the control moves the tool one radius beside every programmed element. Through a
// neck narrower than the tool that path comes nearer than the radius to the wall across the neck:
// the tool cuts into the part there, or a control that checks for it refuses the program. The
// tool band, offset as the geometry allows, does not pass such a neck; where it leaves walls the
// tool fits against untouched, this is the warning that names them (empty where there are none).
// "als G40" writes the band: it cuts the contour up to the neck. A band that does not keep to this
// tool's radius (built for another diameter) proves nothing.
std::string TNCSchreiber::EngstelleMitKorrektur(const TKonturAufruf& A)
{
    if (Z.WerkzeugBand == nullptr || !(Z.WerkzeugRadius > 0) ||
        !toolpath::BandImWerkzeugRadius(*Z.Elemente, *Z.WerkzeugBand, Z.WerkzeugRadius))
        return {};
    const std::vector<toolpath::TUnerreichteStrecke> strecken =
        toolpath::UnerreichteStrecken(*Z.Elemente, *Z.WerkzeugBand, A.KonturTyp, Z.WerkzeugRadius);
    if (strecken.empty())
        return {};
    const int erstes = strecken.front().Element;
    std::string text =
        ObjektWarnung(ObjektArt(*(*Z.Elemente)[static_cast<std::size_t>(erstes)]), A, erstes) +
        FormatiereText(Sprache(1230, "Das Werkzeug (Durchmesser %s mm) passt nicht durch eine Engstelle der Kontur; "
                                     "mit Radiuskorrektur schneidet die Steuerung dort in das Teil!"),
                       {platform::RealZuFestText(2 * Z.WerkzeugRadius, 2)}) +
        CRLF;
    for (const toolpath::TUnerreichteStrecke& s : strecken)
        text += FormatiereText(Sprache(1231, "Hinter der Engstelle liegt die Wand %s"), {WandStrecke(s, A)}) + CRLF;
    return text;
}

bool TNCSchreiber::ErstelleKonturCNC(const TKonturAufruf& A)
{
    const TKopieNennung nennung(*this);
    Z.Engstelle.clear();
    if (Z.Elemente == nullptr || Z.Elemente->empty() || Z.Selektion == nullptr || Z.Ebene == nullptr)
        return true;
    const bool g41g42 = A.KonturTyp == drawing::kontur_type::G41 || A.KonturTyp == drawing::kontur_type::G42;
    // Under "als G40" the band of a hole hardly wider than the tool gets the tool-centre circle the
    // hole allows; the call writes that copy and hands the band back as it was.
    struct BandZurueck {
        const TEntityListe*& Ziel;
        const TEntityListe* Wert;
        ~BandZurueck() { Ziel = Wert; }
    } bandZurueck{Z.Elemente, Z.Elemente};
    drawing::TEntityListePtr werkzeugKreis;
    if (g41g42 && Z.AlsG40 && Z.KorrigierteKontur != nullptr) {
        werkzeugKreis = BandMitWerkzeugKreis(*Z.Elemente, *Z.KorrigierteKontur, A.KonturTyp, Z.WerkzeugRadius);
        if (werkzeugKreis)
            Z.Elemente = werkzeugKreis.get();
    }
    if (BahnVerschwindet(A))
        return false;
    // "als G40" writes the tool band, whose lead moves are built where the contour starts and
    // joined to the band there: at an inner corner they lie in the part. Such a contour is left
    // out, as under G41/G42.
    if (g41g42 && Z.AlsG40 && Z.KorrigierteKontur != nullptr && !NurXY()) {
        const std::size_t n = Z.Elemente->size();
        const bool tangential = A.Einschwenk == einschwenk::GeradeTangential;
        // The straight tangential lead runs above the part up to the plunge and from the retract on.
        const std::size_t von = tangential ? 2 : 0;
        const std::size_t bis = tangential ? n - 3 : n - 1;
        if (n >= von + 1 && !toolpath::BandFuehrungenFrei(*Z.Elemente, von, bis, *Z.KorrigierteKontur, Z.WerkzeugRadius)) {
            Warnung(ObjektWarnung("Objekt", A, 0) +
                    FormatiereText(Sprache(1232, "Die Ein- oder Ausfahrt ohne Radiuskorrektur (als G40) schneidet mit "
                                                 "dem Werkzeug (Durchmesser %s mm) in das Teil!"),
                                   {platform::RealZuFestText(2 * Z.WerkzeugRadius, 2)}) +
                    CRLF + NichtBearbeitet(A) + CRLF);
            return false;
        }
    }
    UnerreichteWaendeMelden(A);
    // Under G41/G42 the lead moves are written so that the control can reach them; the call
    // works on its own copy while the selection's lists stay as they are.
    drawing::TEntityListePtr fuehrungen;
    const TEntityListe* original = Z.Elemente;
    if (g41g42 && !Z.AlsG40 && !NurXY()) {
        // The band found a neck: the reason to give when the last check finds the contour cut into
        // the part. Without the last check the neck alone leaves it out.
        Z.Engstelle = EngstelleMitKorrektur(A);
        if (!Z.Engstelle.empty() && !SchlussPruefung) {
            if (A.WarnungenErlaubt && Z.ErsteKopie)
                Warnung(Z.Engstelle + NichtBearbeitet(A) + CRLF);
            return false;
        }
        fuehrungen = drawing::KopiereEntityListe(Z.Elemente);
        bool ergaenzt = toolpath::ErgaenzeBogenFuehrungen(*fuehrungen, A.KonturTyp);
        if (A.Einschwenk <= einschwenk::Bogen)
            ergaenzt = toolpath::ErgaenzeGeradeFuehrungen(*fuehrungen, A.KonturTyp) || ergaenzt;
        const toolpath::TFuehrungsAnpassung f =
            toolpath::MacheFuehrungenErreichbar(*fuehrungen, A.KonturTyp, Z.WerkzeugRadius);
        if (f.Unerreichbar && !Z.Engstelle.empty()) {
            // The neck is the better reason.
            if (A.WarnungenErlaubt && Z.ErsteKopie)
                Warnung(Z.Engstelle + NichtBearbeitet(A) + CRLF);
            return false;
        }
        if (f.Unerreichbar) {
            Warnung(ObjektWarnung("Objekt", A, 0) +
                    FormatiereText(Sprache(1233, "Keine Ein- oder Ausfahrt mit Radiuskorrektur passt neben die Kontur, "
                                                 "ohne dass das Werkzeug (Durchmesser %s mm) in das Teil schneidet oder "
                                                 "Wand stehen l\xE4sst!"),
                                   {platform::RealZuFestText(2 * Z.WerkzeugRadius, 2)}) +
                    CRLF + NichtBearbeitet(A) + CRLF);
            return false;
        }
        if (f.Geaendert || ergaenzt)
            Z.Elemente = fuehrungen.get();
    }
    // Arcs of no radius (corner points of a path) are not written: a control refuses them.
    const auto ohneRadius = [](const auto& E) {
        return E->Art == drawing::entity_art::Bogen && E->P2.X < Extended(0.001L);
    };
    if (std::any_of(Z.Elemente->begin(), Z.Elemente->end(), ohneRadius)) {
        drawing::TEntityListePtr ohne = drawing::KopiereEntityListe(Z.Elemente);
        ohne->erase(std::remove_if(ohne->begin(), ohne->end(), ohneRadius), ohne->end());
        fuehrungen = std::move(ohne);
        Z.Elemente = fuehrungen.get();
        if (Z.Elemente->empty()) {
            Z.Elemente = original;
            return true;
        }
    }
    struct ElementeZurueck {
        const TEntityListe*& Ziel;
        const TEntityListe* Wert;
        ~ElementeZurueck() { Ziel = Wert; }
    } elementeZurueck{Z.Elemente, original};
    return KonturGeprueftSchreiben(A);
}

// The blocks of the prepared list Z.Elemente, every pass.
void TNCSchreiber::KonturSchreiben(const TKonturAufruf& A)
{
    TLauf lauf;
    lauf.A = A;
    lauf.WarnungenErlaubt = A.WarnungenErlaubt;
    TLauf* vorher = L;
    L = &lauf;
    struct Zurueck {
        TLauf*& Ziel;
        TLauf* Wert;
        ~Zurueck() { Ziel = Wert; }
    } zurueck{L, vorher};

    const TSelectListData& sel = *Z.Selektion;
    const TIntDxfEntity& erstes = *Z.Elemente->front();
    Extended x0 = 0, y0 = 0;
    if (A.KonturTyp == drawing::kontur_type::Bohren &&
        (erstes.Art == drawing::entity_art::Kreis || erstes.Art == drawing::entity_art::Bogen ||
         erstes.Art == drawing::entity_art::Punkt)) {
        x0 = erstes.P1.X;
        y0 = erstes.P1.Y;
    } else {
        drawing::EntityStartPunkt(erstes, x0, y0);
    }
    const std::string X0 = F(x0 + A.OffsetX), Y0 = F(y0 + A.OffsetY);

    // Cycle mode.
    const bool zyklus = A.KonturTyp == drawing::kontur_type::Bohren && sel.Zyklus != 0 &&
                        !(A.WerkzeugArt == 3 && (sel.Zyklus < 1 || sel.Zyklus > 2));
    if (!zyklus) {
        if (Z.ZyklusAktiv) {
            Kommentar("ENDE Zyklus" + Zyklusname(Z.ZyklusNr));
            if (!NurXY()) {
                SichereZSatz();
                Z.ZPositioniert = true;
            }
        }
        Z.ZyklusDefinition.clear();
        Z.ZyklusAktiv = false;
    } else {
        Z.ZyklusAktiv = true;
        Z.ZyklusNr = sel.Zyklus;
        Z.Schraeg = false;
        if (A.WerkzeugArt == 3) {
            Z.ZyklusNr = 1;
            lauf.ZyklusTiefe = Z.ZustellZ;
            lauf.ZyklusZustellung = 0;
        } else {
            lauf.ZyklusTiefe = Z.EndZ;
            const bool ohneD = Z.ZyklusNr < 1 || Z.ZyklusNr > 6 ||
                               ZyklusData[static_cast<std::size_t>(Z.ZyklusNr)].AdresseD.empty();
            if (Z.Zustellungen <= 1 || ohneD)
                lauf.ZyklusZustellung = 0;
            else if (NC.Einstellungen.ComboBoxBMFunktionen == MaschinenFunktionHurcoHD3)
                lauf.ZyklusZustellung = (std::fabs(Z.StartZ - Z.EndZ) + Z.AnfahrAbstand) / Z.Zustellungen;
            else
                lauf.ZyklusZustellung = std::fabs(Z.StartZ - Z.EndZ) / Z.Zustellungen;
        }
        Z.Zustellungen = 1;
    }

    const int mitte = Z.Schraeg ? static_cast<int>(Z.Elemente->size()) / 2 : -1;
    if (!Z.Schraeg)
        Z.SchraegZ = Z.ZustellZ;

    if (!E.MemoVorRX.empty() || !E.MemoVorRY.empty())
        AchsRichtungPruefen(A);

    // Working copy, perhaps turned into a helix contour.
    drawing::TEntityListePtr kopie = drawing::KopiereEntityListe(Z.Elemente);
    if ((A.WerkzeugArt == 1 || A.WerkzeugArt == 2) && (sel.Eintauchen == 5 || sel.Eintauchen == 6) && !Z.Schraeg &&
        A.KonturTyp != drawing::kontur_type::Bohren && A.EintauchenErlaubt && !Z.ZyklusAktiv) {
        if (A.TaschenArt == 1 || A.TaschenArt == 2)
            ErstelleHelixKonturZTiefeTascheInsel(*kopie, A.KonturTyp, sel, *Z.Ebene, Z.Zustellungen, Z.ZustellSchritt,
                                                 A.Einschwenk, A.TaschenArt);
        else
            ErstelleHelixKonturZTiefe(*kopie, A.KonturTyp, sel, *Z.Ebene, Z.Zustellungen, Z.ZustellSchritt,
                                      A.Einschwenk, A.TaschenArt);
        lauf.HelixKontur = true;
        Z.ZustellSchritt = 0;
        Z.Zustellungen = 1;
        Z.ZustellZ = Z.StartZ;
    }

    Z.LetztesG.clear();
    Z.LetztesX.clear();
    Z.LetztesY.clear();
    Z.LetztesZ.clear();

    const TEntityListe& liste = *kopie;
    const int n = static_cast<int>(liste.size());
    const bool tangential = A.Einschwenk == einschwenk::GeradeTangential &&
                            (A.KonturTyp == drawing::kontur_type::G41 || A.KonturTyp == drawing::kontur_type::G42);
    const int eintauchIndex = tangential ? 2 : 0;
    const int endeIndex = tangential ? n - 3 : n - 1;
    const TNCWorte& w = NC.NCWorte;

    for (int p = 1; p <= Z.Zustellungen; ++p) {
        lauf.Durchgang = p;
        lauf.GespeichertZ = Z.AktZ;
        lauf.VorschubFaellig = true;
        lauf.KorrekturAn = false;
        if (Z.Zustellungen > 1)
            Hinweis(FormatiereText("Zustellung %s von %s", {Nummer(p), Nummer(Z.Zustellungen)}));
        const bool schonDa = p > 1 && A.KonturTyp == drawing::kontur_type::Bohren && lauf.PosX == X0 && lauf.PosY == Y0;
        if (!schonDa && !(Z.ZyklusAktiv && !Z.ZyklusDefinition.empty()))
            Anfahrt(X0, Y0);
        lauf.PosX = X0;
        lauf.PosY = Y0;

        for (int i = 0; i < n; ++i) {
            const TIntDxfEntity& el = *liste[static_cast<std::size_t>(i)];
            if (i == eintauchIndex && !Z.ZyklusAktiv) {
                if (lauf.HelixKontur) {
                    drawing::EntityStartZ(el, Z.AktZ);
                    lauf.GespeichertZ = Z.AktZ;
                    if (!(A.Einschwenk == einschwenk::GeradeTangential && A.KonturTyp != drawing::kontur_type::G40))
                        AddEintauchverfahren();
                } else {
                    AddEintauchverfahren();
                }
                Z.ZPositioniert = true;
                if (!NurXY())
                    lauf.VorschubFaellig = true;
            }
            if (!Z.ZPositioniert) {
                if (!NurXY())
                    SichereZSatz();
                Z.ZPositioniert = true;
            }
            // Compensation words: G41/G42 on the element before the first compensated one,
            // G40 on the first uncompensated element after them or on the last element.
            std::string komp;
            if (lauf.KorrekturAn && !Z.AlsG40) {
                if (!(i != n - 1 && IstKorrigierterTyp(el.Typ))) {
                    lauf.KorrekturAn = false;
                    if (A.KonturTyp == drawing::kontur_type::G41 || A.KonturTyp == drawing::kontur_type::G42)
                        komp = w.G40 + w.Trennzeichen;
                }
            } else if (!lauf.KorrekturAn && !Z.AlsG40 && i + 1 < n &&
                       IstKorrigierterTyp(liste[static_cast<std::size_t>(i + 1)]->Typ)) {
                if (A.KonturTyp == drawing::kontur_type::G41 || A.KonturTyp == drawing::kontur_type::G42) {
                    komp = (A.KonturTyp == drawing::kontur_type::G41 ? w.G41 : w.G42) + w.Trennzeichen;
                    if (E.CheckBoxG41G42mitD)
                        komp += Z.KorrekturD + w.Trennzeichen;
                    lauf.KorrekturAn = true;
                }
            }
            std::string zp, zo;
            if (Z.Schraeg && (i == mitte || Z.SchraegG40)) {
                const std::string z = F(Z.SchraegZ + A.OffsetZ);
                zp = w.Trennzeichen + w.Z + z;
                zo = w.Z + z + w.Trennzeichen;
            } else if (lauf.HelixKontur) {
                lauf.GespeichertZ = Z.AktZ;
                drawing::EntityEndZ(el, Z.AktZ);
                const std::string z = F(Z.AktZ + A.OffsetZ);
                zp = w.Trennzeichen + w.Z + z;
                zo = w.Z + z + w.Trennzeichen;
                if (E.CheckBoxBOCNCC)
                    Z.LetztesZ = z;
            }
            lauf.Element = i;
            Arbeit();
            if (A.KonturTyp == drawing::kontur_type::Bohren) {
                if (i > 0 || Z.ZyklusAktiv) {
                    Extended hx = el.P1.X, hy = el.P1.Y;
                    if (el.Art == drawing::entity_art::Linie && el.Richtung == drawing::richtung::Rueckwaerts) {
                        hx = el.P2.X;
                        hy = el.P2.Y;
                    }
                    const std::string X = F(hx + A.OffsetX), Y = F(hy + A.OffsetY);
                    if (Z.ZyklusAktiv) {
                        lauf.PosX = X;
                        lauf.PosY = Y;
                        AddBohrZyklusBefehl();
                    } else {
                        BohrLoch(X, Y);
                    }
                }
            } else if (el.Art == drawing::entity_art::Linie) {
                GeradenSatz(el, i, komp, zp, zo);
            } else if (el.Art == drawing::entity_art::Kreis || el.Art == drawing::entity_art::Bogen) {
                BogenSatz(el, i, komp, zp, zo);
            } else if (el.Art == drawing::entity_art::Punkt) {
                lauf.VorschubFaellig = false;
            } else {
                continue;
            }
            if (!Z.ZyklusAktiv && i == endeIndex && !NurXY()) {
                const std::string& z =
                    A.KonturTyp == drawing::kontur_type::Bohren && p < Z.Zustellungen ? Z.SichereZStart : Z.SichereZ;
                ZeileAus(w.SchrittVorlage + w.G0 + w.Trennzeichen + w.Z + z + w.SatzEnde);
                Z.LetztesG = w.G0;
                Z.LetztesZ = Z.SichereZ;
            }
        }
        DurchgangNachfuehren(p);
    }
}

void TNCSchreiber::DurchgangNachfuehren(int P)
{
    const bool letzter = P + 1 == Z.Zustellungen;
    if (!Z.Schraeg || Z.ZyklusAktiv) {
        if (Z.Abwaerts)
            Z.ZustellZ = std::max(letzter ? Z.EndZ : Z.ZustellZ - Z.ZustellSchritt, Z.EndZ);
        else
            Z.ZustellZ = std::min(letzter ? Z.EndZ + Z.ZustellSchritt : Z.ZustellZ - Z.ZustellSchritt, Z.EndZ);
    } else if (Z.Abwaerts) {
        Z.SchraegZ = std::max(letzter ? Z.EndZ : Z.SchraegZ - Z.ZustellSchritt, Z.EndZ);
    } else {
        Z.ZustellZ = std::max(letzter ? Z.StartZ : Z.ZustellZ - Z.ZustellSchritt, Z.StartZ);
    }
}


// ---- The last check (section_check.cpp) ------------------------------------------------------

std::string TNCSchreiber::OrtText(Extended X, Extended Y, Extended Zmm, const TKonturAufruf& A) const
{
    // A machine without a Z axis cuts everywhere at depth: the place has no height to name.
    if (!(std::fabs(Zmm) < 1e20L))
        return FormatiereText(Sprache(1277, "bei X= %s  Y= %s"), {F(X + A.OffsetX), F(Y + A.OffsetY)});
    return FormatiereText(Sprache(963, "bei X= %s  Y= %s in der Tiefe Z= %s"),
                          {F(X + A.OffsetX), F(Y + A.OffsetY), F(Zmm + A.OffsetZ)});
}

std::string TNCSchreiber::SchlussWarnung(const TSchlussErgebnis& R, const TKonturAufruf& A)
{
    const std::string d = platform::RealZuFestText(2 * Z.WerkzeugRadius, 2);
    std::string text;
    if (R.Schnitt.Gefunden) {
        const std::string ort = OrtText(R.Schnitt.X, R.Schnitt.Y, R.Schnitt.Z, A);
        const std::string tiefe = platform::RealZuFestText(R.Schnitt.Tiefe, 2);
        if (R.Schnitt.Ebene == A.EbeneNr && R.Schnitt.Selektion == A.SelektionNr && R.Schnitt.Kopie == Z.KopieIndex)
            text = ObjektWarnung("Objekt", A, 0) +
                   FormatiereText(Sprache(961, "Das Werkzeug (Durchmesser %s mm) schneidet %s um %s mm in das Teil!"),
                                  {d, ort, tiefe});
        else
            text = ObjektWarnung("Objekt", A, 0) +
                   FormatiereText(Sprache(962, "Das Werkzeug (Durchmesser %s mm) schneidet %s um %s mm in das Teil "
                                               "der Kontur Nr. %s der Ebene %s!"),
                                  {d, ort, tiefe, Nummer(R.Schnitt.Selektion), Nummer(R.Schnitt.Ebene)});
        if (R.Schnitt.Kopie != Z.KopieIndex)
            text += CRLF + (R.Schnitt.Kopie > 0 ? FormatiereText(Sprache(1041, "Das Teil steht dort in der Duplizierung "
                                                                              "%s von %s."),
                                                                 {Nummer(R.Schnitt.Kopie), Nummer(E.SpinEditW7A)})
                                                  : Sprache(1046, "Das Teil steht dort, wo es gezeichnet ist."));
    } else {
        const std::string ort = OrtText(R.X, R.Y, R.Z, A);
        // A step or slot narrower than the tool, where the control stops at its bottom line.
        const bool enge =
            R.Fehler == toolpath::TSteuerungsFehler::Innenecke && R.Element >= 0 && Z.Elemente != nullptr && [&] {
                for (const int i : toolpath::EngeStellen(*Z.Elemente, A.KonturTyp, Z.WerkzeugRadius + 0.001L))
                    if (i == R.Element)
                        return true;
                return false;
            }();
        switch (R.Fehler) {
        case toolpath::TSteuerungsFehler::Innenecke:
            text = enge ? ObjektWarnung("Objekt(Gerade)", A, R.Element) +
                              FormatiereText(Sprache(968, "Die Stufe oder Nut ist schmaler als das Werkzeug (Durchmesser "
                                                          "%s mm); mit Radiuskorrektur kann die Steuerung sie %s nicht "
                                                          "ausfahren!"),
                                             {d, ort})
                        : ObjektWarnung("Objekt", A, std::max(R.Element, 0)) +
                              FormatiereText(Sprache(964, "Mit Radiuskorrektur erreicht das Werkzeug (Durchmesser %s mm) "
                                                          "die Innenecke %s nicht: die Steuerung bricht das Programm ab "
                                                          "oder schneidet in das Teil!"),
                                             {d, ort});
            break;
        case toolpath::TSteuerungsFehler::Einfahrt:
            text = ObjektWarnung("Objekt", A, std::max(R.Element, 0)) +
                   FormatiereText(Sprache(965, "Die Einfahrt mit Radiuskorrektur ist nicht l\xE4nger als der Radius des "
                                               "Werkzeugs (Durchmesser %s mm), %s: die Steuerung bricht das Programm "
                                               "ab!"),
                                  {d, ort});
            break;
        case toolpath::TSteuerungsFehler::BogenRadien:
            text = ObjektWarnung("Objekt(Bogen)", A, std::max(R.Element, 0)) +
                   FormatiereText(Sprache(983, "Der Kreisbogen %s endet mit den Komma Stellen des Programms nicht auf "
                                               "seinem Kreis: die Steuerung bricht das Programm ab! (Abhilfe: mehr "
                                               "Komma Stellen)"),
                                  {ort});
            break;
        case toolpath::TSteuerungsFehler::BogenOhneRadius:
            text = ObjektWarnung("Objekt(Bogen)", A, std::max(R.Element, 0)) +
                   FormatiereText(Sprache(966, "Das Werkzeug (Durchmesser %s mm) passt nicht in den Bogen %s: mit "
                                               "Radiuskorrektur bricht die Steuerung das Programm ab!"),
                                  {d, ort});
            break;
        default:
            text = ObjektWarnung("Objekt", A, std::max(R.Element, 0)) +
                   FormatiereText(Sprache(967, "Die Radiuskorrektur des Werkzeugs (Durchmesser %s mm) wird auf einem "
                                               "Bogen ein- oder ausgeschaltet, %s: die Steuerung bricht das Programm "
                                               "ab!"),
                                  {d, ort});
            break;
        }
    }
    return text + CRLF + NichtBearbeitet(A) + CRLF;
}

} // namespace veltocam::nc
