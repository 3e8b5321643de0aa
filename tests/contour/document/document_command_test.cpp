// Edits as commands on the document: the object editor's field and button edits applied and
// taken back to the very element, a later keystroke of the same field visit without an entry,
// and sections of several commands that "Rück" and "Wied" take as one step.

#include "contour/document/document_command.h"
#include "contour/document/drawing_edits.h"
#include "contour/document/object_commands.h"
#include "contour/document/object_panel_edits.h"

#include "drawing/element_geometry.h"

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace kontur_befehl_test {

namespace drawing = veltocam::drawing;
namespace art = drawing::entity_art;
using namespace veltocam::contour;
using drawing::TIntDxfEntity;

// Every field of an element, so that "restored" means restored to the bit.
auto Felder(const TIntDxfEntity& e)
{
    return std::make_tuple(e.EndZ, e.Z2, e.Z3, e.LinienBreite, e.WerkzeugBreite, e.Typ, e.Richtung, e.EinstiegTyp,
                           e.Flags, e.Zyklus, e.Merkmal, e.Verweis, e.Marke, e.Layer, e.Farbe, e.AnzeigeFarbe,
                           e.Kennung, e.LinienTyp, e.TextHoehe, e.BreitenFaktor, e.Drehung, e.Wert4, e.StyleIndex,
                           e.Ausrichtung, e.Ordnung, e.Text, e.Text2, e.DxfName, e.Text4, e.Art, e.P1.X, e.P1.Y,
                           e.P1.Z, e.P2.X, e.P2.Y, e.P2.Z);
}

std::unique_ptr<TIntDxfEntity> Element(std::uint8_t Art, drawing::TPunkt3D P1, drawing::TPunkt3D P2)
{
    auto e = drawing::NeueDxfEntity(Art);
    e->P1 = P1;
    e->P2 = P2;
    // A link of a selection and marks of its own, which an edit cuts and undo brings back.
    e->Marke = 7;
    e->Layer = 2;
    e->Farbe = 3;
    return e;
}

// The edit of row 0 with an entry named Text.
TObjektBearbeitung Bearbeitung(TKonturDokument& d, const char* Text = "Geaendert")
{
    TObjektBearbeitung b;
    b.Objekt = d.Zeichnung().Elemente.at(0).get();
    b.Zeile = 0;
    b.VerlaufText = Text;
    return b;
}

struct TPanelFall {
    const char* Name;
    std::function<std::unique_ptr<TIntDxfEntity>()> Objekt;
    std::function<std::unique_ptr<IDokumentBefehl>(TKonturDokument&)> Befehl;
    bool Signalton = false;
    bool NeuBerechnen = false;
};

std::unique_ptr<TIntDxfEntity> Viertelbogen()
{
    return Element(art::Bogen, {0, 0, 0}, {10, 0, 90});
}

std::unique_ptr<TIntDxfEntity> Linie()
{
    return Element(art::Linie, {0, 0, 0}, {10, 0, 0});
}

std::unique_ptr<IDokumentBefehl> BogenFeld(TKonturDokument& d, TBogenFeld Feld, drawing::Extended Wert,
                                           bool Erhalten = true)
{
    auto b = std::make_unique<TBogenFeldAendern>();
    b->Bearbeitung = Bearbeitung(d);
    b->Feld = Feld;
    b->Werte = BogenWerte(*b->Bearbeitung.Objekt, 0, 0);
    (Feld == TBogenFeld::Radius ? b->Werte.Radius : b->Werte.W) = Wert;
    b->Optionen.SPE = b->Optionen.EPE = Erhalten;
    return b;
}

std::unique_ptr<IDokumentBefehl> GeradeFeld(TKonturDokument& d, TGeradeFeld Feld, drawing::Extended Wert)
{
    auto b = std::make_unique<TGeradeFeldAendern>();
    b->Bearbeitung = Bearbeitung(d);
    b->Feld = Feld;
    b->Werte = GeradeWerte(*b->Bearbeitung.Objekt, 0, 0);
    (Feld == TGeradeFeld::EPY ? b->Werte.EPY : b->Werte.L) = Wert;
    return b;
}

std::unique_ptr<IDokumentBefehl> Knopf(TKonturDokument& d, TObjektKnopf K)
{
    auto b = std::make_unique<TObjektKnopfAendern>();
    b->Bearbeitung = Bearbeitung(d);
    b->Knopf = K;
    return b;
}

TEST(ObjektEditorBefehle, AppliedAndTakenBackToTheVeryElement)
{
    const TPanelFall faelle[] = {
        {"radius -10", Viertelbogen, [](TKonturDokument& d) { return BogenFeld(d, TBogenFeld::Radius, -10); }},
        {"radius 5 raised to the chord", Viertelbogen,
         [](TKonturDokument& d) { return BogenFeld(d, TBogenFeld::Radius, 5); }, true},
        {"sweep 90 of a circle", [] { return Element(art::Kreis, {1, 2, 0}, {5, 0, 360}); },
         [](TKonturDokument& d) { return BogenFeld(d, TBogenFeld::W, 90, false); }},
        {"end y 5", Linie, [](TKonturDokument& d) { return GeradeFeld(d, TGeradeFeld::EPY, 5); }},
        {"length 4", Linie, [](TKonturDokument& d) { return GeradeFeld(d, TGeradeFeld::L, 4); }},
        {"mirror arc", Viertelbogen, [](TKonturDokument& d) { return Knopf(d, TObjektKnopf::BogenMittelpunktSpiegeln); }},
        {"swap arc", Viertelbogen, [](TKonturDokument& d) { return Knopf(d, TObjektKnopf::BogenWinkelTauschen); }},
        {"swap line", Linie, [](TKonturDokument& d) { return Knopf(d, TObjektKnopf::GeradeWinkelTauschen); }},
        {"turn about start", Linie, [](TKonturDokument& d) { return Knopf(d, TObjektKnopf::GeradeDreheUmStart); },
         false, true},
        {"turn about end", Linie, [](TKonturDokument& d) { return Knopf(d, TObjektKnopf::GeradeDreheUmEnde); },
         false, true},
    };
    for (const TPanelFall& f : faelle) {
        SCOPED_TRACE(f.Name);
        TKonturDokument d;
        d.Zeichnung().Elemente.push_back(f.Objekt());
        d.Zeichnung().Elemente.push_back(Linie()); // a neighbour the edit leaves alone
        const auto vorher = Felder(*d.Zeichnung().Elemente[0]);
        const auto nachbar = Felder(*d.Zeichnung().Elemente[1]);

        const auto befehl = f.Befehl(d);
        const TDokumentErgebnis r = d.Ausfuehren(*befehl);
        EXPECT_TRUE(r.Hat(dokument_aenderung::Zeichnung));
        EXPECT_TRUE(r.Hat(dokument_aenderung::Verlauf));
        EXPECT_EQ(r.Signalton, f.Signalton);
        EXPECT_TRUE(d.Laden.ZeichnungGeaendert);
        const TIntDxfEntity& e = *d.Zeichnung().Elemente[0];
        EXPECT_NE(Felder(e), vorher) << "the edit changed the element";
        EXPECT_EQ(e.Marke, 0) << "the selection link is cut";
        const auto nachher = Felder(e);
        ASSERT_EQ(d.Verlauf().Zurueck().size(), 1u);
        const TVerlauf& eintrag = d.Verlauf().Zurueck().front();
        EXPECT_EQ(eintrag.Text, "Geaendert");
        EXPECT_EQ(eintrag.Art, verlauf_art::Geaendert);
        EXPECT_EQ(eintrag.Index, 0);
        EXPECT_EQ(eintrag.NeuBerechnen, f.NeuBerechnen);

        // Back to the element as it was (the link's mark included), forward to the edit, twice.
        for (int runde = 0; runde < 2; ++runde) {
            const TDokumentErgebnis z = VerlaufSchritt(d, true);
            EXPECT_EQ(z.Fokus, 0);
            EXPECT_EQ(Felder(*d.Zeichnung().Elemente[0]), vorher);
            EXPECT_EQ(Felder(*d.Zeichnung().Elemente[1]), nachbar);
            VerlaufSchritt(d, false);
            EXPECT_EQ(Felder(*d.Zeichnung().Elemente[0]), nachher);
        }
    }
}

TEST(ObjektEditorBefehle, OneEntryPerFieldVisitAndRefusedButtons)
{
    TKonturDokument d;
    d.Zeichnung().Elemente.push_back(Linie());
    const auto vorher = Felder(*d.Zeichnung().Elemente[0]);
    // Keystrokes "1", "12" in the end y field: the first records, the second only changes.
    d.Ausfuehren(*GeradeFeld(d, TGeradeFeld::EPY, 1));
    auto weiter = GeradeFeld(d, TGeradeFeld::EPY, 12);
    static_cast<TGeradeFeldAendern&>(*weiter).Bearbeitung.VerlaufText.reset();
    const TDokumentErgebnis r = d.Ausfuehren(*weiter);
    EXPECT_TRUE(r.Hat(dokument_aenderung::Zeichnung));
    EXPECT_FALSE(r.Hat(dokument_aenderung::Verlauf));
    EXPECT_EQ(static_cast<double>(d.Zeichnung().Elemente[0]->P2.Y), 12);
    EXPECT_EQ(d.Verlauf().Zurueck().size(), 1u);
    VerlaufSchritt(d, true);
    EXPECT_EQ(Felder(*d.Zeichnung().Elemente[0]), vorher);

    // The arc buttons on a line, and any button without a current object: nothing changes and
    // nothing is recorded; only the arc buttons beep.
    struct Fall {
        TObjektKnopf K;
        bool MitObjekt;
        bool Signalton;
    };
    for (const Fall& f : {Fall{TObjektKnopf::BogenMittelpunktSpiegeln, true, true},
                          Fall{TObjektKnopf::BogenWinkelTauschen, true, true},
                          Fall{TObjektKnopf::BogenWinkelTauschen, false, true},
                          Fall{TObjektKnopf::GeradeWinkelTauschen, false, false}}) {
        auto b = Knopf(d, f.K);
        if (!f.MitObjekt)
            static_cast<TObjektKnopfAendern&>(*b).Bearbeitung.Objekt = nullptr;
        const std::size_t eintraege = d.Verlauf().Zurueck().size();
        const TDokumentErgebnis k = d.Ausfuehren(*b);
        EXPECT_EQ(k.Signalton, f.Signalton);
        EXPECT_EQ(k.Geaendert, dokument_aenderung::Nichts);
        EXPECT_EQ(Felder(*d.Zeichnung().Elemente[0]), vorher);
        EXPECT_EQ(d.Verlauf().Zurueck().size(), eintraege);
    }
}

// The drawing as text: kind and end points of every element.
std::string Bild(const TKonturDokument& d)
{
    std::ostringstream s;
    for (const auto& e : d.Zeichnung().Elemente)
        s << int(e->Art) << ':' << static_cast<double>(e->P1.X) << ',' << static_cast<double>(e->P1.Y) << ','
          << static_cast<double>(e->P2.X) << ',' << static_cast<double>(e->P2.Y) << ';';
    return s.str();
}

TObjektTransform Verschieben(drawing::Extended DX)
{
    TObjektTransform t;
    t.Art = TObjektTransform::Verschieben;
    t.DX = DX;
    return t;
}

// A command that changes two elements and hands back one entry for each.
class TZweiSchritte final : public IDokumentBefehl {
public:
    TBefehlsAenderung Anwenden(const TObjektZiel& Ziel) override
    {
        TBefehlsAenderung a;
        for (int i = 0; i < 2; ++i) {
            TIntDxfEntity& e = *Ziel.Elemente.at(static_cast<std::size_t>(i));
            a.Rueckgaengig.push_back(VerlaufEintrag("zwei", verlauf_art::Geaendert, false, i, KopiereElement(e), {}));
            e.P2.Y += 100;
        }
        a.Ergebnis.Geaendert = dokument_aenderung::Zeichnung;
        return a;
    }
};

TEST(VerlaufAbschnitte, SeveralCommandsGoBackAndComeAgainAsOneStep)
{
    TKonturDokument d;
    for (int i = 0; i < 3; ++i)
        d.Zeichnung().Elemente.push_back(Element(art::Linie, {0, 10.0 * i, 0}, {10, 10.0 * i, 0}));
    const std::string anfang = Bild(d);
    ObjekteTransformieren(d, {0}, 0, Verschieben(1), "vorher"); // an edit before, its own step
    const std::string vorher = Bild(d);

    // A section of three commands, one of which opens a section of its own (nested), and a
    // command of two entries: one "Rück" takes back all of it.
    {
        const TVerlaufAbschnitt abschnitt(d.Verlauf());
        ObjekteTransformieren(d, {1}, 1, Verschieben(2), "a");
        {
            const TVerlaufAbschnitt innen(d.Verlauf());
            drawing::TEntityListe neu;
            neu.push_back(Element(art::Punkt, {5, 5, 0}, {}));
            ObjekteHinzufuegen(d, std::move(neu), 3, "b");
        }
        TZweiSchritte zwei;
        d.Ausfuehren(zwei);
    }
    const std::string nachher = Bild(d);
    ASSERT_EQ(d.Verlauf().Zurueck().size(), 5u);
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        VerlaufSchritt(d, true);
        EXPECT_EQ(Bild(d), vorher);
        ASSERT_EQ(d.Verlauf().Zurueck().size(), 1u);
        VerlaufSchritt(d, false);
        EXPECT_EQ(Bild(d), nachher);
        EXPECT_TRUE(d.Verlauf().Wieder().empty());
    }
    // After the section each command is a step again.
    ObjekteTransformieren(d, {2}, 2, Verschieben(3), "danach");
    VerlaufSchritt(d, true);
    EXPECT_EQ(Bild(d), nachher);
    VerlaufSchritt(d, true);
    EXPECT_EQ(Bild(d), vorher);
    VerlaufSchritt(d, true);
    EXPECT_EQ(Bild(d), anfang);
}

