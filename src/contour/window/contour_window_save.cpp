/*
 * Connects the save commands of TSpeicherBefehle to the contour window. Each button press copies
 * the file names and settings into a TSpeicherZustand, runs one command on it and writes the
 * changeable part back to the document and this object. While it runs, the command calls back into
 * TKonturSpeichern for dialogs, questions, writing files and focus. Names are Windows-1252 on the
 * command side and file system bytes on the loader side, so every crossing goes through the
 * conversion helpers. A refused save leaves the command by throwing TSpeichernAbgebrochen, which
 * ausfuehren swallows. The same class also sets the state, captions and hints of the save buttons.
 */
#include "contour/window/contour_window_save.h"
#include "contour/document/contour_document.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_cnc_page.h"

#include "components/language.h"
#include "job/machining_job.h"
#include "contour/project/text_files.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_start.h"
#include "contour/window/hurco_table_view.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/placement.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace veltocam::contour {

namespace {

// A save that was refused and reported already (a write-protected file, a Hurco program
// that could not be built): the steps after it do not run, and nothing more is reported.
struct TSpeichernAbgebrochen {};

QString SpeicherZuQ(const std::string& cp1252) { return platform::cp1252ZuQString(cp1252); }
std::string SpeicherAusQ(const QString& text) { return platform::qStringZuCp1252(text); }

// The loader keeps its names in the file system's bytes; the save commands in Windows-1252.
std::string SpeicherNameAusLader(const std::string& bytes)
{
    // The way goes through QString: decodeName reads the bytes in the file system's encoding, then
    // the text is written as Windows-1252. Passing the bytes on directly would garble umlauts
    // wherever the two encodings differ, for example under UTF-8.
    return SpeicherAusQ(QFile::decodeName(QByteArray::fromStdString(bytes)));
}
std::string SpeicherNameZumLader(const std::string& cp1252)
{
    return QFile::encodeName(SpeicherZuQ(cp1252)).toStdString();
}
std::filesystem::path SpeicherPfad(const std::string& cp1252)
{
    return std::filesystem::path(QFile::encodeName(SpeicherZuQ(cp1252)).toStdString());
}

} // namespace

// Turns a filter of alternating texts and patterns, separated by "|", into Qt's form.
// "CNC|*.nc;*.txt|Alle (*.*)|*.*" becomes "CNC (*.nc *.txt);;Alle (*.*)".
QString FilterFuerDialog(const QString& filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList eintraege;
    // The step is one text with its pattern. A last text without a pattern, or the empty part
    // after a closing "|", is left out.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        QString muster = teile[i + 1];
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString text = teile[i];
        // The text names its patterns already; Qt reads them from between the brackets.
        if (!text.contains(QLatin1Char('(')))
            text += QStringLiteral(" (") + muster.trimmed() + QLatin1Char(')');
        eintraege << text;
    }
    return eintraege.join(QStringLiteral(";;"));
}

TKonturSpeichern::TKonturSpeichern(TVELTOKontur& Fenster) : f_(Fenster)
{
    // The file dialog is held in a replaceable function. Qt returns an empty name on cancel, which
    // is passed on as nullopt.
    Dialog = [this](const QString& filter, const QString& vorschlag) -> std::optional<QString> {
        QString gewaehlt = QFileDialog::getSaveFileName(&f_, QString(), vorschlag, filter);
        if (gewaehlt.isEmpty())
            return std::nullopt;
        return gewaehlt;
    };
}

// Takes the snapshot a command works on, with the loader's names converted to Windows-1252. The
// memos' own file names are not part of it; commands reach them through MemoDateiName and
// SetzeMemoDateiName, which work on the document directly.
TSpeicherZustand TKonturSpeichern::zustandHolen() const
{
    TSpeicherZustand z;
    const TLadeZustand& l = f_.Dokument->LadeZustand();
    z.AktDateiName = SpeicherNameAusLader(l.AktDateiName);
    z.SELDateiName = SpeicherNameAusLader(l.SELDateiName);
    z.DXFExportDateiName = SpeicherNameAusLader(l.DXFExportDateiName);
    z.ZeilenumbruchCNC = ZeilenumbruchCNC;
    z.GeladeneArt = f_.GeladeneArt;
    z.UeberschreibenFragen = l.UeberschreibenFragen;
    TKonturEinstellungsModell& e = f_.Einstellungen();
    z.EditBZeilenumbruch = e.GetText("EditBZeilenumbruch");
    z.EditBExt = e.GetText("EditBExt");
    z.ComboBoxPostprozessorTyp = e.GetInteger("ComboBoxPostprozessorTyp");
    z.CheckBoxBSELAutoSpeichern = e.GetBool("CheckBoxBSELAutoSpeichern");
    z.CheckBoxBSELimCNCOrtSpeichern = e.GetBool("CheckBoxBSELimCNCOrtSpeichern");
    z.FilterSEL = f_.Dokument->LadeVorgaben().FilterSEL;
    z.CNCFilter = f_.Dokument->LadeVorgaben().CNCFilter;
    return z;
}

