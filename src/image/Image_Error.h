#pragma once
// Failure that stops an image build: a project file that cannot be read, or a
// section that does not fit its bank. The build entry shows the message and
// no bank file is written.

#include <stdexcept>
#include <string>

namespace image {

class Image_Error : public std::runtime_error {
 public:
  explicit Image_Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace image
