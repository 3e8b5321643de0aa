// The contour window's stored view settings: gathering the window's state for the groups,
// applying what was read, and the groups saved at closing.

#include "contour/window/contour_window_view_settings.h"

#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_sel.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/frame_bounds.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "platform/error_hook.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>

#include <string>
#include <utility>

namespace veltocam::contour {

namespace {

// The stored keys of the view options in the order of the drawing view's options.
constexpr const char* OptionSchluessel[AnzahlAnsichtOptionen] = {
    "CheckBoxAblaufV",       "CheckBoxAblaufP",         "CheckBoxLinienglaetten",
    "CheckBoxXYZAchsen",     "CheckBoxNullpunktFadenkreuz", "CheckBoxWerkstueckeinblenden",
    "CheckBoxLineArcColors", "CheckBoxWerkzeugKonturanzeigen", "CheckBoxWerkzeugKonturLinieanzeigen",
    "CheckBoxTaschenKonturanzeigen"};

// Normal (restored) bounds: the frame's place and the inside's size, as the main window's start
// places them; a child of an MDI area has no separate normal placement and gives its geometry.
TFensterLage LageVon(const QWidget& w)
{
    TFensterLage l;
    const bool normal = (w.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
    QRect innen = w.geometry();
    if (!normal && w.isWindow() && w.normalGeometry().isValid())
        innen = w.normalGeometry();
    const QPoint rand = w.isWindow() ? w.geometry().topLeft() - w.frameGeometry().topLeft() : QPoint();
    l.Left = innen.left() - rand.x();
    l.Top = innen.top() - rand.y();
    l.Width = innen.width();
    l.Height = innen.height();
    l.WindowState = shell::FensterZustandText(w.windowState());
    return l;
}

// A stored share outside 0..100 comes from a damaged file: the standard share stands instead.
double Anteil(double wert)
{
    return wert >= 0.0 && wert <= 100.0 ? wert : 50.0;
}

} // namespace

TKonturAnsicht::TKonturAnsicht(TVELTOKontur& fenster) : f_(fenster) {}

QMdiSubWindow* TKonturAnsicht::rahmen() const
{
    return qobject_cast<QMdiSubWindow*>(f_.parentWidget());
}

void TKonturAnsicht::DateiListeSichern(int Teil)
{
    f_.DateilisteSichern(Teil);
}

std::string TKonturAnsicht::DateiListeAbschnitt() const
{
    return platform::qStringZuCp1252(f_.DateilisteAbschnitt());
}

void TKonturAnsicht::VariantenListeFuellen()
{
    TKonturSel* sel = f_.Sel.get();
    if (sel == nullptr)
        return;
    // The list as the variant files of the template folder give it, unless it was filled already.
    sel->VariantenVorbelegen(VariantenNamen(platform::ProgrammPfadOrdner(platform::PfadVorlagen)));
    auswahl_.Eintraege = sel->VariantenEintraege();
    auswahl_.ItemIndex = sel->VariantenIndex();
}

TVariantenListe& TKonturAnsicht::VariantenAuswahl()
{
    if (const TKonturSel* sel = f_.Sel.get(); sel && auswahl_.Tag == 0) {
        auswahl_.Eintraege = sel->VariantenEintraege();
        auswahl_.ItemIndex = sel->VariantenIndex();
    }
    return auswahl_;
}

bool TKonturAnsicht::Bestaetigung(const std::string& Text, const std::string& Ja, const std::string& Nein)
{
    bool nichtMehr = false;
    return shell::MeldungMitNichtMehrAnzeigen(platform::cp1252ZuQString(Text), shell::mtConfirmation,
                                              QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::No,
                                              {platform::cp1252ZuQString(Ja), platform::cp1252ZuQString(Nein)},
                                              nichtMehr, QString(), QString())
           == QMessageBox::Yes;
}

void TKonturAnsicht::Information(const std::string& Text)
{
    shell::MessageDlg(platform::cp1252ZuQString(Text), shell::mtInformation, QMessageBox::Ok);
}

TAnsichtZustand TKonturAnsicht::Zustand()
{
    TAnsichtZustand z;
    QWidget* r = rahmen();
    z.Fenster = LageVon(r ? *static_cast<QWidget*>(r) : static_cast<QWidget&>(f_));
    if (const auto* normal = dynamic_cast<const shell::TNormalLage*>(normalLage_.data());
        normal && r && (r->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        && normal->Lage.isValid()) {
        z.Fenster.Left = normal->Lage.left();
        z.Fenster.Top = normal->Lage.top();
        z.Fenster.Width = normal->Lage.width();
        z.Fenster.Height = normal->Lage.height();
    }
    z.Minimiert = r ? r->isMinimized() : f_.isMinimized();
    if (shell::THauptF* haupt = shell::HauptF()) {
        z.HauptFenster = LageVon(*haupt);
        // The largest size a child can take: the MDI area's inside.
        if (const QMdiArea* mdi = haupt->MdiArea()) {
            z.MaxClientBreite = mdi->viewport()->width();
            z.MaxClientHoehe = mdi->viewport()->height();
        }
    }
    z.StandardBreite = shell::KindFensterBreite;
    z.StandardHoehe = shell::KindFensterHoehe;
    z.GrosserBildschirm = shell::GrosserBildschirm;

    const TPanelGroessen& g = f_.PanelGroessen();
    z.PageControlHauptHeightSave = g.PageControlHauptHeightSave;
    z.PageControlHauptWidthSave = g.PageControlHauptWidthSave;
    z.PanelPVT1HorHeightSave = g.PanelPVT1HorHeightSave;
    z.PanelErgVorWidthSave = g.PanelErgVorWidthSave;
    z.PageControlHauptWidthSavePixel = g.PageControlHauptWidthSavePixel;
    z.BreitePixelGesetzt = g.BreitePixelGesetzt;
    z.ToolButtonHorz = !f_.VertikalesLayout();
    z.SeitenSichtbar = f_.SeitenBereichSichtbar();
    z.AktOrdnerParsing = platform::qStringZuCp1252(f_.BrowserOrdner());

    const TKonturZeichenAnsicht& a = f_.ZeichenAnsicht();
    for (int i = 0; i < AnzahlAnsichtOptionen; ++i) {
        z.Optionen[OptionSchluessel[i]] = a.AnsichtOptionenDXF[static_cast<std::size_t>(i)];
        z.Optionen[std::string(OptionSchluessel[i]) + "2"] = a.AnsichtOptionenCNC[static_cast<std::size_t>(i)];
    }
    z.CheckBoxFAutoPos = a.AutoPos;
    z.Verzoegerungszeit = a.Verzoegerungszeit;
    z.ImageBlackOnWhite = a.WeissHintergrund;
    z.CheckBoxSelektionSperren = selektionSperren_;
    return z;
}

void TKonturAnsicht::wendeAn(const TAnsichtZustand& z, bool zurueckgesetzt)
{
    // Bounds belong to the window's MDI frame; a window without one keeps its own.
    if (QMdiSubWindow* r = rahmen()) {
        if (!normalLage_)
            normalLage_ = new shell::TNormalLage(r);
        // The normal bounds first, then the state (only a change of state is set: setting the
        // normal state again would put back an older placement).
        const Qt::WindowStates art = Qt::WindowMinimized | Qt::WindowMaximized;
        if ((r->windowState() & art) != 0 && !zurueckgesetzt)
            r->setWindowState(r->windowState() & ~art);
        if (z.Fenster.Width > 0 && z.Fenster.Height > 0)
            r->setGeometry(z.Fenster.Left, z.Fenster.Top, z.Fenster.Width, z.Fenster.Height);
        if (!zurueckgesetzt && z.Fenster.WindowState != "wsNormal")
            r->setWindowState(z.Fenster.WindowState == "wsMaximized" ? Qt::WindowMaximized : Qt::WindowMinimized);
    }
    TPanelGroessen g;
    g.PageControlHauptHeightSave = Anteil(z.PageControlHauptHeightSave);
    g.PageControlHauptWidthSave = Anteil(z.PageControlHauptWidthSave);
    g.PanelPVT1HorHeightSave = Anteil(z.PanelPVT1HorHeightSave);
    g.PanelErgVorWidthSave = Anteil(z.PanelErgVorWidthSave);
    g.PageControlHauptWidthSavePixel = z.BreitePixelGesetzt ? z.PageControlHauptWidthSavePixel : 445;
    g.BreitePixelGesetzt = z.BreitePixelGesetzt;
    f_.SetzePanelGroessen(g);
    f_.SetzeLayout(!z.ToolButtonHorz);
    if (zurueckgesetzt)
        return;

    // The view options are only kept here: the pictures take them when they are drawn next.
    TKonturZeichenAnsicht& a = f_.ZeichenAnsicht();
    for (int i = 0; i < AnzahlAnsichtOptionen; ++i) {
        const auto dxf = z.Optionen.find(OptionSchluessel[i]);
        const auto cnc = z.Optionen.find(std::string(OptionSchluessel[i]) + "2");
        if (dxf != z.Optionen.end())
            a.AnsichtOptionenDXF[static_cast<std::size_t>(i)] = dxf->second;
        if (cnc != z.Optionen.end())
            a.AnsichtOptionenCNC[static_cast<std::size_t>(i)] = cnc->second;
    }
    a.AutoPos = z.CheckBoxFAutoPos;
    a.Verzoegerungszeit = z.Verzoegerungszeit;
    a.WeissHintergrund = z.ImageBlackOnWhite;
    selektionSperren_ = z.CheckBoxSelektionSperren;
    a.WendeAnsichtOptionenAn();

    // The variant read is chosen without loading it (the list's change handler stays quiet).
    if (TKonturSel* sel = f_.Sel.get())
        sel->VarianteStillWaehlen(auswahl_.ItemIndex);
}

void TKonturAnsicht::LeseBeimZeigen()
{
    if (gelesen_)
        return;
    gelesen_ = true;
    // As every handler of the window's showing: a failure leaves the window as it is.
    try {
        auto& ini = shell::UserIni();
        const bool zuruecksetzen = ini.ReadBool(AnsichtAbschnittKontur, "AufStandardZurueksetzen", true);
        TAnsichtZustand z = Zustand();
        LeseAnsichtEinstellungen(ini, z, *this);
        wendeAn(z, zuruecksetzen);
    } catch (...) {
        platform::AusnahmeBerichten("TKonturAnsicht.LeseBeimZeigen");
    }
}

void TKonturAnsicht::Sichere(TAnsichtGruppe Gruppe)
{
    SichereAnsichtEinstellungen(shell::UserIni(), Gruppe, Zustand(), *this);
}

void TKonturAnsicht::SichereBeimSchliessen()
{
    const auto& e = shell::Einstellungen();
    auto& ini = shell::UserIni();
    const TAnsichtZustand z = Zustand();
    if (e.AnsichtHauptFensterPosUndGroeseSichern1 && shell::HauptF())
        SichereAnsichtEinstellungen(ini, TAnsichtGruppe::HauptFenster, z, *this);
    if (e.AnsichtAllesSichern1) {
        SichereAnsichtEinstellungen(ini, TAnsichtGruppe::Alles, z, *this);
        return;
    }
    const std::pair<bool, TAnsichtGruppe> gruppen[] = {
        {e.AnsichtFensterPosUndGroeseSichern1, TAnsichtGruppe::Fenster},
        {e.AnsichtFensterAufteilungSichern1, TAnsichtGruppe::Aufteilung},
        {e.AnsichtPfadEinstellungenSichern1, TAnsichtGruppe::Pfad},
        {e.AnsichtGrafikEinstellungenSichern1, TAnsichtGruppe::Grafik},
        {e.AnsichtKonverterEinstelungenSichern1, TAnsichtGruppe::Variante},
    };
    for (const auto& [an, gruppe] : gruppen)
        if (an)
            SichereAnsichtEinstellungen(ini, gruppe, z, *this);
}

} // namespace veltocam::contour
