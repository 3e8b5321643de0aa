#include "texttools/editor/options_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/language.h"
#include "platform/qt_text.h"
#include "shell/error_report.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_texts.h"
#include "texttools/editor/document/editor_settings.h"

namespace veltocam::texttools {

TNotOpti::TNotOpti(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NotOpti"));
    setWindowTitle(QStringLiteral("Sonstige Optionen"));
    auto* haupt = new QVBoxLayout(this);
    CheckBox1 = new QCheckBox(QStringLiteral("Zeilenumbruch (Ja/Nein)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Bei E-Mail Aufruf Text nur in Zwischenablage"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    haupt->addWidget(CheckBox1);
    haupt->addWidget(CheckBox2);
    // The address options are kept in the settings and not shown.
    RadioButton1 = new QRadioButton(QStringLiteral("Adresse von Rechnung"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Adresse von Lieferschein"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto* label5 = new QLabel(QStringLiteral("z.Hd. (Text):"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    Edit1 = new QLineEdit(QStringLiteral("z.Hd."), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    for (QWidget* w : {static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2),
                       static_cast<QWidget*>(label5), static_cast<QWidget*>(Edit1)})
        w->hide();
    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    CheckBox1->setProperty("HelpContext", 9738);
    CheckBox2->setProperty("HelpContext", 9739);
    RadioButton1->setProperty("HelpContext", 9740);
    RadioButton2->setProperty("HelpContext", 9740);
    Edit1->setProperty("HelpContext", 9741);
    connect(ok, &QPushButton::clicked, this, shell::MitBericht(ok, [this] { BitBtn1Click(); }));
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    shell::SetzeFensterHilfe(this, 9734);
    components::SpracheBeimErzeugen(this);
    FormActivate();
}

void TNotOpti::FormActivate()
{
    const editor::TNotizOptionen o = editor::LeseNotizOptionen(shell::ProgrammIni());
    RadioButton2->setChecked(true);
    RadioButton1->setChecked(o.Rechnung);
    CheckBox1->setChecked(o.Zeilenumbruch);
    CheckBox2->setChecked(o.EMail);
    Edit1->setText(platform::cp1252ZuQString(o.ZuHaenden));
}

void TNotOpti::BitBtn1Click()
{
    editor::TNotizOptionen o;
    o.Rechnung = RadioButton1->isChecked();
    o.Zeilenumbruch = CheckBox1->isChecked();
    o.EMail = CheckBox2->isChecked();
    o.ZuHaenden = platform::qStringZuCp1252(Edit1->text());
    editor::SchreibeNotizOptionen(shell::ProgrammIni(), o);
    accept();
}

bool TNotOpti::event(QEvent* e)
{
    return shell::SprachEreignisBehandelt(this, e) || QDialog::event(e);
}

void TNotOpti::showEvent(QShowEvent* e)
{
    shell::ImEreignis(this, [&] {
        QDialog::showEvent(e);
        shell::FormPositionieren(this, false);
    });
}

} // namespace veltocam::texttools
