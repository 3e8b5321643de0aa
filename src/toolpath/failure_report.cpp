/*
 * Runs one operation as a callback and turns an exception into an entry in the central error
 * report and a false result.
 */
#include "toolpath/failure_report.h"

#include <exception>

namespace veltocam::toolpath {

bool MitFehlerbericht(const TWerkzeugbahnUmgebung& Umgebung, int OrtNummer, const std::string& Ort,
                      int MeldungNummer, const std::string& Meldung, const std::function<void()>& Arbeit,
                      const std::string& Trenner)
{
    std::string fehler;
    try {
        Arbeit();
        return true;
    } catch (const std::exception& e) {
        fehler = e.what();
    } catch (...) {
        // An exception not derived from std::exception offers no text, so "?" takes its place.
        fehler = "?";
    }
    if (Umgebung.Rueckfrage != nullptr)
        Umgebung.Rueckfrage->FehlerProtokollSchreiben(0, Umgebung.SprachText(OrtNummer, Ort),
                                                      Umgebung.SprachText(MeldungNummer, Meldung) + Trenner + fehler);
    return false;
}

} // namespace veltocam::toolpath
