#include "devicelink/UFirmware_Road.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "devicelink/UUpdate_Job.h"
#include "platform/Xml_File.h"
#include "platform/Gateway_Ping.h"
#include "platform/Safe_File.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"

namespace fs = std::filesystem;

namespace fwroad {

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// A trimmed decimal integer of at most 9 digits, else -1.
int64_t Part_Value(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty() || t.size() > 9) return -1;
  int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// A byte-order mark selects UTF-8 or UTF-16; a list without one is UTF-8
// already and is parsed as it stands (no copy of a large list).
bool Has_Byte_Order_Mark(const std::string& raw) {
  return (raw.size() >= 3 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) ||
         (raw.size() >= 2 && (raw.compare(0, 2, "\xFF\xFE") == 0 || raw.compare(0, 2, "\xFE\xFF") == 0));
}

// The same entry of a list (the file and the version it names).
bool Same_Entry(const Firm_Version& a, const Firm_Version& b) {
  return a.file_name == b.file_name && a.version == b.version;
}

bool Is_File(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// A firmware file: a regular file with content (an empty file is none).
bool Is_Firmware_File(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = fs::file_size(path, ec);
  return !ec && size > 0;
}

// A usable version as the road shows it: its two numbers as written, joined
// by a point, without the blanks around them (a line break there would start
// a line of its own in the log).
std::string Shown_Version(const std::string& version) {
  const size_t dot = version.find('.');
  if (dot == std::string::npos) return Trim(version);
  return Trim(version.substr(0, dot)) + "." + Trim(version.substr(dot + 1));
}

// The device's own version as the road shows it: it comes from the device,
// so a control character in it is shown as a blank (a line break would start
// a line of its own in the log) and a text longer than a version is cut,
// with "..." after it.
std::string Shown_Device_Version(const std::string& version) {
  std::string s;
  for (const char c : version) s.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c);
  s = Trim(s);
  if (s.size() > Max_Version_Length) s = s.substr(0, Max_Version_Length) + "...";
  return s;
}

// A failed request or download that ends the road.
struct Road_Ended {};

class Road {
 public:
  Road(const Firmware_Road_Parts& p, const std::string& dev) : p_(p), dev_(dev) {}

  Firmware_Road_Result Run() {
    if (p_.log.clear) p_.log.clear();
    Add("Firmware Update Start...");
    const int line_a = Add("Check Internet Connection...");
    res_.internet = Internet();
    try {
      if (res_.internet) {
        Set(line_a, "Check Internet Connection...OK");
        if (!Online()) return res_;  // cancelled
        if (chosen_.empty()) Offline();
      } else {
        Set(line_a, "Check Internet Connection...Not Available");
        Offline();
      }
      if (!chosen_.empty()) {
        Start_Update();
      } else if (!best_.version.empty()) {
        Force();
      }
    } catch (const Road_Ended&) {
    }
    return res_;
  }

 private:
  int Add(const std::string& line) { return p_.log.add ? p_.log.add(line) : -1; }
  void Set(int index, const std::string& line) {
    if (p_.log.replace && index >= 0) p_.log.replace(index, line);
  }
  plat::Msg_Answer Ask(const std::string& q) {
    return p_.ask ? p_.ask(q) : plat::Ask_Question(q, plat::Msg_Buttons::Yes_No_Cancel);
  }
  void Show_Error(const std::string& text) {
    if (p_.show_error)
      p_.show_error(text);
    else
      plat::Show_Error(text);
  }
  std::string Local(const std::string& name) const { return p_.hub_folder + name; }

  bool Internet() {
    if (!p_.pinger) return false;
    plat::Ping_Settings s;
    s.replies_needed = 1;
    s.total_ms = p_.internet_wait_ms;
    s.request_ms = plat::Echo_Timeout_Ms;
    s.step_ms = 10;
    s.max_requests = 1;
    const plat::Ping_Outcome out = plat::Ping_Gateway(p_.internet_address, p_.pinger, s, p_.idle);
    return out.ping_res == 1;
  }

  // Every request of the road is built here, under the same limits.
  plat::Http_Request Request(const std::string& name) const {
    plat::Http_Request r;
    r.url = p_.base_url + name;
    r.connect_timeout_ms = p_.connect_timeout_ms;
    r.stall_timeout_ms = p_.stall_timeout_ms;
    r.total_timeout_ms = p_.total_timeout_ms;
    r.tls_min = plat::Tls_Version::Tls_1_2;
    return r;
  }

