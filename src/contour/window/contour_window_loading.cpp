#include "contour/window/contour_window_loading.h"
#include "contour/document/contour_document.h"
#include "contour/window/contour_window_cnc_page.h"
#include "contour/window/contour_window_objects.h"

#include "components/filebrowser/file_list_view.h"
#include "components/language.h"
#include "contour/dialogs/variant_choice.h"
#include "contour/editing/drawing_report.h"
#include "job/machining_job.h"
#include "job/selection_parameters.h"
#include "contour/project/text_files.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_save.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/contour_window_selection_parameters.h"
#include "contour/window/contour_window_start.h"
#include "contour/window/contour_window_rest.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_page_fields.h"
#include "contour/window/contour_window_preview.h"
#include "contour/window/contour_window_nesting.h"
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_print.h"
#include "contour/window/contour_window_picking.h"
#include "drawing/render/dxf_gl_widget.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/placement.h"
#include "shell/settings_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <array>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace veltocam::contour {

namespace {

QString ZuQ(const std::string& cp1252) { return platform::cp1252ZuQString(cp1252); }

// File names travel through the loading command in the file system's own bytes, as they are
// opened from there.
std::string DateiBytes(const QString& datei) { return QFile::encodeName(datei).toStdString(); }
QString DateiAusBytes(const std::string& datei) { return QFile::decodeName(QByteArray::fromStdString(datei)); }

// Reads a text file into a page's memo; false (reported by the reader) when it cannot be read.
// The file's line break is kept for saving.
bool MemoLaden(TMemoSeite& seite, const std::string& datei, std::string& umbruch)
{
    TMemo m;
    if (!DateiLadenHex(std::filesystem::path(datei), m, umbruch))
        return false;
    seite.DateiTextZeigen(ZuQ(m.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), DateiAusBytes(datei));
    return true;
}

// The pages of "Konvertierung" that only a drawing, project or new contour uses.
constexpr TKonvSeite ZeichnungsSeitenKonv[] = {TKonvSeite::Vorgaben, TKonvSeite::Selektion, TKonvSeite::Objekte,
                                               TKonvSeite::Beschriftung, TKonvSeite::Masterlayout};

// The page the settings name by its object name (the stored default pages), nothing for none.
template <typename Art, std::size_t N>
std::optional<Art> SeiteNachNamen(const std::array<const char*, N>& namen, const std::string& name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == namen[i])
            return static_cast<Art>(i);
    return std::nullopt;
}

} // namespace

int TKonturLadeFenster::Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int Standard)
{
    QMessageBox box(QMessageBox::Question, f_.windowTitle(), ZuQ(Text), QMessageBox::NoButton, &f_);
    box.setObjectName(QStringLiteral("LadeFrage"));
    QList<QAbstractButton*> knoepfe;
    for (const std::string& k : Knoepfe)
        knoepfe << box.addButton(ZuQ(k), QMessageBox::ActionRole);
    if (Standard >= 0 && Standard < knoepfe.size())
        box.setDefaultButton(static_cast<QPushButton*>(knoepfe[Standard]));
    box.exec();
    const int i = knoepfe.indexOf(box.clickedButton());
    return i < 0 ? Standard : i;
}

void TKonturLadeFenster::Meldung(const std::string& Text)
{
    shell::MessageDlg(ZuQ(Text), shell::mtInformation, QMessageBox::Ok);
}

TVariantenWahl TKonturLadeFenster::VariantenAuswahl(const std::vector<std::string>& Varianten, int Index,
                                                    bool AlsTextOeffnen)
{
    TVariantenAuswahl dialog(&f_);
    for (const std::string& v : Varianten)
        dialog.ListBox1->addItem(ZuQ(v));
    if (Index >= 0 && Index < dialog.ListBox1->count())
        dialog.ListBox1->setCurrentRow(Index);
    dialog.AlsTextOeffnen->setVisible(AlsTextOeffnen);
    const int ergebnis = dialog.exec();
    TVariantenWahl w;
    w.Index = dialog.ListBox1->currentRow();
    w.Ergebnis = ergebnis == TVariantenAuswahl::ErgebnisVariante ? TVariantenErgebnis::Ok
                 : ergebnis == TVariantenAuswahl::ErgebnisAlsText ? TVariantenErgebnis::AlsText
                                                                   : TVariantenErgebnis::Abbruch;
    return w;
}

