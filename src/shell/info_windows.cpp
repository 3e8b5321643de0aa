/*
 * Shows the program's version, memory and system data in two windows, a splash with a progress bar
 * and an info dialog. The splash is registered through SetzeStartBox, and the info dialog copies
 * its labels or, without a splash, builds the texts itself. While it is up, the splash filters the
 * events of the whole application to step aside for other windows and return after them. The info
 * dialog refreshes its values whenever it is shown or activated, and its two link labels open the
 * web page or hand over a mail draft.
 */
#include "shell/info_windows.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSysInfo>
#include <QUrl>
#include <QVBoxLayout>

#include "components/language.h"
#include "platform/numbers.h"
#include "platform/qt_text.h"
#include "shell/placement.h"
#include "shell/error_report.h"
#include "shell/mail_handover.h"
#include "shell/program_icons.h"
#include "shell/system_utilities.h"
#include "shell/window_texts.h"

#ifndef VELTOCAM_VERSION
// Used only when the build does not define the version itself.
#define VELTOCAM_VERSION "0.1.0"
#endif

namespace veltocam::shell {

const char* TAboutBox::WebAdresse = "https://www.veltocam.example";
const char* TAboutBox::MailAdresse = "info@veltocam.example";

namespace info_detail {

// One shared pointer for the whole program; it turns null when the splash is deleted, so
// StartBox() does not return a dangling pointer.
QPointer<TStartBox>& Box()
{
    static QPointer<TStartBox> box;
    return box;
}

// All texts here share the number range of the module "AboutBox"; 7 to 14 are in use, so a new
// text needs another number.
QString Tx(int nummer, const char* deutsch)
{
    return ModulText("AboutBox", nummer, deutsch);
}

QLabel* Beschriftung(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Returns both values in kB. When the file cannot be opened, the arguments stay as they were.
bool LeseSpeicher(qint64& gesamt, qint64& frei)
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // -1 marks a line that was not found and makes the final check fail, while 0 kB available is
    // still a valid reading.
    gesamt = frei = -1;
    // files of /proc report no size: read all at once
    const QStringList zeilen = QString::fromLatin1(f.readAll()).split(QChar('\n'));
    for (const QString& zeile : zeilen) {
        // Takes the first word after the colon: "MemTotal:   16299012 kB" gives 16299012. Text
        // that is no number gives 0.
        const qint64 wert = zeile.section(QChar(':'), 1).trimmed().section(QChar(' '), 0, 0).toLongLong();
        if (zeile.startsWith(QStringLiteral("MemTotal:")))
            gesamt = wert;
        else if (zeile.startsWith(QStringLiteral("MemAvailable:")))
            frei = wert;
    }
    return gesamt > 0 && frei >= 0;
}

} // namespace info_detail

TStartBox* StartBox()
{
    return info_detail::Box().data();
}

void SetzeStartBox(TStartBox* box)
{
    info_detail::Box() = box;
}

QString VersionsText()
{
    return QStringLiteral("Version ") + QStringLiteral(VELTOCAM_VERSION);
}

QString VersionsDatumText()
{
    // __DATE__ has English month names, hence the C locale, and pads a day below ten with a second
    // blank ("Mar  5"), which simplified() removes so that the pattern fits.
    const QDate datum = QLocale(QLocale::C).toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    // Language 2 gives English month names, every other value German ones. If the date cannot be
    // read, the raw __DATE__ text is shown.
    const QLocale sprache(components::AktSprache == 2 ? QLocale::English : QLocale::German);
    return datum.isValid() ? sprache.toString(datum, QStringLiteral("d. MMMM yyyy")) : QString::fromLatin1(__DATE__);
}

QString SpeicherText(qint64 gesamtKb, qint64 freiKb, const QString& frei)
{
    const double gb = 1073741824.0;
    // Three decimals in the active language: "15,541 GB / 9,204 GB frei", "15.541 GB / 9.204 GB free".
    auto zahl = [gb](qint64 kb) {
        // kB times 1024 gives bytes, and these are divided by 2^30: 8388608 kB becomes 8 GB.
        return platform::cp1252ZuQString(platform::ZahlFuerAnzeige(static_cast<long double>(kb) * 1024.0L / gb, 3));
    };
    return zahl(gesamtKb) + QStringLiteral(" GB / ") + zahl(freiKb) + QStringLiteral(" ") + frei;
}

int SpeicherLast(qint64 gesamtKb, qint64 freiKb)
{
    // Keeps the division below from a total of zero.
    if (gesamtKb <= 0)
        return 0;
    // The fraction is cut off: 8000 kB in total with 3000 free is 500000 / 8000 = 62.5, shown as
    // 62.
    return static_cast<int>((gesamtKb - freiKb) * 100 / gesamtKb);
}

// ---- splash ----

TStartBox::TStartBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StartBox"));
    setWindowTitle(QStringLiteral("Info: Lade Programm,..."));
    // CustomizeWindowHint with only the title hint leaves out the close button. Staying on top is
    // what makes the stepping aside in eventFilter necessary.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(330, 163);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(250, 250, 252));
    panel->setPalette(pal);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(ProgrammSymbol().pixmap(64, 64));
    ProductName = info_detail::Beschriftung(panel, "ProductName", QStringLiteral("Velto"));
    QFont gross = ProductName->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    gross.setBold(true);
    ProductName->setFont(gross);
    Version = info_detail::Beschriftung(panel, "Version", QString());
    VerionsDatum = info_detail::Beschriftung(panel, "VerionsDatum", QString());
    VersionS = info_detail::Beschriftung(panel, "VersionS", QString());

