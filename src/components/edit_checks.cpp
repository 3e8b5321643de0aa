/*
 * Gives edit fields a blocking error message that returns the focus, a paste that tests the
 * clipboard first, and a context menu whose paste entry runs the caller's function.
 */
#include "components/edit_checks.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

namespace veltocam::components {

void EingabeFehlerMelden(QLineEdit* feld, const QString& meldung, bool& imFehler)
{
    imFehler = true;
    QMessageBox::critical(feld, QStringLiteral("Fehler"), meldung);
    imFehler = false;
    if (feld->window())
        feld->window()->activateWindow();
    feld->setFocus(Qt::OtherFocusReason);
}

void PruefendEinfuegen(QLineEdit* feld, const std::function<bool(const QString&)>& gueltig)
{
    if (feld->isReadOnly())
        return;
    if (!gueltig(QApplication::clipboard()->text())) {
        QApplication::beep();
        return;
    }
    feld->paste();
}

void KontextMenuMitPruefung(QLineEdit* feld, const QPoint& wo, std::function<void()> einfuegen)
{
    QMenu* menu = feld->createStandardContextMenu();
    if (auto* aktion = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // The action's built-in connection has to go first, or one click would paste unchecked and
        // run einfuegen as well.
        QObject::disconnect(aktion, &QAction::triggered, nullptr, nullptr);
        QObject::connect(aktion, &QAction::triggered, feld, std::move(einfuegen));
    }
    // popup() returns at once, so the menu has to free itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(wo);
}

} // namespace veltocam::components
