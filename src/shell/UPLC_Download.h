#pragma once
// Download of the maker's PLC software package (a ZIP archive that is only
// saved, never opened or run) into a file the user chooses.

#include <functional>
#include <string>

#include "platform/Http_Client.h"

// What the download needs of the windows; each may be empty.
struct PLC_Download_View {
  // Asks for the file to save, proposing `file_name`; "" when cancelled.
  std::function<std::string(const std::string& file_name)> choose_file;
  // Shows the progress window with its bar at 0 (blocking input elsewhere).
  std::function<void()> show_progress;
  // Progress of the transfer.
  std::function<void(const plat::Http_Progress&)> progress;
  // Closes the progress window.
  std::function<void()> close_progress;
};

// Time limits of the transfer: the connection within 10 s, and no more than
// 30 s without data.
constexpr long PLC_Connect_Timeout_Ms = 10000;
constexpr long PLC_Stall_Timeout_Ms = 30000;

// Asks text 1506 (Yes, No, Cancel); asks for the file; for an existing file
// asks text 1507 and shows 1508 when it cannot be replaced; then fetches the
// package over HTTPS (TLS 1.2 or newer, certificate and host checked) into a
// temporary file in the chosen folder, which replaces the chosen file only
// after a complete transfer. Success shows 1509; a failure closes the
// progress window and shows an error box with the reason, leaving no
// temporary file and an existing file as it was. Anything but Yes, or a
// cancelled file dialog, ends it without a message.
void Run_PLC_Download(const PLC_Download_View& view);
