/*
 * Decides where dialogs open, runs the message and input dialogs, passes on help requests and
 * keeps window bounds in a settings section. An application event filter records whether a key or
 * a mouse button came last; Platziere combines that with the reference window and the monitors and
 * leaves the arithmetic to the placement rules. The input record, the main window and the help
 * callback are shared by the whole process. The filter needs an existing application object, and
 * until SetzeHauptFormular has been called dialogs are centred on the primary monitor.
 */
#include "shell/placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include "components/language.h"
#include "shell/placement_rules.h"
#include "shell/error_report.h"
#include "shell/window_texts.h"
#include "platform/ini_file.h"

namespace veltocam::shell {

TFlexDaten* FlexDaten = nullptr;

// Built at the first call, so it can be used at any point of the start sequence.
TFlexDaten& AMyApplFlexData()
{
    static TFlexDaten daten;
    return daten;
}

namespace placement_detail {

// The clock starts at the first call, and the recorded times count from there. Being monotonic
// where the system offers it, it serves for comparing the times of key and mouse input.
QElapsedTimer& Uhr()
{
    static QElapsedTimer uhr;
    if (!uhr.isValid())
        uhr.start();
    return uhr;
}

// The QPointer becomes null when the main window is destroyed, so later placements take the branch
// without a main window instead of using a dangling pointer.
QPointer<QWidget>& Haupt()
{
    static QPointer<QWidget> haupt;
    return haupt;
}

HilfeAnzeige& Hilfe()
{
    static HilfeAnzeige anzeige = nullptr;
    return anzeige;
}

// Installed on the application object, it sees events before the objects they are meant for. It
// records the input first, then places windows that are about to appear, and passes on the base
// class's result, so that it swallows no event itself.
class EingabeFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return ImEreignis(watched, [&] {
            MerkeLetzteEingabe(event);
            // isWidgetType() is what makes the static_cast valid, as the filter also sees objects
            // that are not widgets.
            if (event->type() == QEvent::Show && watched->isWidgetType())
                Erscheint(static_cast<QWidget*>(watched));
            return QObject::eventFilter(watched, event);
        });
    }

    // Message boxes, input dialogs and file dialogs that other code opens directly are
    // placed by the same rules as the program's own, right before they appear.
    static void Erscheint(QWidget* w)
    {
        // Child widgets get Show events too and must stay where their layout put them. A
        // TMeldungsDialog has been placed before exec(), perhaps at coordinates the caller asked
        // for, which a second placement would overwrite.
        if (!w->isWindow() || qobject_cast<TMeldungsDialog*>(w))
            return;
        // Critical boxes are kept away from the mouse, just as Meldung does for mtError.
        if (auto* box = qobject_cast<QMessageBox*>(w))
            PlatziereDialog(box, box->icon() != QMessageBox::Critical);
        else if (qobject_cast<QInputDialog*>(w))
            PlatziereDialog(w, true);
        else if (qobject_cast<QFileDialog*>(w))
            ZentriereDateiDialog(w, true);
    }
};

// Takes the full monitor areas, including space used by task bars, in the order Qt lists the
// screens.
std::vector<QRect> Monitore()
{
    std::vector<QRect> monitore;
    for (QScreen* s : QGuiApplication::screens())
        monitore.push_back(s->geometry());
    return monitore;
}

