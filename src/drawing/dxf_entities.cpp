#include "drawing/dxf_entities.h"

#include "drawing/geometry_points.h"
#include "drawing/tdxf.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace veltocam::drawing {

using namespace std::string_view_literals;

bool DxfObjektLeser::LeseKopf(DxfObjekt& O)
{
    O.Anzahl = 0;
    O.Ende = false;
    auto& D = Datei_;
    if (!HatVorschau_) {
        // Skip to the first group 0 or 9.
        for (;;) {
            if (D.Ende) {
                O.Ende = true;
                return false;
            }
            LeseGruppe(D);
            if (D.KeineGruppe) {
                O.Ende = true;
                return false;
            }
            if (D.Code == 0 || D.Code == 9)
                break;
            if (D.Code == 999)
                Kommentar(D.Text);
        }
    }
    HatVorschau_ = false;
    O.Code = D.Code;
    O.Name = D.Text;
    return true;
}

void DxfObjektLeser::LeseGruppen(DxfObjekt& O)
{
    auto& D = Datei_;
    for (;;) {
        if (D.Ende) {
            O.Ende = true;
            return;
        }
        LeseGruppe(D);
        if (D.KeineGruppe) {
            O.Ende = true;
            return;
        }
        if (D.Code == 0 || D.Code == 9) {
            HatVorschau_ = true;
            return;
        }
        if (D.Code == 999)
            Kommentar(D.Text);
        if (O.Anzahl == O.Gruppen.size())
            O.Gruppen.emplace_back();
        DxfGruppe& g = O.Gruppen[O.Anzahl++];
        g.Code = D.Code;
        g.IntWert = D.IntWert;
        g.RealWert = D.RealWert;
        g.MmWert = D.MmWert;
        if (DxfWertArtVonCode(D.Code) == DxfWertArt::Text)
            g.Text.assign(D.Text);
        else
            g.Text.clear();
    }
}

void DxfObjektLeser::Kommentar(const std::string& Text)
{
    // "dxflib 2.0.2.0": up to four numbers of 0..255 joined by points.
    constexpr std::string_view kennung = "dxflib ";
    if (Text.compare(0, kennung.size(), kennung) != 0)
        return;
    std::uint32_t version = 0;
    std::size_t p = kennung.size();
    for (int teil = 0; teil < 4; ++teil) {
        std::uint32_t zahl = 0;
        const std::size_t anfang = p;
        while (p < Text.size() && Text[p] >= '0' && Text[p] <= '9' && p - anfang < 3)
            zahl = zahl * 10 + static_cast<std::uint32_t>(Text[p++] - '0');
        version = (version << 8) | std::min<std::uint32_t>(zahl, 255);
        if (p < Text.size() && Text[p] == '.')
            ++p;
    }
    DxflibVersion_ = version;
}

bool DxfObjektLeser::Lese(DxfObjekt& O)
{
    if (!LeseKopf(O))
        return false;
    LeseGruppen(O);
    return true;
}

namespace dxf_entities_detail {

bool Ist(const std::string& Name, std::initializer_list<std::string_view> Namen)
{
    for (std::string_view n : Namen)
        if (Name == n)
            return true;
    return false;
}

// Entities whose groups 6, 8 and 62 set the element's fields directly.
bool HatEigeneAttribute(const std::string& N)
{
    return Ist(N, {"LINE", "ARC", "CIRCLE", "POINT", "VERTEX", "ELLIPSE", "SOLID", "TRACE", "TEXT", "ATTRIB", "MTEXT"});
}

// A table index as the 16-bit field of a record holds it; an index beyond its range reads as 0.
std::int16_t Index16(std::int32_t Index)
{
    return Index >= 0 && Index <= 32767 ? static_cast<std::int16_t>(Index) : std::int16_t{0};
}

std::uint8_t MusterVonName(const TDxf& Z, const std::string& Name)
{
    const std::int32_t i = Z.LinienTypIndex(Name);
    if (i >= 0 && i < static_cast<std::int32_t>(Z.LinienTypen.size()))
        return Z.LinienTypen[static_cast<std::size_t>(i)]->Muster;
    return 0;
}

} // namespace dxf_entities_detail