  // Runs `transfer` on a thread of its own. This thread waits in 10 ms
  // steps, calling idle and handing the newest progress to `on_progress`;
  // the transfer never touches the log or the window.
  plat::Http_Result Off_Thread(const std::function<plat::Http_Result(const plat::Http_Progress_Handler&)>& transfer,
                               const std::function<void(const plat::Http_Progress&)>& on_progress = {}) {
    struct Shared {
      std::mutex m;
      std::condition_variable cv;
      std::optional<plat::Http_Progress> latest;
      bool done = false;
      plat::Http_Result result;
    } sh;
    std::thread t([&sh, &transfer] {
      plat::Http_Result r = transfer([&sh](const plat::Http_Progress& pr) {
        std::lock_guard<std::mutex> lock(sh.m);
        sh.latest = pr;
        return true;
      });
      {
        std::lock_guard<std::mutex> lock(sh.m);
        sh.result = std::move(r);
        sh.done = true;
      }
      sh.cv.notify_all();
    });
    auto show = [&] {
      std::optional<plat::Http_Progress> pr;
      {
        std::lock_guard<std::mutex> lock(sh.m);
        pr.swap(sh.latest);
      }
      if (pr && on_progress) on_progress(*pr);
    };
    while (true) {
      {
        std::unique_lock<std::mutex> lock(sh.m);
        if (sh.cv.wait_for(lock, std::chrono::milliseconds(10), [&] { return sh.done; })) break;
      }
      show();
      if (p_.idle) p_.idle();
    }
    t.join();
    show();
    return std::move(sh.result);
  }

  // False when the user cancelled (the road ends).
  bool Online() {
    const int line_b = Add("Check for new version online...");
    const plat::Http_Request list = Request("versions.json");
    plat::Http_Result r =
        Off_Thread([&list](const plat::Http_Progress_Handler& h) { return plat::Http_Get(list, h); });
    if (!r.ok && r.failure != plat::Http_Failure::Http_Status) {
      Show_Error(r.error.empty() ? std::string("The firmware list could not be read.") : r.error);
      throw Road_Ended{};
    }
    if (!r.ok) {
      Set(line_b, "Check for new version online...Error");
      return true;
    }
    std::string reason;
    best_ = Find_Last_Version(r.body, &reason);
    if (best_.version.empty()) {
      // A text that is no list keeps the plain line; a list whose entries
      // are all refused, and memory that ran out, are said.
      const bool said = reason == plat::Out_Of_Memory_Reason() || reason.rfind(No_Usable_Firmware, 0) == 0;
      Set(line_b, "Check for new version online...Error" + (said ? " [versions.json: " + reason + "]" : std::string()));
      return true;
    }
    best_list_ = std::move(r.body);
    Set(line_b, "Check for new version online..." + Shown_Version(best_.version));
    Add("Current firmware version of device..." + Shown_Device_Version(dev_));
    if (!Check_Version_Is_Major(best_.version, dev_)) return true;
    // An empty file of that name is no firmware: it is offered for download.
    if (Is_Firmware_File(Local(best_.file_name))) {
      Add("Firmware Version " + Shown_Version(best_.version) + " already present offline");
      chosen_ = best_.file_name;
      return true;
    }
    switch (Ask("A New Main Firmware Version is Available. Do you Want to Download it?")) {
      case plat::Msg_Answer::Cancel:
        Add("Aborting Update");
        return false;
      case plat::Msg_Answer::No:
        Add("Aborting Download New Version of Firmware");
        return true;
      default:
        Download_Firmware();
        chosen_ = best_.file_name;
        return true;
    }
  }

