/*
 * Writes a drawing's elements as lines of alternating DXF group codes and values. The lines of the
 * whole file are collected in memory first: the basic elements, then on request those of the
 * selections and the strokes of the labels, all through one list routine that formats coordinates
 * and colours. Only the finished text goes to the platform's save function, whose error code is
 * raised as an exception.
 */
#include "drawing/dxf_writer.h"

#include "drawing/tdxf.h"
#include "platform/file_save.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace veltocam::drawing {

std::string DxfZahl(Extended Wert)
{
    // Fixed point with ten decimals, "." as the separator whatever the locale; the buffer holds
    // the integer digits of the largest extended value.
    std::array<char, 5000> puffer;
    const auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(), Wert,
                                              std::chars_format::fixed, 10);
    std::string s = fehler == std::errc() ? std::string(puffer.data(), ende) : std::string("0.0");
    const std::size_t punkt = s.find('.');
    if (punkt != std::string::npos) {
        // Stops at one digit behind the point: "12.5000000000" becomes "12.5" and "3.0000000000"
        // becomes "3.0".
        while (s.size() > punkt + 2 && s.back() == '0')
            s.pop_back();
    }
    // A tiny negative value such as -1e-12 rounds to zero but keeps its sign, which is dropped
    // here.
    if (s == "-0.0")
        s = "0.0";
    return s;
}

std::string DxfFarbe(const TIntDxfEntity& E)
{
    // The range limits the number to three digits, so the padding count below cannot go negative:
    // 7 gets five blanks, 255 gets three.
    if (E.Farbe >= 0 && E.Farbe <= 255) {
        std::string z = std::to_string(E.Farbe);
        return std::string(6 - z.size(), ' ') + z;
    }
    return "     7";
}

namespace dxf_writer_detail {

void SchreibeListe(std::vector<std::string>& Z, const TEntityListe* Liste)
{
    if (!Liste)
        return;
    for (const auto& p : *Liste) {
        const TIntDxfEntity& e = *p;
        if (e.Merkmal == 3)
            continue;
        auto kopf = [&](const char* Name) {
            Z.insert(Z.end(), {"  0", Name, " 62", DxfFarbe(e), " 10", DxfZahl(e.P1.X), " 20", DxfZahl(e.P1.Y),
                               " 30", "0.0"});
        };
        switch (e.Art) {
        case entity_art::Linie:
            kopf("LINE");
            Z.insert(Z.end(), {" 11", DxfZahl(e.P2.X), " 21", DxfZahl(e.P2.Y), " 31", "0.0"});
            break;
        case entity_art::Kreis:
            kopf("CIRCLE");
            Z.insert(Z.end(), {" 40", DxfZahl(e.P2.X)});
            break;
        // P2 holds the radius and the two angles. The angles go out as stored and Richtung is not
        // written, so the direction of travel is not part of the file.
        case entity_art::Bogen:
            kopf("ARC");
            Z.insert(Z.end(), {" 40", DxfZahl(e.P2.X), " 50", DxfZahl(e.P2.Y), " 51", DxfZahl(e.P2.Z)});
            break;
        case entity_art::Punkt:
            kopf("POINT");
            break;
        // Other kinds, texts among them, add no lines.
        default:
            break;
        }
    }
}

} // namespace dxf_writer_detail

std::vector<std::string> DxfZeilen(const TDxf& D, bool MitSelektionen, bool MitBeschriftungen)
{
    using dxf_writer_detail::SchreibeListe;
    std::vector<std::string> z = {"999", "VELTOCAM by Tamo", "  0", "SECTION", "  2", "ENTITIES"};
    SchreibeListe(z, &D.Elemente);
    if (MitSelektionen && D.Ebenen) {
        for (const auto& ebene : *D.Ebenen) {
            if (!ebene)
                continue;
            for (const auto& sel : ebene->Selektionen) {
                if (!sel)
                    continue;
                // The entry list stands in only while none of the three CNC lists exists; a list
                // that exists but is empty already suppresses it. Lists that are null are skipped
                // by SchreibeListe.
                const bool ohneCnc = !sel->CNCListe[0] && !sel->CNCListe[1] && !sel->CNCListe[2];
                if (ohneCnc)
                    SchreibeListe(z, sel->EntryListe.get());
                SchreibeListe(z, sel->TaschenListe.get());
                for (const auto& cnc : sel->CNCListe)
                    SchreibeListe(z, cnc.get());
            }
        }
    }
    if (MitBeschriftungen && D.Beschriftungen) {
        for (const auto& b : *D.Beschriftungen)
            if (b.Objekt)
                SchreibeListe(z, &b.Objekt->Striche);
    }
    z.insert(z.end(), {"  0", "ENDSEC", "  0", "EOF"});
    return z;
}

void TDxf::SpeichernAlsDxf(const std::string& DateiName, bool MitSelektionen, bool MitBeschriftungen) const
{
    std::string inhalt;
    for (const auto& l : DxfZeilen(*this, MitSelektionen, MitBeschriftungen)) {
        inhalt += l;
        inhalt += "\r\n";
    }
    if (const std::error_code ec = platform::DateiSicherSpeichern(DateiName, inhalt))
        throw std::system_error(ec, "Datei kann nicht geschrieben werden: " + DateiName);
}

} // namespace veltocam::drawing
