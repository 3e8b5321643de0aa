#pragma once

// The variant choice before a load (TVariantenAuswahl, "Auswahl Varianten"): a modal dialog in
// which the user picks one of the contour window's variants, or (when the caller shows the
// button) opens the file as text. The caller fills ListBox1, sets its current row, runs exec()
// and reads the result and the chosen row.

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace veltocam::contour {

class TVariantenAuswahl : public QDialog {
    Q_OBJECT
public:
    // The modal results.
    static constexpr int ErgebnisVariante = 1;
    static constexpr int ErgebnisAbbrechen = 2;
    static constexpr int ErgebnisAlsText = 4;

    explicit TVariantenAuswahl(QWidget* eltern = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Oefnen1 = nullptr;
    QPushButton* Abbrechen = nullptr;
    // Hidden unless the caller shows it.
    QPushButton* AlsTextOeffnen = nullptr;

    // Takes the chosen row (result 1); with no row chosen the list gets the focus and the
    // dialog stays open.
    void Oefnen1Click();
    // F2 (while Oefnen1 is shown) and F6; true when the key was consumed.
    bool FormKeyDown(int Taste);

    // Closing by Esc or by the window's close button gives result 2.
    void reject() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

} // namespace veltocam::contour
