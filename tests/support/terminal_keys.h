// The keys of a PC keyboard that terminals send as escape sequences, in the forms they send them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test_support {

enum class Key { Up, Down, Left, Right, Home, End, F1, F2, F3, F4, F10 };

// The bytes common terminals send for `key`: xterm's normal and application modes, the
// VT220/rxvt ESC [ n ~ forms and the Linux console's ESC [ [ A. The first is xterm's usual one.
const std::vector<std::string>& SequencesOf(Key key);
// The bytes spelt out for a test's trace: "ESC [ 1 1 ~".
std::string Spelled(std::string_view bytes);

}  // namespace test_support
