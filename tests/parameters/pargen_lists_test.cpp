// Device-variant and protocol lists of the communication parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parameters/Form_State.h"
#include "parameters/ParGen_Lists.h"

using Strings = std::vector<std::string>;

// Each row goes through IOLink_Device_List and must match the whole list, order included. Model 5
// gives ten variants with type 0 and seven with type 1: "-4A-4B", "-8A" and "-4A-2B" are dropped,
// and "-2A-4B" and "-6A" move to the end. Model 3 has an eleventh entry with no "GW" prefix.
// Models 10000 and 30000 give empty lists.
TEST(ParGenLists, IOLinkDeviceVariantsPerModel) {
  // model and bacnet_type are passed to IOLink_Device_List as they are; want is the exact expected
  // list, empty where the model has no variants.
  struct Case {
    int model;
    int bacnet_type;
    Strings want;
  } cases[] = {
      {12, 0,
       {"GW52422-A1-4A", "GW52422-A1-2A", "GW52422-A1-2A-2B", "GW52422-A1-2B", "GW52422-A1-4B", "GW52422-A1-2A-4B",
        "GW52422-A1-6A"}},
      {13, 0,
       {"GW52423-A1-4A", "GW52423-A1-2A", "GW52423-A1-2A-2B", "GW52423-A1-2B", "GW52423-A1-4B", "GW52423-A1-4A-4B",
        "GW52423-A1-8A", "GW52423-A1-6A", "GW52423-A1-2A-4B", "GW52423-A1-4A-2B"}},
      {3, 0,
       {"GW52413-A1-4A", "GW52413-A1-2A", "GW52413-A1-2A-2B", "GW52413-A1-2B", "GW52413-A1-4B", "GW52413-A1-4A-4B",
        "GW52413-A1-8A", "GW52413-A1-6A", "GW52413-A1-2A-4B", "GW52413-A1-4A-2B", "TR52QPA-4-M"}},
      // Model 19 has no device code: the suffixes stand alone.
      {19, 0, {"-A1-4A", "-A1-2A", "-A1-2A-2B", "-A1-2B", "-A1-4B", "-A1-4A-4B", "-A1-8A", "-A1-6A", "-A1-2A-4B", "-A1-4A-2B"}},
      {5, 0,
       {"GW52415-A1-4A", "GW52415-A1-2A", "GW52415-A1-2A-2B", "GW52415-A1-2B", "GW52415-A1-4B", "GW52415-A1-4A-4B",
        "GW52415-A1-8A", "GW52415-A1-6A", "GW52415-A1-2A-4B", "GW52415-A1-4A-2B"}},
      {5, 1,
       {"GW52415-A1-4A", "GW52415-A1-2A", "GW52415-A1-2A-2B", "GW52415-A1-2B", "GW52415-A1-4B", "GW52415-A1-2A-4B",
        "GW52415-A1-6A"}},
      {4, 1,
       {"GW52414-A1-4A", "GW52414-A1-2A", "GW52414-A1-2A-2B", "GW52414-A1-2B", "GW52414-A1-4B", "GW52414-A1-2A-4B",
        "GW52414-A1-6A"}},
      {10000, 0, {}},
      {30000, 0, {}},
  };
  // The message names both inputs, so a failing row can be told apart from the others.
  for (const auto& c : cases)
    EXPECT_EQ(pargen::IOLink_Device_List(c.model, c.bacnet_type), c.want) << "model " << c.model << " type " << c.bacnet_type;
  // Model 10 has no panel but its list is the long one.
  EXPECT_EQ(pargen::IOLink_Device_List(10, 0).size(), 10u);
}

// IOLink_Set_Device_List reads the index of CB_BACnet_Slave_Type from the form and refills
// CB_IOLink_SelectDevice, so the slave type combo must hold its items and an index before each
// call.
TEST(ParGenLists, BACnetTypeChangeRebuildsTheListAndSelectsTheFirst) {
  Plain_Form_State form;
  form.Set_Items("CB_BACnet_Slave_Type", {"BACnet/IP", "BACnet MS/TP"});
  form.Set_Index("CB_BACnet_Slave_Type", 0);
  pargen::IOLink_Set_Device_List(form, 5);
  EXPECT_EQ(form.Items("CB_IOLink_SelectDevice").size(), 10u);
  // Index 6 exists in both the ten-item and the seven-item list. The reset to "GW52415-A1-4A"
  // therefore shows that a rebuild selects the first item rather than keeping the old index.
  form.Set_Index("CB_IOLink_SelectDevice", 6);
  form.Set_Index("CB_BACnet_Slave_Type", 1);
  pargen::IOLink_Set_Device_List(form, 5);
  EXPECT_EQ(form.Items("CB_IOLink_SelectDevice").size(), 7u);
  EXPECT_EQ(form.Item_Text("CB_IOLink_SelectDevice"), "GW52415-A1-4A");
  // Switching back to type 0 does not bring back index 6; the refill selects index 0 again.
  form.Set_Index("CB_BACnet_Slave_Type", 0);
  pargen::IOLink_Set_Device_List(form, 5);
  EXPECT_EQ(form.Items("CB_IOLink_SelectDevice").size(), 10u);
  EXPECT_EQ(form.Index("CB_IOLink_SelectDevice"), 0);
}

