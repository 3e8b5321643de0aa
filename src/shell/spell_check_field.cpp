#include "shell/spell_check_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace veltocam::shell {

namespace pruef_text_detail {

class TZeilenText : public TPruefText {
public:
    TZeilenText(QLineEdit* edit, QWidget* feld) : edit_(edit), feld_(feld) {}
    QWidget* Feld() const override { return feld_; }
    bool Aenderbar() const override
    {
        if (!edit_ || !feld_)
            return false;
        if (auto* combo = qobject_cast<QComboBox*>(feld_.data()))
            return combo->isEditable() && combo->isEnabled();
        return !edit_->isReadOnly() && edit_->isEnabled();
    }
    QString Text() const override { return edit_ ? edit_->text() : QString(); }
    void Auswahl(int& Start, int& Ende) const override
    {
        Start = Ende = 0;
        if (!edit_)
            return;
        if (edit_->hasSelectedText()) {
            Start = edit_->selectionStart();
            Ende = edit_->selectionEnd();
        } else {
            Start = Ende = edit_->cursorPosition();
        }
    }
    void Waehle(int Start, int Laenge) override
    {
        if (!edit_)
            return;
        if (Laenge > 0)
            edit_->setSelection(Start, Laenge);
        else {
            edit_->deselect();
            edit_->setCursorPosition(Start);
        }
    }
    void Ersetze(int Start, int Laenge, const QString& Neu) override
    {
        if (!edit_)
            return;
        // through the selection, so that the field's undo keeps the change
        edit_->setSelection(Start, Laenge);
        edit_->insert(Neu);
        if (edit_->text().mid(Start, Neu.size()) != Neu) {
            // a length limit or a validator refused the insert: set the text as it must be
            QString text = edit_->text();
            text.replace(Start, Laenge, Neu);
            edit_->setText(text);
        }
    }

private:
    QPointer<QLineEdit> edit_;
    QPointer<QWidget> feld_;
};

// QTextEdit and QPlainTextEdit share the document and its cursor.
template <class Memo>
class TMemoText : public TPruefText {
public:
    explicit TMemoText(Memo* memo) : memo_(memo) {}
    QWidget* Feld() const override { return memo_; }
    bool Aenderbar() const override { return memo_ && !memo_->isReadOnly() && memo_->isEnabled(); }
    QString Text() const override { return memo_ ? memo_->toPlainText() : QString(); }
    void Auswahl(int& Start, int& Ende) const override
    {
        Start = Ende = 0;
        if (!memo_)
            return;
        const QTextCursor c = memo_->textCursor();
        Start = c.selectionStart();
        Ende = c.selectionEnd();
    }
    void Waehle(int Start, int Laenge) override
    {
        if (!memo_)
            return;
        QTextCursor c = memo_->textCursor();
        const int ende = std::max(0, memo_->document()->characterCount() - 1);
        c.setPosition(std::clamp(Start, 0, ende));
        if (Laenge > 0)
            c.setPosition(std::clamp(Start + Laenge, 0, ende), QTextCursor::KeepAnchor);
        memo_->setTextCursor(c);
        memo_->ensureCursorVisible();
    }
    void Ersetze(int Start, int Laenge, const QString& Neu) override
    {
        if (!memo_)
            return;
        Waehle(Start, Laenge);
        QTextCursor c = memo_->textCursor();
        c.insertText(Neu); // keeps the character format of the word
        memo_->setTextCursor(c);
    }

private:
    QPointer<Memo> memo_;
};

} // namespace pruef_text_detail

std::unique_ptr<TPruefText> PruefTextFuer(QWidget* feld)
{
    if (!feld)
        return nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(feld)) {
        // the line edit of an editable combo box stands for its combo box
        if (auto* combo = qobject_cast<QComboBox*>(e->parentWidget()); combo && combo->lineEdit() == e)
            return std::make_unique<pruef_text_detail::TZeilenText>(e, combo);
        return std::make_unique<pruef_text_detail::TZeilenText>(e, e);
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(feld))
        return std::make_unique<pruef_text_detail::TMemoText<QPlainTextEdit>>(t);
    if (auto* t2 = qobject_cast<QTextEdit*>(feld))
        return std::make_unique<pruef_text_detail::TMemoText<QTextEdit>>(t2);
    if (auto* c = qobject_cast<QComboBox*>(feld); c && c->isEditable() && c->lineEdit())
        return std::make_unique<pruef_text_detail::TZeilenText>(c->lineEdit(), c);
    return nullptr;
}

bool RechtschreibungFuerFeldMoeglich(QWidget* feld)
{
    const auto text = PruefTextFuer(feld);
    return text && text->Aenderbar();
}

} // namespace veltocam::shell
