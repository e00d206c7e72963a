/*
 * Checks the table behind ParameterStore, whose slots 0 to 99 hold integers, addresses and texts
 * alike. The table is static state, so the fixture clears it before and after each test.
 */
#include "services/parameter_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vesparol {
namespace {

class ParameterTable : public testing::Test {
 protected:
  ParameterTable() { ParameterStore::Clear(); }
  ~ParameterTable() override { ParameterStore::Clear(); }
};

TEST_F(ParameterTable, WidensWithTheSignAndNarrowsToTheLowHalf) {
  ParameterStore::Set(0, -2);
  // The low 32 bits are all ones, so Get reads -1 while Get64 returns the full value.
  ParameterStore::Set64(99, 0x1'FFFF'FFFF);

  EXPECT_EQ(ParameterStore::Get64(0), -2);
  EXPECT_EQ(ParameterStore::Get64(99), 0x1'FFFF'FFFF);
  EXPECT_EQ(ParameterStore::Get(99), -1);
}

TEST_F(ParameterTable, IgnoresIdsOutsideIt) {
  for (const int id : {INT_MIN, -1, 100, INT_MAX}) {
    ParameterStore::Set(id, 7);
    EXPECT_EQ(ParameterStore::Get64(id), 0) << id;
  }
  // Reading every slot shows that none of the writes above landed inside the table.
  for (int id = 0; id < 100; ++id) EXPECT_EQ(ParameterStore::Get64(id), 0) << id;
}

TEST_F(ParameterTable, OnlyItsOwnerWithdrawsAnAddress) {
  // Two objects of equal value: the owner has to be told by its address, not by what it points to.
  const int earlier = 0;
  const int current = 0;
  ParameterStore::SetAddress(param::fillAreas, &current);

  ParameterStore::WithdrawAddress(param::fillAreas, &earlier);
  EXPECT_EQ(ParameterStore::GetAddress<int>(param::fillAreas), &current);
  ParameterStore::WithdrawAddress(param::fillAreas, &current);
  EXPECT_EQ(ParameterStore::Get64(param::fillAreas), 0);
}

TEST_F(ParameterTable, TextsMayBeNullAndAreCutWithoutReadingOn) {
  EXPECT_EQ(ParameterStore::GetText(param::modelString), "");

  ParameterStore::SetAddress(param::modelString, "Q118");
  EXPECT_EQ(ParameterStore::GetText(param::modelString), "Q118");

  // There is no terminator, so reading a 128th character would run past the vector.
  const std::vector<char> unterminated(127, 'x');
  ParameterStore::SetAddress(param::modelString, unterminated.data());
  EXPECT_EQ(ParameterStore::GetText(param::modelString), std::string(127, 'x'));
}

}  // namespace
}  // namespace vesparol
