/*
 * Each command first checks that there is a current object, then lets Bearbeiten store a copy of
 * it in a history entry and call the target's VorAenderung, and changes the object in place last.
 * That order matters because the copy has to hold the values from before the edit. The returned
 * TBefehlsAenderung carries the entry, the flags of what changed, the focused row and the beep
 * back to the caller.
 */
#include "contour/document/object_panel_edits.h"

#include "drawing/tdxf.h"

#include <utility>

namespace veltocam::contour {

namespace {

namespace art = drawing::entity_art;

// The start of every edit of the current object: the entry holding the object as it is, then
// the links selections hold to it are cut.
TBefehlsAenderung Bearbeiten(const TObjektZiel& Ziel, const TObjektBearbeitung& B, bool NeuBerechnen)
{
    TBefehlsAenderung a;
    a.Ergebnis.Geaendert = dokument_aenderung::Zeichnung | dokument_aenderung::Grenzen;
    a.Ergebnis.Fokus = B.Zeile;
    // Without a history text neither the entry nor the VorAenderung call is made; the caller still
    // gets the changed flags and the row.
    if (!B.VerlaufText)
        return a;
    a.Rueckgaengig.push_back(VerlaufEintrag(*B.VerlaufText, verlauf_art::Geaendert, NeuBerechnen, B.Zeile,
                                            KopiereElement(*B.Objekt), std::nullopt));
    if (Ziel.VorAenderung)
        Ziel.VorAenderung(B.Objekt);
    return a;
}

} // namespace

TBefehlsAenderung TBogenFeldAendern::Anwenden(const TObjektZiel& Ziel)
{
    if (!Bearbeitung.Objekt)
        return {};
    TBefehlsAenderung a = Bearbeiten(Ziel, Bearbeitung, false);
    a.Ergebnis.Signalton = !BogenFeldAendern(*Bearbeitung.Objekt, Feld, Werte, Optionen);
    return a;
}

TBefehlsAenderung TGeradeFeldAendern::Anwenden(const TObjektZiel& Ziel)
{
    if (!Bearbeitung.Objekt)
        return {};
    TBefehlsAenderung a = Bearbeiten(Ziel, Bearbeitung, false);
    TTextDienste dienste;
    // Without a drawing both services stay unset. The lambdas hold the bare pointer z, so they are
    // used only within this call.
    if (drawing::TDxf* z = Ziel.Zeichnung) {
        dienste.TextBreite = [z](drawing::TIntDxfEntity& e) { return z->TextBreite(e); };
        dienste.StyleIndex = [z](const std::string& schrift) { return z->StyleIndexNachSchrift(schrift, true); };
    }
    GeradeFeldAendern(*Bearbeitung.Objekt, Feld, Werte, Schrift, Optionen, dienste);
    return a;
}

TBefehlsAenderung TObjektKnopfAendern::Anwenden(const TObjektZiel& Ziel)
{
    drawing::TIntDxfEntity* e = Bearbeitung.Objekt;
    const bool bogenKnopf = Knopf == TObjektKnopf::BogenMittelpunktSpiegeln || Knopf == TObjektKnopf::BogenWinkelTauschen;
    // With no object at all the arc buttons beep too, while the line buttons return silently.
    if (!e || (bogenKnopf && e->Art != art::Bogen)) {
        TBefehlsAenderung nichts;
        nichts.Ergebnis.Signalton = bogenKnopf;
        return nichts;
    }
    const bool drehen = Knopf == TObjektKnopf::GeradeDreheUmStart || Knopf == TObjektKnopf::GeradeDreheUmEnde;
    TBefehlsAenderung a = Bearbeiten(Ziel, Bearbeitung, drehen);
    switch (Knopf) {
    case TObjektKnopf::BogenMittelpunktSpiegeln: BogenMittelpunktSpiegeln(*e); break;
    case TObjektKnopf::BogenWinkelTauschen: BogenWinkelTauschen(*e); break;
    case TObjektKnopf::GeradeWinkelTauschen: GeradeWinkelTauschen(*e); break;
    case TObjektKnopf::GeradeDreheUmStart: GeradeDrehe90Rechts(*e, true); break;
    case TObjektKnopf::GeradeDreheUmEnde: GeradeDrehe90Rechts(*e, false); break;
    }
    return a;
}

} // namespace veltocam::contour
