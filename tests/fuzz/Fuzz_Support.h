#pragma once
// Helpers of the fuzz targets: a scratch folder of the process for readers
// that take a file, and a message handler that keeps every message quiet.
//
// Each target defines LLVMFuzzerTestOneInput. Built with clang and
// ARBOLYN_FUZZ=ON it is a libFuzzer program; otherwise Replay_Main.cpp runs it
// once over every seed file, so the seeds (and the damaged inputs kept among
// them) are run by every test pass.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

// A folder of this process under the system's temporary folder, made on first
// use and removed with its content when the process ends.
const std::string& Scratch_Folder();

// Writes `bytes` to `path` (created or truncated). Aborts when it cannot:
// a target that cannot place its input would fuzz nothing.
void Write_File(const std::string& path, const std::string& bytes);

// The project folder `name` in the scratch folder, its IODD folder holding
// each device: a file name there and the fixture it is a copy of (a path
// under tests/fixtures, from "/"). Aborts when it cannot be made.
std::string IODD_Project(const std::string& name, const std::vector<std::pair<std::string, std::string>>& devices);

// Installs, once, a message handler that answers every question with No and
// shows nothing.
void Quiet_Messages();

inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
