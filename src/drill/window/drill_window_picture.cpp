// The picture pane of the drilling window: which picture is shown, zoom, mouse, wheel and keys,
// the marks of picked holes and elements, and the timed display.

#include "drill/window/drill_window_picture.h"

#include "drawing/render/dxf_gl_widget.h"
#include "drawing/view_zoom.h"
#include "drill/drill_document.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace veltocam::drill::window {

using drawing::render::TDxfGLWidget;


TBohrBildFlaeche::TBohrBildFlaeche(TBohrDokument& Dokument, QWidget* Eltern) : QWidget(Eltern), d_(Dokument)
{
    setObjectName(QStringLiteral("PanelBitMap"));
    // The pane takes the keyboard focus for the picture (the picture keys land here).
    setFocusPolicy(Qt::StrongFocus);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(2);
    auto* kopf = new QWidget;
    kopf->setObjectName(QStringLiteral("PanelBitMapHeader"));
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(2, 2, 2, 2);
    const auto knopf = [&](const char* name, const QString& text, const QString& hinweis) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hinweis);
        b->setFocusPolicy(Qt::NoFocus);
        kl->addWidget(b);
        return b;
    };
    opti_ = knopf("BitBtn5", QStringLiteral("Opti"), QStringLiteral("an Fenstergr\u00F6\u00DFe angleichen"));
    hundert_ = knopf("BitBtn6", QStringLiteral("100 %"), QStringLiteral("in Originalgr\u00F6\u00DFe zeigen"));
    rein_ = knopf("BitBtn7", QStringLiteral("+"), QStringLiteral("Vergr\u00F6\u00DFern"));
    raus_ = knopf("BitBtn8", QStringLiteral("-"), QStringLiteral("Verkleinern"));
    neu_ = knopf("BitBtn4", QStringLiteral("Neu"), QStringLiteral("Bild aus Quelldaten neu erstellen"));
    hintergrund_ = knopf("BitBtn16", QStringLiteral("S/W"),
                         QStringLiteral("Umschalten zwischen Schwarz und Wei\u00DF als Hintergrund"));
    zeitStart_ = knopf("BitBtn10", QStringLiteral("Zeit"), QStringLiteral("Anzeigen Zeitverz\u00F6gert"));
    zeitStop_ = knopf("BitBtn11", QStringLiteral("Stopp"), QStringLiteral("Stoppen Zeitverz\u00F6gert"));
    zeitStop_->hide();
    Verzoegerungszeit = new QSpinBox;
    Verzoegerungszeit->setObjectName(QStringLiteral("Verzoegerungszeit"));
    Verzoegerungszeit->setRange(1, 10000);
    Verzoegerungszeit->setValue(static_cast<int>(d_.Einstellungen.GetInteger("Verzoegerungszeit")));
    Verzoegerungszeit->setSuffix(QStringLiteral(" ms"));
    kl->addWidget(Verzoegerungszeit);
    Label1Prozent = new QLabel;
    Label1Prozent->setObjectName(QStringLiteral("Label1Prozent"));
    kl->addWidget(Label1Prozent);
    kl->addStretch();
    haupt->addWidget(kopf);
    LabelPos = new QLabel;
    LabelPos->setObjectName(QStringLiteral("LabelPos"));
    haupt->addWidget(LabelPos);

    paintPanel_ = new QWidget;
    paintPanel_->setObjectName(QStringLiteral("PaintPanel1"));
    stapel_ = new QStackedLayout(paintPanel_);
    stapel_->setContentsMargins(0, 0, 0, 0);
    leer_ = new QWidget;
    stapel_->addWidget(leer_);
    image2_ = neuesBild(*d_.ProgrammBild);
    image2_->setObjectName(QStringLiteral("Image2"));
    paintPanel_->setMinimumHeight(120);
    // The pictures clear to a see-through background: the surface under them carries the colour.
    paintPanel_->setAutoFillBackground(true);
    paintPanel_->installEventFilter(this);
    haupt->addWidget(paintPanel_, 1);

    connect(opti_, &QPushButton::clicked, this, shell::MitBericht(opti_, [this] {
                setFocus();
                BitBtn5Click();
            }));
    connect(hundert_, &QPushButton::clicked, this, shell::MitBericht(hundert_, [this] {
                setFocus();
                BitBtn6Click();
            }));
    connect(rein_, &QPushButton::clicked, this, shell::MitBericht(rein_, [this] {
                setFocus();
                BitBtn7Click();
            }));
    connect(raus_, &QPushButton::clicked, this, shell::MitBericht(raus_, [this] {
                setFocus();
                BitBtn8Click();
            }));
    connect(neu_, &QPushButton::clicked, this, shell::MitBericht(neu_, [this] {
                setFocus();
                BitBtn4Click();
            }));
    connect(hintergrund_, &QPushButton::clicked, this, shell::MitBericht(hintergrund_, this, &TBohrBildFlaeche::BitBtn16Click));
    connect(zeitStart_, &QPushButton::clicked, this, shell::MitBericht(zeitStart_, this, &TBohrBildFlaeche::BitBtn10Click));
    connect(zeitStop_, &QPushButton::clicked, this, shell::MitBericht(zeitStop_, this, &TBohrBildFlaeche::BitBtn11Click));
    connect(Verzoegerungszeit, &QSpinBox::valueChanged, this, shell::MitBericht(Verzoegerungszeit, [this](int ms) {
                d_.Einstellungen.SetInteger("Verzoegerungszeit", ms);
                // A running display takes the new delay at once.
                if (drawing::TDxf* z = GetAktImageDxf(); z && z->AnimationVerzoegerung > 0)
                    z->AnimationVerzoegerung = ms;
            }));
    leerlauf_ = new QTimer(this);
    leerlauf_->setInterval(25);
    connect(leerlauf_, &QTimer::timeout, this, [this] { shell::ImEreignis(this, [this] { Leerlauf(); }); });
    leerlauf_->start();
    ZeigeBild(false, false);
}

