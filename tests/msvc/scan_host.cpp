// A scanner driver's side of vesparol, written as a Visual C++ driver project writes it: the public
// headers and the C runtime, no C++ library, no exceptions, no code of the library's own. It scans
// the previews in the current folder as the driver scans prints, a page, slides, negatives and a
// film holder, and writes every answer into one file.
//
//   vesparol-msvc-host ANSWERS
//
// Built the Visual C++ way, it calls the DLL through its import library and Microsoft's runtime.
// Built natively, the same source calls the Linux library, so that the two answers files can be
// compared byte for byte. It ends with status 1, saying why, when a call does not do what the
// header promises.
//
// Along the way it calls every member of both classes: each scan's answer is read through another
// kind of handle (copied, moved, assigned, or a Tovask2 seen as a Tovask), which shares the
// scanner's results, and the first scan is made again on the same object after Term. Built the
// Visual C++ way, it also calls each constructor as Microsoft's compiler sees it, to make sure that
// it gives back the address of its object.

#include "vesparol/tovask.h"

// The C runtime's functions, declared here because a build without Microsoft's own files has no C
// headers. The host never looks inside a FILE, so it holds one as a void*.
extern "C" {
using RuntimeFile = void;
RuntimeFile* fopen(const char* path, const char* mode);
int fclose(RuntimeFile* file);
std::size_t fread(void* data, std::size_t size, std::size_t count, RuntimeFile* file);
int fprintf(RuntimeFile* file, const char* format, ...);
int printf(const char* format, ...);
void* malloc(std::size_t size);
void* realloc(void* data, std::size_t size);
void free(void* data);
void* memcpy(void* target, const void* source, std::size_t size);
}

#if defined(_MSC_VER)
// The DLL's constructors, read from the import table as a constructor expression reads them, but
// through pointers whose type says that they give back the object's address, as Microsoft's do.
using ConstructorOfTovask = vesparol::Tovask*(__thiscall*)(void* storage);
using CopierOfTovask = vesparol::Tovask*(__thiscall*)(void* storage, const vesparol::Tovask&);
using ConstructorOfTovask2 = vesparol::Tovask2*(__thiscall*)(void* storage);
using CopierOfTovask2 = vesparol::Tovask2*(__thiscall*)(void* storage, const vesparol::Tovask2&);
using MoverOfTovask2 = vesparol::Tovask2*(__thiscall*)(void* storage, vesparol::Tovask2&&);
extern "C" const ConstructorOfTovask ConstructTovask __asm__("__imp_??0Tovask@vesparol@@QAE@XZ");
extern "C" const CopierOfTovask CopyTovask __asm__("__imp_??0Tovask@vesparol@@QAE@ABV01@@Z");
extern "C" const ConstructorOfTovask2 ConstructTovask2 __asm__("__imp_??0Tovask2@vesparol@@QAE@XZ");
extern "C" const CopierOfTovask2 CopyTovask2 __asm__("__imp_??0Tovask2@vesparol@@QAE@ABV01@@Z");
extern "C" const MoverOfTovask2 MoveTovask2 __asm__("__imp_??0Tovask2@vesparol@@QAE@$$QAV01@@Z");
#endif

