/*
 * Checks which folder GetModelFilesFolder yields for the model named in the parameter store: the
 * registered one, or the executable's folder as the fallback. The lookup goes from the model name
 * to an imaging device, from that device's key to the subkey of the model, and from there to its
 * IniLocation. The fixture publishes the model name, and the tests fill the sandbox with the other
 * links of that chain or leave one out.
 */
#include "services/model_files.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "services/parameter_store.h"
#include "support/sandbox.h"

namespace vesparol {
namespace {

using platform::kPathSeparator;

constexpr const char* kInstallKey = R"(Software\Orbelline\Driver)";

class ModelFiles : public testing::Test {
 protected:
  ModelFiles() { ParameterStore::SetAddress(param::modelString, "Q118"); }
  ~ModelFiles() override { ParameterStore::Clear(); }

  void SetIniLocation(const std::string& model, const std::string& folder) {
    m_sandbox.SetString(kInstallKey + ("\\" + model), "IniLocation", folder);
  }

  static std::string Folder() {
    return GetModelFilesFolder(ModelFolderLookup::kRegistryFirst).value();
  }

  // No driver is loaded in a test.
  const std::string m_executableFolder = platform::ModuleFolder("not-loaded.dll").value();
  test::Sandbox m_sandbox;
};

TEST_F(ModelFiles, TakesTheFolderRegisteredForExactlyThatModel) {
  // "Q1180" comes first and begins with "Q118", so a lookup by prefix would follow the wrong
  // device's key.
  m_sandbox.AddImagingDevice("Q1180", R"(Software\Elsewhere)");
  m_sandbox.AddImagingDevice("Q118", kInstallKey);
  SetIniLocation("Q1180", "wrong");
  SetIniLocation("Q118", "right");

  EXPECT_EQ(Folder(), std::string("right") + kPathSeparator);
  EXPECT_EQ(GetModelFilesFolder(ModelFolderLookup::kDriverFolder), m_executableFolder);
}

TEST_F(ModelFiles, DoublesNoSeparator) {
  m_sandbox.AddImagingDevice("Q118", kInstallKey + std::string("\\"));
  SetIniLocation("Q118", m_sandbox.Folder());

  EXPECT_EQ(Folder(), m_sandbox.Folder());
}

TEST_F(ModelFiles, FallsBackWhenTheFirstDeviceOfTheModelLeadsNowhere) {
  SetIniLocation("Q118", "unreached");
  EXPECT_EQ(Folder(), m_executableFolder);

  // The first entry has an empty key. The second would lead to the location set above, but the
  // search ends at the first device of the model.
  m_sandbox.AddImagingDevice("Q118", "");
  m_sandbox.AddImagingDevice("Q118", kInstallKey);
  EXPECT_EQ(Folder(), m_executableFolder);

  ParameterStore::SetAddress(param::modelString, nullptr);
  EXPECT_EQ(Folder(), m_executableFolder);
}

TEST_F(ModelFiles, FallsBackWhenTheLocationIsMissingEmptyOrTooLong) {
  m_sandbox.AddImagingDevice("Q118", kInstallKey);
  EXPECT_EQ(Folder(), m_executableFolder);

  // The limit lies between 258 and 259 characters. With its separator added, the longest accepted
  // folder has 259.
  for (const std::size_t length : {0, 259}) {
    SetIniLocation("Q118", std::string(length, 'x'));
    EXPECT_EQ(Folder(), m_executableFolder) << length;
  }
  SetIniLocation("Q118", std::string(258, 'x'));
  EXPECT_EQ(Folder(), std::string(258, 'x') + kPathSeparator);
}

}  // namespace
}  // namespace vesparol
