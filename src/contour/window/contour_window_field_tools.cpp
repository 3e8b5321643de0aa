#include "contour/window/contour_window_field_tools.h"

#include "components/history_combo.h"

#include <QFormLayout>
#include <QWidget>

namespace veltocam::contour {

void FeldZeigen(QWidget* feld, bool sichtbar)
{
    if (!feld)
        return;
    QWidget* beschriftung = nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(feld->parentWidget() ? feld->parentWidget()->layout() : nullptr))
        beschriftung = form->labelForField(feld);
    for (QWidget* w : {feld, beschriftung})
        if (w && w->isHidden() == sichtbar)
            w->setVisible(sichtbar);
}

void SuchTextHistorie(components::TCComboBox& Box, const char* Section, bool LadenBeimBetreten)
{
    Box.MruPath = QStringLiteral("SuchTextPfad");
    Box.MruSection = QString::fromLatin1(Section);
    Box.MruID = QStringLiteral("SuchTextID");
    Box.MruLoadOnEnter = LadenBeimBetreten;
    Box.SetAutoCompleteOptions(components::TCComboBox::acoAutoSuggest);
    Box.Loaded();
}

} // namespace veltocam::contour
