/*
 * Sets or clears TFParGen's port confirmation hook, pointing it at the IO-Link subsystem's
 * question.
 */
#include "shell/ui/IOLink_Ports_Question.h"

#include "iolink/UIO_Link_Set_Access.h"
#include "parameters/ParGen_Read.h"
#include "parameters/TFParGen.h"

void Set_IOLink_Ports_Question(bool on) {
  TFParGen::Confirm_Ports = on ? decltype(TFParGen::Confirm_Ports)(Confirm_IOLink_Ports) : nullptr;
}
