/*
 * Writes DXF text group by group to a given path, either as a complete drawing with header,
 * layers, one block and a grid of entities, or as a single long polyline. The content depends only
 * on the arguments, so equal calls give equal files. TempDxf supplies a path for such a file and
 * removes it at the end of its life; it does not create the file, so a writer has to be called
 * with its path.
 */
#pragma once

// Generated DXF drawings for the reader benchmarks (made at run time, never checked in), written
// as a CAD program of the R2000 family writes them: handle, owner, subclass markers and
// coordinates with their full precision.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace veltocam::bench {

enum class DxfMischung {
    Gemischt, // lines, arcs, circles, polylines with bulges, texts and block inserts
    Linien,
    Boegen
};

// Writes the drawing to Pfad: entities of the mix until the file reaches ZielGroesse bytes or
// holds MaxEntities entities.
inline void SchreibeDxfZeichnung(const std::filesystem::path& Pfad, DxfMischung Mischung, std::size_t ZielGroesse,
                                 std::size_t MaxEntities = static_cast<std::size_t>(-1))
{
    // Binary mode keeps the CR LF pairs as written and lets tellp count real bytes.
    std::ofstream f(Pfad, std::ios::binary);
    // One group is two lines, the code right-aligned in three columns and then the value: g(0,
    // "SECTION") gives "  0", CR LF, "SECTION", CR LF.
    auto g = [&f](int code, const std::string& wert) {
        char c[16];
        std::snprintf(c, sizeof c, "%3d\r\n", code);
        f << c << wert << "\r\n";
    };
    // Thirteen significant digits, not decimals: 10.1234567890123 is written as 10.12345678901.
    auto z = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.13g", v);
        return std::string(b);
    };
    g(0, "SECTION"); g(2, "HEADER");
    g(9, "$EXTMIN"); g(10, "0.0"); g(20, "0.0"); g(30, "0.0");
    g(9, "$EXTMAX"); g(10, "10000.0"); g(20, "10000.0"); g(30, "0.0");
    g(0, "ENDSEC");
    g(0, "SECTION"); g(2, "TABLES"); g(0, "TABLE"); g(2, "LAYER");
    for (const char* n : {"Kontur", "Bohrungen", "Texte"}) {
        g(0, "LAYER"); g(2, n); g(70, "0"); g(62, "3"); g(6, "CONTINUOUS");
    }
    g(0, "ENDTAB"); g(0, "ENDSEC");
    g(0, "SECTION"); g(2, "BLOCKS");
    // The block is defined before the entities because the INSERTs of the mixed drawing refer to
    // it by this name. It is a circle of radius 3 with a cross of two lines, each 8 long, centred
    // on the base point.
    g(0, "BLOCK"); g(8, "0"); g(2, "SCHRAUBE"); g(70, "0"); g(10, "0.0"); g(20, "0.0"); g(30, "0.0");
    g(0, "CIRCLE"); g(8, "Bohrungen"); g(10, "0.0"); g(20, "0.0"); g(30, "0.0"); g(40, "3.0");
    g(0, "LINE"); g(8, "Kontur"); g(10, "-4.0"); g(20, "0.0"); g(30, "0.0"); g(11, "4.0"); g(21, "0.0"); g(31, "0.0");
    g(0, "LINE"); g(8, "Kontur"); g(10, "0.0"); g(20, "-4.0"); g(30, "0.0"); g(11, "0.0"); g(21, "4.0"); g(31, "0.0");
    g(0, "ENDBLK");
    g(0, "ENDSEC");
    g(0, "SECTION"); g(2, "ENTITIES");
    std::size_t i = 0;
    unsigned long handle = 0x100;
    // Writes the groups that open each entity. Handles count up in hexadecimal from 100 and are
    // used once each, also for VERTEX and SEQEND; a null Klasse leaves out the second subclass
    // marker.
    auto kopf = [&](const char* Name, const char* Layer, const char* Klasse) {
        char h[32];
        std::snprintf(h, sizeof h, "%lX", handle++);
        g(0, Name); g(5, h); g(330, "1F"); g(100, "AcDbEntity"); g(8, Layer);
        if (Klasse)
            g(100, Klasse);
    };
    // The size is checked before an entity is written, so the file can pass ZielGroesse by one
    // entity and the closing groups. If the file could not be opened, tellp gives -1, which
    // becomes the largest size_t and ends the loop at once.
    while (static_cast<std::size_t>(f.tellp()) < ZielGroesse && i < MaxEntities) {
        // Places the entities 10 apart in rows of 1000: i = 12345 lands in column 345 and row 12,
        // near x = 3450.12 and y = 120.65. Positions repeat after a million entities.
        const double x = static_cast<double>(i % 1000) * 10.0 + 0.1234567890123;
        const double y = static_cast<double>(i / 1000 % 1000) * 10.0 + 0.6543210987654;
        // In the mixed drawing eight entities form a round: two lines, then one of each other
        // kind. The pure mixes stay on case 0 or 2.
        const std::size_t art = Mischung == DxfMischung::Linien ? 0 : Mischung == DxfMischung::Boegen ? 2 : i % 8;
        switch (art) {
        case 0:
        case 1:
            kopf("LINE", "Kontur", "AcDbLine"); g(62, "1"); g(10, z(x)); g(20, z(y)); g(30, "0.0");
            g(11, z(x + 7.5)); g(21, z(y + 3.25)); g(31, "0.0");
            break;
        case 2:
            kopf("ARC", "Kontur", "AcDbCircle"); g(10, z(x)); g(20, z(y)); g(30, "0.0"); g(40, "4.5");
            g(100, "AcDbArc"); g(50, "15.0"); g(51, "245.0");
            break;
        case 3:
            kopf("CIRCLE", "Bohrungen", "AcDbCircle"); g(10, z(x)); g(20, z(y)); g(30, "0.0"); g(40, "2.25");
            break;
        case 4:
            // Group 90 must match the four vertices below. A bulge (42) belongs to the vertex
            // before it: 0.4142135623731 is the tangent of 22.5 degrees, a quarter circle, and the
            // negative one bends the other way.
            kopf("LWPOLYLINE", "Kontur", "AcDbPolyline"); g(90, "4"); g(70, "1"); g(43, "0.0");
            g(10, z(x)); g(20, z(y)); g(42, "0.4142135623731");
            g(10, z(x + 5)); g(20, z(y));
            g(10, z(x + 5)); g(20, z(y + 5)); g(42, "-0.25");
            g(10, z(x)); g(20, z(y + 5));
            break;
        case 5:
            // The older polyline form spreads over five records, from this head to SEQEND, yet
            // counts as one entity towards MaxEntities.
            kopf("POLYLINE", "Kontur", "AcDb2dPolyline"); g(66, "1"); g(10, "0.0"); g(20, "0.0"); g(30, "0.0"); g(70, "0");
            kopf("VERTEX", "Kontur", "AcDbVertex"); g(100, "AcDb2dVertex"); g(10, z(x)); g(20, z(y)); g(30, "0.0"); g(42, "0.5");
            kopf("VERTEX", "Kontur", "AcDbVertex"); g(100, "AcDb2dVertex"); g(10, z(x + 4)); g(20, z(y)); g(30, "0.0");
            kopf("VERTEX", "Kontur", "AcDbVertex"); g(100, "AcDb2dVertex"); g(10, z(x + 4)); g(20, z(y + 4)); g(30, "0.0");
            kopf("SEQEND", "Kontur", nullptr);
            break;
        case 6:
            kopf("TEXT", "Texte", "AcDbText"); g(10, z(x)); g(20, z(y)); g(30, "0.0"); g(40, "2.5");
            g(1, "Teil " + std::to_string(i)); g(50, "0.0"); g(7, "STANDARD"); g(100, "AcDbText");
            break;
        default:
            kopf("INSERT", "0", "AcDbBlockReference"); g(2, "SCHRAUBE"); g(10, z(x)); g(20, z(y)); g(30, "0.0");
            break;
        }
        ++i;
    }
    g(0, "ENDSEC"); g(0, "EOF");
}

