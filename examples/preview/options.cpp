/*
 * Turns the command line into an Options: paths, texts and one ordered list of parameter settings.
 * ParseOptions walks the arguments once, and small parsers check each value and throw BadInput
 * with a message that quotes it. The settings are put together only after the walk, defaults
 * first, then the kind of search, then the --set values. As the list is applied in order, a later
 * entry for the same parameter replaces an earlier one, wherever the options stood on the command
 * line.
 */
#include "options.h"

#include <vesparol/parameters.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "bad_input.h"

namespace preview {
namespace {

namespace param = vesparol::param;

constexpr std::int32_t kDefaultDpi = 75;
constexpr std::int32_t kDefaultLidGray = 240;
// Bounds ids given as numbers; names from the table are not checked against it.
constexpr std::int32_t kLastParameterId = 99;

struct NamedParameter {
  std::string_view name;
  param::Id id;
};

// The names are what --set accepts, matched exactly and with case. The order of the rows does not
// matter to the search, and a parameter without a row can still be set by its id.
constexpr NamedParameter kParameters[] = {
    {"photoMode", param::photoMode},
    {"width", param::width},
    {"height", param::height},
    {"depth", param::depth},
    {"resolution", param::resolution},
    {"ADFScan", param::ADFScan},
    {"analysisMode", param::analysisMode},
    {"regionCount", param::regionCount},
    {"maskSampleLayout", param::maskSampleLayout},
    {"orientation", param::orientation},
    {"polygonOutput", param::polygonOutput},
    {"fixedLevel", param::fixedLevel},
    {"debugMode", param::debugMode},
    {"analysisResolution", param::analysisResolution},
    {"analysisWidth", param::analysisWidth},
    {"analysisHeight", param::analysisHeight},
    {"analysisScale", param::analysisScale},
    {"logEnabled", param::logEnabled},
    {"fullBedResult", param::fullBedResult},
    {"grayConverted", param::grayConverted},
    {"templateTypeRecords", param::templateTypeRecords},
    {"templateLayoutRecords", param::templateLayoutRecords},
    {"gammaBoostSettings", param::gammaBoostSettings},
    {"fillAreas", param::fillAreas},
    {"slotBrightnessLimit", param::slotBrightnessLimit},
    {"contentThreshold", param::contentThreshold},
    {"lidSettings", param::lidSettings},
    {"scannerUseADF", param::scannerUseADF},
    {"scannerUseADFDuplex", param::scannerUseADFDuplex},
    {"scannerUseKVA", param::scannerUseKVA},
    {"templateType", param::templateType},
    {"photoNegative", param::photoNegative},
    {"scannerLidColor", param::scannerLidColor},
    {"modelString", param::modelString},
    {"selectorString", param::selectorString},
    {"hostFlag70", param::hostFlag70},
    {"hostFlag71", param::hostFlag71},
    {"hostFlag72", param::hostFlag72},
    {"exclusionAreaCount", param::exclusionAreaCount},
    {"exclusionAreas", param::exclusionAreas},
    {"hostFlag75", param::hostFlag75},
    {"hostFlag76", param::hostFlag76},
    {"configBlock", param::configBlock},
    {"interframeGaps", param::interframeGaps},
    {"blankPage", param::blankPage},
};

// The library would follow a number put here into memory that is not there.
constexpr param::Id kMemoryParameters[] = {
    param::templateTypeRecords, param::templateLayoutRecords, param::gammaBoostSettings,
    param::fillAreas,           param::lidSettings,           param::modelString,
    param::selectorString,      param::exclusionAreaCount,    param::exclusionAreas,
    param::configBlock,         param::interframeGaps};

// Gives nothing unless the whole text is one decimal number that fits 32 bits. A leading minus is
// taken, but a plus sign or a space is not.
std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without an error at the first character it cannot use, so "75dpi" would pass
  // as 75 if the end were not compared too.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::int32_t ParseDpi(const std::string& text) {
  const auto dpi = ParseInteger(text);
  if (!dpi || *dpi <= 0) throw BadInput("--dpi takes a whole number above 0, not '" + text + "'");
  return *dpi;
}

// Gives the complete settings for one kind. ParseOptions replaces the earlier list with this one,
// so of two --find options the last counts and nothing of the first remains.
std::vector<Setting> ParseFind(const std::string& kind) {
  if (kind == "photos") return {{param::photoMode, 0}, {param::analysisMode, 1}};
  if (kind == "document") return {{param::photoMode, 1}};
  if (kind == "slides") return {{param::scannerUseKVA, 1}};
  if (kind == "negatives") return {{param::scannerUseKVA, 1}, {param::photoNegative, 1}};
  throw BadInput("--find takes photos, document, slides or negatives, not '" + kind + "'");
}

// Tries the name first and then reads the text as an id from 0 to 99. An empty name is neither and
// is refused.
std::int32_t ParseParameterId(const std::string& name) {
  const auto named = std::ranges::find(kParameters, name, &NamedParameter::name);
  if (named != std::end(kParameters)) return named->id;
  const auto id = ParseInteger(name);
  if (!id || *id < 0 || *id > kLastParameterId) throw BadInput("no parameter '" + name + "'");
  return *id;
}

Setting ParseSetting(const std::string& text) {
  const std::size_t equals = text.find('=');
  // Without an equals sign, npos + 1 wraps to 0 and substr gives the whole text instead of
  // throwing, so the test below can report the mistake. With "width=638" the value is 638; "a=b=1"
  // splits at the first sign, and "b=1" is no number.
  const auto value = ParseInteger(text.substr(equals + 1));
  if (equals == std::string::npos || !value) {
    throw BadInput("--set takes NAME=VALUE with a whole number, not '" + text + "'");
  }
  const std::string name = text.substr(0, equals);
  const std::int32_t id = ParseParameterId(name);
  // The check compares ids, after the name has been resolved, so giving such a parameter by number
  // does not get round it.
  if (std::ranges::count(kMemoryParameters, id) != 0) {
    throw BadInput("parameter '" + name + "' refers to memory and cannot be set");
  }
  return {id, *value};
}

}  // namespace

