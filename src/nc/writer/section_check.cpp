#include "nc/writer/section_check.h"

#include <algorithm>
#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "nc/reader/nc_block_read.h"
#include "nc/writer/block_run.h"
#include "platform/numbers.h"
#include "platform/utilities.h"
#include "toolpath/band_reach.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/selection_checks.h"

namespace veltocam::nc {

using toolpath::FormatiereText;

namespace abschnitt_detail {

// A section starts where the one before left the tool: high above the part, not known how high
// (the reader's start height is the plate's plus this).
TNCLeseEinstellungen AbschnittsLeseEinstellungen()
{
    TNCLeseEinstellungen e;
    e.PlattenStaerke = 1e9L;
    return e;
}

// The pieces of the tool centre's path that run level below Oben (every piece when the machine has
// no Z axis), moved by DX, DY: where the tool cuts.
TEntityListe BahnInDerTiefe(const toolpath::TSteuerungsBahn& Bahn, Extended Oben, Extended DX, Extended DY)
{
    const auto grad = [](Extended W) { return drawing::NormiereWinkel(drawing::BogenmassZuGrad(W)); };
    TEntityListe l;
    for (const toolpath::TBahnStueck& b : Bahn.Stuecke) {
        if (std::fabs(b.Z0 - b.Z1) > 1e-6L || !(b.Z0 < Oben - 1e-6L))
            continue;
        auto e = std::make_unique<TIntDxfEntity>();
        const toolpath::detail::TOffsetStueck& s = b.S;
        if (!s.Bogen) {
            e->Art = drawing::entity_art::Linie;
            e->P1 = drawing::Punkt3D(s.A.X + DX, s.A.Y + DY, b.Z0);
            e->P2 = drawing::Punkt3D(s.B.X + DX, s.B.Y + DY, b.Z1);
        } else {
            e->Art = drawing::entity_art::Bogen;
            e->P1 = drawing::Punkt3D(s.M.X + DX, s.M.Y + DY, b.Z0);
            e->Richtung = s.Sweep > 0 ? drawing::richtung::Gegenuhrzeiger : drawing::richtung::Uhrzeiger;
            const Extended w0 = grad(s.Sweep > 0 ? s.W0 : s.W0 + s.Sweep);
            const Extended w1 = grad(s.Sweep > 0 ? s.W0 + s.Sweep : s.W0);
            e->P2 = drawing::Punkt3D(s.R, w0, w1);
        }
        l.push_back(std::move(e));
    }
    return l;
}

} // namespace abschnitt_detail

TAbschnittsLeser::TAbschnittsLeser(const TNCAusgabe& NC) : Leser_(NC, abschnitt_detail::AbschnittsLeseEinstellungen())
{
}

std::vector<toolpath::TSteuerungsSatz> TAbschnittsLeser::Lies(const std::vector<std::string>& Zeilen,
                                                              const std::vector<int>& Quellen, Extended OX,
                                                              Extended OY, Extended OZ, bool NurXY)
{
    TSteuerungsLesung l = LiesSteuerungsSaetze(Leser_, Zeilen, OX, OY, OZ, NurXY, false);
    for (toolpath::TSteuerungsSatz& s : l.Saetze)
        s.Quelle = s.Quelle >= 0 && static_cast<std::size_t>(s.Quelle) < Quellen.size()
                       ? Quellen[static_cast<std::size_t>(s.Quelle)]
                       : -1;
    return std::move(l.Saetze);
}

// The lines of one section, each with the element it was written for.
struct TNCSchreiber::TAbschnitt : INCZeilenZiel {
    const TNCSchreiber& S;
    std::vector<std::string> Zeilen;
    std::vector<int> Quellen;
    explicit TAbschnitt(const TNCSchreiber& S_) : S(S_) {}
    void Zeile(const std::string& Text) override
    {
        Zeilen.push_back(Text);
        Quellen.push_back(S.GeschriebenesElement());
    }
};

TNCSchreiber::~TNCSchreiber() = default;

int TNCSchreiber::GeschriebenesElement() const { return L != nullptr ? L->Element : -1; }

// "Duplizierung k von n:" on a line of its own for a displaced copy, nothing for the first.
std::string TNCSchreiber::KopieText() const
{
    if (Z.ErsteKopie)
        return {};
    return FormatiereText(Sprache(1040, "Duplizierung %s von %s:"),
                          {std::to_string(Z.KopieIndex), std::to_string(E.SpinEditW7A)}) +
           CRLF;
}

// Writes the prepared contour or pocket paths. With the last check on, the section is written into
// a list of its own first and read back from it as the control reads it; it goes into the program
// only when the check passes. Otherwise everything it changed is put back and the warning says why.
// Each duplicated copy is checked at its own place; a copy left out for the same reason as the
// first is not named again.
bool TNCSchreiber::KonturGeprueftSchreiben(const TKonturAufruf& A)
{
    const bool g41g42 = A.KonturTyp == drawing::kontur_type::G41 || A.KonturTyp == drawing::kontur_type::G42;
    const bool kontur = g41g42 && A.WarnungenErlaubt && !A.Taschen;
    const bool tasche = A.Taschen && Hindernisse != nullptr;
    if (!SchlussPruefung || Pruefend || !(kontur || tasche)) {
        KonturSchreiben(A);
        return true;
    }
    const std::string engstelle = Z.Engstelle;
    const CNCErstellZustand zustand = Z;
    const std::size_t warnungen = WarnungsListe.size();
    const std::string aktWerkzeug = AktWerkzeug;
    const std::vector<std::string> benutzt = BenutzteWerkzeuge;
    TAbschnitt abschnitt(*this);
    INCZeilenZiel* ziel = Weiche.Ziel;
    struct Zurueck {
        TNCSchreiber& S;
        INCZeilenZiel* Ziel;
        ~Zurueck()
        {
            S.Weiche.Ziel = Ziel;
            S.Pruefend = false;
        }
    } zurueck{*this, ziel};
    Weiche.Ziel = &abschnitt;
    Pruefend = true;
    KonturSchreiben(A);
    Weiche.Ziel = ziel;
    Pruefend = false;
    const TSchlussErgebnis ergebnis = SchlussPruefen(abschnitt, A);
    const bool eigen = !ergebnis.Schnitt.Gefunden || !engstelle.empty() ||
                       (ergebnis.Schnitt.Ebene == A.EbeneNr && ergebnis.Schnitt.Selektion == A.SelektionNr &&
                        ergebnis.Schnitt.Kopie == Z.KopieIndex);
    const int art = 2 * A.WerkzeugArt + (A.Taschen ? 1 : 0);
    const auto erste = std::find_if(Geprueft.begin(), Geprueft.end(), [&](const TErsteKopie& K) {
        return K.Selektion == Z.Selektion && K.Werkzeug == art;
    });
    if (Z.ErsteKopie && erste == Geprueft.end())
        Geprueft.push_back({Z.Selektion, art, ergebnis.Ok, !eigen});
    if (ergebnis.Ok) {
        for (const std::string& z : abschnitt.Zeilen)
            ZeileAus(z);
        TaschenWaendeMelden(ergebnis, A);
        return true;
    }
    Z = zustand;
    WarnungsListe.resize(warnungen);
    AktWerkzeug = aktWerkzeug;
    BenutzteWerkzeuge = benutzt;
    // A copy left out for the same reason as the first copy is not warned about again.
    if (!Z.ErsteKopie && erste != Geprueft.end() && !erste->Ok && !erste->Schnitt && eigen)
        return false;
    // The remedies are tried at this copy's place.
    const bool ersteKopie = Z.ErsteKopie;
    Z.ErsteKopie = true;
    MerkeFehlerstelle(ergebnis);
    // A neck the band found gives the reason, naming the walls behind it.
    std::string text = engstelle.empty() ? SchlussWarnung(ergebnis, A) : engstelle + NichtBearbeitet(A) + CRLF;
    Z.ErsteKopie = ersteKopie;
    // The clearing is left out, not the contour, unless islands reaching the wall made the contour's
    // path part of the clearing; a plain pocket cleared across a part inside it leaves it standing
    // when cleared with islands.
    const auto w = static_cast<std::size_t>(std::clamp(A.WerkzeugArt - 1, 0, 2));
    if (A.Taschen && Z.Selektion->CNCListe[w] && !Z.Selektion->CNCListe[w]->empty()) {
        const std::string satz = Sprache(969, "Die Kontur wird nicht bearbeitet!");
        const std::size_t p = text.rfind(satz);
        std::string tasche = Sprache(1043, "Das Freir\xE4umen der Tasche wird nicht bearbeitet!");
        if (ergebnis.Schnitt.Gefunden && Z.Selektion->TascheBerechnet == 1 && !eigen && InselAbhilfe(A))
            tasche += " " + Sprache(1044, "(Abhilfe: die Tasche mit \"Insel\" freir\xE4umen, Inseln stehen lassen)");
        if (p != std::string::npos)
            text.replace(p, satz.size(), tasche);
    }
    Warnung(KopieText() + text);
    return false;
}

// Where the check found the fault of the contour left out, for its remedies.
void TNCSchreiber::MerkeFehlerstelle(const TSchlussErgebnis& R)
{
    Fehlerstelle = {};
    if (Versuchslauf || R.Ok || !Z.ErsteKopie)
        return;
    Fehlerstelle.Bekannt = true;
    Fehlerstelle.X = R.Schnitt.Gefunden ? R.Schnitt.X : R.X;
    Fehlerstelle.Y = R.Schnitt.Gefunden ? R.Schnitt.Y : R.Y;
    Fehlerstelle.Z = R.Schnitt.Gefunden ? R.Schnitt.Z : R.Z;
    Fehlerstelle.Ebene = R.Schnitt.Gefunden ? R.Schnitt.Ebene : 0;
    Fehlerstelle.Selektion = R.Schnitt.Gefunden ? R.Schnitt.Selektion : 0;
}

TNCSchreiber::TSchlussErgebnis TNCSchreiber::SchlussPruefen(const TAbschnitt& Abschnitt, const TKonturAufruf& A)
{
    TSchlussErgebnis e;
    if (!Leser)
        Leser = std::make_unique<TAbschnittsLeser>(NC);
    // The check's frame is the drawing: the copy's move is kept, the general offset taken off.
    const Extended kx = Z.KopieX, ky = Z.KopieY;
    const std::vector<toolpath::TSteuerungsSatz> saetze =
        Leser->Lies(Abschnitt.Zeilen, Abschnitt.Quellen, A.OffsetX - kx, A.OffsetY - ky, A.OffsetZ, NurXY());
    e.Bahn = toolpath::SteuerungsBahn(saetze, Z.WerkzeugRadius, NurXY() ? Extended(-1e30L) : Extended(1e30L),
                                      NC.Einstellungen.SpinEditBZahlenformat == 4);
    const toolpath::TSteuerungsBahn& bahn = e.Bahn;
    // Places are named in the copy's own frame.
    const auto eigenerRahmen = [&] {
        e.X -= kx;
        e.Y -= ky;
        e.Schnitt.X -= kx;
        e.Schnitt.Y -= ky;
    };
    if (bahn.Fehler != toolpath::TSteuerungsFehler::Keiner) {
        e.Ok = false;
        e.Fehler = bahn.Fehler;
        e.X = bahn.FehlerX;
        e.Y = bahn.FehlerY;
        e.Z = bahn.FehlerZ;
        if (bahn.FehlerSatz >= 0 && bahn.FehlerSatz < static_cast<int>(saetze.size()))
            e.Element = saetze[static_cast<std::size_t>(bahn.FehlerSatz)].Quelle;
        eigenerRahmen();
        return e;
    }
    // The contour itself as its tools cut it: adjusted to the tool where the user chose "Anpassen"
    // (the path written), else as picked. Against the job's other contours besides, when given.
    const bool angepasst = !A.Taschen && (Z.Selektion->Option7 & toolpath::option7::Anpassen) != 0;
    TEntityListe teil;
    const TEntityListe* kontur = Z.Selektion->EntryListe.get();
    if (angepasst || kontur == nullptr) {
        teil = toolpath::KonturTeilKopie(Z.KorrigierteKontur != nullptr ? *Z.KorrigierteKontur : *Z.Elemente);
        kontur = &teil;
    }
    if (Hindernisse != nullptr) {
        // A contour adjusted to the tool is measured below against the path its tools cut.
        const int eigene = Hindernisse->KonturVon(A.EbeneNr, A.SelektionNr, Z.KopieIndex);
        std::vector<char> ohne;
        if (angepasst && eigene >= 0) {
            ohne.resize(static_cast<std::size_t>(Hindernisse->Anzahl()), 0);
            ohne[static_cast<std::size_t>(eigene)] = 1;
        }
        e.Schnitt = Hindernisse->Pruefe(bahn, Z.WerkzeugRadius, ohne);
        if (e.Schnitt.Gefunden || !angepasst) {
            e.Ok = !e.Schnitt.Gefunden;
            eigenerRahmen();
            return e;
        }
    }
    Extended aufmass = 0;
    for (const double a : Z.Selektion->Aufmass)
        aufmass = std::min<Extended>(aufmass, a);
    toolpath::THindernisse eigene;
    eigene.Hinzu(*kontur, std::max<Extended>(Z.Ebene->StartZ, Z.Ebene->EndZ), 0.01L - aufmass, A.EbeneNr,
                 A.SelektionNr, Z.KopieIndex, kx, ky);
    eigene.Fertig();
    e.Schnitt = eigene.Pruefe(bahn, Z.WerkzeugRadius);
    e.Ok = !e.Schnitt.Gefunden;
    eigenerRahmen();
    return e;
}

// A pocket cleared with islands so near its wall that the path along the wall became part of the
// clearing: the clearing keeps its distance from the islands, and where an island stands about one
// tool width from the wall, it leaves the wall between them standing. Each stretch of wall that the
// clearing does not reach, though the tool fits against it, is named; the clearing stays in the
// program. Counted among the walls left standing, also in trials.
void TNCSchreiber::TaschenWaendeMelden(const TSchlussErgebnis& Ergebnis, const TKonturAufruf& A)
{
    const TSelectListData* sel = Z.Selektion;
    const int w = A.WerkzeugArt - 1;
    if (!A.Taschen || !Z.ErsteKopie || sel == nullptr || Z.Ebene == nullptr || !sel->EntryListe || w < 0 || w > 2 ||
        (sel->Befehlstyp != drawing::kontur_type::G41 && sel->Befehlstyp != drawing::kontur_type::G42))
        return;
    const TEntityListe* neu = InselVersuch != nullptr ? (*InselVersuch)[static_cast<std::size_t>(w)].get() : NeueBahn(*sel, w);
    const TEntityListe* eigene =
        neu != nullptr || InselVersuch != nullptr ? neu : sel->CNCListe[static_cast<std::size_t>(w)].get();
    if (eigene != nullptr && !eigene->empty())
        return; // the wall is cut by the contour's own path
    const Extended oben = NurXY() ? Extended(1e30L) : std::max<Extended>(Z.Ebene->StartZ, Z.Ebene->EndZ);
    const TEntityListe bahn = abschnitt_detail::BahnInDerTiefe(Ergebnis.Bahn, oben, -Z.KopieX, -Z.KopieY);
    // The islands: the level's other closed contours; the tool does not fit against the wall where it
    // would reach into one of them.
    TEntityListe inseln;
    for (const auto& s : Z.Ebene->Selektionen)
        if (s && s.get() != sel && s->EntryListe && s->Befehlstyp != drawing::kontur_type::Bohren &&
            toolpath::IstKonturGeschlossen(s->EntryListe.get()))
            for (const auto& e : *s->EntryListe)
                inseln.push_back(drawing::KopiereDxfEntity(*e));
    const std::vector<toolpath::TUnerreichteStrecke> strecken =
        toolpath::UnerreichteStrecken(*sel->EntryListe, bahn, sel->Befehlstyp, Z.WerkzeugRadius, &inseln, 0.02L);
    if (strecken.empty())
        return;
    ++WandMeldungen;
    if (Versuchslauf)
        return;
    std::string text = ObjektWarnung("Objekt", A, strecken.front().Element) +
                       FormatiereText(Sprache(982, "Warnung: das Freir\xE4umen mit Inseln f\xFChrt das Werkzeug "
                                                   "(Durchmesser %s mm) nicht an die Wand der Tasche neben einer Insel, "
                                                   "die Wand dort wird nicht bearbeitet!"),
                                      {platform::RealZuFestText(2 * Z.WerkzeugRadius, 2)}) +
                       CRLF;
    for (const toolpath::TUnerreichteStrecke& s : strecken)
        text += FormatiereText(Sprache(1228, "Stehen bleibt die Wand %s"), {WandStrecke(s, A)}) + CRLF;
    Warnung(text);
}

} // namespace veltocam::nc
