/*
 * Turns the MQTT set-topic file into publish and subscribe rules, lays out the MQTT section and
 * writes it little-endian. Lay_Out_MQTT_Section fixes each text's offset and each table's start
 * inside the section. Write_MQTT_Section then emits header, texts and tables in exactly that
 * order, turning offsets into gateway addresses by adding the section address a. The layout must
 * be redone whenever rules or connection texts change, because the writer refuses a layout whose
 * counts or total size no longer match.
 */
#include "image/MQTT_Section.h"

#include <algorithm>

#include "iiot/MQTT_Rules.h"
#include "image/Section_Files.h"
#include "image/Rule_Values.h"
#include "common/UConverters.h"

namespace image {

namespace {

namespace pub = iiot::mqtt_pub;
namespace sub = iiot::mqtt_sub;

// Bit of an upper-cased "Y" flag.
uint32_t Flag_Bit(const Rule_Values& v, int col, uint32_t bit) { return v.Flag(col) ? bit : 0; }

// The data type code of a rule: one of the declared types.
uint32_t Data_Type_Of(const Rule_Values& v, int col) { return Str_To_MQTT_Data_Type(Upper_Case(v.Chosen(col))); }

std::string Template_Of(const Rule_Values& v, int col) { return v.Text(col); }

TMQTT_Publish_Data Read_Publish(const Rule_Values& v) {
  TMQTT_Publish_Data p;
  // Topic and output template lose CR and LF; the description keeps them.
  p.Topic = Strip_CR_LF(v.Text(pub::Topic));
  p.Retained = v.Flag(pub::Retained) ? 1 : 0;
  p.QoS = v.Whole_As<int32_t>(pub::QoS);
  // The option bits are 0x01 on change, 0x04 on timer, 0x100 byte swap and 0x200 word swap. For
  // example, OnTimer with Swap gives 0x104.
  p.Options = Flag_Bit(v, pub::OnChange, 0x01) | Flag_Bit(v, pub::OnTimer, 0x04);
  // The period is read where the editor checks it: with OnTimer ticked.
  if (v.Declared(pub::Time)) p.Timer = v.Whole_As<uint32_t>(pub::Time);
  p.Options |= Flag_Bit(v, pub::Swap, 0x100) | Flag_Bit(v, pub::Swap_Word, 0x200);
  // The type code is stored in 16 bits here, unlike the subscribe side, which keeps 32.
  p.Type_Data = static_cast<uint16_t>(Data_Type_Of(v, pub::DataType));
  p.Length = v.Whole_As<uint16_t>(pub::Dimension);
  p.Position = v.Whole_As<uint32_t>(pub::Position);
  p.Output_Template = Strip_CR_LF(Template_Of(v, pub::Template));
  p.Description = v.Text(pub::Mnemonic);
  return p;
}

TMQTT_Subscribe_Data Read_Subscribe(const Rule_Values& v) {
  TMQTT_Subscribe_Data s;
  s.Topic = Strip_CR_LF(v.Text(sub::Topic));
  s.QoS = v.Whole_As<int32_t>(sub::QoS);
  s.Type_SubData = Data_Type_Of(v, sub::DataType);
  s.Length = v.Whole_As<uint32_t>(sub::Dimension);
  s.Position = v.Whole_As<uint32_t>(sub::Position);
  // The subscribe input template is kept as it is, with no CR or LF stripping.
  s.Input_Template = Template_Of(v, sub::Template);
  // The swap bits share Type_SubData with the type code. A rule with Swap_Word ticked gets 0x200
  // ORed into its code.
  s.Type_SubData |= Flag_Bit(v, sub::Swap, 0x100) | Flag_Bit(v, sub::Swap_Word, 0x200);
  return s;
}

// Places texts one after another from `b` on.
class Placer {
 public:
  explicit Placer(uint64_t b) : b_(b) {}
  MQTT_Text_Place Place(const std::string& text) {
    MQTT_Text_Place p;
    // An empty text is not placed and takes no room, matching Write_UTF8_Text, which writes
    // nothing for it. A placed text takes its length plus a zero: at 100, "abc" gets offset 100
    // and length 3, and the next text starts at 104.
    if (text.empty()) return p;
    p.offset = static_cast<uint32_t>(b_);
    p.length = static_cast<uint32_t>(text.size());
    p.placed = true;
    b_ += text.size() + 1;
    return p;
  }
  // Reserves a block for a table and returns its start offset.
  uint32_t Skip(uint64_t bytes) {
    const auto at = static_cast<uint32_t>(b_);
    b_ += bytes;
    return at;
  }
  uint64_t At() const { return b_; }

