// The draw frame: context, view, scene, swap, animation, error collection and picking.

#include "drawing/render/dxf_draw.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace veltocam::drawing::render {

// Runs one frame of a drawing: Draw makes the context current, creating it on first use, sets the
// view, builds the font lists, draws the scene and swaps, once for a still picture or in a timed
// loop for an animation. The drawing object Z carries the shared state: Zeichnet blocks nested
// draws, KontextAktiv tells whether a context exists, and GLFehlerText gathers errors that are
// shown once when the draw ends. Picking works from the matrices and viewport held by the context
// at that moment, so it answers for the view set last.
QString AnsiText(const std::string& Text)
{
    QString s;
    s.reserve(static_cast<qsizetype>(Text.size()));
    for (char c : Text) {
        if (c == '\r') {
            s.append(QLatin1Char('\n'));
            continue;
        }
        const char32_t u = drawing::AnsiNachUnicode(static_cast<std::uint8_t>(c));
        s.append(QString::fromUcs4(&u, 1));
    }
    return s;
}

namespace draw_detail {

struct TGLMatrizen {
    GLdouble Modell[16];
    GLdouble Projektion[16];
    GLint Viewport[4];
};

// The current matrices and viewport of the drawing's context; false without a context.
bool LiesMatrizen(TDxfZeichner& D, TGLMatrizen& M)
{
    // The glGet calls below read whichever context is current, so the drawing's own one is made
    // current first.
    if (!D.Z.KontextAktiv || !D.Kontext.MacheAktuell(D.Breite(), D.Hoehe()))
        return false;
    glGetDoublev(GL_MODELVIEW_MATRIX, M.Modell);
    glGetDoublev(GL_PROJECTION_MATRIX, M.Projektion);
    glGetIntegerv(GL_VIEWPORT, M.Viewport);
    return true;
}

} // namespace draw_detail

using namespace draw_detail;

TDxfZeichner::TDxfZeichner(TDxf& Zeichnung, TGLKontext& K)
    : Z(Zeichnung), Kontext(K), Renderer(Zeichnung), Lebt_(std::make_shared<bool>(true))
{
    // A message box needs a QApplication; under a plain QCoreApplication, or with no application
    // at all, the text is dropped.
    Meldung = [](const std::string& Text) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::critical(nullptr, QStringLiteral("VELTOCAM"), AnsiText(Text));
    };
    Nachrichten = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); };
}

TDxfZeichner::~TDxfZeichner()
{
    *Lebt_ = false;
    // A draw that is still running (an animation whose window closes) ends at its next step.
    Z.AnimationVerzoegerung = 0;
    Z.Zeichnet = 0;
    GebeKontextFrei();
}

bool TDxfZeichner::MacheAktuell()
{
    return Z.KontextAktiv && Kontext.MacheAktuell(Breite_, Hoehe_);
}

void TDxfZeichner::ErstelleKontext()
{
    Z.KontextAktiv = 0;
    std::string fehler;
    try {
        if (!Kontext.Erstelle(fehler)) {
            if (Meldung)
                Meldung(fehler.empty() ? std::string(MeldungKeinAusgabefenster) : fehler);
            return;
        }
    } catch (const std::exception& e) {
        if (Meldung)
            Meldung(std::string(MeldungKeinKontext) + "\r\r" + e.what());
        return;
    }
    Z.KontextAktiv = 1;
    // Display lists belong to the context they were built in, so the renderer forgets the old ones
    // when a new context starts.
    Renderer.KontextVerloren();
}

void TDxfZeichner::GebeKontextFrei()
{
    if (!Z.KontextAktiv)
        return;
    // Lists can be deleted only while their context is current. If that fails they are merely
    // forgotten, and the context is released either way.
    if (Kontext.MacheAktuell(Breite_, Hoehe_))
        Renderer.GebeSchriftListenFrei();
    Renderer.KontextVerloren();
    Z.GebeSchriftenFrei();
    Kontext.Loese();
    Kontext.Freigeben();
    Z.KontextAktiv = 0;
}

