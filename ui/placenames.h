#pragma once

#include "core/tablemodel.h"
#include "ui/tableplace.h"

#include <QString>

namespace trinka {

/// What a screen reader calls a place of the table in `language`, from what the table shows and
/// nothing more: "Ten of Diamonds", "face-down card", "empty place", "John, 3 coins",
/// "Knock, not available".
QString PlaceName(const TableModel& model, TablePlace place, int language);

} // namespace trinka