    auto* texte = new QVBoxLayout;
    texte->addWidget(ProductName);
    texte->addWidget(Version);
    texte->addWidget(VerionsDatum);
    texte->addWidget(VersionS);
    texte->addStretch(1);
    auto* innen = new QHBoxLayout(panel);
    innen->addWidget(ProgramIcon, 0, Qt::AlignTop);
    innen->addSpacing(12);
    innen->addLayout(texte, 1);

    ProgressBarStart = new QProgressBar(this);
    ProgressBarStart->setObjectName(QStringLiteral("ProgressBarStart"));
    ProgressBarStart->setRange(0, 100);
    ProgressBarStart->setValue(0);
    ProgressBarStart->setTextVisible(false);
    ProgressBarStart->setFixedHeight(14);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel, 1);
    layout->addWidget(ProgressBarStart);

    components::SpracheBeimErzeugen(this);
}

void TStartBox::Vorruecken()
{
    // Starting from 0 the bar shows 10, 20 and so on to 90; the next step is capped at 100 and
    // goes back to 99, where it stays.
    ProgressBarStart->setValue(std::min(ProgressBarStart->maximum(), ProgressBarStart->value() + 11));
    ProgressBarStart->setValue(std::max(ProgressBarStart->minimum(), ProgressBarStart->value() - 1));
}

void TStartBox::showEvent(QShowEvent* e)
{
    // Set on the application object to see the events of every window. Installing it again after a
    // return is harmless, since Qt keeps a filter only once per object.
    qApp->installEventFilter(this);
    ImEreignis(this, [&] {
        FormPositionieren(this, false);
        QDialog::showEvent(e);
    });
}

bool TStartBox::event(QEvent* e)
{
    return SprachEreignisBehandelt(this, e) || QDialog::event(e);
}

