#pragma once
// The bytes the program holds on its heap now, for telling growth from one opening of a window
// to the next; with the address sanitizer, its allocator's count (it replaces the system's).
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own interface; its header does not come with every compiler's packages.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
inline std::size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
#include <malloc.h>
inline std::size_t HeapInUse() { return mallinfo2().uordblks; }
#endif
