#include "print/print_setup_window.h"

#include "components/language.h"
#include "components/window_teardown.h"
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
#include "print/print_document_output.h"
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
// The default presets of the document kinds, by TStandard.
constexpr const char* StandardSchluessel[] = {"Einstellungen-Text", "Einstellungen-Bild", "Einstellungen-PDF"};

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

TSeitenAnzeige::TSeitenAnzeige(QWidget* parent, TDruckDokument& d, TSeitenRueckmeldung r)
    : QWidget(parent), d_(d), r_(std::move(r))
{
    setObjectName(QStringLiteral("QuickRep1"));
    setMouseTracking(true);
    setMinimumSize(300, 300);
}

double TSeitenAnzeige::Massstab() const
{
    const TSeite& s = d_.Seite;
    if (s.Width <= 0 || s.Length <= 0)
        return 1;
    return std::min((width() - 20) / s.Width, (height() - 20) / s.Length);
}

QRectF TSeitenAnzeige::PapierRechteck() const
{
    const double m = Massstab();
    const double w = d_.Seite.Width * m;
    const double h = d_.Seite.Length * m;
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
        const TDruckInhalt inhalt = r_.Inhalt();
        if (d_.Art == TDokArt::Text) {
            TTextSatz satz(inhalt, &seite, m, m);
            sp.save();
            sp.setClipRect(QRectF(inhalt.Dok.Links * m, inhalt.Dok.Oben * m, inhalt.Dok.Breite * m, inhalt.Dok.Hoehe * m));
            ZeichneDruckSeite(sp, m, m, inhalt, &satz, 1, TDruckZiel::Vorschau, r_.Renderer());
            sp.restore();
        } else if (!r_.Bild().isNull()) {
            sp.drawImage(QRectF(inhalt.Dok.Links * m, inhalt.Dok.Oben * m, inhalt.Dok.Breite * m, inhalt.Dok.Hoehe * m),
                         r_.Bild());
        }
        ZeichneKopfzeile(sp, m, m, inhalt, 1);
    }
    p.drawImage(papier.topLeft(), seite);
    // Printable area, document box and header box.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 200), 1, Qt::DashLine));
    const TSeite& s = d_.Seite;
    p.drawRect(MmZuPixel({s.LeftMargin, s.TopMargin, s.DruckBreite(), s.DruckHoehe()}));
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DotLine));
    p.drawRect(MmZuPixel(d_.Dok));
    if (auswahl_.isValid()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(auswahl_);
    }
    if (d_.KopfAktiv) {
        p.setPen(QPen(QColor(0, 150, 0), 1, Qt::DotLine));
        p.drawRect(MmZuPixel(d_.Kopf.Box));
    }
}

int TSeitenAnzeige::griffBei(QPointF pos) const
{
    const QRectF papier = PapierRechteck();
    const TSeite& s = d_.Seite;
    const double m = Massstab();
    const QRectF kopf = MmZuPixel(d_.Kopf.Box);
    const int art = GriffAufSeite(
                        qRound(pos.x()), qRound(pos.y()),
                        {qRound(papier.left()), qRound(papier.top()), qRound(papier.width()), qRound(papier.height())},
                        {qRound(s.LeftMargin * m), qRound(s.TopMargin * m), qRound(s.DruckBreite() * m),
                         qRound(s.DruckHoehe() * m)},
                        d_.KopfAktiv,
                        {qRound(kopf.left()), qRound(kopf.top()), qRound(kopf.width()), qRound(kopf.height())})
                        .ZiehArt;
    const QRectF dok = MmZuPixel(d_.Dok);
    if ((art != 9 && art != 0) || !dok.contains(pos))
        return art;
    // On the document: its edges and corners resize it, the inside moves it.
    const TGriff g = GriffAufFlaeche(qRound(pos.x() - dok.left()), qRound(pos.y() - dok.top()), qRound(dok.width()),
                                     qRound(dok.height()), d_.Art == TDokArt::Bild, false);
    return g.ZiehArt >= 1 && g.ZiehArt <= 8 ? 20 + g.ZiehArt : 11;
}

void TSeitenAnzeige::wheelEvent(QWheelEvent* e)
{
    r_.Rad(e);
}

void TSeitenAnzeige::mousePressEvent(QMouseEvent* e)
{
    r_.Tastatur();
    const QPointF pos = e->position();
    // On a picture the right button, or the left one with Shift, draws a zoom rectangle.
    const bool rechteck = e->button() == Qt::RightButton ||
                          (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier));
    if (rechteck && d_.Art == TDokArt::Bild && MmZuPixel(d_.Dok).contains(pos)) {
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
    const QRectF dok = MmZuPixel(d_.Dok);
    flaeche_ = start_ = {qRound(dok.left()), qRound(dok.top()), qRound(dok.width()), qRound(dok.height())};
    mausX_ = qRound(pos.x()) - flaeche_.Links;
    mausY_ = qRound(pos.y()) - flaeche_.Oben;
    if (griff_ == 10)
        r_.Register(1);
    else if (griff_ != 0)
        r_.Register(0);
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
        auswahl_ = QRectF(auswahlStart_, pos).normalized() & MmZuPixel(d_.Dok);
        update();
        return;
    }
    const double m = Massstab();
    const double fx = (letzter_.x() - pos.x()) / m;
    const double gy = (letzter_.y() - pos.y()) / m;
    letzter_ = pos;
    if (griff_ == 11) {
        d_.Dok.Links -= fx;
        d_.Dok.Oben -= gy;
        TAusrichtungen& a = d_.Ausr;
        a.XZentriert = a.YZentriert = a.LBuendig = a.RBuendig = a.OBuendig = a.UBuendig = false;
    } else if (griff_ > 20) {
        const int art = griff_ - 20;
        ZieheFlaeche(flaeche_, start_, art, qRound(pos.x()) - flaeche_.Links, qRound(pos.y()) - flaeche_.Oben, mausX_,
                     mausY_, d_.Seitenverhaeltnis, d_.Ratio);
        const QRectF papier = PapierRechteck();
        d_.Dok = {(flaeche_.Links - papier.left()) / m, (flaeche_.Oben - papier.top()) / m,
                   std::abs(flaeche_.Breite) / m, std::abs(flaeche_.Hoehe) / m};
        double z = d_.Zoom;
        if (ZoomNachBox(d_.Seite, d_.Dok, d_.Ratio, NachFlaechenZiehen(d_.Ausr, art), z))
            d_.Zoom = z;
    } else {
        ZieheAufSeite(d_.Seite, d_.Kopf, griff_, fx, gy, d_.KopfZeileMm);
    }
    r_.Gezogen();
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
        const QRectF box = MmZuPixel(d_.Dok);
        const double m = Massstab();
        TBildRechteck flaeche{qRound(box.left() - papier.left()), qRound(box.top() - papier.top()), qRound(box.width()),
                              qRound(box.height())};
        const TBildRechteck teil{qRound(auswahl.left() - box.left()), qRound(auswahl.top() - box.top()),
                                 qRound(auswahl.width()), qRound(auswahl.height())};
        if (!ZoomAufAuswahl(flaeche, teil, d_.BildBreite, d_.BildHoehe, qRound(papier.width()), qRound(papier.height()),
                            d_.Ausr))
            return;
        d_.Dok = {flaeche.Links / m, flaeche.Oben / m, flaeche.Breite / m, flaeche.Hoehe / m};
        double z = d_.Zoom;
        if (ZoomNachBox(d_.Seite, d_.Dok, d_.Ratio, true, z))
            d_.Zoom = z;
        r_.Fertig();
        return;
    }
    if (griff_ > 20 && !d_.Seitenverhaeltnis)
        d_.Ratio = BerechneRatio(d_.Art, true, d_.Seite, d_.Dok, d_.BildBreite, d_.BildHoehe);
    r_.Fertig();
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

