#pragma once
#include <cstdint>

namespace Orv::Common {

// Comparison operator chosen in data (conditions compare quantities by it).
enum class ValCompare : int32_t { equal = 0, notEqual = 1, less = 2, lessEqual = 3, greater = 4, greaterEqual = 5 };

class ValCompareHelper {
 public:
  // i compared with j by `compare`; false for a value outside the enumeration (bad data).
  static bool CheckInt(int32_t i, ValCompare compare, int32_t j) {
    switch (compare) {
      case ValCompare::equal: return i == j;
      case ValCompare::notEqual: return i != j;
      case ValCompare::less: return i < j;
      case ValCompare::lessEqual: return i <= j;
      case ValCompare::greater: return i > j;
      case ValCompare::greaterEqual: return i >= j;
    }
    return false;
  }
};

}  // namespace Orv::Common