  // The local list. Without one the line says "Not Available"; a list that
  // cannot be read or parsed, or that names no usable entry, adds the file
  // and the reason.
  void Offline() {
    const std::string head = "Check for version offline...";
    const int line_c = Add(head);
    const std::string path = Local("versions.json");
    std::error_code ec;
    if (!fs::exists(path, ec)) {
      Set(line_c, head + "Not Available");
      return;
    }
    std::string text, reason;
    if (!plat::Read_File(path, text, &reason)) {
      if (plat::Is_Not_Regular_File_Message(reason)) reason = "it is not a regular file";
      Set(line_c, head + "Not Available [" + path + ": " + reason + "]");
      return;
    }
    best_ = Find_Last_Version(text, &reason);
    if (best_.version.empty()) {
      const bool memory = reason == plat::Out_Of_Memory_Reason();
      Set(line_c, head + (memory ? "Not Available [" : " [") + path + ": " + reason + "]");
      return;
    }
    best_list_ = std::move(text);
    Set(line_c, head + Shown_Version(best_.version));
    if (Check_Version_Is_Major(best_.version, dev_)) chosen_ = best_.file_name;
  }

  void Force() {
    const std::string q = "The Current Firmware Version is " + Shown_Device_Version(dev_) + ". The last version is " +
                          Shown_Version(best_.version) + ". Do you want to force the installation of this Firmware?";
    if (Ask(q) != plat::Msg_Answer::Yes) return;
    if (Is_Firmware_File(Local(best_.file_name))) {
      chosen_ = best_.file_name;
    } else if (Ask("A New Main Firmware Version is Available. Do you Want to Download it?") ==
               plat::Msg_Answer::Yes) {
      Download_Firmware();
      if (Is_Firmware_File(Local(best_.file_name))) chosen_ = best_.file_name;
    }
    if (!chosen_.empty()) Start_Update();
  }

  // The list, then the newest firmware file, into the hub folder. The list
  // is stored only once the firmware file is in place: a list whose file
  // never arrived would lead a later road without internet to it. The
  // server's list may have changed since it was checked; the list stored is
  // the one whose newest entry is the file that arrived: the fresh one when
  // it still names that file, else the list it was chosen from.
  void Download_Firmware() {
    const std::string fresh = Download("versions.json", false);
    Download(best_.file_name, true);
    const bool same = Same_Entry(Find_Last_Version(fresh), best_);
    std::string error;
    if (!plat::Write_File_Atomic(Local("versions.json"), same ? fresh : best_list_, &error))
      Download_Failed(-1, error.empty() ? std::string("versions.json cannot be written") : error);
  }

  // One file from the server folder: the firmware into the hub folder
  // (`to_file`), where the old file stays until the new one has arrived
  // whole, or else the list into memory (returned). Every failure ends the
  // road. The firmware counts only when whole: status 200, a body whose end
  // the server marked, neither empty nor above the size limit.
  std::string Download(const std::string& name, bool to_file) {
    if (!Is_Plain_File_Name(name)) Download_Failed(-1, "not a plain file name");
    std::error_code ec;
    fs::create_directories(p_.hub_folder, ec);
    if (!fs::is_directory(p_.hub_folder, ec))
      Download_Failed(-1, "the folder " + p_.hub_folder + " cannot be created" + (ec ? ": " + ec.message() : ""));
    const std::string target = Local(name);
    if (fs::exists(target, ec)) {
      // A folder or another non-file of that name is never replaced.
      if (!Is_File(target)) Download_Failed(-1, target + " is not a file");
      Add("Deleting file... " + name);
    }
    const std::string head = "Download file " + name + "...";
    const int line = Add(head);
    plat::Http_Request request = Request(name);
    if (to_file) {
      request.whole_only = true;
      request.refuse_empty = true;
      request.max_file_body = p_.max_firmware_size;
    }
    const plat::Http_Result r = Off_Thread(
        [&](const plat::Http_Progress_Handler& h) {
          return to_file ? plat::Http_Get_To_File(request, target, h) : plat::Http_Get(request, h);
        },
        [&](const plat::Http_Progress& pr) {
          const int pct = Download_Percent(pr.transfer_encoding, pr.content_length, pr.received);
          if (pct >= 0) Set(line, head + std::to_string(pct) + "%");
        });
    if (!r.ok || (to_file && !Is_File(target)))
      Download_Failed(line, r.error.empty() ? std::string("download failed") : r.error);
    Set(line, head + "Finished");
    return r.body;
  }

  // The download's line (a new one when it has none yet) tells why; the road
  // ends before any job is written.
  [[noreturn]] void Download_Failed(int line, const std::string& reason) {
    const std::string text = "Read Last Version of Main Firmware...Failed [" + reason + "]";
    if (line >= 0)
      Set(line, text);
    else
      Add(text);
    throw Road_Ended{};
  }

