// The file preview's logic without widgets.

#include "contour/dialogs/preview_reader.h"

#include "contour/project/sel_line_format.h"
#include "platform/codepage.h"
#include "platform/ini_text.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace veltocam::contour {

using drawing::TIntDxfEntity;
using drawing::preview::TDxfCanvas;

std::string DateiArtSchluessel(std::string_view Dateiname)
{
    const auto trenner = Dateiname.find_last_of("/\\");
    const std::string_view name = trenner == std::string_view::npos ? Dateiname : Dateiname.substr(trenner + 1);
    const auto punkt = name.rfind('.');
    if (punkt == std::string_view::npos)
        return ".;";
    return platform::cp1252Gross(name.substr(punkt)) + ";";
}

bool FilterEnthaelt(std::string_view Filter, std::string_view Schluessel)
{
    return !Schluessel.empty() && Filter.find(Schluessel) != std::string_view::npos;
}

TBildGroesse BildEinpassen(int PanelBreite, int PanelHoehe, int BildBreite, int BildHoehe)
{
    if (BildBreite <= PanelBreite && BildHoehe <= PanelHoehe)
        return {BildBreite, BildHoehe};
    // A ratio whose division fails counts as 1.
    auto verhaeltnis = [](int a, int b) { return b == 0 ? 1.0 : std::fabs(double(a) / double(b)); };
    const double panel = verhaeltnis(PanelBreite, PanelHoehe);
    const double bild = verhaeltnis(BildBreite, BildHoehe);
    if (panel <= bild)
        return {PanelBreite, static_cast<int>(std::lround(PanelBreite / bild))};
    return {static_cast<int>(std::lround(PanelHoehe * bild)), PanelHoehe};
}

namespace preview_reader_detail {

// Reads the lines of one file into the preview drawing; throws TSelLadeFehler on a broken line.
class TSelVorschauLeser {
public:
    explicit TSelVorschauLeser(TDxfCanvas& Bild) : B_(Bild) {}

    void Zeile(int Code, const std::string& Wert, std::size_t Nr)
    {
        if (IstSelAbschnitt(Code)) {
            Abschnitt_ = Code;
            Liste_ = nullptr;
            return;
        }
        switch (Abschnitt_) {
        case 710: Kopf(Code, Wert, Nr); return;
        case 720:
            if (Code == -2)
                Neu(B_.Elemente, drawing::entity_art::Linie);
            else
                Feld(B_.Elemente, Code, Wert, Nr);
            return;
        case 760:
            if (Code == -2)
                Neu(B_.Zusatzelemente, drawing::entity_art::Kreis);
            else
                Feld(B_.Zusatzelemente, Code, Wert, Nr);
            return;
        case 730: LinienTyp(Code, Wert, Nr); return;
        case 740: Layer(Code, Wert, Nr); return;
        case 750: Block(Code, Wert, Nr); return;
        case 770: Style(Code, Wert, Nr); return;
        default: return; // before the first section, and the levels and selections
        }
    }

private:
    template <class T>
    T& Letzter(std::vector<std::unique_ptr<T>>& Liste, std::size_t Nr)
    {
        if (Liste.empty())
            throw TSelLadeFehler("Zeile " + std::to_string(Nr) + ": Wert vor dem ersten Datensatz");
        return *Liste.back();
    }

    void Kopf(int Code, const std::string& Wert, std::size_t Nr)
    {
        // The preview drawing keeps one pair of extents: the drawing extents (30-35). The
        // other header values are checked but have nowhere to go.
        const bool bekannt = Code == 0 || (Code >= 20 && Code <= 45 && (Code - 20) % 10 < 6);
        if (!bekannt)
            return;
        const long double v = SelReal(Wert, Nr);
        if (Code >= 30 && Code <= 35)
            Achse(Code < 33 ? B_.GrenzeMax : B_.GrenzeMin, Code - 30) = v;
    }

