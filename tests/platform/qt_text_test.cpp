/*
 * Checks that every byte survives the way from the single-byte code page into a QString and back,
 * and what becomes of characters which that code page lacks.
 */
#include "platform/qt_text.h"

#include <gtest/gtest.h>

using namespace veltocam::platform;

TEST(QtText, EveryByteRoundTripsThroughQString)
{
    std::string alle;
    for (int b = 0; b < 256; ++b)
        alle += static_cast<char>(b);
    const QString text = cp1252ZuQString(alle);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9C), QChar(0x0153));
    EXPECT_EQ(qStringZuCp1252(text), alle);
    EXPECT_EQ(cp1252BytesZuQString(qStringZuCp1252Bytes(text)), text);
}

TEST(QtText, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // U+1F600 takes two UTF-16 units in the QString, yet it gives one question mark.
    EXPECT_EQ(qStringZuCp1252(QString::fromUtf8("a\u4E2D\U0001F600\u00FC")), "a??\xFC");
}
