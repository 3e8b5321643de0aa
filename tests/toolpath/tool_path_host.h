#pragma once

// Scripted host for the per-tool path tests: a tool table, a question interface that records
// every question and answers from a script, and a view that records marker circles.

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/records.h"
#include "toolpath/engine_interfaces.h"

namespace veltocam::toolpath::test {

using drawing::Extended;
using drawing::TIntDxfEntity;

inline std::unique_ptr<TIntDxfEntity> Linie(Extended X1, Extended Y1, Extended X2, Extended Y2,
                                            std::uint8_t Richtung = drawing::richtung::Vorwaerts)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    e->P1 = drawing::Punkt3D(X1, Y1, 0);
    e->P2 = drawing::Punkt3D(X2, Y2, 0);
    e->Richtung = Richtung;
    e->EinstiegTyp = 1;
    return e;
}

inline std::unique_ptr<TIntDxfEntity> Bogen(Extended MX, Extended MY, Extended R, Extended Start, Extended Ende,
                                            std::uint8_t Richtung = drawing::richtung::Gegenuhrzeiger)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Bogen);
    e->P1 = drawing::Punkt3D(MX, MY, 0);
    e->P2 = drawing::Punkt3D(R, Start, Ende);
    e->Richtung = Richtung;
    e->EinstiegTyp = 1;
    return e;
}

inline std::unique_ptr<TIntDxfEntity> Kreis(Extended MX, Extended MY, Extended R,
                                            std::uint8_t Richtung = drawing::richtung::Gegenuhrzeiger)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
    e->P1 = drawing::Punkt3D(MX, MY, 0);
    e->P2 = drawing::Punkt3D(R, 0, 360);
    e->Richtung = Richtung;
    e->EinstiegTyp = 1;
    return e;
}

// A closed square from (0,0) with side a: counter-clockwise (left turns) or clockwise.
inline drawing::TEntityListe Quadrat(Extended A, bool Uhrzeiger)
{
    drawing::TEntityListe l;
    if (Uhrzeiger) {
        l.push_back(Linie(0, 0, 0, A));
        l.push_back(Linie(0, A, A, A));
        l.push_back(Linie(A, A, A, 0));
        l.push_back(Linie(A, 0, 0, 0));
    } else {
        l.push_back(Linie(0, 0, A, 0));
        l.push_back(Linie(A, 0, A, A));
        l.push_back(Linie(A, A, 0, A));
        l.push_back(Linie(0, A, 0, 0));
    }
    l.front()->Marke = -1;
    return l;
}

// A selection of that command type and button with the given elements.
inline std::unique_ptr<drawing::TSelectListData> NeueSelektion(drawing::KonturType Kontur, int Knopf,
                                                               drawing::TEntityListe Elemente)
{
    auto s = drawing::NeueSelectListData();
    s->Befehlstyp = Kontur;
    s->Knopf = Knopf;
    *s->EntryListe = std::move(Elemente);
    return s;
}

class TestWerkzeuge : public IWerkzeugTabelle {
public:
    std::map<std::string, std::string> Durchmesser;
    std::string Wirft; // asking for this tool raises an exception
    std::string GetWerkzeugWert(const std::string& Werkzeug, int Spalte) const override
    {
        if (!Wirft.empty() && Werkzeug == Wirft)
            throw std::runtime_error("Tabelle nicht lesbar");
        if (Spalte != 2)
            return {};
        const auto it = Durchmesser.find(Werkzeug.substr(0, Werkzeug.find(' ')));
        return it == Durchmesser.end() ? std::string() : it->second;
    }
};

struct TFrage {
    std::string Text;
    std::vector<std::string> Knoepfe;
    int Standard = 0;
};

struct TFortschritt {
    std::string Text;
    int Schritt = 0, Von = 0;
};

