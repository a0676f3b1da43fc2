#pragma once
// The PLC software download as the windows run it: the save dialog proposes
// "Setup_QVX_PLC.zip" in the user's download folder, and the download
// progress window follows the transfer (application-modal, so nothing else
// can start meanwhile).

#include <string>

// The user's download folder (the platform's standard one).
std::string User_Download_Folder();

// Installed at start as TFParGen::PLC_Download.
void Download_PLC_Software();