TBohrBildFlaeche::~TBohrBildFlaeche()
{
    // The panes refer to the document's drawings: they go first.
    delete image1_;
    delete image2_;
    image1_ = image2_ = nullptr;
}

QString TBohrBildFlaeche::tx(int Nummer, const QString& Deutsch) const
{
    return Text ? Text(Nummer, Deutsch) : Deutsch;
}

qint64 TBohrBildFlaeche::jetzt() const
{
    return Jetzt ? Jetzt() : QDateTime::currentMSecsSinceEpoch();
}

TDxfGLWidget* TBohrBildFlaeche::neuesBild(drawing::TDxf& Z)
{
    auto* w = new TDxfGLWidget(Z, paintPanel_);
    w->setMouseTracking(true);
    w->setCursor(Qt::CrossCursor);
    w->installEventFilter(this);
    stapel_->addWidget(w);
    return w;
}

// ---- the two pictures ----

void TBohrBildFlaeche::ZeichnungAbgeben()
{
    if (!image1_)
        return;
    stapel_->removeWidget(image1_);
    delete image1_;
    image1_ = nullptr;
    if (dxfAktiv_)
        stapel_->setCurrentWidget(leer_);
}

void TBohrBildFlaeche::ZeichnungAufnehmen()
{
    ZeichnungAbgeben();
    if (!d_.Zeichnung)
        return;
    image1_ = neuesBild(*d_.Zeichnung);
    image1_->setObjectName(QStringLiteral("Image1"));
    ZeigeBild(dxfAktiv_, ncpAktiv_);
}

void TBohrBildFlaeche::ZeigeBild(bool Zeichnung, bool Programm)
{
    dxfAktiv_ = Zeichnung && !Programm;
    ncpAktiv_ = Programm;
    QWidget* ziel = ncpAktiv_ ? static_cast<QWidget*>(image2_) : dxfAktiv_ && image1_ ? image1_ : leer_;
    stapel_->setCurrentWidget(ziel);
    zeigeHintergrund();
    neu_->setEnabled(ncpAktiv_);
    ZeigeLabel1Prozent();
    DrawDXFImage(false);
}

drawing::TDxf* TBohrBildFlaeche::GetAktImageDxf()
{
    if (ncpAktiv_)
        return d_.ProgrammBild.get();
    return dxfAktiv_ ? d_.Zeichnung.get() : nullptr;
}

TDxfGLWidget* TBohrBildFlaeche::AktBild()
{
    return ncpAktiv_ ? image2_ : dxfAktiv_ ? image1_ : nullptr;
}

