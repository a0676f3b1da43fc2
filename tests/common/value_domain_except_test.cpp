// A whole-number domain that refuses some values inside its range (ports that
// the gateway keeps for itself).
#include <gtest/gtest.h>

#include <string>

#include "common/UValue_Domain.h"
#include "common/UValue_Range.h"

TEST(Value_Domain_Except, Refuses_Exactly_The_Excluded_Values_Inside_The_Range) {
  // Ports 0 to 65535 with 10000 and 10001 refused, and Required refuses a blank. A leading blank
  // before a number is taken, as " 502" shows.
  const Value_Domain port = Whole(0, 65535).Except({10000, 10001}).Required();
  for (const char* ok : {"0", "9999", "10002", "65535", " 502"})
    EXPECT_TRUE(Read_Domain(port, std::string(ok)).ok()) << ok;
  // 0x2710 and $2711 are 10000 and 10001 in hexadecimal, so an excluded value stays refused in any
  // form it is written in.
  for (const char* refused : {"10000", "10001", "0x2710", "$2711", "-1", "65536", "", "abc"})
    EXPECT_FALSE(Read_Domain(port, std::string(refused)).ok()) << refused;
  // A declared default is read like a typed value.
  EXPECT_EQ(Read_Domain(Whole(0, 65535).Except({10000}).Default(502), std::string(" ")).number, 502);
}

TEST(Value_Domain_Except, Says_What_It_Holds) {
  // Excluded values follow "except"; two are joined by "and", and three by a comma and then "and".
  EXPECT_EQ(Domain_Description(Whole(0, 65535).Except({10000})), "0 to 65535 except 10000");
  EXPECT_EQ(Domain_Description(Whole(0, 65535).Except({10000, 10001})), "0 to 65535 except 10000 and 10001");
  EXPECT_EQ(Domain_Description(Whole(1, 65535).Except({5000, 10000, 34962})), "1 to 65535 except 5000, 10000 and 34962");
  EXPECT_EQ(Value_Domain_Message({"p/ParGen.xml", "the key BACnet_PORT"}, "value", "10001",
                                 Whole(0, 65535).Except({10000, 10001})),
            "The project file \"p/ParGen.xml\" holds a value that does not fit: the key BACnet_PORT, value = 10001 "
            "(the field holds 0 to 65535 except 10000 and 10001).");
}
