#pragma once
// Failure that stops an image build: a project file that cannot be read, or a
// section that does not fit its bank. The build entry shows the message and
// no bank file is written.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/UValue_Range.h"

namespace image {

// The sentence every refusal of the build ends with.
inline constexpr const char* Build_Closing = " No configuration image was written.";

// `reason` says what stops the build, in whole sentences; the message is the
// reason followed by Build_Closing. A step that takes the build's verdict
// (iolink/Project_Verdict.h) says the reason and then what it did not do.
class Image_Error : public std::runtime_error {
 public:
  explicit Image_Error(const std::string& reason) : std::runtime_error(reason + Build_Closing), reason_(reason) {}
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

// The one form of the failure of a section (or block) that does not fit its
// bank: `what` names it ("MQTT section"), `needs` is the bytes of the bank it
// takes up to its end (its offset in the bank plus its size), `room` the
// bytes the bank has for it; `detail`, when given, says what passes the end.
inline Image_Error Does_Not_Fit(const std::string& what, uint64_t needs, uint64_t room,
                                const std::string& detail = {}) {
  return Image_Error("The " + what + " does not fit into its bank: it needs " + std::to_string(needs) +
                     " bytes, the bank has room for " + std::to_string(room) + " bytes" +
                     (detail.empty() ? "" : "; " + detail) + ".");
}

// The whole range of a field of type Field as 64-bit bounds.
template <std::integral Field>
constexpr int64_t Field_Min() {
  return static_cast<int64_t>(std::numeric_limits<Field>::min());
}
template <std::integral Field>
constexpr int64_t Field_Max() {
  return std::numeric_limits<Field>::max() > INT64_MAX ? INT64_MAX
                                                       : static_cast<int64_t>(std::numeric_limits<Field>::max());
}

// What `read` gives; a value it refuses (Value_Range_Error) stops the build
// with the refusal's message.
template <class Read>
auto Stop_On_Refusal(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const Value_Range_Error& e) {
    throw Image_Error(e.what());
  }
}

// A value read from a project file stored in a field of type Field
// (Fit_Field): a value that does not fit stops the build.
template <std::integral Field>
Field Fit(int64_t value, const Value_Place& place, const std::string& field, std::initializer_list<int64_t> kept = {},
          int64_t min = Field_Min<Field>(), int64_t max = Field_Max<Field>()) {
  return Stop_On_Refusal([&] { return Fit_Field<Field>(value, place, field, kept, min, max); });
}

}  // namespace image
