#include "print/print_preview.h"

#include "components/language.h"
#include "platform/ini_file.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace veltocam::print {

namespace druckvorschau {
constexpr const char* VorschauAbschnitt = "Einstellungen-Druck-Vorschau";
}

TVorschauZustand LeseVorschauZustand(const platform::IniDatei& ini, int DefBreite, int DefHoehe)
{
    using druckvorschau::VorschauAbschnitt;
    TVorschauZustand z;
    z.Breite = ini.ReadInteger(VorschauAbschnitt, "Width", DefBreite);
    z.Hoehe = ini.ReadInteger(VorschauAbschnitt, "Height", DefHoehe);
    const std::string zustand = ini.ReadString(VorschauAbschnitt, "WindowState", "wsMaximized");
    z.Maximiert = zustand != "wsNormal";
    const std::string zoom = ini.ReadString(VorschauAbschnitt, "Zoom", "qrZoomToFit");
    if (zoom == "qrZoomToWidth")
        z.Zoom = TVorschauZoom::Seitenbreite;
    else if (zoom == "qrZoom100")
        z.Zoom = TVorschauZoom::Hundert;
    else
        z.Zoom = TVorschauZoom::GanzeSeite;
    return z;
}

void SchreibeVorschauZustand(platform::IniDatei& ini, const TVorschauZustand& z)
{
    using druckvorschau::VorschauAbschnitt;
    if (z.Maximiert) {
        ini.WriteString(VorschauAbschnitt, "WindowState", "wsMaximized");
    } else {
        ini.WriteString(VorschauAbschnitt, "WindowState", "wsNormal");
        ini.WriteInteger(VorschauAbschnitt, "Width", z.Breite);
        ini.WriteInteger(VorschauAbschnitt, "Height", z.Hoehe);
    }
    switch (z.Zoom) {
    case TVorschauZoom::GanzeSeite:
        ini.WriteString(VorschauAbschnitt, "Zoom", "qrZoomToFit");
        break;
    case TVorschauZoom::Seitenbreite:
        ini.WriteString(VorschauAbschnitt, "Zoom", "qrZoomToWidth");
        break;
    case TVorschauZoom::Hundert:
        ini.WriteString(VorschauAbschnitt, "Zoom", "qrZoom100");
        break;
    case TVorschauZoom::Andere:
        break;
    }
}

TDruckVorschau::TDruckVorschau(QPrinter& drucker, const TVorschauZustand& zustand, QWidget* parent)
    : QDialog(parent), drucker_(drucker)
{
    setObjectName(QStringLiteral("DruckVorschau"));
    setWindowTitle(QStringLiteral("Vorschau"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    haupt->addLayout(leiste);
    ansicht_ = new QPrintPreviewWidget(&drucker_, this);
    ansicht_->setObjectName(QStringLiteral("QRPreview"));
    connect(ansicht_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        if (Zeichnen)
            Zeichnen(p);
    });
    connect(ansicht_, &QPrintPreviewWidget::previewChanged, this, [this] { zeigeSeite(); });
    auto knopf = [this, leiste](const char* name, const QString& text, const std::function<void()>& tat) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, tat);
        leiste->addWidget(k);
        return k;
    };
    knopf("GanzeSeite", QStringLiteral("Ganze Seite"), [this] { SetzeZoom(TVorschauZoom::GanzeSeite); });
    knopf("Seitenbreite", QStringLiteral("Seitenbreite"), [this] { SetzeZoom(TVorschauZoom::Seitenbreite); });
    knopf("Hundert", QStringLiteral("100 %"), [this] { SetzeZoom(TVorschauZoom::Hundert); });
    knopf("Groesser", QStringLiteral("+"), [this] { ansicht_->zoomIn(); });
    knopf("Kleiner", QStringLiteral("-"), [this] { ansicht_->zoomOut(); });
    knopf("Zurueck", QStringLiteral("<"), [this] { ansicht_->setCurrentPage(ansicht_->currentPage() - 1); zeigeSeite(); });
    seite_ = new QLabel(this);
    seite_->setObjectName(QStringLiteral("SeiteLabel"));
    leiste->addWidget(seite_);
    knopf("Weiter", QStringLiteral(">"), [this] { ansicht_->setCurrentPage(ansicht_->currentPage() + 1); zeigeSeite(); });
    leiste->addStretch();
    knopf("Drucken", QStringLiteral("Drucken"), [this] { ansicht_->print(); });
    knopf("Schliessen", QString::fromUtf8("Schlie\u00dfen"), [this] { accept(); });
    haupt->addWidget(ansicht_, 1);
    if (zustand.Breite > 0 && zustand.Hoehe > 0)
        resize(zustand.Breite, zustand.Hoehe);
    if (zustand.Maximiert)
        setWindowState(Qt::WindowMaximized);
    SetzeZoom(zustand.Zoom == TVorschauZoom::Andere ? TVorschauZoom::GanzeSeite : zustand.Zoom);
    components::SpracheBeimErzeugen(this);
}

bool TDruckVorschau::event(QEvent* e)
{
    if (auto* s = components::SprachUmschaltenEvent::aus(e)) {
        components::SprachUmschaltenVorbereiten(this, *s);
        return true;
    }
    return QDialog::event(e);
}

int TDruckVorschau::SeitenAnzahl() const
{
    ansicht_->updatePreview();
    return ansicht_->pageCount();
}

void TDruckVorschau::SetzeZoom(TVorschauZoom zoom)
{
    switch (zoom) {
    case TVorschauZoom::Seitenbreite:
        ansicht_->fitToWidth();
        break;
    case TVorschauZoom::Hundert:
        ansicht_->setZoomFactor(1.0);
        break;
    default:
        ansicht_->fitInView();
        break;
    }
}

TVorschauZoom TDruckVorschau::Zoom() const
{
    switch (ansicht_->zoomMode()) {
    case QPrintPreviewWidget::FitInView:
        return TVorschauZoom::GanzeSeite;
    case QPrintPreviewWidget::FitToWidth:
        return TVorschauZoom::Seitenbreite;
    default:
        return std::abs(ansicht_->zoomFactor() - 1.0) < 1e-6 ? TVorschauZoom::Hundert : TVorschauZoom::Andere;
    }
}

TVorschauZustand TDruckVorschau::Zustand() const
{
    TVorschauZustand z;
    z.Maximiert = isMaximized();
    const QRect g = isMaximized() && normalGeometry().isValid() ? normalGeometry() : geometry();
    z.Breite = g.width();
    z.Hoehe = g.height();
    z.Zoom = Zoom();
    return z;
}

void TDruckVorschau::zeigeSeite()
{
    seite_->setText(QStringLiteral("%1 / %2").arg(ansicht_->currentPage()).arg(ansicht_->pageCount()));
}

} // namespace veltocam::print