void TDxfZeichner::TauschePuffer()
{
    if (!Z.KontextAktiv)
        return;
    Renderer.GL->Finish();
    std::string fehler;
    if (!Kontext.TauschePuffer(fehler))
        Z.GLFehlerText += "Swap-Buffer Fehler, Nr: " + fehler + "\rNehmen Sie bitte mit Tamo Kontakt auf";
    // With KontextLoesen the context leaves the thread between frames, so that another drawing
    // object can make its own current; it is made current again for the rest of this draw.
    if (Z.KontextLoesen) {
        Kontext.Loese();
        Kontext.MacheAktuell(Breite_, Hoehe_);
    }
}

void TDxfZeichner::ZeigeGLFehler()
{
    if (!Z.GLFehlerText.empty() && Meldung)
        Meldung(MeldungGLFehlerKopf + Z.GLFehlerText);
}

void TDxfZeichner::Draw(int Links, int Oben, int Breite, int Hoehe)
{
    // An animation processes window messages while it runs, and these can ask for another draw of
    // the same object; that inner call ends here.
    if (Z.Zeichnet)
        return;
    Z.ZeichenSchritt = 0;
    Z.PufferLoeschen = 1;
    QElapsedTimer uhr;
    uhr.start();
    Z.Zeichnet = 1;
    Z.GLFehlerText.clear();
    Breite_ = Breite;
    Hoehe_ = Hoehe;
    if (!Z.KontextAktiv) {
        ErstelleKontext();
        Z.BerechneAnsichtsRahmen(false);
    }
    if (!Z.KontextAktiv || !Kontext.MacheAktuell(Breite, Hoehe)) {
        // Zeichnet stays set: this object draws nothing any more.
        Z.KontextAktiv = 0;
        if (Meldung)
            Meldung(MeldungKeinKontext);
        return;
    }
    // This copy keeps the flag alive when the object is destroyed inside Nachrichten. It is
    // declared before abschluss, so it still exists when that destructor reads it.
    const std::shared_ptr<bool> lebt = Lebt_;
    struct Abschluss {
        TDxfZeichner& D;
        const std::shared_ptr<bool>& Lebt;
        QElapsedTimer& Uhr;
        ~Abschluss()
        {
            if (!*Lebt)
                return; // the window went away during the animation
            // Cleared before the error dialog and the callback, so that a draw started from either
            // of them is not turned away as nested.
            D.Z.Zeichnet = 0;
            D.ZeigeGLFehler();
            D.Z.Zeichenzeit = static_cast<std::int32_t>(Uhr.elapsed());
            if (D.Z.OnNachZeichnen)
                D.Z.OnNachZeichnen(D.Z);
        }
    } abschluss{*this, lebt, uhr};

    // A pane of no size (hidden, collapsed) has nothing to show; a view of no width would only
    // give OpenGL errors.
    if (Breite <= 0 || Hoehe <= 0)
        return;
    // Only a context that is not a window is fitted to the given size; in a window the current
    // zoom stays.
    if (!Kontext.IstFenster())
        Z.ZoomAufFenster(Breite, Hoehe);
    Renderer.SetzeAnsicht(Links, Oben, Breite, Hoehe);
    for (std::size_t i = 0; i < Z.Schriften.size(); ++i)
        Renderer.ErstelleSchriftListen(static_cast<std::int32_t>(i));
    if (Z.AnimationVerzoegerung < 1) {
        Renderer.ZeichneSzene(Breite, Hoehe);
        Renderer.SammleGLFehler();
        TauschePuffer();
        return;
    }
    QElapsedTimer takt;
    takt.start();
    // Deadlines count from the start of takt, not from the previous frame, so a slow frame
    // shortens the next wait. With a delay of 50 the swaps are due at 100, 150, 200 ms.
    qint64 frist = Z.AnimationVerzoegerung;
    Z.AnimationsIndex = 0;
    do {
        Renderer.ZeichneSzene(Breite, Hoehe);
        if (Nachrichten)
            Nachrichten();
        if (!*lebt)
            return;
        frist += Z.AnimationVerzoegerung;
        while (takt.elapsed() < frist && *lebt && Z.AnimationVerzoegerung >= 1) {
            if (Nachrichten)
                Nachrichten();
            if (*lebt && takt.elapsed() < frist)
                QThread::msleep(1);
        }
        if (!*lebt)
            return;
        // Message handling may have made another context current, so this one is fetched back
        // before the swap.
        if (!MacheAktuell())
            break;
        std::string fehler;
        Kontext.TauschePuffer(fehler);
        Renderer.SetzeAnsicht(Links, Oben, Breite, Hoehe);
    } while (Z.AnimationsIndex != 0 && Z.AnimationVerzoegerung >= 1);
}

