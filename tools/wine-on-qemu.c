// Preloaded into 32-bit Wine when tools/wine has to run it under qemu-i386.
//
// It declares what it uses of the C library, so that it builds without 32-bit headers.

enum { kErrorExists = 17, kMapFixedNoReplace = 0x100000, kExecutable = 1 };
#define MAP_FAILED ((void*)-1)

int* __errno_location(void);
int access(const char* path, int mode);
int execvp(const char* file, char* const arguments[]);
int munmap(void* address, unsigned size);
int strcmp(const char* a, const char* b);
int unsetenv(const char* name);
void* mmap(void* address, unsigned size, int protection, int flags, int file, int offset);

// Wine starts each process by executing its loader or server, which the kernel would refuse.
int execv(const char* path, char* const arguments[]) {
  if (access(path, kExecutable) != 0) return -1;
  if (strcmp(path, "/usr/lib/wine/wineserver") == 0) path = "/usr/lib/wine/wineserver32";
  int count = 0;
  while (arguments[count]) ++count;
  char* emulated[count + 2];
  emulated[0] = "qemu-i386";
  emulated[1] = (char*)path;
  for (int i = 1; i <= count; ++i) emulated[i + 1] = arguments[i];
  unsetenv("LD_PRELOAD");  // It is not for QEMU itself, which restores it from QEMU_SET_ENV.
  return execvp(emulated[0], emulated);
}

// QEMU 7 takes MAP_FIXED_NOREPLACE for a hint and maps somewhere else. Wine then needs most of a
// minute to lay out each address space.
void* mmap64(void* address, unsigned size, int protection, int flags, int file, long long offset) {
  void* mapped = mmap(address, size, protection, flags, file, (int)offset);
  if (!(flags & kMapFixedNoReplace) || mapped == address || mapped == MAP_FAILED) return mapped;
  munmap(mapped, size);
  *__errno_location() = kErrorExists;
  return MAP_FAILED;
}
