// The message entry point without windows: what a program or test with no
// handler of its own gets, and the recorder that tests install.
#include <gtest/gtest.h>

#include "platform/Messages.h"

using plat::Msg_Answer;
using plat::Msg_Buttons;
using plat::Msg_Kind;

TEST(Messages, WithoutAHandlerMessagesGoToTheErrorOutputAndQuestionsAreCancelled) {
  testing::internal::CaptureStderr();
  plat::Show_Message("The file cannot be written", Msg_Kind::Error, "Save");
  plat::Show_Info("Done");
  const Msg_Answer a = plat::Ask_Question("Overwrite?", Msg_Buttons::Yes_No);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(a, Msg_Answer::Cancel);
  EXPECT_EQ(err, "Save: The file cannot be written\nInformation: Done\nQuestion: Overwrite?\n");
}

TEST(Messages, RecorderKeepsMessagesAnswersFromItsQueueAndRestoresThePreviousHandler) {
  testing::internal::CaptureStderr();
  {
    plat::Message_Recorder outer;
    outer.default_answer = Msg_Answer::No;
    {
      plat::Message_Recorder rec;
      rec.answers = {Msg_Answer::Yes, Msg_Answer::Cancel};
      plat::Show_Error("one");
      EXPECT_EQ(plat::Ask_Question("two"), Msg_Answer::Yes);
      EXPECT_EQ(plat::Ask_Question("three", Msg_Buttons::Yes_No_Cancel), Msg_Answer::Cancel);
      EXPECT_EQ(plat::Ask_Question("four"), Msg_Answer::Yes);  // queue empty: the default
      ASSERT_EQ(rec.count(), 4u);
      EXPECT_EQ(rec.messages[0].kind, Msg_Kind::Error);
      EXPECT_EQ(rec.messages[1].kind, Msg_Kind::Question);
      EXPECT_EQ(rec.last(), "four");
    }
    EXPECT_EQ(plat::Ask_Question("five"), Msg_Answer::No);
    ASSERT_EQ(outer.count(), 1u);
    EXPECT_EQ(outer.last(), "five");
  }
  plat::Show_Error("six");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: six\n");
}

// A box shown without a caption of its own gets its kind's, so that the user
// can tell it in the task switcher; the recorder keeps what the box shows.
TEST(Messages, EveryBoxHasACaptionOfItsKindUnlessGivenOne) {
  plat::Message_Recorder rec;
  plat::Show_Error("e");
  plat::Show_Message("w", Msg_Kind::Warning);
  plat::Show_Info("i");
  plat::Ask_Question("q", Msg_Buttons::Yes_No_Cancel);
  plat::Show_Message("own", Msg_Kind::Warning, "Check");
  plat::Ask_Question("own?", Msg_Buttons::Yes_No, "Save");
  ASSERT_EQ(rec.count(), 6u);
  const char* captions[] = {"Error", "Warning", "Information", "Question", "Check", "Save"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(rec.messages[i].caption, captions[i]) << rec.messages[i].text;
}
