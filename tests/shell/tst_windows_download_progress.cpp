// The download progress window follows the bytes of a transfer whose length
// is known.

#include <QProgressBar>
#include <QtTest>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFDownloadProgress.h"

class Tst_Windows_Download_Progress : public QObject {
  Q_OBJECT
 private slots:
  // Each case first sets the bar to 7, so a case that must leave the bar alone shows up. A chunked
  // transfer or a length of zero or below gives no position. Otherwise the position is
  // count*100/length, rounded down, so 2 of 3 gives 66. The 6e9 case needs 64-bit arithmetic.
  void progress_from_work_count() {
    TFDownloadProgress w;
    QCOMPARE(w.windowTitle(), QString("Download Progress"));
    QCOMPARE(w.size(), QSize(300, 47));
    QCOMPARE(w.ProgressBar1->minimum(), 0);
    QCOMPARE(w.ProgressBar1->maximum(), 100);
    struct Case {
      const char* encoding;
      qint64 length, count;
      int expected;  // bar position afterwards (starting from 7)
    } cases[] = {
        {"", 1000, 0, 0},
        {"", 1000, 500, 50},
        {"identity", 3, 2, 66},
        {"", 1000, 1000, 100},
        {"", 6000000000LL, 3000000000LL, 50},  // beyond 32 bits
        {"chunked", 1000, 500, 7},
        {"gzip, Chunked", 1000, 500, 7},
        {"", 0, 500, 7},
        {"", -1, 500, 7},
    };
    for (const auto& c : cases) {
      w.ProgressBar1->setValue(7);
      w.HttpWork(c.encoding, c.length, c.count);
      QCOMPARE(w.ProgressBar1->value(), c.expected);
    }
  }
};

ARBOLYN_QTEST_MAIN(Tst_Windows_Download_Progress)
#include "tst_windows_download_progress.moc"
