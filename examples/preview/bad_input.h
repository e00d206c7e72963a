#pragma once

#include <stdexcept>

namespace preview {

// A bad option or an unreadable file. The message is one line, meant for the user.
class BadInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace preview