void TKonturLadeFenster::SetzeVariante(int Index, bool Laden)
{
    QComboBox* box = f_.Sel ? f_.Sel->ComboBoxVariante : nullptr;
    if (box == nullptr || Index < 0 || Index >= box->count())
        return;
    const bool still = box->blockSignals(!Laden);
    box->setCurrentIndex(Index);
    box->blockSignals(still);
}

void TKonturLadeFenster::FehlerProtokollSchreiben(int Nummer, const std::string& Ort, const std::string& Meldung)
{
    shell::FehlerProtokollSchreiben(Nummer, ZuQ(Ort), ZuQ(Meldung));
}

std::string TKonturLadeFenster::SprachText(int Nummer, const std::string& Deutsch) const
{
    return platform::qStringZuCp1252(components::GetSprachText(&f_, Nummer, ZuQ(Deutsch)));
}

void TKonturLadeFenster::VorschauZuruecksetzen()
{
    geladen_.clear();
    VorschauVerbergen(f_);
    if (f_.Druck)
        f_.Druck->LayerAuswahlFreigeben();
    f_.Teile().DXF->Leeren();
    f_.Teile().CNC->Leeren();
    if (f_.Texte)
        f_.Texte->KopfMemoVergessen();
    // Nothing loaded: the page control and the picture are hidden and none of the main pages
    // keeps its tab; the captions and the conversion pages are those of a drawing again.
    f_.BlaetterZeigen(false);
    f_.BildBereichZeigen(false);
    // The current page loses its tab last: with no other tab left the tab widget keeps it as its
    // page, so the reset does not switch pages on the way.
    const std::optional<THauptBlatt> aktuell = f_.GezeigtesHauptBlatt();
    for (THauptBlatt blatt : {THauptBlatt::DXF, THauptBlatt::CNC, THauptBlatt::Konvertierung})
        if (blatt != aktuell)
            f_.HauptBlattTabZeigen(blatt, false);
    if (aktuell)
        f_.HauptBlattTabZeigen(*aktuell, false);
    SeitenTitelSetzen(0);
    for (std::size_t i = 0; i < KonvSeitenAnzahl; ++i)
        f_.KonvSeiteTabZeigen(static_cast<TKonvSeite>(i), true);
    // A new drawing starts without contour offsets and without single confirmation of pockets.
    FreiraumenEinzelnSetzen(f_, false);
    f_.Dokument->Auftrag().SelFelder.ZEditSO = {0, 0, 0};
    SelektionsParameterZeigen(f_);
    DXFSeitenSymbol(false);
    TKonturZeichenAnsicht& ansicht = f_.ZeichenAnsicht();
    ansicht.Zeichnung().Clear();
    ansicht.CNCBild().Clear();
    ansicht.ElementeGeaendert(ansicht.Zeichnung());
    ansicht.ElementeGeaendert(ansicht.CNCBild());
    ansicht.ZeichnungGeladen = false;
    DowelListe.clear();
    EbenenZuruecksetzen(f_);
    f_.Sel->Zuruecksetzen();
    // The new job's level takes the defaults of the variant just read.
    EbeneNullNachVorgaben(f_);
    f_.NullpunktOffsetX = f_.NullpunktOffsetY = 0;
    f_.Dokument->Verlauf().Leeren();
    if (f_.Objekte)
        f_.Objekte->TabelleLeeren();
    if (f_.Nesting)
        f_.Nesting->DialogFreigeben();
    if (f_.ObjektWerkzeuge)
        f_.ObjektWerkzeuge->DialogeFreigeben();
}

void TKonturLadeFenster::SeitenTitelSetzen(int GeladeneArt)
{
    // A program shows only the settings of the conversion page, a text file stands in the DXF page.
    f_.HauptBlattTitelSetzen(THauptBlatt::DXF, GeladeneArt == geladene_art::Text
                                                   ? components::GetSprachText(&f_, 178, QStringLiteral("Sonstige Datei"))
                                                   : components::GetSprachText(&f_, 150, QStringLiteral("DXF")));
    f_.HauptBlattTitelSetzen(THauptBlatt::Konvertierung,
                             GeladeneArt == geladene_art::CNC
                                 ? components::GetSprachText(&f_, 175, QStringLiteral("&Voreinstellungen"))
                                 : components::GetSprachText(&f_, 151, QStringLiteral("&Konvertierung")));
}

