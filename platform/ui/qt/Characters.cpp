// Which characters are letters, and their lower case, as Qt answers.
#include "platform/ui/Characters.h"

#include <QChar>

char32_t LowerCase(char32_t character) { return QChar::toLower(character); }

bool IsLetterOrDigit(char32_t character) { return QChar::isLetterOrNumber(character); }
