// The numbered parameters through which a host describes a scan and reads the page facts back.
//
// There is one table of 100 slots for the whole process. It starts out as zeros and is never
// cleared, so a value outlives the object it was set through. Ids outside 0 to 99 read 0 and are
// ignored on write.
//
// Set every input again before each Init: the library overwrites `height` and `depth`, and a
// configuration text or the lid removal may overwrite `photoMode`, `analysisMode` and
// `scannerLidColor`.
//
// No numeric value can crash the library; a scan that makes no sense gives the whole bed. The host
// has only these duties:
//  - an address parameter is null or valid from Init until DoAnalysis returns;
//  - `exclusionAreaCount` does not exceed the array at `exclusionAreas`;
//  - a strip is as long as it claims to be, by the `width` and `depth` that Init found (so a gray
//    host sets `depth` back to 8 before every Init);
//  - parameters 37 to 40, 44 and 78 are left alone.
//
// Addresses travel through Tovask2::SetParameterEx and Tovask2::GetParameterEx. In the 32-bit DLL
// they also fit through SetParameter and GetParameter.

#pragma once

#include <cstdint>

namespace vesparol {
namespace param {

enum Id : std::int32_t {
  // ---- The preview; set by the host.

  width = 2,       // Pixels in a line.
  height = 3,      // Lines to come. DoAnalysis replaces it by the lines received.
  depth = 4,       // 8 for gray, 24 for colour (samples are 16-bit either way). Init sets 8 to 24.
  resolution = 5,  // Dots per inch.

  // ---- What to look for; set by the host.

  photoMode = 1,       // 0 photos on the glass; 1 or 2 a document page.
  analysisMode = 8,    // 0 the first photo; 1 each photo; 2 one box around all; 3 the whole bed,
                       // also for a document. Film ignores it.
  scannerUseKVA = 63,  // 1 film on the transparency adapter, whatever photoMode says.
  photoNegative = 65,  // 1 that film is a negative.
  polygonOutput = 20,  // 1 GetPolygon gives outlines. Constructing a Tovask sets it to 0.

  // ---- The scanner; set by the host, who owns the memory behind each address.

  scannerLidColor = 66,      // Gray level of the lid, 0 to 255, with gamma 2.2.
  modelString = 68,          // Address of the model's name, zero-terminated. Null is "".
  selectorString = 69,       // Address of the text that, with the model, selects configuration
                             // sections. Zero-terminated; null is "".
  configBlock = 77,          // Address of the configuration text, zero-terminated. With null the
                             // library looks for the driver's configuration file.
  exclusionAreaCount = 73,   // Number of records at exclusionAreas.
  exclusionAreas = 74,       // Address of an array of ScanBedArea. Film ignores them.
  maskSampleLayout = 10,     // How exclusion areas are tested: 0 as colour, 19 as gray. Any other
                             // value turns them off.
  ADFScan = 7,               // 1 the page comes from the document feeder.
  scannerUseADF = 61,        // Logged only.
  scannerUseADFDuplex = 62,  // Logged only.
  hostFlag70 = 70,  // 1 keeps the tone curve's straight dark end despite hostFlag75; also read
                    // by the lid removal.
  hostFlag71 = 71,  // Logged only.
  hostFlag72 = 72,  // 1, with hostFlag75, ignores an edge area at the bottom of the bed; also
                    // read by the lid removal.
  hostFlag75 = 75,  // 1 turns on the recolour areas and a plain gamma tone curve.
  hostFlag76 = 76,  // 1 turns on the recolour areas.
  debugMode = 22,   // 2 selects the debug file names and the extra dumps. Every set deletes the
                    // main log, if logging is on.

  // ---- The answer; set by DoAnalysis. Read it before the next Init, or the construction of
  // another Tovask, on any object: both clear some of it.

  regionCount = 9,      // Number of regions; at least 1 unless construction failed.
  orientation = 12,     // Direction of a page's text, 0 or 90 degrees. Only the document analysis
                        // writes it, so it keeps its last value through other scans.
  fullBedResult = 35,   // 1 the one region is the whole bed, up to its last analysis pixel.
  blankPage = 79,       // 1 the page is blank.
  templateType = 64,    // The film holder: 0 undetermined, 1 slides in configured slots, 2 and 5
                        // film strips, 3 large format, 4 slides found by a free search.
  interframeGaps = 78,  // Null, or the address of kInterframeGapCount InterframeGap records. The
                        // library owns them; they last as long as the polygons do.

  // ---- Set by the library; a host may read them.

  fixedLevel = 21,           // 220 once a Tovask has been constructed. The library never reads it.
  analysisResolution = 30,   // Dots per inch of the analysis: 75, or `resolution` if that is less.
  analysisWidth = 31,        // Analysis pixels.
  analysisHeight = 32,       // Analysis pixels.
  analysisScale = 33,        // Analysis pixels per 1000 scan pixels, truncated.
  logEnabled = 34,           // The registry switch "analysis".
  grayConverted = 36,        // 1 the preview is gray.
  slotBrightnessLimit = 41,  // Gray level, from the configuration.
  contentThreshold = 42,     // Gray level, from the configuration.

  // ---- Addresses inside the library. Never set these.

  templateTypeRecords = 37,
  templateLayoutRecords = 38,
  gammaBoostSettings = 39,
  fillAreas = 40,
  lidSettings = 44,
};

}  // namespace param
}  // namespace vesparol
