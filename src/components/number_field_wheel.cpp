#include "components/number_field_wheel.h"

#include "components/date_edit.h"
#include "components/numeric_edit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace veltocam::components {

namespace zahlenfeld_rad {

// The dynamic property that marks a window with a wheel rule of its own for its combo boxes.
constexpr const char* EigeneAuswahlRegel = "veltocamEigeneAuswahlRadRegel";

bool IstRadFeld(const QWidget* w)
{
    return IstZahlenfeld(w) || IstAuswahlfeld(w);
}

// Qt gives a control with the wheel-focus policy the focus before the wheel event reaches any
// filter: the fields take the focus by click and tab only.
void ohneRadFokus(QWidget* w)
{
    if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        w->setFocusPolicy(Qt::StrongFocus);
}

// True when w lies in a window, or a part of one, that ends the turns of its combo boxes itself.
bool eigeneAuswahlRegel(const QWidget* w)
{
    for (; w != nullptr; w = w->parentWidget()) {
        if (w->property(EigeneAuswahlRegel).toBool())
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

class TRadFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
        case QEvent::Show: {
            // A field polished before the rule started takes it when it is shown.
            auto* w = qobject_cast<QWidget*>(objekt);
            if (w != nullptr && IstRadFeld(w))
                ohneRadFokus(w);
            return false;
        }
        case QEvent::Wheel: {
            auto* w = qobject_cast<QWidget*>(objekt);
            if (w == nullptr || !IstRadFeld(w) || w->hasFocus())
                return false;
            if (IstAuswahlfeld(w) && eigeneAuswahlRegel(w))
                return false;
            // Not taken here: the application hands the turn on to the field's parent. The
            // edit of an editable combo box leaves the turn to its box, so it comes here too.
            e->ignore();
            return true;
        }
        default:
            return false;
        }
    }
};

QPointer<TRadFilter>& filter()
{
    static QPointer<TRadFilter> f;
    return f;
}

} // namespace zahlenfeld_rad

bool IstZahlenfeld(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) != nullptr || dynamic_cast<const TDEdit*>(w) != nullptr
           || dynamic_cast<const TZEdit*>(w) != nullptr;
}

bool IstAuswahlfeld(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

bool ZahlenfeldNimmtRad(const QWidget* w)
{
    for (; w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (IstZahlenfeld(w))
            return w->hasFocus() && dynamic_cast<const TZEdit*>(w) == nullptr;
    return false;
}

void AuswahlfelderMitEigenerRadRegel(QWidget* fenster)
{
    fenster->setProperty(zahlenfeld_rad::EigeneAuswahlRegel, true);
}

void FelderNurMitFokusAmRad()
{
    // The filter belongs to the application: a new application gets a new one.
    if (qApp == nullptr || !zahlenfeld_rad::filter().isNull())
        return;
    zahlenfeld_rad::filter() = new zahlenfeld_rad::TRadFilter(qApp);
    qApp->installEventFilter(zahlenfeld_rad::filter());
    // Fields shown before the rule started.
    for (QWidget* w : QApplication::allWidgets())
        if (zahlenfeld_rad::IstRadFeld(w))
            zahlenfeld_rad::ohneRadFokus(w);
}

} // namespace veltocam::components
