/*
 * Ties the drawing view to the window's pages, the settings, the lettering panel and the NC text.
 * The constructor hands the view and the panel functions through which they fetch window state
 * when they need it, and connects the window's page signals. Changes of the main sheet run through
 * PageControlHauptChange, which prepares picture, buttons and cursor and passes on to
 * PageControlKonvChange for the conversion pages. Memo and CNC picture follow each other in both
 * directions, and waehltZeile_ keeps a pick in the picture from coming back as a caret move. The
 * window's parts must exist before the object is created.
 */
#include "contour/window/contour_window_view.h"
#include "contour/document/contour_document.h"

#include "components/markup_label.h"
#include "job/machining_job.h"
#include "job/selection_parameters.h"
#include "contour/project/settings_model.h"
#include "contour/project/tool_table_commands.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_cnc_page.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_object_panels.h"
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_window_start.h"
#include "contour/window/contour_window_layer_links.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_tool_grid.h"
#include "contour/window/engraving_page.h"
#include "contour/window/hurco_table_view.h"
#include "components/numeric_edit.h"
#include "nc/reader/nc_links.h"
#include "platform/qt_text.h"
#include "platform/utilities.h"
#include "shell/error_report.h"
#include "shell/placement.h"
#include "platform/error_hook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include <functional>