void TKonturLadeFenster::SeitenZeigen(bool Zeichnung, bool Programm, bool Bild)
{
    // The tabs are shown before a page is made current, so the current page always has its tab.
    f_.HauptBlattTabZeigen(THauptBlatt::DXF, Zeichnung || !Programm);
    f_.HauptBlattTabZeigen(THauptBlatt::Konvertierung, Zeichnung || Programm);
    if (Programm)
        f_.HauptBlattTabZeigen(THauptBlatt::CNC, true);
    if (Programm)
        for (TKonvSeite seite : ZeichnungsSeitenKonv)
            f_.KonvSeiteTabZeigen(seite, false);
    if (f_.Sel)
        f_.Sel->NullpunktZeileZeigen(Zeichnung);
    f_.BildBereichZeigen(Bild);
    f_.BlaetterZeigen(true);
}

void TKonturLadeFenster::DXFSeitenSymbol(bool Zeichnung)
{
    // The DXF tab carries a mark while it shows a drawing's report, none for a program or text.
    f_.HauptBlattSymbolSetzen(THauptBlatt::DXF, Zeichnung ? f_.style()->standardIcon(QStyle::SP_FileIcon) : QIcon());
}

void TKonturLadeFenster::StandardSeitenMerken()
{
    // The pages are chosen from the settings in effect before the file is read, so a project
    // read afterwards does not change the page it opens on.
    const TKonturEinstellungsModell& e = f_.Einstellungen();
    hauptSeite_ = GetStandardPageControlHaupt(e.GetInteger("ComboBoxBHauptRegister"));
    konvSeite_ = GetStandardPageControlKonv(e.GetInteger("ComboBoxBKonvertierRegister"));
}

void TKonturLadeFenster::DXFLaden(const std::string& Datei)
{
    geladen_ = Datei;
    StandardSeitenMerken();
    f_.Dokument->LeseDXF(std::filesystem::path(Datei));
}

void TKonturLadeFenster::SELLaden(const std::string& Datei)
{
    geladen_ = Datei;
    StandardSeitenMerken();
    f_.Sel->ProjektLaden(Datei);
}

void TKonturLadeFenster::SELWarnungenZeigen()
{
    f_.Sel->WarnungenZeigen();
}

void TKonturLadeFenster::NeueKontur(const std::string& Datei)
{
    geladen_ = Datei;
    StandardSeitenMerken();
    NeueKonturZeichnung(f_.Dokument->Zeichnung(), "Arial");
}

void TKonturLadeFenster::NCLaden(const std::string& Datei)
{
    SeitenTitelSetzen(geladene_art::CNC);
    SeitenZeigen(false, true, true);
    f_.HauptBlattZeigen(THauptBlatt::CNC);
    MemoLaden(*f_.Teile().CNC, Datei, f_.Speichern->ZeilenumbruchCNC);
}

void TKonturLadeFenster::TextLaden(const std::string& Datei)
{
    SeitenTitelSetzen(geladene_art::Text);
    SeitenZeigen(false, false, false);
    f_.HauptBlattZeigen(THauptBlatt::DXF);
    MemoLaden(*f_.Teile().DXF, Datei, f_.Speichern->ZeilenumbruchCNC);
}

void TKonturLadeFenster::ZeichnungAbschliessen()
{
    TKonturZeichenAnsicht& ansicht = f_.ZeichenAnsicht();
    drawing::TDxf& z = ansicht.Zeichnung();
    const TDxfInfo info = SetzeDXFInfo(z, DowelListe, f_.Sel->DXFInfoEingabe(geladen_));
    f_.Sel->DXFInfoAnwenden(info);
    f_.Sel->SetzeMemoKopfDaten();
    f_.Teile().DXF->TextZeigen(ZuQ(info.Bericht));
    SeitenZeigen(true, false, true);
    DXFSeitenSymbol(true);
    // A drawing, project or new contour opens on the default main page and conversion page of
    // the settings; the Masterlayout on its head page.
    if (const std::optional<TKonvSeite> konv = SeiteNachNamen<TKonvSeite>(KonvSeitenNamen, konvSeite_))
        f_.KonvSeiteZeigen(*konv);
    f_.HauptBlattZeigen(SeiteNachNamen<THauptBlatt>(HauptBlattNamen, hauptSeite_).value_or(THauptBlatt::DXF));
    KopfSeiteZeigen(f_);
    ansicht.ZeichnungGeladen = true;
    ansicht.ZeigeBild(true);
    ansicht.ElementeGeaendert(z);
    ansicht.BitBtn5Click();
}

