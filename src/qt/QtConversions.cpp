/*
 * Converts the toolkit's UTF-8 texts and RGB colours into Qt's types.
 */
#include "qt/QtConversions.h"

namespace delkamo {

QString ToQString(std::string_view text) {
    // The length is passed with the pointer, so the view needs no terminating null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

}  // namespace delkamo