DxfItem DekodiereDxfObjekt(const DxfObjekt& O, const DxfKontext& K, const TDxf& Z, DxfTextDekodierer& Dek)
{
    using namespace dxf_entities_detail;
    DxfItem it;
    it.Name = O.Name;
    const std::string& N = O.Name;
    const bool imKopf = K.Abschnitt == "HEADER"sv && O.Code == 9;
    const bool inEntities = K.Abschnitt == "ENTITIES"sv || K.Abschnitt == "BLOCKS"sv;
    const bool inBlocks = K.Abschnitt == "BLOCKS"sv;

    // ---- start the item ----
    if (O.Code == 0 && N == "SECTION"sv) {
        it.Art = DxfItemArt::Abschnitt;
    } else if (O.Code == 0 && N == "TABLE"sv) {
        it.Art = DxfItemArt::Tabelle;
    } else if (imKopf) {
        if (Ist(N, {"$EXTMAX", "$EXTMIN", "$UCSORG", "$ANGBASE"}))
            it.Art = DxfItemArt::Kopf;
    } else if (O.Code == 0 && K.Abschnitt == "TABLES"sv) {
        if (N == "LTYPE"sv) {
            it.Art = DxfItemArt::LinienTyp;
            it.LinienTyp = std::make_unique<TIntDxfLineType>();
        } else if (N == "STYLE"sv) {
            it.Art = DxfItemArt::Style;
            it.Style = std::make_unique<TIntDxfStyle>();
            it.Style->Schrift = K.StandardSchrift;
        } else if (N == "LAYER"sv) {
            it.Art = DxfItemArt::Layer;
            it.Layer = NeuerDxfLayer();
            it.Layer->Name.clear();
        }
    } else if (O.Code == 0 && inEntities) {
        auto linieVomLetztenPunkt = [&K]() {
            auto e = NeueDxfEntity(entity_art::Linie);
            e->P1 = K.LetzterPunkt;
            return e;
        };
        if (N == "LINE"sv || N == "POINT"sv) {
            it.Art = DxfItemArt::Element;
            it.E = NeueDxfEntity(N == "LINE"sv ? entity_art::Linie : entity_art::Punkt);
        } else if (N == "CIRCLE"sv || N == "ARC"sv) {
            it.Art = DxfItemArt::Element;
            it.E = NeueDxfEntity(N == "CIRCLE"sv ? entity_art::Kreis : entity_art::Bogen);
        } else if (N == "POLYLINE"sv) {
            it.Art = DxfItemArt::Polylinie;
        } else if (N == "VERTEX"sv) {
            it.Art = DxfItemArt::Vertex;
            it.E = linieVomLetztenPunkt();
            it.E->P2 = TPunkt3D{};
            it.E->Farbe = K.PolyFarbe;
            it.E->LinienTyp = K.PolyLinienTyp;
            it.E->LinienBreite = K.PolyBreite;
        } else if (N == "LWPOLYLINE"sv) {
            it.Art = DxfItemArt::LWPolylinie;
            it.E = linieVomLetztenPunkt();
        } else if (N == "LEADER"sv) {
            it.Art = DxfItemArt::Leader;
            it.E = linieVomLetztenPunkt();
            it.E->Merkmal = 1;
        } else if (N == "ELLIPSE"sv) {
            it.Art = DxfItemArt::Ellipse;
            it.E = NeueDxfEntity(entity_art::Bogen);
        } else if (N == "SPLINE"sv) {
            it.Art = DxfItemArt::Spline;
            it.E = NeueDxfEntity(entity_art::Bogen);
        } else if (N == "SOLID"sv || N == "TRACE"sv) {
            it.Art = DxfItemArt::Solid;
            it.E = NeueDxfEntity(entity_art::Linie);
        } else if (N == "TEXT"sv || N == "ATTRIB"sv) {
            it.Art = DxfItemArt::Element;
            it.E = NeueDxfEntity(entity_art::Text);
            it.E->DxfName = N;
        } else if (N == "MTEXT"sv) {
            it.Art = DxfItemArt::Element;
            it.E = NeueDxfEntity(entity_art::Text);
            it.E->DxfName = "MTEXT";
            it.E->Ausrichtung = 7;
            it.E->BreitenFaktor = 0;
            it.E->EndZ = 1;
        } else if (N == "BLOCK"sv) {
            it.Art = DxfItemArt::Block;
            it.Block = std::make_unique<TIntDxfBlocks>();
            it.Block->Skalierung = TPunkt3D{1, 1, 1};
        } else if (N == "INSERT"sv || N == "DIMENSION"sv) {
            it.Art = DxfItemArt::Einfuegung;
            it.Einfuegung = std::make_unique<TIntDxfBlocks>();
            it.Einfuegung->Skalierung = TPunkt3D{1, 1, 1};
        }
    }
    if (it.Art == DxfItemArt::Nichts)
        return it;

    const bool eigeneAttribute = HatEigeneAttribute(N);
    const bool istText = Ist(N, {"TEXT", "ATTRIB", "MTEXT"});
    TIntDxfEntity* e = it.E.get();

    // ---- the item's groups ----
    for (std::size_t gi = 0; gi < O.Anzahl; ++gi) {
        const DxfGruppe& g = O.Gruppen[gi];
        const int c = g.Code;
        const Extended ux = g.MmWert - K.Ucs.X;
        const Extended uy = g.MmWert - K.Ucs.Y;
        const Extended uz = g.MmWert - K.Ucs.Z;
        switch (it.Art) {
        case DxfItemArt::Abschnitt:
        case DxfItemArt::Tabelle:
            if (c == 2)
                it.AbschnittName = g.Text;
            continue;
        case DxfItemArt::Kopf:
            if (N == "$ANGBASE"sv) {
                if (c == 50)
                    it.KopfWert = g.RealWert;
                else if (c == 70)
                    it.KopfFlag = static_cast<std::int16_t>(g.IntWert);
            } else if (c == 10 || c == 20 || c == 30) {
                (c == 10 ? it.Punkt.X : c == 20 ? it.Punkt.Y : it.Punkt.Z) = g.MmWert;
                it.PunktGegeben = true;
            }
            continue;
        case DxfItemArt::LinienTyp:
            if (c == 2 && K.Tabelle == "LTYPE"sv)
                it.LinienTyp->Name = Dek.Dekodiere(g.Text);
            else if (c == 73)
                it.LinienTyp->Muster = g.IntWert == 0 ? 0 : g.IntWert == 2 ? 1 : g.IntWert == 4 ? 3 : g.IntWert == 6 ? 4 : 2;
            continue;
        case DxfItemArt::Style:
            if (c == 2 && K.Tabelle == "STYLE"sv) {
                it.Style->Name = Dek.Dekodiere(g.Text);
            } else if (c == 3) {
                std::string f = Dek.Dekodiere(g.Text);
                f = f.substr(0, f.find('.'));
                f = f.substr(0, f.find('_'));
                it.Style->Schrift = GrossBuchstaben(EntferneLeerzeichen(f));
            } else if (c == 40) {
                it.Style->Hoehe = g.MmWert;
            } else if (c == 41) {
                it.Style->BreitenFaktor = g.RealWert;
            } else if (c == 70) {
                it.Style->Flags = g.IntWert;
            } else if (c == 71) {
                it.Style->Generierung = g.IntWert;
            }
            continue;
        case DxfItemArt::Layer:
            if (c == 2 && K.Tabelle == "LAYER"sv)
                it.Layer->Name = Dek.Dekodiere(g.Text);
            else if (c == 6)
                it.Layer->LinienTyp = Index16(Z.LinienTypIndex(Dek.Dekodiere(g.Text)));
            else if (c == 62)
                it.Layer->Farbe = static_cast<std::int16_t>(g.IntWert);
            continue;
        case DxfItemArt::Block:
            if (c == 2)
                it.Block->Name = Dek.Dekodiere(g.Text);
            else if (c == 10)
                it.Block->Basis.X = ux;
            else if (c == 20)
                it.Block->Basis.Y = uy;
            else if (c == 30)
                it.Block->Basis.Z = uz;
            else if (c == 62)
                it.Block->Farbe = static_cast<std::int16_t>(g.IntWert);
            continue;
        case DxfItemArt::Einfuegung: {
            auto& f = *it.Einfuegung;
            if (c == 2)
                f.Name = Dek.Dekodiere(g.Text);
            else if (c == 10)
                f.Basis.X = ux;
            else if (c == 20)
                f.Basis.Y = uy;
            else if (c == 30)
                f.Basis.Z = uz;
            else if (c == 41 && N == "INSERT"sv)
                f.Skalierung.X = g.RealWert;
            else if (c == 42 && N == "INSERT"sv)
                f.Skalierung.Y = g.RealWert;
            else if (c == 43 && N == "INSERT"sv)
                f.Skalierung.Z = g.RealWert;
            else if (c == 50 && N == "INSERT"sv)
                f.Drehung = g.RealWert;
            else if (c == 62) {
                if (g.IntWert >= 1 && g.IntWert <= 255)
                    f.Farbe = static_cast<std::int16_t>(g.IntWert);
                else if (g.IntWert == 0 && inBlocks && K.BlockOffen && K.BlockFarbe > 0)
                    f.Farbe = K.BlockFarbe;
            } else if (c == 230 && g.RealWert == -1)
                it.Extrusion = true;
            continue;
        }
        case DxfItemArt::Polylinie:
            if (c == 6)
                it.PolyLinienTyp = MusterVonName(Z, Dek.Dekodiere(g.Text));
            else if (c == 40 || c == 41)
                it.PolyBreite = g.MmWert;
            else if (c == 62) {
                if (g.IntWert >= 1 && g.IntWert <= 255)
                    it.PolyFarbe = static_cast<std::int16_t>(g.IntWert);
                else if (g.IntWert == 0 && inBlocks && K.BlockOffen && K.BlockFarbe > 0)
                    it.PolyFarbe = K.BlockFarbe;
            } else if (c == 70) {
                it.Geschlossen = (g.IntWert & (1 | 32 | 64)) != 0;
                it.Polylinie3D = (g.IntWert & (8 | 16 | 64)) != 0;
            } else if (c == 230 && g.RealWert == -1)
                it.Extrusion = true;
            continue;
        default:
            break;
        }

        // Elements and element templates.
        if (c == 8) {
            // Every entity takes the layer it names (LWPOLYLINE, SPLINE and LEADER included).
            std::string name = Dek.Dekodiere(g.Text);
            const std::int32_t i = Z.GefundenerLayerIndex(name);
            if (i < 0) {
                it.FehlenderLayer = std::move(name);
                e->Layer = 0;
            } else {
                it.FehlenderLayer.clear();
                e->Layer = Index16(i);
            }
            continue;
        }
        if (c == 6 && eigeneAttribute) {
            e->LinienTyp = MusterVonName(Z, Dek.Dekodiere(g.Text));
            continue;
        }
        if (c == 62) {
            if (g.IntWert >= 1 && g.IntWert <= 255 &&
                (eigeneAttribute || it.Art == DxfItemArt::LWPolylinie || it.Art == DxfItemArt::Leader))
                e->Farbe = static_cast<std::int16_t>(g.IntWert);
            else if (g.IntWert == 0 && inBlocks)
                e->Farbe = K.BlockFarbe > 0 ? K.BlockFarbe : 0;
            continue;
        }
        if (c == 230) {
            if (g.RealWert == -1 && it.Art != DxfItemArt::Spline)
                it.Extrusion = true;
            continue;
        }
        switch (it.Art) {
        case DxfItemArt::Element:
            if (istText) {
                switch (c) {
                case 1:
                case 3:
                    // Text and Text2 both collect the source; appending to each keeps a long MTEXT
                    // of many group 3 chunks linear.
                    if (c == 1 || N == "MTEXT"sv) {
                        const std::string stueck = Dek.Dekodiere(g.Text);
                        e->Text2 += stueck;
                        e->Text += stueck;
                    }
                    break;
                case 7: e->StyleIndex = Z.StyleIndex(Dek.Dekodiere(g.Text)); break;
                case 10: e->P1.X = ux; e->P2.X = e->P1.X + 1; break;
                case 20: e->P1.Y = uy; e->P2.Y = e->P1.Y; break;
                case 30: e->P1.Z = uz; e->P2.Z = e->P1.Z; break;
                case 11:
                    e->P2.X = g.MmWert;
                    if (N == "MTEXT"sv) {
                        // The direction vector and group 50 both give an MTEXT's rotation: the
                        // one given last holds.
                        e->Marke = MarkeMTextRichtung;
                        e->Drehung = 0;
                    }
                    break;
                case 21: e->P2.Y = g.MmWert; break;
                case 31: e->P2.Z = g.MmWert; break;
                case 40: e->TextHoehe = g.MmWert; break;
                case 41: e->BreitenFaktor = N == "MTEXT"sv ? g.MmWert : g.RealWert; break;
                case 44: if (N == "MTEXT"sv) e->EndZ = g.RealWert; break;
                case 50:
                    // Degrees, MTEXT included, but for the MTEXT of writers that stored radians.
                    e->Drehung = N == "MTEXT"sv && K.MTextImBogenmass ? g.RealWert * 180 / 3.14159265358979323846L
                                                                       : g.RealWert;
                    if (e->Marke == MarkeMTextRichtung)
                        e->Marke = 0;
                    break;
                case 71: if (N == "MTEXT"sv) e->Ausrichtung = g.IntWert; break;
                default: break;
                }
            } else {
                const bool rund = e->Art != entity_art::Linie;
                switch (c) {
                case 10: e->P1.X = ux; break;
                case 20: e->P1.Y = uy; break;
                case 30: e->P1.Z = uz; if (rund) e->EndZ = uz; break;
                case 11: if (!rund) e->P2.X = ux; break;
                case 21: if (!rund) e->P2.Y = uy; break;
                case 31: if (!rund) e->P2.Z = uz; break;
                case 40: if (rund) e->P2.X = g.MmWert; break;
                case 50: if (e->Art == entity_art::Bogen) e->P2.Y = NormiereWinkel(g.RealWert); break;
                case 51: if (e->Art == entity_art::Bogen) e->P2.Z = NormiereWinkel(g.RealWert); break;
                default: break;
                }
            }
            break;
        case DxfItemArt::Vertex:
            switch (c) {
            case 10: e->P2.X = ux; break;
            case 20: e->P2.Y = uy; break;
            case 30: e->P2.Z = uz; break;
            case 40: case 41: e->LinienBreite = g.MmWert; break;
            case 42: it.Bulge = g.RealWert; break;
            case 70: it.Verworfen = (g.IntWert & (16 | 128)) != 0; break;
            default: break;
            }
            break;
        case DxfItemArt::LWPolylinie:
            switch (c) {
            case 10: it.Vertices.push_back({ux, 0, 0}); break;
            case 20: if (!it.Vertices.empty()) it.Vertices.back().Y = uy; break;
            case 42: if (!it.Vertices.empty()) it.Vertices.back().W = g.RealWert; break;
            case 40: case 41: case 43: e->LinienBreite = g.MmWert; break;
            case 70: it.Geschlossen = (g.IntWert & (1 | 32 | 64)) != 0; break;
            default: break;
            }
            break;
        case DxfItemArt::Leader:
            switch (c) {
            case 10: it.Vertices.push_back({ux, 0, 0}); break;
            case 20: if (!it.Vertices.empty()) it.Vertices.back().Y = uy; break;
            case 30: if (!it.Vertices.empty()) it.Vertices.back().W = uz; break;
            case 41: it.AnmerkungsBreite = g.MmWert; break;
            case 71: it.Pfeil = g.IntWert == 1; break;
            case 75: it.Haken = g.IntWert; break;
            default: break;
            }
            break;
        case DxfItemArt::Ellipse:
            switch (c) {
            case 10: e->P1.X = ux; break;
            case 20: e->P1.Y = uy; break;
            case 30: e->P1.Z = uz; e->EndZ = uz; break;
            case 11: it.AchseX = g.MmWert; break;
            case 21: it.AchseY = g.MmWert; break;
            case 40: it.Verhaeltnis = g.RealWert; break;
            case 41: e->P2.Y = g.RealWert; break;
            case 42: e->P2.Z = g.RealWert; break;
            default: break;
            }
            break;
        case DxfItemArt::Spline:
            switch (c) {
            case 10: it.Kontrollpunkte.push_back({ux, 0, 0}); break;
            case 20: if (!it.Kontrollpunkte.empty()) it.Kontrollpunkte.back().Y = uy; break;
            case 30: if (!it.Kontrollpunkte.empty()) it.Kontrollpunkte.back().Z = uz; break;
            case 11: it.Fitpunkte.push_back({ux, 0, 0}); break;
            case 21: if (!it.Fitpunkte.empty()) it.Fitpunkte.back().Y = uy; break;
            case 31: if (!it.Fitpunkte.empty()) it.Fitpunkte.back().Z = uz; break;
            case 12: it.StartTangente.X = g.RealWert; it.HatStartTangente = true; break;
            case 22: it.StartTangente.Y = g.RealWert; it.HatStartTangente = true; break;
            case 32: it.StartTangente.Z = g.RealWert; it.HatStartTangente = true; break;
            case 13: it.EndTangente.X = g.RealWert; it.HatEndTangente = true; break;
            case 23: it.EndTangente.Y = g.RealWert; it.HatEndTangente = true; break;
            case 33: it.EndTangente.Z = g.RealWert; it.HatEndTangente = true; break;
            case 40: it.Knoten.push_back(g.MmWert); break;
            case 41: it.Gewichte.push_back(g.RealWert); break;
            case 42: case 43: case 44: it.SplineToleranzen[static_cast<std::size_t>(c - 42)] = g.RealWert; break;
            case 70: it.SplineFlags = g.IntWert; break;
            case 71: it.Grad = g.IntWert; break;
            case 72: case 73: case 74: it.SplineAnzahlen[static_cast<std::size_t>(c - 72)] = g.IntWert; break;
            default: break;
            }
            break;
        case DxfItemArt::Solid: {
            const int ecke = c % 10;
            const int achse = c / 10;
            if (ecke <= 3 && achse >= 1 && achse <= 3) {
                const Extended v = achse == 1 ? ux : achse == 2 ? uy : uz;
                TPunkt3D& p = it.Ecken[static_cast<std::size_t>(ecke)];
                (achse == 1 ? p.X : achse == 2 ? p.Y : p.Z) = v;
                it.EckeGegeben[static_cast<std::size_t>(ecke)] = true;
            }
            break;
        }
        default:
            break;
        }
    }

    // Extrusion direction (0, 0, -1): the entity is seen from below. Its own (object) coordinate
    // system then has X pointing the other way: what the file gives in object coordinates is
    // mirrored in X; world coordinates (LINE, POINT, ELLIPSE, MTEXT) stay as they are.
    if (it.Extrusion) {
        switch (it.Art) {
        case DxfItemArt::Element:
            if (e->Art == entity_art::Kreis || e->Art == entity_art::Bogen) {
                e->P1.X = -e->P1.X;
                if (e->Art == entity_art::Bogen) {
                    // Seen from below the arc runs the other way: mirror its angles as well, so
                    // that it keeps covering the same points.
                    const Extended start = e->P2.Y;
                    e->P2.Y = NormiereWinkel(180 - e->P2.Z);
                    e->P2.Z = NormiereWinkel(180 - start);
                }
            } else if (e->Art == entity_art::Text && N != "MTEXT"sv) {
                // Seen from below the text runs mirrored: its glyphs read backwards.
                e->P1.X = -e->P1.X;
                e->P2.X = -e->P2.X;
                e->Drehung = NormiereWinkel(180 - e->Drehung);
            }
            break;
        case DxfItemArt::Ellipse: {
            // Centre and major axis are world coordinates; the minor axis lies on the other side
            // (normal x major axis), so the point of parameter t is the point of -t of the same
            // ellipse seen from above: the range from start to end becomes -end .. -start.
            constexpr Extended zweiPi = 2 * 3.14159265358979323846L;
            const Extended start = e->P2.Y;
            e->P2.Y = zweiPi - e->P2.Z;
            e->P2.Z = zweiPi - start;
            break;
        }
        case DxfItemArt::LWPolylinie:
            // Mirroring turns each bulge's arc round as well.
            for (auto& v : it.Vertices) {
                v.X = -v.X;
                v.W = -v.W;
            }
            break;
        case DxfItemArt::Solid:
            for (auto& p : it.Ecken)
                p.X = -p.X;
            break;
        case DxfItemArt::Einfuegung: {
            if (N != "INSERT"sv)
                break; // a dimension's block stays where it is
            // The insertion point is an object coordinate and the whole content mirrors with it:
            // mirror(move(I) . turn(R) . scale(SX, SY)) = move(mirror I) . turn(-R) . scale(-SX, SY).
            auto& f = *it.Einfuegung;
            f.Basis.X = -f.Basis.X;
            f.Drehung = -f.Drehung;
            f.Skalierung.X = -f.Skalierung.X;
            break;
        }
        default:
            break;
        }
    }
    if (it.Art == DxfItemArt::Vertex && K.PolyGespiegelt) {
        e->P2.X = -e->P2.X;
        it.Bulge = -it.Bulge;
    }
    return it;
}

} // namespace veltocam::drawing