bool TStartBox::eventFilter(QObject* watched, QEvent* e)
{
    return ImEreignis(this, [&] {
        // Own events are ignored, and anything that is no widget must be left out before the cast
        // below.
        if (watched == this || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        // Only top-level windows count, without the main window, tooltips and popups. The last
        // condition also records windows that open while the splash already stands aside, so that
        // it waits for those too.
        if (e->type() == QEvent::Show && w->isWindow() && w != HauptFormular() && w->windowType() != Qt::ToolTip
            && w->windowType() != Qt::Popup && (isVisible() || !verdraengt_.isEmpty())) {
            if (!verdraengt_.contains(w))
                verdraengt_.append(w);
            if (isVisible()) {
                // Tells setVisible that this hiding is temporary; without the flag it would empty
                // the list and remove the filter, and the splash would not come back.
                weicht_ = true;
                hide();
                weicht_ = false;
            }
        } else if ((e->type() == QEvent::Hide || e->type() == QEvent::Close) && verdraengt_.contains(w)) {
            verdraengt_.removeAll(w);
            // Drops entries whose window was deleted in the meantime and whose pointer is
            // therefore null.
            verdraengt_.removeAll(nullptr);
            bool nochOffen = false;
            for (const auto& v : verdraengt_)
                nochOffen = nochOffen || (v && v != w && v->isVisible());
            // With two windows open, closing the first leaves the second visible and the splash
            // hidden; only closing the second brings it back.
            if (!nochOffen) {
                verdraengt_.clear();
                show();
            }
        }
        return false;
    });
}

// show() and hide() both end up in this virtual method, so it is the one place where a final
// hiding can be told from stepping aside.
void TStartBox::setVisible(bool sichtbar)
{
    // Hidden by the start itself (also while it stands aside): it does not come back, and it
    // no longer watches.
    if (!sichtbar && !weicht_) {
        verdraengt_.clear();
        qApp->removeEventFilter(this);
    }
    QDialog::setVisible(sichtbar);
}

// ---- info window ----

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setProperty("HelpContext", 8400);
    setMinimumSize(411, 275);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(ProgrammSymbol().pixmap(72, 72));
    // Created empty, like the other value labels; FormActivate fills them when the window is
    // shown.
    ProductName = info_detail::Beschriftung(this, "ProductName", QString());
    QFont gross = ProductName->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    gross.setBold(true);
    ProductName->setFont(gross);
    Version = info_detail::Beschriftung(this, "Version", QString());
    VerionsDatum = info_detail::Beschriftung(this, "VerionsDatum", QString());
    VersionS = info_detail::Beschriftung(this, "VersionS", QString());
    Label3 = info_detail::Beschriftung(this, "Label3", QStringLiteral("Physikalisch verfügbarer Speicher :"));
    PhysMem = info_detail::Beschriftung(this, "PhysMem", QString());
    Label4 = info_detail::Beschriftung(this, "Label4", QStringLiteral("Verwendeter Speicher                   :"));
    FreeRes = info_detail::Beschriftung(this, "FreeRes", QString());
    Label11 = info_detail::Beschriftung(this, "Label11", QStringLiteral("System: "));
    Label11->setWordWrap(true);
    Label128 = info_detail::Beschriftung(this, "Label128", QString::fromLatin1(WebAdresse));
    Label26 = info_detail::Beschriftung(this, "Label26", QString::fromLatin1(MailAdresse));
    // These are plain labels that only look like links: their clicks arrive through eventFilter,
    // which compares the watched object with the two labels.
    for (QLabel* link : {Label128, Label26}) {
        link->setCursor(Qt::PointingHandCursor);
        QPalette p = link->palette();
        p.setColor(QPalette::WindowText, QColor(0, 70, 200));
        link->setPalette(p);
        QFont f = link->font();
        f.setUnderline(true);
        link->setFont(f);
        link->installEventFilter(this);
    }
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("Danke und Info"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // A push button in a dialog would otherwise become the default button on getting the focus;
    // this way the Enter key stays with OK.
    Button1->setAutoDefault(false);

    auto* kopf = new QGridLayout;
    // The icon spans the four rows of text beside it.
    kopf->addWidget(ProgramIcon, 0, 0, 4, 1, Qt::AlignTop);
    kopf->addWidget(ProductName, 0, 1);
    kopf->addWidget(Version, 1, 1);
    kopf->addWidget(VerionsDatum, 2, 1);
    kopf->addWidget(VersionS, 3, 1);
    kopf->setColumnStretch(1, 1);
    kopf->setHorizontalSpacing(16);
    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    auto* speicher = new QGridLayout;
    speicher->addWidget(Label3, 0, 0);
    speicher->addWidget(PhysMem, 0, 1);
    speicher->addWidget(Label4, 1, 0);
    speicher->addWidget(FreeRes, 1, 1);
    speicher->setColumnStretch(1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button1);
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(linie);
    layout->addLayout(speicher);
    layout->addWidget(Label11);
    layout->addSpacing(6);
    layout->addWidget(Label128);
    layout->addWidget(Label26);
    layout->addStretch(1);
    layout->addLayout(knoepfe);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, MitBericht(Button1, this, &TAboutBox::Button1Click));
    components::SpracheBeimErzeugen(this);
    // Keeps the bare caption, read after the language call. FormActivate puts the system text
    // behind it each time; appending to the label's own text would make it longer with every
    // activation.
    systemCaption_ = Label11->text();
}

