#include "contour/window/contour_window_storage_folder.h"

#include "components/language.h"
#include "contour/window/contour_window.h"
#include "platform/path_utilities.h"
#include "platform/qt_text.h"
#include "shell/control_utilities.h"
#include "shell/error_report.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace veltocam::contour {

namespace {

QLineEdit* SpeicherOrtFeld(const TVELTOKontur& f)
{
    return qobject_cast<QLineEdit*>(f.ControlVon(QStringLiteral("EditBSpeicherOrt")));
}

// The field's text as the settings hold it.
void SpeicherOrtSetzen(TVELTOKontur& f, QLineEdit& feld, const QString& ordner)
{
    feld.setText(ordner);
    f.Einstellungen().SetText("EditBSpeicherOrt", platform::qStringZuCp1252(ordner));
}

} // namespace

void EditBSpeicherOrtExit(TVELTOKontur& f)
{
    QLineEdit* feld = SpeicherOrtFeld(f);
    if (!feld)
        return;
    const QString ordner = platform::cp1252ZuQString(platform::PfadMitBackslash(platform::qStringZuCp1252(feld->text())));
    if (ordner != feld->text())
        SpeicherOrtSetzen(f, *feld, ordner);
}

void BitBtn42Click(TVELTOKontur& f)
{
    QLineEdit* feld = SpeicherOrtFeld(f);
    if (!feld)
        return;
    QString ordner = feld->text().isEmpty() ? f.OrdnerPfad : feld->text();
    if (shell::VerzeichnisAuswahl(&f, ordner,
                                  components::GetSprachText(&f, 468, QStringLiteral("Bitte Verzeichnis auswählen"))))
        SpeicherOrtSetzen(f, *feld, ordner);
    feld->setFocus();
}

void SpeicherOrtEinsetzen(TVELTOKontur& f)
{
    QLineEdit* feld = SpeicherOrtFeld(f);
    QWidget* inhalt = feld ? feld->parentWidget() : nullptr;
    auto* form = inhalt ? qobject_cast<QFormLayout*>(inhalt->layout()) : nullptr;
    if (!form)
        return;
    int zeile = -1;
    QFormLayout::ItemRole rolle{};
    form->getWidgetPosition(feld, &zeile, &rolle);
    if (zeile < 0)
        return;
    // The field and its button share the field's place in the row.
    auto* reihe = new QWidget;
    reihe->setObjectName(QStringLiteral("PanelEditBSpeicherOrt"));
    auto* l = new QHBoxLayout(reihe);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    form->removeWidget(feld);
    l->addWidget(feld, 1);
    auto* knopf = new QToolButton;
    knopf->setObjectName(QStringLiteral("BitBtn42"));
    knopf->setText(QStringLiteral("..."));
    knopf->setToolTip(QStringLiteral("Speicherort auswählen"));
    l->addWidget(knopf);
    form->setWidget(zeile, QFormLayout::FieldRole, reihe);
    QObject::connect(knopf, &QToolButton::clicked, &f, shell::MitBericht(knopf, [&f] { BitBtn42Click(f); }));
    for (const char* name : {"EditBSpeicherOrt", "EditBHurcoDefaultD"})
        if (auto* e = qobject_cast<QLineEdit*>(f.ControlVon(QString::fromLatin1(name))))
            QObject::connect(e, &QLineEdit::editingFinished, &f, shell::MitBericht(e, [&f] { EditBSpeicherOrtExit(f); }));
}

} // namespace veltocam::contour
