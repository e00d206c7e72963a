// Regroups the host's strips, which may have any number of lines, into bands of a fixed height.

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vesparol {

class BandAccumulator {
 public:
  static constexpr int BandLines() { return 100; }

  // Reserves the room for one band; nothing is allocated afterwards.
  explicit BandAccumulator(std::size_t samplesPerLine);

  // `strip` holds whole lines, and must last until Fill has answered no.
  void SetSource(std::span<const std::uint16_t> strip) { m_source = strip; }

  // Takes lines from the source until it is used up or the band is full; tells whether it is full.
  [[nodiscard]] bool Fill();

  // The lines held, which last until the next Fill. The next band starts empty.
  std::span<const std::uint16_t> TakeBand();

 private:
  void CopyIn();

  std::size_t m_samplesPerBand;
  std::size_t m_samplesHeld = 0;
  std::vector<std::uint16_t> m_storage;
  std::span<const std::uint16_t> m_source;  // What is left of the strip.
};

}  // namespace vesparol
