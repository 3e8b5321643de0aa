/*
 * Puts buttons, menus, keys and a zoom box around a TBildFlaeche and translates them into its
 * zoom, turn, save and copy calls. The box text and the model's OptimalModus together say which
 * zoom is wanted, and SetzeZoom() carries it out; stepwise zooming goes to ZoomUmAnker() directly.
 * Resizing, wheel notches and the plus and minus keys are collected by single-shot timers, so a
 * burst of them costs few renders. Saving works on dateiName_ and a size number from 1 to 3 that
 * runs unchanged from the menus to BildFuerGroesse(). The surface must exist before its context
 * menu is built.
 */
#include "print/picture_view.h"

#include "components/language.h"
#include "components/window_teardown.h"
#include "drawing/preview/freeimage_writer.h"
#include "drawing/tdxf.h"
#include "print/canvas/picture_file_names.h"
#include "print/picture_surface.h"
#include "shell/error_report.h"
#include "shell/help_window.h"
#include "shell/picture_handover.h"
#include "shell/placement.h"
#include "shell/settings_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <filesystem>

namespace veltocam::print {

namespace {

// The section of the user settings that holds the window bounds and check boxes; under another
// name the stored values would no longer be found.
constexpr const char* AbschnittBildAnsicht = "Einstellungen-Bild-Ansicht";
constexpr int HilfeBildAnsicht = 5811;

std::filesystem::path AlsPfad(const QString& name)
{
    return std::filesystem::path(name.toStdString());
}

QString NurName(const QString& datei)
{
    return QString::fromStdString(AlsPfad(datei).filename().string());
}

} // namespace

TBildAnsicht::TBildAnsicht(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("BildAnsicht"));
    setWindowTitle(QStringLiteral("Bild-Ansicht"));
    setMinimumSize(678, 100);
    baue();
    // setChecked() sends no clicked signal, so restoring the stored state does not set off the
    // render that a click on the box does.
    optimiert_->setChecked(shell::UserIni().ReadBool(AbschnittBildAnsicht, "Optimiert", true));
    posUndGroesse_->setChecked(shell::Einstellungen().BildAnsichtPosUndGroeseMerken);
    shell::SetzeFensterHilfe(this, HilfeBildAnsicht);
    // Comes after baue(), when the widgets and their object names exist.
    components::SpracheBeimErzeugen(this);
}

TBildAnsicht::~TBildAnsicht()
{
    // No field or timer of the window runs on it once it is half gone.
    components::FensterAbbauBeginnen(*this);
}

QString TBildAnsicht::tx(int n, const char* deutsch) const
{
    return components::GetSprachText(this, n, QString::fromUtf8(deutsch));
}

void TBildAnsicht::aktion(QObject* sender, const std::function<void()>& rumpf)
{
    // The common way in for the window's handlers: the body runs inside the error report with the
    // object that sent the signal. The constant true only satisfies the callback's return type.
    shell::MitFehlerbericht(sender, [&] {
        rumpf();
        return true;
    });
}

QPushButton* TBildAnsicht::knopf(QHBoxLayout* leiste, const char* name, const QString& text, const QString& hinweis,
                                 const std::function<void()>& rumpf)
{
    auto* k = new QPushButton(text, this);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(hinweis);
    // A click leaves the keyboard focus where it is, so the surface goes on getting the zoom keys
    // after a button was used.
    k->setFocusPolicy(Qt::NoFocus);
    leiste->addWidget(k);
    // An empty body connects nothing. The two save buttons use this, since their handlers need the
    // finished button to place the size menu under it.
    if (rumpf)
        connect(k, &QPushButton::clicked, this, [this, k, rumpf] { aktion(k, rumpf); });
    return k;
}

