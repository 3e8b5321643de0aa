#include "contour/project/defaults_page.h"

#include "job/machining_job.h"
#include "platform/language_texts.h"
#include "platform/utilities.h"

namespace veltocam::contour {

namespace {

double wert(const TKonturEinstellungsModell& M, const char* Name)
{
    return static_cast<double>(M.GetReal(Name));
}

double platteMinusEnde(const TKonturEinstellungsModell& M)
{
    return wert(M, "ZEditPlattenStearke") - wert(M, "ZEditEndtiefe");
}

double rohMinusPlatte(const TKonturEinstellungsModell& M)
{
    return wert(M, "ZEditRohPlattenStearke") - wert(M, "ZEditPlattenStearke");
}

double platteMinusSchriftfeld(const TKonturEinstellungsModell& M)
{
    return wert(M, "ZEditPlattenStearke") - wert(M, "ZEditW4");
}

std::string werkzeugNummer(int Werkzeug)
{
    return std::to_string(Werkzeug);
}

// The tool's row: the first whose identifier equals the combo box's (an empty identifier
// finds the first row without one); 0 when there is none.
int werkzeugZeile(const TWerkzeugTabelle& Tabelle, const std::string& Werkzeug)
{
    for (int z = 1; z < static_cast<int>(Tabelle.StringGridW.size()); ++z)
        if (Tabelle.Zelle(werkzeug_spalte::Nummer, z) == Werkzeug)
            return z;
    return 0;
}

int& zaehler(TVorgabenZustellungen& Z, int Werkzeug)
{
    switch (Werkzeug) {
    case 1:
        return Z.SpinEditW1;
    case 2:
        return Z.SpinEditW2;
    case 3:
        return Z.SpinEditW3;
    default:
        return Z.SpinEditW5;
    }
}

} // namespace

int GetZustellTiefeCount(const TKonturEinstellungsModell& M, double d)
{
    const int k = ZustellAnzahl(platteMinusEnde(M), d);
    return k == 0 ? 1 : k;
}

int GetPlanZustellTiefeCount(const TKonturEinstellungsModell& M, double d)
{
    return ZustellAnzahl(rohMinusPlatte(M), d);
}

int GetSchriftZustellTiefeCount(const TKonturEinstellungsModell& M, double d)
{
    const double bereich = platteMinusSchriftfeld(M);
    return bereich > 0 ? ZustellAnzahl(bereich, d) : 0;
}

bool ComboBoxWChange(int Werkzeug, TKonturEinstellungsModell& M, TVorgabenZustellungen& Z,
                     const TWerkzeugTabelle& Tabelle, bool VomBenutzer)
{
    const std::string n = werkzeugNummer(Werkzeug);
    const int zeile = werkzeugZeile(Tabelle, GetComboBoxWWerkzeug(M.GetText("ComboBoxW" + n)));
    const double tiefe =
        zeile > 0 ? static_cast<double>(platform::StrToFloatSicher(Tabelle.Zelle(werkzeug_spalte::Zustelltiefe, zeile)))
                  : 0.0;
    const std::string feld = "ZEditW" + n;
    switch (Werkzeug) {
    case 1:
    case 2: {
        int& k = zaehler(Z, Werkzeug);
        k = 1;
        if (zeile == 0)
            break;
        const double bereich = platteMinusEnde(M);
        if (tiefe != 0) {
            k = GetZustellTiefeCount(M, tiefe);
            M.SetReal(feld, bereich / k);
        } else {
            M.SetReal(feld, bereich);
        }
        break;
    }
    case 3:
    case 5: {
        int& k = zaehler(Z, Werkzeug);
        k = 0;
        if (zeile == 0)
            break;
        M.SetReal(feld, tiefe);
        if (tiefe == 0)
            break;
        const double bereich = Werkzeug == 3 ? rohMinusPlatte(M) : platteMinusSchriftfeld(M);
        k = Werkzeug == 3 ? GetPlanZustellTiefeCount(M, tiefe) : GetSchriftZustellTiefeCount(M, tiefe);
        M.SetReal(feld, k == 0 ? 0.0 : bereich / k);
        break;
    }
    case 4:
        if (zeile > 0 && tiefe > wert(M, "ZEditW4")) {
            M.SetReal("ZEditW4", tiefe);
            // The text-field tool's infeed runs down to the engraving depth: it follows the new
            // depth as it follows a typed one.
            ComboBoxWChange(5, M, Z, Tabelle, false);
        }
        break;
    default:
        break;
    }
    return VomBenutzer && (Werkzeug == 1 || Werkzeug == 2 || Werkzeug == 6);
}

void ApplyVorgabenWerkzeuge(TKonturEinstellungsModell& M, TVorgabenZustellungen& Z, const TWerkzeugTabelle& Tabelle)
{
    for (int w : {1, 2, 3, 5})
        ComboBoxWChange(w, M, Z, Tabelle, false);
}

bool ZEditWChange(int Werkzeug, TKonturEinstellungsModell& M, TVorgabenZustellungen& Z)
{
    if (Werkzeug == 6)
        return true;
    if (Werkzeug < 1 || Werkzeug > 5 || Werkzeug == 4)
        return false;
    const double tiefe = wert(M, ("ZEditW" + werkzeugNummer(Werkzeug)).c_str());
    int& k = zaehler(Z, Werkzeug);
    if (Werkzeug == 3)
        k = GetPlanZustellTiefeCount(M, tiefe);
    else if (Werkzeug == 5)
        k = GetSchriftZustellTiefeCount(M, tiefe);
    else
        k = GetZustellTiefeCount(M, tiefe);
    return Werkzeug <= 2;
}

bool SpinEditWChange(int Werkzeug, TKonturEinstellungsModell& M, TVorgabenZustellungen& Z)
{
    if (Werkzeug < 1 || Werkzeug > 5 || Werkzeug == 4)
        return false;
    const int k = zaehler(Z, Werkzeug);
    double bereich = 0;
    if (Werkzeug <= 2)
        bereich = platteMinusEnde(M);
    else if (Werkzeug == 3)
        bereich = rohMinusPlatte(M);
    else
        bereich = std::max(0.0, platteMinusSchriftfeld(M));
    M.SetReal("ZEditW" + werkzeugNummer(Werkzeug), k == 0 ? 0.0 : bereich / k);
    return Werkzeug <= 2;
}

bool ZEditPlattenStearkeChange(const std::string& Fokus, bool RohPlatteGeaendert, TKonturEinstellungsModell& M,
                               TVorgabenZustellungen& Z, const TWerkzeugTabelle& Tabelle)
{
    if (Fokus == "ZEditPlattenStearke") {
        const double platte = wert(M, "ZEditPlattenStearke");
        if (wert(M, "ZEditRohPlattenStearke") < platte || !RohPlatteGeaendert)
            M.SetReal("ZEditRohPlattenStearke", platte);
    }
    ApplyVorgabenWerkzeuge(M, Z, Tabelle);
    return Fokus == "ZEditPlattenStearke" || Fokus == "ZEditEndtiefe";
}

TEintauchAnzeige ComboBoxEintauchVAnzeige(int Eintauchverfahren)
{
    TEintauchAnzeige a;
    if (Eintauchverfahren == 1 || Eintauchverfahren == 2) {
        a.Sichtbar = true;
        a.Label = platform::GetSprachTextName("VELTOKontur", 543, "R\xFC" "ckzug nach");
        a.Hint = platform::GetSprachTextName("VELTOKontur", 544,
                                             "Nach verfahren von diesem Z-Wert, wird jeweils zur\xFC" "ckgezogen");
    } else if (Eintauchverfahren == 3 || Eintauchverfahren == 4) {
        a.Sichtbar = true;
        a.Label = platform::GetSprachTextName("VELTOKontur", 545, "Zustellung");
        a.Hint = platform::GetSprachTextName("VELTOKontur", 546, "Zustellung pro Umdrehung");
    }
    return a;
}

} // namespace veltocam::contour
