#pragma once
// The firmware road of an IO-Link hub device behind a gateway port: internet
// test, the firmware list versions.json (the maker's server or the local copy
// in the hub firmware folder), the newest entry, the download of its file, the
// update job and the external updater. Every step is a line of a log whose
// lines can be replaced by index (the live view's RE_FU box).
//
// The road takes all its parts from outside (pinger, HTTPS base URL, question
// box, program runner, folders, log), so it runs without a display. The
// downloaded firmware is never run here: only the external updater receives
// its path, which always lies inside the hub firmware folder.
//
// The road runs on the calling (window) thread; each HTTP transfer runs on a
// thread of its own meanwhile, and the calling thread waits in short steps,
// calling `idle` and showing the progress, so the window keeps processing its
// events. A download that fails for any reason (folder not creatable, a
// folder or other non-file at the file's name, an HTTP error, a cut or
// stalled transfer) ends the road with its "...Failed [reason]" line: no job,
// no updater. The firmware file counts only when it arrived whole: status
// 200, a body whose end the server marked (Content-Length or chunked
// encoding), not empty and not larger than `max_firmware_size` (refused from
// its Content-Length, or as soon as the body passes it); anything else
// leaves the hub folder as it was. The downloaded list is stored only once
// its firmware file has arrived, and only when its newest entry is that file
// (the server's list may have changed since it was checked; the checked list
// is stored then).
// The job is written and the updater started only when the chosen file is a
// regular file in the hub firmware folder, and not empty.
//
// The local list is read through plat::Read_File and its size limit; a list
// that cannot be read, or runs out of memory while it is parsed, is that
// list's error: the offline line names the file and the reason. Every
// request of the road (the lists and the firmware file) ends at
// `total_timeout_ms` at the latest.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Http_Client.h"
#include "platform/Icmp_Echo.h"
#include "platform/Messages.h"
#include "platform/Process.h"
#include "platform/Xml_File.h"

namespace fwroad {

// One entry of the firmware list. An empty `version` means no entry.
struct Firm_Version {
  std::string file_name;
  std::string version;
};

// Folder of the hub firmware on the maker's server.
inline constexpr const char Hub_Firmware_Server_Path[] = "/download/filefold/fw/hub/files/";
// Public address whose echo reply counts as internet access.
inline constexpr const char Internet_Test_Address[] = "8.8.8.8";
// The largest firmware file the road downloads: the size a list may have
// (the limit of the shared file reader).
inline constexpr std::uint64_t Max_Firmware_Size = plat::Max_File_Size;
// The longest version text of a usable list entry.
inline constexpr std::size_t Max_Version_Length = 32;

// "major.minor": the trimmed parts before and after the first point as
// decimal integers; false unless both are 0 or more ("1.2.3" fails).
bool Conv_Version(const std::string& version, int64_t& i1, int64_t& i2);
// True when `ver_to_test` is newer than `last_ver`; a blank `last_ver` is
// older than any non-blank version.
bool Check_Version_Is_Major(const std::string& ver_to_test, const std::string& last_ver);
// A bare file name of letters, digits, '.', '_' and '-', neither "." nor "..".
bool Is_Plain_File_Name(const std::string& name);
// The newest usable entry of a list text (UTF-8, or UTF-8/UTF-16 with a
// byte-order mark). Invalid JSON, no `versions` array, no usable entry or
// memory that runs out while the text is parsed give an empty entry, and
// `reason` (optional) then says which ("it is not valid JSON", ...,
// plat::Out_Of_Memory_Reason()).
// An entry is usable when it is an object whose file_name and version are
// texts, the file_name a plain file name other than the list's own
// ("versions.json"), the version of the form Conv_Version reads and at most
// Max_Version_Length characters long. Others are skipped; when none is
// usable the reason names the first one skipped and why, without any of its
// text: "it names no usable firmware (entry 2: its version is longer than 32
// characters)".
Firm_Version Find_Last_Version(const std::string& json_text, std::string* reason = nullptr);
// The start of the reason of a list that names no usable firmware.
inline constexpr const char No_Usable_Firmware[] = "it names no usable firmware";

// The log of the road (RE_FU): add a line (returns its index), replace a line.
struct Firmware_Log {
  std::function<void()> clear;
  std::function<int(const std::string&)> add;
  std::function<void(int, const std::string&)> replace;
};

struct Firmware_Road_Parts {
  Firmware_Log log;
  plat::Pinger pinger = plat::Icmp_Echo;
  std::string internet_address = Internet_Test_Address;
  int internet_wait_ms = 2000;
  std::function<void()> idle;                    // called while the internet test or a transfer waits
  std::string base_url;                          // "https://host/download/filefold/fw/hub/files/"
  std::function<plat::Msg_Answer(const std::string&)> ask;  // Yes/No/Cancel question
  std::function<void(const std::string&)> show_error;        // message box of a failed request
  std::function<plat::Run_Result(const std::string& program, const std::string& work_dir, int timeout_ms)> run;
  std::string hub_folder;       // Firmware_Hub_Folder (ends with "/")
  std::string program_folder;   // folder of the job and the updater
  std::string ip_address;       // gateway of the live view
  int channel = 1;              // 1..8
  int model = 12;               // Device_Model: the partner edition has its own updater and title
  int updater_timeout_ms = 150000;
  int connect_timeout_ms = 10000;
  int stall_timeout_ms = 30000;
  int total_timeout_ms = 60000;  // each whole request: a list or the firmware file
  std::uint64_t max_firmware_size = Max_Firmware_Size;  // bytes
};

// What the road did (for the caller and tests).
struct Firmware_Road_Result {
  bool internet = false;
  bool job_written = false;
  bool updater_started = false;
  std::string chosen;           // file name handed to the updater ("" none)
};

// The whole road with the device's current firmware version.
Firmware_Road_Result Check_Online_Firmware(const Firmware_Road_Parts& parts, const std::string& firm_ver_dev);

// Percentage of a download for a progress display: 100 * received div
// content length, or -1 when the transfer gives none (a "chunked" transfer
// encoding, or no content length above 0).
int Download_Percent(const std::string& transfer_encoding, std::int64_t content_length, std::int64_t received);

}  // namespace fwroad
