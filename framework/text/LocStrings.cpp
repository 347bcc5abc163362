/*
 * Supplies the definitions behind the LocStrings class from its row list.
 */
#include "framework/text/LocStrings.h"

namespace Orv::Common {

ORV_TEXT_TABLE_DEFINE(LocStrings, ORV_LOC_STRINGS)

}  // namespace Orv::Common