 private:
  // Kept in 64 bits so the running sum does not wrap during layout; offsets are cut to 32 bits
  // only when handed out.
  uint64_t b_;
};

// The connection texts in the order of MQTT_Layout::Text.
std::vector<const std::string*> Connection_Texts(const TMQTT& m) {
  const TMQTT_Connect_Data& c = m.Connect_Data;
  // The layout and the writer both take the texts from this one list, so their order matches. The
  // writer indexes the layout by MQTT_Layout::Text, so that order must match this list.
  return {&m.Server_Address,    &c.ClientID,         &c.Will.TopicName,      &c.Will.WillMessage,
          &c.Username,          &c.Password,         &m.TLS_Server_Cert,     &m.TLS_Client_Cert,
          &m.TLS_Client_Key,    &m.TLS_Client_Key_Pass, &m.NTP_Server_Address, &m.onconnect.topicName,
          &m.onconnect.conn_message, &m.topic_answer_dali, &m.TLS_CA_Cert};
}

// Appends little-endian numbers to a section being built.
class Bytes_Out {
 public:
  explicit Bytes_Out(std::vector<uint8_t>& out) : out_(out) {}
  void U8(uint32_t v) { out_.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    for (int i = 0; i < 2; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Id(const std::string& id) {
    // Always exactly four bytes: the first four characters, zero-padded when shorter.
    for (size_t i = 0; i < 4; ++i) U8(i < id.size() ? static_cast<uint8_t>(id[i]) : 0);
  }
  void String(const MQTT_Text_Place& p, uint32_t address) {
    // Appends a 12-byte descriptor at the current end of the bytes built so far.
    Write_MQTT_String(p, address, static_cast<uint32_t>(out_.size()), out_);
  }
  void Text(const std::string& text) { Write_UTF8_Text(text, static_cast<uint32_t>(out_.size()), out_); }
  size_t Size() const { return out_.size(); }

 private:
  std::vector<uint8_t>& out_;
};

void Need_Room(std::vector<uint8_t>& buffer, uint64_t end) {
  // Grows with zero bytes and never shrinks the buffer.
  if (buffer.size() < end) buffer.resize(static_cast<size_t>(end), 0);
}

}  // namespace

std::string Strip_CR_LF(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (char ch : text)
    if (ch != '\r' && ch != '\n') s.push_back(ch);
  return s;
}

MQTT_Rules Read_MQTT_Rules(const std::string& path) {
  MQTT_Rules rules;
  const rules::Editor_Def& def = iiot::MQTT_Set_Topic_Def();
  const rules::Limits limits = rules::Read_Limits(def);
  const Build_Rule_File file = Read_Build_Rule_File(def, path, limits);
  for (size_t t = 0; t < file.tables.size(); ++t) {
    const rules::Table_Def& table = def.tables[t];
    for (const rules::Rule_Row& rule : file.tables[t]) {
      const Rule_Values v(path, rule, table, &limits);
      // Tables are matched to their declarations by index. MQTT_Publish_Table goes to publish and
      // every other table to subscribe.
      if (t == iiot::MQTT_Publish_Table)
        rules.publish.push_back(Read_Publish(v));
      else
        rules.subscribe.push_back(Read_Subscribe(v));
    }
  }
  return rules;
}

MQTT_Layout Lay_Out_MQTT_Section(const TMQTT& m) {
  MQTT_Layout l;
  // The header the writer emits is 221 bytes, ending with its zero byte at offset 220.
  // MQTT_Header_Size must equal that for the final size check to pass.
  Placer b(MQTT_Header_Size);
  const std::vector<const std::string*> texts = Connection_Texts(m);
  for (size_t i = 0; i < texts.size(); ++i) l.texts[i] = b.Place(*texts[i]);

  const size_t n = m.Subscribe_Data.size();
  if (n > 0) {
    // Each subscribe rule reserves a 12-byte topic descriptor, the size Write_MQTT_String writes.
    // With 2 rules this reserves 24 bytes, then the two topics, then 8 bytes of QoS words.
    l.topic_filters = b.Skip(12 * static_cast<uint64_t>(n));
    l.subscribe.resize(n);
    for (size_t i = 0; i < n; ++i) l.subscribe[i].topic = b.Place(m.Subscribe_Data[i].Topic);
    l.topic_filter_qos = b.Skip(4 * static_cast<uint64_t>(n));
    // The writer emits 27 bytes per subscribe entry and 49 per publish entry. The two entry-size
    // constants must agree, or the total check fails.
    l.subscribe_data = b.Skip(MQTT_Subscribe_Entry_Size * static_cast<uint64_t>(n));
    for (size_t i = 0; i < n; ++i) {
      l.subscribe[i].input_template = b.Place(m.Subscribe_Data[i].Input_Template);
      l.subscribe[i].output_template = b.Place(m.Subscribe_Data[i].Output_Template);
    }
  }
  const size_t k = m.Publish_Data.size();
  if (k > 0) {
    l.publish_data = b.Skip(MQTT_Publish_Entry_Size * static_cast<uint64_t>(k));
    l.publish.resize(k);
    for (size_t i = 0; i < k; ++i) {
      const TMQTT_Publish_Data& p = m.Publish_Data[i];
      l.publish[i].description = b.Place(p.Description);
      l.publish[i].topic = b.Place(p.Topic);
      l.publish[i].input_template = b.Place(p.Input_Template);
      l.publish[i].output_template = b.Place(p.Output_Template);
    }
  }
  // The full section length; the writer compares its output against it.
  l.size = b.At();
  return l;
}

void Read_MQTT_Set_Topic(const std::string& path, TMQTT& mqtt) {
  MQTT_Rules rules = Read_MQTT_Rules(path);
  mqtt.Subscribe_Data = std::move(rules.subscribe);
  mqtt.Publish_Data = std::move(rules.publish);
  // The new rules replace any earlier ones, and the layout is recomputed from them and the current
  // connection texts.
  mqtt.Layout = Lay_Out_MQTT_Section(mqtt);
}

uint32_t Write_MQTT_String(const MQTT_Text_Place& text, uint32_t address, uint32_t offset,
                           std::vector<uint8_t>& buffer) {
  Need_Room(buffer, static_cast<uint64_t>(offset) + 12);
  // An unplaced text gives zero for address and length. A placed one at offset 300, length 5, in a
  // section at 0x1000 gives the words 0x112C, 5, 0x112C.
  const uint32_t at = text.placed ? address + text.offset : 0;
  const uint32_t words[3] = {at, text.placed ? text.length : 0, at};
  uint32_t o = offset;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) buffer[o++] = static_cast<uint8_t>(w >> (8 * i));
  return o;
}

uint32_t Write_UTF8_Text(const std::string& text, uint32_t offset, std::vector<uint8_t>& buffer) {
  if (text.empty()) return offset;
  const uint64_t end = static_cast<uint64_t>(offset) + text.size() + 1;
  Need_Room(buffer, end);
  std::copy(text.begin(), text.end(), buffer.begin() + offset);
  // The terminating zero, for which the layout reserved one byte.
  buffer[static_cast<size_t>(end - 1)] = 0;
  return static_cast<uint32_t>(end);
}

uint32_t Write_MQTT_Section(const TMQTT& m, uint32_t a, uint32_t offset, std::vector<uint8_t>& buffer,
                            uint32_t limit) {
  const MQTT_Layout& l = m.Layout;
  // Counts that differ from the layout mean it was never made or the rules changed since.
  if (l.subscribe.size() != m.Subscribe_Data.size() || l.publish.size() != m.Publish_Data.size())
    throw Image_Error("The MQTT section was not laid out before it was written.");
  using T = MQTT_Layout::Text;
  auto addr = [&](const MQTT_Text_Place& p) { return a + p.offset; };
  // len gives 0 for unplaced texts; addr adds p.offset without checking placed.
  auto len = [](const MQTT_Text_Place& p) { return p.placed ? p.length : 0u; };
  const TMQTT_Connect_Data& c = m.Connect_Data;

  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(l.size));
  Bytes_Out o(bytes);
  o.U32(m.Mode);
  o.U32(m.Time_Poll);
  o.U32(addr(l.texts[T::Server_Address]));
  o.U16(m.Server_Port);
  o.Id(c.Struct_ID);
  o.U32(static_cast<uint32_t>(c.Struct_Version));
  o.U8(c.MQTTVersion);
  o.String(l.texts[T::ClientID], a);
  o.U16(c.KeepAliveInterval);
  o.U8(c.CleanSession);
  o.U8(c.WillFlag);
  o.Id(c.Will.Struct_ID);
  o.U32(static_cast<uint32_t>(c.Will.Struct_Version));
  o.String(l.texts[T::Will_TopicName], a);
  o.String(l.texts[T::Will_WillMessage], a);
  o.U8(c.Will.Retained);
  o.U8(c.Will.QoS);
  o.String(l.texts[T::Username], a);
  o.String(l.texts[T::Password], a);
  o.U32(static_cast<uint32_t>(m.Subscribe_Data.size()));
  o.U32(a + l.topic_filters);
  o.U32(a + l.topic_filter_qos);
  o.U32(a + l.subscribe_data);
  o.U32(static_cast<uint32_t>(m.Publish_Data.size()));
  o.U32(a + l.publish_data);
  o.U32(m.TLS_Flag);
  o.U32(m.TLS_Server_Authentication);
  o.U32(addr(l.texts[T::TLS_Server_Cert]));
  o.U32(len(l.texts[T::TLS_Server_Cert]));
  o.U32(m.TLS_Client_Authentication);
  o.U32(addr(l.texts[T::TLS_Client_Cert]));
  o.U32(len(l.texts[T::TLS_Client_Cert]));
  o.U32(addr(l.texts[T::TLS_Client_Key]));
  o.U32(len(l.texts[T::TLS_Client_Key]));
  o.U32(m.TLS_Client_Key_Password);
  o.U32(addr(l.texts[T::TLS_Client_Key_Pass]));
  o.U32(addr(l.texts[T::NTP_Server_Address]));
  o.U32(m.NTP_Server_Poll);
  o.U8(m.onconnectFlag);
  o.String(l.texts[T::OnConnect_TopicName], a);
  o.String(l.texts[T::OnConnect_Message], a);
  o.U8(m.onconnect.reteined);
  o.U8(m.onconnect.qos);
  o.String(l.texts[T::Topic_Answer_Dali], a);
  o.U32(addr(l.texts[T::TLS_CA_Cert]));
  o.U32(len(l.texts[T::TLS_CA_Cert]));
  o.U8(0);  // the empty text at offset 220