// Only these five values return. Settings, filters and GeladeneArt in the snapshot are input: a
// command that changes them there changes nothing in the window.
void TKonturSpeichern::zustandZurueck(const TSpeicherZustand& z)
{
    TLadeZustand& l = f_.Dokument->LadeZustand();
    l.AktDateiName = SpeicherNameZumLader(z.AktDateiName);
    l.SELDateiName = SpeicherNameZumLader(z.SELDateiName);
    l.DXFExportDateiName = SpeicherNameZumLader(z.DXFExportDateiName);
    l.UeberschreibenFragen = z.UeberschreibenFragen;
    ZeilenumbruchCNC = z.ZeilenumbruchCNC;
}

// Runs one command between zustandHolen and zustandZurueck. The snapshot is written back on all
// three ways out, so names that a command had already changed before it stopped are kept. A
// refused save ends here quietly; any other exception goes on to the caller after the clean-up.
template <class Befehl>
void TKonturSpeichern::ausfuehren(Befehl befehl)
{
    TSpeicherZustand z = zustandHolen();
    TSpeicherBefehle befehle(*this, z);
    // Qt keeps override cursors on a stack, so each way out must restore exactly once. A missing
    // restore would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        (befehle.*befehl)();
    } catch (const TSpeichernAbgebrochen&) {
        // Reported where it happened.
    } catch (...) {
        zustandZurueck(z);
        QApplication::restoreOverrideCursor();
        throw;
    }
    zustandZurueck(z);
    QApplication::restoreOverrideCursor();
}

void TKonturSpeichern::VorschauSichernClick() { ausfuehren(&TSpeicherBefehle::VorschauSichernClick); }
void TKonturSpeichern::VorschauSichernAlsClick() { ausfuehren(&TSpeicherBefehle::VorschauSichernAlsClick); }
void TKonturSpeichern::AlsDXFSichernClick() { ausfuehren(&TSpeicherBefehle::AlsDXFSichernClick); }

bool TKonturSpeichern::SeitenSichtbar() const
{
    return f_.BlaetterGezeigt();
}

// Whatever is neither the DXF nor the CNC page counts as Konvertierung, also when no page is shown
// at all.
TSpeicherSeite TKonturSpeichern::AktSeite() const
{
    const std::optional<THauptBlatt> blatt = f_.GezeigtesHauptBlatt();
    if (blatt == THauptBlatt::DXF)
        return TSpeicherSeite::DXF;
    if (blatt == THauptBlatt::CNC)
        return TSpeicherSeite::CNC;
    return TSpeicherSeite::Konvertierung;
}

std::optional<std::string> TKonturSpeichern::SpeichernDialog(const std::string& Filter, const std::string& Vorschlag)
{
    // The command runs under the wait cursor of ausfuehren. The arrow is pushed on top for the
    // dialog, and the restore uncovers the wait cursor again.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const std::optional<QString> name = Dialog(FilterFuerDialog(SpeicherZuQ(Filter)), SpeicherZuQ(Vorschlag));
    QApplication::restoreOverrideCursor();
    // The dialog function can be replaced, so an empty name is treated as a cancel here too.
    if (!name || name->isEmpty())
        return std::nullopt;
    return SpeicherAusQ(*name);
}

void TKonturSpeichern::Fehlermeldung(const std::string& Text)
{
    shell::MessageDlg(SpeicherZuQ(Text), shell::mtError, QMessageBox::Ok);
}

// "Nein" is the default button, so pressing Enter at once declines. Only a click on "Ja" gives
// true; closing the box counts as a no.
bool TKonturSpeichern::Bestaetigung(const std::string& Text, const std::string& Ja, const std::string& Nein)
{
    QMessageBox box(QMessageBox::Question, f_.windowTitle(), SpeicherZuQ(Text), QMessageBox::NoButton, &f_);
    QPushButton* ja = box.addButton(SpeicherZuQ(Ja), QMessageBox::AcceptRole);
    QPushButton* nein = box.addButton(SpeicherZuQ(Nein), QMessageBox::RejectRole);
    box.setDefaultButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}