void TBildAnsicht::baue()
{
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);
    haupt->setSpacing(2);
    auto* leiste = new QHBoxLayout;
    haupt->addLayout(leiste);
    baueZoomBox(leiste);
    optimal_ = knopf(leiste, "BitBtn5", QStringLiteral("&Optimal"), QStringLiteral("Komplettes Bild zeigen"), [this] { Optimal(); });
    original_ = knopf(leiste, "BitBtn6", QStringLiteral("100 %"), QStringLiteral("Bild in Originalgr\u00f6\u00dfe zeigen"),
                      [this] { Original(); });
    rein_ = knopf(leiste, "BitBtn7", QStringLiteral("+"), QStringLiteral("Vergr\u00f6\u00dfern (\"+\" Taste)"),
                  [this] { ZoomSchritt(true); });
    raus_ = knopf(leiste, "BitBtn8", QStringLiteral("-"), QStringLiteral("Verkleinern (\"-\" Taste)"),
                  [this] { ZoomSchritt(false); });
    zentrieren_ = knopf(leiste, "BitBtn2", QStringLiteral("Zentrieren"), QStringLiteral("Zentrieren"), [this] { Zentrieren(); });
    drehen_ = knopf(leiste, "BitBtn3", QStringLiteral("Drehen"),
                    QStringLiteral("Ansicht um 90\u00b0 nach rechts Drehen, mit Shift nach links"),
                    [this] { Drehen(QApplication::keyboardModifiers() & Qt::ShiftModifier); });
    druck_ = knopf(leiste, "DruckAusg", QStringLiteral("Drucken"), QStringLiteral("Bild auf Drucker ausgeben"),
                   [this] { DruckAusgClick(); });
    baueSichern(leiste);
    haupt->addLayout(baueZweiteZeile());
    leiste->addStretch(1);
    beenden_ = knopf(leiste, "BitBtn1", QStringLiteral("&Beenden"), QStringLiteral("Fenster schlie\u00dfen"), [this] { close(); });
    // From here on the order matters: baueKontextMenue() hands its menu to the surface. The
    // buttons above refer to the surface only inside their handlers, which run later.
    baueFlaeche();
    haupt->addWidget(flaeche_, 1);
    baueKontextMenue();
    auto* statusZeile = new QStatusBar(this);
    statusZeile->setObjectName(QStringLiteral("StatusBar"));
    statusZeile->setSizeGripEnabled(false);
    status_ = new QLabel(this);
    status_->setMinimumWidth(400);
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("StatusPosition"));
    statusZeile->addWidget(status_);
    statusZeile->addWidget(position_, 1);
    haupt->addWidget(statusZeile);
    // "&Direkthilfe" on the buttons, boxes and check boxes.
    hilfeMenue_ = new QMenu(this);
    hilfeMenue_->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* direkt = hilfeMenue_->addAction(QStringLiteral("&Direkthilfe"));
    direkt->setObjectName(QStringLiteral("Direkthilfe1"));
    // contextMenuEvent() stores the help context before it opens this menu; the handler reads it
    // when the item is chosen.
    connect(direkt, &QAction::triggered, this, [this] { aktion(this, [this] { shell::HilfeKontextOeffnen(direktHilfeKontext_); }); });
    baueTimer();
}

void TBildAnsicht::baueZoomBox(QHBoxLayout* leiste)
{
    auto* zoomLabel = new QLabel(QStringLiteral("Zoo&m in %"), this);
    zoomLabel->setObjectName(QStringLiteral("Label60"));
    leiste->addWidget(zoomLabel);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
    zoomBox_->setEditable(true);
    // Typed numbers are applied but not added to the list. Only zoomBoxGewaehlt() adds entries,
    // for pixel sizes.
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->setToolTip(QStringLiteral("Zoom-Faktor in %"));
    zoomBox_->addItem(QStringLiteral("Optimal"));
    for (int z : {2, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 200, 250, 300, 350, 400, 500})
        zoomBox_->addItem(QString::number(z));
    zoomBox_->addItems({QStringLiteral("px-b"), QStringLiteral("px-h")});
    zoomBox_->setMaxVisibleItems(23);
    zoomBox_->setEditText(QStringLiteral("100"));
    zoomBox_->setMinimumWidth(90);
    // A right click on the box offers the direct help, not the edit's own menu.
    zoomBox_->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    zoomBox_->installEventFilter(this);
    zoomLabel->setBuddy(zoomBox_);
    leiste->addWidget(zoomBox_);
    // activated comes only from a choice by the user. zoomBoxGewaehlt() can therefore change the
    // current index without calling itself again.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) { aktion(zoomBox_, [this, i] { zoomBoxGewaehlt(i); }); });
    // Enter or leaving the box applies a typed zoom; typing alone does not.
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        aktion(zoomBox_, [this] {
            if (zoomBox_->currentText() == letzterZoomText_)
                return;
            // The fit mode goes before the text in SetzeZoom(), so a typed number would be ignored
            // while it is on. A typed "Optimal" switches it on again there.
            flaeche_->Modell().OptimalModus = false;
            SetzeZoom();
        });
    });
}

void TBildAnsicht::baueSichern(QHBoxLayout* leiste)
{
    // The size choice under both save buttons: the sizes of the context menu's save items.
    popupMenuBS_ = new QMenu(this);
    popupMenuBS_->setObjectName(QStringLiteral("PopupMenuBS"));
    auto groesseWaehlen = [this](QPushButton* k) {
        // Filled anew at each opening, so the items carry the texts that the context menu's
        // actions have at that time, for instance after a change of language. Those actions are
        // created later than this function, but before it can be called.
        popupMenuBS_->clear();
        for (int i = 0; i < 3; ++i)
            popupMenuBS_->addAction(sichernAktionen_[i]->text())->setData(i + 1);
        popupMenuBS_->addSeparator();
        popupMenuBS_->addAction(tx(41, "Abbruch"))->setData(0);
        // When set, this callback makes the choice in place of the popup; it gets the filled menu
        // and returns the size number.
        if (GroesseWahl)
            return GroesseWahl(popupMenuBS_);
        QAction* a = popupMenuBS_->exec(k->mapToGlobal(QPoint(2, k->height() + 1)));
        // A menu closed without a choice gives no action and counts as 0, like "Abbruch"; the
        // callers save only for 1 to 3.
        return a ? a->data().toInt() : 0;
    };
    sichern_ = knopf(leiste, "VorschauSichern", QStringLiteral("Sichern"), QStringLiteral("Sichert das Bild"), nullptr);
    sichernAls_ = knopf(leiste, "VorschauSichernAls", QStringLiteral("Sichern als"),
                        QStringLiteral("Sichert das Bild mit neuen Namen/Typ"), nullptr);
    connect(sichern_, &QPushButton::clicked, this, [this, groesseWaehlen] {
        aktion(sichern_, [&] {
            const int g = groesseWaehlen(sichern_);
            if (g >= 1 && g <= 3)
                Sichern(g);
        });
    });
    connect(sichernAls_, &QPushButton::clicked, this, [this, groesseWaehlen] {
        aktion(sichernAls_, [&] {
            const int g = groesseWaehlen(sichernAls_);
            if (g >= 1 && g <= 3)
                SichernAls(g);
        });
    });
    // Stays off until SichernAls() has settled a file name; the matching context menu items are
    // switched together with it.
    sichern_->setEnabled(false);
}

