#pragma once

#include <cstddef>

namespace zantry {

// Asks the kernel to back a large buffer with huge pages where it offers them on request.
// Lists of millions of names otherwise spend much of their time on first-touch page faults.
void adviseHugePages(const void* data, std::size_t bytes);

}  // namespace zantry
