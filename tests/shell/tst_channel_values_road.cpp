// A parameter's Start Bit and Time as a user types them into the IO-Link
// channel editor, offscreen, and the configuration image built from the file
// it saved or from the same file edited by hand: OK refuses what the build
// refuses, and a value the 32-bit field holds is saved and built as typed.

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <pugixml.hpp>
#include <string>

#include "support/Qt_Test_Main.h"
#include "image/IOLink_Section.h"
#include "image/Image_Error.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "iolink/Channel_File_Project.h"
#include "iolink/TFIOLink_IODD_Catalog.h"
#include "iolink/TFIO_Link_Set_Access.h"
#include "iolink/UIO_Link_View.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

namespace {

// The channel editor and its catalog as the program's windows, put back
// afterwards.
struct Editor_Windows {
  Editor_Windows() {
    FIOLink_IODD_Catalog = &cat;
    FIO_Link_Set_Access = &editor;
  }
  ~Editor_Windows() {
    FIO_Link_Set_Access = nullptr;
    FIOLink_IODD_Catalog = nullptr;
  }
  TFIOLink_IODD_Catalog cat;
  TFIO_Link_Set_Access editor;
};

// The IO-Link section of the project's channel file: the build's message
// when it stops.
std::string Build(image::IOLink_Channels* out = nullptr) {
  try {
    const image::IOLink_Channels t = image::Read_IOLink_Channels(
        image::IOLink_Inputs_Of(image::Make_Build_Context(Device_Model, Active_Project_Files())));
    if (out) *out = t;
  } catch (const image::Image_Error& e) {
    return e.what();
  }
  return {};
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

class Tst_Channel_Values_Road : public QObject {
  Q_OBJECT
 private slots:
  void start_bit_and_time_checked_at_ok_as_the_image_reads_them() {
    // The program's texts, as the main program loads them.
    Fill_Texts_Part1();
    Fill_Texts_Part2();
    Fill_Texts_Part3();
    // A CAN gateway: the user places the parameters' data.
    Channel_File_Project project(dmCAN);
    project.Add_IODD(testsupport::Fixture("iodd/channel_lists_device.xml"), "dev.xml");
    project.Write_Saved_Channel_File(
        "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
        "</IO-Link_Channels></IO-Link>");
    Editor_Windows w;
    TFIO_Link_Set_Access& e = w.editor;
    plat::Message_Recorder rec;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QCOMPARE(rec.count(), size_t(0));
    ruletest::Click_Cell(e.ACG_IODD, ccVendor, 1);
    e.PageControl1->setCurrentWidget(e.TS_Variables);
    plat::TGrid* var = e.ASG_Var;
    // Variable 69 is written to the device ("Read Write").
    const int v = ruletest::Row_Of(*var, vcIndex, "69");
    QVERIFY(v > 0);
    QVERIFY(!var->Column_Hidden(vcBit) && !var->Column_Hidden(vcTime));
    ruletest::Click_Cell(var, vcEnable, v);
    QCOMPARE(var->Cells(vcEnable, v), std::string("Y"));
    QVERIFY(ruletest::Type_Cell(var, vcValue, v, "1"));
    const std::string before = project.Channel_File();

    // Refused at OK with the channel's message; the window stays open and
    // the file as it was.
    const struct {
      int col;
      const char* typed;
      const char* message;
    } refused[] = {
        {vcBit, "300", "Error in Channel #01!! Start Bit of Variable Index 69 and SubIndex  must be a whole number "
                       "from 0 to 255"},
        {vcTime, "4294967296", "Error in Channel #01!! Time (ms) of Variable Index 69 and SubIndex  must be a whole "
                               "number from 0 to 4294967295"},
    };
    for (const auto& r : refused) {
      QVERIFY(ruletest::Type_Cell(var, vcBit, v, r.col == vcBit ? r.typed : "1"));
      QVERIFY(ruletest::Type_Cell(var, vcTime, v, r.col == vcTime ? r.typed : "100"));
      rec.clear();
      e.Btn_OK->click();
      QVERIFY(e.isVisible());
      QCOMPARE(rec.count(), size_t(1));
      QVERIFY2(rec.last() == r.message, rec.last().c_str());
      QCOMPARE(project.Channel_File(), before);
    }

    // A time the 32-bit field holds is saved as typed ...
    QVERIFY(ruletest::Type_Cell(var, vcTime, v, "3000000000"));
    rec.clear();
    e.Btn_OK->click();
    QVERIFY2(e.isHidden(), rec.count() ? rec.messages.front().text.c_str() : "still open");
    const std::string saved = project.Channel_File();
    pugi::xml_document doc;
    QVERIFY(doc.load_string(saved.c_str()));
    const pugi::xml_node stored = doc.find_node([](const pugi::xml_node& n) {
      return std::string(n.name()) == "Variable" && std::string(n.attribute("Index").value()) == "69";
    });
    QVERIFY(stored);
    QCOMPARE(std::string(stored.attribute("Time").value()), std::string("3000000000"));
    QCOMPARE(std::string(stored.attribute("Bit").value()), std::string("1"));

    // ... and built as typed.
    image::IOLink_Channels t;
    QCOMPARE(Build(&t), std::string());
    QCOMPARE(t.IO_Link_Lists[0].List_Param.size(), size_t(1));
    QCOMPARE(t.IO_Link_Lists[0].List_Param[0].index, uint16_t(69));
    QCOMPARE(t.IO_Link_Lists[0].List_Param[0].time, uint32_t(3000000000u));
    QCOMPARE(t.IO_Link_Lists[0].List_Param[0].bit_address_write, uint8_t(1));

    // The same file edited by hand: the editor shown on it refuses OK with
    // its message, and the build stops with the same words, then names the
    // value.
    const struct {
      const char* from;
      const char* to;
      const char* build;
      const char* editor;
    } hand[] = {
        {"Bit=\"1\"", "Bit=\"300\"", ", Bit = 300 (the field holds 0 to 255). No configuration image was written.",
         refused[0].message},
        {"Time=\"3000000000\"", "Time=\"4294967296\"",
         ", Time = 4294967296 (the field holds 0 to 4294967295). No configuration image was written.",
         refused[1].message},
    };
    for (const auto& h : hand) {
      project.Write_Channel_File(Replaced(saved, h.from, h.to));
      const std::string message = Build();
      QVERIFY2(message.find(std::string(h.editor) + ". The project file \"" + IOLink_SetAccess_File +
                            "\" holds a value that does not fit: channel 1, parameter row ") == 0,
               message.c_str());
      QVERIFY2(message.find(h.build) != std::string::npos, message.c_str());
      rec.clear();
      e.show();
      QVERIFY(QTest::qWaitForWindowExposed(&e));
      QCOMPARE(rec.count(), size_t(0));
      e.Btn_OK->click();
      QVERIFY(e.isVisible());
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.last(), std::string(h.editor));
      e.reject();
    }
  }
};

ARBOLYN_QTEST_MAIN(Tst_Channel_Values_Road)
#include "tst_channel_values_road.moc"
