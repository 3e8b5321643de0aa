#pragma once

// QTest's waiting macros (QTRY_VERIFY, QTRY_COMPARE and their _WITH_TIMEOUT forms) end in
// QVERIFY, QCOMPARE or QFAIL, which outside a QTest run only log and return: a GoogleTest
// test would pass although the wait ran out. With this header those three report a
// GoogleTest failure instead. Include it in place of <QTest>.

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#undef QVERIFY
#define QVERIFY(statement) ASSERT_TRUE(statement) << #statement
#undef QCOMPARE
#define QCOMPARE(actual, expected) ASSERT_EQ(actual, expected)
#undef QFAIL
#define QFAIL(message) FAIL() << (message)

// Lets a failed comparison of texts show the texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
