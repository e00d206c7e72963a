// Images of the empty lid, as a driver installs them.

#pragma once

#include <string>

#include "services/rgb_image.h"
#include "support/sandbox.h"

namespace vesparol::test {

// The bytes of a 24-bit bitmap file with the top row first.
std::string LidBitmap(const RgbImage& lid);

// Makes the sandbox's folder the model-files folder that the device key of `model` leads to. Only
// the subtractive algorithm looks there.
void RegisterModelFolder(Sandbox& sandbox, const std::string& model);

// A file in the folder that the library takes for the driver's, for the life of the object. No
// driver is loaded in a test, so it is the folder of the executable. Other test programs may be
// running from there too: give each of them model names of its own. The cases of one program run
// side by side as well, so a suite that uses it is named in tests/CMakeLists.txt, where the cases
// of such suites are made to take turns.
class DriverFile {
 public:
  DriverFile(const std::string& fileName, const std::string& bytes);
  ~DriverFile();
  DriverFile(const DriverFile&) = delete;
  DriverFile& operator=(const DriverFile&) = delete;

 private:
  std::string m_path;
};

}  // namespace vesparol::test