class TestRueckfrage : public IRueckfrage {
public:
    std::deque<int> Antworten; // answers in order; empty: the default answer
    std::vector<TFrage> Fragen;
    std::vector<std::string> Warnungen;
    std::vector<std::string> Fehler;
    // Every progress step told, in order; the step with index AbbrechenBei (from 0) is answered
    // with "Abbrechen". FortschrittEnden counts the computations that said they ended.
    std::vector<TFortschritt> Fortschritte;
    int AbbrechenBei = -1;
    int FortschrittEnden = 0;

    bool Fortschritt(const std::string& Text, int Schritt, int Von) override
    {
        Fortschritte.push_back({Text, Schritt, Von});
        return static_cast<int>(Fortschritte.size()) - 1 != AbbrechenBei;
    }
    void FortschrittEnde() override { ++FortschrittEnden; }

    int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int StandardErgebnis, int,
              int) override
    {
        Fragen.push_back({Text, Knoepfe, StandardErgebnis});
        if (Antworten.empty())
            return StandardErgebnis;
        const int a = Antworten.front();
        Antworten.pop_front();
        return a;
    }
    void Warnung(TWarnungsArt, const std::string& Text) override { Warnungen.push_back(Text); }
    void FehlerProtokollSchreiben(int, const std::string& Ort, const std::string& Meldung) override
    {
        Fehler.push_back(Ort + "|" + Meldung);
    }
};

struct TKreisMarke {
    Extended Radius = 0;
    Extended X = 0;
    Extended Y = 0;
};

class TestAnsicht : public IAnsicht {
public:
    std::vector<TKreisMarke> Kreise;
    int Geloescht = 0;
    void DrawDXFImage(int) override {}
    void DrawEntityImageSpecial(const TIntDxfEntity*, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t Loeschen,
                                std::uint8_t, std::int32_t) override
    {
        Geloescht += Loeschen;
    }
    void DrawEntityImageListSpecial(const drawing::TEntityListe*, std::uint8_t, std::uint8_t, std::uint8_t,
                                    std::uint8_t, std::int32_t) override
    {
    }
    void SetzeAutoposUndZeichenRotenKreis(std::uint8_t, int, std::uint8_t, int, Extended, Extended Radius,
                                          Extended MitteY, Extended MitteX) override
    {
        Kreise.push_back({Radius, MitteX, MitteY});
    }
};

// A host with one level and tools "T10" (10 mm), "T6" (6 mm) and "T4" (4 mm).
struct TestUmgebung {
    TestWerkzeuge Werkzeuge;
    TestRueckfrage Rueckfrage;
    TestAnsicht Ansicht;
    drawing::TEbenenListe Ebenen;
    TWerkzeugbahnUmgebung Umgebung;

    TestUmgebung()
    {
        Werkzeuge.Durchmesser = {{"T10", "10"}, {"T6", "6"}, {"T4", "4"}};
        Ebenen.push_back(drawing::NeueEbeneData());
        Umgebung.Werkzeuge = &Werkzeuge;
        Umgebung.Rueckfrage = &Rueckfrage;
        Umgebung.Ansicht = &Ansicht;
        Umgebung.EbenenListe = &Ebenen;
    }
    TestUmgebung(const TestUmgebung&) = delete;
    TestUmgebung& operator=(const TestUmgebung&) = delete;
};

// A level from StartZ to EndZ with the given tools active (empty name: slot unused) and
// infeed counts of roughing and finishing.
inline drawing::TEbeneData Ebene(const std::string& Schrupp, const std::string& Schlicht, const std::string& Entgrat,
                                 int ZustellungSchrupp = 1, int ZustellungSchlicht = 1, double StartZ = 0,
                                 double EndZ = -5)
{
    drawing::TEbeneData e;
    e.StartZ = StartZ;
    e.EndZ = EndZ;
    e.Werkzeug = {Schrupp, Schlicht, Entgrat};
    for (int k = 0; k < 3; ++k)
        e.WerkzeugAktiv[k] = e.Werkzeug[k].empty() ? 0 : 1;
    e.Zustellungen = {ZustellungSchrupp, ZustellungSchlicht};
    return e;
}

} // namespace veltocam::toolpath::test
