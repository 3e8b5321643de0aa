#pragma once

// A row of buttons (and labels or fields) side by side, each at the width its text needs: the
// drawing view's head bar, the object page's tool bar, the selection page's command-type and
// selection-type bars. What does not fit waits behind the overflow button at the row's end ("»"),
// whose menu offers the buttons left out by their texts. A QToolBar outside a main window cannot
// do that: its "»" offers no widget added to it.

#include <QWidget>

#include <vector>

class QMenu;
class QToolButton;

namespace veltocam::contour {

class TKopfleiste final : public QWidget {
public:
    // Name: the row's object name (its language and settings key).
    explicit TKopfleiste(QWidget* Eltern = nullptr, const QString& Name = QStringLiteral("KopfleisteAnsicht"));

    // Adds a widget at the row's end (the row takes it over).
    void Hinzufuegen(QWidget* W);
    // Whether the widget belongs to the row now (it is shown when it fits); use this in place of
    // the widget's own show and hide.
    void SetzeGewuenscht(QWidget* W, bool Sichtbar);
    // The overflow button and its menu (filled each time it opens).
    QToolButton* Ueberlauf() const { return ueberlauf_; }
    QMenu* UeberlaufMenue() const { return menue_; }
    // The widgets that belong to the row but do not fit now, in row order.
    std::vector<QWidget*> Ausgelassen() const;
    // Whether the widget belongs to the row now (shown or waiting behind the overflow button).
    bool Gewuenscht(const QWidget* W) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* E) override;
    bool event(QEvent* E) override;

private:
    struct TEintrag {
        QWidget* W;
        bool Gewuenscht;
        bool Passt;
    };
    void anordnen();
    void menueFuellen();
    std::vector<TEintrag> eintraege_;
    QToolButton* ueberlauf_;
    QMenu* menue_;
    static constexpr int Abstand = 2;
};

} // namespace veltocam::contour