// The first mistake throws, so a returned Options has an image path unless help is set.
Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  std::int32_t dpi = kDefaultDpi;
  // The default goes through the same parser as the option, so no --find at all means the same as
  // --find photos.
  std::vector<Setting> mode = ParseFind("photos");
  std::vector<Setting> overrides;

  // The loop has no step of its own: each pass moves `next` past the argument, and takeValue moves
  // it once more for options with a value.
  for (auto next = arguments.begin(); next != arguments.end();) {
    const std::string& argument = *next++;
    const auto takeValue = [&] {
      // Whatever follows is taken as the value, even if it starts with a dash: "--model --linear"
      // sets the model to "--linear" and leaves linear off.
      if (next == arguments.end()) throw BadInput(argument + " needs a value");
      return *next++;
    };
    if (argument == "--help") {
      options.help = true;
      // Help ends the parsing at once, so no image is needed and later arguments are not checked.
      // A mistake before --help is still reported.
      return options;
    }
    if (argument == "--find") {
      mode = ParseFind(takeValue());
    } else if (argument == "--dpi") {
      dpi = ParseDpi(takeValue());
    } else if (argument == "--set") {
      // Each --set is kept, in the order given, so the last one for a parameter wins.
      overrides.push_back(ParseSetting(takeValue()));
    } else if (argument == "--model") {
      options.model = takeValue();
    } else if (argument == "--selector") {
      options.selector = takeValue();
    } else if (argument == "--config") {
      options.configPath = takeValue();
    } else if (argument == "--overlay") {
      options.overlayPath = takeValue();
    } else if (argument == "--linear") {
      // Sets no library parameter; it decides how ScanOf turns levels into samples.
      options.linear = true;
    } else if (argument.starts_with('-')) {
      // This must stay below the known options, or it would refuse them as well. An image whose
      // name starts with a dash can be given as "./-name.png".
      throw BadInput("no option '" + argument + "'; try --help");
    } else if (options.imagePath.empty()) {
      // An empty path stands for no image so far, so an empty argument leaves it unset and ends in
      // the message below.
      options.imagePath = argument;
    } else {
      throw BadInput("more than one image given; try --help");
    }
  }
  if (options.imagePath.empty()) throw BadInput("no image given; try --help");

  // With "--set scannerLidColor=200 --dpi 150" the list is resolution 150, lid 240, the two photo
  // settings and then lid 200, so the lid ends at 200.
  options.settings = {{param::resolution, dpi}, {param::scannerLidColor, kDefaultLidGray}};
  std::ranges::copy(mode, std::back_inserter(options.settings));
  std::ranges::copy(overrides, std::back_inserter(options.settings));
  return options;
}

// The text repeats values set elsewhere: 75 and 240 from the constants above, the gamma in
// files.cpp and the exit status in main.cpp. A change there has to be made here by hand.
const char* HelpText() {
  return R"(usage: vesparol-preview [OPTION]... IMAGE

Hands a preview of the scan bed (PNG, JPEG, BMP or PNM) to vesparol, as a
scanner driver would, and prints the answer as one JSON object.

  --find KIND       photos (the default), document, slides or negatives
  --dpi N           the image's resolution; 75 by default
  --set NAME=VALUE  set a numeric parameter of vesparol/parameters.h, by name or
                    id, after everything else; may be repeated. For example
                    scannerLidColor=200 (240 by default) or polygonOutput=1
  --model TEXT      the scanner's model
  --selector TEXT   with the model, selects sections of the configuration
  --config FILE     the configuration text
  --linear          the image has no gamma, like the library's own input dumps;
                    otherwise its gamma is taken to be 2.2
  --overlay FILE    also write the image as a PNG with the regions drawn on it in
                    red: their outlines with polygonOutput=1, else their boxes
  --help            print this text

Boxes are in the image's pixels, polygons in analysis pixels (75 dpi at most).
Skew is in degrees, counter-clockwise. The exit status is 2 for a bad option, an
unreadable file or an overlay that cannot be written.
)";
}

}  // namespace preview