void TBohrBildFlaeche::DrawDXFImage(bool Sofort)
{
    if (!Sofort) {
        NeuZeichnen = true;
        return;
    }
    NeuZeichnen = false;
    if (TDxfGLWidget* b = AktBild())
        b->Zeichne();
}

void TBohrBildFlaeche::BilderGeaendert()
{
    for (TDxfGLWidget* b : {image1_, image2_})
        if (b && b->isValid())
            b->Zeichner().Renderer.ZeichnungGeaendert();
    DrawDXFImage(false);
}

// ---- zoom ----

int& TBohrBildFlaeche::letzterZoom()
{
    return ncpAktiv_ ? LetzterZoomNCP : LetzterZoomDXF;
}

void TBohrBildFlaeche::ZeigeLabel1Prozent()
{
    const drawing::TDxf* z = GetAktImageDxf();
    if (!z) {
        Label1Prozent->clear();
        return;
    }
    const QString text = ncpAktiv_ ? tx(175, QStringLiteral("CNC Zoom ")) : tx(174, QStringLiteral("DXF Zoom "));
    Label1Prozent->setText(platform::cp1252ZuQString(BohrZoomText(platform::qStringZuCp1252(text), z->GetZoom())));
}

void TBohrBildFlaeche::zoomUmMaus(Extended Zoom)
{
    drawing::TDxf* z = GetAktImageDxf();
    if (!z)
        return;
    const QPoint p = ZeigerPosition ? ZeigerPosition() : paintPanel_->mapFromGlobal(QCursor::pos());
    const bool innen = p.x() > 0 && p.y() > 0 && p.x() < paintPanel_->width() && p.y() < paintPanel_->height();
    Extended mx = 0, my = 0;
    if (innen)
        welt(p.x(), p.y(), mx, my);
    BohrZoomSetzen(*z, Zoom, innen, mx, my);
    ZeigeLabel1Prozent();
    DrawDXFImage(true);
}

void TBohrBildFlaeche::BitBtn5Click()
{
    drawing::TDxf* z = GetAktImageDxf();
    if (!z)
        return;
    BohrOptiZoomSetzen(*z, paintPanel_->width(), paintPanel_->height(), drawing::MmProPixel());
    letzterZoom() = BohrZoomOpti;
    ZeigeLabel1Prozent();
    DrawDXFImage(true);
}

void TBohrBildFlaeche::BitBtn6Click()
{
    if (!GetAktImageDxf())
        return;
    zoomUmMaus(100);
    letzterZoom() = BohrZoom100;
}

void TBohrBildFlaeche::BitBtn7Click()
{
    drawing::TDxf* z = GetAktImageDxf();
    if (!z)
        return;
    zoomUmMaus(BohrZoomMitSchritten(z->GetZoom(), true, ZoomTastenZaehler));
    letzterZoom() = BohrZoomRein;
}

void TBohrBildFlaeche::BitBtn8Click()
{
    drawing::TDxf* z = GetAktImageDxf();
    if (!z)
        return;
    zoomUmMaus(BohrZoomMitSchritten(z->GetZoom(), false, ZoomTastenZaehler));
    letzterZoom() = BohrZoomRaus;
}

void TBohrBildFlaeche::SetzeLastZoom()
{
    if (letzterZoom() == BohrZoomOpti)
        BitBtn5Click();
    else if (letzterZoom() == BohrZoom100)
        BitBtn6Click();
    else
        ZeigeLabel1Prozent();
}

// ---- picture commands ----

void TBohrBildFlaeche::BitBtn4Click()
{
    if (!ncpAktiv_)
        return;
    if (Sammeln)
        Sammeln();
    d_.ErstelleNCPBildNeu();
    BilderGeaendert();
}

void TBohrBildFlaeche::zeigeHintergrund()
{
    QPalette p = paintPanel_->palette();
    p.setColor(QPalette::Window, d_.Einstellungen.GetBool("ImageBlackOnWhite") ? Qt::white : Qt::black);
    paintPanel_->setPalette(p);
}