TBildEinrichten::~TBildEinrichten()
{
    // A zoom typed and not yet applied is not applied to a window that is half gone.
    components::FensterAbbauBeginnen(*this);
}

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

QPushButton* TBildEinrichten::knopf(QLayout* l, const char* name, const QString& text, const QString& hinweis,
                                    const std::function<void()>& tat)
{
    auto* k = new QPushButton(text, this);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(hinweis);
    k->setAutoDefault(false);
    connect(k, &QPushButton::clicked, this, [this, tat] {
        aktion(tat);
        if (isVisible())
            DummyImageEditSetFocus();
    });
    if (l)
        l->addWidget(k);
    return k;
}

QLabel* TBildEinrichten::schild(const char* name, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void TBildEinrichten::baue()
{
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(baueLeiste());
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(bauePapierGruppe(), 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(baueDokumentGruppe());
    register_ = new QTabWidget(this);
    register_->setObjectName(QStringLiteral("PageControl1"));
    register_->addTab(baueDruckerSeite(), QStringLiteral("&Drucker"));
    register_->addTab(baueTextSeite(), QStringLiteral("&Textformat"));
    register_->addTab(baueVorSeite(), QStringLiteral("&Voreinstellungen"));
    rechts->addWidget(register_, 1);
    // "&Direkthilfe" on the controls.
    hilfeMenue_ = new QMenu(this);
    hilfeMenue_->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* direkt = hilfeMenue_->addAction(QStringLiteral("&Direkthilfe"));
    direkt->setObjectName(QStringLiteral("Direkthilfe1"));
    connect(direkt, &QAction::triggered, this, [this] { aktion([this] { shell::HilfeKontextOeffnen(direktHilfeKontext_); }); });
    auto* rechtsTeil = new QWidget(this);
    rechtsTeil->setLayout(rechts);
    rechtsTeil->setMaximumWidth(560);
    mitte->addWidget(rechtsTeil);
    haupt->addLayout(mitte, 1);
}

QWidget* TBildEinrichten::baueLeiste()
{
    auto* gb1 = new QGroupBox(this);
    gb1->setObjectName(QStringLiteral("GroupBox1"));
    gb1->setProperty("HelpContext", HilfeLeiste);
    auto* zeilen = new QVBoxLayout(gb1);
    auto* ersteLeiste = new QHBoxLayout;
    zeilen->addLayout(ersteLeiste);
    knopf(ersteLeiste, "DruckAusg", QStringLiteral("Drucken"), QStringLiteral("Aktuelle Ansicht direkt auf Drucker ausgeben"),
          [this] { Drucken(); });
    knopf(ersteLeiste, "BitBtn15", QStringLiteral("Dialog"),
          QString::fromUtf8("Aktuelle Ansicht \u00fcber Druckerdialog auf Drucker ausgeben"), [this] { DruckenMitDialog(); });
    knopf(ersteLeiste, "BitBtn12", QStringLiteral("Vorschau"), QStringLiteral("Aktuelle Ansicht auf Bildschirm ausgeben"),
          [this] { Vorschau(); });
    knopf(ersteLeiste, "Speichern", QStringLiteral("Datei"), QStringLiteral("Ausdruck in Datei Speichern "),
          [this] { Speichern(false); });
    knopf(ersteLeiste, "SpeichernOeffnen", QString::fromUtf8("Datei \u00f6ffnen"),
          QString::fromUtf8("Ausdruck in Datei Speichern und mit Standardanwendung \u00f6ffnen "), [this] { Speichern(true); });
    ersteLeiste->addStretch();
    // The second row: zoom, alignments and turn; picture quality and close end the first row.
    auto* leiste = new QHBoxLayout;
    zeilen->addLayout(leiste);
    baueZoom(leiste);
    bAlle_ = knopf(leiste, "BitBtn24", QStringLiteral("Zentrieren"), QStringLiteral("Zentrieren"),
                   [this] { Ausrichten(3); });
    bBreite_ = knopf(leiste, "BitBtn2", QString::fromUtf8("\u2194"), QStringLiteral("Zentrieren in breite"),
                     [this] { Ausrichten(1); });
    bHoehe_ = knopf(leiste, "BitBtn23", QString::fromUtf8("\u2195"), QString::fromUtf8("Zentrieren in H\u00f6he"),
                    [this] { Ausrichten(2); });
    bLinks_ = knopf(leiste, "BitBtn4", QStringLiteral("|<"), QString::fromUtf8("Linksb\u00fcndig"), [this] { Ausrichten(4); });
    bRechts_ = knopf(leiste, "BitBtn5", QStringLiteral(">|"), QString::fromUtf8("Rechtsb\u00fcndig"), [this] { Ausrichten(5); });
    bOben_ = knopf(leiste, "BitBtn9", QStringLiteral("^"), QString::fromUtf8("Oben b\u00fcndig"), [this] { Ausrichten(6); });
    bUnten_ = knopf(leiste, "BitBtn10", QStringLiteral("v"), QString::fromUtf8("Unten b\u00fcndig"), [this] { Ausrichten(7); });
    drehen_ = knopf(leiste, "BitBtn21", QString::fromUtf8("90\u00b0"),
                    QString::fromUtf8("Ansicht um 90\u00b0 nach rechts Drehen, mit Shift nach links"),
                    [this] { Drehen(QApplication::keyboardModifiers() & Qt::ShiftModifier); });
    leiste->addStretch();
    optimiert_ = new QCheckBox(QStringLiteral("Bild Optimiert"), this);
    optimiert_->setObjectName(QStringLiteral("CheckBoxO"));
    optimiert_->setToolTip(QStringLiteral("Bild Rendern"));
    optimiert_->setChecked(true);
    connect(optimiert_, &QCheckBox::toggled, this, [this](bool an) {
        doc_.Optimiert = an;
        if (!isVisible() || laden_ || doc_.Art == TDokArt::Text)
            return;
        aktion([&] {
            streckBild_ = QImage();
            SetzePaintBoxBild();
        });
        DummyImageEditSetFocus();
    });
    ersteLeiste->addWidget(optimiert_);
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
    connect(qualitaet_, &QComboBox::currentIndexChanged, this, [this](int i) { doc_.Qualitaet = std::max(0, i); });
    qualitaetLabel_ = schild("Label28", QString::fromUtf8("Ausgabequalit\u00e4t"));
    qualitaetLabel_->setBuddy(qualitaet_);
    ersteLeiste->addWidget(qualitaetLabel_);
    ersteLeiste->addWidget(qualitaet_);
    knopf(ersteLeiste, "BitBtn1", QStringLiteral("&Beenden"), QString::fromUtf8("Fenster schlie\u00dfen"), [this] { close(); })
        ->setProperty("HelpContext", HilfeBeenden);
    return gb1;
}

void TBildEinrichten::baueZoom(QHBoxLayout* leiste)
{
    bMax_ = knopf(leiste, "BitBtn6", QStringLiteral("Max"), QStringLiteral("Zoom-Faktor Max und Zentrieren"),
                  [this] { ZoomMaxZentrieren(); });
    knopf(leiste, "BitBtn7", QStringLiteral("+"), QString::fromUtf8("Vergr\u00f6\u00dfern (\"+\" Taste)"),
          [this] { ZoomSchritt(true); });
    knopf(leiste, "BitBtn8", QStringLiteral("-"), QStringLiteral("Verkleinern (\"-\" Taste)"), [this] { ZoomSchritt(false); });
    auto* zoomLabel = schild("Label1", QStringLiteral("Zoo&m"));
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
    labelZoomTyp_ = schild("LabelZoomTyp", QString());
    leiste->addWidget(labelZoomTyp_);
    knopf(leiste, "BitBtn11", QStringLiteral("1:1"), QStringLiteral("1:1 Ansicht (Pixel Dokument zur Pixel Drucker)"),
          [this] { EinsZuEinsAnsicht(); });
}

QWidget* TBildEinrichten::bauePapierGruppe()
{
    gbox2_ = new QGroupBox(titel(), this);
    gbox2_->setObjectName(QStringLiteral("GBox2"));
    gbox2_->setProperty("HelpContext", HilfeLeiste);
    auto* gl = new QGridLayout(gbox2_);
    TSeitenRueckmeldung r;
    r.Inhalt = [this] { return Inhalt(); };
    r.Bild = [this]() -> const QImage& { return streckBild_; };
    r.Renderer = [this]() -> TZeichnungsRenderer& { return *renderer_; };
    r.Tastatur = [this] { DummyImageEditSetFocus(); };
    r.Register = [this](int seite) { register_->setCurrentIndex(seite); };
    r.Gezogen = [this] { zeigeWerte(); };
    r.Fertig = [this] { nachAenderung(); };
    r.Rad = [this](QWheelEvent* e) { wheelEvent(e); };
    anzeige_ = new TSeitenAnzeige(this, doc_, std::move(r));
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
                if (bar == scrollH_)
                    doc_.SetzePosition(true, LinksAusScroll(pos, doc_.Dok));
                else
                    doc_.SetzePosition(false, ObenAusScroll(pos, doc_.Dok));
                zeigeAenderung();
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
    return gbox2_;
}

QLineEdit* TBildEinrichten::zahlEdit(int n)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Edit%1").arg(n));
    e->setMaximumWidth(90);
    // Digits and "." ("," becomes one), and "-" for the positions; everything else is refused.
    const bool negativ = n == 1 || n == 2 || n == 14 || n == 15;
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(negativ ? QStringLiteral("-?[0-9]*[.,]?[0-9]*") : QStringLiteral("[0-9]*[.,]?[0-9]*")), e));
    edits_[n] = e;
    connect(e, &QLineEdit::editingFinished, this, [this, n, e] {
        if (!e->isModified()) {
            // Leaving an edit shows every value again.
            if (!laden_)
                zeigeWerte();
            return;
        }
        e->setModified(false);
        // An emptied header position is no change.
        if ((n == 14 || n == 15) && e->text().trimmed().isEmpty()) {
            zeigeWerte();
            return;
        }
        aktion([&] {
            double w = 0;
            if (!leseZahl(e->text(), w)) {
                e->setText(QStringLiteral("0.00"));
                w = 0;
            }
            zahlGetippt(n, w);
        });
    });
    return e;
}