// Writes one LWPOLYLINE of Anzahl vertices, every vertex with a bulge.
inline void SchreibeBulgePolylinie(const std::filesystem::path& Pfad, std::size_t Anzahl)
{
    std::ofstream f(Pfad, std::ios::binary);
    auto g = [&f](int code, const std::string& wert) {
        char c[16];
        std::snprintf(c, sizeof c, "%3d\r\n", code);
        f << c << wert << "\r\n";
    };
    g(0, "SECTION"); g(2, "ENTITIES");
    g(0, "LWPOLYLINE"); g(5, "100"); g(330, "1F"); g(100, "AcDbEntity"); g(8, "0"); g(100, "AcDbPolyline");
    g(90, std::to_string(Anzahl)); g(70, "0"); g(43, "0.0");
    char b[32];
    for (std::size_t i = 0; i < Anzahl; ++i) {
        // The points zigzag: x grows by 2.5 while y alternates between about 0.65 and 5.65, and
        // the bulge changes sign with it.
        std::snprintf(b, sizeof b, "%.13g", static_cast<double>(i) * 2.5 + 0.1234567890123);
        g(10, b);
        std::snprintf(b, sizeof b, "%.13g", (i % 2 ? 5.0 : 0.0) + 0.6543210987654);
        g(20, b);
        g(42, i % 2 ? "-0.4142135623731" : "0.4142135623731");
    }
    g(0, "ENDSEC"); g(0, "EOF");
}

// A file in the temporary folder that is removed with this object.
class TempDxf {
public:
    // The process id keeps simultaneous runs apart; within one process Name must be unique, or two
    // objects share a file.
    explicit TempDxf(const std::string& Name)
        : Pfad_(std::filesystem::temp_directory_path() /
                ("veltocam_bench_" + std::to_string(::getpid()) + "_" + Name + ".dxf"))
    {
    }
    ~TempDxf()
    {
        // A file that was never written is no error here, and nothing is thrown from the
        // destructor.
        std::error_code ec;
        std::filesystem::remove(Pfad_, ec);
    }
    // A copy would remove the file while the other object still uses it.
    TempDxf(const TempDxf&) = delete;
    TempDxf& operator=(const TempDxf&) = delete;
    const std::filesystem::path& Pfad() const { return Pfad_; }

private:
    std::filesystem::path Pfad_;
};

} // namespace veltocam::bench
