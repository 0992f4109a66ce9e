#pragma once

#include <cstddef>
#include <cstdint>

// The Adler-32 checksum that ends a zlib stream, continued from `adler` (1 to
// start) over `size` bytes: the same value as zlib's adler32(), several times
// faster on the megabytes of a picture (sixteen bytes a step).
uint32_t adler32Update(uint32_t adler, const uint8_t *data, size_t size);
