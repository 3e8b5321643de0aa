#include "print/print_setup_window.h"

#include "components/language.h"
#include "drawing/preview/picture_factory.h"
#include "drawing/tdxf.h"
#include "platform/codepage.h"
#include "platform/error_hook.h"
#include "platform/ini_file.h"
#include "print/canvas/export_names.h"
#include "print/canvas/page_mouse.h"
#include "print/canvas/page_picture.h"
#include "print/canvas/paper_sources.h"
#include "print/page_export.h"
#include "shell/error_report.h"
#include "shell/help_window.h"
#include "shell/settings_files.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWhatsThis>
#include <QWheelEvent>
#include <QSysInfo>
#include <QDateTime>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <unistd.h>

namespace veltocam::print {

namespace druckeinrichtung {

constexpr const char* Abschnitt = "Einstellungen-Druck-Einrichten";

QString zahlText(double w)
{
    return QString::fromStdString(ZahlText2(w));
}

// A typed number; nullopt-like false when it is not one.
bool leseZahl(const QString& text, double& wert)
{
    bool ok = false;
    wert = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok && std::isfinite(wert);
}

Qt::CursorShape cursorVon(int griff)
{
    switch (griff) {
    case 1:
    case 2:
        return Qt::SizeHorCursor;
    case 3:
    case 4:
        return Qt::SizeVerCursor;
    case 5:
    case 6:
        return Qt::SizeFDiagCursor;
    case 7:
    case 8:
        return Qt::SizeBDiagCursor;
    case 9:
        return Qt::DragMoveCursor;
    case 10:
        return Qt::PointingHandCursor;
    case 11:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

std::string cp(const QString& s)
{
    return platform::utf8ZuCp1252(s.toStdString());
}

QString ut(const std::string& s)
{
    return QString::fromStdString(platform::cp1252ZuUtf8(s));
}

// The paper code of a list entry (its page size id; -1 "Wie im Drucker", -2 user-defined):
// the Windows paper number; sizes without one get a code of their own above the user-defined.
int papierCode(int id)
{
    if (id == -1)
        return 0;
    if (id < 0)
        return 256;
    const int code = QPageSize(static_cast<QPageSize::PageSizeId>(id)).windowsId();
    return code > 0 && code != 256 ? code : 1000 + id;
}

} // namespace druckeinrichtung

using namespace druckeinrichtung;

// ---- page display ----

TSeitenAnzeige::TSeitenAnzeige(TBildEinrichten& f) : QWidget(&f), f_(f)
{
    setObjectName(QStringLiteral("QuickRep1"));
    setMouseTracking(true);
    setMinimumSize(300, 300);
}

double TSeitenAnzeige::Massstab() const
{
    const TSeite& s = f_.seite_;
    if (s.Width <= 0 || s.Length <= 0)
        return 1;
    return std::min((width() - 20) / s.Width, (height() - 20) / s.Length);
}

QRectF TSeitenAnzeige::PapierRechteck() const
{
    const double m = Massstab();
    const double w = f_.seite_.Width * m;
    const double h = f_.seite_.Length * m;
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

QRectF TSeitenAnzeige::MmZuPixel(const TMmBox& b) const
{
    const double m = Massstab();
    const QRectF p = PapierRechteck();
    return {p.left() + b.Links * m, p.top() + b.Oben * m, b.Breite * m, b.Hoehe * m};
}

void TSeitenAnzeige::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xA0, 0xA0, 0xA0));
    const QRectF papier = PapierRechteck();
    const double m = Massstab();
    if (papier.width() < 2 || papier.height() < 2)
        return;
    // The page drawn as it prints, at the display's scale.
    QImage seite(papier.size().toSize(), QImage::Format_RGB32);
    seite.setDotsPerMeterX(qRound(m * 1000));
    seite.setDotsPerMeterY(qRound(m * 1000));
    seite.fill(Qt::white);
    {
        QPainter sp(&seite);
        const TDruckInhalt inhalt = f_.Inhalt();
        if (f_.art_ == TDokArt::Text) {
            TTextSatz satz(inhalt, &seite, m, m);
            sp.save();
            sp.setClipRect(QRectF(inhalt.Dok.Links * m, inhalt.Dok.Oben * m, inhalt.Dok.Breite * m, inhalt.Dok.Hoehe * m));
            ZeichneDruckSeite(sp, m, m, inhalt, &satz, 1, TDruckZiel::Vorschau, *f_.renderer_);
            sp.restore();
        } else if (!f_.streckBild_.isNull()) {
            sp.drawImage(QRectF(inhalt.Dok.Links * m, inhalt.Dok.Oben * m, inhalt.Dok.Breite * m, inhalt.Dok.Hoehe * m),
                         f_.streckBild_);
        }
        ZeichneKopfzeile(sp, m, m, inhalt, 1);
    }
    p.drawImage(papier.topLeft(), seite);
    // Printable area, document box and header box.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 200), 1, Qt::DashLine));
    const TSeite& s = f_.seite_;
    p.drawRect(MmZuPixel({s.LeftMargin, s.TopMargin, s.DruckBreite(), s.DruckHoehe()}));
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DotLine));
    p.drawRect(MmZuPixel(f_.dok_));
    if (auswahl_.isValid()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(auswahl_);
    }
    if (f_.kopfAktiv_ && f_.kopfAktiv_->isChecked()) {
        p.setPen(QPen(QColor(0, 150, 0), 1, Qt::DotLine));
        p.drawRect(MmZuPixel(f_.kopf_.Box));
    }
}

int TSeitenAnzeige::griffBei(QPointF pos) const
{
    const QRectF papier = PapierRechteck();
    const TSeite& s = f_.seite_;
    const double m = Massstab();
    const QRectF kopf = MmZuPixel(f_.kopf_.Box);
    const int art = GriffAufSeite(
                        qRound(pos.x()), qRound(pos.y()),
                        {qRound(papier.left()), qRound(papier.top()), qRound(papier.width()), qRound(papier.height())},
                        {qRound(s.LeftMargin * m), qRound(s.TopMargin * m), qRound(s.DruckBreite() * m),
                         qRound(s.DruckHoehe() * m)},
                        f_.kopfAktiv_->isChecked(),
                        {qRound(kopf.left()), qRound(kopf.top()), qRound(kopf.width()), qRound(kopf.height())})
                        .ZiehArt;
    const QRectF dok = MmZuPixel(f_.dok_);
    if ((art != 9 && art != 0) || !dok.contains(pos))
        return art;
    // On the document: its edges and corners resize it, the inside moves it.
    const TGriff g = GriffAufFlaeche(qRound(pos.x() - dok.left()), qRound(pos.y() - dok.top()), qRound(dok.width()),
                                     qRound(dok.height()), f_.art_ == TDokArt::Bild, false);
    return g.ZiehArt >= 1 && g.ZiehArt <= 8 ? 20 + g.ZiehArt : 11;
}

void TSeitenAnzeige::wheelEvent(QWheelEvent* e)
{
    f_.wheelEvent(e);
}

void TSeitenAnzeige::mousePressEvent(QMouseEvent* e)
{
    f_.DummyImageEditSetFocus();
    const QPointF pos = e->position();
    // On a picture the right button, or the left one with Shift, draws a zoom rectangle.
    const bool rechteck = e->button() == Qt::RightButton ||
                          (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier));
    if (rechteck && f_.art_ == TDokArt::Bild && MmZuPixel(f_.dok_).contains(pos)) {
        griff_ = 30;
        ziehen_ = true;
        auswahlStart_ = pos;
        auswahl_ = QRectF();
        setCursor(Qt::CrossCursor);
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    griff_ = griffBei(pos);
    letzter_ = pos;
    ziehen_ = griff_ != 0;
    const QRectF dok = MmZuPixel(f_.dok_);
    flaeche_ = start_ = {qRound(dok.left()), qRound(dok.top()), qRound(dok.width()), qRound(dok.height())};
    mausX_ = qRound(pos.x()) - flaeche_.Links;
    mausY_ = qRound(pos.y()) - flaeche_.Oben;
    if (griff_ == 10)
        f_.register_->setCurrentIndex(1);
    else if (griff_ != 0)
        f_.register_->setCurrentIndex(0);
}

void TSeitenAnzeige::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    if (!ziehen_) {
        const int art = griffBei(pos);
        setCursor(cursorVon(art > 20 ? art - 20 : art));
        return;
    }
    if (!(e->buttons() & (Qt::LeftButton | Qt::RightButton))) {
        ziehen_ = false;
        auswahl_ = QRectF();
        unsetCursor();
        update();
        return;
    }
    if (griff_ == 30) {
        auswahl_ = QRectF(auswahlStart_, pos).normalized() & MmZuPixel(f_.dok_);
        update();
        return;
    }
    const double m = Massstab();
    const double fx = (letzter_.x() - pos.x()) / m;
    const double gy = (letzter_.y() - pos.y()) / m;
    letzter_ = pos;
    if (griff_ == 11) {
        f_.dok_.Links -= fx;
        f_.dok_.Oben -= gy;
        TAusrichtungen& a = f_.ausr_;
        a.XZentriert = a.YZentriert = a.LBuendig = a.RBuendig = a.OBuendig = a.UBuendig = false;
    } else if (griff_ > 20) {
        const int art = griff_ - 20;
        ZieheFlaeche(flaeche_, start_, art, qRound(pos.x()) - flaeche_.Links, qRound(pos.y()) - flaeche_.Oben, mausX_,
                     mausY_, f_.seitenverhaeltnis_, f_.ratio_);
        const QRectF papier = PapierRechteck();
        f_.dok_ = {(flaeche_.Links - papier.left()) / m, (flaeche_.Oben - papier.top()) / m,
                   std::abs(flaeche_.Breite) / m, std::abs(flaeche_.Hoehe) / m};
        double z = f_.zoom_;
        if (ZoomNachBox(f_.seite_, f_.dok_, f_.ratio_, NachFlaechenZiehen(f_.ausr_, art), z))
            f_.zoom_ = z;
    } else {
        ZieheAufSeite(f_.seite_, f_.kopf_, griff_, fx, gy, f_.zeileMm());
    }
    f_.zeigeWerte();
    update();
}

void TSeitenAnzeige::mouseReleaseEvent(QMouseEvent*)
{
    if (!ziehen_)
        return;
    ziehen_ = false;
    unsetCursor();
    if (griff_ == 30) {
        const QRectF auswahl = std::exchange(auswahl_, QRectF());
        update();
        if (auswahl.width() < 1 || auswahl.height() < 1)
            return;
        int wahl = 0;
        if (AuswahlWahl) {
            wahl = AuswahlWahl(QCursor::pos());
        } else {
            QMenu menue(this);
            QAction* zoom = menue.addAction(QStringLiteral("Zoom Auswahl"));
            zoom->setStatusTip(QStringLiteral("Zoom nach Auswahl Rechteck"));
            menue.addAction(QStringLiteral("Abbruch"))->setStatusTip(QStringLiteral("Popup schlie\u00dfen ohne Aktion"));
            wahl = menue.exec(QCursor::pos()) == zoom ? 1 : 0;
        }
        if (wahl != 1)
            return;
        const QRectF papier = PapierRechteck();
        const QRectF box = MmZuPixel(f_.dok_);
        const double m = Massstab();
        TBildRechteck flaeche{qRound(box.left() - papier.left()), qRound(box.top() - papier.top()), qRound(box.width()),
                              qRound(box.height())};
        const TBildRechteck teil{qRound(auswahl.left() - box.left()), qRound(auswahl.top() - box.top()),
                                 qRound(auswahl.width()), qRound(auswahl.height())};
        if (!ZoomAufAuswahl(flaeche, teil, f_.bildBreite_, f_.bildHoehe_, qRound(papier.width()), qRound(papier.height()),
                            f_.ausr_))
            return;
        f_.dok_ = {flaeche.Links / m, flaeche.Oben / m, flaeche.Breite / m, flaeche.Hoehe / m};
        double z = f_.zoom_;
        if (ZoomNachBox(f_.seite_, f_.dok_, f_.ratio_, true, z))
            f_.zoom_ = z;
        f_.nachAenderung();
        return;
    }
    if (griff_ > 20 && !f_.seitenverhaeltnis_)
        f_.ratio_ = BerechneRatio(f_.art_, true, f_.seite_, f_.dok_, f_.bildBreite_, f_.bildHoehe_);
    f_.nachAenderung();
}

