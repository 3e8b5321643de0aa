#pragma once

// Picture classes by file extension: the file preview and the print set-up ask here which
// class shows a file, create it and let it read the file. ".dxf" files are shown by TDxfCanvas
// ("DXF Dateien"), which is registered on first use.

#include <QRect>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace veltocam::drawing::preview {

class TDxfCanvas;

// The interface every picture class offers.
class TGrafik {
public:
    virtual ~TGrafik() = default;
    virtual void LoadFromStream(std::istream& Quelle) = 0;
    virtual void Draw(QPainter& Ziel, const QRect& Rechteck) = 0;
    virtual bool GetEmpty() const = 0;
    virtual std::int32_t GetWidth() const = 0;
    virtual std::int32_t GetHeight() const = 0;
    // The drawing when the picture is one (".dxf"), else nullptr.
    virtual TDxfCanvas* Zeichnung() { return nullptr; }
};

using TGrafikErzeuger = std::function<std::unique_ptr<TGrafik>()>;

struct TGrafikFormat {
    std::string Endung;       // lower case, without the dot
    std::string Beschreibung; // e.g. "DXF Dateien"
    TGrafikErzeuger Erzeuge;
};

// Registers (or replaces) the class of an extension (with or without dot, any case).
void RegistriereGrafikFormat(const std::string& Endung, const std::string& Beschreibung,
                             TGrafikErzeuger Erzeuger);
// The class of an extension or of a file name's extension; nullptr when none is registered.
// The entry stays valid while further classes are registered.
const TGrafikFormat* GrafikFormat(const std::string& EndungOderDatei);
// Every registered class, in the order of registration.
std::vector<TGrafikFormat> GrafikFormate();
// A new picture of the class that shows this file (by its extension); nullptr when none does.
std::unique_ptr<TGrafik> ErzeugeGrafik(const std::string& EndungOderDatei);
// Creates the picture for a file and reads the file into it; nullptr when no class shows the
// extension. Errors of the read (an unreadable or broken file) pass on to the caller.
std::unique_ptr<TGrafik> LadeGrafik(const std::filesystem::path& Datei);

// Registers the picture files of the "Bild-Dateien" list that FreeImage reads (BMP, PNG, JPEG,
// TIFF, GIF, Targa, PCX and others) as 32-bit colour pictures. Runs once per process; later
// calls do nothing. Extensions registered before are kept.
void RegistriereBildFormate();

} // namespace veltocam::drawing::preview
