/*
 * Decides whether a typed text is a stored password and whether a requested change is acceptable,
 * working only on the state passed in. Stored entries are compared through a libsodium hash or,
 * for older ones, a byte sum that the first match turns into a hash. A change has to go through
 * the check before it is applied, because applying repeats none of the tests.
 */
#include "shell/password_rules.h"

#include <sodium.h>
#include <stdexcept>

namespace veltocam::shell {

namespace password_detail {

void SodiumBereit()
{
    static const bool bereit = sodium_init() >= 0;
    if (!bereit)
        throw std::runtime_error("libsodium cannot be initialised");
}

} // namespace password_detail

std::int32_t PasswortSumme(const std::string& text)
{
    std::uint32_t summe = 0;
    // "AB" gives 1*65 + 2*66 = 197; the unsigned arithmetic wraps on long texts instead of
    // overflowing.
    for (std::size_t i = 0; i < text.size(); ++i)
        summe += static_cast<std::uint32_t>(i + 1) * static_cast<unsigned char>(text[i]);
    return static_cast<std::int32_t>(summe);
}

std::string PasswortHashBilden(const std::string& text)
{
    password_detail::SodiumBereit();
    char ausgabe[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(ausgabe, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hash failed");
    return ausgabe;
}

bool PasswortHashPasst(const std::string& hash, const std::string& text)
{
    // An empty hash matches no text, so an unset master password cannot be entered, not even with
    // an empty field.
    if (hash.empty())
        return false;
    password_detail::SodiumBereit();
    return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

bool GespeichertesPasswort::Pruefen(const std::string& text, bool* umgestellt)
{
    if (umgestellt)
        *umgestellt = false;
    if (!Gesetzt())
        return false;
    if (!Hash.empty())
        return PasswortHashPasst(Hash, text);
    // A negative Summe is a marker and no sum, so an entry marked as hashed whose Hash is empty
    // refuses every text.
    if (Summe < 0 || PasswortSumme(text) != Summe)
        return false;
    Setzen(text);
    if (umgestellt)
        *umgestellt = true;
    return true;
}

void GespeichertesPasswort::Setzen(const std::string& text)
{
    // The hash is made first: if that throws, Summe and the old Hash stay as they were.
    Hash = PasswortHashBilden(text);
    Summe = PasswortAlsHash;
}

void GespeichertesPasswort::Entfernen()
{
    Hash.clear();
    Summe = KeinPasswort;
}

PasswortErgebnis PasswortEingabePruefen(PasswortZustand& zustand, const std::string& text, bool* umgestellt)
{
    bool adminUmgestellt = false;
    bool benutzerUmgestellt = false;
    // The right is dropped before the test, so the user password or a wrong text leaves the caller
    // without it.
    zustand.AdminRechte = false;
    PasswortErgebnis ergebnis;
    if (zustand.Admin.Pruefen(text, &adminUmgestellt) || PasswortHashPasst(zustand.MasterHash, text)) {
        zustand.AdminRechte = true;
        ergebnis = PasswortErgebnis::Administrator;
    } else if (zustand.Benutzer.Pruefen(text, &benutzerUmgestellt)) {
        // The counter starts at 1: two wrong texts raise it to 3 and the third ends the prompt. It
        // is not reset here, so a later wrong text ends its prompt at once.
        ergebnis = PasswortErgebnis::Benutzer;
    } else if (zustand.PasswortFehlversuche == 3) {
        ergebnis = PasswortErgebnis::Abbruch;
    } else {
        ++zustand.PasswortFehlversuche;
        ergebnis = PasswortErgebnis::Falsch;
    }
    if (umgestellt)
        *umgestellt = adminUmgestellt || benutzerUmgestellt;
    return ergebnis;
}

AenderungsFehler PasswortAenderungPruefen(const PasswortAenderung& a)
{
    if (a.KeinPasswort)
        return AenderungsFehler::Keiner;
    if (a.AdminNeu.size() < 3)
        return AenderungsFehler::AdminZuKurz;
    if (a.AdminNeu != a.AdminWiederholt)
        return AenderungsFehler::AdminUngleich;
    if (!a.KeinStartPasswort) {
        if (a.BenutzerNeu.size() < 3)
            return AenderungsFehler::BenutzerZuKurz;
        if (a.BenutzerNeu != a.BenutzerWiederholt)
            return AenderungsFehler::BenutzerUngleich;
    }
    return AenderungsFehler::Keiner;
}

void PasswortAenderungAnwenden(PasswortZustand& zustand, const PasswortAenderung& a)
{
    if (a.KeinPasswort) {
        zustand.Admin.Entfernen();
        zustand.Benutzer.Entfernen();
        return;
    }
    zustand.Admin.Setzen(a.AdminNeu);
    if (a.KeinStartPasswort)
        zustand.Benutzer.Entfernen();
    else
        zustand.Benutzer.Setzen(a.BenutzerNeu);
}

} // namespace veltocam::shell
