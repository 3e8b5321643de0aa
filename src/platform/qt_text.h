#pragma once

// QString <-> Windows-1252 at the boundary between windows and the core. Header only, so
// that the platform library stays free of Qt; include it only from targets that use Qt.
// Never use fromLatin1/toLatin1 for core text: they differ at 0x80-0x9F.

#include "platform/codepage.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace veltocam::platform {

inline QString cp1252ZuQString(std::string_view cp1252)
{
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char c : cp1252)
        out += QChar(static_cast<char16_t>(cp1252ZuUnicode(static_cast<unsigned char>(c))));
    return out;
}

// Characters outside the code page (a surrogate pair counts as one) become '?'.
inline std::string qStringZuCp1252(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            out += cp1252Ersatzzeichen;
            continue;
        }
        const int byte = unicodeZuCp1252(c.unicode());
        out += byte < 0 ? cp1252Ersatzzeichen : static_cast<char>(byte);
    }
    return out;
}

inline QByteArray qStringZuCp1252Bytes(const QString& text)
{
    const std::string bytes = qStringZuCp1252(text);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline QString cp1252BytesZuQString(const QByteArray& bytes)
{
    return cp1252ZuQString(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace veltocam::platform
