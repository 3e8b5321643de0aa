#include "contour/window/contour_window_template_keys.h"

#include "contour/window/contour_window.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/contour_window_template_page.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolButton>

namespace veltocam::contour {

namespace {

// The markers of the template sections, first in the keyword box.
constexpr int MarkenAnzahl = 5;

QToolButton* Knopf(const char* Name, const char* Text, const char* Hinweis)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(Name));
    b->setText(QString::fromUtf8(Text));
    b->setToolTip(QString::fromUtf8(Hinweis));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

QString SchluesselwortText(int Index, const QString& Eintrag, const QString& KommentarBeginn,
                           const QString& KommentarEnde)
{
    const QString wort = Eintrag.section(QLatin1Char('|'), 0, 0).trimmed();
    if (wort.isEmpty())
        return {};
    if (wort.startsWith(QLatin1String("VAR-")))
        return wort;
    if (Index < MarkenAnzahl)
        return KommentarBeginn + wort + KommentarEnde;
    return QLatin1Char(' ') + KommentarBeginn + wort + KommentarEnde;
}

TVorlagenSchluessel::TVorlagenSchluessel(TVELTOKontur& Fenster) : QObject(&Fenster), f_(Fenster)
{
    setObjectName(QStringLiteral("VorlagenSchluessel"));
    QComboBox* box = f_.ComboBoxTV;
    QWidget* seite = box ? box->parentWidget() : nullptr;
    auto* spalte = seite ? qobject_cast<QBoxLayout*>(seite->layout()) : nullptr;
    if (!spalte)
        return;
    SpeedButtonVK = Knopf("SpeedButtonVK", "Zwischenablage", "Die markierte Variable in die Zwischenablage kopieren");
    SpeedButtonVE = Knopf("SpeedButtonVE", "Einfügen", "Die markierte Variable in den Text einfügen");
    SpeedButtonSZMemo = Knopf("SpeedButtonSZMemo", "Steuerz.", "Begin für HEX Steuer/Sonderzeichen einfügen");
    KopfAktuelAktuallisieren =
        Knopf("KopfAktuelAktuallisieren", "Aktualisieren", "Den aktuellen Kopf von der Vorlage aktualisieren");

    // The keyword box and its buttons in one row below the templates.
    const int stelle = spalte->indexOf(box);
    auto* reihe = new QWidget;
    reihe->setObjectName(QStringLiteral("PanelTV"));
    auto* l = new QHBoxLayout(reihe);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    spalte->removeWidget(box);
    // The long keyword rows must not widen the pages: the box takes the width it is given.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(20);
    l->addWidget(box, 1);
    for (QToolButton* b : {SpeedButtonVK, SpeedButtonVE, SpeedButtonSZMemo, KopfAktuelAktuallisieren})
        l->addWidget(b);
    spalte->insertWidget(stelle < 0 ? spalte->count() : stelle, reihe);

    connect(SpeedButtonVK, &QToolButton::clicked, this, shell::MitBericht(SpeedButtonVK, [this] { SpeedButtonVKClick(false); }));
    connect(SpeedButtonVE, &QToolButton::clicked, this, shell::MitBericht(SpeedButtonVE, [this] { SpeedButtonVKClick(true); }));
    connect(SpeedButtonSZMemo, &QToolButton::clicked, this,
            shell::MitBericht(SpeedButtonSZMemo, this, &TVorlagenSchluessel::SpeedButtonSZMemoClick));
    connect(KopfAktuelAktuallisieren, &QToolButton::clicked, this,
            shell::MitBericht(KopfAktuelAktuallisieren, this, &TVorlagenSchluessel::KopfAktuelAktuallisierenClick));
    box->installEventFilter(this);
}

bool TVorlagenSchluessel::eventFilter(QObject* Objekt, QEvent* Ereignis)
{
    if (Objekt == f_.ComboBoxTV && Ereignis->type() == QEvent::KeyRelease)
        return shell::ImEreignis(this, [&] {
            ComboBoxTVKeyUp(static_cast<QKeyEvent*>(Ereignis)->key());
            return false;
        });
    return false;
}

QPlainTextEdit* TVorlagenSchluessel::ZielMemo() const
{
    // The buttons sit on the Masterlayout page: the template memo in use there (on the head
    // page the one of the two used last, else the template).
    return f_.Texte ? f_.Texte->MemoImEinsatz() : nullptr;
}

QString TVorlagenSchluessel::gewaehlterText() const
{
    const QComboBox* box = f_.ComboBoxTV;
    if (!box || box->currentIndex() < 0)
        return {};
    const TKonturEinstellungsModell& m = f_.Einstellungen();
    return SchluesselwortText(box->currentIndex(), box->currentText(), platform::cp1252ZuQString(m.GetText("EditBBegin")),
                              platform::cp1252ZuQString(m.GetText("EditBEnde")));
}

void TVorlagenSchluessel::SpeedButtonVKClick(bool Einfuegen)
{
    const QString text = gewaehlterText();
    if (text.isEmpty())
        return;
    QPlainTextEdit* memo = ZielMemo();
    if (Einfuegen) {
        if (memo)
            memo->insertPlainText(text);
    } else {
        QApplication::clipboard()->setText(text);
    }
    if (memo)
        memo->setFocus();
}

void TVorlagenSchluessel::ComboBoxTVKeyUp(int Taste)
{
    if (Taste == Qt::Key_Return || Taste == Qt::Key_Enter)
        SpeedButtonVKClick(true);
}

void TVorlagenSchluessel::SpeedButtonSZMemoClick()
{
    QPlainTextEdit* memo = ZielMemo();
    if (!memo)
        return;
    // The byte 0x8A of the product's code page, followed in the template by two hex digits.
    memo->insertPlainText(platform::cp1252ZuQString(std::string(1, '\x8A')));
    memo->setFocus();
}

void TVorlagenSchluessel::KopfAktuelAktuallisierenClick()
{
    TTextVorlagen* vorlagen = f_.Teile().Vorlagen;
    if (!vorlagen)
        return;
    const bool geaendert = vorlagen->Geaendert(TTextVorlage::Kopf);
    vorlagen->TextSetzen(TTextVorlage::KopfAktuell, vorlagen->Text(TTextVorlage::Kopf));
    if (f_.Sel)
        f_.Sel->SetzeMemoKopfDaten();
    vorlagen->GeaendertSetzen(TTextVorlage::KopfAktuell, geaendert);
    vorlagen->Fokus(TTextVorlage::Kopf);
}

} // namespace veltocam::contour
