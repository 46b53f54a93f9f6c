// The descriptions' fonts and colours as Qt's, with a stand-in for a font
// the system does not have.
#include "platform/ui/qt/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <cstdlib>

QFont ToQFont(const TFontSpec& spec)
{
    const QString name = QString::fromUtf8(spec.Name.data(), static_cast<qsizetype>(spec.Name.size()));
    // Liberation Sans keeps Arial's widths, close to the designed font's, so
    // the captions fit the places the layouts give them; the system's usual
    // sans-serif font is wider.
    QFont font;
    if (QFontDatabase::hasFamily(name)) {
        font.setFamily(name);
    } else if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))) {
        font.setFamily(QStringLiteral("Liberation Sans"));
    } else {
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(std::abs(spec.Height));
    return font;
}

QColor ToQColor(TColor color)
{
    switch (color) {
    case clBtnFace: return QApplication::palette().color(QPalette::Button);
    case clWindowText: return QApplication::palette().color(QPalette::WindowText);
    case clBlue: return QColor(0, 0, 255);
    }
    return {};
}
