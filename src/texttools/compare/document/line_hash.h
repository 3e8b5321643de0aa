#pragma once

// The hashes the comparison compares instead of texts: CRC-32 (reflected polynomial
// 0xEDB88320, register preset to all ones, result complemented) over the Windows-1252 bytes of
// a line or a word. Two texts count as equal exactly when their hashes are equal.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veltocam::compare {

// CRC-32 of the bytes; 0 for an empty buffer.
std::uint32_t BerechneCrc32(const void* daten, std::size_t laenge);

// Hash of one line or word: blanks and tabs removed first when asked, then lower-cased with
// the Windows-1252 mapping (umlauts fold too) when asked; no terminator, no line break.
std::uint32_t BerechneZeilenHash(std::string_view text, bool grossKleinIgnorieren, bool leerzeichenIgnorieren);

} // namespace veltocam::compare