QHBoxLayout* TBildAnsicht::baueZweiteZeile()
{
    auto* groessen2 = new QHBoxLayout;
    auto schild = [this, groessen2](const char* name, const QString& text, const QString& hinweis) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setToolTip(hinweis);
        groessen2->addWidget(l);
        return l;
    };
    schild("Label1", QStringLiteral("Original Aufl\u00f6sung:"), {});
    bildGroesse_ = schild("LabelBildGroese", {}, QStringLiteral("Original Aufl\u00f6sung"));
    schild("Label2", QStringLiteral("Aktueller Zoom:"), {});
    bildGroesseAkt_ = schild("LabelBildGroeseAkt", {}, QStringLiteral("Aufl\u00f6sung des Bildes vom aktuellen Zoom"));
    groessen2->addStretch(1);
    schild("LabelJpegQ", QStringLiteral("JPEG %"), {});
    jpegQ_ = new QComboBox(this);
    jpegQ_->setObjectName(QStringLiteral("ComboBoxJpegQ"));
    jpegQ_->setToolTip(QStringLiteral("JPEG Qualit\u00e4t beim Sichern"));
    for (const char* q : JpegQualitaeten)
        jpegQ_->addItem(QString::fromLatin1(q));
    jpegQ_->setCurrentIndex(JpegQualitaetStart);
    jpegQ_->installEventFilter(this);
    groessen2->addWidget(jpegQ_);
    autoKopie_ = new QCheckBox(QStringLiteral("Auto-Kopie"), this);
    autoKopie_->setObjectName(QStringLiteral("CheckBoxAutoKopie"));
    autoKopie_->setToolTip(QStringLiteral("Automatische Kopie erstellen beim Sichern"));
    autoKopie_->setChecked(true);
    groessen2->addWidget(autoKopie_);
    optimiert_ = new QCheckBox(QStringLiteral("Optimiert"), this);
    optimiert_->setObjectName(QStringLiteral("CheckBoxO"));
    optimiert_->setToolTip(QStringLiteral("Bild Rendern"));
    groessen2->addWidget(optimiert_);
    // Before the window is shown there is no laid-out surface to render; the timer started by the
    // first show does it then.
    connect(optimiert_, &QCheckBox::clicked, this, [this] {
        aktion(optimiert_, [this] {
            if (isVisible())
                flaeche_->SetzePaintBoxBildStretch(); // drawings render alike either way
        });
    });
    bittiefe_ = new QComboBox(this);
    bittiefe_->setObjectName(QStringLiteral("ComboBoxBittiefe"));
    bittiefe_->addItems({QStringLiteral("32"), QStringLiteral("24"), QStringLiteral("16"), QStringLiteral("15"),
                         QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("1")});
    bittiefe_->setCurrentIndex(1);
    bittiefe_->installEventFilter(this);
    groessen2->addWidget(bittiefe_);
    // A drawing is always rendered in the screen's format: a choice renders it again as it is.
    connect(bittiefe_, &QComboBox::activated, this, [this] { aktion(bittiefe_, [this] { flaeche_->SetzePaintBoxBildStretch(); }); });
    posUndGroesse_ = new QCheckBox(QStringLiteral("Pos und Gr\u00f6\u00dfe"), this);
    posUndGroesse_->setObjectName(QStringLiteral("CheckBox1"));
    posUndGroesse_->setToolTip(QStringLiteral("Fensterposition und Gr\u00f6\u00dfe beim Schlie\u00dfen merken"));
    groessen2->addWidget(posUndGroesse_);
    return groessen2;
}