void TBildEinrichten::zahlGetippt(int n, double w)
{
    static const TRand raender[] = {TRand::Links, TRand::Rechts, TRand::Oben, TRand::Unten};
    switch (n) {
    case 1:
    case 2:
        doc_.SetzePosition(n == 1, w);
        break;
    case 3:
    case 4:
        doc_.SetzeGroesse(n == 3, w);
        break;
    case 5:
    case 6: {
        const double alt = n == 5 ? doc_.Seite.Width : doc_.Seite.Length;
        (n == 5 ? doc_.Seite.Width : doc_.Seite.Length) = w > 0 ? w : 10;
        VerschiebeKopf(doc_.Kopf, doc_.Seite, n == 6 ? doc_.Seite.Length - alt : 0, 0,
                       n == 5 ? doc_.Seite.Width - alt : 0, 0);
        doc_.NachAenderung();
        starteAuffrischen();
        break;
    }
    case 7:
    case 8:
    case 9:
    case 10:
        doc_.SetzeRandWert(raender[n - 7], w);
        break;
    case 14:
    case 15:
        Edit14Change(n == 14 ? w : doc_.Kopf.Box.Links, n == 15 ? w : doc_.Kopf.Box.Oben);
        return;
    default:
        return;
    }
    zeigeAenderung();
}

QWidget* TBildEinrichten::baueDokumentGruppe()
{
    auto* gb2 = new QGroupBox(QStringLiteral("D&okument"), this);
    gb2->setObjectName(QStringLiteral("GroupBox2"));
    gb2->setProperty("HelpContext", HilfeDokument);
    auto* dg = new QGridLayout(gb2);
    const char* dokNamen[] = {"Links", "Oben", "Breite", "H\u00f6he"};
    const char* dokSchilder[] = {"Label2", "Label3", "Label4", "Label5"};
    for (int i = 0; i < 4; ++i) {
        dg->addWidget(schild(dokSchilder[i], QString::fromUtf8(dokNamen[i])), i / 2, (i % 2) * 2);
        dg->addWidget(zahlEdit(i + 1), i / 2, (i % 2) * 2 + 1);
    }
    checkBoxSV_ = new QCheckBox(QString::fromUtf8("Seitenverh\u00e4ltnis"), this);
    checkBoxSV_->setObjectName(QStringLiteral("CheckBoxSV"));
    connect(checkBoxSV_, &QCheckBox::toggled, this, [this](bool an) {
        if (laden_)
            return;
        aktion([&] {
            doc_.Seitenverhaeltnis = an;
            doc_.Ratio = BerechneRatio(doc_.Art, !an, doc_.Seite, doc_.Dok, doc_.BildBreite, doc_.BildHoehe);
            if (an)
                ::veltocam::print::SetzeZoom(doc_.Art, doc_.Seite, doc_.Dok, doc_.Zoom, doc_.Ratio);
            doc_.NachAenderung();
            zeigeAenderung();
        });
    });
    dg->addWidget(checkBoxSV_, 2, 0, 1, 2);
    rahmen_ = new QCheckBox(QStringLiteral("Rahmen"), this);
    rahmen_->setObjectName(QStringLiteral("CheckBox5"));
    connect(rahmen_, &QCheckBox::toggled, this, [this](bool an) {
        doc_.Rahmen = an;
        anzeige_->update();
    });
    dg->addWidget(rahmen_, 2, 2, 1, 2);
    return gb2;
}

