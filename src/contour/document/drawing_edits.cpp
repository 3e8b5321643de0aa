#include "contour/document/drawing_edits.h"

#include "contour/document/object_commands.h"
#include "contour/editing/new_objects.h"
#include "contour/editing/object_shapes.h"
#include "drawing/tdxf.h"
#include "job/machining_job.h"

#include <algorithm>
#include <utility>

namespace veltocam::contour {

namespace zeichnungs_befehle {

// Rows and focus after an edit of the drawing.
TDokumentErgebnis ZeichnungsErgebnis(std::vector<int> Markiert, int Fokus)
{
    TDokumentErgebnis r;
    r.Geaendert = dokument_aenderung::Zeichnung | dokument_aenderung::Grenzen | dokument_aenderung::Verlauf;
    r.Markiert = std::move(Markiert);
    r.Fokus = Fokus;
    return r;
}

TBefehlsAenderung NurSignalton()
{
    TBefehlsAenderung a;
    a.Ergebnis.Signalton = true;
    return a;
}

// The document marks its drawing changed after an edit that changed it.
TDokumentErgebnis DokumentGeaendert(TKonturDokument& Dokument, TDokumentErgebnis r)
{
    if (r.Hat(dokument_aenderung::Zeichnung))
        Dokument.Laden.ZeichnungGeaendert = true;
    return r;
}

} // namespace zeichnungs_befehle

TBefehlsAenderung TObjekteTransformieren::Anwenden(const TObjektZiel& Ziel)
{
    const std::vector<int> zeilen = GueltigeZeilen(Markiert, Ziel.Elemente.size());
    if (zeilen.empty())
        return zeichnungs_befehle::NurSignalton();
    const bool fokusMarkiert = std::find(zeilen.begin(), zeilen.end(), Fokus) != zeilen.end();
    const int aktuell = fokusMarkiert ? Fokus : zeilen.front();
    auto paare = TransformiereZeilen(Ziel.Elemente, zeilen, T, Ziel.VorAenderung);
    TBefehlsAenderung a;
    a.Rueckgaengig.push_back(
        VerlaufEintrag(VerlaufText, verlauf_art::MehrereGeaendert, true, aktuell, nullptr, std::move(paare)));
    a.Ergebnis = zeichnungs_befehle::ZeichnungsErgebnis(zeilen, aktuell);
    return a;
}

TDokumentErgebnis ObjekteTransformieren(const TObjektZiel& Ziel, const std::vector<int>& Markiert, int Fokus,
                                        const TObjektTransform& T, const std::string& VerlaufText)
{
    TObjekteTransformieren b;
    b.Markiert = Markiert;
    b.Fokus = Fokus;
    b.T = T;
    b.VerlaufText = VerlaufText;
    return BefehlAusfuehren(Ziel, b);
}

TDokumentErgebnis ObjekteTransformieren(TKonturDokument& Dokument, const std::vector<int>& Markiert, int Fokus,
                                        const TObjektTransform& T, const std::string& VerlaufText)
{
    return zeichnungs_befehle::DokumentGeaendert(Dokument, ObjekteTransformieren(ZielVon(Dokument), Markiert, Fokus, T, VerlaufText));
}

TBefehlsAenderung TObjekteSchliessen::Anwenden(const TObjektZiel& Ziel)
{
    if (Markiert.empty())
        return zeichnungs_befehle::NurSignalton();
    drawing::TEntityListe& l = Ziel.Elemente;
    const drawing::TIntDxfEntity* fokusElement =
        Fokus >= 0 && Fokus < static_cast<int>(l.size()) ? l[static_cast<std::size_t>(Fokus)].get() : nullptr;
    const TSchliessenErgebnis s = SchliesseOffeneEnden(l, Markiert);
    TBefehlsAenderung a;
    if (s.NeueZeilen.empty()) {
        a.Ergebnis.Markiert = Markiert;
        a.Ergebnis.Fokus = Fokus;
        return a;
    }
    std::vector<TVerlaufPaar> paare;
    for (int z : s.NeueZeilen)
        paare.insert(paare.begin(), TVerlaufPaar{nullptr, z});
    int fokus = -1;
    if (fokusElement != nullptr)
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].get() == fokusElement)
                fokus = static_cast<int>(i);
    a.Rueckgaengig.push_back(VerlaufEintrag(VerlaufText, verlauf_art::MehrereHinzugefuegt, false, s.NeueZeilen.back(),
                                            nullptr, std::move(paare)));
    a.Ergebnis = zeichnungs_befehle::ZeichnungsErgebnis(s.Markiert, fokus);
    return a;
}

TDokumentErgebnis ObjekteSchliessen(const TObjektZiel& Ziel, const std::vector<int>& Markiert, int Fokus,
                                    const std::string& VerlaufText)
{
    TObjekteSchliessen b;
    b.Markiert = Markiert;
    b.Fokus = Fokus;
    b.VerlaufText = VerlaufText;
    return BefehlAusfuehren(Ziel, b);
}