void TBildAnsicht::baueFlaeche()
{
    flaeche_ = new TBildFlaeche(this);
    // The surface sends this from inside its own zoom methods, also during a fit. SetzeZoom()
    // therefore sets the fit mode again once Einpassen() has returned.
    connect(flaeche_, &TBildFlaeche::ZoomAngezeigt, this, [this](const QString& t) {
        zoomBox_->setEditText(t);
        flaeche_->Modell().OptimalModus = false;
    });
    connect(flaeche_, &TBildFlaeche::ZoomUmschalten, this, [this] {
        aktion(flaeche_, [this] { flaeche_->Modell().OptimalModus ? Original() : Optimal(); });
    });
    connect(flaeche_, &TBildFlaeche::Position, this, [this](const QString& t) { position_->setText(t); });
    connect(flaeche_, &TBildFlaeche::BildGroesse, this, [this](const QString& t) { bildGroesseAkt_->setText(t); });
    connect(flaeche_, &TBildFlaeche::ZoomRad, this, [this](bool rein) {
        // Notches are only counted, up and down, and each one restarts the timer. Three quick
        // notches inwards leave 3 in the counter and end in a single render.
        zoomTastenZaehler_ += rein ? 1 : -1;
        zoomTastenTimer_->start();
    });
}

void TBildAnsicht::baueKontextMenue()
{
    popupMenuB_ = new QMenu(this);
    popupMenuB_->setObjectName(QStringLiteral("PopupMenuB"));
    auto eintrag = [this](QMenu* m, const char* name, const QString& text, const QString& hinweis,
                          const std::function<void()>& rumpf) {
        QAction* a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hinweis);
        connect(a, &QAction::triggered, this, [this, rumpf] { aktion(this, rumpf); });
        return a;
    };
    eintrag(popupMenuB_, "ZoomOptimal1", QStringLiteral("Zoom Optimal"), QStringLiteral("an Fenstergr\u00f6\u00dfe angleichen"), [this] { Optimal(); });
    eintrag(popupMenuB_, "ZoomOriginal1", QStringLiteral("Zoom Original"), QStringLiteral("in Originalgr\u00f6\u00dfe zeigen"), [this] { Original(); });
    eintrag(popupMenuB_, "ZoomVergroessern1", QStringLiteral("Zoom Vergr\u00f6\u00dfern"), {}, [this] { ZoomSchritt(true); });
    eintrag(popupMenuB_, "ZoomVerkleinern1", QStringLiteral("Zoom Verkleinern"), {}, [this] { ZoomSchritt(false); });
    popupMenuB_->addSeparator();
    eintrag(popupMenuB_, "MenuItem5", QStringLiteral("Bild Zoom kopieren"),
            QStringLiteral("Kopiert das ganze Bild, in aktueller Zoom Gr\u00f6\u00dfe, in die Zwischenablage"), [this] { BildZoomKopieren(); });
    eintrag(popupMenuB_, "MenuItem6", QStringLiteral("Bild Ansicht kopieren"),
            QStringLiteral("Kopiert die aktuelle Ansicht in die Zwischenablage"), [this] { BildAnsichtKopieren(); });
    popupMenuB_->addSeparator();
    const char* sichernNamen[] = {"SichernaktuellerZoom1", "SichernaktuelleAnsicht1", "SichernOriginalGre1"};
    const char* groessen[] = {"Sichern aktuelle Zoom Gr\u00f6\u00dfe", "Sichern aktuelle sichtbare Ansicht",
                              "Sichern Original Gr\u00f6\u00dfe"};
    // The list index plus one is the size number, so the order of names, texts and actions must
    // stay that of BildFuerGroesse(): current zoom, visible part, own size. baueSichern() numbers
    // the same list in the same way.
    for (int i = 0; i < 3; ++i)
        sichernAktionen_ << eintrag(popupMenuB_, sichernNamen[i], QString::fromUtf8(groessen[i]), {}, [this, i] { Sichern(i + 1); });
    for (QAction* a : sichernAktionen_)
        a->setEnabled(false);
    popupMenuB_->addSeparator();
    const char* alsNamen[] = {"SichernalsaktuellerZoom1", "SichernalsaktuelleAnsicht1", "SichernalsOriginalGre1"};
    const char* alsTexte[] = {"Sichern als aktuelle Zoom Gr\u00f6\u00dfe", "Sichern als... aktuelle sichtbare Ansicht",
                              "Sichern als... Original Gr\u00f6\u00dfe"};
    for (int i = 0; i < 3; ++i)
        eintrag(popupMenuB_, alsNamen[i], QString::fromUtf8(alsTexte[i]), {}, [this, i] { SichernAls(i + 1); });
    popupMenuB_->addSeparator();
    eintrag(popupMenuB_, "Abbruch1", QStringLiteral("Abbruch"), QStringLiteral("Popup schlie\u00dfen ohne Aktion"), [] {});
    // The surface opens the menu itself when a right button is released without a selection.
    flaeche_->SetzeKontextMenue(popupMenuB_);
}

void TBildAnsicht::baueTimer()
{
    resizeTimer_ = new QTimer(this);
    resizeTimer_->setSingleShot(true);
    resizeTimer_->setInterval(50);
    connect(resizeTimer_, &QTimer::timeout, this, [this] {
        aktion(this, [this] {
            // The first run comes 50 ms after the window appears, so the picture is there quickly.
            // From then on a resize waits half a second before the fit is worked out and rendered
            // again.
            resizeTimer_->setInterval(500);
            zeigeTitel();
            SetzeZoom();
        });
    });
    zoomTastenTimer_ = new QTimer(this);
    // A single run of zoomTastenAusfuehren() works off the collected steps, because ZoomSchritt()
    // takes the pending ones of its direction along.
    zoomTastenTimer_->setSingleShot(true);
    zoomTastenTimer_->setInterval(150);
    connect(zoomTastenTimer_, &QTimer::timeout, this, [this] { aktion(this, [this] { zoomTastenAusfuehren(); }); });
}