// ---- window ----

TBildEinrichten::TBildEinrichten(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BildEinrichten"));
    setWindowTitle(QString::fromUtf8("Einrichten f\u00fcr Druck"));
    setMinimumSize(625, 540);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    setProperty("HelpContext", HilfeGanzesFenster);
    setAttribute(Qt::WA_DeleteOnClose, false);
    renderer_ = std::make_unique<TZeichnungsRenderer>();
    // The background picture loads by its extension: the picture formats are registered once.
    drawing::preview::RegistriereBildFormate();
    Frage = [this](const QString& text) {
        return QMessageBox::warning(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    Meldung = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    Oeffnen = [](const QString& datei) { QDesktopServices::openUrl(QUrl::fromLocalFile(datei)); };
    DruckerOptionen = [](const QString& warteschlange) {
        QProcess p;
        p.start(QStringLiteral("lpoptions"), {QStringLiteral("-p"), warteschlange, QStringLiteral("-l")});
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished();
            return QString();
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput())
                                                                            : QString();
    };
    baue();
    components::SpracheBeimErzeugen(this);
}

TBildEinrichten::~TBildEinrichten() = default;

QString TBildEinrichten::tx(int n, const char* deutsch) const
{
    return components::GetSprachText(this, n, QString::fromUtf8(deutsch));
}

void TBildEinrichten::aktion(const std::function<void()>& rumpf)
{
    shell::MitFehlerbericht(this, [&] {
        rumpf();
        return true;
    });
}

void TBildEinrichten::baue()
{
    auto* haupt = new QVBoxLayout(this);
    auto knopf = [this](QLayout* l, const char* name, const QString& text, const QString& hinweis,
                        const std::function<void()>& tat) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(hinweis);
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, [this, tat] {
            aktion(tat);
            if (isVisible())
                DummyImageEditSetFocus();
        });
        l->addWidget(k);
        return k;
    };
    auto schild = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // Zoom and output bar.
    auto* gb1 = new QGroupBox(this);
    gb1->setObjectName(QStringLiteral("GroupBox1"));
    gb1->setProperty("HelpContext", HilfeLeiste);
    auto* zeilen = new QVBoxLayout(gb1);
    QHBoxLayout* leiste = new QHBoxLayout;
    zeilen->addLayout(leiste);
    knopf(leiste, "DruckAusg", QStringLiteral("Drucken"), QStringLiteral("Aktuelle Ansicht direkt auf Drucker ausgeben"),
          [this] { Drucken(); });
    knopf(leiste, "BitBtn15", QStringLiteral("Dialog"),
          QString::fromUtf8("Aktuelle Ansicht \u00fcber Druckerdialog auf Drucker ausgeben"), [this] { DruckenMitDialog(); });
    knopf(leiste, "BitBtn12", QStringLiteral("Vorschau"), QStringLiteral("Aktuelle Ansicht auf Bildschirm ausgeben"),
          [this] { Vorschau(); });
    knopf(leiste, "Speichern", QStringLiteral("Datei"), QStringLiteral("Ausdruck in Datei Speichern "),
          [this] { Speichern(false); });
    knopf(leiste, "SpeichernOeffnen", QString::fromUtf8("Datei \u00f6ffnen"),
          QString::fromUtf8("Ausdruck in Datei Speichern und mit Standardanwendung \u00f6ffnen "), [this] { Speichern(true); });
    leiste->addStretch();
    QHBoxLayout* ersteLeiste = leiste;
    // The second row: zoom, alignments and turn; output quality and close end the first row.
    leiste = new QHBoxLayout;
    zeilen->addLayout(leiste);
    knopf(leiste, "BitBtn6", QStringLiteral("Max"), QStringLiteral("Zoom-Faktor Max und Zentrieren"),
          [this] { ZoomMaxZentrieren(); });
    knopf(leiste, "BitBtn7", QStringLiteral("+"), QString::fromUtf8("Vergr\u00f6\u00dfern (\"+\" Taste)"),
          [this] { ZoomSchritt(true); });
    knopf(leiste, "BitBtn8", QStringLiteral("-"), QStringLiteral("Verkleinern (\"-\" Taste)"), [this] { ZoomSchritt(false); });
    auto* zoomLabel = new QLabel(QStringLiteral("Zoo&m"), this);
    zoomLabel->setObjectName(QStringLiteral("Label1"));
    leiste->addWidget(zoomLabel);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
    zoomBox_->setEditable(true);
    zoomBox_->setToolTip(QStringLiteral("Zoom-Faktor in %"));
    zoomBox_->setMinimumWidth(90);
    for (int z : {2, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 200, 250, 300, 350, 400, 500})
        zoomBox_->addItem(QString::number(z));
    zoomLabel->setBuddy(zoomBox_);
    connect(zoomBox_, &QComboBox::textActivated, this, [this](const QString& t) { aktion([&] { SetzeZoom(t); }); });
    // A typed zoom applies when the box is left or Enter is pressed; passing through changes nothing.
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!zoomBox_->lineEdit()->isModified())
            return;
        zoomBox_->lineEdit()->setModified(false);
        aktion([&] { SetzeZoom(zoomBox_->currentText()); });
    });
    // Digits and "." (a comma becomes one); "+" and "-" typed into it zoom.
    zoomBox_->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")), zoomBox_));
    zoomBox_->lineEdit()->installEventFilter(this);
    leiste->addWidget(zoomBox_);
    labelZoomTyp_ = new QLabel(this);
    labelZoomTyp_->setObjectName(QStringLiteral("LabelZoomTyp"));
    leiste->addWidget(labelZoomTyp_);
    knopf(leiste, "BitBtn11", QStringLiteral("1:1"), QStringLiteral("1:1 Ansicht (Pixel Dokument zur Pixel Drucker)"),
          [this] { EinsZuEinsAnsicht(); });
    knopf(leiste, "BitBtn24", QStringLiteral("Zentrieren"), QStringLiteral("Zentrieren"), [this] { Ausrichten(3); });
    knopf(leiste, "BitBtn4", QStringLiteral("|<"), QString::fromUtf8("Linksb\u00fcndig"), [this] { Ausrichten(4); });
    knopf(leiste, "BitBtn5", QStringLiteral(">|"), QString::fromUtf8("Rechtsb\u00fcndig"), [this] { Ausrichten(5); });
    knopf(leiste, "BitBtn9", QStringLiteral("^"), QString::fromUtf8("Oben b\u00fcndig"), [this] { Ausrichten(6); });
    knopf(leiste, "BitBtn10", QStringLiteral("v"), QString::fromUtf8("Unten b\u00fcndig"), [this] { Ausrichten(7); });
    drehen_ = knopf(leiste, "BitBtn21", QString::fromUtf8("90\u00b0"),
                    QString::fromUtf8("Ansicht um 90\u00b0 nach rechts Drehen, mit Shift nach links"),
                    [this] { Drehen(QApplication::keyboardModifiers() & Qt::ShiftModifier); });
    qualitaet_ = new QComboBox(this);
    qualitaet_->setObjectName(QStringLiteral("ComboBoxQ"));
    qualitaet_->setToolTip(QString::fromUtf8("Objekt  Ausgabequalit\u00e4t"));
    qualitaet_->addItems({QStringLiteral("Automatisch (in Datei = Bildschirm) (auf Drucker = Original)"),
                          QString::fromUtf8("Originalaufl\u00f6sung (Datengr\u00f6\u00dfe wie Original)"),
                          QString::fromUtf8("Bildschirmaufl\u00f6sung (kleine Datengr\u00f6\u00dfe)"),
                          QString::fromUtf8("Druckeraufl\u00f6sung (sehr gro\u00dfe Datenmenge)")});
    qualitaet_->view()->setMinimumWidth(300);
    // The box is as wide as a short entry; the list drops down wide enough for the long ones.
    qualitaet_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    qualitaet_->setMinimumContentsLength(24);
    qualitaetLabel_ = schild("Label28", QString::fromUtf8("Ausgabequalit\u00e4t"));
    qualitaetLabel_->setBuddy(qualitaet_);
    ersteLeiste->addWidget(qualitaetLabel_);
    ersteLeiste->addWidget(qualitaet_);
    leiste->addStretch();
    knopf(ersteLeiste, "BitBtn1", QStringLiteral("&Beenden"), QString::fromUtf8("Fenster schlie\u00dfen"), [this] { close(); })
        ->setProperty("HelpContext", HilfeBeenden);
    haupt->addWidget(gb1);

    auto* mitte = new QHBoxLayout;
    gbox2_ = new QGroupBox(titel_, this);
    gbox2_->setObjectName(QStringLiteral("GBox2"));
    gbox2_->setProperty("HelpContext", HilfeLeiste);
    auto* gl = new QGridLayout(gbox2_);
    anzeige_ = new TSeitenAnzeige(*this);
    gl->addWidget(anzeige_, 0, 0);
    // The scroll bars move the document box from just outside one edge of the page to just
    // outside the other.
    scrollH_ = new QScrollBar(Qt::Horizontal, this);
    scrollH_->setObjectName(QStringLiteral("ScrollBar1"));
    scrollV_ = new QScrollBar(Qt::Vertical, this);
    scrollV_->setObjectName(QStringLiteral("ScrollBar2"));
    for (QScrollBar* bar : {scrollH_, scrollV_}) {
        bar->setRange(0, 200);
        bar->setSingleStep(1);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int pos) {
            if (scrollSetzen_ || laden_)
                return;
            aktion([&] {
                if (bar == scrollH_) {
                    ausr_.XZentriert = ausr_.LBuendig = ausr_.RBuendig = false;
                    dok_.Links = LinksAusScroll(pos, dok_);
                } else {
                    ausr_.YZentriert = ausr_.OBuendig = ausr_.UBuendig = false;
                    dok_.Oben = ObenAusScroll(pos, dok_);
                }
                nachAenderung(false);
            });
        });
    }
    gl->addWidget(scrollV_, 0, 1);
    gl->addWidget(scrollH_, 1, 0);
    // The hidden edit that holds the focus while the page has the keyboard.
    dummyEdit_ = new QLineEdit(this);
    dummyEdit_->setObjectName(QStringLiteral("DummyImageEdit"));
    dummyEdit_->setGeometry(-100, -50, 20, 20);
    dummyEdit_->setProperty("HelpContext", HilfeLeiste);
    dummyEdit_->installEventFilter(this);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setSingleShot(true);
    timer2_->setInterval(300);
    connect(timer2_, &QTimer::timeout, this, [this] { auffrischen(); });
    mitte->addWidget(gbox2_, 1);

    auto* rechts = new QVBoxLayout;
    auto edit = [this](int n) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(n));
        e->setMaximumWidth(90);
        // Digits and "." ("," becomes one), and "-" for the position; everything else is refused.
        const bool negativ = n == 1 || n == 2;
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(negativ ? QStringLiteral("-?[0-9]*[.,]?[0-9]*") : QStringLiteral("[0-9]*[.,]?[0-9]*")), e));
        edits_[n] = e;
        connect(e, &QLineEdit::editingFinished, this, [this, n, e] {
            if (!e->isModified())
                return;
            e->setModified(false);
            aktion([&] {
                double w = 0;
                if (!leseZahl(e->text(), w)) {
                    e->setText(QStringLiteral("0.00"));
                    w = 0;
                }
                switch (n) {
                case 1:
                    dok_.Links = w;
                    ausr_.XZentriert = ausr_.LBuendig = ausr_.RBuendig = false;
                    break;
                case 2:
                    dok_.Oben = w;
                    ausr_.YZentriert = ausr_.OBuendig = ausr_.UBuendig = false;
                    break;
                case 3:
                case 4: {
                    (n == 3 ? dok_.Breite : dok_.Hoehe) = std::max(0.0, w);
                    ausr_.ZoomOptimal = false;
                    if (art_ == TDokArt::Bild) {
                        double z = zoom_;
                        if (ZoomNachBox(seite_, dok_, ratio_, n == 3, z)) {
                            zoom_ = z;
                            ::veltocam::print::SetzeZoom(art_, seite_, dok_, zoom_, ratio_);
                        }
                    }
                    break;
                }
                case 5:
                case 6: {
                    const double alt = n == 5 ? seite_.Width : seite_.Length;
                    (n == 5 ? seite_.Width : seite_.Length) = w > 0 ? w : 10;
                    VerschiebeKopf(kopf_, seite_, n == 6 ? seite_.Length - alt : 0, 0, n == 5 ? seite_.Width - alt : 0, 0);
                    starteAuffrischen();
                    break;
                }
                case 7:
                    SetzeRand(art_, seite_, dok_, kopf_, TRand::Links, w);
                    break;
                case 8:
                    SetzeRand(art_, seite_, dok_, kopf_, TRand::Rechts, w);
                    break;
                case 9:
                    SetzeRand(art_, seite_, dok_, kopf_, TRand::Oben, w);
                    break;
                case 10:
                    SetzeRand(art_, seite_, dok_, kopf_, TRand::Unten, w);
                    break;
                default:
                    break;
                }
                nachAenderung();
            });
        });
        return e;
    };
    auto* gb2 = new QGroupBox(QStringLiteral("D&okument"), this);
    gb2->setObjectName(QStringLiteral("GroupBox2"));
    gb2->setProperty("HelpContext", HilfeDokument);
    auto* dg = new QGridLayout(gb2);
    const char* dokNamen[] = {"Links", "Oben", "Breite", "H\u00f6he"};
    const char* dokSchilder[] = {"Label2", "Label3", "Label4", "Label5"};
    for (int i = 0; i < 4; ++i) {
        dg->addWidget(schild(dokSchilder[i], QString::fromUtf8(dokNamen[i])), i / 2, (i % 2) * 2);
        dg->addWidget(edit(i + 1), i / 2, (i % 2) * 2 + 1);
    }
    checkBoxSV_ = new QCheckBox(QString::fromUtf8("Seitenverh\u00e4ltnis"), this);
    checkBoxSV_->setObjectName(QStringLiteral("CheckBoxSV"));
    connect(checkBoxSV_, &QCheckBox::toggled, this, [this](bool an) {
        if (laden_)
            return;
        aktion([&] {
            seitenverhaeltnis_ = an;
            ratio_ = BerechneRatio(art_, !an, seite_, dok_, bildBreite_, bildHoehe_);
            if (an)
                ::veltocam::print::SetzeZoom(art_, seite_, dok_, zoom_, ratio_);
            nachAenderung();
        });
    });
    dg->addWidget(checkBoxSV_, 2, 0, 1, 2);
    rahmen_ = new QCheckBox(QStringLiteral("Rahmen"), this);
    rahmen_->setObjectName(QStringLiteral("CheckBox5"));
    connect(rahmen_, &QCheckBox::toggled, anzeige_, qOverload<>(&QWidget::update));
    dg->addWidget(rahmen_, 2, 2, 1, 2);
    rechts->addWidget(gb2);

    register_ = new QTabWidget(this);
    register_->setObjectName(QStringLiteral("PageControl1"));
    // "&Drucker"
    auto* druckerSeite = new QWidget(this);
    druckerSeite->setObjectName(QStringLiteral("TabSheet1"));
    auto* dl = new QGridLayout(druckerSeite);
    drucker_ = new QListWidget(this);
    drucker_->setObjectName(QStringLiteral("ListBox1"));
    drucker_->setMaximumHeight(80);
    connect(drucker_, &QListWidget::currentTextChanged, this, [this](const QString&) {
        if (!laden_)
            aktion([&] {
                fuellePapierquellen();
                leseDruckerGeometrie();
                nachAenderung();
                starteAuffrischen();
            });
    });
    dl->addWidget(schild("Label6", QStringLiteral("Drucker:")), 0, 0, 1, 4);
    dl->addWidget(drucker_, 1, 0, 1, 3);
    auto* eigenschaften = new QVBoxLayout;
    knopf(eigenschaften, "BitBtn3", QStringLiteral("Eigenschaften"), QStringLiteral("Drucker Eigenschaften"),
          [this] { DruckerEigenschaften(); });
    eigenschaften->addStretch();
    dl->addLayout(eigenschaften, 1, 3);
    papier_ = new QListWidget(this);
    papier_->setObjectName(QStringLiteral("ListBox2"));
    papier_->setMaximumHeight(80);
    connect(papier_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!laden_ && row >= 0)
            aktion([&] { WaehlePapier(row); });
    });
    dl->addWidget(schild("Label7", QStringLiteral("Seitenformat:")), 2, 0, 1, 4);
    dl->addWidget(papier_, 3, 0, 1, 4);
    lageGruppe_ = new QButtonGroup(this);
    const char* lagen[] = {"&Hoch", "&Quer", "&Auto"};
    const char* lageNamen[] = {"RadioButton1", "RadioButton2", "RadioButton9"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(lagen[i]), this);
        r->setObjectName(QString::fromLatin1(lageNamen[i]));
        lageGruppe_->addButton(r, i);
        dl->addWidget(r, 4, i);
    }
    lageGruppe_->button(2)->setChecked(true);
    connect(lageGruppe_, &QButtonGroup::idClicked, this,
            [this](int id) { aktion([&] { SetzeLage(static_cast<TLage>(id)); }); });
    kopien_ = new QSpinBox(this);
    kopien_->setObjectName(QStringLiteral("SpinEdit1"));
    kopien_->setRange(1, 999);
    sortieren_ = new QCheckBox(QStringLiteral("Sort"), this);
    sortieren_->setObjectName(QStringLiteral("CheckBox4"));
    sortieren_->setChecked(true);
    dl->addWidget(kopien_, 5, 0);
    dl->addWidget(sortieren_, 5, 1);
    papierquelle_ = new QComboBox(this);
    papierquelle_->setObjectName(QStringLiteral("Papierquelle"));
    connect(papierquelle_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!laden_)
            papierquelleCode_ = i < 0 ? QString() : papierquelle_->itemData(i).toString();
    });
    dl->addWidget(schild("LabelPapierquelle", QStringLiteral("Papierquelle:")), 5, 2);
    dl->addWidget(papierquelle_, 5, 3);
    const char* randNamen[] = {"Rand links", "Rand rechts", "Rand oben", "Rand unten"};
    const char* randSchilder[] = {"Label8", "Label9", "Label10", "Label11"};
    for (int i = 0; i < 4; ++i) {
        dl->addWidget(schild(randSchilder[i], QString::fromLatin1(randNamen[i])), 6 + i / 2, (i % 2) * 2);
        dl->addWidget(edit(7 + i), 6 + i / 2, (i % 2) * 2 + 1);
    }
    dl->addWidget(schild("Label12", QStringLiteral("Seite Breite")), 8, 0);
    dl->addWidget(edit(5), 8, 1);
    dl->addWidget(schild("Label13", QString::fromUtf8("Seite H\u00f6he")), 8, 2);
    dl->addWidget(edit(6), 8, 3);
    labelSeite_ = new QLabel(this);
    labelSeite_->setObjectName(QStringLiteral("LabelSeite"));
    dl->addWidget(labelSeite_, 9, 0, 1, 4);
    auto* randKnoepfe = new QHBoxLayout;
    knopf(randKnoepfe, "SpinButtonHoch", QStringLiteral("R\u00e4nder +"), QString::fromUtf8("Alle R\u00e4nder erh\u00f6hen/erniedrigen"),
          [this] {
              RaenderSchritt(art_, seite_, dok_, kopf_, true);
              nachAenderung();
          });
    knopf(randKnoepfe, "SpinButtonRunter", QString::fromUtf8("R\u00e4nder -"),
          QString::fromUtf8("Alle R\u00e4nder erh\u00f6hen/erniedrigen"), [this] {
              RaenderSchritt(art_, seite_, dok_, kopf_, false);
              nachAenderung();
          });
    knopf(randKnoepfe, "BitBtn20", QString::fromUtf8("Minimale R\u00e4nder"), QString::fromUtf8("Minimale R\u00e4nder"), [this] {
        MinimaleRaender(art_, seite_, dok_, kopf_, geo_.DruckrandX, geo_.DruckrandY);
        nachAenderung();
    });
    dl->addLayout(randKnoepfe, 10, 0, 1, 4);
    dl->setRowStretch(11, 1);
    druckerSeite->setProperty("HelpContext", HilfeDrucker);
    register_->addTab(druckerSeite, QStringLiteral("&Drucker"));

    // "&Textformat"
    auto* textSeite = new QWidget(this);
    textSeite->setObjectName(QStringLiteral("TabSheet2"));
    auto* tl = new QGridLayout(textSeite);
    auto* gbText = new QGroupBox(QStringLiteral("Textdarstellung Dokument:"), this);
    gbText->setObjectName(QStringLiteral("GroupBox3"));
    auto* tg = new QGridLayout(gbText);
    textSchrift_ = new QLineEdit(textFont_.family(), this);
    textSchrift_->setObjectName(QStringLiteral("Edit11"));
    textSchrift_->setReadOnly(true);
    textGroesse_ = new QSpinBox(this);
    textGroesse_->setObjectName(QStringLiteral("SpinEdit2"));
    textGroesse_->setRange(1, 200);
    textGroesse_->setValue(8);
    textGroesse_->setToolTip(QString::fromUtf8("Schriftgr\u00f6\u00dfe ver\u00e4ndern"));
    connect(textGroesse_, &QSpinBox::valueChanged, this, [this](int v) {
        textFont_.setPointSize(v);
        anzeige_->update();
    });
    tg->addWidget(textSchrift_, 0, 0, 1, 2);
    tg->addWidget(textGroesse_, 0, 2);
    knopf(tg, "BitBtn13", QStringLiteral("..."), QString::fromUtf8("Schriftart ausw\u00e4hlen"), [this] { waehleSchrift(false); });
    // Alignment of the lines: "Linksbündig", "Mittig", "Rechtsbündig".
    auto ausrichtung = [this](QGridLayout* l, int zeile, const char* namen[3]) {
        auto* gruppe = new QButtonGroup(this);
        const char* texte[] = {"Linksb\u00fcndig", "Mittig", "Rechtsb\u00fcndig"};
        for (int i = 0; i < 3; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(texte[i]), this);
            r->setObjectName(QString::fromLatin1(namen[i]));
            gruppe->addButton(r, i);
            l->addWidget(r, zeile, i);
        }
        gruppe->button(0)->setChecked(true);
        connect(gruppe, &QButtonGroup::idToggled, anzeige_, [this](int, bool an) {
            if (an)
                anzeige_->update();
        });
        return gruppe;
    };
    const char* textNamen[] = {"RadioButton3", "RadioButton4", "RadioButton5"};
    textAusrichtung_ = ausrichtung(tg, 1, textNamen);
    auto spin = [this](const char* name, int von, int bis) {
        auto* sp = new QSpinBox(this);
        sp->setObjectName(QString::fromLatin1(name));
        sp->setRange(von, bis);
        connect(sp, &QSpinBox::valueChanged, anzeige_, qOverload<>(&QWidget::update));
        return sp;
    };
    laufweite_ = spin("SpinEdit4", -50, 200);
    laufhoehe_ = spin("SpinEdit5", -50, 200);
    tg->addWidget(schild("Label16", QStringLiteral("Laufweite")), 2, 0);
    tg->addWidget(laufweite_, 2, 1);
    tg->addWidget(schild("Label17", QString::fromUtf8("Laufh\u00f6he:")), 3, 0);
    tg->addWidget(laufhoehe_, 3, 1);
    tl->addWidget(gbText, 0, 0);
    auto* gbKopf = new QGroupBox(QStringLiteral("Kopf Zeile:"), this);
    gbKopf->setObjectName(QStringLiteral("GroupBox4"));
    auto* kg = new QGridLayout(gbKopf);
    kopfAktiv_ = new QCheckBox(QStringLiteral("Aktiv"), this);
    kopfAktiv_->setObjectName(QStringLiteral("CheckBox2"));
    kopfAktiv_->setChecked(true);
    kopfAktiv_->setToolTip(QString::fromUtf8("Bei Aktivierung wird  die Kopf/Fu\u00dfzeile gedruckt"));
    connect(kopfAktiv_, &QCheckBox::toggled, anzeige_, qOverload<>(&QWidget::update));
    kg->addWidget(kopfAktiv_, 0, 0);
    kopfText_ = new QLineEdit(QString::fromLatin1(KopfzeileVorgabe), this);
    kopfText_->setObjectName(QStringLiteral("Edit13"));
    connect(kopfText_, &QLineEdit::textChanged, anzeige_, qOverload<>(&QWidget::update));
    kg->addWidget(schild("Label14", QStringLiteral("Text:")), 1, 0);
    kg->addWidget(kopfText_, 1, 1, 1, 3);
    auto* legende = new QLabel(QStringLiteral("&&d =Datum  &&t =Uhrzeit   &&s =Seite  &&f =Firmenname  &&n =Dateiname    "
                                              "&&p =Pfad+Dateiname    &&u =User    &&r =Rechner"),
                               this);
    legende->setObjectName(QStringLiteral("Label23"));
    legende->setWordWrap(true);
    legende->setTextFormat(Qt::PlainText);
    legende->setText(legende->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
    kg->addWidget(legende, 2, 0, 1, 4);
    kopfSchrift_ = new QLineEdit(kopfFont_.family(), this);
    kopfSchrift_->setObjectName(QStringLiteral("Edit12"));
    kopfSchrift_->setReadOnly(true);
    kopfGroesse_ = new QSpinBox(this);
    kopfGroesse_->setObjectName(QStringLiteral("SpinEdit3"));
    kopfGroesse_->setRange(1, 200);
    kopfGroesse_->setValue(8);
    connect(kopfGroesse_, &QSpinBox::valueChanged, this, [this](int v) {
        kopfFont_.setPointSize(v);
        if (!laden_)
            nachAenderung(false);
    });
    kg->addWidget(kopfSchrift_, 3, 0, 1, 2);
    kg->addWidget(kopfGroesse_, 3, 2);
    knopf(kg, "BitBtn14", QStringLiteral("..."), QString::fromUtf8("Schriftart ausw\u00e4hlen"), [this] { waehleSchrift(true); });
    const char* kopfNamen[] = {"RadioButton8", "RadioButton7", "RadioButton6"};
    kopfAusrichtung_ = ausrichtung(kg, 5, kopfNamen);
    kopfDrehen_ = new QComboBox(this);
    kopfDrehen_->setObjectName(QStringLiteral("ComboBox1"));
    kopfDrehen_->addItems({QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    connect(kopfDrehen_, &QComboBox::currentIndexChanged, this, [this](int i) {
        static const int drehung[] = {0, 2700, 1800, 900};
        kopf_.Drehung = drehung[std::clamp(i, 0, 3)];
        if (!laden_)
            nachAenderung(false);
    });
    kg->addWidget(schild("Label15", QString::fromUtf8("Drehen in \u00b0:")), 4, 0);
    kg->addWidget(kopfDrehen_, 4, 1);
    tl->addWidget(gbKopf, 1, 0);
    tl->setRowStretch(2, 1);
    textSeite->setProperty("HelpContext", HilfeTextformat);
    register_->addTab(textSeite, QStringLiteral("&Textformat"));

    // "&Voreinstellungen"
    auto* vorSeite = new QWidget(this);
    vorSeite->setObjectName(QStringLiteral("TabSheet3"));
    auto* vl = new QGridLayout(vorSeite);
    voreinstellungen_ = new QListWidget(this);
    voreinstellungen_->setObjectName(QStringLiteral("ListBox3"));
    connect(voreinstellungen_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { aktion([&] { VoreinstellungLesen(i->text()); }); });
    vl->addWidget(voreinstellungen_, 0, 0, 1, 3);
    voreinstellungName_ = new QLineEdit(this);
    voreinstellungName_->setObjectName(QStringLiteral("Edit16"));
    vl->addWidget(voreinstellungName_, 1, 0, 1, 3);
    auto* vk = new QHBoxLayout;
    knopf(vk, "BitBtn18", QStringLiteral("Sichern"), QStringLiteral("Aktuelle Einstellungen als ... sichern"),
          [this] { VoreinstellungSichern(voreinstellungName_->text()); });
    knopf(vk, "BitBtn19", QString::fromUtf8("L\u00f6schen"), QString::fromUtf8("Aktuelle Einstellung l\u00f6schen"), [this] {
        auto* i = voreinstellungen_->currentItem();
        if (!i)
            return;
        const QString name = i->text();
        if (name.compare(QString::fromLatin1(VoreinstellungAutomatisch), Qt::CaseInsensitive) == 0) {
            Meldung(tx(74, "Einstellung %s kann nicht gel\u00f6scht werden!").replace(QStringLiteral("%s"), name));
            return;
        }
        if (!Frage(tx(75, "Die Voreinstellung \"%s\" wirklich l\u00f6schen?").replace(QStringLiteral("%s"), name)))
            return;
        std::error_code fehler;
        std::filesystem::remove(VoreinstellungsDatei(shell::UserOrdner(), cp(name)), fehler);
        voreinstellungen_->clear();
        voreinstellungen_->addItems(Voreinstellungen());
    });
    knopf(vk, "BitBtn16", QStringLiteral("Als Standard für Text"), QStringLiteral("Als Standard für Text"), [this] {
        if (Frage(tx(68, "Aktuelle Einstellungen als Text-Standard festlegen?")))
            shell::UserIni().WriteString(Abschnitt, "Einstellungen-Text", cp(aktVoreinstellung_));
    });
    knopf(vk, "BitBtn17", QStringLiteral("Als Standard für Bild"), QStringLiteral("Als Standard für Bild"), [this] {
        if (Frage(tx(69, "Aktuelle Einstellungen als Bild-Standard festlegen?")))
            shell::UserIni().WriteString(Abschnitt, "Einstellungen-Bild", cp(aktVoreinstellung_));
    });
    knopf(vk, "BitBtn22", QString::fromUtf8("Als Standard f\u00fcr PDF"), QString::fromUtf8("Als Standard f\u00fcr PDF"), [this] {
        if (Frage(tx(70, "Aktuelle Einstellungen als PDF-Standard festlegen?")))
            shell::UserIni().WriteString(Abschnitt, "Einstellungen-PDF", cp(aktVoreinstellung_));
    });
    vl->addLayout(vk, 2, 0, 1, 3);
    hintergrundDatei_ = new QLineEdit(this);
    hintergrundDatei_->setObjectName(QStringLiteral("Edit17"));
    hintergrundDatei_->setToolTip(QStringLiteral("Dateiname des Bildes"));
    connect(hintergrundDatei_, &QLineEdit::editingFinished, this, [this] {
        if (hintergrundDatei_->isModified()) {
            hintergrundDatei_->setModified(false);
            aktion([&] { ladeHintergrund(false); });
        }
    });
    hintergrundAn_ = new QCheckBox(QStringLiteral("Hintergrundbild"), this);
    hintergrundAn_->setObjectName(QStringLiteral("CheckBox3"));
    hintergrundAn_->setToolTip(QStringLiteral("Hintergrundbild ein/aus"));
    connect(hintergrundAn_, &QCheckBox::toggled, this, [this] {
        renderePicture();
        anzeige_->update();
    });
    vl->addWidget(hintergrundAn_, 3, 0);
    vl->addWidget(hintergrundDatei_, 3, 1);
    auto* hk = new QHBoxLayout;
    knopf(hk, "BitBtn25", QStringLiteral("..."), QStringLiteral("Hintergrundbild \u00f6ffnen"), [this] {
        hintergrundDatei_->setFocus();
        const QString datei = QFileDialog::getOpenFileName(this, QString(), hintergrundDatei_->text());
        if (datei.isEmpty())
            return;
        hintergrundDatei_->setText(datei);
        ladeHintergrund(false);
        hintergrundAn_->setChecked(true);
    });
    vl->addLayout(hk, 3, 2);
    posUndGroesse_ = new QCheckBox(QString::fromUtf8("Fensterposition und Gr\u00f6\u00dfe merken"), this);
    posUndGroesse_->setObjectName(QStringLiteral("CheckBox1"));
    posUndGroesse_->setChecked(shell::Einstellungen().DruckEinrichtenPosUndGroeseMerken);
    vl->addWidget(posUndGroesse_, 4, 0, 1, 3);
    vl->setRowStretch(5, 1);
    vorSeite->setProperty("HelpContext", HilfeVoreinstellungen);
    register_->addTab(vorSeite, QStringLiteral("&Voreinstellungen"));
    // "&Direkthilfe" on the controls.
    hilfeMenue_ = new QMenu(this);
    hilfeMenue_->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* direkt = hilfeMenue_->addAction(QStringLiteral("&Direkthilfe"));
    direkt->setObjectName(QStringLiteral("Direkthilfe1"));
    connect(direkt, &QAction::triggered, this, [this] { aktion([this] { shell::HilfeKontextOeffnen(direktHilfeKontext_); }); });
    rechts->addWidget(register_, 1);
    auto* rechtsTeil = new QWidget(this);
    rechtsTeil->setLayout(rechts);
    rechtsTeil->setMaximumWidth(520);
    mitte->addWidget(rechtsTeil);
    haupt->addLayout(mitte, 1);
}

// ---- hand-over ----

void TBildEinrichten::SetzeBildModus(bool bild)
{
    art_ = bild ? TDokArt::Bild : TDokArt::Text;
}

void TBildEinrichten::SetzeBild(std::shared_ptr<drawing::TDxf> bild, int breite, int hoehe)
{
    bild_ = std::move(bild);
    // Paper is white: the window's own copy is drawn in the white scheme, whatever the screen
    // of the window that handed it over shows.
    if (bild_)
        bild_->SetzeFarbschema(true);
    bildBreite_ = breite;
    bildHoehe_ = hoehe;
    art_ = TDokArt::Bild;
}

void TBildEinrichten::SetzeDateiTitel(const QString& titel)
{
    titel_ = titel.isEmpty() ? QStringLiteral("Datei") : titel;
    gbox2_->setTitle(titel_);
}

void TBildEinrichten::SetzeGeraetePixelFormat()
{
    // Work pictures are 32-bit colour pictures on every screen.
}

void TBildEinrichten::SetzeZoom(const QString& zoom)
{
    zoomBox_->setEditText(zoom);
    double z = ZoomAusText(zoom.toStdString(), -1);
    if (z < 0)
        z = 100;
    if (z < 1 && !laden_)
        z = 1;
    zoom_ = z;
    if (laden_)
        return;
    ausr_.ZoomOptimal = false;
    ::veltocam::print::SetzeZoom(art_, seite_, dok_, zoom_, ratio_);
    nachAenderung();
}

void TBildEinrichten::SetzeText(const QString& text)
{
    text_ = text;
    art_ = TDokArt::Text;
}

void TBildEinrichten::SetzePaintBoxBild()
{
    renderePicture();
    anzeige_->update();
}

// ---- show and close ----

void TBildEinrichten::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    DummyImageEditSetFocus();
    if (gezeigt_)
        return;
    gezeigt_ = true;
    aktion([&] {
        const bool text = art_ == TDokArt::Text;
        drehen_->setVisible(!text);
        qualitaet_->setVisible(!text);
        qualitaetLabel_->setVisible(!text);
        // Window bounds.
        platform::IniDatei& ini = shell::UserIni();
        const QRect monitor = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
        const int b = ini.ReadInteger(Abschnitt, "Width", monitor.width() / 4 * 3);
        const int h = ini.ReadInteger(Abschnitt, "Height", monitor.height() / 4 * 3);
        int oben = ini.ReadInteger(Abschnitt, "Top", (monitor.height() - h - 30) / 2);
        int links = ini.ReadInteger(Abschnitt, "Left", (monitor.width() - b) / 2);
        if (oben < monitor.top() || oben > monitor.top() + monitor.height() - 50)
            oben = monitor.top();
        if (links < monitor.left() || links > monitor.left() + monitor.width() - 50)
            links = monitor.left();
        setGeometry(links, oben, std::max(b, minimumWidth()), std::max(h, minimumHeight()));
        if (ini.ReadString(Abschnitt, "WindowState", "") == "wsMaximized")
            setWindowState(Qt::WindowMaximized);
        vorschau_ = LeseVorschauZustand(ini, monitor.width() / 4 * 3, monitor.height() / 4 * 3);
        // Start values and the printer.
        seite_ = TSeite{};
        dok_ = {seite_.LeftMargin, seite_.TopMargin, seite_.DruckBreite(), seite_.DruckHoehe()};
        kopf_ = {{seite_.LeftMargin, seite_.TopMargin - zeileMm() - 1.5, 10, zeileMm()}, 0};
        fuelleDrucker();
        fuellePapier();
        fuellePapierquellen();
        leseDruckerGeometrie();
        ratio_ = BerechneRatio(art_, false, seite_, dok_, bildBreite_, bildHoehe_);
        voreinstellungen_->addItems(Voreinstellungen());
        const std::string vor = ini.ReadString(Abschnitt, text ? "Einstellungen-Text" : "Einstellungen-Bild",
                                               VoreinstellungAutomatisch);
        QString name = ut(vor);
        if (!Voreinstellungen().contains(name))
            name = QString::fromLatin1(VoreinstellungAutomatisch);
        VoreinstellungLesen(name);
        DummyImageEditSetFocus();
        starteAuffrischen();
    });
}

void TBildEinrichten::closeEvent(QCloseEvent* e)
{
    try {
        platform::IniDatei& ini = shell::UserIni();
        const bool merken = posUndGroesse_->isChecked();
        shell::Einstellungen().DruckEinrichtenPosUndGroeseMerken = merken;
        platform::IniGesammeltSchreiben(ini, [&] {
            if (merken && !isMinimized()) {
                const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
                ini.WriteInteger(Abschnitt, "Top", g.top());
                ini.WriteInteger(Abschnitt, "Left", g.left());
                ini.WriteInteger(Abschnitt, "Width", g.width());
                ini.WriteInteger(Abschnitt, "Height", g.height());
                ini.WriteString(Abschnitt, "WindowState", isMaximized() ? "wsMaximized" : "wsNormal");
            }
            ini.WriteBool(Abschnitt, "PosUndGroeseMerken", merken);
            if (merken)
                SchreibeVorschauZustand(ini, vorschau_);
        });
    } catch (...) {
        platform::AusnahmeBerichten("TBildEinrichten.FormClose");
    }
    QDialog::closeEvent(e);
}

int TBildEinrichten::HilfeKontext(const QWidget* w) const
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property("HelpContext");
        if (v.isValid())
            return v.toInt();
        if (w == this)
            break;
    }
    return HilfeGanzesFenster;
}

