#pragma once

// What a job's program cuts, measured here on the tests' own model of the control: how deep the tool
// reaches across a line, and the depths Start's warnings name.

#include "final_check_host.h"

#include <regex>

namespace schluss_pruefung_test {

// A closed line through the corners of a rectangle (the first again at the end).
inline std::vector<nt::TP> Rechteck(double X0, double Y0, double X1, double Y1)
{
    return {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}, {X0, Y0}};
}

inline std::vector<nt::TP> Kreislinie(double CX, double CY, double R)
{
    std::vector<nt::TP> p;
    for (int k = 0; k <= 360; ++k)
        p.push_back({CX + R * std::cos(k * M_PI / 180), CY + R * std::sin(k * M_PI / 180)});
    return p;
}

// The tool centre at depth, every 0.02 mm along the moves of the tests' control model, its rapids
// included (made where the program makes them, not at a safe height).
inline std::vector<nt::TP> DichteBahn(const TLauf& L)
{
    const nt::TSteuerungsBahn bahn = nt::SteuerungsBahn(L.Dokument->CNCBild().Elemente, L.R, 10, true);
    std::vector<nt::TP> p = bahn.Eintauchen;
    for (std::size_t i = 0; i + 1 < bahn.Punkte.size(); ++i) {
        if (bahn.Luft[i] != 0 || bahn.Luft[i + 1] != 0)
            continue;
        const nt::TP a = bahn.Punkte[i], b = bahn.Punkte[i + 1];
        const int n = std::max(1, static_cast<int>(std::ceil(nt::Abstand(a, b) / 0.02)));
        for (int k = 0; k <= n; ++k)
            p.push_back({a.X + (b.X - a.X) * k / n, a.Y + (b.Y - a.Y) * k / n});
    }
    return p;
}

// How far the tool reaches at its deepest across a closed line, from the line: where its centre stands
// on the material's side (inside a part, outside a hole) the radius and the distance, where it stands
// on the other side the radius less the distance. Below 0: it does not reach the line. The tool
// standing inside one of the lines Frei (holes the job drills, say) is measured against nothing.
inline double Tiefste(const TLauf& L, const std::vector<nt::TP>& Linie, bool MaterialInnen,
                      const std::vector<std::vector<nt::TP>>& Frei = {})
{
    const nt::TZugNaehe naehe(Linie);
    const nt::TPolygonInnen innen(Linie);
    std::vector<nt::TPolygonInnen> frei;
    for (const auto& f : Frei)
        frei.emplace_back(f);
    double tiefste = -1;
    for (const nt::TP& p : DichteBahn(L)) {
        if (std::any_of(frei.begin(), frei.end(), [&](const nt::TPolygonInnen& F) { return F.Innen(p); }))
            continue;
        const double d = naehe.Abstand(p, 1e6);
        const bool material = innen.Innen(p) == MaterialInnen;
        if (material && (MaterialInnen || d < L.R))
            tiefste = std::max(tiefste, L.R + d);
        else if (!material && d < L.R)
            tiefste = std::max(tiefste, L.R - d);
    }
    return tiefste;
}

// The depths ("um %s mm") the warnings of Start give for text Muster ("die gezeichnete Kontur des
// Objekts Nr. 5," say), each warning once.
inline std::vector<double> GenannteTiefen(const TLauf& L, const std::string& Muster)
{
    std::vector<double> t;
    static const std::regex um(" um ([0-9]+\\.[0-9]+) mm ");
    for (const std::string& w : L.Start.Lauf.Warnungen) {
        if (w.find(Muster) == std::string::npos)
            continue;
        std::smatch m;
        if (std::regex_search(w, m, um))
            t.push_back(std::stod(m[1]));
    }
    return t;
}

// One depth named for the pattern, and it agrees with the one measured here.
inline void TiefeGenannt(const TLauf& L, const std::string& Muster, double Gemessen)
{
    const std::vector<double> t = GenannteTiefen(L, Muster);
    ASSERT_EQ(t.size(), 1u) << Muster << "\n" << L.Warnungen;
    EXPECT_GT(Gemessen, 0.01) << L.Warnungen;
    EXPECT_NEAR(t[0], Gemessen, 0.015) << L.Warnungen;
}

inline const char* const Gezeichnet = "in die gezeichnete Kontur des Objekts Nr. ";

} // namespace schluss_pruefung_test
