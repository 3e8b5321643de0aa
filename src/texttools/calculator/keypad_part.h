#pragma once

// The keypad of the calculator window: display lines, memory, decimal places, the keys and the
// keyboard. The arithmetic is the keypad state machine; this part shows it.
#include "texttools/calculator/solver/keypad.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltocam::texttools {

class TTastenfeldTeil : public QWidget {
public:
    explicit TTastenfeldTeil(QWidget* parent = nullptr);

    const calculator::TTastenfeld& Tastenfeld() const { return rechner_; }
    // Item index of the decimal places ("Stellen"): 0 "Auto", 1.. for 0.. decimals.
    int StellenIndex() const;
    void SetzeStellenIndex(int index);
    // The currency names (Windows-1252) and the factor; rebuilds the conversion buttons.
    void SetzeWaehrung(const std::string& einheit1, const std::string& einheit2, double faktor);
    const std::string& Einheit1() const { return einheit1_; }
    const std::string& Einheit2() const { return einheit2_; }
    double Faktor() const { return rechner_.WEFaktor; }
    // A new window: state 1, empty operands, display and memory "0".
    void Neustart();
    // A key typed while a key or the window has the focus: true when it was one of the keypad's.
    bool Zeichen(QChar c);
    // Enter and Backspace of the keyboard.
    void Gleich();
    void Rueck();
    void Kopieren();
    void Einfuegen();
    // The menu item's text for the conversion, rebuilt with the factor.
    QString WaehrungMenueText() const;
    std::function<void()> Schliessen;        // "Aus (Strg+A)"
    std::function<void()> GeometrieSchalten; // BitBtn4
    std::function<void()> SpezialSchalten;   // BitBtn7
    std::function<void()> WaehrungGeaendert; // the menu item's text must follow

private:
    QPushButton* knopf(const char* name, const QString& text, const QString& hinweis, std::function<void()> aktion);
    void zeige();
    void fuehreAus(const std::function<void()>& aktion);

    calculator::TTastenfeld rechner_;
    std::string einheit1_ = "DM", einheit2_ = "\x80";
    QLabel* anzeige_ = nullptr;      // Label1
    QLabel* zwischen_ = nullptr;     // Label2
    QLabel* operator_ = nullptr;     // Label3
    QLabel* speicher_ = nullptr;     // Label4
    QComboBox* stellen_ = nullptr;   // ComboBox1
    QLineEdit* ablage_ = nullptr;    // Edit1, hidden
    QPushButton* waehrung12_ = nullptr; // Button18
    QPushButton* waehrung21_ = nullptr; // Button28
    QPushButton* gleich_ = nullptr;  // Button16
    QPushButton* rueck_ = nullptr;   // Button29
};

} // namespace veltocam::texttools