namespace veltocam::contour {

using drawing::TDxf;
using drawing::TIntDxfEntity;

// The NC memo and the CNC picture's highlight, as the links between them see the window.
class TNCVerweisAnsicht : public nc::INCVerweisFenster {
public:
    // Holds only the window reference and asks for the parts on each call, so it keeps no state of
    // its own that could go stale.
    explicit TNCVerweisAnsicht(TVELTOKontur& f) : f_(f) {}
    bool MemoSichtbar() const override { return f_.Teile().CNC->MemoSichtbar(); }
    int MemoZeilenAnzahl() const override { return f_.Teile().CNC->ZeilenAnzahl(); }
    // The line is marked in any case, but the memo takes the focus only when the CNC sheet is in
    // front. Otherwise following a link would pull the keyboard away from the page the user works
    // on.
    void MemoZeileWaehlen(int zeile) override
    {
        TCNCSeite& cnc = *f_.Teile().CNC;
        cnc.ZeileMarkieren(zeile);
        if (f_.GezeigtesHauptBlatt() == THauptBlatt::CNC)
            cnc.Fokus();
    }
    void HervorhebungLeeren() override
    {
        f_.ZeichenAnsicht().Clear_DrawEntityImage2_LabelPos2_MarkierungsPosImage2_Image2SelectedMyColor();
    }
    void Hervorheben(const TIntDxfEntity& e, bool markiert, int) override
    {
        TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
        v.DrawEntityImage(v.CNCBild(), &e, 255, true, false, markiert);
    }
    void ZeigeElement(const TIntDxfEntity& e, bool) override
    {
        TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
        v.SetzeDxfEntityInfo(2, e, v.EntityInformationTextCNC);
    }
    void FehlerMelden(const std::string& ort, const std::string& meldung) override
    {
        shell::FehlerProtokollSchreiben(0, platform::cp1252ZuQString(ort), platform::cp1252ZuQString(meldung));
    }
    void LayerDialogFolgen(const TIntDxfEntity& e) override { EbenenAuswahlFolgt(f_, e); }
    bool LayerDialogSichtbar() const override { return EbenenAuswahlSichtbar(f_); }

private:
    TVELTOKontur& f_;
};

namespace {

TBeschriftungsPanel* Beschriftungsseite(TVELTOKontur& f)
{
    return f.Teile().Beschriftung;
}

// Hidden or absent fields are skipped, so callers can pass the result of a lookup unchecked.
void Fokus(QWidget* w)
{
    if (w && w->isVisible())
        w->setFocus();
}

} // namespace

// The window becomes the QObject parent and thus deletes this object. verweisFenster_ is created
// before the body runs because the links built there take a reference to it.
TKonturAnsichtsSeiten::TKonturAnsichtsSeiten(TVELTOKontur& f)
    : QObject(&f), f_(f), verweisFenster_(std::make_unique<TNCVerweisAnsicht>(f))
{
    TKonturZeichenAnsicht& v = f.ZeichenAnsicht();
    // The Hurco table, made with the window's pages, takes part in the links: a pick selects its
    // row, and a row marks its elements in the picture.
    THurcoTabelle* hurco = f.Teile().Hurco;
    // Without a Hurco table the links get a null tree and connect only the memo and the picture.
    verweise_ = std::make_unique<nc::TNCVerweise>(v.CNCBild(), *verweisFenster_, hurco ? &hurco->Baum : nullptr);
    if (hurco)
        hurco->ZeileMarkieren = [this, &v](const nc::THurcoKnoten& zeile) {
            // The direction from table row to picture: the links find the element, its index is
            // copied to the view, and only then is the picture redrawn with it.
            verweise_->SetzeImage2NachTabelleH(&zeile);
            v.AktCNCObjektIndex = verweise_->Image2SelectedMyColor;
            v.DrawDXFImage(false);
        };
    // The lambdas below capture this reference and not values, so each query reads the settings as
    // they are at that moment.
    const TKonturEinstellungsModell& e = f.Einstellungen();

    v.Seite = [this] { return Seite(); };
    v.Offsets = [&e](Extended& x, Extended& y, Extended& z) {
        x = e.GetReal("ZEditOffsetX");
        y = e.GetReal("ZEditOffsetY");
        z = e.GetReal("ZEditOffsetZ");
    };
    v.AchsenNegativ = [&e] {
        return TAchsenNegativ{e.GetBool("CheckBoxXAchseNegativ"), e.GetBool("CheckBoxYAchseNegativ"),
                              e.GetBool("CheckBoxZAchseNegativ")};
    };
    // queryKeyboardModifiers asks for the state of the keys at the time of the call, not for the
    // one stored with the last event.
    v.SelektionsTyp = [&f] {
        return GetAktSelectWKonturSelectType(f.Dokument->Auftrag().Parameter,
                                             QApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    };
    v.G1Gedrueckt = [&f] { return f.Dokument->Auftrag().Parameter.ToolBarB1 == toolpath::knopf::G1; };
    // Returns nullptr when there is no current level, when the selection index is negative or past
    // the end, and when the slot is empty, so the caller needs only one test.
    v.AktSelektionsListe = [&f]() -> const drawing::TEntityListe* {
        const drawing::TEbeneData* ebene = f.Dokument->Auftrag().AktEbene();
        if (!ebene || ebene->AktSelektion < 0 || ebene->AktSelektion >= static_cast<int>(ebene->Selektionen.size()))
            return nullptr;
        const auto& s = ebene->Selektionen[static_cast<std::size_t>(ebene->AktSelektion)];
        return s ? s->EntryListe.get() : nullptr;
    };
    v.ZeitverzoegertStatus = [this](bool laeuft) {
        if (laeuft)
            SetzeZeitStart();
        else
            SetzeZeitEnde();
    };
    v.HauptSeitenAktiv = [&f] { return f.BlaetterBedienbar(); };
    v.CNCBildNeuErstellen = [this] { CNCBildAusMemo(); };
    // Runs when an element is picked in the CNC picture and moves the memo to the element's line.
    v.CNCElementGewaehlt = [this, &v](int i) {
        // The caret moved by the pick is not a move of the user.
        waehltZeile_ = true;
        // The caret signal arrives during this call. The flag must be set around it, or
        // Memo1NCPZeileGeaendert would start a second link from the line back to the picture.
        verweise_->SetzeMemo1CNCTabelleHNachEntityNCP(i);
        waehltZeile_ = false;
        v.AktCNCObjektIndex = i;
    };

    // Without a lettering panel the functions in this block are not set.
    if (TBeschriftungsPanel* panel = Beschriftungsseite(f)) {
        v.Beschriftungen = [panel] { return &panel->Modell().Liste; };
        // setCurrentRow sends no signal when the row is already current, so a repeated pick of the
        // same item has to call the handler itself.
        v.BeschriftungWaehlen = [panel](int zeile) {
            if (panel->ListBoxZAB->currentRow() != zeile)
                panel->ListBoxZAB->setCurrentRow(zeile); // runs its click handler
            else
                panel->ListBoxZABClick();
        };
        // Both fields are filled before the single textEdited signal is sent, so its handler finds
        // the new pair: 12.5 and 3 become "12.50" and "3.00". setText alone does not emit
        // textEdited.
        v.BeschriftungVerschieben = [panel](Extended links, Extended oben) {
            panel->ZEditZLinks->setText(QString::number(static_cast<double>(links), 'f', 2));
            panel->ZEditZOben->setText(QString::number(static_cast<double>(oben), 'f', 2));
            // The strokes are rebuilt as after typing into the field.
            Q_EMIT panel->ZEditZOben->textEdited(panel->ZEditZOben->text());
        };
        v.BeschriftungsFelder = [panel](Extended& links, Extended& oben) {
            // The fields hold the item's place less the offsets and the top less the text height.
            links = platform::StrToFloatSicher(platform::qStringZuCp1252(panel->ZEditZLinks->text()));
            oben = platform::StrToFloatSicher(platform::qStringZuCp1252(panel->ZEditZOben->text()));
        };
        v.BeschriftungsSeiteZeigen = [&f] { f.KonvSeiteZeigen(TKonvSeite::Beschriftung); };
        // Brings a picture up to date with the settings before it is drawn: the lettering and
        // helix value for each picture, the offsets and workpiece heights only for the drawing.
        v.VorDemZeichnen = [this, panel, &e](TDxf& bild, bool zeichnung) {
            // The conversion page can still be Beschriftung while the DXF or CNC sheet is in
            // front, so both sheets are ruled out first.
            const bool seiteBeschr = Seite() != TAnsichtSeite::DXF && Seite() != TAnsichtSeite::CNC &&
                                     f_.GezeigteKonvSeite() == TKonvSeite::Beschriftung;
            const bool zeigen = seiteBeschr || (zeichnung && e.GetBool("CheckBoxW4"));
            // The picture gets a pointer to the panel's own list, not a copy, so edits there show
            // at the next drawing. Null switches the lettering off.
            bild.Beschriftungen = zeigen ? &panel->Modell().Liste : nullptr;
            bild.HelixProzent = e.GetReal("ZEditBEinHelix");
            if (!zeichnung)
                return;
            bild.SichererZOffset = e.GetReal("ZEditSichererZOffset");
            bild.ZOffsetG0 = e.GetReal("ZEditBZOffset");
            // The workpiece follows the plate thickness and end depth of the defaults page;
            // the Z values drawn from them are computed afresh.
            const Extended platte = e.GetReal("ZEditPlattenStearke");
            const Extended ende = e.GetReal("ZEditEndtiefe");
            // Compares with the values used last, so the frame is recomputed only after a change
            // and not at each drawing. The end depth has its own copy in endtiefe_.
            if (bild.Plattenstaerke != platte || endtiefe_ != ende) {
                bild.Plattenstaerke = platte;
                endtiefe_ = ende;
                // The old heights are cleared before the computation. Left standing, they would
                // still describe the former plate, say 10 mm after a change to 12.
                bild.ZOben = bild.ZStart = bild.ZEnde = 0;
                bild.BerechneAnsichtsRahmen(false);
            }
        };
        // Functions already set on the panel are kept here and in the tests that follow; only
        // empty ones are filled.
        if (!panel->Zeichnung)
            panel->Zeichnung = [&v] { return &v.Zeichnung(); };
        if (!panel->Neuzeichnen)
            panel->Neuzeichnen = [&v] { v.DrawDXFImage(false); };
        if (!panel->UndoLeeren)
            panel->UndoLeeren = [&f] {
                // Checked when called and not when connected, so an object part that is added
                // later is used too. Without one the undo history is simply emptied.
                if (f.Objekte)
                    f.Objekte->ZeichnungAussenGeaendert();
                else
                    f.Dokument->Verlauf().Leeren();
            };
        // The index is checked against the current element list, because it is kept apart from the
        // list and may be -1 or past its end. The caller gets nullptr then.
        if (!panel->MarkiertesElement)
            panel->MarkiertesElement = [&v]() -> const TIntDxfEntity* {
                const auto& el = v.Zeichnung().Elemente;
                const int i = v.AktObjektIndex;
                return i >= 0 && i < static_cast<int>(el.size()) ? el[static_cast<std::size_t>(i)].get() : nullptr;
            };
    }

    if (f.Texte) {
        if (!f.Texte->HoverInfo)
            f.Texte->HoverInfo = [&v] { return v.HoverInfo(); };
        v.StatusZeileNeu = [&f] { f.Texte->SetzeHauptFStatusBarPanels2Text(f.Texte->StatusText); };
    }

    connect(&f, &TVELTOKontur::HauptBlattGewechselt, this, [this] { PageControlHauptChange(); });
    // Kept as a replaceable function, so the cell check itself opens no message box.
    ZellMeldung = [](const QString& text, bool warnung) {
        shell::MessageDlg(text, warnung ? shell::mtWarning : shell::mtError, QMessageBox::Ok);
    };
    // The function's answer decides whether the page may be left; false stands for staying on it.
    f.KonvSeiteVerlassenPruefen([this](TKonvSeite alt) { return WerkzeugZelleVerlassen(alt); });
    // The old page is closed down before the new one is set up, because leaving the object page
    // clears marks that the next drawing must not show.
    connect(&f, &TVELTOKontur::KonvSeiteGewechselt, this, [this](TKonvSeite alt) {
        PageControlKonvChanging(alt);
        PageControlKonvChange();
    });
    f.KnopfBefehl(TVorKnopf::BildNeu, this, [&f, &v] {
        f.FokusWegnehmen();
        v.BitBtn4Click();
    });
    // This signal also fires for moves within a line; the slot filters those out.
    connect(f.Teile().CNC->Memo(), &QPlainTextEdit::cursorPositionChanged, this, [this] { Memo1NCPZeileGeaendert(); });
}

// Defined here because TNCVerweisAnsicht is complete only in this file, and the unique_ptr needs
// the complete type to delete it.
TKonturAnsichtsSeiten::~TKonturAnsichtsSeiten() = default;

// Checks the current tool cell before its page is left. True lets the change go on, and so it is
// the answer for other pages, for a window without the panel and for a grid without a current
// cell.
bool TKonturAnsichtsSeiten::WerkzeugZelleVerlassen(TKonvSeite alteSeite)
{
    if (alteSeite != TKonvSeite::Werkzeuge || !f_.Teile().WerkzeugPanel)
        return true;
    const QModelIndex zelle = f_.Teile().WerkzeugPanel->AktZelle();
    if (!zelle.isValid())
        return true;
    // The grid shows the table's tool rows from row 1 on.
    const TZellPruefung p = StringGridWSelectCell(f_.Dokument->Werkzeuge(), zelle.column(), zelle.row() + 1,
                                                  f_.Einstellungen().GetText("EditBT"));
    // Message and permission are separate: a warning may be shown although leaving is allowed.
    if (!p.Meldung.empty() && ZellMeldung)
        ZellMeldung(platform::cp1252ZuQString(p.Meldung), p.Warnung);
    return p.Erlaubt;
}

// The main sheet decides first. Only outside DXF and CNC does the conversion page count, and
// whatever is neither Selektion nor Objekte, including no page at all, is reported as
// Konvertierung.
TAnsichtSeite TKonturAnsichtsSeiten::Seite() const
{
    const std::optional<THauptBlatt> blatt = f_.GezeigtesHauptBlatt();
    if (blatt == THauptBlatt::DXF)
        return TAnsichtSeite::DXF;
    if (blatt == THauptBlatt::CNC)
        return TAnsichtSeite::CNC;
    const std::optional<TKonvSeite> konv = f_.GezeigteKonvSeite();
    if (konv == TKonvSeite::Selektion)
        return TAnsichtSeite::Selektion;
    if (konv == TKonvSeite::Objekte)
        return TAnsichtSeite::Objekte;
    return TAnsichtSeite::Konvertierung;
}

// Drawing and CNC picture each keep their own 3D and orbit state, while v.Orbit holds the one in
// force. On a change of sheet the state of the new picture has to be taken over, or the mouse
// would go on working in the mode of the other.
void TKonturAnsichtsSeiten::knoepfe3D(bool cnc)
{
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    const bool orbit = cnc ? v.OrbitCNC : v.OrbitDXF;
    v.Knoepfe3DZeigen(cnc ? v.Ansicht3DCNC : v.Ansicht3DDXF, orbit);
    if (orbit)
        v.SpeedButton3DOrbitClick(true);
    else {
        v.Orbit = false;
        v.SetzePaintPanel1Cursor();
    }
}

// Sets up the window for the sheet now in front. What belonged to the previous sheet, such as a
// creation in progress, position labels and highlight, is cleared first, then the picture is
// chosen, and the branches do the rest.
void TKonturAnsichtsSeiten::PageControlHauptChange()
{
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    if (f_.Texte && f_.Texte->ObjektNeuZuruecksetzen)
        f_.Texte->ObjektNeuZuruecksetzen(true, true);
    if (f_.Texte)
        f_.Texte->MemoZeigeZeilevonZeilen();
    v.LabelPos1->SetCaption(QString());
    v.LabelPos2->SetCaption(QString());
    if (v.ZeichnungAktiv)
        v.Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
    const TAnsichtSeite seite = Seite();
    v.ZeigeSeitenBild(SeitenBild(seite, v.ZeichnungGeladen));
    v.PaintPanel1->setVisible(true);
    f_.KnopfFreigeben(TVorKnopf::BildNeu, seite == TAnsichtSeite::CNC);
    if (seite == TAnsichtSeite::DXF) {
        knoepfe3D(false);
        // The drawing page shows no selections.
        v.Zeichnung().Ebenen = nullptr;
        // The conversion page stays selected behind the DXF sheet and sends no change signal of
        // its own, so its leaving work is called here.
        if (const std::optional<TKonvSeite> konv = f_.GezeigteKonvSeite())
            PageControlKonvChanging(*konv);
        v.DrawDXFImage(true);
    } else if (seite == TAnsichtSeite::CNC) {
        // The button is held through a guarded pointer, so both a missing table and a button
        // already deleted end in the null case.
        if (auto* hurco = f_.Teile().Hurco ? f_.Teile().Hurco->BitBtnHurcoT.data() : nullptr) {
            hurco->setText(QStringLiteral("Hurco"));
            // Types 1 and 2 are the two Hurco formats in the list of ComboBoxPostprozessorTyp;
            // with 0, "Keine", the button stays hidden.
            const int typ = f_.Einstellungen().GetInteger("ComboBoxPostprozessorTyp");
            hurco->setVisible(typ == 1 || typ == 2);
        }
        // The sheet opens with the NC memo, even if the Hurco table was shown when it was left.
        if (THurcoTabelle* tabelle = f_.Teile().Hurco)
            tabelle->hide();
        f_.Teile().CNC->MemoZeigen();
        knoepfe3D(true);
        // The CNC picture always shows all its levels.
        v.CNCBild().AktEbene = nullptr;
        v.CNCBild().AlleEbenen = 1;
        v.DrawDXFImage(false);
    } else {
        // The orbit state has to be taken over first, because PageControlKonvChange sets the
        // cursor by v.Orbit.
        knoepfe3D(false);
        PageControlKonvChange();
    }
    if (TBeschriftungsPanel* panel = Beschriftungsseite(f_))
        panel->SeitenSymbolZeigen();
    v.ZeigeLabel1Prozent();
}

// Sets focus, levels and picture for the conversion page in front. It is reached both from a
// change of the conversion page and from the return to that sheet.
void TKonturAnsichtsSeiten::PageControlKonvChange()
{
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    if (v.Orbit)
        v.SpeedButton3DOrbitClick(true);
    else
        v.SetzePaintPanel1Cursor();
    // With DXF or CNC in front the conversion page is not visible, so only the cursor is
    // refreshed; going on would move the focus and attach the levels to the drawing again.
    const TAnsichtSeite seite = Seite();
    if (seite == TAnsichtSeite::DXF || seite == TAnsichtSeite::CNC)
        return;
    // Exceptions are reported at the end and do not escape, since this runs from signal handlers
    // and Qt does not support exceptions thrown through them.
    try {
        if (f_.Texte)
            f_.Texte->MemoZeigeZeilevonZeilen();
        const std::optional<TKonvSeite> konv = f_.GezeigteKonvSeite();
        if (konv == TKonvSeite::Beschriftung) {
            if (TBeschriftungsPanel* panel = Beschriftungsseite(f_))
                panel->ListBoxZABClick();
        } else if (konv == TKonvSeite::Vorgaben)
            Fokus(f_.ControlVon(QStringLiteral("ZEditPlattenStearke")));
        else if (konv == TKonvSeite::Selektion)
            StartTiefeFokussieren(f_, true);
        else if (konv == TKonvSeite::Werkzeuge && f_.Teile().WerkzeugPanel)
            f_.Teile().WerkzeugPanel->GitterFokus();
        if (v.ZeichnungAktiv) {
            // Gives the drawing its levels back, which the DXF sheet had taken away. It is a
            // pointer into the job, so the job's list must stay in place while it is set.
            v.Zeichnung().Ebenen = &f_.Dokument->Auftrag().EbenenList;
            if (seite == TAnsichtSeite::Selektion || seite == TAnsichtSeite::Objekte)
                v.Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
            if (seite == TAnsichtSeite::Objekte && f_.Objekte)
                f_.Objekte->SeiteGezeigt();
            // Without a current level there is nothing to set, hence the test; the object page is
            // left out.
            if (seite != TAnsichtSeite::Objekte && f_.Dokument->Auftrag().AktEbene())
                f_.Dokument->Auftrag().SetzeEbene();
        }
        if (v.ZeichnungGeladen)
            v.DrawDXFImage(false);
        if (v.CNCBildAktiv)
            v.DrawDXFImage(true);
    } catch (...) {
        platform::AusnahmeBerichten("TVELTOKontur.PageControlChange");
    }
}

// Cleans up after the object page; leaving another page needs nothing. It may run when no creation
// is active and no element is marked.
void TKonturAnsichtsSeiten::PageControlKonvChanging(TKonvSeite alteSeite)
{
    if (alteSeite != TKonvSeite::Objekte)
        return;
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    // A creation of the object editor ends with the page.
    if (f_.Texte && f_.Texte->ObjektNeuZuruecksetzen)
        f_.Texte->ObjektNeuZuruecksetzen(true, true);
    if (f_.Objekte) {
        if (const TObjektPanels* panels = f_.Objekte->Panels)
            for (QWidget* w : {panels->PanelSSNeuBogen, panels->PanelSSNeuGerade})
                if (w)
                    w->hide();
        EditPanelFarbeZuruecksetzen(f_.Objekte->PanelSSNeuEdit());
    }
    // Elements the object editor marked lose their mark.
    bool geaendert = false;
    // Elements with Kennung -99 go back to Kennung 0, colour -1 and no mark; empty slots are
    // skipped. The flag makes the view hear of the change once after the loop and not for each
    // element.
    for (auto& el : v.Zeichnung().Elemente)
        if (el && el->Kennung == -99) {
            el->Kennung = 0;
            el->AnzeigeFarbe = -1;
            el->Marke = 0;
            geaendert = true;
        }
    if (geaendert)
        v.ElementeGeaendert(v.Zeichnung());
    if (v.ZeichnungGeladen)
        v.Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
}

// The controls are locked first and the events processed after that, so the locked state is
// painted before the long work starts and waiting input meets locked controls.
void TKonturAnsichtsSeiten::SetzeZeitStart()
{
    f_.BedienungSperren(true);
    QApplication::processEvents();
}

// The button is set after the general unlocking, so that its own state, enabled only with an
// active CNC picture, is the one that remains.
void TKonturAnsichtsSeiten::SetzeZeitEnde()
{
    f_.BedienungSperren(false);
    f_.KnopfFreigeben(TVorKnopf::BildNeu, f_.ZeichenAnsicht().CNCBildAktiv);
    f_.ZeichenAnsicht().KopfKnoepfeNeuZeichnen();
}

// Has the NC text read again by the start part, if there is one, and resets the links in any case.
// The line number -2 matches no memo line, so the next caret report is not mistaken for an
// unchanged line.
void TKonturAnsichtsSeiten::CNCBildAusMemo()
{
    // One reading of the NC text for the whole window: the one of "Start".
    if (TKonturStart* start = KonturStart(f_))
        start->NCBildAusMemo();
    // The links start afresh with the new picture.
    verweise_->Image2NCZeile = -2;
    f_.ZeichenAnsicht().AktCNCObjektIndex = -1;
}

// Follows the user's caret with the highlight in the CNC picture. It does nothing while a pick
// moves the caret itself, on another sheet, or without an active CNC picture.
void TKonturAnsichtsSeiten::Memo1NCPZeileGeaendert()
{
    TKonturZeichenAnsicht& v = f_.ZeichenAnsicht();
    if (waehltZeile_ || Seite() != TAnsichtSeite::CNC || !v.CNCBildAktiv)
        return;
    const int zeile = f_.Teile().CNC->AktuelleZeile();
    // Moving from column 1 to column 8 of the same line changes nothing in the picture, so the
    // search and the redraw are saved.
    if (zeile == verweise_->Image2NCZeile)
        return;
    // The order matters: the links determine the element, the view takes over its index, then the
    // position follows the memo, and the redraw comes last to show it all.
    verweise_->SetzeImage2NachMemo1NCP(zeile);
    v.AktCNCObjektIndex = verweise_->Image2SelectedMyColor;
    v.SetzeAutoPosNachAktMemo1NCP();
    v.DrawDXFImage(false);
}

// The returned object belongs to the window through its QObject parent, so the caller must not
// delete it.
TKonturAnsichtsSeiten* ZeichenAnsichtVerbinden(TVELTOKontur& fenster)
{
    return new TKonturAnsichtsSeiten(fenster);
}

} // namespace veltocam::contour
