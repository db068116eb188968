// What the memory checks of lpt2png need: this process's address space, and a limit on it.
#pragma once

#include <sys/resource.h>

#include <cstdio>

namespace memory_limits {

// This process's address space now, in bytes; 0 when it cannot be read.
inline unsigned long AddressSpaceInUse() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  unsigned long kib = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmSize: %lu kB", &kib) == 1) break;
  std::fclose(status);
  return kib * 1024;
}

// No more than `bytes` of address space from now on, for this process and what it executes.
inline bool LimitAddressSpace(unsigned long bytes) {
  const rlimit limit{bytes, bytes};
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace memory_limits