bool TVELTOKontur::DateiLaden(const QString& datei, bool neu)
{
    // With the file browser switched off, "Laden" first brings it back so that a file can be
    // marked; a new contour needs no file.
    if (!neu && GroupBoxBO && GroupBoxBO->isHidden()) {
        ToolButtonBaumClick(*this);
        return false;
    }
    // A changed NC text is given up only after the command's question.
    Dokument->LadeZustand().Memo1NCPGeaendert = teile_.CNC->Geaendert();
    // The NC program and the project are named after the storage folder and prefix in effect.
    Dokument->SpeicherortVorgaben();
    const bool fertig = Lader->BitBtn9Click(DateiBytes(datei), neu, DateiBytes(OrdnerPfad));
    // "Explorer beim Laden ausblenden": the file browser makes room for the work once a file
    // is loaded; "Laden" brings it back.
    if (fertig && shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 && GroupBoxBO && GroupBoxBO->isVisible())
        ToolButtonBaumClick(*this);
    const TLadeZustand& lade = Dokument->LadeZustand();
    GeladeneArt = lade.GeladeneArt;
    GroupBoxVor->setTitle(lade.GroupBoxVor.rfind('/', 0) == 0 ? DateiAusBytes(lade.GroupBoxVor) : ZuQ(lade.GroupBoxVor));
    // A loaded file's path stays the frame's title through a language switch.
    GroupBoxVor->setProperty(components::TitelVomCodeEigenschaft, GeladeneArt != 0);
    teile_.DXF->DateiNameSetzen(DateiAusBytes(lade.Memo1DXFDatei));
    if (TCNCSeite* cnc = Teile().CNC)
        cnc->DateiNameZeigen();
    Speichern->SetzteVorschauSichernStatus();
    for (TVorKnopf k : {TVorKnopf::Drucken, TVorKnopf::Suchen})
        KnopfFreigeben(k, lade.DruckUndSucheAktiv);
    if (TKonturStart* start = KonturStart(*this))
        start->NachLaden(fertig);
    VarianteKnopfNachLaden(*this);
    return fertig;
}

void TVELTOKontur::BitBtn9Click()
{
    QString datei;
    if (OrdnerExplorerVT1 != nullptr) {
        const QString pfad = OrdnerExplorerVT1->fokusPfad();
        if (QFileInfo(pfad).isFile())
            datei = pfad;
    }
    if (datei.isEmpty() && Dokument->LadeZustand().AktDateiName.empty()) {
        shell::MessageDlg(QStringLiteral("Bitte zuerst eine Datei markieren."), shell::mtInformation, QMessageBox::Ok);
        return;
    }
    DateiLaden(datei, false);
}

void TVELTOKontur::baueLaden()
{
    LadeFenster = std::make_unique<TKonturLadeFenster>(*this);
    Lader = std::make_unique<TKonturLader>(*LadeFenster, Dokument->LadeZustand(), Dokument->LadeVorgaben());
    KnopfFreigeben(TVorKnopf::Laden, true);
    KnopfBefehl(TVorKnopf::Laden, this, [this] { BitBtn9Click(); });
    KnopfFreigeben(TVorKnopf::Neu, true);
    KnopfBefehl(TVorKnopf::Neu, this, [this] { DateiLaden({}, true); });
}

// Declared with picking, which passes over the dowel colour; the list is the loader's.
bool DowelSymbolErkannt(const TVELTOKontur& f)
{
    return f.LadeFenster && !f.LadeFenster->DowelListe.empty();
}

} // namespace veltocam::contour