TDokumentErgebnis ObjekteSchliessen(TKonturDokument& Dokument, const std::vector<int>& Markiert, int Fokus,
                                    const std::string& VerlaufText)
{
    return zeichnungs_befehle::DokumentGeaendert(Dokument, ObjekteSchliessen(ZielVon(Dokument), Markiert, Fokus, VerlaufText));
}

TBefehlsAenderung TObjekteHinzufuegen::Anwenden(const TObjektZiel& Ziel)
{
    drawing::TEntityListe& l = Ziel.Elemente;
    int position = std::clamp(Position, 0, static_cast<int>(l.size()));
    std::vector<TVerlaufPaar> paare;
    std::vector<int> neu;
    for (auto& e : Neue) {
        if (!e)
            continue;
        e->Kennung = FormNeuKennung;
        e->AnzeigeFarbe = FormNeuFarbe;
        l.insert(l.begin() + position, std::move(e));
        paare.insert(paare.begin(), TVerlaufPaar{nullptr, position});
        neu.push_back(position);
        ++position;
    }
    Neue.clear();
    TBefehlsAenderung a;
    if (neu.empty())
        return a;
    const int fokus = neu.front();
    const int letzte = neu.back();
    a.Rueckgaengig.push_back(
        VerlaufEintrag(VerlaufText, verlauf_art::MehrereHinzugefuegt, true, letzte, nullptr, std::move(paare)));
    a.Ergebnis = zeichnungs_befehle::ZeichnungsErgebnis(std::move(neu), fokus);
    return a;
}

TDokumentErgebnis ObjekteHinzufuegen(const TObjektZiel& Ziel, drawing::TEntityListe Neue, int Position,
                                     const std::string& VerlaufText)
{
    TObjekteHinzufuegen b;
    b.Neue = std::move(Neue);
    b.Position = Position;
    b.VerlaufText = VerlaufText;
    return BefehlAusfuehren(Ziel, b);
}

TDokumentErgebnis ObjekteHinzufuegen(TKonturDokument& Dokument, drawing::TEntityListe Neue, int Position,
                                     const std::string& VerlaufText)
{
    return zeichnungs_befehle::DokumentGeaendert(Dokument, ObjekteHinzufuegen(ZielVon(Dokument), std::move(Neue), Position, VerlaufText));
}

TDokumentErgebnis NeuesObjekt(const TObjektZiel& Ziel, const drawing::TIntDxfEntity& Objekt,
                              const std::vector<int>& Markiert, int Fokus, const std::string& VerlaufText)
{
    const int position = NeuObjektPosition(Markiert, Fokus, static_cast<int>(Ziel.Elemente.size()));
    const drawing::TIntDxfEntity* neu = FuegeNeuesObjektEin(Ziel.Elemente, Ziel.Verlauf, Objekt, position, VerlaufText);
    int zeile = -1;
    for (std::size_t i = 0; i < Ziel.Elemente.size(); ++i)
        if (Ziel.Elemente[i].get() == neu)
            zeile = static_cast<int>(i);
    return zeichnungs_befehle::ZeichnungsErgebnis({zeile}, zeile);
}

TDokumentErgebnis NeuesObjekt(TKonturDokument& Dokument, const drawing::TIntDxfEntity& Objekt,
                              const std::vector<int>& Markiert, int Fokus, const std::string& VerlaufText)
{
    return zeichnungs_befehle::DokumentGeaendert(Dokument,
                                                 NeuesObjekt(ZielVon(Dokument), Objekt, Markiert, Fokus, VerlaufText));
}

TDokumentErgebnis ObjekteDuplizieren(const TObjektZiel& Ziel, const std::vector<int>& Markiert,
                                     const TDuplizierWerte& Werte, const std::string& VerlaufText)
{
    const std::vector<int> zeilen = GueltigeZeilen(Markiert, Ziel.Elemente.size());
    if (zeilen.empty())
        return zeichnungs_befehle::NurSignalton().Ergebnis;
    std::vector<const drawing::TIntDxfEntity*> objekte;
    for (int z : zeilen)
        objekte.push_back(Ziel.Elemente[static_cast<std::size_t>(z)].get());
    drawing::TEntityListe kopien;
    if (!ErstelleDuplizierungObjekte(objekte, kopien, Werte))
        return {};
    return ObjekteHinzufuegen(Ziel, std::move(kopien), zeilen.back() + 1, VerlaufText);
}

TDokumentErgebnis ObjekteDuplizieren(TKonturDokument& Dokument, const std::vector<int>& Markiert,
                                     const TDuplizierWerte& Werte, const std::string& VerlaufText)
{
    return zeichnungs_befehle::DokumentGeaendert(Dokument,
                                                 ObjekteDuplizieren(ZielVon(Dokument), Markiert, Werte, VerlaufText));
}

} // namespace veltocam::contour