namespace {

using vesparol::PolygonTypedef;
using vesparol::RegionTypedef;
using vesparol::Tovask;
using vesparol::Tovask2;
namespace param = vesparol::param;

// The driver's model; its selector names what is being scanned, so that only the holder scan
// selects the holder's section of the configuration.
constexpr const char* kModel = "Bench";
constexpr const char* kConfigurationFile = "driver.tcf";
constexpr std::int32_t kLidColour = 240;
constexpr int kInterfaceVersion = 100;
constexpr int kHeaderLength = 64;
constexpr int kPathLength = 64;
// Each of the preview's sizes stays below this, so that its bytes can be counted in 32 bits.
constexpr int kSizeLimit = 20000;

struct ScanMode {
  const char* name;  // Also the selector, and the preview's file name without ".samples".
  std::int32_t photoMode;
  std::int32_t analysisMode;
  std::int32_t onTheAdapter;
  std::int32_t negative;
  int stripLines;  // The driver sends this many lines at a time, the last strip fewer.
};

constexpr ScanMode kModes[] = {
    {"prints", 0, 1, 0, 0, 64},   {"page", 1, 1, 0, 0, 13},    {"slides", 0, 1, 1, 0, 100},
    {"negatives", 0, 1, 1, 1, 1}, {"holder", 0, 1, 1, 1, 250},
};

int g_faults = 0;

void Fault(const char* what, const char* name) {
  printf("vesparol-msvc-host: %s (%s)\n", what, name);
  ++g_faults;
}

void Expect(bool holds, const char* what, const char* name) {
  if (!holds) Fault(what, name);
}

std::int64_t AddressOf(const void* data) {
  return static_cast<std::int64_t>(reinterpret_cast<std::size_t>(data));
}

template <typename Record>
const Record* AtAddress(std::int64_t address) {
  return reinterpret_cast<const Record*>(static_cast<std::size_t>(address));
}

struct Preview {
  int width = 0;
  int height = 0;
  int channels = 0;
  int dpi = 0;
  std::uint16_t* samples = nullptr;  // Owned; width x height x channels of them.
};

// Reads "WIDTH HEIGHT CHANNELS DPI\n" one digit at a time.
bool ReadHeader(RuntimeFile* file, Preview& preview) {
  int* const fields[] = {&preview.width, &preview.height, &preview.channels, &preview.dpi};
  int field = 0;
  char letter = 0;
  for (int read = 0; read < kHeaderLength && fread(&letter, 1, 1, file) == 1; ++read) {
    if (letter >= '0' && letter <= '9' && *fields[field] < kSizeLimit / 10) {
      *fields[field] = 10 * *fields[field] + (letter - '0');
    } else if (letter == ' ' && field < 3) {
      ++field;
    } else {
      return letter == '\n' && field == 3 && (preview.channels == 1 || preview.channels == 3);
    }
  }
  return false;
}

// The samples are stored as the library takes them, least significant byte first, as on x86.
bool ReadPreview(const char* name, Preview& preview) {
  constexpr char kEnding[] = ".samples";
  constexpr int kLongestName = kPathLength - static_cast<int>(sizeof kEnding);
  char path[kPathLength];
  int length = 0;
  for (const char* letter = name; *letter != 0 && length < kLongestName; ++letter) {
    path[length++] = *letter;
  }
  memcpy(path + length, kEnding, sizeof kEnding);
  RuntimeFile* file = fopen(path, "rb");
  if (file == nullptr) return false;
  bool complete = ReadHeader(file, preview);
  const std::size_t count = static_cast<std::size_t>(preview.width) *
                            static_cast<std::size_t>(preview.height) *
                            static_cast<std::size_t>(preview.channels);
  if (complete) {
    preview.samples = static_cast<std::uint16_t*>(malloc(count * sizeof(std::uint16_t)));
    complete = preview.samples != nullptr &&
               fread(preview.samples, sizeof(std::uint16_t), count, file) == count;
  }
  fclose(file);
  return complete;
}

// The whole file, zero-terminated; null if it cannot be read.
char* ReadText(const char* path) {
  RuntimeFile* file = fopen(path, "rb");
  if (file == nullptr) return nullptr;
  constexpr std::size_t kChunk = 4096;
  char* text = nullptr;
  std::size_t length = 0;
  for (;;) {
    char* const grown = static_cast<char*>(realloc(text, length + kChunk + 1));
    if (grown == nullptr) break;
    text = grown;
    const std::size_t read = fread(text + length, 1, kChunk, file);
    length += read;
    if (read < kChunk) {
      text[length] = 0;
      fclose(file);
      return text;
    }
  }
  free(text);
  fclose(file);
  return nullptr;
}

// Every input that any scan of the driver sets, so that none is left over from the scan before.
void SetInputs(Tovask2& scanner, const ScanMode& mode, const Preview& preview,
               const char* configuration) {
  scanner.SetParameter(param::width, preview.width);
  scanner.SetParameter(param::height, preview.height);
  scanner.SetParameter(param::depth, preview.channels == 1 ? 8 : 24);
  scanner.SetParameter(param::resolution, preview.dpi);
  scanner.SetParameter(param::photoMode, mode.photoMode);
  scanner.SetParameter(param::analysisMode, mode.analysisMode);
  scanner.SetParameter(param::scannerUseKVA, mode.onTheAdapter);
  scanner.SetParameter(param::photoNegative, mode.negative);
  scanner.SetParameter(param::polygonOutput, 1);
  scanner.SetParameter(param::scannerLidColor, kLidColour);
  const struct {
    param::Id id;
    const char* text;
  } addresses[] = {{param::modelString, kModel},
                   {param::selectorString, mode.name},
                   {param::configBlock, configuration}};
  for (const auto& address : addresses) {
    scanner.SetParameterEx(address.id, AddressOf(address.text));
    Expect(scanner.GetParameterEx(address.id) == AddressOf(address.text),
           "GetParameterEx does not give back the address that SetParameterEx set", mode.name);
  }
  Expect(scanner.GetParameterEx(param::width) == preview.width,
         "GetParameterEx does not give a number as GetParameter does", mode.name);
}

// Through the base class, as a driver that knows only Tovask would.
void SendPreview(Tovask& scanner, const ScanMode& mode, const Preview& preview) {
  scanner.Init();
  const int lineSamples = preview.width * preview.channels;
  for (int top = 0; top < preview.height; top += mode.stripLines) {
    const int rest = preview.height - top;
    scanner.ImageStrip16(preview.samples + top * lineSamples,
                         rest < mode.stripLines ? rest : mode.stripLines);
  }
  scanner.DoAnalysis();
}

// The exact value, as C's "%a" writes it. Decimal digits would not do: Microsoft's runtime rounds
// some halves away from zero where glibc rounds them to even, and writes three exponent digits.
void WriteExactly(RuntimeFile* out, double value) {
  unsigned char bytes[sizeof value];
  memcpy(bytes, &value, sizeof value);
  unsigned low = 0;
  unsigned high = 0;
  for (int i = 0; i < 4; ++i) {
    low |= static_cast<unsigned>(bytes[i]) << (8 * i);
    high |= static_cast<unsigned>(bytes[i + 4]) << (8 * i);
  }
  const char* const sign = (high >> 31) != 0 ? "-" : "";
  const int biasedExponent = static_cast<int>((high >> 20) & 0x7ff);
  unsigned fractionHigh = high & 0xfffff;
  unsigned fractionLow = low;
  if (biasedExponent == 0x7ff) {
    fprintf(out, "%s%s", sign, fractionHigh == 0 && fractionLow == 0 ? "inf" : "nan");
    return;
  }
  if (biasedExponent == 0 && fractionHigh == 0 && fractionLow == 0) {
    fprintf(out, "%s0x0p+0", sign);
    return;
  }
  // Thirteen hexadecimal digits, without the zeros at their end.
  int digits = 13;
  while (digits > 0 && (fractionLow & 0xf) == 0) {
    fractionLow = (fractionLow >> 4) | ((fractionHigh & 0xf) << 28);
    fractionHigh >>= 4;
    --digits;
  }
  const int lead = biasedExponent == 0 ? 0 : 1;
  const int exponent = biasedExponent == 0 ? -1022 : biasedExponent - 1023;
  fprintf(out, "%s0x%d", sign, lead);
  if (digits > 8) {
    fprintf(out, ".%0*x%08x", digits - 8, fractionHigh, fractionLow);
  } else if (digits > 0) {
    fprintf(out, ".%0*x", digits, fractionLow);
  }
  fprintf(out, "p%+d", exponent);
}

void WriteRegions(RuntimeFile* out, const Tovask& reader) {
  const std::int32_t count = reader.GetParameter(param::regionCount);
  fprintf(out, "regions %d\n", count);
  for (std::int32_t i = 0; i < count; ++i) {
    RegionTypedef region;
    reader.GetRegion(i, region);
    fprintf(out, "region %d box %d %d %d %d skew ", i, region.left, region.top, region.right,
            region.bottom);
    WriteExactly(out, region.skew);
    fprintf(out, " type %d colour %d\n", region.type, region.colourType);

    PolygonTypedef polygon;
    reader.GetPolygon(i, polygon);
    fprintf(out, "outline %d type %d points %d", i, polygon.type, polygon.count);
    for (std::int32_t point = 0; point < polygon.count; ++point) {
      fprintf(out, " %d,%d", polygon.x[point], polygon.y[point]);
    }
    fprintf(out, "\n");
  }
}

void WriteAnswer(RuntimeFile* out, const Tovask& reader, const Tovask2& scanner) {
  WriteRegions(out, reader);
  fprintf(out, "blankPage %d orientation %d fullBedResult %d templateType %d\n",
          reader.GetParameter(param::blankPage), reader.GetParameter(param::orientation),
          reader.GetParameter(param::fullBedResult), reader.GetParameter(param::templateType));
  const auto* gaps =
      AtAddress<vesparol::InterframeGap>(scanner.GetParameterEx(param::interframeGaps));
  for (int i = 0; gaps != nullptr && i < vesparol::kInterframeGapCount; ++i) {
    fprintf(out, "gap %d sides %d %d levels %d %d %d\n", i, gaps[i].left, gaps[i].right,
            gaps[i].red, gaps[i].green, gaps[i].blue);
  }
}

// Scans with `scanner` and reads the answer through `reader`, which shares its results.
void Scan(RuntimeFile* out, Tovask2& scanner, const Tovask& reader, const ScanMode& mode,
          const char* configuration, const char* label) {
  Preview preview;
  if (!ReadPreview(mode.name, preview)) {
    Fault("cannot read the preview", mode.name);
  } else {
    SetInputs(scanner, mode, preview, configuration);
    SendPreview(scanner, mode, preview);
    fprintf(out, "scan %s\n", label);
    WriteAnswer(out, reader, scanner);
  }
  free(preview.samples);
}

// The parameter table belongs to the process, so any object reads what another set.
void CheckParameters(Tovask& one, const Tovask2& other) {
  one.SetParameter(param::hostFlag71, 7);
  Expect(other.GetParameter(param::hostFlag71) == 7, "another object does not read a parameter",
         "hostFlag71");
  one.SetParameter(param::hostFlag71, 0);
  Expect(other.Version() == kInterfaceVersion, "the interface's version is not 100", "Version");
}

#if defined(_MSC_VER)
// Expects a constructor to have given back `storage`, where it built its object, and destroys that
// object with the ordinary destructor.
template <typename Object>
void ExpectBuiltIn(unsigned char* storage, const Object* built, const char* constructor) {
  Expect(built == reinterpret_cast<Object*>(storage),
         "a constructor does not give back the address of the object that it built", constructor);
  reinterpret_cast<Object*>(storage)->~Object();
}

// A host built by Microsoft's compiler may use the address that a constructor gives back, which
// GCC's constructors do not give: the DLL reaches them through wrappers that do.
void CheckConstructorsGiveTheirObject(const Tovask& plain, const Tovask2& scanner) {
  alignas(Tovask2) unsigned char storage[sizeof(Tovask2)];
  ExpectBuiltIn(storage, ConstructTovask(storage), "Tovask()");
  ExpectBuiltIn(storage, CopyTovask(storage, plain), "Tovask(const Tovask&)");
  ExpectBuiltIn(storage, ConstructTovask2(storage), "Tovask2()");
  ExpectBuiltIn(storage, CopyTovask2(storage, scanner), "Tovask2(const Tovask2&)");
  Tovask2 toMove(scanner);
  ExpectBuiltIn(storage, MoveTovask2(storage, static_cast<Tovask2&&>(toMove)),
                "Tovask2(Tovask2&&)");
}
#endif

int RunHost(int argc, char** argv) {
  if (argc != 2) {
    printf("usage: vesparol-msvc-host ANSWERS\n");
    return 2;
  }
  char* const configuration = ReadText(kConfigurationFile);
  RuntimeFile* const out = fopen(argv[1], "wb");
  if (configuration == nullptr || out == nullptr) {
    printf("vesparol-msvc-host: cannot read %s or write %s\n", kConfigurationFile, argv[1]);
    free(configuration);
    if (out != nullptr) fclose(out);
    return 1;
  }
  {
    // Constructing an object clears some of the answer, so every handle is made before the first
    // scan.
    Tovask2 scanner;
    Tovask plain;
    CheckParameters(plain, scanner);
#if defined(_MSC_VER)
    CheckConstructorsGiveTheirObject(plain, scanner);
#endif
    fprintf(out, "version %d\n", plain.Version());

    Tovask2 copied(scanner);
    Tovask2 toMove(scanner);
    Tovask2 moved(static_cast<Tovask2&&>(toMove));
    Tovask2 assigned;
    Expect(&(assigned = copied) == &assigned, "an assignment does not give back its object",
           "Tovask2::operator=(const Tovask2&)");
    Tovask2 toMoveAssign(scanner);
    Tovask2 moveAssigned;
    Expect(&(moveAssigned = static_cast<Tovask2&&>(toMoveAssign)) == &moveAssigned,
           "an assignment does not give back its object", "Tovask2::operator=(Tovask2&&)");
    Tovask sliced(scanner);
    Tovask plainMoved(static_cast<Tovask&&>(sliced));
    Expect(&(plain = scanner) == &plain, "an assignment does not give back its object",
           "Tovask::operator=(const Tovask&)");
    const Tovask* const readers[] = {&copied, &moved, &assigned, &moveAssigned, &plain};
    static_assert(sizeof readers / sizeof readers[0] == sizeof kModes / sizeof kModes[0],
                  "one reader for each scan");
    for (int i = 0; i < static_cast<int>(sizeof kModes / sizeof kModes[0]); ++i) {
      Scan(out, scanner, *readers[i], kModes[i], configuration, kModes[i].name);
    }
    scanner.Term();
    Scan(out, scanner, plainMoved, kModes[0], configuration, "prints again");
    scanner.Term();
  }
  fclose(out);
  free(configuration);
  return g_faults == 0 ? 0 : 1;
}

}  // namespace

#if defined(_MSC_VER)
extern "C" {
// Floating-point code refers to this symbol, which Microsoft's static runtime would define.
int _fltused = 0;

struct StartupInfo {
  int newMode;
};
int __getmainargs(int* argc, char*** argv, char*** environment, int expandWildcards,
                  StartupInfo* startupInfo);
void exit(int status);

// No start-up code of Microsoft's runtime is linked: the program begins here, and has no static
// objects to construct.
void HostEntry() {
  int argc = 0;
  char** argv = nullptr;
  char** environment = nullptr;
  StartupInfo startupInfo = {0};
  __getmainargs(&argc, &argv, &environment, 0, &startupInfo);
  exit(RunHost(argc, argv));
}
}
#else
int main(int argc, char** argv) { return RunHost(argc, argv); }
#endif
