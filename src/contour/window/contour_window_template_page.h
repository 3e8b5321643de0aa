#pragma once

// The templates of the Masterlayout page (PageControlTextblock): a memo for each NC template
// the project keeps (head, main, foot, tool change, ...), and a head page that shows the head
// of the current file beside the variant's head template. The part keeps the tabs and the
// memos; the window's parts read, set and mark the templates through it.

#include "contour/window/contour_window_parts.h"

#include <QObject>
#include <QString>

#include <array>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace veltocam::contour {

class TTextVorlagen : public QObject {
    Q_OBJECT
public:
    // Builds the tabs with their memos at the end of the Masterlayout page "seite".
    TTextVorlagen(QWidget* seite, QObject* eltern);

    // A template's memo, for the window's text commands (find and replace, status line,
    // printing) and for the project, which binds the memos by their names.
    QPlainTextEdit* Memo(TTextVorlage vorlage) const;
    // Whether "o" is one of the template memos, one of the two head memos.
    bool IstVorlage(const QObject* o) const;
    bool IstKopf(const QObject* o) const;

    QString Text(TTextVorlage vorlage) const;
    void TextSetzen(TTextVorlage vorlage, const QString& text);
    bool Geaendert(TTextVorlage vorlage) const;
    void GeaendertSetzen(TTextVorlage vorlage, bool geaendert);
    void Fokus(TTextVorlage vorlage);

    // Puts the current head and the head template on one page "Kopf" (TabSheetTextKopf), the
    // current head above and, below it, "label" over the template. The page, or nullptr when
    // the two memos are not on pages of their own any more.
    QWidget* KopfSeiteBauen(QLabel* label);
    // The head page in front.
    void KopfSeiteZeigen();
    // The memo of the page in front: a template's own, on the head page the one of the two
    // that "zuletzt" names (it had the focus last), else the head template.
    QPlainTextEdit* GezeigtesMemo(QPlainTextEdit* zuletzt) const;

signals:
    // Another template page came in front.
    void SeiteGewechselt();

private:
    QTabWidget* seiten_ = nullptr;
    QWidget* kopfSeite_ = nullptr;
    std::array<QPlainTextEdit*, TextVorlagenAnzahl> memos_{};
};

} // namespace veltocam::contour
