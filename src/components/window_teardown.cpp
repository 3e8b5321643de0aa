#include "components/window_teardown.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QWidget>

namespace veltocam::components {

namespace fenster_abbau {

// Ends every event of the window's objects. A child of the window: it goes with the window's
// children, the last of them, and with it its place among the application's filters.
class TStille : public QObject {
public:
    explicit TStille(QWidget& Fenster) : QObject(&Fenster), fenster_(&Fenster) {}

protected:
    bool eventFilter(QObject* Objekt, QEvent* /*Ereignis*/) override
    {
        for (const QObject* o = Objekt; o != nullptr; o = o->parent())
            if (o == fenster_)
                return true;
        return false;
    }

private:
    const QObject* fenster_;
};

} // namespace fenster_abbau

void FensterAbbauBeginnen(QWidget& Fenster)
{
    QList<QObject*> alle = Fenster.findChildren<QObject*>();
    alle.prepend(&Fenster);
    for (QObject* o : alle) {
        o->blockSignals(true);
        if (qApp != nullptr) {
            qApp->removeEventFilter(o);
            QObject::disconnect(qApp, nullptr, o, nullptr);
        }
    }
    // Installed last, the filter sees every event before the other filters of the application.
    if (qApp != nullptr)
        qApp->installEventFilter(new fenster_abbau::TStille(Fenster));
}

} // namespace veltocam::components