// Falls back to the primary screen for a null widget, and to a fixed rectangle if there is no
// screen at all, so callers can calculate with the result in every case.
QRect MonitorVon(QWidget* w)
{
    QScreen* s = w ? w->screen() : nullptr;
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// A dialog must not be centred on itself or on a window the user can't see, so the form, hidden
// and minimised windows are refused. With obenBleibendAusschliessen set, windows that stay on top
// are refused as well. A null referenz gives false, which covers the case that no window of the
// program is active.
bool IstQualifiziert(QWidget* referenz, QWidget* form, bool obenBleibendAusschliessen)
{
    if (!referenz || referenz == form || referenz->isMinimized() || !referenz->isVisible())
        return false;
    if (qobject_cast<QMdiSubWindow*>(referenz) || referenz->objectName() == QStringLiteral("QRProgressForm"))
        return false;
    if (obenBleibendAusschliessen && (referenz->windowFlags() & Qt::WindowStaysOnTopHint))
        return false;
    return true;
}

// The window a dialog refers to: the active window unless it does not qualify, then the main window.
QWidget* ReferenzFormular(QWidget* form, bool obenBleibendAusschliessen)
{
    QWidget* aktiv = QApplication::activeWindow();
    if (IstQualifiziert(aktiv, form, obenBleibendAusschliessen))
        return aktiv;
    return Haupt().data();
}

// A form not yet shown is first fitted to its contents, since its size may not follow its layout
// yet. The outer size with the frame is preferred; the inner size is used when the frame geometry
// is invalid or narrower.
QSize FensterGroesse(QWidget* form)
{
    if (!form->isVisible())
        form->adjustSize();
    QSize rahmen = form->frameGeometry().size();
    QSize innen = form->size();
    return rahmen.isValid() && rahmen.width() >= innen.width() ? rahmen : innen;
}

QRect ReferenzRechteck(QWidget* referenz)
{
    return referenz->frameGeometry();
}

void Verschiebe(QWidget* form, QPoint position)
{
    form->move(position);
}

// alsFormular changes three things: windows that stay on top don't count as reference, the mouse
// setting is read through the FlexDaten pointer, and the margins of PositionFormular apply.
// Without it the record is read directly and PositionMeldung is used. The mouse position is taken
// only if the caller, the user's setting and the last input all allow it.
void Platziere(QWidget* form, bool anMausErlaubt, bool alsFormular)
{
    if (!form)
        return;
    QSize groesse = FensterGroesse(form);
    QWidget* haupt = Haupt().data();
    if (!haupt) {
        QRect erster = MonitorVon(nullptr);
        Verschiebe(form, ZentriertAuf(erster, groesse));
        return;
    }
    QWidget* referenz = ReferenzFormular(form, alsFormular);
    if (!referenz)
        referenz = haupt;
    bool anMaus = false;
    if (alsFormular) {
        anMaus = anMausErlaubt && FlexDaten && FlexDaten->DialogeAnMaus && FlexDaten->LetzteEingabeMaus;
    } else {
        const TFlexDaten& d = AMyApplFlexData();
        anMaus = anMausErlaubt && d.DialogeAnMaus && d.LetzteEingabeMaus;
    }
    // Also the monitor used when the cursor lies on none of the listed ones.
    QRect refMonitor = MonitorVon(referenz);
    QPoint ziel = alsFormular
        ? PositionFormular(groesse, ReferenzRechteck(referenz), refMonitor, Monitore(), QCursor::pos(), anMaus)
        : PositionMeldung(groesse, ReferenzRechteck(referenz), refMonitor, Monitore(), QCursor::pos(), anMaus);
    Verschiebe(form, ziel);
}

} // namespace placement_detail

void MerkeLetzteEingabe(const QEvent* event)
{
    if (!event)
        return;
    TFlexDaten& d = AMyApplFlexData();
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // A key that triggers a shortcut may arrive only as ShortcutOverride without a KeyPress, so it
    // is counted here too.
    case QEvent::ShortcutOverride:
        d.LetzteEingabeMaus = false;
        d.LetzteEingabeTaste = true;
        d.LetzteTastenZeit = placement_detail::Uhr().elapsed();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
        d.LetzteEingabeMaus = true;
        d.LetzteEingabeTaste = false;
        d.LetzteMausPosition = QCursor::pos();
        d.LetzteMausZeit = placement_detail::Uhr().elapsed();
        break;
    // Mouse moves and the wheel leave the record alone: moving the mouse after a key press doesn't
    // bring the next dialog to the cursor.
    default:
        break;
    }
}

void InstalliereEingabeFilter()
{
    static bool installiert = false;
    // Without an application the flag stays false, so a later call can still install the filter.
    // Once made, the filter is a child of qApp and is freed with it.
    if (installiert || !qApp)
        return;
    installiert = true;
    qApp->installEventFilter(new placement_detail::EingabeFilter(qApp));
}

void SetzeHauptFormular(QWidget* hauptFormular)
{
    placement_detail::Haupt() = hauptFormular;
}

QWidget* HauptFormular()
{
    return placement_detail::Haupt().data();
}

void PlatziereDialog(QWidget* form, bool anMausErlaubt)
{
    placement_detail::Platziere(form, anMausErlaubt, false);
}