void TDxfZeichner::BildschirmZuWelt(int X, int Y, Extended& WX, Extended& WY, Extended& WZ)
{
    WX = WY = WZ = 0;
    TGLMatrizen m;
    if (!LiesMatrizen(*this, m))
        return;
    // Window rows count from the top, OpenGL rows from the bottom: with a viewport 600 high, Y 100
    // becomes 500.
    const double y = m.Viewport[3] - Y;
    GLfloat tiefe = 1;
    glReadPixels(X, static_cast<GLint>(y), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &tiefe);
    // Depth 1 is the far end of the range, taken as nothing drawn at this pixel; 0 then stands for
    // no hit in the choice of wz below.
    if (tiefe == 1.0f)
        tiefe = 0;
    double nx, ny, nz, fx, fy, fz, dx, dy, dz;
    if (gluUnProject(X, y, 0, m.Modell, m.Projektion, m.Viewport, &nx, &ny, &nz) != GL_TRUE ||
        gluUnProject(X, y, 1, m.Modell, m.Projektion, m.Viewport, &fx, &fy, &fz) != GL_TRUE ||
        gluUnProject(X, y, tiefe, m.Modell, m.Projektion, m.Viewport, &dx, &dy, &dz) != GL_TRUE)
        return;
    // Where the ray from the near to the far point crosses Z = 0: nz 10 and fz -30 give t 0.25. A
    // ray almost parallel to the plane would divide by nearly zero, so it keeps the near point.
    const double t = std::fabs(nz - fz) <= 0.1 ? 0 : nz / (nz - fz);
    const bool seitlichY = Z.WinkelY == 90 || Z.WinkelY == 270;
    const bool seitlichX = Z.WinkelX == 90 || Z.WinkelX == 270;
    // Seen exactly from the side, the view runs along this axis and the pixel says nothing about
    // it, so the view centre is used.
    const Extended wx = seitlichY ? Z.AnsichtMitteX : nx + (fx - nx) * t;
    const Extended wy = seitlichX ? Z.AnsichtMitteY : ny + (fy - ny) * t;
    const Extended wz = tiefe != 0 || seitlichX || seitlichY ? Z.Plattenstaerke + dz : 0;
    // The outputs are written only after this check, so a failure leaves all three at 0.
    if (!std::isfinite(static_cast<double>(wx)) || !std::isfinite(static_cast<double>(wy)) ||
        !std::isfinite(static_cast<double>(wz)))
        return;
    WX = wx;
    WY = wy;
    WZ = wz;
}

void TDxfZeichner::WeltZuBildschirm(Extended WX, Extended WY, Extended WZ, int& X, int& Y, int& ZWert)
{
    X = Y = ZWert = 0;
    TGLMatrizen m;
    if (!LiesMatrizen(*this, m))
        return;
    double x, y, z;
    if (gluProject(static_cast<double>(WX), static_cast<double>(WY), static_cast<double>(WZ), m.Modell, m.Projektion,
                   m.Viewport, &x, &y, &z) != GL_TRUE ||
        !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return;
    X = static_cast<int>(std::lround(x));
    Y = m.Viewport[3] - static_cast<int>(std::lround(y));
    ZWert = static_cast<int>(std::lround(z));
}

} // namespace veltocam::drawing::render
