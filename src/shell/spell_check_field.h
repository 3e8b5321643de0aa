#pragma once

// The text being checked by the spell check: one adapter over the program's edit fields (line
// edits, plain and rich text memos, editable combo boxes), so that the check and its dialog
// work on any of them. Positions count UTF-16 units of the field's plain text, which the check
// sees one Windows-1252 byte per unit.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

namespace veltocam::shell {

class TPruefText {
public:
    virtual ~TPruefText() = default;
    // The field the text belongs to (the control whose word lists the check keeps).
    virtual QWidget* Feld() const = 0;
    // Whether the field may be changed now (false: read-only, gone, or a drop-down list).
    virtual bool Aenderbar() const = 0;
    // The whole plain text as it is now.
    virtual QString Text() const = 0;
    // The same as Windows-1252 bytes, one per unit, where the field holds them at hand (a
    // long text is then not converted); none where it does not.
    virtual std::optional<std::string> Zeichen() const { return std::nullopt; }
    // The selection as [Start, Ende); Start == Ende without one.
    virtual void Auswahl(int& Start, int& Ende) const = 0;
    // Selects Laenge units at Start; Laenge 0 puts the cursor there without a selection.
    virtual void Waehle(int Start, int Laenge) = 0;
    // Replaces Laenge units at Start by Neu (one undo step where the field keeps them).
    virtual void Ersetze(int Start, int Laenge, const QString& Neu) = 0;
};

// The adapter for a QLineEdit, QPlainTextEdit, QTextEdit or editable QComboBox (the combo box's
// own line edit); nullptr for any other widget and for none.
std::unique_ptr<TPruefText> PruefTextFuer(QWidget* feld);

// Whether the spell check may run on the field: one of the kinds above and changeable.
bool RechtschreibungFuerFeldMoeglich(QWidget* feld);

} // namespace veltocam::shell
