// The keys of the contour window that reach the drawing view, the help and the engraving page.

#include "contour/window/contour_window_keys.h"

#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/engraving_page.h"
#include "drawing/tdxf.h"
#include "shell/placement.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QCheckBox>
#include <QWidget>

#include <cmath>

namespace veltocam::contour {

bool AnsichtVerschieben(drawing::TDxf& z, int taste, int breite, int hoehe)
{
    using drawing::Extended;
    const Extended w = z.PixelZuMm(breite);
    const Extended h = z.PixelZuMm(hoehe);
    if (taste == Qt::Key_Home || taste == Qt::Key_End) {
        const drawing::TAnsichtsRahmen& r = z.AnsichtsRahmen;
        if (taste == Qt::Key_Home) {
            z.AnsichtMitteX = r.Links + w / 2;
            z.AnsichtMitteY = r.Oben - h / 2;
        } else {
            z.AnsichtMitteX = r.Rechts - w / 2;
            z.AnsichtMitteY = r.Unten + h / 2;
        }
        z.BerechneAnsichtsRahmen(false);
        return true;
    }
    // The step in screen directions: x to the right, y up.
    Extended dx = 0;
    Extended dy = 0;
    switch (taste) {
    case Qt::Key_PageUp: dy = z.PixelZuMm(hoehe - 10); break;
    case Qt::Key_PageDown: dy = -z.PixelZuMm(hoehe - 10); break;
    case Qt::Key_Up: dy = h / 10; break;
    case Qt::Key_Down: dy = -h / 10; break;
    case Qt::Key_Left: dx = -w / 10; break;
    case Qt::Key_Right: dx = w / 10; break;
    default: return false;
    }
    // The view shows the drawing turned by WinkelZ: a screen direction is turned back.
    const Extended winkel = -z.WinkelZ * 3.14159265358979323846L / 180;
    const Extended c = std::cos(winkel);
    const Extended s = std::sin(winkel);
    z.AnsichtMitteX += dx * c - dy * s;
    z.AnsichtMitteY += dx * s + dy * c;
    z.BerechneAnsichtsRahmen(false);
    return true;
}

namespace {

// Esc while a frame is dragged in the view: the gesture ends without selecting anything.
bool ZiehenAbbrechen(TKonturZeichenAnsicht& ansicht)
{
    if (!ansicht.MausGedrueckt || ansicht.Cursor != CursorZiehen)
        return false;
    ansicht.MausGedrueckt = false;
    ansicht.MausBewegt = false;
    ansicht.GetAktImageDxf().Auswahlrahmen.An = 0;
    ansicht.Cursor = CursorKreuz;
    if (ansicht.PaintPanel1)
        ansicht.PaintPanel1->unsetCursor();
    ansicht.DrawDXFImage(true);
    return true;
}

} // namespace

void VerbindeTasten(TVELTOKontur& f)
{
    TKonturZeichenAnsicht& ansicht = f.ZeichenAnsicht();
    if (TKonturTexte* t = f.Texte) {
        t->AnsichtsTaste = [&ansicht](int taste) {
            if (taste == Qt::Key_Escape) {
                ZiehenAbbrechen(ansicht);
                return;
            }
            const QWidget* panel = ansicht.PaintPanel1;
            if (panel && AnsichtVerschieben(ansicht.GetAktImageDxf(), taste, panel->width(), panel->height()))
                ansicht.DrawDXFImage(true);
        };
        t->ObjektWerkzeugAktiv = [&ansicht] { return ansicht.ObjektWerkzeugAktiv && ansicht.ObjektWerkzeugAktiv(); };
    }

    // The engraving strokes depend on the engraving tool, the text-field tool and its Z start:
    // a click of the user on one of their check boxes rebuilds them; setting a box by code does not.
    auto* beschriftung = f.Teile().Beschriftung;
    if (!beschriftung)
        return;
    for (const char* name : {"CheckBoxW4", "CheckBoxW5", "CheckBoxWBZ"}) {
        auto* box = qobject_cast<QCheckBox*>(f.ControlVon(QString::fromLatin1(name)));
        if (!box)
            continue;
        QObject::connect(box, &QCheckBox::clicked, beschriftung, [&ansicht, beschriftung, box] {
            if (box->objectName() == QLatin1String("CheckBoxW4"))
                beschriftung->Modell().CheckBoxW4 = box->isChecked();
            beschriftung->EditZTextChange();
            ansicht.DrawDXFImage(false);
        });
    }
}

namespace {

struct TSeitenThema {
    TKonvSeite Seite;
    int Kontext;
};
constexpr TSeitenThema SeitenThemen[] = {
    {TKonvSeite::Vorgaben, KonturHilfeVorgaben},         {TKonvSeite::Selektion, KonturHilfeSelektion},
    {TKonvSeite::Objekte, KonturHilfeObjekte},           {TKonvSeite::Beschriftung, KonturHilfeBeschriftung},
    {TKonvSeite::Masterlayout, KonturHilfeMasterlayout}, {TKonvSeite::Werkzeuge, KonturHilfeWerkzeuge},
    {TKonvSeite::Konfig, KonturHilfeKonfig}};

} // namespace

int KonturSeitenKontext(const TVELTOKontur& fenster, const QWidget* w)
{
    if (const std::optional<TKonvSeite> seite = fenster.KonvSeiteMit(w))
        for (const TSeitenThema& t : SeitenThemen)
            if (t.Seite == *seite)
                return t.Kontext;
    const std::optional<THauptBlatt> blatt = fenster.HauptBlattMit(w);
    if (blatt == THauptBlatt::DXF)
        return KonturHilfeLaden;
    if (blatt == THauptBlatt::CNC)
        return KonturHilfeProgramm;
    return 0;
}

int KonturHilfeKontextJetzt(const TVELTOKontur& fenster)
{
    const auto seiteImFokus = [&] { return KonturSeitenKontext(fenster, QApplication::focusWidget()); };
    if (const int k = seiteImFokus())
        return k;
    // No page holds the focus (the drawing, the file browser): the page on show.
    if (!fenster.isVisible() || !fenster.SeitenBereichSichtbar() || !fenster.BlaetterGezeigt())
        return KonturHilfeLaden;
    const std::optional<THauptBlatt> blatt = fenster.GezeigtesHauptBlatt();
    if (blatt == THauptBlatt::DXF)
        return KonturHilfeLaden;
    if (blatt == THauptBlatt::CNC)
        return KonturHilfeProgramm;
    if (const std::optional<TKonvSeite> seite = fenster.GezeigteKonvSeite())
        for (const TSeitenThema& t : SeitenThemen)
            if (t.Seite == *seite)
                return t.Kontext;
    return KonturHilfeKontext;
}

} // namespace veltocam::contour