TEST(VerlaufAbschnitte, AnActionLeftEarlyStillUndoesAsOneStep)
{
    TKonturDokument d;
    for (int i = 0; i < 2; ++i)
        d.Zeichnung().Elemente.push_back(Element(art::Linie, {0, 10.0 * i, 0}, {10, 10.0 * i, 0}));
    const std::string vorher = Bild(d);
    const auto aktion = [&d] {
        const TVerlaufAbschnitt abschnitt(d.Verlauf());
        ObjekteTransformieren(d, {0}, 0, Verschieben(1), "a");
        ObjekteTransformieren(d, {1}, 1, Verschieben(1), "b");
        throw std::runtime_error("abgebrochen");
    };
    EXPECT_THROW(aktion(), std::runtime_error);
    const std::string teil = Bild(d);
    EXPECT_NE(teil, vorher);
    VerlaufSchritt(d, true);
    EXPECT_EQ(Bild(d), vorher);
    EXPECT_TRUE(d.Verlauf().Zurueck().empty());
    // The section is closed: the next edit is a step of its own.
    VerlaufSchritt(d, false);
    ObjekteTransformieren(d, {0}, 0, Verschieben(5), "c");
    VerlaufSchritt(d, true);
    EXPECT_EQ(Bild(d), teil);
}

} // namespace kontur_befehl_test