  // The connection texts follow the header in the order the Placer placed them.
  for (const std::string* text : Connection_Texts(m)) o.Text(*text);

  for (const auto& s : l.subscribe) o.String(s.topic, a);
  for (const TMQTT_Subscribe_Data& s : m.Subscribe_Data) o.Text(s.Topic);
  for (const TMQTT_Subscribe_Data& s : m.Subscribe_Data) o.U32(static_cast<uint32_t>(s.QoS));
  for (size_t i = 0; i < m.Subscribe_Data.size(); ++i) {
    const TMQTT_Subscribe_Data& s = m.Subscribe_Data[i];
    o.U32(s.Position);
    o.U32(s.Length);
    o.U32(s.Type_SubData);
    o.U32(addr(l.subscribe[i].input_template));
    o.U32(addr(l.subscribe[i].output_template));
    o.U32(s.IP_Address);
    o.U16(s.Port);
    o.U8(s.Proto);
  }
  for (const TMQTT_Subscribe_Data& s : m.Subscribe_Data) {
    o.Text(s.Input_Template);
    o.Text(s.Output_Template);
  }

  for (size_t i = 0; i < m.Publish_Data.size(); ++i) {
    const TMQTT_Publish_Data& p = m.Publish_Data[i];
    o.U32(addr(l.publish[i].description));
    o.String(l.publish[i].topic, a);
    o.U8(p.Retained);
    o.U32(static_cast<uint32_t>(p.QoS));
    o.U32(addr(l.publish[i].input_template));
    o.U32(addr(l.publish[i].output_template));
    o.U32(p.Source_IP_Address);
    o.U32(p.Position);
    o.U16(p.Length);
    o.U16(p.Type_Data);
    o.U32(p.Timer);
    o.U32(p.Options);
  }
  for (const TMQTT_Publish_Data& p : m.Publish_Data) {
    o.Text(p.Description);
    o.Text(p.Topic);
    o.Text(p.Input_Template);
    o.Text(p.Output_Template);
  }
  // Any text whose length changed since layout changes the total, so the section is refused before
  // it is copied.
  if (o.Size() != l.size)
    throw Image_Error("The MQTT section's texts changed after it was laid out.");
  // Copies the finished bytes into the bank buffer at offset, within limit.
  return Put_Section_Bytes(bytes, offset, buffer, limit, "MQTT section");
}

}  // namespace image