    static long double& Achse(drawing::TPunkt3D& P, int Nr) { return Nr % 3 == 0 ? P.X : Nr % 3 == 1 ? P.Y : P.Z; }

    void Neu(drawing::TEntityListe& Liste, std::uint8_t Art)
    {
        Liste.push_back(drawing::NeueDxfEntity(Art));
    }

    void Feld(drawing::TEntityListe& Liste, int Code, const std::string& Wert, std::size_t Nr)
    {
        auto ganz = [&] { return SelGanzzahl(Wert, Nr); };
        auto real = [&] { return SelReal(Wert, Nr); };
        TIntDxfEntity& e = Letzter(Liste, Nr);
        switch (Code) {
        case 0: e.Layer = static_cast<std::int16_t>(ganz()); return;
        case 1: e.Kennung = ganz(); return;
        case 3: {
            const auto f = TextZuFarbe(Wert);
            if (!f)
                throw TSelLadeFehler("Zeile " + std::to_string(Nr) + ": '" + Wert + "' ist keine Farbe");
            e.AnzeigeFarbe = *f;
            return;
        }
        case 4: e.Typ = static_cast<drawing::CNCEntityType>(ganz()); return;
        case 5: e.Richtung = static_cast<std::uint8_t>(ganz()); return;
        case 6: e.EinstiegTyp = static_cast<std::uint8_t>(ganz()); return;
        case 7: e.Flags = static_cast<std::uint8_t>(ganz() & 7); return;
        case 8: e.Art = static_cast<std::uint8_t>(ganz()); return;
        case 10: e.Merkmal = static_cast<std::uint8_t>(ganz()); return;
        case 11: e.LinienTyp = static_cast<std::uint8_t>(ganz()); return;
        case 20: e.LinienBreite = real(); return;
        case 21: e.Z2 = real(); return;
        case 22: e.EndZ = real(); return;
        case 23: e.Text = platform::ZeilenumbruchDekodieren(Wert); return;
        case 24: e.Text2 = platform::ZeilenumbruchDekodieren(Wert); return;
        case 25: e.DxfName = platform::ZeilenumbruchDekodieren(Wert); return;
        case 26: e.Text4 = platform::ZeilenumbruchDekodieren(Wert); return;
        case 27: e.TextHoehe = real(); return;
        case 28: e.BreitenFaktor = real(); return;
        case 29: e.Drehung = real(); return;
        case 30: case 31: case 32: case 33: case 34: case 35: {
            const long double v = real();
            if (e.Art <= drawing::entity_art::Text)
                Achse(Code < 33 ? e.P1 : e.P2, Code - 30) = v;
            return;
        }
        case 50: e.StyleIndex = ganz(); return;
        case 51: e.Ausrichtung = ganz(); return;
        case 52: e.Ordnung = ganz(); return;
        default: return;
        }
    }

    void LinienTyp(int Code, const std::string& Wert, std::size_t Nr)
    {
        if (Code == -3) {
            B_.LinienTypen.push_back(std::make_unique<drawing::TIntDxfLineType>());
        } else if (Code == 0) {
            Letzter(B_.LinienTypen, Nr).Name = Wert;
        } else if (Code == 1) {
            const std::int32_t m = SelGanzzahl(Wert, Nr);
            Letzter(B_.LinienTypen, Nr).Muster = static_cast<std::uint8_t>(m);
        }
    }

    void Layer(int Code, const std::string& Wert, std::size_t Nr)
    {
        if (Code == -4) {
            B_.Layer.push_back(std::make_unique<drawing::TIntDxfLayer>());
        } else if (Code == 0) {
            Letzter(B_.Layer, Nr).Name = Wert;
        } else if (Code == 1) {
            const std::int32_t f = SelGanzzahl(Wert, Nr);
            Letzter(B_.Layer, Nr).Farbe = static_cast<std::int16_t>(f);
        } else if (Code == 2) {
            const std::int32_t t = SelGanzzahl(Wert, Nr);
            Letzter(B_.Layer, Nr).LinienTyp = static_cast<std::int16_t>(t);
        }
    }

