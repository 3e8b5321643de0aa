#pragma once

// "Zeichen-Tabelle": the characters 32 to 255 of a font in a grid, the Alt key combination
// that types the current one on the numeric keypad, and a field to collect characters that
// "Kopieren" puts on the clipboard with their font.

#include <QDialog>
#include <QString>

class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace veltocam::components {
class TFontComboBox;
}

namespace veltocam::texttools {

// The character code of cell (column, row) of the grid: 32 + 16 * row + column.
int ZeichenCodeDerZelle(int spalte, int zeile);
// "Alt+0100": always four digits after "Alt+".
QString TastenKombination(int code);

class TZeichenT : public QDialog {
    Q_OBJECT
public:
    explicit TZeichenT(QWidget* parent = nullptr);

    void StringGrid1SelectCell(int spalte, int zeile);
    void HinzufuegenClick();
    void OKDatenImpClick();
    void FontComboBox1Change();
    // Chooses the font of that name (a caller's text font) for the grid and the field.
    void ZeichensatzSetzen(const QString& schrift);

    QString Tastenkombination() const;
    QString Gesammelt() const;
    // The copy button, which a caller may relabel ("Einfügen") before showing.
    QPushButton* KopierKnopf() const { return OKDatenImp; }

    // A right click on a field, the grid, a button or the font box focuses it and offers
    // "Direkthilfe" (the font box its own entry); on any other part nothing is offered.
    void StringGrid1ContextPopup(QWidget* feld, const QPoint& global);
    // The help context "Direkthilfe" opens: the focused control's.
    int DirekthilfeKontext() const;
    QMenu* DirekthilfeMenue() const { return PopupMenu1; }
    QMenu* SchriftHilfeMenue() const { return PopupMenu2; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QString aktuellesZeichen() const;

    QTableWidget* StringGrid1 = nullptr;
    components::TFontComboBox* FontComboBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QTextEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKDatenImp = nullptr;
};

} // namespace veltocam::texttools