void TBohrBildFlaeche::BitBtn16Click()
{
    const bool weiss = !d_.Einstellungen.GetBool("ImageBlackOnWhite");
    d_.SetzeWeissenHintergrund(weiss);
    zeigeHintergrund();
    if (!GetAktImageDxf())
        return;
    BilderGeaendert();
    DrawDXFImage(true);
}

void TBohrBildFlaeche::BitBtn10Click()
{
    drawing::TDxf* z = GetAktImageDxf();
    TDxfGLWidget* b = AktBild();
    if (!z || !b)
        return;
    // Start: the stop button instead of the start button, the window's controls locked.
    zeitStart_->hide();
    zeitStop_->show();
    neu_->setEnabled(false);
    if (ZeitLaeuft)
        ZeitLaeuft(true);
    struct Ende {
        TBohrBildFlaeche& F;
        drawing::TDxf& Z;
        ~Ende()
        {
            Z.AnimationVerzoegerung = 0;
            F.zeitStart_->show();
            F.zeitStop_->hide();
            F.neu_->setEnabled(F.ncpAktiv_);
            if (F.ZeitLaeuft)
                F.ZeitLaeuft(false);
        }
    } ende{*this, *z};
    QApplication::processEvents();
    z->AnimationVerzoegerung = Verzoegerungszeit->value();
    b->Zeichne();
    z->AnimationVerzoegerung = 0;
    b->Zeichne();
}

void TBohrBildFlaeche::BitBtn11Click()
{
    // The running display ends at its next element.
    if (drawing::TDxf* z = GetAktImageDxf())
        z->AnimationVerzoegerung = 0;
}

void TBohrBildFlaeche::SetzeImage2NachMemo1NCP(int Zeile)
{
    if (Zeile < 0 || !d_.SetzeBildNachZeile(static_cast<std::size_t>(Zeile)))
        return;
    LabelPos->setText(platform::cp1252ZuQString(d_.NCPMarkeText));
    DrawDXFImage(false);
}

// ---- keys and wheel ----

void TBohrBildFlaeche::Taste(TBildTaste T)
{
    if (T == TBildTaste::ZoomRein || T == TBildTaste::ZoomRaus) {
        ZoomTastenZaehler += T == TBildTaste::ZoomRein ? 1 : -1;
        ZoomTastenZeit = jetzt();
        return;
    }
    drawing::TDxf* z = GetAktImageDxf();
    if (!z || T == TBildTaste::Keine)
        return;
    BildTasteAnwenden(*z, T, paintPanel_->width(), paintPanel_->height());
    DrawDXFImage(true);
}

void TBohrBildFlaeche::RadSchritt(bool Runter, Qt::KeyboardModifiers Tasten)
{
    Taste(RadZuBildTaste(Runter, Tasten & Qt::ShiftModifier, Tasten & Qt::ControlModifier, Tasten & Qt::AltModifier));
}

void TBohrBildFlaeche::Leerlauf()
{
    if (NeuZeichnen)
        DrawDXFImage(true);
    if (ZoomTastenZaehler != 0 && jetzt() - ZoomTastenZeit > 150) {
        if (ZoomTastenZaehler > 0)
            BitBtn7Click();
        else
            BitBtn8Click();
        // Without a picture the steps are dropped.
        ZoomTastenZaehler = 0;
    }
}

bool TBohrBildFlaeche::event(QEvent* E)
{
    // While the picture has the focus every key is its own: the window's short cuts (F1, F6,
    // F8, ...) wait until the focus leaves it.
    if (E->type() == QEvent::ShortcutOverride) {
        E->accept();
        return true;
    }
    return QWidget::event(E);
}

void TBohrBildFlaeche::keyPressEvent(QKeyEvent* E)
{
    shell::ImEreignis(this, [&] {
        TBildTaste t = TBildTaste::Keine;
        switch (E->key()) {
        case Qt::Key_PageUp: t = TBildTaste::BildHoch; break;
        case Qt::Key_PageDown: t = TBildTaste::BildRunter; break;
        case Qt::Key_Up: t = TBildTaste::Hoch; break;
        case Qt::Key_Down: t = TBildTaste::Runter; break;
        case Qt::Key_Left: t = TBildTaste::Links; break;
        case Qt::Key_Right: t = TBildTaste::Rechts; break;
        case Qt::Key_Home: t = TBildTaste::Pos1; break;
        case Qt::Key_End: t = TBildTaste::Ende; break;
        case Qt::Key_Plus: t = TBildTaste::ZoomRein; break;
        case Qt::Key_Minus: t = TBildTaste::ZoomRaus; break;
        default: break;
        }
        // While the picture has the focus every key stays here.
        Taste(t);
        E->accept();
    });
}

