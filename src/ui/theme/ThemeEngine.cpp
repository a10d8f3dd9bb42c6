#include "ui/theme/ThemeEngine.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolTip>

#include "app/Setting.h"
#include "ui/theme/ThemeStyle.h"

namespace zantry {

namespace {

// Fusion, with check boxes and radio buttons whose edges read on any window, and fields that keep
// theirs on a dark one: Fusion draws them a shade darker than the window, faint on a light one
// and lost on a dark one.
class ThemeProxyStyle : public QProxyStyle {
public:
    ThemeProxyStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        const QPalette& pal = option->palette;
        const bool indicator =
            element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton;
        const bool dark = pal.color(QPalette::Window).lightnessF() < 0.5;
        if (!indicator && !(dark && element == PE_FrameLineEdit)) {
            return;
        }
        // Boxes take the quiet text colour; fields, which their fill already sets apart, a line
        // half way from the border colour to it.
        const QColor quiet = pal.color(QPalette::Active, QPalette::PlaceholderText);
        const QColor border = pal.color(QPalette::Active, QPalette::Mid);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(indicator ? quiet
                                  : QColor::fromRgbF((border.redF() + quiet.redF()) / 2,
                                                     (border.greenF() + quiet.greenF()) / 2,
                                                     (border.blueF() + quiet.blueF()) / 2));
        const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -1.5, -1.5);
        if (element == PE_IndicatorRadioButton) {
            painter->drawEllipse(r);
        } else if (element == PE_FrameLineEdit) {
            painter->drawRoundedRect(r, 2, 2);
        } else {
            painter->drawRect(r);
        }
        painter->restore();
    }
};

constexpr Setting<qint32> kVisualThemeSetting{kSettingsSection, u"Visual Theme",
                                              qint32(kDefaultTheme)};

// The members a colour scheme may replace, by the names its [Colors] section uses.
constexpr std::pair<const char*, QColor ThemeColors::*> kSchemeFields[] = {
    {"Window", &ThemeColors::window},       {"Bar", &ThemeColors::bar},
    {"Base", &ThemeColors::base},           {"AlternateBase", &ThemeColors::alternateBase},
    {"Text", &ThemeColors::text},           {"MutedText", &ThemeColors::mutedText},
    {"Border", &ThemeColors::border},       {"Hover", &ThemeColors::hover},
    {"Accent", &ThemeColors::accent},       {"AccentText", &ThemeColors::accentText},
    {"StatusBar", &ThemeColors::statusBar}, {"StatusText", &ThemeColors::statusText},
    {"ToolTip", &ThemeColors::toolTip},     {"ToolTipText", &ThemeColors::toolTipText},
};

}  // namespace

bool desktopIsDark() {
    static const bool dark = QApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
    return dark;
}

ThemeEngine::ThemeEngine(SettingsStore& settings, bool darkDesktop, QObject* parent)
    : QObject(parent),
      settings_(settings),
      darkDesktop_(darkDesktop),
      theme_(findTheme(int(kDefaultTheme))) {}

ThemeColors ThemeEngine::colors() const {
    ThemeColors colors = themeColors(*theme_, darkDesktop_);
    for (const auto& [key, member] : kSchemeFields) {
        // A missing key gives an invalid colour, and the theme's own stays. Keys are compared with
        // case, so "accent" does not replace Accent.
        const QColor color = scheme_.value(QLatin1String(key));
        if (color.isValid()) {
            colors.*member = color;
        }
    }
    return colors;
}

void ThemeEngine::setTheme(CommandId id) {
    const Theme* theme = findTheme(int(id));
    if (!theme) {
        return;
    }
    theme_ = theme;
    kVisualThemeSetting.set(settings_, int(id));
    apply();
}

void ThemeEngine::setSchemeColors(const QMap<QString, QColor>& colors) {
    scheme_ = colors;
    apply();
}

void ThemeEngine::applyStored() {
    const Theme* theme = findTheme(kVisualThemeSetting.get(settings_));
    // Only the theme in use falls back; the unknown number stays in the settings until setTheme
    // stores another.
    theme_ = theme ? theme : findTheme(int(kDefaultTheme));
    apply();
}

void ThemeEngine::apply() {
    const ThemeColors c = colors();
    // The application owns the style, wrapped in its style-sheet style once a sheet is set.
    static QPointer<ThemeProxyStyle> style;
    if (!style) {
        style = new ThemeProxyStyle;
        QApplication::setStyle(style);
    }
    const QPalette palette = themePalette(c);
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    qApp->setStyleSheet(themeStyleSheet(c));
    Q_EMIT applied();
}

}  // namespace zantry
