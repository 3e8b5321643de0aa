#include "texttools/editor/page_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "components/language.h"
#include "platform/numbers.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_texts.h"
#include "texttools/editor/document/editor_settings.h"

namespace veltocam::texttools {

namespace {

QSpinBox* seitenZahlFeld(QWidget* parent, const char* name, int bis)
{
    auto* feld = new QSpinBox(parent);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setRange(0, bis);
    return feld;
}

std::optional<long double> seitenZahl(const QString& text)
{
    return platform::TextZuReal(platform::qStringZuCp1252(text.trimmed()));
}

} // namespace

TNotSeite::TNotSeite(const editor::TNotizS& seite, QWidget* parent) : QDialog(parent), seite_(seite)
{
    setObjectName(QStringLiteral("NotSeite"));
    setWindowTitle(QStringLiteral("Seite einrichten"));
    auto* haupt = new QVBoxLayout(this);

    auto* blatt = new QGroupBox(QStringLiteral("Blatt"), this);
    auto* blattForm = new QFormLayout(blatt);
    REdit9 = new QComboBox(blatt);
    REdit9->setObjectName(QStringLiteral("REdit9"));
    for (const char* format : editor::BlattFormatTexte)
        REdit9->addItem(QString::fromLatin1(format));
    REdit9->addItem(tx(4, "Benutzerdefiniertes Format"));
    REdit9->setCurrentIndex(1);
    REdit1 = new QLineEdit(QStringLiteral("297"), blatt);
    REdit1->setObjectName(QStringLiteral("REdit1"));
    REdit2 = new QLineEdit(QStringLiteral("210"), blatt);
    REdit2->setObjectName(QStringLiteral("REdit2"));
    RadioButtonR4 = new QRadioButton(QStringLiteral("Hochformat"), blatt);
    RadioButtonR4->setObjectName(QStringLiteral("RadioButtonR4"));
    RadioButtonR5 = new QRadioButton(QStringLiteral("Querformat"), blatt);
    RadioButtonR5->setObjectName(QStringLiteral("RadioButtonR5"));
    RadioButtonR4->setChecked(true);
    blattForm->addRow(QStringLiteral("Format"), REdit9);
    blattForm->addRow(QStringLiteral("Blatt Höhe"), REdit1);
    blattForm->addRow(QStringLiteral("Blatt Breite"), REdit2);
    auto* lage = new QHBoxLayout;
    lage->addWidget(RadioButtonR4);
    lage->addWidget(RadioButtonR5);
    blattForm->addRow(lage);
    haupt->addWidget(blatt);

    auto* raender = new QGroupBox(QStringLiteral("Ränder (mm)"), this);
    auto* randForm = new QFormLayout(raender);
    SpinEdit1 = seitenZahlFeld(raender, "SpinEdit1", 9999);
    SpinEdit2 = seitenZahlFeld(raender, "SpinEdit2", 9999);
    SpinEdit3 = seitenZahlFeld(raender, "SpinEdit3", 9999);
    SpinEdit4 = seitenZahlFeld(raender, "SpinEdit4", 9999);
    randForm->addRow(QStringLiteral("Links:"), SpinEdit1);
    randForm->addRow(QStringLiteral("Rechts:"), SpinEdit2);
    randForm->addRow(QStringLiteral("Oben:"), SpinEdit3);
    randForm->addRow(QStringLiteral("Unten:"), SpinEdit4);
    haupt->addWidget(raender);

    auto* drucker = new QGroupBox(QStringLiteral("Drucker"), this);
    auto* druckForm = new QFormLayout(drucker);
    REdit14 = new QComboBox(drucker);
    REdit14->setObjectName(QStringLiteral("REdit14"));
    REdit14->addItems(QPrinterInfo::availablePrinterNames());
    REdit14->addItem(tx(21, "Standard-Drucker"));
    REdit14->setCurrentIndex(REdit14->count() - 1);
    REdit15 = seitenZahlFeld(drucker, "REdit15", 999);
    REdit15->setMinimum(1);
    CheckBoxR12 = new QCheckBox(QStringLiteral("Rückseite bedrucken"), drucker);
    CheckBoxR12->setObjectName(QStringLiteral("CheckBoxR12"));
    druckForm->addRow(QStringLiteral("Drucker"), REdit14);
    druckForm->addRow(QStringLiteral("Kopien"), REdit15);
    druckForm->addRow(CheckBoxR12);
    haupt->addWidget(drucker);

    CheckBox1 = new QCheckBox(QStringLiteral("Einstellungen=Standard"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    haupt->addWidget(CheckBox1);
    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setAutoDefault(false);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    abbrechen->setAutoDefault(false);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);

    connect(ok, &QPushButton::clicked, this, shell::MitBericht(ok, [this] { BitBtn1Click(); }));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(REdit9, &QComboBox::activated, this, shell::MitBericht(REdit9, [this] { REdit9Change(REdit9); }));
    connect(RadioButtonR4, &QRadioButton::clicked, this,
            shell::MitBericht(RadioButtonR4, [this] { REdit9Change(RadioButtonR4); }));
    connect(RadioButtonR5, &QRadioButton::clicked, this,
            shell::MitBericht(RadioButtonR5, [this] { REdit9Change(RadioButtonR5); }));
    REdit1->installEventFilter(this);
    REdit2->installEventFilter(this);
    shell::SetzeFensterHilfe(this, 9737);
    components::SpracheBeimErzeugen(this);
    FormActivate();
}

QString TNotSeite::tx(int n, const char* deutsch) const
{
    return components::GetSprachText(this, n, QString::fromUtf8(deutsch));
}

void TNotSeite::FormActivate()
{
    CheckBox1->setChecked(false);
    REdit9->setCurrentIndex(REdit9->findText(platform::cp1252ZuQString(seite_.BlattFormat), Qt::MatchExactly));
    REdit1->setText(QString::fromStdString(platform::RealZuFestText(seite_.Laenge, 2)));
    REdit2->setText(QString::fromStdString(platform::RealZuFestText(seite_.Breite, 2)));
    RadioButtonR5->setChecked(true);
    RadioButtonR4->setChecked(!seite_.Quer);
    SpinEdit1->setValue(editor::RandGanzeMm(seite_.Links));
    SpinEdit2->setValue(editor::RandGanzeMm(seite_.Rechts));
    SpinEdit3->setValue(editor::RandGanzeMm(seite_.Oben));
    SpinEdit4->setValue(editor::RandGanzeMm(seite_.Unten));
    REdit9Change(REdit9);
    REdit14->setCurrentIndex(seite_.Drucker < 0 || seite_.Drucker >= REdit14->count() - 1 ? REdit14->count() - 1
                                                                                         : seite_.Drucker);
    REdit15->setValue(seite_.Kopien);
    CheckBoxR12->setChecked(seite_.Duplex);
}

void TNotSeite::REdit9Change(QObject* sender)
{
    if (sender == REdit9) {
        const bool eigen = REdit9->currentIndex() == REdit9->count() - 1;
        REdit1->setEnabled(eigen);
        REdit2->setEnabled(eigen);
        if (eigen)
            return;
        std::string lang, kurz;
        // A format not in the list (no entry chosen) leaves the sizes as they are.
        if (!editor::BlattFormatGroessen(platform::qStringZuCp1252(REdit9->currentText()), lang, kurz)) {
            REdit1->setEnabled(true);
            REdit2->setEnabled(true);
            return;
        }
        const bool hoch = RadioButtonR4->isChecked();
        REdit1->setText(QString::fromStdString(hoch ? lang : kurz));
        REdit2->setText(QString::fromStdString(hoch ? kurz : lang));
        return;
    }
    const auto h = seitenZahl(REdit1->text());
    const auto w = seitenZahl(REdit2->text());
    if (!h || !w)
        return;
    if ((RadioButtonR4->isChecked() && *h < *w) || (RadioButtonR5->isChecked() && *h > *w)) {
        const QString t = REdit1->text();
        REdit1->setText(REdit2->text());
        REdit2->setText(t);
    }
}

bool TNotSeite::groesseGueltig(QLineEdit* feld)
{
    const auto wert = seitenZahl(feld->text());
    if (wert && *wert > 0)
        return true;
    shell::MessageDlg(tx(3, "Fehler") + QStringLiteral("\r") + tx(2, "Eingabe ist keine Zahl!"), shell::mtError,
                      QMessageBox::Ok);
    feld->setFocus();
    return false;
}

void TNotSeite::BitBtn1Click()
{
    // A page of no size is never taken over.
    if (!groesseGueltig(REdit1) || !groesseGueltig(REdit2))
        return;
    editor::TNotizS s = seite_;
    s.BlattFormat = platform::qStringZuCp1252(REdit9->currentText());
    s.Laenge = *seitenZahl(REdit1->text());
    s.Breite = *seitenZahl(REdit2->text());
    s.Quer = !RadioButtonR4->isChecked();
    s.DruckerQuer = s.Quer;
    s.Links = SpinEdit1->value();
    s.Rechts = SpinEdit2->value();
    s.Oben = SpinEdit3->value();
    s.Unten = SpinEdit4->value();
    s.Kopien = REdit15->value();
    s.Drucker = REdit14->currentIndex() == REdit14->count() - 1 ? -1 : REdit14->currentIndex();
    s.Duplex = CheckBoxR12->isChecked();
    if (CheckBox1->isChecked()) {
        editor::TNotizS standard = s;
        editor::SchreibeSeitenStandard(shell::ProgrammIni(), standard);
    }
    seite_ = s;
    accept();
}

bool TNotSeite::event(QEvent* e)
{
    return shell::SprachEreignisBehandelt(this, e) || QDialog::event(e);
}

void TNotSeite::showEvent(QShowEvent* e)
{
    shell::ImEreignis(this, [&] {
        QDialog::showEvent(e);
        shell::FormPositionieren(this, false);
    });
}

bool TNotSeite::eventFilter(QObject* ziel, QEvent* e)
{
    return shell::ImEreignis(this, [&] {
        auto* feld = qobject_cast<QLineEdit*>(ziel);
        if (!feld)
            return false;
        if (e->type() == QEvent::FocusOut && feld->isEnabled() && isVisible()) {
            if (!seitenZahl(feld->text()))
                groesseGueltig(feld);
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* taste = static_cast<QKeyEvent*>(e);
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter || taste->key() == Qt::Key_Escape)
            return true;
        const QString text = taste->text();
        if (text == QStringLiteral(",")) {
            feld->insert(QStringLiteral("."));
            return true;
        }
        if (text.isEmpty() || (text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.') ||
                                                     text[0] == QLatin1Char('-') || text[0].unicode() < 0x20)))
            return false;
        QApplication::beep();
        return true;
    });
}

} // namespace veltocam::texttools
