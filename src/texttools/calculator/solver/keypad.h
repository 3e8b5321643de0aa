#pragma once

// The calculator keypad without a window: a pocket calculator with immediate execution (no
// precedence), operands and results held as texts, arithmetic in double precision. Texts are
// Windows-1252 bytes; the division sign is the byte 0xF7.
#include <string>

namespace veltocam::calculator {

constexpr char DivisionsZeichen = '\xF7';

class TTastenfeld {
public:
    // What the window shows.
    std::string Anzeige = "0";  // Label1: the operand being typed or the last result
    std::string Zwischen;       // Label2: the stored first operand
    std::string OperatorZeile;  // Label3: operator and two blanks, "=  " after a result
    std::string Speicher = "0"; // Label4: the memory
    // The state machine.
    int Eingabezustand = 1;
    std::string Zahl1, Zahl2;
    char RechenOperator = 0;
    int Nachkommastellen = -1; // -1: automatic
    double WEFaktor = 1.95583;

    // Digit or point; false when refused (the window beeps).
    bool Zeichen(char zeichen);
    // "+", "-", "x", the division sign or 'M' (modulo).
    void Operator(char op);
    // "=": only in state 2.
    void Ergebnis();
    void Prozent();
    void Quadrat();
    void Wurzel();
    void Kehrwert();
    void Waehrung1In2(); // throws std::domain_error for a factor of 0 (display unchanged)
    void Waehrung2In1();
    void Vorzeichen();
    void Pi();
    void LetztesZeichenLoeschen();
    void SpeicherLoeschen();
    void SpeicherLesen();
    void SpeicherPlus();
    void SpeicherMinus();
    void AllesLoeschen(); // "AC"
    void EingabeLoeschen(); // "C"
    // Item index of the decimal-places list: 0 "Auto", 1.. for 0.. decimals; reformats.
    void SetzeStellen(int eintrag);
    // Pasted text: taken only when the whole text is a number; false otherwise.
    bool Einfuegen(const std::string& text);

    // The text of a keypad result.
    std::string FormatiereStellen(double wert) const;
    // A text's value: "." separator, empty or invalid (also "Error") reads 0.
    static double Wert(const std::string& text);

private:
    std::string& aktOperand() { return Eingabezustand == 1 ? Zahl1 : Zahl2; }
    void fehler();
    void zeigeErgebnis(double wert);
    void funktion(double wert);
};

} // namespace veltocam::calculator
