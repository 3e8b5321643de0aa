#pragma once

// The editor's text control `RichEdit1`. A text with formats shows in Qt's rich-text control;
// a plain text in Qt's control for long plain texts, which lays out only the lines it shows
// and scrolls by lines, so that programs of millions of lines open, scroll and take keys at
// once. One of the two shows at a time; the operations below (named as Qt names them) act on
// it, and its signals are the field's. Focus and keys given to the field go to the shown
// control.

#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QMimeData;
class QPlainTextEdit;
class QScrollBar;
class QStackedLayout;
class QTextDocument;

namespace veltocam::texttools {

class TNotizKlarFeld;

class TNotizTextFeld : public QWidget {
    Q_OBJECT
public:
    explicit TNotizTextFeld(QWidget* parent = nullptr);

    // Shows the plain-text control (true) or the rich-text control (false). The control that
    // takes over gets the default font, the character format, the read-only state, the
    // modified flag and the focus of the other, which is emptied.
    void ZeigeKlartext(bool klar);
    bool KlartextGezeigt() const { return klarGezeigt_; }
    // The shown control, for what works on any edit field (spell check).
    QAbstractScrollArea* Gezeigt() const;
    // Whether an object is one of the two controls or the area of one that shows the text.
    bool IstSteuerelement(const QObject* objekt) const;
    // Installs an event filter on both controls and their text areas (keys and clicks).
    void FilterEinsetzen(QObject* filter);
    // The plain-text control shows its whole text in one font and colour (an invalid colour:
    // the control's own); its characters carry no format of their own.
    void SetzeKlartextSchrift(const QFont& schrift, const QColor& farbe);

    QTextDocument* document() const;
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor& cursor);
    void moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode modus = QTextCursor::MoveAnchor);
    void ensureCursorVisible();
    QString toPlainText() const;
    void setPlainText(const QString& text);
    void clear();
    bool isReadOnly() const;
    void setReadOnly(bool nurLesen);
    // Undo and redo of the controls themselves (both alike).
    void setUndoRedoEnabled(bool an);
    QWidget* viewport() const;
    QScrollBar* verticalScrollBar() const;
    void selectAll();
    void cut();
    void copy();
    void paste();
    bool canPaste() const;
    QTextCharFormat currentCharFormat() const;
    void setCurrentCharFormat(const QTextCharFormat& format);
    void mergeCurrentCharFormat(const QTextCharFormat& format);
    QFont currentFont() const;
    int fontWeight() const { return currentCharFormat().fontWeight(); }
    bool fontItalic() const { return currentCharFormat().fontItalic(); }
    bool fontUnderline() const { return currentCharFormat().fontUnderline(); }
    QColor textColor() const { return currentCharFormat().foreground().color(); }
    // The alignment of the paragraphs of the selection (a plain text shows them left).
    void setAlignment(Qt::Alignment ausrichtung);
    // Word wrap at the control's width or none, for both controls alike; the horizontal scroll
    // bar only without.
    QTextEdit::LineWrapMode lineWrapMode() const { return umbruch_; }
    void setLineWrapMode(QTextEdit::LineWrapMode modus);

    // Puts text into the shown control at a position as the window puts in the lines it shows
    // later: the user's caret and selection stay where they are (one at the position stays
    // before the text), and so do the lines in view. AnfangDahinter: the text fills a part not
    // shown before the position, so a selection that begins at the position begins behind it.
    void FuegeEin(int position, const QString& text, const QTextCharFormat& format, bool AnfangDahinter = false);
    // A text pasted or dropped into the plain-text control goes here first: true when the
    // window put it in itself.
    std::function<bool(const QMimeData& quelle)> EinfuegenAbfangen;
    // The text of the plain-text control's selection for the clipboard, when the window knows it
    // better than the control (characters it does not show yet); nullopt: the control's.
    std::function<std::optional<QString>()> AuswahlText;
    // While true the plain-text control takes no drop: a move inside it changes the text before
    // and behind characters it does not show yet, and those would go with it.
    std::function<bool()> AblegenGesperrt;

signals:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();
    // Of the rich-text control only: a plain text has one format.
    void currentCharFormatChanged();
    // The shown document's characters [position, position + entfernt) became `neu` characters.
    void contentsChange(int position, int entfernt, int neu);

protected:
    bool event(QEvent* e) override;

private:
    template <class F>
    decltype(auto) gezeigt(F&& f) const;
    void verbinde(QObject* quelle, QTextDocument* dokument);

    QTextEdit* rich_ = nullptr;
    TNotizKlarFeld* klar_ = nullptr;
    QStackedLayout* stapel_ = nullptr;
    bool klarGezeigt_ = false;
    QTextEdit::LineWrapMode umbruch_ = QTextEdit::WidgetWidth;
};

} // namespace veltocam::texttools
