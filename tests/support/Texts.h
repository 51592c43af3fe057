#pragma once
#include <QString>
#include <QtTest>

// QCOMPARE for Japanese texts: Qt Test prints a QString that differs as \uXXXX escapes, so this one
// prints both texts as they read, in UTF-8, on lines of their own.
#define COMPARE_TEXT(actual, expected)                                                              \
  do {                                                                                              \
    const QString actualText_ = (actual), expectedText_ = (expected);                               \
    QVERIFY2(actualText_ == expectedText_,                                                          \
             (QByteArrayLiteral("texts differ\n   Actual (" #actual "): ") + actualText_.toUtf8() + \
              QByteArrayLiteral("\n   Expected (" #expected "): ") + expectedText_.toUtf8())        \
                 .constData());                                                                     \
  } while (false)
