/*
 * Supplies the definitions behind the HelpStrings class from its row list.
 */
#include "framework/text/HelpStrings.h"

namespace Orv::Common {

ORV_TEXT_TABLE_DEFINE(HelpStrings, ORV_HELP_STRINGS)

}  // namespace Orv::Common
