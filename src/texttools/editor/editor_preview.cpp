/*
 * Shows printer pages in a dialog while the later ones are still being laid out. The constructor
 * has a first piece made; the first painting of the page widget, or a timer should that take too
 * long, then starts weiter(), which lays out a piece and re-arms the timer until the page object
 * is finished. The page widget has no page state of its own: it reads the current page, paper size
 * and margin from the dialog and reports back through gemalt(). The current page may lie beyond
 * those known so far and is then painted once it exists.
 */
#include "texttools/editor/editor_preview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "components/language.h"
#include "shell/error_report.h"

namespace veltocam::texttools {

namespace {

// How long the paging waits for page 1 to be painted, ms.
constexpr int ErstesBildHoechstens = 250;

} // namespace

// The page shown, white on grey, scaled to the widget.
class TNotizSeitenBild : public QWidget {
public:
    explicit TNotizSeitenBild(TNotizVorschau& vorschau) : QWidget(nullptr), vorschau_(vorschau)
    {
        setObjectName(QStringLiteral("SeitenBild"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Painting sits in a method of its own so that its painter has ended, and its early
        // returns have come back, before gemalt() is told.
        male();
        vorschau_.gemalt();
    }

private:
    void male()
    {
        QPainter maler(this);
        maler.fillRect(rect(), palette().dark());
        TNotizSeiten& seiten = *vorschau_.seiten_;
        const QSizeF papier = vorschau_.papier_;
        // An empty paper size would make the scale below divide by zero.
        if (papier.isEmpty())
            return;
        // The smaller ratio lets the whole sheet fit with 10 pixels free on each side. A widget of
        // 820 x 620 and paper of 4000 x 6000 give 0.2 and 0.1, so the sheet is 400 x 600 at (210,
        // 10).
        const double massstab = std::min((width() - 20) / papier.width(), (height() - 20) / papier.height());
        const QSizeF gross = papier * massstab;
        const QRectF blatt((width() - gross.width()) / 2, (height() - gross.height()) / 2, gross.width(), gross.height());
        maler.fillRect(blatt, Qt::white);
        const int seite = vorschau_.aktuell_;
        // A page not made yet shows as a blank sheet; weiter() has it repainted once it is there.
        if (seite >= seiten.Seitenzahl())
            return;
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setRenderHint(QPainter::TextAntialiasing);
        // The clip is in widget pixels and so has to be set before the transformations. The margin
        // is in printer pixels and therefore moves the origin after the scaling.
        maler.setClipRect(blatt);
        maler.translate(blatt.topLeft());
        maler.scale(massstab, massstab);
        maler.translate(vorschau_.rand_);
        shell::ImEreignis(this, [&] { seiten.MaleSeite(maler, seite); });
        emit vorschau_.SeiteGemalt(seite);
    }

    TNotizVorschau& vorschau_;
};

TNotizVorschau::TNotizVorschau(std::unique_ptr<TNotizSeiten> seiten, const QPrinter& drucker, QWidget* parent)
    : QDialog(parent), seiten_(std::move(seiten))
{
    setObjectName(QStringLiteral("Seitenvorschau"));
    setWindowTitle(QStringLiteral("Notizblock Seitenansicht"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // Paper and margin are measured in pixels at the printer's resolution. The pages have to be
    // laid out at the same one, or text and sheet would differ in scale.
    const QPageLayout lage = drucker.pageLayout();
    const int aufloesung = drucker.resolution();
    papier_ = QSizeF(lage.fullRectPixels(aufloesung).size());
    rand_ = QPointF(lage.paintRectPixels(aufloesung).topLeft());

    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    haupt->addLayout(leiste);
    const auto knopf = [this, leiste](const char* name, const QString& text, std::function<void()> tat) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default otherwise, and Enter would click one of them.
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, shell::MitBericht(k, std::move(tat)));
        leiste->addWidget(k);
        return k;
    };
    knopf("GanzeSeite", QStringLiteral("Ganze Seite"), [this] { SetzeZoom(TZoom::GanzeSeite); });
    knopf("Seitenbreite", QStringLiteral("Seitenbreite"), [this] { SetzeZoom(TZoom::Seitenbreite); });
    knopf("Erste", QStringLiteral("|<"), [this] { ZeigeSeite(0); });
    knopf("Zurueck", QStringLiteral("<"), [this] { ZeigeSeite(aktuell_ - 1); });
    seite_ = new QLabel(this);
    seite_->setObjectName(QStringLiteral("SeiteLabel"));
    seite_->setMinimumWidth(120);
    seite_->setAlignment(Qt::AlignCenter);
    leiste->addWidget(seite_);
    knopf("Weiter", QStringLiteral(">"), [this] { ZeigeSeite(aktuell_ + 1); });
    knopf("Letzte", QStringLiteral(">|"), [this] { ZeigeSeite(Seitenzahl() - 1); });
    fortschritt_ = new QProgressBar(this);
    fortschritt_->setObjectName(QStringLiteral("Fortschritt"));
    fortschritt_->setRange(0, 100);
    fortschritt_->setMaximumWidth(160);
    leiste->addWidget(fortschritt_);
    leiste->addStretch();
    knopf("Drucken", QStringLiteral("Drucken"), [this] {
        if (Drucken)
            Drucken();
    });
    knopf("Schliessen", QStringLiteral("Schließen"), [this] { accept(); });

    rolle_ = new QScrollArea(this);
    rolle_->setObjectName(QStringLiteral("Rolle"));
    rolle_->setAlignment(Qt::AlignCenter);
    rolle_->setBackgroundRole(QPalette::Dark);
    bild_ = new TNotizSeitenBild(*this);
    // The scroll area takes ownership of the page widget, which was created without a parent.
    rolle_->setWidget(bild_);
    haupt->addWidget(rolle_, 1);
    resize(800, 900);

    // The first pages now, the others once page 1 shows, a piece at a time (gemalt).
    takt_ = new QTimer(this);
    // Each run starts the next one itself, so the event loop gets its turn between two pieces.
    takt_->setSingleShot(true);
    connect(takt_, &QTimer::timeout, this, shell::MitBericht(this, [this] { weiter(); }));
    seiten_->Weiter(1);
    zeigeStand();
    components::SpracheBeimErzeugen(this);
}

TNotizVorschau::~TNotizVorschau() = default;

bool TNotizVorschau::event(QEvent* e)
{
    if (auto* s = components::SprachUmschaltenEvent::aus(e)) {
        components::SprachUmschaltenVorbereiten(this, *s);
        return true;
    }
    return QDialog::event(e);
}

void TNotizVorschau::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Should the window not be painted soon (covered, on another desktop), the pages are made
    // all the same.
    if (!weiterBegonnen_ && !Fertig() && !takt_->isActive())
        takt_->start(ErstesBildHoechstens);
}

void TNotizVorschau::gemalt()
{
    // Every repaint comes through here, but just the first may start the paging.
    if (weiterBegonnen_)
        return;
    weiterBegonnen_ = true;
    if (!Fertig())
        takt_->start(0);
}

void TNotizVorschau::weiter()
{
    // Set here too, because the timer from showEvent can fire before any painting; a later first
    // paint then starts nothing anew.
    weiterBegonnen_ = true;
    // With 5 pages known and index 5 awaited, a step that brings the count to 8 triggers a
    // repaint. A page known before the step needs none.
    const int vorher = Seitenzahl();
    seiten_->Weiter(30);
    zeigeStand();
    // the page waited for is there now
    if (aktuell_ >= vorher && aktuell_ < Seitenzahl())
        bild_->update();
    if (!seiten_->Fertig())
        takt_->start(0);
}

void TNotizVorschau::zeigeStand()
{
    seite_->setText(SeitenText());
    fortschritt_->setValue(seiten_->Prozent());
    fortschritt_->setVisible(!seiten_->Fertig());
}

QString TNotizVorschau::SeitenText() const
{
    // Keeps the shown number between 1 and the known count: with no page yet it reads "1 / 0", and
    // while index 5 is awaited with 5 pages known, "5 / 5".
    return QStringLiteral("%1 / %2").arg(std::min(aktuell_ + 1, std::max(1, Seitenzahl()))).arg(Seitenzahl());
}

void TNotizVorschau::ZeigeSeite(int seite)
{
    // A page beyond those known yet shows once it is made.
    const int letzte = Fertig() ? Seitenzahl() - 1 : std::max(Seitenzahl(), aktuell_ + 1);
    // During paging, 5 known pages and index 4 allow index 5, a page still to come. Callers may
    // pass values out of range: "<" on the first page passes -1 and stays at 0.
    aktuell_ = std::clamp(seite, 0, std::max(0, letzte));
    zeigeStand();
    bild_->update();
}

void TNotizVorschau::SetzeZoom(TZoom zoom)
{
    zoom_ = zoom;
    passeGroesseAn();
}

void TNotizVorschau::passeGroesseAn()
{
    const QSize platz = rolle_->viewport()->size();
    if (zoom_ == TZoom::GanzeSeite || papier_.isEmpty()) {
        // The page widget now fills the viewport, and its own scaling fits the whole sheet in.
        rolle_->setWidgetResizable(true);
        return;
    }
    rolle_->setWidgetResizable(false);
    const double massstab = (platz.width() - 20) / papier_.width();
    // The height follows from the width: a viewport 820 wide and paper of 4000 x 6000 give 0.2 and
    // a height of 1220. The added 20 match the margins that the painting subtracts.
    bild_->resize(platz.width(), static_cast<int>(papier_.height() * massstab) + 20);
}

void TNotizVorschau::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // In page width mode the height depends on the viewport's width, so it is worked out again
    // after each resize.
    passeGroesseAn();
}

void TNotizVorschau::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown: ZeigeSeite(aktuell_ + 1); break;
    case Qt::Key_PageUp: ZeigeSeite(aktuell_ - 1); break;
    case Qt::Key_Home: ZeigeSeite(0); break;
    case Qt::Key_End: ZeigeSeite(Seitenzahl() - 1); break;
    // Other keys go on to the dialog, so Escape still closes it.
    default: QDialog::keyPressEvent(e); return;
    }
}

} // namespace veltocam::texttools
