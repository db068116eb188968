// Whether AddressSanitizer is in the build (built with the programs, so the test's build tells
// the programs'). Under it freed memory is held in quarantine, so a resident size grows with the
// work and says nothing of leaks (LeakSanitizer covers them there); and its shadow memory, mapped
// at start-up, takes the address space for itself, so that no limit on it is met as an
// allocation failure.
#pragma once

namespace test_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

}  // namespace test_support
