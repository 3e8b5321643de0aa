#pragma once

// The save buttons of the contour window ("Sichern", "Sichern als", "Sichern als DXF"): the
// window's side of the save commands behind ISpeicherFenster, the captions, hints and enabled
// states of the buttons by the kind of the loaded file and the active page, and the save
// dialog behind a hook that tests can script.

#include "contour/project/save_commands.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace veltocam::contour {

class TMemoSeite;
class TVELTOKontur;

class TKonturSpeichern final : public ISpeicherFenster {
public:
    explicit TKonturSpeichern(TVELTOKontur& Fenster);

    // The save dialog: filter in Qt's form ("A (*.X);;B (*.*)"), proposed name; the chosen
    // name or nothing. A file dialog by default.
    std::function<std::optional<QString>(const QString& filter, const QString& vorschlag)> Dialog;

    // The line break the memo files are written with: the break of the loaded NC program or
    // text, or the variant's after a drawing or project was saved.
    std::string ZeilenumbruchCNC = "\r\n";

    // The context of the part's connections: they end with the part, before the window's
    // widgets go.
    QObject Verbindungen;

    // The three commands with the window's state handed in and taken back.
    void VorschauSichernClick();
    void VorschauSichernAlsClick();
    void AlsDXFSichernClick();

    // ISpeicherFenster
    bool SeitenSichtbar() const override;
    TSpeicherSeite AktSeite() const override;
    std::optional<std::string> SpeichernDialog(const std::string& Filter, const std::string& Vorschlag) override;
    void Fehlermeldung(const std::string& Text) override;
    bool Bestaetigung(const std::string& Text, const std::string& Ja, const std::string& Nein) override;
    TDreiWegAntwort FrageJaNeinAbbrechen(const std::string& Text) override;
    std::string MemoDateiName(TSpeicherMemo Memo) const override;
    void SetzeMemoDateiName(TSpeicherMemo Memo, const std::string& Name) override;
    void MemoSichern(TSpeicherMemo Memo, const std::string& Datei, const std::string& Zeilenumbruch) override;
    void MemoUnveraendert(TSpeicherMemo Memo) override;
    void HurcoSichern(const std::string& Datei) override;
    bool ProjektSichern(const std::string& Datei) override;
    void DxfSichern(const std::string& Datei, bool CNCBild, bool MitSelektionen, bool MitBeschriftungen) override;
    bool SindSelektionenVorhanden() const override;
    std::string CNCDateiNameZuSEL(const std::string& SELDatei) const override;
    void FokusZeichnung() override;
    void FokusMemo(TSpeicherMemo Memo) override;
    void ZeigeAktDateiName(const std::string& Name) override;
    void SetzteVorschauSichernStatus() override;
    void ProjektMitNCGesichert(const std::string& Datei, bool Gesichert) override;

private:
    TVELTOKontur& f_;
    TSpeicherZustand zustandHolen() const;
    void zustandZurueck(const TSpeicherZustand& z);
    // The page whose memo "Memo" names.
    TMemoSeite& seite(TSpeicherMemo Memo) const;
    template <class Befehl>
    void ausfuehren(Befehl befehl);
};

// A filter in the product's form ("Text (*.TXT)|*.TXT;|Alle (*.*)|*.*") in Qt's form
// ("Text (*.TXT);;Alle (*.*)").
QString FilterFuerDialog(const QString& filter);

// Creates the save part of the window and wires its buttons and refreshes.
void SpeichernEinsetzen(TVELTOKontur& Fenster);

} // namespace veltocam::contour