QWidget* TBildEinrichten::baueDruckerSeite()
{
    auto* druckerSeite = new QWidget(this);
    druckerSeite->setObjectName(QStringLiteral("TabSheet1"));
    druckerSeite->setProperty("HelpContext", HilfeDrucker);
    auto* dl = new QGridLayout(druckerSeite);
    drucker_ = new QListWidget(this);
    drucker_->setObjectName(QStringLiteral("ListBox1"));
    drucker_->setMaximumHeight(80);
    connect(drucker_, &QListWidget::currentTextChanged, this, [this](const QString&) {
        if (!laden_)
            aktion([&] {
                fuellePapierquellen();
                leseDruckerGeometrie();
                doc_.NachAenderung();
                zeigeAenderung();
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
    baueLageUndKopien(dl, 4);
    const char* randNamen[] = {"Rand links", "Rand rechts", "Rand oben", "Rand unten"};
    const char* randSchilder[] = {"Label8", "Label9", "Label10", "Label11"};
    for (int i = 0; i < 4; ++i) {
        dl->addWidget(schild(randSchilder[i], QString::fromLatin1(randNamen[i])), 6 + i / 2, (i % 2) * 2);
        dl->addWidget(zahlEdit(7 + i), 6 + i / 2, (i % 2) * 2 + 1);
    }
    dl->addWidget(schild("Label12", QStringLiteral("Seite Breite")), 8, 0);
    dl->addWidget(zahlEdit(5), 8, 1);
    dl->addWidget(schild("Label13", QString::fromUtf8("Seite H\u00f6he")), 8, 2);
    dl->addWidget(zahlEdit(6), 8, 3);
    labelSeite_ = schild("LabelSeite", QString());
    dl->addWidget(labelSeite_, 9, 0, 1, 4);
    auto* randKnoepfe = new QHBoxLayout;
    auto raender = [this](const std::function<void()>& tat) {
        return [this, tat] {
            tat();
            doc_.NachAenderung();
            zeigeAenderung();
        };
    };
    knopf(randKnoepfe, "SpinButtonHoch", QString::fromUtf8("R\u00e4nder +"),
          QString::fromUtf8("Alle R\u00e4nder erh\u00f6hen/erniedrigen"),
          raender([this] { RaenderSchritt(doc_.Art, doc_.Seite, doc_.Dok, doc_.Kopf, true); }));
    knopf(randKnoepfe, "SpinButtonRunter", QString::fromUtf8("R\u00e4nder -"),
          QString::fromUtf8("Alle R\u00e4nder erh\u00f6hen/erniedrigen"),
          raender([this] { RaenderSchritt(doc_.Art, doc_.Seite, doc_.Dok, doc_.Kopf, false); }));
    knopf(randKnoepfe, "BitBtn20", QString::fromUtf8("Minimale R\u00e4nder"), QString::fromUtf8("Minimale R\u00e4nder"),
          raender([this] {
              MinimaleRaender(doc_.Art, doc_.Seite, doc_.Dok, doc_.Kopf, doc_.Geo.DruckrandX, doc_.Geo.DruckrandY);
          }));
    dl->addLayout(randKnoepfe, 10, 0, 1, 4);
    // The presets once more, to choose one beside the printer.
    dl->addWidget(schild("Label29", QStringLiteral("Voreinstellungen:")), 11, 0, 1, 4);
    voreinstellungen2_ = voreinstellungsListe("ListBox4");
    voreinstellungen2_->setMaximumHeight(80);
    dl->addWidget(voreinstellungen2_, 12, 0, 1, 4);
    dl->setRowStretch(13, 1);
    return druckerSeite;
}

void TBildEinrichten::baueLageUndKopien(QGridLayout* dl, int zeile)
{
    lageGruppe_ = new QButtonGroup(this);
    const char* lagen[] = {"&Hoch", "&Quer", "&Auto"};
    const char* lageNamen[] = {"RadioButton1", "RadioButton2", "RadioButton9"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(lagen[i]), this);
        r->setObjectName(QString::fromLatin1(lageNamen[i]));
        lageGruppe_->addButton(r, i);
        dl->addWidget(r, zeile, i);
    }
    lageGruppe_->button(2)->setChecked(true);
    connect(lageGruppe_, &QButtonGroup::idClicked, this,
            [this](int id) { aktion([&] { SetzeLage(static_cast<TLage>(id)); }); });
    kopien_ = new QSpinBox(this);
    kopien_->setObjectName(QStringLiteral("SpinEdit1"));
    kopien_->setRange(1, 999);
    connect(kopien_, &QSpinBox::valueChanged, this, [this](int v) { doc_.Kopien = v; });
    sortieren_ = new QCheckBox(QStringLiteral("Sort"), this);
    sortieren_->setObjectName(QStringLiteral("CheckBox4"));
    sortieren_->setChecked(true);
    connect(sortieren_, &QCheckBox::toggled, this, [this](bool an) { doc_.Sortieren = an; });
    dl->addWidget(kopien_, zeile + 1, 0);
    dl->addWidget(sortieren_, zeile + 1, 1);
    papierquelle_ = new QComboBox(this);
    papierquelle_->setObjectName(QStringLiteral("Papierquelle"));
    connect(papierquelle_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!laden_)
            papierquelleCode_ = i < 0 ? QString() : papierquelle_->itemData(i).toString();
    });
    dl->addWidget(schild("LabelPapierquelle", QStringLiteral("Papierquelle:")), zeile + 1, 2);
    dl->addWidget(papierquelle_, zeile + 1, 3);
}

QButtonGroup* TBildEinrichten::ausrichtungsGruppe(QGridLayout* l, int zeile, const char* const namen[3], int& ziel)
{
    auto* gruppe = new QButtonGroup(this);
    const char* texte[] = {"Linksb\u00fcndig", "Mittig", "Rechtsb\u00fcndig"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(texte[i]), this);
        r->setObjectName(QString::fromLatin1(namen[i]));
        gruppe->addButton(r, i);
        l->addWidget(r, zeile, i);
    }
    gruppe->button(0)->setChecked(true);
    connect(gruppe, &QButtonGroup::idToggled, this, [this, &ziel](int id, bool an) {
        if (!an)
            return;
        ziel = id;
        anzeige_->update();
    });
    return gruppe;
}

QSpinBox* TBildEinrichten::zahlFeld(const char* name, int von, int bis, const std::function<void(int)>& setze)
{
    auto* sp = new QSpinBox(this);
    sp->setObjectName(QString::fromLatin1(name));
    sp->setRange(von, bis);
    connect(sp, &QSpinBox::valueChanged, this, [this, setze](int v) {
        setze(v);
        anzeige_->update();
    });
    return sp;
}

QWidget* TBildEinrichten::baueTextSeite()
{
    auto* textSeite = new QWidget(this);
    textSeite->setObjectName(QStringLiteral("TabSheet2"));
    textSeite->setProperty("HelpContext", HilfeTextformat);
    auto* tl = new QGridLayout(textSeite);
    auto* gbText = new QGroupBox(QStringLiteral("Textdarstellung Dokument:"), this);
    gbText->setObjectName(QStringLiteral("GroupBox3"));
    auto* tg = new QGridLayout(gbText);
    textSchrift_ = new QLineEdit(QString::fromStdString(doc_.TextSchrift.Name), this);
    textSchrift_->setObjectName(QStringLiteral("Edit11"));
    textSchrift_->setReadOnly(true);
    textGroesse_ = zahlFeld("SpinEdit2", 1, 200, [this](int v) { doc_.TextSchrift.Size = v; });
    textGroesse_->setValue(doc_.TextSchrift.Size);
    textGroesse_->setToolTip(QString::fromUtf8("Schriftgr\u00f6\u00dfe ver\u00e4ndern"));
    tg->addWidget(textSchrift_, 0, 0, 1, 2);
    tg->addWidget(textGroesse_, 0, 2);
    // The font's "..." in a cell of its own behind the size.
    tg->addWidget(knopf(nullptr, "BitBtn13", QStringLiteral("..."), QString::fromUtf8("Schriftart ausw\u00e4hlen"),
                        [this] { waehleSchrift(false); }),
                  0, 3);
    static const char* const textNamen[] = {"RadioButton3", "RadioButton4", "RadioButton5"};
    textAusrichtung_ = ausrichtungsGruppe(tg, 1, textNamen, doc_.TextAusrichtung);
    laufweite_ = zahlFeld("SpinEdit4", -50, 200, [this](int v) { doc_.Laufweite = v; });
    laufhoehe_ = zahlFeld("SpinEdit5", -50, 200, [this](int v) { doc_.Laufhoehe = v; });
    tg->addWidget(schild("Label16", QStringLiteral("Laufweite")), 2, 0);
    tg->addWidget(laufweite_, 2, 1);
    tg->addWidget(schild("Label17", QString::fromUtf8("Laufh\u00f6he:")), 3, 0);
    tg->addWidget(laufhoehe_, 3, 1);
    tl->addWidget(gbText, 0, 0);
    tl->addWidget(baueKopfGruppe(), 1, 0);
    tl->setRowStretch(2, 1);
    return textSeite;
}