// ---- mouse ----

void TBohrBildFlaeche::welt(int X, int Y, Extended& WX, Extended& WY)
{
    TDxfGLWidget* b = AktBild();
    drawing::TDxf* z = GetAktImageDxf();
    if (!b || !z) {
        WX = WY = 0;
        return;
    }
    if (b->isValid() && b->Zeichner().Breite() > 0) {
        const qreal f = b->devicePixelRatioF();
        Extended wz = 0;
        b->Zeichner().BildschirmZuWelt(static_cast<int>(X * f), static_cast<int>(Y * f), WX, WY, wz);
        return;
    }
    // Not drawn yet: the flat top view about the view centre.
    WX = z->AnsichtMitteX + z->PixelZuMm(X - paintPanel_->width() / 2.0L);
    WY = z->AnsichtMitteY - z->PixelZuMm(Y - paintPanel_->height() / 2.0L);
}

bool TBohrBildFlaeche::eventFilter(QObject* Objekt, QEvent* E)
{
    if (Objekt == paintPanel_) {
        // A picture fitted to the pane stays fitted when the pane changes its size.
        if (E->type() == QEvent::Resize)
            shell::ImEreignis(this, [this] {
                if (GetAktImageDxf() && letzterZoom() == BohrZoomOpti)
                    BitBtn5Click();
            });
        return false;
    }
    // Only the pane of the picture shown takes the mouse.
    if (!AktBild() || Objekt != AktBild())
        return false;
    return shell::ImEreignis(this, [&] {
        switch (E->type()) {
        case QEvent::MouseButtonPress: mausDruck(static_cast<QMouseEvent*>(E)); return true;
        case QEvent::MouseMove: mausBewegung(static_cast<QMouseEvent*>(E)); return true;
        case QEvent::MouseButtonRelease: mausLos(static_cast<QMouseEvent*>(E)); return true;
        case QEvent::Wheel: {
            auto* w = static_cast<QWheelEvent*>(E);
            const int schritte = w->angleDelta().y() / 120;
            for (int i = 0; i < std::abs(schritte); ++i)
                RadSchritt(schritte < 0, w->modifiers());
            return true;
        }
        default: return false;
        }
    });
}

void TBohrBildFlaeche::zeigePosition(Extended X, Extended Y)
{
    const bool relativ = dxfAktiv_ && RelativZumNullpunkt && RelativZumNullpunkt();
    if (relativ) {
        X -= d_.Einstellungen.GetReal("ZEditOffsetX");
        Y -= d_.Einstellungen.GetReal("ZEditOffsetY");
    }
    LabelPos->setText(platform::cp1252ZuQString(BohrPositionsText(X, Y, ncpAktiv_ ? d_.NCPMarkeText : d_.DXFMarkeText)));
}

void TBohrBildFlaeche::mausDruck(QMouseEvent* E)
{
    drawing::TDxf* z = GetAktImageDxf();
    if (!z)
        return;
    setFocus();
    const QPoint p = E->position().toPoint();
    welt(p.x(), p.y(), letzterX_, letzterY_);
    letzterPixel_ = p;
    mausBewegt_ = false;
    const bool strg = E->modifiers() & Qt::ControlModifier;
    const bool umsch = E->modifiers() & Qt::ShiftModifier;
    if (E->button() == Qt::LeftButton && !strg && labelUnterMaus_ >= 0) {
        // A press on a label starts moving it.
        ziehen_ = 3;
        AktBild()->setCursor(Qt::SizeAllCursor);
        emit BeschriftungGewaehlt(static_cast<int>(labelUnterMaus_));
        return;
    }
    labelUnterMaus_ = -1;
    if (E->button() == Qt::LeftButton && strg) {
        // Ctrl and click: "Opti" and "100 %" in turn.
        if (letzterZoom() == BohrZoomOpti)
            BitBtn6Click();
        else
            BitBtn5Click();
        mausBewegt_ = true;
    } else if (E->button() == Qt::RightButton && umsch) {
        ziehen_ = 2;
        z->Auswahlrahmen = {letzterX_, letzterY_, letzterX_, letzterY_, 0};
        AktBild()->setCursor(Qt::DragMoveCursor);
    } else if (E->button() == Qt::RightButton) {
        ziehen_ = 1;
        AktBild()->setCursor(Qt::SizeAllCursor);
    } else if (E->button() == Qt::LeftButton || E->button() == Qt::MiddleButton) {
        if (ncpAktiv_) {
            if (Sammeln)
                Sammeln();
            const std::ptrdiff_t zeile = d_.WaehleZeileAusBild(letzterX_, letzterY_);
            emit ZeileGewaehlt(static_cast<int>(zeile));
        } else if (d_.Zeichnung) {
            d_.WaehleElementInZeichnung(letzterX_, letzterY_);
            emit ZeileGewaehlt(-1);
        }
        zeigePosition(letzterX_, letzterY_);
        DrawDXFImage(false);
    }
}

