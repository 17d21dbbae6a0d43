#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "display/Windows.h"

namespace delkamo {

// The toolkit's UTF-8 texts and colours as Qt takes them.
QString ToQString(std::string_view text);
QColor ToQColor(Colour colour);

}  // namespace delkamo
