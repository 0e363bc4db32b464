// Whether the tests are built with AddressSanitizer: KIV_ASAN is 1 then, else 0. gcc says so by
// __SANITIZE_ADDRESS__, clang only through __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KIV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIV_ASAN 1
#endif
#endif
#ifndef KIV_ASAN
#define KIV_ASAN 0
#endif
