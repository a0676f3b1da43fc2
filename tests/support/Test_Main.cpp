// The main of every GoogleTest program of the suite: gtest_main's work, and
// a program all of whose cases passed but some were skipped (a fixture or a
// facility of the machine missing) ends with the skip code, so that ctest
// lists it as skipped, not passed; the reasons are printed at the end.

#include <gtest/gtest.h>

#include "support/Test_Support.h"

namespace {

class Skip_Recorder : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const ::testing::TestResult* r = info.result();
    if (!r->Skipped()) return;
    std::string reason;
    for (int i = 0; i < r->total_part_count(); ++i)
      if (r->GetTestPartResult(i).skipped()) reason = r->GetTestPartResult(i).message();
    testsupport::Note_Skip(std::string(info.test_suite_name()) + "." + info.name() + ": " + reason);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new Skip_Recorder);
  return testsupport::Skip_Exit(RUN_ALL_TESTS());
}
