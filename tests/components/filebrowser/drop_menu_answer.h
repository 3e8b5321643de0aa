#pragma once

// Answers the menu that a drop made with the right mouse button shows: records its entries and
// triggers the entry of the given object name (an empty name closes the menu).

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace veltocam::testing {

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