TDreiWegAntwort TKonturSpeichern::FrageJaNeinAbbrechen(const std::string& Text)
{
    const auto antwort = QMessageBox::question(&f_, f_.windowTitle(), SpeicherZuQ(Text),
                                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Closing the box is neither Yes nor No and therefore ends up as Abbrechen.
    return antwort == QMessageBox::Yes  ? TDreiWegAntwort::Ja
           : antwort == QMessageBox::No ? TDreiWegAntwort::Nein
                                        : TDreiWegAntwort::Abbrechen;
}

std::string TKonturSpeichern::MemoDateiName(TSpeicherMemo Memo) const
{
    const TLadeZustand& l = f_.Dokument->LadeZustand();
    return SpeicherNameAusLader(Memo == TSpeicherMemo::DXF ? l.Memo1DXFDatei : l.Memo1NCPDatei);
}

// Keeps the stored name and the name shown on the page in step. The DXF page is handed the new
// name, while DateiNameZeigen on the CNC page takes no argument, so the document must hold the
// name before that call.
void TKonturSpeichern::SetzeMemoDateiName(TSpeicherMemo Memo, const std::string& Name)
{
    TLadeZustand& l = f_.Dokument->LadeZustand();
    if (Memo == TSpeicherMemo::DXF) {
        l.Memo1DXFDatei = SpeicherNameZumLader(Name);
        f_.Teile().DXF->DateiNameSetzen(SpeicherZuQ(Name));
    } else {
        l.Memo1NCPDatei = SpeicherNameZumLader(Name);
        if (TCNCSeite* cnc = f_.Teile().CNC)
            cnc->DateiNameZeigen();
    }
}

// Writes one memo to a file. Failure is signalled by the exception and not by a return value, so
// the command cannot go on to its later steps, such as marking the memo unchanged, after a refused
// write.
void TKonturSpeichern::MemoSichern(TSpeicherMemo Memo, const std::string& Datei, const std::string& Zeilenumbruch)
{
    if (Memo == TSpeicherMemo::NCP) {
        // The memo's edits are in the document's program already.
        if (!f_.Dokument->SpeichereProgramm(SpeicherPfad(Datei), Zeilenumbruch))
            throw TSpeichernAbgebrochen{};
        return;
    }
    // Unlike the program, the DXF text is taken from the page itself, converted to Windows-1252
    // and written with the given line break.
    if (!DateiSichernHex(SpeicherPfad(Datei), SpeicherAusQ(f_.Teile().DXF->Text()), Zeilenumbruch,
                         f_.Einstellungen().GetBool("CheckBoxBZuLz")))
        throw TSpeichernAbgebrochen{};
}

// Both pages must exist; the pointers are dereferenced without a test.
TMemoSeite& TKonturSpeichern::seite(TSpeicherMemo Memo) const
{
    if (Memo == TSpeicherMemo::DXF)
        return *f_.Teile().DXF;
    return *f_.Teile().CNC;
}

void TKonturSpeichern::MemoUnveraendert(TSpeicherMemo Memo)
{
    seite(Memo).Unveraendert();
}

// A missing table ends the command in the same way as a table that refuses to write.
void TKonturSpeichern::HurcoSichern(const std::string& Datei)
{
    THurcoTabelle* tabelle = f_.Teile().Hurco;
    // The table reports why it wrote nothing; the memo then stays marked as changed.
    if (tabelle == nullptr ||
        !tabelle->TabelleHDateiSichernHurco(SpeicherZuQ(Datei), f_.Einstellungen().GetInteger("ComboBoxPostprozessorTyp")))
        throw TSpeichernAbgebrochen{};
}

void TKonturSpeichern::ProjektMitNCGesichert(const std::string& Datei, bool Gesichert)
{
    // The project goes beside the drawing, wherever the program went: the status line says
    // where (a failure is reported besides, by the project's writer).
    const QString text = Gesichert ? components::GetSprachText(&f_, 1275, QStringLiteral("Projekt gesichert: %s"))
                                   : components::GetSprachText(&f_, 1276, QStringLiteral("Projekt konnte nicht gesichert werden: %s"));
    // The status line is reached through Texte; without it the message is dropped, and the save
    // itself is not affected.
    if (f_.Texte)
        f_.Texte->SetzeHauptFStatusBarPanels2Text(QString(text).replace(QStringLiteral("%s"), SpeicherZuQ(Datei)));
}

// CNCBild chooses which of the two pictures is exported; the two other flags are passed on
// unchanged.
void TKonturSpeichern::DxfSichern(const std::string& Datei, bool CNCBild, bool MitSelektionen, bool MitBeschriftungen)
{
    TKonturZeichenAnsicht& ansicht = f_.ZeichenAnsicht();
    const drawing::TDxf& bild = CNCBild ? ansicht.CNCBild() : ansicht.Zeichnung();
    bild.SpeichernAlsDxf(SpeicherPfad(Datei).string(), MitSelektionen, MitBeschriftungen);
}

bool TKonturSpeichern::SindSelektionenVorhanden() const
{
    return f_.Dokument->Auftrag().SindSelektionenVorhanden();
}

// The path rule works on the loader's encoding, so the name is converted on the way in and the
// result on the way out.
std::string TKonturSpeichern::CNCDateiNameZuSEL(const std::string& SELDatei) const
{
    return SpeicherNameAusLader(GetCNCPfadundDateiname(SpeicherNameZumLader(SELDatei), f_.Dokument->SpeicherortVorgaben()));
}

void TKonturSpeichern::FokusZeichnung()
{
    // The focus moves only to a visible panel, so saving from a page without the drawing leaves
    // the focus where it is.
    if (QWidget* p = f_.ZeichenAnsicht().PaintPanel1; p != nullptr && p->isVisible())
        p->setFocus();
}

void TKonturSpeichern::FokusMemo(TSpeicherMemo Memo)
{
    TMemoSeite& m = seite(Memo);
    if (m.MemoSichtbar())
        m.Fokus();
}

void TKonturSpeichern::ZeigeAktDateiName(const std::string& Name)
{
    f_.DateiTitelSetzen(SpeicherZuQ(Name));
}

// Recomputes the buttons from the kind of loaded file, the page in front and the memos' changed
// marks. SpeichernEinsetzen connects it to page changes and to the toggling of those marks. Until
// both memo pages exist it does nothing, since their names and marks are read below.
void TKonturSpeichern::SetzteVorschauSichernStatus()
{
    if (!f_.Teile().DXF || !f_.Teile().CNC)
        return;
    auto text = [this](int n, const char* deutsch) { return components::GetSprachText(&f_, n, QString::fromUtf8(deutsch)); };
    // One flag, a, enables both "Sichern als" and the DXF export, while s is for "Sichern" alone.
    // An empty title gives the button its plain caption back.
    auto setze = [&](bool s, bool a, const QString& hinweisS, const QString& hinweisA, const QString& titel) {
        f_.KnopfFreigeben(TVorKnopf::Sichern, s);
        f_.KnopfFreigeben(TVorKnopf::SichernAls, a);
        f_.KnopfFreigeben(TVorKnopf::AlsDXF, a);
        f_.KnopfHinweis(TVorKnopf::Sichern, hinweisS);
        f_.KnopfHinweis(TVorKnopf::SichernAls, hinweisA);
        f_.KnopfText(TVorKnopf::Sichern, titel.isEmpty() ? text(214, "Sichern") : titel);
    };
    auto setzeBild = [&](bool an) { f_.KnopfFreigeben(TVorKnopf::Bildansicht, an); };
    auto setzeStart = [&](bool an) { f_.KnopfFreigeben(TVorKnopf::Start, an); };
    const int art = f_.GeladeneArt;
    const std::optional<THauptBlatt> blatt = f_.GezeigtesHauptBlatt();
    const bool dxfSeite = blatt == THauptBlatt::DXF;
    const bool konvSeite = blatt == THauptBlatt::Konvertierung;
    const bool cncSeite = blatt == THauptBlatt::CNC;
    const QString dxfHinweis = f_.Teile().DXF->DateiName();
    const QString ncHinweis = f_.Teile().CNC->DateiName();
    const bool dxfGeaendert = f_.Teile().DXF->Geaendert();
    const bool ncGeaendert = f_.Teile().CNC->Geaendert();
    if (art == 1 || art == 2) {
        setzeBild(true);
        if (dxfSeite) {
            // On the memo pages "Sichern" is enabled only after a change, while "Sichern als" is
            // always offered.
            setze(dxfGeaendert, true, text(135, "DXF-Info Sichern ") + QLatin1Char('\n') + dxfHinweis,
                  text(136, "DXF-Info Sichern als"), text(137, "Info"));
        } else if (cncSeite && f_.Einstellungen().GetBool("CheckBoxBSELAutoSpeichern")) {
            // This branch must stand before the plain CNC one, which would otherwise catch the
            // page and hide that the selections are saved too. The hint therefore names both
            // files.
            setze(ncGeaendert, true,
                  text(138, "CNC und SEL Sichern ") + QLatin1Char('\n') + ncHinweis + QLatin1Char(' ') +
                      QFile::decodeName(QByteArray::fromStdString(f_.Dokument->LadeZustand().SELDateiName)),
                  text(139, "CNC und SEL Sichern als"), text(140, "CNC+SEL"));
        } else if (cncSeite) {
            setze(ncGeaendert, true, text(141, "CNC Sichern ") + QLatin1Char('\n') + ncHinweis,
                  text(142, "CNC Sichern als"), text(143, "CNC"));
        } else if (konvSeite) {
            // Selections have no changed mark here, so saving is always possible. This is also the
            // only case that enables Start.
            setze(true, true,
                  text(144, "Selektionen Sichern ") + QLatin1Char('\n') +
                      QFile::decodeName(QByteArray::fromStdString(f_.Dokument->LadeZustand().SELDateiName)),
                  text(145, "Selektionen Sichern als"), text(146, "SEL"));
            setzeStart(true);
        }
        // With none of the three pages in front, the save buttons and Start keep the state they
        // had.
        if (!konvSeite && (dxfSeite || cncSeite))
            setzeStart(false);
    } else if (art == 3) {
        setzeBild(true);
        // For this kind only the CNC program can be saved; on the two other pages the save buttons
        // are switched off and their hints emptied.
        if (cncSeite)
            setze(ncGeaendert, true, text(141, "CNC Sichern ") + QLatin1Char('\n') + ncHinweis,
                  text(142, "CNC Sichern als"), text(143, "CNC"));
        else if (dxfSeite || konvSeite)
            setze(false, false, {}, {}, {});
        setzeStart(false);
    } else if (art == 4 && dxfSeite) {
        setzeBild(false);
        // The empty title gives the plain caption "Sichern", because this text is not tied to a
        // drawing's info.
        setze(dxfGeaendert, true, text(147, "Sichern ") + QLatin1Char('\n') + dxfHinweis, text(148, "Sichern als"),
              {});
        setzeStart(false);
    } else {
        // Reached for every other kind, and also for kind 4 on any page but DXF, so buttons
        // enabled earlier do not stay on.
        setzeBild(false);
        setze(false, false, {}, {}, {});
        setzeStart(false);
    }
    // The buttons carry no glyphs here: "Sichern als" keeps its caption.
}

// Makes the save object, which the window owns, and connects buttons and signals to it. The memo
// pages are read from f.Teile() at this moment, so they have to be built before; pages set later
// would not be connected.
void SpeichernEinsetzen(TVELTOKontur& f)
{
    f.Speichern = std::make_unique<TKonturSpeichern>(f);
    TKonturSpeichern* s = f.Speichern.get();
    const std::pair<TVorKnopf, void (TKonturSpeichern::*)()> knoepfe[] = {
        {TVorKnopf::Sichern, &TKonturSpeichern::VorschauSichernClick},
        {TVorKnopf::SichernAls, &TKonturSpeichern::VorschauSichernAlsClick},
        {TVorKnopf::AlsDXF, &TKonturSpeichern::AlsDXFSichernClick},
    };
    for (const auto& [knopf, befehl] : knoepfe)
        f.KnopfBefehl(knopf, &s->Verbindungen, [s, befehl = befehl] { (s->*befehl)(); });
    // The lambda holds a bare pointer to the save object. With Verbindungen as context, Qt drops
    // these connections when that object is destroyed, so the pointer is not used afterwards.
    auto status = [s] { s->SetzteVorschauSichernStatus(); };
    QObject::connect(&f, &TVELTOKontur::HauptBlattGewechselt, &s->Verbindungen, status);
    for (TMemoSeite* m : {static_cast<TMemoSeite*>(f.Teile().DXF), static_cast<TMemoSeite*>(f.Teile().CNC)})
        QObject::connect(m, &TMemoSeite::GeaendertUmgeschaltet, &s->Verbindungen, status);
}

} // namespace veltocam::contour