// Only the multi-protocol models have a variant list: eight for 10000 and 11000, one for 20000,
// none for model 12.
TEST(ParGenLists, VariantListsOfTheMultiProtocolModels) {
  EXPECT_EQ(pargen::Select_Device_List(10000), (Strings{"GW52X8MK", "GW52X8MB", "GW52X4MK", "GW52X4MB", "GW52X8EK",
                                                        "GW52X8EB", "GW52X4EK", "GW52X4EB"}));
  EXPECT_EQ(pargen::Select_Device_List(11000), (Strings{"QRN-8M-52T", "QRN-8M-58V", "QRN-4M-52T", "QRN-4M-58V",
                                                        "QRN-8E-52T", "QRN-8E-58V", "QRN-4E-52T", "QRN-4E-58V"}));
  EXPECT_EQ(pargen::Select_Device_List(20000), (Strings{"GW52N05-A1-8AI-8DI"}));
  EXPECT_TRUE(pargen::Select_Device_List(12).empty());

  // The form starts empty, so the call creates CB_Select_Device itself with its first item
  // selected. It creates no IO-Link combo for this model.
  Plain_Form_State form;
  pargen::IOLink_Set_Device_List(form, 11000);
  EXPECT_EQ(form.Item_Text("CB_Select_Device"), "QRN-8M-52T");
  EXPECT_FALSE(form.Exists("CB_IOLink_SelectDevice"));
}

// Each step selects a variant by its text, calls Update_Protocol_Ziverira, may choose a protocol,
// then checks the items, the selection and the enabled state. In this table the E variants get the
// single EtherCAT entry and a disabled combo; the M variants get the three Ethernet protocols,
// enabled.
TEST(ParGenLists, ProtocolListFollowsTheVariant) {
  const Strings ethernet = {"PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave"};
  const Strings ethercat = {"EtherCAT Slave"};
  Plain_Form_State form;
  pargen::IOLink_Set_Device_List(form, 10000);
  pargen::Create_Set_Prot_Lists(form);
  EXPECT_EQ(form.Items("CB_Select_Protocol"), ethernet);
  EXPECT_EQ(form.Item_Text("CB_Select_Protocol"), "PROFINET Slave");

  struct Step {
    const char* variant;
    const char* choose;  // protocol chosen after the update ("" = none)
    Strings items;
    const char* selected;
    bool enabled;
  } steps[] = {
      {"GW52X8EK", "", ethercat, "EtherCAT Slave", false},
      {"GW52X4MB", "Modbus TCP Slave", ethernet, "Modbus TCP Slave", true},
      // Another M variant keeps the chosen protocol.
      {"GW52X8MK", "", ethernet, "Modbus TCP Slave", true},
      {"QRN-4E-58V", "", ethercat, "EtherCAT Slave", false},
      {"QRN-8M-58V", "", ethernet, "PROFINET Slave", true},
  };
  // x holds five variants in its own order, so the steps find their variant by text rather than by
  // index.
  Plain_Form_State x;
  x.Set_Items("CB_Select_Device", {"GW52X8MK", "GW52X4MB", "GW52X8EK", "QRN-4E-58V", "QRN-8M-58V"});
  pargen::Create_Set_Prot_Lists(x);
  // The steps share x and run in order. The third step keeps the Modbus TCP Slave chosen in the
  // second step; the fifth comes after an EtherCAT step and falls back to PROFINET Slave.
  for (const auto& s : steps) {
    const Strings variants = x.Items("CB_Select_Device");
    // If the variant is missing, the index stays as it was and the step tests the previous
    // variant.
    for (size_t i = 0; i < variants.size(); ++i)
      if (variants[i] == s.variant) x.Set_Index("CB_Select_Device", static_cast<int>(i));
    pargen::Update_Protocol_Ziverira(x);
    // An empty choose string leaves the selection that the update made.
    if (*s.choose) {
      const Strings items = x.Items("CB_Select_Protocol");
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == s.choose) x.Set_Index("CB_Select_Protocol", static_cast<int>(i));
    }
    EXPECT_EQ(x.Items("CB_Select_Protocol"), s.items) << s.variant;
    EXPECT_EQ(x.Item_Text("CB_Select_Protocol"), s.selected) << s.variant;
    EXPECT_EQ(x.Enabled("CB_Select_Protocol"), s.enabled) << s.variant;
  }

  // The I/O hub's variant (and an empty selection) leave the list as it is.
  Plain_Form_State hub;
  pargen::IOLink_Set_Device_List(hub, 20000);
  pargen::Create_Set_Prot_Lists(hub);
  // Index 1 of the Ethernet list is "EtherNet/IP Slave"; the update with the hub's variant must
  // keep both the list and this choice.
  hub.Set_Index("CB_Select_Protocol", 1);
  pargen::Update_Protocol_Ziverira(hub);
  EXPECT_EQ(hub.Items("CB_Select_Protocol"), ethernet);
  EXPECT_EQ(hub.Item_Text("CB_Select_Protocol"), "EtherNet/IP Slave");
}
