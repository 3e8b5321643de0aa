#pragma once

// What the geometry and "Spezial" areas of the calculator share: their pages (at most one shown,
// each with its own visibility flag), their buttons and the red note on every page.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace veltocam::texttools {

class TBereichSeiten {
public:
    void Neu(int nummer, QWidget* seite) { seiten_.emplace_back(nummer, seite); }
    QWidget* Widget(int nummer) const;
    bool Sichtbar(int nummer) const;
    // The number of the first visible page, 0 when none is.
    int Sichtbare() const;
    // Shows the page and hides the others.
    void Zeige(int nummer);

private:
    std::vector<std::pair<int, QWidget*>> seiten_;
};

// "Berechnungen ohne Gewähr" in red.
QLabel* OhneGewaehrNotiz(QWidget* seite, const char* name);
// A button of an area's button row.
QPushButton* BereichKnopf(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& text, const QString& hinweis,
                          std::function<void()> aktion);

} // namespace veltocam::texttools
