#pragma once

namespace kv::page {

// What the press handlers and the operations a press starts (restacking, the flatten and
// merges) show when an operation fails unexpectedly.
inline constexpr const char* kPressErrorMessage = "A program error has occurred - 0";

}  // namespace kv::page
