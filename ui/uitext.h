#pragma once

#include "core/texts.h"

#include <QString>

namespace trinka {

/// GetText for a widget: the text `id` in `language`, from the table's UTF-8.
inline QString UiText(TextId id, int language) {
    return QString::fromStdString(GetText(id, language));
}

} // namespace trinka