QWidget* TBildEinrichten::baueKopfGruppe()
{
    auto* gbKopf = new QGroupBox(QStringLiteral("Kopf Zeile:"), this);
    gbKopf->setObjectName(QStringLiteral("GroupBox4"));
    auto* kg = new QGridLayout(gbKopf);
    kopfAktiv_ = new QCheckBox(QStringLiteral("Aktiv"), this);
    kopfAktiv_->setObjectName(QStringLiteral("CheckBox2"));
    kopfAktiv_->setChecked(true);
    kopfAktiv_->setToolTip(QString::fromUtf8("Bei Aktivierung wird  die Kopf/Fu\u00dfzeile gedruckt"));
    connect(kopfAktiv_, &QCheckBox::toggled, this, [this](bool an) {
        doc_.KopfAktiv = an;
        anzeige_->update();
    });
    kg->addWidget(kopfAktiv_, 0, 0);
    kopfText_ = new QLineEdit(QString::fromLatin1(KopfzeileVorgabe), this);
    kopfText_->setObjectName(QStringLiteral("Edit13"));
    connect(kopfText_, &QLineEdit::textChanged, this, [this](const QString& t) {
        doc_.KopfText = t.toStdString();
        anzeige_->update();
    });
    kg->addWidget(schild("Label14", QStringLiteral("Text:")), 1, 0);
    kg->addWidget(kopfText_, 1, 1, 1, 3);
    auto* legende = schild("Label23", QStringLiteral("&&d =Datum  &&t =Uhrzeit   &&s =Seite  &&f =Firmenname  &&n =Dateiname    "
                                                      "&&p =Pfad+Dateiname    &&u =User    &&r =Rechner"));
    legende->setWordWrap(true);
    legende->setTextFormat(Qt::PlainText);
    legende->setText(legende->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
    kg->addWidget(legende, 2, 0, 1, 4);
    kopfSchrift_ = new QLineEdit(QString::fromStdString(doc_.KopfSchrift.Name), this);
    kopfSchrift_->setObjectName(QStringLiteral("Edit12"));
    kopfSchrift_->setReadOnly(true);
    kopfGroesse_ = new QSpinBox(this);
    kopfGroesse_->setObjectName(QStringLiteral("SpinEdit3"));
    kopfGroesse_->setRange(1, 200);
    kopfGroesse_->setValue(doc_.KopfSchrift.Size);
    connect(kopfGroesse_, &QSpinBox::valueChanged, this, [this](int v) {
        doc_.KopfSchrift.Size = v;
        MissKopfzeile(doc_);
        if (!laden_)
            nachAenderung(false);
    });
    kg->addWidget(kopfSchrift_, 3, 0, 1, 2);
    kg->addWidget(kopfGroesse_, 3, 2);
    kg->addWidget(knopf(nullptr, "BitBtn14", QStringLiteral("..."), QString::fromUtf8("Schriftart ausw\u00e4hlen"),
                        [this] { waehleSchrift(true); }),
                  3, 3);
    kopfDrehen_ = new QComboBox(this);
    kopfDrehen_->setObjectName(QStringLiteral("ComboBox1"));
    kopfDrehen_->addItems({QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    connect(kopfDrehen_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (laden_)
            return;
        doc_.SetzeKopfDrehen(i);
        nachAenderung(false);
    });
    kg->addWidget(schild("Label15", QString::fromUtf8("Drehen in \u00b0:")), 4, 0);
    kg->addWidget(kopfDrehen_, 4, 1);
    static const char* const kopfNamen[] = {"RadioButton8", "RadioButton7", "RadioButton6"};
    kopfAusrichtung_ = ausrichtungsGruppe(kg, 5, kopfNamen, doc_.KopfAusrichtung);
    // The header line's position on the page; dragging it on the page writes back into them.
    kg->addWidget(schild("Label18", QStringLiteral("Links")), 6, 0);
    kg->addWidget(zahlEdit(14), 6, 1);
    kg->addWidget(schild("Label19", QStringLiteral("Oben")), 6, 2);
    kg->addWidget(zahlEdit(15), 6, 3);
    return gbKopf;
}

QListWidget* TBildEinrichten::voreinstellungsListe(const char* name)
{
    auto* liste = new QListWidget(this);
    liste->setObjectName(QString::fromLatin1(name));
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(liste, &QListWidget::itemClicked, this, [this, liste](QListWidgetItem* i) {
        aktion([&] { VoreinstellungLesen(i->text()); });
        liste->setFocus(Qt::MouseFocusReason);
    });
    return liste;
}

QWidget* TBildEinrichten::baueVorSeite()
{
    auto* vorSeite = new QWidget(this);
    vorSeite->setObjectName(QStringLiteral("TabSheet3"));
    vorSeite->setProperty("HelpContext", HilfeVoreinstellungen);
    auto* vl = new QGridLayout(vorSeite);
    voreinstellungen_ = voreinstellungsListe("ListBox3");
    vl->addWidget(voreinstellungen_, 0, 0, 1, 3);
    voreinstellungName_ = new QLineEdit(this);
    voreinstellungName_->setObjectName(QStringLiteral("Edit16"));
    vl->addWidget(voreinstellungName_, 1, 0, 1, 3);
    auto* vk = new QHBoxLayout;
    knopf(vk, "BitBtn18", QStringLiteral("Sichern"), QStringLiteral("Aktuelle Einstellungen als ... sichern"),
          [this] { VoreinstellungSichern(voreinstellungName_->text()); });
    knopf(vk, "BitBtn19", QString::fromUtf8("L\u00f6schen"), QString::fromUtf8("Aktuelle Einstellung l\u00f6schen"),
          [this] { VoreinstellungLoeschen(); });
    vk->addStretch();
    vl->addLayout(vk, 2, 0, 1, 3);
    // "Als Standard für ..." each beside the preset it made the default.
    struct Standard {
        const char* Knopf;
        const char* Text;
        const char* Schild;
        TStandard Art;
    };
    const Standard standards[] = {{"BitBtn16", "Als Standard f\u00fcr Text", "LabelText", TStandard::Text},
                                  {"BitBtn17", "Als Standard f\u00fcr Bild", "LabelBild", TStandard::Bild},
                                  {"BitBtn22", "Als Standard f\u00fcr PDF", "LabelPDF", TStandard::Pdf}};
    for (int i = 0; i < 3; ++i) {
        const Standard& s = standards[i];
        const TStandard art = s.Art;
        vl->addWidget(knopf(nullptr, s.Knopf, QString::fromUtf8(s.Text), QString::fromUtf8(s.Text),
                            [this, art] { AlsStandard(art); }),
                      3 + i, 0);
        standardSchild_[i] = schild(s.Schild, QString::fromLatin1(VoreinstellungAutomatisch));
        vl->addWidget(standardSchild_[i], 3 + i, 1, 1, 2);
    }
    baueHintergrund(vl, 6);
    posUndGroesse_ = new QCheckBox(QString::fromUtf8("Fensterposition und Gr\u00f6\u00dfe merken"), this);
    posUndGroesse_->setObjectName(QStringLiteral("CheckBox1"));
    posUndGroesse_->setChecked(shell::Einstellungen().DruckEinrichtenPosUndGroeseMerken);
    vl->addWidget(posUndGroesse_, 7, 0, 1, 3);
    vl->setColumnStretch(1, 1);
    vl->setRowStretch(8, 1);
    return vorSeite;
}

void TBildEinrichten::baueHintergrund(QGridLayout* vl, int zeile)
{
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
    connect(hintergrundAn_, &QCheckBox::toggled, this, [this](bool an) {
        doc_.HintergrundAktiv = an;
        SetzePaintBoxBildStretch();
        anzeige_->update();
    });
    vl->addWidget(hintergrundAn_, zeile, 0);
    vl->addWidget(hintergrundDatei_, zeile, 1);
    vl->addWidget(knopf(nullptr, "BitBtn25", QStringLiteral("..."), QStringLiteral("Hintergrundbild \u00f6ffnen"),
                        [this] {
                            hintergrundDatei_->setFocus();
                            const QString datei = QFileDialog::getOpenFileName(this, QString(), hintergrundDatei_->text());
                            if (datei.isEmpty())
                                return;
                            hintergrundDatei_->setText(datei);
                            ladeHintergrund(false);
                            hintergrundAn_->setChecked(true);
                        }),
                  zeile, 2);
}

// ---- hand-over ----

void TBildEinrichten::SetzeBildModus(bool bild)
{
    doc_.Art = bild ? TDokArt::Bild : TDokArt::Text;
}

void TBildEinrichten::SetzeBild(std::shared_ptr<drawing::TDxf> bild, int breite, int hoehe)
{
    // Paper is white: the window's own copy is drawn in the white scheme, whatever the screen
    // of the window that handed it over shows.
    if (bild)
        bild->SetzeFarbschema(true);
    doc_.SetzeBild(std::move(bild), breite, hoehe, doc_.Winkel);
}

void TBildEinrichten::SetzeBildWinkel(int winkel)
{
    // The sizes handed over are the picture's own: a sideways turn crosses them.
    const int neu = (winkel % 360 + 360) % 360 / 90 * 90;
    if ((neu / 90) % 2 != (doc_.Winkel / 90) % 2)
        std::swap(doc_.BildBreite, doc_.BildHoehe);
    doc_.Winkel = neu;
    streckBild_ = QImage();
}

void TBildEinrichten::SetzeDateiTitel(const QString& titel)
{
    doc_.Titel = titel.isEmpty() ? std::string("Datei") : titel.toStdString();
    gbox2_->setTitle(this->titel());
}

QString TBildEinrichten::titel() const
{
    return QString::fromStdString(doc_.Titel);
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
    if (laden_) {
        doc_.Zoom = z;
        return;
    }
    doc_.SetzeZoomWert(z);
    zeigeAenderung();
}

void TBildEinrichten::SetzeText(const QString& text)
{
    doc_.SetzeText(text.toStdString());
}

void TBildEinrichten::SetzePaintBoxBild()
{
    SetzePaintBoxBildStretch();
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
        const bool text = doc_.Art == TDokArt::Text;
        drehen_->setVisible(!text);
        optimiert_->setVisible(!text);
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
        MissKopfzeile(doc_);
        doc_.Seite = TSeite{};
        doc_.Anfang();
        fuelleDrucker();
        fuellePapier();
        fuellePapierquellen();
        leseDruckerGeometrie();
        doc_.Ratio = BerechneRatio(doc_.Art, false, doc_.Seite, doc_.Dok, doc_.BildBreite, doc_.BildHoehe);
        zeigeStandards();
        listeVoreinstellungen();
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
    const TScrollLage l = ScrollLage(doc_.Seite, doc_.Dok);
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
        if (std::exchange(ersterTimerlauf_, false)) {
            QApplication::processEvents();
            // The header line where its edits put it.
            doc_.SetzeKopfPosition(doc_.Kopf.Box.Links, doc_.Kopf.Box.Oben);
            QApplication::processEvents();
        }
        // The box, the zoom box, the position edits and the header line as the page now is.
        PasseKopfAn(doc_.Kopf, doc_.Seite, doc_.KopfZeileMm);
        zeigeAenderung();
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
    const QSizeF alt(doc_.Seite.Width, doc_.Seite.Length);
    const int id = papier_->currentItem() ? papier_->currentItem()->data(Qt::UserRole).toInt() : -1;
    QPageSize groesse;
    const QPrinterInfo info = QPrinterInfo::printerInfo(DruckerName());
    if (id >= 0)
        groesse = QPageSize(static_cast<QPageSize::PageSizeId>(id));
    else if (id == -1)
        groesse = info.isNull() ? QPageSize(QPageSize::A4) : info.defaultPageSize();
    else
        groesse = QPageSize(QSizeF(std::min(doc_.Seite.Width, doc_.Seite.Length), std::max(doc_.Seite.Width, doc_.Seite.Length)),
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
    doc_.Geo.PixelProMMX = doc_.Geo.PixelProMMY = PixelProMm(dpi);
    doc_.Geo.PapierBreite = std::round(mm.width());
    doc_.Geo.PapierHoehe = std::round(mm.height());
    doc_.Geo.PhysBreite = qRound(mm.width() * doc_.Geo.PixelProMMX);
    doc_.Geo.PhysHoehe = qRound(mm.height() * doc_.Geo.PixelProMMY);
    doc_.Geo.DruckrandX = randX;
    doc_.Geo.DruckrandY = randY;
    doc_.Seite.Width = mm.width();
    doc_.Seite.Length = mm.height();
    if (doc_.Seite.Quer) {
        TauscheAchsen(doc_.Geo);
        std::swap(doc_.Seite.Width, doc_.Seite.Length);
    }
    RaenderFuerDrucker(doc_.Seite, doc_.Geo.DruckrandX, doc_.Geo.DruckrandY);
    VerschiebeKopf(doc_.Kopf, doc_.Seite, doc_.Seite.Length - alt.height(), 0, doc_.Seite.Width - alt.width(), 0);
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
    const bool alt = std::exchange(laden_, true);
    lageGruppe_->button(static_cast<int>(lage))->setChecked(true);
    laden_ = alt;
    if (!doc_.SetzeLage(lage))
        return;
    nachAenderung();
    starteAuffrischen();
}

// ---- placement ----

void TBildEinrichten::zeigeAenderung()
{
    zeigeWerte();
    SetzePaintBoxBildStretch();
    anzeige_->update();
}

void TBildEinrichten::nachAenderung(bool ausrichten)
{
    if (laden_)
        return;
    doc_.NachAenderung(ausrichten);
    zeigeAenderung();
}

void TBildEinrichten::zeigeWerte()
{
    DruckPosBerechen();
    zoomBox_->setEditText(zahlText(doc_.Zoom));
    scrollBarPos();
    labelZoomTyp_->setText(ZoomBezogenAufHoehe(doc_.Seite, doc_.Ratio) ? tx(27, "h\u00f6he") : tx(28, "breite"));
    // A set alignment leaves its button nothing to do.
    const TAusrichtungen& a = doc_.Ausr;
    bMax_->setEnabled(!a.ZoomOptimal);
    bAlle_->setEnabled(!(a.XZentriert && a.YZentriert));
    bBreite_->setEnabled(!a.XZentriert);
    bHoehe_->setEnabled(!a.YZentriert);
    bLinks_->setEnabled(!a.LBuendig);
    bRechts_->setEnabled(!a.RBuendig);
    bOben_->setEnabled(!a.OBuendig);
    bUnten_->setEnabled(!a.UBuendig);
}

void TBildEinrichten::DruckPosBerechen()
{
    const TSeite& s = doc_.Seite;
    const TMmBox& d = doc_.Dok;
    const double werte[] = {0,      d.Links,       d.Oben,         d.Breite,      d.Hoehe,
                            s.Width, s.Length,     s.LeftMargin,   s.RightMargin, s.TopMargin,
                            s.BottomMargin, 0,     0,              0,             doc_.Kopf.Box.Links,
                            doc_.Kopf.Box.Oben};
    const TWarnungen w = Warnungen(doc_.Art, s, d, doc_.Geo);
    const bool rot[] = {false,       w.Links,      w.Oben,     w.Breite,      w.Hoehe,   w.PapierBreite,
                        w.PapierHoehe, w.RandLinks, w.RandRechts, w.RandOben, w.RandUnten, false,
                        false,       false,        false,      false};
    for (int i = 1; i <= 15; ++i) {
        if (!edits_[i])
            continue;
        if (!edits_[i]->hasFocus() || !edits_[i]->isModified())
            edits_[i]->setText(zahlText(werte[i]));
        edits_[i]->setStyleSheet(rot[i] ? QStringLiteral("color: red") : QString());
    }
    labelSeite_->setText(tx(25, "Breite: ") + zahlText(s.DruckBreite()) + tx(26, "  H\u00f6he: ") +
                         zahlText(s.DruckHoehe()));
}

void TBildEinrichten::SetzePaintBoxBildStretch()
{
    if (doc_.Art != TDokArt::Bild || !doc_.Bild || !anzeige_) {
        streckBild_ = QImage();
        return;
    }
    const double m = anzeige_->Massstab();
    const int w = std::clamp(qRound(doc_.Dok.Breite * m), 1, 6000);
    const int h = std::clamp(qRound(doc_.Dok.Hoehe * m), 1, 6000);
    const bool quer = doc_.Winkel == 90 || doc_.Winkel == 270;
    if (!streckBild_.isNull() && streckBild_.size() == QSize(w, h) && streckBild_.text(QStringLiteral("winkel")) ==
                                                                           QString::number(doc_.Winkel) + QString::number(doc_.HintergrundAktiv))
        return;
    QImage bild = renderer_->Rendere(doc_.Bild, quer ? h : w, quer ? w : h);
    if (bild.isNull()) {
        streckBild_ = QImage();
        return;
    }
    if (doc_.Winkel)
        bild = bild.transformed(QTransform().rotate(doc_.Winkel));
    if (doc_.HintergrundAktiv && !hintergrund_.isNull()) {
        const QImage hg = doc_.Winkel ? hintergrund_.transformed(QTransform().rotate(doc_.Winkel)) : hintergrund_;
        const TBildRechteck r = HintergrundImDruck(hg.width(), hg.height(), bild.width(), bild.height(), 0);
        QPainter p(&bild);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(QRect(r.Links, r.Oben, r.Breite, r.Hoehe), hg.convertToFormat(QImage::Format_RGB32));
    }
    bild.setText(QStringLiteral("winkel"), QString::number(doc_.Winkel) + QString::number(doc_.HintergrundAktiv));
    streckBild_ = bild;
}

void TBildEinrichten::ZoomSchritt(bool rein)
{
    // From the zoom as the box shows it, also a typed one not yet applied.
    doc_.Zoom = ZoomAusText(zoomBox_->currentText().toStdString(), 100);
    doc_.ZoomSchritt(rein);
    zeigeAenderung();
}

void TBildEinrichten::ZoomMaxZentrieren()
{
    doc_.ZoomMaxZentrieren();
    zeigeAenderung();
}

void TBildEinrichten::EinsZuEinsAnsicht()
{
    if (doc_.Bild)
        doc_.EinsZuEinsAnsicht(static_cast<double>(doc_.Bild->GrenzeMax.X - doc_.Bild->GrenzeMin.X),
                               static_cast<double>(doc_.Bild->GrenzeMax.Y - doc_.Bild->GrenzeMin.Y));
    else
        doc_.EinsZuEinsAnsicht(0, 0);
    zeigeAenderung();
}

void TBildEinrichten::Ausrichten(int wie)
{
    if (wie < 1 || wie > 7)
        return;
    doc_.Ausrichten(static_cast<TAusrichten>(wie));
    zeigeAenderung();
}

void TBildEinrichten::SetzeRandWert(TRand rand, double wert)
{
    doc_.SetzeRandWert(rand, wert);
    zeigeAenderung();
}

void TBildEinrichten::Edit14Change(double links, double oben)
{
    doc_.SetzeKopfPosition(links, oben);
    zeigeWerte();
    anzeige_->update();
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
    doc_.Drehen(links);
    zeigeAenderung();
}

QString TBildEinrichten::KopfzeileJetzt() const
{
    return ut(KopfzeileFormatiert(cp(kopfText_->text()), doc_.KopfAktiv, Inhalt().KopfWerte));
}

TDruckInhalt TBildEinrichten::Inhalt() const
{
    return DruckInhalt(doc_, KopfWerteJetzt(doc_.Titel), screen() ? screen()->logicalDotsPerInch() : 96, hintergrund_);
}

QString TBildEinrichten::ZoomBoxText() const
{
    return zoomBox_->currentText();
}

// ---- output ----

void TBildEinrichten::RichteDruckerEin(QPrinter& drucker) const
{
    ::veltocam::print::RichteDruckerEin(drucker, doc_);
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
    if (quer != doc_.Seite.Quer)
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
    vorschau.setWindowTitle(tx(92, "Vorschau") + QStringLiteral(" - ") + titel());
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
        dialog.setDirectory(QFileInfo(titel()).absolutePath());
        dialog.selectFile(QFileInfo(QString::fromStdString(ExportVorschlag(titel().toStdString()))).fileName());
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
    TDruckVoreinstellung v = doc_.AlsVoreinstellung();
    v.Drucker = cp(DruckerName());
    // The bin by its place in the printer's list of paper sources.
    v.Papierquelle = papierquelle_->currentIndex();
    const int id = papier_->currentItem() ? papier_->currentItem()->data(Qt::UserRole).toInt() : -3;
    v.Seitenformat = id >= -2 ? papierCode(id) : -1;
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
    SichereVoreinstellung(ini, alsVoreinstellung(), doc_.Art);
    doc_.Voreinstellung = name.toStdString();
    listeVoreinstellungen();
    return true;
}

void TBildEinrichten::VoreinstellungLoeschen()
{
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
    listeVoreinstellungen();
}

void TBildEinrichten::listeVoreinstellungen()
{
    // Both lists hold the presets and select the current one (else the first entry).
    const QStringList namen = Voreinstellungen();
    const QString akt = QString::fromStdString(doc_.Voreinstellung);
    int zeile = static_cast<int>(namen.indexOf(akt));
    if (zeile < 0)
        zeile = std::max(0, voreinstellungen_->currentRow());
    const bool alt = std::exchange(laden_, true);
    for (QListWidget* liste : {voreinstellungen_, voreinstellungen2_}) {
        liste->clear();
        liste->addItems(namen);
        liste->setCurrentRow(std::min(zeile, static_cast<int>(namen.size()) - 1));
    }
    laden_ = alt;
    if (voreinstellungen_->currentItem())
        doc_.Voreinstellung = voreinstellungen_->currentItem()->text().toStdString();
    voreinstellungName_->setText(QString::fromStdString(doc_.Voreinstellung));
}

void TBildEinrichten::AlsStandard(TStandard art)
{
    static const int texte[] = {68, 69, 70};
    static const char* deutsch[] = {"Aktuelle Einstellungen als Text-Standard festlegen?",
                                    "Aktuelle Einstellungen als Bild-Standard festlegen?",
                                    "Aktuelle Einstellungen als PDF-Standard festlegen?"};
    const int i = static_cast<int>(art);
    if (!Frage(tx(texte[i], deutsch[i])))
        return;
    shell::UserIni().WriteString(Abschnitt, StandardSchluessel[i], cp(QString::fromStdString(doc_.Voreinstellung)));
    zeigeStandards();
}

void TBildEinrichten::zeigeStandards()
{
    for (int i = 0; i < 3; ++i)
        standardSchild_[i]->setText(ut(shell::UserIni().ReadString(Abschnitt, StandardSchluessel[i], VoreinstellungAutomatisch)));
}

QString TBildEinrichten::StandardText(TStandard art) const
{
    return standardSchild_[static_cast<int>(art)]->text();
}

void TBildEinrichten::VoreinstellungLesen(const QString& name)
{
    laden_ = true;
    const std::filesystem::path datei = VoreinstellungsDatei(shell::UserOrdner(), cp(name));
    const bool automatisch = name.compare(QString::fromLatin1(VoreinstellungAutomatisch), Qt::CaseInsensitive) == 0;
    // "Automatisch" has no file: a name that does not exist reads every default.
    platform::IniDatei ini(automatisch ? std::filesystem::path() : datei);
    doc_.Voreinstellung = name.toStdString();
    voreinstellungName_->setText(name);
    for (QListWidget* liste : {voreinstellungen_, voreinstellungen2_}) {
        const auto t = liste->findItems(name, Qt::MatchExactly);
        if (!t.isEmpty())
            liste->setCurrentItem(t.first());
    }
    wendeAn(LeseVoreinstellung(ini, doc_.Art, doc_.Stand(cp(QPrinterInfo::defaultPrinterName()))));
}

void TBildEinrichten::wendeAn(const TDruckVoreinstellung& v)
{
    laden_ = true;
    // Printer, bin, paper and orientation: what the printer offers.
    WaehleDrucker(ut(v.Drucker));
    if (v.Papierquelle >= 0 && v.Papierquelle < papierquelle_->count()) {
        papierquelle_->setCurrentIndex(v.Papierquelle);
        papierquelleCode_ = papierquelle_->currentData().toString();
    }
    for (int i = 0; i < papier_->count(); ++i) {
        const int id = papier_->item(i)->data(Qt::UserRole).toInt();
        if (papierCode(id) == v.Seitenformat) {
            papier_->setCurrentRow(i);
            break;
        }
    }
    leseDruckerGeometrie();
    if (papier_->currentItem() && papier_->currentItem()->data(Qt::UserRole).toInt() == -2) {
        doc_.Seite.Width = v.SeiteBreite > 0 ? v.SeiteBreite : doc_.Seite.Width;
        doc_.Seite.Length = v.SeiteHoehe > 0 ? v.SeiteHoehe : doc_.Seite.Length;
    }
    SetzeLage(v.Papierformat == "Hoch" ? TLage::Hoch : v.Papierformat == "Quer" ? TLage::Quer : TLage::Auto);
    // The rest is the document's.
    TDruckDokument neu = doc_;
    neu.KopfSchrift = v.Kopf;
    neu.KopfSchrift.Name = ut(v.Kopf.Name).toStdString();
    MissKopfzeile(neu);
    doc_.KopfZeileMm = neu.KopfZeileMm;
    doc_.WendeAn(v);
    streckBild_ = QImage();
    zeigeDokument();
    hintergrundDatei_->setText(QString::fromStdString(doc_.Hintergrundbild));
    ladeHintergrund(true);
    laden_ = false;
    nachAenderung(false);
}

void TBildEinrichten::zeigeDokument()
{
    const bool alt = std::exchange(laden_, true);
    kopien_->setValue(doc_.Kopien);
    sortieren_->setChecked(doc_.Sortieren);
    textSchrift_->setText(QString::fromStdString(doc_.TextSchrift.Name));
    textGroesse_->setValue(doc_.TextSchrift.Size);
    kopfSchrift_->setText(QString::fromStdString(doc_.KopfSchrift.Name));
    kopfGroesse_->setValue(doc_.KopfSchrift.Size);
    // The buttons write back what the document holds already.
    const int textAusrichtung = doc_.TextAusrichtung, kopfAusrichtung = doc_.KopfAusrichtung;
    textAusrichtung_->button(textAusrichtung)->setChecked(true);
    kopfAusrichtung_->button(kopfAusrichtung)->setChecked(true);
    laufweite_->setValue(doc_.Laufweite);
    laufhoehe_->setValue(doc_.Laufhoehe);
    kopfAktiv_->setChecked(doc_.KopfAktiv);
    kopfText_->setText(QString::fromStdString(doc_.KopfText));
    kopfDrehen_->setCurrentIndex(doc_.KopfDrehen);
    checkBoxSV_->setChecked(doc_.Seitenverhaeltnis);
    rahmen_->setChecked(doc_.Rahmen);
    optimiert_->setChecked(doc_.Optimiert);
    qualitaet_->setCurrentIndex(doc_.Qualitaet);
    hintergrundAn_->setChecked(doc_.HintergrundAktiv);
    laden_ = alt;
}

void TBildEinrichten::waehleSchrift(bool kopf)
{
    bool ok = false;
    TDruckSchrift& schrift = kopf ? doc_.KopfSchrift : doc_.TextSchrift;
    const QFont neu = SchriftWahl ? SchriftWahl(SchriftAus(schrift), ok) : QFontDialog::getFont(&ok, SchriftAus(schrift), this);
    if (!ok)
        return;
    schrift.Name = neu.family().toStdString();
    schrift.Size = std::max(1, neu.pointSize());
    schrift.Bold = neu.bold();
    schrift.Italic = neu.italic();
    schrift.Underline = neu.underline();
    schrift.StrikeOut = neu.strikeOut();
    MissKopfzeile(doc_);
    const bool alt = std::exchange(laden_, true);
    (kopf ? kopfSchrift_ : textSchrift_)->setText(neu.family());
    (kopf ? kopfGroesse_ : textGroesse_)->setValue(schrift.Size);
    laden_ = alt;
    nachAenderung(false);
}

void TBildEinrichten::ladeHintergrund(bool leise)
{
    const QString name = hintergrundDatei_->text();
    doc_.Hintergrundbild = name.toStdString();
    hintergrund_ = QImage();
    if (!name.isEmpty() && QFileInfo::exists(name)) {
        try {
            hintergrund_ = LadeHintergrundbild(doc_.Hintergrundbild);
        } catch (...) {
            if (!leise)
                throw;
            platform::AusnahmeEinmalBerichten("TBildEinrichten.LadeHintergrundbild");
        }
    } else if (!name.isEmpty() && !leise) {
        Meldung(tx(81, "Die Datei \"%s\" Existiert nicht!").replace(QStringLiteral("%s"), name));
    }
    streckBild_ = QImage();
    SetzePaintBoxBildStretch();
    anzeige_->update();
}

} // namespace veltocam::print
