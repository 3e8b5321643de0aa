#include "contour/project/save_commands.h"

#include "platform/codepage.h"
#include "platform/language_texts.h"
#include "platform/path_utilities.h"
#include "platform/utilities.h"

namespace veltocam::contour {

namespace {

std::string SpeicherText(int Nummer, std::string_view Deutsch)
{
    return platform::GetSprachTextName("VELTOKontur", Nummer, Deutsch);
}

std::size_t DateinameAnfang(std::string_view Name)
{
    const std::size_t p = Name.find_last_of("/\\");
    return p == std::string_view::npos ? 0 : p + 1;
}

// The folder of a name with its final separator; empty without folder.
std::string OrdnerVon(const std::string& Name)
{
    return Name.substr(0, DateinameAnfang(Name));
}

// The file name without folder and without its last extension.
std::string NurName(const std::string& Name)
{
    const std::string datei = Name.substr(DateinameAnfang(Name));
    const std::size_t punkt = datei.rfind('.');
    return punkt == std::string::npos ? datei : datei.substr(0, punkt);
}

std::string OhneEndung(const std::string& Name)
{
    return OrdnerVon(Name) + NurName(Name);
}

// The extension between the first "*." and the first ")" of a filter.
std::string FilterEndung(std::string_view Filter)
{
    const std::size_t stern = Filter.find("*.");
    const std::size_t klammer = Filter.find(')');
    if (stern == std::string_view::npos || klammer == std::string_view::npos || klammer < stern + 2)
        return {};
    return std::string(Filter.substr(stern + 2, klammer - stern - 2));
}

} // namespace

bool IstNonameDatei(std::string_view Name)
{
    return Name.find("NONAME.") != std::string_view::npos;
}

std::string SELEndung(std::string_view FilterSEL)
{
    const std::size_t stern = FilterSEL.find('*');
    const std::size_t klammer = FilterSEL.find(')');
    if (stern == std::string_view::npos || klammer == std::string_view::npos || klammer <= stern)
        return {};
    return std::string(FilterSEL.substr(stern + 1, klammer - stern - 1));
}

std::string MitEndungWennOhne(const std::string& Name, std::string_view Endung)
{
    if (Endung.empty() || Name.find('.', DateinameAnfang(Name)) != std::string::npos)
        return Name;
    return Endung.front() == '.' ? Name + std::string(Endung) : Name + "." + std::string(Endung);
}

bool TSpeicherBefehle::NonameAbgelehnt(const std::string& Name)
{
    if (!IstNonameDatei(Name))
        return false;
    F_.Fehlermeldung(
        SpeicherText(255, "Im Dateinamen ist \"NONAME\" nicht erlaubt, das Sichern wurde abgebrochen!"));
    return true;
}

void TSpeicherBefehle::SetzeAktDateiName(const std::string& Name)
{
    Z_.AktDateiName = Name;
    F_.ZeigeAktDateiName(Name);
}

void TSpeicherBefehle::ZeilenumbruchAusVariante()
{
    if (Z_.GeladeneArt == 1 || Z_.GeladeneArt == 2)
        Z_.ZeilenumbruchCNC = platform::HexCodeZuText(Z_.EditBZeilenumbruch);
}

void TSpeicherBefehle::NCSichern(const std::string& Datei)
{
    if (Z_.ComboBoxPostprozessorTyp == 1 || Z_.ComboBoxPostprozessorTyp == 2)
        F_.HurcoSichern(Datei);
    else
        F_.MemoSichern(TSpeicherMemo::NCP, Datei, Z_.ZeilenumbruchCNC);
}

void TSpeicherBefehle::VorschauSichernClick()
{
    if (!F_.SeitenSichtbar())
        return;
    switch (F_.AktSeite()) {
    case TSpeicherSeite::DXF: {
        const std::string datei = F_.MemoDateiName(TSpeicherMemo::DXF);
        if (IstNonameDatei(datei)) {
            VorschauSichernAlsClick();
            return;
        }
        F_.FokusMemo(TSpeicherMemo::DXF);
        F_.MemoSichern(TSpeicherMemo::DXF, datei, Z_.ZeilenumbruchCNC);
        F_.MemoUnveraendert(TSpeicherMemo::DXF);
        F_.SetzteVorschauSichernStatus();
        return;
    }
    case TSpeicherSeite::Konvertierung:
        if (IstNonameDatei(Z_.SELDateiName)) {
            VorschauSichernAlsClick();
            return;
        }
        F_.FokusZeichnung();
        SetzeAktDateiName(Z_.SELDateiName);
        F_.ProjektSichern(Z_.AktDateiName);
        F_.SetzteVorschauSichernStatus();
        return;
    case TSpeicherSeite::CNC: {
        const std::string datei = F_.MemoDateiName(TSpeicherMemo::NCP);
        if (IstNonameDatei(datei)) {
            VorschauSichernAlsClick();
            return;
        }
        F_.CNCStatusAktualisieren();
        std::error_code fehler;
        if (Z_.UeberschreibenFragen && std::filesystem::exists(std::filesystem::path(platform::cp1252ZuUtf8(datei)), fehler)) {
            const std::string frage = platform::FormatSicher(
                SpeicherText(254, "Datei sichern: %sDie Datei \"%s\" existiert bereits!"), {std::string("\r\r"), datei});
            if (!F_.Bestaetigung(frage, SpeicherText(214, "Sichern"), SpeicherText(4, "Abbrechen")))
                return;
        }
        Z_.UeberschreibenFragen = false;
        ZeilenumbruchAusVariante();
        NCSichern(datei);
        F_.MemoUnveraendert(TSpeicherMemo::NCP);
        if ((Z_.GeladeneArt == 1 || Z_.GeladeneArt == 2) && Z_.CheckBoxBSELAutoSpeichern) {
            SetzeAktDateiName(Z_.SELDateiName);
            F_.ProjektMitNCGesichert(Z_.AktDateiName, F_.ProjektSichern(Z_.AktDateiName));
        }
        F_.SetzteVorschauSichernStatus();
        return;
    }
    }
}

void TSpeicherBefehle::VorschauSichernAlsClick()
{
    if (!F_.SeitenSichtbar())
        return;
    switch (F_.AktSeite()) {
    case TSpeicherSeite::DXF: {
        F_.FokusMemo(TSpeicherMemo::DXF);
        auto name = F_.SpeichernDialog(Z_.FilterText + "|" + Z_.FilterAlleDateien, F_.MemoDateiName(TSpeicherMemo::DXF));
        if (!name || NonameAbgelehnt(*name))
            return;
        if (Z_.GeladeneArt == 4)
            SetzeAktDateiName(*name);
        else
            name = MitEndungWennOhne(*name, ".TXT");
        F_.MemoSichern(TSpeicherMemo::DXF, *name, Z_.ZeilenumbruchCNC);
        F_.SetzeMemoDateiName(TSpeicherMemo::DXF, *name);
        F_.MemoUnveraendert(TSpeicherMemo::DXF);
        F_.SetzteVorschauSichernStatus();
        return;
    }
    case TSpeicherSeite::Konvertierung: {
        F_.FokusZeichnung();
        auto name = F_.SpeichernDialog(Z_.FilterSEL + "|" + Z_.FilterAlleDateien, Z_.SELDateiName);
        if (!name || NonameAbgelehnt(*name))
            return;
        *name = MitEndungWennOhne(*name, SELEndung(Z_.FilterSEL));
        SetzeAktDateiName(*name);
        Z_.SELDateiName = *name;
        F_.ProjektSichern(Z_.AktDateiName);
        if (IstNonameDatei(F_.MemoDateiName(TSpeicherMemo::NCP)))
            F_.SetzeMemoDateiName(TSpeicherMemo::NCP, F_.CNCDateiNameZuSEL(Z_.SELDateiName));
        F_.SetzteVorschauSichernStatus();
        return;
    }
    case TSpeicherSeite::CNC: {
        F_.CNCStatusAktualisieren();
        std::string filter = Z_.CNCFilter;
        if (FilterEndung(filter).empty()) {
            // Files without extension: list all files.
            const std::size_t p = filter.find("|*.");
            if (p != std::string::npos)
                filter.insert(p + 3, "*");
        }
        filter += "|" + Z_.FilterText + "|" + Z_.FilterAlleDateien;
        auto name = F_.SpeichernDialog(filter, F_.MemoDateiName(TSpeicherMemo::NCP));
        if (!name || NonameAbgelehnt(*name))
            return;
        *name = MitEndungWennOhne(*name, Z_.EditBExt);
        Z_.UeberschreibenFragen = false;
        if (Z_.GeladeneArt == 1 || Z_.GeladeneArt == 2)
            ZeilenumbruchAusVariante();
        else
            SetzeAktDateiName(*name);
        NCSichern(*name);
        F_.SetzeMemoDateiName(TSpeicherMemo::NCP, *name);
        F_.MemoUnveraendert(TSpeicherMemo::NCP);
        const bool ausJob = Z_.GeladeneArt == 1 || Z_.GeladeneArt == 2;
        const std::string endung = SELEndung(Z_.FilterSEL);
        if (ausJob && IstNonameDatei(Z_.SELDateiName)) {
            Z_.SELDateiName = Z_.CheckBoxBSELimCNCOrtSpeichern ? OhneEndung(*name) + endung
                                                               : OrdnerVon(Z_.SELDateiName) + NurName(*name) + endung;
        }
        if (ausJob && Z_.CheckBoxBSELAutoSpeichern) {
            Z_.SELDateiName = OrdnerVon(Z_.SELDateiName) + NurName(*name) + endung;
            SetzeAktDateiName(Z_.SELDateiName);
            F_.ProjektMitNCGesichert(Z_.AktDateiName, F_.ProjektSichern(Z_.AktDateiName));
        }
        F_.SetzteVorschauSichernStatus();
        return;
    }
    }
}

void TSpeicherBefehle::AlsDXFSichernClick()
{
    if (!F_.SeitenSichtbar())
        return;
    const TSpeicherSeite seite = F_.AktSeite();
    if (seite == TSpeicherSeite::DXF)
        F_.FokusMemo(TSpeicherMemo::DXF);
    else if (seite == TSpeicherSeite::Konvertierung)
        F_.FokusZeichnung();
    else
        F_.CNCStatusAktualisieren();
    const std::string vorschlag =
        Z_.DXFExportDateiName.empty() ? OhneEndung(Z_.AktDateiName) + ".DXF" : Z_.DXFExportDateiName;
    auto name = F_.SpeichernDialog("DXF-Dateien (*.DXF)|*.DXF", vorschlag);
    if (!name || NonameAbgelehnt(*name))
        return;
    *name = MitEndungWennOhne(*name, ".DXF");
    Z_.DXFExportDateiName = *name;
    bool mitSelektionen = false;
    if (seite == TSpeicherSeite::Konvertierung && F_.SindSelektionenVorhanden()) {
        switch (F_.FrageJaNeinAbbrechen(SpeicherText(
            256, "M\xF6" "chten Sie die vorhandenen Selektionen auch in die DXF Datei mit ausgeben?"))) {
        case TDreiWegAntwort::Abbrechen:
            return;
        case TDreiWegAntwort::Ja:
            mitSelektionen = true;
            break;
        case TDreiWegAntwort::Nein:
            break;
        }
    }
    F_.DxfSichern(*name, seite == TSpeicherSeite::CNC, mitSelektionen, seite == TSpeicherSeite::Konvertierung);
}

} // namespace veltocam::contour