// Runs on showing and on every activation, so each text is set whole and repeated calls do no
// harm.
void TAboutBox::FormActivate()
{
    if (TStartBox* box = StartBox()) {
        VerionsDatum->setText(box->VerionsDatum->text());
        ProductName->setText(box->ProductName->text());
        Version->setText(box->Version->text());
        VersionS->setText(box->VersionS->text());
    } else {
        // Without a splash, VersionS has no source and keeps its text.
        ProductName->setText(QApplication::applicationName());
        Version->setText(VersionsText());
        VerionsDatum->setText(VersionsDatumText());
    }
    qint64 gesamt = 0, frei = 0;
    // If the memory cannot be read, both labels keep what they showed before, which is nothing the
    // first time.
    if (info_detail::LeseSpeicher(gesamt, frei)) {
        PhysMem->setText(SpeicherText(gesamt, frei, info_detail::Tx(11, "GB frei")));
        FreeRes->setText(QStringLiteral("%1 %").arg(SpeicherLast(gesamt, frei)));
    }
    Label11->setText(systemCaption_ + WindowsVersionText() + QStringLiteral(" ") + WindowsVersionNummerText());
}

void TAboutBox::showEvent(QShowEvent* e)
{
    ImEreignis(this, [&] {
        FormPositionieren(this, false);
        QDialog::showEvent(e);
        FormActivate();
    });
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* e)
{
    return ImEreignis(this, [&] {
        // Reacts to the release of any mouse button. The event is still passed on to the base
        // class, so the labels handle it as usual.
        if (e->type() == QEvent::MouseButtonRelease) {
            if (watched == Label128)
                Label128Click();
            else if (watched == Label26)
                Label26Click();
        }
        return QDialog::eventFilter(watched, e);
    });
}

bool TAboutBox::event(QEvent* e)
{
    // An event handled as a language event ends here and does not reach QDialog.
    if (SprachEreignisBehandelt(this, e))
        return true;
    // Coming back to the window reads the memory again, so the figures are those of the last
    // activation.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

void TAboutBox::Label128Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(WebAdresse)));
}

void MailErgebnisMelden(int ergebnis)
{
    if (ergebnis == 0 || ergebnis == 1)
        return;
    // The number takes the place of "%s" in the text, so a translation has to keep this
    // placeholder.
    MessageDlg(info_detail::Tx(9, "Fehler beim erstellen der E-Mail (Nr: %s)").replace(QStringLiteral("%s"), QString::number(ergebnis)),
               mtError, QMessageBox::Ok);
}

void TAboutBox::Label26Click()
{
    TMailEntwurf mail;
    mail.An = QString::fromLatin1(MailAdresse);
    mail.Betreff = info_detail::Tx(7, "Anfrage Velto");
    // The first line break ends the salutation and the second leaves an empty line before the
    // user's own text.
    mail.Text = info_detail::Tx(8, "Sehr geehrte Firma Tamo-Soft,") + QStringLiteral("\r\n\r\n");
    MailErgebnisMelden(MailUebergeben(mail));
}

void TAboutBox::Button1Click()
{
    // Text 11 is left out of this sequence because it is the "GB frei" of the memory line.
    const QString text = info_detail::Tx(10, "Danke an alle, deren Arbeit in diesem Programm steckt. Lizenzhinweise:")
                         + QStringLiteral("\r\r")
                         + info_detail::Tx(12, "Qt 6 (LGPL v3) - Fenster, Bedienelemente und Darstellung") + QStringLiteral("\r")
                         + info_detail::Tx(13, "libsodium (ISC-Lizenz) - Passwort-Hashes") + QStringLiteral("\r")
                         + info_detail::Tx(14, "Vergleichsalgorithmus nach E. W. Myers, \"An O(ND) Difference Algorithm\"");
    MessageDlg(text, mtInformation, QMessageBox::Ok);
}

} // namespace veltocam::shell