void FormPositionieren(QWidget* form, bool anMausErlaubt)
{
    placement_detail::Platziere(form, anMausErlaubt, true);
}

// Afterwards FormPositionieren centres its forms until another mouse button is recorded; the
// user's setting is not changed.
void VergissMausEingabe()
{
    if (FlexDaten)
        FlexDaten->LetzteEingabeMaus = false;
}

// Without a main window the dialog takes half the primary monitor in each direction, for example
// 960 by 540 on 1920 by 1080, and is centred there. Otherwise it is centred on the reference
// window's frame and then pushed back inside that window's monitor. With groesseSetzen false it
// keeps its size in both cases.
void ZentriereDateiDialog(QWidget* dialog, bool groesseSetzen)
{
    if (!dialog)
        return;
    QWidget* haupt = HauptFormular();
    if (!haupt) {
        QRect m = placement_detail::MonitorVon(nullptr);
        QSize g = groesseSetzen ? QSize(m.width() / 2, m.height() / 2) : dialog->size();
        dialog->resize(g);
        dialog->move(ZentriertAuf(m, g));
        return;
    }
    QWidget* referenz = placement_detail::ReferenzFormular(dialog, false);
    if (!referenz)
        referenz = haupt;
    QRect m = placement_detail::MonitorVon(referenz);
    QSize g = groesseSetzen ? DateiDialogGroesse(m) : dialog->size();
    dialog->resize(g);
    QPoint p = HalteImMonitor(ZentriertAuf(referenz->frameGeometry(), g), g, m, MeldungsRand);
    dialog->move(p);
}

int DateiDialogAusfuehren(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    ZentriereDateiDialog(&dialog, true);
    return dialog.exec();
}

// ---- message dialog ----

namespace meldung_detail {

// The numbers identify the texts within "Meldung": 1 to 10 are the buttons, 11 to 14 the captions.
// A new text needs a number of its own.
QString Tx(int nummer, const char* deutsch)
{
    return ModulText("Meldung", nummer, deutsch);
}

// The letters marked with & differ among these German captions, so buttons shown together don't
// compete for the same Alt key. A changed caption should keep it so.
QString KnopfText(QMessageBox::StandardButton knopf)
{
    switch (knopf) {
    case QMessageBox::Yes: return Tx(1, "&Ja");
    case QMessageBox::No: return Tx(2, "&Nein");
    case QMessageBox::Ok: return Tx(3, "OK");
    case QMessageBox::Cancel: return Tx(4, "Abbrechen");
    case QMessageBox::Abort: return Tx(5, "&Abbrechen");
    case QMessageBox::Retry: return Tx(6, "&Wiederholen");
    case QMessageBox::Ignore: return Tx(7, "&Ignorieren");
    case QMessageBox::YesToAll: return Tx(8, "A&lle");
    case QMessageBox::NoToAll: return Tx(9, "N&ein für alle");
    case QMessageBox::Help: return Tx(10, "&Hilfe");
    default: return QStringLiteral("?");
    }
}

// mtCustom has no caption of its own and shows the application's name.
QString TypCaption(TMsgDlgType typ)
{
    switch (typ) {
    case mtWarning: return Tx(11, "Warnung");
    case mtError: return Tx(12, "Fehler");
    case mtInformation: return Tx(13, "Information");
    case mtConfirmation: return Tx(14, "Bestätigen");
    default: return QApplication::applicationName();
    }
}

// mtConfirmation and mtCustom share the question symbol.
QStyle::StandardPixmap TypSymbol(TMsgDlgType typ)
{
    switch (typ) {
    case mtWarning: return QStyle::SP_MessageBoxWarning;
    case mtError: return QStyle::SP_MessageBoxCritical;
    case mtInformation: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxQuestion;
    }
}

} // namespace meldung_detail

