// What the tests of film holders share: a scan at 75 dpi, and a configuration for it.

#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "services/parameter_store.h"
#include "services/rgb_image.h"
#include "services/tovask_config.h"
#include "support/near_sides.h"
#include "support/sandbox.h"

namespace vesparol::test {

class HolderFixture : public testing::Test {
 protected:
  HolderFixture() {
    ParameterStore::Clear();
    ParameterStore::Set(param::analysisResolution, 75);
    Configure("");
  }
  ~HolderFixture() override { ParameterStore::Clear(); }

  void Configure(const std::string& lines) {
    m_block = "TovaskConfig\n>Model\n" + lines;
    ParameterStore::SetAddress(param::configBlock, m_block.c_str());
    m_config.Load();
  }

  Sandbox m_sandbox;

 private:
  std::string m_block;
  TovaskConfig m_config;
};

// Areas, as a configuration gives them, that have no pixel on a bed of a few inches.
inline constexpr const char* kAreasOffTheBed[] = {
    "9 0 1 1",    "0 19 1 1",        "-3 -3 1 1",           "2 2 -1 -1",
    "1 1 1 -1e9", "1e9 1e9 1e9 1e9", "3e38 3e38 3e38 3e38", "-3e38 -3e38 -3e38 -3e38"};

}  // namespace vesparol::test