void TBildEinrichten::contextMenuEvent(QContextMenuEvent* e)
{
    // Over a button, box, list or check box the help of that control, elsewhere of its part.
    QWidget* ziel = childAt(e->pos());
    direktHilfeKontext_ = HilfeKontext(ziel ? ziel : this);
    hilfeMenue_->popup(e->globalPos());
    e->accept();
}

bool TBildEinrichten::event(QEvent* e)
{
    if (e->type() == QEvent::EnterWhatsThisMode) {
        // The title bar's help button: the window's page.
        QWhatsThis::leaveWhatsThisMode();
        aktion([this] { shell::HilfeKontextOeffnen(HilfeKontext(focusWidget())); });
        return true;
    }
    if (auto* s = components::SprachUmschaltenEvent::aus(e)) {
        components::SprachUmschaltenVorbereiten(this, *s);
        return true;
    }
    return QDialog::event(e);
}

void TBildEinrichten::DummyImageEditSetFocus()
{
    if (dummyEdit_)
        dummyEdit_->setFocus(Qt::OtherFocusReason);
}

bool TBildEinrichten::eventFilter(QObject* o, QEvent* e)
{
    if (o == dummyEdit_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        bool behandelt = false;
        aktion([&] { behandelt = seitenTaste(k->key(), k->modifiers()); });
        if (behandelt)
            return true;
    }
    if (o == zoomBox_->lineEdit() && e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t == QStringLiteral("+") || t == QStringLiteral("-")) {
            aktion([&] { ZoomSchritt(t == QStringLiteral("+")); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool TBildEinrichten::seitenTaste(int taste, Qt::KeyboardModifiers mod)
{
    const bool gross = mod & Qt::ShiftModifier;
    switch (taste) {
    case Qt::Key_PageUp:
        Ausrichten(6);
        break;
    case Qt::Key_PageDown:
        Ausrichten(7);
        break;
    case Qt::Key_End:
        Ausrichten(5);
        break;
    case Qt::Key_Home:
        Ausrichten(4);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!scrollSchritt(scrollH_, taste == Qt::Key_Right, gross))
            return false;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!scrollSchritt(scrollV_, taste == Qt::Key_Down, gross))
            return false;
        break;
    case Qt::Key_B:
        close();
        return true;
    case Qt::Key_M:
        zoomBox_->setFocus(Qt::ShortcutFocusReason);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        ZoomSchritt(taste == Qt::Key_Plus);
        break;
    default:
        return false;
    }
    DummyImageEditSetFocus();
    return true;
}

bool TBildEinrichten::scrollSchritt(QScrollBar* bar, bool vor, bool gross)
{
    if (!bar->isVisible())
        return false;
    const int schritt = gross ? bar->pageStep() : bar->singleStep();
    bar->setValue(std::clamp(bar->value() + (vor ? schritt : -schritt), 0, bar->maximum()));
    return true;
}

void TBildEinrichten::wheelEvent(QWheelEvent* e)
{
    // Only while the page has the keyboard; the wheel then always takes small steps.
    if (!dummyEdit_->hasFocus()) {
        QDialog::wheelEvent(e);
        return;
    }
    const QPoint d = e->angleDelta();
    const int delta = d.y() != 0 ? d.y() : d.x();
    if (delta == 0) {
        e->accept();
        return;
    }
    const bool runter = delta < 0;
    int taste = runter ? Qt::Key_Down : Qt::Key_Up;
    if (e->modifiers() & Qt::ControlModifier)
        taste = runter ? Qt::Key_Minus : Qt::Key_Plus;
    else if (e->modifiers() & Qt::ShiftModifier)
        taste = runter ? Qt::Key_Right : Qt::Key_Left;
    aktion([&] { seitenTaste(taste, Qt::NoModifier); });
    e->accept();
}

void TBildEinrichten::scrollBarPos()
{
    if (laden_ || !scrollH_)
        return;
    const TScrollLage l = ScrollLage(seite_, dok_);
    const bool alt = std::exchange(scrollSetzen_, true);
    scrollH_->setRange(0, std::max(0, l.MaxH));
    scrollH_->setPageStep(std::max(1, l.GrossH));
    scrollH_->setValue(l.PosH);
    scrollV_->setRange(0, std::max(0, l.MaxV));
    scrollV_->setPageStep(std::max(1, l.GrossV));
    scrollV_->setValue(l.PosV);
    scrollSetzen_ = alt;
}

void TBildEinrichten::starteAuffrischen()
{
    if (!laden_ && timer2_)
        timer2_->start();
}

void TBildEinrichten::auffrischen()
{
    timer2_->stop();
    if (laden_)
        return;
    aktion([&] {
        if (std::exchange(ersterTimerlauf_, false))
            QApplication::processEvents();
        // The box, the zoom box, the position edits and the header line as the page now is.
        PasseKopfAn(kopf_, seite_, zeileMm());
        zeigeWerte();
        renderePicture();
        anzeige_->update();
    });
}

void TBildEinrichten::keyPressEvent(QKeyEvent* e)
{
    const bool imEdit = qobject_cast<QLineEdit*>(focusWidget()) && focusWidget() != zoomBox_->lineEdit();
    if (!imEdit && (e->text() == QStringLiteral("+") || e->text() == QStringLiteral("-"))) {
        aktion([&] { ZoomSchritt(e->text() == QStringLiteral("+")); });
        return;
    }
    if (!imEdit) {
        switch (e->key()) {
        case Qt::Key_Home:
            aktion([&] { Ausrichten(4); });
            return;
        case Qt::Key_End:
            aktion([&] { Ausrichten(5); });
            return;
        case Qt::Key_PageUp:
            aktion([&] { Ausrichten(6); });
            return;
        case Qt::Key_PageDown:
            aktion([&] { Ausrichten(7); });
            return;
        default:
            break;
        }
    }
    if (e->key() == Qt::Key_F1) {
        aktion([this] { shell::HilfeKontextOeffnen(HilfeKontext(focusWidget())); });
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter applies the edit that has the focus; it never closes the window.
        if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
            emit edit->editingFinished();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- printer and paper ----

QString TBildEinrichten::DruckerName() const
{
    return drucker_->currentItem() ? drucker_->currentItem()->text() : QString();
}

void TBildEinrichten::fuelleDrucker()
{
    const bool alt = std::exchange(laden_, true);
    drucker_->clear();
    drucker_->addItems(QPrinterInfo::availablePrinterNames());
    const auto treffer = drucker_->findItems(QPrinterInfo::defaultPrinterName(), Qt::MatchExactly);
    drucker_->setCurrentItem(treffer.isEmpty() ? drucker_->item(0) : treffer.first());
    laden_ = alt;
}

void TBildEinrichten::fuellePapier()
{
    const bool alt = std::exchange(laden_, true);
    papier_->clear();
    auto eintrag = [this](const QString& text, int id) {
        auto* i = new QListWidgetItem(text, papier_);
        i->setData(Qt::UserRole, id);
    };
    eintrag(tx(21, "Wie im Drucker"), -1);
    QList<QPageSize> groessen = QPrinterInfo::printerInfo(DruckerName()).supportedPageSizes();
    if (groessen.isEmpty())
        for (auto id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::Letter, QPageSize::Legal})
            groessen << QPageSize(id);
    for (const QPageSize& g : groessen) {
        if (g.id() == QPageSize::Custom)
            continue;
        const QSizeF mm = g.size(QPageSize::Millimeter);
        eintrag(QString::fromStdString(PapierEintrag(cp(g.name()), papierCode(static_cast<int>(g.id())), true, qRound(mm.width() * 10),
                                                     qRound(mm.height() * 10)))
                    .replace(QLatin1Char('\t'), QStringLiteral("  ")),
                static_cast<int>(g.id()));
    }
    eintrag(tx(22, "Benutzerdefiniertes Format"), -2);
    // A4 where the printer offers it.
    for (int i = 0; i < papier_->count(); ++i)
        if (papier_->item(i)->data(Qt::UserRole).toInt() == QPageSize::A4)
            papier_->setCurrentRow(i);
    if (papier_->currentRow() < 0)
        papier_->setCurrentRow(0);
    laden_ = alt;
}

void TBildEinrichten::fuellePapierquellen()
{
    // The first bin, or the one chosen before when the printer has it too.
    const bool alt = std::exchange(laden_, true);
    papierquelle_->clear();
    if (!DruckerName().isEmpty() && DruckerOptionen) {
        const TPapierquellen q = LesePapierquellen(cp(DruckerOptionen(DruckerName())));
        for (const TPapierquelle& quelle : q.Quellen)
            papierquelle_->addItem(ut(quelle.Code), ut(quelle.Code));
    }
    papierquelle_->setCurrentIndex(papierquelle_->count() > 0 ? 0 : -1);
    const int gewaehlt = papierquelle_->findData(papierquelleCode_);
    if (gewaehlt >= 0)
        papierquelle_->setCurrentIndex(gewaehlt);
    laden_ = alt;
}

QStringList TBildEinrichten::Papierquellen() const
{
    QStringList l;
    for (int i = 0; i < papierquelle_->count(); ++i)
        l << papierquelle_->itemData(i).toString();
    return l;
}

QString TBildEinrichten::Papierquelle() const
{
    return papierquelle_->currentIndex() < 0 ? QString() : papierquelle_->currentData().toString();
}

void TBildEinrichten::WaehlePapierquelle(int index)
{
    if (index >= 0 && index < papierquelle_->count())
        papierquelle_->setCurrentIndex(index);
}

void TBildEinrichten::leseDruckerGeometrie()
{
    const QSizeF alt(seite_.Width, seite_.Length);
    const int id = papier_->currentItem() ? papier_->currentItem()->data(Qt::UserRole).toInt() : -1;
    QPageSize groesse;
    const QPrinterInfo info = QPrinterInfo::printerInfo(DruckerName());
    if (id >= 0)
        groesse = QPageSize(static_cast<QPageSize::PageSizeId>(id));
    else if (id == -1)
        groesse = info.isNull() ? QPageSize(QPageSize::A4) : info.defaultPageSize();
    else
        groesse = QPageSize(QSizeF(std::min(seite_.Width, seite_.Length), std::max(seite_.Width, seite_.Length)),
                            QPageSize::Millimeter);
    if (!groesse.isValid())
        groesse = QPageSize(QPageSize::A4);
    double randX = 0, randY = 0, dpi = 600;
    if (!info.isNull()) {
        QPrinter p(info, QPrinter::HighResolution);
        p.setPageSize(groesse);
        QPageLayout l = p.pageLayout();
        l.setUnits(QPageLayout::Millimeter);
        randX = l.minimumMargins().left();
        randY = l.minimumMargins().top();
        dpi = p.resolution();
    }
    const QSizeF mm = groesse.size(QPageSize::Millimeter);
    geo_.PixelProMMX = geo_.PixelProMMY = PixelProMm(dpi);
    geo_.PapierBreite = std::round(mm.width());
    geo_.PapierHoehe = std::round(mm.height());
    geo_.PhysBreite = qRound(mm.width() * geo_.PixelProMMX);
    geo_.PhysHoehe = qRound(mm.height() * geo_.PixelProMMY);
    geo_.DruckrandX = randX;
    geo_.DruckrandY = randY;
    seite_.Width = mm.width();
    seite_.Length = mm.height();
    if (seite_.Quer) {
        TauscheAchsen(geo_);
        std::swap(seite_.Width, seite_.Length);
    }
    RaenderFuerDrucker(seite_, geo_.DruckrandX, geo_.DruckrandY);
    VerschiebeKopf(kopf_, seite_, seite_.Length - alt.height(), 0, seite_.Width - alt.width(), 0);
    const bool benutzer = id == -2;
    edits_[5]->setReadOnly(!benutzer);
    edits_[6]->setReadOnly(!benutzer);
}

void TBildEinrichten::WaehleDrucker(const QString& name)
{
    const auto treffer = drucker_->findItems(name, Qt::MatchExactly);
    if (treffer.isEmpty())
        return;
    const bool alt = std::exchange(laden_, true);
    drucker_->setCurrentItem(treffer.first());
    laden_ = alt;
    fuellePapier();
    fuellePapierquellen();
    leseDruckerGeometrie();
    if (!laden_)
        nachAenderung();
    starteAuffrischen();
}

void TBildEinrichten::WaehlePapier(int index)
{
    if (index < 0 || index >= papier_->count())
        return;
    const bool alt = std::exchange(laden_, true);
    papier_->setCurrentRow(index);
    laden_ = alt;
    leseDruckerGeometrie();
    if (!laden_)
        nachAenderung();
    starteAuffrischen();
}

void TBildEinrichten::SetzeLage(TLage lage)
{
    lage_ = lage;
    const bool alt = std::exchange(laden_, true);
    lageGruppe_->button(static_cast<int>(lage))->setChecked(true);
    laden_ = alt;
    const bool hoch = HochformatGewuenscht(art_, lage, bildBreite_, bildHoehe_);
    if (hoch == !seite_.Quer)
        return;
    const double altW = seite_.Width, altL = seite_.Length;
    TauscheAusrichtung(seite_);
    TauscheAchsen(geo_);
    VerschiebeKopf(kopf_, seite_, seite_.Length - altL, 0, seite_.Width - altW, 0);
    if (!laden_)
        nachAenderung();
    starteAuffrischen();
}

// ---- placement ----

double TBildEinrichten::zeileMm() const
{
    return SchriftZeileMm(kopfFont_);
}

void TBildEinrichten::nachAenderung(bool ausrichten)
{
    if (laden_)
        return;
    if (art_ == TDokArt::Text && ausr_.ZoomOptimal)
        ratio_ = BerechneRatio(art_, false, seite_, dok_, bildBreite_, bildHoehe_);
    else if (seitenverhaeltnis_)
        ratio_ = BerechneRatio(art_, false, seite_, dok_, bildBreite_, bildHoehe_);
    if (ausrichten)
        WendeAusrichtungenAn(art_, seite_, dok_, ausr_, zoom_, ratio_);
    PasseKopfAn(kopf_, seite_, zeileMm());
    double z = zoom_;
    if (!ausr_.ZoomOptimal && ZoomNachBox(seite_, dok_, ratio_, false, z))
        zoom_ = z;
    zeigeWerte();
    renderePicture();
    anzeige_->update();
}

void TBildEinrichten::zeigeWerte()
{
    const double werte[] = {0,
                            dok_.Links,
                            dok_.Oben,
                            dok_.Breite,
                            dok_.Hoehe,
                            seite_.Width,
                            seite_.Length,
                            seite_.LeftMargin,
                            seite_.RightMargin,
                            seite_.TopMargin,
                            seite_.BottomMargin};
    const TWarnungen w = Warnungen(art_, seite_, dok_, geo_);
    const bool rot[] = {false,        w.Links,        w.Oben,          w.Breite,      w.Hoehe,       w.PapierBreite,
                        w.PapierHoehe, w.RandLinks, w.RandRechts, w.RandOben, w.RandUnten};
    for (int i = 1; i <= 10; ++i) {
        if (!edits_[i]->hasFocus() || !edits_[i]->isModified())
            edits_[i]->setText(zahlText(werte[i]));
        edits_[i]->setStyleSheet(rot[i] ? QStringLiteral("color: red") : QString());
    }
    zoomBox_->setEditText(zahlText(zoom_));
    scrollBarPos();
    labelZoomTyp_->setText(ZoomBezogenAufHoehe(seite_, ratio_) ? tx(27, "h\u00f6he") : tx(28, "breite"));
    labelSeite_->setText(tx(25, "Breite: ") + zahlText(seite_.DruckBreite()) + tx(26, "  H\u00f6he: ") +
                         zahlText(seite_.DruckHoehe()));
}

void TBildEinrichten::renderePicture()
{
    if (art_ != TDokArt::Bild || !bild_ || !anzeige_) {
        streckBild_ = QImage();
        return;
    }
    const double m = anzeige_->Massstab();
    const int w = std::clamp(qRound(dok_.Breite * m), 1, 6000);
    const int h = std::clamp(qRound(dok_.Hoehe * m), 1, 6000);
    const bool quer = winkel_ == 90 || winkel_ == 270;
    if (!streckBild_.isNull() && streckBild_.size() == QSize(w, h) && streckBild_.text(QStringLiteral("winkel")) ==
                                                                           QString::number(winkel_) + QString::number(hintergrundAn_->isChecked()))
        return;
    QImage bild = renderer_->Rendere(bild_, quer ? h : w, quer ? w : h);
    if (bild.isNull()) {
        streckBild_ = QImage();
        return;
    }
    if (winkel_)
        bild = bild.transformed(QTransform().rotate(winkel_));
    if (hintergrundAn_->isChecked() && !hintergrund_.isNull()) {
        const QImage hg = winkel_ ? hintergrund_.transformed(QTransform().rotate(winkel_)) : hintergrund_;
        const TBildRechteck r = HintergrundImDruck(hg.width(), hg.height(), bild.width(), bild.height(), 0);
        QPainter p(&bild);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(QRect(r.Links, r.Oben, r.Breite, r.Hoehe), hg.convertToFormat(QImage::Format_RGB32));
    }
    bild.setText(QStringLiteral("winkel"), QString::number(winkel_) + QString::number(hintergrundAn_->isChecked()));
    streckBild_ = bild;
}

void TBildEinrichten::ZoomSchritt(bool rein)
{
    const double z = ZoomAusText(zoomBox_->currentText().toStdString(), 100);
    zoom_ = rein ? ZoomPlus(z) : ZoomMinus(z);
    ausr_.ZoomOptimal = false;
    ::veltocam::print::SetzeZoom(art_, seite_, dok_, zoom_, ratio_);
    WendeAusrichtungenAn(art_, seite_, dok_, ausr_, zoom_, ratio_);
    PasseKopfAn(kopf_, seite_, zeileMm());
    zeigeWerte();
    renderePicture();
    anzeige_->update();
}

void TBildEinrichten::ZoomMaxZentrieren()
{
    ausr_.ZoomOptimal = true;
    zoom_ = 100;
    dok_.Links = seite_.LeftMargin;
    dok_.Oben = seite_.TopMargin;
    ::veltocam::print::SetzeZoom(art_, seite_, dok_, zoom_, ratio_);
    ZentriereX(seite_, dok_, ausr_);
    ZentriereY(seite_, dok_, ausr_);
    nachAenderung();
}

void TBildEinrichten::EinsZuEinsAnsicht()
{
    ausr_ = TAusrichtungen{};
    if (art_ == TDokArt::Text || !bild_) {
        ZoomMaxZentrieren();
        return;
    }
    // The drawing at its real size: drawing units are millimetres.
    dok_ = EinsZuEins(dok_, static_cast<double>(bild_->GrenzeMax.X - bild_->GrenzeMin.X),
                      static_cast<double>(bild_->GrenzeMax.Y - bild_->GrenzeMin.Y), winkel_);
    if (!seitenverhaeltnis_)
        ratio_ = BerechneRatio(art_, true, seite_, dok_, bildBreite_, bildHoehe_);
    double z = zoom_;
    if (ZoomNachBox(seite_, dok_, ratio_, true, z)) {
        zoom_ = z;
        ::veltocam::print::SetzeZoom(art_, seite_, dok_, zoom_, ratio_);
    }
    nachAenderung();
}

void TBildEinrichten::Ausrichten(int wie)
{
    switch (wie) {
    case 1:
        ZentriereX(seite_, dok_, ausr_);
        break;
    case 2:
        ZentriereY(seite_, dok_, ausr_);
        break;
    case 3:
        ZentriereX(seite_, dok_, ausr_);
        ZentriereY(seite_, dok_, ausr_);
        break;
    case 4:
        Linksbuendig(seite_, dok_, ausr_);
        break;
    case 5:
        Rechtsbuendig(seite_, dok_, ausr_);
        break;
    case 6:
        ObenBuendig(seite_, dok_, ausr_);
        break;
    case 7:
        UntenBuendig(seite_, dok_, ausr_);
        break;
    default:
        return;
    }
    nachAenderung();
}

void TBildEinrichten::SetzeRandWert(TRand rand, double wert)
{
    SetzeRand(art_, seite_, dok_, kopf_, rand, wert);
    nachAenderung();
}

void TBildEinrichten::SetzeKopfAktiv(bool an)
{
    kopfAktiv_->setChecked(an);
}

void TBildEinrichten::SetzeKopfText(const QString& text)
{
    kopfText_->setText(text);
}

void TBildEinrichten::Drehen(bool links)
{
    if (art_ != TDokArt::Bild)
        return;
    DreheDokument(winkel_, bildBreite_, bildHoehe_, dok_, links);
    ratio_ = BerechneRatio(art_, !seitenverhaeltnis_, seite_, dok_, bildBreite_, bildHoehe_);
    nachAenderung();
}

QString TBildEinrichten::KopfzeileJetzt() const
{
    TKopfWerte w = Inhalt().KopfWerte;
    return ut(KopfzeileFormatiert(cp(kopfText_->text()), kopfAktiv_->isChecked(), w));
}

TDruckInhalt TBildEinrichten::Inhalt() const
{
    TDruckInhalt i;
    i.Art = art_;
    i.Seite = seite_;
    i.Dok = dok_;
    i.Kopf = kopf_;
    i.Text = text_;
    i.TextSchrift = textFont_;
    static const Qt::Alignment ausrichtungen[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    i.TextAusrichtung = ausrichtungen[std::clamp(textAusrichtung_->checkedId(), 0, 2)];
    i.KopfAusrichtung = ausrichtungen[std::clamp(kopfAusrichtung_->checkedId(), 0, 2)];
    i.LaufweiteMm = laufweite_->value() / 10.0;
    i.LaufhoeheMm = laufhoehe_->value() / 10.0;
    i.KopfAktiv = kopfAktiv_->isChecked();
    i.KopfText = kopfText_->text();
    i.KopfSchrift = kopfFont_;
    const QDateTime jetzt = QDateTime::currentDateTime();
    i.KopfWerte.Datum = jetzt.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    i.KopfWerte.Uhrzeit = jetzt.toString(QStringLiteral("hh:mm:ss")).toStdString();
    i.KopfWerte.Datei = cp(QFileInfo(titel_).fileName());
    i.KopfWerte.Pfad = cp(titel_);
    i.KopfWerte.Firma = shell::Einstellungen().Firmenname;
    // The logged-on user as the user database names the account; $USER where it has none.
    if (const passwd* konto = ::getpwuid(::getuid()); konto && konto->pw_name) {
        i.KopfWerte.Benutzer = cp(QString::fromLocal8Bit(konto->pw_name));
    } else {
        const char* benutzer = std::getenv("USER");
        i.KopfWerte.Benutzer = benutzer ? cp(QString::fromLocal8Bit(benutzer)) : std::string();
    }
    i.KopfWerte.Rechner = cp(QSysInfo::machineHostName());
    i.Bild = bild_;
    i.BildBreite = bildBreite_;
    i.BildHoehe = bildHoehe_;
    i.Winkel = winkel_;
    i.Qualitaet = qualitaet_->currentIndex();
    i.BildschirmDpi = screen() ? screen()->logicalDotsPerInch() : 96;
    i.Rahmen = rahmen_->isChecked();
    i.Hintergrund = hintergrund_;
    i.HintergrundAktiv = hintergrundAn_->isChecked();
    return i;
}

QString TBildEinrichten::ZoomBoxText() const
{
    return zoomBox_->currentText();
}

// ---- output ----

void TBildEinrichten::RichteDruckerEin(QPrinter& drucker) const
{
    drucker.setFullPage(true);
    const double kurz = std::min(seite_.Width, seite_.Length);
    const double lang = std::max(seite_.Width, seite_.Length);
    QPageSize groesse(QSizeF(kurz, lang), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    drucker.setPageLayout(QPageLayout(groesse, seite_.Width > seite_.Length ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(), QPageLayout::Millimeter));
    drucker.setCopyCount(kopien_->value());
    drucker.setCollateCopies(sortieren_->isChecked());
    drucker.setDocName(QFileInfo(titel_).fileName());
    drucker.setCreator(QStringLiteral("VELTOCAM"));
    // The bin goes to CUPS as the job's "InputSlot" option (the CUPS print engine's option list).
    if (drucker.outputFormat() == QPrinter::NativeFormat && !Papierquelle().isEmpty()) {
        const auto cupsOptionen = QPrintEngine::PrintEnginePropertyKey(0xfe00);
        QStringList optionen = drucker.printEngine()->property(cupsOptionen).toStringList();
        const qsizetype i = optionen.indexOf(QStringLiteral("InputSlot"));
        if (i >= 0 && i % 2 == 0 && i + 1 < optionen.size())
            optionen[i + 1] = Papierquelle();
        else
            optionen << QStringLiteral("InputSlot") << Papierquelle();
        drucker.printEngine()->setProperty(cupsOptionen, optionen);
    }
}

bool TBildEinrichten::Drucken(const QString& pdfDatei)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPrinter drucker(QPrinter::HighResolution);
    if (!pdfDatei.isEmpty()) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdfDatei);
    } else {
        if (DruckerName().isEmpty()) {
            QApplication::restoreOverrideCursor();
            Meldung(tx(90, "Kein Drucker eingerichtet."));
            return false;
        }
        drucker.setPrinterName(DruckerName());
    }
    RichteDruckerEin(drucker);
    const bool ok = DruckeSeiten(drucker, drucker.resolution(), Inhalt(), TDruckZiel::Drucker, *renderer_);
    QApplication::restoreOverrideCursor();
    if (!ok)
        Meldung(tx(91, "Der Druck konnte nicht begonnen werden."));
    return ok;
}

bool TBildEinrichten::DruckerEigenschaften()
{
    QPrinter drucker(QPrinter::HighResolution);
    if (!DruckerName().isEmpty())
        drucker.setPrinterName(DruckerName());
    RichteDruckerEin(drucker);
    QPageSetupDialog dialog(&drucker, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog's paper and orientation become the page's; the radio buttons follow the page.
    const QPageLayout l = drucker.pageLayout();
    const bool alt = std::exchange(laden_, true);
    bool gefunden = false;
    for (int i = 0; i < papier_->count() && !gefunden; ++i)
        if (papier_->item(i)->data(Qt::UserRole).toInt() == static_cast<int>(l.pageSize().id())) {
            papier_->setCurrentRow(i);
            gefunden = true;
        }
    laden_ = alt;
    if (gefunden)
        leseDruckerGeometrie();
    const bool quer = l.orientation() == QPageLayout::Landscape;
    if (quer != seite_.Quer)
        SetzeLage(quer ? TLage::Quer : TLage::Hoch);
    else
        nachAenderung();
    kopien_->setValue(std::max(1, drucker.copyCount()));
    return true;
}

bool TBildEinrichten::DruckenMitDialog()
{
    QPrinter drucker(QPrinter::HighResolution);
    if (!DruckerName().isEmpty())
        drucker.setPrinterName(DruckerName());
    RichteDruckerEin(drucker);
    QPrintDialog dialog(&drucker, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    drucker.setFullPage(true);
    return DruckeSeiten(drucker, drucker.resolution(), Inhalt(), TDruckZiel::Drucker, *renderer_);
}

void TBildEinrichten::Vorschau()
{
    QPrinter drucker(QPrinter::HighResolution);
    RichteDruckerEin(drucker);
    TDruckVorschau vorschau(drucker, vorschau_, this);
    vorschau.setWindowTitle(tx(92, "Vorschau") + QStringLiteral(" - ") + titel_);
    vorschau.Zeichnen = [this](QPrinter* p) {
        p->setFullPage(true);
        DruckeSeiten(*p, p->resolution(), Inhalt(), TDruckZiel::Vorschau, *renderer_);
    };
    vorschau.exec();
    vorschau_ = vorschau.Zustand();
}

bool TBildEinrichten::Speichern(bool oeffnen, const QString& datei, int filter)
{
    QString name = datei;
    if (name.isEmpty()) {
        QStringList filterTexte;
        for (int i = 0; i < ExportFilterAnzahl; ++i) {
            const TExportFilter& f = ExportFilter()[static_cast<std::size_t>(i)];
            QString text = QString::fromLatin1(f.Text);
            if (i == 15)
                text = tx(16, f.Text) + QStringLiteral(" (*.csv)");
            else if (i >= 16)
                text = tx(i + 1, f.Text) + QStringLiteral(" (*.*)");
            filterTexte << text.left(text.indexOf(QLatin1Char('(')) < 0 ? text.size() : text.indexOf(QLatin1Char('(')))
                                   .trimmed() +
                               QStringLiteral(" (") + QString::fromLatin1(f.Maske).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                               QLatin1Char(')');
        }
        QFileDialog dialog(this, oeffnen ? tx(35, "Druckausgabe in Datei und Datei \u00f6ffnen") : tx(34, "Druckausgabe in Datei"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(filterTexte);
        dialog.setDirectory(QFileInfo(titel_).absolutePath());
        dialog.selectFile(QFileInfo(QString::fromStdString(ExportVorschlag(titel_.toStdString()))).fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        name = dialog.selectedFiles().first();
        filter = static_cast<int>(filterTexte.indexOf(dialog.selectedNameFilter())) + 1;
    }
    name = QString::fromStdString(ExportNameMitEndung(name.toStdString(), filter));
    const std::string endung = GrossEndung(name.toStdString());
    const TExportArt art = ExportArtNachEndung(endung, filter);
    if (art == TExportArt::Keine) {
        Meldung(tx(55, "Fehler, Sie haben eine ung\u00fcltige Dateiendung angegeben! ") + QString::fromStdString(endung));
        return false;
    }
    if (QFileInfo::exists(name)) {
        if (!Frage(tx(51, "Die Datei \"%s\" Existiert bereits!").replace(QStringLiteral("%s"), name) +
                   QStringLiteral("\n\r\n\r") + tx(52, "Wollen Sie die Datei \u00fcberschreiben?")))
            return false;
        // The old file is replaced by the safe save; a file nobody may write is refused here.
        if (!QFileInfo(name).isWritable()) {
            Meldung(tx(53, "Die Datei \"%s\" kann nicht erstellt werden!").replace(QStringLiteral("%s"), name) +
                    QStringLiteral("\n\r\n\r") + tx(54, "Vermutlich wird Sie von einem anderen Programm noch benutzt!"));
            return false;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TExportErgebnis e = ExportiereDruck(art, name.toStdString(), Inhalt(), *renderer_);
    QApplication::restoreOverrideCursor();
    if (!e.Geschrieben) {
        Meldung(tx(53, "Die Datei \"%s\" kann nicht erstellt werden!").replace(QStringLiteral("%s"), name) +
                QStringLiteral("\n\r\n\r") + QString::fromStdString(e.Fehler));
        return false;
    }
    if (oeffnen && Oeffnen) {
        if (e.Seitenzahl > 0) {
            for (int s = 1; s <= e.Seitenzahl; ++s) {
                const QString seite = QString::fromStdString(ExportSeitenName(name.toStdString(), s));
                if (QFileInfo::exists(seite))
                    Oeffnen(seite);
            }
        } else {
            Oeffnen(name);
        }
    }
    return true;
}

// ---- presets ----

QStringList TBildEinrichten::Voreinstellungen() const
{
    QStringList namen;
    for (const std::string& n : VoreinstellungsNamen(shell::UserOrdner()))
        namen << ut(n);
    return namen;
}

TDruckVoreinstellung TBildEinrichten::alsVoreinstellung() const
{
    TDruckVoreinstellung v;
    v.Drucker = cp(DruckerName());
    v.Papierformat = lage_ == TLage::Hoch ? "Hoch" : lage_ == TLage::Quer ? "Quer" : "Auto";
    v.Kopien = kopien_->value();
    // The bin by its place in the printer's list of paper sources.
    v.Papierquelle = papierquelle_->currentIndex();
    v.RandLinks = seite_.LeftMargin;
    v.RandOben = seite_.TopMargin;
    v.RandRechts = seite_.RightMargin;
    v.RandUnten = seite_.BottomMargin;
    const int id = papier_->currentItem() ? papier_->currentItem()->data(Qt::UserRole).toInt() : -3;
    v.Seitenformat = id >= -2 ? papierCode(id) : -1;
    v.SeiteHoehe = seite_.Length;
    v.SeiteBreite = seite_.Width;
    v.Sortieren = sortieren_->isChecked();
    v.Dokument.Name = cp(textFont_.family());
    v.Dokument.Size = textFont_.pointSize();
    v.Kopf.Name = cp(kopfFont_.family());
    v.Kopf.Size = kopfFont_.pointSize();
    static const char* ausrichtungen[] = {"Links", "Mittig", "Rechts"};
    v.DokumentAusrichtung = ausrichtungen[std::clamp(textAusrichtung_->checkedId(), 0, 2)];
    v.KopfAusrichtung = ausrichtungen[std::clamp(kopfAusrichtung_->checkedId(), 0, 2)];
    v.Laufweite = laufweite_->value();
    v.Laufhoehe = laufhoehe_->value();
    v.Dokument.Bold = textFont_.bold();
    v.Dokument.Italic = textFont_.italic();
    v.Dokument.Underline = textFont_.underline();
    v.Dokument.StrikeOut = textFont_.strikeOut();
    v.Kopf.Bold = kopfFont_.bold();
    v.Kopf.Italic = kopfFont_.italic();
    v.Kopf.Underline = kopfFont_.underline();
    v.Kopf.StrikeOut = kopfFont_.strikeOut();
    v.KopfAktiv = kopfAktiv_->isChecked();
    v.KopfText = cp(kopfText_->text());
    v.KopfDrehen = kopfDrehen_->currentIndex();
    v.KopfPos = KopfSchluesselSchreiben(kopf_.Box.Links, kopf_.Box.Oben, seite_.Width, seite_.Length, kopf_.Senkrecht());
    v.Seitenverhaeltnis = seitenverhaeltnis_;
    v.Rahmen = rahmen_->isChecked();
    v.Ausrichtungen = ausr_;
    v.Zoom = zoom_;
    v.BildDrehenWinkel = winkel_;
    v.Objektqualitaet = qualitaet_->currentIndex();
    v.Links = dok_.Links;
    v.Oben = dok_.Oben;
    v.HintergrundbildAktiv = hintergrundAn_->isChecked();
    v.Hintergrundbild = cp(hintergrundDatei_->text());
    return v;
}

bool TBildEinrichten::VoreinstellungSichern(const QString& name)
{
    std::string fehler;
    switch (PruefeVoreinstellungsName(cp(name), &fehler)) {
    case TNamensPruefung::Leer:
        return false;
    case TNamensPruefung::Automatisch:
        Meldung(tx(72, "Einstellung %s kann nicht ge\u00e4ndert werden!").replace(QStringLiteral("%s"), name));
        return false;
    case TNamensPruefung::Verboten:
        Meldung(ut(fehler));
        return false;
    case TNamensPruefung::Gut:
        break;
    }
    if (!Frage(tx(73, "Einstellungen %s sichern?").replace(QStringLiteral("%s"), name)))
        return false;
    platform::IniDatei ini(VoreinstellungsDatei(shell::UserOrdner(), cp(name)));
    SichereVoreinstellung(ini, alsVoreinstellung(), art_);
    aktVoreinstellung_ = name;
    voreinstellungen_->clear();
    voreinstellungen_->addItems(Voreinstellungen());
    const auto t = voreinstellungen_->findItems(name, Qt::MatchExactly);
    if (!t.isEmpty())
        voreinstellungen_->setCurrentItem(t.first());
    return true;
}

void TBildEinrichten::VoreinstellungLesen(const QString& name)
{
    laden_ = true;
    const std::filesystem::path datei = VoreinstellungsDatei(shell::UserOrdner(), cp(name));
    const bool automatisch = name.compare(QString::fromLatin1(VoreinstellungAutomatisch), Qt::CaseInsensitive) == 0;
    // "Automatisch" has no file: a name that does not exist reads every default.
    platform::IniDatei ini(automatisch ? std::filesystem::path() : datei);
    TVoreinstellungsStand stand;
    stand.SystemDrucker = cp(QPrinterInfo::defaultPrinterName());
    stand.SeiteHoehe = seite_.Length;
    stand.SeiteBreite = seite_.Width;
    stand.Rahmen = rahmen_->isChecked();
    stand.Ausrichtungen = ausr_;
    stand.BildDrehenWinkel = winkel_;
    aktVoreinstellung_ = name;
    voreinstellungName_->setText(name);
    const auto t = voreinstellungen_->findItems(name, Qt::MatchExactly);
    if (!t.isEmpty())
        voreinstellungen_->setCurrentItem(t.first());
    wendeAn(LeseVoreinstellung(ini, art_, stand));
}

void TBildEinrichten::wendeAn(const TDruckVoreinstellung& v)
{
    laden_ = true;
    WaehleDrucker(ut(v.Drucker));
    if (v.Papierquelle >= 0 && v.Papierquelle < papierquelle_->count()) {
        papierquelle_->setCurrentIndex(v.Papierquelle);
        papierquelleCode_ = papierquelle_->currentData().toString();
    }
    // Paper by its code.
    for (int i = 0; i < papier_->count(); ++i) {
        const int id = papier_->item(i)->data(Qt::UserRole).toInt();
        if (papierCode(id) == v.Seitenformat) {
            papier_->setCurrentRow(i);
            break;
        }
    }
    leseDruckerGeometrie();
    if (papier_->currentItem() && papier_->currentItem()->data(Qt::UserRole).toInt() == -2) {
        seite_.Width = v.SeiteBreite > 0 ? v.SeiteBreite : seite_.Width;
        seite_.Length = v.SeiteHoehe > 0 ? v.SeiteHoehe : seite_.Length;
    }
    SetzeLage(v.Papierformat == "Hoch" ? TLage::Hoch : v.Papierformat == "Quer" ? TLage::Quer : TLage::Auto);
    kopien_->setValue(std::max(1, v.Kopien));
    sortieren_->setChecked(v.Sortieren);
    seite_.LeftMargin = v.RandLinks;
    seite_.TopMargin = v.RandOben;
    seite_.RightMargin = v.RandRechts;
    seite_.BottomMargin = v.RandUnten;
    RaenderFuerDrucker(seite_, geo_.DruckrandX, geo_.DruckrandY);
    textFont_ = QFont(ut(v.Dokument.Name), std::max(1, v.Dokument.Size));
    textFont_.setBold(v.Dokument.Bold);
    textFont_.setItalic(v.Dokument.Italic);
    textSchrift_->setText(textFont_.family());
    textGroesse_->setValue(textFont_.pointSize());
    kopfFont_ = QFont(ut(v.Kopf.Name), std::max(1, v.Kopf.Size));
    kopfFont_.setBold(v.Kopf.Bold);
    kopfFont_.setItalic(v.Kopf.Italic);
    kopfSchrift_->setText(kopfFont_.family());
    kopfGroesse_->setValue(kopfFont_.pointSize());
    auto ausrichtungNr = [](const std::string& a) { return a == "Mittig" ? 1 : a == "Rechts" ? 2 : 0; };
    textAusrichtung_->button(ausrichtungNr(v.DokumentAusrichtung))->setChecked(true);
    kopfAusrichtung_->button(ausrichtungNr(v.KopfAusrichtung))->setChecked(true);
    laufweite_->setValue(v.Laufweite);
    laufhoehe_->setValue(v.Laufhoehe);
    textFont_.setUnderline(v.Dokument.Underline);
    textFont_.setStrikeOut(v.Dokument.StrikeOut);
    kopfFont_.setUnderline(v.Kopf.Underline);
    kopfFont_.setStrikeOut(v.Kopf.StrikeOut);
    kopfAktiv_->setChecked(v.KopfAktiv);
    kopfText_->setText(ut(v.KopfText));
    kopfDrehen_->setCurrentIndex(v.KopfDrehen);
    static const int drehung[] = {0, 2700, 1800, 900};
    kopf_.Drehung = drehung[std::clamp(v.KopfDrehen, 0, 3)];
    checkBoxSV_->setChecked(v.Seitenverhaeltnis);
    seitenverhaeltnis_ = v.Seitenverhaeltnis;
    rahmen_->setChecked(v.Rahmen);
    qualitaet_->setCurrentIndex(v.Objektqualitaet);
    if (art_ == TDokArt::Bild && ((v.BildDrehenWinkel / 90) % 2) != ((winkel_ / 90) % 2)) {
        std::swap(bildBreite_, bildHoehe_);
        std::swap(dok_.Breite, dok_.Hoehe);
    }
    if (art_ == TDokArt::Bild)
        winkel_ = v.BildDrehenWinkel;
    ratio_ = BerechneRatio(art_, art_ == TDokArt::Bild ? !seitenverhaeltnis_ && dok_.Breite > 0 && dok_.Hoehe > 0
                                                        : false,
                           seite_, dok_, bildBreite_, bildHoehe_);
    PlatziereNachVoreinstellung(v, art_, seite_, dok_, ausr_, zoom_, ratio_);
    PasseKopfAn(kopf_, seite_, zeileMm());
    double x = 0, y = 0;
    KopfAusSchluesseln(v.KopfPos, seite_, zeileMm(), x, y);
    kopf_.Box.Links = x;
    kopf_.Box.Oben = y;
    hintergrundDatei_->setText(ut(v.Hintergrundbild));
    hintergrundAn_->setChecked(v.HintergrundbildAktiv);
    ladeHintergrund(true);
    laden_ = false;
    nachAenderung(false);
}

void TBildEinrichten::waehleSchrift(bool kopf)
{
    bool ok = false;
    const QFont neu = QFontDialog::getFont(&ok, kopf ? kopfFont_ : textFont_, this);
    if (!ok)
        return;
    (kopf ? kopfFont_ : textFont_) = neu;
    (kopf ? kopfSchrift_ : textSchrift_)->setText(neu.family());
    const bool alt = std::exchange(laden_, true);
    (kopf ? kopfGroesse_ : textGroesse_)->setValue(neu.pointSize());
    laden_ = alt;
    nachAenderung(false);
}

void TBildEinrichten::ladeHintergrund(bool leise)
{
    const QString name = hintergrundDatei_->text();
    hintergrund_ = QImage();
    if (!name.isEmpty() && QFileInfo::exists(name)) {
        try {
            auto grafik = drawing::preview::LadeGrafik(name.toStdString());
            if (grafik && !grafik->GetEmpty() && grafik->GetWidth() > 0 && grafik->GetHeight() > 0) {
                QImage bild(grafik->GetWidth(), grafik->GetHeight(), QImage::Format_RGB32);
                bild.fill(Qt::white);
                QPainter p(&bild);
                grafik->Draw(p, bild.rect());
                p.end();
                hintergrund_ = bild;
            }
        } catch (...) {
            if (!leise)
                throw;
            platform::AusnahmeEinmalBerichten("TBildEinrichten.LadeHintergrundbild");
        }
    } else if (!name.isEmpty() && !leise) {
        Meldung(tx(81, "Die Datei \"%s\" Existiert nicht!").replace(QStringLiteral("%s"), name));
    }
    renderePicture();
    anzeige_->update();
}

} // namespace veltocam::print
