#pragma once

namespace zantry {

// What a run that leaves nothing says, whether the command layer places its output or a rule
// decides that no list is worth making.
inline constexpr const char16_t* kOutputIsEmpty = u"Output is empty.";

}  // namespace zantry
