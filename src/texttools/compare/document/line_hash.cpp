/*
 * Computes the CRC-32 of texts, byte by byte through a table built at compile time.
 * BerechneZeilenHash normalises the text first if asked to, so both sides of a comparison must be
 * hashed with the same options.
 */
#include "texttools/compare/document/line_hash.h"

#include <array>
#include <string>

#include "platform/codepage.h"

namespace veltocam::compare {

namespace {

constexpr std::array<std::uint32_t, 256> crcTabelleBauen()
{
    std::array<std::uint32_t, 256> tabelle{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1U) ? (0xEDB88320U ^ (c >> 1)) : (c >> 1);
        tabelle[i] = c;
    }
    return tabelle;
}

constexpr std::array<std::uint32_t, 256> CrcTabelle = crcTabelleBauen();

} // namespace

std::uint32_t BerechneCrc32(const void* daten, std::size_t laenge)
{
    if (laenge == 0)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(daten);
    // The usual check value applies: the nine bytes "123456789" give 0xCBF43926.
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < laenge; ++i)
        crc = CrcTabelle[(crc ^ bytes[i]) & 0xFFU] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t BerechneZeilenHash(std::string_view text, bool grossKleinIgnorieren, bool leerzeichenIgnorieren)
{
    if (!grossKleinIgnorieren && !leerzeichenIgnorieren)
        return BerechneCrc32(text.data(), text.size());
    std::string kopie;
    kopie.reserve(text.size());
    for (const char c : text) {
        // Dropped characters leave no trace: with both options "A b" hashes like "ab", and a line
        // of blanks gives 0 like an empty one.
        if (leerzeichenIgnorieren && (c == ' ' || c == '\t'))
            continue;
        kopie += grossKleinIgnorieren ? static_cast<char>(platform::cp1252Klein(static_cast<unsigned char>(c))) : c;
    }
    return BerechneCrc32(kopie.data(), kopie.size());
}

} // namespace veltocam::compare
