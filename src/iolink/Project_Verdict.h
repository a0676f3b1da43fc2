#pragma once
// The image build's verdict on the active project, for every step besides
// Update that writes, imports or shows from the project's files: the
// description-file exports (GSDML, ESI, EDE, EDS, MIB) and the EtherCAT
// editor's IO-Link import. Each takes the whole verdict of the build that
// Update runs (every file the model's build reads, the limits of the image
// included) and the values that build lays out, so that no step succeeds
// where Update then refuses, and none writes a value other than the image
// holds. Where the build refuses the project, a step says the build's words
// followed by its own sentence of what it did not do, and does nothing.
//
// The image library judges (image::Judge_Project); the program installs it
// once at start (Install_Project_Judge). Until then every step refuses: none
// writes from a project that nobody judged.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "iolink/IOLink_Section_Table.h"
#include "parameters/ParGen_Read.h"

struct Project_Verdict {
  // The build's words without its closing sentence (" No configuration
  // image was written."); empty when the build takes the project.
  std::string refusal;
  // What Update shows after building it (ports written without their IODD,
  // TLS files missing from the project ...).
  std::vector<std::string> warnings;
  // ParGen.xml as the build loaded it (without the file, a new project's
  // values).
  ParGen_Reader pargen;
  // The IO-Link section's table as the build laid it out; null where the
  // model's build reads no channel file.
  std::shared_ptr<const image::IOLink_Channels> iolink;

  bool Taken() const { return refusal.empty(); }
};

// The build of `model` judging the active project (Project_Path and the
// project file paths of common/UComon.h).
using Project_Judge = std::function<Project_Verdict(int model)>;

// Makes `judge` the one judge of every step (an empty function removes it).
void Install_Project_Judge(Project_Judge judge);

// The installed judge's verdict on the active project for `model`; without
// one, a refusal that says so.
Project_Verdict Judge_Active_Project(int model);
