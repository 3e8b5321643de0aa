#pragma once

// Scripted questions and small drawings for the drilling tests.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "drawing/tdxf.h"
#include "drill/drill_questions.h"

namespace veltocam::drill::testhilfe {

// Answers the questions in the order given and records every question and error report; a
// question without a scripted answer fails the test and is answered as closed (-1).
class SkriptFragen : public IBohrRueckfrage {
public:
    std::deque<int> Antworten;
    std::vector<std::string> Texte;
    std::vector<std::vector<std::string>> Knoepfe;
    std::vector<int> Standards;
    std::vector<std::string> Fehler;

    int Frage(TFrageArt, const std::string& Text, const std::vector<std::string>& K, int Standard) override
    {
        Texte.push_back(Text);
        Knoepfe.push_back(K);
        Standards.push_back(Standard);
        if (Antworten.empty()) {
            ADD_FAILURE() << "unexpected question: " << Text;
            return -1;
        }
        const int a = Antworten.front();
        Antworten.pop_front();
        return a;
    }
    void FehlerProtokollSchreiben(const std::string& Ort, const std::string& Meldung) override
    {
        Fehler.push_back(Ort + ": " + Meldung);
    }
};

inline void fuegeHinzu(drawing::TDxf& Z, std::uint8_t Art, drawing::Extended X, drawing::Extended Y,
                       drawing::Extended R = 0)
{
    auto e = std::make_unique<drawing::TIntDxfEntity>();
    e->Art = Art;
    e->P1.X = X;
    e->P1.Y = Y;
    e->P2.X = R;
    Z.Elemente.push_back(std::move(e));
    Z.Leer = 0;
}

inline void kreis(drawing::TDxf& Z, drawing::Extended X, drawing::Extended Y, drawing::Extended R)
{
    fuegeHinzu(Z, drawing::entity_art::Kreis, X, Y, R);
}
inline void bogen(drawing::TDxf& Z, drawing::Extended X, drawing::Extended Y, drawing::Extended R)
{
    fuegeHinzu(Z, drawing::entity_art::Bogen, X, Y, R);
}
inline void punkt(drawing::TDxf& Z, drawing::Extended X, drawing::Extended Y)
{
    fuegeHinzu(Z, drawing::entity_art::Punkt, X, Y);
}
inline void linie(drawing::TDxf& Z, drawing::Extended X1, drawing::Extended Y1, drawing::Extended X2,
                  drawing::Extended Y2)
{
    fuegeHinzu(Z, drawing::entity_art::Linie, X1, Y1);
    Z.Elemente.back()->P2.Y = Y2;
    Z.Elemente.back()->P2.X = X2;
}

} // namespace veltocam::drill::testhilfe