    void Block(int Code, const std::string& Wert, std::size_t Nr)
    {
        if (Code == -5) {
            B_.Bloecke.push_back(std::make_unique<drawing::TIntDxfBlocks>());
            Liste_ = nullptr;
            return;
        }
        if (Code == -6) {
            auto& b = Letzter(B_.Bloecke, Nr);
            b.Elemente = std::make_unique<drawing::TEntityListe>();
            Liste_ = b.Elemente.get();
            return;
        }
        if (Liste_) {
            if (Code == -2)
                Neu(*Liste_, drawing::entity_art::Linie);
            else
                Feld(*Liste_, Code, Wert, Nr);
            return;
        }
        if (Code == 0) {
            auto& b = Letzter(B_.Bloecke, Nr);
            b.Name = Wert;
            b.Basis = {};
        } else if (Code >= 2 && Code <= 4) {
            const long double v = SelReal(Wert, Nr);
            Achse(Letzter(B_.Bloecke, Nr).Basis, Code - 2) = v;
        }
    }

    void Style(int Code, const std::string& Wert, std::size_t Nr)
    {
        if (Code == -7) {
            B_.Styles.push_back(std::make_unique<drawing::TIntDxfStyle>());
            return;
        }
        switch (Code) {
        case 0: Letzter(B_.Styles, Nr).Name = Wert; return;
        case 1: Letzter(B_.Styles, Nr).Schrift = Wert; return;
        case 2: { const auto v = SelGanzzahl(Wert, Nr); Letzter(B_.Styles, Nr).Flags = v; return; }
        case 3: { const auto v = SelGanzzahl(Wert, Nr); Letzter(B_.Styles, Nr).Generierung = v; return; }
        case 4: { const auto v = SelReal(Wert, Nr); Letzter(B_.Styles, Nr).Hoehe = v; return; }
        case 5: { const auto v = SelReal(Wert, Nr); Letzter(B_.Styles, Nr).BreitenFaktor = v; return; }
        default: return;
        }
    }

    TDxfCanvas& B_;
    int Abschnitt_ = -1;
    drawing::TEntityListe* Liste_ = nullptr; // the block list lines go to after -6
};

} // namespace preview_reader_detail

bool LeseSelVorschauText(std::string_view Inhalt, TDxfCanvas& Bild)
{
    Bild.Clear();
    Bild.Leer = 0;
    try {
        preview_reader_detail::TSelVorschauLeser leser(Bild);
        const std::vector<std::string> zeilen = SelZeilenTeilen(Inhalt);
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const TSelZeile z = SelZeileLesen(zeilen[i]);
            leser.Zeile(z.Code, z.Wert, i + 1);
        }
        return true;
    } catch (const std::exception&) {
        return false; // an unreadable file gives no preview
    }
}

bool LeseSelVorschau(const std::filesystem::path& Datei, TDxfCanvas& Bild)
{
    std::ifstream ein(Datei, std::ios::binary);
    if (!ein) {
        Bild.Clear();
        return false;
    }
    const std::string inhalt{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    if (ein.bad())
        return false;
    return LeseSelVorschauText(inhalt, Bild);
}

bool LadeSelVorschau(const std::filesystem::path& Datei, TDxfCanvas& Bild)
{
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(Datei, fehler))
        return false;
    try {
        Bild.FarbeNachACI = 0;
        Bild.FarbeNachArt = 0;
        Bild.GrenzeMin = {-100, -100, 0};
        Bild.GrenzeMax = {100, 100, 1};
        const bool gelesen = LeseSelVorschau(Datei, Bild);
        Bild.BerechneGrenzen(2);
        return gelesen;
    } catch (const std::exception&) {
        return false; // an unreadable file gives no preview
    }
}

} // namespace veltocam::contour