  void Start_Update() {
    // Only a file that is there goes to the updater: a local list may name a
    // file that never arrived or was removed since.
    if (!Is_File(Local(chosen_))) {
      Add("Firmware file " + Local(chosen_) + " not found...Update not started");
      return;
    }
    if (!Is_Firmware_File(Local(chosen_))) {
      Add("Firmware file " + Local(chosen_) + " is empty...Update not started");
      return;
    }
    Add("Start Firmware Update");
    Hub_Device_Job_Settings s;
    s.ip_address = p_.ip_address;
    s.channel = p_.channel;
    s.firmware_path = Local(chosen_);
    s.partner = Is_Partner_Edition(p_.model);
    std::string error;
    if (!Write_Hub_Device_Job(p_.program_folder + "/Ethernet_Update.xml", s, &error)) {
      Show_Error(error.empty() ? std::string("The update job could not be written.") : error);
      return;
    }
    res_.job_written = true;
    res_.chosen = chosen_;
    const std::string program =
        p_.program_folder + (s.partner ? "/Ethernet_Update_Mivano.exe" : "/Ethernet_Update.exe");
    const plat::Run_Result rr = p_.run ? p_.run(program, p_.program_folder, p_.updater_timeout_ms)
                                       : plat::Run_And_Wait(program, {}, p_.program_folder, p_.updater_timeout_ms);
    if (rr.status == plat::Run_Status::Not_Started) {
      Show_Error("The updater " + program + " could not be started" + (rr.reason.empty() ? "" : ": " + rr.reason));
      return;
    }
    res_.updater_started = true;
  }

  const Firmware_Road_Parts& p_;
  const std::string dev_;
  Firm_Version best_;
  std::string best_list_;  // the text of the list `best_` was found in
  std::string chosen_;
  Firmware_Road_Result res_;
};

}  // namespace

bool Conv_Version(const std::string& version, int64_t& i1, int64_t& i2) {
  const size_t dot = version.find('.');
  if (dot == std::string::npos) {
    i1 = i2 = -1;
    return false;
  }
  i1 = Part_Value(version.substr(0, dot));
  i2 = Part_Value(version.substr(dot + 1));
  return i1 >= 0 && i2 >= 0;
}

bool Check_Version_Is_Major(const std::string& ver_to_test, const std::string& last_ver) {
  bool result = false;
  int64_t a1, a2, b1, b2;
  if (Conv_Version(ver_to_test, a1, a2) && Conv_Version(last_ver, b1, b2)) result = a1 * 65536 + a2 > b1 * 65536 + b2;
  if (Trim(last_ver).empty()) result = !Trim(ver_to_test).empty();
  return result;
}

