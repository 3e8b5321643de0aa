#pragma once

// Drops onto a file view as a drag from another window ends, and answers the menu that a drop
// made with the right mouse button shows: records its entries and triggers the entry of the
// given object name (an empty name closes the menu).

#include "components/filebrowser/file_operations.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace veltocam::testing {

// Drops the files at a point of the view's viewport: entering and moving with the button down,
// the drop itself (a right button is up again by then). True when the view took the drop.
inline bool LasseFallen(QWidget* viewport, const QStringList& pfade, const QPoint& punkt,
                        Qt::KeyboardModifiers tasten = {}, Qt::MouseButton knopf = Qt::LeftButton)
{
    std::unique_ptr<QMimeData> daten(veltocam::components::erzeugeDateiMimeDaten(pfade, false));
    const Qt::DropActions moeglich = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent hinein(punkt, moeglich, daten.get(), knopf, tasten);
    QApplication::sendEvent(viewport, &hinein);
    QDragMoveEvent ziehen(punkt, moeglich, daten.get(), knopf, tasten);
    QApplication::sendEvent(viewport, &ziehen);
    QDropEvent ablage(punkt, moeglich, daten.get(), knopf == Qt::RightButton ? Qt::NoButton : knopf, tasten);
    QApplication::sendEvent(viewport, &ablage);
    return ablage.isAccepted();
}

class AblageMenueAntwort : public QObject {
public:
    explicit AblageMenueAntwort(QString eintrag) : eintrag_(std::move(eintrag))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menue == nullptr || menue->objectName() != QLatin1String("AblageMenue"))
                return;
            timer_.stop();
            ++gezeigt;
            QAction* wahl = nullptr;
            for (QAction* a : menue->actions())
                if (!a->isSeparator()) {
                    eintraege << a->text();
                    if (a->objectName() == eintrag_)
                        wahl = a;
                }
            if (menue->defaultAction() != nullptr)
                standard = menue->defaultAction()->objectName();
            if (wahl != nullptr) {
                menue->setActiveAction(wahl);
                QTest::keyClick(menue, Qt::Key_Return);
            } else {
                QTest::keyClick(menue, Qt::Key_Escape);
            }
        });
        timer_.start();
    }
    int gezeigt = 0;
    QStringList eintraege;
    QString standard;

private:
    QString eintrag_;
    QTimer timer_;
};

} // namespace veltocam::testing
