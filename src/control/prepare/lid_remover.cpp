// Decides whether this scanner's lid is to be removed, and by which of the three algorithms.

#include "control/prepare/lid_remover.h"

#include <cstdint>
#include <optional>
#include <string>

#include "control/prepare/lid_matching.h"
#include "control/prepare/lid_model.h"
#include "control/prepare/lid_subtraction.h"
#include "services/log.h"
#include "services/parameter_store.h"
#include "services/tone_curve.h"
#include "services/tovask_config.h"

namespace vesparol {
namespace {

// Toned levels by which a pixel may differ from the lid.
constexpr int kUsualTolerance = 28;
// Applies instead of the usual tolerance once the lid's image, as cut to the bed, is at least this
// many inches long. At 75 dpi that takes 428 rows, as 427 are only 5.69 inches.
constexpr int kLongFeederWindowTolerance = 33;
constexpr double kLongFeederWindowInches = 5.7;

// Shared by the check in ShouldRemoveLid and the loading in RemoveLid, so that both search for the
// file in the same way.
ModelFolderLookup FolderLookupFor(LidAlgorithm algorithm) {
  return algorithm == LidAlgorithm::kSubtractive ? ModelFolderLookup::kRegistryFirst
                                                 : ModelFolderLookup::kDriverFolder;
}

bool ModelHasLidImage(const std::string& model, LidAlgorithm algorithm) {
  // The order matters. This exception must precede the file check, which could otherwise accept
  // the model. Q227 and Q336 are accepted before hostFlag72 is looked at, so the flag cannot turn
  // them down, whereas it does turn down Q445 and models known only by their file.
  if (model == "Q118" && ParameterStore::GetText(param::selectorString) == "90") return false;
  if (model == "Q227" || model == "Q336") return true;
  if (ParameterStore::IsSet(param::hostFlag72)) return false;
  return model == "Q445" || HasLidFileOfModel(FolderLookupFor(algorithm));
}

int MatchTolerance(const RgbImage& lid) {
  // A double, so that the division below keeps its fraction; 428 / 75 in integers would be 5 and
  // miss the limit.
  const double dpi = ParameterStore::Get(param::analysisResolution);
  const bool isLongWindow =
      ScansThroughFeederWindow() && lid.Height() / dpi >= kLongFeederWindowInches;
  return isLongWindow ? kLongFeederWindowTolerance : kUsualTolerance;
}

void RemoveLegacy(RgbImage& image, const RgbImage& lid) {
  LogLine("Using Legacy Lid Removal Algorithm");
  // Must come before the matching, which compares toned levels. The lid gets no curve here, so its
  // file has to hold toned levels already.
  ToneCurve::InitFromParameters().Apply(image);
  PaintLidMatches(image, lid, MatchTolerance(lid),
                  static_cast<std::uint8_t>(ParameterStore::Get(param::scannerLidColor)));
}

// This algorithm has only ever been the standard tone curve, and its log lines have always said so.
void BoostBrightness(RgbImage& image) {
  LogLine("Using Brightness Boost Lid Removal Algorithm");
  ToneCurve::InitFromParameters().Apply(image);
  LogLine("Brightness Bood Lid Removal not implemented - doing standard tonemapping");
}

}  // namespace

LidAlgorithm ConfiguredLidAlgorithm() {
  const LidAlgorithm algorithm = ConfiguredLidSettings().algorithm;
  // Folding all other values into one lets callers take anything but kBrightnessBoost to need a
  // lid image.
  const bool usesLidImage =
      algorithm == LidAlgorithm::kLegacy || algorithm == LidAlgorithm::kSubtractive;
  return usesLidImage ? algorithm : LidAlgorithm::kBrightnessBoost;
}

bool ShouldRemoveLid() {
  // Comes first because it rules out every algorithm, even the one that needs no lid image.
  if (ParameterStore::IsSet(param::scannerUseKVA)) return false;
  const LidAlgorithm algorithm = ConfiguredLidAlgorithm();
  if (algorithm == LidAlgorithm::kBrightnessBoost) return true;

  const std::string model = ParameterStore::GetText(param::modelString);
  const bool shouldRemove = ModelHasLidImage(model, algorithm);
  LogPrintf("Model string: %s", model.c_str());
  if (shouldRemove) LogLine("Do lid removal");
  return shouldRemove;
}

bool RemoveLid(RgbImage& image) {
  const LidAlgorithm algorithm = ConfiguredLidAlgorithm();
  if (algorithm == LidAlgorithm::kBrightnessBoost) {
    BoostBrightness(image);
    return true;
  }
  const std::optional<RgbImage> lid =
      LoadLidModel(FolderLookupFor(algorithm), {image.Width(), image.Height()});
  // Nothing has touched the image yet, so on failure it is still linear and the caller has to tone
  // it.
  if (!lid) return false;

  if (algorithm == LidAlgorithm::kSubtractive) {
    // No tone curve on this path: the subtraction's own stretch takes its place, so the image must
    // arrive linear.
    RemoveSubtractive(image, *lid, ConfiguredLidSettings().parameters);
  } else {
    RemoveLegacy(image, *lid);
  }
  return true;
}

}  // namespace vesparol
