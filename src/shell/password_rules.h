#pragma once

#include <cstdint>
#include <string>

// Passwords of the administrator and the user as the settings file keeps them, and the rules of
// the password prompt and of the password change, without any window. Texts are Windows-1252
// bytes as typed.
namespace veltocam::shell {

inline constexpr std::int32_t KeinPasswort = -100;  // the stored value that means "no password"
inline constexpr std::int32_t PasswortAlsHash = -1;  // the password is held as a hash only

// The position-weighted byte sum that older installations stored in place of a password:
// sum of position (from 1) times byte value. Only read to accept such an entry once.
std::int32_t PasswortSumme(const std::string& text);

// A salted Argon2id hash of the text (libsodium's string form); throws std::runtime_error
// when the hash cannot be made (out of memory).
std::string PasswortHashBilden(const std::string& text);
bool PasswortHashPasst(const std::string& hash, const std::string& text);

// One stored password: Summe is -100 (none), -1 (held as Hash) or, from an older settings
// file, the legacy sum.
struct GespeichertesPasswort {
    std::int32_t Summe = KeinPasswort;
    std::string Hash;

    bool Gesetzt() const { return Summe != KeinPasswort; }
    // True when the text is this password. A legacy sum that matches is replaced by the hash
    // of the text; *umgestellt tells the caller to store the entry again.
    bool Pruefen(const std::string& text, bool* umgestellt = nullptr);
    void Setzen(const std::string& text);
    void Entfernen();
};

// Program-wide password state of one run.
struct PasswortZustand {
    GespeichertesPasswort Admin;
    GespeichertesPasswort Benutzer;
    std::string MasterHash;  // empty: no master password
    bool AdminRechte = true;
    int PasswortFehlversuche = 1;
};

enum class PasswortErgebnis {
    Administrator,  // the administrator password (or the master password) was typed
    Benutzer,       // the user password was typed
    Falsch,         // wrong; the prompt stays open
    Abbruch,        // wrong for the third time in this run; the prompt closes with Cancel
};

// "OK" of the password prompt.
PasswortErgebnis PasswortEingabePruefen(PasswortZustand& zustand, const std::string& text,
                                        bool* umgestellt = nullptr);

// The fields of the password change dialog.
struct PasswortAenderung {
    bool KeinPasswort = false;       // "Kein Passwort abfragen"
    bool KeinStartPasswort = false;  // "Keine Passwort Abfrage beim Start"
    std::string AdminNeu, AdminWiederholt, BenutzerNeu, BenutzerWiederholt;
};

enum class AenderungsFehler { Keiner, AdminZuKurz, AdminUngleich, BenutzerZuKurz, BenutzerUngleich };

AenderungsFehler PasswortAenderungPruefen(const PasswortAenderung& aenderung);
// Applies a change that PasswortAenderungPruefen accepted. A refused change leaves both
// passwords as they were.
void PasswortAenderungAnwenden(PasswortZustand& zustand, const PasswortAenderung& aenderung);

} // namespace veltocam::shell