void TBohrBildFlaeche::endeZiehen()
{
    ziehen_ = 0;
    labelUnterMaus_ = -1;
    mausBewegt_ = false;
    if (drawing::TDxf* z = GetAktImageDxf(); z && z->Auswahlrahmen.An) {
        z->Auswahlrahmen.An = 0;
        DrawDXFImage(false);
    }
    if (TDxfGLWidget* b = AktBild())
        b->setCursor(Qt::CrossCursor);
}

void TBohrBildFlaeche::mausBewegung(QMouseEvent* E)
{
    drawing::TDxf* z = GetAktImageDxf();
    if (!z)
        return;
    const QPoint pix = E->position().toPoint();
    Extended px = 0, py = 0;
    welt(pix.x(), pix.y(), px, py);
    if (ziehen_ != 0 && E->buttons() == Qt::NoButton) {
        endeZiehen();
    } else if (ziehen_ == 3) {
        if (px != letzterX_ || py != letzterY_) {
            emit BeschriftungVerschoben(px - letzterX_, py - letzterY_);
            letzterX_ = px;
            letzterY_ = py;
        }
    } else if (ziehen_ == 0) {
        // Over a label the cursor shows that it can be moved.
        labelUnterMaus_ = BeschriftungenBeweglich && BeschriftungenBeweglich() ? d_.BeschriftungAmPunkt(px, py) : -1;
        AktBild()->setCursor(labelUnterMaus_ >= 0 ? Qt::SizeAllCursor : Qt::CrossCursor);
    } else if (ziehen_ == 1) {
        if (px != letzterX_ || py != letzterY_) {
            z->AnsichtMitteX += letzterX_ - px;
            z->AnsichtMitteY += letzterY_ - py;
            z->BerechneAnsichtsRahmen(false);
            DrawDXFImage(true);
            // The same pixel shows another point now.
            welt(pix.x(), pix.y(), letzterX_, letzterY_);
            mausBewegt_ = true;
        }
    } else if (ziehen_ == 2) {
        auto& r = z->Auswahlrahmen;
        if (drawing::RahmenSichtbar(pix.x() - letzterPixel_.x(), px - r.X1)) {
            r.X2 = px;
            r.Y2 = py;
            r.An = 1;
            mausBewegt_ = true;
        } else {
            r.An = 0;
            mausBewegt_ = false;
        }
        DrawDXFImage(true);
    }
    zeigePosition(px, py);
}

void TBohrBildFlaeche::mausLos(QMouseEvent* /*E*/)
{
    drawing::TDxf* z = GetAktImageDxf();
    if (ziehen_ == 0 || !z)
        return;
    const bool fenster = ziehen_ == 2 && mausBewegt_ && z->Auswahlrahmen.An;
    z->Auswahlrahmen.An = 0;
    ziehen_ = 0;
    mausBewegt_ = false;
    if (fenster && BohrZoomFenster(*z, paintPanel_->width())) {
        setFocus();
        letzterZoom() = BohrZoomRein;
        ZeigeLabel1Prozent();
        DrawDXFImage(true);
    } else {
        DrawDXFImage(false);
    }
    if (TDxfGLWidget* b = AktBild())
        b->setCursor(Qt::CrossCursor);
}

} // namespace veltocam::drill::window
