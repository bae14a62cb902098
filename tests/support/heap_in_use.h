#pragma once
// The bytes the program holds on its heap now, for telling growth from one opening of a window
// to the next; with the address sanitizer, its allocator's count (it replaces the system's).
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
inline std::size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
#include <malloc.h>
inline std::size_t HeapInUse() { return mallinfo2().uordblks; }
#endif
