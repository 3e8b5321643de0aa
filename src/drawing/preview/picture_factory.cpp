// The registry of picture classes by file extension.

#include "drawing/preview/picture_factory.h"

#include "drawing/preview/dxf_canvas.h"

#include <deque>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace veltocam::drawing::preview {

namespace picture_factory_detail {

std::string Endung(const std::string& EndungOderDatei)
{
    std::string e = EndungOderDatei;
    const auto punkt = e.find_last_of('.');
    if (punkt != std::string::npos)
        e = e.substr(punkt + 1);
    for (char& c : e)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return e;
}

// The DXF picture as a picture class.
class TDxfCanvasGrafik : public TGrafik {
public:
    void LoadFromStream(std::istream& Quelle) override { Bild.LoadFromStream(Quelle); }
    void Draw(QPainter& Ziel, const QRect& Rechteck) override { Bild.Draw(Ziel, Rechteck); }
    bool GetEmpty() const override { return Bild.GetEmpty(); }
    std::int32_t GetWidth() const override { return Bild.GetWidth(); }
    std::int32_t GetHeight() const override { return Bild.GetHeight(); }
    TDxfCanvas* Zeichnung() override { return &Bild; }
    TDxfCanvas Bild;
};

struct Register {
    std::mutex Sperre;
    // A deque keeps the formats in place while more are registered: callers hold pointers.
    std::deque<TGrafikFormat> Formate;
    Register()
    {
        Formate.push_back({"dxf", "DXF Dateien", [] { return std::make_unique<TDxfCanvasGrafik>(); }});
    }
};

Register& DasRegister()
{
    static Register r;
    return r;
}

} // namespace picture_factory_detail

using namespace picture_factory_detail;

void RegistriereGrafikFormat(const std::string& EndungWert, const std::string& Beschreibung,
                             TGrafikErzeuger Erzeuger)
{
    Register& r = DasRegister();
    std::lock_guard<std::mutex> sperre(r.Sperre);
    const std::string e = Endung(EndungWert);
    for (auto& f : r.Formate)
        if (f.Endung == e) {
            f.Beschreibung = Beschreibung;
            f.Erzeuge = std::move(Erzeuger);
            return;
        }
    r.Formate.push_back({e, Beschreibung, std::move(Erzeuger)});
}

const TGrafikFormat* GrafikFormat(const std::string& EndungOderDatei)
{
    Register& r = DasRegister();
    std::lock_guard<std::mutex> sperre(r.Sperre);
    const std::string e = Endung(EndungOderDatei);
    for (const auto& f : r.Formate)
        if (f.Endung == e)
            return &f;
    return nullptr;
}

std::vector<TGrafikFormat> GrafikFormate()
{
    Register& r = DasRegister();
    std::lock_guard<std::mutex> sperre(r.Sperre);
    return {r.Formate.begin(), r.Formate.end()};
}

std::unique_ptr<TGrafik> ErzeugeGrafik(const std::string& EndungOderDatei)
{
    const TGrafikFormat* f = GrafikFormat(EndungOderDatei);
    if (!f || !f->Erzeuge)
        return nullptr;
    return f->Erzeuge();
}

std::unique_ptr<TGrafik> LadeGrafik(const std::filesystem::path& Datei)
{
    auto g = ErzeugeGrafik(Datei.filename().string());
    if (!g)
        return nullptr;
    std::ifstream ein(Datei, std::ios::binary);
    if (!ein)
        throw std::runtime_error("Datei " + Datei.string() + " kann nicht gelesen werden");
    g->LoadFromStream(ein);
    return g;
}

} // namespace veltocam::drawing::preview
