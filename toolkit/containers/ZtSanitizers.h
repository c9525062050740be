//===- toolkit/containers/ZtSanitizers.h - Sanitized builds -----*- C++ -*-===//
//
// Whether this build runs under AddressSanitizer and its leak checker. Code
// that leaves memory to the end of the process, or recycles it in pools of
// its own, does the plain thing in such a build instead, so that the checker
// still sees every leak and every use after free.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_CONTAINERS_ZTSANITIZERS_H
#define LW_TOOLKIT_CONTAINERS_ZTSANITIZERS_H

namespace zt {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitized = true;
#else
constexpr bool kAddressSanitized = false;
#endif
#else
constexpr bool kAddressSanitized = false;
#endif

} // namespace zt

#endif // LW_TOOLKIT_CONTAINERS_ZTSANITIZERS_H