TMeldungsDialog::TMeldungsDialog(const QString& text, TMsgDlgType typ, QMessageBox::StandardButtons knoepfe,
                                 int hilfeKontext, QWidget* parent)
    : QDialog(parent                                  ? parent
              : QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget()
                                                             : HauptFormular()),
      typ_(typ)
{
    // A message from inside a modal dialog (the info dialog's "Danke und Info") belongs to
    // that dialog, so that it opens in front of it and not behind.
    setObjectName(QStringLiteral("MessageDlg"));
    setWindowTitle(meldung_detail::TypCaption(typ));
    setWindowFlags((windowFlags() | Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    setProperty("HelpContext", hilfeKontext);
    haupt_ = new QVBoxLayout(this);
    // The dialog follows the size its layout asks for. That stops the user from resizing it and
    // lets it grow when SetzeCheckBox adds its widgets later.
    haupt_->setSizeConstraint(QLayout::SetFixedSize);
    auto* oben = new QHBoxLayout;
    auto* symbol = new QLabel(this);
    int s = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    symbol->setPixmap(style()->standardIcon(meldung_detail::TypSymbol(typ), nullptr, this).pixmap(s, s));
    symbol->setAlignment(Qt::AlignTop);
    oben->addWidget(symbol);
    // The messages end their lines with CR (as the program always wrote them), which a label
    // would draw as a blank: shown, every CR, LF or CR LF ends a line. A line longer than the
    // label is wrapped, so that no text runs out of the dialog.
    QString zeilen = text;
    // CR LF must be replaced first. The other way round "a\r\nb" would become "a\n\nb" and show an
    // empty line.
    zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    textLabel_ = new QLabel(zeilen, this);
    textLabel_->setObjectName(QStringLiteral("Message"));
    // Keeps the text with its original line ends, which Text() returns instead of the label's
    // converted one.
    textLabel_->setProperty("MeldungsText", text);
    textLabel_->setTextFormat(Qt::PlainText);
    textLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textLabel_->setMinimumWidth(260);
    textLabel_->setMaximumWidth(620);
    // A wrapping label may settle on a narrower width and break short lines too, so wrapping is
    // switched on only if needed. With lines of up to 600 pixels it stays off; a single line of
    // 610 turns it on for the whole text.
    const QFontMetrics fm(textLabel_->font());
    bool lang = false;
    for (const QString& zeile : zeilen.split(QChar('\n')))
        lang = lang || fm.horizontalAdvance(zeile) > 600;
    textLabel_->setWordWrap(lang);
    oben->addWidget(textLabel_, 1);
    oben->setSpacing(16);
    haupt_->addLayout(oben);
    haupt_->addSpacing(8);
    auto* reihe = new QHBoxLayout;
    reihe->addStretch(1);
    // The order on the dialog comes from this table, not from the flags. A button missing here
    // would not be shown even if knoepfe contains it.
    static const QMessageBox::StandardButton reihenfolge[] = {
        QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Abort,
        QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::YesToAll, QMessageBox::NoToAll, QMessageBox::Help};
    for (QMessageBox::StandardButton k : reihenfolge) {
        if (!(knoepfe & k))
            continue;
        auto* knopf = new QPushButton(meldung_detail::KnopfText(k), this);
        knopf->setProperty("ModalResult", static_cast<int>(k));
        knopf->setMinimumWidth(88);
        // Otherwise a button would become the default one as soon as it gets the focus, and Enter
        // would no longer go to the one chosen by SetzeStandardKnopf.
        knopf->setAutoDefault(false);
        reihe->addWidget(knopf);
        knoepfe_.append(knopf);
        connect(knopf, &QPushButton::clicked, this, MitBericht(knopf, [this, k, hilfeKontext] {
            // Help returns before done(), so the question stays open. The other buttons store
            // their result first, because done() ends exec() and the caller then reads Ergebnis().
            if (k == QMessageBox::Help) {
                ZeigeHilfe(hilfeKontext);
                return;
            }
            ergebnis_ = k;
            done(static_cast<int>(k));
        }));
    }
    reihe->addStretch(1);
    haupt_->addLayout(reihe);
    // The answer if the dialog is closed without a button, by Escape for instance: Cancel if
    // offered, else No, else Ok. With Yes and No it is therefore No. With none of the three the
    // field's initial value Cancel remains.
    if (knoepfe & QMessageBox::Cancel)
        ergebnis_ = QMessageBox::Cancel;
    else if (knoepfe & QMessageBox::No)
        ergebnis_ = QMessageBox::No;
    else if (knoepfe & QMessageBox::Ok)
        ergebnis_ = QMessageBox::Ok;
    // The first button shown is the default until the caller picks another. With Yes and No, Enter
    // gives Yes while Escape gives No.
    if (!knoepfe_.isEmpty())
        SetzeStandardKnopf(static_cast<QMessageBox::StandardButton>(knoepfe_.first()->property("ModalResult").toInt()));
}

QString TMeldungsDialog::Text() const
{
    return textLabel_->property("MeldungsText").toString();
}

// Goes through all buttons so that the former default loses its mark. If knopf is not on the
// dialog, no default button is left.
void TMeldungsDialog::SetzeStandardKnopf(QMessageBox::StandardButton knopf)
{
    for (QAbstractButton* b : knoepfe_) {
        auto* p = qobject_cast<QPushButton*>(b);
        bool ist = b->property("ModalResult").toInt() == static_cast<int>(knopf);
        p->setDefault(ist);
        if (ist)
            p->setFocus();
    }
}

// The separator and the check box are made at the first call; later calls change only the caption
// and the tick.
void TMeldungsDialog::SetzeCheckBox(const QString& caption, bool angehakt)
{
    if (!checkBox_) {
        auto* linie = new QFrame(this);
        linie->setObjectName(QStringLiteral("Shape1"));
        linie->setFrameShape(QFrame::HLine);
        linie->setFrameShadow(QFrame::Sunken);
        checkBox_ = new QCheckBox(this);
        checkBox_->setObjectName(QStringLiteral("Checkbox1"));
        // The layout first holds the text row, the spacing and the button row, so count() is 3 and
        // platz is 2. The line goes to 2, the check box to 3, and the buttons move to 4.
        int platz = haupt_->count() - 1;  // above the row of buttons
        haupt_->insertWidget(platz, linie);
        haupt_->insertWidget(platz + 1, checkBox_);
    }
    checkBox_->setText(caption);
    checkBox_->setChecked(angehakt);
}

// False as well when SetzeCheckBox was never called.
bool TMeldungsDialog::CheckBoxAngehakt() const
{
    return checkBox_ && checkBox_->isChecked();
}

// The type is not used: each message gives the same beep.
void MeldungsTon(TMsgDlgType)
{
    QApplication::beep();
}

namespace placement_detail {

QMessageBox::StandardButton Meldung(QWidget* fenster, const QString& text, TMsgDlgType typ,
                                    QMessageBox::StandardButtons knoepfe, int hilfeKontext, int x, int y)
{
    // Made on the heap and guarded: should its window go while it asks, the message goes with
    // that window, and the answer is Cancel.
    const QPointer<TMeldungsDialog> dlg = new TMeldungsDialog(text, typ, knoepfe, hilfeKontext, fenster);
    // Sized before it is moved, as placement depends on the size.
    dlg->adjustSize();
    // One given coordinate is enough to skip PlatziereDialog. With x = 100 and y = -1 the dialog
    // goes to column 100 and keeps its current row.
    if (x >= 0 || y >= 0)
        dlg->move(x >= 0 ? x : dlg->x(), y >= 0 ? y : dlg->y());
    else
        PlatziereDialog(dlg, typ != mtError);
    MeldungsTon(typ);
    // exec() runs its own event loop, in which the owner window can be destroyed and take dlg with
    // it; hence the check that follows.
    dlg->exec();
    if (!dlg)
        return QMessageBox::Cancel;
    // Read before the delete, since the result lives in the dialog.
    const QMessageBox::StandardButton ergebnis = dlg->Ergebnis();
    delete dlg.data();
    return ergebnis;
}

} // namespace placement_detail

QMessageBox::StandardButton MessageDlg(const QString& text, TMsgDlgType typ, QMessageBox::StandardButtons knoepfe,
                                       int hilfeKontext, int x, int y)
{
    return placement_detail::Meldung(nullptr, text, typ, knoepfe, hilfeKontext, x, y);
}

QMessageBox::StandardButton MessageDlg(QWidget* fenster, const QString& text, TMsgDlgType typ,
                                       QMessageBox::StandardButtons knoepfe, int hilfeKontext)
{
    return placement_detail::Meldung(fenster, text, typ, knoepfe, hilfeKontext, -1, -1);
}

// wert is both the text offered at the start and the result. On cancelling it keeps its old value.
bool InputQuery(const QString& caption, const QString& prompt, QString& wert)
{
    QInputDialog dlg(HauptFormular());
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    dlg.setTextValue(wert);
    dlg.setOkButtonText(meldung_detail::KnopfText(QMessageBox::Ok));
    dlg.setCancelButtonText(meldung_detail::KnopfText(QMessageBox::Cancel));
    dlg.adjustSize();
    PlatziereDialog(&dlg, true);
    QApplication::beep();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Longer input is cut without a message: of 300 characters the first 255 are returned.
    wert = dlg.textValue().left(255);
    return true;
}

void SetzeHilfeAnzeige(HilfeAnzeige anzeige)
{
    placement_detail::Hilfe() = anzeige;
}

// Context 0 stands for "no help topic" and does nothing, as does a call before a help display is
// installed.
void ZeigeHilfe(int kontext)
{
    if (placement_detail::Hilfe() && kontext != 0)
        placement_detail::Hilfe()(kontext);
}

void SetzeFensterHilfe(QWidget* fenster, int kontext)
{
    fenster->setProperty("HelpContext", kontext);
    // The shortcut is a child of fenster, so it ends with the window. Each call adds another F1
    // shortcut, so call this once per window.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), fenster);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, fenster, [kontext] { ZeigeHilfe(kontext); });
}

// Missing keys get defaults from the available area of the window's monitor. With 1920 by 1040 at
// the origin that is 1440 by 780, with left (1920 - 1440) / 2 = 240 and top (1040 - 810) / 2 =
// 115. The position is worked out from the size read, before mindestens is applied.
void LeseFensterGrenzen(QWidget& fenster, const platform::IniDatei& ini, std::string_view abschnitt,
                        QSize mindestens, bool maximiertVorgabe)
{
    const QScreen* bildschirm = fenster.screen();
    const QRect m = bildschirm ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
    const int breite = ini.ReadInteger(abschnitt, "Width", m.width() / 4 * 3);
    const int hoehe = ini.ReadInteger(abschnitt, "Height", m.height() / 4 * 3);
    int oben = ini.ReadInteger(abschnitt, "Top", m.top() + (m.height() - (hoehe + 30)) / 2);
    int links = ini.ReadInteger(abschnitt, "Left", m.left() + (m.width() - breite) / 2);
    const auto bildschirme = QGuiApplication::screens();
    if (!bildschirme.isEmpty()) {
        const QRect erster = bildschirme.front()->geometry(), letzter = bildschirme.back()->geometry();
        // With a single monitor 1080 high, a stored top of 1030 is kept, while 1031 leaves fewer
        // than 50 pixels and goes back to the upper edge.
        if (oben < erster.top() || oben > letzter.top() + letzter.height() - 50)
            oben = m.top();
        if (links < erster.left() || links > letzter.left() + letzter.width() - 50)
            links = m.left();
    }
    fenster.setGeometry(links, oben, std::max(breite, mindestens.width()), std::max(hoehe, mindestens.height()));
    const std::string zustand = ini.ReadString(abschnitt, "WindowState", maximiertVorgabe ? "wsMaximized" : "wsNormal");
    // Set after the geometry, so that the bounds just given are those the window returns to when
    // it is no longer maximised.
    if (zustand == "wsMaximized")
        fenster.setWindowState(fenster.windowState() | Qt::WindowMaximized);
}

// The keys and the two state words must match those in LeseFensterGrenzen. geometry() and
// setGeometry() both leave out the frame, so a window doesn't creep by the height of its title bar
// from one session to the next.
void SchreibeFensterGrenzen(const QWidget& fenster, platform::IniDatei& ini, std::string_view abschnitt)
{
    // Keeps the values of an earlier session instead of storing a minimised state.
    if (fenster.isMinimized())
        return;
    // For a maximised window these are the bounds it had before, not the full screen.
    const QRect r = fenster.normalGeometry().isValid() ? fenster.normalGeometry() : fenster.geometry();
    ini.WriteInteger(abschnitt, "Top", r.top());
    ini.WriteInteger(abschnitt, "Left", r.left());
    ini.WriteInteger(abschnitt, "Width", r.width());
    ini.WriteInteger(abschnitt, "Height", r.height());
    ini.WriteString(abschnitt, "WindowState", fenster.isMaximized() ? "wsMaximized" : "wsNormal");
}

} // namespace veltocam::shell