bool Is_Plain_File_Name(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

namespace {

// Reads a list as a stream of parse events, keeping no more than the entry
// at hand: the memory a list needs beyond its text does not grow with its
// number of entries (a parsed tree of a list of many megabytes would need
// several times its size, and could not even be freed again without more).
// A key given twice counts with its last value, as in a parsed tree.
class List_Reader : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool Object() const { return top_object_; }
  bool Has_Versions() const { return versions_array_; }
  const Firm_Version& Best() const { return best_; }
  // The first unusable entry of the list and why ("" when none was).
  const std::string& First_Refused() const { return first_refused_; }

  bool null() override { return Value(nullptr); }
  bool boolean(bool) override { return Value(nullptr); }
  bool number_integer(number_integer_t) override { return Value(nullptr); }
  bool number_unsigned(number_unsigned_t) override { return Value(nullptr); }
  bool number_float(number_float_t, const string_t&) override { return Value(nullptr); }
  bool string(string_t& text) override { return Value(&text); }
  bool binary(binary_t&) override { return Value(nullptr); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    if (depth_ == 1) key_top_ = name;
    if (depth_ == 3 && in_entry_) key_entry_ = name;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // An entry's key: unset, a text, or another kind of value.
  struct Field {
    bool text = false;
    std::string value;
  };

  // A value at the current depth (`text` for a text, nullptr for any other
  // kind); `open_object` / `open_array` when it is a container.
  void At_Value(const std::string* text, bool open_object, bool open_array) {
    if (depth_ == 0) {
      top_object_ = open_object;
    } else if (depth_ == 1 && top_object_ && key_top_ == "versions") {
      best_ = {};
      entries_ = 0;
      first_refused_.clear();
      versions_array_ = open_array;
      in_versions_ = open_array;
    } else if (depth_ == 2 && in_versions_) {
      ++entries_;
      if (open_object) {
        in_entry_ = true;
        file_ = version_ = Field{};
      } else {
        Refuse("it is not an object");
      }
    } else if (depth_ == 3 && in_entry_) {
      Field* f = key_entry_ == "file_name" ? &file_ : key_entry_ == "version" ? &version_ : nullptr;
      if (f) {
        f->text = text != nullptr;
        f->value = text ? *text : std::string();
      }
    }
  }
  bool Value(const std::string* text) {
    At_Value(text, false, false);
    return true;
  }
  bool Open(bool object) {
    At_Value(nullptr, object, !object);
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    if (depth_ == 2 && in_entry_) {
      in_entry_ = false;
      Take_Entry();
    } else if (depth_ == 1) {
      in_versions_ = false;
    }
    return true;
  }
  // Why the entry at hand is unusable ("" when it is usable). Nothing of
  // its text goes into the reason.
  std::string Refusal() const {
    if (!file_.text) return "its file_name is missing or not a text";
    if (!version_.text) return "its version is missing or not a text";
    if (!Is_Plain_File_Name(file_.value)) return "its file_name is not a plain file name";
    if (file_.value == "versions.json") return "its file_name is the name of the list itself";
    if (version_.value.size() > Max_Version_Length)
      return "its version is longer than " + std::to_string(Max_Version_Length) + " characters";
    int64_t major = 0, minor = 0;
    if (!Conv_Version(version_.value, major, minor)) return "its version is not two whole numbers joined by a point";
    return {};
  }
  void Refuse(const std::string& why) {
    if (first_refused_.empty()) first_refused_ = "entry " + std::to_string(entries_) + ": " + why;
  }
  // A usable entry: the first is taken whole, a later one only when it is
  // newer.
  void Take_Entry() {
    const std::string why = Refusal();
    if (!why.empty()) {
      Refuse(why);
      return;
    }
    if (best_.file_name.empty() || Check_Version_Is_Major(version_.value, best_.version))
      best_ = Firm_Version{file_.value, version_.value};
  }

  int depth_ = 0;
  bool top_object_ = false;
  bool versions_array_ = false;
  bool in_versions_ = false;
  bool in_entry_ = false;
  std::string key_top_, key_entry_;
  Field file_, version_;
  Firm_Version best_;
  std::size_t entries_ = 0;    // entries of the list so far
  std::string first_refused_;
};

}  // namespace

Firm_Version Find_Last_Version(const std::string& json_text, std::string* reason) {
  try {
    List_Reader reader;
    const bool parsed = Has_Byte_Order_Mark(json_text) ? nlohmann::json::sax_parse(Decode_Text_File(json_text), &reader)
                                                       : nlohmann::json::sax_parse(json_text, &reader);
    if (!parsed) {
      if (reason) *reason = "it is not valid JSON";
      return {};
    }
    if (!reader.Object() || !reader.Has_Versions()) {
      if (reason) *reason = "it has no array \"versions\"";
      return {};
    }
    if (reader.Best().version.empty()) {
      if (reason) {
        *reason = No_Usable_Firmware;
        if (!reader.First_Refused().empty()) *reason += " (" + reader.First_Refused() + ")";
      }
      return {};
    }
    return reader.Best();
  } catch (const std::bad_alloc&) {
    // A list too large for the memory left is that list's error.
    if (reason) *reason = plat::Out_Of_Memory_Reason();
    return {};
  }
}

int Download_Percent(const std::string& transfer_encoding, std::int64_t content_length, std::int64_t received) {
  std::string enc = transfer_encoding;
  std::transform(enc.begin(), enc.end(), enc.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (enc.find("chunked") != std::string::npos || content_length <= 0) return -1;
  return static_cast<int>(std::clamp<std::int64_t>(100 * received / content_length, 0, 100));
}

Firmware_Road_Result Check_Online_Firmware(const Firmware_Road_Parts& parts, const std::string& firm_ver_dev) {
  return Road(parts, firm_ver_dev).Run();
}

}  // namespace fwroad
