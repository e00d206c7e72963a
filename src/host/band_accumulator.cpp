/*
 * Copies strips into storage for one band. A caller alternates Fill and TakeBand until Fill
 * answers no; the remainder waits for the next strip.
 */
#include "host/band_accumulator.h"

#include <algorithm>
#include <utility>

namespace vesparol {

BandAccumulator::BandAccumulator(std::size_t samplesPerLine)
    : m_samplesPerBand(samplesPerLine * BandLines()) {
  m_storage.reserve(m_samplesPerBand);
}

// A strip of 250 lines gives yes, yes, no, and leaves 50 held.
bool BandAccumulator::Fill() {
  CopyIn();
  return m_samplesHeld == m_samplesPerBand;
}

std::span<const std::uint16_t> BandAccumulator::TakeBand() {
  return std::span(m_storage).first(std::exchange(m_samplesHeld, 0));
}

void BandAccumulator::CopyIn() {
  const auto taken = m_source.first(std::min(m_source.size(), m_samplesPerBand - m_samplesHeld));
  m_source = m_source.subspan(taken.size());
  m_storage.resize(m_samplesHeld);  // Only now is the band last handed out dropped.
  m_storage.insert(m_storage.end(), taken.begin(), taken.end());
  m_samplesHeld = m_storage.size();
}

}  // namespace vesparol
