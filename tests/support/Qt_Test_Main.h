#pragma once
// The main of every Qt Test program of the suite (in place of QTEST_MAIN),
// and the skip that it counts: a program all of whose slots passed but some
// were skipped for a missing fixture or facility ends with the skip code, so
// that ctest lists it as skipped, not passed.

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "support/Qt_Test_Main.h"
#include "support/Test_Support.h"

// Every QTRY_ of the suite waits for its condition up to the hang guard,
// not Qt's 5 s: the guard only fails a test that would wait for ever.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, testsupport::Hang_Guard_Ms)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
  QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, testsupport::Hang_Guard_Ms)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, testsupport::Hang_Guard_Ms)

namespace testsupport {

// Returns once every timer of the double-click interval that ran when it was
// called has fired (a click that opens its cell's editor once no double
// click follows): a later timer of a longer interval fires after them, even
// on a loaded machine. Checks that a click opened nothing follow it.
inline void Let_Click_Timers_Pass() {
  bool passed = false;
  // Coarse timers, such as the grid's, fire within 5 % of their interval.
  QTimer::singleShot(QApplication::doubleClickInterval() * 11 / 10 + 1, Qt::PreciseTimer, [&] { passed = true; });
  (void)QTest::qWaitFor([&] { return passed; }, Hang_Guard_Ms);
}

}  // namespace testsupport

// QSKIP, counted for the program's end.
#define ARBOLYN_QSKIP(reason)                                                     \
  do {                                                                            \
    testsupport::Note_Skip(std::string(QTest::currentTestFunction()) + ": " + (reason)); \
    QSKIP(reason);                                                                \
  } while (false)

// At the start of a slot that reads the shared fixtures.
#define ARBOLYN_QNEED_SHARED_FIXTURES() \
  if (!testsupport::Shared_Fixtures_Present()) ARBOLYN_QSKIP(testsupport::Shared_Fixtures_Missing().c_str())

#define ARBOLYN_QTEST_MAIN(TestObject)                                          \
  int main(int argc, char* argv[]) {                                            \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();          \
    QApplication app(argc, argv);                                               \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                    \
    TestObject tc;                                                              \
    QTEST_SET_MAIN_SOURCE_PATH                                                  \
    return testsupport::Skip_Exit(QTest::qExec(&tc, argc, argv));               \
  }
