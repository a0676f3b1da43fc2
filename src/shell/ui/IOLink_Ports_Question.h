#pragma once
// Set Communication asks before it saves a device variant that leaves out
// IO-Link channels holding devices: the question is the IO-Link subsystem's
// (Confirm_IOLink_Ports), reached through TFParGen::Confirm_Ports, so the
// parameters window knows nothing of the IO-Link files.

// Installs the question (true) or removes it (false). The main window
// installs it while it exists.
void Set_IOLink_Ports_Question(bool on);