bool TBildAnsicht::eventFilter(QObject* o, QEvent* e)
{
    // A combo box keeps its context menu event to itself: the window takes it first.
    if (e->type() == QEvent::ContextMenu && qobject_cast<QComboBox*>(o)) {
        auto* k = static_cast<QContextMenuEvent*>(e);
        // The event arrives in the box's coordinates, but contextMenuEvent() looks up the child by
        // a position in the window, so it is converted by way of the global position.
        QContextMenuEvent imFenster(k->reason(), mapFromGlobal(k->globalPos()), k->globalPos());
        contextMenuEvent(&imFenster);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TBildAnsicht::contextMenuEvent(QContextMenuEvent* e)
{
    // Over a button, box or check box: the direct help of the window.
    QWidget* ziel = childAt(e->pos());
    // childAt() gives the innermost widget. In an editable box that is its line edit, hence the
    // look at the parent. Elsewhere the event is ignored and passes on.
    if (!ziel || !(qobject_cast<QAbstractButton*>(ziel) || qobject_cast<QComboBox*>(ziel) ||
                   qobject_cast<QComboBox*>(ziel->parentWidget()))) {
        e->ignore();
        return;
    }
    direktHilfeKontext_ = HilfeBildAnsicht;
    if (DirektHilfeMenue)
        DirektHilfeMenue(hilfeMenue_);
    else
        hilfeMenue_->popup(e->globalPos());
    e->accept();
}

bool TBildAnsicht::event(QEvent* e)
{
    if (auto* s = components::SprachUmschaltenEvent::aus(e)) {
        if (components::SprachUmschaltenVorbereiten(this, *s)) {
            // These texts are plain members of the surface and not captions of widgets, so they
            // are fetched by hand with the numbers 38 to 41.
            flaeche_->AuswahlText = tx(38, "  Auswahl Breite= %s mm  H\u00f6he= ");
            flaeche_->AuswahlMenueTexte[0] = tx(39, "Zoom Auswahl");
            flaeche_->AuswahlMenueTexte[1] = tx(40, "Kopieren Auswahl");
            flaeche_->AuswahlMenueTexte[2] = tx(41, "Abbruch");
        }
        return true;
    }
    if (e->type() == QEvent::StatusTip) {
        status_->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QWidget::event(e);
}

// ---- hand-over ----

void TBildAnsicht::SetzeDateiName(const QString& datei)
{
    // The name serves the title and as the suggestion in SichernAls(). Setting it does not enable
    // saving under it.
    dateiName_ = datei;
    zeigeTitel();
}

void TBildAnsicht::SetzeBild(std::shared_ptr<drawing::TDxf> bild)
{
    // The sizes are read before std::move empties the pointer. Without a picture they are 0 x 0,
    // which the zoom methods turn away. Nothing is rendered yet.
    const int b = bild ? bild->GetWidth() : 0;
    const int h = bild ? bild->GetHeight() : 0;
    flaeche_->SetzeBild(std::move(bild), b, h);
}

void TBildAnsicht::SetzeGroessenText(const QString& text)
{
    bildGroesse_->setText(text);
}

void TBildAnsicht::SetzeAnfangsGroesse(int breite, int hoehe)
{
    // The same picture is handed over again with another own size, to which zoom percentages then
    // refer. The parameter holds its own share of the picture while the model's pointer is
    // replaced.
    flaeche_->SetzeBild(flaeche_->Bild(), breite, hoehe);
}

void TBildAnsicht::AnsichtZuruecksetzen()
{
    // Turns right until upright: from 90 that takes three turns, by way of 180 and 270. Only the
    // angle and sizes of the model change; a later SetzeZoom() brings the view into line.
    while (flaeche_->Winkel() != 0)
        flaeche_->Drehe(false);
}

void TBildAnsicht::SetzePaintBoxBild()
{
    // A drawing needs no preparation: it is rendered at the surface size when shown.
}

// ---- showing, closing, settings ----

void TBildAnsicht::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Hiding and showing the window again keeps its position and zoom.
    if (gezeigt_)
        return;
    gezeigt_ = true;
    shell::LeseFensterGrenzen(*this, shell::UserIni(), AbschnittBildAnsicht, minimumSize(), true);
    flaeche_->setFocus();
    // The first picture is always fitted. The work is left to the timer, so that the restored
    // bounds have reached the layout before the client area is measured.
    flaeche_->Modell().OptimalModus = true;
    resizeTimer_->setInterval(50);
    resizeTimer_->start();
}

void TBildAnsicht::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A running timer is not restarted, unlike the one for zoom steps. While the window edge is
    // being dragged the picture is thus refitted about every half second, not only at the end.
    // With a fixed zoom nothing needs refitting.
    if (flaeche_->Modell().OptimalModus && !resizeTimer_->isActive())
        resizeTimer_->start();
}

void TBildAnsicht::closeEvent(QCloseEvent* e)
{
    auto& ini = shell::UserIni();
    shell::Einstellungen().BildAnsichtPosUndGroeseMerken = posUndGroesse_->isChecked();
    // The bounds and "Optimiert" are stored only when the box is ticked; otherwise the earlier
    // values stay in the settings.
    if (posUndGroesse_->isChecked()) {
        shell::SchreibeFensterGrenzen(*this, ini, AbschnittBildAnsicht);
        ini.WriteBool(AbschnittBildAnsicht, "Optimiert", optimiert_->isChecked());
    }
    // Written in either case, since an unticked box has to be remembered too.
    ini.WriteBool(AbschnittBildAnsicht, "PosUndGroeseMerken", posUndGroesse_->isChecked());
    e->accept();
}

void TBildAnsicht::zeigeTitel()
{
    if (dateiName_.isEmpty())
        return;
    // Cut in the middle, so the start of the path and the file name at its end both stay readable.
    // At a width of 678 the text gets 578 pixels, and never less than 50. The resize timer calls
    // this again for the new width.
    setWindowTitle(fontMetrics().elidedText(dateiName_, Qt::ElideMiddle, std::max(50, width() - 100)));
}

// ---- zoom ----

QStringList TBildAnsicht::BildDateiFilter() const
{
    // Entries 11 and 12 are the two kinds of icons.
    return {tx(50, "Alle Bilder") + QStringLiteral(" (*.JPG *.JPEG *.JPE *.JFIF *.BMP *.PNG *.TIF *.TIFF *.J2K *.ICO)"),
            QStringLiteral("JPEG (*.JPG *.JPEG *.JPE *.JFIF)"),
            QStringLiteral("Bitmaps (*.BMP)"),
            QStringLiteral("PNG (*.PNG)"),
            QStringLiteral("TIFF (*.TIF *.TIFF)"),
            QStringLiteral("JPEG 2000 (*.J2K)"),
            QStringLiteral("GIF (*.GIF)"),
            QStringLiteral("Targa (*.TGA)"),
            QStringLiteral("Portable Pixmap (*.PPM)"),
            tx(51, "Alle Dateien") + QStringLiteral(" (*)"),
            tx(52, "Symbole Transparent") + QStringLiteral(" (*.ICO)"),
            tx(53, "Symbole nicht Transparent") + QStringLiteral(" (*.ICO)")};
}

bool TBildAnsicht::OptimalModus() const
{
    return flaeche_->Modell().OptimalModus;
}

QString TBildAnsicht::ZoomBoxText() const
{
    return zoomBox_->currentText();
}

void TBildAnsicht::SetzeZoomBoxText(const QString& text)
{
    // Changes the text only; the zoom follows with the next SetzeZoom().
    zoomBox_->setEditText(text);
}

void TBildAnsicht::SetzeZoom()
{
    // Remembered so that leaving the box with an unchanged text does not apply and render the same
    // zoom again. It is taken before the fit, which puts its own number into the box.
    letzterZoomText_ = zoomBox_->currentText();
    const QString text = zoomBox_->currentText().trimmed();
    if (flaeche_->Modell().OptimalModus || text == QStringLiteral("Optimal")) {
        // The order counts: Einpassen() reports its zoom through ZoomAngezeigt, whose handler
        // clears the mode. Setting it after the call is what keeps later resizes fitting the
        // picture.
        flaeche_->Modell().OptimalModus = false;
        flaeche_->Einpassen();
        flaeche_->Modell().OptimalModus = true;
        return;
    }
    if (text.startsWith(QStringLiteral("px-"))) {
        // For "px-b 400" the first four characters go and 400 is the width; "px-h 400" gives the
        // height. A bare "px-b" yields 0, which SetzePixelGroesse() ignores.
        flaeche_->SetzePixelGroesse(text.mid(4).trimmed().toInt(), text.startsWith(QStringLiteral("px-b")));
        return;
    }
    bool zahl = false;
    const double z = text.toDouble(&zahl);
    if (zahl && z > 0)
        flaeche_->SetzeZoomProzent(z);
}

void TBildAnsicht::zoomBoxGewaehlt(int index)
{
    const QString text = zoomBox_->itemText(index);
    if (text == QStringLiteral("px-b") || text == QStringLiteral("px-h")) {
        const bool breite = text == QStringLiteral("px-b");
        QString wert;
        // Cancelling, or a number that is not above zero, leaves before the fit mode or the zoom
        // is touched.
        if (!shell::InputQuery(tx(12, "Pixel Eingabedialog"),
                               breite ? tx(13, "Bitte Zoom breite in Pixel eingeben!") : tx(15, "Bitte Zoom H\u00f6he in Pixel eingeben!"),
                               wert) ||
            wert.trimmed().toInt() <= 0)
            return;
        // The entry keeps the number behind the prefix, so choosing it again later no longer
        // matches the bare "px-b" and applies the size without asking.
        const QString eintrag = text + QStringLiteral(" ") + wert.trimmed();
        zoomBox_->addItem(eintrag);
        zoomBox_->setCurrentIndex(zoomBox_->count() - 1);
    }
    // Compares the item that was chosen, while SetzeZoom() reads the box's current text, which for
    // a pixel size is the entry just added.
    flaeche_->Modell().OptimalModus = text == QStringLiteral("Optimal");
    SetzeZoom();
}

void TBildAnsicht::Optimal()
{
    zoomBox_->setEditText(QStringLiteral("Optimal"));
    flaeche_->Modell().OptimalModus = true;
    SetzeZoom();
    flaeche_->setFocus();
}

void TBildAnsicht::Original()
{
    // Both halves of the wanted zoom are set before SetzeZoom(): with the fit mode still on, the
    // 100 would have no effect.
    zoomBox_->setEditText(QStringLiteral("100"));
    flaeche_->Modell().OptimalModus = false;
    SetzeZoom();
    flaeche_->setFocus();
}

void TBildAnsicht::ZoomSchritt(bool rein)
{
    // The picture point under the pointer stays in place while zooming. If the pointer is outside
    // the viewport, for example on the "+" button, the middle of the client area takes its part.
    const QPoint zeiger = flaeche_->viewport()->mapFromGlobal(QCursor::pos());
    const QPoint anker = flaeche_->viewport()->rect().contains(zeiger) && zeiger.x() > 0 && zeiger.y() > 0
                             ? zeiger
                             : QPoint(flaeche_->ClientBreite() / 2, flaeche_->ClientHoehe() / 2);
    bool zahl = false;
    // "Optimal" and entries such as "px-b 400" are not numbers; the step then starts from the zoom
    // the surface really has.
    double z = zoomBox_->currentText().toDouble(&zahl);
    if (!zahl)
        z = flaeche_->AktZoom();
    // One step for the call itself, then the waiting ones. With 3 collected steps
    // zoomTastenAusfuehren() takes one off and calls this; the loop below takes the other 2, and
    // the picture is rendered once for all three.
    z = rein ? ZoomSchrittRein(z) : ZoomSchrittRaus(z);
    // Pending steps of the same direction are taken at once.
    while (rein && zoomTastenZaehler_ > 0) {
        z = ZoomSchrittRein(z);
        --zoomTastenZaehler_;
    }
    while (!rein && zoomTastenZaehler_ < 0) {
        z = ZoomSchrittRaus(z);
        ++zoomTastenZaehler_;
    }
    zoomBox_->setEditText(QString::fromStdString(ZoomText(z)));
    flaeche_->Modell().OptimalModus = false;
    flaeche_->ZoomUmAnker(z, anker);
    flaeche_->setFocus();
}

void TBildAnsicht::zoomTastenAusfuehren()
{
    // Steps in opposite directions have already cancelled out in the counter; at 0 nothing
    // happens.
    if (zoomTastenZaehler_ > 0) {
        --zoomTastenZaehler_;
        ZoomSchritt(true);
    } else if (zoomTastenZaehler_ < 0) {
        ++zoomTastenZaehler_;
        ZoomSchritt(false);
    }
}

void TBildAnsicht::Zentrieren()
{
    flaeche_->Zentrieren();
    flaeche_->setFocus();
}

void TBildAnsicht::Drehen(bool links)
{
    flaeche_->Drehe(links);
    // Width and height have changed places in the model. In fit mode this fits the turned picture,
    // otherwise it applies the text of the box again; either way it is rendered.
    SetzeZoom();
    flaeche_->viewport()->update();
    flaeche_->setFocus();
}

void TBildAnsicht::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_B:
        close();
        return;
    case Qt::Key_M:
        zoomBox_->setFocus();
        return;
    case Qt::Key_O:
        aktion(this, [this] { Optimal(); });
        return;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        // A key held down keeps restarting the timer, so its repeats are gathered like the notches
        // of the wheel.
        zoomTastenZaehler_ += e->key() == Qt::Key_Plus ? 1 : -1;
        zoomTastenTimer_->start();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

// ---- saving and copying ----

bool TBildAnsicht::SichernMoeglich() const
{
    // The state of the button is also the window's record of whether a name for saving has been
    // settled.
    return sichern_->isEnabled();
}

bool TBildAnsicht::AutoKopie() const
{
    return autoKopie_->isChecked();
}

void TBildAnsicht::SetzeAutoKopie(bool an)
{
    autoKopie_->setChecked(an);
}

void TBildAnsicht::SetzeJpegQualitaet(int index)
{
    jpegQ_->setCurrentIndex(index);
}

QString TBildAnsicht::StatusText() const
{
    // This is the position text of the pointer, not the tip shown in the label to its left.
    return position_->text();
}

void TBildAnsicht::SichernAls(int groesse)
{
    flaeche_->setFocus();
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SavePictureDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(BildDateiFilter());
    const std::filesystem::path vorschlag = VorschlagBildName(AlsPfad(dateiName_));
    // A suggestion without a folder leaves the dialog in the folder it starts with.
    if (!vorschlag.parent_path().empty())
        dialog.setDirectory(QString::fromStdString(vorschlag.parent_path().string()));
    dialog.selectFile(QString::fromStdString(vorschlag.filename().string()));
    if (shell::DateiDialogAusfuehren(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Counted from 1, so the two kinds of icons are 11 and 12; a filter that is not in the list
    // gives 0.
    filterIndex_ = static_cast<int>(BildDateiFilter().indexOf(dialog.selectedNameFilter())) + 1;
    // The new name must be in place before Sichern(), which takes the file from dateiName_ and the
    // picture type from its ending.
    dateiName_ = QString::fromStdString(BildNameMitEndung(AlsPfad(dialog.selectedFiles().front())).string());
    zeigeTitel();
    // Saving under the name is possible from now on, whether this save succeeds or not.
    sichern_->setEnabled(true);
    for (QAction* a : sichernAktionen_)
        a->setEnabled(true);
    Sichern(groesse);
}

void TBildAnsicht::Sichern(int groesse)
{
    flaeche_->setFocus();
    // Also covers a choice of 0 from a menu and a picture that has no name yet.
    if (dateiName_.isEmpty() || groesse < 1 || groesse > 3)
        return;
    const std::filesystem::path datei = AlsPfad(dateiName_);
    const QString name = NurName(dateiName_);
    const TBildSpeicherArt art = SpeicherArtNachEndung(datei);
    // A type nobody writes is told before anything is moved or written.
    if (!drawing::preview::BildFormatSchreibbar(datei)) {
        shell::MessageDlg(tx(33, "Die Datei \"%s\" konnte nicht gesichert werden!").replace(QStringLiteral("%s"), name),
                          shell::mtError, QMessageBox::Ok);
        return;
    }
    // The copy is made before the new picture is rendered or written. If it fails, the method ends
    // here.
    if (autoKopie_->isChecked()) {
        std::filesystem::path kopie;
        const std::error_code fehler =
            LegeAutoKopieAn(datei, JetztLokal(), kopie, tx(28, "-bis").toStdString());
        if (fehler) {
            // The old file stays; the new picture is not written over it.
            QApplication::beep();
            shell::MessageDlg(tx(34, "Fehler beim Erstellen der Datei! ") + name + QStringLiteral("\r\r") +
                                  QString::fromStdString(fehler.message()),
                              shell::mtError, QMessageBox::Ok);
            return;
        }
    }
    QImage bild;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The object gives the cursor back at the end of this block, also after an exception, so
        // the hourglass is gone before a message can open.
        struct Zurueck {
            ~Zurueck() { QApplication::restoreOverrideCursor(); }
        } zurueck;
        bild = flaeche_->BildFuerGroesse(groesse).convertToFormat(QImage::Format_RGB32);
    }
    std::string fehler;
    // The writer gets the raw pixels with the length of a line in bytes; the pointer belongs to
    // bild, which therefore has to live until the call returns. Only JPEG takes the chosen
    // quality, other types get 0.
    const auto ergebnis = drawing::preview::SchreibeBildDatei(
        datei, {bild.constBits(), bild.width(), bild.height(), static_cast<int>(bild.bytesPerLine())},
        art == TBildSpeicherArt::Jpeg ? jpegQ_->currentText().toInt() : 0, fehler);
    if (ergebnis == drawing::preview::TBildSchreibErgebnis::FormatUnbekannt)
        shell::MessageDlg(tx(33, "Die Datei \"%s\" konnte nicht gesichert werden!").replace(QStringLiteral("%s"), name),
                          shell::mtError, QMessageBox::Ok);
    else if (ergebnis == drawing::preview::TBildSchreibErgebnis::Fehler)
        shell::MessageDlg(tx(34, "Fehler beim Erstellen der Datei! ") + name, shell::mtError, QMessageBox::Ok);
}

void TBildAnsicht::BildZoomKopieren()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::clipboard()->setImage(flaeche_->StreckBild());
    QApplication::restoreOverrideCursor();
}

void TBildAnsicht::BildAnsichtKopieren()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Taken from the viewport as painted, so it is turned and cut off just as on the screen.
    QApplication::clipboard()->setImage(flaeche_->SichtbaresBild());
    QApplication::restoreOverrideCursor();
}

// ---- printing ----

void TBildAnsicht::DruckAusgClick()
{
    if (shell::Fabriken().BildEinrichten && !flaeche_->Bild())
        return;
    // The print set-up takes the picture turned as this view shows it.
    const std::shared_ptr<drawing::TDxf> bild = flaeche_->Bild();
    const int winkel = flaeche_->Winkel();
    shell::DruckEinrichtungZeigen(
        true,
        [&](shell::IBildEinrichten& einrichten) {
            // The picture is handed over before the angle and before the step that prepares it for
            // showing. The function refers to the local picture and angle, so it may be called
            // only while this method is running.
            shell::SetzeDruckBild(einrichten, *bild, windowTitle());
            einrichten.SetzeBildWinkel(winkel);
            einrichten.SetzeGeraetePixelFormat();
            einrichten.SetzePaintBoxBild();
        },
        "TBildAnsicht.DruckAusgClick");
    flaeche_->setFocus();
}

} // namespace veltocam::print
