/*
 * Turns the pocket computations' texts into calls of the question interface that the environment
 * supplies. That interface may be absent: a message is then dropped and a question counts as
 * refused, so a run without a user does not go on by itself.
 */
#include "toolpath/pocket_prompts.h"

namespace veltocam::toolpath {

void TaschenMeldung(const TWerkzeugbahnUmgebung& Umgebung, const std::string& Text)
{
    if (Umgebung.Rueckfrage != nullptr)
        Umgebung.Rueckfrage->Frage(Text, {"OK"}, modal_result::Ok, -1, -1);
}

bool TaschenFortsetzenFrage(const TWerkzeugbahnUmgebung& Umgebung, const std::string& Text)
{
    if (Umgebung.Rueckfrage == nullptr)
        return false;
    IRueckfrage& r = *Umgebung.Rueckfrage;
    // Button two is preselected here, so a hasty confirmation stops the run, while
    // TaschenJaNeinFrage preselects button one.
    const int antwort = r.Frage(Text, {Umgebung.SprachText(627, "Fortsetzen"), Umgebung.SprachText(4, "Abbrechen")},
                                modal_result::Zweiter, r.GetMessageDlgToolBarSS1Left(), r.GetMessageDlgToolBarSS1Top());
    return antwort == modal_result::Erster;
}

bool TaschenJaNeinFrage(const TWerkzeugbahnUmgebung& Umgebung, const std::string& Text)
{
    if (Umgebung.Rueckfrage == nullptr)
        return false;
    IRueckfrage& r = *Umgebung.Rueckfrage;
    const int antwort = r.Frage(Text, {"Ja", "Nein"}, modal_result::Erster, r.GetMessageDlgToolBarSS1Left(),
                                r.GetMessageDlgToolBarSS1Top());
    return antwort == modal_result::Erster;
}

std::string DurchlaeufeText(const TWerkzeugbahnUmgebung& Umgebung, long long Anzahl)
{
    // The second literal is split after \xFC because a hex escape would otherwise swallow the
    // following f as another hex digit.
    return FormatiereText(Umgebung.SprachText(625, "Es wurden %s Durchl\xE4ufe berechnet!"),
                                 {std::to_string(Anzahl)}) +
           TaschenLeerzeile +
           Umgebung.SprachText(626, "Bitte Pr\xFC" "fen Sie ob noch weitere ben\xF6tigt werden, oder ob abgebrochen "
                                    "werden soll!");
}

} // namespace veltocam::toolpath
